/*
 * Drives VideoPlayer through opening, playing, pausing, seeking, stopping and the end of a clip,
 * and checks the picture, the position and the errors. Where timing matters, time comes from a
 * ManualClock that only the test moves. Sound goes to a RecordingOutput, which notes what it was
 * given in an OutputLog; a mutex guards the log because the player's sound thread writes it while
 * the test reads it. advance() and reach() move the clock in step with that thread. Tests on clips
 * made by FFmpeg's command-line tool are skipped when it is missing.
 */
#include "base/nl.h"
#include "heldreads.h"
#include "media/videoplayer.h"
#include "mediacorpus.h"
#include "testclip.h"

#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

namespace {
// Time as the test moves it on.
struct ManualClock
{
    // Atomic because the player's threads read the time while the test moves it.
    std::atomic<qint64> ns { 1'000'000'000 };
    // The function keeps a pointer to this clock, so the clock must outlive the player that uses
    // it. The tests declare the clock before the player, which is therefore destroyed first.
    MonotonicClock source()
    {
        return [this] { return ns.load(); };
    }
};

// What the player told its sound output, seen from the test.
struct OutputLog
{
    // Guards all the fields below; hold it for reads in the test as well.
    QMutex mutex;
    QList<qreal> volumes;
    qint64 bytes = 0;
    int bytesPerSecond = 0;
    // At the last write: the time it saw and what was left to hear.
    qint64 lastWriteNs = -1;
    // In bytes, as bytesPerSecond is, so that advance() can compare the two.
    qint64 buffered = 0;
    bool paused = false;
};

// Passes each call on to NullAudioOutput and notes it in the log. The log is shared, so the test
// can still read it after the player has dropped its output.
class RecordingOutput : public NullAudioOutput
{
public:
    // The base is built first, from a parameter that is still whole; only then is the parameter
    // moved into the member of the same name.
    RecordingOutput(std::shared_ptr<OutputLog> log, MonotonicClock clock)
        : NullAudioOutput(clock)
        , log(std::move(log))
        , clock(std::move(clock))
    { }
    bool start(int sampleRate, int channels) override
    {
        QMutexLocker lock(&log->mutex);
        // A sample takes two bytes: 48000 Hz in stereo gives 48000 * 2 * 2 = 192000 bytes a
        // second.
        log->bytesPerSecond = sampleRate * channels * 2;
        return NullAudioOutput::start(sampleRate, channels);
    }
    qint64 write(const char *data, qint64 size) override
    {
        // The base may take less than it was offered, so what it took is counted, not size. What
        // is left to hear is measured after the write and so includes the new sound.
        const qint64 taken = NullAudioOutput::write(data, size);
        const qint64 left = bufferedBytes();
        QMutexLocker lock(&log->mutex);
        log->bytes += taken;
        log->buffered = left;
        // Without a manual clock this function is empty and must not be called; -1 then stands for
        // no time.
        log->lastWriteNs = clock ? clock() : -1;
        return taken;
    }
    void setPaused(bool pause) override
    {
        // The base changes state before the log does, so a test that reads paused as true knows
        // that the output has already stopped draining.
        NullAudioOutput::setPaused(pause);
        QMutexLocker lock(&log->mutex);
        log->paused = pause;
    }
    void setVolume(qreal volume) override
    {
        NullAudioOutput::setVolume(volume);
        QMutexLocker lock(&log->mutex);
        // Keeps the whole history in order; lastVolume() reads its end.
        log->volumes << volume;
    }

private:
    std::shared_ptr<OutputLog> log;
    MonotonicClock clock;
};

// Counts the queued calls that reach an object.
class PostedCalls : public QObject
{
public:
    int count = 0;
    // Qt delivers a queued signal or call as a MetaCall event to its receiver. Returning false
    // lets the event go on to the object, so counting does not change what the player does.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++count;
        return false;
    }
};

// Moves the time on in 10 ms steps. With sound, each step waits until the
// sound thread has seen the new time and kept a tenth of a second queued, as
// it keeps a sound card fed.
bool advance(ManualClock &clock, OutputLog *sound, int ms)
{
    // Whole steps only: 15 ms would move the clock by 20.
    for (int done = 0; done < ms; done += 10) {
        clock.ns += 10'000'000;
        if (!sound)
            continue;
        // Only the test moves the clock, so this value stays the current time until the next step,
        // and a write that saw it must have come after the step.
        const qint64 now = clock.ns;
        const bool fed = QTest::qWaitFor(
            [&] {
                QMutexLocker lock(&sound->mutex);
                // A tenth of a second, written without a division: at 192000 bytes a second at
                // least 19200 must be left. A thread that makes no such write within the 20
                // seconds ends the whole advance with false, so give a log only while sound is
                // playing.
                return sound->lastWriteNs == now && sound->buffered * 10 >= sound->bytesPerSecond;
            },
            20000);
        if (!fed)
            return false;
    }
    return true;
}

// Moves the clock until the player shows the picture of target ms. The sound
// clock trails the sound written by what the output still holds, so it can
// reach a picture's time a step after the clock: up to three more 10 ms steps
// are given, less than the 40 ms to the next picture.
bool reach(ManualClock &clock, OutputLog *sound, const VideoPlayer &player, qint64 target)
{
    // The position is checked before the clock is moved, so a player already in time gets no extra
    // step. Each extra step adds 10 ms only after 5 seconds of waiting have not been enough.
    for (int extra = 0; extra < 3; ++extra) {
        if (QTest::qWaitFor([&] { return player.position() >= target; }, 5000))
            return true;
        if (!advance(clock, sound, 10))
            return false;
    }
    // The last wait moves no clock: a further step would be the fourth and could bring the next
    // picture into reach.
    return QTest::qWaitFor([&] { return player.position() >= target; }, 20000);
}

qreal lastVolume(OutputLog &log)
{
    QMutexLocker lock(&log.mutex);
    // -1 means that no volume was set yet; the tests set none below 0, so it cannot pass for one
    // of theirs.
    return log.volumes.isEmpty() ? -1.0 : log.volumes.last();
}
} // namespace

