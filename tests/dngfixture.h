/*
 * Builds a complete little-endian TIFF/DNG file in memory, so a test needs no sample image on
 * disk. The tag table is written first as a list of entries, then serialised into a directory plus
 * an area for values too long to sit inside it, and the pixel samples follow. Offsets must be
 * known before the bytes they point to are appended, so the sizes of directory and long values are
 * worked out beforehand.
 */
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QList>

// A minimal uncompressed DNG: a 16-bit RGGB mosaic whose brightness grows from
// left to right, red twice as strong as green and blue; `orientation` is the
// TIFF orientation (1 as stored, 6 turned a quarter clockwise to be shown).
inline QByteArray makeDng(int width, int height, quint16 orientation = 1)
{
    struct Entry
    {
        quint16 tag;
        quint16 type; // 1 BYTE, 2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL, 10 SRATIONAL
        quint32 count;
        QByteArray data;
    };
    const auto shorts = [](std::initializer_list<quint16> values) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        for (quint16 v : values)
            out << v;
        return bytes;
    };
    const auto longs = [](std::initializer_list<qint32> values) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        for (qint32 v : values)
            out << v;
        return bytes;
    };
    // The explicit length keeps the terminating NUL in the array, and so in the entry's count, as
    // TIFF's ASCII type requires.
    const QByteArray make("Zorvane\0", 8);
    const QByteArray model("Test\0", 5);
    const quint32 pixelBytes = quint32(width * height * 2);
    // TIFF wants directory entries in ascending tag order, so a new tag has to be inserted at its
    // sorted place. The count is in units of the type, not bytes: a rational is one value but two
    // longs.
    QList<Entry> entries = {
        { 254, 4, 1, longs({ 0 }) },
        { 256, 4, 1, longs({ width }) },
        { 257, 4, 1, longs({ height }) },
        { 258, 3, 1, shorts({ 16 }) },
        { 259, 3, 1, shorts({ 1 }) },
        { 262, 3, 1, shorts({ 32803 }) },
        { 271, 2, quint32(make.size()), make },
        { 272, 2, quint32(model.size()), model },
        { 273, 4, 1, longs({ 0 }) }, // strip offset, filled in below
        { 274, 3, 1, shorts({ orientation }) },
        { 277, 3, 1, shorts({ 1 }) },
        { 278, 4, 1, longs({ height }) },
        { 279, 4, 1, longs({ qint32(pixelBytes) }) },
        { 284, 3, 1, shorts({ 1 }) },
        { 33421, 3, 2, shorts({ 2, 2 }) },
        { 33422, 1, 4, QByteArray("\x00\x01\x01\x02", 4) },
        { 50706, 1, 4, QByteArray("\x01\x04\x00\x00", 4) },
        { 50707, 1, 4, QByteArray("\x01\x01\x00\x00", 4) },
        { 50708, 2, 13, QByteArray("Zorvane Test\0", 13) },
        { 50717, 4, 1, longs({ 4095 }) },
        // XYZ to linear sRGB, so that the camera's colours are sRGB's.
        { 50721, 10, 9,
            longs({ 32406, 10000, -15372, 10000, -4986, 10000, -9689, 10000, 18758, 10000, 415, 10000, 557, 10000,
                -2040, 10000, 10570, 10000 }) },
        { 50728, 5, 3, longs({ 1, 1, 1, 1, 1, 1 }) },
        { 50778, 3, 1, shorts({ 21 }) },
    };

    const quint32 ifdOffset = 8;
    const quint32 ifdSize = 2 + quint32(entries.size()) * 12 + 4;
    QByteArray extra; // values longer than four bytes
    QByteArray ifd = shorts({ quint16(entries.size()) });
    const quint32 extraOffset = ifdOffset + ifdSize;
    QByteArray extraProbe;
    // A dry run that only measures the long values. The strip offset is still a placeholder here,
    // but it is four bytes before and after filling in, so the total holds: 8 + 6 + 14 + 72 + 24 =
    // 124, which puts the pixels at 290 + 124 = 414.
    for (const Entry &e : entries)
        if (e.data.size() > 4)
            extraProbe += e.data + QByteArray(e.data.size() % 2, '\0');
    const quint32 dataOffset = extraOffset + quint32(extraProbe.size());
    for (Entry &e : entries) {
        if (e.tag == 273)
            e.data = longs({ qint32(dataOffset) });
        ifd += shorts({ e.tag, e.type }) + longs({ qint32(e.count) });
        if (e.data.size() > 4) {
            ifd += longs({ qint32(extraOffset + quint32(extra.size())) });
            // Padding to an even length keeps each following offset on a word boundary; it must
            // match the measuring loop above, or the strip offset would miss the pixels.
            extra += e.data + QByteArray(e.data.size() % 2, '\0');
        } else {
            // Short values sit in the offset field itself, left-aligned: a single 16 becomes 10 00
            // 00 00.
            ifd += e.data + QByteArray(4 - e.data.size(), '\0');
        }
    }
    ifd += longs({ 0 });

    QByteArray pixels;
    QDataStream out(&pixels, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With width 4 the levels are 200, 650, 1100 and 1550. They stay below 2000, so
            // doubled red stays below 4000 and under the 4095 of tag 50717.
            const int level = 200 + 1800 * x / width;
            const bool red = y % 2 == 0 && x % 2 == 0;
            out << quint16(red ? 2 * level : level);
        }
    }
    return QByteArray("II*\0", 4) + longs({ qint32(ifdOffset) }) + ifd + extra + pixels;
}
