#include "webcamglobal.h"

#include "base/nl.h"
#include "statelog.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

// ---- video import range ---------------------------------------------------------------

void WebcamGlobal::setImportVideoStart(const qint64 &v)
{
    m_v.importVideoStart = std::max<qint64>(v, 0);
    emit importVideoStartChanged();
    if (m_v.importVideoEnd < m_v.importVideoStart) {
        m_v.importVideoEnd = m_v.importVideoStart;
        emit importVideoEndChanged();
    }
    recomputeImportFramesAmount();
}

void WebcamGlobal::setImportVideoEnd(const qint64 &v)
{
    m_v.importVideoEnd = std::max<qint64>(std::max(v, m_v.importVideoStart), 0);
    emit importVideoEndChanged();
    recomputeImportFramesAmount();
}

void WebcamGlobal::recomputeImportFramesAmount()
{
    if (m_v.importVideoEnd == 0 || m_v.timelineFps == 0)
        return;
    // Rounded from the exact length at the exact rate: whole seconds, or a
    // truncated product, would drop the last frame of most ranges and give
    // none at all for a range under a second.
    const qint64 length = std::abs(m_v.importVideoEnd - m_v.importVideoStart);
    m_v.importVideoFramesAmount = std::llround(static_cast<double>(length) * m_v.timelineFps / 1000.0);
    emit importVideoFramesAmountChanged();
    updateCadrWord();
}

void WebcamGlobal::updateCadrWord()
{
    // Three forms for the Russian plural: 1, 21 ... take the first; 2 to 4,
    // 22 to 24 ... the second; the rest, 11 to 14 included, the third. The
    // English source of the third form carries a trailing space to stay a
    // separate text.
    const qint64 n = std::abs(m_v.importVideoFramesAmount);
    const qint64 lastTwo = n % 100;
    const qint64 last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        m_v.cadrWord = tr("frames ");
    else if (last == 1)
        m_v.cadrWord = tr("frame");
    else if (last >= 2 && last <= 4)
        m_v.cadrWord = tr("frames");
    else
        m_v.cadrWord = tr("frames ");
    emit cadrWordChanged();
}

void WebcamGlobal::resetImportVideoFramesAmount()
{
    _setImportVideoFramesAmount(0);
}

void WebcamGlobal::_setImportVideoFramesAmount(qint64 fc)
{
    m_v.importVideoFramesAmount = fc;
    emit importVideoFramesAmountChanged();
    updateCadrWord();
}

void WebcamGlobal::resetVideoPlayer(bool clearPlayerUrl, bool disableExtractorMode)
{
    if (clearPlayerUrl) {
        setPlayerPlaying(false);
        setPlayerSource(QString());
    }
    setImportVideoStart(0);
    setImportVideoEnd(0);
    if (disableExtractorMode)
        setVideoExtractorOn(false);
    resetImportVideoFramesAmount();
}

// ---- small texts for the interface ---------------------------------------------------------

QString WebcamGlobal::millisecondsToHHMMSS(int msec) const
{
    return Nl::msecsToTime(msec);
}

QString WebcamGlobal::videoExportPolicyIcon(int vep) const
{
    switch (vep) {
    case Nl::ExportPolicyCropped:
        return QStringLiteral("svgicons/cutframe.svg");
    case Nl::ExportPolicyFitByWidth:
        return QStringLiteral("svgicons/width.svg");
    case Nl::ExportPolicyCroppedAndResized:
        return QStringLiteral("svgicons/cut-n-scale.svg");
    default:
        return QStringLiteral("svgicons/height.svg");
    }
}

QString WebcamGlobal::stringIconName(int icn) const
{
    const bool warning = icn == Nl::FatalError || icn == Nl::Error || icn == Nl::Warning;
    return warning ? QStringLiteral("warn") : QStringLiteral("info");
}

QString WebcamGlobal::ensureDirSeparator(const QString &path) const
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    if (path.endsWith(QLatin1Char('\\')))
        return path.left(path.size() - 1) + QLatin1Char('/');
    return path + QLatin1Char('/');
}

// ---- background picture --------------------------------------------------------------

namespace {

bool sameContent(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 1 << 16;
    while (!fa.atEnd()) {
        if (fa.read(chunk) != fb.read(chunk))
            return false;
    }
    return true;
}

} // namespace

QString WebcamGlobal::backgroundTargetName(const QString &sourcePath) const
{
    const QFileInfo source(sourcePath);
    const QString base = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    // A different picture under a name already in the folder gets the next
    // free "name_N" so that the layer never shows the old picture and the old
    // file stays untouched.
    constexpr int maxAttempts = 10000;
    for (int n = 0; n < maxAttempts; ++n) {
        const QString name = n == 0 ? source.fileName() : QStringLiteral("%1_%2%3").arg(base).arg(n).arg(suffix);
        const QString target = projectBgDirPath + name;
        const QFileInfo existing(target);
        if (!existing.exists()) {
            if (Nl::copyFile(sourcePath, target))
                return name;
            qCWarning(lcState) << "Cannot copy the background picture" << sourcePath << "to" << target;
            return {};
        }
        if (existing.isFile()
            && (existing.canonicalFilePath() == source.canonicalFilePath() || sameContent(sourcePath, target)))
            return name;
    }
    qCWarning(lcState) << "No free name for the background picture" << sourcePath;
    return {};
}

void WebcamGlobal::setBackgroundImage(const QString &v)
{
    QString name;
    if (!v.isEmpty()) {
        const QFileInfo given(v);
        name = given.fileName();
        // A relative path names a picture already in the background folder.
        if (given.isAbsolute()) {
            if (projectBgDirPath.isEmpty()) {
                qCWarning(lcState) << "No project is open: the background picture" << v << "is not taken";
                return;
            }
            name = backgroundTargetName(v);
            if (name.isEmpty())
                return;
        }
    }
    m_v.backgroundImage = name;
    emit backgroundImageChanged();
    emit changed();
}
