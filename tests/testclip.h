#pragma once

#include "jobs/qvideoencoder.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

// Clips for the player tests: every picture carries its index as seven
// black or white blocks across the top, coarse enough to survive compression,
// over a colour that turns with the index.
namespace testclip {

constexpr int codeBits = 7;

inline QImage picture(int index, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv((index * 23) % 360, 140, 160));
    const int block = width / codeBits;
    for (int bit = 0; bit < codeBits; ++bit)
        painter.fillRect(bit * block, 0, block, height / 3, (index >> bit) & 1 ? Qt::white : Qt::black);
    return image;
}

// The index a picture carries, -1 for a picture without one.
inline int indexOf(const QImage &image)
{
    if (image.isNull())
        return -1;
    const int block = image.width() / codeBits;
    int index = 0;
    for (int bit = 0; bit < codeBits; ++bit) {
        const int grey = qGray(image.pixel(bit * block + block / 2, image.height() / 6));
        if (grey > 160)
            index |= 1 << bit;
        else if (grey > 96)
            return -1;
    }
    return index;
}

// "avi" carries a sound track, "mkv" none. Returns the written path, empty on failure.
inline QString write(
    const QString &baseName, const QString &format, int frames, double fps = 25.0, int width = 160, int height = 120)
{
    QVideoEncoder encoder;
    EncoderSettings settings;
    settings.outputName = baseName;
    settings.width = width;
    settings.height = height;
    settings.quality = 3;
    settings.fps = fps;
    settings.format = format;
    settings.frameCount = frames;
    if (!encoder.createFile(settings).value(QStringLiteral("ok")).toBool())
        return {};
    for (int i = 0; i < frames; ++i) {
        if (encoder.encodeImage(picture(i, width, height)) < 0)
            return {};
    }
    return encoder.close();
}

} // namespace testclip
