/*
 * Reads the shape and hot spot from the item's own QCursor, and replaces that cursor when a shape
 * differs from the last one set.
 */
#include "cursorshapearea.h"

#include <QCursor>

CursorShapeArea::CursorShapeArea(QQuickItem *parent)
    : QQuickItem(parent)
{ }

Qt::CursorShape CursorShapeArea::cursorShape() const
{
    return cursor().shape();
}

void CursorShapeArea::setCursorShape(Qt::CursorShape shape)
{
    if (m_lastShape == int(shape))
        return;
    setCursor(QCursor(shape));
    emit cursorShapeChanged();
    m_lastShape = int(shape);
}

QPoint CursorShapeArea::hotPoint() const
{
    return cursor().hotSpot();
}
