#pragma once

#include <QImage>
#include <QReadWriteLock>
#include <QSize>
#include <QString>

// The RAM previews' shared disk cache: downscaled JPEG copies of large
// pictures in the project's "tmp/cache" folder, named
// <key>_@<source width>x<source height>.jpg. Several preview workers read and
// write the folder at once; a copy is written to a temporary file and renamed
// into place, so a reader never sees half a file. Whoever empties the folder
// holds lock() for writing; whoever reads or writes a copy holds it for
// reading.
class RamDiskCache
{
public:
    struct Copy
    {
        QString path;
        QSize sourceSize; // from the file name; invalid when the name does not carry it
    };

    static QReadWriteLock &lock();
    static QString fileName(const QString &key, int sourceWidth, int sourceHeight);
    // A copy of key in folder that is not older than sourcePath; an empty
    // path when there is none.
    static Copy find(const QString &folder, const QString &key, const QString &sourcePath);
    // A copy's file content: picture as a JPEG of quality 80.
    static QByteArray encode(const QImage &picture);
    // Saves the encoded copy of key, replacing any earlier copy of it.
    static bool write(const QString &folder, const QString &key, const QSize &sourceSize, const QByteArray &jpeg);
    // The source size carried by a copy's file name, or an invalid size.
    static QSize sourceSizeFromName(const QString &path);
};
