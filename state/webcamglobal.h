#pragma once

#include "base/globals.h"
#include "presetmanager.h"
#include "videoeffects.h"
#include "webcamglobal_properties.h"

#include <QBasicTimer>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

// Largest export side. MPEG-4 part 2 stores sides in 13 bits and the other
// encoders and QImage take at least that much, so every format can encode it.
inline constexpr int ExportMaxFrameSide = 8184;

// Sides and scales derived from user values can overflow an int; they saturate instead.
inline int toIntSaturated(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

inline QVariant emptyPlaybackError()
{
    return QVariantMap { { QStringLiteral("icon"), QString() }, { QStringLiteral("text"), QString() } };
}

#define WG_MEMBER_Plain(T, name, Def) T name = Def;
#define WG_MEMBER_Differs(T, name, Def) T name = Def;
#define WG_MEMBER_Custom(T, name, Def) T name = Def;
#define WG_MEMBER_CustomGet(T, name, Def) T name = Def;
#define WG_MEMBER_ReadOnly(T, name, Def) T name = Def;
#define WG_MEMBER_ReadOnlyGet(T, name, Def) T name = Def;
#define WG_MEMBER_Internal(T, name, Def) T name = Def;
#define WG_MEMBER_Derived(T, name, Def)
#define WG_MEMBER_DerivedRW(T, name, Def)
#define WG_MEMBER(T, name, S, N, Sig, Def, Kind, Chg, Scope) WG_MEMBER_##Kind(T, name, Def)

// Every stored value of WebcamGlobal as a plain copyable struct. A job on
// another thread works on a copy of it taken on the GUI thread
// (WebcamGlobal::snapshotFrom), never on the live object.
struct WebcamGlobalValues
{
    WG_PROPERTIES(WG_MEMBER)

    // true while the effect text last written was not empty
    bool effectsApplyFlag = false;

    bool applyPostProcessEffects() const { return renderFormatNameStr != VideoFormatWEBP && effectsApplyFlag; }
    QSize exportSize() const { return { exportSizeW, exportSizeH }; }
    QSize sequenceExportSize() const { return { sequenceExportSizeW, sequenceExportSizeH }; }

    // The render job reads the effect through these, on its own copy.
    QString currentFilterName() const { return VideoEffects::getFilterName(videoEffectsString); }
    QString boundEffectValue(const QString &filterName, const QList<EffectValueBound> &bounds) const
    {
        return VideoEffects::boundEffectValue(videoEffectsString, filterName, bounds);
    }
};

#define WG_QPROP_Plain(T, name, S, N) Q_PROPERTY(T name READ name WRITE S NOTIFY N)
#define WG_QPROP_Differs(T, name, S, N) Q_PROPERTY(T name READ name WRITE S NOTIFY N)
#define WG_QPROP_Custom(T, name, S, N) Q_PROPERTY(T name READ name WRITE S NOTIFY N)
#define WG_QPROP_CustomGet(T, name, S, N) Q_PROPERTY(T name READ name WRITE S NOTIFY N)
#define WG_QPROP_DerivedRW(T, name, S, N) Q_PROPERTY(T name READ name WRITE S NOTIFY N)
#define WG_QPROP_ReadOnly(T, name, S, N) Q_PROPERTY(T name READ name NOTIFY N)
#define WG_QPROP_ReadOnlyGet(T, name, S, N) Q_PROPERTY(T name READ name NOTIFY N)
#define WG_QPROP_Internal(T, name, S, N) Q_PROPERTY(T name READ name NOTIFY N)
#define WG_QPROP_Derived(T, name, S, N) Q_PROPERTY(T name READ name NOTIFY N)
#define WG_QPROP(T, name, S, N, Sig, Def, Kind, Chg, Scope) WG_QPROP_##Kind(T, name, S, N)

#define WG_GETTER_STORED(T, name)                                                                                      \
    T name() const                                                                                                     \
    {                                                                                                                  \
        return m_v.name;                                                                                               \
    }
#define WG_GETTER_Plain(T, name) WG_GETTER_STORED(T, name)
#define WG_GETTER_Differs(T, name) WG_GETTER_STORED(T, name)
#define WG_GETTER_Custom(T, name) WG_GETTER_STORED(T, name)
#define WG_GETTER_ReadOnly(T, name) WG_GETTER_STORED(T, name)
#define WG_GETTER_Internal(T, name) WG_GETTER_STORED(T, name)
#define WG_GETTER_CustomGet(T, name) T name() const;
#define WG_GETTER_ReadOnlyGet(T, name) T name() const;
#define WG_GETTER_Derived(T, name) T name() const;
#define WG_GETTER_DerivedRW(T, name) T name() const;
#define WG_GETTER(T, name, S, N, Sig, Def, Kind, Chg, Scope) WG_GETTER_##Kind(T, name)

#define WG_SETTER_PLAIN_BODY(name, N, Chg)                                                                             \
    m_v.name = v;                                                                                                      \
    emit N();                                                                                                          \
    if constexpr (Chg)                                                                                                 \
        emit changed();
#define WG_SETTER_PLAIN(T, name, S, N, Chg)                                                                            \
    void S(const T &v)                                                                                                 \
    {                                                                                                                  \
        WG_SETTER_PLAIN_BODY(name, N, Chg)                                                                             \
    }
#define WG_SETTER_Plain(T, name, S, N, Chg) WG_SETTER_PLAIN(T, name, S, N, Chg)
#define WG_SETTER_Internal(T, name, S, N, Chg) WG_SETTER_PLAIN(T, name, S, N, Chg)
#define WG_SETTER_Differs(T, name, S, N, Chg)                                                                          \
    void S(const T &v)                                                                                                 \
    {                                                                                                                  \
        if (m_v.name == v)                                                                                             \
            return;                                                                                                    \
        WG_SETTER_PLAIN_BODY(name, N, Chg)                                                                             \
    }
#define WG_SETTER_Custom(T, name, S, N, Chg) void S(const T &v);
#define WG_SETTER_CustomGet(T, name, S, N, Chg) void S(const T &v);
#define WG_SETTER_DerivedRW(T, name, S, N, Chg) void S(const T &v);
#define WG_SETTER_ReadOnly(T, name, S, N, Chg)
#define WG_SETTER_ReadOnlyGet(T, name, S, N, Chg)
#define WG_SETTER_Derived(T, name, S, N, Chg)
#define WG_SETTER(T, name, S, N, Sig, Def, Kind, Chg, Scope) WG_SETTER_##Kind(T, name, S, N, Chg)

#define WG_SIGNAL_Own(N) void N();
#define WG_SIGNAL_Shared(N)
#define WG_SIGNAL(T, name, S, N, Sig, Def, Kind, Chg, Scope) WG_SIGNAL_##Sig(N)

// The settings of the session and of the open project as notifying
// properties, and the meeting point of the command signals between the QML
// files. It belongs to the GUI thread: every write, and so every signal,
// happens there.
class WebcamGlobal : public QObject
{
    Q_OBJECT
    WG_PROPERTIES(WG_QPROP)

public:
    enum SizePart { IsWidth = 0, IsHeight = 1 };
    Q_ENUM(SizePart)

    enum class Scope { Project, App, Session };
    struct PropertyInfo
    {
        const char *name;
        Scope scope;
        bool emitsChanged; // the setter emits changed() after its own signal
    };
    // One entry per property, in the order of the property table.
    static const std::vector<PropertyInfo> &propertyTable();

    explicit WebcamGlobal(QObject *parent = nullptr);
    ~WebcamGlobal() override;

    WG_PROPERTIES(WG_GETTER)
    WG_PROPERTIES(WG_SETTER)

    // A copy of every stored value, with the WebP options completed. Call it
    // on the GUI thread; from another thread use snapshotFrom().
    WebcamGlobalValues snapshot() const;
    // Takes the snapshot on the object's own thread: directly when called
    // there, else through a blocking queued call. The object's thread must
    // not be waiting on the caller.
    static WebcamGlobalValues snapshotFrom(WebcamGlobal *global);

    // ---- plain members used by native code --------------------------------------
    void requestCapturingDeviceDisconnect() { emit capturingDeviceDisconnect(); }
    void postMessage(int msgSender, int msgType, const QString &msgText)
    {
        emit appendMessage(msgSender, msgType, msgText);
    }
    void setCropAreaWScale(qreal v);
    void setCropAreaHScale(qreal v);

    // ---- derived geometry --------------------------------------------------------
    void recalculateScales();
    QSize exportSizeFor(const QSize &size) const;
    Q_INVOKABLE qreal calcCoordSystemScale(qreal availWidth, qreal availHeight) const;
    Q_INVOKABLE void calculateDisplayAndCoordSystemScale(qreal availWidth, qreal availHeight);
    Q_INVOKABLE void updateCropAreaScale(qreal w, qreal h);
    Q_INVOKABLE void updateExportSizes();
    Q_INVOKABLE int roundUp(int numToRound) const;

    // ---- colour tools ------------------------------------------------------------
    Q_INVOKABLE int colorNameToHue(const QString &str) const;
    Q_INVOKABLE QVariantMap hsla(const QColor &clr) const;
    Q_INVOKABLE QVariantMap colorToRgb(const QColor &clr) const;
    Q_INVOKABLE QColor hueShift(const QColor &clr, qreal factor) const;
    Q_INVOKABLE QColor saturationShift(const QColor &clr, qreal factor) const;
    Q_INVOKABLE QColor lighterColor(const QColor &color, qreal factor = 1.0) const;
    Q_INVOKABLE QColor yCbCrToRgb(qreal Y, qreal Cb, qreal Cr, qreal a = 1.0) const;
    Q_INVOKABLE QString getBlendName(int bn) const;
    Q_INVOKABLE void setChromakeyColorByName(const QString &cname);
    Q_INVOKABLE void setChromakeyColorHue(int hue);
    Q_INVOKABLE void setChromakeyColorLuma(int luma);
    Q_INVOKABLE void setChromakeyColorKill(int k);
    Q_INVOKABLE void setChromakeyColorFeather(int f);
    void refreshChromakeyValue();
    QPoint hueStripPoint(const QColor &color) const;

    // ---- video import and player state ---------------------------------------------
    Q_INVOKABLE void resetVideoPlayer(bool clearPlayerUrl = false, bool disableExtractorMode = true);
    Q_INVOKABLE void resetImportVideoFramesAmount();
    Q_INVOKABLE void _setImportVideoFramesAmount(qint64 fc);
    Q_INVOKABLE QString millisecondsToHHMMSS(int msec) const;
    Q_INVOKABLE QString videoExportPolicyIcon(int vep) const;
    Q_INVOKABLE QString stringIconName(int icn) const;
    Q_INVOKABLE QString ensureDirSeparator(const QString &path) const;
    void recomputeImportFramesAmount();
    void updateCadrWord();

    // ---- video effects: the text and its two companions ---------------------------------
    Q_INVOKABLE void setVideoEffectsStringParsed();
    // Stores the cleaned text without any signal and without touching its
    // companions: the effect dialog re-parses after a change notification and
    // must not notify again.
    void setVideoEffectsStringSilently(const QString &text);
    Q_INVOKABLE QVariantMap parseAndApplySingleVideoEffect(
        const QVariantMap &obj, bool fireUpdateSignal = true, bool updateEffectsString = true);
    Q_INVOKABLE QVariantMap parseCurrentVideoEffect(const QVariantList &obj, bool fireUpdateEvent = false);
    Q_INVOKABLE QString getFilterName(const QString &str) const { return VideoEffects::getFilterName(str); }
    // GUI thread only: a job calls these on its snapshot (WebcamGlobalValues).
    QString currentFilterName() const { return m_v.currentFilterName(); }
    QString boundEffectValue(const QString &filterName, const QList<EffectValueBound> &bounds) const
    {
        return m_v.boundEffectValue(filterName, bounds);
    }
    // Reading an option re-stores the current text in its cleaned form, silently.
    QVariant getValueFromCurrentFilter(const QString &key, int type);
    int getIntFromCurrentFilter(const QString &key);
    double getRealFromCurrentFilter(const QString &key);
    static QStringList processFilterProperty(const QVariantMap &variable, const QVariantMap &parsed)
    {
        return VideoEffects::processFilterProperty(variable, parsed);
    }
    static QStringList splitFilter(const QString &text) { return VideoEffects::splitFilter(text); }
    static QString buildFilterString(const QVariantMap &parsed, const QString &name)
    {
        return VideoEffects::buildFilterString(parsed, name);
    }

    // ---- preset store: camera presets, frame metadata, vector data -------------------------
    // The project's capture folder, with its trailing "/".
    void setPresetsBaseDir(const QString &folder);
    QString presetsBaseDir() const { return m_presetsBaseDir; }
    Q_INVOKABLE void saveCurrentCamPreset();
    bool saveCameraPreset(const QString &name, const QVariantMap &map);
    Q_INVOKABLE QVariantMap readCameraPreset(const QString &pathToFile);
    Q_INVOKABLE QVariantMap readFrameMeta(const QString &filename);
    bool writeFrameMeta(const QString &name, const QVariantMap &map);
    // Schedules a clean-up and returns the count the previous one found.
    Q_INVOKABLE int cleanupCurrentPresetsDir();
    Q_INVOKABLE QVariantList readVectorPathData(const QString &filename);
    Q_INVOKABLE bool writeVectorPathData(const QString &filename, const QVariantList &data);

    // ---- settings maps, timers and inactivity --------------------------------------
    Q_INVOKABLE QVariant getPostProcessSetting(const QString &key, const QVariant &defaultVal) const;
    Q_INVOKABLE void setPostProcessSetting(const QString &key, const QVariant &val);
    Q_INVOKABLE void removePostProcessSetting(const QString &key);
    void setPostProcessSettings(const QVariantMap &settings);
    Q_INVOKABLE void setWebpSetting(const QString &key, const QVariant &val);
    void setWebpSettings(const QVariantMap &settings);
    void normalizeWebpSettings();
    QVariantMap cameraSettings() const { return m_cameraSettings; }
    void setCameraSettings(const QVariantMap &settings);
    Q_INVOKABLE QString frameMetaProperty(const QString &name) const;
    Q_INVOKABLE QString timeStamp() const;
    Q_INVOKABLE void checkUserInactivity();
    // One tick of the cache-growth watch; the watch's timer calls it every second.
    void cacheGrowthTick();
    bool cacheWatchRunning() const { return m_cacheTimer.isActive(); }
    Q_INVOKABLE void evokeAccessToUnavailFeature(int feature) { emit accessToUnavailFeature(feature); }
    // Runs call ms after a view size was reported, on a timer; a test stands
    // in for the timer and runs the call when it wants.
    using Deferral = std::function<void(int ms, const std::function<void()> &call)>;
    void setRefitDeferral(Deferral deferral) { m_refitDeferral = std::move(deferral); }

public slots:
    void updateCoordSystemSize();
    void checkCachePercentGrowing();
    void _calculateDisplayAndCoordSystemScale();
    void __cleanupCurrentPresetsDir();

signals:
    WG_PROPERTIES(WG_SIGNAL)

    // ---- project and saving ----
    void changed();
    void saved();
    void globalSave();
    void autosave();
    void saveProject();
    void saveAndCleanup();
    void projectCreateNew();
    void showProjectPresets();
    void connectModel();
    void disconnectModel();
    // ---- dialogs, focus and menus ----
    void globalDismiss();
    void globalConfirm();
    void tab();
    void dialogClosing();
    void dialogCurtainClick(int x, int y);
    void contextMenu(int menuX, int menuY);
    void hidePathsMenu();
    // ---- messages ----
    void appendMessage(int msgSender, int msgType, const QString &msgText);
    void accessToUnavailFeature(int featureIndex);
    void imageQualityError();
    // ---- timeline commands ----
    void timelineDismiss();
    void timelinePrevFrame();
    void timelineNextFrame();
    void timelineSelectFrame();
    void timelineDeleteFrames();
    void timelineGotoStart();
    void timelineGotoEnd();
    void timelineFrameDuplicate();
    void timelineShowAddBox();
    void timelineHideAddBox();
    void maximizeRange();
    // ---- capture device ----
    void capturingDeviceConnect();
    void capturingDeviceDisconnect();
    void reloadCapturingDevice();
    void getCapturingDevicesList();
    void capturingDevicesListChanged();
    void applicationLoaded();
    void showCamSettings();
    void showCameraPresets();
    void setFrameSize(qreal fraWidth, qreal fraHeight);
    void doCaptureFrame();
    void captureFrame(const QString &frameExt, const QString &fullPath, const QString &tumbPath);
    void webCameraProperty(int propId, int value);
    void webCameraPropChanged(int propId, qreal value);
    void updateWebcamSettings();
    void focusNear1();
    void focusNear2();
    void focusNear3();
    void focusFar1();
    void focusFar2();
    void focusFar3();
    void cameraSettingsJustLoaded();
    // ---- display ----
    void displayRightClick();
    void switchDisplayTab();
    void displayTabShowLiveView();
    void displayTabShowCaptiured();
    void clearCache();
    void reloadReferenceImage();
    void centralize();
    void currentBlend(int blendMode);
    // ---- video player and import ----
    void togglePlayerPlayPause();
    void videoPlayerStop();
    void videoPlayerStepLeft();
    void videoPlayerStepRight();
    void videoScanProjectDir();
    void renderedVideoDirChanged(const QString &path);
    void launchVideoImport();
    void showVideoExtractorWarningDialog();
    // ---- keys and the web pane ----
    void key_Backspace();
    void key_Control();
    void key_Alt();
    void key_Shift();
    void key_ControlShift();
    void keysReleased();
    void key_MediaPlay();
    void key_MediaPause();
    void key_MediaTogglePlayPause();
    void key_MediaStop();
    void key_MediaRecord();
    void key_MediaNext();
    void key_MediaPrevious();
    void webPaneReload();
    void webPaneExpand();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void setUserIsInactive(bool v);
    qreal fitScale(qreal availWidth, qreal availHeight) const;
    void writeExportSizes();
    void storeChromakeyColor(const QColor &c);
    // first strip column whose HSL hue is hue, or -1
    int hueStripColumn(int hue) const;
    QString backgroundTargetName(const QString &sourcePath) const;
    void storeVideoEffectsString(const QString &text, bool notify);
    VideoEffects::StoreText effectStore();

    WebcamGlobalValues m_v;
    QVariantMap m_cameraSettings;
    PresetManager m_presets;
    QString m_presetsBaseDir;
    int m_presetCount = 0;
    QImage m_hueStrip;
    QBasicTimer m_cacheTimer;
    int m_lastCacheValue = 0;
    int m_cacheNoGrowthTicks = 0;
    QSizeF m_availSize { 800.0, 600.0 };
    bool m_recalculationPending = false;
    Deferral m_refitDeferral;
    // true while the live view is paused by the inactivity tick itself, so
    // that the tick never resumes a pause that a dialog or a job asked for
    bool m_pausedForInactivity = false;
};
