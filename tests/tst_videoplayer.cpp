#include "media/videoplayer.h"
#include "testclip.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

extern "C" {
#include <libavutil/log.h>
}

namespace {
// What the player told its sound output, seen from the test.
struct OutputLog
{
    QMutex mutex;
    QList<qreal> volumes;
    qint64 bytes = 0;
};

class RecordingOutput : public NullAudioOutput
{
public:
    explicit RecordingOutput(std::shared_ptr<OutputLog> log)
        : log(std::move(log))
    { }
    qint64 write(const char *data, qint64 size) override
    {
        const qint64 taken = NullAudioOutput::write(data, size);
        QMutexLocker lock(&log->mutex);
        log->bytes += taken;
        return taken;
    }
    void setVolume(qreal volume) override
    {
        NullAudioOutput::setVolume(volume);
        QMutexLocker lock(&log->mutex);
        log->volumes << volume;
    }

private:
    std::shared_ptr<OutputLog> log;
};

// Counts the queued calls that reach an object.
class PostedCalls : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++count;
        return false;
    }
};

qreal lastVolume(OutputLog &log)
{
    QMutexLocker lock(&log.mutex);
    return log.volumes.isEmpty() ? -1.0 : log.volumes.last();
}
} // namespace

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
    void theEndOfTheMediaStopsThePlayer();
    void aDamagedFileGivesAnErrorOrEndsWithoutACrash_data();
    void aDamagedFileGivesAnErrorOrEndsWithoutACrash();
    void volumeAndMuteReachTheSoundOutput();
    void aBusyReaderGetsOnlyTheNewestPicture();

private:
    std::unique_ptr<VideoPlayer> newPlayer(std::shared_ptr<OutputLog> log = std::make_shared<OutputLog>());
    QImage waitForPicture(VideoPlayer &player, int timeoutMs = 3000);

    QTemporaryDir dir;
    QString withSound;
    QString silent;
};

void TestVideoPlayer::initTestCase()
{
    av_log_set_level(AV_LOG_QUIET);
    QVERIFY(dir.isValid());
    withSound = testclip::write(dir.filePath(QStringLiteral("sound")), QStringLiteral("avi"), 75);
    silent = testclip::write(dir.filePath(QStringLiteral("silent")), QStringLiteral("mkv"), 75);
    QVERIFY(QFile::exists(withSound));
    QVERIFY(QFile::exists(silent));
}

std::unique_ptr<VideoPlayer> TestVideoPlayer::newPlayer(std::shared_ptr<OutputLog> log)
{
    auto player = std::make_unique<VideoPlayer>();
    player->setAudioOutputFactory([log] { return std::make_unique<RecordingOutput>(log); });
    return player;
}

QImage TestVideoPlayer::waitForPicture(VideoPlayer &player, int timeoutMs)
{
    QSignalSpy frames(&player, &VideoPlayer::frameAvailable);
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
    auto log = std::make_shared<OutputLog>();
    auto player = newPlayer(log);
    QVERIFY(player->play(sound ? withSound : silent));
    QCOMPARE(player->hasAudio(), sound);
    QCOMPARE(player->videoSize(), QSize(160, 120));
    QCOMPARE(qRound(player->frameRate()), 25);
    QVERIFY(qAbs(player->duration() - 3000) <= 80);

    QList<int> shown;
    connect(player.get(), &VideoPlayer::frameAvailable, this, [&] { shown << testclip::indexOf(player->takeFrame()); });
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 3000);
    const qint64 firstPosition = player->position();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(1200);
    const qint64 advanced = player->position() - firstPosition;
    QVERIFY2(qAbs(advanced - wall.elapsed()) <= 160,
        qPrintable(QStringLiteral("position moved %1 ms in %2 ms").arg(advanced).arg(wall.elapsed())));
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
    auto player = newPlayer();
    QVERIFY(player->play(withSound));
    QTest::qWait(400);
    player->setPaused(true);
    QVERIFY(player->isPaused());
    QTest::qWait(100);
    (void)player->takeFrame();
    const qint64 held = player->position();
    QSignalSpy frames(player.get(), &VideoPlayer::frameAvailable);
    QTest::qWait(500);
    QCOMPARE(frames.count(), 0);
    QCOMPARE(player->position(), held);

    player->setPaused(false);
    QTRY_VERIFY_WITH_TIMEOUT(player->position() >= held + 200, 1500);
    QVERIFY(player->position() <= held + 700);
}

