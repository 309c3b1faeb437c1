// Plays 1,000 frames of 1080p photographs at 24 fps in the Timing scene of
// the shown main window, from a full RAM cache, and times when each frame
// actually reaches the screen. Each photograph carries its frame number as a
// row of black and white blocks across its middle; the number is read back
// from the picture the RAM preview item holds, and that picture counts as
// shown at the first buffer swap after the window synchronised with it.
//
// A frame is on time when it is on screen before the next frame is due (the
// schedule starts at the model's first tick), late when it comes after that,
// dropped when it never reaches the screen. The rate counts the frames that
// reached the screen over the time from the first to the last. Goal: none
// dropped and the rate within 0.5 % of 24. The first pass, which fills the
// cache, plays the same way and reports its own rate.
//
// Runs on the display it finds; without one it restarts itself under
// xvfb-run. `--frames N` plays N frames instead, for a look with a profiler.
#include "base/globals.h"
#include "base/nl.h"
#include "benchphotos.h"
#include "benchwindow.h"
#include "preview/rampreview.h"
#include "preview/rampreviewworker.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <unistd.h>
#include <vector>

namespace {
using namespace benchwindow;

int frameCount = 1000;
constexpr double fps = 24.0;
constexpr double rateTolerance = 0.005;
constexpr int photoWidth = 1920;
constexpr int photoHeight = 1080;

// The frame number's code: a white guard block, ten bits (most significant
// first, white for 1) and a black guard block, centred on the photograph.
constexpr int codeBits = 10;
constexpr int codeBlocks = codeBits + 2;
constexpr int codeBlock = 64;

QRect codeBlockRect(int block)
{
    const int left = photoWidth / 2 - codeBlocks * codeBlock / 2;
    return { left + block * codeBlock, photoHeight / 2 - codeBlock / 2, codeBlock, codeBlock };
}

void stampCode(QImage &picture, int number)
{
    for (int block = 0; block < codeBlocks; ++block) {
        const bool white = block == 0 || (block <= codeBits && (number >> (codeBits - block)) & 1);
        const QRect box = codeBlockRect(block);
        for (int y = box.top(); y <= box.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            std::fill(line + box.left(), line + box.right() + 1, white ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
}

// The frame number in a shown picture, which is the photograph scaled by
// `scale` about its centre and cropped to the picture's size; -1 when the
// guards do not read.
int readCode(const QImage &picture, double scale)
{
    const auto blockIsWhite = [&](int block, bool *readable) {
        const QRect box = codeBlockRect(block);
        const double cx = picture.width() / 2.0 + (box.center().x() + 0.5 - photoWidth / 2.0) * scale;
        const double cy = picture.height() / 2.0 + (box.center().y() + 0.5 - photoHeight / 2.0) * scale;
        const int reach = std::max(1, int(codeBlock * scale / 5));
        long sum = 0;
        int count = 0;
        for (int y = int(cy) - reach; y <= int(cy) + reach; ++y) {
            for (int x = int(cx) - reach; x <= int(cx) + reach; ++x) {
                if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) {
                    *readable = false;
                    return false;
                }
                sum += qGray(picture.pixel(x, y));
                ++count;
            }
        }
        const int mean = int(sum / count);
        if (mean > 60 && mean < 195)
            *readable = false;
        return mean >= 128;
    };
    bool readable = true;
    if (!blockIsWhite(0, &readable) || blockIsWhite(codeBlocks - 1, &readable) || !readable)
        return -1;
    int number = 0;
    for (int block = 1; block <= codeBits; ++block)
        number = (number << 1) | (blockIsWhite(block, &readable) ? 1 : 0);
    return readable ? number : -1;
}

// Fitted into its box either covering it or inside it, then cropped: the
// scale is the larger or the smaller of the two ratios.
int readShownFrame(const QImage &picture)
{
    if (picture.isNull())
        return -1;
    const double byWidth = double(picture.width()) / photoWidth;
    const double byHeight = double(picture.height()) / photoHeight;
    const int number = readCode(picture, std::max(byWidth, byHeight));
    return number >= 0 ? number : readCode(picture, std::min(byWidth, byHeight));
}

// What one pass recorded; times in ns on the bench's clock.
struct PassRecord
{
    // The model's ticks: the frame made current and when.
    std::vector<std::pair<int, qint64>> ticks;
    // Pictures as they reached the item, numbered from 1 in arrival order.
    std::vector<int> pictureFrames { -1 };
    std::vector<qint64> pictureArrivals { 0 };
    // When each picture was first on screen; 0 for one never shown.
    std::vector<qint64> pictureShown { 0 };
    int unreadable = 0;
    int swaps = 0;
    // The frame already on screen when the pass starts: it is the first one
    // played, shown from the start.
    int frameOnScreen = -1;
};

// The window's synchronisation and swaps run on the render thread: the
// picture generation handed over at each synchronisation is the one the next
// swap shows.
class ScreenClock
{
public:
    static constexpr int capacity = 8192;

    explicit ScreenClock(QQuickWindow &window)
    {
        m_clock.start();
        QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &window,
            [this] { m_synced.store(m_latest.load(std::memory_order_acquire), std::memory_order_relaxed); },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] {
                const int synced = m_synced.load(std::memory_order_relaxed);
                if (synced > m_lastShown && synced < capacity) {
                    m_shownAt[size_t(synced)].store(m_clock.nsecsElapsed(), std::memory_order_relaxed);
                    m_lastShown = synced;
                }
                m_swaps.fetch_add(1, std::memory_order_relaxed);
            },
            Qt::DirectConnection);
    }

    qint64 now() const { return m_clock.nsecsElapsed(); }
    // A new picture is in the item (GUI thread); returns its generation.
    int publish()
    {
        const int generation = m_latest.load(std::memory_order_relaxed) + 1;
        m_latest.store(generation, std::memory_order_release);
        return generation;
    }
    int generation() const { return m_latest.load(std::memory_order_relaxed); }
    qint64 shownAt(int generation) const
    {
        return generation < capacity ? m_shownAt[size_t(generation)].load(std::memory_order_relaxed) : 0;
    }
    int swaps() const { return m_swaps.load(std::memory_order_relaxed); }

private:
    QElapsedTimer m_clock;
    std::atomic<int> m_latest { 0 };
    std::atomic<int> m_synced { 0 };
    // Touched by the render thread only.
    int m_lastShown = 0;
    std::atomic<int> m_swaps { 0 };
    std::array<std::atomic<qint64>, capacity> m_shownAt {};
};

struct PassFigures
{
    int ticks = 0;
    int onTime = 0;
    int late = 0;
    int dropped = 0;
    // The first few frames that never reached the screen.
    std::vector<int> droppedFrames;
    int wrongOrder = 0;
    int unreadable = 0;
    double rate = 0;
    double tickRate = 0;
    double medianLatencyMs = 0;
    double worstLatencyMs = 0;
    // From the due time to the picture's arrival in the item, before the window shows it.
    double medianArrivalMs = 0;
    double worstArrivalMs = 0;
    int swaps = 0;
    std::vector<int> shownFrames;
};

class Bench
{
public:
    explicit Bench(MainWindow &window)
        : m_window(window)
        , m_global(window.webcamGlobal())
        , m_frames(window.framesModel())
        , m_screen(window)
    { }

