#pragma once

// The open project as a whole: its file and folders, opening, reading,
// saving, closing and importing, and the file jobs that run on the global
// thread pool one at a time. The main window shows it and publishes its
// state to QML; the session itself needs no window, so the tests drive it
// directly.
//
// Its texts are the main window's messages and keep that translation context.

#include "frameitem.h"
#include "jobcontext.h"
#include "projectfile.h"
#include "projectjobs.h"
#include "projectreader.h"
#include "projectsavequeue.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QXmlStreamAttributes>

#include <functional>
#include <memory>

class Curves;
class FramesModel;
class SettingsStore;
class WebcamGlobal;
struct ProjectSnapshot;

class ProjectSession : public QObject
{
    Q_OBJECT

public:
    // Chooses a file (openFile: kind is an Nl::FilesFilterTypes value; saveFile) or
    // shows a critical message. A member left empty chooses nothing and shows
    // nothing (the message still goes to the log).
    struct Dialogs
    {
        std::function<QString(int kind, const QString &caption, const QString &startDir)> openFile;
        std::function<QString(const QString &caption, const QString &startDir, const QString &filter)> saveFile;
        std::function<void(const QString &title, const QString &text)> critical;
    };
    // The project values that the window showing the project keeps itself.
    struct WindowValues
    {
        std::function<ProjectWindowSettings()> read;
        std::function<void(const ProjectWindowSettings &)> apply;
    };

    ProjectSession(WebcamGlobal *global, FramesModel *frames, Curves *curves, SettingsStore *settingsStore,
        QObject *parent = nullptr);
    ~ProjectSession() override;

    void setDialogs(const Dialogs &dialogs) { m_dialogs = dialogs; }
    void setWindowValues(const WindowValues &values) { m_windowValues = values; }

    // ---- project operations ----
    // Nl::SaveMode; true when the file was written.
    bool saveProjectXmlFile(int saveMode);
    // Nl::OpenFileEvents; an empty path asks with the file dialog.
    int projectFileOpen(const QString &path = QString());
    int readProjectXmlFile();
    // Adds one frame to the project file being written; false outside a save.
    bool saveFrame(const FrameItem &frame);
    bool importFrames();
    void closeProject();
    // Writes the saves nobody waits for.
    ProjectSaveQueue &saveQueue() { return m_saveQueue; }

    // ---- file job starters ----
    // The caller marks the job as the current operation first; a starter
    // refuses, with a line in the log, while another job is running.
    // Save As: the old captured, reference, videos, temporary and background folders.
    void doCopyToDir(const QStringList &oldFolders);
    struct CleanupParts
    {
        bool captured = true;
        bool reference = true;
        bool extracted = true;
        bool cache = true;
        bool report = true; // one message per cleaned picture folder
    };
    void doCleanup(CleanupParts parts);
    void doCopyFrames();
    // One job turns every frame element (or legacy picture) into a frame record.
    void doAddFrames();
    // The user's cancel of a load: the project is closed once the load job has stopped.
    void stopLoadingProject();
    // Stops a running project read or frame import, as stopLoadingProject()
    // does, but leaves the live view as it is.
    void stopLoading();
    // The project file's name with its suffix, or up to its first dot.
    QString projectName(bool baseNameOnly = false) const;
    // 0 before a file is read, 1 on close, 2 for a new project.
    void resetProjectState(int mode);
    void cleanExtractedDir();
    void cleanCacheDirs();
    // Checks that a project of that name could be made beside this one; renames nothing.
    void renameProject(const QString &newName);
    // Waits for the file job that runs; a load is asked to stop first and is
    // then dropped. The close procedure's wait.
    void finishJobs();
    // Stops a running load or import copy, lets any other job end and waits;
    // no job's end is handled afterwards. The program's end.
    void shutdown();

    // ---- state ----
    bool legacyProject() const { return m_legacyProject; }
    void setLegacyProject(bool value);
    bool projectLoaded() const { return m_projectLoaded; }
    void setProjectLoaded(bool value);
    int currentThreadOperation() const { return m_currentThreadOperation; }
    void setCurrentThreadOperation(int value);
    // True when the project may be left without asking (no unsaved changes).
    bool allowQuietExit() const { return m_allowQuietExit; }
    void setAllowQuietExit(bool value, bool notify = true);

    // ---- folders ----
    QString projName() const { return m_projName; }
    QString projPath() const { return m_projPath; }
    // Sets the project file path and derives the folders (projPathChanged(true)).
    void setProjPath(const QString &path, bool emitUpdateSignal = true);
    // Where the file dialogs start before any project was opened.
    void setStartFolder(const QString &folder) { m_projDirPath = folder; }
    // Derives every folder of the project from its file path and makes the
    // ones that must exist; true when the required ones are there.
    bool setProjectDirPath(bool emitUpdateSignal = true);
    QString projDirPath() const { return m_projDirPath; }
    QString projContntDirPath() const { return m_projContntDirPath; }
    QString capFullDirPath() const { return m_capFullDirPath; }
    QString capTumbDirPath() const { return m_capTumbDirPath; }
    QString refFullDirPath() const { return m_refFullDirPath; }
    QString refTumbDirPath() const { return m_refTumbDirPath; }
    QString videoDirPath() const { return m_videoDirPath; }
    QString extractedDirPath() const { return m_extractedDirPath; }
    QString camPresetsFullDirPath() const;
    QString capTiffDirPath() const { return m_capTiffDirPath; }
    QString capMetaDirPath() const { return m_capMetaDirPath; }
    QString bgDirPath() const { return m_bgDirPath; }
    QString tmpDirPath() const { return m_tmpDirPath; }
    QString cacheDirPath() const { return m_cacheDirPath; }
    QString sessionLogPath() const { return m_sessionLogPath; }
    QVariantMap projectDirInfo(const QString &takeThisProjectPath = QString()) const;

