#pragma once

// Real photographs for the benchmarks whose cost depends on picture content
// (decoders, encoders, scopes): the nature pictures of Debian's
// mate-backgrounds package, which `make bench` installs.

#include "jobs/qvideoencoder.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace BenchPhotos {

inline QStringList paths()
{
    const QDir folder(QStringLiteral("/usr/share/backgrounds/mate/nature"));
    QStringList list;
    for (const QString &name : folder.entryList({ QStringLiteral("*.jpg") }, QDir::Files, QDir::Name))
        list << folder.filePath(name);
    if (list.isEmpty()) {
        std::fprintf(stderr, "No photographs in %s: install the mate-backgrounds package\n", qPrintable(folder.path()));
        std::exit(2);
    }
    return list;
}

// Photograph i (cycling through the set), scaled to cover width x height and
// cropped to it, so that every frame carries the detail of a camera picture.
inline QImage frame(int i, int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    static const QStringList list = paths();
    const QImage photo(list.at(i % list.size()));
    const QImage covered
        = photo.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation).convertToFormat(format);
    // Each lap through the set starts from another corner, so frames differ.
    const int lap = i / int(list.size());
    const int x = (lap % 2) * (covered.width() - width);
    const int y = ((lap / 2) % 2) * (covered.height() - height);
    return covered.copy(x, y, width, height);
}

// Writes an AVI clip (MPEG-4 at the writer's preset quality) of frameCount
// pictures: a new photograph every second, panning in between, so that every
// picture differs. Returns the file's path, or the empty text on failure.
inline QString writeClip(const QString &base, int width, int height, double fps, int frameCount, int quality)
{
    QVideoEncoder encoder;
    EncoderSettings settings;
    settings.outputName = base;
    settings.width = width;
    settings.height = height;
    settings.quality = quality;
    settings.fps = fps;
    settings.format = QStringLiteral("avi");
    settings.frameCount = frameCount;
    if (!encoder.createFile(settings).value(QStringLiteral("ok")).toBool())
        return {};
    std::vector<QImage> photos;
    for (int i = 0; i < int(paths().size()); ++i)
        photos.push_back(frame(i, width, height, QImage::Format_ARGB32));
    const int perSecond = std::max(1, int(fps));
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int i = 0; i < frameCount; ++i) {
        const QImage &photo = photos.at(size_t(i / perSecond) % photos.size());
        const int shift = (i % perSecond) * width / (perSecond * 3);
        QPainter painter(&picture);
        painter.drawImage(-shift, 0, photo);
        painter.drawImage(width - shift, 0, photo);
        painter.end();
        if (encoder.encodeImage(picture) < 0)
            return {};
    }
    return encoder.close();
}

} // namespace BenchPhotos
