// The project side of the main window: opening and reading a project, frame
// import, and the file jobs that run on the global thread pool one at a time
// and all end in threadedOperationFinished() on the GUI thread.
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "guides/curves.h"
#include "project/framesmodel.h"
#include "project/projectreader.h"
#include "project/projectvalidation.h"
#include "state/webcamglobal.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QtConcurrent>

namespace {

// Keys of the map a frame job returns. The jobs write them and addFrameFinished() reads them, so
// both sides must use these constants.
const QString frameKey = QStringLiteral("frame");
const QString missingKey = QStringLiteral("missing");

// Progress of a job, published on the window's own thread.
void postProgress(MainWindow *window, int current, int total, const QString &action)
{
    // Called from worker threads, so the setters are queued to the thread the window lives in. The
    // values are captured by copy because the worker goes on before they are used.
    QMetaObject::invokeMethod(
        window,
        [window, current, total, action] {
            window->setProgressAction(action);
            window->setProgressTotal(total);
            window->setProgressCurrent(current);
        },
        Qt::QueuedConnection);
}

// Copies a folder tree on a worker thread. Equal paths count as done, compared as text. A source,
// or a folder below it, that is not a directory makes the result false, yet its siblings are still
// copied.
bool copyDir(MainWindow *window, const QString &source, const QString &target)
{
    if (source == target)
        return true;
    if (!QFileInfo(source).isDir()) {
        qDebug() << source + QStringLiteral(" dir does not exists or is not a dir");
        return false;
    }
    const QFileInfoList entries = QDir(source, QStringLiteral("*"), QDir::Unsorted, dirAllFilter).entryInfoList();
    // Cleaning drops the trailing separator, without which fileName() below would be empty:
    // "/film/cap/" must become "/film/cap" to give "cap" for the progress text.
    const QString targetDir = QFileInfo(QDir::cleanPath(target + dirSeparator)).absoluteFilePath();
    // mkdir() makes one level, so the parent of target has to exist. The recursion keeps to this
    // by making a folder before it enters the subfolders.
    qDebug() << (QDir().mkdir(targetDir) ? "Make dir: " : "Dir exists: ") << targetDir;
    const QString action = MainWindow::tr("Save project as...") + QStringLiteral(" [") + QFileInfo(targetDir).fileName()
        + QLatin1Char(']');
    bool result = true;
    int copied = 0;
    for (const QFileInfo &entry : entries) {
        const QString destination = QDir::cleanPath(targetDir + dirSeparator + entry.fileName());
        if (entry.isDir()) {
            // The recursive call stands left of && so that a failure in one subfolder does not
            // skip the next.
            result = copyDir(window, entry.absoluteFilePath(), destination + dirSeparator) && result;
        } else {
            Nl::copyFile(entry.absoluteFilePath(), destination);
            postProgress(window, ++copied, int(entries.size()), action);
        }
    }
    return result;
}

// Replaces what follows the last dot: "shot.01.png" with "tiff" gives "shot.01.tiff". A name
// without a dot, and so an empty one, is returned unchanged.
QString replacedSuffix(const QString &name, const QString &suffix)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot) + QLatin1Char('.') + suffix;
}

// One folder to clear. keep holds bare file names without a folder; when it is empty, each entry
// matching patterns is removed, which is how the cache and extracted folders are emptied.
struct CleanupPass
{
    QString folder;
    QString patterns;
    QSet<QString> keep;
    bool report;
};

