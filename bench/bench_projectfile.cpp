// Opens projects of 10,000 and 100,000 frames through the main window, as the
// user does (frames in the model, the window's event loop running), and checks
// that the open grows linearly with the frame count. Also times the save and
// the file's bare parse and settings against what the XML DOM library alone
// takes to parse the same file.

#include "base/globals.h"
#include "base/nl.h"
#include "guides/curves.h"
#include "project/framesmodel.h"
#include "project/projectfile.h"
#include "project/projectreader.h"
#include "project/projectwriter.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Builds two projects on disk, saves them, then times the save, the DOM parse, the bare read and
// the open through a real window, each as the best of several rounds. One frames model serves both
// projects, so the large one has to be filled and saved before the small one replaces its frames.
// The small project's file is then used by the timed parts, while the large one is opened once for
// the scaling ratio. A flag carried through the rounds records whether the work was right, apart
// from whether it was fast enough.
constexpr int smallProject = 10000;
constexpr int largeProject = 100000;
constexpr int rounds = 5;
constexpr int windowRounds = 3;
constexpr int openTimeoutMs = 120000;
// The large open may take at most this many times the small one.
constexpr double scalingGoal = 12.0;

// The best of a few rounds, in milliseconds.
double bestOf(int count, const std::function<void()> &work)
{
    // Higher than a real round can take, so the first round replaces it; a count of 0 would return
    // it unchanged.
    double best = 1e30;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void touch(const QString &path)
{
    // Opening for writing is enough to create the file, and it stays empty: the pictures exist by
    // name only.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// A project file of count frames, with every picture it names on disk.
QString makeProject(const QString &folder, const QString &name, int count, FramesModel &frames)
{
    // This is only the path. The project file itself is written by the ProjectWriter::save call
    // that follows in main.
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".zvpx");
    const ProjectFile::RoleFolders roleFolders
        = ProjectFile::roleFoldersOf(folder + QLatin1Char('/') + name + QStringLiteral("_files/"));
    QDir().mkpath(roleFolders.value(QStringLiteral("capTumb")));
    QDir().mkpath(roleFolders.value(QStringLiteral("refTumb")));
    QList<QVariantMap> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Padded to six digits: frame 42 is "frame_000042".
        const QString frameName = QStringLiteral("frame_%1").arg(i, 6, 10, QLatin1Char('0'));
        QVariantMap frame = {
            { QStringLiteral("capFull"), frameName + QStringLiteral("_norm_.png") },
            { QStringLiteral("capTumb"), frameName + QStringLiteral("_mini_.jpg") },
            { QStringLiteral("static"), -1 },
        };
        // Every tenth frame also names a reference picture, so 10,000 frames hold 1,000 of them.
        if (i % 10 == 0) {
            frame.insert(QStringLiteral("refFull"), frameName + QStringLiteral(".png"));
            frame.insert(QStringLiteral("refTumb"), frameName + QStringLiteral("_ref_mini_.jpg"));
        }
        for (auto it = frame.cbegin(); it != frame.cend(); ++it) {
            // Only values whose key has a folder name a file; a key without one is skipped.
            if (roleFolders.contains(it.key()))
                touch(roleFolders.value(it.key()) + it.value().toString());
        }
        records.append(frame);
    }
    // Replaces whatever the model held, so after the call it holds this project alone, ready to be
    // captured by a save.
    frames.clear();
    for (const QVariantMap &frame : std::as_const(records))
        frames.appendFrame(frame, false, -1, false, false, false);
    return path;
}

struct WindowOpen
{
    // Runs from just before the open is asked for until the project is loaded or the wait ends;
    // the window's construction is not in it.
    double ms = 0;
    double longestPauseMs = 0; // the longest the GUI thread kept a 10 ms timer waiting
    bool complete = false;
};

