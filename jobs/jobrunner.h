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
    void stopRobot();

private:
    void beginRobotJob(int jobType, int importTarget);
    void stopVeltoRobot(const QString &retval, const QStringList &list);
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