// Removes the listed files that no frame names; returns the text to report.
QString cleanupDir(MainWindow *window, const CleanupPass &pass)
{
    const QFileInfoList entries = QDir(pass.folder, pass.patterns, QDir::Unsorted, dirAllFilter).entryInfoList();
    const QString folderName = QFileInfo(QDir::cleanPath(pass.folder)).fileName();
    const QString action = MainWindow::tr("Cleanup project dir '%1'").arg(folderName);
    int removed = 0;
    int index = 0;
    for (const QFileInfo &entry : entries) {
        // An entry survives if it is a file and its exact name is in keep.
        if (!(entry.isFile() && pass.keep.contains(entry.fileName()))) {
            Nl::removeFile(entry.absoluteFilePath());
            ++removed;
        }
        postProgress(window, ++index, int(entries.size()), action);
    }
    // Resets the progress after each pass so the next folder starts from zero.
    postProgress(window, 0, 0, QString());
    if (!pass.report)
        return {};
    // The two texts go in with one arg() call, so a folder name that itself contains "%3" is not
    // taken for a placeholder.
    return MainWindow::tr("Removed %1 files at '%2' dir in %3").arg(removed).arg(folderName, pass.folder);
}

// Numbers a name until it is unused: if "shot.png" and "shot_1.png" exist, the result is
// "shot_2.png". folder must end in a separator because the name is appended directly.
QString freeName(const QString &folder, const QString &name)
{
    if (!QFileInfo::exists(folder + name))
        return name;
    const QFileInfo info(name);
    for (int i = 1;; ++i) {
        const QString candidate
            = info.completeBaseName() + QLatin1Char('_') + QString::number(i) + QLatin1Char('.') + info.suffix();
        if (!QFileInfo::exists(folder + candidate))
            return candidate;
    }
}

// One picture of a legacy project becomes a captured frame of the current
// layout: the picture copied into the capture folder, with its thumbnail.
QVariantMap legacyFrame(const QString &image, const QString &capDir, const QString &thumbDir)
{
    QVariantMap frame;
    const QString name = freeName(capDir, QFileInfo(image).fileName());
    // QFile::copy() does not overwrite, which is why the name was made free first. On failure the
    // map has no frame key, so addFrameFinished() warns about the picture and appends nothing.
    if (!QFile::copy(image, capDir + name)) {
        qWarning() << "Cannot copy" << image << "into" << capDir;
        return { { missingKey, QStringList { image } } };
    }
    frame.insert(QStringLiteral("capFull"), name);
    frame.insert(QStringLiteral("capfullmiss"), false);
    // QImage may be used outside the GUI thread, unlike QPixmap. A picture that cannot be decoded
    // gives a null image, and the frame is kept without a thumbnail entry.
    const QImage picture(image);
    if (!picture.isNull()) {
        // The thumbnail takes its name from the copied file, not the source: "shot_1.png" leads to
        // "shot_1.jpg", which is numbered again if taken.
        const QString thumb = freeName(thumbDir, QFileInfo(name).completeBaseName() + QStringLiteral(".jpg"));
        if (picture.scaled(thumbSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .save(thumbDir + thumb, "JPG", thumbJpegQuality))
            frame.insert(QStringLiteral("capTumb"), thumb);
    }
    return { { frameKey, frame } };
}

} // namespace

// Returns the content folder of a usable project, or an empty string after a refusal. A refusal
// also resets the window's project state, so importFrames() calls ProjectValidation itself to
// spare the open project.
QString MainWindow::checkProjectPath(const QString &path)
{
    const ProjectValidation::PathCheck check = ProjectValidation::checkProjectPath(path);
    for (const QString &error : check.errors)
        setErrorString(error);
    if (check.forgetRecent)
        m_settingsStore->settings().remove(check.recentKey);
    if (!check.contentDirPath.isEmpty())
        return check.contentDirPath;
    qDebug() << "error loading project";
    setProgressTotal(0);
    m_allowQuietExit = true;
    resetProjectState(1);
    return {};
}

