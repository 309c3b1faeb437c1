// Selection of guide nodes and the group transforms done on it.

#include "base/nl.h"
#include "curves.h"
#include "guideslog.h"

#include <QHash>
#include <QPainterPathStroker>

#include <cmath>
#include <limits>

// The caller passes guid and row together, and they must belong to the same node. A row of -1,
// which a held call passes on when its node is gone, is turned away by the range check.
void Curves::addToSelection(int guid, int row)
{
    if (m_working || row < 0 || row >= count())
        return;
    MPathPoint &node = m_nodes[row];
    // A node entered twice would be moved twice by every group transform.
    if (node.selected()) {
        for (const SelectionEntry &entry : std::as_const(m_selection)) {
            if (entry.guid == guid)
                return;
        }
    }
    // The flag mirrors the selection, which is no part of the drawing, so it
    // follows it even while the drawing is locked.
    node.setSelected(true);
    emit dataChanged(index(row), index(row), { Ingroup });
    // While this is set, a slot of the signal that calls back into the selection returns at once,
    // so the list and its count cannot change in the middle of the update.
    m_working = true;
    m_selection.append(SelectionEntry { guid });
    m_selectedCount = int(m_selection.size());
    emit selectedCountChanged();
    m_working = false;
}

void Curves::removeFromSelection(int guid)
{
    if (m_working)
        return;
    m_working = true;
    for (qsizetype i = 0; i < m_selection.size(); ++i) {
        if (m_selection.at(i).guid != guid)
            continue;
        // The node may have left the model already. Its entry is dropped all the same, otherwise
        // the count would include a node that no longer exists.
        if (const int row = indexOfGuid(guid); row >= 0) {
            m_nodes[row].setSelected(false);
            emit dataChanged(index(row), index(row), { Ingroup });
        }
        m_selection.removeAt(i);
        break;
    }
    m_selectedCount = int(m_selection.size());
    emit selectedCountChanged();
    m_working = false;
}

// Returns rows in the order the nodes were selected, not in row order: with guid 7 at row 4
// selected before guid 3 at row 0, the result is 4, 0. lineup() relies on this to find its
// reference node. One pass over the model fills the map, which spares a search per entry, and
// guids without a row are left out.
QList<int> Curves::selectedRows() const
{
    QHash<int, int> rowOfGuid;
    rowOfGuid.reserve(m_selection.size());
    for (const SelectionEntry &entry : m_selection)
        rowOfGuid.insert(entry.guid, -1);
    for (int row = 0; row < count(); ++row) {
        const auto found = rowOfGuid.find(m_nodes.at(row).guid());
        if (found != rowOfGuid.end())
            found.value() = row;
    }
    QList<int> rows;
    rows.reserve(m_selection.size());
    for (const SelectionEntry &entry : m_selection) {
        const int row = rowOfGuid.value(entry.guid, -1);
        if (row >= 0)
            rows.append(row);
    }
    return rows;
}

void Curves::addCurrentToSeleted()
{
    const int guid = guidAt(m_currentIndex);
    if (guid < 0)
        return;
    // The guid is fixed now and its row looked up at replay, since the current index may name
    // another node by then.
    if (holdForJob(Held::Edit, [this, guid] { addToSelection(guid, indexOfGuid(guid)); }))
        return;
    addToSelection(guid, m_currentIndex);
}

void Curves::removeCurrentFromSeleted()
{
    const int guid = guidAt(m_currentIndex);
    if (guid < 0)
        return;
    if (!holdForJob(Held::Edit, [this, guid] { removeFromSelection(guid); }))
        removeFromSelection(guid);
}

void Curves::clearSelected()
{
    if (holdForJob(Held::Edit, [this] { clearSelected(); }) || m_working)
        return;
    resetSelectedRect();
    // Goes through all rows instead of the selection list, so a flag whose entry is missing from
    // the list is cleared too.
    for (int row = 0; row < count(); ++row) {
        if (m_nodes.at(row).selected()) {
            m_nodes[row].setSelected(false);
            emit dataChanged(index(row), index(row), { Ingroup });
        }
    }
    m_working = true;
    m_selection.clear();
    m_selectedCount = 0;
    emit selectedCountChanged();
    m_working = false;
}

void Curves::selectInRect(int x1, int y1, int x2, int y2)
{
    if (holdForJob(Held::Edit, [this, x1, y1, x2, y2] { selectInRect(x1, y1, x2, y2); }))
        return;
    for (int row = 0; row < count(); ++row) {
        const MPathPoint &node = m_nodes.at(row);
        // The rectangle is in whole numbers, so the fraction is cut off first: a node at 10.7
        // still counts as inside a right edge of 10. The edges are inclusive, and x1 and y1 must
        // be the smaller corner, or nothing matches.
        const double ax = std::trunc(node.x());
        const double ay = std::trunc(node.y());
        if (x1 <= ax && ax <= x2 && y1 <= ay && ay <= y2)
            addToSelection(node.guid(), row);
    }
    // A single node gets no box: there is nothing to move or resize as a group.
    if (m_selection.size() >= 2)
        selectLine(0);
}

