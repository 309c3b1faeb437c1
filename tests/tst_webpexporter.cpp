/*
 * Drives AnimationExporter through its public calls and judges it by the file it leaves on disk,
 * not by its inner state. A test makes synthetic pictures, passes settings with setSettings, opens
 * the output with createFile, feeds encodeImage and takes the path from close; readAnimation then
 * decodes that file for comparison. The order matters: the file is read only after close, and
 * encodeImage returns 0 only between a successful createFile and close. Failure cases check the
 * reason text and that the exporter stays closed. The tests share one temporary directory, so each
 * output needs its own name.
 */
#include "jobs/animationexporter.h"
#include "mediareadback.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numeric>

namespace {
constexpr int canvasWidth = 96;
constexpr int canvasHeight = 64;

// The hue steps by 47 degrees, which shares no factor with 360, so the first 360 indexes give
// different hues and a lost, repeated or swapped frame shows in the comparison. The top left
// quarter has the opposite hue, so a flipped or badly scaled picture shows too: index 1 is hue 47
// with a quarter of hue 227.
QImage testPicture(int index, QSize size = { canvasWidth, canvasHeight })
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor::fromHsv((index * 47) % 360, 180, 220));
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, QColor::fromHsv((index * 47 + 180) % 360, 200, 90));
    return picture;
}

// Grey noise is fine detail that only a high quality factor keeps, and that
// survives the halved colour resolution of lossy WebP.
QImage noisePicture()
{
    QImage picture(256, 256, QImage::Format_ARGB32);
    // The fixed seed gives the same noise on each call and run, so the measured errors can be
    // compared between presets.
    QRandomGenerator random(7);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // A ramp of 0 to 127 plus noise of 0 to 99 reaches 226 at most, so no value overflows
            // a colour channel.
            const int v = x / 2 + random.bounded(100);
            line[x] = qRgb(v, v, v);
        }
    }
    return picture;
}

// Averages the absolute difference over red, green and blue, on a scale of 0 to 255; alpha is
// ignored. If only red is off, by 6 in every pixel, the result is 2.0. The loops follow the size
// of a, so b must be at least as large.
double meanDifference(const QImage &a, const QImage &b)
{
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

// Adds the decoded canvases to what readWebp reports, so one value carries the size, loop count,
// durations and pixels.
struct Animation : WebpReadBack
{
    QList<QImage> pictures;
};

// Reads the file with libwebp's demuxer and animation decoder.
Animation readAnimation(const QString &path)
{
    Animation result;
    // Fills only the base part. The size it sets is needed below to wrap the decoder's raw pixels.
    static_cast<WebpReadBack &>(result) = readWebp(path);
    if (!result.opened)
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray bytes = file.readAll();
    // Points into bytes without copying, so bytes has to outlive the decoder.
    const WebPData data { reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()) };
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    // BGRA byte order is how Format_ARGB32 lies in memory on a little-endian machine; another mode
    // would swap the channels.
    options.color_mode = MODE_BGRA;
    WebPAnimDecoder *decoder = WebPAnimDecoderNew(&data, &options);
    uint8_t *pixels = nullptr;
    int timestamp = 0;
    // A decoder that could not be created skips the loop and leaves pictures empty, which the
    // callers notice by the picture count. The timestamp is required by the call but unused, as
    // durations come from readWebp.
    while (decoder && WebPAnimDecoderHasMoreFrames(decoder) && WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
        // The decoder owns the pixel buffer and reuses it for the next frame. Without the deep
        // copy all the pictures would share memory that is freed with the decoder.
        result.pictures << QImage(pixels, result.width, result.height, QImage::Format_ARGB32).copy();
    }
    WebPAnimDecoderDelete(decoder);
    return result;
}

// The quality here is the encoder's own factor, separate from the preset of 0 to 3 that request()
// takes under the same name.
QVariantMap options(int lossless, int quality, int method, int loopCount)
{
    return { { "lossless", lossless }, { "quality", quality }, { "method", method }, { "loopcount", loopCount } };
}

// base carries no extension; the tests expect the exporter to append ".webp" to it.
EncoderSettings request(const QString &base, int width, int height, int quality, double fps, int frames)
{
    EncoderSettings settings;
    settings.outputName = base;
    settings.width = width;
    settings.height = height;
    settings.quality = quality;
    settings.fps = fps;
    settings.format = QStringLiteral("webp");
    settings.frameCount = frames;
    return settings;
}
} // namespace

class tst_WebpExporter : public QObject
{
    Q_OBJECT

private slots:
    void animationReadsBackWithItsFramesSizeAndDurations_data();
    void animationReadsBackWithItsFramesSizeAndDurations();
    void animationLastsExactlyItsFramesOverTheFrameRate_data();
    void animationLastsExactlyItsFramesOverTheFrameRate();
    void renderQualityPresetBoundsTheLossyQuality();
    void badRequestsFailWithAReasonAndLeaveNothingOpen_data();
    void badRequestsFailWithAReasonAndLeaveNothingOpen();
    void closingWithoutPicturesGivesNoPath();
    void closedExporterRefusesPictures();

private:
    // Removed with its contents when the test object is destroyed. The failure tests assert that
    // their file does not exist, so a name reused from another test would break them.
    QTemporaryDir dir;
};

