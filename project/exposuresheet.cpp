/*
 * Draws an exposure sheet page by page: a heading, a grid with one cell per frame slot, and a page
 * line at the foot. paintPages() walks the pages and hands each to a renderer, which returns the
 * first frame not yet drawn; renderPage() returns just such an index, and that value starts the
 * next page. Layout derives its measures from the page size and fixed row and column counts, so
 * the grid scales with the page.
 */
#include "exposuresheet.h"

#include "framesmodel.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int fontPoints = 14;
constexpr qreal penWidth = 1.2;
constexpr qreal holdLineWidth = 3.0;

QFont sheetFont(bool bold)
{
    QFont font(QGuiApplication::font().family(), fontPoints, bold ? QFont::Bold : QFont::Normal);
    return font;
}

QPen sheetPen(qreal width)
{
    return QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::SvgMiterJoin);
}

} // namespace

// Margins of an eighth of the width leave three quarters for the columns: a page 800 wide has
// margins of 100 and 600 for the grid. rowHeight uses unit and numberWidth uses rowHeight, so the
// members have to be declared in that order.
ExposureSheet::Layout::Layout(QSizeF page)
    : margin(page.width() * 0.125)
    , unit(page.height() * 0.9 / 11)
    , columnWidth(page.width() * 0.125 * (6.0 / columns))
    , rowHeight(unit * 9 / gridRows)
    , numberWidth(2.4 * rowHeight)
{ }

// Slots count from 0 down the first column, then on at the top of the next: slot rowsPerColumn is
// the first cell of the second column.
QRectF ExposureSheet::Layout::cell(int slot) const
{
    const int column = slot / rowsPerColumn;
    const int row = slot % rowsPerColumn;
    return QRectF(margin + column * columnWidth, gridTop() + row * rowHeight, columnWidth, rowHeight);
}

int ExposureSheet::pageCount(int frameCount)
{
    return frameCount <= 0 ? 0 : (frameCount + framesPerPage - 1) / framesPerPage;
}

int ExposureSheet::renderPage(QPainter &painter, QSizeF page, const FramesModel &frames, const Heading &heading,
    int firstFrame, int pageNumber, int pageCount)
{
    const Layout layout(page);
    const qreal width = page.width();
    const qreal height = page.height();
    const QFont bold = sheetFont(true);
    const QFont normal = sheetFont(false);

    painter.save();
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    painter.setPen(sheetPen(penWidth));
    painter.setBrush(Qt::NoBrush);

    // Heading: labels in a column as wide as the margin or the widest label.
    const QFontMetricsF boldMetrics(bold, painter.device());
    qreal labelWidth = std::floor(layout.margin);
    for (const QString &label : heading.labels)
        labelWidth = std::max(labelWidth, boldMetrics.boundingRect(label).width() + 1);
    const int lineHeight = int(layout.rowHeight);
    const int lines = int(std::max(heading.labels.size(), heading.values.size()));
    for (int i = 0; i < lines; ++i) {
        const qreal y = i * lineHeight + 0.5 * layout.unit;
        // The sixth line has no label: its value starts at the margin.
        const bool spanning = i == 5;
        if (i < heading.labels.size()) {
            painter.setFont(bold);
            painter.drawText(QRectF(layout.margin, y, labelWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                heading.labels.at(i));
        }
        if (i < heading.values.size()) {
            // The gap is a tenth of margin plus label: a margin and a label of 100 each put the
            // value at 220.
            const qreal x = spanning ? layout.margin : (layout.margin + labelWidth) * 1.1;
            painter.setFont(normal);
            painter.drawText(QRectF(x, y, std::max<qreal>(0, width - layout.margin - x), lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, heading.values.at(i));
        }
    }

    // Grid: one cell per frame slot, column by column.
    const QList<FrameItem> &items = frames.frames();
    const int frameCount = int(items.size());
    const QFontMetricsF normalMetrics(normal, painter.device());
    int index = std::max(0, firstFrame);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rowsPerColumn; ++row) {
            const QRectF cell = layout.cell(column * rowsPerColumn + row);
            // Drawn before the check, so the grid is complete even where the frames run out.
            painter.drawRect(cell);
            if (index >= frameCount)
                continue;
            const FrameItem &frame = items.at(index);
            // A hidden frame keeps its cell and its place in the numbering; the cell just stays
            // blank.
            if (frame.hidden) {
                ++index;
                continue;
            }
            painter.setFont(bold);
            painter.drawText(QRectF(cell.x(), cell.y(), layout.numberWidth, cell.height()), Qt::AlignCenter,
                QString::number(frames.startIndex() + index));

            const QRectF rest(
                cell.x() + layout.numberWidth, cell.y(), cell.width() - layout.numberWidth, cell.height());
            const int s = frame.staticState;
            const int p = frame.phase;
            painter.setFont(normal);
            // A negative state with a phase above 0 shows the plain drawing number. Combinations
            // that match none of the three cases leave the cell with the frame number alone.
            if (s < 0 && p > 0) {
                painter.drawText(rest, Qt::AlignCenter, QString::number(p));
            } else if (s > 0 && p >= 0) {
                // Inside or at the end of a hold.
                const int x = int(rest.center().x());
                // The line fills the cell's height, so a hold over several rows reads as one
                // stroke. The thin pen has to come back before the next cell's border.
                painter.setPen(sheetPen(holdLineWidth));
                painter.drawLine(x, int(rest.top()), x, int(rest.bottom()));
                painter.setPen(sheetPen(penWidth));
            } else if (s == 0 && p >= 0) {
                // The key frame of a hold: its drawing number white on a black ellipse.
                const QString text = p == 0 ? QStringLiteral(" ") : QString::number(p);
                // Seven tenths of the text width to each side, but at least half the height, so a
                // narrow number gets a circle: in a cell 20 high, text 10 wide gives 20 and text
                // 40 wide gives 56.
                const qreal ellipseWidth
                    = 2 * std::max(0.7 * normalMetrics.boundingRect(text).width(), rest.height() / 2);
                const QRectF ellipse(rest.center().x() - ellipseWidth / 2, rest.y(), ellipseWidth, rest.height());
                painter.save();
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                painter.drawEllipse(ellipse);
                painter.setPen(Qt::white);
                painter.drawText(rest, Qt::AlignCenter, text);
                painter.restore();
            }
            ++index;
        }
        const qreal x = layout.margin + column * layout.columnWidth + layout.numberWidth;
        painter.drawLine(QPointF(x, layout.gridTop()), QPointF(x, layout.gridTop() + rowsPerColumn * layout.rowHeight));
    }

    painter.setFont(normal);
    painter.drawText(
        QRect(int(layout.margin), int(height - 1.5 * layout.unit), int(width - 2 * layout.margin), int(layout.unit)),
        Qt::AlignCenter, heading.pageText.arg(pageNumber).arg(pageCount));
    painter.restore();
    return index;
}

// Returns true once the renderer has reached the last frame; no frames at all gives false. The
// first page is drawn on the device as it stands, without a newPage() call.
bool ExposureSheet::paintPages(QPainter &painter, QPagedPaintDevice &device, int frameCount, const PageRenderer &render)
{
    const int pages = pageCount(frameCount);
    const QSizeF size(device.width(), device.height());
    int first = 0;
    for (int page = 1; page <= pages; ++page) {
        const int next = render(painter, size, first, page, pages);
        if (next <= first)
            return false;
        // Checked before newPage(), so no blank page follows the last one.
        if (next >= frameCount)
            return true;
        if (!device.newPage())
            return false;
        first = next;
    }
    return false;
}
