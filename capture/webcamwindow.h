/*
 * Presents a camera to QML as one item: its state as properties, its actions as invokable methods,
 * its results as signals. The getters answer from fields of the item, so reading a property does
 * not reach the camera. Requests go in through the setters and invokables, and news comes back
 * through customEvent() and the slots; the NOTIFY signals then make QML read the properties again.
 * Since a call returns before the camera has answered, callers have to follow the signals and not
 * look at a property right after a call.
 */
#pragma once

#include "state/webcamglobal.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>

// Forward declarations are enough because the header handles both classes only through pointers; a
// source file that calls into them needs the full definitions.
class WebCamCaptureWnd;
class WebCamLiveViewThread;

// The scene item of webcams and video-capture dongles ("WebCamera" 1.0). It
// turns the QML requests into calls on its capture thread or events for its
// painting child, and the thread's camera events into properties and
// signals. Nothing here waits for the camera: a disconnect ends when the
// thread reports finished(), and a connect asked for meanwhile follows then.
class WebCamWindow : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool threadIsRunning READ threadIsRunning CONSTANT)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool rotate READ rotate WRITE setRotate NOTIFY rotateChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(bool renderSmooth READ renderSmooth WRITE setRenderSmooth NOTIFY renderSmoothChanged)
    Q_PROPERTY(bool histogramOn READ histogramOn WRITE setHistogramOn NOTIFY histogramOnChanged)
    Q_PROPERTY(bool grayscale READ grayscale WRITE setGrayscale NOTIFY grayscaleChanged)
    Q_PROPERTY(QVariantList histogramDataY READ histogramDataY NOTIFY histogramDataYChanged)
    Q_PROPERTY(QVariantList histogramDataR READ histogramDataR NOTIFY histogramDataRChanged)
    Q_PROPERTY(QVariantList histogramDataG READ histogramDataG NOTIFY histogramDataGChanged)
    Q_PROPERTY(QVariantList histogramDataB READ histogramDataB NOTIFY histogramDataBChanged)
    Q_PROPERTY(qreal coordSystemWidth READ coordSystemWidth NOTIFY coordSystemChanged)
    Q_PROPERTY(qreal coordSystemHeight READ coordSystemHeight NOTIFY coordSystemChanged)
    Q_PROPERTY(QString progressAction READ progressAction NOTIFY progressActionChanged)
    Q_PROPERTY(int progressTotal READ progressTotal NOTIFY progressTotalChanged)
    Q_PROPERTY(int progressCurrent READ progressCurrent NOTIFY progressCurrentChanged)
    Q_PROPERTY(bool focusFrameOn READ focusFrameOn WRITE setFocusFrameOn NOTIFY focusFrameOnChanged)
    Q_PROPERTY(QString firmWareVer READ firmWareVer NOTIFY firmWareVerChanged)
    Q_PROPERTY(WebcamGlobal *global READ global WRITE setGlobal NOTIFY globalChanged)
    Q_PROPERTY(int powerFactor READ powerFactor WRITE setPowerFactor NOTIFY powerFactorChanged)
    Q_PROPERTY(int zoomFactor READ zoomFactor CONSTANT)
    Q_PROPERTY(int availWidth READ availWidth WRITE setAvailWidth NOTIFY availWidthChanged)
    Q_PROPERTY(int availHeight READ availHeight WRITE setAvailHeight NOTIFY availHeightChanged)
    Q_PROPERTY(bool eyedropperOn READ eyedropperOn WRITE setEyedropperOn NOTIFY eyedropperOnChanged)

