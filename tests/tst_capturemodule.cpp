/*
 * Points the program at folders with no module, a broken one, one of another build and finally a
 * usable one, and checks what a camera source does in each case. A failure is followed from the
 * source's own error text to the message that the camera item emits, and the two must be equal.
 * The last test reads a short picture sequence and compares every picture's size, format and
 * colour. Each test sets the module folders before it opens a source.
 */
#include "base/nl.h"
#include "base/notifyer.h"
#include "capture/framesource.h"
#include "capture/webcamwindow.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// OpenCV's video capture lives in a module that the program loads when it
// first opens a camera. Without a usable module a camera fails to open with a
// message that says why; with it, sources read through the module. The
// module, once loaded, stays: the cases without it run first.
class TestCaptureModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { destroySharedNotifyers(); }
    void withoutAUsableModuleTheCameraFailsToOpenAndSaysWhy_data();
    void withoutAUsableModuleTheCameraFailsToOpenAndSaysWhy();
    void theModuleFoundInALaterFolderReadsAPictureSequence();

private:
    QTemporaryDir m_dir;
};

void TestCaptureModule::initTestCase()
{
    QVERIFY(m_dir.isValid());
    createSharedNotifyers();
    // A test camera left in the environment could take the place of the real source that these
    // tests are about.
    qunsetenv(testCameraVariable);
}

void TestCaptureModule::withoutAUsableModuleTheCameraFailsToOpenAndSaysWhy_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("moduleContent");
    QTest::addColumn<QString>("why");

    // A relative folder is created inside the temporary directory, while an absolute one is used
    // as it stands.
    QTest::newRow("no module in the folders")
        << QStringLiteral("empty") << QByteArray() << QStringLiteral("not installed");
    QTest::newRow("a module that is no library")
        << QStringLiteral("broken") << QByteArray("not a library") << QStringLiteral("could not be loaded");
    QTest::newRow("a module of another build")
        << QStringLiteral(ZV_STALE_CAPTURE_MODULE_DIR) << QByteArray() << QStringLiteral("another version");
}

void TestCaptureModule::withoutAUsableModuleTheCameraFailsToOpenAndSaysWhy()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, moduleContent);
    QFETCH(QString, why);

    if (QDir::isRelativePath(folder)) {
        folder = m_dir.filePath(folder);
        QVERIFY(QDir().mkpath(folder));
        if (!moduleContent.isEmpty()) {
            // The file closes at the end of this block, so its content is on disk before the
            // module is looked for.
            QFile module(QDir(folder).filePath(QStringLiteral("libzvcvsource.so")));
            QVERIFY(module.open(QIODevice::WriteOnly));
            module.write(moduleContent);
        }
    }
    OpenCvFrameSource::setModuleFolders({ folder });

    auto source = makeCameraSource(0);
    QVERIFY(source);
    QVERIFY(!source->open());
    QVERIFY(!source->isOpened());
    cv::Mat frame;
    // Reading after a failed open has to return false too, and the error text must still be there
    // afterwards.
    QVERIFY(!source->read(frame));
    const QString message = source->errorString();
    QVERIFY2(message.contains(why), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("video capture module")), qPrintable(message));

    // The item reports it as the error of this connect and is ready for the next.
    WebCamWindow item;
    // The spy is in place before connects(), so no early message is lost.
    QSignalSpy messages(&item, &WebCamWindow::message);
    item.connects();
    // Nobody calls disconnects() here: the thread must end by itself after the failed open.
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
    QVERIFY(!item.connected());
    QVERIFY(!item.busy());
    QVERIFY(!messages.isEmpty());
    // The first argument of the signal is the kind of message and the second its text.
    QCOMPARE(messages.last().at(0).toInt(), int(Nl::Error));
    QCOMPARE(messages.last().at(1).toString(), message);
}

void TestCaptureModule::theModuleFoundInALaterFolderReadsAPictureSequence()
{
    const QList<QColor> colours = { QColor(200, 30, 10), QColor(20, 180, 40), QColor(10, 20, 230) };
    // One pattern serves both for writing the files, frame000.png to frame002.png, and for reading
    // them as a sequence.
    const QString pattern = m_dir.filePath(QStringLiteral("frame%03d.png"));
    for (int i = 0; i < colours.size(); ++i) {
        // PNG keeps colours exactly, so they can be compared without a tolerance.
        QImage picture(48, 32, QImage::Format_RGB32);
        picture.fill(colours.at(i));
        QVERIFY(picture.save(QString::asprintf(qPrintable(pattern), i)));
    }
    // The first folder has no module, so the search has to go on to the second.
    OpenCvFrameSource::setModuleFolders(
        { m_dir.filePath(QStringLiteral("empty")), QStringLiteral(ZV_CAPTURE_MODULE_DIR) });

    auto source = OpenCvFrameSource::pictureSequence(pattern);
    QVERIFY2(source->open(), qPrintable(source->errorString()));
    QVERIFY(source->errorString().isEmpty());
    for (const QColor &colour : colours) {
        cv::Mat frame;
        QVERIFY(source->read(frame));
        QCOMPARE(frame.cols, 48);
        QCOMPARE(frame.rows, 32);
        QCOMPARE(frame.type(), CV_8UC3);
        // OpenCV stores blue, green, red, so index 2 is the red that QColor wants first.
        const cv::Vec3b bgr = frame.at<cv::Vec3b>(10, 10);
        QCOMPARE(QColor(bgr[2], bgr[1], bgr[0]), colour);
    }
    cv::Mat past;
    // After the third picture the sequence ends: read() fails and does not start over.
    QVERIFY(!source->read(past));
    source->release();
    QVERIFY(!source->isOpened());
}

QTEST_MAIN(TestCaptureModule)
#include "tst_capturemodule.moc"
