/*
 * Declares the item together with the state of its request cycle. Some properties go to the worker
 * with the next request, such as imageName, scaleFactor and settings; others, such as color and
 * blend, act only when the item is painted; a third group, such as imageScale and
 * sourceImageWidth, is read-only and filled from the picture that arrived. The shown picture and
 * the request flags are guarded by no lock here, so the slots have to run on the item's own
 * thread.
 */
#pragma once

#include "base/histocalc.h"
#include "base/qchromakey.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class QThread;
// A forward declaration is enough for the shared_ptr member, since a shared_ptr remembers how to
// delete its object from the point of creation.
class RamPreviewWorker;

// One project picture (captured, reference or background) scaled, cropped
// and optionally post-processed, from a RAM cache that a worker thread fills.
// Everything that sends signals or reads the picture's data (store text,
// histogram, pointer sampling) runs on the GUI thread when the picture
// arrives or the pointer moves; paint() only draws.
class RamPreview : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QVariantList histogramDataY READ histogramDataY NOTIFY histogramDataChanged)
    Q_PROPERTY(QVariantList histogramDataR READ histogramDataR NOTIFY histogramDataChanged)
    Q_PROPERTY(QVariantList histogramDataG READ histogramDataG NOTIFY histogramDataChanged)
    Q_PROPERTY(QVariantList histogramDataB READ histogramDataB NOTIFY histogramDataChanged)
    Q_PROPERTY(bool histogramOn READ histogramOn WRITE setHistogramOn NOTIFY histogramOnChanged)
    Q_PROPERTY(bool sourceConnected READ sourceConnected WRITE setSourceConnected NOTIFY sourceConnectedChanged)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY mirroredChanged)
    Q_PROPERTY(bool caching READ caching NOTIFY cachingChanged)
    Q_PROPERTY(int imageWidth READ imageWidth WRITE setImageWidth NOTIFY imageWidthChanged)
    Q_PROPERTY(int imageHeight READ imageHeight WRITE setImageHeight NOTIFY imageHeightChanged)
    Q_PROPERTY(qreal cacheUsedPercent READ cacheUsedPercent NOTIFY cacheUsedPercentChanged)
    Q_PROPERTY(qreal scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(qreal imageScale READ imageScale NOTIFY imageScaleChanged)
    Q_PROPERTY(int sourceImageWidth READ sourceImageWidth NOTIFY sourceImageInfoChanged)
    Q_PROPERTY(int sourceImageHeight READ sourceImageHeight NOTIFY sourceImageInfoChanged)
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName NOTIFY imageNameChanged)
    Q_PROPERTY(bool renderAllowed READ renderAllowed WRITE setRenderAllowed NOTIFY renderAllowedChanged)
    Q_PROPERTY(bool playingCaptured READ playingCaptured WRITE setPlayingCaptured NOTIFY playingCapturedChanged)
    Q_PROPERTY(
        bool playingBackgrounds READ playingBackgrounds WRITE setPlayingBackgrounds NOTIFY playingBackgroundsChanged)
    Q_PROPERTY(int cacheMaxInBytes READ cacheMaxInBytes WRITE setCacheMaxInBytes NOTIFY cacheMaxInBytesChanged)
    Q_PROPERTY(int cameraViewWidth READ cameraViewWidth WRITE setCameraViewWidth NOTIFY cameraViewWidthChanged)
    Q_PROPERTY(int cameraViewHeight READ cameraViewHeight WRITE setCameraViewHeight NOTIFY cameraViewHeightChanged)
    Q_PROPERTY(qreal proportion READ proportion NOTIFY proportionChanged)
    Q_PROPERTY(qreal currentCroppedCoefX READ currentCroppedCoefX NOTIFY sourceImageInfoChanged)
    Q_PROPERTY(int postProcessing READ postProcessing WRITE setPostProcessing NOTIFY postProcessingChanged)
    Q_PROPERTY(bool forceUpdateHisogram READ forceUpdateHisogram WRITE setForceUpdateHisogram NOTIFY
            forceUpdateHisogramChanged)
    Q_PROPERTY(QVariantMap settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor maskColor READ maskColor WRITE setMaskColor NOTIFY maskColorChanged)
    Q_PROPERTY(int blend READ blend WRITE setBlend NOTIFY blendChanged)
    Q_PROPERTY(bool eyedropperOn READ eyedropperOn WRITE setEyedropperOn NOTIFY eyedropperOnChanged)
    Q_PROPERTY(bool maskingOn READ maskingOn WRITE setMaskingOn NOTIFY maskingOnChanged)
    Q_PROPERTY(int drawablePointSize READ drawablePointSize WRITE setDrawablePointSize NOTIFY drawablePointSizeChanged)
    Q_PROPERTY(int scalePolicy READ scalePolicy WRITE setScalePolicy NOTIFY scalePolicyChanged)
    // The picture as shown, for a layer above that composes with it.
    Q_PROPERTY(QImage shownImage READ shownPicture NOTIFY shownPictureChanged)

