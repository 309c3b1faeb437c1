/*
 * Setters store a value and refresh what is derived from it: a pen, the cut-up path or the dot
 * pictures. paint works from these prepared parts, laying dots over the paths and handle lines
 * over both. Dots are stamped from ready pictures where that matches the pen and are drawn with
 * the pen otherwise, so a change to the point pen has to be followed by makeDotPicture.
 */
#include "pathrenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Starts a new piece at each move. A curve takes three elements, its first control point and two
// data elements, so in a path of one move and one curve i jumps from 1 to 3 and the loop ends. A
// curve that lacks its data elements is dropped.
QList<QPainterPath> subpathsOf(const QPainterPath &path)
{
    QList<QPainterPath> subpaths;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || subpaths.isEmpty()) {
            subpaths.append(QPainterPath());
            subpaths.last().moveTo(e);
        } else if (e.isLineTo()) {
            subpaths.last().lineTo(e);
        } else if (e.isCurveTo() && i + 2 < count) {
            subpaths.last().cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    return subpaths;
}

bool isWhole(qreal v)
{
    return v == std::floor(v);
}

constexpr qreal minPathSize = 0.1;
constexpr qreal maxPathSize = 8.0;
constexpr int markerWidthPerPathWidth = 5;
constexpr int dotSteps = 4;
// Larger dots are few on screen and their pictures would be large.
constexpr qreal maxStampedDot = 64;

// Solid, black, one device pixel wide, square caps, bevel joins: the pen a
// line gets before its colour and width are bound.
QPen plainPen()
{
    QPen pen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

} // namespace

