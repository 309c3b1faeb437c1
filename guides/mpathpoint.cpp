/*
 * Builds guide nodes and reaches their six values by number, which lets the anchor be derived from
 * the node's kind. A new node passes from the factories through flooring to updateAnchor(), so its
 * x and y agree with its values from the start. Later writes to the values leave the anchor as it
 * was until updateAnchor() runs again. Undo and redo copy a whole snapshot back, guid and anchor
 * included, while the selection lies outside it.
 */
#include "mpathpoint.h"

#include <algorithm>
#include <atomic>

namespace {

// Never reset and never stored: nodes read from a file get fresh guids. Atomic
// because loaders and jobs may create nodes off the GUI thread.
std::atomic<int> nextPathPointGuid { MPathPoint::firstGuid };

qreal floored(qreal v)
{
    // The negated test also sends NaN to the floor.
    return !(v > 5.0) ? 5.0 : v;
}

} // namespace

qreal MPathPoint::value(int n) const
{
    switch (n) {
    case 1:
        return m_state.v1;
    case 2:
        return m_state.v2;
    case 3:
        return m_state.v3;
    case 4:
        return m_state.v4;
    case 5:
        return m_state.v5;
    case 6:
        return m_state.v6;
    default:
        return 0;
    }
}

void MPathPoint::setValue(int n, qreal v)
{
    switch (n) {
    case 1:
        m_state.v1 = v;
        break;
    case 2:
        m_state.v2 = v;
        break;
    case 3:
        m_state.v3 = v;
        break;
    case 4:
        m_state.v4 = v;
        break;
    case 5:
        m_state.v5 = v;
        break;
    case 6:
        m_state.v6 = v;
        break;
    default:
        break;
    }
}

int MPathPoint::anchorField(int kind)
{
    switch (kind) {
    case Move:
    case Line:
        return 1;
    case Cubic:
        return 5;
    case Quadratic:
        return 3;
    default:
        return 0;
    }
}

void MPathPoint::updateAnchor()
{
    const int field = anchorField(m_state.type);
    if (field == 0)
        return;
    m_state.x = value(field);
    m_state.y = value(field + 1);
}

void MPathPoint::saveState()
{
    if (m_history.size() >= maxHistory)
        m_history.removeFirst();
    m_history.append(m_state);
    m_historyIndex = int(m_history.size()) - 1;
}

// With three snapshots and the index at 2, undo() restores number 2 and leaves 1; two more calls
// restore 1 and 0 and leave -1. The next redo() clamps -1 to 0 and restores that one again.
void MPathPoint::restore(int step)
{
    const int i = m_historyIndex;
    m_historyIndex = i + step;
    if (m_history.isEmpty())
        return;
    m_state = m_history.at(std::clamp(i, 0, int(m_history.size()) - 1));
}

void MPathPoint::undo()
{
    restore(-1);
}

void MPathPoint::redo()
{
    restore(+1);
}

MPathPoint newNode(int type, qreal v1, qreal v2, qreal v3, qreal v4, qreal v5, qreal v6)
{
    MPathPoint node;
    // The first guid issued is 10000001, which keeps new nodes unequal to a default-built one at
    // 10000000.
    node.setGuid(++nextPathPointGuid);
    node.setType(type);
    node.setV1(floored(v1));
    node.setV2(floored(v2));
    node.setV3(floored(v3));
    node.setV4(floored(v4));
    node.setV5(floored(v5));
    node.setV6(floored(v6));
    node.updateAnchor();
    return node;
}

MPathPoint newMoveNode(qreal v1, qreal v2, qreal v3, qreal v4, qreal v5, qreal v6)
{
    return newNode(MPathPoint::Move, v1, v2, v3, v4, v5, v6);
}

MPathPoint newLineNode(qreal px, qreal py)
{
    return newNode(MPathPoint::Line, px, py, 5, 5, 5, 5);
}