// Each test makes a player of its own. Shared are the directory, the two clips from initTestCase()
// and the result of corpus(), none of which a test may change.
class TestVideoPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playbackFollowsTheClockAtItsRate_data();
    void playbackFollowsTheClockAtItsRate();
    void pauseHoldsThePictureAndResumeGoesOn();
    void seekShowsThePictureAtTheTarget_data();
    void seekShowsThePictureAtTheTarget();
    void streamsOfEveryContainerStartAndSeekOnTheirPictures_data();
    void streamsOfEveryContainerStartAndSeekOnTheirPictures();
    void aSeekToTheLastPictureShowsIt_data();
    void aSeekToTheLastPictureShowsIt();
    void turnedVideosPlayUprightAsFFmpegShowsThem_data();
    void turnedVideosPlayUprightAsFFmpegShowsThem();
    void aFileWithoutADecodablePictureSaysSo();
    void aFifoIsRefusedWithoutWaitingForAWriter();
    void anOpenThatWaitsOnTheFileHoldsNeitherTheCallerNorTheStop_data();
    void anOpenThatWaitsOnTheFileHoldsNeitherTheCallerNorTheStop();
    void aStopDuringAReadThatWaitsEndsItWithoutAnEndOfTheMedia_data();
    void aStopDuringAReadThatWaitsEndsItWithoutAnEndOfTheMedia();
    void aFileWhoseNameIsNotUtf8Plays();
    void theEndOfTheMediaStopsThePlayer();
    void aDamagedFileGivesAnErrorOrEndsWithoutACrash_data();
    void aDamagedFileGivesAnErrorOrEndsWithoutACrash();
    void soundThatChangesShapeMidStreamPlaysToTheEnd();
    void volumeAndMuteReachTheSoundOutput();
    void aBusyReaderGetsOnlyTheNewestPicture();

private:
    std::unique_ptr<VideoPlayer> newPlayer(
        std::shared_ptr<OutputLog> log = std::make_shared<OutputLog>(), ManualClock *clock = nullptr);
    QImage waitForPicture(VideoPlayer &player, int timeoutMs = 20000);
    // play() and the open's end: true once the file is open.
    static bool open(VideoPlayer &player, const QString &path);
    // Clips made by FFmpeg's command-line tool; empty when it is missing.
    QString corpus();

    // Removes its files when the test object goes, so the clips stay valid for all tests.
    QTemporaryDir dir;
    QString withSound;
    QString silent;
    QString corpusDir;
    // Tells a corpus that was not yet tried from one that failed, as corpusDir is empty in both
    // cases.
    bool corpusTried = false;
};

void TestVideoPlayer::initTestCase()
{
    av_log_set_level(AV_LOG_QUIET);
    QVERIFY(dir.isValid());
    // 75 pictures of 40 ms make 3000 ms, and the last one, number 74, starts at 2960. The tests
    // below rely on these numbers.
    withSound = testclip::write(dir.filePath(QStringLiteral("sound")), QStringLiteral("avi"), 75);
    silent = testclip::write(dir.filePath(QStringLiteral("silent")), QStringLiteral("mkv"), 75);
    QVERIFY(QFile::exists(withSound));
    QVERIFY(QFile::exists(silent));
}

std::unique_ptr<VideoPlayer> TestVideoPlayer::newPlayer(std::shared_ptr<OutputLog> log, ManualClock *clock)
{
    auto player = std::make_unique<VideoPlayer>();
    // Without a clock an empty function is handed on, for tests that let real time run.
    const MonotonicClock time = clock ? clock->source() : MonotonicClock();
    player->setClock(time);
    // The lambda holds its own copies of the log and the time, so it stays valid after this method
    // returns, and every output it makes notes into the same log.
    player->setAudioOutputFactory([log, time] { return std::make_unique<RecordingOutput>(log, time); });
    return player;
}