// Opens path, or asks for a file when it is empty. FileIsOk means the settings are read and the
// frame chain has begun, not that the frames are there; they arrive one job at a time.
int MainWindow::projectFileOpen(const QString &path)
{
    // With unsaved changes the path is set aside and the user is asked. projectSaved() later calls
    // this method again with the stored path, by then with m_allowQuietExit true. An empty path is
    // stored as well and brings up the file dialog on the second call.
    if (!m_allowQuietExit) {
        m_global->setAfterConfirmAction(Nl::OpenProjectAfterConfirm);
        m_global->setOpenProjectAfterConfirmPath(path);
        emit confirmClose();
        return Nl::FileSelectionCanceled;
    }
    // A new project would take the frames of the chain that still runs.
    if (m_currentThreadOperation != Nl::ONoOperation) {
        postProjectMessage(Nl::Warning, tr("A project cannot be opened while a file operation runs"));
        return Nl::FileSelectionCanceled;
    }
    const QString file = path.isEmpty() ? chooseOpenFile(Nl::ProjectFilesFilter) : path;
    if (file.isEmpty())
        return Nl::FileSelectionCanceled;

    const QFileInfo info(file);
    // Symbolic links are refused like missing or unreadable files. A waiting open action is
    // dropped as well, so a later save does not try this file again.
    if (!info.exists() || !info.isFile() || !info.isReadable() || info.isSymLink()) {
        m_global->setAfterConfirmAction(Nl::NoAfterConfirmAction);
        m_projPath.clear();
        resetProjectState(1);
        showCritical(tr("Load Project File Problem"), tr("Couldn't open '") + file + QLatin1Char('\''));
        return Nl::FileDoesntExists;
    }
    if (checkProjectPath(file).isEmpty())
        return Nl::FileDoesntExists;

    // The project counts as not loaded until finishLoad(), so projectChanged() ignores what the
    // reading itself alters.
    setProjectLoaded(false);
    m_projPath = info.absoluteFilePath();
    emit projPathChanged(true);
    const int result = readProjectXmlFile();
    if (result == Nl::NotZorvaneFile)
        resetProjectState(1);
    return result;
}

// Reads the settings at once and starts the chain that appends the frames. An empty project
// finishes here; otherwise threadedOperationFinished() carries on after each job.
int MainWindow::readProjectXmlFile()
{
    if (m_projPath.isEmpty())
        return Nl::FilePathEmpty;
    // addFrameFinished() ends a chain that finds this flag off instead of starting its next job.
    m_loadingAllowed = false;
    m_frames->stopThreadAction();
    if (m_global->playerPlaying())
        m_global->setPlayerPaused(true);

    ProjectReader::Opened opened = ProjectReader::open(m_projPath);
    if (opened.result != Nl::FileIsOk) {
        if (!opened.logLine.isEmpty())
            qDebug() << opened.logLine;
        if (!opened.message.isEmpty())
            setErrorString(opened.message);
        if (opened.result == Nl::FileXMLunparseble) {
            qDebug() << "Failed to read XML file";
        } else if (opened.result == Nl::LegacyFile) {
            // The conversion starts its own chain, so LegacyFile can be returned while pictures
            // are still being added.
            convertLegacyProject();
            return Nl::LegacyFile;
        }
        return opened.result;
    }
    emit beginLoadProject();

    resetProjectState(0);
    // Starts with the window's present values. applySettings() receives the struct, and whatever
    // it holds afterwards is written back to the window below.
    ProjectWindowSettings window { timelineH(), m_lightboxMode, m_lightboxColor };
    const QStringList warnings = ProjectReader::applySettings(opened.document, m_global, m_frames, m_curves, window);
    for (const QString &warning : warnings)
        postProjectMessage(Nl::Warning, warning);
    setTimelineH(window.timelineH);
    setLightboxMode(window.lightboxMode);
    setLightboxColor(window.lightboxColor);

    emit startProjectLoad();
    // The opened document is local to this call, but the jobs need its elements until the last
    // frame is in.
    m_frameElements = opened.document.frames;
    // Without a frame no job would run, so nothing would call finishLoad() later, and
    // doAddFrames() would index an empty list.
    if (m_frameElements.isEmpty()) {
        finishLoad();
        return Nl::FileIsOk;
    }
    m_frames->dismiss();
    if (m_currentThreadOperation != Nl::ONoOperation) {
        qDebug() << "Start append frames: Thread is busy";
        return Nl::FileIsOk;
    }
    // Set before the first job starts, because threadedOperationFinished() picks its branch by
    // this value.
    setCurrentThreadOperation(Nl::OAddFrames);
    m_frameCursor = 0;
    setProgressTotal(chainLength());
    setProgressAction(tr("Loading Project"));
    doAddFrames();
    return Nl::FileIsOk;
}

