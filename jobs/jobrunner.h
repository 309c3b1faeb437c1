#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class FramesModel;
class QThread;
class VeltoRobot;
class WebcamGlobal;

// The job signals carry pointers to these: the meta-object needs the full classes.
Q_MOC_INCLUDE("project/framesmodel.h")
Q_MOC_INCLUDE("state/webcamglobal.h")

// Runs the background jobs one at a time on the main window's job thread and
// keeps the state QML follows them by. Lives on the GUI thread, which it never
// blocks on the job thread: the worker asks the GUI thread for what it needs,
// and the runner resets itself when the worker's thread has ended, whatever
// happened in between.
class JobRunner : public QObject
{
    Q_OBJECT
public:
    struct Project
    {
        bool loaded = false;
        // With its trailing "/".
        QString contentDir;
        QString name;
    };

    JobRunner(QThread *jobThread, WebcamGlobal *global, FramesModel *frames, QObject *parent = nullptr);
    ~JobRunner() override;

    void setProjectSource(std::function<Project()> source) { m_project = std::move(source); }

    // Nl::RobotJobTypes, Nl::ImportTargets; false when the job was refused.
    bool runVeltoRobot(int jobType, const QStringList &list = QStringList(), int importTarget = 3);
    void breakVeltoRobot();
    // Leaves the progress display at once; the worker is asked to stop and
    // resets the runner when it has ended.
    void stopProgress();

    int currentRobotJob() const { return m_currentJob; }
    bool veltoRobotThreadStarted() const { return m_threadStarted; }
    bool videoRendered() const { return m_videoRendered; }
    void setVideoRendered(bool value);

    // The worker has started: hands it its job (Nl::RobotJobTypes, Nl::ImportTargets).
    void beginRobotJob(int jobType, int importTarget);
    // The worker's end; only its first call for a job does anything.
    void stopVeltoRobot(const QString &retval, const QStringList &list);

    // Stops a running job and lets the event loop turn until its thread has
    // ended, so the worker's calls onto the GUI thread are still answered.
    void shutdown();

    // Writers of the export formats that this installation lacks.
    static QStringList missingImageWriters();

signals:
    void currentRobotJobChanged();
    void veltoRobotThreadStartedChanged();
    void videoRenderedChanged();
    void progressTotalSet(int value);
    void progressCurrentSet(int value);
    void progressActionSet(const QString &value);
    void errorReported(const QString &text, int level);
    void disconnectModel();
    void connectModel();
    // The worker's thread has ended and the runner is idle again.
    void jobFinished();
    // The worker's end of a job, after the runner's own steps for it.
    void jobCompleted(int jobType);
    void stopRobot();
    // The job as the worker is handed it.
    void robotRenderThumbs(
        const QStringList &list, WebcamGlobal *global, FramesModel *kadry, int importTarget, int actionType);
    void robotUpdFromRAWs(
        const QStringList &list, WebcamGlobal *global, FramesModel *kadry, int importTarget, int actionType);
    void robotRenderVideo(WebcamGlobal *global, FramesModel *kadry);
    void robotImportVideo(WebcamGlobal *global, FramesModel *kadry);
    void robotExportFrames(WebcamGlobal *global, FramesModel *kadry);

private:
    void threadFinished();
    void setCurrentJob(int job);

    QThread *m_thread;
    WebcamGlobal *m_global;
    FramesModel *m_frames;
    std::function<Project()> m_project;
    QPointer<VeltoRobot> m_worker;
    QStringList m_fileList;
    int m_currentJob;
    // The job the worker runs, kept while the display already shows none.
    int m_activeJob;
    bool m_threadStarted = false;
    bool m_videoRendered = false;
};
