/*
 * Serves a guide drawing's path nodes as model rows and derives what is painted from them. Edits
 * through setData or the undo history change m_nodes and emit dataChanged, which is passed on as
 * needSave; buildPaths is a separate step that turns the rows, in order, into the path, the handle
 * lines and the anchor dots. A new canvas size goes through a delayed refresh to rescale, which
 * computes on copies in the thread pool. One job runs at a time: completed applies its result,
 * clears the job flags, rebuilds the paths and then starts what had to wait. Results find their
 * nodes by guid, because rows may shift meanwhile.
 */
#include "curves.h"

#include "base/modelthreadcheck.h"
#include "base/nl.h"
#include "base/pooljob.h"
#include "guideslog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Stands for "no selection box": selectionBoxShown compares against exactly this value, so a reset
// must restore it rather than an empty rectangle.
const QRectF initialSelectionRect(-100000, -100000, 1, 1);

// QML hands numbers over as int or double; anything else, and numbers that
// are not finite, would only corrupt the drawing.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
        return true;
    case QMetaType::Double:
        return std::isfinite(value.toDouble());
    default:
        return false;
    }
}

// Moves the coordinates so that the node keeps its end point under its new
// kind. A move node never changes kind this way.
void changeKind(MPathPoint &node, int kind)
{
    const int from = node.type();
    if (from == MPathPoint::Move || from == kind)
        return;
    // The old end point becomes the new one, and v1 and v2 stay behind as the first control point.
    // A line to (10, 20) becomes a cubic with controls (10, 20) and (30, 40) and end (10, 20); the
    // offset of 20 keeps the second control off the end point.
    if (from == MPathPoint::Line && kind == MPathPoint::Cubic) {
        node.setV5(node.v1());
        node.setV6(node.v2());
        node.setV3(node.v1() + 20);
        node.setV4(node.v2() + 20);
    } else if (from == MPathPoint::Line && kind == MPathPoint::Quadratic) {
        node.setV3(node.v1());
        node.setV4(node.v2());
    } else if (from == MPathPoint::Cubic && kind == MPathPoint::Line) {
        node.setV1(node.v5());
        node.setV2(node.v6());
    } else if (from == MPathPoint::Cubic && kind == MPathPoint::Quadratic) {
        node.setV3(node.v5());
        node.setV4(node.v6());
    } else if (from == MPathPoint::Quadratic && kind == MPathPoint::Line) {
        node.setV1(node.v3());
        node.setV2(node.v4());
    } else if (from == MPathPoint::Quadratic && kind == MPathPoint::Cubic) {
        // The old end stays in v3 and v4 too, so the second control point starts out on top of the
        // end point.
        node.setV5(node.v3());
        node.setV6(node.v4());
    }
    node.setType(kind);
}

// axis 0 is x, 1 is y.
void setAnchor(MPathPoint &node, int axis, qreal v)
{
    // Value fields are numbered from 1, which leaves 0 free to mean that the kind has no anchor.
    // The y field directly follows the x field, so adding the axis picks the right one.
    const int field = MPathPoint::anchorField(node.type());
    if (field != 0)
        node.setValue(field + axis, v);
    if (axis == 0)
        node.setX(v);
    else
        node.setY(v);
}

bool hasAnchor(const MPathPoint &node)
{
    return MPathPoint::anchorField(node.type()) != 0;
}

} // namespace

Curves::Curves(QObject *parent)
    : QAbstractListModel(parent)
{
    installModelThreadCheck(this);
    // countChanged has two overloads, so qOverload has to name the one whose arguments match the
    // row signals.
    connect(
        this, &QAbstractItemModel::rowsInserted, this, qOverload<const QModelIndex &, int, int>(&Curves::countChanged));
    connect(
        this, &QAbstractItemModel::rowsRemoved, this, qOverload<const QModelIndex &, int, int>(&Curves::countChanged));
    connect(this, &QAbstractItemModel::dataChanged, this, &Curves::dataHasChanged);
    connect(&m_jobWatcher, &QFutureWatcherBase::finished, this, &Curves::completed);

    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(refreshDelay);
    connect(&m_refreshTimer, &QTimer::timeout, this, &Curves::refresh);

    // A default-constructed rectangle differs from the initial one and would count as a shown
    // selection box.
    setSelectedRect(initialSelectionRect);
}

