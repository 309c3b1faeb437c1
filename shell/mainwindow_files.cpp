// File and folder services of the main window for QML: file descriptions,
// folder listings, the file dialogs, the desktop's file manager and the image
// sources of stored frame names.
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "filehelpers.h"
#include "jobs/qvideoencoder.h"
#include "project/projectfile.h"
#include "shelllog.h"
#include "state/webcamglobal.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

namespace {

// QML hands in paths and local-file URLs alike.
QString localPath(const QString &pathOrUrl)
{
    // Going through QUrl also decodes percent escapes, so "%20" becomes a blank. Text without the
    // prefix is returned untouched, even if it is a URL of another scheme.
    return pathOrUrl.startsWith(prfx) ? QUrl(pathOrUrl).toLocalFile() : pathOrUrl;
}

// Fills in each key up front, so that QML reads an empty value instead of undefined when
// fileInfo() stops early.
QVariantMap emptyFileInfo()
{
    const QString none;
    QVariantMap map;
    for (const char *key :
        { "path", "name", "fileName", "icon", "frames", "framesize", "baseName", "exists", "completeSuffix", "suffix",
            "created", "readable", "size", "lastModifiedDate", "lastModifiedTime", "lastRead" })
        map.insert(QLatin1String(key), none);
    map.insert(QStringLiteral("imageWidth"), 0);
    map.insert(QStringLiteral("imageHeight"), 0);
    map.insert(QStringLiteral("imageHasAlphaChannel"), false);
    map.insert(QStringLiteral("imageIsGrayscale"), false);
    return map;
}

// Splits a blank-separated pattern list: "*.avi *.mov" gives two patterns. A double blank adds no
// empty pattern, and an unknown ftype lists videos.
QStringList listPatterns(int ftype)
{
    QString patterns;
    switch (ftype) {
    case MainWindow::ListImageFiles:
        patterns = imageFileFilter;
        break;
    case MainWindow::ListMetasFiles:
        patterns = metaFileFilter;
        break;
    default:
        patterns = videoFileFilter;
        break;
    }
    return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// QFileDialog is a widget and cannot be created under a plain QGuiApplication or QCoreApplication,
// so the dialog methods ask this first.
bool hasWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// Reports through done whether a file manager took the request. Without a session bus done runs
// before this function returns, otherwise later from the event loop. Both the watcher and the
// connection belong to owner: if owner is destroyed first, done is not called, so it may capture
// owner.
void showItemsOverDBus(QObject *owner, const QStringList &uris, const std::function<void(bool)> &done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        done(false);
        return;
    }
    const QString fileManager = QStringLiteral("org.freedesktop.FileManager1");
    QDBusMessage call = QDBusMessage::createMethodCall(
        fileManager, QStringLiteral("/org/freedesktop/FileManager1"), fileManager, QStringLiteral("ShowItems"));
    // ShowItems takes the list of URIs and a startup id, which is left empty.
    call << uris << QString();
    // The file manager may have to start first; the interface does not wait for it.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner, [done](QDBusPendingCallWatcher *reply) {
        // A missing service and a reply that takes longer than 10000 ms both arrive as errors
        // here.
        const bool taken = !reply->isError();
        if (!taken)
            qCDebug(lcShell) << "MainWindow::showInGraphicalShell" << reply->error().message();
        // Deleted later, not at once, because this runs inside the watcher's own signal.
        reply->deleteLater();
        done(taken);
    });
}

} // namespace

