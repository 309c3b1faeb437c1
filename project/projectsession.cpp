// The project session: opening, reading, saving in every mode, the reset,
// closing, frame import and the names of the open project.
#include "projectsession.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "framesmodel.h"
#include "guides/curves.h"
#include "projectattributes.h"
#include "projectlog.h"
#include "projectreader.h"
#include "projectvalidation.h"
#include "projectwriter.h"
#include "state/webcamglobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Crop area that a new project starts with; saveProject() sets it before the first file is
// written.
constexpr int newProjectFrameWidth = 1280;
constexpr int newProjectFrameHeight = 720;

} // namespace

ProjectSession::ProjectSession(
    WebcamGlobal *global, FramesModel *frames, Curves *curves, SettingsStore *settingsStore, QObject *parent)
    : QObject(parent)
    , m_global(global)
    , m_frames(frames)
    , m_curves(curves)
    , m_settingsStore(settingsStore)
    , m_roleNames(frames->frameRoles())
    , m_currentThreadOperation(Nl::ONoOperation)
    , m_projName(defaultName)
{
    // Emitting projPathChanged does more than notify: within one thread it runs
    // setProjectDirPath() before the emit returns. Code after such an emit can therefore use the
    // folders of the new path.
    connect(this, &ProjectSession::projPathChanged, this, &ProjectSession::setProjectDirPath, Qt::UniqueConnection);
    connect(&m_fileJobWatcher, &QFutureWatcher<void>::finished, this, &ProjectSession::threadedOperationFinished,
        Qt::UniqueConnection);
    // saveProject() marks the project unchanged as soon as a snapshot is queued, so a write that
    // fails later has to take that back. By then another project may be open, hence the path
    // comparison.
    connect(&m_saveQueue, &ProjectSaveQueue::writeFailed, this, [this](const QString &path, const QString &error) {
        reportSaveFailure(path, error);
        // What the window holds is not in the file.
        if (path == m_projPath)
            m_global->setProjectChanged(true);
    });
}

ProjectSession::~ProjectSession()
{
    shutdown();
}

// The watcher is disconnected before the wait, so that a job ending meanwhile does not run its
// finishing steps on a session that is going away. The save queue is waited for last, which lets a
// snapshot already handed over reach the disk.
void ProjectSession::shutdown()
{
    m_fileJobWatcher.disconnect(this);
    if (m_jobContext)
        m_jobContext->requestStop();
    waitForJobs();
    m_saveQueue.waitForIdle();
}

// An empty result stands both for a cancelled dialog and for no dialog being set; the callers
// treat the two alike and do nothing.
QString ProjectSession::chooseOpenFile(int kind)
{
    const QString caption = kind == Nl::ProjectFilesFilter
        ? QCoreApplication::translate("MainWindow", "Open Project...")
        : QCoreApplication::translate("MainWindow", "Import Frames From Project...");
    return m_dialogs.openFile ? m_dialogs.openFile(kind, caption, m_projDirPath) : QString();
}

QString ProjectSession::chooseSaveFile(const QString &caption)
{
    return m_dialogs.saveFile ? m_dialogs.saveFile(caption, m_projDirPath, Nl::newProjectFilesFilter()) : QString();
}

void ProjectSession::showCritical(const QString &title, const QString &text)
{
    qCWarning(lcProject) << title << text;
    if (m_dialogs.critical)
        m_dialogs.critical(title, text);
}

void ProjectSession::postProjectMessage(int type, const QString &text)
{
    qCDebug(lcProject) << text;
    emit appendMessage(Nl::FileMessage, type, text);
}

void ProjectSession::setLegacyProject(bool value)
{
    if (m_legacyProject == value)
        return;
    m_legacyProject = value;
    emit legacyProjectChanged();
}

// Signals go out even when the value is unchanged. The model and the member are both set before
// the first signal, so a listener finds them in agreement. A project that has just been loaded has
// nothing unsaved, hence the quiet exit.
void ProjectSession::setProjectLoaded(bool value)
{
    m_frames->setLoaded(value);
    m_projectLoaded = value;
    emit projLoadedChanged();
    if (value)
        setAllowQuietExit(true);
    emit titleAffected();
}

void ProjectSession::setCurrentThreadOperation(int value)
{
    // No event processing here: the finishing steps that follow (new folders
    // after Save As, the re-read of the file) must not let a queued save or
    // edit run between them; the interface repaints once they return.
    m_currentThreadOperation = value;
    emit currentThreadOperationChanged();
}