Curves::~Curves()
{
    // A job works on copies and is short; waiting keeps its result from
    // outliving the model it was meant for.
    m_jobWatcher.disconnect(this);
    // The watcher is already disconnected, so completed no longer runs and the job's result is
    // dropped instead of being applied to a model that is going away.
    m_jobWatcher.waitForFinished();
    PoolJob::takeOver();
}

int Curves::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a node, and nodes have no children.
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> Curves::roleNames() const
{
    return {
        { Ingroup, "ingroup" },
        { V1, "v1" },
        { V2, "v2" },
        { V3, "v3" },
        { V4, "v4" },
        { V5, "v5" },
        { V6, "v6" },
        { IX, "x" },
        { IY, "y" },
        { GUID, "guid" },
        { Id, "id" },
        { ParentGuid, "length" },
    };
}

QVariant Curves::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const MPathPoint &node = m_nodes.at(index.row());
    switch (role) {
    case Ingroup:
        return node.selected();
    case V1:
    case V2:
    case V3:
    case V4:
    case V5:
    case V6:
        // V1 to V6 have the enum values 1 to 6, the same numbers the node uses for its fields, so
        // the role is passed on as the field number. Reordering the enum would break this here and
        // in setData.
        return node.value(role);
    // The editor's markers are squares whose top-left corner sits at (x, y),
    // so that their centre is the anchor.
    case IX:
        // With a half size of 5, an anchor at x = 100 is reported as 95. A node without an anchor
        // gives an invalid QVariant, not a position.
        return hasAnchor(node) ? QVariant(node.x() - m_pointSizeHalf) : QVariant();
    case IY:
        return hasAnchor(node) ? QVariant(node.y() - m_pointSizeHalf) : QVariant();
    case GUID:
        return node.guid();
    case Id:
        return node.type();
    case ParentGuid:
        return node.length();
    default:
        return {};
    }
}

// Changes one node and announces it, but does not rebuild the painter paths itself; they follow
// with the next buildPaths. For IX and IY the value is the anchor itself, not the marker corner
// that data returns.
bool Curves::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (m_locked) {
        emit layoutIsLocked();
        return false;
    }
    const int row = index.row();
    if (row < 0 || row >= count())
        return false;

    MPathPoint &node = m_nodes[row];
    const bool number = isNumber(value);
    switch (role) {
    case Ingroup:
        if (value.typeId() == QMetaType::Bool)
            node.setSelected(value.toBool());
        else
            qCDebug(lcGuides) << "VeltoPointRoles::Ingroup type is not ok";
        break;
    case V1:
    case V2:
    case V3:
    case V4:
    case V5:
    case V6:
        if (number)
            node.setValue(role, value.toDouble());
        break;
    case IX:
        if (number)
            setAnchor(node, 0, value.toDouble());
        else
            qCDebug(lcGuides) << "Wrong type VeltoPointRoles::IX";
        break;
    case IY:
        if (number)
            setAnchor(node, 1, value.toDouble());
        else
            qCDebug(lcGuides) << "Wrong type VeltoPointRoles::IY";
        break;
    case Store:
        if (!m_storeForUndo)
            return false;
        // The node keeps its own saved states; the history here lists only whose turn it is, by
        // guid. At 500 entries the oldest is dropped first, so the list stays at 500 and the
        // position lands on 499, the newest entry.
        node.saveState();
        if (m_undoGuids.size() >= maxUndoEntries)
            m_undoGuids.removeFirst();
        m_undoGuids.append(node.guid());
        m_undoPosition = int(m_undoGuids.size()) - 1;
        break;
    case Id:
        if (number) {
            // The range is checked while the value is still a double, because converting an
            // out-of-range double to int is undefined. 2.7 is cut to 2, and 4 is ignored.
            const double kind = std::trunc(value.toDouble());
            if (kind >= 0 && kind <= 3)
                changeKind(node, int(kind));
        }
        break;
    default:
        return false;
    }

    node.updateAnchor();
    emit dataChanged(index, index);
    return true;
}

