/*
 * Builds the table of frame sizes a project can choose from and works out thumbnail sizes. build()
 * crosses the given ratios and widths with frameRates(), so 27 widths at 2 rates give 54 presets
 * per ratio.
 */
#include "project/framesizepresets.h"

#include "base/nl.h"

#include <QVariantMap>

#include <cmath>

QList<QRectF> FrameSizePresets::proportions()
{
    return { QRectF(16, 9, 1, 1), QRectF(16, 10, 1, 1), QRectF(14, 9, 1, 1), QRectF(4, 3, 1, 1) };
}

QVariantList FrameSizePresets::widths()
{
    // build() multiplies these by 8, so they run from 7680 pixels down to 768.
    static const int units[] = { 960, 912, 896, 832, 768, 750, 720, 704, 702, 640, 620, 600, 594, 562, 560, 520, 512,
        486, 480, 450, 374, 320, 300, 240, 160, 128, 96 };
    QVariantList list;
    for (const int unit : units)
        list.append(unit);
    return list;
}

QList<int> FrameSizePresets::frameRates()
{
    return { 24, 12 };
}

QVariantList FrameSizePresets::build(const QList<QRectF> &proportions, const QVariantList &widths)
{
    QVariantList presets;
    for (const QRectF &ratio : proportions) {
        if (ratio.y() == 0.0)
            continue;
        // A zero ratio would be a zero divisor for the height below.
        const qreal r = ratio.x() / ratio.y();
        if (r == 0.0)
            continue;
        const QString proportion = QStringLiteral("%1:%2").arg(ratio.x()).arg(ratio.y());
        for (const int fps : frameRates()) {
            for (const QVariant &entry : widths) {
                bool whole = false;
                const int unit = entry.toInt(&whole);
                if (!whole || entry.toDouble() != unit)
                    continue;
                const int width = unit * 8;
                // At 14:9 a width of 1920 gives 1234.3, which becomes 1234 before the step to a
                // multiple of 8.
                const int height = Nl::roundUpTo8(int(std::lround(width / r)));
                QVariantMap preset;
                preset.insert(QStringLiteral("name"), QStringLiteral("%1x%2").arg(width).arg(height));
                preset.insert(QStringLiteral("proportion"), proportion);
                preset.insert(QStringLiteral("fps"), fps);
                preset.insert(QStringLiteral("framewidth"), width);
                preset.insert(QStringLiteral("frameheight"), height);
                presets.append(preset);
            }
        }
    }
    return presets;
}

std::optional<QSizeF> FrameSizePresets::scaledThumbSize(qreal coeff, qreal interfaceScale)
{
    // Written as a negated range so that a NaN coefficient is refused too.
    if (!(coeff > 0.45 && coeff <= 1.0))
        return std::nullopt;
    const QSizeF base = baseThumbSize();
    // A coefficient of 0.5 at interface scale 2 gives 90 by 60.
    return QSizeF(base.width() * interfaceScale * coeff, base.height() * interfaceScale * coeff);
}

bool FrameSizePresets::fitsThumbBounds(const QSizeF &size, qreal interfaceScale)
{
    const QSizeF base = baseThumbSize();
    return size.width() <= base.width() * interfaceScale && size.height() <= base.height() * interfaceScale;
}
