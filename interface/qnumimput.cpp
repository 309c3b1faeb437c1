/*
 * Clamps a number to two non-negative bounds: the bound and value setters store raw input until
 * QML has built the item, then componentComplete() sends it through the same setters again so that
 * the limits take effect, and later steps and restores are clamped by setValue().
 */
#include "qnumimput.h"

#include <algorithm>

QNumImput::QNumImput(QQuickItem *parent)
    : QQuickItem(parent)
{ }

qreal QNumImput::bounded(qreal value) const
{
    return std::max(m_minimum, std::min(value, m_maximum));
}

void QNumImput::componentComplete()
{
    QQuickItem::componentComplete();
    const qreal maximum = m_maximum;
    const qreal minimum = m_minimum;
    // Zeroed so that setMaximum() does not raise the maximum to an unchecked minimum: with maximum
    // 10 and minimum 20, both end at 10.
    m_minimum = 0;
    setMaximum(maximum);
    setMinimum(minimum);
    setValue(m_value);
}

void QNumImput::setMaximum(qreal value)
{
    if (!isComponentComplete()) {
        m_maximum = value;
        emit maximumChanged();
        return;
    }
    m_maximum = std::max({ value, m_minimum, 0.0 });
    emit maximumChanged();
}

void QNumImput::setMinimum(qreal value)
{
    if (!isComponentComplete()) {
        m_minimum = value;
        emit minimumChanged();
        return;
    }
    m_minimum = std::max(std::min(value, m_maximum), 0.0);
    emit minimumChanged();
}

void QNumImput::setValue(qreal value)
{
    if (!isComponentComplete()) {
        m_value = value;
        emit valueChanged();
        return;
    }
    m_value = bounded(value);
    emit valueChanged();
}

void QNumImput::setDefaultValue(qreal value)
{
    m_defaultValue = value;
    emit defaultValueChanged();
}

void QNumImput::setStep(qreal value)
{
    m_step = value;
    emit stepChanged();
}

void QNumImput::restoreDefaults()
{
    setValue(m_defaultValue);
}

void QNumImput::refresh()
{ }

void QNumImput::increase()
{
    setValue(m_value + m_step);
    // Comes after valueChanged(), so a handler already reads the clamped value.
    emit valueChangedManually();
}

void QNumImput::decrease()
{
    setValue(m_value - m_step);
    emit valueChangedManually();
}