void Curves::setCurrentIndex(int index)
{
    if (m_locked || !m_loaded)
        return;
    // Setting the same index again is normally skipped, but a drawing with a single node lets it
    // through, so its paths are rebuilt and the signal is sent again.
    if (index == m_currentIndex && count() != 1)
        return;
    // -1 is accepted and means that no node is current.
    if (index != -1 && (index < 0 || index >= count()))
        return;
    m_currentIndex = index;
    // Handle lines are drawn for the current row only, so a new index needs new paths.
    buildPaths();
    emit currentIndexChanged();
}

// Keeps the size within 6 to 32 and the half size in step with it: 9 gives 4.5, 40 gives 16. NaN
// fails both comparisons and ends up as 6.
void Curves::setPointSize(qreal size)
{
    if (size > 32) {
        m_pointSize = 32;
        m_pointSizeHalf = 16;
    } else if (size > 6) {
        m_pointSize = size;
        m_pointSizeHalf = size / 2;
    } else {
        m_pointSize = 6;
        m_pointSizeHalf = 3;
    }
    emit pointSizeChanged();
    emit pointSizeHalfChanged();
}

void Curves::setPointsVisible(bool visible)
{
    m_pointsVisible = visible;
    emit pointsVisibleChanged();
}

void Curves::setLocked(bool locked)
{
    m_locked = locked;
    emit lockedChanged();
}

void Curves::setCanvasWidth(qreal width)
{
    // The canvas size later becomes the viewport that rescale divides by, so a width near zero
    // must not get in. Negative widths pass, since rescale takes the absolute value.
    if (!std::isfinite(width) || std::abs(width) <= 1e-12)
        return;
    m_canvasWidth = width;
    emit canvasWidthChanged();
    scheduleRefresh();
}

void Curves::setCanvasHeight(qreal height)
{
    if (!std::isfinite(height) || std::abs(height) <= 1e-12)
        return;
    m_canvasHeight = height;
    emit canvasHeightChanged();
    scheduleRefresh();
}

void Curves::setActive(bool active)
{
    m_active = active;
    emit activeChanged();
}

void Curves::setAddrectmode(bool mode)
{
    m_addrectmode = mode;
    emit addrectmodeChanged();
}

void Curves::setAddNewNodeMode(int mode)
{
    m_addNewNodeMode = mode;
    // A stroke that was never smoothed is no part of the next one; held with
    // the edits so that it keeps its place among them.
    if (mode == 1 && !holdForJob(Held::Edit, [this] { m_strokeGuids.clear(); }))
        m_strokeGuids.clear();
    emit addNewNodeModeChanged();
}

void Curves::setHandDrawnPointType(int type)
{
    m_handDrawnPointType = type;
    emit handDrawnPointTypeChanged();
}

void Curves::setSmoothValue(int value)
{
    // The cast cuts off the fraction: 301 at a scale factor of 1.5 is stored as 451.
    m_smoothValue = static_cast<int>(value * Nl::dpiScale());
    emit smoothValueChanged();
}

QVariantMap Curves::selectedRect() const
{
    return {
        { QStringLiteral("x"), m_selectionRect.x() },
        { QStringLiteral("y"), m_selectionRect.y() },
        { QStringLiteral("width"), m_selectionRect.width() },
        { QStringLiteral("height"), m_selectionRect.height() },
    };
}

