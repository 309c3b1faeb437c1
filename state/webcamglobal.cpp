/*
 * Keeps the application's shared settings in one struct, m_v, behind setters that clamp or refuse
 * values, bring dependent fields into line and announce changes through signals. Changes to the
 * frame or coordinate size lead to recalculateScales() unless the live view is paused. Effect
 * texts go through the sanitizer before they are stored. The setters take no lock, so another
 * thread obtains its copy through snapshotFrom(), which lets the object's own thread make it.
 */
#include "webcamglobal.h"

#include "base/nl.h"
#include "base/pooljob.h"

#include <QDebug>
#include <QLinearGradient>
#include <QPainter>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace {

// Zoom factors drop an exact 0 (a slider that has not settled yet) and keep
// the rest within 0.1..3.0.
bool zoomValue(qreal v, qreal &out)
{
    // A refused value leaves out untouched, so the setters can pass the member itself and emit
    // only when true comes back.
    if (v == 0.0 || std::isnan(v))
        return false;
    out = v > 3.0 ? 3.0 : (v <= commonMinScaleFactor ? commonMinScaleFactor : v);
    return true;
}

qreal boundScale(qreal v, qreal lowest, qreal highest)
{
    // Unlike zoomValue(), this does not refuse zero but raises it to the lowest value.
    return v > highest ? highest : (v <= lowest ? lowest : v);
}

} // namespace

// Applied by WG_PROPERTIES to each property row; it keeps just the name, scope and Chg of a row,
// and its trailing comma separates the table's elements.
#define WG_INFO(T, name, S, N, Sig, Def, Kind, Chg, Sc) { #name, WebcamGlobal::Scope::Sc, Chg },

const std::vector<WebcamGlobal::PropertyInfo> &WebcamGlobal::propertyTable()
{
    static const std::vector<PropertyInfo> table { WG_PROPERTIES(WG_INFO) };
    return table;
}

WebcamGlobal::WebcamGlobal(QObject *parent)
    : QObject(nullptr)
{
    m_v.blendName = getBlendName(Nl::NoBlend);

    // The maps are derived from the default colours, so that colour and components agree before
    // any setter has run.
    const QColor key = m_v.chromakeyColor;
    m_v.chromakeyColorValue = { { QStringLiteral("kill"), 80 }, { QStringLiteral("feather"), 12 },
        { QStringLiteral("hue"), key.hslHue() }, { QStringLiteral("shift"), 0 },
        { QStringLiteral("saturation"), key.hslSaturation() }, { QStringLiteral("lightness"), key.lightness() } };

    const QColor dropper = m_v.eyedropperColor;
    m_v.eyedropperColorValue
        = { { QStringLiteral("name"), dropper.name().toUpper() }, { QStringLiteral("r"), dropper.red() },
              { QStringLiteral("g"), dropper.green() }, { QStringLiteral("b"), dropper.blue() } };

    // The chroma slider of the interface draws the same gradient, so a strip
    // column is a slider position.
    m_hueStrip = QImage(360, 3, QImage::Format_RGB32);
    // The stops lie 45 columns apart, so 0.25 falls on column 90. The first and last stops share
    // one colour, which closes the hue circle at the ends of the strip.
    QLinearGradient gradient(0, 1, 360, 1);
    gradient.setColorAt(0.0, QColor(0x7b, 0x53, 0xfe));
    gradient.setColorAt(0.125, QColor(0x00, 0xaf, 0xff));
    gradient.setColorAt(0.25, QColor(0x00, 0xd8, 0x7f));
    gradient.setColorAt(0.375, QColor(0x00, 0xff, 0x01));
    gradient.setColorAt(0.5, QColor(0x7b, 0xab, 0x00));
    gradient.setColorAt(0.625, QColor(0xfe, 0x4f, 0x00));
    gradient.setColorAt(0.75, QColor(0xfe, 0x22, 0x80));
    gradient.setColorAt(0.875, QColor(0xff, 0x00, 0xfd));
    gradient.setColorAt(1.0, QColor(0x7b, 0x53, 0xfe));
    QPainter painter(&m_hueStrip);
    painter.fillRect(m_hueStrip.rect(), gradient);
    painter.end();

    // The object joins its parent only now, when its values and the hue strip are complete.
    setParent(parent);
    connect(this, &WebcamGlobal::connectedCamIndexChanged, this, &WebcamGlobal::updateCoordSystemSize);
}

