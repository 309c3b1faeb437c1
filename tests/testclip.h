#pragma once

#include "jobs/qvideoencoder.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>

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

// Copies a file to a name given as the system's bytes, which need not be
// UTF-8 (a Latin-1 name from an old disk, which Qt's own file classes cannot
// name).
inline bool copyToRawName(const QString &source, const QByteArray &name)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    FILE *file = std::fopen(name.constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    return std::fclose(file) == 0 && written;
}

} // namespace testclip
