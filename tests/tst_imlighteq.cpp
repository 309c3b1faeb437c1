#include "base/imlighteq.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

QImage filled(int width, int height, const QColor &colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

// A grey picture with fixed-seed noise: content that filters visibly change.
QImage noisyGrey(int width, int height, int spread)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int v = 128 + random.bounded(-spread, spread + 1);
            picture.setPixel(x, y, qRgb(v, v, v));
        }
    return picture;
}

// Sum of absolute differences of horizontal neighbours: how much fine detail there is.
double roughness(const QImage &picture)
{
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 1; x < picture.width(); ++x)
            sum += std::abs(qGray(picture.pixel(x, y)) - qGray(picture.pixel(x - 1, y)));
    return sum;
}

int lightnessSpread(const QImage &picture)
{
    int low = 255;
    int high = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int v = qGray(picture.pixel(x, y));
            low = std::min(low, v);
            high = std::max(high, v);
        }
    return high - low;
}

} // namespace

class tst_ImLightEq : public QObject
{
    Q_OBJECT

private slots:
    void emptySettingsReturnThePictureUnchangedInItsOwnFormat();
    void chromaPairFollowsTheJpegCoefficients_data();
    void chromaPairFollowsTheJpegCoefficients();
    void saturationScalesTheColourfulness_data();
    void saturationScalesTheColourfulness();
    void contrastSpreadsTheLightnessOnlyForPositiveValues_data();
    void contrastSpreadsTheLightnessOnlyForPositiveValues();
    void denoiseSmoothsNoise();
    void detailEnhancementSharpensAndNeedsTwoParts();
    void greenScreenIsKeyedToTransparentWithinTheTolerance_data();
    void greenScreenIsKeyedToTransparentWithinTheTolerance();
    void backgroundIsPlacedBehindOnlyWhenKeyingIsAsked_data();
    void backgroundIsPlacedBehindOnlyWhenKeyingIsAsked();
    void backgroundNameCannotLeaveTheBackgroundFolder();
};

void tst_ImLightEq::emptySettingsReturnThePictureUnchangedInItsOwnFormat()
{
    ImLightEq processor;
    const QImage picture = filled(8, 6, QColor(10, 200, 30), QImage::Format_RGB888);
    const QImage same = processor.process(picture, {}, 1.0, QString());
    QCOMPARE(same.format(), QImage::Format_RGB888);
    QCOMPARE(same, picture);

    const QImage neutral = processor.process(picture, { { "saturation", 50 } }, 1.0, QString());
    QCOMPARE(neutral.format(), QImage::Format_ARGB32);
    QCOMPARE(neutral.pixel(3, 3), qRgb(10, 200, 30));

    QVERIFY(processor.process(QImage(), { { "saturation", 0 } }, 1.0, QString()).isNull());
}

void tst_ImLightEq::chromaPairFollowsTheJpegCoefficients_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("cb");
    QTest::addColumn<int>("cr");
    QTest::newRow("green") << QColor(0, 255, 0) << 44 << 21;
    QTest::newRow("white") << QColor(255, 255, 255) << 128 << 128;
    QTest::newRow("blue") << QColor(0, 0, 255) << 255 << 107;
    QTest::newRow("red") << QColor(255, 0, 0) << 85 << 255;
}

void tst_ImLightEq::chromaPairFollowsTheJpegCoefficients()
{
    QFETCH(QColor, colour);
    QFETCH(int, cb);
    QFETCH(int, cr);
    QCOMPARE(ImLightEq::chromaBlue(colour.red(), colour.green(), colour.blue()), cb);
    QCOMPARE(ImLightEq::chromaRed(colour.red(), colour.green(), colour.blue()), cr);
}

void tst_ImLightEq::saturationScalesTheColourfulness_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expectedSaturation");
    // (160, 120, 120) has an HSV saturation of 64.
    QTest::newRow("50 leaves it") << QVariant(50) << 64;
    QTest::newRow("0 greys") << QVariant(0) << 0;
    QTest::newRow("100 doubles") << QVariant(100) << 128;
    QTest::newRow("a value that does not convert is skipped") << QVariant("lots") << 64;
}