// Builds a frame chain from the picture files of the source folder instead of from frame elements.
// If a path is empty or no source folder is found, it returns without starting a chain.
void MainWindow::convertLegacyProject()
{
    if (m_projPath.isEmpty() || m_projContntDirPath.isEmpty()) {
        qDebug() << QStringLiteral("Project path or project content path is empty: '%1' - '%2'")
                        .arg(m_projPath, m_projContntDirPath);
        return;
    }
    resetProjectState(0);
    setLegacyProject(true);
    const QString source = ProjectValidation::legacySourceDir(m_projContntDirPath);
    if (source.isEmpty()) {
        qDebug() << QStringLiteral("Convert legacy project file: Cannot find 'camera' or 'web' dirs at '%1'")
                        .arg(m_projContntDirPath);
        return;
    }
    // A filled list switches chainLength() and doAddFrames() from frame elements to these pictures
    // until finishLoad() clears it.
    m_legacyImages = ProjectValidation::legacyImageFiles(source);
    if (m_legacyImages.isEmpty()) {
        finishLoad();
        return;
    }
    setCurrentThreadOperation(Nl::OAddFrames);
    m_frameCursor = 0;
    setProgressTotal(chainLength());
    setProgressAction(tr("Loading Project"));
    doAddFrames();
}

// Works in two rounds over the same elements: their files are copied into this project, then they
// are appended as frames. True means the first copy has started; false means nothing was started,
// also when the dialog was cancelled.
bool MainWindow::importFrames()
{
    const QString file = chooseOpenFile(Nl::NewProjectFilesFilter);
    if (file.isEmpty() || m_projContntDirPath.isEmpty())
        return false;
    // Unlike an open, a refused import leaves the open project as it is.
    const ProjectValidation::PathCheck check = ProjectValidation::checkProjectPath(file);
    for (const QString &error : check.errors)
        setErrorString(error);
    if (check.contentDirPath.isEmpty())
        return false;
    // Both sides are cleaned before they are compared, so a doubled or trailing separator does not
    // hide that the two folders are the same.
    const QString source = QDir::cleanPath(check.contentDirPath) + dirSeparator;
    if (source == QDir::cleanPath(m_projContntDirPath) + dirSeparator) {
        postProjectMessage(Nl::Error, tr("Cannot import project to itself"));
        return false;
    }
    const ProjectReader::Opened opened = ProjectReader::open(file);
    if (opened.result != Nl::FileIsOk) {
        if (!opened.message.isEmpty())
            setErrorString(opened.message);
        emit connectModel();
        return false;
    }
    // An empty frame list must stop here, since doCopyFrames() reads the element at position 0
    // without a check.
    if (m_currentThreadOperation != Nl::ONoOperation || opened.document.frames.isEmpty())
        return false;

    // finishLoad() emits connectModel() at the end of the second round, so the model stays
    // disconnected throughout both.
    emit disconnectModel();
    m_importContentDirPath = source;
    m_frameElements = opened.document.frames;
    // Leftover legacy pictures would make chainLength() count them instead of the imported
    // elements.
    m_legacyImages.clear();
    setCurrentThreadOperation(Nl::OCopyFrames);
    setProgressAction(tr("Copy frames..."));
    m_frameCursor = 0;
    setProgressTotal(chainLength());
    doCopyFrames();
    return true;
}

// Legacy pictures take precedence: with 3 of them the length is 3, whatever m_frameElements holds.
int MainWindow::chainLength() const
{
    return int(m_legacyImages.isEmpty() ? m_frameElements.size() : m_legacyImages.size());
}

