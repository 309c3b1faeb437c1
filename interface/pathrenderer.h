#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QQuickPaintedItem>

// Paints the guide drawing over a picture: the paths, a dot at every node
// anchor and the handle lines of the current node. It knows nothing of the
// guides model; QML binds `path`, `handlers` and `dots` to the model's
// properties of the same names. Line widths are given in the picture's pixels
// and divided by `scaleFactor`, so lines keep their width on screen at any zoom.
class PathRenderer : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QPainterPath path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QPainterPath handlers READ handlers WRITE setHandlers NOTIFY handlersChanged)
    Q_PROPERTY(QPolygonF dots READ dots WRITE setDots NOTIFY dotsChanged)
    Q_PROPERTY(QColor pathColor READ pathColor WRITE setPathColor NOTIFY pathColorChanged)
    Q_PROPERTY(qreal pathSize READ pathSize WRITE setPathSize NOTIFY pathSizeChanged)
    Q_PROPERTY(qreal pointSize READ pointSize WRITE setPointSize NOTIFY pointSizeChanged)
    Q_PROPERTY(QColor currentPathColor READ currentPathColor WRITE setCurrentPathColor NOTIFY currentPathColorChanged)
    Q_PROPERTY(qreal scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(qreal marker READ marker WRITE setMarker NOTIFY markerChanged)
    Q_PROPERTY(bool pointsVisible READ pointsVisible WRITE setPointsVisible NOTIFY pointsVisibleChanged)

public:
    explicit PathRenderer(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QPainterPath path() const { return m_path; }
    void setPath(const QPainterPath &path);
    QPainterPath handlers() const { return m_handlers; }
    void setHandlers(const QPainterPath &handlers);
    QPolygonF dots() const { return m_dots; }
    void setDots(const QPolygonF &dots);
    QColor pathColor() const { return m_pathColor; }
    void setPathColor(const QColor &color);
    qreal pathSize() const { return m_pathSize; }
    void setPathSize(qreal size);
    qreal pointSize() const { return m_pointSize; }
    void setPointSize(qreal size);
    QColor currentPathColor() const { return m_currentPathColor; }
    void setCurrentPathColor(const QColor &color);
    qreal scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(qreal factor);
    bool active() const { return m_active; }
    void setActive(bool active);
    qreal marker() const { return m_marker; }
    void setMarker(qreal marker);
    bool pointsVisible() const { return m_pointsVisible; }
    void setPointsVisible(bool visible);

    QPen pathPen() const { return m_pathPen; }
    QPen handlerPen() const { return m_handlerPen; }
    QPen pointPen() const { return m_pointPen; }
    QPen markerPen() const { return m_markerPen; }

signals:
    void pathChanged();
    void handlersChanged();
    void dotsChanged();
    void pathColorChanged();
    void pathSizeChanged();
    void pointSizeChanged();
    void currentPathColorChanged();
    void scaleFactorChanged();
    void activeChanged();
    void markerChanged();
    void pointsVisibleChanged();

private:
    void applyPathSize(qreal size);
    void repaintAll();
    void makeDotPicture();
    void paintDots(QPainter *painter) const;

    QPainterPath m_path;
    // The path cut at its moves: a stroke is outlined and filled as one
    // shape, and the rasteriser slows down sharply once that shape spans the
    // whole picture, which a full guide set does.
    QList<QPainterPath> m_subpaths;
    // A dot drawn with `pointPen` near the centre of a small picture, once for
    // each quarter-pixel position within a pixel, stamped at every dot: far
    // cheaper than stroking each dot, and off by an eighth of a pixel at most.
    QList<QImage> m_dotPictures;
    int m_dotCentre = 0;
    QPainterPath m_handlers;
    QPolygonF m_dots;
    QPen m_pathPen;
    QPen m_handlerPen;
    QPen m_pointPen;
    QPen m_markerPen;
    bool m_updating = false;
    QColor m_pathColor = QColor(Qt::green);
    QColor m_currentPathColor;
    qreal m_pathSize = 1.0;
    qreal m_pointSize = 3.0;
    qreal m_scaleFactor = 1.0;
    bool m_active = true;
    qreal m_marker = 0.0;
    bool m_pointsVisible = true;
};