void tst_ImLightEq::saturationScalesTheColourfulness()
{
    QFETCH(QVariant, value);
    QFETCH(int, expectedSaturation);
    ImLightEq processor;
    const QImage result = processor.process(filled(6, 6, QColor(160, 120, 120)), { { "saturation", value } }, 1, {});
    const QColor colour = result.pixelColor(2, 2);
    QVERIFY2(std::abs(colour.hsvSaturation() - expectedSaturation) <= 3, qPrintable(colour.name()));
    QVERIFY(std::abs(colour.value() - 160) <= 3);
}

void tst_ImLightEq::contrastSpreadsTheLightnessOnlyForPositiveValues_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("spreads");
    QTest::newRow("40") << 40.0 << true;
    QTest::newRow("0") << 0.0 << false;
    QTest::newRow("negative") << -5.0 << false;
}

void tst_ImLightEq::contrastSpreadsTheLightnessOnlyForPositiveValues()
{
    QFETCH(double, value);
    QFETCH(bool, spreads);
    // A dull horizontal ramp from 110 to 140.
    QImage ramp(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ramp.setPixel(x, y, qRgb(110 + x / 2, 110 + x / 2, 110 + x / 2));
    ImLightEq processor;
    const QImage result = processor.process(ramp, { { "contrast", value } }, 1, {});
    if (spreads)
        QVERIFY(lightnessSpread(result) > lightnessSpread(ramp) + 10);
    else
        QCOMPARE(result, ramp.convertToFormat(QImage::Format_ARGB32));
}

void tst_ImLightEq::denoiseSmoothsNoise()
{
    ImLightEq processor;
    const QImage noisy = noisyGrey(48, 48, 20);
    const QImage result = processor.process(noisy, { { "denoise", 60 } }, 1, {});
    QCOMPARE(result.size(), noisy.size());
    QVERIFY(roughness(result) < roughness(noisy) * 0.6);
    QCOMPARE(processor.process(noisy, { { "denoise", "x" } }, 1, {}), noisy.convertToFormat(QImage::Format_ARGB32));
}

void tst_ImLightEq::detailEnhancementSharpensAndNeedsTwoParts()
{
    ImLightEq processor;
    const QImage soft = noisyGrey(48, 48, 6);
    const QImage result = processor.process(soft, { { "enhance", "10;0.15" } }, 1, {});
    QVERIFY(roughness(result) > roughness(soft) * 1.2);
    QCOMPARE(processor.process(soft, { { "enhance", "10" } }, 1, {}), soft.convertToFormat(QImage::Format_ARGB32));
}

void tst_ImLightEq::greenScreenIsKeyedToTransparentWithinTheTolerance_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("keys");
    QTest::newRow("similarity 25, blend 10") << "25;10;#00ff00" << true;
    QTest::newRow("hard key: blend 0") << "25;0;#00ff00" << true;
    QTest::newRow("similarity 0 does nothing") << "0;10;#00ff00" << false;
    QTest::newRow("two parts do nothing") << "25;10" << false;
    QTest::newRow("not a number does nothing") << "a;10;#00ff00" << false;
}

