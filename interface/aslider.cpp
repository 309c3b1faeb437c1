/*
 * Keeps an integer value and its pixel position in step, in both directions. After completion a
 * new value goes through applyValue(), which bounds it, signals it and then recomputes the handle;
 * a dragged handle enters at setCurrentX() and is turned into a value first. The setters of the
 * bounds only store their input until componentComplete() replays it in a fixed order.
 */
#include "aslider.h"

#include <QtMath>

#include <algorithm>
#include <cstdlib>

ASlider::ASlider(QQuickItem *parent)
    : QQuickItem(parent)
{ }

int ASlider::bounded(int value) const
{
    // Not std::clamp, which needs minimum <= maximum: bounds stored before completion may still be
    // crossed.
    if (value < m_minimum)
        return m_minimum;
    return std::min(value, m_maximum);
}

int ASlider::widthPx() const
{
    return qRound(width());
}

int ASlider::positionOf(int value) const
{
    const int span = std::abs(m_maximum - m_minimum);
    if (span == 0)
        return 0;
    return qRound(width() * std::abs(value - m_minimum) / span);
}

int ASlider::markerOf(int value) const
{
    const int span = m_maximum - m_minimum;
    // With no span to divide by, markers go to the right end, whereas positionOf() puts the handle
    // at 0.
    if (span < 1)
        return widthPx();
    return qRound(width() * (value - m_minimum) / span);
}

void ASlider::updateCurrentX()
{
    // The clamp holds the handle inside the item when the value lies past a bound: 80 over 0..50
    // at width 200 computes 320 and is cut to 200.
    m_currentX = std::clamp(positionOf(m_value), 0, std::max(0, widthPx()));
    emit currentXChanged();
}

void ASlider::updateDefaultX()
{
    if (width() <= 0)
        return;
    m_defaultX = markerOf(m_defaultValue);
    emit defaultXChanged();
}

void ASlider::updateRangeStartX()
{
    if (width() <= 0)
        return;
    m_rangeStartX = markerOf(m_rangeStartValue);
    emit rangeStartXChanged();
}

void ASlider::updateRangeEndX()
{
    if (width() <= 0)
        return;
    m_rangeEndX = markerOf(m_rangeEndValue);
    emit rangeEndXChanged();
}

void ASlider::updateMarkers()
{
    updateDefaultX();
    updateRangeStartX();
    updateRangeEndX();
}

void ASlider::applyValue(int value)
{
    m_value = bounded(value);
    // Handlers of valueChanged still read the old currentX, which is updated next.
    emit valueChanged();
    updateCurrentX();
}

void ASlider::setShift(int value)
{
    m_shift = value;
    emit shiftChanged();
}

void ASlider::componentComplete()
{
    QQuickItem::componentComplete();
    const int maximum = m_maximum;
    const int minimum = m_minimum;
    // Cleared so that the stored maximum is not judged against a minimum that is still unchecked.
    // setMinimum() then caps the minimum, so a written 20..10 becomes 10..10.
    m_minimum = 0;
    setMaximum(maximum);
    setMinimum(minimum);
    // Start before end: the end is floored at the start, which must be capped by the maximum
    // first.
    setRangeStartValue(m_rangeStartValue);
    setRangeEndValue(m_rangeEndValue);
    if (m_valueWritten)
        applyValue(m_value);
}

void ASlider::setMaximum(int value)
{
    if (!isComponentComplete()) {
        m_maximum = value;
        emit maximumChanged();
        return;
    }
    if (value < m_minimum && m_minimum > 0) {
        m_maximum = m_minimum;
        m_currentX = 0;
        emit currentXChanged();
    } else {
        m_maximum = value < 1 ? 0 : value;
        updateCurrentX();
    }
    updateMarkers();
    emit maximumChanged();
}

void ASlider::setMinimum(int value)
{
    if (!isComponentComplete()) {
        m_minimum = value;
        emit minimumChanged();
        return;
    }
    m_minimum = std::min(value, m_maximum);
    if (m_minimum < 1)
        m_minimum = 0;
    updateCurrentX();
    updateMarkers();
    emit minimumChanged();
}

void ASlider::setValue(int value)
{
    if (value == m_value)
        return;
    if (!isComponentComplete()) {
        m_value = value;
        m_valueWritten = true;
        emit valueChanged();
        return;
    }
    applyValue(value);
}

void ASlider::setDefaultValue(int value)
{
    m_defaultValue = value;
    emit defaultValueChanged();
    updateDefaultX();
}

void ASlider::setRangeStartValue(int value)
{
    m_rangeStartValue = std::clamp(value, 0, std::max(0, m_maximum));
    emit rangeStartValueChanged();
    // The start pushes the end along, while setRangeEndValue() stops at the start: from 20..40, a
    // start of 60 gives 60..60, but an end of 10 gives 20..20.
    if (m_rangeEndValue < m_rangeStartValue) {
        m_rangeEndValue = m_rangeStartValue;
        emit rangeEndValueChanged();
        updateRangeEndX();
    }
    updateRangeStartX();
}

void ASlider::setRangeEndValue(int value)
{
    m_rangeEndValue = std::max(std::min(value, m_maximum), m_rangeStartValue);
    emit rangeEndValueChanged();
    updateRangeEndX();
}

void ASlider::setDisplayMultiplyer(qreal value)
{
    m_displayMultiplyer = value;
    emit displayMultiplyerChanged();
}

void ASlider::setCurrentX(int x)
{
    if (width() <= 0)
        return;
    m_currentX = std::clamp(x, 0, widthPx());
    emit currentXChanged();
    // Tenths of a step, cut: a handle within the last twentieth before a
    // value's pixel already counts as that value.
    const int tenths = qRound(10.0 * m_currentX / width() * (m_maximum - m_minimum));
    const int value = m_minimum + tenths / 10;
    // At width 200 over 0..100, pixel 101 gives 505 tenths and so value 50. If that is new,
    // applyValue() snaps the handle to pixel 100; otherwise it stays at 101.
    if (value != m_value)
        applyValue(value);
}

void ASlider::setStep(int value)
{
    m_step = value;
    emit stepChanged();
}

void ASlider::restoreDefaults()
{
    if (m_defaultValue != m_value)
        applyValue(m_defaultValue);
}

void ASlider::refresh()
{
    updateCurrentX();
    updateMarkers();
}

void ASlider::increase()
{
    if (m_step != 0)
        applyValue(m_value + m_step);
    emit valueChangedManually();
}

void ASlider::decrease()
{
    if (m_step != 0)
        applyValue(m_value - m_step);
    emit valueChangedManually();
}
