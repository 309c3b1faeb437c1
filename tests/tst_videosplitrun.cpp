/*
 * Runs whole split jobs and compares the frames model and the files on disk with the numbered
 * pictures of a clip. A test sets source, amount and target in the global state through prepare(),
 * starts the job with runAndWait(), then looks at the model, the folder capDir() and the texts in
 * m_messages. Those objects come from JobFixture, which init() sets up before each test and data
 * row and cleanup() takes down. The stop and the timeline click are made from slots on the
 * runner's progress signal, so they land at a known frame.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "jobs/jobrunner.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include "jobfixture.h"
#include "testclip.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <cstdio>

extern "C" {
#include <libavutil/log.h>
}

namespace {
// More than the 50 frames a test asks for at most, so no run here meets the end of the file.
constexpr int clipFrames = 75;
} // namespace

// The video split as the interface starts it: through the job runner, its
// worker thread and the picture import worker, into a real frames model.
class tst_VideoSplitRun : public QObject, public JobFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoSecondsBecomeFiftyFramesInOrderAtTheInsertPointTakenAtStart();
    void aStopMidwayKeepsTheFramesTaken();
    void aVideoWhoseNameIsNotUtf8IsSplit();
    void failedSavesAreCountedAndTheSplitStillEnds();
    void aSplitThatCannotStartEndsWithItsReason_data();
    void aSplitThatCannotStartEndsWithItsReason();

private:
    // Call it before runAndWait(). Tests that need another source set it afterwards, as this puts
    // in the clip.
    void prepare(int frames, int target = Nl::CapturedImages);
    // The clip's frame index that each timeline frame from `first` on shows.
    QList<int> shownFrames(int first, int count) const;

    QTemporaryDir m_clipDir;
    QString m_clip;
};

void tst_VideoSplitRun::initTestCase()
{
    av_log_set_level(AV_LOG_QUIET);
    createSharedNotifyers();
    QVERIFY(m_clipDir.isValid());
    m_clip = testclip::write(m_clipDir.filePath("clip"), QStringLiteral("avi"), clipFrames);
    QVERIFY(QFile::exists(m_clip));
}

void tst_VideoSplitRun::init()
{
    setUpJobs(this);
    m_frames->setLoaded(true);
}

void tst_VideoSplitRun::cleanup()
{
    tearDownJobs();
}

void tst_VideoSplitRun::prepare(int frames, int target)
{
    // With the timeline at 25 fps, frame i of the split shows picture i of the clip, which the
    // expected lists rely on.
    m_frames->setTimelineFps(25);
    // As the player hands it over: a URL.
    m_global->setPlayerSource(QUrl::fromLocalFile(m_clip).toString());
    m_global->setImportVideoStart(0);
    m_global->_setImportVideoFramesAmount(frames);
    m_global->setVideoImportTarget(target);
}

// Reads the numbers from the saved files, so it covers writing as well as order. The list is
// shorter than `count` if the model runs out of frames, which makes the comparison fail rather
// than read past the end.
QList<int> tst_VideoSplitRun::shownFrames(int first, int count) const
{
    QList<int> shown;
    for (int i = first; i < first + count && i < m_frames->framesCount(); ++i) {
        const FrameItem &frame = m_frames->frames().at(i);
        const QImage full(capDir() + frame.capFull);
        const QImage thumbnail(capDir() + "tmb/" + frame.capTumb);
        // -2 marks a thumbnail that is missing or can't be loaded, even where the full picture is
        // fine; it can't be mistaken for a picture number.
        shown << (thumbnail.isNull() ? -2 : testclip::indexOf(full));
    }
    return shown;
}

void tst_VideoSplitRun::twoSecondsBecomeFiftyFramesInOrderAtTheInsertPointTakenAtStart()
{
    // Only names in the model: no file is written for these two, so the folder later holds the
    // split's files alone.
    m_frames->appendFrame(QVariantMap { { "capFull", "a.jpg" }, { "capTumb", "a.jpg" } });
    m_frames->appendFrame(QVariantMap { { "capFull", "b.jpg" }, { "capTumb", "b.jpg" } });
    m_frames->setAddInsteadOfReplace(true);
    // The second of two frames is current, so the new ones belong at 2 to 51.
    m_frames->setCurrentIndex(1);
    prepare(50);
    // Set to playing, so the paused state found at the end must come from the run.
    m_global->setPlayerPaused(false);
    QStringList actions;
    connect(m_runner, &JobRunner::progressActionSet, this, [&](const QString &text) { actions << text; });
    // A click on the timeline while the split runs.
    connect(m_runner, &JobRunner::progressCurrentSet, this, [this](int done) {
        // If the insert point were read again for each frame, later pictures would land behind
        // frame 0 and push b.jpg away from index 1.
        if (done == 10)
            m_frames->setCurrentIndex(0);
    });

    QVERIFY(runAndWait(Nl::SplitVideo));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    QVERIFY(actions.contains(QStringLiteral("Extracting video frames")));
    // Behind the current frame, in the clip's order.
    QCOMPARE(m_frames->framesCount(), 52);
    QList<int> expected;
    for (int i = 0; i < 50; ++i)
        expected << i;
    QCOMPARE(shownFrames(2, 50), expected);
    QCOMPARE(m_frames->frames().at(0).capFull, QStringLiteral("a.jpg"));
    QCOMPARE(m_frames->frames().at(1).capFull, QStringLiteral("b.jpg"));
    QCOMPARE(QDir(capDir() + "tmb").entryList(QDir::Files).size(), 50);
    // Stored at a quality that shows no loss: the luminance table's first
    // step, 8 at Qt's default quality of 75, is 2 at 95.
    QFile stored(capDir() + m_frames->frames().at(2).capFull);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray jpeg = stored.readAll();
    // FF DB starts a JPEG quantization table. Two length bytes and one byte for precision and
    // table number follow, so the first step is at offset 5.
    const qsizetype table = jpeg.indexOf("\xff\xdb");
    QVERIFY(table > 0 && table + 5 < jpeg.size());
    QVERIFY2(quint8(jpeg.at(table + 5)) <= 2, qPrintable(QString::number(quint8(jpeg.at(table + 5)))));
    // The runner hands the player and the import settings back.
    QVERIFY(m_global->playerPaused());
    QCOMPARE(m_global->videoImportTarget(), int(Nl::NoTarget));
    QVERIFY(m_global->playerSource().isEmpty());
}

void tst_VideoSplitRun::aStopMidwayKeepsTheFramesTaken()
{
    prepare(50);
    connect(m_runner, &JobRunner::progressCurrentSet, this, [this](int done) {
        // Called in the slot for the twentieth frame, so at least 20 are in the model by then;
        // pictures already under way may still be added.
        if (done == 20)
            m_runner->breakVeltoRobot();
    });
    QVERIFY(runAndWait(Nl::SplitVideo));
    const int kept = m_frames->framesCount();
    QVERIFY2(kept >= 20 && kept < 50, qPrintable(QString::number(kept)));
    QList<int> expected;
    for (int i = 0; i < kept; ++i)
        expected << i;
    QCOMPARE(shownFrames(0, kept), expected);
    // As many picture files as frames: a picture written but not added because of the stop must
    // not stay behind. Thumbnails don't count, as only files directly in the folder are listed.
    QCOMPARE(QDir(capDir()).entryList(QDir::Files).size(), kept);
}

void tst_VideoSplitRun::aVideoWhoseNameIsNotUtf8IsSplit()
{
    // A Latin-1 name from an old disk, as the player's URL carries it.
    const QByteArray name = QFile::encodeName(m_clipDir.path()) + "/caf\xe9.avi";
    // Deletes by the raw bytes, which a QString might not carry unchanged. The guard also runs
    // when a check below leaves the test early.
    const auto removed = qScopeGuard([&] { std::remove(name.constData()); });
    QVERIFY(testclip::copyToRawName(m_clip, name));
    prepare(5);
    // Encoding turns the byte E9 into %E9 and keeps the slashes. The result is plain ASCII, so
    // fromLatin1() loses nothing.
    m_global->setPlayerSource(QStringLiteral("file://") + QString::fromLatin1(name.toPercentEncoding("/")));
    QVERIFY(runAndWait(Nl::SplitVideo));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    QCOMPARE(shownFrames(0, 5), QList<int>({ 0, 1, 2, 3, 4 }));
}

void tst_VideoSplitRun::failedSavesAreCountedAndTheSplitStillEnds()
{
    // A file where the thumbnail folder belongs makes every save fail.
    QVERIFY(QDir().mkpath(capDir()));
    QFile blocker(capDir() + "tmb");
    // Opening for writing is enough to create the file that stands in the folder's way.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prepare(5);
    QVERIFY(runAndWait(Nl::SplitVideo));
    QCOMPARE(m_frames->framesCount(), 0);
    // One text for each of the five pictures, then a single summary as the last one: a failure
    // doesn't end the run early.
    QCOMPARE(m_messages.count(QStringLiteral("Video decoder: Cannot save image file")), 5);
    QCOMPARE(m_messages.last(), QStringLiteral("Video split: 5 frame(s) could not be stored"));
}

void tst_VideoSplitRun::aSplitThatCannotStartEndsWithItsReason_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("target");
    // Empty: the test clip.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing to extract") << 0 << int(Nl::CapturedImages) << QString()
                                        << QStringLiteral("Cannot extract 0 frames");
    QTest::newRow("no target") << 5 << int(Nl::NoTarget) << QString()
                               << QStringLiteral("Creating thumbs: Target dir is not specified");
    // Uses another target than the rows above, so the missing file is reported for reference
    // images too.
    QTest::newRow("missing file") << 5 << int(Nl::ReferenceImages) << QStringLiteral("/nonexistent/clip.avi")
                                  << QStringLiteral("Cannot access video file: /nonexistent/clip.avi");
}

void tst_VideoSplitRun::aSplitThatCannotStartEndsWithItsReason()
{
    QFETCH(int, frames);
    QFETCH(int, target);
    QFETCH(QString, source);
    QFETCH(QString, message);
    prepare(frames, target);
    // Has to come after prepare(), which would overwrite it with the clip.
    if (!source.isEmpty())
        m_global->setPlayerSource(QUrl::fromLocalFile(source).toString());
    QVERIFY(runAndWait(Nl::SplitVideo));
    // Exactly one text: the reason must not be followed by a second, more general one.
    QCOMPARE(m_messages, QStringList { message });
    QCOMPARE(m_frames->framesCount(), 0);
}

QTEST_MAIN(tst_VideoSplitRun)
#include "tst_videosplitrun.moc"
