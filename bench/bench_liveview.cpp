// The capture thread's own cost per 1080p MJPG frame (read and decode, colour
// conversion, fitting, publishing, histogram and its share of the scope
// pictures) next to the bare read, decode and colour conversion of the same
// frames with OpenCV, and whether a camera that delivers 1080p at 30 fps
// keeps its rate with the scopes on. The frames are JPEG-encoded photographs,
// read back through OpenCV as a camera's MJPG stream would be decoded.
#include "base/globals.h"
#include "benchphotos.h"
#include "capture/framesource.h"
#include "capture/webcamevent.h"
#include "capture/webcamliveviewthread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <opencv2/imgproc.hpp>

namespace {

constexpr int frameCount = 24;
constexpr int measuredFrames = 150;

QImage photograph(int index)
{
    return BenchPhotos::frame(index, 1920, 1080);
}

// Reads the numbered JPEG files round and round; with a frame period it
// delivers no faster than a camera of that rate.
class LoopingSource : public FrameSource
{
public:
    LoopingSource(const QString &pattern, double periodMs)
        : m_pattern(pattern)
        , m_periodMs(periodMs)
    { }
    bool open() override
    {
        m_source = OpenCvFrameSource::pictureSequence(m_pattern);
        m_clock.start();
        return m_source->open();
    }
    bool isOpened() const override { return m_source && m_source->isOpened(); }
    bool read(cv::Mat &frame) override
    {
        if (m_periodMs > 0) {
            const qint64 due = qint64(++m_delivered * m_periodMs);
            const qint64 wait = due - m_clock.elapsed();
            if (wait > 0)
                QThread::msleep(wait);
        }
        if (m_source->read(frame))
            return true;
        m_source->release();
        m_source = OpenCvFrameSource::pictureSequence(m_pattern);
        return m_source->open() && m_source->read(frame);
    }
    double get(int) const override { return 0.0; }
    bool set(int, double) override { return false; }
    void release() override { m_source->release(); }

private:
    QString m_pattern;
    double m_periodMs = 0;
    std::unique_ptr<FrameSource> m_source;
    QElapsedTimer m_clock;
    qint64 m_delivered = 0;
};

class Counter : public QObject
{
public:
    int newFrames = 0;
    QList<int> rates;

protected:
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) == WebCamEvent::NewLiveFrame)
            ++newFrames;
        if (int(event->type()) == WebCamEvent::FramesPerSecond)
            rates << static_cast<WebCamEvent *>(event)->payload().toInt();
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    createSharedNotifyers();
    OpenCvFrameSource::setModuleFolders({ QStringLiteral(ZV_CAPTURE_MODULE_DIR) });

    QTemporaryDir dir;
    const QString pattern = dir.filePath(QStringLiteral("frame%03d.jpg"));
    for (int i = 0; i < frameCount; ++i)
        photograph(i).save(QString::asprintf(qPrintable(pattern), i), "JPEG", 90);

    // Reference: read and decode, then the colour conversion a picture needs.
    double referenceMs = 0;
    {
        LoopingSource source(pattern, 0);
        source.open();
        cv::Mat frame;
        cv::Mat rgb;
        source.read(frame);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < measuredFrames; ++i) {
            source.read(frame);
            cv::cvtColor(frame, rgb, cv::COLOR_BGR2RGB);
        }
        referenceMs = clock.nsecsElapsed() / 1e6 / measuredFrames;
    }

    // The capture thread's tick on the same frames, full size, histogram and
    // scopes on, as a scope window of 540 x 360 asks.
    double threadMs = 0;
    {
        ScopeParams.width = 540;
        ScopeParams.height = 360;
        Counter item;
        Counter painter;
        WebCamLiveViewThread thread;
        thread.setSourceFactory([&pattern](int) { return std::make_unique<LoopingSource>(pattern, 0); });
        thread.setReceivers(&item, &painter);
        thread.setAvailWidth(1920);
        thread.setAvailHeight(1080);
        thread.openDevice();
        thread.accuireEvfImage();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < measuredFrames; ++i) {
            thread.accuireEvfImage();
            if (i % 16 == 0)
                QCoreApplication::sendPostedEvents();
        }
        threadMs = clock.nsecsElapsed() / 1e6 / measuredFrames;
        QCoreApplication::sendPostedEvents();
    }

    // A 1080p camera at 30 fps on the running thread, scopes on.
    int measuredFps = 0;
    {
        Counter item;
        Counter painter;
        WebCamLiveViewThread thread;
        thread.setSourceFactory([&pattern](int) { return std::make_unique<LoopingSource>(pattern, 1000.0 / 30.0); });
        thread.setReceivers(&item, &painter);
        thread.setAvailWidth(1920);
        thread.setAvailHeight(1080);
        thread.setPowerFactor(0);
        thread.start(QThread::HighestPriority);
        QElapsedTimer clock;
        clock.start();
        while (item.rates.size() < 2 && clock.elapsed() < 15000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(5);
        }
        thread.requestStop();
        thread.wait();
        QCoreApplication::sendPostedEvents();
        measuredFps = item.rates.isEmpty() ? 0 : item.rates.last();
    }

    const double ratio = threadMs / referenceMs;
    std::printf("bare read, decode and colour conversion: %.2f ms per 1080p frame\n", referenceMs);
    std::printf(
        "capture thread's tick (same read and decode, then convert, publish, histogram, scopes): %.2f ms\n", threadMs);
    std::printf("ratio: %.2fx (goal at most 1.30x)\n", ratio);
    std::printf("1080p30 camera with scopes on: %d fps (goal 30)\n", measuredFps);
    const bool met = ratio <= 1.3 && measuredFps >= 30;
    std::printf("goal %s\n", met ? "met" : "NOT met");
    destroySharedNotifyers();
    return 0;
}
