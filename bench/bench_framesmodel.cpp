// Loads 10,000 frames into the frames model the way the project reader does,
// one append per frame and in bulk chunks of 1,000, and reads every frame back
// through the model's roles. Goal: under 5 us per append.
#include "base/nl.h"
#include "project/framesmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

// Builds the input maps once, then repeats three timed passes on fresh models and keeps the
// fastest time of each. Both ways of appending are fed the same maps, so their times compare
// directly. Exit code 1 means a model came back with wrong contents, 2 a missed goal; only the
// single append time decides the goal.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int frameCount = 10000;
    constexpr int runs = 5;

    QList<QVariantMap> maps;
    maps.reserve(frameCount);
    for (int i = 0; i < frameCount; ++i) {
        // Zero-padded to six digits, so 42 gives frame_000042.
        const QString name = QStringLiteral("frame_%1").arg(i, 6, 10, QLatin1Char('0'));
        maps.append({ { "capFull", name + ".png" }, { "capTumb", name + "_mini_.jpg" }, { "refFull", QString() },
            { "refTumb", QString() }, { "guid", 10000000 + i }, { "mirrored", false }, { "static", -1 },
            { "hidden", false }, { "phase", 0 } });
    }

    double bestAppend = 1e9;
    double bestBulk = 1e9;
    double bestRead = 1e9;
    for (int run = 0; run < runs; ++run) {
        FramesModel model;
        QElapsedTimer timer;
        timer.start();
        for (const QVariantMap &map : maps)
            model.appendFrame(map, false, -1, false, true, true);
        const double appendNs = double(timer.nsecsElapsed()) / frameCount;
        model.setLoaded(true);

        // Fetched before the timer restarts, so building the role list is not counted as reading.
        const QList<int> roles = model.roleNames().keys();
        qint64 checksum = 0;
        timer.restart();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex idx = model.index(row);
            for (int role : roles)
                checksum += model.data(idx, role).isValid();
        }
        const double readNs = double(timer.nsecsElapsed()) / frameCount;
        // At least one valid value must come back; using the sum also gives the reads a visible
        // result.
        if (checksum == 0 || model.framesCount() != frameCount)
            return 1;
        bestAppend = std::min(bestAppend, appendNs);
        bestRead = std::min(bestRead, readNs);

        FramesModel bulk;
        timer.restart();
        // Ten chunks; the slicing by mid() falls inside the measured time.
        for (qsizetype first = 0; first < maps.size(); first += 1000)
            bulk.appendFrameRecords(maps.mid(first, 1000));
        const double bulkNs = double(timer.nsecsElapsed()) / frameCount;
        if (bulk.framesCount() != frameCount)
            return 1;
        bestBulk = std::min(bestBulk, bulkNs);
    }
    std::printf("frames model, %d frames, best of %d runs\n", frameCount, runs);
    std::printf("append:          %.2f us per frame (goal: under 5 us)\n", bestAppend / 1000.0);
    // A factor below 1 means bulk is faster: 1 us against 2 us prints 0.50.
    std::printf("bulk append:     %.2f us per frame in chunks of 1,000 (%.2f x the time of one by one)\n",
        bestBulk / 1000.0, bestBulk / bestAppend);
    std::printf("read all roles:  %.2f us per frame\n", bestRead / 1000.0);
    // Times are kept in nanoseconds, so 5000 is 5 us.
    const bool ok = bestAppend < 5000.0;
    std::printf("goal: append under 5 us per frame: %s\n", ok ? "met" : "missed");
    return ok ? 0 : 2;
}