public:
    explicit RamPreview(QQuickItem *parent = nullptr);
    ~RamPreview() override;

    void paint(QPainter *painter) override;

    QVariantList histogramDataY() const { return m_histY; }
    QVariantList histogramDataR() const { return m_histR; }
    QVariantList histogramDataG() const { return m_histG; }
    QVariantList histogramDataB() const { return m_histB; }
    bool histogramOn() const { return m_histogramOn; }
    void setHistogramOn(bool on);
    bool sourceConnected() const { return m_sourceConnected; }
    void setSourceConnected(bool connected);
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    bool caching() const { return m_caching; }
    int imageWidth() const { return m_imageWidth; }
    void setImageWidth(int width);
    int imageHeight() const { return m_imageHeight; }
    void setImageHeight(int height);
    qreal cacheUsedPercent() const { return m_cacheUsedPercent; }
    qreal scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(qreal factor);
    qreal imageScale() const { return m_imageScale; }
    int sourceImageWidth() const { return m_sourceImageWidth; }
    int sourceImageHeight() const { return m_sourceImageHeight; }
    QString imageName() const { return m_imageName; }
    void setImageName(const QString &name);
    bool renderAllowed() const { return m_renderAllowed; }
    void setRenderAllowed(bool allowed);
    bool playingCaptured() const { return m_playingCaptured; }
    void setPlayingCaptured(bool captured);
    bool playingBackgrounds() const { return m_playingBackgrounds; }
    void setPlayingBackgrounds(bool backgrounds);
    int cacheMaxInBytes() const { return m_cacheMaxInBytes; }
    int cameraViewWidth() const { return m_cameraViewWidth; }
    void setCameraViewWidth(int width);
    int cameraViewHeight() const { return m_cameraViewHeight; }
    void setCameraViewHeight(int height);
    qreal proportion() const { return m_proportion; }
    qreal currentCroppedCoefX() const { return m_currentCroppedCoefX; }
    int postProcessing() const { return m_postProcessing; }
    void setPostProcessing(int mode);
    bool forceUpdateHisogram() const { return m_forceUpdateHisogram; }
    void setForceUpdateHisogram(bool force);
    QVariantMap settings() const { return m_settings; }
    void setSettings(const QVariantMap &settings);
    bool running() const { return m_running; }
    void setRunning(bool running);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor maskColor() const { return m_maskColor; }
    void setMaskColor(const QColor &color);
    int blend() const { return m_blend; }
    void setBlend(int blend);
    bool eyedropperOn() const { return m_eyedropperOn; }
    void setEyedropperOn(bool on);
    bool maskingOn() const { return m_maskingOn; }
    void setMaskingOn(bool on);
    int drawablePointSize() const { return m_drawablePointSize; }
    void setDrawablePointSize(int size);
    int scalePolicy() const { return m_scalePolicy; }
    void setScalePolicy(int policy);

    // Only schedules a paint, whereas repaint() may also redo the histogram.
    Q_INVOKABLE void updateRendered() { update(); }
    Q_INVOKABLE void clearCurrentInCache();
    // Does nothing before the worker exists, as there is no cache to clear then.
    Q_INVOKABLE void clearCache(const QString &remkeys = QString());
    Q_INVOKABLE void reload();
    // Asks after 1000 ms, but the reload flag goes with whichever request is sent first.
    Q_INVOKABLE void forceUpdateCurrentImage();
    // Stands in for a real press: 1 and 2 are the values of Qt::LeftButton and Qt::RightButton,
    // and other numbers are ignored. With masking on, a 1 adds a mask point.
    Q_INVOKABLE void evokeMousePressEvent(int button, int x, int y);

    // Requests sent to the worker so far, for tests of the request timing.
    int requestCount() const { return m_requestCount; }
    // Refers to the item's own picture, which the next arrival replaces; copy it to keep it.
    const QImage &shownPicture() const { return m_shownPicture; }
    // Null until the first request comes due. The item keeps ownership.
    RamPreviewWorker *worker() const { return m_worker.get(); }

public slots:
    void setCaching(bool cache);
    void setProportion(qreal prop);
    // Sets the item's own scale back to 1 even if neither size changed, and asks for no new
    // picture.
    void imageSizeChanged(int we, int he);
    void setCacheUsedPercent(qreal p);
    void repaint();
    // A round stays open until this runs, so it has to be called for a failed picture as well; a
    // null result then empties the shown picture.
    void finishedInThread();
    void setCacheMaxInBytes(int cmax);
    // Takes effect with the next request and makes none itself.
    void handleSmoothChanged(bool sc) { m_smoothFlag = sc; }
    void emitCaching() { emit cachingChanged(); }
    void requestImage(int delay);
    // The thread's started signal is connected to this overload, as it has no delay to pass.
    void requestImage() { requestImage(1000); }
    // The timer's target. Its early exits either remember the trigger in m_requestAgain, leave it
    // to the thread just started, or drop it.
    void actuallyRequestImage();
    void addDrawablePoint(QPoint point);

