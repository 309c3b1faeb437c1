/*
 * Builds the main window's engine side, tears it down again and passes background jobs through to
 * the job runner. Construction runs init(), which creates the shared state, frames, curves and
 * session, connects the job runner, applies stored preferences, publishes these objects to QML and
 * only then loads the root scene; a project named on the command line is opened last. Layout
 * depends on two size steps, the chosen one and the one shown, which may differ when the window is
 * small. The job methods hold no job state of their own: they call the runner, whose signals are
 * relayed as this window's signals so that QML sees one object.
 */
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/picturefile.h"
#include "base/settingsstore.h"
#include "guides/curves.h"
#include "interface/contextvalues.h"
#include "interface/localfileguard.h"
#include "interface/systemiconsprovider.h"
#include "jobs/jobrunner.h"
#include "project/framesmodel.h"
#include "shelllog.h"
#include "startup.h"
#include "state/webcamglobal.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <QSettings>
#include <QUrl>

MainWindow::MainWindow(QWindow *parent, const QStringList &arguments)
    : QQuickView(parent)
    , m_settingsStore(new SettingsStore(this))
    , m_arguments(arguments)
    , m_geometry(QStringLiteral("mainwindow"), QStringLiteral("maximized"))
{
    // The order matters: opening a project uses the session, the models and the scene, and none of
    // them exists before init() has run.
    init();
    openCommandLineProject();
}

MainWindow::~MainWindow()
{
    // A job still running is stopped and waited for while the event loop
    // turns: it may be waiting for the GUI thread itself.
    delete m_jobs;
    // From here on currentRobotJob() answers NoJob, so a binding that reads it while the scene is
    // replaced below does not reach the deleted runner.
    m_jobs = nullptr;
    if (m_frames)
        m_frames->clear();
    // The scene goes first, while the models its items use still exist.
    setSource(QUrl(QStringLiteral("qrc:/Dummy.qml")));
    m_session->shutdown();
    // Qt aborts the program when a QThread object is destroyed while its thread runs. This one is
    // a plain member and goes as soon as this body ends, so its event loop is told to quit and is
    // waited for here.
    if (m_jobThread.isRunning()) {
        m_jobThread.quit();
        m_jobThread.wait();
    }
}

// Each step relies on the ones before it. The session takes pointers to the state object, the
// frames and the curves, readPreferences() writes into the state object and the session, and the
// scene's bindings look up the names that publishContext() sets.
void MainWindow::init()
{
    m_global = new WebcamGlobal(this);
    m_frames = new FramesModel(this);
    m_curves = new Curves(this);
    m_session = new ProjectSession(m_global, m_frames, m_curves, m_settingsStore, this);
    connectSession();
    connectJobs();

    m_threadCount = QThread::idealThreadCount();

    // Before any picture is read on another thread: camera photos outgrow
    // Qt's allocation limit.
    PictureFile::raiseAllocationLimit();
    // The image provider, the import folders and the guard have to be in place before setSource()
    // below loads the first QML. The engine takes ownership of the provider, so it is not deleted
    // here.
    if (engine()) {
        engine()->addImageProvider(QStringLiteral("systemicons"), new SystemIconsProvider);
        const QStringList importFolders = Startup::qmlImportFolders(QCoreApplication::applicationDirPath());
        // Qt puts a newly added import path in front of the earlier ones, so the last folder of
        // this list is searched first.
        for (const QString &folder : importFolders)
            engine()->addImportPath(folder);
        LocalFileGuard::install(engine());
    }

    m_currentCapturingDevice = Nl::CapturingDeviceWebcam;
    setTitle();

    readPreferences();
    initExternalEditor();
    publishContext();
    buildProjectPresets();
    initDocumentation();

    setSource(QUrl(QStringLiteral("qrc:/ZorvaneRoot.qml")));
    // Errors in the scene are only logged; start-up goes on and the window is still placed and
    // connected.
    for (const QQmlError &error : errors())
        qCWarning(lcShell) << "MainWindow::init" << error.toString();

    restoreWindow();
    makeConnections();
}

