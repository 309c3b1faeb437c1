/*
 * Turns a list of numbers into vertical bars with a square cap, scaled against the list's last
 * entry. The setters store data, colours and coefficient under one mutex, and paint() copies them
 * out under it, so the list cannot change while it is drawn. The running flag gates both ends:
 * while it is off, new data is dropped and nothing is drawn.
 */
#include "histogram.h"

#include <QPainter>

Histogram::Histogram(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setClip(true);
    setFlag(QQuickItem::ItemHasContents, true);
}

void Histogram::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
}

QColor Histogram::bodyColor() const
{
    QMutexLocker locker(&m_mutex);
    return m_bodyColor;
}

void Histogram::setBodyColor(const QColor &color)
{
    QMutexLocker locker(&m_mutex);
    m_bodyColor = color;
    m_capColor = color.darker(200);
}

QVariantList Histogram::histogramData() const
{
    QMutexLocker locker(&m_mutex);
    return m_data;
}

void Histogram::setHistogramData(const QVariantList &data)
{
    if (!m_running)
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_data = data;
    }
    update();
}

qreal Histogram::maxCoeff() const
{
    QMutexLocker locker(&m_mutex);
    return m_maxCoeff;
}

void Histogram::setMaxCoeff(qreal coeff)
{
    {
        QMutexLocker locker(&m_mutex);
        // Kept within 0.05 to 1, so paint() cannot divide by zero through it: 0 becomes 0.05 and 3
        // becomes 1.
        m_maxCoeff = coeff > 1.0 ? 1.0 : (coeff <= 0.05 ? 0.05 : coeff);
    }
    update();
    emit maxCoeffChanged();
}

void Histogram::paint(QPainter *painter)
{
    QVariantList data;
    QColor body;
    QColor cap;
    qreal coeff = 1.0;
    {
        QMutexLocker locker(&m_mutex);
        data = m_data;
        body = m_bodyColor;
        cap = m_capColor;
        coeff = m_maxCoeff;
    }
    if (!m_running || data.size() < 2)
        return;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);

    const qreal h = height();
    const qreal bw = width() / 256.0;
    bool ok = false;
    const qreal maximum = data.last().toDouble(&ok);
    if (!ok || !(maximum > 0))
        return;
    // A coefficient below 1 magnifies the bars: with height 100, maximum 0.2 and coefficient 0.5,
    // top is 0.1 and a value of 0.05 gives a bar 50 high. Bars taller than the item are cut off by
    // its clip.
    const qreal top = maximum * coeff;
    for (int i = 0; i < data.size() - 1; ++i) {
        const qreal v = data.at(i).toDouble(&ok);
        if (!ok)
            continue;
        const qreal bh = h * v / top;
        painter->fillRect(QRectF(bw * i, h - bh, bw, bh), body);
        painter->fillRect(QRectF(bw * i, h - bh, bw, bw), cap);
    }
}
