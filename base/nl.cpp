#include "nl.h"

#include "globals.h"

#include <QGuiApplication>
#include <QScreen>

#include <array>

Nl::Nl(QObject *parent)
    : QObject(parent)
{ }

int Nl::dpiBucketFor(double logicalDpi)
{
    static constexpr std::array<int, 8> steps = { 96, 120, 144, 192, 240, 288, 384, 480 };
    // The DPI enters twice on purpose: the step grows faster than the DPI.
    const int v = static_cast<int>(logicalDpi / 96.0 * logicalDpi);
    int best = 96;
    for (int step : steps) {
        if (step < v)
            best = step;
    }
    return best;
}

int Nl::dpiBucket()
{
    // Qt 6 applies the device pixel ratio itself; the logical DPI keeps the
    // program's own scale from being applied twice.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return dpiBucketFor(screen ? screen->logicalDotsPerInchX() : 96.0);
}

void Nl::setDpiScale(double scale)
{
    ::dpiScale = scale;
}

double Nl::dpiScale()
{
    return ::dpiScale;
}

void Nl::setUseDiskCache(bool use)
{
    ::useDiskCache = use;
}

bool Nl::useDiskCache()
{
    return ::useDiskCache;
}