WebcamGlobal::~WebcamGlobal()
{
    m_cacheTimer.stop();
}

WebcamGlobalValues WebcamGlobal::snapshot() const
{
    WebcamGlobalValues values = m_v;
    // The getter's result replaces the field copied with the struct.
    values.webpSettings = webpSettings();
    return values;
}

WebcamGlobalValues WebcamGlobal::snapshotFrom(WebcamGlobal *global)
{
    // The direct call is required and not a shortcut: a blocking queued call into the caller's own
    // thread would deadlock.
    if (QThread::currentThread() == global->thread())
        return global->snapshot();
    WebcamGlobalValues values;
    // Published both ways, as Qt's blocking hand-over is invisible to ThreadSanitizer.
    auto call = [global, &values] {
        values = global->snapshot();
        PoolJob::handOver();
    };
    // Blocks until the lambda has run, which keeps its reference to the local values valid. The
    // thread of global must be running its event loop, or the caller waits for good.
    QMetaObject::invokeMethod(global, PoolJob::Queued<decltype(call)>(std::move(call)), Qt::BlockingQueuedConnection);
    PoolJob::takeOver();
    return values;
}

// ---- camera and live view ---------------------------------------------------------

void WebcamGlobal::setConnected(const bool &v)
{
    m_v.connected = v;
    emit connectedChanged();
    // Losing the camera also switches the focus frame off; connecting again does not bring it
    // back.
    if (!v) {
        m_v.focusFrameOn = false;
        emit focusFrameOnChanged();
    }
}

void WebcamGlobal::setPaused(const bool &v)
{
    // Cleared even if the paused state stays the same, so an explicit request always ends a pause
    // made for inactivity.
    m_pausedForInactivity = false;
    if (v != m_v.paused) {
        // The live view can only be resumed while the capture scene shows it.
        if (v || m_v.currentActiveTab == Nl::CaptureTab)
            m_v.paused = v;
        // Also emitted when resuming was refused, so that a control which already shows "running"
        // reads the real state again.
        emit pausedChanged();
    }
    setUserIsInactive(false);
}

void WebcamGlobal::setUserIsInactive(bool v)
{
    m_v.userIsInactive = v;
    emit userIsInactiveChanged();
}

void WebcamGlobal::setFps(const qreal &v)
{
    if (std::trunc(m_v.fps) == v)
        return;
    // Only whole rates are kept: 29.97 becomes 29.
    m_v.fps = std::trunc(v);
    emit fpsChanged();
}

void WebcamGlobal::setWidth(const int &v)
{
    m_v.width = v;
    emit widthChanged();
    emit scaledSizeChanged();
    // While paused, the new size is stored and announced but the scales stay as they are.
    if (!m_v.paused)
        recalculateScales();
}

void WebcamGlobal::setHeight(const int &v)
{
    m_v.height = v;
    emit heightChanged();
    emit scaledSizeChanged();
    if (!m_v.paused)
        recalculateScales();
}

int WebcamGlobal::scaledWidth() const
{
    return toIntSaturated(m_v.width * m_v.displayScale);
}

int WebcamGlobal::scaledHeight() const
{
    return toIntSaturated(m_v.height * m_v.displayScale);
}

void WebcamGlobal::setDisplayScale(const qreal &v)
{
    // The negated test refuses zero, negative values and NaN alike.
    if (v == m_v.displayScale || !(v > 0))
        return;
    m_v.displayScale = v;
    emit displayScaleChanged();
    emit scaledSizeChanged();
}

void WebcamGlobal::setCoordSystemWidth(const qreal &v)
{
    if (!(v > 0) || v == m_v.coordSystemWidth)
        return;
    m_v.coordSystemWidth = v;
    emit coordSystemWidthChanged();
    if (!m_v.paused)
        recalculateScales();
}

