/*
 * Writes small DNG files built in memory to a temporary directory and loads them through
 * Nl::loadImage, checking size, colour balance, brightness and orientation of the result. The
 * setup step registers the RAW formats, turns on the zv.base debug log and keeps both the DNG path
 * and its bytes. The decoding tests read the file, while the corruption test damages copies of the
 * bytes. One data-driven test stays clear of files and checks only how reader options turn into
 * development values.
 */
#include "base/nl.h"
#include "base/rawimagehandler.h"

#include "dngfixture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Averages one channel over the picture, with 0 for red, 1 for green and any other number for
// blue. The callers check the load first, because a null image would divide zero by zero and give
// a NaN, with which every comparison fails.
double meanLevel(const QImage &image, int channel)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum += channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p);
        }
    return sum / (image.width() * image.height());
}

} // namespace

class tst_NlRaw : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rawFormatsAreKnownToTheImageReader();
    void developmentValuesAreDecodedFromTheReaderOptions_data();
    void developmentValuesAreDecodedFromTheReaderOptions();
    void dngMadeHereDecodesThroughTheLoader();
    void digitalExposureBrightensThePicture();
    void aPhotoTakenUprightIsDevelopedUpright();
    void corruptRawGivesANullPictureAndALogLine_data();
    void corruptRawGivesANullPictureAndALogLine();

private:
    QTemporaryDir m_dir;
    QString m_dng;
    QByteArray m_dngBytes;
};

void tst_NlRaw::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.base is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.base.debug=true"));
    RawImageHandler::registerFormats();
    // The second registration is deliberate: rawFormatsAreKnownToTheImageReader() requires each
    // format to be listed exactly once, so calling this twice must not add duplicates.
    RawImageHandler::registerFormats();
    QVERIFY(m_dir.isValid());
    // The bytes stay in memory because the corruption rows are cut from them. Qt Test runs this
    // function before any _data() function, so they are ready by then.
    m_dngBytes = makeDng(64, 48);
    m_dng = m_dir.filePath(QStringLiteral("frame.dng"));
    QFile file(m_dng);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(m_dngBytes);
}

void tst_NlRaw::rawFormatsAreKnownToTheImageReader()
{
    const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    for (const QByteArray &format : RawImageHandler::formats())
        QVERIFY2(supported.count(format) == 1, format.constData());
    for (const char *format : { "crw", "raw", "cr2" })
        QVERIFY(RawImageHandler::formats().contains(format));
}

void tst_NlRaw::developmentValuesAreDecodedFromTheReaderOptions_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<QRect>("clipRect");
    QTest::addColumn<double>("brightness");
    QTest::addColumn<bool>("cameraWhiteBalance");
    QTest::addColumn<int>("highlightMode"); // 0: highlights clipped
    // Without options the quality is -1 and the rectangle null, and this must mean neutral
    // brightness and not -0.1.
    QTest::newRow("no options") << -1 << QRect() << 1.0 << false << 0;
    // Quality carries the brightness in tenths, so 25 becomes 2.5 and 10 becomes 1.0.
    QTest::newRow("exposure 25") << 25 << QRect() << 2.5 << false << 0;
    // In these rows a top of 1 goes with camera white balance, and the rectangle's width gives the
    // highlight mode. QRect built from two corners includes both, so x from 10 to 12 is a width of
    // 3.
    QTest::newRow("camera WB, highlights 3") << 10 << QRect(QPoint(10, 1), QPoint(12, 1)) << 1.0 << true << 3;
    // The width is 1 here, yet the expected mode is 0. The bottom of 999 sets this row apart from
    // a plain mode 1.
    QTest::newRow("camera WB, highlights clipped") << 10 << QRect(QPoint(10, 1), QPoint(10, 999)) << 1.0 << true << 0;
    QTest::newRow("highlights 1") << 10 << QRect(QPoint(10, 0), QPoint(10, 0)) << 1.0 << false << 1;
    // The width is 31, which must be limited to 9.
    QTest::newRow("highlights beyond LibRaw's range") << 10 << QRect(QPoint(10, 0), QPoint(40, 0)) << 1.0 << false << 9;
}

void tst_NlRaw::developmentValuesAreDecodedFromTheReaderOptions()
{
    QFETCH(int, quality);
    QFETCH(QRect, clipRect);
    QFETCH(double, brightness);
    QFETCH(bool, cameraWhiteBalance);
    QFETCH(int, highlightMode);
    const RawImageHandler::Development development = RawImageHandler::developmentFrom(quality, clipRect);
    QCOMPARE(development.brightness, brightness);
    QCOMPARE(development.cameraWhiteBalance, cameraWhiteBalance);
    // The flag and the mode have to agree: highlights are preserved exactly when the mode is not
    // 0.
    QCOMPARE(development.preserveHighlights, highlightMode != 0);
    QCOMPARE(development.highlightMode, highlightMode);
}

