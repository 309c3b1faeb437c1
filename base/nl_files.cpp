/*
 * Builds output paths, finds, copies and removes files, and converts file names between text and
 * the bytes the system stores. A copy goes to a part file beside its target and takes the target's
 * name only once it is complete. encodeFileName and decodeFileName share one escape base, so a
 * byte escaped by one is restored by the other; urlFileName feeds the bytes of a URL into the same
 * decoder.
 */
#include "baselog.h"
#include "globals.h"
#include "nl.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>
#include <array>

QString Nl::getOutputFilePath(const QString &basePath, const QString &name, const QString &suffix, const QString &infix)
{
    const QString path = basePath + infix + name + QLatin1Char('.') + suffix;
    const QFileInfo info(path);
    // The exists test comes first because isWritable is also false for a file that is not there
    // yet; an existing writable file keeps its name.
    if (!info.exists() || info.isWritable())
        return path;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("ddhhmmss"));
    return basePath + infix + stamp + QLatin1Char('.') + suffix;
}

bool Nl::fileExists(const QString &pathOrUrl)
{
    // QUrl decodes what QML percent-encoded and keeps the leading "/".
    const QString path = pathOrUrl.startsWith(prfx) ? QUrl(pathOrUrl).toLocalFile() : pathOrUrl;
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString Nl::findRawFile(const QString &frameBaseName)
{
    static const std::array<QString, 3> suffixes
        = { QStringLiteral(".crw"), QStringLiteral(".raw"), QStringLiteral(".cr2") };
    // The order decides when a frame has more than one RAW file: .crw wins over .raw, and .raw
    // over .cr2.
    for (const QString &suffix : suffixes) {
        const QString candidate = projectContentDirPath + rawDirName + dirSeparator + frameBaseName + suffix;
        if (fileExists(candidate))
            return candidate;
    }
    return QString();
}

bool Nl::makePath(const QString &dirPath)
{
    const QDir dir(dirPath);
    if (dir.exists())
        return true;
    return QDir().mkpath(dir.absolutePath());
}

bool Nl::copyFile(const QString &sourcePath, const QString &targetPath)
{
    const QFileInfo source(sourcePath);
    const QFileInfo target(targetPath);
    // Canonical paths resolve symbolic links. Both files must exist, since a missing one yields an
    // empty canonical path and two missing files would compare equal.
    if (target.exists() && source.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return true; // removing the target first would destroy the source
    if (!source.isFile()) {
        qCDebug(lcBase) << QStringLiteral("Error copyng to '%1'").arg(targetPath);
        return false;
    }
    // Copy beside the target first, so that a failed copy (full disk, unreadable
    // source) leaves the old target in place.
    const QString partPath
        = targetPath + QStringLiteral(".part-") + QString::number(QRandomGenerator::global()->generate(), 16);
    bool copied = copyBytes(sourcePath, partPath);
    if (copied) {
        // QFile::rename does not overwrite, so the old target has to go first; if it stays, the
        // rename fails and so does the whole copy.
        if (target.exists() && !QFile::remove(targetPath))
            qCDebug(lcBase) << QStringLiteral("Error removing existing file '%1'").arg(targetPath);
        copied = QFile::rename(partPath, targetPath);
    }
    if (!copied) {
        QFile::remove(partPath);
        qCDebug(lcBase) << QStringLiteral("Error copyng to '%1'").arg(targetPath);
    }
    return copied;
}

void Nl::removeFile(const QString &path)
{
    if (!QFile::remove(path))
        qCDebug(lcBase) << QStringLiteral("Failed to remove file ") + path;
}

namespace {

constexpr char16_t escapedByteBase = 0xDC00;

bool isEscapedByte(QChar c)
{
    return c.unicode() >= escapedByteBase + 0x80 && c.unicode() <= escapedByteBase + 0xFF;
}

// Length of the UTF-8 sequence a lead byte announces; 0 for a byte that
// cannot lead one.
int utf8Length(uchar lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms, so two-byte leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

QByteArray Nl::encodeFileName(const QString &name)
{
    if (std::none_of(name.cbegin(), name.cend(), isEscapedByte))
        return QFile::encodeName(name);
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    // One step past the end flushes the last run. For a, U+DCE9, b the runs a and b go through
    // encodeName, with byte 0xE9 between them.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isEscapedByte(name.at(i)))
            continue;
        bytes += QFile::encodeName(name.mid(runStart, i - runStart));
        if (i < name.size())
            bytes += char(name.at(i).unicode() - escapedByteBase);
        runStart = i + 1;
    }
    return bytes;
}

QString Nl::urlFileName(const QUrl &url)
{
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing; a lone %E9 becomes byte
    // 0xE9, which the decoder turns into U+DCE9.
    return decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString Nl::decodeFileName(const QByteArray &bytes)
{
    if (bytes.isValidUtf8())
        return QFile::decodeName(bytes);
    QString name;
    name.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = utf8Length(uchar(bytes.at(i)));
        // A sequence cut off by the end of the name fails here: in 63 61 66 E9 the last byte
        // announces three bytes but only one is left, so it is escaped.
        const bool whole = length > 0 && length <= bytes.size() - i;
        const QByteArrayView sequence(bytes.constData() + i, whole ? length : 0);
        if (whole && sequence.isValidUtf8()) {
            name += QString::fromUtf8(sequence);
            i += length;
        } else {
            name += QChar(char16_t(escapedByteBase + uchar(bytes.at(i))));
            // Moves on by one byte only, so that a valid character right after a stray byte is
            // still recognised.
            ++i;
        }
    }
    return name;
}
