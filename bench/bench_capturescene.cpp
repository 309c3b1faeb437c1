// Frames the main window presents per second (its frameSwapped signal) in the
// Capture scene with the 1080p live test source: the live picture alone, next
// to the full stack on the same window: a project of photographs with both
// RAM layers at partial opacities, three onion-skin frames, every framing
// overlay and the scopes window open. The two sides run in turn, pair by
// pair, in one process on one display. Goal: the full stack at least 0.8x the
// live picture alone.
//
// Runs on the display it finds; without one it restarts itself under
// xvfb-run. `--only <part>` (layers, onion, overlays, scopes) compares the
// live picture alone with the live picture and that one part, to tell which
// part costs.
#include "base/globals.h"
#include "base/nl.h"
#include "base/notifyer.h"
#include "benchphotos.h"
#include "benchstats.h"
#include "benchwindow.h"
#include "capture/framesource.h"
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

#include <atomic>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {
using namespace benchwindow;

constexpr int pairCount = 5;
constexpr int warmUpMs = 2000;
constexpr int measureMs = 5000;
constexpr double goal = 0.8;
constexpr int frameCount = 8;
// Past mode at depth 3 from here shows frames 1, 2 and 3 under the live picture.
constexpr int currentFrame = 4;
constexpr int onionDepth = 3;

struct Parts
{
    bool layers = true;
    bool onion = true;
    bool overlays = true;
    bool scopes = true;
};

template<typename Visit> void forEachItem(QQuickItem *root, const Visit &visit)
{
    if (!root)
        return;
    visit(root);
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        forEachItem(child, visit);
}

// The opacity the item is drawn with, its ancestors' included.
double shownOpacity(const QQuickItem *item)
{
    double opacity = 1.0;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

bool shown(const QQuickItem *item)
{
    return item && item->isVisible() && shownOpacity(item) > 0.0;
}

// Pictures that show a loaded picture: images that finished loading, RAM
// preview items that hold a source picture.
int shownPictures(QQuickItem *root)
{
    int count = 0;
    forEachItem(root, [&count](QQuickItem *item) {
        if (!shown(item))
            return;
        if (item->inherits("QQuickImageBase") && item->property("status").toInt() == 1)
            ++count;
        else if (item->inherits("RamPreview") && item->property("sourceImageWidth").toInt() > 0)
            ++count;
    });
    return count;
}

int connectedPlayers(QQuickItem *root)
{
    int count = 0;
    forEachItem(root, [&count](QQuickItem *item) {
        if (item->inherits("BufferPlayer") && item->property("connected").toBool())
            ++count;
    });
    return count;
}

// The overlay's parts by their own object names, those shown (or those not
// shown); a part the overlay does not name so is not judged.
QStringList overlayKinds(QQuickItem *grid, bool wanted)
{
    QStringList kinds;
    for (const char *name : { "grid", "margins", "sight", "safeAreas", "frameLayer", "thirds" }) {
        QQuickItem *kind = findItem(grid, QString::fromLatin1(name));
        if (kind && shown(kind) == wanted)
            kinds << QString::fromLatin1(name);
    }
    return kinds;
}

class Bench
{
public:
    Bench(MainWindow &window, const Parts &parts)
        : m_window(window)
        , m_parts(parts)
        , m_global(window.webcamGlobal())
        , m_frames(window.framesModel())
    {
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window, [this] { ++m_swaps; }, Qt::DirectConnection);
        QObject::connect(liveFrameNotifyer, &Notifyer::bufferAvail, &window, [this] { ++m_livePictures; });
    }

    bool createProject(const QString &folder);
    bool addPhotographFrames();
    bool connectCamera();
    void showLiveAlone();
    void showFullStack();
    // Frames presented per second over the measuring time, after the warm-up.
    double measure(double *livePicturesPerSecond);
    QStringList missingParts();
    QStringList extraParts();
    QString liveState();
    // The camera thread's own rate, as it last measured it.
    int threadFps() { return evaluate(QStringLiteral("capturingDeviceObject.fps")).toInt(); }

private:
    QVariant evaluate(const QString &expression);
    QQuickItem *item(const QString &name) { return findItem(m_window.rootObject(), name); }
    QQuickItem *scopesRoot();
    void sampleScopes();

    MainWindow &m_window;
    Parts m_parts;
    WebcamGlobal *m_global;
    FramesModel *m_frames;
    std::atomic<int> m_swaps { 0 };
    // Each scope player drops its connection at every notification of the
    // other scope: a box counts as connected when it was at any sample.
    QStringList m_connectedScopes;
    int m_livePictures = 0;
    QString m_projectFile;
};

QVariant Bench::evaluate(const QString &expression)
{
    return benchwindow::evaluate(m_window, expression);
}