void WebcamGlobal::setCoordSystemHeight(const qreal &v)
{
    // Unlike the width, an equal height is not filtered out, so writing it again still
    // recalculates the scales.
    if (!(v > 0))
        return;
    m_v.coordSystemHeight = v;
    emit coordSystemHeightChanged();
    if (!m_v.paused)
        recalculateScales();
}

void WebcamGlobal::setCamScaleFactor(const qreal &v)
{
    if (zoomValue(v, m_v.camScaleFactor))
        emit camScaleFactorChanged();
}

void WebcamGlobal::setPowerFactor(const int &v)
{
    // Values outside 20 to 500 are ignored, not clamped, and no signal is sent.
    if (v < 20 || v > 500)
        return;
    m_v.powerFactor = v;
    emit powerFactorChanged();
}

bool WebcamGlobal::cameraPanModeOn() const
{
    return true;
}

void WebcamGlobal::setCameraPanModeOn(const bool &v)
{
    m_v.cameraPanModeOn = v;
    emit cameraPanModeOnChanged();
}

void WebcamGlobal::setInactivityMaximum(const int &v)
{
    if (v < 5 || v > 180)
        return;
    m_v.inactivityMaximum = v;
    emit inactivityMaximumChanged();
    // The count starts again, so that time already elapsed is not held against the new limit.
    setInactivityElapsed(0);
}

void WebcamGlobal::setDigitalExposure(const int &v)
{
    m_v.digitalExposure = std::max(std::min(v, digitalExposureMax), digitalExposureMin);
    emit digitalExposureChanged();
    emit changed();
}

// ---- capture, crop and frame files ------------------------------------------------------

void WebcamGlobal::setSoundsOn(const bool &v)
{
    m_v.soundsOn = v;
    emit soundsOnChanged();
    // beepWhenCaptured() combines both switches, so its readers have to be told when the sounds
    // change. The user's own choice for the beep survives muting.
    emit beepWhenCapturedChanged();
}

bool WebcamGlobal::beepWhenCaptured() const
{
    return m_v.soundsOn && m_v.beepWhenCaptured;
}

void WebcamGlobal::setBeepWhenCaptured(const bool &v)
{
    m_v.beepWhenCaptured = v;
    emit beepWhenCapturedChanged();
}

void WebcamGlobal::setGrayscale(const bool &v)
{
    if (v == m_v.grayscale)
        return;
    m_v.grayscale = v;
    emit grayscaleChanged();
    emit changed();
    // Turning grayscale on ends colour picking; turning it off does not restore the eyedropper.
    if (v) {
        m_v.eyedropperOn = false;
        emit eyedropperOnChanged();
    }
}

void WebcamGlobal::setResize(const bool &v)
{
    if (v == m_v.resize)
        return;
    m_v.resize = v;
    emit resizeChanged();
    emit changed();
    if (!m_v.paused)
        recalculateScales();
}

void WebcamGlobal::setCrop(const bool &v)
{
    m_v.crop = v;
    // Switched on before cropChanged goes out, so listeners find the area already on. Turning the
    // crop off leaves the area as it is.
    if (v)
        setCropAreaOn(true);
    emit cropChanged();
    emit changed();
}

namespace {
constexpr int cropAreaMinSide = 10;

// Bounds a written crop side; true when the value had to be bounded.
bool boundCropSide(int &side)
{
    // A side of 4 becomes 10 and returns true, which makes the callers give up the fixed
    // proportion.
    if (side > MaxFrameWidth) {
        side = MaxFrameWidth;
        return true;
    }
    if (side < cropAreaMinSide) {
        side = cropAreaMinSide;
        return true;
    }
    return false;
}
} // namespace

