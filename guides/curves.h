#pragma once

// The guide drawing: a flat list of path nodes shown to QML as rows, the
// painter paths built from them, their rescaling to the editor's canvas, a
// small undo over node states, and the drawing's file forms (the compressed
// text of the project file and the SVG documents of older projects).

#include "mpathpoint.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QFutureWatcher>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTimer>
#include <QVariantMap>

#include <array>
#include <functional>

class Curves : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(qreal pointSize READ pointSize WRITE setPointSize NOTIFY pointSizeChanged)
    Q_PROPERTY(qreal pointSizeHalf READ pointSizeHalf NOTIFY pointSizeHalfChanged)
    Q_PROPERTY(bool pointsVisible READ pointsVisible WRITE setPointsVisible NOTIFY pointsVisibleChanged)
    Q_PROPERTY(QPainterPath path READ path NOTIFY pathChanged)
    Q_PROPERTY(QPainterPath handlers READ handlers NOTIFY handlersChanged)
    Q_PROPERTY(QPolygonF dots READ dots NOTIFY dotsChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY lockedChanged)
    Q_PROPERTY(qreal canvasWidth READ canvasWidth WRITE setCanvasWidth NOTIFY canvasWidthChanged)
    Q_PROPERTY(qreal canvasHeight READ canvasHeight WRITE setCanvasHeight NOTIFY canvasHeightChanged)
    Q_PROPERTY(qreal scaleFactorH READ scaleFactorH NOTIFY scaleFactorHChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool addrectmode READ addrectmode WRITE setAddrectmode NOTIFY addrectmodeChanged)
    Q_PROPERTY(int addNewNodeMode READ addNewNodeMode WRITE setAddNewNodeMode NOTIFY addNewNodeModeChanged)
    Q_PROPERTY(
        int handDrawnPointType READ handDrawnPointType WRITE setHandDrawnPointType NOTIFY handDrawnPointTypeChanged)
    Q_PROPERTY(int smoothValue READ smoothValue WRITE setSmoothValue NOTIFY smoothValueChanged)
    Q_PROPERTY(QVariantMap selectedRect READ selectedRect NOTIFY selectedRectChanged)
    Q_PROPERTY(bool storeForUndo READ storeForUndo WRITE setStoreForUndo NOTIFY storeForUndoChanged)