bool TestVideoPlayer::open(VideoPlayer &player, const QString &path)
{
    // The spies must exist before play(), as the result arrives later as a signal. Either signal
    // ends the wait, so a file that cannot be opened fails at once instead of after 30 seconds.
    QSignalSpy opened(&player, &VideoPlayer::opened);
    QSignalSpy errors(&player, &VideoPlayer::errorOccurred);
    player.play(path);
    if (!QTest::qWaitFor([&] { return !opened.isEmpty() || !errors.isEmpty(); }, 30000))
        return false;
    return !opened.isEmpty() && player.isOpened();
}

QImage TestVideoPlayer::waitForPicture(VideoPlayer &player, int timeoutMs)
{
    // Connected before the slot is looked at, so that no picture is lost in between. takeFrame()
    // empties the slot, and a second call therefore waits for a newer picture. On a timeout the
    // result is a null image.
    QSignalSpy frames(&player, &VideoPlayer::frameAvailable);
    // A picture announced while the test waited for the open is still in the slot.
    if (QImage waiting = player.takeFrame(); !waiting.isNull())
        return waiting;
    if (!frames.wait(timeoutMs))
        return {};
    return player.takeFrame();
}

void TestVideoPlayer::playbackFollowsTheClockAtItsRate_data()
{
    QTest::addColumn<bool>("sound");
    QTest::newRow("sound clock") << true;
    QTest::newRow("system clock") << false;
}

void TestVideoPlayer::playbackFollowsTheClockAtItsRate()
{
    QFETCH(bool, sound);
    ManualClock clock;
    auto log = std::make_shared<OutputLog>();
    auto player = newPlayer(log, &clock);
    QList<int> shown;
    // Connected before the open so that the first picture is noted too. Each notice takes its
    // picture out of the slot at once.
    connect(player.get(), &VideoPlayer::frameAvailable, this, [&] { shown << testclip::indexOf(player->takeFrame()); });
    QVERIFY(open(*player, sound ? withSound : silent));
    QCOMPARE(player->hasAudio(), sound);
    QCOMPARE(player->videoSize(), QSize(160, 120));
    QCOMPARE(qRound(player->frameRate()), 25);
    // The length a container gives may be off by a little; 80 ms is two pictures.
    QVERIFY(qAbs(player->duration() - 3000) <= 80);

    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);
    // Measured from the picture shown first, so that the start itself does not count as movement.
    const qint64 firstPosition = player->position();
    QVERIFY(advance(clock, sound ? log.get() : nullptr, 1200));
    // The position moves by whole pictures, so 1200 ms may show as one picture less or more: 1160
    // to 1240.
    QTRY_VERIFY_WITH_TIMEOUT(player->position() >= firstPosition + 1160, 20000);
    const qint64 advanced = player->position() - firstPosition;
    QVERIFY2(advanced <= 1240, qPrintable(QStringLiteral("position moved %1 ms in 1200 ms").arg(advanced)));
    // A picture may be skipped when the player is late, but none may come twice or out of order.
    for (int i = 1; i < shown.size(); ++i)
        QVERIFY2(
            shown[i] > shown[i - 1], qPrintable(QStringLiteral("picture %1 after %2").arg(shown[i]).arg(shown[i - 1])));
    if (sound) {
        QMutexLocker lock(&log->mutex);
        QVERIFY(log->bytes > 0);
    }
}

void TestVideoPlayer::pauseHoldsThePictureAndResumeGoesOn()
{
    ManualClock clock;
    auto log = std::make_shared<OutputLog>();
    auto player = newPlayer(log, &clock);
    QVERIFY(open(*player, withSound));
    QVERIFY(!waitForPicture(*player).isNull());
    QVERIFY(advance(clock, log.get(), 400));
    // The picture due now is shown, the next is not due before the clock moves.
    QVERIFY(reach(clock, log.get(), *player, 400));
    // Exactly the start of picture 10. One step too many in reach() could still not show picture
    // 11, which is due at 440.
    QCOMPARE(player->position(), qint64(400));
    player->setPaused(true);
    QVERIFY(player->isPaused());
    // The sound thread pauses the output on its next pass; until then the
    // output would go on draining as time moves.
    const auto outputPaused = [&](bool paused) {
        return QTest::qWaitFor(
            [&] {
                QMutexLocker lock(&log->mutex);
                return log->paused == paused;
            },
            20000);
    };
    QVERIFY(outputPaused(true));
    (void)player->takeFrame();
    // Read after the output has stopped, so the position can no longer move with the sound clock.
    const qint64 held = player->position();
    QSignalSpy frames(player.get(), &VideoPlayer::frameAvailable);
    // No log is passed: a paused sound thread need not write at the new times, and waiting for it
    // could run into the timeout.
    QVERIFY(advance(clock, nullptr, 500));
    // Nothing is due while paused: a short wait gives a faulty player the
    // chance to show a picture anyway.
    QTest::qWait(200);
    QCOMPARE(frames.count(), 0);
    QCOMPARE(player->position(), held);

    player->setPaused(false);
    QVERIFY(outputPaused(false));
    QVERIFY(advance(clock, log.get(), 200));
    QVERIFY(reach(clock, log.get(), *player, held + 200));
    // Only the 200 ms after the resume count: 400 + 200 = 600. If the 500 ms of the pause counted
    // as well, the position would be near 1100.
    QCOMPARE(player->position(), held + 200);
}

