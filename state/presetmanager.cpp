/*
 * Stores small project records as files in a subfolder chosen by kind: maps as text entries of a
 * tiny PNG, lists as a counted stream of variants. The base folder and the kind must be set before
 * writing, since an empty one makes the write fail. Reading a list, writing a camera preset and
 * cleaning up switch the kind themselves and leave it switched, so a later write needs setType()
 * again if it belongs elsewhere.
 */
#include "presetmanager.h"

#include "base/globals.h"
#include "base/nl.h"
#include "statelog.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

#include <zlib.h>

namespace {

// List files were written by earlier versions in data-stream format 12.
constexpr QDataStream::Version listStreamVersion = QDataStream::Qt_4_8;
static_assert(listStreamVersion == 12);

quint32 bigEndianAt(const QByteArray &data, qsizetype pos)
{
    return qFromBigEndian<quint32>(data.constData() + pos);
}

// Qt's PNG reader drops a damaged text chunk with no more than a libpng warning, so
// a preset would silently come back with settings missing. Walk the chunks first.
bool pngChunksIntact(const QByteArray &data, QString *why)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!data.startsWith(signature)) {
        *why = QStringLiteral("not a PNG file");
        return false;
    }
    qsizetype pos = signature.size();
    // A chunk takes at least 12 bytes: length, type and checksum of four each, with the data
    // between type and checksum.
    while (data.size() - pos >= 12) {
        const quint32 length = bigEndianAt(data, pos);
        // Checked before the length is used as an offset; a value larger than the rest of the file
        // is reported as cut short.
        if (length > static_cast<quint64>(data.size() - pos - 12))
            break;
        const QByteArray type = data.mid(pos + 4, 4);
        const auto *typeAndData = reinterpret_cast<const Bytef *>(data.constData() + pos + 4);
        // The checksum covers type and data but not the length field, hence length + 4. For the
        // header chunk at 8 with 13 data bytes it sits at 29, and the next chunk starts at 33.
        if (crc32(0, typeAndData, length + 4) != bigEndianAt(data, pos + 8 + length)) {
            *why = QStringLiteral("bad checksum of a %1 chunk").arg(QString::fromLatin1(type));
            return false;
        }
        if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
            const qsizetype keywordEnd = data.mid(pos + 8, length).indexOf('\0');
            // A missing terminator gives -1 and is caught by the same test as an empty keyword.
            if (keywordEnd < 1 || keywordEnd > 79) {
                *why = QStringLiteral("a %1 chunk without a keyword").arg(QString::fromLatin1(type));
                return false;
            }
        }
        if (type == "IEND")
            return true;
        pos += 12 + length;
    }
    *why = QStringLiteral("the file is cut short");
    return false;
}

} // namespace

PresetManager::PresetManager(QObject *parent)
    : QObject(parent)
{ }

void PresetManager::setBaseDir(const QString &folder)
{
    baseDir = folder;
}

void PresetManager::setType(int type)
{
    kind = type;
    switch (type) {
    case PresetData:
        subDir = presetsDirName;
        break;
    case MetasData:
        subDir = metaDirName;
        break;
    case VectorMask:
        subDir = vectorDirName;
        break;
    default:
        // An unknown kind leaves no subfolder, and readyToWrite() then refuses to write.
        subDir.clear();
        break;
    }
}

QString PresetManager::dirPath() const
{
    return baseDir + subDir + dirSeparator;
}

QString PresetManager::filePath(const QString &name) const
{
    // Names such as shot.1 and shot.2 lead to the same file, since both are cut to shot.
    return dirPath() + QFileInfo(name).baseName() + QLatin1Char('.') + metaFileExt;
}

bool PresetManager::readyToWrite(const QString &name) const
{
    if (baseDir.isEmpty() || subDir.isEmpty() || QFileInfo(name).baseName().isEmpty())
        return false;
    // Only the subfolder: a missing base folder means there is no project to write into.
    const QDir base(baseDir);
    if (base.exists() && (base.exists(subDir) || base.mkdir(subDir)))
        return true;
    qCWarning(lcState).noquote() << "Cannot create the folder" << dirPath();
    return false;
}

