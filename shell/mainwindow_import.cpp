// Pictures that become frames: chosen in the file dialog, copied to the
// clipboard as files or dropped on the window; a dropped project file opens
// and a dropped video plays in the Video scene. Only local files are taken.
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/picturefile.h"
#include "base/settingsstore.h"
#include "filehelpers.h"
#include "shelllog.h"
#include "state/webcamglobal.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <unistd.h>

#include <algorithm>

namespace {

// Suffix lists of the dialog filters (" *.png *.jpg ...").
QStringList suffixesOf(const QString &filter)
{
    return filter.split(QStringLiteral(" *."), Qt::SkipEmptyParts);
}

const QStringList &pictureSuffixes()
{
    static const QStringList suffixes = suffixesOf(imageFileFilter);
    return suffixes;
}

const QStringList &videoSuffixes()
{
    static const QStringList suffixes = suffixesOf(videoFileFilter);
    return suffixes;
}

// The name's text gives the suffix; the file itself is looked at through
// its bytes, so a name that is not UTF-8 is found too.
bool isImportablePicture(const QString &path)
{
    return pictureSuffixes().contains(QFileInfo(path).suffix().toLower()) && PictureFile::isRegularFile(path)
        && ::access(Nl::encodeFileName(path).constData(), R_OK) == 0;
}

// A URL as a message may show it: user names, passwords, queries and
// fragments can hold secrets, and a data URL can be long.
QString shownUrl(const QUrl &url)
{
    const QString text = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    const qsizetype limit = 120;
    return text.size() > limit ? text.left(limit) + QChar(0x2026) : text;
}

} // namespace

void MainWindow::importPictures(int importTarget, bool filenameAsMask)
{
    const QString key = importTarget == Nl::ReferenceImages ? lastRefImportImgDirKey : lastCapImportImgDirKey;
    QString startPlace = projDirPath();
    const QVariant stored = m_settingsStore->settings().value(key);
    if (stored.isValid()) {
        if (stored.typeId() != QMetaType::QString)
            qCDebug(lcShell)
                << QStringLiteral("wrong typeName '%1' must be QString").arg(QLatin1String(stored.typeName()));
        else if (!stored.toString().isEmpty())
            startPlace = stored.toString();
    }

    const QString caption = filenameAsMask ? tr("Select one file") : tr("Select one or more files");
    const QStringList files = chooseFiles(caption, startPlace, Nl::imagesFilter());
    if (files.isEmpty())
        return;
    addSetting(key, QFileInfo(files.constFirst()).absolutePath() + dirSeparator);

    if (files.size() > 1) {
        runVeltoRobot(Nl::GenThumbnails, files, importTarget);
        return;
    }
    const QString &file = files.constFirst();
    runVeltoRobot(Nl::GenThumbnails, filenameAsMask ? FileHelpers::sequenceFiles(file) : files, importTarget);
}

void MainWindow::importClipboardFrames(int importTarget)
{
    if (m_clipboardFrames.isEmpty() || !projectLoaded())
        return;
    runVeltoRobot(Nl::GenThumbnails, m_clipboardFrames, importTarget);
    m_clipboardFrames.clear();
}

void MainWindow::clearClipboardFrames()
{
    m_clipboardFrames.clear();
}

void MainWindow::refuseNonLocalUrls(const QList<QUrl> &urls)
{
    QStringList refused;
    for (const QUrl &url : urls)
        if (FileHelpers::localFilePath(url).isEmpty())
            refused << shownUrl(url);
    if (refused.isEmpty())
        return;
    qCDebug(lcShell) << "Refused URLs that are no local files:" << refused;
    emit appendMessage(Nl::FileMessage, Nl::Warning,
        tr("Only files on this computer can be imported. Not taken: %1").arg(refused.join(QStringLiteral(", "))));
}

void MainWindow::collectClipboardFrames(const QList<QUrl> &urls)
{
    m_clipboardFrames.clear();
    for (const QUrl &url : urls) {
        const QString path = FileHelpers::localFilePath(url);
        if (!path.isEmpty() && isImportablePicture(path))
            m_clipboardFrames << path;
    }
    std::sort(m_clipboardFrames.begin(), m_clipboardFrames.end());
    refuseNonLocalUrls(urls);
    if (!m_clipboardFrames.isEmpty())
        emit weHaveClipboardFrames();
}

void MainWindow::clipboardChanged()
{
    if (!projectLoaded())
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (data && data->hasUrls())
        collectClipboardFrames(data->urls());
}

void MainWindow::dropPictures(const QList<QUrl> &urls)
{
    if (!projectLoaded()) {
        m_global->evokeAccessToUnavailFeature(Nl::ProjectAccess);
        return;
    }
    emit showImportImagesDialog();
    collectClipboardFrames(urls);
}

void MainWindow::dropUrls(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return;
    if (urls.size() > 1) {
        dropPictures(urls);
        return;
    }
    const QString path = FileHelpers::localFilePath(urls.constFirst());
    if (path.isEmpty()) {
        refuseNonLocalUrls(urls);
        return;
    }
    // The type decides, not the executable bit: pictures on FAT, exFAT, NTFS
    // and network mounts usually carry it.
    if (!PictureFile::isRegularFile(path))
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == projectFileExt) {
        // Opened once the drop has been delivered: the open may ask to save
        // the current project first.
        QMetaObject::invokeMethod(
            this, [this, path] { projectFileOpen(path); }, Qt::QueuedConnection);
    } else if (videoSuffixes().contains(suffix)) {
        if (m_global->currentActiveTab() != Nl::VideoTab)
            return;
        if (m_global->playerPlaying()) {
            m_global->setPlayerPlaying(false);
            m_global->setPlayerSource(QString());
        }
        m_global->setPlayerSource(path);
    } else if (pictureSuffixes().contains(suffix)) {
        dropPictures(urls);
    }
}
