/*
 * Drives a QmlVideo item without a scene and checks its layout, playback state, sound volume and
 * snapshots. Layout tests hand pictures straight to refresh; playback tests set a source, mostly
 * the short clip that initTestCase generates. The player works on threads of its own, so tests
 * wait for a result with a long limit instead of sleeping for a guessed time. HeldReads stops file
 * reads to make the time before a source is open observable, and a recording sound output shows
 * which volumes arrive. Snapshots pass through a shared image guarded by a mutex.
 */
#include "base/globals.h"
#include "heldreads.h"
#include "interface/qmlvideo.h"
#include "interface/systemiconsprovider.h"
#include "media/videoplayer.h"
#include "testclip.h"

#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// The player's threads on a loaded two-core machine.
constexpr int waitMs = 30000;

// Collects the volumes given to the sound output. The test and the player share it, and the mutex
// allows writing and reading on different threads.
struct VolumeLog
{
    QMutex mutex;
    QList<qreal> volumes;
    qreal last()
    {
        QMutexLocker lock(&mutex);
        // -1.0 means that no volume has arrived yet. It differs from 0.0, so waiting for a muted
        // output cannot succeed on an empty log.
        return volumes.isEmpty() ? -1.0 : volumes.last();
    }
};

// Plays nothing and notes each volume it is given. Holding the log by shared pointer keeps it
// alive for as long as the output exists.
class RecordingOutput : public NullAudioOutput
{
public:
    explicit RecordingOutput(std::shared_ptr<VolumeLog> log)
        : log(std::move(log))
    { }
    void setVolume(qreal volume) override
    {
        QMutexLocker lock(&log->mutex);
        log->volumes << volume;
    }

private:
    std::shared_ptr<VolumeLog> log;
};
} // namespace

class TestQmlVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void thePictureIsScaledAndCentred_data();
    void thePictureIsScaledAndCentred();
    void paintDrawsTheLayoutAndHidesAStoppedPicture();
    void aSourcePlaysWithItsSizeRateAndPosition();
    void aSourceUrlWhoseNameIsNotUtf8Plays();
    void theSameSourceAgainChangesNothingAndAnEmptyOneStops();
    void writingPositionSeeksWithinTheDurationOnly();
    void theEndOfTheMediaStopsPlaying();
    void aSourceThatWaitsOnTheFileTakesPauseAndPositionOnceOpen();
    void aNewSourceClaimsNothingUntilItsFirstPicture();
    void aDamagedSourceShowsTheErrorText();
    void volumeAndMuteReachTheSoundOutput();
    void pausingServesTheSnapshotThroughTheIconProvider();
    void aHeldSnapshotLockKeepsTheOldSnapshot();

private:
    std::unique_ptr<QmlVideo> newItem(std::shared_ptr<VolumeLog> log = std::make_shared<VolumeLog>());

    QTemporaryDir dir;
    // Path of the shared clip: 50 pictures of 160 by 120 at 25 per second, so 2 seconds with 40 ms
    // per picture. Expected positions and durations below rest on these figures.
    QString clip;
};

void TestQmlVideo::initTestCase()
{
    // Quiets FFmpeg's own messages; one test feeds it a damaged file on purpose.
    av_log_set_level(AV_LOG_QUIET);
    QVERIFY(dir.isValid());
    clip = testclip::write(dir.filePath(QStringLiteral("clip")), QStringLiteral("avi"), 50);
    QVERIFY(QFile::exists(clip));
}

// The factory is set before any source, so the first sound output made is already a recording one.
// The size of 960 by 600 is what the expected rectangles and pixels are worked out from.
std::unique_ptr<QmlVideo> TestQmlVideo::newItem(std::shared_ptr<VolumeLog> log)
{
    auto item = std::make_unique<QmlVideo>();
    item->player()->setAudioOutputFactory([log] { return std::make_unique<RecordingOutput>(log); });
    item->setSize(QSizeF(960, 600));
    return item;
}