void WebcamGlobal::setCropAreaW(const int &v)
{
    int side = v;
    const bool bounded = boundCropSide(side);
    // The proportion is width divided by height, and 0 means that the sides are free. With 2.0, a
    // width of 400 sets the height to 200. The other side has to be derived before a bounded value
    // resets the proportion below: at 0.5, a width of 4 is raised to 10, the height becomes 20,
    // and only then is the proportion dropped.
    if (m_v.cropAreaProportion != 0.0) {
        m_v.cropAreaH = toIntSaturated(side / m_v.cropAreaProportion);
        emit cropAreaHChanged();
    }
    if (bounded) {
        m_v.cropAreaProportion = 0.0;
        emit cropAreaProportionChanged();
    }
    m_v.cropAreaW = side;
    // Called once both sides hold their new values.
    writeExportSizes();
    emit cropAreaWChanged();
    emit changed();
}

void WebcamGlobal::setCropAreaH(const int &v)
{
    int side = v;
    const bool bounded = boundCropSide(side);
    // The mirror image of the width setter: at 2.0, a height of 200 sets the width to 400.
    if (m_v.cropAreaProportion != 0.0) {
        m_v.cropAreaW = toIntSaturated(side * m_v.cropAreaProportion);
        emit cropAreaWChanged();
    }
    if (bounded) {
        m_v.cropAreaProportion = 0.0;
        emit cropAreaProportionChanged();
    }
    m_v.cropAreaH = side;
    writeExportSizes();
    emit cropAreaHChanged();
    emit changed();
}

void WebcamGlobal::setCropAreaProportion(const qreal &v)
{
    m_v.cropAreaProportion = v;
    emit cropAreaProportionChanged();
    // The width stays and the height follows it. Zero frees the sides and must not reach the
    // division.
    if (v != 0.0) {
        m_v.cropAreaH = toIntSaturated(m_v.cropAreaW / v);
        emit cropAreaHChanged();
    }
    // A width outside the permitted range cannot carry a proportion, so the sides are set free
    // again.
    if (m_v.cropAreaW < cropAreaMinSide || m_v.cropAreaW > MaxFrameWidth) {
        m_v.cropAreaProportion = 0.0;
        emit cropAreaProportionChanged();
    }
}

void WebcamGlobal::setCropAreaWScale(qreal v)
{
    m_v.cropAreaWScale = v;
    emit cropAreaScaleWChanged();
}

void WebcamGlobal::setCropAreaHScale(qreal v)
{
    m_v.cropAreaHScale = v;
    emit cropAreaScaleHChanged();
}

void WebcamGlobal::setFrameNameMask(const QString &v)
{
    // An empty mask is ignored and the previous one stays in force.
    if (v.isEmpty())
        return;
    m_v.frameNameMask = v;
    emit frameNameMaskChanged();
}

// ---- overlays, layers and onion skin ------------------------------------------------------

void WebcamGlobal::setMarginsOpacity(const qreal &v)
{
    if (v < 0 || v > 100 || v == m_v.marginsOpacity)
        return;
    // Cut to two decimals; the small bias keeps 0.29 from becoming 0.28
    // through its binary representation.
    m_v.marginsOpacity = std::floor(v * 100 + 1e-9) / 100;
    emit marginsOpacityChanged();
    emit changed();
}

void WebcamGlobal::setSafeAreaOn(const bool &v)
{
    m_v.safeAreaOn = v;
    emit safeAreaOnChanged();
    // One-way coupling: showing the safe area switches the crop area on, hiding it leaves the crop
    // area alone.
    if (v)
        setCropAreaOn(true);
}

void WebcamGlobal::setStackDepth(const int &v)
{
    if (v < 1 || v > onionSkinFramesMax || v == m_v.stackDepth)
        return;
    m_v.stackDepth = v;
    emit stackPastChanged();
    emit changed();
}

void WebcamGlobal::setBlend(const int &v)
{
    m_v.blend = v;
    emit blendChanged();
    // The name is derived from the mode and must be renewed with it. currentBlend goes out last,
    // when both are up to date.
    m_v.blendName = getBlendName(v);
    emit blendNameChanged();
    emit currentBlend(v);
}

