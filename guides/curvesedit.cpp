// Node editing and hand drawing of the guides model.

#include "curvefitter.h"
#include "curves.h"

#include <QSet>

#include <utility>

namespace {

// The editor places markers by their top-left corner; pairs of roles it moves
// together.
std::pair<int, int> pairRoles(int role)
{
    switch (role) {
    case Curves::XandY:
        return { Curves::IX, Curves::IY };
    case Curves::V1andV2:
        return { Curves::V1, Curves::V2 };
    case Curves::V3andV4:
        return { Curves::V3, Curves::V4 };
    case Curves::V5andV6:
        return { Curves::V5, Curves::V6 };
    default:
        return { 0, 0 };
    }
}

} // namespace

// Edits of a locked drawing are refused whole: a node added to it would
// otherwise keep its floored values, since the writes of its exact anchor are
// refused.
bool Curves::refuseLocked()
{
    if (m_locked)
        emit layoutIsLocked();
    return m_locked;
}

void Curves::updateData(int ind, qreal value, int role, bool updRenderPaths)
{
    // Held edits find their node by guid: the job may have moved its row.
    const int guid = guidAt(ind);
    if (holdForJob(Held::Edit, [this, guid, value, role, updRenderPaths] {
            if (const int row = indexOfGuid(guid); row >= 0)
                updateData(row, value, role, updRenderPaths);
        }))
        return;
    if (refuseLocked())
        return;
    if (role == IX || role == IY)
        value += m_pointSizeHalf;
    setData(index(ind), value, role);
    if (updRenderPaths)
        buildPaths();
}

void Curves::updatePos(int ind, qreal x, qreal y, int role)
{
    const int guid = guidAt(ind);
    if (holdForJob(Held::Edit, [this, guid, x, y, role] {
            if (const int row = indexOfGuid(guid); row >= 0)
                updatePos(row, x, y, role);
        }))
        return;
    if (m_updatePosBusy || refuseLocked())
        return;
    m_updatePosBusy = true;
    const auto [first, second] = pairRoles(role);
    updateData(ind, x, first, false);
    updateData(ind, y, second, false);
    buildPaths();
    m_updatePosBusy = false;
}

void Curves::newPoint(int type, qreal x, qreal y, bool update, int insertAfter, qreal v1, qreal v2, qreal v3, qreal v4,
    qreal v5, qreal v6)
{
    const std::array<qreal, 6> v { v1, v2, v3, v4, v5, v6 };
    // Whether the node belongs to a stroke is decided now, not when a held
    // edit is replayed after the mouse was released.
    const bool stroke = m_addNewNodeMode == 1;
    const int beforeGuid = guidAt(insertAfter);
    if (holdForJob(Held::Edit, [this, type, x, y, update, beforeGuid, v, stroke] {
            if (!refuseLocked())
                insertNode(type, x, y, update, beforeGuid < 0 ? -1 : indexOfGuid(beforeGuid), v, stroke);
        }))
        return;
    if (!refuseLocked())
        insertNode(type, x, y, update, insertAfter, v, stroke);
}

void Curves::insertNode(int type, qreal x, qreal y, bool update, int at, const std::array<qreal, 6> &v, bool stroke)
{
    MPathPoint node = newNode(type, v[0], v[1], v[2], v[3], v[4], v[5]);
    node.setX(x);
    node.setY(y);
    const int row = at >= 0 && at < count() ? at : count();
    beginInsertRows(QModelIndex(), row, row);
    m_nodes.insert(row, node);
    endInsertRows();
    emit dataChanged(index(row), index(row));
    // The anchor is exactly the point given; the floor is for the six values.
    setData(index(row), x, IX);
    setData(index(row), y, IY);
    if (stroke)
        m_strokeGuids.append(node.guid());
    if (update) {
        emit countChanged();
        buildPaths();
    }
}

void Curves::newRect(qreal x1, qreal y1, qreal x2, qreal y2)
{
    if (holdForJob(Held::Edit, [this, x1, y1, x2, y2] { newRect(x1, y1, x2, y2); }) || refuseLocked())
        return;
    const qreal w = x2 - x1;
    const std::array<qreal, 6> v {};
    insertNode(MPathPoint::Move, x1, y1, true, -1, v, false);
    insertNode(MPathPoint::Line, x1 + w / 3, y2, true, -1, v, false);
    insertNode(MPathPoint::Line, x1 + 2 * w / 3, y1 + (y2 - y1) / 2, true, -1, v, false);
    insertNode(MPathPoint::Line, x2, y2, true, -1, v, false);
    emit countChanged();
    buildPaths();
}

void Curves::duplicatePoint(int indx)
{
    const int guid = guidAt(indx);
    if (guid < 0)
        return;
    if (holdForJob(Held::Edit, [this, guid] {
            if (const int row = indexOfGuid(guid); row >= 0)
                duplicatePoint(row);
        }))
        return;
    if (refuseLocked())
        return;
    const MPathPoint &source = m_nodes.at(indx);
    MPathPoint copy
        = newNode(source.type(), source.v1(), source.v2(), source.v3(), source.v4(), source.v5(), source.v6());
    // Next to the current node, which the editor makes the clicked one first.
    const int row = m_currentIndex + 1;
    beginInsertRows(QModelIndex(), row, row);
    m_nodes.insert(row, copy);
    endInsertRows();
    emit dataChanged(index(row), index(row));
    setData(index(row), copy.x(), IX);
    setData(index(row), copy.y(), IY);
    emit countChanged();
    buildPaths();
}