// The single watcher follows one job at a time. It sees the future as QFuture<void>, so the result
// must be read from the typed member that started the job. Connecting before setFuture() ensures
// that a job which has already finished is still reported.
void MainWindow::watchFileJob(const QFuture<void> &job)
{
    connect(&m_fileJobWatcher, &QFutureWatcher<void>::finished, this, &MainWindow::threadedOperationFinished,
        Qt::UniqueConnection);
    m_fileJobWatcher.setFuture(job);
}

// oldFolders must list capture, reference, video, tmp and background in this order and be no
// longer than newFolders, because the two are paired by index. The targets are read from the
// members at the call, so these must already point to the new project.
void MainWindow::doCopyToDir(const QStringList &oldFolders)
{
    const QStringList newFolders = { m_capFullDirPath, m_refFullDirPath, m_videoDirPath, m_tmpDirPath, m_bgDirPath };
    m_boolJob = QtConcurrent::run([this, oldFolders, newFolders] {
        bool result = true;
        // A project that never had its folders (nothing open) has nothing to copy.
        for (qsizetype i = 0; i < oldFolders.size(); ++i) {
            if (!oldFolders.at(i).isEmpty())
                result = copyDir(this, oldFolders.at(i), newFolders.at(i)) && result;
        }
        return result;
    });
    watchFileJob(QFuture<void>(m_boolJob));
}

// Refused while another operation runs. Unlike cleanCacheDirs() it does not ask for a loaded
// project.
void MainWindow::cleanExtractedDir()
{
    if (m_currentThreadOperation != Nl::ONoOperation) {
        qDebug() << "Do Cleanup Current Project: thread is busy";
        return;
    }
    // Taking the operation before the job starts makes a second clean-up return at the check
    // above.
    setCurrentThreadOperation(Nl::OCleanupProject);
    doCleanup({ false, false, true });
}

void MainWindow::cleanCacheDirs()
{
    if (!m_projectLoaded)
        return;
    if (m_currentThreadOperation != Nl::ONoOperation) {
        qDebug() << "Do Cleanup Current Project: thread is busy";
        return;
    }
    setCurrentThreadOperation(Nl::OCleanupProject);
    doCleanup({ false, true, false });
}

void MainWindow::renameProject(const QString &newName)
{
    const QString name = Nl::cleanStr(newName, false, true);
    const QString file = m_projDirPath + dirSeparator + name + QLatin1Char('.') + projectFileExt;
    const QString folder = m_projDirPath + dirSeparator + name + contentDirSuffix;
    if (Nl::fileExists(file)) {
        showCritical(tr("File Already Exists"), tr("Cannot create a file when file already exists"));
        return;
    }
    if (QFileInfo::exists(folder)) {
        showCritical(tr("Folder Already Exists"),
            tr("Cannot create a folder when folder already exists: %1").arg(name + contentDirSuffix));
        return;
    }
    qDebug() << QStringLiteral("will rename project file %1 to %2").arg(m_projPath, file);
    qDebug() << QStringLiteral("will rename project dir %1 to %2").arg(m_projContntDirPath, folder);
}

