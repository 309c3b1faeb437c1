#pragma once

#include "base/nl.h"
#include "project/projectsession.h"
#include "windowgeometry.h"

#include <QColor>
#include <QHash>
#include <QQuickView>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

class Curves;
class FramesModel;
class QFileDialog;
class JobRunner;
class SettingsStore;
class WebcamGlobal;

// The job signals carry pointers to these: the meta-object needs the full classes.
Q_MOC_INCLUDE("project/framesmodel.h")
Q_MOC_INCLUDE("state/webcamglobal.h")

// The program's top-level view: hosts the root scene and bridges QML to the
// engine. Published to QML as "MainWindow" (and "SubWindow").
class MainWindow : public QQuickView
{
    Q_OBJECT

    // Window and interface state
    Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY isFullscreenChanged)
    Q_PROPERTY(QSize windowSize READ windowSize NOTIFY windowSizeChanged)
    Q_PROPERTY(QColor globalFonColor READ globalFonColor NOTIFY globalFonColorChanged)
    Q_PROPERTY(bool prevWndwVisible READ prevWndwVisible WRITE setPrevWndwVisible NOTIFY prevWndwVisibleChanged)
    Q_PROPERTY(bool helpWndwVisible READ helpWndwVisible WRITE setHelpWndwVisible NOTIFY helpWndwVisibleChanged)
    Q_PROPERTY(bool lightboxWndwVisible READ lightboxWndwVisible WRITE setLightboxWndwVisible NOTIFY
            lightboxWndwVisibleChanged)
    Q_PROPERTY(bool videoPlayerWndwVisible READ videoPlayerWndwVisible WRITE setVideoPlayerWndwVisible NOTIFY
            videoPlayerWndwVisibleChanged)
    Q_PROPERTY(bool videoVillageWndwVisible READ videoVillageWndwVisible WRITE setVideoVillageWndwVisible NOTIFY
            videoVillageWndwVisibleChanged)
    Q_PROPERTY(bool oscilloscopeWndwVisible READ oscilloscopeWndwVisible WRITE setOscilloscopeWndwVisible NOTIFY
            oscilloscopeWndwVisibleChanged)
    Q_PROPERTY(bool openPrevWndwOnStart READ openPrevWndwOnStart WRITE setOpenPrevWndwOnStart NOTIFY
            openPrevWndwOnStartChanged)
    Q_PROPERTY(bool openLightboxWndwOnStart READ openLightboxWndwOnStart WRITE setOpenLightboxWndwOnStart NOTIFY
            openLightboxWndwOnStartChanged)
    Q_PROPERTY(bool openOscilloscopyWndwOnStart READ openOscilloscopyWndwOnStart WRITE setOpenOscilloscopyWndwOnStart
            NOTIFY openOscilloscopyWndwOnStartChanged)
    Q_PROPERTY(bool openVillageWndwOnStart READ openVillageWndwOnStart WRITE setOpenVillageWndwOnStart NOTIFY
            openVillageWndwOnStartChanged)
    Q_PROPERTY(int lightboxMode READ lightboxMode WRITE setLightboxMode NOTIFY lightboxModeChanged)
    Q_PROPERTY(QColor lightboxColor READ lightboxColor WRITE setLightboxColor NOTIFY lightboxColorChanged)
    Q_PROPERTY(QString qmlDialogUrl READ qmlDialogUrl WRITE setQmlDialogUrl NOTIFY qmlDialogUrlChanged)
    Q_PROPERTY(bool qmlDialogVisible READ qmlDialogVisible NOTIFY qmlDialogVisibleChanged)
    Q_PROPERTY(bool allowQuietExit READ allowQuietExit WRITE setAllowQuietExit NOTIFY allowQuietExitChanged)
    Q_PROPERTY(int timelineH READ timelineH WRITE setTimelineH NOTIFY timelineHChanged)
    Q_PROPERTY(int maskToolSize READ maskToolSize WRITE setMaskToolSize NOTIFY maskToolSizeChanged)
    Q_PROPERTY(
        QString currentCapturingDeviceType READ currentCapturingDeviceType NOTIFY currentCapturingDeviceTypeChanged)
    Q_PROPERTY(int currentCapturingDevice READ currentCapturingDevice WRITE setCurrentCapturingDevice NOTIFY
            currentCapturingDeviceChanged)

    // Preferences
    Q_PROPERTY(QString localeName READ localeName WRITE setLocaleName NOTIFY localeNameChanged)

    // Project, folders and autosave
    Q_PROPERTY(bool projectLoaded READ projectLoaded NOTIFY projLoadedChanged)
    Q_PROPERTY(int currentThreadOperation READ currentThreadOperation NOTIFY currentThreadOperationChanged)
    Q_PROPERTY(QString projName READ projName NOTIFY projNameChanged)
    Q_PROPERTY(QString projPath READ projPath NOTIFY projPathChanged)
    Q_PROPERTY(QString projDirPath READ projDirPath NOTIFY projDirPathChanged)
    Q_PROPERTY(QString projContntDirPath READ projContntDirPath NOTIFY projContntDirPathChanged)
    Q_PROPERTY(QString capFullDirPath READ capFullDirPath NOTIFY capFullDirPathChanged)
    Q_PROPERTY(QString capTumbDirPath READ capTumbDirPath NOTIFY capTumbDirPathChanged)
    Q_PROPERTY(QString refFullDirPath READ refFullDirPath NOTIFY refFullDirPathChanged)
    Q_PROPERTY(QString refTumbDirPath READ refTumbDirPath NOTIFY refTumbDirPathChanged)
    Q_PROPERTY(QString videoDirPath READ videoDirPath NOTIFY videoDirPathChanged)
    Q_PROPERTY(QString extractedDirPath READ extractedDirPath NOTIFY extractedDirPathChanged)
    Q_PROPERTY(QString camPresetsFullDirPath READ camPresetsFullDirPath NOTIFY projContntDirPathChanged)
    Q_PROPERTY(int lastProjectsLimit READ lastProjectsLimit NOTIFY lastProjectsLimitChanged)
    Q_PROPERTY(bool performAutosave READ performAutosave WRITE setPerformAutosave NOTIFY performAutosaveChanged)
    Q_PROPERTY(bool pauseAutosave READ pauseAutosave WRITE setPauseAutosave NOTIFY pauseAutosaveChanged)
    Q_PROPERTY(int autosaveDelay READ autosaveDelay WRITE setAutosaveDelay NOTIFY autosaveDelayChanged)
    Q_PROPERTY(int autosaveDelayMax READ autosaveDelayMax NOTIFY autosaveDelayMaxChanged)
    Q_PROPERTY(int autosaveDelayMin READ autosaveDelayMin NOTIFY autosaveDelayMinChanged)

    // Progress and job messages
    Q_PROPERTY(QString progressAction READ progressAction WRITE setProgressAction NOTIFY progressActionChanged)
    Q_PROPERTY(int progressTotal READ progressTotal WRITE setProgressTotal NOTIFY progressTotalChanged)
    Q_PROPERTY(int progressCurrent READ progressCurrent WRITE setProgressCurrent NOTIFY progressCurrentChanged)
    Q_PROPERTY(int robotErrorCount READ robotErrorCount WRITE setRobotErrorCount NOTIFY robotErrorCountChanged)
    Q_PROPERTY(QString errorString READ errorString WRITE setErrorStringProperty NOTIFY errorStringChanged)

    // Background jobs (JobRunner)
    Q_PROPERTY(int currentRobotJob READ currentRobotJob NOTIFY currentRobotJobChanged)
    Q_PROPERTY(bool veltoRobotThreadStarted READ veltoRobotThreadStarted NOTIFY veltoRobotThreadStartedChanged)
    Q_PROPERTY(bool videoRendered READ videoRendered WRITE setVideoRendered NOTIFY videoRenderedChanged)

    // ---- Project operations ----
    Q_PROPERTY(bool legacyProject READ legacyProject NOTIFY legacyProjectChanged)