bool Bench::createProject(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    m_projectFile = folder + QStringLiteral("/bench.zvpx");
    return benchwindow::createProject(m_window, m_projectFile);
}

// Captured and reference pictures of camera size, made from photographs.
bool Bench::addPhotographFrames()
{
    const QString capFull = m_window.capFullDirPath();
    const QString capThumbs = m_window.capTumbDirPath();
    const QString refFull = m_window.refFullDirPath();
    const QString refThumbs = m_window.refTumbDirPath();
    for (const QString &folder : { capFull, capThumbs, refFull, refThumbs }) {
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return false;
    }
    QList<QVariantMap> records;
    for (int i = 0; i < frameCount; ++i) {
        const QString name = QStringLiteral("frame_%1").arg(i, 6, 10, QLatin1Char('0'));
        const QImage captured = BenchPhotos::frame(i, 1920, 1080);
        const QImage reference = BenchPhotos::frame(i + frameCount, 1920, 1080);
        const QString full = name + QStringLiteral("_norm.jpg");
        const QString thumb = name + QStringLiteral("_mini.jpg");
        if (!captured.save(capFull + full, "JPEG", 95) || !reference.save(refFull + full, "JPEG", 95)
            || !captured.scaled(160, 90).save(capThumbs + thumb, "JPEG")
            || !reference.scaled(160, 90).save(refThumbs + thumb, "JPEG"))
            return false;
        records.append({ { QStringLiteral("capFull"), full }, { QStringLiteral("capTumb"), thumb },
            { QStringLiteral("refFull"), full }, { QStringLiteral("refTumb"), thumb } });
    }
    m_frames->appendFrameRecords(records);
    m_frames->setDoubleDecker(true);
    m_frames->setCurrentIndex(currentFrame);
    return m_frames->framesCount() == frameCount && m_frames->currentIndex() == currentFrame;
}

bool Bench::connectCamera()
{
    // The lowest setting the user can choose gives the thread its shortest
    // tick, so that it keeps the camera's 30 fps.
    m_global->setPowerFactor(20);
    emit m_global->capturingDeviceConnect();
    return waitFor([this] { return m_global->connected(); }, 30000)
        && waitFor([this] { return m_global->ready(); }, 10000);
}

QQuickItem *Bench::scopesRoot()
{
    auto *view = m_window.openSubWindow(Nl::Oscilloscope);
    return view && view->isVisible() ? view->rootObject() : nullptr;
}

void Bench::showLiveAlone()
{
    m_global->setStackMode(Nl::NoStack);
    m_global->setGridOn(false);
    m_global->setMarginsOn(false);
    m_global->setCrossOn(false);
    m_global->setSafeAreaOn(false);
    m_global->setCropAreaOn(false);
    m_global->setRuleOfThirdsGridOn(false);
    m_global->setCamboxState(QStringLiteral("liveViewPreviewIsOn"));
    // After the onion skin, which sets the layers' opacities when it goes off.
    spin(100);
    m_global->setOpacityLiveView(100);
    m_global->setOpacityCaptured(0);
    m_global->setOpacityReference(0);
    if (auto *view = m_window.openSubWindow(Nl::Oscilloscope))
        view->close();
}

void Bench::showFullStack()
{
    // The timeline goes to the frames added last; the onion skin needs three before the current one.
    m_frames->setCurrentIndex(currentFrame);
    if (m_parts.onion) {
        m_global->setStackDepth(onionDepth);
        m_global->setStackMode(Nl::StackPast);
    }
    if (m_parts.overlays) {
        m_global->setGridOn(true);
        m_global->setMarginsOn(true);
        m_global->setCrossOn(true);
        m_global->setSafeAreaOn(true);
        m_global->setCropAreaOn(true);
        m_global->setRuleOfThirdsGridOn(true);
    }
    // After the onion skin, which puts the captured layer on top at its own opacity.
    spin(100);
    m_global->setOpacityLiveView(m_parts.layers ? 80 : 100);
    m_global->setOpacityCaptured(m_parts.layers || m_parts.onion ? 50 : 0);
    m_global->setOpacityReference(m_parts.layers ? 40 : 0);
    if (m_parts.scopes)
        m_window.subWindow(Nl::Oscilloscope);
}

double Bench::measure(double *livePicturesPerSecond)
{
    spin(warmUpMs);
    const int swapsBefore = m_swaps.load();
    const int picturesBefore = m_livePictures;
    QElapsedTimer clock;
    clock.start();
    m_connectedScopes.clear();
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [this] { sampleScopes(); });
    sampler.start(100);
    spin(measureMs);
    sampler.stop();
    const double seconds = clock.nsecsElapsed() * 1e-9;
    *livePicturesPerSecond = (m_livePictures - picturesBefore) / seconds;
    return (m_swaps.load() - swapsBefore) / seconds;
}

