/*
 * Converts between values and pixels and keeps the two sides in step. Setting a value recalculates
 * its x, and setting an x recalculates its value, rounded down. The current value also passes
 * through limited, which applies the range or end rule. A change of width or total runs goUpdate,
 * which takes the values as the truth and moves the x positions.
 */
#include "progress.h"

#include "base/nl.h"

#include <cmath>

Progress::Progress(QQuickItem *parent)
    : QQuickItem(parent)
{
    connect(this, &QQuickItem::widthChanged, this, &Progress::goUpdate, Qt::UniqueConnection);
    connect(this, &Progress::millisecondsChanged, this, &Progress::calculateTimes, Qt::UniqueConnection);
}

void Progress::setDiscrete(bool value)
{
    m_discrete = value;
    emit discreteChanged();
}

void Progress::setAutoRewind(bool value)
{
    if (m_autoRewind == value)
        return;
    m_autoRewind = value;
    emit autoRewindChanged();
}

void Progress::setLockInRange(bool value)
{
    m_lockInRange = value;
    emit lockInRangeChanged();
}

// With a width of 400 and a total of 200, value 50 lies at x 100; without a total everything lies
// at 0.
qreal Progress::xOf(qreal value) const
{
    return m_total > 0 ? width() * value / m_total : 0;
}

qreal Progress::valueOf(qreal x, qreal fallback) const
{
    // Avoids a division by zero: an item without width cannot place an x, so the old value is
    // kept.
    if (width() == 0)
        return fallback;
    // The x of a whole value, divided back, can land a hair below it; a
    // millionth of a value is far below a pixel, so it is not a real drag.
    return std::floor(x * m_total / width() + 1e-6);
}

// The bounds themselves count as reached: with a range of 10..20, value 20 emits reachedRangeEnd
// and stays 20, or becomes 10 with auto-rewind.
qreal Progress::limited(qreal value)
{
    if (m_lockInRange) {
        if (value <= m_rangeStart) {
            emit reachedRangeStart();
            return m_rangeStart;
        }
        if (value >= m_rangeEnd) {
            emit reachedRangeEnd();
            return m_autoRewind ? m_rangeStart : m_rangeEnd;
        }
        return value;
    }
    if (value == m_total) {
        emit reachedEnd();
        if (m_autoRewind)
            return 0;
    }
    return value;
}

void Progress::setCurrent(qreal value)
{
    // Limiting comes before the comparison, so setting the range end again signals once more
    // although current stays the same.
    value = limited(value);
    if (value == m_current)
        return;
    m_current = value;
    emit currentChanged();
    m_currentX = xOf(m_current);
    emit currentXChanged();
}

void Progress::setTotal(qreal value)
{
    m_total = value;
    emit totalChanged();
    // The handles would otherwise stay at the pixels of the old total.
    goUpdate();
}

// The x stays where it was dragged while the value snaps: at width 400 and total 200, x 103 gives
// 51, and discretize can then move the handle to 102.
void Progress::setCurrentX(qreal x)
{
    m_currentX = x;
    emit currentXChanged();
    m_current = limited(valueOf(x, m_current));
    emit currentChanged();
}

void Progress::setRangeStart(qreal value)
{
    m_rangeStart = value;
    emit rangeStartChanged();
    m_rangeStartX = xOf(m_rangeStart);
    emit rangeStartXChanged();
}

void Progress::setRangeStartX(qreal x)
{
    m_rangeStartX = x;
    emit rangeStartXChanged();
    m_rangeStart = valueOf(x, m_rangeStart);
    emit rangeStartChanged();
    // Pulls the current value inside the changed range: with a range of 30..50, a current of 20
    // becomes 30.
    if (m_lockInRange)
        setCurrent(m_current);
}

void Progress::setRangeEnd(qreal value)
{
    m_rangeEnd = value;
    emit rangeEndChanged();
    m_rangeEndX = xOf(m_rangeEnd);
    emit rangeEndXChanged();
}

void Progress::setRangeEndX(qreal x)
{
    m_rangeEnd = valueOf(x, m_rangeEnd);
    emit rangeEndChanged();
    m_rangeEndX = x;
    emit rangeEndXChanged();
    if (m_lockInRange)
        setCurrent(m_current);
}

void Progress::setMilliseconds(int value)
{
    m_milliseconds = value;
    emit millisecondsChanged();
}

int Progress::currentPositionName() const
{
    return Nl::UndefinedPosition;
}

void Progress::discretize(int handler)
{
    switch (handler) {
    case HandlerRangeStart:
        m_rangeStartX = xOf(m_rangeStart);
        emit rangeStartXChanged();
        break;
    case HandlerRangeEnd:
        m_rangeEndX = xOf(m_rangeEnd);
        emit rangeEndXChanged();
        break;
    case HandlerCurrent:
        m_currentX = xOf(m_current);
        emit currentXChanged();
        break;
    default:
        break;
    }
}

void Progress::goUpdate()
{
    m_currentX = xOf(m_current);
    emit currentXChanged();
    m_rangeStartX = xOf(m_rangeStart);
    emit rangeStartXChanged();
    m_rangeEndX = xOf(m_rangeEnd);
    emit rangeEndXChanged();
}

// The four parts are stored before the first signal, so a handler reads a matching set: 3723004
// gives 1 h, 2 min, 3 s and 4 ms. Hours do not wrap at 24.
void Progress::calculateTimes()
{
    const int s = m_milliseconds / 1000;
    m_mSeconds = m_milliseconds % 1000;
    m_seconds = s % 60;
    m_minutes = (s / 60) % 60;
    m_hours = s / 3600;
    emit hmsMilliSecondsChanged();
    emit hmsSecondsChanged();
    emit hmsMinutesChanged();
    emit hmsHoursChanged();
}