void TestQmlVideo::thePictureIsScaledAndCentred_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("fitBefore");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRect>("drawn");
    // The smaller ratio wins: 960/1920 is 0.5 and 600/1080 about 0.56. At 0.5 the picture is 540
    // high, which leaves 30 above and below.
    QTest::newRow("larger than the item fits itself")
        << QSize(1920, 1080) << false << true << 0.5 << QRect(0, 30, 960, 540);
    QTest::newRow("smaller stays at its size") << QSize(320, 240) << false << false << 1.0 << QRect(320, 180, 320, 240);
    // The ratios are 3 and 2.5, so 2.5 is taken: 800 by 600, with 80 free on each side.
    QTest::newRow("smaller with fit grows") << QSize(320, 240) << true << true << 2.5 << QRect(80, 0, 800, 600);
    // A height equal to the item's is enough to turn fit on, though the scale stays at 1.0.
    QTest::newRow("as high as the item fits") << QSize(200, 600) << false << true << 1.0 << QRect(380, 0, 200, 600);
    // The ratios are 0.96 and 0.857, and the smaller rounds to 0.86. That makes 602 rows for 600,
    // so the top lands at -1.
    QTest::newRow("scale rounds to hundredths, up past the edge")
        << QSize(1000, 700) << false << true << 0.86 << QRect(50, -1, 860, 602);
}

void TestQmlVideo::thePictureIsScaledAndCentred()
{
    QFETCH(QSize, picture);
    QFETCH(bool, fitBefore);
    QFETCH(bool, fit);
    QFETCH(qreal, scale);
    QFETCH(QRect, drawn);
    auto item = newItem();
    // Set before the picture arrives, because refresh may change it: a picture as large as the
    // item turns fit on by itself.
    item->setFit(fitBefore);
    QSignalSpy sizes(item.get(), &QmlVideo::videoSizeChanged);
    QImage frame(picture, QImage::Format_RGB32);
    frame.fill(Qt::red);
    item->refresh(frame, picture);
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(item->videoSize().value(QStringLiteral("width")).toInt(), picture.width());
    QCOMPARE(item->fit(), fit);
    QCOMPARE(item->currVideoScale(), scale);
    QCOMPARE(item->drawingRect(), drawn);
}

void TestQmlVideo::paintDrawsTheLayoutAndHidesAStoppedPicture()
{
    auto item = newItem();
    QImage frame(1920, 1080, QImage::Format_RGB32);
    frame.fill(Qt::green);
    item->refresh(frame, frame.size());

    QImage canvas(960, 600, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::blue);
    {
        QPainter painter(&canvas);
        item->paint(&painter);
    }
    // The picture covers rows 30 to 569. The four points lie just outside and just inside its top
    // and bottom edges, so a shift by one row fails.
    QCOMPARE(canvas.pixelColor(480, 29), QColor(Qt::blue));
    QCOMPARE(canvas.pixelColor(0, 30), QColor(Qt::green));
    QCOMPARE(canvas.pixelColor(959, 569), QColor(Qt::green));
    QCOMPARE(canvas.pixelColor(480, 570), QColor(Qt::blue));

    item->setPlaying(false);
    canvas.fill(Qt::blue);
    {
        QPainter painter(&canvas);
        item->paint(&painter);
    }
    // The canvas was refilled with opaque blue, so alpha 0 shows that paint clears the area and
    // does not merely skip the picture. The canvas needs a format with alpha for this.
    QCOMPARE(canvas.pixelColor(480, 300).alpha(), 0);
}