public:
    // Chooses a file or shows a critical message for the project session. A
    // member left empty runs the Widgets dialog (none in a program without
    // widgets); the tests answer them.
    using ProjectDialogs = ProjectSession::Dialogs;
    void setProjectDialogs(const ProjectDialogs &dialogs);
    ProjectSession *projectSession() const { return m_session; }

    bool legacyProject() const { return m_session->legacyProject(); }
    void setLegacyProject(bool value) { m_session->setLegacyProject(value); }
    // Nl::SaveMode; true when the file was written.
    Q_INVOKABLE bool saveProjectXmlFile(int saveMode);
    // Nl::OpenFileEvents; an empty path asks with the file dialog.
    Q_INVOKABLE int projectFileOpen(const QString &path = QString());
    Q_INVOKABLE int readProjectXmlFile();
    // Adds one frame element to the project file being written; false, and
    // nothing added, outside a save.
    Q_INVOKABLE bool saveFrame(const FrameItem &fr);
    Q_INVOKABLE bool importFrames();
    Q_INVOKABLE void closeProject();
    Q_INVOKABLE void stopLoadingProject();
    // The project file's name with its suffix, or up to its first dot.
    Q_INVOKABLE QString projectName(bool returnBaseName = false) const;
    Q_INVOKABLE QString projectBaseName() const;
    // 0 before a file is read, 1 on close, 2 for a new project.
    void resetProjectState(int mode) { m_session->resetProjectState(mode); }
    Q_INVOKABLE void cleanExtractedDir();
    Q_INVOKABLE void cleanCacheDirs();
    // Checks that a project of that name could be made beside this one; renames nothing.
    Q_INVOKABLE void renameProject(const QString &newName);

