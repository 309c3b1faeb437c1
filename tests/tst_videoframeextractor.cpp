/*
 * Checks FrameReader by direct calls and VideoFrameExtractor through its signals, on a clip of 125
 * pictures, 40 ms apart, that initTestCase writes before the first test. Each picture carries its
 * index, which testclip::indexOf reads back, so a test can name the exact picture it got. The
 * tests share only the temporary directory and the clip's path; each makes its own reader or
 * extractor.
 */
#include "heldreads.h"
#include "media/videoframeextractor.h"
#include "testclip.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

extern "C" {
#include <libavutil/log.h>
}

namespace {
// Averages the absolute difference of red, green and blue over the pixels: 0 for equal images, 255
// at most. Images of unlike size get 255 at once, which fails the caller's limit and keeps pixel()
// inside b. The images must hold at least one pixel, as the sum is divided by their area.
double meanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255.0;
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            sum += std::abs(qRed(pa) - qRed(pb)) + std::abs(qGreen(pa) - qGreen(pb)) + std::abs(qBlue(pa) - qBlue(pb));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}
} // namespace

class TestVideoFrameExtractor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachRequestGetsTheFirstPictureAtOrAfterItsTime();
    void thePicturesMatchTheSourceFrames();
    void pastTheEndReportsTheEndAndAnEarlierTimeStillReads();
    void aFileThatCannotBeReadReportsWhy_data();
    void aFileThatCannotBeReadReportsWhy();
    void theExtractorAnswersEachRequestInOrderFromItsThread();
    void theExtractorsEndEndsAReadThatWaitsOnTheFile();

private:
    QTemporaryDir dir;
    QString clip;
};

void TestVideoFrameExtractor::initTestCase()
{
    av_log_set_level(AV_LOG_QUIET);
    QVERIFY(dir.isValid());
    clip = testclip::write(dir.filePath(QStringLiteral("clip")), QStringLiteral("avi"), 125);
    QVERIFY(QFile::exists(clip));
}

void TestVideoFrameExtractor::eachRequestGetsTheFirstPictureAtOrAfterItsTime()
{
    FrameReader reader;
    QCOMPARE(reader.open(clip), FrameReader::Status::Ok);
    // In this order: forward steps, within a picture, the same time again,
    // backwards over key frames, and a jump far ahead.
    const QList<std::pair<qint64, int>> requests = { { 0, 0 }, { 40, 1 }, { 41, 2 }, { 80, 2 }, { 80, 2 }, { 1000, 25 },
        { 1039, 26 }, { 120, 3 }, { 4000, 100 }, { 4960, 124 }, { -20, 0 } };
    // One reader serves the whole list, so each request starts from where the one before left it.
    // A time between two pictures gives the later one: 41 lies past picture 1 at 40 and gets
    // picture 2 at 80, and 1039 gets picture 26 at 1040.
    for (const auto &[ms, index] : requests) {
        QImage picture;
        // Starts at -1 so that a read which leaves it unset fails even for picture 0, whose time
        // is 0.
        qint64 pts = -1;
        QCOMPARE(reader.read(ms, &picture, &pts), FrameReader::Status::Ok);
        QCOMPARE(testclip::indexOf(picture), index);
        QCOMPARE(pts, qint64(index) * 40);
    }
}

void TestVideoFrameExtractor::thePicturesMatchTheSourceFrames()
{
    FrameReader reader;
    QCOMPARE(reader.open(clip), FrameReader::Status::Ok);
    for (int index : { 0, 7, 50, 124 }) {
        QImage picture;
        QCOMPARE(reader.read(index * 40, &picture, nullptr), FrameReader::Status::Ok);
        const QImage source = testclip::picture(index, 160, 120).convertToFormat(QImage::Format_RGB32);
        const double difference = meanDifference(picture, source);
        // The clip went through an encoder, so its pictures are close to the source but not equal:
        // up to 6 of 255 levels are allowed on average.
        QVERIFY2(difference < 6.0, qPrintable(QStringLiteral("picture %1 differs by %2").arg(index).arg(difference)));
    }
}

