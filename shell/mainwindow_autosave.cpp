// The autosave switches of the main window. The timer itself lives in the
// scene ("Autosave.qml"); it runs while autosave is on and not paused, and
// the first change of a project wakes it (MainWindow::projectChanged).
#include "mainwindow.h"

#include "base/globals.h"
#include "base/settingsstore.h"

void MainWindow::setPerformAutosave(bool value)
{
    if (m_performAutosave == value)
        return;
    m_performAutosave = value;
    emit performAutosaveChanged();
    addSetting(performAutosaveKey, value);
}

void MainWindow::setPauseAutosave(bool value)
{
    if (m_pauseAutosave == value)
        return;
    m_pauseAutosave = value;
    emit pauseAutosaveChanged();
}

void MainWindow::setAutosaveDelay(int value)
{
    // Compared before bounding, so that an input asking for 1 hears back the 3
    // it got and shows it.
    if (m_autosaveDelay == value)
        return;
    m_autosaveDelay = qBound(DefaultAutosaveDelayMin, value, DefaultAutosaveDelayMax);
    emit autosaveDelayChanged();
}

int MainWindow::autosaveDelayMax() const
{
    return DefaultAutosaveDelayMax;
}

int MainWindow::autosaveDelayMin() const
{
    return DefaultAutosaveDelayMin;
}
