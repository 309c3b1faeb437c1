#pragma once

#include "base/histocalc.h"
#include "cameracontrols.h"
#include "framesource.h"
#include "stillsaver.h"

#include <QImage>
#include <QMutex>
#include <QQueue>
#include <QThread>
#include <QVariantList>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

class QEventLoop;
class QTimer;

// The capture thread of webcams and video-capture dongles: opens the device,
// waits for its first frame, then reads frames on its own timer, publishes
// each into the shared live-frame buffer, computes the live histogram and the
// scope pictures, measures the frame rate, saves stills and applies camera
// properties. It tells the live-view item and its painter what happened only
// through posted camera events. Everything the GUI thread hands it is either
// atomic or queued under the thread's own mutex, and only the capture thread
// touches the device.
class WebCamLiveViewThread : public QThread
{
    Q_OBJECT
public:
    using SourceFactory = std::function<std::unique_ptr<FrameSource>(int cameraIndex)>;
    using Clock = std::function<qint64()>;
    using ControlsFactory = std::function<std::unique_ptr<ControlAccess>(int cameraIndex)>;

    static constexpr int defaultInterval = 33;
    static constexpr int pausedInterval = 400;

    explicit WebCamLiveViewThread(QObject *parent = nullptr);
    ~WebCamLiveViewThread() override;

    // ---- set up before start --------------------------------------------------
    void setSourceFactory(SourceFactory factory);
    // The camera's controls; V4L2 on /dev/video<index> unless replaced.
    void setControlsFactory(ControlsFactory factory);
    void setCameraIndex(int index) { m_cameraIndex = index; }
    // Tests shorten the first-frame pauses and drive the frame-rate clock.
    void setFirstFramePauses(int retryMs, int giveUpMs);
    void setClock(Clock clock);

    // ---- any time, from the GUI thread -------------------------------------------
    // Receivers of the posted events; nulls detach them, after which the
    // thread posts nothing more.
    void setReceivers(QObject *item, QObject *painter);
    void requestStop();
    bool stopRequested() const { return m_stopRequested; }
    // Asked of the camera once, before the next read.
    void setFrameSize(int width, int height);
    void setHistogramOn(bool on) { m_histogramOn = on; }
    void setSmoothScaling(bool smooth) { m_smoothScaling = smooth; }
    void captureFrame(const QString &frameExt, const QString &fullPath, const QString &tumbPath, int frameWidth,
        int frameHeight, bool crop, bool grayscale, bool rotate);
    // V4L2 devices have no driver dialog: nothing to show.
    void showSettingsDialog(int show) { Q_UNUSED(show) }
    bool loopRunning() const { return m_loopRunning; }
    int interval() const { return m_interval; }
    bool paused() const { return m_paused; }
    double fps() const { return m_fps; }

    // Opens the source for the camera index; run() calls it, and tests that
    // drive the timer tick themselves call it before the first tick.
    bool openDevice();

signals:
    void stopRunning();
    void continueRunning(int msec);
    // A still was asked for: the timer loop reads at once instead of at its
    // next tick, which a paused live view puts 400 ms away.
    void stillRequested();
    void webCameraPropChanged(int prop, qreal camValue);

public slots:
    // One timer tick: read, publish, count.
    void accuireEvfImage();
    void setAvailWidth(int aw) { m_availWidth = aw; }
    void setAvailHeight(int ah) { m_availHeight = ah; }
    void setPowerFactor(int pf);
    // Queued to the capture thread; the answer comes as webCameraPropChanged.
    void webCameraProperty(int propId, int value);

protected:
    void run() override;

private:
    enum class Target { Item, Painter };
    bool post(Target target, int id, const QVariant &payload = QVariant(), bool highPriority = false);
    bool hasItem();
    // Sleeps up to ms; false when a stop was requested.
    bool pauseUnlessStopped(int ms);
    bool grabFrame();
    void sendSizeRequest();
    void applyPropertyRequests();
    void takeStill(const cv::Mat &frame);
    void publish(const cv::Mat &frame);
    void closeDevice();

    // cross-thread members
    std::atomic<int> m_cameraIndex { 0 };
    std::atomic<bool> m_paused { false };
    std::atomic<int> m_interval { defaultInterval };
    std::atomic<bool> m_stopRequested { false };
    std::atomic<bool> m_loopRunning { false };
    std::atomic<bool> m_histogramOn { true };
    std::atomic<bool> m_smoothScaling { false };
    std::atomic<int> m_availWidth { 10 };
    std::atomic<int> m_availHeight { 10 };
    std::atomic<double> m_fps { 0.0 };

    QMutex m_requestMutex; // guards the members down to m_receivers
    QWaitCondition m_stopCondition;
    int m_requestedWidth = -1;
    int m_requestedHeight = -1;
    bool m_sizeRequestPending = false;
    StillRequest m_still;
    bool m_stillPending = false;
    QQueue<std::pair<int, int>> m_propertyRequests;
    QObject *m_item = nullptr;
    QObject *m_painter = nullptr;

    // capture-thread members
    SourceFactory m_sourceFactory;
    Clock m_clock;
    std::unique_ptr<FrameSource> m_source;
    ControlsFactory m_controlsFactory;
    std::unique_ptr<CameraControls> m_controls;
    HistoCalc m_histoCalc;
    QVariantList m_histogramY, m_histogramR, m_histogramG, m_histogramB;
    int m_histogramCounter = 0;
    int m_scopeCounter = 0;
    int m_failedReads = 0;
    int m_tickCounter = 0;
    qint64 m_clockStart = 0;
    int m_currentWidth = 0;
    int m_currentHeight = 0;
    int m_displayedWidth = 0;
    int m_displayedHeight = 0;
    int m_retryPauseMs = 500;
    int m_giveUpPauseMs = 1500;
    QEventLoop *m_loop = nullptr;
    QTimer *m_timer = nullptr;
};