// With notify false the value changes without a signal.
void ProjectSession::setAllowQuietExit(bool value, bool notify)
{
    m_allowQuietExit = value;
    if (notify)
        emit allowQuietExitChanged();
}

// For a file called "walk.take2.ext" the full form is "walk.take2.ext" and the base name is
// "walk": the cut is at the first dot, not the last.
QString ProjectSession::projectName(bool baseNameOnly) const
{
    const QString name = QFileInfo(m_projPath).fileName();
    return baseNameOnly ? name.section(QLatin1Char('.'), 0, 0) : name;
}

bool ProjectSession::saveProjectXmlFile(int saveMode)
{
    // Worked out before the call, because a save and the slots it triggers can change the flag.
    // The condition is the one saveProject() tests first: there, false means that the user is
    // being asked, and the action just stored must survive.
    const bool deferred = saveMode == Nl::NewProject && !m_allowQuietExit;
    const bool written = saveProject(saveMode, SaveOrigin::User);
    // The quit, open or new project waiting for a save must not fire at a
    // later, unrelated one when this save wrote nothing.
    if (!written && !deferred)
        m_global->setAfterConfirmAction(Nl::NoAfterConfirmAction);
    return written;
}

// Settles the target path first, then takes one of two routes. An XML-only save to the open path
// is queued, and true then means handed over, not on disk; a failure arrives later through
// writeFailed. The other saves write the file before returning, and Save As and clean-up then
// start a job that continues after the return. The origin matters only for the busy check, which
// ImportChain passes while an operation is still marked.
bool ProjectSession::saveProject(int saveMode, SaveOrigin origin)
{
    if (saveMode == Nl::NewProject && !m_allowQuietExit) {
        m_global->setAfterConfirmAction(Nl::CreateProjectAfterConfirm);
        emit confirmClose();
        return false;
    }
    // While frames are being added or files copied, the model holds only part
    // of the project: writing it now would drop the rest from the file.
    if (origin == SaveOrigin::User && m_currentThreadOperation != Nl::ONoOperation) {
        postProjectMessage(Nl::Warning,
            QCoreApplication::translate(
                "MainWindow", "The project cannot be saved while it is loading or a file operation runs"));
        return false;
    }
    // A converted project has no file of the current format yet: only the
    // user chooses where it goes, automatic saves wait until then.
    if (m_legacyProject && saveMode == Nl::SaveProjectXMLonly) {
        qCDebug(lcProject) << "saveProjectXmlFile: the converted project waits to be saved under a new name";
        return false;
    }
    if (m_legacyProject)
        saveMode = Nl::SaveProjectAs;

    QString path = m_projPath;
    QString name = m_projName;
    if (saveMode == Nl::SaveProjectAs || saveMode == Nl::NewProject) {
        const QString chosen = chooseSaveFile(saveMode == Nl::NewProject
                ? QCoreApplication::translate("MainWindow", "Create New Project...")
                : QCoreApplication::translate("MainWindow", "Save Project..."));
        if (chosen.isEmpty())
            return false;
        const QFileInfo info(chosen);
        // The suffix the user typed is replaced: "walk.v2.txt" gives the name "walk" and a file
        // "walk." followed by projectFileExt. A name that starts with a dot leaves nothing before
        // it and is refused.
        name = info.fileName().section(QLatin1Char('.'), 0, 0);
        if (name.isEmpty())
            return false;
        const QString folder = QDir::cleanPath(info.absolutePath()) + dirSeparator;
        path = folder + name + QLatin1Char('.') + projectFileExt;
        // The copy of the content folder would land inside itself and recurse.
        if (saveMode == Nl::SaveProjectAs && !m_projContntDirPath.isEmpty() && folder.startsWith(m_projContntDirPath)) {
            postProjectMessage(Nl::Error,
                QCoreApplication::translate("MainWindow", "A project cannot be saved inside its own folder '%1'")
                    .arg(m_projContntDirPath));
            return false;
        }
    }
    if (path.isEmpty())
        return false;

    // The saves nobody waits for (after a capture, the autosave) are written
    // in the background; a newer one takes the place of one still waiting.
    if (saveMode == Nl::SaveProjectXMLonly && path == m_projPath) {
        ProjectSnapshot snapshot = snapshotForSave(true);
        // Copied before the move below, which gives the snapshot away.
        m_savedFrames = snapshot.frames;
        m_saveQueue.write(std::move(snapshot), path);
        // Cleared on queuing, without waiting for the disk; the writeFailed handler in the
        // constructor sets it again if needed.
        m_global->setProjectChanged(false);
        return true;
    }

    // A new project's own values go into its first file: what the window
    // shows is what the file holds.
    if (saveMode == Nl::NewProject) {
        // The reset returns the project settings to their defaults, so the new project's own
        // values are set after it and before the file is written. Mode 2 leaves m_projPath in
        // place; it is replaced once the write has succeeded.
        resetProjectState(2);
        m_global->setCropAreaW(newProjectFrameWidth);
        m_global->setCropAreaH(newProjectFrameHeight);
        m_global->setCropAreaOn(true);
        nameRendersAfterProject(name);
    }

    // Taken now because projPathChanged derives the folders anew, after which the old locations
    // are lost. doCopyToDir() expects this order: captured, reference, videos, temporary,
    // background.
    const QStringList oldFolders = { m_capFullDirPath, m_refFullDirPath, m_videoDirPath, m_tmpDirPath, m_bgDirPath };
    // A new project's file is written without frames.
    if (!writeProjectFile(path, saveMode != Nl::NewProject)) {
        // The open project was already reset: it ends closed, not half-new.
        if (saveMode == Nl::NewProject)
            closeProject();
        return false;
    }

    if (path != m_projPath || name != m_projName) {
        m_projPath = path;
        m_projName = name;
        emit projNameChanged();
    }
    switch (saveMode) {
    case Nl::NewProject:
        emit projPathChanged(true);
        setProjectLoaded(true);
        break;
    case Nl::SaveProjectAs:
        // From here the folder members point at the new project, while oldFolders still names the
        // places to copy from.
        emit projPathChanged(false);
        setCurrentThreadOperation(Nl::OCopyFramesOnSaveAs);
        doCopyToDir(oldFolders);
        break;
    case Nl::SaveProject:
    case Nl::SaveProjectXMLonly:
        m_global->setProjectChanged(false);
        break;
    case Nl::SaveProjectAndCleanup:
        // The file has been written by now, so m_savedFrames holds the frames of this save, from
        // which the clean-up takes its keep lists.
        setCurrentThreadOperation(Nl::OCleanupProject);
        m_cleanupAfterSave = true;
        doCleanup({});
        break;
    default:
        emit projPathChanged(true);
        break;
    }
    return true;
}