void WebcamGlobal::setFlipFlop(const int &v)
{
    m_v.flipFlop = v;
    emit flipFlopTypeChanged();
    // Running is not set separately: any type other than NoFlipFlop counts as running.
    m_v.flipFlopRunning = v != Nl::NoFlipFlop;
    emit flipFlopRunningChanged();
}

void WebcamGlobal::setFlipFlopDuration(const int &v)
{
    // The limits are fields of m_v and not constants, so the same request can give different
    // results after they change.
    int duration = v;
    if (duration < m_v.flipMinDuration)
        duration = m_v.flipMinDuration;
    else if (duration > m_v.flipMaxDuration)
        duration = m_v.flipMaxDuration;
    m_v.flipFlopDuration = duration;
    emit flipFlopDurationChanged();
    emit changed();
}

void WebcamGlobal::setReferenceImageScale(const qreal &v)
{
    m_v.referenceImageScale = boundScale(v, referenceImageScaleMin, referenceImageScaleMax);
    emit referenceImageScaleChanged();
    emit changed();
}

void WebcamGlobal::setBackgroundPreviewScale(const qreal &v)
{
    m_v.backgroundPreviewScale = boundScale(v, commonMinScaleFactor, 3.0);
    emit backgroundPreviewScaleChanged();
    emit changed();
}

void WebcamGlobal::setForegroundOpacity(const qreal &v)
{
    m_v.foregroundOpacity = boundScale(v, 0.1, 1.0);
    emit foregroundOpacityChanged();
}

// ---- picture tools and filters ---------------------------------------------------------

void WebcamGlobal::setEyedropperOn(const bool &v)
{
    m_v.eyedropperOn = v;
    // The eyedropper and the mask tool exclude each other: turning one on switches the other off,
    // while turning one off leaves the other alone.
    if (v) {
        m_v.maskToolOn = false;
        emit maskToolOnChanged();
    }
    emit eyedropperOnChanged();
}

void WebcamGlobal::setMaskToolOn(const bool &v)
{
    m_v.maskToolOn = v;
    if (v) {
        m_v.eyedropperOn = false;
        emit eyedropperOnChanged();
    }
    emit maskToolOnChanged();
}

void WebcamGlobal::setMaskToolPos(const QPoint &v)
{
    if (v == m_v.maskToolPos)
        return;
    m_v.maskToolPos = v;
    emit maskToolPosChanged();
    // Both coordinates must be above zero, so a position such as (0, 5) hides the tool.
    m_v.maskToolVisible = v.x() > 0 && v.y() > 0;
    emit maskToolVisibleChanged();
}

void WebcamGlobal::setPostProcessing(const int &v)
{
    m_v.postProcessing = v;
    emit postProcessSettingsChanged();
    emit postProcessingChanged();
}

bool WebcamGlobal::hasPostProcessSettings() const
{
    return !m_v.postProcessSettings.isEmpty();
}

// ---- render and export ------------------------------------------------------------

void WebcamGlobal::setRenderFormatNameStr(const QString &v)
{
    m_v.renderFormatNameStr = v;
    emit renderFormatNameStrChanged();
    // applyPostProcessEffects() is computed when read and has no setter here, so its signal has to
    // be sent from the setters that can affect it.
    emit applyPostProcessEffectsChanged();
}

bool WebcamGlobal::applyPostProcessEffects() const
{
    return m_v.applyPostProcessEffects();
}

// The text reaches FFmpeg's filter-graph parser and comes from project files,
// so only what the effect table allows is ever stored.
void WebcamGlobal::setVideoEffectsString(const QString &v)
{
    m_v.videoEffectsString = sanitizeEffectString(Nl::cleanStr(v, false, false));
    emit videoEffectsStringChanged();
    emit changed();
    setVideoEffectsStringParsed();
    // Judged by the text that was stored, not by the one passed in: if the sanitizer drops
    // everything, the effects are switched off. The flag is set before the signal that makes
    // readers ask for it.
    m_v.effectsApplyFlag = !m_v.videoEffectsString.isEmpty();
    emit applyPostProcessEffectsChanged();
}