// Collects the names to keep on the calling thread and gives the worker its own copy of the
// passes, so the worker does not read m_savedFrames.
void MainWindow::doCleanup(CleanupParts parts)
{
    CleanupPass captured { m_capFullDirPath, imageFileFilter, {}, true };
    CleanupPass tiff { m_capTiffDirPath, exportImageFileFilter, {}, true };
    CleanupPass capThumbs { m_capTumbDirPath, cleanupImageFileFilter, {}, true };
    CleanupPass reference { m_refFullDirPath, imageFileFilter, {}, true };
    CleanupPass refThumbs { m_refTumbDirPath, cleanupImageFileFilter, {}, true };
    CleanupPass meta { m_capMetaDirPath, metaFileFilter, {}, false };
    for (const FrameItem &frame : std::as_const(m_savedFrames)) {
        captured.keep.insert(frame.capFull);
        // Files derived from a capture share its name but not its suffix: a frame "shot.png" keeps
        // "shot.tiff" in the tiff folder.
        tiff.keep.insert(replacedSuffix(frame.capFull, QStringLiteral("tiff")));
        meta.keep.insert(replacedSuffix(frame.capFull, metaFileExt));
        capThumbs.keep.insert(frame.capTumb);
        reference.keep.insert(frame.refFull);
        refThumbs.keep.insert(frame.refTumb);
    }
    QList<CleanupPass> passes;
    // A project without frames keeps every picture: nothing tells which are unused.
    if (parts.pictures && !m_savedFrames.isEmpty())
        passes = { captured, tiff, capThumbs, reference, refThumbs, meta };
    // The cache and extracted passes have an empty keep set, so whatever their pattern matches is
    // removed. They run even for a project without frames.
    if (parts.cache)
        passes.append({ m_cacheDirPath, QStringLiteral("*.*"), {}, false });
    if (parts.extracted)
        passes.append({ m_extractedDirPath, QStringLiteral("*.*"), {}, false });

    m_boolJob = QtConcurrent::run([this, passes] {
        for (const CleanupPass &pass : passes) {
            // QDir takes an empty path as the current working directory, so without this check a
            // pass for an unavailable folder would delete files there.
            if (pass.folder.isEmpty())
                continue;
            const QString report = cleanupDir(this, pass);
            if (!report.isEmpty())
                QMetaObject::invokeMethod(
                    this, [this, report] { setErrorString(report); }, Qt::QueuedConnection);
        }
        return true;
    });
    watchFileJob(QFuture<void>(m_boolJob));
}

// Copies the files of the element at the cursor. QtConcurrent stores copies of the arguments, so
// clearing m_importContentDirPath later does not affect a started job. The cursor must be below
// chainLength().
void MainWindow::doCopyFrames()
{
    m_importJob = QtConcurrent::run(
        ProjectFile::importFrameFiles, m_frameElements.at(m_frameCursor), m_importContentDirPath, m_projContntDirPath);
    watchFileJob(QFuture<void>(m_importJob));
}

// Starts the job for the frame at the cursor. Both branches return the same kind of map, so
// addFrameFinished() need not know where the frame came from.
void MainWindow::doAddFrames()
{
    if (!m_legacyImages.isEmpty()) {
        m_mapJob = QtConcurrent::run(legacyFrame, m_legacyImages.at(m_frameCursor), m_capFullDirPath, m_capTumbDirPath);
    } else {
        // Copied into locals so that the lambda works without touching the window from the worker
        // thread.
        const QXmlStreamAttributes element = m_frameElements.at(m_frameCursor);
        const ProjectFile::RoleFolders folders = ProjectFile::roleFoldersOf(m_projContntDirPath);
        m_mapJob = QtConcurrent::run([element, folders] {
            const ProjectFile::FrameRecord record = ProjectFile::frameRecord(element, folders);
            return QVariantMap { { frameKey, record.frame }, { missingKey, record.missingFiles } };
        });
    }
    watchFileJob(QFuture<void>(m_mapJob));
}

// Common end of the file jobs. m_currentThreadOperation tells which job ended and so which result
// member may be read; a chain leaves it set between its jobs.
void MainWindow::threadedOperationFinished()
{
    switch (m_currentThreadOperation) {
    case Nl::OAddFrames:
        addFrameFinished();
        break;
    case Nl::OCopyFrames:
        copyFrameFinished();
        break;
    case Nl::OCopyFramesOnSaveAs: {
        const bool copied = m_boolJob.result();
        // The operation has to end before the project is read below, because readProjectXmlFile()
        // does not start its frame chain while one is set.
        setCurrentThreadOperation(Nl::ONoOperation);
        setProgressCurrent(0);
        setProgressTotal(0);
        if (!copied)
            postProjectMessage(
                Nl::Error, tr("Some folders of the project could not be copied into '%1'").arg(m_projContntDirPath));
        // Comes before the read because doAddFrames() resolves the frames' folders from
        // m_projContntDirPath.
        setProjectDirPath(true);
        if (readProjectXmlFile() == Nl::NotZorvaneFile) {
            qDebug() << "SavedAs project is not an Zorvane project. Impossible!";
            resetProjectState(1);
        }
        break;
    }
    case Nl::OCleanupProject:
        setCurrentThreadOperation(Nl::ONoOperation);
        setProgressCurrent(0);
        setProgressTotal(0);
        // A clean-up of the cache or the extracted frames alone saved nothing.
        if (std::exchange(m_cleanupAfterSave, false))
            m_global->setProjectChanged(false);
        if (m_global->paused() && m_global->currentActiveTab() == Nl::CaptureTab)
            m_global->setPaused(false);
        break;
    case Nl::OMakeExpolist:
        setCurrentThreadOperation(Nl::ONoOperation);
        setProgressCurrent(0);
        setProgressTotal(0);
        break;
    default:
        qDebug() << QStringLiteral("Something went wrong: %1").arg(m_currentThreadOperation);
        break;
    }
}