// Captures the whole state, then empties the frame list and refills it through saveFrame(), which
// appends to whatever m_document points at. That pointer refers to a local object, so it is set
// for the loop only and must be null again before the return. Without frames the settings are
// still captured and the list stays empty.
ProjectSnapshot ProjectSession::snapshotForSave(bool withFrames)
{
    const ProjectWindowSettings window = m_windowValues.read ? m_windowValues.read() : ProjectWindowSettings {};
    ProjectSnapshot snapshot = ProjectSnapshot::capture(m_global, m_frames, m_curves, window);
    const QList<FrameItem> frames = withFrames ? snapshot.frames : QList<FrameItem>();
    snapshot.frames.clear();
    snapshot.frames.reserve(frames.size());
    m_document = &snapshot;
    for (const FrameItem &frame : frames)
        saveFrame(frame);
    m_document = nullptr;
    return snapshot;
}

// Writes in the calling thread and returns once the outcome is known. The saved frames and the
// legacy mark change only after success, so a converted project whose save failed still counts as
// having no file of its own.
bool ProjectSession::writeProjectFile(const QString &path, bool withFrames)
{
    if (path.isEmpty()) {
        qCDebug(lcProject) << "Project path is empty. Cannot save";
        return false;
    }
    const ProjectSnapshot snapshot = snapshotForSave(withFrames);
    // A background write still under way must not land after this one.
    m_saveQueue.waitForIdle();
    QString error;
    if (!ProjectWriter::save(snapshot, path, &error)) {
        reportSaveFailure(path, error);
        return false;
    }
    m_savedFrames = snapshot.frames;
    setLegacyProject(false);
    return true;
}

void ProjectSession::reportSaveFailure(const QString &path, const QString &error)
{
    qCDebug(lcProject) << QStringLiteral("Failed to open file '%1' for writing").arg(path) << error;
    postProjectMessage(
        Nl::Error, QCoreApplication::translate("MainWindow", "Cannot save the project file '%1': %2").arg(path, error));
}

