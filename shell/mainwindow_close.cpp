// Closing the main window: every way of ending the program runs one procedure.
#include "mainwindow.h"

#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {
// From the seventh request on the program quits whatever its state.
constexpr int closeAttemptsBeforeForcedQuit = 5;
} // namespace

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (runCloseProcedure()) {
        event->accept();
        QCoreApplication::quit();
    } else {
        event->ignore();
    }
}

void MainWindow::quitApplication(bool force)
{
    if (force)
        m_session->setAllowQuietExit(true, false);
    QCloseEvent event;
    closeEvent(&event);
}

void MainWindow::quit(bool force)
{
    quitApplication(force);
}

void MainWindow::redrawing()
{
    QCoreApplication::processEvents();
}

// Returns true when the window may close now.
bool MainWindow::runCloseProcedure()
{
    if (m_closeAttempts > closeAttemptsBeforeForcedQuit) {
        m_closing = true;
        ++m_closeAttempts;
        return true;
    }
    ++m_closeAttempts;
    if (m_closing) {
        closeSubWindows();
        return true;
    }

    if (!allowQuietExit() || m_progressTotal != 0) {
        m_global->setAfterConfirmAction(Nl::QuitAfterConfirm);
        emit confirmClose();
        return false;
    }

    if (m_global->paused())
        m_global->setPaused(false);
    m_session->finishJobs();

    // A refusal below must leave the timeline intact, so the frames are
    // cleared only once nothing keeps the window open.
    const bool busy = m_global->busy();
    const bool cameraConnected = m_global->connected();
    saveWindowState();
    m_closing = true;
    m_global->setFlipFlop(Nl::NoFlipFlop);
    if (busy)
        return false;
    m_global->setStackMode(Nl::NoStack);
    m_global->setPaused(true);
    if (cameraConnected) {
        m_global->setCloseWhenDisconnected(true);
        m_global->requestCapturingDeviceDisconnect();
        return false;
    }
    // The other windows stay while the close waits for a job or the camera.
    closeSubWindows();
    if (m_frames)
        m_frames->clear();
    return true;
}

void MainWindow::saveWindowState()
{
    QSettings &settings = m_settingsStore->settings();
    settings.setValue(previewWindowVisibleKey, m_prevWndwVisible);
    settings.setValue(lightboxWindowVisibleKey, m_lightboxWndwVisible);
    settings.setValue(oscilloscopyWindowVisibleKey, m_oscilloscopeWndwVisible);
    settings.setValue(villageWindowVisibleKey, m_videoVillageWndwVisible);
    m_geometry.save(settings, this);
    settings.sync();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QQuickView::resizeEvent(event);
    m_geometry.track(this);
    fitSizeStepToWindow();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QQuickView::moveEvent(event);
    m_geometry.track(this);
}