bool PresetManager::writeMap(const QString &name, const QVariantMap &map)
{
    if (!readyToWrite(name))
        return false;
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    // A value that has no text form is stored empty and so is missing after reading.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        image.setText(it.key(), it.value().toString());

    QSaveFile file(filePath(name));
    if (file.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&file, "PNG");
        // Only commit() replaces the old file, so a failed write leaves the earlier record in
        // place.
        if (writer.write(image) && file.commit())
            return true;
        file.cancelWriting();
    }
    qCWarning(lcState).noquote() << "Cannot write" << file.fileName() << file.errorString();
    return false;
}

QVariantMap PresetManager::readMap(const QString &name) const
{
    bool readable = false;
    // The flag is dropped here: a missing, a damaged and an empty record look alike to the caller.
    return readMap(name, &readable);
}

QVariantMap PresetManager::readMap(const QString &name, bool *readable) const
{
    *readable = false;
    QFile file(filePath(name));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcState).noquote() << "Skipped unreadable preset file" << file.fileName() << file.errorString();
        return {};
    }
    const QByteArray data = file.readAll();
    QString why;
    QImage image;
    // The reason stays empty when the chunks are intact but the decoder refuses the picture.
    if (!pngChunksIntact(data, &why) || !image.loadFromData(data, "PNG")) {
        qCWarning(lcState).noquote() << "Skipped damaged preset file" << file.fileName() << why;
        return {};
    }
    QVariantMap map;
    const QStringList keys = image.textKeys();
    for (const QString &key : keys) {
        const QString text = image.text(key);
        if (!text.isEmpty())
            map.insert(key, text);
    }
    *readable = true;
    return map;
}

bool PresetManager::writeList(const QString &name, const QVariantList &list)
{
    if (!readyToWrite(name))
        return false;
    QSaveFile file(filePath(name));
    if (file.open(QIODevice::WriteOnly)) {
        QDataStream out(&file);
        out.setVersion(listStreamVersion);
        out << static_cast<quint32>(list.size());
        for (const QVariant &value : list)
            out << value;
        if (out.status() == QDataStream::Ok && file.commit())
            return true;
        file.cancelWriting();
    }
    qCWarning(lcState).noquote() << "Cannot write" << file.fileName() << file.errorString();
    return false;
}

QVariantList PresetManager::readList(const QString &name)
{
    setType(VectorMask);
    QFile file(filePath(name));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcState).noquote() << "Skipped unreadable vector file" << file.fileName() << file.errorString();
        return {};
    }
    QDataStream in(&file);
    in.setVersion(listStreamVersion);
    quint32 count = 0;
    in >> count;
    // The count is not trusted for an allocation: a damaged file ends the loop early.
    QVariantList list;
    // If the count says 1000 but only three values can be read, the fourth attempt sets the
    // status, and the three are discarded below instead of being returned as a partial list.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QVariant value;
        in >> value;
        list << value;
    }
    if (in.status() != QDataStream::Ok) {
        qCWarning(lcState).noquote() << "Skipped damaged vector file" << file.fileName();
        return {};
    }
    return list;
}

QString PresetManager::writeCameraPreset(const QVariantMap &settings)
{
    setType(PresetData);
    // The stem holds no dot, because filePath() would cut the name there. A taken name gets -2,
    // then -3, until one is free.
    const QString stem = QStringLiteral("camera-preset-") + clock().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(filePath(name)); ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    return writeMap(name, settings) ? name : QString();
}

int PresetManager::cleanupPresets()
{
    setType(PresetData);
    // The order is whatever the file system gives, so which of two equal presets survives is not
    // fixed.
    const QFileInfoList entries
        = QDir(dirPath()).entryInfoList({ metaFileFilter }, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    QList<QVariantMap> presets;
    for (const QFileInfo &entry : entries) {
        if (!entry.isFile())
            continue;
        bool readable = false;
        const QVariantMap map = readMap(entry.fileName(), &readable);
        // An unreadable file also yields an empty map; without this test it could match a preset
        // with no settings and be deleted.
        if (!readable)
            continue;
        // Of three files holding A, B and A again, the third goes and the result is 2.
        if (presets.contains(map))
            Nl::removeFile(entry.filePath());
        else
            presets << map;
    }
    return static_cast<int>(presets.size());
}