void Bench::sampleScopes()
{
    QQuickItem *root = scopesRoot();
    for (const QString &name : { QStringLiteral("waveFormBox"), QStringLiteral("vectorScopeBox") }) {
        if (!m_connectedScopes.contains(name) && connectedPlayers(findItem(root, name)) > 0)
            m_connectedScopes << name;
    }
}

QString Bench::liveState()
{
    QQuickItem *live = item(QStringLiteral("liveViewLayer"));
    if (!m_global->connected())
        return QStringLiteral("camera not connected");
    if (!live)
        return QStringLiteral("no \"liveViewLayer\" (the camera view shows without the layered view)");
    return shown(live) ? QString() : QStringLiteral("\"liveViewLayer\" not shown");
}

QStringList Bench::missingParts()
{
    QStringList missing;
    const QString live = liveState();
    if (!live.isEmpty())
        missing << live;
    if (m_parts.layers) {
        for (const QString &name : { QStringLiteral("capturedLayer"), QStringLiteral("referenceLayer") }) {
            QQuickItem *layer = item(name);
            // The onion skin lies inside the captured layer: its pictures do not count as the layer's own.
            QQuickItem *stack = findItem(layer, QStringLiteral("onionStack"));
            if (!layer)
                missing << QStringLiteral("no \"%1\"").arg(name);
            else if (!shown(layer))
                missing << QStringLiteral("\"%1\" not shown").arg(name);
            else if (shownPictures(layer) - shownPictures(stack) < 1)
                missing << QStringLiteral("\"%1\" shows no picture").arg(name);
        }
    }
    if (m_parts.onion) {
        QQuickItem *stack = item(QStringLiteral("onionStack"));
        if (!stack)
            missing << QStringLiteral("no \"onionStack\"");
        else if (!shown(stack))
            missing << QStringLiteral("\"onionStack\" not shown");
        else if (const int pictures = shownPictures(stack); pictures != onionDepth)
            missing << QStringLiteral("\"onionStack\" shows %1 pictures, not %2").arg(pictures).arg(onionDepth);
    }
    if (m_parts.overlays) {
        QQuickItem *grid = item(QStringLiteral("alignGrid"));
        if (!grid)
            missing << QStringLiteral("no \"alignGrid\"");
        else if (!shown(grid))
            missing << QStringLiteral("\"alignGrid\" not shown");
        else if (const QStringList kinds = overlayKinds(grid, false); !kinds.isEmpty())
            missing << QStringLiteral("\"alignGrid\" does not show %1").arg(kinds.join(QStringLiteral(", ")));
    }
    if (m_parts.scopes) {
        QQuickItem *root = scopesRoot();
        if (!root) {
            missing << QStringLiteral("the scopes window is not open");
        } else {
            for (const QString &name : { QStringLiteral("waveFormBox"), QStringLiteral("vectorScopeBox") }) {
                if (!findItem(root, name))
                    missing << QStringLiteral("no \"%1\" in the scopes window").arg(name);
                else if (!m_connectedScopes.contains(name))
                    missing << QStringLiteral("\"%1\" has no connected player").arg(name);
            }
        }
    }
    return missing;
}

// What the live picture alone should not carry.
QStringList Bench::extraParts()
{
    QStringList extra;
    if (const QStringList kinds = overlayKinds(item(QStringLiteral("alignGrid")), true); !kinds.isEmpty())
        extra << QStringLiteral("\"alignGrid\" shows %1").arg(kinds.join(QStringLiteral(", ")));
    for (const char *name : { "capturedLayer", "referenceLayer", "onionStack" }) {
        QQuickItem *part = item(QString::fromLatin1(name));
        if (part && shown(part) && shownPictures(part) > 0)
            extra << QStringLiteral("\"%1\" shows pictures").arg(QString::fromLatin1(name));
    }
    if (scopesRoot())
        extra << QStringLiteral("the scopes window is open");
    return extra;
}