public slots:
    void threadedOperationFinished();

signals:
    void legacyProjectChanged();
    void beginLoadProject();
    void startProjectLoad();
    // ---- end of project operations ----

    // ---- File and folder services ----
public:
    enum ListFileTypes { ListVideoFiles, ListImageFiles, ListMetasFiles };
    Q_ENUM(ListFileTypes)

    // What the file services and the utilities ask of the desktop. A member
    // left empty keeps the real call; the tests record them instead.
    struct DesktopCalls
    {
        // A modal open-file dialog; empty text when cancelled.
        std::function<QString(const QString &caption, const QString &startPlace, const QStringList &nameFilters)>
            openFile;
        // A modal folder dialog; empty text when cancelled.
        std::function<QString(const QString &caption, const QString &startDir)> selectFolder;
        // A modal multi-selection open dialog; the files in the dialog's order, none when cancelled.
        std::function<QStringList(const QString &caption, const QString &startPlace, const QStringList &nameFilters)>
            openFiles;
        // The file manager's ShowItems; done(false) when no file manager took the call.
        std::function<void(const QStringList &uris, const std::function<void(bool)> &done)> showItems;
        std::function<bool(const QUrl &url)> openUrl;
        std::function<void()> beep;
        // Starts the external editor on the picture, detached; false when it could not start.
        std::function<bool(const QString &editor, const QString &picture)> startEditor;
    };
    void setDesktopCalls(const DesktopCalls &calls) { m_desktop = calls; }

    Q_INVOKABLE QVariantMap fileInfo(const QString &path, bool isImage = false);
    // ListFileTypes
    Q_INVOKABLE QVariantList listDir(const QString &path, int ftype = ListVideoFiles);
    Q_INVOKABLE QVariantMap urlInfo(const QString &path);
    // Nl::FilesFilterTypes; the chosen file, or empty text.
    Q_INVOKABLE QString openFileDialog(int filterType = 0);
    Q_INVOKABLE QString importICC();
    Q_INVOKABLE void selectFolderDialog();
    Q_INVOKABLE void showInGraphicalShell(const QString &pathIn);
    Q_INVOKABLE bool openUrlExternally(const QString &str);
    Q_INVOKABLE void openInDefaultBrowser(const QString &path);
    // type: a frame role (Nl::VeltoRoles); subpath: a bare file name.
    Q_INVOKABLE QString buildImagePath(int type, const QString &subpath, bool noPrefix = false);
    Q_INVOKABLE QString buildMediaPath(const QString &path);
    Q_INVOKABLE bool fileExists(const QString &path);
    // The file a video render of that name and format writes, or empty
    // without a project.
    Q_INVOKABLE QString renderOutputPath(const QString &name, const QString &format) const;
    // False, and a message to the user, when the file could not be removed.
    Q_INVOKABLE bool deleteFile(const QString &path);

private:
    bool openUrlWithDesktop(const QUrl &url);
    // Runs a file dialog over this window; the chosen files, none when cancelled.
    QStringList execFileDialog(QFileDialog &dialog);
    QString chooseFile(const QString &caption, const QString &startPlace, const QString &filter);
    QString storedPlace(const QString &key);

    DesktopCalls m_desktop;
    // ---- end of file and folder services ----

    // ---- Picture imports, clipboard and drops ----
public:
    // Nl::ImportTargets; with filenameAsMask one picked file stands for its numbered sequence.
    Q_INVOKABLE void importPictures(int importTarget = Nl::NoTarget, bool filenameAsMask = false);
    Q_INVOKABLE void importClipboardFrames(int importTarget);
    Q_INVOKABLE void clearClipboardFrames();
    Q_INVOKABLE int countClipboardFrames() const { return int(m_clipboardFrames.size()); }
    QStringList clipboardFrames() const { return m_clipboardFrames; }
    // What the root scene's drop area received.
    Q_INVOKABLE void dropUrls(const QList<QUrl> &urls);

public slots:
    void clipboardChanged();

signals:
    void weHaveClipboardFrames();
    void showImportImagesDialog();

private:
    void collectClipboardFrames(const QList<QUrl> &urls);
    void dropPictures(const QList<QUrl> &urls);
    void refuseNonLocalUrls(const QList<QUrl> &urls);
    QStringList chooseFiles(const QString &caption, const QString &startPlace, const QString &filter);

    QStringList m_clipboardFrames;
    // ---- end of picture imports, clipboard and drops ----

    // ---- QML utilities ----