void WebcamGlobal::setVideoEffectsStringSilently(const QString &text)
{
    // Cleans the text like the notifying setter but sends no signal, and leaves the parsed copy
    // and the apply flag as they were.
    m_v.videoEffectsString = sanitizeEffectString(Nl::cleanStr(text, false, false));
}

void WebcamGlobal::setVideoEffectsStringParsed()
{
    m_v.videoEffectsStringParsed = m_v.videoEffectsString;
    emit videoEffectsStringParsedChanged();
}

void WebcamGlobal::setUpdateRAWImageType(const int &v)
{
    // Relies on these two being the lowest and highest of the accepted values; a new type must be
    // numbered between them.
    if (v < Nl::UpdateRAWCurrentOnly || v > Nl::UpdateRAWNone)
        return;
    m_v.updateRAWImageType = v;
    emit updateRAWImageTypeChanged();
}

// ---- player, import and RAM preview --------------------------------------------------------

void WebcamGlobal::setVideoScaleFactor(const qreal &v)
{
    if (zoomValue(v, m_v.videoScaleFactor))
        emit videoScaleFactorChanged();
}

void WebcamGlobal::setRamScaleFactor(const qreal &v)
{
    if (zoomValue(v, m_v.ramScaleFactor))
        emit ramScaleFactorChanged();
}

void WebcamGlobal::setVideoImportScale(const qreal &v)
{
    m_v.videoImportScale = boundScale(v, commonMinScaleFactor, 3.0);
    emit videoImportScaleChanged();
}

void WebcamGlobal::setTimelineFps(const qreal &v)
{
    const qreal cut = Nl::truncateDecimals(v, 100);
    if (cut == m_v.timelineFps)
        return;
    // Kept as a whole rate, so 24.5 is stored as 24.
    m_v.timelineFps = std::trunc(cut);
    emit timelineFpsChanged();
}

void WebcamGlobal::setRamPreviewWidth(const int &v)
{
    if (v == m_v.ramPreviewWidth || v <= 0)
        return;
    m_v.ramPreviewWidth = v;
    emit ramPreviewWidthChanged();
}

void WebcamGlobal::setRamCacheUsedPercent(const qreal &v)
{
    if (v == m_v.ramCacheUsedPercent)
        return;
    m_v.ramCacheUsedPercent = v;
    // Reaching zero marks the cache as empty; a later rise does not clear the mark here.
    if (v == 0.0) {
        m_v.emptyCache = true;
        emit emptyCacheChanged();
    }
    emit ramCacheUsedPercentChanged();
    // A running timer is left alone, so a stream of changes cannot keep pushing its next tick
    // back.
    if (!m_cacheTimer.isActive())
        m_cacheTimer.start(1000, this);
}

// ---- interface state and project metadata ------------------------------------------------

void WebcamGlobal::setProjectChanged(const bool &v)
{
    m_v.projectChanged = v;
    emit projectChangedChanged();
    // Sent on every write of false, even if nothing was marked as changed before.
    if (!v)
        emit saved();
}

void WebcamGlobal::setRightPanelPinned(const bool &v)
{
    if (v == m_v.rightPanelPinned)
        return;
    m_v.rightPanelPinned = v;
    emit rightPanelPinnedChanged();
    // Pinning also expands the panel and unpinning collapses it.
    m_v.rightPanelExpanded = v;
    emit rightPanelExpandedChanged();
}

bool WebcamGlobal::rightPanelExpanded() const
{
    // A pinned panel reads as expanded whatever the field says, so collapsing it while pinned
    // shows only if the pin is gone.
    return m_v.rightPanelPinned || m_v.rightPanelExpanded;
}

void WebcamGlobal::setRightPanelExpanded(const bool &v)
{
    m_v.rightPanelExpanded = v;
    emit rightPanelExpandedChanged();
}

void WebcamGlobal::setPrintScreenModeOn(const bool &)
{
    // The mode is retired: the keyboard toggle must never turn it on.
    m_v.printScreenModeOn = false;
    // Sent although the value stays false, so that a toggle which has already flipped reads it
    // again.
    emit printScreenModeOnChanged();
}
