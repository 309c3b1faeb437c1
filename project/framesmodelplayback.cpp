/*
 * Plays the timeline from a list of visible rows. play() checks the state and starts a search for
 * hidden frames; when that pass completes, startPlaying finds its place in the list, sets the time
 * origin and arms the timer. From then on playbackTick skips overdue frames, lets moveIndex show
 * one and move on, and arms the next tick while m_playing holds. m_playPosition is an index into
 * m_playList, not a row, and due times are counted from m_playStartNs, so timer delays do not add
 * up.
 */
#include "framesmodel.h"

#include "base/globals.h"
#include "base/nl.h"
#include "projectlog.h"

#include <algorithm>
#include <cmath>
#include <utility>

void FramesModel::setTimelineFps(qreal value)
{
    // Cut to two decimals, not rounded: 23.976 becomes 23.97.
    m_timelineFps = std::trunc(value * 100) / 100;
    emit timelineFpsChanged();
    emit changed();
}

void FramesModel::setPlayDirection(int value)
{
    if (value == m_playDirection)
        return;
    m_playDirection = value;
    emit playDirectionChanged();
}

void FramesModel::setLoop(bool value)
{
    if (value == m_loop)
        return;
    m_loop = value;
    emit loopChanged();
    emit changed();
}

void FramesModel::setPendulum(bool value)
{
    if (value == m_pendulum)
        return;
    m_pendulum = value;
    emit pendulumChanged();
    emit changed();
}

void FramesModel::setFlipFlopRunning(bool value)
{
    m_flipFlopRunning = value;
    emit flipFlopRunningChanged();
}

void FramesModel::setPlayingCaptured(bool value)
{
    m_playingCaptured = value;
    emit playingCapturedChanged();
}

void FramesModel::setStartIndex(int value)
{
    if (value == m_startIndex)
        return;
    if (value < 0 || value > startIndexMax) {
        qCDebug(lcProject) << QStringLiteral("Wrong start index: %1").arg(value);
        return;
    }
    m_startIndex = value;
    emit startIndexChanged();
    emit changed();
}

void FramesModel::updateDuration()
{
    if (m_timelineFps <= 0) {
        qCDebug(lcProject) << "Unable start playing. Timeline Fps = 0";
        return;
    }
    // In milliseconds: 48 frames at 24 fps give 2000, and an interval of floor(41.67) = 41.
    // playbackPeriodNs falls back on the interval when there is no frame rate.
    m_duration = m_timelineRangeSize / m_timelineFps * 1000;
    emit durationChanged();
    if (m_timelineRangeSize > 0) {
        m_interval = std::floor(1000 / m_timelineFps);
        emit intervalChanged();
    }
}

void FramesModel::play()
{
    if (m_interval < 1) {
        stop();
        return;
    }
    if (m_timelineRangeSize > 0) {
        m_interval = std::floor(1000 / m_timelineFps);
        emit intervalChanged();
    }
    if (busy() || !m_loaded || m_frames.isEmpty() || m_future.isRunning()) {
        qCDebug(lcProject) << "FramesModel::begin - Not ready to start Timer";
        return;
    }
    // At or beyond an end of the range, playback starts over from the side the direction comes
    // from; strictly inside, it resumes at the current frame.
    if (m_currentIndex >= m_timelineRangeEnd || m_currentIndex <= m_timelineRangeStart) {
        m_playPosition = 0;
        if (m_playDirection == Nl::Forward)
            m_currentIndex = m_timelineRangeStart;
        else if (m_playDirection == Nl::Backward)
            m_currentIndex = m_timelineRangeEnd;
        emit currentIndexChanged();
    }
    m_paused = false;
    emit pausedChanged();
    m_fpsMeter.start(1000);
    if (ready()) {
        // Playing does not begin here: the completed pass fills m_playList and calls startPlaying.
        m_playList.clear();
        iterateFrames(Nl::ActSearchHiddenFrames, int(PassKind::Range), m_timelineRangeStart, m_timelineRangeEnd);
    } else {
        qCDebug(lcProject) << QStringLiteral(
            "Cannot start ram play: m_currentAction=%1, m_playing=%2, m_loaded=%3, m_frames.isEmpty()=%4")
                                  .arg(m_currentAction)
                                  .arg(m_playing ? 1 : 0)
                                  .arg(m_loaded ? 1 : 0)
                                  .arg(m_frames.isEmpty() ? 1 : 0);
    }
}

void FramesModel::startPlaying()
{
    // A hidden current frame is not in the list. With rows 4, 5, 8 and current row 6, playback
    // begins at position 0, or at 2 when it runs backward.
    m_playPosition = int(m_playList.indexOf(m_currentIndex));
    if (m_playPosition < 0)
        m_playPosition = m_playDirection == Nl::Backward && !m_playList.isEmpty() ? int(m_playList.size()) - 1 : 0;
    m_playing = true;
    emit playingChanged();
    m_playStartNs = playbackNowNs();
    m_tickNumber = 0;
    m_firstTick = true;
    // Set before arming, so that armPlaybackTimer sees no change of rate and keeps the origin.
    m_playPeriodNs = playbackPeriodNs();
    armPlaybackTimer();
}

qint64 FramesModel::playbackNowNs() const
{
    return m_playbackClock ? m_playbackClock() : m_playClock.nsecsElapsed();
}

// Nanoseconds per frame: 25 fps give 40 000 000.
double FramesModel::playbackPeriodNs() const
{
    return m_timelineFps > 0 ? 1e9 / m_timelineFps : m_interval * 1e6;
}