PathRenderer::PathRenderer(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_pathPen(plainPen())
    , m_handlerPen(plainPen())
    , m_pointPen(plainPen())
    , m_markerPen(plainPen())
{
    setFlag(ItemHasContents, true);
    setClip(true);
    // The pens start with the initial property values so that what is painted
    // before the bindings arrive agrees with what the properties read.
    m_pathPen.setColor(m_pathColor);
    m_pathPen.setWidthF(m_pathSize);
    m_pointPen.setColor(m_pathColor);
    m_pointPen.setWidthF(m_pointSize);
    m_pointPen.setCapStyle(Qt::RoundCap);
    m_markerPen.setCapStyle(Qt::RoundCap);
    m_markerPen.setWidth(int(m_pathSize * markerWidthPerPathWidth));
    makeDotPicture();
}

void PathRenderer::paint(QPainter *painter)
{
    if (m_updating || !m_active) {
        painter->fillRect(QRect(0, 0, int(width()), int(height())), QBrush(Qt::transparent, Qt::SolidPattern));
        return;
    }
    if (smooth()) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    painter->setBrush(Qt::NoBrush);
    painter->setPen(m_pathPen);
    for (const QPainterPath &subpath : m_subpaths)
        painter->drawPath(subpath);
    if (m_pointsVisible)
        paintDots(painter);
    painter->setPen(m_handlerPen);
    painter->drawPath(m_handlers);
    painter->setPen(m_markerPen);
}

// Draws the pen's dot at 16 offsets, row by row, so the picture for quarter steps sx and sy sits
// at index sy * 4 + sx.
void PathRenderer::makeDotPicture()
{
    m_dotPictures.clear();
    // Written as a negated test so that a NaN width also leaves the list empty; paintDots then
    // uses the pen.
    if (!(m_pointPen.widthF() <= maxStampedDot))
        return;
    // Half the width rounded up plus two pixels leaves room for the shift and the soft edge: width
    // 3 gives centre 4 and side 10.
    m_dotCentre = int(std::ceil(m_pointPen.widthF() / 2)) + 2;
    const int side = 2 * m_dotCentre + 2;
    for (int sy = 0; sy < dotSteps; ++sy) {
        for (int sx = 0; sx < dotSteps; ++sx) {
            QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(m_pointPen);
            painter.drawPoint(QPointF(m_dotCentre + qreal(sx) / dotSteps, m_dotCentre + qreal(sy) / dotSteps));
            painter.end();
            m_dotPictures.append(picture);
        }
    }
}

void PathRenderer::paintDots(QPainter *painter) const
{
    // Stamping gives the pixels of the pen only where the pictures land on
    // whole pixels, antialiased like them, and where overlapping dots cover
    // each other (an opaque colour).
    const QTransform t = painter->worldTransform();
    const bool stamp = !m_dotPictures.isEmpty() && painter->testRenderHint(QPainter::Antialiasing)
        && t.type() <= QTransform::TxTranslate && isWhole(t.dx()) && isWhole(t.dy())
        && m_pointPen.color().alpha() == 255;
    if (!stamp) {
        painter->setPen(m_pointPen);
        painter->drawPoints(m_dots);
        return;
    }
    // A dot just outside the item can still reach into it, so the area is wider by the picture's
    // centre plus one: centre 4 and width 100 accept x from -5 to 105.
    const QRectF area(
        -m_dotCentre - 1, -m_dotCentre - 1, width() + 2 * m_dotCentre + 2, height() + 2 * m_dotCentre + 2);
    for (const QPointF &p : m_dots) {
        if (!area.contains(p))
            continue;
        // Rounds to quarter pixels before splitting off the whole pixel, so a dot can carry over:
        // x 10.4 becomes 42 quarters, pixel 10 and step 2, while 10.9 becomes 44, pixel 11 and
        // step 0.
        const qreal qx = std::round(p.x() * dotSteps);
        const qreal qy = std::round(p.y() * dotSteps);
        // floor rather than truncation keeps the step within 0..3 left of the item: x -0.3 becomes
        // -1 quarter, pixel -1 and step 3.
        const int x = int(std::floor(qx / dotSteps));
        const int y = int(std::floor(qy / dotSteps));
        const int sx = int(qx) - x * dotSteps;
        const int sy = int(qy) - y * dotSteps;
        painter->drawImage(QPoint(x - m_dotCentre, y - m_dotCentre), m_dotPictures.at(sy * dotSteps + sx));
    }
}

void PathRenderer::repaintAll()
{
    update(QRect(0, 0, int(width()), int(height())));
}

// paint draws the pieces and not m_path, so both have to change together. While the handlers of
// pathChanged run, m_updating makes paint draw none of the guides.
void PathRenderer::setPath(const QPainterPath &path)
{
    m_updating = true;
    m_path = path;
    m_subpaths = subpathsOf(path);
    emit pathChanged();
    m_updating = false;
    repaintAll();
}

void PathRenderer::setHandlers(const QPainterPath &handlers)
{
    m_updating = true;
    m_handlers = handlers;
    emit handlersChanged();
    m_updating = false;
    repaintAll();
}

void PathRenderer::setDots(const QPolygonF &dots)
{
    m_updating = true;
    m_dots = dots;
    emit dotsChanged();
    m_updating = false;
    repaintAll();
}

void PathRenderer::setPathColor(const QColor &color)
{
    m_pathColor = color;
    m_pathPen.setColor(color);
    m_pointPen.setColor(color);
    // The pictures hold the colour in their pixels, so they are made again before the repaint.
    makeDotPicture();
    emit pathColorChanged();
    update();
}

void PathRenderer::setCurrentPathColor(const QColor &color)
{
    m_currentPathColor = color;
    m_handlerPen.setColor(color);
    m_markerPen.setColor(color);
    emit currentPathColorChanged();
}

void PathRenderer::applyPathSize(qreal size)
{
    const qreal w = size / m_scaleFactor;
    // Keeps the divided width within 0.1..8 and derives the marker pen from the result: size 3 at
    // factor 2 gives a path of 1.5 and a marker of 7, the whole part of 7.5.
    m_pathSize = w > maxPathSize ? maxPathSize : (w <= minPathSize ? minPathSize : w);
    m_pathPen.setWidthF(m_pathSize);
    m_markerPen.setWidth(int(m_pathSize * markerWidthPerPathWidth));
    emit pathSizeChanged();
    repaintAll();
}

void PathRenderer::setPathSize(qreal size)
{
    applyPathSize(size);
}

void PathRenderer::setPointSize(qreal size)
{
    m_pointSize = size;
    m_pointPen.setWidthF(size);
    m_pointPen.setCapStyle(Qt::RoundCap);
    makeDotPicture();
    emit pointSizeChanged();
    repaintAll();
}

void PathRenderer::setScaleFactor(qreal factor)
{
    // applyPathSize divides by the factor, so zero is refused and the old factor stays.
    if (factor == 0)
        return;
    m_scaleFactor = factor;
    emit scaleFactorChanged();
    applyPathSize(m_pathSize);
}

void PathRenderer::setActive(bool active)
{
    m_active = active;
    emit activeChanged();
    // The item keeps its last picture until it paints again.
    repaintAll();
}

void PathRenderer::setMarker(qreal marker)
{
    m_marker = marker / 100;
    emit markerChanged();
}

void PathRenderer::setPointsVisible(bool visible)
{
    m_pointsVisible = visible;
    emit pointsVisibleChanged();
    repaintAll();
}