void TestVideoPlayer::seekShowsThePictureAtTheTarget_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<int>("index");
    QTest::newRow("paused, on a picture's start") << true << qint64(1000) << 25;
    // A seek shows the picture that is on screen at the target, not the next one: 1030 / 40 =
    // 25.75 gives picture 25, which lasts from 1000 to 1040.
    QTest::newRow("paused, within a picture") << true << qint64(1030) << 25;
    QTest::newRow("paused, backwards past key frames") << true << qint64(200) << 5;
    QTest::newRow("paused, the last picture") << true << qint64(2970) << 74;
    QTest::newRow("playing") << false << qint64(2000) << 50;
}

void TestVideoPlayer::seekShowsThePictureAtTheTarget()
{
    QFETCH(bool, paused);
    QFETCH(qint64, target);
    QFETCH(int, index);
    auto player = newPlayer();
    QVERIFY(open(*player, withSound));
    QVERIFY(!waitForPicture(*player).isNull());
    if (paused)
        player->setPaused(true);
    // Goes forward first, so that the seek under test really runs backwards; from the start, 200
    // ms would lie ahead. The picture of 1500 is taken here so that it cannot pass for the answer.
    if (target < 1000) {
        player->seek(1500);
        QVERIFY(!waitForPicture(*player).isNull());
    }
    QSignalSpy frames(player.get(), &VideoPlayer::frameAvailable);
    player->seek(target);
    QVERIFY(frames.wait(20000));
    const QImage picture = player->takeFrame();
    QCOMPARE(testclip::indexOf(picture), index);
    // The position is the start of the picture shown, not the time asked for: a seek to 1030
    // reports 1000.
    QCOMPARE(player->position(), qint64(index) * 40);
    QCOMPARE(player->isPaused(), paused);
}

QString TestVideoPlayer::corpus()
{
    if (!corpusTried) {
        // Set before the attempt, so that a missing tool or a failure is met once and not again by
        // every test that needs the clips.
        corpusTried = true;
        if (!mediacorpus::missingTools({ QStringLiteral("ffmpeg") }).isEmpty())
            return {};
        // make() answers with the reason for a failure, and an empty string means success. After a
        // failure corpusDir stays empty and the callers skip.
        const QString failure = mediacorpus::make(dir.path(), { QStringLiteral("clips") });
        if (failure.isEmpty())
            corpusDir = dir.filePath(QStringLiteral("clips"));
        else
            qWarning() << failure;
    }
    return corpusDir;
}

void TestVideoPlayer::streamsOfEveryContainerStartAndSeekOnTheirPictures_data()
{
    QTest::addColumn<QString>("file");
    // MPEG-2 with B pictures in a program stream, whose packets stamp only
    // some pictures, some with an earlier picture's time; H.264 in a transport
    // stream, where a seek searches by time stamps.
    QTest::newRow("program stream") << QStringLiteral("mpeg2.mpeg");
    QTest::newRow("transport stream") << QStringLiteral("h264.ts");
    QTest::newRow("WebM") << QStringLiteral("vp9.webm");
}

void TestVideoPlayer::streamsOfEveryContainerStartAndSeekOnTheirPictures()
{
    QFETCH(QString, file);
    const QString folder = corpus();
    if (folder.isEmpty())
        QSKIP("FFmpeg's command-line tool is needed to make the clips");
    ManualClock clock;
    auto player = newPlayer(std::make_shared<OutputLog>(), &clock);
    // The clock stands still: only the picture of the start is due.
    player->setStartPosition(33);
    QSignalSpy errors(player.get(), &VideoPlayer::errorOccurred);
    QVERIFY(open(*player, folder + QLatin1Char('/') + file));
    QCOMPARE(testclip::indexOf(waitForPicture(*player)), 0);
    player->setPaused(true);
    // Forward within and past key frames, into the stream's wrongly stamped
    // pictures, and back.
    for (const auto &[ms, index] :
        QList<std::pair<qint64, int>> { { 1500, 37 }, { 1920, 48 }, { 2010, 50 }, { 200, 5 }, { 2960, 74 } }) {
        // A new spy for each seek. While paused with a still clock no picture falls due by itself,
        // so the one that arrives is the seek's answer.
        QSignalSpy frames(player.get(), &VideoPlayer::frameAvailable);
        player->seek(ms);
        QVERIFY(frames.wait(20000));
        QCOMPARE(testclip::indexOf(player->takeFrame()), index);
        // Checks the time stamp apart from the picture: 1500 ms shows picture 37 and must report
        // 1480, even where the packets carry no stamp or a wrong one.
        QCOMPARE(player->position(), qint64(index) * 40);
    }
    QCOMPARE(errors.count(), 0);
}

