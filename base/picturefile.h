#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QSize>
#include <QString>

// A picture file from outside the program, opened once and read upright.
// Only a regular file is opened: a FIFO or a device node would block the
// reading thread for ever, and with it the program's exit. The size its
// header claims is checked before a pixel is decoded, so a small file that
// claims billions of pixels is refused instead of exhausting the memory.
class PictureFile
{
public:
    enum Status {
        Readable,
        // No such file, or not permitted to read it.
        Missing,
        // A FIFO, device, socket or folder.
        NotRegular,
        // No image reader takes the content.
        Unsupported,
        // More pixels than maxPixels().
        TooLarge,
        // More than the machine has free (found by read()).
        NoMemory,
        // The reader failed while decoding.
        Damaged,
    };

    // `format` names the format where the content cannot tell it (camera
    // RAW); empty lets the content decide.
    explicit PictureFile(const QString &path, const QByteArray &format = QByteArray());
    PictureFile(const PictureFile &) = delete;
    PictureFile &operator=(const PictureFile &) = delete;

    Status status() const { return m_status; }
    const QString &path() const { return m_path; }
    // The reader's name of the content's format ("jpeg", "png", "webp" ...).
    const QByteArray &format() const { return m_format; }
    // As the file stores it, and as it is shown.
    QSize storedSize() const { return m_storedSize; }
    QSize size() const;
    // True when the stored pixels need no turn or flip to be shown.
    bool upright() const { return m_transformation == QImageIOHandler::TransformationNone; }
    QImageIOHandler::Transformations transformation() const { return m_transformation; }
    // The reader's own words for the last failure.
    QString errorString() const;

    // The reader, for options of the format's handler; valid until read().
    QImageReader &reader() { return m_reader; }

    // The picture upright; `scaledSize` (upright, empty for the full size)
    // asks the decoder for fewer pixels where it can give them cheaply. A
    // null picture sets the status.
    QImage read(const QSize &scaledSize = QSize());
    // The file's bytes as they are, to `target` (replaced only once the copy
    // is whole).
    bool copyTo(const QString &target);

    // The largest picture read: a 61-megapixel camera and a 100-megapixel
    // medium format back, with room to spare.
    static qint64 maxPixels();
    // Applies the allocation limit that maxPixels() needs to every image
    // reader of the process; every PictureFile does it on first use.
    static void raiseAllocationLimit();
    // Opens `path` for reading when it names a regular file, never blocking
    // on a FIFO or a device; the file's object name is the path. On failure
    // `status` tells why.
    static bool openRegular(const QString &path, QFile &file, Status *status = nullptr);
    // A regular file there; stat only, nothing is opened.
    static bool isRegularFile(const QString &path);

private:
    QString m_path;
    QFile m_file;
    QImageReader m_reader;
    Status m_status = Readable;
    QByteArray m_format;
    QSize m_storedSize;
    QImageIOHandler::Transformations m_transformation = QImageIOHandler::TransformationNone;
};