bool parseParts(const QStringList &arguments, Parts *parts, QString *label)
{
    const int at = int(arguments.indexOf(QStringLiteral("--only")));
    if (at < 0) {
        *label = QStringLiteral("full stack");
        return true;
    }
    const QString part = arguments.value(at + 1);
    *parts = Parts { false, false, false, false };
    if (part == QLatin1String("layers"))
        parts->layers = true;
    else if (part == QLatin1String("onion"))
        parts->onion = true;
    else if (part == QLatin1String("overlays"))
        parts->overlays = true;
    else if (part == QLatin1String("scopes"))
        parts->scopes = true;
    else
        return false;
    *label = QStringLiteral("live + ") + part;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (!haveDisplay(argc, argv))
        return 1;
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv(testCameraVariable, "videotest:1920x1080@30");
    QApplication app(argc, argv);
    Parts parts;
    QString label;
    if (!parseParts(QCoreApplication::arguments(), &parts, &label)) {
        std::fprintf(stderr, "usage: %s [--only layers|onion|overlays|scopes]\n", argv[0]);
        return 2;
    }
    prepareScene();
    OpenCvFrameSource::setModuleFolders({ QStringLiteral(ZV_CAPTURE_MODULE_DIR) });

    int status = 0;
    {
        MainWindow window(nullptr, { QStringLiteral("ZorvaneDravik") });
        if (!window.rootObject()) {
            std::printf("Goal not checked: the scene did not load\n");
            return 1;
        }
        window.resize(1280, 800);
        window.show();
        Bench bench(window, parts);
        if (!bench.createProject(home.filePath(QStringLiteral("project")))) {
            std::printf("Goal not checked: no project could be made\n");
            return 1;
        }
        if (!bench.addPhotographFrames()) {
            std::printf("Goal not checked: the photograph frames could not be written\n");
            return 1;
        }
        if (!bench.connectCamera()) {
            std::printf("Goal not checked: the 1080p test camera did not connect (GStreamer's videotestsrc, "
                        "gstreamer1.0-plugins-base)\n");
            return 1;
        }

        std::printf("Capture scene, 1280x800 window on %s, camera %s; %d pairs of %.1f s after %.1f s of warm-up "
                    "each\n",
            qPrintable(QGuiApplication::platformName()), qgetenv(testCameraVariable).constData(), pairCount,
            measureMs / 1000.0, warmUpMs / 1000.0);
        QStringList missing;
        QStringList extra;
        std::vector<double> stackLive;
        std::vector<double> aloneLive;
        // Seconds per presented frame, so that the pair's ratio is the stack's rate over the live picture's.
        const BenchStats::Pairs pairs = BenchStats::runPairs(
            pairCount,
            [&] {
                bench.showFullStack();
                double live = 0;
                const double fps = bench.measure(&live);
                missing << bench.missingParts();
                stackLive.push_back(live);
                std::printf("  %s: %.1f frames/s (live pictures %.1f/s, camera thread %d fps)\n", qPrintable(label),
                    fps, live, bench.threadFps());
                std::fflush(stdout);
                return fps > 0 ? 1.0 / fps : 0.0;
            },
            [&] {
                bench.showLiveAlone();
                double live = 0;
                const double fps = bench.measure(&live);
                const QString state = bench.liveState();
                if (!state.isEmpty())
                    extra << state;
                extra << bench.extraParts();
                aloneLive.push_back(live);
                std::printf("  live picture alone: %.1f frames/s (live pictures %.1f/s, camera thread %d fps)\n", fps,
                    live, bench.threadFps());
                std::fflush(stdout);
                return fps > 0 ? 1.0 / fps : 0.0;
            });
        bench.showLiveAlone();
        emit window.webcamGlobal()->capturingDeviceDisconnect();
        waitFor([&] { return !window.webcamGlobal()->connected(); }, 10000);

        missing.removeDuplicates();
        extra.removeDuplicates();
        for (const QString &part : std::as_const(missing))
            std::printf("WARNING: %s incomplete: %s\n", qPrintable(label), qPrintable(part));
        for (const QString &part : std::as_const(extra))
            std::printf("WARNING: live picture alone not bare: %s\n", qPrintable(part));
        if (int(pairs.ratios.size()) < pairCount) {
            std::printf("Goal not checked: a side presented no frame\n");
            status = 1;
        } else {
            std::vector<double> stackFps;
            std::vector<double> aloneFps;
            for (size_t i = 0; i < pairs.ours.size(); ++i) {
                stackFps.push_back(1.0 / pairs.ours[i]);
                aloneFps.push_back(1.0 / pairs.reference[i]);
            }
            const double ratio = BenchStats::median(pairs.ratios);
            std::printf("Medians: live picture alone %.1f frames/s, %s %.1f frames/s (live pictures taken %.1f/s "
                        "and %.1f/s); ratio %.2fx (pairs: %s)\n",
                BenchStats::median(aloneFps), qPrintable(label), BenchStats::median(stackFps),
                BenchStats::median(aloneLive), BenchStats::median(stackLive), ratio, qPrintable(pairs.ratioText()));
            std::printf("Goal (%s at least %.1fx the live picture alone): %s%s\n", qPrintable(label), goal,
                ratio >= goal ? "met" : "not met", missing.isEmpty() ? "" : " (the stack was incomplete)");
        }
    }
    destroySharedNotifyers();
    return status;
}