void TestQmlVideo::aSourcePlaysWithItsSizeRateAndPosition()
{
    auto item = newItem();
    QSignalSpy positions(item.get(), &QmlVideo::positionChanged);
    item->setSource(clip);
    // The item reports playing as soon as the source is set, without waiting for the file to open.
    QVERIFY(item->playing());
    QVERIFY(!item->paused());
    QTRY_COMPARE_WITH_TIMEOUT(item->pictureSize(), QSize(160, 120), waitMs);
    QCOMPARE(item->videoSize().value(QStringLiteral("height")).toInt(), 120);
    QCOMPARE(item->fps(), 25);
    // 50 pictures at 25 per second last 2000 ms; the tolerance is two pictures of 40 ms.
    QVERIFY(qAbs(item->duration() - 2000) <= 80);
    // A busy machine shows fewer pictures on the way (the player keeps to
    // the clock), but the position moves with each one shown.
    QTRY_VERIFY_WITH_TIMEOUT(item->position() >= 400, waitMs);
    QVERIFY(positions.count() >= 2);
}

void TestQmlVideo::aSourceUrlWhoseNameIsNotUtf8Plays()
{
    // A Latin-1 name from an old disk, as a file dialog's URL carries it.
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9.avi";
    // Removes the file by its raw bytes, since a QString path may not turn back into the same
    // name. The guard is set before the copy, so a failed check below cleans up too.
    const auto removed = qScopeGuard([&] { std::remove(name.constData()); });
    QVERIFY(testclip::copyToRawName(clip, name));
    auto item = newItem();
    // Encodes the raw bytes, not decoded text: the byte E9 becomes %E9, while slashes stay as they
    // are. Going through UTF-8 would name another file.
    item->setSource(QStringLiteral("file://") + QString::fromLatin1(name.toPercentEncoding("/")));
    QTRY_COMPARE_WITH_TIMEOUT(item->pictureSize(), QSize(160, 120), waitMs);
    QCOMPARE(item->errorString(), QString());
}

void TestQmlVideo::theSameSourceAgainChangesNothingAndAnEmptyOneStops()
{
    auto item = newItem();
    item->setSource(clip);
    QTRY_VERIFY_WITH_TIMEOUT(item->position() >= 200, waitMs);
    // Held at a place of its own: on a loaded machine the end of the clip
    // might otherwise come first.
    item->setPaused(true);
    item->setPosition(400);
    QTRY_COMPARE_WITH_TIMEOUT(item->position(), 400, waitMs);
    QSignalSpy sources(item.get(), &QmlVideo::sourceChanged);
    item->setSource(clip);
    QCOMPARE(sources.count(), 0);
    QVERIFY(item->playing());
    QVERIFY(item->paused());
    QCOMPARE(item->position(), 400);

    // Clearing the source gives one change signal and resets both flags, so a source set later
    // does not start out paused.
    item->setSource(QString());
    QCOMPARE(sources.count(), 1);
    QVERIFY(!item->playing());
    QVERIFY(!item->paused());
}

void TestQmlVideo::writingPositionSeeksWithinTheDurationOnly()
{
    auto item = newItem();
    // The start position reads above 0 before any picture is shown; the first
    // picture then moves it to that picture's time, paused or not.
    QSignalSpy shown(item->player(), &VideoPlayer::positionChanged);
    item->setSource(clip);
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() > 0, waitMs);
    item->setPaused(true);
    // A seek settles the paused position: nothing of the playing lands after it.
    item->setPosition(800);
    QTRY_COMPARE_WITH_TIMEOUT(item->position(), 800, waitMs);
    item->setPosition(0);
    // Neither write may move the picture: 0 is refused, and so is a place past the end, here about
    // 2500 in a clip of 2000 ms.
    item->setPosition(item->duration() + 500);
    // Only time passing can show that no seek follows: a short wait.
    QTest::qWait(300);
    QCOMPARE(item->position(), 800);

    // A valid position still works after the refused ones, and seeking does not end the pause.
    item->setPosition(1200);
    QTRY_COMPARE_WITH_TIMEOUT(item->position(), 1200, waitMs);
    QVERIFY(item->paused());
}

void TestQmlVideo::theEndOfTheMediaStopsPlaying()
{
    auto item = newItem();
    QSignalSpy playing(item.get(), &QmlVideo::playingChanged);
    item->setSource(clip);
    // Starting at 1700 leaves about 300 ms to play, which keeps the test short. The position is
    // written right after the source, before the file need be open.
    item->setPosition(1700);
    QTRY_VERIFY_WITH_TIMEOUT(!item->playing(), waitMs);
    QCOMPARE(item->position(), item->duration());
    // At least one change to playing and one back.
    QVERIFY(playing.count() >= 2);
}

