#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The when and with-what of a photograph, as its EXIF block states them. An
// exported picture is a new image, so only these fields travel with it: the
// source's orientation, size and thumbnail no longer describe it.
struct ExifFields
{
    QString make;
    QString model;
    QString dateTime;
    QString dateTimeOriginal;
    QString dateTimeDigitized;

    bool isEmpty() const;

    // The fields of the EXIF block of the JPEG data at the device's position,
    // read without moving it; empty when there is none.
    static ExifFields read(QIODevice *device);
    // Parses a TIFF-structured EXIF block (what follows "Exif\0\0").
    static ExifFields parse(const QByteArray &tiff);

    // An APP1 segment (marker included) holding these fields.
    QByteArray app1Segment() const;
    // `jpeg` with the segment placed after its JFIF header; unchanged when the
    // fields are empty or the data is no JPEG.
    QByteArray insertInto(const QByteArray &jpeg) const;
};
