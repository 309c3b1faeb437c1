/*
 * Checks the text and number helpers of MainWindow, its sounds, the integer attributes of project
 * files, and that saves and edits leave queued events alone. The text tests run from data tables
 * against one shared window, which initTestCase builds and cleanupTestCase frees. Tests that
 * replace the desktop calls or load a project build a window of their own, so the shared one keeps
 * its state. The settings are cleared before the shared window is built and again before each
 * test.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/framesmodel.h"
#include "project/projectfile.h"
#include "project/projectsession.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <memory>

// The text, number and sound utilities the main window offers QML, and the
// project file's integer attributes.
class tst_QmlUtilities : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void strContainsIgnoresCaseAndRefusesEmptyTexts_data();
    void strContainsIgnoresCaseAndRefusesEmptyTexts();
    void stringEndsWithIgnoresCase_data();
    void stringEndsWithIgnoresCase();
    void numbersAreZeroPaddedToTheirSize_data();
    void numbersAreZeroPaddedToTheirSize();
    void clockTextsAndNamesComeFromTheSharedHelpers();
    void intAttributeReadsDecimalIntegersOnly_data();
    void intAttributeReadsDecimalIntegersOnly();

    void soundPlaysOnlyWhileSoundsAreOn();
    void beepSoundIsAShortAudiblePcmWave();

    void projectWriteAndModelEditsProcessNoPendingEvents();
    void cleanupTestCase();

private:
    // The text helpers keep no state: one window serves them all (a window
    // loads the whole scene, which takes a while under the sanitizers).
    std::unique_ptr<MainWindow> m_window;
};

// Runs once, before the first init. The QML types are registered before the window is made,
// because the window loads the scene. The settings are cleared here as well, since init has not
// run yet and the window would otherwise start with whatever an earlier run had stored.
void tst_QmlUtilities::initTestCase()
{
    Startup::registerQmlTypes();
    createSharedNotifyers();
    SettingsStore().clearSettings();
    m_window = std::make_unique<MainWindow>(nullptr, QStringList { "ZorvaneDravik" });
}

// Frees the shared window after the last test function, while the test run is still going, and not
// later with the test object.
void tst_QmlUtilities::cleanupTestCase()
{
    m_window.reset();
}

// Qt Test calls this before each test function and again before each data row, so no row sees
// settings written by another.
void tst_QmlUtilities::init()
{
    SettingsStore().clearSettings();
}

// The rows with an empty part set this apart from QString::contains, which finds an empty part in
// any text; here the answer has to be false.
void tst_QmlUtilities::strContainsIgnoresCaseAndRefusesEmptyTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("contained");
    QTest::newRow("state in capitals") << "captureUIisOn_MAXIMIZED"
                                       << "_maximized" << true;
    QTest::newRow("absent") << "timingUIisOn"
                            << "_compacted" << false;
    QTest::newRow("empty text") << ""
                                << "a" << false;
    QTest::newRow("empty part") << "abc"
                                << "" << false;
    QTest::newRow("both empty") << ""
                                << "" << false;
}

void tst_QmlUtilities::strContainsIgnoresCaseAndRefusesEmptyTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    QFETCH(bool, contained);
    MainWindow &window = *m_window;
    QCOMPARE(window.strContains(text, part), contained);
}

void tst_QmlUtilities::stringEndsWithIgnoresCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("ends");
    QTest::newRow("other case") << "clip.AVI"
                                << ".avi" << true;
    QTest::newRow("elsewhere") << "avi.clip"
                               << ".avi" << false;
    // An empty suffix counts as present, as with QString::endsWith. This is the opposite of how
    // strContains treats an empty part.
    QTest::newRow("empty suffix") << "clip.avi"
                                  << "" << true;
}

void tst_QmlUtilities::stringEndsWithIgnoresCase()
{
    QFETCH(QString, text);
    QFETCH(QString, suffix);
    QFETCH(bool, ends);
    MainWindow &window = *m_window;
    QCOMPARE(window.stringEndsWith(text, suffix), ends);
}

void tst_QmlUtilities::numbersAreZeroPaddedToTheirSize_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("default size") << 7 << 6 << "000007";
    // A number too long for its size loses its leading digits: 1234567 at size 6 becomes 234567,
    // so the text keeps its fixed width.
    QTest::newRow("too many digits keep the last ones") << 1234567 << 6 << "234567";
    QTest::newRow("two digits") << 5 << 2 << "05";
}

void tst_QmlUtilities::numbersAreZeroPaddedToTheirSize()
{
    QFETCH(int, value);
    QFETCH(int, size);
    QFETCH(QString, text);
    MainWindow &window = *m_window;
    QCOMPARE(window.formatNumber(value, size), text);
    // The rows of size 6 are also run without the size argument, which ties the default to 6.
    if (size == 6)
        QCOMPARE(window.formatNumber(value), text);
}

void tst_QmlUtilities::clockTextsAndNamesComeFromTheSharedHelpers()
{
    MainWindow &window = *m_window;
    const QString name = "take: {one}/two?.png";
    // The call without flags must equal the helper called with false and true, so this pins the
    // window's default arguments. The next line passes the opposite flags to show that they reach
    // the helper.
    QCOMPARE(window.cleanStr(name), Nl::cleanStr(name, false, true));
    QCOMPARE(window.cleanStr(name, true, false), Nl::cleanStr(name, true, false));
    // Each number is padded to two digits before joining, so 1, 2 and 30 give 01:02:30.
    QCOMPARE(window.formatSetOfNumbers({ 1, 2, 30 }, ":", 2), "01:02:30");
    // The path is the test data directory, not a video, and gives an empty map.
    QCOMPARE(window.getVideoDurationMs(QStringLiteral(ZV_TEST_DATA)), QVariantMap());
}

// The test passes 7 as the fallback, a value no row could give by partial reading: "12a" must not
// be read as 12, nor "0x10" as 16 or 0.
void tst_QmlUtilities::intAttributeReadsDecimalIntegersOnly_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("result");
    QTest::newRow("number") << "42" << 42;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("letter after the digits") << "12a" << 7;
    QTest::newRow("hexadecimal") << "0x10" << 7;
    // A null string stands for an element without the attribute; the test then builds a bare frame
    // element.
    QTest::newRow("missing") << QString() << 7;
}

void tst_QmlUtilities::intAttributeReadsDecimalIntegersOnly()
{
    QFETCH(QString, value);
    QFETCH(int, result);
    QXmlStreamReader xml(value.isNull() ? QStringLiteral("<frame/>") : QStringLiteral("<frame n=\"%1\"/>").arg(value));
    // The reader has no attributes to offer until it stands on the start element.
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(ProjectFile::intAttribute(xml.attributes(), "n", 7), result);
}

void tst_QmlUtilities::soundPlaysOnlyWhileSoundsAreOn()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    int beeps = 0;
    MainWindow::DesktopCalls calls;
    // The counter takes the place of the desktop's beep, so the test makes no noise and can tell
    // how often one was asked for.
    calls.beep = [&beeps] { ++beeps; };
    window.setDesktopCalls(calls);

    window.webcamGlobal()->setSoundsOn(false);
    for (int key = MainWindow::EventSoundWarning; key <= MainWindow::EventSoundsAppear; ++key)
        window.playSound(key);
    // Nothing was counted while sounds were off, so the total below comes from the second round
    // alone.
    QCOMPARE(beeps, 0);

    window.webcamGlobal()->setSoundsOn(true);
    for (int key = MainWindow::EventSoundWarning; key <= MainWindow::EventSoundsAppear; ++key)
        window.playSound(key);
    // Key 99 is played before the count is compared, so a beep for it would break the total of 6.
    window.playSound(99);
    QCOMPARE(beeps, 6);
}

// The bundled sound must be something QSoundEffect plays: an uncompressed
// 16-bit PCM wave, short and not silent.
void tst_QmlUtilities::beepSoundIsAShortAudiblePcmWave()
{
    QFile file(QStringLiteral(":/sounds/beep.wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wave = file.readAll();
    // The fixed offsets below read within the first 44 bytes, so the size is checked before them.
    // More than 44 also means there is sound data after the header.
    QVERIFY(wave.size() > 44);
    QCOMPARE(wave.left(4), QByteArray("RIFF"));
    // Bytes 4 to 7 hold the RIFF size, which is not compared.
    QCOMPARE(wave.mid(8, 8), QByteArray("WAVEfmt "));
    const auto u16 = [&wave](int at) { return qFromLittleEndian<quint16>(wave.constData() + at); };
    const auto u32 = [&wave](int at) { return qFromLittleEndian<quint32>(wave.constData() + at); };
    QCOMPARE(u16(20), quint16(1));
    const int channels = u16(22);
    QVERIFY(channels == 1 || channels == 2);
    const quint32 rate = u32(24);
    QCOMPARE(u16(34), quint16(16));
    // Finding "data" at 36 means a 16-byte format block with no other chunk after it. A valid wave
    // with extra chunks, such as tags, would fail here, as the offsets are not searched for.
    QCOMPARE(wave.mid(36, 4), QByteArray("data"));
    const quint32 bytes = u32(40);
    QCOMPARE(qsizetype(bytes), wave.size() - 44);
    // Two bytes per sample and channel: at 44100 Hz in mono a second takes 88200 bytes, so the
    // data must lie between 4410 and 35280 bytes.
    const double seconds = double(bytes) / (rate * channels * 2);
    QVERIFY2(seconds > 0.05 && seconds < 0.4, qPrintable(QString::number(seconds)));
    int loudest = 0;
    // Steps through the 16-bit samples of all channels. The test on at + 1 keeps an odd last byte
    // from being read as half a sample, and widening to int lets -32768 have an absolute value.
    for (qsizetype at = 44; at + 1 < wave.size(); at += 2)
        loudest = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(wave.constData() + at))));
    // About a quarter of the full 16-bit range of 32768.
    QVERIFY(loudest > 8000);
}

// An event handled inside a save or an edit could start a second save or edit
// in the middle of the first one.
void tst_QmlUtilities::projectWriteAndModelEditsProcessNoPendingEvents()
{
    QTemporaryDir dir;
    MainWindow window(nullptr, { "ZorvaneDravik" });
    FramesModel *frames = window.framesModel();
    window.setProjPath(dir.filePath("take.zvpx"));
    QVERIFY(window.setProjectDirPath());
    window.setProjectLoaded(true);
    frames->appendFrame(QVariantMap { { "capFull", QStringLiteral("f0.png") } });

    int handled = 0;
    // Posts a call to the window that runs only when its events are processed. The counter thus
    // stays at 0 for as long as nothing underneath runs an event loop.
    const auto pending = [&window, &handled] {
        QMetaObject::invokeMethod(
            &window, [&handled] { ++handled; }, Qt::QueuedConnection);
    };

    pending();
    QVERIFY(window.saveProjectXmlFile(Nl::SaveProjectXMLonly));
    QCOMPARE(handled, 0);
    // The file is looked for only once the save queue is idle, because the save call may return
    // before the writing is done.
    window.projectSession()->saveQueue().waitForIdle();
    QVERIFY(QFile::exists(dir.filePath("take.zvpx")));

    frames->appendFrame(QVariantMap { { "capFull", QStringLiteral("f1.png") } });
    frames->removeSingleFrame(0);
    // The first call is still waiting in the queue, so this one check covers the wait for the save
    // queue, the append and the removal.
    QCOMPARE(handled, 0);

    // Now the event loop runs and the call arrives exactly once. Without this, the zeros above
    // could also mean that it had never been queued.
    QTRY_COMPARE_WITH_TIMEOUT(handled, 1, 30000);
}

QTEST_MAIN(tst_QmlUtilities)

#include "tst_qmlutilities.moc"