// Qt Test runs this before the test of the same name, once for the table; the column names must
// match the QFETCH names there.
void tst_WebpExporter::animationReadsBackWithItsFramesSizeAndDurations_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<double>("fps");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<int>("loopCount");
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<double>("tolerance");

    const QSize canvas(canvasWidth, canvasHeight);
    const QList<int> at25(4, 40);
    // At 12 fps a frame lasts 83.33 ms. The frame ends round to 83, 167, 250 and 333, whose
    // differences are 83, 84, 83 and 83.
    QTest::newRow("lossless at 12 fps") << options(1, 100, 0, 3) << 12.0 << canvas << 3 << QList<int> { 83, 84, 83, 83 }
                                        << 0.0;
    QTest::newRow("lossy at 4 fps") << options(0, 90, 0, 0) << 4.0 << canvas << 0 << QList<int>(4, 250) << 6.0;
    QTest::newRow("no settings: lossless, endless") << QVariantMap() << 25.0 << canvas << 0 << at25 << 0.0;
    // Twice as wide and half as high, so the scaling must ignore the aspect ratio. The tolerance
    // of 1.0 leaves room for small differences in smooth scaling.
    QTest::newRow("pictures of another size are scaled")
        << options(1, 100, 0, 0) << 25.0 << QSize(canvasWidth * 2, canvasHeight / 2) << 0 << at25 << 1.0;
}

void tst_WebpExporter::animationReadsBackWithItsFramesSizeAndDurations()
{
    QFETCH(QVariantMap, settings);
    QFETCH(double, fps);
    QFETCH(QSize, pictureSize);
    QFETCH(int, loopCount);
    QFETCH(QList<int>, durations);
    QFETCH(double, tolerance);
    constexpr int frames = 4;

    AnimationExporter exporter;
    exporter.setSettings(settings);
    const QString base = dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    const QVariantMap result = exporter.createFile(request(base, canvasWidth, canvasHeight, 3, fps, frames));
    // Compares the whole map, so a successful start must also carry an empty reason and no further
    // keys.
    QCOMPARE(result, QVariantMap({ { "ok", true }, { "reason", QString() } }));
    for (int i = 0; i < frames; ++i)
        QCOMPARE(exporter.encodeImage(testPicture(i, pictureSize)), 0);
    const QString path = exporter.close();
    QCOMPARE(path, base + ".webp");
    QVERIFY(!exporter.isOpen());

    const Animation animation = readAnimation(path);
    QVERIFY(animation.opened);
    QCOMPARE(animation.width, canvasWidth);
    QCOMPARE(animation.height, canvasHeight);
    QCOMPARE(animation.loopCount, loopCount);
    QCOMPARE(animation.durations, durations);
    QCOMPARE(animation.pictures.size(), frames);
    for (int i = 0; i < frames; ++i) {
        // For pictures already at canvas size the scaling changes nothing, so the zero tolerance
        // of the lossless rows means identical colours.
        const QImage expected = testPicture(i, pictureSize)
                                    .scaled(canvasWidth, canvasHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(meanDifference(animation.pictures.at(i), expected) <= tolerance, qPrintable(QString::number(i)));
    }
}

void tst_WebpExporter::animationLastsExactlyItsFramesOverTheFrameRate_data()
{
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("milliseconds");

    // The totals are frames * 1000 / fps, rounded: 24 frames at 23.976 fps give 1001.001, so 1001.
    // Rounding each duration by itself would drift, as 24 * 42 is 1008, and 24 * 83 at 12 fps is
    // only 1992.
    QTest::newRow("two seconds at 12 fps") << 12.0 << 24 << 2000;
    QTest::newRow("24 frames at 23.976 fps") << 23.976 << 24 << 1001;
    QTest::newRow("five seconds at 23.976 fps") << 23.976 << 120 << 5005;
}

void tst_WebpExporter::animationLastsExactlyItsFramesOverTheFrameRate()
{
    QFETCH(double, fps);
    QFETCH(int, frames);
    QFETCH(int, milliseconds);

    AnimationExporter exporter;
    exporter.setSettings(options(1, 100, 0, 0));
    const QString base = dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(exporter.createFile(request(base, 16, 16, 3, fps, frames)).value("ok").toBool());
    for (int i = 0; i < frames; ++i)
        QCOMPARE(exporter.encodeImage(testPicture(i, { 16, 16 })), 0);
    const Animation animation = readAnimation(exporter.close());
    QCOMPARE(animation.durations.size(), frames);
    // The exact sum catches accumulated rounding, which the check of single durations below would
    // let through.
    QCOMPARE(std::accumulate(animation.durations.cbegin(), animation.durations.cend(), 0), milliseconds);
    // Frames stay even: none is held a whole millisecond longer than its share.
    for (const int duration : animation.durations)
        QVERIFY2(std::abs(duration - 1000.0 / fps) < 1.0, qPrintable(QString::number(duration)));
}

void tst_WebpExporter::renderQualityPresetBoundsTheLossyQuality()
{
    const QImage picture = noisePicture();
    QList<double> errors;
    for (int preset = 0; preset <= 3; ++preset) {
        AnimationExporter exporter;
        // Lossy at the highest quality factor, the same for each preset, so that the preset alone
        // can make the errors differ.
        exporter.setSettings(options(0, 100, 0, 0));
        const QString base = dir.filePath(QStringLiteral("preset%1").arg(preset));
        QVERIFY(exporter.createFile(request(base, picture.width(), picture.height(), preset, 25.0, 1))
                    .value("ok")
                    .toBool());
        QCOMPARE(exporter.encodeImage(picture), 0);
        const Animation animation = readAnimation(exporter.close());
        // Guards the first() below, which must not be called on an empty list.
        QCOMPARE(animation.pictures.size(), 1);
        errors << meanDifference(animation.pictures.first(), picture);
    }
    for (int preset = 1; preset <= 3; ++preset)
        QVERIFY2(errors.at(preset) < errors.at(preset - 1), qPrintable(QString::number(preset)));
    // Quality factors of a few points would leave every preset far from the picture.
    QVERIFY2(errors.at(3) < 2.0, qPrintable(QString::number(errors.at(3))));
}

// Each row spoils one property of an otherwise valid request, so the expected reason can be traced
// to that property.
void tst_WebpExporter::badRequestsFailWithAReasonAndLeaveNothingOpen_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("fps");
    QTest::addColumn<QString>("reason");

    QTest::newRow("format not in lower case") << "WebP"
                                              << "" << canvasWidth << 25.0 << "Error. Wrong format";
    QTest::newRow("video format") << "avi"
                                  << "" << canvasWidth << 25.0 << "Error. Wrong format";
    QTest::newRow("folder that does not exist")
        << "webp"
        << "missing/deeper" << canvasWidth << 25.0 << "Error! Cannot open output file";
    QTest::newRow("zero width") << "webp"
                                << "" << 0 << 25.0
                                << "Error. Could not create encoder object. Possibly due to a memory error";
    QTest::newRow("zero frame rate") << "webp"
                                     << "" << canvasWidth << 0.0 << "Error. Invalid configuration";
}

