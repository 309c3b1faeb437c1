#include "mainwindow.h"

#include "base/nl.h"
#include "jobs/jobrunner.h"
#include "shelllog.h"
#include "state/webcamglobal.h"

#include <QStringList>

void MainWindow::importVideo()
{
    // The user sees none of these refusals: the confirmation that led here
    // already showed what would be taken, and the reasons are ours to trace.
    if (!projectLoaded()) {
        qCWarning(lcShell) << "importVideo: no project";
        return;
    }
    if (m_global->playerSource().isEmpty()) {
        qCWarning(lcShell) << "importVideo: path is empty";
        return;
    }
    if (m_global->importVideoFramesAmount() <= 0) {
        qCWarning(lcShell) << "importVideo: video frames amount is 0";
        return;
    }
    m_jobs->runVeltoRobot(Nl::SplitVideo, QStringList(), m_global->videoImportTarget());
}