public:
    enum EventSounds {
        EventSoundWarning,
        EventSoundBigWarning,
        EventSoundsNotify,
        EventSoundsError,
        EventSoundsAppear
    };
    Q_ENUM(EventSounds)

    Q_INVOKABLE QString formatNumber(int value, int size = 6);
    Q_INVOKABLE QString formatSetOfNumbers(const QVariantList &vlist, const QString &separator, int size);
    Q_INVOKABLE QString cleanStr(const QString &str, bool isFilename = false, bool removeSeparators = true);
    Q_INVOKABLE bool strContains(const QString &string, const QString &subString);
    Q_INVOKABLE bool stringEndsWith(const QString &str, const QString &substr);
    // EventSounds; every key sounds the same short beep.
    Q_INVOKABLE void playSound(int soundKey);
    Q_INVOKABLE QVariantMap getVideoDurationMs(const QString &videoFilePath);

private:
    void beep();

    class QSoundEffect *m_beepSound = nullptr;
    // ---- end of qml utilities ----

    // ---- External editor ----
    Q_PROPERTY(QString externalEditor READ externalEditor NOTIFY externalEditorChanged)
    Q_PROPERTY(QString externalEditorName READ externalEditorName NOTIFY externalEditorNameChanged)

public:
    QString externalEditor() const { return m_externalEditor; }
    QString externalEditorName() const;
    Q_INVOKABLE void setExternalEditor();
    Q_INVOKABLE void setDefExternalEditor();
    Q_INVOKABLE void removeExternalEditor();
    Q_INVOKABLE void startWithExternalEditor(const QString &path);

signals:
    void externalEditorChanged();
    void externalEditorNameChanged();

private:
    void initExternalEditor();
    void storeExternalEditor(const QString &path);

    QString m_externalEditor;
    // ---- end of external editor ----

    // ---- Documentation and about page ----
    Q_PROPERTY(QVariantList docs READ docs NOTIFY docsChanged)
    Q_PROPERTY(QString docsDir READ docsDir NOTIFY docsDirChanged)
    Q_PROPERTY(QString docsFile READ docsFile NOTIFY docsDirChanged)
    // Built afresh on every read; the website follows the interface language.
    Q_PROPERTY(QVariantMap appInfo READ appInfo NOTIFY appInfoChanged)

public:
    QVariantList docs() const { return m_docsLoading ? QVariantList() : m_docs; }
    QString docsDir() const { return m_docsDir; }
    QString docsFile() const { return m_docsFile; }
    QVariantMap appInfo() const;
    Q_INVOKABLE QString eulaText() const { return m_eulaText; }
    // Rebuilds the pages from docsDir + docsFile; a file that cannot be read
    // leaves them as they were.
    void loadDocs();
    void loadEulaText();

signals:
    void docsChanged();
    void docsDirChanged();
    // Follows localeNameChanged().
    void appInfoChanged();
    // For the root scene's agreement dialog; the program itself never asks.
    void showEula();

private:
    void initDocumentation();

    QVariantList m_docs;
    bool m_docsLoading = false;
    QString m_docsDir;
    QString m_docsFile;
    QString m_eulaText;
    // ---- end of documentation and about page ----

    // ---- Secondary windows ----
public:
    // Opens the window of that kind (Nl::AdditionalWindows) unless it is open.
    Q_INVOKABLE void subWindow(int windowtype);
    // The open window of that kind, or null.
    QQuickView *openSubWindow(int windowtype) const;
    // Saves their places, closes them and lets them go before the shared
    // state and the models they bind to.
    void closeSubWindows();

private:
    void setSubWindowFlag(int windowtype, bool open);

    // Frees the windows still open when the main window goes, before its
    // children (the shared state object and the models).
    struct SubWindowSet
    {
        QPointer<QQuickView> windows[6];
        bool leaving = false;
        SubWindowSet() = default;
        SubWindowSet(const SubWindowSet &) = delete;
        SubWindowSet &operator=(const SubWindowSet &) = delete;
        ~SubWindowSet();
    };
    SubWindowSet m_subWindows;
    // ---- end of secondary windows ----

    // ---- Exposure sheet ----
