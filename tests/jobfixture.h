#pragma once

// A project as the job runner sees it, made anew for each test function: a
// content folder in a temporary folder of its own, the shared state, a frames
// model, the runner on its worker thread, and the messages the runner reports.

#include "base/nl.h"
#include "jobs/jobrunner.h"
#include "preview/rampreviewworker.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QImage>
#include <QMutexLocker>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

class JobFixture
{
protected:
    // From the test's init(); `receiver` is the test object, which the messages reach.
    void setUpJobs(QObject *receiver)
    {
        m_dir = new QTemporaryDir;
        m_content = m_dir->filePath(QStringLiteral("take_files/"));
        m_global = new WebcamGlobal;
        m_frames = new FramesModel;
        m_thread = new QThread;
        m_runner = new JobRunner(m_thread, m_global, m_frames);
        m_runner->setProjectSource([this] { return JobRunner::Project { true, m_content, QStringLiteral("take") }; });
        m_messages.clear();
        QObject::connect(
            m_runner, &JobRunner::errorReported, receiver, [this](const QString &text, int) { m_messages << text; });
    }
    // From the test's cleanup().
    void tearDownJobs()
    {
        delete m_runner;
        delete m_thread;
        delete m_frames;
        delete m_global;
        delete m_dir;
        m_runner = nullptr;
        m_thread = nullptr;
        m_frames = nullptr;
        m_global = nullptr;
        m_dir = nullptr;
    }
    // True once the job has run to its end.
    bool runAndWait(int job, const QStringList &list = {}, int target = Nl::NoTarget)
    {
        QSignalSpy finished(m_runner, &JobRunner::jobFinished);
        if (!m_runner->runVeltoRobot(job, list, target))
            return false;
        return finished.wait(jobTimeoutMs) && m_runner->currentRobotJob() == Nl::NoJob;
    }
    QString capDir() const { return m_content + QStringLiteral("cap/"); }

    // The RAM preview worker's picture of a captured frame, fitted into `box`.
    QImage ramPreview(const QString &name, const QSize &box) const
    {
        RamPreviewWorker worker;
        QList<int> params(RamPreviewWorker::ParamCount, 0);
        params[RamPreviewWorker::ParamViewWidth] = 20000;
        params[RamPreviewWorker::ParamViewHeight] = 20000;
        params[RamPreviewWorker::ParamFolder] = 1;
        params[RamPreviewWorker::ParamImageWidth] = box.width();
        params[RamPreviewWorker::ParamImageHeight] = box.height();
        params[RamPreviewWorker::ParamForce] = 1;
        params[RamPreviewWorker::ParamScalePolicy] = Nl::ScaleToFit;
        worker.requestImage(name, 0, params, {},
            { m_content, capDir(), m_content + QStringLiteral("ref/"), m_content + QStringLiteral("bg/") });
        worker.waitForDiskWrites();
        QMutexLocker locker(&worker.resultMutex());
        return worker.result().copy();
    }

    // Frame `index` as the picture export renders it at `size`.
    QImage rendered(int index, const QSize &size, Nl::ExportPolicy policy = Nl::ExportPolicyCropped)
    {
        const QString target = m_dir->filePath(QStringLiteral("export%1").arg(index));
        if (!QDir().mkpath(target))
            return QImage();
        m_global->setExportPath(target);
        m_global->setExportPicFormat(Nl::ExportPNG);
        m_global->setExportFramesInRangeOnly(false);
        m_global->setVideoExportPolicy(policy);
        m_global->setCropAreaW(size.width());
        m_global->setCropAreaH(size.height());
        if (!runAndWait(Nl::ExportFrames))
            return QImage();
        return QImage(target + QStringLiteral("/take_%1.png").arg(index, 6, 10, QLatin1Char('0')));
    }

    // A job on a loaded machine with the sanitizers on.
    static constexpr int jobTimeoutMs = 300000;

    QTemporaryDir *m_dir = nullptr;
    QString m_content;
    WebcamGlobal *m_global = nullptr;
    FramesModel *m_frames = nullptr;
    QThread *m_thread = nullptr;
    JobRunner *m_runner = nullptr;
    QStringList m_messages;
};
