/*
 * Keeps the option maps of the project and runs two periodic checks, one on RAM-cache growth and
 * one on user inactivity. WebP options pass through one normalizing function both when stored and
 * when read, so callers get a complete, bounded set. The cache check compares each reading with
 * the previous one and stops its own timer once growth has ceased. The inactivity check counts its
 * calls, pauses a connected live view at the limit and resumes it when the count has been set
 * back.
 */
#include "webcamglobal.h"

#include "base/nl.h"
#include "statelog.h"

#include <QTimerEvent>

// ---- post-processing settings ---------------------------------------------------------

QVariant WebcamGlobal::getPostProcessSetting(const QString &key, const QVariant &defaultVal) const
{
    // A missing key yields the given default, which is not stored.
    return m_v.postProcessSettings.value(key, defaultVal);
}

void WebcamGlobal::setPostProcessSetting(const QString &key, const QVariant &val)
{
    m_v.postProcessSettings.insert(key, val);
    emit postProcessSettingsChanged();
}

void WebcamGlobal::removePostProcessSetting(const QString &key)
{
    m_v.postProcessSettings.remove(key);
    emit postProcessSettingsChanged();
}

void WebcamGlobal::setPostProcessSettings(const QVariantMap &settings)
{
    m_v.postProcessSettings = settings;
    emit postProcessSettingsChanged();
}

// ---- animated WebP options ------------------------------------------------------------

namespace {

// Every option of the default table, each bounded to its range; keys that are
// no option are dropped.
QVariantMap normalizedWebp(const QVariantMap &settings)
{
    // Built from the table and not from the input, so even an empty map gives an entry for each
    // option.
    QVariantMap result;
    const auto options = Nl::defaultWebpOptions();
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        const WebpOptionRange &range = it.value();
        result.insert(it.key(), Nl::getIntFromMap(settings, it.key(), range.lowest, range.highest, range.defaultValue));
    }
    return result;
}

} // namespace

QVariantMap WebcamGlobal::webpSettings() const
{
    // Normalizes a copy, so reading leaves the stored map as it is.
    return normalizedWebp(m_v.webpSettings);
}

void WebcamGlobal::normalizeWebpSettings()
{
    m_v.webpSettings = normalizedWebp(m_v.webpSettings);
}

void WebcamGlobal::setWebpSetting(const QString &key, const QVariant &val)
{
    m_v.webpSettings.insert(key, val);
    // Runs over the whole map after the insert: a key that is no option disappears again here,
    // though both signals still go out.
    normalizeWebpSettings();
    emit webpSettingsChanged();
    emit changed();
}

void WebcamGlobal::setWebpSettings(const QVariantMap &settings)
{
    m_v.webpSettings = normalizedWebp(settings);
    emit webpSettingsChanged();
}

// ---- camera settings and frame metadata --------------------------------------------------

void WebcamGlobal::setCameraSettings(const QVariantMap &settings)
{
    m_cameraSettings = settings;
    emit changed();
}

QString WebcamGlobal::frameMetaProperty(const QString &name) const
{
    if (name.isEmpty() || !m_v.frameMeta.contains(name)) {
        qCDebug(lcState) << "Requested property" << name << "is empty";
        return {};
    }
    const QVariant value = m_v.frameMeta.value(name);
    if (!value.canConvert<QString>()) {
        qCDebug(lcState) << "Cannot convert" << name << "to a string";
        return {};
    }
    return value.toString();
}

QString WebcamGlobal::timeStamp() const
{
    return Nl::timeStamp();
}

// ---- RAM-cache growth watch -----------------------------------------------------------

void WebcamGlobal::checkCachePercentGrowing()
{
    // Compared as whole thousandths, rounded up: 12.3451 and 12.3459 both become 12346, so a rise
    // that small does not count as growth.
    const int value = toIntSaturated(std::ceil(m_v.ramCacheUsedPercent * 1000));
    m_v.cachingRightNow = value > m_lastCacheValue;
    // Also stored after a drop, so refilling a cache that was emptied counts as growth from the
    // lower level.
    m_lastCacheValue = value;
    emit cachingRightNowChanged();
}

void WebcamGlobal::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_cacheTimer.timerId())
        cacheGrowthTick();
    else
        QObject::timerEvent(event);
}

void WebcamGlobal::cacheGrowthTick()
{
    checkCachePercentGrowing();
    if (m_v.cachingRightNow) {
        m_cacheNoGrowthTicks = 0;
        return;
    }
    constexpr int noGrowthTicksMax = 8;
    // Eight ticks in a row without growth are tolerated and the ninth stops the timer. The counter
    // is then cleared so that a restarted timer gets the full allowance.
    if (++m_cacheNoGrowthTicks > noGrowthTicksMax) {
        m_cacheTimer.stop();
        m_cacheNoGrowthTicks = 0;
    }
}

// ---- inactivity ------------------------------------------------------------------------

void WebcamGlobal::checkUserInactivity()
{
    const bool onLiveView = m_v.currentActiveTab == Nl::CaptureTab && m_v.connected;
    // With the default maximum of 90, ninety calls raise the count from 0 to 90 and the next one
    // reports inactivity. The count then stays there until it is set lower from elsewhere.
    if (m_v.inactivityElapsed < m_v.inactivityMaximum) {
        m_v.inactivityElapsed += 1;
        setUserIsInactive(false);
        // Only a pause that this watch made is undone here; a dialog or a job
        // that paused the live view resumes it itself.
        if (onLiveView && m_v.paused && m_pausedForInactivity) {
            qCDebug(lcState) << "...and camera is OFF. UNpause";
            setPaused(false);
        }
        return;
    }
    setUserIsInactive(true);
    qCDebug(lcState) << "User is sleeping...";
    // A live view that is already paused is left alone and not marked, so this check does not
    // claim a pause made by others.
    if (onLiveView && !m_v.paused) {
        qCDebug(lcState) << "...and camera is ON. Pause";
        setPaused(true);
        // Set after setPaused(), so the mark stands even if that call changes the flag.
        m_pausedForInactivity = true;
    }
}
