/*
 * Reads five text fields from the EXIF block of a JPEG and writes them into another JPEG. read()
 * walks the header segments and hands the TIFF part to parse(), which visits the entries through
 * TiffReader; in the other direction insertInto() places the segment that app1Segment() builds
 * with writeIfd(). Both byte orders are understood, but only big-endian is written. A damaged
 * block leads to empty fields, not to an error.
 */
#include "exiffields.h"

#include <QIODevice>
#include <QtEndian>

#include <array>

namespace {

// EXIF blocks sit in the first segments; a camera's block with its thumbnail
// stays well within this.
constexpr qint64 headerBytes = 256 * 1024;

// ExifPointer holds no text but the offset of a second IFD, where the last two tags live; the
// first three sit in the main one.
enum Tag : quint16 {
    Make = 0x010f,
    Model = 0x0110,
    DateTime = 0x0132,
    ExifPointer = 0x8769,
    DateTimeOriginal = 0x9003,
    DateTimeDigitized = 0x9004,
};
constexpr quint16 asciiType = 2;
constexpr quint16 longType = 4;

class TiffReader
{
public:
    explicit TiffReader(const QByteArray &data)
        : bytes(data)
    {
        littleEndian = bytes.startsWith("II");
        // littleEndian has to be settled first, because u16() depends on it. The number 42 follows
        // the byte-order mark in every TIFF header.
        valid = (littleEndian || bytes.startsWith("MM")) && u16(2) == 42;
    }

    bool valid = false;

    quint16 u16(qsizetype at) const
    {
        // Reading past the end gives 0, so an IFD offset outside the block shows a count of 0 and
        // no entry is visited.
        if (at < 0 || at + 2 > bytes.size())
            return 0;
        const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
        return littleEndian ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    }
    quint32 u32(qsizetype at) const
    {
        if (at < 0 || at + 4 > bytes.size())
            return 0;
        const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
        return littleEndian ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    }

    // Calls take(tag, type, count, entry offset) for each entry of the IFD at `offset`.
    template<typename F> void entries(quint32 offset, F take) const
    {
        const quint16 count = u16(offset);
        for (quint16 i = 0; i < count; ++i) {
            // Two bytes of count come first, then 12 bytes per entry: an IFD at 8 has entries at
            // 10, 22 and 34. Within an entry the type is at byte 2, the count at 4 and the value
            // at 8.
            const qsizetype entry = qsizetype(offset) + 2 + qsizetype(i) * 12;
            if (entry + 12 > bytes.size())
                return;
            take(u16(entry), u16(entry + 2), u32(entry + 4), entry);
        }
    }

    QString ascii(quint16 type, quint32 count, qsizetype entry) const
    {
        if (type != asciiType || count == 0 || count > 4096)
            return {};
        // A value of up to four bytes is stored in the entry itself; for a longer one the same
        // four bytes hold its offset. Three letters and their terminator still fit inside.
        const qsizetype at = count <= 4 ? entry + 8 : qsizetype(u32(entry + 8));
        if (at < 0 || at + qsizetype(count) > bytes.size())
            return {};
        QByteArray text = bytes.mid(at, count);
        const qsizetype end = text.indexOf('\0');
        if (end >= 0)
            text.truncate(end);
        return QString::fromLatin1(text).trimmed();
    }

private:
    QByteArray bytes;
    bool littleEndian = false;
};

struct Entry
{
    quint16 tag;
    QByteArray text;
};

// One IFD of ASCII entries, big-endian, placed at `offset` of the block; the
// texts follow the IFD. `pointer` adds a LONG entry whose value is filled in later.
QByteArray writeIfd(quint32 offset, const QList<Entry> &entries, quint16 pointerTag, qsizetype *pointerAt)
{
    QByteArray ifd;
    QByteArray data;
    const int count = int(entries.size()) + (pointerTag ? 1 : 0);
    // The texts start after the count, the entries and the four-byte link to a next IFD. With
    // three entries at offset 8 that is 8 + 2 + 36 + 4 = 50.
    const quint32 dataStart = offset + 2 + quint32(count) * 12 + 4;
    const auto put16 = [&ifd](quint16 v) {
        std::array<uchar, 2> b {};
        qToBigEndian(v, b.data());
        ifd.append(reinterpret_cast<const char *>(b.data()), 2);
    };
    const auto put32 = [&ifd](quint32 v) {
        std::array<uchar, 4> b {};
        qToBigEndian(v, b.data());
        ifd.append(reinterpret_cast<const char *>(b.data()), 4);
    };
    put16(quint16(count));
    for (const Entry &entry : entries) {
        // The terminating zero is part of the text's count in the file.
        const QByteArray text = entry.text + '\0';
        put16(entry.tag);
        put16(asciiType);
        put32(quint32(text.size()));
        if (text.size() <= 4) {
            ifd.append(text.leftJustified(4, '\0'));
        } else {
            put32(dataStart + quint32(data.size()));
            data.append(text);
            // TIFF wants values at even offsets, so a text of 7 bytes is padded to 8 before the
            // next one follows.
            if (data.size() % 2)
                data.append('\0');
        }
    }
    if (pointerTag) {
        put16(pointerTag);
        put16(longType);
        put32(1);
        *pointerAt = ifd.size();
        put32(0);
    }
    put32(0); // no next IFD
    return ifd + data;
}

} // namespace

