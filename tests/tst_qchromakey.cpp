/*
 * Checks the drawing effect against reference arithmetic written out here for each blend mode, and
 * checks its grey conversion, the precedence of grey over blending and the fallback to plain
 * drawing. A source that varies with x is drawn over a backdrop that varies with y, so a single
 * 256 by 256 picture puts every pair of channel values to the test. The data rows pair a blend
 * type with its formula, and the test compares each drawn pixel with what the formula gives for
 * the two inputs. All drawing tests use opaque colours, which keeps alpha out of the formulas.
 */
#include "base/nl.h"
#include "base/qchromakey.h"

#include <QtMath>
#include <QtTest>

#include <functional>

// Every blend mode composes a picture over a backdrop exactly as the
// separable blend formulas say, in the raster engine's integer arithmetic
// (exclusion shifts by 7 bits where the others divide by 255).
namespace {

// Divides by 255 to the nearest whole number using shifts only: 127 gives 0, 128 gives 1 and
// 65025, which is 255 * 255, gives 255.
int div255(int x)
{
    return (x + (x >> 8) + 0x80) >> 8;
}

using Blend = std::function<int(int s, int d)>;

// Opaque source s over opaque backdrop d.
int softLight(int s, int d)
{
    const int s2 = s << 1;
    // A source up to 127 darkens: s = 0 over d = 128 gives 64. Unlike div255, the divisions here
    // cut the fraction off.
    if (s2 < 255)
        return (d * (255 * 255 + (s2 - 255) * (255 - d))) / 65025;
    // A lighter source uses a polynomial for a backdrop up to 63 and the square root above that.
    // For s = 255 and d = 64 the root is cut to 127, and the result is 64 + 63 = 127.
    if (4 * d <= 255)
        return (d * 255 * 255 + 255 * (s2 - 255) * ((((16 * d - 12 * 255) * d + 3 * 65025) * d) / 65025)) / 65025;
    return (d * 255 * 255 + 255 * (s2 - 255) * (int(qSqrt(qreal(d * 255))) - d)) / 65025;
}

int colorDodge(int s, int d)
{
    if (s + d > 255)
        return 255;
    // Reached only with d = 0, since larger values have returned above; it keeps the division
    // below from dividing by zero.
    if (s == 255)
        return 0;
    // Here d is at most 255 - s, so the result cannot pass 255. For s = 155 and d = 50 the
    // quotient is 32512, which becomes 127.
    return div255(255 * d * 255 / (255 - s));
}

int colorBurn(int s, int d)
{
    if (s + d < 255)
        return 0;
    // Only d = 255 gets this far with s = 0, so the result is 255 and the division by s is
    // avoided.
    if (s == 0)
        return div255(255 * d);
    return div255(255 * (255 * s + 255 * d - 65025) / s);
}

// Overlay and hard light share both formulas and differ only in which value picks the branch. For
// s = 200 and d = 100, overlay looks at d and multiplies to 157, while hard light looks at s and
// screens to 188.
int overlayLike(int s, int d, bool onBackdrop)
{
    if (2 * (onBackdrop ? d : s) < 255)
        return div255(2 * s * d);
    return div255(65025 - 2 * (255 - d) * (255 - s));
}

// Source: red and blue run with x, green against it; backdrop runs with y.
QImage sourcePicture()
{
    QImage p(256, 256, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            p.setPixel(x, y, qRgb(x, 255 - x, (x * 7) & 255));
    return p;
}

QImage backdropPicture()
{
    QImage p(256, 256, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            p.setPixel(x, y, qRgb(y, y, 255 - y));
    return p;
}

} // namespace

class TestQChromaKey : public QObject
{
    Q_OBJECT

private slots:
    void everyBlendModeMatchesItsFormulaPixelForPixel_data();
    void everyBlendModeMatchesItsFormulaPixelForPixel();
    void greyUsesTheWeightedSumAndKeepsAlpha_data();
    void greyUsesTheWeightedSumAndKeepsAlpha();
    void greyWinsOverABlendMode();
    void unknownBlendTypesAndADisabledEffectDrawNormally_data();
    void unknownBlendTypesAndADisabledEffectDrawNormally();
};

void TestQChromaKey::everyBlendModeMatchesItsFormulaPixelForPixel_data()
{
    QTest::addColumn<int>("blendType");
    QTest::addColumn<Blend>("formula");
    // Each formula is wrapped in Blend because the type of a row's value must match the type of
    // its column.
    QTest::newRow("darken") << int(Nl::BlendDarken) << Blend([](int s, int d) { return qMin(s, d); });
    QTest::newRow("multiply") << int(Nl::BlendMultiply) << Blend([](int s, int d) { return div255(s * d); });
    QTest::newRow("colour burn") << int(Nl::BlendColorBurn) << Blend(&colorBurn);
    QTest::newRow("lighten") << int(Nl::BlendLighten) << Blend([](int s, int d) { return qMax(s, d); });
    QTest::newRow("screen") << int(Nl::BlendScreen)
                            << Blend([](int s, int d) { return 255 - div255((255 - s) * (255 - d)); });
    QTest::newRow("colour dodge") << int(Nl::BlendColorDodge) << Blend(&colorDodge);
    QTest::newRow("overlay") << int(Nl::BlendOverlay) << Blend([](int s, int d) { return overlayLike(s, d, true); });
    QTest::newRow("soft light") << int(Nl::BlendSoftLight) << Blend(&softLight);
    QTest::newRow("hard light") << int(Nl::BlendHardLight)
                                << Blend([](int s, int d) { return overlayLike(s, d, false); });
    QTest::newRow("difference") << int(Nl::BlendDifference) << Blend([](int s, int d) { return qAbs(s - d); });
    // The shift shows at the top end: 255 with 255 gives 510 - 508 = 2, where a division by 255
    // would give 0.
    QTest::newRow("exclusion") << int(Nl::BlendExclusion) << Blend([](int s, int d) { return s + d - ((s * d) >> 7); });
    QTest::newRow("plus") << int(Nl::BlendPlus) << Blend([](int s, int d) { return qMin(255, s + d); });
}

void TestQChromaKey::everyBlendModeMatchesItsFormulaPixelForPixel()
{
    QFETCH(int, blendType);
    QFETCH(Blend, formula);
    const QImage source = sourcePicture();
    const QImage backdrop = backdropPicture();
    // The canvas shares its pixels with the backdrop until painting starts and then gets its own,
    // so the backdrop still holds the values the formula needs.
    QImage canvas = backdrop;
    QChromaKey effect;
    effect.setBlendType(blendType);
    QPainter painter(&canvas);
    effect.draw(&painter, QRectF(0, 0, 256, 256), source);
    // The effect has to leave the painter in its default mode, or whatever is drawn next would be
    // blended too.
    QCOMPARE(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    painter.end();

    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb s = source.pixel(x, y);
            const QRgb d = backdrop.pixel(x, y);
            const QRgb expected
                = qRgb(formula(qRed(s), qRed(d)), formula(qGreen(s), qGreen(d)), formula(qBlue(s), qBlue(d)));
            if (canvas.pixel(x, y) != expected) {
                QFAIL(qPrintable(QStringLiteral("at (%1, %2): %3 instead of %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(canvas.pixel(x, y), 8, 16)
                                     .arg(expected, 8, 16)));
            }
        }
    }
}

void TestQChromaKey::greyUsesTheWeightedSumAndKeepsAlpha_data()
{
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QRgb>("grey");
    // The expected values follow the weights 11, 16 and 5 over 32 with the fraction cut off: red
    // gives 255 * 11 / 32 = 87. White stays 255 because the weights are summed before dividing.
    QTest::newRow("red") << qRgba(255, 0, 0, 255) << qRgba(87, 87, 87, 255);
    QTest::newRow("green") << qRgba(0, 255, 0, 255) << qRgba(127, 127, 127, 255);
    QTest::newRow("blue") << qRgba(0, 0, 255, 255) << qRgba(39, 39, 39, 255);
    QTest::newRow("white") << qRgba(255, 255, 255, 255) << qRgba(255, 255, 255, 255);
    QTest::newRow("half-transparent red") << qRgba(255, 0, 0, 128) << qRgba(87, 87, 87, 128);
}

void TestQChromaKey::greyUsesTheWeightedSumAndKeepsAlpha()
{
    QFETCH(QRgb, colour);
    QFETCH(QRgb, grey);
    // This format stores colour without multiplying it by alpha, so the half-transparent row
    // really starts from a red of 255.
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(colour);
    QCOMPARE(QChromaKey::toGrey(picture).pixel(1, 1), grey);
}

void TestQChromaKey::greyWinsOverABlendMode()
{
    QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgb(255, 0, 0));
    QImage canvas(4, 4, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(qRgb(0, 0, 0));
    QChromaKey effect;
    // Screen over black gives back the source, so blending alone would leave the picture red; 87
    // in all channels shows the grey conversion at work.
    effect.setBlendType(Nl::BlendScreen);
    effect.setGrayscale(true);
    QPainter painter(&canvas);
    effect.draw(&painter, QRectF(0, 0, 4, 4), picture);
    painter.end();
    QCOMPARE(canvas.pixel(2, 2), qRgb(87, 87, 87));
}

void TestQChromaKey::unknownBlendTypesAndADisabledEffectDrawNormally_data()
{
    QTest::addColumn<int>("blendType");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("xor") << int(Nl::BlendXor) << true;
    QTest::newRow("minus one") << -1 << true;
    QTest::newRow("disabled multiply") << int(Nl::BlendMultiply) << false;
}

void TestQChromaKey::unknownBlendTypesAndADisabledEffectDrawNormally()
{
    QFETCH(int, blendType);
    QFETCH(bool, enabled);
    QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgb(200, 100, 50));
    QImage canvas(4, 4, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(qRgb(10, 20, 30));
    QChromaKey effect;
    effect.setEnabled(enabled);
    effect.setBlendType(blendType);
    // The disabled row also asks for grey, so that both settings have to be ignored. Multiply
    // would turn the red of 200 over 10 into 8, and grey would give 126; plain drawing keeps 200.
    effect.setGrayscale(!enabled);
    QPainter painter(&canvas);
    effect.draw(&painter, QRectF(0, 0, 4, 4), picture);
    QCOMPARE(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    painter.end();
    QCOMPARE(canvas.pixel(1, 1), qRgb(200, 100, 50));
}

QTEST_MAIN(TestQChromaKey)
#include "tst_qchromakey.moc"