public:
    using ThreadFactory = std::function<WebCamLiveViewThread *()>;

    explicit WebCamWindow(QQuickItem *parent = nullptr);
    ~WebCamWindow() override;

    // The version of the capture library, for the program's information page.
    static QString captureLibraryVersion();
    // Tests give the item threads over scripted sources.
    void setThreadFactory(ThreadFactory factory) { m_threadFactory = std::move(factory); }
    WebCamCaptureWnd *painter() const { return m_painter; }
    // Null while no thread is held. A caller that keeps the pointer is not told when the thread
    // goes, so fetch it again for each use.
    WebCamLiveViewThread *captureThread() const { return m_thread; }

    // Tells whether a thread object is held, not whether a camera is connected, which connected()
    // reports from its own field. The property is CONSTANT, so a QML binding does not follow later
    // changes; only a fresh read gives the present answer.
    bool threadIsRunning() const { return m_thread != nullptr; }
    bool connected() const { return m_connected; }
    int fps() const { return m_fps; }
    bool busy() const { return m_busy; }
    bool rotate() const { return m_rotate; }
    // A yes-or-no flag of this class, apart from the rotation angle that QQuickItem already has.
    // QML must not use one name in place of the other.
    void setRotate(bool v);
    bool paused() const { return m_paused; }
    void setPaused(bool v);
    bool renderSmooth() const { return m_renderSmooth; }
    // Also separate from the smooth property inherited from QQuickItem, in spite of the similar
    // name.
    void setRenderSmooth(bool v);
    bool histogramOn() const { return m_histogramOn; }
    void setHistogramOn(bool v);
    bool grayscale() const { return m_grayscale; }
    void setGrayscale(bool v);
    // The four histogram lists are returned by value, but Qt shares the data implicitly, so in C++
    // the copy costs little until one side changes it. Each list has its own change signal.
    QVariantList histogramDataY() const { return m_histogramY; }
    QVariantList histogramDataR() const { return m_histogramR; }
    QVariantList histogramDataG() const { return m_histogramG; }
    QVariantList histogramDataB() const { return m_histogramB; }
    // Width and height share coordSystemChanged(). Both fields should hold their new values before
    // it is emitted, or a binding that uses the two reads a mixed pair.
    qreal coordSystemWidth() const { return m_coordSystemWidth; }
    qreal coordSystemHeight() const { return m_coordSystemHeight; }
    QString progressAction() const { return m_progressAction; }
    // Total and current both start at 0, so whoever computes a fraction from them has to handle a
    // total of 0 first.
    int progressTotal() const { return m_progressTotal; }
    int progressCurrent() const { return m_progressCurrent; }
    bool focusFrameOn() const { return m_focusFrameOn; }
    void setFocusFrameOn(bool v);
    QString firmWareVer() const { return m_firmWareVer; }
    // Null until a global object is set, and null again once that object has been destroyed, so
    // check the result before using it.
    WebcamGlobal *global() const { return m_global; }
    void setGlobal(WebcamGlobal *global);
    int powerFactor() const { return m_powerFactor; }
    void setPowerFactor(int v);
    // Fixed at 1, which is why the property can be CONSTANT and has neither setter nor change
    // signal.
    int zoomFactor() const { return 1; }
    int availWidth() const { return m_availWidth; }
    void setAvailWidth(int v);
    int availHeight() const { return m_availHeight; }
    void setAvailHeight(int v);
    bool eyedropperOn() const { return m_eyedropperOn; }
    void setEyedropperOn(bool v);

    Q_INVOKABLE void connects(bool getListOnly);
    // Goes through the other overload with getListOnly off, so both forms of the call follow one
    // path.
    Q_INVOKABLE void connects() { connects(false); }
    Q_INVOKABLE void disconnects();
    Q_INVOKABLE void setFrameSize(int x, int y);
    // crop, grayscale and rotate are values for this one call; the last two share their names with
    // properties but are passed separately. Nothing is returned, so the outcome has to come by
    // signal, for which frameSaved() and frameSaveError() are declared.
    Q_INVOKABLE void captureFrame(const QString &frameExt, const QString &fullPath, const QString &tumbPath,
        int frameWidth, int frameHeight, bool crop, bool grayscale, bool rotate);
    Q_INVOKABLE void showSettingsDialog(int show);
    // This method and calcHistogramData() have empty bodies: QML may call them on this item
    // without an error, and nothing happens.
    Q_INVOKABLE void setZoomRectPos() { }
    Q_INVOKABLE void calcHistogramData() { }
    // The picture of the layer beneath the live view, which the blend modes
    // compose with; anything but a picture clears it.
    Q_INVOKABLE void setBackdrop(const QVariant &backdrop);

public slots:
    // When another thread emits a signal connected to one of these slots, Qt's automatic
    // connection queues the call, and the slot runs in the thread the item lives in.
    void printMessage(int err, const QString &text);
    void loadCameraSettings();
    void updateScreen();
    void disconnectsContinued();