void tst_WebpExporter::badRequestsFailWithAReasonAndLeaveNothingOpen()
{
    QFETCH(QString, format);
    QFETCH(QString, folder);
    QFETCH(int, width);
    QFETCH(double, fps);
    QFETCH(QString, reason);

    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    // A folder is only put into the path, not created, which is what makes the missing folder row
    // fail.
    const QString base = dir.filePath(folder.isEmpty() ? name : folder + '/' + name);
    AnimationExporter exporter;
    exporter.setSettings(options(1, 100, 0, 0));
    EncoderSettings settings = request(base, width, canvasHeight, 2, fps, 4);
    settings.format = format;
    const QVariantMap result = exporter.createFile(settings);
    QCOMPARE(result, QVariantMap({ { "ok", false }, { "reason", reason } }));
    QVERIFY(!exporter.isOpen());
    // After a failed createFile a valid picture must be refused, not written to a half-opened
    // output.
    QCOMPARE(exporter.encodeImage(testPicture(0)), -1);
    // Closing after a failure must be harmless, and the check after it also covers a file that
    // close itself might leave behind.
    exporter.close();
    QVERIFY(!QFileInfo::exists(base + ".webp"));
}

// Opening succeeds here, so the empty path comes from the lack of pictures and tells the caller
// that there is no result to use.
void tst_WebpExporter::closingWithoutPicturesGivesNoPath()
{
    AnimationExporter exporter;
    QVERIFY(exporter.createFile(request(dir.filePath("nothing"), canvasWidth, canvasHeight, 2, 25.0, 4))
                .value("ok")
                .toBool());
    QCOMPARE(exporter.close(), QString());
    QVERIFY(!exporter.isOpen());
}

// createFile is never called on this exporter, so this covers the state before any opening. A null
// picture gets the same -1 as a valid one.
void tst_WebpExporter::closedExporterRefusesPictures()
{
    AnimationExporter exporter;
    QCOMPARE(exporter.encodeImage(testPicture(0)), -1);
    QCOMPARE(exporter.encodeImage(QImage()), -1);
}

// The moc include after it is needed because a class with Q_OBJECT is defined in this source and
// not in a header.
QTEST_MAIN(tst_WebpExporter)
#include "tst_webpexporter.moc"