// Copies stored settings into this window, the state object and the session. Each read names a
// fallback, so a first start with an empty store works too. Runs before makeConnections(), so a
// change signal raised by these setters does not reach projectChanged() through the connections
// made there.
void MainWindow::readPreferences()
{
    setOpenPrevWndwOnStart(getSetting(previewWindowVisibleKey, false).toBool());
    setOpenLightboxWndwOnStart(getSetting(lightboxWindowVisibleKey, false).toBool());
    setOpenOscilloscopyWndwOnStart(getSetting(oscilloscopyWindowVisibleKey, false).toBool());
    setOpenVillageWndwOnStart(getSetting(villageWindowVisibleKey, false).toBool());
    setPerformAutosave(getSetting(performAutosaveKey, m_performAutosave).toBool());

    setColor(::globalFonColor);
    setModality(Qt::NonModal);
    setMinimumSize(defaultWindowSize);
    setTitle();
    setResizeMode(QQuickView::SizeRootObjectToView);

    QSettings &settings = m_settingsStore->settings();
    bool isNumber = false;
    // A stored value that is not a number must not become a delay of 0. With the initial delay of
    // 3, a stored "abc" clears isNumber and 3 stays, while "5" passes both tests and is set.
    const int delay = settings.value(autosaveDelayKey, m_autosaveDelay).toInt(&isNumber);
    if (isNumber && delay != m_autosaveDelay)
        setAutosaveDelay(delay);
    m_global->setSoundsOn(getSetting(soundsOnKey, false).toBool());
    m_global->setBeepWhenCaptured(getSetting(beepWhenCapturedKey, false).toBool());
    m_global->setShowToolTips(getSetting(showToolTipsKey, true).toBool());
    m_global->setInactivityWatchOn(getSetting(inactivityWatcherKey, false).toBool());
    m_global->setJumpToLastFrame(getSetting(jumpToLastFrameKey, true).toBool());
    // isNumber is written again by this toInt(), so the test below concerns this value and not the
    // autosave delay. Text that is no number leaves the state object's own maximum untouched.
    const int inactivityMax = m_settingsStore->getSettingOrDefault(inactivityMaxKey).toInt(&isNumber);
    if (isNumber)
        m_global->setInactivityMaximum(inactivityMax);
    emit localeNameChanged();
    m_session->setStartFolder(settings.value(lastProjDirPathKey, QDir::homePath() + dirSeparator).toString());
}

void MainWindow::publishContext()
{
    QQmlContext *context = rootContext();
    context->setContextProperty(QStringLiteral("MainWindow"), this);
    context->setContextProperty(QStringLiteral("SubWindow"), this);
    context->setContextProperty(QStringLiteral("FramesModel"), m_frames);
    context->setContextProperty(QStringLiteral("WebcamGlobal"), m_global);
    context->setContextProperty(QStringLiteral("CurvesModel"), m_curves);

    QSettings &settings = m_settingsStore->settings();
    // Empty when no usable step is stored. The state object then gets -1 first, and after that the
    // step derived from the screen's DPI.
    const std::optional<int> stored = ContextValues::storedSizeStep(settings.value(fontSizeKey));
    if (!stored)
        m_global->setFontSize(-1);
    m_chosenSizeStep = stored.value_or(ContextValues::sizeStepForDpi(Nl::dpiBucket()));
    // The state object is given the chosen step, even when the window is laid out at another one
    // below.
    m_global->setFontSize(m_chosenSizeStep);
    // The window is not placed yet: the screen's room stands for it.
    const QScreen *shownOn = screen();
    layOutAtSizeStep(ContextValues::fittingSizeStep(
        m_chosenSizeStep, shownOn ? shownOn->availableSize() : defaultWindowSize, defaultWindowSize));
}

// Recomputes what depends on the size step and publishes it again: the context values, the global
// DPI scale and the timeline's heights. It leaves m_chosenSizeStep alone, so a temporary change of
// layout does not lose the user's choice.
void MainWindow::layOutAtSizeStep(int step)
{
    m_shownSizeStep = step;
    const QVariantMap values = ContextValues::values(
        step, ContextValues::timelineScale(m_settingsStore->settings().value(timelineScaleKey)));
    ContextValues::publish(rootContext(), values);
    m_scale = ContextValues::dpiScale(step);
    Nl::setDpiScale(m_scale);
    // The minimum follows the font: a normal size of 12 gives 14 * 12 = 168. The key must be
    // present in the published values, as a missing one reads as 0.
    m_minTimelineH = 14 * values.value(QStringLiteral("DefFontSizeNormal")).toInt();
    m_timelineH = ContextValues::timelineHeight(height(), step);
    emit timelineHChanged();
}

