#include "base/nl.h"
#include "base/rawimagehandler.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A minimal uncompressed DNG: a 16-bit RGGB mosaic whose brightness grows from
// left to right, red twice as strong as green and blue.
QByteArray makeDng(int width, int height)
{
    struct Entry
    {
        quint16 tag;
        quint16 type; // 1 BYTE, 2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL, 10 SRATIONAL
        quint32 count;
        QByteArray data;
    };
    const auto shorts = [](std::initializer_list<quint16> values) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        for (quint16 v : values)
            out << v;
        return bytes;
    };
    const auto longs = [](std::initializer_list<qint32> values) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        for (qint32 v : values)
            out << v;
        return bytes;
    };
    const QByteArray make("Zorvane\0", 8);
    const QByteArray model("Test\0", 5);
    const quint32 pixelBytes = quint32(width * height * 2);
    QList<Entry> entries = {
        { 254, 4, 1, longs({ 0 }) },
        { 256, 4, 1, longs({ width }) },
        { 257, 4, 1, longs({ height }) },
        { 258, 3, 1, shorts({ 16 }) },
        { 259, 3, 1, shorts({ 1 }) },
        { 262, 3, 1, shorts({ 32803 }) },
        { 271, 2, quint32(make.size()), make },
        { 272, 2, quint32(model.size()), model },
        { 273, 4, 1, longs({ 0 }) }, // strip offset, filled in below
        { 274, 3, 1, shorts({ 1 }) },
        { 277, 3, 1, shorts({ 1 }) },
        { 278, 4, 1, longs({ height }) },
        { 279, 4, 1, longs({ qint32(pixelBytes) }) },
        { 284, 3, 1, shorts({ 1 }) },
        { 33421, 3, 2, shorts({ 2, 2 }) },
        { 33422, 1, 4, QByteArray("\x00\x01\x01\x02", 4) },
        { 50706, 1, 4, QByteArray("\x01\x04\x00\x00", 4) },
        { 50707, 1, 4, QByteArray("\x01\x01\x00\x00", 4) },
        { 50708, 2, 13, QByteArray("Zorvane Test\0", 13) },
        { 50717, 4, 1, longs({ 4095 }) },
        // XYZ to linear sRGB, so that the camera's colours are sRGB's.
        { 50721, 10, 9,
            longs({ 32406, 10000, -15372, 10000, -4986, 10000, -9689, 10000, 18758, 10000, 415, 10000, 557, 10000,
                -2040, 10000, 10570, 10000 }) },
        { 50728, 5, 3, longs({ 1, 1, 1, 1, 1, 1 }) },
        { 50778, 3, 1, shorts({ 21 }) },
    };

    const quint32 ifdOffset = 8;
    const quint32 ifdSize = 2 + quint32(entries.size()) * 12 + 4;
    QByteArray extra; // values longer than four bytes
    QByteArray ifd = shorts({ quint16(entries.size()) });
    const quint32 extraOffset = ifdOffset + ifdSize;
    QByteArray extraProbe;
    for (const Entry &e : entries)
        if (e.data.size() > 4)
            extraProbe += e.data + QByteArray(e.data.size() % 2, '\0');
    const quint32 dataOffset = extraOffset + quint32(extraProbe.size());
    for (Entry &e : entries) {
        if (e.tag == 273)
            e.data = longs({ qint32(dataOffset) });
        ifd += shorts({ e.tag, e.type }) + longs({ qint32(e.count) });
        if (e.data.size() > 4) {
            ifd += longs({ qint32(extraOffset + quint32(extra.size())) });
            extra += e.data + QByteArray(e.data.size() % 2, '\0');
        } else {
            ifd += e.data + QByteArray(4 - e.data.size(), '\0');
        }
    }
    ifd += longs({ 0 });

    QByteArray pixels;
    QDataStream out(&pixels, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int level = 200 + 1800 * x / width;
            const bool red = y % 2 == 0 && x % 2 == 0;
            out << quint16(red ? 2 * level : level);
        }
    }
    return QByteArray("II*\0", 4) + longs({ qint32(ifdOffset) }) + ifd + extra + pixels;
}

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
    RawImageHandler::registerFormats();
    QVERIFY(m_dir.isValid());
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
    QTest::newRow("no options") << -1 << QRect() << 1.0 << false << 0;
    QTest::newRow("exposure 25") << 25 << QRect() << 2.5 << false << 0;
    QTest::newRow("camera WB, highlights 3") << 10 << QRect(QPoint(10, 1), QPoint(12, 1)) << 1.0 << true << 3;
    QTest::newRow("camera WB, highlights clipped") << 10 << QRect(QPoint(10, 1), QPoint(10, 999)) << 1.0 << true << 0;
    QTest::newRow("highlights 1") << 10 << QRect(QPoint(10, 0), QPoint(10, 0)) << 1.0 << false << 1;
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
    QCOMPARE(development.preserveHighlights, highlightMode != 0);
    QCOMPARE(development.highlightMode, highlightMode);
}

void tst_NlRaw::dngMadeHereDecodesThroughTheLoader()
{
    QImage image;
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

void tst_NlRaw::digitalExposureBrightensThePicture()
{
    QImage normal;
    QImage brighter;
    QVERIFY(Nl::loadImage(normal, m_dng, QStringLiteral("dng"), ImageLoadOptions {}));
    QVERIFY(Nl::loadImage(brighter, m_dng, QStringLiteral("dng"), ImageLoadOptions { true, 30, false, false, 0 }));
    QVERIFY2(meanLevel(brighter, 1) > meanLevel(normal, 1) + 15,
        qPrintable(QStringLiteral("%1 vs %2").arg(meanLevel(brighter, 1)).arg(meanLevel(normal, 1))));
}

void tst_NlRaw::corruptRawGivesANullPictureAndALogLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    QTest::newRow("not a RAW file") << noise;
    QTest::newRow("pixels cut off") << m_dngBytes.left(m_dngBytes.size() / 2);
    QTest::newRow("header only") << m_dngBytes.left(200);
    QByteArray hugeWidth = m_dngBytes;
    hugeWidth.replace(QByteArray("\x00\x01\x04\x00\x01\x00\x00\x00\x40\x00\x00\x00", 12),
        QByteArray("\x00\x01\x04\x00\x01\x00\x00\x00\xff\xff\xff\x7f", 12));
    QTest::newRow("absurd width") << hugeWidth;
}

void tst_NlRaw::corruptRawGivesANullPictureAndALogLine()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("broken.cr2"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QStringLiteral("^Cannot decode camera RAW picture %1: ").arg(QRegularExpression::escape(path))));
    QTest::ignoreMessage(QtDebugMsg,
        QRegularExpression(
            QStringLiteral("^\"Failed to load %1 with QImageReader").arg(QRegularExpression::escape(path))));
    QImage image;
    QVERIFY(!Nl::loadImage(image, path, QStringLiteral("cr2")));
    QVERIFY(image.isNull());
}

QTEST_MAIN(tst_NlRaw)
#include "tst_nl_raw.moc"