// Opens the project in a fresh main window and runs its event loop until
// every frame is in the model.
WindowOpen openThroughWindow(const QString &path, int count)
{
    MainWindow window(nullptr, { QStringLiteral("ZorvaneDravik") });
    QEventLoop loop;
    // The signal tells of a change in either direction, so the state is checked before the loop is
    // left.
    QObject::connect(&window, &MainWindow::projLoadedChanged, &loop, [&] {
        if (window.projectLoaded())
            loop.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    // The limit only ends the wait. The result is then read as it stands, and complete comes out
    // false if the project is still not loaded.
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QElapsedTimer sinceTick;
    double longestPause = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Measures the gap between two ticks: about 10 ms while the thread is free, about 150 ms
        // if something held it that long. Ticks need the event loop, so work done inside
        // projectFileOpen appears in the first gap, counted from sinceTick.start().
        longestPause = std::max(longestPause, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });

    QElapsedTimer timer;
    timer.start();
    ticker.start(10);
    sinceTick.start();
    timeout.start(openTimeoutMs);
    // A project already loaded when the call returns has sent its signal, so entering the loop
    // then would wait for the time limit. A refused file skips the loop too and ends as not
    // complete.
    if (window.projectFileOpen(path) == Nl::FileIsOk && !window.projectLoaded())
        loop.exec();
    WindowOpen result;
    // Read before the load is stopped and the window destroyed, so that neither is counted.
    result.ms = timer.nsecsElapsed() / 1e6;
    result.longestPauseMs = longestPause;
    // Being loaded is not enough: the model must hold exactly the number of frames the project was
    // made with.
    result.complete = window.projectLoaded() && window.framesModel()->framesCount() == count;
    // The window's destructor waits for a load that did not end.
    window.stopLoadingProject();
    return result;
}

WindowOpen bestWindowOpen(int count, const QString &path, int tries)
{
    WindowOpen best;
    best.ms = 1e30;
    for (int i = 0; i < tries; ++i) {
        const WindowOpen open = openThroughWindow(path, count);
        // The first try that does not finish is returned at once, so the caller sees complete as
        // false and the time limit is not waited out again.
        if (!open.complete)
            return open;
        // The whole result is kept, so the pause reported is that of the fastest try, not the
        // shortest pause seen.
        if (open.ms < best.ms)
            best = open;
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when the application object is built, so this has to be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The main window remembers the last project folder in the user's settings.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    Startup::registerQmlTypes();
    createSharedNotifyers();

    QTemporaryDir dir;
    WebcamGlobal global;
    FramesModel frames;
    Curves curves;
    const ProjectWindowSettings window;
    // Saved at once, because the next makeProject call clears the same model.
    const QString largePath = makeProject(dir.path(), QStringLiteral("large"), largeProject, frames);
    bool ok = ProjectWriter::save(ProjectSnapshot::capture(&global, &frames, &curves, window), largePath);
    const QString path = makeProject(dir.path(), QStringLiteral("walk"), smallProject, frames);
    const ProjectFile::RoleFolders folders = ProjectFile::roleFoldersOf(dir.filePath(QStringLiteral("walk_files/")));

    // ok comes after the call in the expression, so each round really saves even after a failure,
    // and one failure keeps ok false to the end.
    const double save = bestOf(rounds,
        [&] { ok = ProjectWriter::save(ProjectSnapshot::capture(&global, &frames, &curves, window), path) && ok; });

    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray text = file.readAll();
    // Reads the file inside the timed part, so the reference pays for disk access as well as
    // parsing.
    const double domParse = bestOf(rounds, [&] {
        QFile source(path);
        source.open(QIODevice::ReadOnly);
        QDomDocument document;
        ok = document.setContent(source.readAll(), false) && ok;
    });

    // Separate objects take the settings read back, leaving those that were saved untouched.
    WebcamGlobal readGlobal;
    FramesModel readFrames;
    Curves readCurves;
    ProjectWindowSettings readWindow;
    qsizetype records = 0;
    const double bareOpen = bestOf(rounds, [&] {
        const ProjectReader::Opened opened = ProjectReader::open(path);
        ProjectReader::applySettings(opened.document, &readGlobal, &readFrames, &readCurves, readWindow);
        // Reset in each round, so the total is that of one round; main later requires it to be
        // above zero.
        records = 0;
        for (const QXmlStreamAttributes &element : opened.document.frames)
            records += ProjectFile::frameRecordAt(element, folders).frame.size();
        ok = opened.result == 0 && opened.document.frames.size() == smallProject && ok;
    });

    const WindowOpen small = bestWindowOpen(smallProject, path, windowRounds);
    // The large project gets a single try, and none if the small one did not finish;
    // large.complete is then false.
    const WindowOpen large = small.complete ? bestWindowOpen(largeProject, largePath, 1) : WindowOpen {};
    const double ratio = large.ms / small.ms;

    const bool saveMet = save < 500;
    // The tighter limit wins: with a DOM parse of 200 ms the bare open must stay below 400 ms,
    // with 300 ms below 500 ms.
    const bool bareMet = bareOpen < 500 && bareOpen < 2 * domParse;
    // With 300 ms for the small project, 3,300 ms for the large gives 11 and passes, while 3,900
    // ms gives 13 and fails. An unfinished open fails whatever the ratio.
    const bool scalingMet = small.complete && large.complete && ratio <= scalingGoal;

    std::printf("project file of %d frames, %lld bytes\n", smallProject, static_cast<long long>(text.size()));
    std::printf("save (snapshot and write):                  %9.1f ms   goal < 500 ms\n", save);
    std::printf(
        "bare open (parse, settings, frame records): %9.1f ms   goal < 500 ms and < 2x the DOM parse\n", bareOpen);
    std::printf("DOM parse of the same file (reference):     %9.1f ms   bare open / DOM = %.2f\n", domParse,
        bareOpen / domParse);
    std::printf("open through the main window, %6d frames: %9.1f ms   longest GUI pause %.0f ms%s\n", smallProject,
        small.ms, small.longestPauseMs, small.complete ? "" : "   DID NOT FINISH");
    if (small.complete)
        std::printf("open through the main window, %6d frames: %9.1f ms   longest GUI pause %.0f ms%s\n", largeProject,
            large.ms, large.longestPauseMs, large.complete ? "" : "   DID NOT FINISH within the time limit");
    std::printf("%6d / %d frames open ratio:               %9.2f    goal <= %.0f (linear would be 10)\n", largeProject,
        smallProject, large.complete ? ratio : 0.0, scalingGoal);
    ok = ok && records > 0;
    if (!ok)
        std::printf("FAILED: a round did not read or write the whole project\n");
    else if (saveMet && bareMet && scalingMet)
        std::printf("all goals met\n");
    else
        std::printf("goals NOT met:%s%s%s\n", saveMet ? "" : " save", bareMet ? "" : " bare open",
            scalingMet ? "" : " window open scaling");
    // The exit code tells only whether the rounds did their work; a missed time goal still returns
    // 0.
    return ok ? 0 : 1;
}
