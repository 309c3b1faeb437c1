/*
 * Decodes pictures and supplies small helpers for colours, WebP options and operation results.
 * loadImage opens the file, takes a lock around one static image reader, sets its options anew,
 * reads, and detaches the file before the lock goes. For camera RAW formats two local helpers pack
 * the development values into the reader's quality and clip rectangle.
 */
#include "baselog.h"
#include "globals.h"
#include "nl.h"
#include "picturefile.h"
#include "rawimagehandler.h"

#include <QColor>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace {

// Quality carries the digital exposure (x 10); the clip rectangle's corners
// carry camera white balance and highlight handling, for RawImageHandler.
int developmentQuality(const ImageLoadOptions &options)
{
    if (!options.applyDigitalExposure)
        return digitalExposureDef;
    return qBound(digitalExposureMin, options.digitalExposure, digitalExposureMax);
}

QRect developmentClipRect(const ImageLoadOptions &options)
{
    // A highlight value of 3 gives x 12; 1 and below give 10, so the right edge never falls left
    // of the left one.
    const int right = options.preserveHighlightsValue > 0 ? options.preserveHighlightsValue + 9 : 10;
    // The rows tell the cases apart: 1 to 999 for white balance alone, 1 to 1 with highlights too,
    // 0 to 0 for highlights alone, and a null rectangle for neither.
    if (options.applyCameraWB)
        return QRect(QPoint(10, 1), QPoint(right, options.preserveHighlights ? 1 : 999));
    if (options.preserveHighlights)
        return QRect(QPoint(10, 0), QPoint(right, 0));
    return QRect();
}

} // namespace

WebpOptionTable Nl::defaultWebpOptions()
{
    // Each triple is lowest, highest, default. The QMap sorts by key, so iteration is
    // alphabetical, not in this order.
    return {
        { QStringLiteral("lossless"), { 0, 1, 1 } },
        { QStringLiteral("quality"), { 0, 100, 100 } },
        { QStringLiteral("method"), { 0, 6, 6 } },
        { QStringLiteral("snsstrength"), { 0, 100, 100 } },
        { QStringLiteral("autofilter"), { 0, 1, 1 } },
        { QStringLiteral("loopcount"), { 0, 2000, 0 } },
        { QStringLiteral("filtertype"), { 0, 1, 0 } },
        { QStringLiteral("filterstrength"), { 0, 100, 60 } },
        { QStringLiteral("filtersharpness"), { 0, 7, 5 } },
    };
}

EncoderResult Nl::makeResult(const QString &reason, bool ok)
{
    qCDebug(lcBase) << reason;
    return { { QStringLiteral("ok"), ok }, { QStringLiteral("reason"), reason } };
}

QByteArray Nl::localChars(const QString &text)
{
    return encodeFileName(text);
}

int Nl::luminanceGray(int red, int green, int blue)
{
    // Built once, on the first call, so that later calls look up the sRGB curve instead of
    // computing a power for each channel.
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table {};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            table[size_t(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    // Clamped before the cast, because a negative value would become a huge index.
    const auto channel = [](int value) { return linear[size_t(qBound(0, value, 255))]; };
    // The weights add up to 1, so white stays 255; pure red gives 0.2127 linear, about 0.498
    // encoded, and grey 127.
    const double l = 0.212655 * channel(red) + 0.715158 * channel(green) + 0.072187 * channel(blue);
    const double encoded = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
    return static_cast<int>(encoded * 255.0 + 0.5);
}

void Nl::drawGradientPoints(QPainter *painter, const QColor &innerColor, const QColor &outerColor, int radius,
    const QList<QPoint> &points, QPen pen)
{
    if (!painter)
        return;
    for (const QPoint &point : points) {
        // The gradient is centred on its point, so each point needs a brush of its own. pen is a
        // copy; the painter keeps the last one set.
        QRadialGradient gradient(point, radius);
        gradient.setColorAt(0, innerColor);
        gradient.setColorAt(1, outerColor);
        pen.setBrush(gradient);
        painter->setPen(pen);
        painter->drawPoint(point);
    }
}

bool Nl::loadImage(QImage &target, const QString &path, const QString &format, const ImageLoadOptions &options)
{
    // The job runner and the project jobs may load at the same time; the one
    // reader serves them in turn.
    QFile file;
    PictureFile::Status status = PictureFile::Readable;
    if (!PictureFile::openRegular(path, file, &status)) {
        qCDebug(lcBase) << QStringLiteral("QImageReader cannot read this : %1, %2")
                               .arg(path,
                                   status == PictureFile::NotRegular ? QStringLiteral("not a regular file")
                                                                     : QStringLiteral("File not found"));
        return false;
    }
    PictureFile::raiseAllocationLimit();
    static QMutex readerMutex;
    QMutexLocker locker(&readerMutex);
    static QImageReader reader;
    // Only the caller's format is tried, whatever the file contains. Settings from the previous
    // call are still in the static reader, so they are assigned again here.
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    reader.setFormat(format.toLower().toLatin1());
    reader.setDevice(&file);
    // JPEG also honours Quality and ClipRect (fast decoding, cropping): only
    // the RAW handler reads development values from them.
    reader.setQuality(-1);
    reader.setClipRect(QRect());
    if (RawImageHandler::formats().contains(reader.format())) {
        if (reader.supportsOption(QImageIOHandler::Quality))
            reader.setQuality(developmentQuality(options));
        if (reader.supportsOption(QImageIOHandler::ClipRect))
            reader.setClipRect(developmentClipRect(options));
    }

    bool loaded = false;
    if (!reader.canRead()) {
        qCDebug(lcBase) << QStringLiteral("QImageReader cannot read this : %1, %2").arg(path, reader.errorString());
    } else if (!reader.read(&target)) {
        qCDebug(lcBase) << QStringLiteral("Failed to load %1 with QImageReader. %2").arg(path, reader.errorString());
    } else {
        loaded = true;
    }
    // file is a local: left attached, the static reader would keep a pointer to a destroyed
    // device. This runs while the lock is still held.
    reader.setDevice(nullptr);
    return loaded;
}