// Takes in one frame and decides how the chain goes on. With 2 frames the cursor goes from 0 to 1
// and the next job starts, then from 1 to 2 and the load finishes.
void MainWindow::addFrameFinished()
{
    setProgressCurrent(m_frameCursor);
    ++m_frameCursor;
    const QVariantMap result = m_mapJob.result();
    for (const QString &missing : result.value(missingKey).toStringList())
        postProjectMessage(Nl::Warning, tr("Image file doesn't exist at %1").arg(missing));
    if (result.contains(frameKey))
        m_frames->appendFrame(result.value(frameKey).toMap(), false, m_frames->framesCount(), false, true, true);

    // Tested before m_loadingAllowed, so a load stopped during its last frame still ends as a
    // complete one.
    if (m_frameCursor >= chainLength()) {
        finishLoad();
    } else if (m_loadingAllowed) {
        doAddFrames();
    } else {
        setCurrentThreadOperation(Nl::ONoOperation);
        resetProjectState(1);
    }
}

// Ends one step of the first import round; after the last element it starts the second, which
// appends the frames.
void MainWindow::copyFrameFinished()
{
    setProgressCurrent(m_frameCursor);
    // The job returns the element to use from now on, and it replaces the original so that the
    // second round reads the version made for this project.
    m_frameElements[m_frameCursor] = m_importJob.result();
    ++m_frameCursor;
    if (m_frameCursor < chainLength()) {
        doCopyFrames();
        return;
    }
    m_importContentDirPath.clear();
    qDebug() << "Finished coping frames on import";
    saveProject(Nl::SaveProjectXMLonly, SaveOrigin::ImportChain);
    // Tells finishLoad() that the frames came from an import and the project has to be marked as
    // changed.
    m_importChain = true;
    setCurrentThreadOperation(Nl::OAddFrames);
    setProgressAction(tr("Import frames..."));
    // The second round walks the same elements from the start.
    m_frameCursor = 0;
    // Switched off so that appending the frames does not count as editing; finishLoad() switches
    // it on again.
    setProjectLoaded(false);
    setProgressTotal(chainLength());
    doAddFrames();
}

// Common end of a load, a legacy conversion and an import, called directly when there were no
// frames to add. It clears the chain's state before it declares the project loaded.
void MainWindow::finishLoad()
{
    // Kept in a local because the member is reset before the value is needed at the end.
    const bool imported = m_importChain;
    setProgressAction(QString());
    m_frameCursor = 0;
    setProgressCurrent(0);
    setProgressTotal(0);
    emit connectModel();
    m_frameElements.clear();
    m_legacyImages.clear();
    m_importChain = false;
    // A load without frames never set an operation, so it skips the signal and the event
    // processing that going idle brings.
    if (m_currentThreadOperation != Nl::ONoOperation)
        setCurrentThreadOperation(Nl::ONoOperation);
    // Must come before projectChanged(), which does nothing while the project is not loaded. The
    // order also lets an import withdraw the quiet exit that loading has just allowed.
    setProjectLoaded(true);
    // The imported frames are not in the file yet.
    if (imported)
        projectChanged();
}
