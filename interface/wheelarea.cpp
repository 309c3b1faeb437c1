#include "wheelarea.h"

#include <QWheelEvent>

#include <cstdlib>

WheelArea::WheelArea(QQuickItem *parent)
    : QQuickItem(parent)
{ }

void WheelArea::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Only one orientation per event, as a wheel turns: a diagonal touch-pad
    // swipe counts by its stronger direction.
    if (delta.y() != 0 && std::abs(delta.y()) >= std::abs(delta.x())) {
        emit verticalWheel(delta.y());
        event->accept();
    } else if (delta.x() != 0) {
        emit horizontalWheel(delta.x());
        event->accept();
    } else {
        event->ignore();
    }
}
