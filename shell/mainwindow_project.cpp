// The project side of the main window: it publishes the project session to
// QML, gives it the Widgets dialogs and the window's own project values, and
// follows the project's modified and saved state.
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// False under a plain QGuiApplication and also before an application object exists, since
// qobject_cast of null gives null. Widgets dialogs need a QApplication.
bool hasWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// Builds the default dialogs. Each one tests for Widgets when it is called, not when it is built.
// Without Widgets the two file dialogs return an empty string, just as a cancelled QFileDialog
// does, and the error box is skipped.
MainWindow::ProjectDialogs widgetDialogs()
{
    MainWindow::ProjectDialogs dialogs;
    dialogs.openFile = [](int kind, const QString &caption, const QString &startDir) {
        if (!hasWidgets())
            return QString();
        // Any kind other than ProjectFilesFilter gets the filter for new project files.
        const QString filter = kind == Nl::ProjectFilesFilter ? Nl::projectFilesFilter() : Nl::newProjectFilesFilter();
        return QFileDialog::getOpenFileName(nullptr, caption, startDir, filter);
    };
    dialogs.saveFile = [](const QString &caption, const QString &startDir, const QString &filter) {
        return hasWidgets() ? QFileDialog::getSaveFileName(nullptr, caption, startDir, filter) : QString();
    };
    dialogs.critical = [](const QString &title, const QString &text) {
        if (hasWidgets())
            QMessageBox::critical(nullptr, title, text);
    };
    return dialogs;
}

} // namespace

// Joins the session to the window: signals are passed on, the window's own values are made
// readable and writable, and the default dialogs are installed. m_session must exist by now.
void MainWindow::connectSession()
{
    ProjectSession *session = m_session;
    // The parameters are auto because the signal pairs have different argument lists.
    // UniqueConnection keeps a second call from doubling the connections; Qt supports it for
    // member function pointers but not for lambdas, so targets must stay members of the window.
    const auto forward = [this, session](auto sessionSignal, auto windowSignal) {
        connect(session, sessionSignal, this, windowSignal, Qt::UniqueConnection);
    };
    forward(&ProjectSession::legacyProjectChanged, &MainWindow::legacyProjectChanged);
    forward(&ProjectSession::beginLoadProject, &MainWindow::beginLoadProject);
    forward(&ProjectSession::startProjectLoad, &MainWindow::startProjectLoad);
    forward(&ProjectSession::projLoadedChanged, &MainWindow::projLoadedChanged);
    forward(&ProjectSession::currentThreadOperationChanged, &MainWindow::currentThreadOperationChanged);
    forward(&ProjectSession::allowQuietExitChanged, &MainWindow::allowQuietExitChanged);
    forward(&ProjectSession::projNameChanged, &MainWindow::projNameChanged);
    forward(&ProjectSession::projPathChanged, &MainWindow::projPathChanged);
    forward(&ProjectSession::projDirPathChanged, &MainWindow::projDirPathChanged);
    forward(&ProjectSession::projContntDirPathChanged, &MainWindow::projContntDirPathChanged);
    forward(&ProjectSession::capFullDirPathChanged, &MainWindow::capFullDirPathChanged);
    forward(&ProjectSession::capTumbDirPathChanged, &MainWindow::capTumbDirPathChanged);
    forward(&ProjectSession::refFullDirPathChanged, &MainWindow::refFullDirPathChanged);
    forward(&ProjectSession::refTumbDirPathChanged, &MainWindow::refTumbDirPathChanged);
    forward(&ProjectSession::videoDirPathChanged, &MainWindow::videoDirPathChanged);
    forward(&ProjectSession::extractedDirPathChanged, &MainWindow::extractedDirPathChanged);
    forward(&ProjectSession::confirmClose, &MainWindow::confirmClose);
    forward(&ProjectSession::appendMessage, &MainWindow::appendMessage);
    forward(&ProjectSession::connectModel, &MainWindow::connectModel);
    forward(&ProjectSession::disconnectModel, &MainWindow::disconnectModel);
    // From here on most targets are methods that act on the window instead of signals passed
    // through.
    forward(&ProjectSession::progressTotalSet, &MainWindow::setProgressTotal);
    forward(&ProjectSession::progressCurrentSet, &MainWindow::setProgressCurrent);
    forward(&ProjectSession::progressActionSet, &MainWindow::setProgressAction);
    forward(&ProjectSession::errorReported, &MainWindow::setErrorString);
    forward(&ProjectSession::titleAffected, &MainWindow::setTitle);
    forward(&ProjectSession::projectModified, &MainWindow::projectChanged);

    ProjectSession::WindowValues values;
    // The values are filled by position, so their order must match the fields of
    // ProjectWindowSettings. Both lambdas capture the window and must not be called after it is
    // gone.
    values.read = [this] { return ProjectWindowSettings { timelineH(), m_lightboxMode, m_lightboxColor }; };
    values.apply = [this](const ProjectWindowSettings &window) {
        setTimelineH(window.timelineH);
        setLightboxMode(window.lightboxMode);
        setLightboxColor(window.lightboxColor);
    };
    session->setWindowValues(values);
    // Replaces dialogs set earlier, so setProjectDialogs() has to be called after this method to
    // have effect.
    session->setDialogs(widgetDialogs());
}