// Works only while snapshotForSave() runs, since m_document is null at other times. The order of
// the calls is the order of the frames in the snapshot.
bool ProjectSession::saveFrame(const FrameItem &frame)
{
    if (!m_document) {
        qCDebug(lcProject) << "Root tag is unavailable";
        return false;
    }
    m_document->frames.append(frame);
    return true;
}

// Sets the flag directly, so allowQuietExitChanged is not emitted here. The reset clears the
// project path along with the names.
void ProjectSession::closeProject()
{
    m_allowQuietExit = true;
    resetProjectState(1);
}

// A pause is lifted even when stopLoading() then finds no load or import to stop.
void ProjectSession::stopLoadingProject()
{
    if (m_global->paused())
        m_global->setPaused(false);
    stopLoading();
}

void ProjectSession::stopLoading()
{
    // Only a chain that adds frames can be stopped: a flag cleared at any
    // other time would stop the next import after its first frame.
    if (m_currentThreadOperation != Nl::OAddFrames && m_currentThreadOperation != Nl::OCopyFrames)
        return;
    m_loadingAllowed = false;
    if (m_jobContext)
        m_jobContext->requestStop();
}

// Only a project load is asked to stop. An import's copy job gets no such request here, unlike in
// stopLoading() and shutdown(), so it is waited for in full.
void ProjectSession::finishJobs()
{
    m_loadingAllowed = false;
    if (m_currentThreadOperation == Nl::OAddFrames && m_jobContext)
        m_jobContext->requestStop();
    waitForJobs();
}

// Every mode empties the model, the guides and the lists of pending frames. Mode 0 keeps the path,
// name and folders, because the read that follows still needs them. Mode 1 clears the path as well
// as the names; mode 2 clears the names but keeps the path, and is the one mode that does not emit
// disconnectModel.
void ProjectSession::resetProjectState(int mode)
{
    m_loadingAllowed = true;
    setLegacyProject(false);
    // A load still running, and its chunks on their way, belong to the project left behind.
    ++m_loadSerial;
    // The job is asked to stop but not waited for, so it may still be running when this method
    // returns.
    if (m_currentThreadOperation == Nl::OAddFrames && m_jobContext)
        m_jobContext->requestStop();
    setProgressCurrent(0);
    setProgressTotal(0);
    m_frames->setLoaded(false);
    m_projectLoaded = false;
    emit projLoadedChanged();
    if (mode != 2)
        emit disconnectModel();

    // Project values return to the defaults of a fresh object; application
    // preferences and live session state are left as they are.
    ProjectAttributes::resetProjectSettings(m_global);
    // Has to follow the settings reset: the shared object takes over the rate that the model
    // holds, so that the two agree.
    m_global->setTimelineFps(m_frames->timelineFps());
    m_curves->setSvgData({});

    m_frames->setCurrentIndex(0);
    m_frames->clear();
    m_frames->setTimelineRangeStart(0);
    m_frames->setTimelineRangeEnd(0);
    m_frames->clearCurrentImages();
    // The load job takes its work from these lists, so a caller must fill them after the reset, as
    // readProjectXmlFile() and convertLegacyProject() do.
    m_framesNodes.clear();
    m_legacyImages.clear();
    m_importChain = false;
    m_savedFrames.clear();

    if (mode == 1 || mode == 2) {
        m_videoDirPath.clear();
        m_projName.clear();
        m_projDirPath.clear();
        m_projContntDirPath.clear();
        m_sessionLogPath.clear();
        if (mode == 1)
            m_projPath.clear();
        emit projNameChanged();
        emit titleAffected();
    }
}

// Returns the content folder, or an empty string after closing the project. Because a failure here
// costs the open project, projectFileOpen() and importFrames() call the validation directly and
// deal with a refusal themselves.
QString ProjectSession::checkProjectPath(const QString &path)
{
    const ProjectValidation::PathCheck check = ProjectValidation::checkProjectPath(path);
    for (const QString &error : check.errors)
        emit errorReported(error, Nl::Error);
    if (check.forgetRecent)
        m_settingsStore->settings().remove(check.recentKey);
    if (!check.contentDirPath.isEmpty())
        return check.contentDirPath;
    qCDebug(lcProject) << "error loading project";
    setProgressTotal(0);
    m_allowQuietExit = true;
    resetProjectState(1);
    return {};
}