// Works in two ways. With nothing selected it selects the whole subpath around the given row; with
// a selection it leaves that alone and only draws the box around it. In the second case the row
// merely has to exist, which is why selectInRect() can pass 0.
void Curves::selectLine(int indx)
{
    const int guid = guidAt(indx);
    if (guid < 0)
        return;
    if (holdForJob(Held::Edit, [this, guid] {
            if (const int row = indexOfGuid(guid); row >= 0)
                selectLine(row);
        }))
        return;
    qreal minX = m_canvasWidth;
    qreal minY = m_canvasHeight;
    qreal maxX = -1;
    qreal maxY = -1;
    const auto extend = [&](const MPathPoint &node) {
        minX = std::min(minX, node.x());
        minY = std::min(minY, node.y());
        maxX = std::max(maxX, node.x());
        maxY = std::max(maxY, node.y());
    };
    if (m_selection.isEmpty()) {
        // Walks back to the move node that starts the subpath, then forward to the next one. For
        // move, line, line, move, line and row 2, this selects rows 0 to 2.
        int start = indx;
        while (start > 0 && m_nodes.at(start).type() != MPathPoint::Move)
            --start;
        for (int row = start; row < count(); ++row) {
            const MPathPoint &node = m_nodes.at(row);
            if (row > start && node.type() == MPathPoint::Move)
                break;
            addToSelection(node.guid(), row);
            extend(node);
        }
    } else {
        for (const MPathPoint &node : std::as_const(m_nodes)) {
            if (node.selected())
                extend(node);
        }
    }

    // maxX still at -1 means that no selected node was found. A box that would begin left of zero
    // is not shown either.
    if (!(maxX >= 0 && minX >= 0)) {
        resetSelectedRect();
        return;
    }
    // The box leaves a quarter of the marker size plus the margin on each side. With a margin of
    // 5, a marker size of 8 and nodes from x 20 to 60, it starts at 13 and is 54 wide, so it ends
    // at 67.
    const qreal m = 5 * Nl::dpiScale();
    const qreal q = m_pointSize;
    setSelectedRect(QRectF(std::trunc(minX - q / 4 - m), std::trunc(minY - q / 4 - m),
        std::trunc(2 * m + (maxX - minX + q / 2)), std::trunc(2 * m + (maxY - minY + q / 2))));
}

void Curves::updateSubpathRects()
{
    m_subpathRects.clear();
    for (const QPolygonF &polygon : m_path.toSubpathPolygons())
        m_subpathRects.append(polygon.boundingRect());
}

void Curves::guessClicked(qreal x, qreal y)
{
    if (holdForJob(Held::Edit, [this, x, y] { guessClicked(x, y); }))
        return;
    if (m_path.isEmpty() || m_nodes.isEmpty())
        return;
    // The rectangles are rebuilt from the present path and matched by position with the start
    // guids, so the two lists must be equally long for an index to mean the same subpath in both.
    updateSubpathRects();
    // A drawing whose first node is no move node starts at the painter path's
    // implicit origin, which adds a subpath of its own.
    if (m_subpathRects.size() != m_subpathStartGuids.size()) {
        qCDebug(lcGuides).noquote() << QStringLiteral(
            "something went wrong. boundingRects.count() = %1, m_lengths.count() = %2")
                                           .arg(m_subpathRects.size())
                                           .arg(m_subpathStartGuids.size());
        return;
    }
    const QList<int> starts = m_subpathStartGuids;
    for (qsizetype i = 0; i < m_subpathRects.size(); ++i) {
        // The hit test uses the bounding box, not the line. Where boxes overlap and nothing is
        // selected yet, the first subpath wins: its selection is in place by the next hit, which
        // then only redraws the box.
        if (m_subpathRects.at(i).contains(QPointF(x, y)))
            selectLine(indexOfGuid(starts.at(i)));
    }
}

void Curves::saveSelected()
{
    // A locked drawing keeps its states; the edit that follows says why.
    if (holdForJob(Held::Edit, [this] { saveSelected(); }) || m_working || m_locked)
        return;
    m_working = true;
    for (int row : selectedRows())
        setData(index(row), -1, Store);
    m_working = false;
}

void Curves::lineupVertical()
{
    lineup(true);
}

void Curves::lineupHorizontal()
{
    lineup(false);
}

void Curves::lineup(bool vertical)
{
    if (holdForJob(Held::Edit, [this, vertical] { lineup(vertical); }) || m_working || refuseLocked())
        return;
    m_working = true;
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty()) {
        const MPathPoint &first = m_nodes.at(rows.first());
        // Copied before the loop, because first refers into the node list that the writes below
        // change. The node selected first sets the line: if it lies at x 40, a vertical line-up
        // moves all the others to x 40.
        const qreal value = vertical ? first.x() : first.y();
        // The editor stores no states before a line-up, so it does, to be
        // undone like a drag.
        for (int row : rows) {
            setData(index(row), -1, Store);
            // Written with setData() and not updateData(): the value is already an anchor, while
            // updateData() would add half the marker size to it.
            setData(index(row), value, vertical ? IX : IY);
        }
    }
    buildPaths();
    // Has to be released before clearSelected(), which returns without doing anything while it is
    // set.
    m_working = false;
    clearSelected();
}

