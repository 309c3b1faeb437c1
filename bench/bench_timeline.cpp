// Opens projects of 100 and 10,000 frames, each frame with a real thumbnail,
// into the running main window and scrolls the timeline strip from its first
// frame to its last one screenful at a time, waiting at each step until the
// visible thumbnails have loaded and the window has drawn them. The strip of
// the long animation must show a screenful about as fast as the short one's,
// keep few delegates alive and hold little memory for the frames it does not
// show.

#include "base/nl.h"
#include "bench/benchphotos.h"
#include "bench/benchstats.h"
#include "guides/curves.h"
#include "project/framesmodel.h"
#include "project/projectfile.h"
#include "project/projectwriter.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int shortProject = 100;
constexpr int longProject = 10000;
constexpr double timeGoal = 1.5;
constexpr int delegateGoal = 300;
constexpr double memoryGoalMb = 150;
constexpr int loadTimeoutMs = 120000;
constexpr int pictureTimeoutMs = 5000;
constexpr int minimumScreens = 200;
// Each strip is timed this many times; the median time counts.
constexpr int rounds = 3;

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// A project file of count frames with a thumbnail picture for each: crops of
// the photographs, so that every thumbnail differs and decodes like a
// camera's.
QString makeProject(const QString &folder, const QString &name, int count)
{
    static QList<QImage> sources;
    if (sources.isEmpty()) {
        for (int i = 0; i < BenchPhotos::paths().size(); ++i)
            sources.append(BenchPhotos::frame(i, 360, 240));
    }
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".zvpx");
    const ProjectFile::RoleFolders roleFolders
        = ProjectFile::roleFoldersOf(folder + QLatin1Char('/') + name + QStringLiteral("_files/"));
    const QString thumbs = roleFolders.value(QStringLiteral("capTumb"));
    QDir().mkpath(thumbs);
    QDir().mkpath(roleFolders.value(QStringLiteral("capFull")));
    FramesModel frames;
    QList<QVariantMap> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString frameName = QStringLiteral("frame_%1").arg(i, 6, 10, QLatin1Char('0'));
        const QImage &source = sources.at(i % sources.size());
        const int lap = i / int(sources.size());
        const QImage thumb = source.copy((lap * 7) % 270, (lap * 5) % 180, 90, 60);
        thumb.save(thumbs + frameName + QStringLiteral("_mini_.jpg"), "JPEG", 85);
        QFile full(roleFolders.value(QStringLiteral("capFull")) + frameName + QStringLiteral("_norm_.png"));
        full.open(QIODevice::WriteOnly);
        records.append({
            { QStringLiteral("capFull"), frameName + QStringLiteral("_norm_.png") },
            { QStringLiteral("capTumb"), frameName + QStringLiteral("_mini_.jpg") },
            { QStringLiteral("static"), -1 },
        });
    }
    for (const QVariantMap &frame : std::as_const(records))
        frames.appendFrame(frame, false, -1, false, false, false);
    WebcamGlobal global;
    Curves curves;
    const ProjectWindowSettings window;
    if (!ProjectWriter::save(ProjectSnapshot::capture(&global, &frames, &curves, window), path))
        return {};
    return path;
}

void waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QList<QQuickItem *> delegates(QQuickItem *strip)
{
    QList<QQuickItem *> list;
    const auto content = strip->property("contentItem").value<QQuickItem *>();
    if (!content)
        return list;
    for (QQuickItem *child : content->childItems()) {
        if (child->objectName() == QLatin1String("timelineFrame"))
            list.append(child);
    }
    return list;
}

// Every thumbnail in view has loaded (or failed) and none is still loading.
bool picturesSettled(QQuickItem *strip)
{
    const qreal left = strip->property("contentX").toReal();
    const qreal right = left + strip->width();
    for (QQuickItem *item : delegates(strip)) {
        if (!item->isVisible() || item->x() + item->width() < left || item->x() > right)
            continue;
        for (QQuickItem *picture : item->findChildren<QQuickItem *>()) {
            if (picture->inherits("QQuickImage") && picture->property("status").toInt() == 2)
                return false;
        }
    }
    return true;
}

struct Run
{
    bool loaded = false;
    int frames = 0;
    int steps = 0;
    double msPerScreen = 0;
    int maxDelegates = 0;
    double peakMb = 0;
    double loadedMb = 0; // resident once the project is in the strip, before scrolling
};

// One screenful further, or back to the first frame after the last one; true
// when the step reached the last frame.
bool stepScreen(MainWindow &window, QQuickItem *strip, Run &run)
{
    const qreal page = strip->width();
    const qreal end = strip->property("contentWidth").toReal() - page + strip->property("originX").toReal();
    const qreal at = strip->property("contentX").toReal();
    const qreal next = std::min(end, at + page);
    strip->setProperty("contentX", next);
    waitFor([&] { return picturesSettled(strip); }, pictureTimeoutMs);
    window.grabWindow();
    ++run.steps;
    run.maxDelegates = std::max(run.maxDelegates, int(delegates(strip).size()));
    run.peakMb = std::max(run.peakMb, residentMb());
    return next >= end;
}