void TestVideoPlayer::aSeekToTheLastPictureShowsIt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("last");
    // The program stream's length, estimated from its packet times, falls
    // short of its last pictures.
    QTest::newRow("program stream") << QStringLiteral("mpeg2.mpeg") << 25.0 << 74;
    QTest::newRow("transport stream") << QStringLiteral("h264.ts") << 25.0 << 74;
    QTest::newRow("23.976 fps") << QStringLiteral("rate-24000_1001.mp4") << 24000.0 / 1001 << 47;
    QTest::newRow("29.97 fps") << QStringLiteral("rate-30000_1001.mp4") << 30000.0 / 1001 << 59;
}

void TestVideoPlayer::aSeekToTheLastPictureShowsIt()
{
    QFETCH(QString, file);
    QFETCH(double, fps);
    QFETCH(int, last);
    const QString folder = corpus();
    if (folder.isEmpty())
        QSKIP("FFmpeg's command-line tool is needed to make the clips");
    ManualClock clock;
    auto player = newPlayer(std::make_shared<OutputLog>(), &clock);
    QVERIFY(open(*player, folder + QLatin1Char('/') + file));
    QCOMPARE(testclip::indexOf(waitForPicture(*player)), 0);
    player->setPaused(true);
    QSignalSpy frames(player.get(), &VideoPlayer::frameAvailable);
    // Rounded up to a whole millisecond. At 24000/1001 fps picture 47 starts at 1960.29 ms: 1960
    // would still fall in picture 46, while 1961 lies in picture 47. At 25 fps the start of
    // picture 74 is exactly 2960.
    player->seek(qint64(std::ceil(last * 1000 / fps)));
    QVERIFY(frames.wait(20000));
    QCOMPARE(testclip::indexOf(player->takeFrame()), last);
}

void TestVideoPlayer::turnedVideosPlayUprightAsFFmpegShowsThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("phone MP4, -90 degrees") << QStringLiteral("phone.mp4");
    QTest::newRow("MOV, 270 degrees") << QStringLiteral("turned.mov");
}

void TestVideoPlayer::turnedVideosPlayUprightAsFFmpegShowsThem()
{
    QFETCH(QString, file);
    const QString folder = corpus();
    if (folder.isEmpty())
        QSKIP("FFmpeg's command-line tool is needed to make the clips");
    const QString path = folder + QLatin1Char('/') + file;
    ManualClock clock;
    auto player = newPlayer(std::make_shared<OutputLog>(), &clock);
    // 400 ms is the start of picture 10 at 40 ms each, the number given to ffmpegPicture() below.
    player->setStartPosition(400);
    QVERIFY(open(*player, path));
    // The upright size, with the height the larger side, is known as soon as the file is open and
    // must match the picture that follows.
    QCOMPARE(player->videoSize(), QSize(120, 160));
    const QImage picture = waitForPicture(*player);
    QCOMPARE(picture.size(), QSize(120, 160));
    const double difference = mediacorpus::meanDifference(picture, mediacorpus::ffmpegPicture(path, 10));
    // The lower limit rejects a negative result, which no mean of absolute differences can give.
    QVERIFY2(difference >= 0.0 && difference < 4.0, qPrintable(QString::number(difference)));
}

void TestVideoPlayer::aFileWithoutADecodablePictureSaysSo()
{
    const QString folder = corpus();
    if (folder.isEmpty())
        QSKIP("FFmpeg's command-line tool is needed to make the clips");
    const QString path = dir.filePath(QStringLiteral("noise.mkv"));
    QVERIFY(mediacorpus::writeNoisePictures(folder + QStringLiteral("/rate-25.mp4"), path));

    auto player = newPlayer();
    QSignalSpy errors(player.get(), &VideoPlayer::errorOccurred);
    QSignalSpy ended(player.get(), &VideoPlayer::endOfMedia);
    // The open succeeds, since the container itself can be read; that no picture decodes shows
    // only later.
    QVERIFY(open(*player, path));
    // The end may have come while open() was waiting. wait() sees only signals from now on, so the
    // spy's list is looked at first.
    QVERIFY(!ended.isEmpty() || ended.wait(30000));
    // One error for the whole file, not one for each picture that fails.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(player->error(), VideoPlayer::Error::NoPicture);
    QCOMPARE(player->errorString(), QStringLiteral("No picture of %1 could be decoded").arg(path));
}