void Curves::setStoreForUndo(bool store)
{
    m_storeForUndo = store;
    emit storeForUndoChanged();
}

void Curves::setPathViewport(qreal width, qreal height)
{
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)))
        return;
    // Only remembered here; m_viewport, the basis of the current node values, stays as it is.
    m_storedViewport = QPointF(width, height);
}

void Curves::setLoaded(bool loaded)
{
    m_loaded = loaded;
    emit loadedChanged();
}

void Curves::setBusy(bool busy)
{
    m_busy = busy;
    emit busyChanged();
}

void Curves::setSelectedRect(const QRectF &rect)
{
    m_selectionRect = rect;
    emit selectedRectChanged();
}

void Curves::resetSelectedRect()
{
    setSelectedRect(initialSelectionRect);
}

bool Curves::selectionBoxShown() const
{
    return m_selectionRect != initialSelectionRect;
}

MPathPoint Curves::get(int ind) const
{
    return ind >= 0 && ind < count() ? m_nodes.at(ind) : MPathPoint();
}

void Curves::updateRenderPaths()
{
    buildPaths();
}

// Returns -1 for a row out of range, so a remembered row can be checked against its guid without
// testing the range first.
int Curves::guidAt(int row) const
{
    return row >= 0 && row < count() ? m_nodes.at(row).guid() : -1;
}

int Curves::indexOfGuid(int guid) const
{
    for (int row = 0; row < count(); ++row) {
        if (m_nodes.at(row).guid() == guid)
            return row;
    }
    return -1;
}

// Rebuilds everything from the nodes in row order, which matters because each segment starts where
// the previous one ended. Does nothing until a drawing is loaded.
void Curves::buildPaths()
{
    if (!m_loaded)
        return;
    QPainterPath path;
    QPainterPath handlers;
    QPolygonF dots;
    QList<int> starts;
    const qreal h = m_pointSizeHalf;
    for (int row = 0; row < count(); ++row) {
        const MPathPoint &n = m_nodes.at(row);
        const bool current = row == m_currentIndex;
        switch (n.type()) {
        case MPathPoint::Move:
            path.moveTo(n.v1(), n.v2());
            dots << QPointF(n.v1(), n.v2());
            starts << n.guid();
            break;
        case MPathPoint::Line:
            path.lineTo(n.v1(), n.v2());
            dots << QPointF(n.v1(), n.v2());
            break;
        case MPathPoint::Cubic:
            path.cubicTo(n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6());
            dots << QPointF(n.v5(), n.v6());
            if (current) {
                // One line runs from the first control point through the end point to the second.
                // Control points are met half a marker further right and down, so (40, 40) with a
                // half size of 5 is drawn to (45, 45), while the end point is taken as it is.
                handlers.moveTo(n.v1() + h, n.v2() + h);
                handlers.lineTo(n.v5(), n.v6());
                handlers.lineTo(n.v3() + h, n.v4() + h);
            }
            break;
        case MPathPoint::Quadratic:
            path.quadTo(n.v1(), n.v2(), n.v3(), n.v4());
            dots << QPointF(n.v3(), n.v4());
            if (current) {
                handlers.moveTo(n.v1() + h, n.v2() + h);
                handlers.lineTo(n.v3(), n.v4());
            }
            break;
        default:
            break;
        }
    }
    // All four members are replaced before the first signal, so a receiver that reads several of
    // them gets values from the same build.
    m_path = path;
    m_handlers = handlers;
    m_dots = dots;
    m_subpathStartGuids = starts;
    emit pathChanged();
    emit handlersChanged();
    emit dotsChanged();
    emit pathHasChanged();
}

// The busy flag also merges requests: a width and a height change within the delay lead to one
// refresh, which reads the canvas size when the timer fires. The delay counts from the first
// change and is not restarted.
void Curves::scheduleRefresh()
{
    if (m_busy)
        return;
    setBusy(true);
    m_refreshTimer.start();
}

