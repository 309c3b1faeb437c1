#include "filehelpers.h"

#include "base/nl.h"

#include "jobs/veltorobot.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype digitRunEnd(const QString &text, qsizetype from)
{
    while (from < text.size() && isAsciiDigit(text.at(from)))
        ++from;
    return from;
}

} // namespace

namespace FileHelpers {

QStringList dialogNameFilters(const QString &filter)
{
    static const QRegularExpression patternList(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    QStringList entries;
    for (const QString &entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = patternList.match(entry);
        if (!match.hasMatch()) {
            entries << entry;
            continue;
        }
        QStringList patterns;
        for (const QString &pattern : match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            for (const QString &variant : { pattern, pattern.toLower(), pattern.toUpper() })
                if (!patterns.contains(variant))
                    patterns << variant;
        }
        entries << match.captured(1) + QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries;
}

bool isReadableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isSymLink() && info.isReadable();
}

QString localFilePath(const QUrl &url)
{
    if (!url.isValid() || !url.isLocalFile())
        return {};
    // "file://pictures/a.png" names a file of the computer "pictures", not
    // the folder "/pictures".
    if (!url.host().isEmpty() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return {};
    // The name's bytes as the URL carries them: a name that is not UTF-8
    // still names its file.
    const QString path = QDir::cleanPath(Nl::urlFileName(url));
    return QDir::isAbsolutePath(path) ? path : QString();
}

QStringList sequenceFiles(const QString &fileName)
{
    const QFileInfo chosen(fileName);
    const QString name = chosen.fileName();
    const QString baseName = chosen.baseName();
    const QDir folder(chosen.absolutePath());
    const QFileInfoList entries
        = folder.entryInfoList(QDir::Files | QDir::Readable | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::NoSort);

    // Every other digit run of the name stays as it is ("0001_take2.jpg" takes
    // no take3). The frame number is the run that varies most in the folder;
    // among equals the longer, then the later one.
    QStringList best;
    qsizetype bestLength = 0;
    for (qsizetype start = 0; start < baseName.size();) {
        if (!isAsciiDigit(baseName.at(start))) {
            ++start;
            continue;
        }
        const qsizetype end = digitRunEnd(baseName, start);
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(name.left(start)) + QStringLiteral("[0-9]+")
                + QRegularExpression::escape(name.mid(end))));
        QStringList matched;
        for (const QFileInfo &entry : entries)
            if (pattern.match(entry.fileName()).hasMatch())
                matched << entry.absoluteFilePath();
        if (matched.size() > best.size() || (matched.size() == best.size() && end - start >= bestLength)) {
            best = matched;
            bestLength = end - start;
        }
        start = end;
    }
    if (best.isEmpty())
        return { chosen.absoluteFilePath() };
    std::sort(best.begin(), best.end(), VeltoRobot::naturalLess);
    return best;
}

} // namespace FileHelpers
