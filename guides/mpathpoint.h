#pragma once

// One node of a guide drawing: a move, line, cubic or quadratic element of a
// painter path, with a small history of its own for undo.

#include <QList>
#include <QMetaType>

class MPathPoint
{
    Q_GADGET
    Q_PROPERTY(bool selected READ selected)
    Q_PROPERTY(int type READ type)
    Q_PROPERTY(int guid READ guid)
    Q_PROPERTY(qreal v1 READ v1)
    Q_PROPERTY(qreal v2 READ v2)
    Q_PROPERTY(qreal v3 READ v3)
    Q_PROPERTY(qreal v4 READ v4)
    Q_PROPERTY(qreal v5 READ v5)
    Q_PROPERTY(qreal v6 READ v6)
    Q_PROPERTY(qreal x READ x)
    Q_PROPERTY(qreal y READ y)
    Q_PROPERTY(int length READ length)
public:
    // Kinds of node; any other value is carried along but draws nothing.
    enum Kind { Move = 0, Line = 1, Cubic = 2, Quadratic = 3 };

    struct Snapshot
    {
        int type = 1;
        int guid = 10000000;
        qreal v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0, v6 = 0;
        qreal x = 0, y = 0;
        int length = 0;
    };

    static constexpr int maxHistory = 50;
    static constexpr int firstGuid = 10000000;

    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    int type() const { return m_state.type; }
    void setType(int type) { m_state.type = type; }
    int guid() const { return m_state.guid; }
    void setGuid(int guid) { m_state.guid = guid; }
    qreal v1() const { return m_state.v1; }
    void setV1(qreal v) { m_state.v1 = v; }
    qreal v2() const { return m_state.v2; }
    void setV2(qreal v) { m_state.v2 = v; }
    qreal v3() const { return m_state.v3; }
    void setV3(qreal v) { m_state.v3 = v; }
    qreal v4() const { return m_state.v4; }
    void setV4(qreal v) { m_state.v4 = v; }
    qreal v5() const { return m_state.v5; }
    void setV5(qreal v) { m_state.v5 = v; }
    qreal v6() const { return m_state.v6; }
    void setV6(qreal v) { m_state.v6 = v; }
    qreal x() const { return m_state.x; }
    void setX(qreal x) { m_state.x = x; }
    qreal y() const { return m_state.y; }
    void setY(qreal y) { m_state.y = y; }
    int length() const { return m_state.length; }
    void setLength(qreal length) { m_state.length = static_cast<int>(length); }
    int historyIndex() const { return m_historyIndex; }
    void setHistoryIndex(int index) { m_historyIndex = index; }
    const QList<Snapshot> &history() const { return m_history; }
    void setHistory(const QList<Snapshot> &history) { m_history = history; }

    // The six values by number 1 .. 6; other numbers read 0 and write nothing.
    qreal value(int n) const;
    void setValue(int n, qreal v);

    // Number of the value that holds the anchor's x (its y follows it) for a
    // kind: 1 for move and line, 5 for cubic, 3 for quadratic, 0 for others.
    static int anchorField(int kind);
    // Sets x, y from the anchor fields of the node's kind; other kinds keep them.
    void updateAnchor();

    void saveState();
    // Both restore the snapshot the index points at, then move the index; the
    // index is left unclamped on purpose so that a run of calls walks past the
    // ends and later calls clamp it again.
    void undo();
    void redo();

    bool operator==(const MPathPoint &other) const { return m_state.guid == other.m_state.guid; }

private:
    void restore(int step);

    bool m_selected = false;
    Snapshot m_state;
    int m_historyIndex = 0;
    QList<Snapshot> m_history;
};

Q_DECLARE_METATYPE(MPathPoint)

// Each takes the next guid and floors the six values at 5 (a value not above
// 5, or not a number, becomes 5), so nodes never touch the canvas edge.
MPathPoint newNode(int type, qreal v1, qreal v2, qreal v3, qreal v4, qreal v5, qreal v6);
MPathPoint newMoveNode(qreal v1, qreal v2, qreal v3, qreal v4, qreal v5, qreal v6);
MPathPoint newLineNode(qreal px, qreal py);