void Curves::refresh()
{
    if (m_loaded) {
        rescale();
        buildPaths();
    }
    setBusy(false);
}

// Brings the node values from m_viewport to the canvas size. With a viewport of 800 x 600 and a
// canvas of 400 x 300 both factors are 0.5, and a node at (100, 60) moves to (50, 30).
void Curves::rescale()
{
    const qreal sx = std::abs(m_canvasWidth / m_viewport.x());
    const qreal sy = std::abs(m_canvasHeight / m_viewport.y());
    // A zero-sized view box would otherwise turn every value into inf or NaN.
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) {
        qCDebug(lcGuides) << "Curves::rescale: no usable scale for the canvas" << m_canvasWidth << m_canvasHeight
                          << "and the viewport" << m_viewport;
        return;
    }
    if (std::abs(sx - 1) < 0.00001 && std::abs(sy - 1) < 0.00001)
        return;
    if (m_working) {
        // completed calls rescale again, which then computes the factors from the canvas size of
        // that moment.
        m_rescalePending = true;
        return;
    }

    // A plain copy of what the job needs, so the pool thread never touches m_nodes. The guid finds
    // the node again if its row has shifted.
    struct Values
    {
        int row;
        int guid;
        std::array<qreal, 6> v;
    };
    QList<Values> values;
    values.reserve(count());
    for (int row = 0; row < count(); ++row) {
        const MPathPoint &n = m_nodes.at(row);
        values.append({ row, n.guid(), { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6() } });
    }
    const QPointF target(m_canvasWidth, m_canvasHeight);
    const int generation = m_generation;

    // mutable allows the captured copies to be scaled in place and then moved into the closure
    // that applies them.
    startJob([this, values = std::move(values), sx, sy, target, generation]() mutable -> JobResult {
        for (Values &n : values) {
            // Even positions hold x values and odd ones y values: with factors 0.5 and 2, the pair
            // (10, 20) becomes (5, 40).
            for (size_t i = 0; i < n.v.size(); ++i)
                n.v[i] *= (i % 2 == 0) ? sx : sy;
        }
        return [this, values = std::move(values), target, generation] {
            if (generation != m_generation)
                return;
            // Rescaling is no edit of the user's, so a locked drawing follows
            // the canvas too; otherwise it would be saved against the wrong
            // viewport.
            for (const Values &n : values) {
                // The remembered row is tried first, which avoids a search through the list for
                // each node as long as nothing has shifted. A node removed meanwhile is not found
                // and is skipped.
                const int row = guidAt(n.row) == n.guid ? n.row : indexOfGuid(n.guid);
                if (row < 0)
                    continue;
                MPathPoint &node = m_nodes[row];
                for (int i = 0; i < 6; ++i)
                    node.setValue(i + 1, n.v[i]);
                node.updateAnchor();
            }
            if (count() > 0)
                emit dataChanged(index(0), index(count() - 1));
            // Changes together with the node values, so the two stay on the same basis. The target
            // is the size from the job's start; a canvas changed since then is still seen as a
            // difference by the next rescale.
            m_viewport = target;
        };
    });
    // The selection box was drawn at the old scale and would no longer fit the nodes.
    resetSelectedRect();
}

// The flags are set before the work is handed to the pool and are cleared in completed. A false
// return means the work was dropped, so the caller must keep it if it still matters.
bool Curves::startJob(std::function<JobResult()> work)
{
    if (m_working)
        return false;
    m_working = true;
    m_jobActive = true;
    m_jobWatcher.setFuture(runInPool(std::move(work)));
    return true;
}