void TestQmlVideo::aSourceThatWaitsOnTheFileTakesPauseAndPositionOnceOpen()
{
    // Made before the source is set, so that its very first read is caught.
    HeldReads held;
    auto item = newItem();
    item->setSource(clip);
    // The file's first read waits; the item answers meanwhile.
    QVERIFY(held.waitForHeldRead());
    QVERIFY(item->playing());
    item->setPaused(true);
    item->setPosition(800);
    QVERIFY(item->paused());
    held.release();
    // Pause and position were both asked for while the file was still closed; they take effect
    // once it opens, and the picture shown is the one at 800 ms.
    QTRY_COMPARE_WITH_TIMEOUT(item->position(), 800, waitMs);
    QCOMPARE(item->pictureSize(), QSize(160, 120));
    QVERIFY(item->paused());
    QVERIFY(qAbs(item->duration() - 2000) <= 80);
    // Every read that waited was one the test let go.
    QCOMPARE(held.abandoned(), 0);
}

void TestQmlVideo::aNewSourceClaimsNothingUntilItsFirstPicture()
{
    // The same picture size as the clip before it, at another rate.
    const QString slower = testclip::write(dir.filePath(QStringLiteral("slower")), QStringLiteral("avi"), 20, 10.0);
    auto item = newItem();
    item->setSource(clip);
    QTRY_VERIFY_WITH_TIMEOUT(item->sourceRead(), waitMs);
    QCOMPARE(item->fps(), 25);

    // Created only after the first clip has been read, so that opening it is not held up.
    HeldReads held;
    QSignalSpy read(item.get(), &QmlVideo::sourceReadChanged);
    item->setSource(slower);
    QVERIFY(held.waitForHeldRead());
    // Neither the last video's picture nor its figures stand for this one.
    QVERIFY(!item->sourceRead());
    QImage canvas(960, 600, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::blue);
    {
        QPainter painter(&canvas);
        item->paint(&painter);
    }
    // The item still has a picture from the first clip, yet paints transparent until the new
    // source has one of its own.
    QCOMPARE(canvas.pixelColor(480, 300).alpha(), 0);

    held.release();
    QTRY_VERIFY_WITH_TIMEOUT(item->sourceRead(), waitMs);
    // One change to false when the source was replaced and one back to true at its first picture.
    QCOMPARE(read.count(), 2);
    QCOMPARE(item->fps(), 10);
    QCOMPARE(item->pictureSize(), QSize(160, 120));
}