// Opens the project and scrolls its strip from the first frame to the last,
// lap after lap until at least minSteps screenfuls were shown, so that a short
// strip is timed over as many screenfuls as a long one; the median of a few
// such rounds counts. A first lap, not timed, warms the scene up.
Run scrollThrough(MainWindow &window, const QString &path, int count, int minSteps, bool warmUp)
{
    Run run;
    if (window.projectFileOpen(path) != Nl::FileIsOk)
        return run;
    waitFor(
        [&] { return window.projectLoaded() && window.currentThreadOperation() == Nl::ONoOperation; }, loadTimeoutMs);
    // The strip goes to the end a second after a load.
    settle(1300);
    run.loadedMb = residentMb();
    QQuickItem *strip = window.rootObject()->findChild<QQuickItem *>(QStringLiteral("timelineStrip"));
    run.frames = window.framesModel()->framesCount();
    run.loaded = strip && window.projectLoaded() && run.frames == count && strip->property("count").toInt() == count;
    if (!run.loaded)
        return run;
    if (warmUp) {
        QMetaObject::invokeMethod(strip, "positionViewAtBeginning");
        Run ignored;
        while (!stepScreen(window, strip, ignored)) { }
    }
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        int steps = 0;
        do {
            QMetaObject::invokeMethod(strip, "positionViewAtBeginning");
            Run pass;
            while (!stepScreen(window, strip, pass)) { }
            steps += pass.steps;
            run.maxDelegates = std::max(run.maxDelegates, pass.maxDelegates);
            run.peakMb = std::max(run.peakMb, pass.peakMb);
        } while (steps < minSteps);
        run.steps = steps;
        times.push_back(timer.nsecsElapsed() / 1e6 / steps);
    }
    run.msPerScreen = BenchStats::median(times);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    if (qEnvironmentVariableIsEmpty("QML_IMPORT_PATH"))
        qputenv("QML_IMPORT_PATH", QCoreApplication::applicationDirPath().toLocal8Bit() + "/..");
    Startup::registerQmlTypes();
    createSharedNotifyers();

    QTemporaryDir dir;
    const QString shortPath = makeProject(dir.path(), QStringLiteral("short"), shortProject);
    const QString longPath = makeProject(dir.path(), QStringLiteral("long"), longProject);
    if (shortPath.isEmpty() || longPath.isEmpty()) {
        std::printf("could not write the projects\n");
        return 1;
    }

    MainWindow window(nullptr, { QStringLiteral("ZorvaneDravik") });
    window.resize(1280, 800);
    window.show();
    settle(500);

    const Run shortRun = scrollThrough(window, shortPath, shortProject, minimumScreens, true);
    window.closeProject();
    settle(300);
    const double before = residentMb();
    const Run longRun = scrollThrough(window, longPath, longProject, minimumScreens, false);
    const double growth = longRun.peakMb - before;
    window.closeProject();

    if (!shortRun.loaded || !longRun.loaded) {
        std::printf("the projects did not load into the strip (%d and %d frames)\n", shortRun.frames, longRun.frames);
        std::printf("goal met: no\n");
        return 1;
    }
    const double ratio = longRun.msPerScreen / shortRun.msPerScreen;
    std::printf("%6d frames: %4d screenfuls a round, median %.2f ms a screenful, at most %d delegates\n", shortProject,
        shortRun.steps, shortRun.msPerScreen, shortRun.maxDelegates);
    std::printf("%6d frames: %4d screenfuls a round, median %.2f ms a screenful, at most %d delegates\n", longProject,
        longRun.steps, longRun.msPerScreen, longRun.maxDelegates);
    std::printf("time ratio %d/%d frames: %.2f (goal <= %.1f)\n", longProject, shortProject, ratio, timeGoal);
    std::printf(
        "live delegates: %d (goal < %d)\n", std::max(shortRun.maxDelegates, longRun.maxDelegates), delegateGoal);
    std::printf("resident memory: %.1f MB before the open, %.1f MB with the project in the strip, %.1f MB at most "
                "while scrolling\n",
        before, longRun.loadedMb, longRun.peakMb);
    std::printf("resident memory growth with %d frames: %.1f MB (goal < %.0f MB)\n", longProject, growth, memoryGoalMb);
    const bool met = ratio <= timeGoal && longRun.maxDelegates < delegateGoal && growth < memoryGoalMb;
    std::printf("goal met: %s\n", met ? "yes" : "no");
    return 0;
}