public:
    enum VeltoPointRoles {
        Ingroup = 0,
        V1,
        V2,
        V3,
        V4,
        V5,
        V6,
        IX,
        IY,
        Store,
        GUID,
        Id,
        XandY,
        V1andV2,
        V3andV4,
        V5andV6,
        ParentGuid
    };
    Q_ENUM(VeltoPointRoles)

    static constexpr int maxUndoEntries = 500;
    static constexpr int maxSvgPaths = 500;
    // Upper bound of the uncompressed node text read from a project file, far
    // above any hand-made drawing; a larger declared size is refused before
    // anything is allocated.
    static constexpr qsizetype maxPathDataSize = 8 * 1024 * 1024;
    // Bounds of an SVG document, far above any drawing: a larger or deeper
    // one is refused before the parse can hold a thread for long.
    static constexpr qsizetype maxSvgSize = 16 * 1024 * 1024;
    static constexpr int maxSvgDepth = 256;
    static constexpr int refreshDelay = 620;

    explicit Curves(QObject *parent = nullptr);
    ~Curves() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    int count() const { return int(m_nodes.size()); }
    int selectedCount() const { return m_selectedCount; }
    qreal pointSize() const { return m_pointSize; }
    void setPointSize(qreal size);
    qreal pointSizeHalf() const { return m_pointSizeHalf; }
    bool pointsVisible() const { return m_pointsVisible; }
    void setPointsVisible(bool visible);
    QPainterPath path() const { return m_path; }
    QPainterPath handlers() const { return m_handlers; }
    QPolygonF dots() const { return m_dots; }
    bool loaded() const { return m_loaded; }
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    qreal canvasWidth() const { return m_canvasWidth; }
    void setCanvasWidth(qreal width);
    qreal canvasHeight() const { return m_canvasHeight; }
    void setCanvasHeight(qreal height);
    qreal scaleFactorH() const { return 1.0; }
    bool busy() const { return m_busy; }
    bool active() const { return m_active; }
    void setActive(bool active);
    bool addrectmode() const { return m_addrectmode; }
    void setAddrectmode(bool mode);
    int addNewNodeMode() const { return m_addNewNodeMode; }
    void setAddNewNodeMode(int mode);
    int handDrawnPointType() const { return m_handDrawnPointType; }
    void setHandDrawnPointType(int type);
    int smoothValue() const { return m_smoothValue; }
    // Stores the value times the interface scale factor, so strokes drawn on
    // a denser screen are smoothed alike.
    void setSmoothValue(int value);
    QVariantMap selectedRect() const;
    bool storeForUndo() const { return m_storeForUndo; }
    void setStoreForUndo(bool store);

    // The canvas size in which the node values are expressed.
    qreal pathViewportX() const { return m_viewport.x(); }
    qreal pathViewportY() const { return m_viewport.y(); }
    // The viewport read from the project file; pairs that are not both
    // positive and finite are ignored.
    void setPathViewport(qreal width, qreal height);

    // The project file's text form: Base64 of the compressed node records.
    QByteArray pathData() const;
    // Appends the nodes of the Base64-decoded project-file data.
    void loadPathData(const QByteArray &data);
    // Replaces the drawing by the paths of an SVG document; empty data clears
    // it at once. A document is read on the thread pool and its nodes arrive
    // later, followed by `connectModel` (or `unableToLoadSvg` first).
    void setSvgData(const QByteArray &svg);

    Q_INVOKABLE MPathPoint get(int ind) const;
    Q_INVOKABLE void updateRenderPaths();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

    // Node editing and hand drawing. Rows given by QML are those of the call:
    // an edit arriving while a job runs is held and replayed, by guid, when
    // the job has ended, so neither loses nor corrupts the other.
    Q_INVOKABLE void updateData(int ind, qreal value, int role, bool updRenderPaths = true);
    Q_INVOKABLE void updatePos(int ind, qreal x, qreal y, int role);
    Q_INVOKABLE void newPoint(int type, qreal x, qreal y, bool update = true, int insertAfter = -1, qreal v1 = 0,
        qreal v2 = 0, qreal v3 = 0, qreal v4 = 0, qreal v5 = 0, qreal v6 = 0);
    Q_INVOKABLE void newRect(qreal x1, qreal y1, qreal x2, qreal y2);
    Q_INVOKABLE void duplicatePoint(int indx);
    Q_INVOKABLE void removePoint();
    Q_INVOKABLE void clearAll();
    Q_INVOKABLE void appendToBuffer(qreal x, qreal y);
    // Smooths the stroke drawn since hand drawing was last switched on.
    Q_INVOKABLE void smoothOut(int len = 0);
    // Smooths the last len rows; false when no job was started.
    Q_INVOKABLE bool _optimize(int len = 0);
    Q_INVOKABLE void curveToLine();

    // Selection and group transforms.
    Q_INVOKABLE void addCurrentToSeleted();
    Q_INVOKABLE void removeCurrentFromSeleted();
    Q_INVOKABLE void clearSelected();
    Q_INVOKABLE void selectInRect(int x1, int y1, int x2, int y2);
    Q_INVOKABLE void selectLine(int indx);
    Q_INVOKABLE void guessClicked(qreal x, qreal y);
    Q_INVOKABLE void saveSelected();
    Q_INVOKABLE void lineupVertical();
    Q_INVOKABLE void lineupHorizontal();
    // Both run as jobs; requests arriving while a job runs are not lost: the
    // newest one is applied when it ends.
    Q_INVOKABLE void moveSelectdPoints(qreal x, qreal y);
    Q_INVOKABLE void deformSelectdPoints(qreal rectWidth, qreal rectHeight);
    // Position along the path of the point nearest to (x, y), as the path's
    // length times the percentage (0 .. 100); minus the length when the point
    // is off the path.
    Q_INVOKABLE qreal dragMarker(qreal x, qreal y) const;
    static qreal percentAtPoint(const QPainterPath &path, QPointF point, qreal step, qreal width);

    int guidAt(int row) const;
    int indexOfGuid(int guid) const;
    void buildPaths();
    // Removes the node with the guid; a removed move node hands its subpath
    // start to the next node.
    void removeNodeByGuid(int guid, bool update);

    // A background job: work runs on the global thread pool on data of its
    // own and returns what the GUI thread then applies to the model, so rows
    // never change from a pool thread. Refused while another job runs.
    using JobResult = std::function<void()>;
    bool startJob(std::function<JobResult()> work);
    bool working() const { return m_working; }
    QList<QRectF> subpathRects() const { return m_subpathRects; }

    static MPathPoint parsePathNode(const QString &text);
    static QList<MPathPoint> parsePathData(const QString &text);