void TestVideoPlayer::aFifoIsRefusedWithoutWaitingForAWriter()
{
    const QString fifo = dir.filePath(QStringLiteral("pipe.avi"));
    const QByteArray name = QFile::encodeName(fifo);
    QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    auto player = newPlayer();
    QSignalSpy errors(player.get(), &VideoPlayer::errorOccurred);
    player->play(fifo);
    // wait() turns false after 10 seconds without an error, which is taken as an open stuck on the
    // FIFO.
    if (!errors.wait(10000)) {
        // The player waits for a writer: one that comes and goes ends the wait.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        // A non-blocking open for writing fails when nobody has the FIFO open for reading, and
        // then there is nothing to close.
        if (fd >= 0)
            ::close(fd);
        // Destroyed only after the writer has come and gone, as the player's end could otherwise
        // wait for the stuck open.
        player.reset();
        QFAIL("opening a FIFO waited for a writer");
    }
    QVERIFY(!player->isPlaying());
    QCOMPARE(player->error(), VideoPlayer::Error::CannotOpen);
    QCOMPARE(player->errorString(), QStringLiteral("Cannot open %1: not a regular file").arg(fifo));
}

void TestVideoPlayer::anOpenThatWaitsOnTheFileHoldsNeitherTheCallerNorTheStop_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("the file answers") << QStringLiteral("release");
    QTest::newRow("stop") << QStringLiteral("stop");
    QTest::newRow("the player's end") << QStringLiteral("destruction");
}

void TestVideoPlayer::anOpenThatWaitsOnTheFileHoldsNeitherTheCallerNorTheStop()
{
    QFETCH(QString, end);
    // Declared before the player, so it is destroyed after it and outlives any read the player
    // still has going.
    HeldReads held;
    auto player = newPlayer();
    QSignalSpy opened(player.get(), &VideoPlayer::opened);
    QSignalSpy errors(player.get(), &VideoPlayer::errorOccurred);
    QSignalSpy ended(player.get(), &VideoPlayer::endOfMedia);
    // Returns while the first read of the file waits.
    player->play(withSound);
    QVERIFY(held.waitForHeldRead());
    // The player counts as playing from the call of play() on, but as opened only once the file
    // has answered.
    QVERIFY(player->isPlaying());
    QVERIFY(!player->isOpened());
    QVERIFY(!player->isSeekable());
    if (end == QLatin1String("release")) {
        held.release();
        // QTRY_COMPARE runs the event loop, which delivers the signal that the open's end sends to
        // this thread.
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 30000);
        QCOMPARE(player->videoSize(), QSize(160, 120));
        QVERIFY(player->hasAudio());
        QCOMPARE(testclip::indexOf(waitForPicture(*player)), 0);
        QCOMPARE(errors.count(), 0);
        // Every read that waited was one the test let go.
        QCOMPARE(held.abandoned(), 0);
        return;
    }
    if (end == QLatin1String("stop"))
        player->stop();
    else
        player.reset();
    // Looked at as soon as stop() or the destructor has returned: by then the held read must have
    // been interrupted, not left behind.
    QCOMPARE(held.abandoned(), 0);
    QCOMPARE(held.interrupted(), 1);
    // The interrupted open reports nothing: it was asked to end.
    QCoreApplication::processEvents();
    QCOMPARE(opened.count(), 0);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(ended.count(), 0);
    // After the player's end there is nothing left to ask.
    if (player)
        QVERIFY(!player->isPlaying());
}

void TestVideoPlayer::aStopDuringAReadThatWaitsEndsItWithoutAnEndOfTheMedia_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("stop") << false;
    QTest::newRow("the player's end") << true;
}

void TestVideoPlayer::aStopDuringAReadThatWaitsEndsItWithoutAnEndOfTheMedia()
{
    QFETCH(bool, destroy);
    // With the largest count no read is held during the open and the first picture; holding begins
    // with hold() below.
    HeldReads held(std::numeric_limits<int>::max());
    // Time stands still: the clip cannot end by itself.
    ManualClock clock;
    auto player = newPlayer(std::make_shared<OutputLog>(), &clock);
    QSignalSpy errors(player.get(), &VideoPlayer::errorOccurred);
    QSignalSpy ended(player.get(), &VideoPlayer::endOfMedia);
    // Starts at 2000 ms so that the later seek to 80 has to leave the part of the file read so
    // far.
    player->setStartPosition(2000);
    QVERIFY(open(*player, withSound));
    QVERIFY(!waitForPicture(*player).isNull());
    player->setPaused(true);
    // Back to the start, which the demuxer reads anew: that read waits.
    held.hold();
    player->seek(80);
    QVERIFY(held.waitForHeldRead());
    if (destroy)
        player.reset();
    else
        player->stop();
    QCOMPARE(held.abandoned(), 0);
    // At least one, where the test of the open asks for exactly one: here reads were already going
    // on, and more than one may be interrupted.
    QVERIFY(held.interrupted() >= 1);
    // Delivers what the player's threads may have queued, so that a late end or error would be
    // counted below.
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 0);
    QCOMPARE(errors.count(), 0);
    if (player)
        QVERIFY(!player->isPlaying());
}