void TestVideoPlayer::seekShowsThePictureAtTheTarget_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<int>("index");
    QTest::newRow("paused, on a picture's start") << true << qint64(1000) << 25;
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
    QVERIFY(player->play(withSound));
    QVERIFY(!waitForPicture(*player).isNull());
    if (paused)
        player->setPaused(true);
    if (target < 1000) {
        player->seek(1500);
        QVERIFY(!waitForPicture(*player).isNull());
    }
    QSignalSpy frames(player.get(), &VideoPlayer::frameAvailable);
    player->seek(target);
    QVERIFY(frames.wait(3000));
    const QImage picture = player->takeFrame();
    QCOMPARE(testclip::indexOf(picture), index);
    QCOMPARE(player->position(), qint64(index) * 40);
    QCOMPARE(player->isPaused(), paused);
}

void TestVideoPlayer::theEndOfTheMediaStopsThePlayer()
{
    auto player = newPlayer();
    player->setStartPosition(2600);
    QSignalSpy ended(player.get(), &VideoPlayer::endOfMedia);
    QVERIFY(player->play(withSound));
    QVERIFY(ended.wait(3000));
    QVERIFY(!player->isPlaying());
    QCOMPARE(player->position(), player->duration());

    // A finished player plays its file again.
    QVERIFY(player->play(withSound));
    QVERIFY(!waitForPicture(*player).isNull());
}

void TestVideoPlayer::aDamagedFileGivesAnErrorOrEndsWithoutACrash_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("opens");
    QTest::newRow("missing file") << QStringLiteral("missing") << false;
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
    const QString path = dir.filePath(damage + QStringLiteral(".avi"));
    if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("noise"))
        bytes = QByteArray(bytes.size(), '\x5a');
    else if (damage == QLatin1String("cut"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("middle"))
        for (qsizetype i = bytes.size() / 3; i < bytes.size() / 2; i += 7)
            bytes[i] = char(i * 31);
    if (damage != QLatin1String("missing")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    auto player = newPlayer();
    QSignalSpy errors(player.get(), &VideoPlayer::errorOccurred);
    QSignalSpy ended(player.get(), &VideoPlayer::endOfMedia);
    player->setStartPosition(opens ? 800 : 0);
    QCOMPARE(player->play(path), opens);
    if (!opens) {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(player->error(), VideoPlayer::Error::CannotOpen);
        QVERIFY(player->errorString().startsWith(QStringLiteral("Cannot open ") + path));
        QVERIFY(!player->isPlaying());
        return;
    }
    QVERIFY(ended.wait(5000));
    QVERIFY(!player->isPlaying());
}

void TestVideoPlayer::volumeAndMuteReachTheSoundOutput()
{
    auto log = std::make_shared<OutputLog>();
    auto player = newPlayer(log);
    player->setVolume(0.4);
    QVERIFY(player->play(withSound));
    QTRY_COMPARE_WITH_TIMEOUT(lastVolume(*log), 0.4, 2000);
    player->setVolume(0.25);
    QTRY_COMPARE_WITH_TIMEOUT(lastVolume(*log), 0.25, 2000);
    player->setMuted(true);
    QTRY_COMPARE_WITH_TIMEOUT(lastVolume(*log), 0.0, 2000);
    player->setVolume(0.7);
    QTest::qWait(100);
    QCOMPARE(lastVolume(*log), 0.0);
    player->setMuted(false);
    QTRY_COMPARE_WITH_TIMEOUT(lastVolume(*log), 0.7, 2000);
    QCOMPARE(player->volume(), 0.7);
}

void TestVideoPlayer::aBusyReaderGetsOnlyTheNewestPicture()
{
    auto player = newPlayer();
    player->setClockEnabled(false);
    QList<int> taken;
    connect(player.get(), &VideoPlayer::frameAvailable, this, [&] { taken << testclip::indexOf(player->takeFrame()); });
    QVERIFY(player->play(silent));
    // The GUI thread is busy while the decoder runs through the whole clip.
    QThread::msleep(1500);
    PostedCalls posted;
    player->installEventFilter(&posted);
    QCoreApplication::processEvents();
    QCOMPARE(taken, QList<int> { 74 });
    // The picture's notice and the end's: nothing piled up for the pictures between.
    QVERIFY2(posted.count <= 2, qPrintable(QString::number(posted.count)));
}

QTEST_GUILESS_MAIN(TestVideoPlayer)
#include "tst_videoplayer.moc"