    bool createProject(const QString &folder);
    bool writeFrames(double *seconds);
    bool openTimingScene(QString *problem);
    PassFigures play(const char *label);
    // Shows each listed frame in turn, waiting for its picture; false on a timeout.
    bool step(const std::vector<int> &frames, double *seconds);
    int cachedFrames() const;
    QSize shownSize() const { return m_renderer ? m_renderer->shownPicture().size() : QSize(); }

private:
    void pictureArrived(int frame);
    PassFigures figures() const;
    static QString frameName(int i) { return QStringLiteral("frame_%1").arg(i, 6, 10, QLatin1Char('0')); }

    MainWindow &m_window;
    WebcamGlobal *m_global;
    FramesModel *m_frames;
    ScreenClock m_screen;
    RamPreview *m_renderer = nullptr;
    QString m_projectFile;
    PassRecord m_pass;
    bool m_recording = false;
    int m_lastShownFrame = -1;
};

bool Bench::createProject(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    m_projectFile = folder + QStringLiteral("/bench.zvpx");
    return benchwindow::createProject(m_window, m_projectFile);
}

// Captured pictures of 1920 x 1080 made from the photographs, cycled, with
// their thumbnails; written on all cores.
bool Bench::writeFrames(double *seconds)
{
    QElapsedTimer clock;
    clock.start();
    const QString full = m_window.capFullDirPath();
    const QString thumbs = m_window.capTumbDirPath();
    if (full.isEmpty() || thumbs.isEmpty() || !QDir().mkpath(full) || !QDir().mkpath(thumbs))
        return false;
    std::vector<int> numbers(frameCount);
    std::iota(numbers.begin(), numbers.end(), 0);
    std::atomic<int> failures { 0 };
    QtConcurrent::blockingMap(numbers, [&](int i) {
        QImage picture = BenchPhotos::frame(i, photoWidth, photoHeight);
        stampCode(picture, i);
        const QString name = frameName(i);
        if (!picture.save(full + name + QStringLiteral("_norm.jpg"), "JPEG", 90)
            || !picture.scaled(160, 90, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .save(thumbs + name + QStringLiteral("_mini.jpg"), "JPEG"))
            ++failures;
    });
    if (failures > 0)
        return false;
    QList<QVariantMap> records;
    for (int i = 0; i < frameCount; ++i) {
        const QString name = frameName(i);
        records.append({ { QStringLiteral("capFull"), name + QStringLiteral("_norm.jpg") },
            { QStringLiteral("capTumb"), name + QStringLiteral("_mini.jpg") } });
    }
    m_frames->appendFrameRecords(records);
    *seconds = clock.nsecsElapsed() * 1e-9;
    return m_frames->framesCount() == frameCount;
}

bool Bench::openTimingScene(QString *problem)
{
    m_frames->setPlayingCaptured(true);
    m_frames->setLoop(false);
    m_frames->setPendulum(false);
    m_frames->setPlayDirection(Nl::Forward);
    m_frames->setTimelineFps(fps);
    m_frames->setTimelineRangeStart(0);
    m_frames->setTimelineRangeEnd(frameCount - 1);
    m_frames->setCurrentIndex(0);
    m_global->setMainTabsState(QStringLiteral("timingUIisOn"));
    if (!waitFor([this] { return m_global->currentActiveTab() == int(Nl::TimingTab); }, 5000)) {
        *problem = QStringLiteral("the Timing scene did not open");
        return false;
    }
    QQuickItem *view = findItem(m_window.rootObject(), QStringLiteral("ramPreview"));
    m_renderer = qobject_cast<RamPreview *>(findItem(view, QStringLiteral("ramRenderer")));
    if (!m_renderer) {
        *problem = QStringLiteral("no RAM preview item \"ramRenderer\" in \"ramPreview\"");
        return false;
    }
    QObject::connect(m_renderer, &RamPreview::shownPictureChanged, m_renderer, [this] {
        const QImage &picture = m_renderer->shownPicture();
        const int frame = readShownFrame(picture);
        if (frame >= 0)
            pictureArrived(frame);
        else if (!picture.isNull())
            ++m_pass.unreadable;
    });
    // The view sets its display size and empties the cache once it settles.
    spin(1500);
    if (m_frames->timelineRangeSize() != frameCount) {
        *problem = QStringLiteral("the range holds %1 frames").arg(m_frames->timelineRangeSize());
        return false;
    }
    return true;
}

void Bench::pictureArrived(int frame)
{
    if (frame == m_lastShownFrame)
        return;
    m_lastShownFrame = frame;
    if (!m_recording)
        return;
    const qint64 now = m_screen.now();
    const int generation = m_screen.publish();
    m_pass.pictureFrames.resize(size_t(generation) + 1, -1);
    m_pass.pictureArrivals.resize(size_t(generation) + 1, 0);
    m_pass.pictureFrames[size_t(generation)] = frame;
    m_pass.pictureArrivals[size_t(generation)] = now;
}

PassFigures Bench::play(const char *label)
{
    m_frames->stop();
    m_frames->setCurrentIndex(0);
    waitFor([this] { return m_lastShownFrame == 0; }, 10000);
    spin(300);
    m_pass = PassRecord();
    m_pass.frameOnScreen = m_lastShownFrame;
    // The generations of earlier passes are not this pass's.
    const int firstGeneration = m_screen.publish() + 1;
    m_pass.pictureFrames.resize(size_t(firstGeneration), -1);
    m_pass.pictureArrivals.resize(size_t(firstGeneration), 0);
    m_pass.ticks.reserve(frameCount * 2);
    const QMetaObject::Connection ticks
        = QObject::connect(m_frames, &FramesModel::currentIndexChanged, m_frames, [this] {
              if (m_frames->playing())
                  m_pass.ticks.emplace_back(m_frames->currentIndex(), m_screen.now());
          });
    m_recording = true;
    const int swapsBefore = m_screen.swaps();
    std::printf("%s: playing %d frames at %.0f fps...\n", label, frameCount, fps);
    std::fflush(stdout);
    QMetaObject::invokeMethod(m_frames, "play");
    const bool started = waitFor([this] { return m_frames->playing(); }, 10000);
    if (started)
        waitFor([this] { return !m_frames->playing(); }, int(frameCount / fps * 1000) * 3);
    // The last picture still travels to the screen.
    spin(500);
    m_recording = false;
    m_pass.swaps = m_screen.swaps() - swapsBefore;
    QObject::disconnect(ticks);
    m_pass.pictureShown.assign(m_pass.pictureFrames.size(), 0);
    for (size_t g = size_t(firstGeneration); g < m_pass.pictureFrames.size(); ++g)
        m_pass.pictureShown[g] = m_screen.shownAt(int(g));
    return figures();
}

PassFigures Bench::figures() const
{
    PassFigures result;
    const PassRecord &pass = m_pass;
    result.ticks = int(pass.ticks.size());
    result.unreadable = pass.unreadable;
    result.swaps = pass.swaps;
    if (pass.ticks.empty())
        return result;
    const qint64 start = pass.ticks.front().second;
    const double period = 1e9 / fps;
    if (pass.ticks.size() > 1)
        result.tickRate = (pass.ticks.size() - 1) / ((pass.ticks.back().second - start) * 1e-9);
    // The first time each frame was on screen, and when its picture arrived.
    std::vector<qint64> shown(frameCount, 0);
    std::vector<qint64> arrived(frameCount, 0);
    int previous = -1;
    for (size_t g = 0; g < pass.pictureFrames.size(); ++g) {
        const int frame = pass.pictureFrames[g];
        if (frame < 0 || frame >= frameCount || pass.pictureShown[g] == 0)
            continue;
        if (shown[size_t(frame)] == 0) {
            shown[size_t(frame)] = pass.pictureShown[g];
            arrived[size_t(frame)] = pass.pictureArrivals[g];
        }
        if (frame < previous)
            ++result.wrongOrder;
        previous = frame;
        result.shownFrames.push_back(frame);
    }
    if (pass.frameOnScreen == 0 && shown[0] == 0) {
        shown[0] = start;
        arrived[0] = start;
    }
    std::vector<double> latencies;
    std::vector<double> arrivals;
    int first = -1;
    int last = -1;
    for (int frame = 0; frame < frameCount; ++frame) {
        if (shown[size_t(frame)] == 0) {
            ++result.dropped;
            if (result.droppedFrames.size() < 10)
                result.droppedFrames.push_back(frame);
            continue;
        }
        const double due = start + frame * period;
        const double latency = shown[size_t(frame)] - due;
        latencies.push_back(latency * 1e-6);
        arrivals.push_back((arrived[size_t(frame)] - due) * 1e-6);
        if (latency <= period)
            ++result.onTime;
        else
            ++result.late;
        if (first < 0)
            first = frame;
        last = frame;
    }
    // Frames that reached the screen per second: a dropped frame lowers it.
    const int shownCount = result.onTime + result.late;
    if (last > first)
        result.rate = (shownCount - 1) / ((shown[size_t(last)] - shown[size_t(first)]) * 1e-9);
    const auto medianAndWorst = [](std::vector<double> values, double *median, double *worst) {
        if (values.empty())
            return;
        *worst = *std::max_element(values.begin(), values.end());
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        *median = values[values.size() / 2];
    };
    medianAndWorst(latencies, &result.medianLatencyMs, &result.worstLatencyMs);
    medianAndWorst(arrivals, &result.medianArrivalMs, &result.worstArrivalMs);
    return result;
}

bool Bench::step(const std::vector<int> &frames, double *seconds)
{
    QElapsedTimer clock;
    clock.start();
    for (const int frame : frames) {
        m_frames->setCurrentIndex(frame);
        if (!waitFor([this, frame] { return m_lastShownFrame == frame; }, 10000, 5))
            return false;
    }
    *seconds = clock.nsecsElapsed() * 1e-9;
    return true;
}

int Bench::cachedFrames() const
{
    RamPreviewWorker *worker = m_renderer ? m_renderer->worker() : nullptr;
    if (!worker)
        return 0;
    int count = 0;
    for (int i = 0; i < frameCount; ++i) {
        if (worker->isCached(RamPreviewWorker::cacheKey(1, frameName(i) + QStringLiteral("_norm.jpg"), false, {})))
            ++count;
    }
    return count;
}

void printPass(const char *label, const PassFigures &pass)
{
    std::printf("%s: %d ticks of the model at %.3f/s; shown %d frames: %d on time, %d late, %d dropped%s; "
                "latency median %.1f ms, worst %.1f ms\n",
        label, pass.ticks, pass.tickRate, pass.onTime + pass.late, pass.onTime, pass.late, pass.dropped,
        pass.wrongOrder ? qPrintable(QStringLiteral(", %1 out of order").arg(pass.wrongOrder)) : "",
        pass.medianLatencyMs, pass.worstLatencyMs);
    std::printf("%s: pictures in the item %.1f ms after due (median), worst %.1f ms; %d buffer swaps\n", label,
        pass.medianArrivalMs, pass.worstArrivalMs, pass.swaps);
    std::printf("%s: measured rate %.3f frames/s, %.4fx of %.0f\n", label, pass.rate, pass.rate / fps, fps);
    if (!pass.droppedFrames.empty()) {
        QStringList frames;
        for (const int frame : pass.droppedFrames)
            frames << QString::number(frame);
        std::printf("%s: dropped frames %s%s\n", label, qPrintable(frames.join(QStringLiteral(", "))),
            pass.dropped > int(pass.droppedFrames.size()) ? ", ..." : "");
    }
    if (pass.unreadable > 0)
        std::printf("WARNING: %s: %d pictures did not show a frame number\n", label, pass.unreadable);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (!haveDisplay(argc, argv))
        return 1;
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--frames")); at >= 0)
        frameCount = std::clamp(arguments.value(at + 1).toInt(), 2, 1 << codeBits);
    prepareScene();

    int status = 1;
    {
        MainWindow window(nullptr, { QStringLiteral("ZorvaneDravik") });
        if (!window.rootObject()) {
            std::printf("Goal not checked: the scene did not load\n");
            return 1;
        }
        window.resize(1280, 800);
        window.show();
        Bench bench(window);
        double seconds = 0;
        QString problem;
        if (!bench.createProject(home.filePath(QStringLiteral("project")))) {
            std::printf("Goal not checked: no project could be made\n");
            return 1;
        }
        if (!bench.writeFrames(&seconds)) {
            std::printf("Goal not checked: the photograph frames could not be written\n");
            return 1;
        }
        std::printf("Project of %d frames of %dx%d photographs written in %.1f s; 1280x800 window on %s\n", frameCount,
            photoWidth, photoHeight, seconds, qPrintable(QGuiApplication::platformName()));
        if (!bench.openTimingScene(&problem)) {
            std::printf("Goal not checked: %s\n", qPrintable(problem));
            return 1;
        }

        const PassFigures first = bench.play("First pass (filling the cache)");
        printPass("First pass", first);
        std::printf("Shown picture %dx%d; %d of %d frames in the RAM cache after the first pass\n",
            bench.shownSize().width(), bench.shownSize().height(), bench.cachedFrames(), frameCount);
        std::vector<int> missing;
        for (int frame = 0; frame < frameCount; ++frame) {
            if (std::find(first.shownFrames.begin(), first.shownFrames.end(), frame) == first.shownFrames.end())
                missing.push_back(frame);
        }
        if (!missing.empty()) {
            if (!bench.step(missing, &seconds)) {
                std::printf("Goal not checked: a frame's picture did not arrive while filling the cache\n");
                return 1;
            }
            std::printf("Filled the %zu frames the first pass skipped one by one: %.1f frames/s\n", missing.size(),
                missing.size() / seconds);
            const int cached = bench.cachedFrames();
            std::printf("%d of %d frames in the RAM cache before the measured pass\n", cached, frameCount);
        }

        const PassFigures pass = bench.play("Measured pass (from the cache)");
        printPass("Measured pass", pass);
        const double ratio = pass.rate / fps;
        const bool met = pass.dropped == 0 && pass.ticks > 0 && std::abs(ratio - 1.0) <= rateTolerance;
        std::printf("First-pass rate while the cache fills: %.3f frames/s (%.3fx of %.0f)\n", first.rate,
            first.rate / fps, fps);
        std::printf("Goal (no frame dropped, rate within %.1f %% of %.0f fps): %s (%d dropped, %.3f frames/s, "
                    "%.4fx)\n",
            rateTolerance * 100, fps, met ? "met" : "not met", pass.dropped, pass.rate, ratio);
        status = 0;
    }
    destroySharedNotifyers();
    return status;
}