// Describes a file for QML. The "exists" entry has three forms: an empty string for an empty path,
// false for a path with nothing there, and true with the other entries filled in.
QVariantMap MainWindow::fileInfo(const QString &path, bool isImage)
{
    QVariantMap map = emptyFileInfo();
    const QString local = localPath(path);
    if (local.isEmpty())
        return map;
    const QFileInfo info(local);
    if (!info.exists()) {
        map.insert(QStringLiteral("exists"), false);
        return map;
    }
    const QDateTime modified = info.lastModified();
    // Many Linux file systems keep no creation time.
    const QDateTime born = info.birthTime();
    // Dates read in the language the user chose, not the system's.
    const QLocale locale;
    map.insert(QStringLiteral("path"), info.absoluteFilePath());
    map.insert(QStringLiteral("name"), info.fileName());
    map.insert(QStringLiteral("fileName"), info.fileName());
    // The base name ends at the first dot: "a.tar.gz" has the base name "a", the complete suffix
    // "tar.gz" and the suffix "gz".
    map.insert(QStringLiteral("baseName"), info.baseName());
    map.insert(QStringLiteral("exists"), true);
    map.insert(QStringLiteral("completeSuffix"), info.completeSuffix());
    map.insert(QStringLiteral("suffix"), info.suffix());
    map.insert(QStringLiteral("created"), born.isValid() ? born : modified);
    map.insert(QStringLiteral("readable"), info.isReadable());
    map.insert(QStringLiteral("size"), info.size());
    map.insert(QStringLiteral("lastModifiedDate"), locale.toString(modified, QStringLiteral("dd MMM, ddd yyyy")));
    map.insert(QStringLiteral("lastModifiedTime"), locale.toString(modified, QStringLiteral("hh:mm:ss")));
    map.insert(QStringLiteral("lastRead"), info.lastRead());
    if (isImage) {
        // This decodes the whole picture, which is costly, so it happens only on request;
        // listDir() passes false. A picture that fails to load keeps the zero sizes set at the
        // start.
        const QImage image(local);
        if (image.isNull()) {
            qCDebug(lcShell) << QStringLiteral("Failed to load image '%1' while trying to get image info").arg(path);
        } else {
            map.insert(QStringLiteral("imageWidth"), image.width());
            map.insert(QStringLiteral("imageHeight"), image.height());
            map.insert(QStringLiteral("imageHasAlphaChannel"), image.hasAlphaChannel());
            map.insert(QStringLiteral("imageIsGrayscale"), image.isGrayscale());
        }
    }
    return map;
}

QVariantList MainWindow::listDir(const QString &path, int ftype)
{
    QVariantList list;
    if (path.isEmpty())
        return list;
    // The path has to be a plain one here: unlike fileInfo(), this method does not convert URLs,
    // and a URL is not found as a folder.
    if (!QFileInfo(path).isDir()) {
        qCDebug(lcShell) << QStringLiteral("Not found: ") + path;
        return list;
    }
    // cleanPath() folds repeated separators and drops the last one, so exactly one is put back:
    // "clips//" becomes "clips/".
    QDir dir(QDir::cleanPath(path + dirSeparator) + dirSeparator);
    dir.setNameFilters(listPatterns(ftype));
    // Without QDir::CaseSensitive the patterns match "CLIP.AVI" too. The file
    // system's own order is a hash order on ext4: the list is sorted by name.
    dir.setFilter(dirFilesFilter);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QFileInfoList entries = dir.entryInfoList();
    for (const QFileInfo &entry : entries) {
        // Since the base name ends at the first dot, "clip-uncompressed.avi" is left out but
        // "clip.x-uncompressed.avi" is listed.
        if (!entry.isReadable() || entry.baseName().contains(QLatin1String("-uncompressed")))
            continue;
        list << fileInfo(entry.absoluteFilePath(), false);
    }
    return list;
}

// Splits a URL into its parts for QML. All keys are there from the start, so an empty or invalid
// URL gives a map of empty strings.
QVariantMap MainWindow::urlInfo(const QString &path)
{
    QVariantMap map;
    for (const char *key : { "scheme", "password", "path", "host", "port", "userName" })
        map.insert(QLatin1String(key), QString());
    if (path.isEmpty())
        return map;
    const QUrl url(path, QUrl::TolerantMode);
    if (!url.isValid())
        return map;
    map.insert(QStringLiteral("scheme"), url.scheme());
    map.insert(QStringLiteral("password"), url.password());
    map.insert(QStringLiteral("path"), url.path());
    map.insert(QStringLiteral("host"), url.host());
    // An int, unlike the empty string set above, and -1 when the URL names no port.
    map.insert(QStringLiteral("port"), url.port());
    map.insert(QStringLiteral("userName"), url.userName());
    return map;
}