void tst_ImLightEq::greenScreenIsKeyedToTransparentWithinTheTolerance()
{
    QFETCH(QString, key);
    QFETCH(bool, keys);
    // An uneven green screen (still within a chroma distance of 0.01) with a
    // red and a blue subject.
    QImage picture = filled(30, 10, QColor(0, 255, 0));
    picture.setPixel(1, 1, qRgb(20, 230, 20));
    picture.setPixel(2, 1, qRgb(0, 200, 0));
    picture.setPixel(10, 5, qRgb(255, 0, 0));
    picture.setPixel(20, 5, qRgb(0, 0, 255));
    picture.setPixel(25, 5, qRgb(120, 200, 60)); // yellowish green: outside the tolerance

    ImLightEq processor;
    const QImage result = processor.process(picture, { { "chromakey", key } }, 1, {});
    const int screen = keys ? 0 : 255;
    QCOMPARE(qAlpha(result.pixel(0, 0)), screen);
    QCOMPARE(qAlpha(result.pixel(1, 1)), screen);
    QCOMPARE(qAlpha(result.pixel(2, 1)), screen);
    QCOMPARE(qAlpha(result.pixel(10, 5)), 255);
    QCOMPARE(qAlpha(result.pixel(20, 5)), 255);
    QCOMPARE(qAlpha(result.pixel(25, 5)), 255);
    QCOMPARE(qGreen(result.pixel(0, 0)), 255); // colours stay; only alpha changes
    if (keys) {
        QCOMPARE(processor.similarity(), 0.01);
        QCOMPARE(processor.keyColor(), QColor(0, 255, 0));
    }
}

void tst_ImLightEq::backgroundIsPlacedBehindOnlyWhenKeyingIsAsked_data()
{
    QTest::addColumn<QVariantMap>("extra");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("placed");
    const QString on = QStringLiteral("true;1;bg.png;false");
    QTest::newRow("alone it is not applied") << QVariantMap() << on << false;
    QTest::newRow("with drawpoints") << QVariantMap { { "drawpoints", 1 } } << on << true;
    QTest::newRow("with chromakey") << QVariantMap { { "chromakey", "25;10;#00ff00" } } << on << true;
    QTest::newRow("switched off") << QVariantMap { { "drawpoints", 1 } } << "false;1;bg.png;false" << false;
    QTest::newRow("three parts") << QVariantMap { { "drawpoints", 1 } } << "true;1;bg.png" << false;
    QTest::newRow("missing file") << QVariantMap { { "drawpoints", 1 } } << "true;1;none.png;false" << false;
}

void tst_ImLightEq::backgroundIsPlacedBehindOnlyWhenKeyingIsAsked()
{
    QFETCH(QVariantMap, extra);
    QFETCH(QString, background);
    QFETCH(bool, placed);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QVERIFY(filled(10, 10, Qt::blue).save(folder + "bg.png"));

    // A green 40 x 20 picture: keyed, it is transparent all over.
    QImage picture = filled(40, 20, QColor(0, 255, 0), QImage::Format_ARGB32);
    if (extra.contains("drawpoints"))
        picture.fill(Qt::transparent);
    picture.setPixel(20, 10, qRgb(255, 0, 0));
    QVariantMap settings = extra;
    settings.insert("background", background);

    ImLightEq processor;
    const QImage result = processor.process(picture, settings, 1, folder);
    QCOMPARE(result.size(), picture.size());
    QCOMPARE(result.pixel(20, 10), qRgb(255, 0, 0)); // the picture stays on top
    if (placed) {
        // Fitted to the height (20 x 20) and centred: columns 10 to 29.
        QCOMPARE(result.pixel(12, 3), qRgb(0, 0, 255));
        QCOMPARE(result.pixel(28, 17), qRgb(0, 0, 255));
        QCOMPARE(qAlpha(result.pixel(5, 3)), 0);
        QCOMPARE(qAlpha(result.pixel(35, 3)), 0);
    } else {
        QVERIFY(result.pixel(12, 3) != qRgb(0, 0, 255));
    }
}

void tst_ImLightEq::backgroundNameCannotLeaveTheBackgroundFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("bg"));
    QVERIFY(filled(10, 10, Qt::blue).save(dir.path() + "/outside.png"));
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);

    ImLightEq processor;
    const QVariantMap settings { { "drawpoints", 1 }, { "background", "true;1;../outside.png;false" } };
    const QImage result = processor.process(picture, settings, 1, dir.path() + "/bg/");
    QCOMPARE(qAlpha(result.pixel(20, 10)), 0);
}

QTEST_GUILESS_MAIN(tst_ImLightEq)

#include "tst_imlighteq.moc"
