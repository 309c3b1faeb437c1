// Time from starting the program to the first drawn frame of its main window,
// next to a minimal Qt Quick program that shows one rectangle, started the
// same way in turn. Each prints the moment of its first frame (the program
// under ZV_EXIT_AFTER_FIRST_FRAME) on the steady clock, which all processes of
// the machine share, on the display when there is one. The splash stays up for a while after that frame and is
// not waited for. An empty program that loads the program's shared libraries
// shows how much of the start the dynamic loader takes. Goal: at most 3x the
// minimal program.
#include "benchstats.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {
constexpr int rounds = 7;
constexpr double goal = 3.0;

long long steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Milliseconds from starting the executable to the moment it reports; negative on failure.
double startToReport(const QString &executable, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const long long started = steadyNow();
    process.start(executable, {});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1.0;
    }
    static const QRegularExpression report(
        QStringLiteral("^(?:first frame|main reached) at (\\d+) ns$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = report.match(QString::fromLatin1(process.readAllStandardOutput()));
    if (!match.hasMatch())
        return -1.0;
    return (match.captured(1).toLongLong() - started) * 1e-6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // All start as on a first run: fresh settings, no project, on the display when there is one.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    // The first frame of a real window counts; without a display (and without
    // `make bench`, which provides Xvfb) the offscreen platform stands in,
    // whose GL-less drawing makes the minimal program unrealistically quick.
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
            environment.contains(QStringLiteral("DISPLAY")) ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZV_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    const QString program = QStringLiteral(ZV_PROGRAM);
    const QString reference = QStringLiteral(ZV_REFERENCE);
    const QString libraries = QStringLiteral(ZV_LIBRARIES);

    std::printf(
        "Start to first frame, platform %s, %d rounds after one unmeasured start of each, the first alternating\n",
        qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"))), rounds);
    if (startToReport(program, environment) < 0.0 || startToReport(reference, environment) < 0.0
        || startToReport(libraries, environment) < 0.0) {
        std::printf("Goal not checked: a program did not report\n");
        return 1;
    }
    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> loading;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        double programMs = -1.0;
        double referenceMs = -1.0;
        if (round % 2 == 0) {
            programMs = startToReport(program, environment);
            referenceMs = startToReport(reference, environment);
        } else {
            referenceMs = startToReport(reference, environment);
            programMs = startToReport(program, environment);
        }
        const double librariesMs = startToReport(libraries, environment);
        if (programMs < 0.0 || referenceMs < 0.0 || librariesMs < 0.0) {
            std::printf("Goal not checked: a run failed (program %.1f ms, minimal %.1f ms, libraries %.1f ms)\n",
                programMs, referenceMs, librariesMs);
            return 1;
        }
        ours.push_back(programMs);
        theirs.push_back(referenceMs);
        loading.push_back(librariesMs);
        ratios.push_back(programMs / referenceMs);
        std::printf(
            "  program %.1f ms, minimal Qt Quick program %.1f ms -> %.2fx; the program's libraries alone %.1f ms\n",
            programMs, referenceMs, programMs / referenceMs, librariesMs);
        std::fflush(stdout);
    }
    const double ratio = BenchStats::median(ratios);
    std::printf("Medians: program %.1f ms, of which loading its shared libraries %.1f ms; minimal Qt Quick program "
                "%.1f ms; ratio %.2fx\n",
        BenchStats::median(ours), BenchStats::median(loading), BenchStats::median(theirs), ratio);
    std::printf("Goal (at most %.1fx the minimal program): %s\n", goal, ratio <= goal ? "met" : "not met");
    return 0;
}
