#pragma once

// Real photographs for the benchmarks whose cost depends on picture content
// (decoders, encoders, scopes): the nature pictures of Debian's
// mate-backgrounds package, which `make bench` installs.

#include <QDir>
#include <QImage>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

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

} // namespace BenchPhotos
