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
    Q_INVOKABLE void removePoint();
    Q_INVOKABLE void clearSelected();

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
    struct SelectionEntry
    {
        int guid;
        int row;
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
    QFutureWatcher<JobResult> m_jobWatcher;
};