bool ExifFields::isEmpty() const
{
    return make.isEmpty() && model.isEmpty() && dateTime.isEmpty() && dateTimeOriginal.isEmpty()
        && dateTimeDigitized.isEmpty();
}

ExifFields ExifFields::parse(const QByteArray &tiff)
{
    ExifFields fields;
    const TiffReader reader(tiff);
    if (!reader.valid)
        return fields;
    quint32 exifOffset = 0;
    // Bytes 4 to 7 of the header hold the offset of the first IFD. If a tag occurs twice, the
    // later entry wins.
    reader.entries(reader.u32(4), [&](quint16 tag, quint16 type, quint32 count, qsizetype entry) {
        switch (tag) {
        case Make:
            fields.make = reader.ascii(type, count, entry);
            break;
        case Model:
            fields.model = reader.ascii(type, count, entry);
            break;
        case DateTime:
            fields.dateTime = reader.ascii(type, count, entry);
            break;
        case ExifPointer:
            exifOffset = reader.u32(entry + 8);
            break;
        default:
            break;
        }
    });
    // Zero can mean that there is no second IFD, since the header itself occupies that offset.
    if (exifOffset) {
        reader.entries(exifOffset, [&](quint16 tag, quint16 type, quint32 count, qsizetype entry) {
            if (tag == DateTimeOriginal)
                fields.dateTimeOriginal = reader.ascii(type, count, entry);
            else if (tag == DateTimeDigitized)
                fields.dateTimeDigitized = reader.ascii(type, count, entry);
        });
    }
    return fields;
}

ExifFields ExifFields::read(QIODevice *device)
{
    // Peeking leaves the device's position alone, so the caller can still decode the picture from
    // the start.
    const QByteArray head = device->peek(headerBytes);
    if (!head.startsWith("\xff\xd8"))
        return {};
    qsizetype at = 2;
    while (at + 4 <= head.size()) {
        if (uchar(head.at(at)) != 0xff)
            return {};
        const uchar marker = uchar(head.at(at + 1));
        // A marker may be preceded by extra 0xff bytes, which are skipped one at a time.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        // The picture data begins: no header segment follows.
        if (marker == 0xda || marker == 0xd9)
            return {};
        const int length = qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(head.constData() + at + 2));
        if (length < 2)
            return {};
        // This segment type also carries other metadata, hence the check of the six-byte
        // identifier. The TIFF part starts after marker, length and identifier, 10 bytes in; of a
        // length of 100, 2 + 6 bytes are not TIFF, which leaves 92.
        if (marker == 0xe1 && head.mid(at + 4, 6) == QByteArray("Exif\0\0", 6))
            return parse(head.mid(at + 10, length - 8));
        // The length counts its own two bytes but not the two of the marker.
        at += 2 + length;
    }
    return {};
}

QByteArray ExifFields::app1Segment() const
{
    QList<Entry> main;
    const auto add = [](QList<Entry> &list, quint16 tag, const QString &text) {
        if (!text.isEmpty())
            list.append({ tag, text.toLatin1() });
    };
    // TIFF wants the entries in ascending tag order. These three are added that way, and the
    // pointer tag, which is higher, comes last in writeIfd().
    add(main, Make, make);
    add(main, Model, model);
    add(main, DateTime, dateTime);
    QList<Entry> exif;
    add(exif, DateTimeOriginal, dateTimeOriginal);
    add(exif, DateTimeDigitized, dateTimeDigitized);

    // Byte order, the number 42 and the first IFD's offset, 8. The size is given because the
    // literal contains zero bytes.
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    qsizetype pointerAt = -1;
    tiff += writeIfd(8, main, exif.isEmpty() ? 0 : ExifPointer, &pointerAt);
    if (!exif.isEmpty()) {
        const quint32 exifOffset = quint32(tiff.size());
        std::array<uchar, 4> b {};
        qToBigEndian(exifOffset, b.data());
        // pointerAt counts from the start of the IFD, which lies behind the 8-byte header. The
        // offset could not be written earlier, as it depends on the length of the main IFD and its
        // texts.
        tiff.replace(8 + pointerAt, 4, QByteArray(reinterpret_cast<const char *>(b.data()), 4));
        tiff += writeIfd(exifOffset, exif, 0, nullptr);
    }
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    std::array<uchar, 2> length {};
    qToBigEndian(quint16(payload.size() + 2), length.data());
    return QByteArray("\xff\xe1", 2) + QByteArray(reinterpret_cast<const char *>(length.data()), 2) + payload;
}

QByteArray ExifFields::insertInto(const QByteArray &jpeg) const
{
    if (isEmpty() || !jpeg.startsWith("\xff\xd8"))
        return jpeg;
    // The segment goes right behind the two-byte start marker or, if present, behind the JFIF
    // segment: with a length of 16 that moves it to 2 + 2 + 16 = 20.
    qsizetype at = 2;
    // JFIF wants its header first.
    if (jpeg.size() >= 6 && uchar(jpeg.at(2)) == 0xff && uchar(jpeg.at(3)) == 0xe0)
        at += 2 + qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(jpeg.constData() + 4));
    // A JFIF length that points beyond the data leaves the JPEG unchanged.
    if (at > jpeg.size())
        return jpeg;
    QByteArray out = jpeg;
    out.insert(at, app1Segment());
    return out;
}