public:
    // A modal save dialog that adds the default suffix to a name without one
    // and asks before replacing an existing file; empty text when cancelled.
    // Left empty, the Widgets dialog runs; the tests answer it.
    using SaveFileChooser = std::function<QString(const QString &caption, const QString &startPlace,
        const QStringList &nameFilters, const QString &defaultSuffix)>;
    void setSaveFileChooser(const SaveFileChooser &chooser) { m_saveFileChooser = chooser; }
    // Asks whether an existing file may be replaced; left empty, a message box asks.
    using ReplaceQuestion = std::function<bool(const QString &path)>;
    void setReplaceQuestion(const ReplaceQuestion &question) { m_replaceQuestion = question; }

    // Writes the exposure sheet as a PDF file the user chooses: pageSize 0
    // is A4, any other Letter. True when the file was written.
    Q_INVOKABLE bool printPDF(int pageSize);
    // 1 while printPDF asks for the file and writes it, else 0.
    Q_PROPERTY(int printDialogOn READ printDialogOn NOTIFY printDialogOnChanged)
    // The exposure sheet printPDF wrote last.
    Q_PROPERTY(QString expolistPath READ expolistPath NOTIFY expolistPathChanged)
    int printDialogOn() const { return m_printDialogOn; }
    QString expolistPath() const { return m_expolistPath; }
    // Draws one page of the sheet from firstFrame (page size in device
    // pixels); returns the index of the first frame not drawn.
    int renderExposureSheetPage(
        class QPainter *painter, qreal width, qreal height, int firstFrame, int pageNumber, int pageCount);

private:
    QString chooseSaveFile(
        const QString &caption, const QString &startPlace, const QString &filter, const QString &defaultSuffix);
    bool writeExposureSheet(int pageSize, int frameCount);
    bool mayReplace(const QString &caption, const QString &path);

    SaveFileChooser m_saveFileChooser;
    ReplaceQuestion m_replaceQuestion;
    int m_printDialogOn = 0;
    QString m_expolistPath;

signals:
    void printDialogOnChanged();
    void expolistPathChanged();
    // ---- end of exposure sheet ----

    // ---- Frame-size presets ----
public:
    Q_PROPERTY(QVariantList proportions READ proportions NOTIFY proportionsCountChanged)
    Q_PROPERTY(QVariantList presetsWidths READ presetsWidths NOTIFY presetsWidthsChanged)
    Q_PROPERTY(QVariantList projectPresets READ projectPresets NOTIFY projectPresetsChanged)
    Q_PROPERTY(QSizeF scaledThumbSize READ scaledThumbSize WRITE setScaledThumbSize NOTIFY scaledThumbSizeChanged)

    QVariantList proportions() const;
    QVariantList presetsWidths() const { return m_presetsWidths; }
    QVariantList projectPresets() const { return m_projectPresets; }
    QSizeF scaledThumbSize() const { return m_scaledThumbSize; }
    // A size beyond the base thumbnail at the interface scale is ignored.
    void setScaledThumbSize(const QSizeF &size);
    // The timeline zoom: coefficients outside (0.45, 1.0] change nothing.
    Q_INVOKABLE void changeScaledThumbSize(qreal coeff);
    void buildProjectPresets();

signals:
    void proportionsCountChanged();
    void presetsWidthsChanged();
    void projectPresetsChanged();
    void scaledThumbSizeChanged();

private:
    QList<QRectF> m_proportions;
    QVariantList m_presetsWidths;
    QVariantList m_projectPresets;
    QSizeF m_scaledThumbSize { 90.0, 60.0 };
    // ---- end of frame-size presets ----

    // ---- Capture device kinds ----
public:
    Q_PROPERTY(int currentDeviceType READ currentDeviceType NOTIFY currentDeviceTypeChanged)
    Q_PROPERTY(QString currentCapturingDeviceIcon READ currentCapturingDeviceIcon WRITE setCurrentCapturingDeviceIcon
            NOTIFY currentCapturingDeviceIconChanged)
    int currentDeviceType() const { return m_currentDeviceType; }
    QString currentCapturingDeviceIcon() const { return m_currentCapturingDeviceIcon; }
    void setCurrentCapturingDeviceIcon(const QString &icon);
    // A webcam or a video-capture dongle, told apart by words in the name;
    // an empty name stands for the shared state object's camera.
    Q_INVOKABLE int getDeviceTypeByName(const QString &str);
    Q_INVOKABLE QString getIconByDeviceName(const QString &str);
    // The capture side's camera item (or its placeholder) and the descriptor
    // of the camera window the scene loads.
    Q_PROPERTY(QVariant capturingDeviceObject READ capturingDeviceObject WRITE setCapturingDeviceObject NOTIFY
            capturingDeviceObjectChanged)
    Q_PROPERTY(QVariant cameraQML READ cameraQML WRITE setCameraQML NOTIFY cameraQMLChanged)
    QVariant capturingDeviceObject() const { return m_capturingDeviceObject.value(); }
    void setCapturingDeviceObject(const QVariant &device);
    QVariant cameraQML() const { return m_cameraQML.value(); }
    void setCameraQML(const QVariant &connector);