signals:
    void histogramDataChanged();
    void histogramOnChanged();
    void sourceConnectedChanged();
    void mirroredChanged();
    void cachingChanged();
    void imageWidthChanged();
    void imageHeightChanged();
    void cacheUsedPercentChanged();
    void scaleFactorChanged();
    void imageScaleChanged();
    void sourceImageInfoChanged();
    void imageNameChanged();
    void renderAllowedChanged();
    void playingCapturedChanged();
    void playingBackgroundsChanged();
    void cacheMaxInBytesChanged();
    void cameraViewWidthChanged();
    void cameraViewHeightChanged();
    void proportionChanged();
    void postProcessingChanged();
    void forceUpdateHisogramChanged();
    void settingsChanged();
    void runningChanged();
    void colorChanged();
    void maskColorChanged();
    void blendChanged();
    void eyedropperOnChanged();
    void maskingOnChanged();
    void drawablePointSizeChanged();
    void scalePolicyChanged();
    // A signal in spite of its name. The position is in scene coordinates; (-1, -1) with black
    // means that the pointer has left the item, and is sent even while eyedropper and masking are
    // off.
    void setEyedropper(QPoint mouse, QColor colour);
    // In item coordinates, unlike the position in setEyedropper.
    void mousePressed(QPoint mouse);
    void rightClick(QPoint mouse);
    // Sent only for a picture whose store text has its six fields.
    void newPicRendered();
    // Also sent when the picture has become null, so that a layer above can drop it.
    void shownPictureChanged();

protected:
    // The wait of a deferred request, on a timer; a test derives and moves a
    // clock of its own instead.
    virtual void startRequestTimer(int delay);
    // Milliseconds until the deferred request goes out, -1 while none waits.
    virtual int requestTimerRemaining() const;

    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createWorker();
    void finishAndClear(const QString &key);
    void readStoreText();
    void updateHistogram();
    void drawColouredFrame(QPainter *painter) const;
    int folderParam() const;

    // Has no parent: the destructor deletes it after wait().
    QThread *m_thread = nullptr;
    // Lives in m_thread, so it may be destroyed only after that thread has ended.
    std::shared_ptr<RamPreviewWorker> m_worker;
    QChromaKey m_effect;
    HistoCalc m_histoCalc;
    // A copy of its own, never the worker's image; null while there is nothing to show.
    QImage m_shownPicture;
    QTimer m_requestTimer;

    QVariantList m_histY, m_histR, m_histG, m_histB;
    bool m_histogramOn = true;
    bool m_sourceConnected = false;
    bool m_mirrored = false;
    // While true, a request that comes due is held back and remembered.
    bool m_caching = false;
    int m_imageWidth = 100;
    int m_imageHeight = 100;
    qreal m_cacheUsedPercent = 0;
    // 0 means not set yet; the setter takes only positive factors, so 0 does not come back.
    qreal m_scaleFactor = 0;
    // Read from the picture's store text, so it can differ from the m_scaleFactor asked for.
    qreal m_imageScale = 1;
    int m_sourceImageWidth = 1;
    int m_sourceImageHeight = 1;
    QString m_imageName;
    bool m_renderAllowed = true;
    bool m_playingCaptured = false;
    bool m_playingBackgrounds = false;
    int m_cacheMaxInBytes;
    // The setters for this and the height ignore values below 10.
    int m_cameraViewWidth = 12000;
    int m_cameraViewHeight = 12000;
    qreal m_proportion = 1;
    qreal m_currentCroppedCoefX = 1;
    int m_postProcessing = 0;
    bool m_forceUpdateHisogram = false;
    QVariantMap m_settings;
    bool m_running = false;
    QColor m_color { Qt::white };
    // The alpha is the one setMaskColor() forces, so setting plain green at the start changes
    // nothing.
    QColor m_maskColor { 0, 255, 0, 100 };
    int m_blend = 0;
    bool m_eyedropperOn = false;
    bool m_maskingOn = false;
    int m_drawablePointSize = 0;
    int m_scalePolicy = 0;

    // Set when a request is posted, cleared by finishedInThread() or when the name is emptied.
    bool m_requestInFlight = false;
    bool m_requestPending = false;
    // A trigger arrived while a request was in flight: ask again when it ends,
    // so the newest name and settings are always shown.
    bool m_requestAgain = false;
    // Has two readers: the next request passes it to the worker and then clears it, and paint()
    // shows the mask points only while it is set.
    bool m_forceReload = false;
    // Makes paint() leave the picture alone while it is being replaced.
    bool m_copyingPicture = false;
    // Stays set until readStoreText() has used the numbers of a new picture.
    bool m_pictureArrived = false;
    bool m_smoothFlag = false;
    bool m_colorIsWhite = true;
    int m_requestCount = 0;

    // Item coordinates, in the order of the presses.
    QList<QPoint> m_maskPoints;
    QPen m_maskPen;
    int m_maskPointRadius = 0;
    // -1 matches no real width, so the first mask point builds the pen.
    qreal m_penSetForWidth = -1;
    // Makes the next paint() leave out the coloured frame, and is cleared there.
    bool m_nameCleared = false;
    // Carries an undrawn frame from a paint() without a picture to a later one.
    bool m_frameOwed = false;
    // Starts true so that the first store text is announced even if it brings no source size.
    bool m_infoChanged = true;
};