// Runs its checks from cheap to costly: unsaved changes, a running job, the file itself, its
// content folder, then a trial parse. The project in the window is let go only after all of them
// pass. The trial document is dropped, and readProjectXmlFile() parses the file again once the
// folders are set.
int ProjectSession::projectFileOpen(const QString &path)
{
    if (!m_allowQuietExit) {
        m_global->setAfterConfirmAction(Nl::OpenProjectAfterConfirm);
        // The path is stored beside the pending action so that the open can be taken up again
        // after the user has answered.
        m_global->setOpenProjectAfterConfirmPath(path);
        emit confirmClose();
        return Nl::FileSelectionCanceled;
    }
    // A new project would take the frames of the job that still runs.
    if (m_currentThreadOperation != Nl::ONoOperation) {
        postProjectMessage(Nl::Warning,
            QCoreApplication::translate("MainWindow", "A project cannot be opened while a file operation runs"));
        return Nl::FileSelectionCanceled;
    }
    const QString file = path.isEmpty() ? chooseOpenFile(Nl::ProjectFilesFilter) : path;
    if (file.isEmpty())
        return Nl::FileSelectionCanceled;

    // The file is checked before anything of the open project is let go: a
    // file that cannot be opened leaves that project as it was.
    const QFileInfo info(file);
    const QString title = QCoreApplication::translate("MainWindow", "Load Project File Problem");
    const QString couldNotOpen
        = QCoreApplication::translate("MainWindow", "Couldn't open '") + file + QLatin1Char('\'');
    // Cleared once a file has been settled on, so that a pending action from an earlier request
    // does not fire after this one.
    m_global->setAfterConfirmAction(Nl::NoAfterConfirmAction);
    // A symbolic link is refused as well, even if its target is a readable file.
    if (!info.exists() || !info.isFile() || !info.isReadable() || info.isSymLink()) {
        showCritical(title, couldNotOpen);
        return Nl::FileDoesntExists;
    }
    const ProjectValidation::PathCheck check = ProjectValidation::checkProjectPath(file);
    if (check.contentDirPath.isEmpty()) {
        if (check.forgetRecent)
            m_settingsStore->settings().remove(check.recentKey);
        refuseOpen(title, couldNotOpen, check.errors);
        return Nl::FileDoesntExists;
    }
    const ProjectReader::Opened opened = ProjectReader::open(file);
    // A legacy file passes too: readProjectXmlFile() recognises it again and hands it to
    // convertLegacyProject().
    if (opened.result != Nl::FileIsOk && opened.result != Nl::LegacyFile) {
        const QString reason = opened.result == Nl::FileXMLunparseble
            ? QCoreApplication::translate("MainWindow", "The file is not a project file: %1").arg(opened.message)
            : QCoreApplication::translate("MainWindow", "The file is not a project of this program: %1")
                  .arg(opened.message);
        refuseOpen(title, couldNotOpen, { reason });
        return opened.result;
    }

    // The order counts: the path is set before projPathChanged, which derives the folders from it,
    // and the read comes last because a legacy conversion needs the content folder.
    setProjectLoaded(false);
    m_projPath = info.absoluteFilePath();
    emit projPathChanged(true);
    const int result = readProjectXmlFile();
    // Nothing of the file was taken: no half-opened project stays behind.
    if (result == Nl::NotZorvaneFile || result == Nl::FileXMLunparseble)
        resetProjectState(1);
    return result;
}

// Until the user names the rendered file, it takes the project's name.
void ProjectSession::nameRendersAfterProject(const QString &projectName)
{
    // An empty value or videoTestName counts as not yet named; anything else is kept.
    const QString current = m_global->renderFileName();
    if (!projectName.isEmpty() && (current.isEmpty() || current == videoTestName))
        m_global->setRenderFileName(projectName);
}

// Posts each reason as a message of its own, then shows them all in one box, a line each under the
// general text.
void ProjectSession::refuseOpen(const QString &title, const QString &couldNotOpen, const QStringList &reasons)
{
    for (const QString &reason : reasons)
        postProjectMessage(Nl::Error, reason);
    showCritical(title, couldNotOpen + QLatin1Char('\n') + reasons.join(QLatin1Char('\n')));
}