void MainWindow::fitSizeStepToWindow()
{
    // Before the window has its size there is nothing to fit.
    if (m_chosenSizeStep < 0 || width() < defaultWindowSize.width() / 2)
        return;
    // The fit starts from the chosen step, not from the shown one; otherwise a window that was
    // once small could never get back. If 3 is chosen and only 1 fits, 1 is shown, and 3 returns
    // when the window has grown enough. An unchanged step publishes nothing again.
    const int step = ContextValues::fittingSizeStep(m_chosenSizeStep, size(), defaultWindowSize);
    if (step != m_shownSizeStep)
        layOutAtSizeStep(step);
}

void MainWindow::restoreWindow()
{
    // Without a usable stored place the window is maximized. The signal below is sent in both
    // cases, because either path may have changed the window's state.
    if (!m_geometry.restore(m_settingsStore->settings(), this))
        WindowGeometry::maximizeOn(this, 0);
    emit isFullscreenChanged();
}

void MainWindow::makeConnections()
{
    // A unique connection is refused when the same one already exists, so a repeated call would
    // not make a slot run twice. Qt supports this for member functions only, which is why the
    // lambda for quit goes without it.
    const auto unique = Qt::UniqueConnection;
    connect(engine(), &QQmlEngine::quit, this, [this] { quitApplication(false); });
    connect(this, &MainWindow::disconnectModel, m_global, &WebcamGlobal::disconnectModel, unique);
    connect(this, &MainWindow::connectModel, m_global, &WebcamGlobal::connectModel, unique);
    connect(this, &MainWindow::appendMessage, m_global, &WebcamGlobal::appendMessage, unique);
    connect(this, &MainWindow::currentCapturingDeviceChanged, this, &MainWindow::setTitle, unique);
    connect(
        this, &MainWindow::currentCapturingDeviceChanged, this, &MainWindow::updateCurrentCapturingDeviceIcon, unique);
    connect(m_global, &WebcamGlobal::cameraNameChanged, this, &MainWindow::updateCurrentCapturingDeviceIcon, unique);
    connect(m_global, &WebcamGlobal::cameraNameChanged, this, &MainWindow::updateCurrentDeviceType, unique);
    connect(m_global, &WebcamGlobal::connectedChanged, this, &MainWindow::cameraConnected, unique);
    connect(this, &MainWindow::capturingDeviceObjectChanged, this, &MainWindow::updateCurrentDeviceType, unique);
    connect(m_global, &WebcamGlobal::changed, this, &MainWindow::projectChanged, unique);
    // Not globalSave(): it only asks the text fields to commit what they hold, and a
    // field whose text differs marks the project through its property's changed().
    connect(m_global, &WebcamGlobal::saved, this, &MainWindow::projectSaved, unique);
    // The frames model's requests take two hops: they raise this window's signal of the same name,
    // which is connected to the state object above.
    connect(m_frames, &FramesModel::connectModel, this, &MainWindow::connectModel, unique);
    connect(m_frames, &FramesModel::disconnectModel, this, &MainWindow::disconnectModel, unique);
    connect(m_frames, &FramesModel::changed, this, &MainWindow::projectChanged, unique);
    connect(m_frames, &FramesModel::progressTotalChanged, this, &MainWindow::setProgressTotal, unique);
    connect(m_frames, &FramesModel::progressCurrentChanged, this, &MainWindow::setProgressCurrent, unique);
    connect(m_frames, &FramesModel::progressActionChanged, this, &MainWindow::setProgressAction, unique);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &MainWindow::clipboardChanged, unique);
}

void MainWindow::openCommandLineProject()
{
    // The first argument is the program's own name, so a project needs at least two; further ones
    // are ignored.
    if (m_arguments.size() < 2)
        return;
    const QString argument = m_arguments.at(1);
    if (argument.isEmpty() || !QUrl::fromUserInput(argument, QDir::currentPath()).isValid()) {
        qCDebug(lcShell) << "Given commandline parameter is not a path";
        return;
    }
    // A relative name is resolved against the current folder: "film.xml" given in /home/u is
    // opened as /home/u/film.xml.
    const QFileInfo info(argument);
    if (info.exists() && info.isFile()) {
        projectFileOpen(info.absoluteFilePath());
        return;
    }
    qCDebug(lcShell) << QStringLiteral("Cannot find project file at %1").arg(argument);
    const QString why = info.isDir()
        ? tr("'%1' is a folder. Give the project's file to open it: nothing was opened").arg(argument)
        : tr("Cannot find the project file '%1': nothing was opened").arg(argument);
    // Said once the scene runs, which is what shows it.
    QMetaObject::invokeMethod(
        this, [this, why] { emit appendMessage(Nl::FileMessage, Nl::Error, why); }, Qt::QueuedConnection);
}