    // Every file job ends here, on the GUI thread.
    void threadedOperationFinished();

signals:
    void legacyProjectChanged();
    void beginLoadProject();
    void startProjectLoad();
    void projLoadedChanged();
    void currentThreadOperationChanged();
    void allowQuietExitChanged();
    void projNameChanged();
    void projPathChanged(bool emitUpdateSignal);
    void projDirPathChanged();
    void projContntDirPathChanged();
    void capFullDirPathChanged();
    void capTumbDirPathChanged();
    void refFullDirPathChanged();
    void refTumbDirPathChanged();
    void videoDirPathChanged();
    void extractedDirPathChanged();
    void confirmClose();
    void appendMessage(int msgSender, int msgType, const QString &msgText);
    void connectModel();
    void disconnectModel();
    // For the progress display: each sets one value.
    void progressTotalSet(int total);
    void progressCurrentSet(int current);
    void progressActionSet(const QString &action);
    // A text for the error string and the job messages (level: Nl::MessageTypes).
    void errorReported(const QString &text, int level);
    // The project's name or loaded state changed: the window title follows.
    void titleAffected();
    // The project gained content that its file does not hold yet.
    void projectModified();

private:
    enum class SaveOrigin { User, ImportChain };
    bool saveProject(int saveMode, SaveOrigin origin);
    bool writeProjectFile(const QString &path, bool withFrames);
    QString checkProjectPath(const QString &path);
    void convertLegacyProject();
    void postProjectMessage(int type, const QString &text);
    QString chooseOpenFile(int kind);
    QString chooseSaveFile(const QString &caption);
    void showCritical(const QString &title, const QString &text);
    void nameRendersAfterProject(const QString &projectName);
    void refuseOpen(const QString &title, const QString &couldNotOpen, const QStringList &reasons);
    void reportDocumentProblem(const ProjectReader::Opened &opened, const QString &path);
    void setProgressTotal(int value) { emit progressTotalSet(value); }
    void setProgressCurrent(int value) { emit progressCurrentSet(value); }
    void setProgressAction(const QString &value) { emit progressActionSet(value); }

    // Jobs
    bool mayStart(int operation, const char *refusal) const;
    ProjectSnapshot snapshotForSave(bool withFrames);
    void reportSaveFailure(const QString &path, const QString &error);
    std::shared_ptr<JobContext> newJobContext();
    void watchFileJob(const QFuture<void> &job);
    void appendLoadedChunk(quint64 load, ProjectJobs::FrameChunk &chunk);
    void frameLoadFinished();
    void copyFramesFinished();
    void finishLoad();
    void waitForJobs();
    // Folders
    bool makeFolder(const QString &path, QStringList &reported);

    WebcamGlobal *m_global;
    FramesModel *m_frames;
    Curves *m_curves;
    SettingsStore *m_settingsStore;
    Dialogs m_dialogs;
    WindowValues m_windowValues;
    QHash<int, QByteArray> m_roleNames;

    bool m_legacyProject = false;
    bool m_projectLoaded = false;
    int m_currentThreadOperation;
    bool m_allowQuietExit = true;
    bool m_loadingAllowed = true;

    QString m_projName;
    QString m_projPath;
    QString m_projDirPath;
    QString m_projContntDirPath;
    QString m_capFullDirPath;
    QString m_capTiffDirPath;
    QString m_capMetaDirPath;
    QString m_capTumbDirPath;
    QString m_refFullDirPath;
    QString m_bgDirPath;
    QString m_refTumbDirPath;
    QString m_videoDirPath;
    QString m_tmpDirPath;
    QString m_sessionLogPath;
    QString m_cacheDirPath;
    QString m_extractedDirPath;

    // The Frame elements, or the legacy pictures, that the running job walks.
    QList<QXmlStreamAttributes> m_framesNodes;
    QStringList m_legacyImages;
    QString m_importSourceDirPath;
    bool m_importChain = false;
    // Only a clean-up that follows a save may mark the project saved.
    bool m_cleanupAfterSave = false;
    // The frames the last save wrote, for the clean-up's keep lists.
    QList<FrameItem> m_savedFrames;
    // The file a save is assembling, while it does.
    ProjectSnapshot *m_document = nullptr;

    // The running job's context; a load's stop request goes through it.
    std::shared_ptr<JobContext> m_jobContext;
    // Tells the chunks of the current load from those of a dropped one.
    quint64 m_loadSerial = 0;
    quint64 m_runningLoad = 0;
    int m_frameNodeIndex = 0;
    QFuture<bool> m_fileJobFuture;
    QFuture<QList<QXmlStreamAttributes>> m_importJob;
    QFuture<bool> m_frameRecordFuture;
    QFutureWatcher<void> m_fileJobWatcher;
    ProjectSaveQueue m_saveQueue;
};
