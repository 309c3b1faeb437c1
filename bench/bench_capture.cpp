// A capture press in the main window's scene, from the press to the frame on
// the timeline, for 1080p photographs read through the picture-sequence test
// camera, next to the bare encode of the same picture and its thumbnail in
// the same run; then a soak of 2,000 captures that counts the frames lost and
// compares the resident memory at its start and end.
#include "base/globals.h"
#include "base/nl.h"
#include "benchphotos.h"
#include "benchstats.h"
#include "capture/framesource.h"
#include "capture/stillsaver.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int photoCount = 12;
constexpr int linkCount = 20000;
constexpr int measuredPresses = 30;
constexpr int soakPresses = 2000;
constexpr int soakWarmUp = 50;
// The capture scene keeps the captured pictures it showed in a RAM cache
// bounded in bytes, which takes several hundred stills of the soak's size to
// fill. Memory is compared from the point where a round of warm-up
// captures no longer grows it, so that the soak sees leaks, not a cache
// filling up to its bound.
constexpr int soakWarmUpRound = 50;
constexpr int soakWarmUpMax = 1500;
constexpr double soakWarmUpSettledPercent = 1.0;

// Sleeps between events: processEvents() with a time limit returns at once
// when nothing is queued, and the loop around it would then spin a core
// that the capture thread, which it waits for, needs for the still.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.start(5);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Photographs at the size asked, and enough links to them that the sequence
// outlasts the run at the live view's rate.
QString writeSequence(const QString &folder, int width, int height)
{
    QDir().mkpath(folder);
    for (int i = 0; i < photoCount; ++i)
        BenchPhotos::frame(i, width, height).save(folder + QStringLiteral("/photo%1.jpg").arg(i), "JPEG", 92);
    for (int i = 0; i < linkCount; ++i) {
        QFile::link(folder + QStringLiteral("/photo%1.jpg").arg(i % photoCount),
            folder + QStringLiteral("/p%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
    }
    return folder + QStringLiteral("/p%05d.jpg");
}

// The bare work a still needs: the picture written as the capture writes it,
// and its thumbnail.
double encodeMs(const QImage &picture, const QString &folder, int i)
{
    QElapsedTimer clock;
    clock.start();
    QSaveFile full(folder + QStringLiteral("/ref%1.png").arg(i));
    full.open(QIODevice::WriteOnly);
    picture.save(&full, "PNG");
    full.commit();
    const QImage thumb = picture.scaled(
        StillSaver::thumbnailSize(picture.size(), Nl::dpiScale()), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QSaveFile small(folder + QStringLiteral("/ref_mini_%1.jpg").arg(i));
    small.open(QIODevice::WriteOnly);
    thumb.save(&small, "jpg", thumbJpegQuality);
    small.commit();
    return clock.nsecsElapsed() / 1e6;
}

// What the capture thread's read of the still costs before any saving: one
// JPEG picture of the sequence decoded.
double decodeMs(const QString &folder, int i)
{
    QElapsedTimer clock;
    clock.start();
    const QImage picture(folder + QStringLiteral("/photo%1.jpg").arg(i % photoCount));
    return picture.isNull() ? 0.0 : clock.nsecsElapsed() / 1e6;
}

class Bench
{
public:
    bool open(const QString &projectFile)
    {
        m_window = std::make_unique<MainWindow>(nullptr, QStringList { "ZorvaneDravik" });
        m_root = m_window->rootObject();
        if (!m_root)
            return false;
        m_window->resize(1280, 800);
        m_global = m_window->webcamGlobal();
        m_frames = m_window->framesModel();
        MainWindow::ProjectDialogs dialogs;
        dialogs.saveFile = [projectFile](const QString &, const QString &, const QString &) { return projectFile; };
        dialogs.critical = [](const QString &, const QString &) {};
        m_window->setProjectDialogs(dialogs);
        const int entry = evaluate("mainMenu.contents.findIndex(e => e.text === \"Create New Project\")").toInt();
        evaluate(QStringLiteral("mainMenu.run(%1)").arg(entry));
        if (!waitFor([this] { return m_window->projectLoaded() && idle(); }, 10000))
            return false;
        m_window->show();
        // The frame is on the timeline when its row is; the project file's
        // save follows.
        QObject::connect(m_frames, &QAbstractItemModel::rowsInserted, [this] {
            if (m_arrived < 0)
                m_arrived = m_clock.nsecsElapsed();
        });
        m_clock.start();
        return true;
    }

    bool connectCamera(const QString &pattern)
    {
        qputenv(testCameraVariable, ("pictures:" + pattern).toLocal8Bit());
        emit m_global->capturingDeviceConnect();
        if (!waitFor([this] { return m_global->connected() && m_global->ready(); }, 20000))
            return false;
        std::printf(
            "live view %s at %d ms a frame\n", m_global->paused() ? "paused" : "running", m_global->powerFactor());
        return true;
    }

    bool disconnectCamera()
    {
        emit m_global->capturingDeviceDisconnect();
        return waitFor([this] { return !evaluate("capturingDeviceObject.threadIsRunning").toBool(); }, 10000);
    }

    // One press; the time to the frame on the timeline in ms, or a negative
    // value when no frame came.
    double press()
    {
        QElapsedTimer wait;
        wait.start();
        waitFor([this] { return idle(); }, 10000);
        m_idleWaitMs = wait.nsecsElapsed() / 1e6;
        const int before = m_frames->framesCount();
        m_arrived = -1;
        const qint64 start = m_clock.nsecsElapsed();
        emit m_global->doCaptureFrame();
        const bool came = waitFor([&] { return m_frames->framesCount() > before; }, 10000);
        return came && m_arrived >= 0 ? (m_arrived - start) / 1e6 : -1.0;
    }

    int framesOnDisk() const
    {
        int present = 0;
        for (int row = 0; row < m_frames->framesCount(); ++row) {
            const QVariantMap frame = m_frames->get(row);
            present += QFileInfo::exists(m_window->capFullDirPath() + frame.value("capFull").toString())
                    && QFileInfo::exists(m_window->capTumbDirPath() + frame.value("capTumb").toString())
                ? 1
                : 0;
        }
        return present;
    }

    int frames() const { return m_frames->framesCount(); }
    QString lastPicture() const
    {
        return m_window->capFullDirPath() + m_frames->get(m_frames->last()).value("capFull").toString();
    }
    // How long the last press waited for the previous one to finish.
    double idleWaitMs() const { return m_idleWaitMs; }
    void close()
    {
        m_root = nullptr;
        m_window.reset();
    }

private:
    bool idle() const
    {
        return m_global->capturingInprogress() == -1 && m_window->currentThreadOperation() == Nl::ONoOperation;
    }
    QVariant evaluate(const QString &expression)
    {
        QQmlExpression run(QQmlEngine::contextForObject(m_root), m_root, expression);
        return run.evaluate();
    }

    std::unique_ptr<MainWindow> m_window;
    QQuickItem *m_root = nullptr;
    WebcamGlobal *m_global = nullptr;
    FramesModel *m_frames = nullptr;
    QElapsedTimer m_clock;
    qint64 m_arrived = -1;
    double m_idleWaitMs = 0;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QML_IMPORT_PATH"))
        qputenv("QML_IMPORT_PATH", QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toLocal8Bit());
    Startup::registerQmlTypes();
    createSharedNotifyers();
    OpenCvFrameSource::setModuleFolders({ QStringLiteral(ZV_CAPTURE_MODULE_DIR) });

    const QString hd = work.filePath(QStringLiteral("hd"));
    const QString full = writeSequence(hd, 1920, 1080);
    const QString small = writeSequence(work.filePath(QStringLiteral("small")), 640, 360);
    const QString reference = work.filePath(QStringLiteral("reference"));
    QDir().mkpath(reference);

    Bench bench;
    if (!bench.open(work.filePath(QStringLiteral("bench.zvpx"))) || !bench.connectCamera(full)) {
        std::printf("bench_capture: the project or the test camera did not open\n");
        return 1;
    }

    // Press and reference take turns, so both see the same machine.
    for (int i = 0; i < 3; ++i)
        bench.press();
    std::vector<double> presses;
    std::vector<double> encodes;
    std::vector<double> overheads;
    std::vector<double> decodes;
    int lost = 0;
    for (int i = 0; i < measuredPresses; ++i) {
        const double ms = bench.press();
        if (ms < 0)
            ++lost;
        else
            presses.push_back(ms);
        // The reference writes the very picture the capture took, as the
        // capture thread hands it over.
        const QImage taken = QImage(bench.lastPicture()).convertToFormat(QImage::Format_RGB888);
        encodes.push_back(encodeMs(taken, reference, i));
        if (ms >= 0)
            overheads.push_back(ms - encodes.back());
        decodes.push_back(decodeMs(hd, i));
    }
    const double pressMs = BenchStats::median(presses);
    const double encodeMedianMs = BenchStats::median(encodes);
    std::printf(
        "capture press to frame on the timeline, 1080p: %.1f ms (median of %d)\n", pressMs, int(presses.size()));
    std::printf("bare encode of picture and thumbnail, 1080p:    %.1f ms (median of %d)\n", encodeMedianMs,
        int(encodes.size()));
    std::printf("for comparison, reading one camera picture (JPEG decode), 1080p: %.1f ms (median of %d)\n",
        BenchStats::median(decodes), int(decodes.size()));
    // The machine's load changes over the run by far more than the overhead
    // sought: each press is set against the encode that ran right after it.
    const double overheadMs = BenchStats::median(overheads);
    std::printf("overhead: %.1f ms (median of the %d press-minus-encode pairs; difference of the medians %.1f ms), "
                "ratio %.2f\n",
        overheadMs, int(overheads.size()), pressMs - encodeMedianMs,
        encodeMedianMs > 0 ? pressMs / encodeMedianMs : 0.0);
    const bool pressGoal = lost == 0 && overheadMs <= 20.0;
    bench.disconnectCamera();
    bench.close();

    // The soak runs in a project of its own at a smaller size, so that its
    // 2,000 stills take a few minutes.
    Bench soak;
    if (!soak.open(work.filePath(QStringLiteral("soak.zvpx"))) || !soak.connectCamera(small)) {
        std::printf("bench_capture: the soak's project or test camera did not open\n");
        return 1;
    }
    int warmUps = 0;
    for (; warmUps < soakWarmUp; ++warmUps)
        soak.press();
    qint64 startKb = residentKb();
    while (warmUps < soakWarmUpMax) {
        for (int i = 0; i < soakWarmUpRound; ++i, ++warmUps)
            soak.press();
        const qint64 roundKb = residentKb();
        const bool settled = roundKb <= startKb * (1.0 + soakWarmUpSettledPercent / 100.0);
        startKb = roundKb;
        if (settled)
            break;
    }
    int soakLost = 0;
    std::vector<double> soakTimes;
    std::vector<double> soakWaits;
    for (int i = 0; i < soakPresses; ++i) {
        const double ms = soak.press();
        if (ms < 0)
            ++soakLost;
        else
            soakTimes.push_back(ms);
        soakWaits.push_back(soak.idleWaitMs());
    }
    const qint64 endKb = residentKb();
    const int expected = warmUps + soakPresses;
    soakLost = std::max(soakLost, expected - soak.framesOnDisk());
    const double growth = startKb > 0 ? 100.0 * double(endKb - startKb) / double(startKb) : 0.0;
    std::printf("soak: %d captures at 640x360, frames lost %d; press to frame %.1f ms, wait before a press %.1f ms "
                "(medians)\n",
        soakPresses, soakLost, BenchStats::median(soakTimes), BenchStats::median(soakWaits));
    std::printf("resident memory: %lld kB after %d warm-up captures, %lld kB at the end (%+.1f %%)\n",
        static_cast<long long>(startKb), warmUps, static_cast<long long>(endKb), growth);
    soak.disconnectCamera();
    soak.close();

    const bool soakGoal = soakLost == 0 && growth <= 5.0;
    std::printf("goal (press <= encode + 20 ms): %s; goal (no frame lost, memory flat within 5 %%): %s\n",
        pressGoal ? "met" : "NOT met", soakGoal ? "met" : "NOT met");
    return 0;
}