void TestVideoFrameExtractor::pastTheEndReportsTheEndAndAnEarlierTimeStillReads()
{
    FrameReader reader;
    QCOMPARE(reader.open(clip), FrameReader::Status::Ok);
    QImage picture;
    QCOMPARE(reader.read(4900, &picture, nullptr), FrameReader::Status::Ok);
    // The last picture starts at 124 * 40 = 4960 ms. No picture starts at or after 4990, so the
    // answer is the end, although that time still lies within the last picture.
    QCOMPARE(reader.read(4990, &picture, nullptr), FrameReader::Status::EndOfFile);
    QCOMPARE(reader.read(60000, &picture, nullptr), FrameReader::Status::EndOfFile);
    // The end must not stick to the reader: it has to go back and find picture 2000 / 40 = 50.
    QCOMPARE(reader.read(2000, &picture, nullptr), FrameReader::Status::Ok);
    QCOMPARE(testclip::indexOf(picture), 50);
}

void TestVideoFrameExtractor::aFileThatCannotBeReadReportsWhy_data()
{
    QTest::addColumn<QByteArray>("content");
    // An empty content means that no file is written at all. The row's name also names the file.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("noise") << QByteArray(5000, '\x7f');
}

void TestVideoFrameExtractor::aFileThatCannotBeReadReportsWhy()
{
    QFETCH(QByteArray, content);
    const QString path = dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".avi"));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    FrameReader reader;
    QCOMPARE(reader.open(path), FrameReader::Status::CannotOpen);
    QImage picture;
    // A read after a failed open repeats the reason instead of a status of its own.
    QCOMPARE(reader.read(0, &picture, nullptr), FrameReader::Status::CannotOpen);

    VideoFrameExtractor extractor;
    // Connected before setSource(), so a failure is seen whichever of the two calls brings it
    // about.
    QSignalSpy failures(&extractor, &VideoFrameExtractor::failed);
    extractor.setSource(path);
    extractor.extract(0);
    QVERIFY(failures.wait(30000));
    QCOMPARE(failures.first().at(0).value<FrameReader::Status>(), FrameReader::Status::CannotOpen);
    QVERIFY(failures.first().at(1).toString().startsWith(QStringLiteral("Cannot open ") + path));
}

void TestVideoFrameExtractor::theExtractorAnswersEachRequestInOrderFromItsThread()
{
    VideoFrameExtractor extractor;
    QList<std::pair<int, qint64>> received;
    QList<FrameReader::Status> failures;
    // With this as the context the lambdas run in the test's thread, so the two lists need no
    // lock.
    connect(&extractor, &VideoFrameExtractor::frameExtracted, this, [&](const QImage &image, qint64 pts) {
        received.append({ testclip::indexOf(image), pts });
    });
    connect(&extractor, &VideoFrameExtractor::failed, this,
        [&](FrameReader::Status status, const QString &) { failures << status; });
    extractor.setSource(clip);
    for (qint64 ms : { 0, 40, 80, 3000, 9000 })
        extractor.extract(ms);
    // Counts both kinds of answer, since 9000 ms lies past the clip's 5000 and is answered by
    // failed().
    QTRY_COMPARE_WITH_TIMEOUT(received.size() + failures.size(), 5, 30000);
    const QList<std::pair<int, qint64>> expected = { { 0, 0 }, { 1, 40 }, { 2, 80 }, { 75, 3000 } };
    QCOMPARE(received, expected);
    QCOMPARE(failures, QList<FrameReader::Status> { FrameReader::Status::EndOfFile });
}

void TestVideoFrameExtractor::theExtractorsEndEndsAReadThatWaitsOnTheFile()
{
    HeldReads held;
    auto extractor = std::make_unique<VideoFrameExtractor>();
    QSignalSpy answers(extractor.get(), &VideoFrameExtractor::frameExtracted);
    extractor->setSource(clip);
    extractor->extract(0);
    QVERIFY(held.waitForHeldRead());
    // Must return although the read is still held: the destructor has to interrupt it, and the
    // counts below show that it did.
    extractor.reset();
    QCOMPARE(held.abandoned(), 0);
    QCOMPARE(held.interrupted(), 1);
    QCOMPARE(answers.count(), 0);
}

QTEST_GUILESS_MAIN(TestVideoFrameExtractor)
#include "tst_videoframeextractor.moc"