void tst_NlRaw::dngMadeHereDecodesThroughTheLoader()
{
    QImage image;
    // The format name is in upper case here and in lower case in the other tests, so both
    // spellings must be accepted.
    QVERIFY(Nl::loadImage(image, m_dng, QStringLiteral("DNG"), ImageLoadOptions { false, 10, true, true, 2 }));
    QCOMPARE(image.size(), QSize(64, 48));
    QVERIFY(meanLevel(image, 0) > meanLevel(image, 1) + 10);
    // Brightness grows from left to right.
    QVERIFY(qGray(image.pixel(56, 24)) > qGray(image.pixel(8, 24)) + 20);

    // A RAW file under another camera's suffix decodes too, and QImage finds the handler by suffix.
    const QString cr2 = m_dir.filePath(QStringLiteral("frame.cr2"));
    QVERIFY(QFile::copy(m_dng, cr2));
    QCOMPARE(QImage(cr2).size(), QSize(64, 48));
}

void tst_NlRaw::aPhotoTakenUprightIsDevelopedUpright()
{
    const QString path = m_dir.filePath(QStringLiteral("upright.dng"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(makeDng(64, 48, 6));
    // Closing flushes the buffered bytes to disk before the loader opens the same path.
    file.close();
    QImage image;
    QVERIFY(Nl::loadImage(image, path, QStringLiteral("dng")));
    QCOMPARE(image.size(), QSize(48, 64));
    // The stored left edge, the darkest, is shown at the top.
    QVERIFY(qGray(image.pixel(24, 56)) > qGray(image.pixel(24, 8)) + 20);
}

void tst_NlRaw::digitalExposureBrightensThePicture()
{
    QImage normal;
    QImage brighter;
    QVERIFY(Nl::loadImage(normal, m_dng, QStringLiteral("dng"), ImageLoadOptions {}));
    QVERIFY(Nl::loadImage(brighter, m_dng, QStringLiteral("dng"), ImageLoadOptions { true, 30, false, false, 0 }));
    // The margin of 15 levels keeps rounding or small decoding differences from passing as a
    // brighter picture.
    QVERIFY2(meanLevel(brighter, 1) > meanLevel(normal, 1) + 15,
        qPrintable(QStringLiteral("%1 vs %2").arg(meanLevel(brighter, 1)).arg(meanLevel(normal, 1))));
}

void tst_NlRaw::corruptRawGivesANullPictureAndALogLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QByteArray noise(4096, '\0');
    // A fixed formula makes the same bytes on each run. The largest product, 4095 * 7919, is about
    // 32 million and fits an int.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    QTest::newRow("not a RAW file") << noise;
    QTest::newRow("pixels cut off") << m_dngBytes.left(m_dngBytes.size() / 2);
    QTest::newRow("header only") << m_dngBytes.left(200);
    QByteArray hugeWidth = m_dngBytes;
    // The explicit length of 12 is needed because the patterns contain zero bytes, at which a
    // plain C string would end. Both patterns are equally long, so nothing after them moves.
    hugeWidth.replace(QByteArray("\x00\x01\x04\x00\x01\x00\x00\x00\x40\x00\x00\x00", 12),
        QByteArray("\x00\x01\x04\x00\x01\x00\x00\x00\xff\xff\xff\x7f", 12));
    QTest::newRow("absurd width") << hugeWidth;
}

void tst_NlRaw::corruptRawGivesANullPictureAndALogLine()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("broken.cr2"));
    QFile file(path);
    // The rows share one file name, so the previous row's content has to be dropped.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    // Expected messages must be announced before the load, and Qt Test fails the row if one does
    // not arrive. The path is escaped because its dots would otherwise match any character.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QStringLiteral("^Cannot decode camera RAW picture %1: ").arg(QRegularExpression::escape(path))));
    // The pattern starts with a quote because QDebug puts quotes round a QString. This message
    // appears only with the logging rule set in initTestCase().
    QTest::ignoreMessage(QtDebugMsg,
        QRegularExpression(
            QStringLiteral("^\"Failed to load %1 with QImageReader").arg(QRegularExpression::escape(path))));
    QImage image;
    QVERIFY(!Nl::loadImage(image, path, QStringLiteral("cr2")));
    QVERIFY(image.isNull());
}

QTEST_MAIN(tst_NlRaw)
#include "tst_nl_raw.moc"