signals:
    void pathChanged();
    void handlersChanged();
    void dotsChanged();
    void activeChanged();
    void pointSizeChanged();
    void pointSizeHalfChanged();
    void countChanged(const QModelIndex &parent, int first, int last);
    void loadedChanged();
    void currentIndexChanged();
    void canvasWidthChanged();
    void canvasHeightChanged();
    void lockedChanged();
    void layoutIsLocked();
    void unableToLoadSvg();
    void scaleFactorHChanged();
    void scaleFactorWChanged();
    void busyChanged();
    void connectModel();
    void disconnectModel();
    void interactiveChanged();
    void pointsVisibleChanged();
    void selectedCountChanged();
    void countChanged();
    void addrectmodeChanged();
    void addNewNodeModeChanged();
    void markersChanged();
    void handDrawnPointTypeChanged();
    void smoothValueChanged();
    void needSave();
    void selectedRectChanged();
    void pathHasChanged();
    void storeForUndoChanged();

public slots:
    void parseSvgString();
    void refresh();
    void dataHasChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void completed();

private:
    // Rows shift with every insertion and removal, so a selected node is
    // known by its guid alone.
    struct SelectionEntry
    {
        int guid;
    };

    void setLoaded(bool loaded);
    void setBusy(bool busy);
    void scheduleRefresh();
    void rescale();
    void setSelectedRect(const QRectF &rect);
    void resetSelectedRect();
    // The document's view box as a viewport, (-1, -1) when it has none;
    // failures are added to the notes.
    static QPointF loadSvgViewBox(const QByteArray &svg, QStringList &notes);
    void startSvgParse();
    void failSvgLoad(const QString &error, qint64 line, qint64 column);
    void finishSvgLoad();
    void removeAllNodes();
    void appendNodes(const QList<MPathPoint> &nodes);
    void stepHistory(bool back);

    enum class Held { Edit, Move, Deform };
    // While a job runs, keeps the edit for its end and returns true; a box
    // request replaces one of its own kind queued right before it.
    bool holdForJob(Held kind, std::function<void()> edit);
    void runHeldEdits();
    // Emits layoutIsLocked and returns true while the drawing is locked.
    bool refuseLocked();
    void insertNode(int type, qreal x, qreal y, bool update, int at, const std::array<qreal, 6> &v, bool stroke);
    void startSmoothing(const QList<int> &guids);
    void applySmoothing(const QList<int> &guids, const QList<MPathPoint> &fitted);

    void addToSelection(int guid, int row);
    void removeFromSelection(int guid);
    // The rows of the selected nodes now, found by guid, in selection order.
    QList<int> selectedRows() const;
    void updateSubpathRects();
    bool selectionBoxShown() const;
    void lineup(bool vertical);
    // Maps the selected nodes from the selection rectangle onto target.
    bool startBoxJob(const QRectF &target);

    QList<MPathPoint> m_nodes;
    QPainterPath m_path;
    QPainterPath m_handlers;
    QPolygonF m_dots;
    QList<int> m_subpathStartGuids;
    int m_currentIndex = -1;
    QList<int> m_undoGuids;
    int m_undoPosition = 0;
    bool m_working = false;
    QList<SelectionEntry> m_selection;
    QList<QRectF> m_subpathRects;
    // The guids of the nodes of the stroke being drawn, its move node first.
    QList<int> m_strokeGuids;
    QList<QPointF> m_handBuffer;
    int m_handStep = 4;
    bool m_updatePosBusy = false;
    int m_handDrawnPointType = 0;
    bool m_loaded = false;
    qreal m_pointSize = 10;
    qreal m_pointSizeHalf = 5;
    qreal m_canvasWidth = -1;
    qreal m_canvasHeight = -1;
    bool m_locked = false;
    QByteArray m_svgSource;
    bool m_busy = false;
    QPointF m_viewport { -1, -1 };
    QPointF m_storedViewport { -1, -1 };
    bool m_pointsVisible = true;
    int m_selectedCount = 0;
    bool m_addrectmode = false;
    int m_addNewNodeMode = 0;
    QRectF m_selectionRect;
    int m_smoothValue = 300;
    bool m_active = false;
    bool m_storeForUndo = true;

    // A load replaces the basis of the node values; a job started before it
    // must not apply its results to the new drawing.
    int m_generation = 0;
    // A canvas change that arrived while a job ran; rescaled when it ends.
    bool m_rescalePending = false;
    // An SVG load whose nodes have not arrived yet, and whether its parse
    // still waits for the running job to end.
    bool m_svgLoading = false;
    bool m_svgParsePending = false;
    QTimer m_refreshTimer;
    // From a job's start until its result is applied.
    bool m_jobActive = false;
    struct HeldEdit
    {
        Held kind;
        std::function<void()> run;
    };
    QList<HeldEdit> m_heldEdits;
    QFutureWatcher<JobResult> m_jobWatcher;
};
