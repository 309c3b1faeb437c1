#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class FramesModel;
class QPagedPaintDevice;
class QPainter;

// The printable table of a project's frames: a heading with the movie's
// details over three columns of numbered rows, one row per frame, in which
// holds and drawing (phase) numbers are marked. Pure drawing: the caller
// supplies the translated texts.
class ExposureSheet
{
public:
    static constexpr int headerRows = 2;
    static constexpr int columns = 3;
    static constexpr int gridRows = 28;
    static constexpr int rowsPerColumn = gridRows - headerRows;
    static constexpr int framesPerPage = rowsPerColumn * columns;

    struct Heading
    {
        // Six lines; the sixth label is empty and its value spans the line.
        QStringList labels;
        QStringList values;
        // "Page %1 of %2", translated.
        QString pageText;
    };

    // Cell geometry of a page of that size, in the painter's device pixels.
    struct Layout
    {
        explicit Layout(QSizeF page);
        qreal margin;
        qreal unit;
        qreal columnWidth;
        qreal rowHeight;
        qreal numberWidth;
        qreal gridTop() const { return headerRows * unit * 1.2; }
        // The cell of frame slot `slot` (0 .. framesPerPage - 1) of a page.
        QRectF cell(int slot) const;
    };

    static int pageCount(int frameCount);

    // Draws one page, its first cell holding frame `firstFrame`; returns the
    // index of the first frame not drawn.
    static int renderPage(QPainter &painter, QSizeF page, const FramesModel &frames, const Heading &heading,
        int firstFrame, int pageNumber, int pageCount);

    using PageRenderer = std::function<int(QPainter &painter, QSizeF page, int firstFrame, int pageNumber, int pages)>;
    // Draws every page of `frameCount` frames on a painter begun on `device`.
    // False when a page drew no frame: the same page would follow for ever.
    static bool paintPages(QPainter &painter, QPagedPaintDevice &device, int frameCount, const PageRenderer &render);
};