void TestVideoPlayer::aFileWhoseNameIsNotUtf8Plays()
{
    // A Latin-1 name from an old disk: Qt's own file classes cannot name it.
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9.mkv";
    // Removed by its raw bytes: the directory's own clean-up might not be able to name the file
    // and would then leave it and the directory behind.
    const auto removed = qScopeGuard([&] { std::remove(name.constData()); });
    QVERIFY(testclip::copyToRawName(silent, name));
    auto player = newPlayer();
    // The decoded name must lead back to the same bytes when the player opens the file, although
    // 0xe9 alone is not valid UTF-8.
    QVERIFY2(open(*player, Nl::decodeFileName(name)), qPrintable(player->errorString()));
    QCOMPARE(testclip::indexOf(waitForPicture(*player)), 0);
}

void TestVideoPlayer::theEndOfTheMediaStopsThePlayer()
{
    auto player = newPlayer();
    // Leaves 400 ms of the 3000 to play, since this player runs in real time.
    player->setStartPosition(2600);
    QSignalSpy ended(player.get(), &VideoPlayer::endOfMedia);
    QVERIFY(open(*player, withSound));
    QVERIFY(!ended.isEmpty() || ended.wait(20000));
    QVERIFY(!player->isPlaying());
    // At the end the position is the full length, not the 2960 ms at which the last picture
    // starts.
    QCOMPARE(player->position(), player->duration());

    // A finished player plays its file again.
    QVERIFY(open(*player, withSound));
    QVERIFY(!waitForPicture(*player).isNull());
}

void TestVideoPlayer::aDamagedFileGivesAnErrorOrEndsWithoutACrash_data()
{
    QTest::addColumn<QString>("damage");
    // Whether the open is expected to succeed. A file damaged further in keeps its header, so it
    // opens and must then reach its end.
    QTest::addColumn<bool>("opens");
    QTest::newRow("missing file") << QStringLiteral("missing") << false;
    // Names FFmpeg would read as its own protocols: the standard input, the network.
    QTest::newRow("standard input") << QStringLiteral("pipe:0") << false;
    QTest::newRow("network") << QStringLiteral("tcp://127.0.0.1:9") << false;
    QTest::newRow("empty file") << QStringLiteral("empty") << false;
    QTest::newRow("noise") << QStringLiteral("noise") << false;
    QTest::newRow("cut in half") << QStringLiteral("cut") << true;
    QTest::newRow("noise in the middle") << QStringLiteral("middle") << true;
}

void TestVideoPlayer::aDamagedFileGivesAnErrorOrEndsWithoutACrash()
{
    QFETCH(QString, damage);
    QFETCH(bool, opens);
    QFile source(withSound);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    // Such a name is passed on as it stands, without the directory or a suffix, and no file is
    // made for it.
    const bool protocol = damage.contains(QLatin1Char(':'));
    const QString path = protocol ? damage : dir.filePath(damage + QStringLiteral(".avi"));
    // The cut keeps the first half. The damage in the middle replaces one byte in seven from a
    // third to half of the file with the low eight bits of i * 31, so the header before it and the
    // data after it stay whole.
    if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("noise"))
        bytes = QByteArray(bytes.size(), '\x5a');
    else if (damage == QLatin1String("cut"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("middle"))
        for (qsizetype i = bytes.size() / 3; i < bytes.size() / 2; i += 7)
            bytes[i] = char(i * 31);
    if (damage != QLatin1String("missing") && !protocol) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    auto player = newPlayer();
    QSignalSpy errors(player.get(), &VideoPlayer::errorOccurred);
    QSignalSpy ended(player.get(), &VideoPlayer::endOfMedia);
    // The clip plays in real time, so starting at 800 ms shortens the test.
    player->setStartPosition(opens ? 800 : 0);
    QCOMPARE(open(*player, path), opens);
    if (!opens) {
        // A failed open is reported once, and endOfMedia plays no part in it.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(player->error(), VideoPlayer::Error::CannotOpen);
        QVERIFY(player->errorString().startsWith(QStringLiteral("Cannot open ") + path));
        // Not handed to FFmpeg's protocols, which would have read or connected.
        if (protocol)
            QCOMPARE(player->errorString(), QStringLiteral("Cannot open %1: No such file or directory").arg(path));
        QVERIFY(!player->isPlaying());
        return;
    }
    // How far a damaged clip plays is left open, as is whether it reports errors on the way; it
    // must only come to an end.
    QVERIFY(!ended.isEmpty() || ended.wait(30000));
    QVERIFY(!player->isPlaying());
}