// A file that cannot be opened at all gets a box of its own; a malformed one
// fills the progress and says where the parser stopped.
void ProjectSession::reportDocumentProblem(const ProjectReader::Opened &opened, const QString &path)
{
    if (opened.unreadable) {
        showCritical(QCoreApplication::translate("MainWindow", "Load XML File Problem"),
            QCoreApplication::translate("MainWindow", "Couldn't open '") + path + QLatin1Char('\''));
        return;
    }
    if (opened.result == Nl::FileXMLunparseble)
        setProgressTotal(100);
    if (!opened.message.isEmpty())
        emit errorReported(opened.message, Nl::Error);
}

// Applies the settings at once, but leaves the frames to a job: FileIsOk can be returned while
// frames are still arriving, and finishLoad() ends a project that has none. The file is parsed
// before the reset, so an unreadable one does not wipe the current state here.
int ProjectSession::readProjectXmlFile()
{
    // The file on disk is the newest one the window handed over.
    m_saveQueue.waitForIdle();
    if (m_projPath.isEmpty())
        return Nl::FilePathEmpty;
    // Stays off until resetProjectState() turns it on again.
    m_loadingAllowed = false;
    m_frames->stopThreadAction();
    if (m_global->playerPlaying())
        m_global->setPlayerPaused(true);

    ProjectReader::Opened opened = ProjectReader::open(m_projPath);
    if (opened.result != Nl::FileIsOk) {
        if (!opened.logLine.isEmpty())
            qCDebug(lcProject) << opened.logLine;
        reportDocumentProblem(opened, m_projPath);
        if (opened.result == Nl::FileXMLunparseble) {
            qCDebug(lcProject) << "Failed to read XML file";
        } else if (opened.result == Nl::LegacyFile) {
            convertLegacyProject();
            return Nl::LegacyFile;
        }
        return opened.result;
    }
    emit beginLoadProject();

    // Puts the defaults in place before the settings are applied, so that a value missing from the
    // file does not keep what the previous project had. Mode 0 leaves the path and folders alone.
    resetProjectState(0);
    // The current window values serve as the fallback: applySettings() overwrites those the file
    // supplies, and the complete set goes back through apply.
    ProjectWindowSettings window = m_windowValues.read ? m_windowValues.read() : ProjectWindowSettings {};
    const QStringList warnings = ProjectReader::applySettings(opened.document, m_global, m_frames, m_curves, window);
    for (const QString &warning : warnings)
        postProjectMessage(Nl::Warning, warning);
    nameRendersAfterProject(m_projName);
    if (m_windowValues.apply)
        m_windowValues.apply(window);

    emit startProjectLoad();
    // Filled after the reset, which empties this list. The document is not used again, so its
    // frames can be moved out.
    m_framesNodes = std::move(opened.document.frames);
    // Without frames no job would start, and so none would end to complete the load.
    if (m_framesNodes.isEmpty()) {
        finishLoad();
        return Nl::FileIsOk;
    }
    m_frames->dismiss();
    if (m_currentThreadOperation != Nl::ONoOperation) {
        qCDebug(lcProject) << "Start append frames: Thread is busy";
        return Nl::FileIsOk;
    }
    setCurrentThreadOperation(Nl::OAddFrames);
    setProgressTotal(int(m_framesNodes.size()));
    setProgressAction(QCoreApplication::translate("MainWindow", "Loading Project"));
    doAddFrames();
    return Nl::FileIsOk;
}

// Builds a project from the pictures in the old camera or web folder, using the same job as a
// normal load. The reset leaves m_framesNodes empty, so m_legacyImages is the list with work in
// it. Needs the path and content folder to be set already.
void ProjectSession::convertLegacyProject()
{
    if (m_projPath.isEmpty() || m_projContntDirPath.isEmpty()) {
        qCDebug(lcProject) << QStringLiteral("Project path or project content path is empty: '%1' - '%2'")
                                  .arg(m_projPath, m_projContntDirPath);
        return;
    }
    resetProjectState(0);
    // Must come after the reset, which clears the mark. From here until a file is written,
    // automatic saves are turned away.
    setLegacyProject(true);
    const QString source = ProjectValidation::legacySourceDir(m_projContntDirPath);
    if (source.isEmpty()) {
        qCDebug(lcProject) << QStringLiteral("Convert legacy project file: Cannot find 'camera' or 'web' dirs at '%1'")
                                  .arg(m_projContntDirPath);
        // Without a source folder there is nothing to convert; mode 1 closes the project and takes
        // the mark off again.
        resetProjectState(1);
        return;
    }
    m_legacyImages = ProjectValidation::legacyImageFiles(source);
    if (m_legacyImages.isEmpty()) {
        finishLoad();
        return;
    }
    setCurrentThreadOperation(Nl::OAddFrames);
    setProgressTotal(int(m_legacyImages.size()));
    setProgressAction(QCoreApplication::translate("MainWindow", "Loading Project"));
    doAddFrames();
}

