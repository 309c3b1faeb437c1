/*
 * Saves small generated pictures with StillSaver::save in temporary folders and checks three
 * results together: the returned flag, the files left on disk and the notices sent while saving. A
 * case builds its input with request(), changes the fields it is about, and passes recordInto() so
 * that the notices collect in a local Reported. The files of a case go away with its
 * QTemporaryDir. The DPI scale outlives a case, so cleanup() puts it back to 1.0.
 */
#include "base/nl.h"
#include "capture/stillsaver.h"
#include "capture/webcamevent.h"

#include <QDir>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Reported
{
    QList<int> progress;
    QList<int> outcomes;
    QStringList actions;
};

StillSaver::Report recordInto(Reported &reported)
{
    // The callback holds a reference, so the Reported must live as long as the callback does. Ids
    // other than these four are dropped.
    return [&reported](int id, const QVariant &payload, bool) {
        if (id == WebCamEvent::ProgressCurrent)
            reported.progress << payload.toInt();
        else if (id == WebCamEvent::StillSaved || id == WebCamEvent::StillNotSaved)
            reported.outcomes << id;
        else if (id == WebCamEvent::ProgressAction)
            reported.actions << payload.toString();
    };
}

// Left half red, right half blue: shows crops and turns.
QImage halves(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        // With w = 64, columns 0 to 31 are red and 32 to 63 blue; an odd width gives its middle
        // column to blue.
        for (int x = 0; x < w; ++x)
            picture.setPixelColor(x, y, x < w / 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    }
    return picture;
}

QImage noise(int w, int h)
{
    // Random pixels hardly compress: 400 x 300 of them stay far above the 16 KiB file limit used
    // below.
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = QRandomGenerator::global()->generate();
    }
    return picture;
}

StillRequest request(const QString &dir, const QString &suffix)
{
    StillRequest r;
    r.frameExt = suffix;
    r.fullPath = dir + "/frame." + suffix;
    r.thumbPath = dir + "/tmb/frame.jpg";
    // The thumbnail's folder is made here, so a save that fails for lack of it needs another
    // thumbPath.
    QDir(dir).mkpath("tmb");
    return r;
}

QStringList filesUnder(const QString &dir)
{
    QStringList files;
    // Hidden files count too, so a leftover temporary file with a leading dot is also found.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

class TestStillSaver : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each case, even one that a failed check has left early.
    void cleanup() { Nl::setDpiScale(1.0); }
    void theCropIsCentredAndLimitedToThePicture_data();
    void theCropIsCentredAndLimitedToThePicture();
    void aStillWithoutCropReportsItsProgressInOrder();
    void theSuffixChoosesTheFormat_data();
    void theSuffixChoosesTheFormat();
    void theThumbnailFitsTheScaledBox();
    void greyAndRotateApplyToPictureAndThumbnail();
    void aCroppedStillIsSavedCropped();
    void aFullDiskReportsFailureAndLeavesNothing();
    void anUnwritableFolderReportsFailureAndLeavesNothing();
    void aThumbnailThatFailsKeepsThePictureAndReportsFailure();
};

void TestStillSaver::theCropIsCentredAndLimitedToThePicture_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QRect>("expected");
    // Centred: (1280 - 540) / 2 = 370 and (720 - 360) / 2 = 180.
    QTest::newRow("540 x 360") << 540 << 360 << QRect(370, 180, 540, 360);
    // Only the width is cut, to 1280, which puts x at 0; the height stays centred.
    QTest::newRow("wider than the picture") << 2000 << 360 << QRect(0, 180, 1280, 360);
    // Zero and a negative size both mean the full side.
    QTest::newRow("no size asked") << 0 << -1 << QRect(0, 0, 1280, 720);
}

void TestStillSaver::theCropIsCentredAndLimitedToThePicture()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QRect, expected);
    QCOMPARE(StillSaver::cropRect(QSize(1280, 720), w, h), expected);
}

void TestStillSaver::aStillWithoutCropReportsItsProgressInOrder()
{
    QTemporaryDir dir;
    Reported reported;
    QVERIFY(StillSaver::save(halves(64, 36), request(dir.path(), "png"), recordInto(reported)));
    // The step 40 is missing here because it belongs to cropping; the closing 0 resets the
    // progress after 100.
    QCOMPARE(reported.progress, (QList<int> { 3, 25, 50, 60, 70, 80, 100, 0 }));
    QCOMPARE(reported.outcomes, QList<int> { WebCamEvent::StillSaved });
    QCOMPARE(reported.actions.last(), QString());
}

void TestStillSaver::theSuffixChoosesTheFormat_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("JPG in capitals") << "JPG" << QByteArray("jpeg");
    QTest::newRow("jpeg") << "jpeg" << QByteArray("jpeg");
    QTest::newRow("png") << "png" << QByteArray("png");
    // An empty format marks a suffix that must be refused.
    QTest::newRow("bmp is refused") << "bmp" << QByteArray();
}

void TestStillSaver::theSuffixChoosesTheFormat()
{
    QFETCH(QString, suffix);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    Reported reported;
    const StillRequest r = request(dir.path(), suffix);
    const bool saved = StillSaver::save(halves(64, 36), r, recordInto(reported));
    QCOMPARE(saved, !format.isEmpty());
    if (format.isEmpty()) {
        QCOMPARE(reported.outcomes, QList<int> { WebCamEvent::StillNotSaved });
        // The empty tmb folder from request() is not listed, as only files are.
        QVERIFY(filesUnder(dir.path()).isEmpty());
        QCOMPARE(reported.progress.last(), 0);
    } else {
        // The reader must be able to read the content, so a right suffix on wrong data does not
        // pass.
        QCOMPARE(QImageReader(r.fullPath).format(), format);
        QVERIFY(QFile::exists(r.thumbPath));
    }
}