void Curves::completed()
{
    PoolJob::takeOver();
    const QFuture<JobResult> job = m_jobWatcher.future();
    // A future that ended without a result, as a cancelled one can, has nothing to read.
    if (job.resultCount() > 0) {
        const JobResult apply = job.result();
        // A job may return an empty function when there is nothing to apply; calling that would
        // throw. The result is applied while the job flags are still set, so an edit it triggers
        // is held and no second job can start in between.
        if (apply)
            apply();
    }
    m_working = false;
    m_jobActive = false;
    // Recording for undo is switched on again after each job, whatever its state was before.
    setStoreForUndo(true);
    buildPaths();
    // A load replaces the drawing, so its parse goes before a pending rescale
    // of the old one; its nodes are rescaled when they arrive.
    if (m_svgParsePending) {
        startSvgParse();
        // Held edits stay queued here and are not run against the drawing about to be replaced.
        return;
    }
    if (m_rescalePending) {
        // Cleared before the call, because rescale sets the flag itself when it has to wait.
        m_rescalePending = false;
        if (m_loaded)
            rescale();
    }
    // If the rescale above has started a job, the edits that check for one hold themselves again.
    runHeldEdits();
}

// Merging looks only at the last entry, so the order relative to other edits is kept: Move, Move,
// Edit, Move leaves three entries, the newer of the first two, the edit and the last move.
bool Curves::holdForJob(Held kind, std::function<void()> edit)
{
    if (!m_jobActive)
        return false;
    // The box follows the mouse in absolute positions, so only the newest
    // request of a run matters.
    if (kind != Held::Edit && !m_heldEdits.isEmpty() && m_heldEdits.last().kind == kind)
        m_heldEdits.last().run = std::move(edit);
    else
        m_heldEdits.append({ kind, std::move(edit) });
    return true;
}

// The queue is emptied before anything runs, so an edit that is held again goes into a fresh list
// and is not met a second time in this loop.
void Curves::runHeldEdits()
{
    // An edit that starts a job holds the ones after it again, in order.
    const QList<HeldEdit> held = std::exchange(m_heldEdits, {});
    for (const HeldEdit &edit : held)
        edit.run();
}

void Curves::dataHasChanged(const QModelIndex &, const QModelIndex &)
{
    emit needSave();
}

void Curves::undo()
{
    // The held call goes through undo again rather than straight to stepHistory, so it is checked
    // once more for a running job when replayed.
    if (!holdForJob(Held::Edit, [this] { undo(); }))
        stepHistory(true);
}

void Curves::redo()
{
    if (!holdForJob(Held::Edit, [this] { redo(); }))
        stepHistory(false);
}

// Steps the node at the current history position, then moves the position. With guids 7 and 9
// recorded the position is 1: undo steps node 9 and moves to 0, the next undo steps node 7 and
// stays at 0, and a redo then steps node 7 and moves to 1.
void Curves::stepHistory(bool back)
{
    if (m_locked) {
        emit layoutIsLocked();
        return;
    }
    const int p = m_undoPosition;
    if (p < 0 || p >= m_undoGuids.size())
        return;
    const int row = indexOfGuid(m_undoGuids.at(p));
    if (row < 0) {
        qCDebug(lcGuides) << "Und/Redo node: index is not okay";
        return;
    }
    if (back)
        m_nodes[row].undo();
    else
        m_nodes[row].redo();
    emit dataChanged(index(row), index(row));
    buildPaths();
    // The list cannot be empty here, so the upper bound is at least 0, as std::clamp requires.
    m_undoPosition = std::clamp(back ? p - 1 : p + 1, 0, int(m_undoGuids.size()) - 1);
}

void Curves::removeAllNodes()
{
    // Without nodes the last row would be -1, which beginRemoveRows does not accept.
    if (m_nodes.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, count() - 1);
    m_nodes.clear();
    endRemoveRows();
}

void Curves::appendNodes(const QList<MPathPoint> &nodes)
{
    if (nodes.isEmpty())
        return;
    // The last row is inclusive: two nodes added to three take rows 3 to 4. An empty list would
    // give 3 to 2, hence the early return above.
    beginInsertRows(QModelIndex(), count(), count() + int(nodes.size()) - 1);
    m_nodes.append(nodes);
    endInsertRows();
}