public slots:
    void updateCurrentDeviceType();
    void updateCurrentCapturingDeviceIcon();
    // Remembers the model of a connected photo camera under "camera".
    void cameraConnected();

signals:
    void currentDeviceTypeChanged();
    void currentCapturingDeviceIconChanged();
    void capturingDeviceObjectChanged();
    void cameraQMLChanged();

private:
    int m_currentDeviceType = 0; // no kind known yet
    QString m_currentCapturingDeviceIcon;
    // A stored scene object reads as null once the scene has destroyed it
    // (a device reload recreates the camera window).
    struct SceneValue
    {
        QVariant stored;
        QPointer<QObject> object;
        void set(const QVariant &value);
        QVariant value() const;
    };
    SceneValue m_capturingDeviceObject;
    SceneValue m_cameraQML;
    // ---- end of capture device kinds ----

public:
    MainWindow(QWindow *parent, const QStringList &arguments);
    ~MainWindow() override;

    WebcamGlobal *webcamGlobal() const { return m_global; }
    FramesModel *framesModel() const { return m_frames; }
    Curves *curves() const { return m_curves; }
    SettingsStore *settingsStore() const { return m_settingsStore; }

    bool isFullscreen() const;
    QSize windowSize() const;
    QColor globalFonColor() const;
    bool prevWndwVisible() const { return m_prevWndwVisible; }
    void setPrevWndwVisible(bool value);
    bool helpWndwVisible() const { return m_helpWndwVisible; }
    void setHelpWndwVisible(bool value);
    bool lightboxWndwVisible() const { return m_lightboxWndwVisible; }
    void setLightboxWndwVisible(bool value);
    bool videoPlayerWndwVisible() const { return m_videoPlayerWndwVisible; }
    void setVideoPlayerWndwVisible(bool value);
    bool videoVillageWndwVisible() const { return m_videoVillageWndwVisible; }
    void setVideoVillageWndwVisible(bool value);
    bool oscilloscopeWndwVisible() const { return m_oscilloscopeWndwVisible; }
    void setOscilloscopeWndwVisible(bool value);
    bool openPrevWndwOnStart() const { return m_openPrevWndwOnStart; }
    void setOpenPrevWndwOnStart(bool value);
    bool openLightboxWndwOnStart() const { return m_openLightboxWndwOnStart; }
    void setOpenLightboxWndwOnStart(bool value);
    bool openOscilloscopyWndwOnStart() const { return m_openOscilloscopyWndwOnStart; }
    void setOpenOscilloscopyWndwOnStart(bool value);
    bool openVillageWndwOnStart() const { return m_openVillageWndwOnStart; }
    void setOpenVillageWndwOnStart(bool value);
    int lightboxMode() const { return m_lightboxMode; }
    void setLightboxMode(int value);
    QColor lightboxColor() const { return m_lightboxColor; }
    void setLightboxColor(const QColor &value);
    QString qmlDialogUrl() const { return m_qmlDialogUrl; }
    void setQmlDialogUrl(const QString &value);
    bool qmlDialogVisible() const { return m_qmlDialogVisible; }
    bool allowQuietExit() const { return m_session->allowQuietExit(); }
    void setAllowQuietExit(bool value);
    int timelineH() const;
    void setTimelineH(int value);
    int maskToolSize() const { return m_maskToolSize; }
    void setMaskToolSize(int value);
    QString currentCapturingDeviceType() const { return m_currentCapturingDeviceType; }
    int currentCapturingDevice() const { return m_currentCapturingDevice; }
    void setCurrentCapturingDevice(int value);
    QString localeName() const;
    void setLocaleName(const QString &value);
    double scale() const { return m_scale; }
    // The size step the window lays out at now.
    int shownSizeStep() const { return m_shownSizeStep; }

    bool projectLoaded() const { return m_session->projectLoaded(); }
    void setProjectLoaded(bool value) { m_session->setProjectLoaded(value); }
    int currentThreadOperation() const { return m_session->currentThreadOperation(); }
    void setCurrentThreadOperation(int value) { m_session->setCurrentThreadOperation(value); }
    QString projName() const { return m_session->projName(); }
    QString projPath() const { return m_session->projPath(); }
    // Sets the project file path and derives the folders (projPathChanged(true)).
    void setProjPath(const QString &path, bool emitUpdateSignal = true)
    {
        m_session->setProjPath(path, emitUpdateSignal);
    }
    QString projDirPath() const { return m_session->projDirPath(); }
    QString projContntDirPath() const { return m_session->projContntDirPath(); }
    QString capFullDirPath() const { return m_session->capFullDirPath(); }
    QString capTumbDirPath() const { return m_session->capTumbDirPath(); }
    QString refFullDirPath() const { return m_session->refFullDirPath(); }
    QString refTumbDirPath() const { return m_session->refTumbDirPath(); }
    QString videoDirPath() const { return m_session->videoDirPath(); }
    QString extractedDirPath() const { return m_session->extractedDirPath(); }
    QString camPresetsFullDirPath() const { return m_session->camPresetsFullDirPath(); }
    int lastProjectsLimit() const;
    QString capTiffDirPath() const { return m_session->capTiffDirPath(); }
    QString capMetaDirPath() const { return m_session->capMetaDirPath(); }
    QString bgDirPath() const { return m_session->bgDirPath(); }
    QString tmpDirPath() const { return m_session->tmpDirPath(); }
    QString cacheDirPath() const { return m_session->cacheDirPath(); }
    QString sessionLogPath() const { return m_session->sessionLogPath(); }
    bool performAutosave() const { return m_performAutosave; }
    void setPerformAutosave(bool value);
    bool pauseAutosave() const { return m_pauseAutosave; }
    void setPauseAutosave(bool value);
    int autosaveDelay() const { return m_autosaveDelay; }
    void setAutosaveDelay(int value);
    int autosaveDelayMax() const;
    int autosaveDelayMin() const;

    QString progressAction() const { return m_progressAction; }
    int progressTotal() const { return m_progressTotal; }
    int progressCurrent() const { return m_progressCurrent; }
    int robotErrorCount() const { return m_robotErrorCount; }
    void setRobotErrorCount(int value);
    QString errorString() const { return m_errorString; }
    void setErrorStringProperty(const QString &text);

    JobRunner *jobRunner() const { return m_jobs; }
    int currentRobotJob() const;
    bool veltoRobotThreadStarted() const;
    bool videoRendered() const;
    void setVideoRendered(bool value);
    // Nl::RobotJobTypes and Nl::ImportTargets (3: none); true when the job started.
    Q_INVOKABLE bool runVeltoRobot(int jobtype, const QStringList &list = QStringList(), int importTarget = 3);
    Q_INVOKABLE void updateRAWPreviews();
    // Splits the chosen range of the player's video into frames; refusals are only logged.
    Q_INVOKABLE void importVideo();
    Q_INVOKABLE void stopProgress();

    // Settings store access for QML
    Q_INVOKABLE QVariant getSetting(const QString &param, const QVariant &defval);
    Q_INVOKABLE void addSetting(const QString &param, const QVariant &value);
    Q_INVOKABLE void clearSetting(const QString &mykey);
    Q_INVOKABLE void clearSettings();
    Q_INVOKABLE void setGroupSetting(const QString &groupName, const QString &mykey, const QVariant &value);
    Q_INVOKABLE QVariantMap getGroupSetting(const QString &groupName);
    Q_INVOKABLE void clearGroupSetting(const QString &groupName);
    Q_INVOKABLE QString getSystemLocale();

    Q_INVOKABLE void normal();
    Q_INVOKABLE void fullscreen();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void repaintMe(QRect rect);
    Q_INVOKABLE int screenCount();
    Q_INVOKABLE int getFontsize();
    Q_INVOKABLE void setSpecialColor(const QColor &clr);
    Q_INVOKABLE void resetSpecialColor();
    // The two pages of the export policy dialog.
    enum ExportDialogs { ExportVideoDialog, ExportSequenceDialog };
    Q_ENUM(ExportDialogs)
    Q_INVOKABLE void exportVideoPolicyDialog();
    Q_INVOKABLE void exportSequencePolicyDialog();
    Q_INVOKABLE void quit(bool force = false);
    Q_INVOKABLE void redrawing();
    Q_INVOKABLE QVariantMap projectDirInfo(const QString &takeThisProjectPath = QString());

