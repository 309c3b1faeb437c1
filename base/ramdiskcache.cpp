/*
 * Stores downscaled JPEG copies under names that carry the source's size, and finds them again by
 * key. A worker passes the result of encode() to write(), and find() later returns the path
 * together with the size parsed from the name. None of these functions takes lock() itself, so the
 * caller must hold it around them. Folder and file name are joined without a separator, so the
 * folder must end in a slash.
 */
#include "ramdiskcache.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace {

const QString nameTemplate = QStringLiteral("_@%1x%2.jpg");

// File names may hold the wildcard characters of a name filter.
QString escapedForFilter(const QString &text)
{
    // Brackets make a wildcard stand for itself: "a*b" becomes "a[*]b" and no longer matches
    // "axxb".
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else
            escaped += c;
    }
    return escaped;
}

QStringList copiesOf(const QString &folder, const QString &key)
{
    // Matches the key with any source size, since the size in the name is not known beforehand.
    return QDir(folder).entryList(
        { escapedForFilter(key) + nameTemplate.arg(QStringLiteral("*"), QStringLiteral("*")) }, QDir::Files);
}

} // namespace

QReadWriteLock &RamDiskCache::lock()
{
    static QReadWriteLock cacheLock;
    return cacheLock;
}

QString RamDiskCache::fileName(const QString &key, int sourceWidth, int sourceHeight)
{
    // The key is joined on after arg() has run, so a "%1" inside it stays as it is. The numbers
    // are formatted as doubles: 6000 gives "6000", 1000000 gives "1e+06", and sourceSizeFromName()
    // reads both.
    return key + nameTemplate.arg(QString::number(sourceWidth, 'g', 6), QString::number(sourceHeight, 'g', 6));
}

QSize RamDiskCache::sourceSizeFromName(const QString &path)
{
    const int at = path.lastIndexOf(QLatin1Char('@'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (at < 0 || dot <= at + 1)
        return QSize();
    const QStringList parts = path.mid(at + 1, dot - at - 1).split(QLatin1Char('x'));
    if (parts.size() != 2)
        return QSize();
    bool widthOk = false;
    bool heightOk = false;
    const double width = parts.at(0).toDouble(&widthOk);
    const double height = parts.at(1).toDouble(&heightOk);
    // A side that is no number or below 1 becomes -1, which makes the whole size invalid even if
    // the other side is good.
    return QSize(widthOk && width >= 1 ? int(width) : -1, heightOk && height >= 1 ? int(height) : -1);
}

RamDiskCache::Copy RamDiskCache::find(const QString &folder, const QString &key, const QString &sourcePath)
{
    // When the source no longer exists, the age test is skipped and a copy still counts.
    const QFileInfo source(sourcePath);
    for (const QString &entry : copiesOf(folder, key)) {
        const QFileInfo copy(folder + entry);
        // A source replaced or developed again after the copy was made wins.
        if (!copy.exists() || (source.exists() && copy.lastModified() < source.lastModified()))
            continue;
        return { copy.filePath(), sourceSizeFromName(entry) };
    }
    return {};
}

QByteArray RamDiskCache::encode(const QImage &picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setQuality(80);
    // The empty result marks a failure, and write() refuses it.
    if (!writer.write(picture))
        return {};
    return jpeg;
}

bool RamDiskCache::write(const QString &folder, const QString &key, const QSize &sourceSize, const QByteArray &jpeg)
{
    if (jpeg.isEmpty() || !QDir().mkpath(folder))
        return false;
    const QString name = fileName(key, sourceSize.width(), sourceSize.height());
    QSaveFile file(folder + name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(jpeg) != jpeg.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // Copies made for another source size have other names, so the commit does not replace them.
    // They go only after it succeeded; a failed write leaves the earlier copy usable.
    for (const QString &entry : copiesOf(folder, key))
        if (entry != name)
            QFile::remove(folder + entry);
    return true;
}
