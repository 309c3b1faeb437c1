/*
 * Draws an arc whose length follows a value: setValue turns the value into a span and asks for a
 * repaint, and paint strokes that span inside a rectangle inset from the item's edges.
 */
#include "cyclobar.h"

#include <QPainter>

namespace {
constexpr int penWidth = 3;
// Sixteenths of a degree per percent of a turn.
constexpr double spanPerPercent = 57.6;
} // namespace

CycloBar::CycloBar(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_pen(m_color, penWidth)
{
    setFlag(ItemHasContents, true);
    setAntialiasing(true);
    setSmooth(true);
    setWidth(120);
    setHeight(120);
}

void CycloBar::setColor(const QColor &color)
{
    m_color = color;
    m_pen = QPen(m_color, penWidth);
    emit colorChanged();
}

void CycloBar::setValue(int value)
{
    m_value = (value < 0 || value > 100) ? 0 : value;
    emit valueChanged();
    // Value 25 gives -1440, a quarter turn clockwise; a value outside 0..100 counts as 0.
    m_span = -qRound(m_value * spanPerPercent);
    update();
}

void CycloBar::setSize(int size)
{
    m_size = size;
}

void CycloBar::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(m_pen);
    const QRect rect(m_size, m_size, int(width()) - 2 * m_size, int(height()) - 2 * m_size);
    painter->drawArc(rect, m_span - 30, m_span);
}