void FramesModel::armPlaybackTimer()
{
    const double periodNs = playbackPeriodNs();
    if (periodNs != m_playPeriodNs) {
        // A new frame rate counts from the last tick, not from the start.
        m_playStartNs += std::llround(double(m_tickNumber) * m_playPeriodNs);
        m_tickNumber = 0;
        m_playPeriodNs = periodNs;
    }
    ++m_tickNumber;
    const qint64 nowNs = playbackNowNs();
    // Counted from the origin, so rounding does not add up: at 24 fps the third tick is due at 125
    // ms, not at 3 × 42 = 126.
    const qint64 dueNs = m_playStartNs + std::llround(double(m_tickNumber) * periodNs);
    // Rounded up: a tick never comes before its due time, and is late by less
    // than a millisecond plus the timer's own delay.
    const qint64 leftNs = std::max<qint64>(dueNs - nowNs, 0);
    m_playTimer.start(int((leftNs + 999999) / 1000000));
}

void FramesModel::playbackTick()
{
    // The first frame shows however long playback took to get going (the
    // first pictures to load, say); the schedule starts from it.
    const qint64 nowNs = playbackNowNs();
    if (std::exchange(m_firstTick, false) && nowNs - m_playStartNs > 2 * m_playPeriodNs)
        m_playStartNs = nowNs - std::llround(m_playPeriodNs);
    // A late tick skips the frames whose time has passed and shows the one
    // due now: the pictures keep to the clock instead of slipping behind it.
    const qint64 dueTick = m_playPeriodNs > 0 ? qint64(double(nowNs - m_playStartNs) / m_playPeriodNs) : m_tickNumber;
    // With a period of 40 ms, tick 5 arriving at 290 ms finds tick 7 due: two frames are skipped
    // and the next is shown.
    while (m_tickNumber < dueTick && skipFrame())
        ++m_tickNumber;
    moveIndex();
    if (m_playing)
        armPlaybackTimer();
}

// Moves on without showing. False means that the current position is to be shown or that playback
// can't go on now, and it ends the loop in playbackTick.
bool FramesModel::skipFrame()
{
    if (busy() || !m_loaded || m_playList.isEmpty() || m_flipFlopRunning)
        return false;
    const int position = m_playPosition;
    const int direction = m_playDirection;
    if (advancePlayPosition())
        return true;
    // The last frame of a playback that ends is shown, not skipped.
    m_playPosition = position;
    m_playDirection = direction;
    return false;
}

bool FramesModel::advancePlayPosition()
{
    if (m_playDirection == Nl::Forward)
        ++m_playPosition;
    else if (m_playDirection == Nl::Backward)
        --m_playPosition;
    if (m_playPosition >= 0 && m_playPosition < m_playList.size())
        return true;
    if (!m_loop)
        return false;
    // A pendulum shows the frame at each turn twice: positions 0, 1, 2 go on as 2, 1, 0 and then
    // 0, 1, 2.
    if (m_pendulum && m_playDirection == Nl::Forward) {
        m_playDirection = Nl::Backward;
        m_playPosition = int(m_playList.size()) - 1;
    } else if (m_pendulum && m_playDirection == Nl::NoDirection) {
        return false;
    } else {
        m_playPosition = 0;
        m_playDirection = Nl::Forward;
    }
    return true;
}

void FramesModel::moveIndex()
{
    if (busy() || !m_loaded || m_frames.isEmpty() || m_playList.isEmpty()) {
        if (m_playList.isEmpty())
            qCDebug(lcProject) << "jump indexes list is empty";
        return;
    }
    if (m_flipFlopRunning) {
        stop();
        return;
    }
    // The rows are in ascending order, so the two ends suffice to tell that the range no longer
    // covers the list.
    if (m_playList.first() < m_timelineRangeStart || m_playList.last() > m_timelineRangeEnd) {
        if (m_playing)
            stop();
        return;
    }
    if (m_playPosition >= 0 && m_playPosition < m_playList.size() && rowInList(m_playList.at(m_playPosition))) {
        m_currentIndex = m_playList.at(m_playPosition);
        if (m_playDirection == Nl::Forward || m_playDirection == Nl::Backward) {
            emit currentIndexChanged();
            ++m_shownFrames;
        }
    } else {
        stop();
        return;
    }
    // Shown first, moved on afterwards: between ticks m_playPosition names the next frame, and
    // stop() runs once the last has been shown.
    if (!advancePlayPosition())
        stop();
}

void FramesModel::stop()
{
    m_fpsMeter.stop();
    m_playTimer.stop();
    m_paused = true;
    m_playing = false;
    m_playPosition = 0;
    // Leaves the pointed guid on the frame last shown.
    if (rowInList(m_currentIndex))
        setPointedGuid(m_frames.at(m_currentIndex).guid);
    emit pausedChanged();
    emit playingChanged();
}

void FramesModel::setActualFps()
{
    // A second without a shown frame keeps the last rate. Until playback is
    // stopped the meter goes on: a busy second (a slow start on a loaded
    // machine, a stall) must not leave the rate standing for the rest of it.
    if (m_shownFrames == 0) {
        if (m_paused)
            m_fpsMeter.stop();
        return;
    }
    // play() starts the meter with 1000 ms, so the count is already frames per second.
    m_actualFps = m_shownFrames;
    m_shownFrames = 0;
    emit actualFpsChanged();
}

void FramesModel::rewind()
{
    // Without a direction there is no starting side, so the index stays and no signal goes out.
    m_playPosition = 0;
    if (m_playDirection == Nl::Forward)
        m_currentIndex = m_timelineRangeStart;
    else if (m_playDirection == Nl::Backward)
        m_currentIndex = m_timelineRangeEnd;
    else
        return;
    emit currentIndexChanged();
}