void Curves::moveSelectdPoints(qreal x, qreal y)
{
    if (holdForJob(Held::Move, [this, x, y] { moveSelectdPoints(x, y); }) || m_working || refuseLocked())
        return;
    // x and y are the new top-left corner of the box, not a distance. The size stays the same, so
    // the scale in the job is 1 and the nodes are only shifted.
    startBoxJob(QRectF(x, y, m_selectionRect.width(), m_selectionRect.height()));
}

void Curves::deformSelectdPoints(qreal rectWidth, qreal rectHeight)
{
    if (holdForJob(Held::Deform, [this, rectWidth, rectHeight] { deformSelectdPoints(rectWidth, rectHeight); })
        || m_working || refuseLocked())
        return;
    // The handle moves on every mouse step; only the state before the drag is
    // worth keeping. The job's end stores states again.
    if (startBoxJob(QRectF(m_selectionRect.topLeft(), QSizeF(rectWidth, rectHeight))))
        setStoreForUndo(false);
}

bool Curves::startBoxJob(const QRectF &target)
{
    // Without a box there is nothing the request refers to: the selection was
    // cleared or the canvas rescaled since it was made.
    if (!selectionBoxShown() || m_nodes.isEmpty() || m_selection.size() > count())
        return false;
    // The box before the change is the reference for the scale. A width or height of zero is
    // refused because the job divides by both.
    const QRectF from = m_selectionRect;
    if (from.width() == 0 || from.height() == 0)
        return false;
    struct Values
    {
        int guid;
        std::array<qreal, 6> v;
    };
    // The worker computes on copies and never touches the model. Each copy carries its guid, so
    // the result finds its node even if the row has changed.
    QList<Values> values;
    for (int row : selectedRows()) {
        const MPathPoint &n = m_nodes.at(row);
        values.append(Values { n.guid(), { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6() } });
    }
    const int generation = m_generation;
    return startJob([this, values = std::move(values), from, target, generation]() mutable -> JobResult {
        const qreal sx = target.width() / from.width();
        const qreal sy = target.height() / from.height();
        // Every value moves, whatever the node's kind: unused ones travel too.
        for (Values &n : values) {
            for (size_t i = 0; i < n.v.size(); ++i) {
                qreal &v = n.v[i];
                // Even positions are x values and odd ones y values. Each keeps its relative place
                // in the box: with the box at 10 widened from 100 to 200, an x of 60 becomes 10 +
                // 50 * 2 = 110.
                v = i % 2 == 0 ? target.x() + (v - from.x()) * sx : target.y() + (v - from.y()) * sy;
            }
        }
        return [this, values = std::move(values), target, generation] {
            if (generation != m_generation)
                return;
            // Checked again, as the drawing may have been locked while the job ran. Neither the
            // nodes nor the box change then, so the two still fit together.
            if (m_locked) {
                emit layoutIsLocked();
                return;
            }
            for (const Values &n : values) {
                const int row = indexOfGuid(n.guid);
                if (row < 0)
                    continue;
                MPathPoint &node = m_nodes[row];
                for (int i = 0; i < 6; ++i)
                    node.setValue(i + 1, n.v[i]);
                node.updateAnchor();
                emit dataChanged(index(row), index(row));
            }
            // The box follows only once the nodes have moved, since the next drag takes it as its
            // starting point.
            setSelectedRect(target);
        };
    });
}

qreal Curves::dragMarker(qreal x, qreal y) const
{
    // A step of 0.5 percent gives 201 samples, and the stroke of width 3 accepts points up to 1.5
    // away from the path.
    return m_path.length() * percentAtPoint(m_path, QPointF(x, y), 0.5, 3);
}

// Finds the place on the path nearest to the point, as a percentage from 0 to 100, by trying
// evenly spaced samples. It returns -1 when the point lies outside a stroke of the given width, or
// when step is not above zero, which the negated test also applies to NaN.
qreal Curves::percentAtPoint(const QPainterPath &path, QPointF point, qreal step, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    if (!(step > 0) || !stroker.createStroke(path).contains(point))
        return -1;
    const int steps = int(100 / step);
    qreal best = std::numeric_limits<qreal>::max();
    int nearest = 0;
    for (int i = 0; i <= steps; ++i) {
        // pointAtPercent() takes a fraction from 0 to 1, and the limit keeps rounding from going
        // past the end.
        const QPointF sample = path.pointAtPercent(std::min(1.0, i * step / 100));
        const qreal d = std::hypot(sample.x() - point.x(), sample.y() - point.y());
        // The strict comparison keeps the earlier sample on a tie, so on a closed path the shared
        // point counts as the start and not as the end.
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return step * nearest;
}