void TestQmlVideo::aDamagedSourceShowsTheErrorText()
{
    const QString path = dir.filePath(QStringLiteral("noise.avi"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One repeated byte has no container header that a demuxer could recognise.
    file.write(QByteArray(4096, '\x33'));
    file.close();

    auto item = newItem();
    QSignalSpy errors(item.get(), &QmlVideo::errorStringChanged);
    // What a binding to `playing` reads each time it is told of a change.
    QList<bool> playing;
    // Reads the property inside the signal, as a binding does. If the signal came before the value
    // was updated, the last entry would be true and QML would go on showing a playing video.
    connect(item.get(), &QmlVideo::playingChanged, this, [&] { playing << item->playing(); });
    item->setSource(QUrl::fromLocalFile(path).toString());
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= 1, waitMs);
    // The source was given as a URL, but the message names the local path.
    QVERIFY(item->errorString().startsWith(QStringLiteral("Cannot open ") + path));
    QVERIFY(!item->playing());
    QVERIFY(!playing.isEmpty());
    QCOMPARE(playing.last(), false);
}

void TestQmlVideo::volumeAndMuteReachTheSoundOutput()
{
    auto log = std::make_shared<VolumeLog>();
    auto item = newItem(log);
    QCOMPARE(item->volume(), 0.0);
    item->setSource(clip);
    // The item's volume is 0.0 until a source is set and 0.4 afterwards, and that value has to
    // reach the output without any call to setVolume.
    QTRY_COMPARE_WITH_TIMEOUT(log->last(), 0.4, waitMs);
    QCOMPARE(item->volume(), 0.4);
    item->setVolume(0.8);
    QTRY_COMPARE_WITH_TIMEOUT(log->last(), 0.8, waitMs);
    item->setMuted(true);
    QTRY_COMPARE_WITH_TIMEOUT(log->last(), 0.0, waitMs);
    item->setMuted(false);
    // Unmuting brings back the volume set last, 0.8, and not the initial 0.4.
    QTRY_COMPARE_WITH_TIMEOUT(log->last(), 0.8, waitMs);
}

void TestQmlVideo::pausingServesTheSnapshotThroughTheIconProvider()
{
    auto item = newItem();
    item->setSource(clip);
    QTRY_COMPARE_WITH_TIMEOUT(item->pictureSize(), QSize(160, 120), waitMs);
    item->setPaused(true);
    // A seek settles the paused picture: nothing of the playing lands after it.
    item->setPosition(800);
    QTRY_COMPARE_WITH_TIMEOUT(item->position(), 800, waitMs);
    QSignalSpy requests(item.get(), &QmlVideo::makeScreeshotChanged);
    item->setMakeScreeshot(true);
    const int shown = item->position();
    // The item is already paused, but pausing again still serves the waiting request. The picture
    // is settled by then, so the snapshot can be matched to the position read just before.
    item->setPaused(true);
    QVERIFY(!item->makeScreeshot());
    // One change when the request is made and one when pausing clears it.
    QCOMPARE(requests.count(), 2);

    SystemIconsProvider provider;
    QSize size;
    const QImage snapshot = provider.requestPixmap(SystemIconsProvider::videoSnapshotId, &size, QSize()).toImage();
    QCOMPARE(size, QSize(80, 60));
    // The snapshot has half the clip's width and height and is scaled back so that its picture
    // number can be read. At 40 ms per picture, position 800 belongs to picture 20.
    QCOMPARE(testclip::indexOf(snapshot.scaled(160, 120)), shown / 40);
}

void TestQmlVideo::aHeldSnapshotLockKeepsTheOldSnapshot()
{
    {
        // Puts a known 10 by 10 image in place. The block ends the lock before the other thread
        // asks for the mutex.
        QMutexLocker lock(&videoSnapshotMutex);
        videoSnapshotImage = QImage(10, 10, QImage::Format_RGB32);
        videoSnapshotImage.fill(Qt::yellow);
    }
    auto item = newItem();
    QImage frame(160, 120, QImage::Format_RGB32);
    frame.fill(Qt::cyan);
    item->refresh(frame, frame.size());
    item->setMakeScreeshot(true);

    QSemaphore holding;
    QSemaphore release;
    // Holds the snapshot lock on another thread until told to let go. The first semaphore reports
    // that the lock is taken, the second ends the hold.
    QThread *holder = QThread::create([&] {
        QMutexLocker lock(&videoSnapshotMutex);
        holding.release();
        release.acquire();
    });
    holder->start();
    // Without this wait, the pause below could come before the thread has the lock, and a new
    // snapshot would be stored.
    QVERIFY(holding.tryAcquire(1, waitMs));
    // Pausing must not wait for the lock: this thread is the one that releases the holder two
    // lines further on, so a blocking call would hang here. The request is dropped instead.
    item->setPaused(true);
    QVERIFY(!item->makeScreeshot());
    release.release();
    QVERIFY(holder->wait(waitMs));
    delete holder;
    QMutexLocker lock(&videoSnapshotMutex);
    // The size tells the images apart: a new snapshot would not be 10 by 10.
    QCOMPARE(videoSnapshotImage.size(), QSize(10, 10));
}

QTEST_MAIN(TestQmlVideo)
#include "tst_qmlvideo.moc"