// MPEG streams may change their sound's channel count and rate from one frame
// to the next (a broadcast cut, two recordings joined): the player announces
// the first shape to its output and must convert every later one to it.
void TestVideoPlayer::soundThatChangesShapeMidStreamPlaysToTheEnd()
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("FFmpeg's command-line tool is not installed");
    // Makes one second of picture and tone with the given channels and rate. The offset shifts the
    // time stamps, so that the second part goes on at 1 s, where the first one ends.
    const auto part = [&](const QString &name, int channels, int rate, int offset) {
        QProcess process;
        process.start(ffmpeg,
            { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-f", "lavfi", "-i",
                QStringLiteral("sine=frequency=440:sample_rate=%1").arg(rate), "-t", "1", "-output_ts_offset",
                QString::number(offset), "-c:v", "mpeg2video", "-c:a", "mp2", "-ac", QString::number(channels), "-ar",
                QString::number(rate), dir.filePath(name) });
        // False when the tool takes over a minute or ends with an error.
        return process.waitForFinished(60000) && process.exitCode() == 0;
    };
    QVERIFY(part(QStringLiteral("stereo.ts"), 2, 48000, 0));
    QVERIFY(part(QStringLiteral("mono.ts"), 1, 22050, 1));
    const QString path = dir.filePath(QStringLiteral("joined.ts"));
    QFile joined(path);
    QVERIFY(joined.open(QIODevice::WriteOnly));
    // Transport streams can be joined by putting their bytes one after the other. The stereo part
    // comes first, so its shape is the one announced to the output.
    for (const char *name : { "stereo.ts", "mono.ts" }) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        joined.write(file.readAll());
    }
    // Closing writes out what is still buffered, so the player finds the whole file.
    joined.close();

    auto log = std::make_shared<OutputLog>();
    auto player = newPlayer(log);
    QSignalSpy ended(player.get(), &VideoPlayer::endOfMedia);
    QVERIFY(open(*player, path));
    QVERIFY(!ended.isEmpty() || ended.wait(30000));
    // Both seconds of sound reached the output, the joined part converted.
    QMutexLocker lock(&log->mutex);
    QVERIFY(log->bytesPerSecond > 0);
    // At 48000 Hz stereo two seconds make 384000 bytes, and 1.8 seconds, 345600, are asked for to
    // allow for some loss at the edges. The first part alone gives about 192000. The mono part
    // without conversion would add only 22050 * 2 = 44100, which is still too little.
    QVERIFY2(log->bytes > log->bytesPerSecond * 1.8, qPrintable(QString::number(log->bytes)));
}

void TestVideoPlayer::volumeAndMuteReachTheSoundOutput()
{
    auto log = std::make_shared<OutputLog>();
    auto player = newPlayer(log);
    // Set before there is an output, so the player has to keep the value and hand it over once the
    // output is made.
    player->setVolume(0.4);
    QVERIFY(open(*player, withSound));
    // The volume may be passed on by another thread, so the log is polled rather than read once.
    QTRY_COMPARE_WITH_TIMEOUT(lastVolume(*log), 0.4, 10000);
    player->setVolume(0.25);
    QTRY_COMPARE_WITH_TIMEOUT(lastVolume(*log), 0.25, 10000);
    player->setMuted(true);
    // Muting reaches the output as volume 0; the player keeps the chosen volume for itself.
    QTRY_COMPARE_WITH_TIMEOUT(lastVolume(*log), 0.0, 10000);
    player->setVolume(0.7);
    // While muted a new volume must not reach the output: give it the chance.
    QTest::qWait(100);
    QCOMPARE(lastVolume(*log), 0.0);
    player->setMuted(false);
    // The volume chosen while muted is the one that comes back, not the 0.25 from before.
    QTRY_COMPARE_WITH_TIMEOUT(lastVolume(*log), 0.7, 10000);
    QCOMPARE(player->volume(), 0.7);
}

void TestVideoPlayer::aBusyReaderGetsOnlyTheNewestPicture()
{
    auto player = newPlayer();
    // Without the clock the pictures are not held back until they are due, so the 3 seconds of the
    // clip can pass within the sleep below.
    player->setClockEnabled(false);
    QList<int> taken;
    QVERIFY(open(*player, silent));
    // Connected after the open, so pictures announced while open() ran the event loop are not in
    // the list.
    connect(player.get(), &VideoPlayer::frameAvailable, this, [&] { taken << testclip::indexOf(player->takeFrame()); });
    // The GUI thread is busy while the decoder runs through the whole clip.
    QThread::msleep(1500);
    PostedCalls posted;
    // A filter sees events when they are delivered, not when they are posted, so notices queued
    // during the sleep are still counted although it is installed only now.
    player->installEventFilter(&posted);
    QCoreApplication::processEvents();
    // Whatever the decoder went through during the sleep, the single slot holds only the last
    // picture, number 74, and it is taken once.
    QCOMPARE(taken, QList<int> { 74 });
    // The picture's notice and the end's: nothing piled up for the pictures between.
    QVERIFY2(posted.count <= 2, qPrintable(QString::number(posted.count)));
}

QTEST_GUILESS_MAIN(TestVideoPlayer)
#include "tst_videoplayer.moc"