void TestStillSaver::theThumbnailFitsTheScaledBox()
{
    QTemporaryDir dir;
    Nl::setDpiScale(1.5);
    Reported reported;
    const StillRequest r = request(dir.path(), "png");
    QVERIFY(StillSaver::save(halves(1280, 720), r, recordInto(reported)));
    // 135 is 90 x 1.5, and 135 x 720 / 1280 = 75.9 is cut to 75, not rounded to 76.
    QCOMPARE(QImage(r.thumbPath).size(), QSize(135, 75));
}

void TestStillSaver::greyAndRotateApplyToPictureAndThumbnail()
{
    QTemporaryDir dir;
    Reported reported;
    StillRequest r = request(dir.path(), "png");
    r.grayscale = true;
    r.rotate = true;
    QVERIFY(StillSaver::save(halves(64, 36), r, recordInto(reported)));
    const QImage saved(r.fullPath);
    const int blueGrey = Nl::luminanceGray(0, 0, 255);
    const int redGrey = Nl::luminanceGray(255, 0, 0);
    // After the half turn the blue right half lies on the left.
    QCOMPARE(saved.pixel(1, 1), qRgb(blueGrey, blueGrey, blueGrey));
    QCOMPARE(saved.pixel(62, 1), qRgb(redGrey, redGrey, redGrey));
    const QImage thumb(r.thumbPath);
    // The thumbnail is a lossy JPEG, hence a tolerance instead of an exact grey.
    QVERIFY(qAbs(qRed(thumb.pixel(2, 2)) - blueGrey) < 12);
    QVERIFY(qAbs(qRed(thumb.pixel(2, 2)) - qBlue(thumb.pixel(2, 2))) < 12);
}

void TestStillSaver::aCroppedStillIsSavedCropped()
{
    QTemporaryDir dir;
    Reported reported;
    StillRequest r = request(dir.path(), "png");
    r.crop = true;
    r.frameWidth = 20;
    r.frameHeight = 10;
    QVERIFY(StillSaver::save(halves(64, 36), r, recordInto(reported)));
    const QImage saved(r.fullPath);
    QCOMPARE(saved.size(), QSize(20, 10));
    // The crop starts at (64 - 20) / 2 = 22, so the colour edge at column 32 moves to column 10.
    QCOMPARE(saved.pixelColor(9, 5), QColor(255, 0, 0));
    QCOMPARE(saved.pixelColor(10, 5), QColor(0, 0, 255));
    QCOMPARE(reported.progress.mid(0, 4), (QList<int> { 3, 25, 40, 50 }));
}

void TestStillSaver::aFullDiskReportsFailureAndLeavesNothing()
{
    QTemporaryDir dir;
    const StillRequest r = request(dir.path(), "png");
    const QImage picture = noise(400, 300);
    // A file-size limit fails writes the way a full disk does, without root.
    // The save runs in a child process: the limit stays there, and the
    // picture encoders' own leak on a failed write is not this test's finding.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // By default this signal would kill the child; ignored, it lets the write fail with an
        // error that the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small {};
        getrlimit(RLIMIT_FSIZE, &small);
        // Only the soft limit drops; the hard limit keeps the value read above.
        small.rlim_cur = 16 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        Reported reported;
        const bool ok = StillSaver::save(picture, r, recordInto(reported));
        const bool reportedFailure = reported.outcomes == QList<int> { WebCamEvent::StillNotSaved };
        // Leaves without running destructors: the child's copy of the QTemporaryDir would
        // otherwise delete the folder the parent still inspects.
        _exit(!ok && reportedFailure ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // A child ended by a signal counts as a failure too.
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the save did not report its failure");
    QVERIFY2(filesUnder(dir.path()).isEmpty(), qPrintable(filesUnder(dir.path()).join(' ')));
}

void TestStillSaver::anUnwritableFolderReportsFailureAndLeavesNothing()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("notafolder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    StillRequest r = request(dir.path(), "jpg");
    // A plain file stands where a folder is needed, which stops even root, unlike missing write
    // permission.
    r.fullPath = dir.filePath("notafolder/frame.jpg");
    Reported reported;
    QVERIFY(!StillSaver::save(halves(64, 36), r, recordInto(reported)));
    QCOMPARE(reported.outcomes, QList<int> { WebCamEvent::StillNotSaved });
    QCOMPARE(filesUnder(dir.path()), QStringList { dir.filePath("notafolder") });
}

void TestStillSaver::aThumbnailThatFailsKeepsThePictureAndReportsFailure()
{
    QTemporaryDir dir;
    StillRequest r = request(dir.path(), "png");
    // These folders do not exist, so only the thumbnail fails.
    r.thumbPath = dir.filePath("missing/tmb/frame.jpg");
    Reported reported;
    QVERIFY(!StillSaver::save(halves(64, 36), r, recordInto(reported)));
    QVERIFY(QFile::exists(r.fullPath));
    // The kept picture earns no StillSaved: one notice speaks for the whole save.
    QCOMPARE(reported.outcomes, QList<int> { WebCamEvent::StillNotSaved });
    QVERIFY(reported.actions.contains("Error: Failed to save thumb"));
}

QTEST_MAIN(TestStillSaver)
#include "tst_stillsaver.moc"