// True means that the copy job was started, not that the frames are in. The checks all come before
// disconnectModel and the change of state, so a refusal leaves the open project's frames
// untouched.
bool ProjectSession::importFrames()
{
    const QString file = chooseOpenFile(Nl::NewProjectFilesFilter);
    if (file.isEmpty() || m_projContntDirPath.isEmpty())
        return false;
    // Unlike an open, a refused import leaves the open project as it is.
    const ProjectValidation::PathCheck check = ProjectValidation::checkProjectPath(file);
    for (const QString &error : check.errors)
        emit errorReported(error, Nl::Error);
    if (check.contentDirPath.isEmpty())
        return false;
    // Both folders are brought to one form before they are compared: "/p/a/../b" and "/p/b/" both
    // become "/p/b" and then get the same separator.
    const QString source = QDir::cleanPath(check.contentDirPath) + dirSeparator;
    if (source == QDir::cleanPath(m_projContntDirPath) + dirSeparator) {
        postProjectMessage(Nl::Error, QCoreApplication::translate("MainWindow", "Cannot import project to itself"));
        return false;
    }
    // The pictures are copied into these folders.
    for (const QString &folder : { m_capFullDirPath, m_capTumbDirPath, m_refFullDirPath, m_refTumbDirPath }) {
        // One folder that fails this test refuses the whole import before a single picture is
        // copied.
        QString offending;
        if (!ProjectJobs::staysInside(folder, m_projContntDirPath, &offending)) {
            postProjectMessage(Nl::Error, ProjectJobs::outsideMessage(offending));
            return false;
        }
    }
    const ProjectReader::Opened opened = ProjectReader::open(file);
    // Legacy files are refused here too, although projectFileOpen() accepts them: an import needs
    // frame elements to walk.
    if (opened.result != Nl::FileIsOk) {
        reportDocumentProblem(opened, file);
        emit connectModel();
        return false;
    }
    // Ends without a message, either because another job is running or because the file has no
    // frames.
    if (m_currentThreadOperation != Nl::ONoOperation || opened.document.frames.isEmpty())
        return false;

    emit disconnectModel();
    m_importSourceDirPath = source;
    m_framesNodes = opened.document.frames;
    // A job walks either frame elements or legacy pictures, so the list that is not in use is
    // emptied.
    m_legacyImages.clear();
    // No reset precedes an import, so a flag left off by an earlier stopped load has to be turned
    // on here.
    m_loadingAllowed = true;
    setCurrentThreadOperation(Nl::OCopyFrames);
    setProgressAction(QCoreApplication::translate("MainWindow", "Copy frames..."));
    setProgressTotal(int(m_framesNodes.size()));
    doCopyFrames();
    return true;
}

void ProjectSession::renameProject(const QString &newName)
{
    // The name is cleaned first, so the tests below look for the name in its final form. A project
    // is a file and a content folder side by side, which is why both must be free.
    const QString name = Nl::cleanStr(newName, false, true);
    const QString file = m_projDirPath + dirSeparator + name + QLatin1Char('.') + projectFileExt;
    const QString folder = m_projDirPath + dirSeparator + name + contentDirSuffix;
    if (Nl::fileExists(file)) {
        showCritical(QCoreApplication::translate("MainWindow", "File Already Exists"),
            QCoreApplication::translate("MainWindow", "Cannot create a file when file already exists"));
        return;
    }
    if (QFileInfo::exists(folder)) {
        showCritical(QCoreApplication::translate("MainWindow", "Folder Already Exists"),
            QCoreApplication::translate("MainWindow", "Cannot create a folder when folder already exists: %1")
                .arg(name + contentDirSuffix));
        return;
    }
    qCDebug(lcProject) << QStringLiteral("will rename project file %1 to %2").arg(m_projPath, file);
    qCDebug(lcProject) << QStringLiteral("will rename project dir %1 to %2").arg(m_projContntDirPath, folder);
}
