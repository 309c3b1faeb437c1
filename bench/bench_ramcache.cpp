// Fills a RAM preview worker's cache with photographs at the Timing scene's
// display size, next to a plain full-size single-threaded decode of the same
// files, and reports frames per second, the ratio and the peak resident memory.
// The fill ends with the last answer; the disk copies that the background
// writer makes meanwhile are reported with the time they took beyond it.

#include "base/globals.h"
#include "base/nl.h"
#include "benchphotos.h"
#include "preview/rampreviewworker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Posts each set's requests to a worker in its own thread and counts the answers on a receiver in
// the main thread. The photographs are written once per size and linked under distinct frame
// names, so that both sets lie in one captured folder. Each set is filled and its disk copies
// waited for before the next begins. The worker thread is stopped before the reference decode,
// which then reads the same files in the main thread. Ratios are judged per set and over both.
constexpr int framesPerSet = 200;
// A display area of 1000 x 600 at the default fractions of 0.8.
const QSize displaySize(800, 480);

// Stands in for the item that the worker reports to. Each answer raises finished, which main waits
// on; the slots with empty bodies ignore what the bench does not measure.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int finished = 0;
    int pictures = 0;
    RamPreviewWorker *worker = nullptr;

public slots:
    void finishedInThread()
    {
        ++finished;
        // The worker lives in another thread, so its result is read under its mutex. An answer
        // without a picture still counts as finished, which lets the wait in main end, but not as
        // a picture.
        QMutexLocker locker(&worker->resultMutex());
        if (!worker->result().isNull())
            ++pictures;
    }
    void setCaching(bool) { }
    void setCacheUsedPercent(qreal) { }
    void setProportion(qreal) { }
    void imageSizeChanged(int, int) { }
    void setCacheMaxInBytes(int) { }
};

long peakResidentKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux this is in kilobytes and is the highest value since the process began; it never
    // falls again.
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RamPreviewWorker::registerTypes();

    const int photoCount = int(BenchPhotos::paths().size());

    QTemporaryDir dir;
    const QString content = dir.path() + "/bench_files/";
    const RamPreviewFolders folders { content, content + "cap/", content + "ref/", content + "bg/" };
    QDir().mkpath(folders.captured);
    QDir().mkpath(dir.path() + "/sources");

    // Distinct photographs, each frame a hard link under its own name.
    const QList<QSize> sizes { QSize(1920, 1080), QSize(6000, 4000) };
    QList<QStringList> sets;
    for (const QSize &size : sizes) {
        QStringList sources;
        for (int i = 0; i < photoCount; ++i) {
            const QString path
                = QStringLiteral("%1/sources/%2x%3_%4.jpg").arg(dir.path()).arg(size.width()).arg(size.height()).arg(i);
            BenchPhotos::frame(i, size.width(), size.height()).save(path, "JPG", 90);
            sources << path;
        }
        QStringList names;
        for (int f = 0; f < framesPerSet; ++f) {
            // The width in the name keeps the sets apart in the shared folder:
            // "1920_frame_0007.jpg" and "6000_frame_0007.jpg".
            const QString name = QStringLiteral("%1_frame_%2.jpg").arg(size.width()).arg(f, 4, 10, QLatin1Char('0'));
            // The photographs repeat in turn: with 8 of them, frame 10 links to photograph 2. If
            // the link cannot be made, the file is copied, so the frame exists either way.
            if (::link(QFile::encodeName(sources.at(f % sources.size())).constData(),
                    QFile::encodeName(folders.captured + name).constData())
                != 0)
                QFile::copy(sources.at(f % sources.size()), folders.captured + name);
            names << name;
        }
        sets << names;
    }
    std::printf("bench_ramcache: %lld photographs, %d frames at 1920x1080 and %d at 6000x4000, display %dx%d\n",
        qint64(photoCount), framesPerSet, framesPerSet, displaySize.width(), displaySize.height());

    QThread thread;
    thread.setObjectName(QStringLiteral("ramworker"));
    RamPreviewWorker worker;
    Receiver receiver;
    receiver.worker = &worker;
    // The item and the cache limit are set by direct calls while the worker still belongs to this
    // thread; after the move, requests reach it through its event queue.
    worker.setItem(&receiver);
    worker.setCacheMax(int(RAM_CACHE_MAX), false);
    worker.moveToThread(&thread);
    thread.start();

    // The same list goes with every request, so both sets are asked for at the same 800x480
    // display size.
    const QList<int> params { 1, displaySize.width(), displaySize.height(), 0, 0, 1, displaySize.width(),
        displaySize.height(), 0, Nl::ScaleToFit };
    const QString cacheFolder = content + tmpDirName + dirSeparator + cacheDirName + dirSeparator;
    QList<double> fillMs;
    QList<double> drainMs;
    QList<int> copies;
    for (const QStringList &names : sets) {
        QElapsedTimer clock;
        clock.start();
        // finished is not reset between sets, so the target builds on it: 200 for the first set,
        // 400 for the second.
        const int target = receiver.finished + int(names.size());
        // Queued calls return at once, so all 200 requests are posted without waiting for an
        // answer, and the worker's thread takes them in turn.
        for (const QString &name : names)
            QMetaObject::invokeMethod(&worker, "requestImage", Qt::QueuedConnection, Q_ARG(QString, name),
                Q_ARG(qreal, 0), Q_ARG(QList<int>, params), Q_ARG(QVariantMap, {}), Q_ARG(RamPreviewFolders, folders));
        // The receiver belongs to this thread, so its events must be processed here while waiting.
        // The loop ends only when every request of the set has been answered.
        while (receiver.finished < target)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        fillMs << clock.nsecsElapsed() / 1e6;
        // The next set and the reference decode start without copies still being written.
        worker.waitForDiskWrites();
        // The clock ran on through the wait: 5,000 ms in all with a fill of 4,200 ms leaves 800 ms
        // for the remaining copies.
        drainMs << clock.nsecsElapsed() / 1e6 - fillMs.last();
        // Both sets write to one folder, so the second count holds the first set's files too and
        // has them subtracted. Subtracting copies.first() is enough for two sets; a third would
        // need the sum of the earlier ones.
        copies << int(QDir(cacheFolder).entryList(QDir::Files).size()) - (copies.isEmpty() ? 0 : copies.first());
    }
    // Taken before the reference decode, whose full-size pictures could otherwise raise the peak.
    const long fillPeakKb = peakResidentKb();
    const int cached = worker.cachedCount();
    // The thread has to have ended before the worker and the QThread go out of scope, and it must
    // not compete with the decode timed next.
    thread.quit();
    thread.wait();

    QList<double> decodeMs;
    for (const QStringList &names : sets) {
        QElapsedTimer clock;
        clock.start();
        for (const QString &name : names) {
            QImageReader reader(folders.captured + name, "jpg");
            // No scaled size is set on the reader, so every pixel is decoded.
            const QImage full = reader.read();
            if (full.isNull())
                std::printf("bench_ramcache: could not decode %s\n", qPrintable(name));
        }
        decodeMs << clock.nsecsElapsed() / 1e6;
    }

    bool met = true;
    double fillTotal = 0;
    double decodeTotal = 0;
    for (int s = 0; s < int(sets.size()); ++s) {
        // Time over time for the same frames, so above 1 the cache is faster: 6,000 ms of decoding
        // against a 3,000 ms fill is 2.0x.
        const double ratio = decodeMs.at(s) / fillMs.at(s);
        met = met && ratio >= 1.5;
        fillTotal += fillMs.at(s);
        decodeTotal += decodeMs.at(s);
        std::printf("%dx%d: cache fill %.1f fps (%.1f ms a frame), full-size decode %.1f fps (%.1f ms a frame), "
                    "ratio %.2fx\n",
            sizes.at(s).width(), sizes.at(s).height(), framesPerSet * 1000.0 / fillMs.at(s),
            fillMs.at(s) / framesPerSet, framesPerSet * 1000.0 / decodeMs.at(s), decodeMs.at(s) / framesPerSet, ratio);
        std::printf("%dx%d: %d of %d disk copies written, the last %.0f ms after the last answer\n",
            sizes.at(s).width(), sizes.at(s).height(), copies.at(s), framesPerSet, drainMs.at(s));
    }
    // A ratio of sums, in which the slower set weighs more. Fills of 1,000 and 9,000 ms against
    // decodes of 3,000 and 12,000 ms give 1.5x in all, though the second set alone reaches only
    // 1.33x.
    const double ratio = decodeTotal / fillTotal;
    met = met && ratio >= 1.5;
    std::printf("all %d frames: cache fill %.1f fps, full-size decode %.1f fps, ratio %.2fx; %d pictures cached, "
                "%d served\n",
        2 * framesPerSet, 2 * framesPerSet * 1000.0 / fillTotal, 2 * framesPerSet * 1000.0 / decodeTotal, ratio, cached,
        receiver.pictures);
    // The peak is in kilobytes and the budget in bytes, hence the two divisors to reach megabytes.
    std::printf("peak resident memory after the fill: %.1f MB; cache budget (RAM_CACHE_MAX) %.1f MB\n",
        fillPeakKb / 1024.0, RAM_CACHE_MAX / 1048576.0);
    std::printf("Goal (cache fill at least 1.5x faster than the full-size decode): in all %s (%.2fx); "
                "each set %s\n",
        ratio >= 1.5 ? "met" : "NOT met", ratio, met ? "met" : "NOT met");
    // A missed goal is reported only in the text; the exit code stays 0.
    return 0;
}

#include "bench_ramcache.moc"