void MainWindow::connectJobs()
{
    m_jobs = new JobRunner(&m_jobThread, m_global, m_frames, this);
    // The runner gets a function rather than values, so it reads the project that is open at the
    // moment it asks, not the one at start-up.
    m_jobs->setProjectSource([this] {
        return JobRunner::Project { projectLoaded(), projContntDirPath(), projName() };
    });
    connect(m_jobs, &JobRunner::currentRobotJobChanged, this, &MainWindow::currentRobotJobChanged);
    connect(m_jobs, &JobRunner::veltoRobotThreadStartedChanged, this, &MainWindow::veltoRobotThreadStartedChanged);
    connect(m_jobs, &JobRunner::videoRenderedChanged, this, &MainWindow::videoRenderedChanged);
    connect(m_jobs, &JobRunner::progressTotalSet, this, &MainWindow::setProgressTotal);
    connect(m_jobs, &JobRunner::progressCurrentSet, this, &MainWindow::setProgressCurrent);
    connect(m_jobs, &JobRunner::progressActionSet, this, &MainWindow::setProgressAction);
    connect(m_jobs, &JobRunner::errorReported, this, &MainWindow::setErrorString);
    connect(m_jobs, &JobRunner::disconnectModel, this, &MainWindow::disconnectModel);
    connect(m_jobs, &JobRunner::connectModel, this, &MainWindow::connectModel);
    connect(m_jobs, &JobRunner::stopRobot, this, &MainWindow::stopRobot);
    // The dialog is closed only after a video split with no errors counted, but the clipboard list
    // is emptied whatever kind of job ended.
    connect(m_jobs, &JobRunner::jobCompleted, this, [this](int job) {
        // A split that went without a word leaves nothing to look at in its
        // dialog; one with messages keeps them there to be read.
        if (job == Nl::SplitVideo && robotErrorCount() == 0)
            setQmlDialogUrl(QString());
        // Pictures offered from the clipboard before the job are not what
        // the next import from it should take.
        m_clipboardFrames.clear();
    });
    connect(m_jobs, &JobRunner::robotRenderThumbs, this, &MainWindow::robotRenderThumbs);
    connect(m_jobs, &JobRunner::robotUpdFromRAWs, this, &MainWindow::robotUpdFromRAWs);
    connect(m_jobs, &JobRunner::robotRenderVideo, this, &MainWindow::robotRenderVideo);
    connect(m_jobs, &JobRunner::robotImportVideo, this, &MainWindow::robotImportVideo);
    connect(m_jobs, &JobRunner::robotExportFrames, this, &MainWindow::robotExportFrames);
}

int MainWindow::currentRobotJob() const
{
    // The scene's bindings still read this while the window is torn down.
    return m_jobs ? m_jobs->currentRobotJob() : int(Nl::NoJob);
}

bool MainWindow::veltoRobotThreadStarted() const
{
    return m_jobs->veltoRobotThreadStarted();
}

bool MainWindow::videoRendered() const
{
    return m_jobs->videoRendered();
}

void MainWindow::setVideoRendered(bool value)
{
    m_jobs->setVideoRendered(value);
}

bool MainWindow::runVeltoRobot(int jobtype, const QStringList &list, int importTarget)
{
    return m_jobs->runVeltoRobot(jobtype, list, importTarget);
}

// Starts the job with no file list, and drops the result: a caller does not learn whether it
// started.
void MainWindow::updateRAWPreviews()
{
    m_jobs->runVeltoRobot(Nl::UpdateFromRAWs, QStringList(), Nl::CapturedImages);
}

void MainWindow::breakVeltoRobot(const QString &)
{
    m_jobs->breakVeltoRobot();
}

void MainWindow::beginRobotJob(int jobtype, int importTarget)
{
    m_jobs->beginRobotJob(jobtype, importTarget);
}

// Does nothing unless a worker is started, so a late or repeated call does not reach the runner.
void MainWindow::stopVeltoRobot(const QString &retval, const QStringList &sl)
{
    if (!veltoRobotThreadStarted())
        return;
    m_jobs->stopVeltoRobot(retval, sl);
}

void MainWindow::stop_VeltoRobot()
{
    stopVeltoRobot(QString(), QStringList());
}

// Progress can come from a project being loaded, from the frames model's own thread or from a job.
// All three are told to stop, without asking which one is running.
void MainWindow::stopProgress()
{
    m_session->stopLoading();
    m_frames->stopThreadAction();
    m_jobs->stopProgress();
}