public slots:
    void setTitle();
    void quitApplication(bool force = false);
    bool setProjectDirPath(bool emitUpdateSignal = true);
    void projectChanged();
    void projectSaved();
    void setProgressTotal(int value);
    void setProgressCurrent(int value);
    void setProgressAction(const QString &value);
    void increaseProgressCurrent();
    void setErrorString(const QString &text, int errorLevel = 1);
    // The argument only tells which part of the interface asked.
    void breakVeltoRobot(const QString &retval);
    // Nl::RobotJobTypes, Nl::ImportTargets: hands the started worker its job.
    void beginRobotJob(int jobtype, int importTarget);
    // The worker's end: retval is the rendered file, if any. Runs once per job.
    void stopVeltoRobot(const QString &retval = QString(), const QStringList &sl = QStringList());
    void stop_VeltoRobot();

signals:
    void isFullscreenChanged();
    void windowSizeChanged();
    void globalFonColorChanged();
    void prevWndwVisibleChanged();
    void helpWndwVisibleChanged();
    void lightboxWndwVisibleChanged();
    void videoPlayerWndwVisibleChanged();
    void videoVillageWndwVisibleChanged();
    void oscilloscopeWndwVisibleChanged();
    void openPrevWndwOnStartChanged();
    void openLightboxWndwOnStartChanged();
    void openOscilloscopyWndwOnStartChanged();
    void openVillageWndwOnStartChanged();
    void lightboxModeChanged();
    void lightboxColorChanged();
    void qmlDialogUrlChanged();
    void qmlDialogVisibleChanged();
    void allowQuietExitChanged();
    void timelineHChanged();
    void maskToolSizeChanged();
    void currentCapturingDeviceTypeChanged();
    void currentCapturingDeviceChanged();
    void localeNameChanged();
    void projLoadedChanged();
    void currentThreadOperationChanged();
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
    void lastProjectsLimitChanged();
    void performAutosaveChanged();
    void pauseAutosaveChanged();
    void autosaveDelayChanged();
    void autosaveDelayMaxChanged();
    void autosaveDelayMinChanged();
    void progressActionChanged();
    void progressTotalChanged();
    void progressCurrentChanged();
    void robotErrorCountChanged();
    void errorStringChanged();

    void confirmClose();
    void appendMessage(int msgSender, int msgType, const QString &msgText);
    void redrawWindow();
    void userIsActive();
    void connectModel();
    void currentRobotJobChanged();
    void veltoRobotThreadStartedChanged();
    void videoRenderedChanged();
    void disconnectModel();
    // Asks the running job to stop.
    void stopRobot();
    // The job handed to the worker, as it begins.
    void robotRenderThumbs(
        const QStringList &list, WebcamGlobal *global, FramesModel *kadry, int importTarget, int actionType);
    void robotUpdFromRAWs(
        const QStringList &list, WebcamGlobal *global, FramesModel *kadry, int importTarget, int actionType);
    void robotRenderVideo(WebcamGlobal *global, FramesModel *kadry);
    void robotImportVideo(WebcamGlobal *global, FramesModel *kadry);
    void robotExportFrames(WebcamGlobal *global, FramesModel *kadry);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void init();
    void openCommandLineProject();
    void readPreferences();
    void publishContext();
    // Publishes the layout values of one size step.
    void layOutAtSizeStep(int step);
    // A window too small for the chosen size step lays out at the largest
    // step it holds, and at the chosen one again once it is large enough.
    void fitSizeStepToWindow();
    void connectSession();
    void connectJobs();
    void restoreWindow();
    void makeConnections();
    void saveWindowState();
    void applyTitle();
    void setWindowModified(bool modified);
    bool runCloseProcedure();

    SettingsStore *m_settingsStore = nullptr;
    QStringList m_arguments;
    WindowGeometry m_geometry;

    bool m_closing = false;
    int m_closeAttempts = 0;

    bool m_prevWndwVisible = false;
    bool m_helpWndwVisible = false;
    bool m_lightboxWndwVisible = false;
    bool m_videoPlayerWndwVisible = false;
    bool m_videoVillageWndwVisible = false;
    bool m_oscilloscopeWndwVisible = false;
    bool m_openPrevWndwOnStart = false;
    bool m_openLightboxWndwOnStart = false;
    bool m_openOscilloscopyWndwOnStart = false;
    bool m_openVillageWndwOnStart = false;
    int m_lightboxMode = 0;
    QColor m_lightboxColor { Qt::green };
    QString m_qmlDialogUrl;
    bool m_qmlDialogVisible = false;
    int m_timelineH = 0;
    int m_maskToolSize = 50;
    QString m_currentCapturingDeviceType;
    QString m_titleTemplate;
    bool m_modified = false;
    int m_currentCapturingDevice = 0;
    double m_scale = 1.0;
    int m_chosenSizeStep = -1;
    int m_shownSizeStep = 0;
    int m_threadCount = -1;
    int m_minTimelineH = 0;

    bool m_performAutosave = true;
    bool m_pauseAutosave = true;
    int m_autosaveDelay = 3;

    QString m_progressAction;
    int m_progressTotal = 0;
    int m_progressCurrent = 0;
    int m_robotErrorCount = 0;
    QString m_errorString;

    QThread m_jobThread;

    WebcamGlobal *m_global = nullptr;
    FramesModel *m_frames = nullptr;
    Curves *m_curves = nullptr;
    ProjectSession *m_session = nullptr;
    JobRunner *m_jobs = nullptr;
};
