// The project side of the main window: folder layout and paths, and the
// modified and saved state of the open project.
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/framesmodel.h"
#include "project/projectvalidation.h"
#include "project/sessionlog.h"
#include "state/webcamglobal.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

// cleanPath() folds doubled separators and drops a trailing one, so the result ends in a single
// separator: "/work//film/" and "/work/film" both give "/work/film/". An empty path would give the
// bare separator, so the argument must not be empty.
QString cleanDir(const QString &path)
{
    return QDir::cleanPath(path) + dirSeparator;
}

// mkpath() creates missing parents too and returns true for a folder that is already there, so
// this can be repeated on an existing project.
bool makeDir(const QString &path)
{
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

// Counts by listing one level of the folder; subfolders and symbolic links are left out. A missing
// folder counts as 0, and sorting is off because just the size of the list is used.
int countFiles(const QString &folder, const QStringList &patterns)
{
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Unsorted);
    return dir.exists() ? static_cast<int>(dir.entryList().size()) : 0;
}

// Skipping empty parts matters for lists that begin with a space or hold two in a row: " *.a  *.b"
// gives two patterns, not five parts with blanks among them.
QStringList patternsOf(const QString &suffixList)
{
    return suffixList.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

void MainWindow::setProjPath(const QString &path, bool emitUpdateSignal)
{
    m_projPath = path;
    emit projPathChanged(emitUpdateSignal);
}

// Derives the whole folder tree from m_projPath, creates the folders and hands the paths to the
// frames model and the global state. The result is false if the capture thumbnail, reference
// thumbnail or video folder could not be made; other folders that fail do not change it.
bool MainWindow::setProjectDirPath(bool emitUpdateSignal)
{
    // The log file lies in the tmp folder whose path changes below, so it is closed first. It is
    // opened again once the new tmp folder exists and stays closed if that folder cannot be made.
    if (sessionLogEnabled)
        SessionLog::close();

    if (!m_projPath.isEmpty()) {
        const QFileInfo file(m_projPath);
        m_projDirPath = cleanDir(file.absolutePath() + dirSeparator);
        // Cuts the last suffix alone: a file "film.v2.ext" names the project "film.v2".
        m_projName = file.completeBaseName();
        emit projNameChanged();
        m_settingsStore->addSetting(lastProjDirPathKey, m_projDirPath);
    } else {
        // Without a project path the home folder stands in. It is not stored as the last project
        // folder, and m_projName keeps the value it had.
        m_projDirPath = QDir::homePath() + dirSeparator;
    }
    emit projDirPathChanged();

    m_projContntDirPath = m_projPath.isEmpty() ? cleanDir(m_projDirPath + m_projName + contentDirSuffix)
                                               : ProjectValidation::contentDirPath(m_projPath);
    // Joins without adding a separator between parent and name, so parent must already end in one
    // and must have been derived by an earlier call. A null signal, or emitUpdateSignal being
    // false, sets the path silently.
    const auto derive = [&](QString &member, const QString &parent, const QString &name, void (MainWindow::*signal)()) {
        member = parent + name + dirSeparator;
        if (signal && emitUpdateSignal)
            emit(this->*signal)();
    };
    // The capture path comes first because the tiff, metadata and thumbnail paths below are built
    // on it. In the same way the reference path must precede its thumbnail path.
    derive(m_capFullDirPath, m_projContntDirPath, capturedDirName, &MainWindow::capFullDirPathChanged);
    derive(m_capTiffDirPath, m_capFullDirPath, tiffDirName, nullptr);
    derive(m_capMetaDirPath, m_capFullDirPath, metaDirName, nullptr);
    derive(m_capTumbDirPath, m_capFullDirPath, thumbsDirName, &MainWindow::capTumbDirPathChanged);
    derive(m_refFullDirPath, m_projContntDirPath, refernceDirName, &MainWindow::refFullDirPathChanged);
    derive(m_bgDirPath, m_projContntDirPath, backgroundDirName, nullptr);
    derive(m_refTumbDirPath, m_refFullDirPath, thumbsDirName, &MainWindow::refTumbDirPathChanged);
    derive(m_videoDirPath, m_projContntDirPath, videoDirName, &MainWindow::videoDirPathChanged);
    derive(m_tmpDirPath, m_projContntDirPath, tmpDirName, nullptr);

    // The log, cache and extracted paths lie inside the tmp folder, so they are set after it is
    // known to exist.
    if (makeDir(m_tmpDirPath)) {
        m_sessionLogPath = m_tmpDirPath + sessionLogName;
        if (sessionLogEnabled)
            SessionLog::open(m_projContntDirPath, m_sessionLogPath);
        m_cacheDirPath = m_tmpDirPath + cacheDirName + dirSeparator;
        if (!makeDir(m_cacheDirPath))
            qDebug() << "Failed to create cache dir";
        m_extractedDirPath = m_tmpDirPath + extractedDirName + dirSeparator;
        if (makeDir(m_extractedDirPath))
            emit extractedDirPathChanged();
        else
            qDebug() << "Failed to create import dir";
    } else {
        // Empty paths mark these folders as unavailable. doCleanup() relies on that and skips a
        // pass whose folder is empty.
        m_tmpDirPath.clear();
        m_sessionLogPath.clear();
        m_cacheDirPath.clear();
        m_extractedDirPath.clear();
        qDebug() << "Error: Cannot create tmp dir";
    }

    bool result = makeDir(m_capTumbDirPath);
    // makeDir() stands left of && so that it runs even after an earlier failure; swapped, the
    // first failure would keep the later folders from being created. Making a thumbnail folder
    // also makes its parent.
    result = makeDir(m_refTumbDirPath) && result;
    makeDir(m_bgDirPath);
    makeDir(m_capMetaDirPath);
    // The preset store keeps camera presets beside the frame metadata.
    makeDir(m_capFullDirPath + presetsDirName + dirSeparator);
    result = makeDir(m_videoDirPath) && result;

    if (result && emitUpdateSignal)
        emit projContntDirPathChanged();
    else if (!result)
        qDebug() << "Error. Cannot create project contents folder: " << m_projContntDirPath;

    // Maps the role name of each picture column to the folder its file names belong to, so the
    // model must get a new map whenever the paths change.
    if (m_frames) {
        QHash<QString, QString> folders;
        folders.insert(QString::fromLatin1(m_roleNames.value(Nl::CapFull)), m_capFullDirPath);
        folders.insert(QString::fromLatin1(m_roleNames.value(Nl::CapTumb)), m_capTumbDirPath);
        folders.insert(QString::fromLatin1(m_roleNames.value(Nl::RefFull)), m_refFullDirPath);
        folders.insert(QString::fromLatin1(m_roleNames.value(Nl::RefTumb)), m_refTumbDirPath);
        folders.insert(QString::fromLatin1(m_roleNames.value(Nl::BackgroundFull)), m_bgDirPath);
        m_frames->setRoleFolders(folders);
    }

    if (m_global)
        m_global->setPresetsBaseDir(m_capFullDirPath);

    // These copies follow the members and are taken after the tmp branch, when the extracted path
    // is either final or cleared.
    projectContentDirPath = m_projContntDirPath;
    projectCapDirPath = m_capFullDirPath;
    projectRefDirPath = m_refFullDirPath;
    projectBgDirPath = m_bgDirPath;
    projectExtractedDirPath = m_extractedDirPath;

    setTitle();
    return result;
}

QString MainWindow::camPresetsFullDirPath() const
{
    // The camera-presets page lists the folder the preset store writes into.
    return m_capFullDirPath.isEmpty() ? QString() : m_capFullDirPath + presetsDirName + dirSeparator;
}

// Reads the folder state without creating anything. An empty argument means the open project's
// content folder. For each kind the map holds the path, an "On" flag and a "Count", such as "cap",
// "capOn" and "capCount".
QVariantMap MainWindow::projectDirInfo(const QString &takeThisProjectPath)
{
    const QString root = takeThisProjectPath.isEmpty() ? m_projContntDirPath : takeThisProjectPath;
    QVariantMap info;
    const QStringList keys = { QStringLiteral("cap"), QStringLiteral("tif"), QStringLiteral("raw"),
        QStringLiteral("ref"), QStringLiteral("vid"), QStringLiteral("bg") };
    // Filled in beforehand so that the early return below still gives a path and a flag for each
    // kind; the counts, "root" and "projectname" are absent then.
    for (const QString &key : keys) {
        info.insert(key, QString());
        info.insert(key + QStringLiteral("On"), false);
    }
    info.insert(QStringLiteral("capThumbs"), QVariantList());
    // Without an open project there is nothing to inspect (an empty path would mean the working folder).
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return info;

    // The name is that of the open project, even when takeThisProjectPath points to another
    // folder.
    info.insert(
        QStringLiteral("projectname"), m_projPath.isEmpty() ? QString() : QFileInfo(m_projPath).completeBaseName());
    info.insert(QStringLiteral("root"), root);
    info.insert(QStringLiteral("rootOn"), true);

    const QString base = cleanDir(root);
    const QString cap = base + capturedDirName + dirSeparator;
    const QStringList imagePatterns = patternsOf(imageFileFilter);
    const struct
    {
        QString key;
        QString folder;
        QStringList patterns;
    } folders[] = {
        { QStringLiteral("cap"), cap, imagePatterns },
        { QStringLiteral("tif"), cap + tiffDirName + dirSeparator,
            { QStringLiteral("*.tif"), QStringLiteral("*.tiff") } },
        { QStringLiteral("raw"), cap + rawDirName + dirSeparator,
            { QStringLiteral("*.crw"), QStringLiteral("*.raw"), QStringLiteral("*.cr2") } },
        { QStringLiteral("ref"), base + refernceDirName + dirSeparator, imagePatterns },
        { QStringLiteral("vid"), base + videoDirName + dirSeparator,
            patternsOf(videoFileFilter + QStringLiteral(" *.webp")) },
        { QStringLiteral("bg"), base + backgroundDirName + dirSeparator, imagePatterns },
    };
    for (const auto &folder : folders) {
        if (QFileInfo(folder.folder).isDir()) {
            info.insert(folder.key, folder.folder);
            info.insert(folder.key + QStringLiteral("On"), true);
        }
        // Set outside the check because countFiles() gives 0 for a missing folder, so the count is
        // there for absent folders too.
        info.insert(folder.key + QStringLiteral("Count"), countFiles(folder.folder, folder.patterns));
    }
    return info;
}

// m_frames must exist. Loading marks the project as unmodified for closing; unloading leaves
// m_allowQuietExit as it was.
void MainWindow::setProjectLoaded(bool value)
{
    m_frames->setLoaded(value);
    m_projectLoaded = value;
    emit projLoadedChanged();
    if (value) {
        m_allowQuietExit = true;
        emit allowQuietExitChanged();
    }
    setTitle();
}

void MainWindow::setCurrentThreadOperation(int value)
{
    m_currentThreadOperation = value;
    emit currentThreadOperationChanged();
    // Going idle delivers pending events, among them queued progress calls of the finished job.
    // Other slots may therefore run before this returns, so callers should have their own state
    // settled.
    if (value == Nl::ONoOperation)
        QCoreApplication::processEvents();
}

void MainWindow::projectChanged()
{
    // Changes made while a project is being read arrive with the flag off and do not mark it
    // modified.
    if (!m_projectLoaded)
        return;
    m_global->setProjectChanged(true);
    m_allowQuietExit = false;
    emit allowQuietExitChanged();
    setWindowModified(true);
    if (m_pauseAutosave)
        setPauseAutosave(false);
}

void MainWindow::projectSaved()
{
    if (!m_projectLoaded)
        return;
    // Must come before the switch: projectFileOpen() asks for confirmation again while
    // m_allowQuietExit is false.
    m_allowQuietExit = true;
    emit allowQuietExitChanged();
    setWindowModified(false);
    const int action = m_global->afterConfirmAction();
    // Cleared before the action runs, so a later save does not repeat it.
    m_global->setAfterConfirmAction(Nl::NoAfterConfirmAction);
    switch (action) {
    case Nl::QuitAfterConfirm:
        quitApplication(false);
        break;
    case Nl::OpenProjectAfterConfirm:
        projectFileOpen(m_global->openProjectAfterConfirmPath());
        break;
    case Nl::CreateProjectAfterConfirm:
        saveProjectXmlFile(Nl::NewProject);
        break;
    default:
        break;
    }
}