void Curves::removeNodeByGuid(int guid, bool update)
{
    const int row = indexOfGuid(guid);
    if (row < 0)
        return;
    if (m_nodes.at(row).type() == MPathPoint::Move && row + 1 < count()) {
        MPathPoint &next = m_nodes[row + 1];
        if (next.type() != MPathPoint::Move) {
            next.setType(MPathPoint::Move);
            next.updateAnchor();
            emit dataChanged(index(row + 1), index(row + 1));
        }
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_nodes.removeAt(row);
    endRemoveRows();

    if (update) {
        emit countChanged();
        buildPaths();
    }
    if (!m_locked && m_loaded && (m_currentIndex != -1 || count() == 1)) {
        m_currentIndex = -1;
        buildPaths();
        emit currentIndexChanged();
    }
}

void Curves::removePoint()
{
    if (holdForJob(Held::Edit, [this] { removePoint(); }) || m_working)
        return;
    // Removal edits the drawing like any other change, so a lock refuses it
    // too (and keeps a subpath from losing its start half-way).
    if (refuseLocked())
        return;
    m_working = true;
    if (m_selection.isEmpty()) {
        removeNodeByGuid(guidAt(m_currentIndex), true);
    } else {
        for (const SelectionEntry &entry : std::as_const(m_selection))
            removeNodeByGuid(entry.guid, false);
        m_selection.clear();
        m_selectedCount = 0;
        emit selectedCountChanged();
        emit countChanged();
        buildPaths();
    }
    m_working = false;
}

void Curves::clearAll()
{
    if (holdForJob(Held::Edit, [this] { clearAll(); }) || refuseLocked())
        return;
    removeAllNodes();
    emit countChanged();
    buildPaths();
    if (!m_loaded)
        emit pathHasChanged();
}

void Curves::appendToBuffer(qreal x, qreal y)
{
    m_handBuffer.append(QPointF(x, y));
    while (m_handBuffer.size() > m_handStep)
        m_handBuffer.removeLast();
    if (m_handBuffer.size() < 4)
        return;
    const QPointF p = m_handBuffer.last();
    if (p == QPointF(0, 0))
        return;
    newPoint(m_handDrawnPointType, p.x(), p.y());
    m_handBuffer.clear();
}

void Curves::smoothOut(int)
{
    if (holdForJob(Held::Edit, [this] { smoothOut(); }) || m_working)
        return;
    // The move node made on press starts the stroke and stays as it is.
    const QList<int> stroke = std::exchange(m_strokeGuids, {});
    if (stroke.size() - 1 <= 5)
        return;
    startSmoothing(stroke.mid(1));
}

bool Curves::_optimize(int len)
{
    if (len <= 0 || m_working)
        return false;
    const int start = count() - len;
    if (start < 0)
        return false;
    QList<int> guids;
    for (int row = start; row < count(); ++row)
        guids.append(m_nodes.at(row).guid());
    startSmoothing(guids);
    return m_jobActive;
}

void Curves::startSmoothing(const QList<int> &guids)
{
    // The stroke is named by guids at release, so whatever happens to other
    // rows before the result arrives, the fit replaces exactly these nodes.
    QList<MPathPoint> anchors;
    for (int guid : guids) {
        const int row = indexOfGuid(guid);
        if (row < 0)
            continue;
        MPathPoint anchor;
        anchor.setX(m_nodes.at(row).x());
        anchor.setY(m_nodes.at(row).y());
        anchors.append(anchor);
    }
    if (anchors.size() < 3)
        return;
    const double tolerance = m_smoothValue / 100.0;
    const int generation = m_generation;
    startJob([this, guids, anchors = std::move(anchors), tolerance, generation]() -> JobResult {
        QList<MPathPoint> fitted;
        CurveFitter().fit(fitted, anchors, tolerance, 4, 1);
        return [this, guids, fitted = std::move(fitted), generation] {
            if (generation == m_generation)
                applySmoothing(guids, fitted);
        };
    });
}

void Curves::applySmoothing(const QList<int> &guids, const QList<MPathPoint> &fitted)
{
    // A drawing locked since the release keeps its stroke as drawn.
    if (fitted.isEmpty() || m_locked)
        return;
    int at = -1;
    for (int guid : guids) {
        const int row = indexOfGuid(guid);
        if (row >= 0 && (at < 0 || row < at))
            at = row;
    }
    if (at < 0)
        return;
    for (auto guid = guids.crbegin(); guid != guids.crend(); ++guid)
        removeNodeByGuid(*guid, false);
    for (const MPathPoint &node : fitted) {
        insertNode(node.type(), node.x(), node.y(), false, at++,
            { node.v1(), node.v2(), node.v3(), node.v4(), node.v5(), node.v6() }, false);
    }
    emit countChanged();
}

void Curves::curveToLine()
{
    if (holdForJob(Held::Edit, [this] { curveToLine(); }) || m_working || count() == 1 || refuseLocked())
        return;
    m_working = true;
    QSet<int> selected;
    for (const SelectionEntry &entry : std::as_const(m_selection))
        selected.insert(entry.guid);
    // Only a segment whose both ends are selected becomes straight.
    for (const SelectionEntry &entry : std::as_const(m_selection)) {
        const int row = indexOfGuid(entry.guid);
        if (row < 1 || m_nodes.at(row).type() == MPathPoint::Move || !selected.contains(guidAt(row - 1)))
            continue;
        setData(index(row), 1, Store);
        setData(index(row), 1, Id);
    }
    buildPaths();
    m_working = false;
    clearSelected();
}
