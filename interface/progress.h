/*
 * Offers QML a value and pixel pair for the current position and for both ends of a range. Writing
 * either half of a pair updates the other, and discretize can then put a handle back on the pixel
 * of its stored value. The range lock, the rewind switch and the total decide how a new current
 * value is limited. The millisecond count is a separate input that feeds the time parts and does
 * not touch the position.
 */
#pragma once

#include <QQuickItem>

// A one-dimensional position with an optional range, each value mirrored as an
// x coordinate within the item's width, so that QML handles drag in pixels
// while the model keeps whole numbers. Also splits a millisecond count into
// hours, minutes, seconds and milliseconds for time labels. Draws nothing.
class Progress : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool discrete READ discrete WRITE setDiscrete NOTIFY discreteChanged)
    Q_PROPERTY(bool autoRewind READ autoRewind WRITE setAutoRewind NOTIFY autoRewindChanged)
    Q_PROPERTY(bool lockInRange READ lockInRange WRITE setLockInRange NOTIFY lockInRangeChanged)
    Q_PROPERTY(qreal current READ current WRITE setCurrent NOTIFY currentChanged)
    Q_PROPERTY(qreal total READ total WRITE setTotal NOTIFY totalChanged)
    Q_PROPERTY(qreal currentX READ currentX WRITE setCurrentX NOTIFY currentXChanged)
    Q_PROPERTY(qreal rangeStart READ rangeStart WRITE setRangeStart NOTIFY rangeStartChanged)
    Q_PROPERTY(qreal rangeStartX READ rangeStartX WRITE setRangeStartX NOTIFY rangeStartXChanged)
    Q_PROPERTY(qreal rangeEnd READ rangeEnd WRITE setRangeEnd NOTIFY rangeEndChanged)
    Q_PROPERTY(qreal rangeEndX READ rangeEndX WRITE setRangeEndX NOTIFY rangeEndXChanged)
    Q_PROPERTY(int milliseconds READ milliseconds WRITE setMilliseconds NOTIFY millisecondsChanged)
    Q_PROPERTY(int mSeconds READ mSeconds NOTIFY hmsMilliSecondsChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY hmsSecondsChanged)
    Q_PROPERTY(int minutes READ minutes NOTIFY hmsMinutesChanged)
    Q_PROPERTY(int hours READ hours NOTIFY hmsHoursChanged)
    Q_PROPERTY(int currentPositionName READ currentPositionName NOTIFY currentPositionNameChanged)

public:
    // Names the handle that discretize moves; any other number leaves all three in place.
    enum HandlerTypes { HandlerCurrent, HandlerRangeStart, HandlerRangeEnd };
    Q_ENUM(HandlerTypes)

    explicit Progress(QQuickItem *parent = nullptr);

    bool discrete() const { return m_discrete; }
    void setDiscrete(bool value);
    bool autoRewind() const { return m_autoRewind; }
    void setAutoRewind(bool value);
    bool lockInRange() const { return m_lockInRange; }
    void setLockInRange(bool value);
    qreal current() const { return m_current; }
    void setCurrent(qreal value);
    qreal total() const { return m_total; }
    void setTotal(qreal value);
    qreal currentX() const { return m_currentX; }
    void setCurrentX(qreal x);
    qreal rangeStart() const { return m_rangeStart; }
    void setRangeStart(qreal value);
    qreal rangeStartX() const { return m_rangeStartX; }
    void setRangeStartX(qreal x);
    qreal rangeEnd() const { return m_rangeEnd; }
    void setRangeEnd(qreal value);
    qreal rangeEndX() const { return m_rangeEndX; }
    void setRangeEndX(qreal x);
    int milliseconds() const { return m_milliseconds; }
    void setMilliseconds(int value);
    int mSeconds() const { return m_mSeconds; }
    int seconds() const { return m_seconds; }
    int minutes() const { return m_minutes; }
    int hours() const { return m_hours; }
    int currentPositionName() const;

    // Needed because the x setters keep the raw pixel; recalculates just the x of the chosen
    // handle and leaves its value alone.
    Q_INVOKABLE void discretize(int handler);

public slots:
    // Recalculates the three x positions from the values and emits for each one, even if it did
    // not move.
    void goUpdate();
    void calculateTimes();

signals:
    void discreteChanged();
    void autoRewindChanged();
    void lockInRangeChanged();
    void currentChanged();
    void totalChanged();
    void currentXChanged();
    void rangeStartChanged();
    void rangeStartXChanged();
    void rangeEndChanged();
    void rangeEndXChanged();
    void millisecondsChanged();
    void hmsMilliSecondsChanged();
    void hmsSecondsChanged();
    void hmsMinutesChanged();
    void hmsHoursChanged();
    void currentPositionNameChanged();
    // Sent before m_current takes the limited value, so a handler that reads current still gets
    // the previous one.
    void reachedRangeStart();
    void reachedRangeEnd();
    // Sent when the lock is off and a new value equals the total, also before that value is
    // stored.
    void reachedEnd();
    void reachedStart();
    void secondsChanged();
    void minutesChanged();
    void hoursChanged();

private:
    qreal xOf(qreal value) const;
    // Rounds down to a whole value; `fallback` is returned while the item has no width.
    qreal valueOf(qreal x, qreal fallback) const;
    // Applies the range lock or the end rule, emitting their signals.
    qreal limited(qreal value);

    // Stored and announced; no calculation in this class reads it.
    bool m_discrete = false;
    // With the lock on, reaching the range end leads back to the range start; with it off,
    // reaching the total leads back to 0.
    bool m_autoRewind = false;
    bool m_lockInRange = false;
    qreal m_current = 0;
    // While this is 0, the x positions work out as 0.
    qreal m_total = 0;
    qreal m_currentX = 0;
    qreal m_rangeStart = 0;
    qreal m_rangeStartX = 0;
    qreal m_rangeEnd = 0;
    qreal m_rangeEndX = 0;
    int m_milliseconds = 0;
    int m_mSeconds = 0;
    int m_seconds = 0;
    int m_minutes = 0;
    int m_hours = 0;
};