// QFileDialog takes only a widget as parent; the transient parent keeps it
// above the Qt Quick window, also where the platform's own dialog is used.
QStringList MainWindow::execFileDialog(QFileDialog &dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    // Called for its side effect: it creates the native window, and windowHandle() would give null
    // before that.
    dialog.winId();
    if (QWindow *handle = dialog.windowHandle())
        handle->setTransientParent(this);
    // Blocks until the user is done; cancelling gives an empty list.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// A missing setting, or one that is not a string, gives an empty place, which the callers handle
// as "none stored".
QString MainWindow::storedPlace(const QString &key)
{
    const QVariant value = m_settingsStore->settings().value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QStringList MainWindow::chooseFiles(const QString &caption, const QString &startPlace, const QString &filter)
{
    const QStringList nameFilters = FileHelpers::dialogNameFilters(filter);
    // When the hook is set it answers in place of the dialog, and it comes before the widget check
    // so that it also works without a QApplication.
    if (m_desktop.openFiles)
        return m_desktop.openFiles(caption, startPlace, nameFilters);
    if (!hasWidgets())
        return {};
    QFileDialog dialog(nullptr, caption, startPlace);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(nameFilters);
    return execFileDialog(dialog);
}

QString MainWindow::chooseFile(const QString &caption, const QString &startPlace, const QString &filter)
{
    const QStringList nameFilters = FileHelpers::dialogNameFilters(filter);
    if (m_desktop.openFile)
        return m_desktop.openFile(caption, startPlace, nameFilters);
    if (!hasWidgets())
        return {};
    QFileDialog dialog(nullptr, caption);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    // A stored file path opens its folder with the file selected.
    const QFileInfo start(startPlace);
    // For "/films/a/take.mov" the dialog opens "/films/a" and marks "take.mov". Anything that is
    // not an existing file is taken as a folder.
    if (start.isFile()) {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    } else if (!startPlace.isEmpty()) {
        dialog.setDirectory(startPlace);
    }
    const QStringList chosen = execFileDialog(dialog);
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

// Picks caption, filter and start place by file type, and returns the chosen path or an empty
// string. Types with a storeKey start at the path chosen last time and save the new one. Project
// and image files start in the project folder and save nothing here.
QString MainWindow::openFileDialog(int filterType)
{
    QString caption;
    QString filter;
    QString startPlace;
    QString storeKey;
    switch (filterType) {
    case Nl::ProjectFilesFilter:
    case Nl::NewProjectFilesFilter: {
        caption = tr("Open Project...");
        filter = filterType == Nl::ProjectFilesFilter ? Nl::projectFilesFilter() : Nl::newProjectFilesFilter();
        startPlace = projDirPath();
        // Without a project folder the last one from the settings is used, and the home folder if
        // that is missing or not a string.
        if (startPlace.isEmpty()) {
            const QVariant stored
                = m_settingsStore->settings().value(lastProjDirPathKey, QDir::homePath() + dirSeparator);
            startPlace = stored.typeId() == QMetaType::QString ? stored.toString() : QDir::homePath() + dirSeparator;
        }
        break;
    }
    case Nl::VideoFilesFilter:
        caption = tr("Open Video...");
        filter = Nl::videoFilesFilter();
        storeKey = lastVideoDirKey;
        break;
    case Nl::ImageFilesFilter:
        caption = tr("Open Image...");
        filter = Nl::imagesFilter();
        startPlace = projDirPath();
        break;
    case Nl::IccProfilesFilter:
        caption = tr("Open ICC Profile...");
        filter = Nl::iccProfilesFilter();
        storeKey = lastIccPathKey;
        break;
    // Neither filter nor start place is set, since programs on Linux need no suffix. The choice is
    // not saved here either: setExternalEditor() checks it first.
    case Nl::ExecudablesFilter:
        caption = tr("Choose an external editor...");
        break;
    case Nl::ExpoImagesFilter:
        caption = tr("Open file...");
        filter = Nl::exportImagesFilter();
        storeKey = lastBackgroundDirKey;
        break;
    default:
        caption = tr("Open Project...");
        filter = Nl::projectFilesFilter();
        startPlace = projDirPath();
        break;
    }
    // Overrides the start place with the stored path, a full file path that chooseFile() splits
    // into folder and selected file.
    if (!storeKey.isEmpty())
        startPlace = storedPlace(storeKey);

    const QString chosen = chooseFile(caption, startPlace, filter);
    if (chosen.isEmpty()) {
        // An action that waited for a file (open a project after the save question) is dropped.
        if (m_global->afterConfirmAction() != Nl::NoAfterConfirmAction)
            m_global->setAfterConfirmAction(Nl::NoAfterConfirmAction);
        return {};
    }
    // Saved only after a real choice, so cancelling keeps the earlier place.
    if (!storeKey.isEmpty())
        addSetting(storeKey, chosen);
    return chosen;
}

QString MainWindow::importICC()
{
    return openFileDialog(Nl::IccProfilesFilter);
}

// Sets the export folder. The dialog starts at the present one, or in the user's documents folder
// if none is set, and cancelling leaves it unchanged.
void MainWindow::selectFolderDialog()
{
    QString startDir = m_global->exportPath();
    if (startDir.isEmpty())
        startDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString caption = tr("Select output folder");
    QString chosen;
    if (m_desktop.selectFolder) {
        chosen = m_desktop.selectFolder(caption, startDir);
    } else if (hasWidgets()) {
        QFileDialog dialog(nullptr, caption, startDir);
        dialog.setFileMode(QFileDialog::Directory);
        // A link to a folder keeps its own path instead of being replaced by the folder it points
        // to.
        dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
        chosen = execFileDialog(dialog).value(0);
    }
    if (chosen.isEmpty())
        return;
    // The stored path ends in exactly one separator. cleanPath() removes a trailing one except
    // from the root, so "/out//" becomes "/out" and then "/out/", while "/" is left as it is.
    chosen = QDir::cleanPath(chosen);
    if (!chosen.endsWith(dirSeparator))
        chosen += dirSeparator;
    m_global->setExportPath(chosen);
}

// The single way out to the desktop for URLs, which lets one hook, openUrl, replace all of these
// calls.
bool MainWindow::openUrlWithDesktop(const QUrl &url)
{
    return m_desktop.openUrl ? m_desktop.openUrl(url) : QDesktopServices::openUrl(url);
}

void MainWindow::showInGraphicalShell(const QString &pathIn)
{
    if (pathIn.isEmpty())
        return;
    const QFileInfo info(localPath(pathIn));
    // A folder is opened itself; a file is shown marked inside its folder.
    if (info.isDir()) {
        openUrlWithDesktop(QUrl::fromLocalFile(info.absoluteFilePath()));
        return;
    }
    // Without a file manager on the bus, the containing folder opens instead.
    const QUrl folder = QUrl::fromLocalFile(info.absolutePath());
    // May run long after this method has returned, so the folder is captured by value. The window
    // itself owns the D-Bus watcher, which keeps the captured this valid on that path.
    const auto done = [this, folder](bool taken) {
        if (!taken)
            openUrlWithDesktop(folder);
    };
    const QStringList uris { QUrl::fromLocalFile(info.absoluteFilePath()).toString() };
    if (m_desktop.showItems)
        m_desktop.showItems(uris, done);
    else
        showItemsOverDBus(this, uris, done);
}

bool MainWindow::openUrlExternally(const QString &str)
{
    // The text is treated as a local file whatever it looks like; openInDefaultBrowser() is the
    // one that keeps other schemes.
    return openUrlWithDesktop(QUrl::fromLocalFile(QDir::cleanPath(localPath(str))));
}

void MainWindow::openInDefaultBrowser(const QString &path)
{
    const QUrl url(path, QUrl::TolerantMode);
    // Text without a scheme, such as "page.html", is taken as a local file.
    openUrlWithDesktop(url.scheme().isEmpty() ? QUrl::fromLocalFile(path) : url);
}

// Turns a stored frame name into an image source for QML. An empty name, a role without a folder
// or a missing file gives emptyFrameImage. A refused name and a missing TIFF give an empty string
// instead, so callers have to expect both.
QString MainWindow::buildImagePath(int type, const QString &subpath, bool noPrefix)
{
    if (subpath.isEmpty())
        return emptyFrameImage;
    // A stored frame picture is a bare file name inside its project folder; a
    // URL, a folder part or ".." would let a project file show any file on disk.
    if (ProjectFile::safeFileName(subpath) != subpath) {
        qCDebug(lcShell) << "MainWindow::buildImagePath refused a name that is not a bare file name:" << subpath;
        return {};
    }
    // TIFF and RAW files are found by base name, with another suffix than the stored one:
    // "img_0001.jpg" looks for "img_0001". Both return before the prefix is added, whatever
    // noPrefix says.
    const QString baseName = QFileInfo(subpath).baseName();
    if (type == Nl::CapTIFF) {
        const QString tiff = capFullDirPath() + tiffDirName + dirSeparator + baseName + QLatin1Char('.') + tiffExt;
        return Nl::fileExists(tiff) ? tiff : QString();
    }
    if (type == Nl::CapRAW)
        return Nl::findRawFile(baseName);

    QString folder;
    switch (type) {
    case Nl::CapFull:
        folder = capFullDirPath();
        break;
    case Nl::CapTumb:
        folder = capTumbDirPath();
        break;
    case Nl::RefFull:
        folder = refFullDirPath();
        break;
    case Nl::RefTumb:
        folder = refTumbDirPath();
        break;
    case Nl::BackgroundFull:
        folder = bgDirPath();
        break;
    default:
        break;
    }
    // A role without a folder has nothing to show (a bare name alone would be
    // looked up in the current directory).
    if (folder.isEmpty() || !QFileInfo::exists(folder + subpath))
        return emptyFrameImage;
    QString prefix;
    if (!noPrefix)
        prefix = folder.startsWith(QLatin1String("//")) ? QStringLiteral("file:") : prfx;
    return prefix + folder + subpath;
}

QString MainWindow::buildMediaPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    // The same slash rule as in buildImagePath(), but without a check that the file exists.
    return (path.startsWith(QLatin1String("//")) ? QStringLiteral("file:") : prfx) + path;
}

// Gives the path a rendered video will have, or an empty string without a loaded project or video
// folder. Folder and name are joined as they are, so videoDirPath() has to end in a separator.
QString MainWindow::renderOutputPath(const QString &name, const QString &format) const
{
    if (!projectLoaded() || videoDirPath().isEmpty())
        return {};
    // WebP gets its ending here, in any letter case; the other formats take theirs from
    // QVideoEncoder. The name "take1" with "WEBP" ends as "take1.webp".
    const QString ending = format.compare(QLatin1String("webp"), Qt::CaseInsensitive) == 0
        ? QStringLiteral(".webp")
        : QVideoEncoder::fileEnding(format);
    return videoDirPath() + name + ending;
}

bool MainWindow::fileExists(const QString &path)
{
    return Nl::fileExists(path);
}

bool MainWindow::deleteFile(const QString &path)
{
    const QString local = localPath(path);
    QFile file(local);
    // An empty path skips the removal and is reported as a failure like any other.
    if (!local.isEmpty() && file.remove())
        return true;
    // The system's reason goes to the log only; the user's message names just the file.
    qCDebug(lcShell) << QStringLiteral("Failed to remove file ") + local << file.errorString();
    emit appendMessage(
        Nl::FileMessage, Nl::Error, tr("The file %1 could not be deleted").arg(QDir::toNativeSeparators(local)));
    return false;
}