// Starts from the defaults and overrides the handlers that are set. A handler left empty falls
// back to the Widgets dialog, not to one given in an earlier call: passing openFile alone brings
// back the default saveFile and critical.
void MainWindow::setProjectDialogs(const ProjectDialogs &dialogs)
{
    ProjectDialogs chosen = widgetDialogs();
    if (dialogs.openFile)
        chosen.openFile = dialogs.openFile;
    if (dialogs.saveFile)
        chosen.saveFile = dialogs.saveFile;
    if (dialogs.critical)
        chosen.critical = dialogs.critical;
    m_session->setDialogs(chosen);
}

bool MainWindow::saveProjectXmlFile(int saveMode)
{
    return m_session->saveProjectXmlFile(saveMode);
}

int MainWindow::projectFileOpen(const QString &path)
{
    return m_session->projectFileOpen(path);
}

int MainWindow::readProjectXmlFile()
{
    return m_session->readProjectXmlFile();
}

bool MainWindow::saveFrame(const FrameItem &fr)
{
    return m_session->saveFrame(fr);
}

bool MainWindow::importFrames()
{
    return m_session->importFrames();
}

void MainWindow::closeProject()
{
    m_session->closeProject();
}

void MainWindow::stopLoadingProject()
{
    m_session->stopLoadingProject();
}

QString MainWindow::projectName(bool returnBaseName) const
{
    return m_session->projectName(returnBaseName);
}

QString MainWindow::projectBaseName() const
{
    return m_session->projectName(true);
}

void MainWindow::cleanExtractedDir()
{
    m_session->cleanExtractedDir();
}

void MainWindow::cleanCacheDirs()
{
    m_session->cleanCacheDirs();
}

void MainWindow::renameProject(const QString &newName)
{
    m_session->renameProject(newName);
}

void MainWindow::threadedOperationFinished()
{
    m_session->threadedOperationFinished();
}

// The session's path signals reach the window's listeners through the forwards of
// connectSession(), so that must have run for them to notice new folders.
bool MainWindow::setProjectDirPath(bool emitUpdateSignal)
{
    return m_session->setProjectDirPath(emitUpdateSignal);
}

QVariantMap MainWindow::projectDirInfo(const QString &takeThisProjectPath)
{
    return m_session->projectDirInfo(takeThisProjectPath);
}

// Also runs on the session's projectModified signal. Without a loaded project it does nothing, so
// the window is not marked modified when there is nothing to save.
void MainWindow::projectChanged()
{
    if (!m_session->projectLoaded())
        return;
    m_global->setProjectChanged(true);
    setAllowQuietExit(false);
    setWindowModified(true);
    // A change ends a pause of the autosave.
    if (m_pauseAutosave)
        setPauseAutosave(false);
}

// Clears the modified state, then carries out what had been waiting for the save: quitting,
// opening another project or creating a new one.
void MainWindow::projectSaved()
{
    if (!m_session->projectLoaded())
        return;
    // The window is marked as saved before the follow-up runs, so quitting or opening starts from
    // a state without unsaved changes.
    setAllowQuietExit(true);
    setWindowModified(false);
    // Copied and reset before the switch, because the follow-up may lead to another save, which
    // would otherwise find the same action and run it again.
    const int action = m_global->afterConfirmAction();
    m_global->setAfterConfirmAction(Nl::NoAfterConfirmAction);
    switch (action) {
    case Nl::QuitAfterConfirm:
        quitApplication(false);
        break;
    case Nl::OpenProjectAfterConfirm:
        // The path was stored when the open was put off; it is read here, after the save.
        projectFileOpen(m_global->openProjectAfterConfirmPath());
        break;
    case Nl::CreateProjectAfterConfirm:
        saveProjectXmlFile(Nl::NewProject);
        break;
    default:
        break;
    }
}