signals:
    void connectedChanged();
    void fpsChanged();
    void busyChanged();
    void rotateChanged();
    void pausedChanged();
    void renderSmoothChanged();
    void histogramOnChanged();
    void grayscaleChanged();
    void histogramDataYChanged();
    void histogramDataRChanged();
    void histogramDataGChanged();
    void histogramDataBChanged();
    void coordSystemChanged();
    void progressActionChanged();
    void progressTotalChanged();
    void progressCurrentChanged();
    void focusFrameOnChanged();
    void firmWareVerChanged();
    void globalChanged();
    // These three carry the new value, and a QML handler can use it under the parameter's name.
    // Renaming the parameter therefore breaks such handlers.
    void powerFactorChanged(int powerFactor);
    void availWidthChanged(int availWidth);
    void availHeightChanged(int availHeight);
    void eyedropperOnChanged();

    void frameSaved();
    void frameSaveError();
    void message(int mtype, const QString &mtext);
    void enableEyedropper(bool on);
    void setEyedropper(QPoint mouse, QColor colour);
    void mousePressed(QPoint mouse);
    void rightClick(QPoint mouse);

    // Change signals of other capturing devices, which the shared camera QML binds to.
    void aemModeListChanged();
    // No property of this item names one of these signals as its NOTIFY. They look unused from
    // C++, but QML complains about a handler for a signal its target lacks.
    void aemModeListCurrentChanged();
    void avListChanged();
    void avListCurrentChanged();
    void avListViewEnabledChanged();
    void tvListChanged();
    void tvListCurrentNameChanged();
    void expoCompListChanged();
    void expoCompListViewEnabledChanged();
    void expoCompListCurrentNameChanged();
    void isoListChanged();
    void isoListViewEnabledChanged();
    void isoListCurrentChanged();
    void zoomedChanged();
    void camcountChanged();
    void manualFocusEnabledChanged();
    void zoomEnabledChanged();
    void dofEnabledChanged();
    void batteryLevelChanged();
    void batteryQualityChanged();
    void wbListViewEnabledChanged();
    void wbTempValueEnabledChanged();
    void wbListCurrentNameChanged();
    void wbTempValueChanged();
    void wbListChanged();
    void camlistChanged();
    void zoomRectWidthChanged();
    void zoomRectHeightChanged();
    void zoomRectPosXChanged();
    void zoomRectPosYChanged();
    void camIndexChanged();
    void imageListChanged();
    void imageCurrentNameChanged();
    void imageSizeCurrentNameChanged();
    void photoSaveTIFFChanged();
    void useIccChanged();
    void iccPathChanged();

protected:
    // Qt calls this for event types from QEvent::User upwards. Events posted from the capture
    // thread arrive here in the item's own thread, so the fields can be changed without a lock.
    void customEvent(QEvent *event) override;

private:
    void startThread();
    // Private, so QML can watch busy but cannot set it.
    void setBusy(bool v);
    void clearFirmwareAndStop();
    void takeFrameSize(const QVariantMap &sizes);
    // Passes no data besides the id, so whatever the painter needs for handling the event must be
    // reachable by another route.
    void postToPainter(int id, bool highPriority = false);

    WebCamCaptureWnd *m_painter = nullptr;
    // A plain pointer, unlike m_global: it does not clear itself when the thread is deleted. It
    // has to be reset by hand, or threadIsRunning() stays true and captureThread() hands out a
    // dangling pointer.
    WebCamLiveViewThread *m_thread = nullptr;
    // Empty until a factory is set. Calling an empty std::function throws std::bad_function_call,
    // so test it first.
    ThreadFactory m_threadFactory;
    // A single flag and not a queue: however many connects are asked for during one disconnect, it
    // can stand for just one.
    bool m_connectPending = false;
    QPointer<WebcamGlobal> m_global;
    // Handles of connections, kept because QObject::disconnect() can cut exactly these and leave
    // others to the same object alone.
    QList<QMetaObject::Connection> m_globalConnections;
    QVariantMap m_cameraSettings;

    bool m_connected = false;
    // This value, like the other initial ones here, is what QML reads before the first change; no
    // signal announces it.
    int m_fps = 25;
    bool m_busy = false;
    bool m_rotate = false;
    bool m_paused = false;
    bool m_renderSmooth = true;
    bool m_histogramOn = true;
    bool m_grayscale = false;
    QVariantList m_histogramY, m_histogramR, m_histogramG, m_histogramB;
    qreal m_coordSystemWidth = 99.0;
    qreal m_coordSystemHeight = 99.0;
    QString m_progressAction;
    int m_progressTotal = 0;
    int m_progressCurrent = 0;
    bool m_focusFrameOn = true;
    QString m_firmWareVer = QStringLiteral("?");
    int m_powerFactor = 0;
    int m_savedPowerFactor = 300;
    int m_availWidth = 10;
    int m_availHeight = 10;
    bool m_eyedropperOn = false;
};
