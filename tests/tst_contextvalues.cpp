/*
 * Pins down the sizes, limits, colours and names that the program hands to its QML scene. A stored
 * setting or else the screen's DPI gives a size step, the step and a timeline scale give a map of
 * values, and publish() puts that map into a QML context. Most tests call these functions directly
 * with rows of inputs and expected results; only the last one needs an engine. Nothing is shared
 * between the tests, so their order does not matter.
 */
#include "interface/contextvalues.h"

#include <QColor>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTest>

class tst_ContextValues : public QObject
{
    Q_OBJECT

private slots:
    void everySizeStepGivesItsFontSizesAndLayoutUnits_data();
    void everySizeStepGivesItsFontSizesAndLayoutUnits();
    void sizeStepComesFromAUsableSettingElseFromTheScreen_data();
    void sizeStepComesFromAUsableSettingElseFromTheScreen();
    void timelineScaleIsHeldToZeroToAHundred_data();
    void timelineScaleIsHeldToZeroToAHundred();
    void timelineHeightIsHalfTheViewWithinFourteenToEighteenLines_data();
    void timelineHeightIsHalfTheViewWithinFourteenToEighteenLines();
    void aSmallWindowLaysOutAtTheLargestStepItHolds_data();
    void aSmallWindowLaysOutAtTheLargestStepItHolds();

    void everyNameIsPublished();
    void fixedValuesAreTheProgramsConstants();
    void publishedValuesAreReadableFromQml();
};

void tst_ContextValues::everySizeStepGivesItsFontSizesAndLayoutUnits_data()
{
    QTest::addColumn<int>("step");
    // Most columns follow from the normal size n, rounded down. Bigger is 1.5 n, Micro, Nano and
    // Pico are n / 2, n / 3 and n / 4, x2Half is 2.5 n and DialogWidth is 46 n. For n = 13 that
    // gives 19, 6, 4, 3, 32 and 598.
    QTest::addColumn<QList<int>>("sizes");
    // Normal, Smaler, EvenSmaler, Bigger, Micro, Nano, Pico, TwoThirds, SevenEighths, x2Half, DialogWidth, lineWidth
    QTest::newRow("0") << 0 << QList<int> { 13, 11, 9, 19, 6, 4, 3, 8, 22, 32, 598, 2 };
    // Steps 0 and 1 give the same sizes, so a difference between them shows only in the step
    // itself.
    QTest::newRow("1") << 1 << QList<int> { 13, 11, 9, 19, 6, 4, 3, 8, 22, 32, 598, 2 };
    QTest::newRow("2") << 2 << QList<int> { 14, 12, 10, 21, 7, 4, 3, 9, 24, 35, 644, 3 };
    // TwoThirds is a little less than its name says: 18 gives 11 and not 12, which fits a factor
    // of 0.66 rounded down. SevenEighths is 1.75 n, so 18 gives 31.
    QTest::newRow("3") << 3 << QList<int> { 18, 16, 14, 27, 9, 6, 4, 11, 31, 45, 828, 3 };
    QTest::newRow("4") << 4 << QList<int> { 21, 19, 17, 31, 10, 7, 5, 13, 36, 52, 966, 3 };
    QTest::newRow("5") << 5 << QList<int> { 26, 24, 21, 39, 13, 8, 6, 17, 45, 65, 1196, 3 };
    QTest::newRow("6") << 6 << QList<int> { 31, 29, 26, 46, 15, 10, 7, 20, 54, 77, 1426, 3 };
    QTest::newRow("7") << 7 << QList<int> { 41, 38, 34, 61, 20, 13, 10, 27, 71, 102, 1886, 3 };
    QTest::newRow("8") << 8 << QList<int> { 51, 47, 42, 76, 25, 17, 12, 33, 89, 127, 2346, 3 };
}

void tst_ContextValues::everySizeStepGivesItsFontSizesAndLayoutUnits()
{
    QFETCH(int, step);
    QFETCH(QList<int>, sizes);

    const QVariantMap v = ContextValues::values(step, 100);
    // In the same order as the columns of the data rows, because the two lists are matched by
    // index.
    const QStringList names = {
        "DefFontSizeNormal",
        "DefFontSizeSmaler",
        "DefFontSizeEvenSmaler",
        "DefFontSizeBigger",
        "DefFontSizeMicro",
        "DefFontSizeNano",
        "DefFontSizePico",
        "DefFontSizeNormal_TwoThirds",
        "DefFontSizeNormal_SevenEighths",
        "DefFontSizeNormal_x2Half",
        "DialogWidth",
        "lineWidth",
    };
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The type is checked first, since toInt() would also accept a fraction or a text and hide
        // that the scene gets something else.
        QVERIFY2(v.value(names[i]).typeId() == QMetaType::Int, qPrintable(names[i]));
        QCOMPARE(v.value(names[i]).toInt(), sizes[i]);
    }

    const int n = sizes[0];
    QCOMPARE(v.value("DefFontSizeSmaler_2").toInt(), 2 * sizes[1]);
    // Two names for one value: both must change together.
    QCOMPARE(v.value("DefFontSizeNormal_Pltr"), v.value("DefFontSizeBigger"));
    // In spite of its name this is three times the normal size, 54 at step 3, and not three and a
    // half.
    QCOMPARE(v.value("DefFontSizeNormal_x3Half"), v.value("DefFontSizeNormal_x3"));
    // The multiples go up to 22, the last of the series; at step 3 it is 22 x 18 = 396.
    QCOMPARE(v.value("DefFontSizeNormal_x22").toInt(), 22 * n);
    QCOMPARE(v.value("RenderPanH").toInt(), 25 * n);
    QCOMPARE(v.value("ControlsPanesBoxW").toInt(), 30 * n);
    QCOMPARE(v.value("scrollBarW").toInt(), n);
    QCOMPARE(v.value("DpiScale").typeId(), QMetaType::Double);
    // The scale is relative to the smallest normal size, 13, so steps 0 and 1 give exactly 1 and
    // step 5 gives 26 / 13 = 2.
    QCOMPARE(v.value("DpiScale").toDouble(), n / 13.0);
    QCOMPARE(ContextValues::dpiScale(step), n / 13.0);
}

void tst_ContextValues::sizeStepComesFromAUsableSettingElseFromTheScreen_data()
{
    QTest::addColumn<QVariant>("storedFontSize");
    QTest::addColumn<int>("dpiStep");
    QTest::addColumn<bool>("fromSetting");
    QTest::addColumn<int>("step");

    // Settings may come back as text or as a number, so both forms appear in the rows.
    QTest::newRow("stored 8 beats the screen") << QVariant("8") << 96 << true << 8;
    // A stored 0 is a choice like any other and must not be taken for an absent setting.
    QTest::newRow("stored 0 beats the screen") << QVariant(0) << 192 << true << 0;
    // Steps run from 0 to 8. A value outside is not pulled to the nearest step but ignored, so 96
    // DPI decides and gives 0.
    QTest::newRow("stored 9 is out of range") << QVariant("9") << 96 << false << 0;
    QTest::newRow("stored -1 is out of range") << QVariant(-1) << 144 << false << 2;
    // Text that is no number counts as absent and does not become 0, which would beat the screen.
    QTest::newRow("stored text is no number") << QVariant("large") << 192 << false << 3;
    QTest::newRow("absent at 96") << QVariant() << 96 << false << 0;
    QTest::newRow("absent at 120") << QVariant() << 120 << false << 1;
    QTest::newRow("absent at 240") << QVariant() << 240 << false << 4;
    QTest::newRow("absent at 288") << QVariant() << 288 << false << 5;
    QTest::newRow("absent at 384") << QVariant() << 384 << false << 6;
    QTest::newRow("absent at 480") << QVariant() << 480 << false << 7;
    // A DPI that is not in the table gives step 1, even when it lies close to a known one: 100 is
    // next to 96, which gives 0.
    QTest::newRow("an unknown DPI step is 1") << QVariant() << 100 << false << 1;
}

void tst_ContextValues::sizeStepComesFromAUsableSettingElseFromTheScreen()
{
    QFETCH(QVariant, storedFontSize);
    QFETCH(int, dpiStep);
    QFETCH(bool, fromSetting);
    QFETCH(int, step);

    const std::optional<int> stored = ContextValues::storedSizeStep(storedFontSize);
    // Checked apart from the step, because the screen could give the same number by chance and
    // hide a setting that was wrongly used or ignored.
    QCOMPARE(stored.has_value(), fromSetting);
    QCOMPARE(stored.value_or(ContextValues::sizeStepForDpi(dpiStep)), step);
}

void tst_ContextValues::timelineScaleIsHeldToZeroToAHundred_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("scale");
    // Without a setting the scale is the full 100.
    QTest::newRow("absent") << QVariant() << 100;
    QTest::newRow("250") << QVariant("250") << 100;
    QTest::newRow("40") << QVariant("40") << 40;
    QTest::newRow("1") << QVariant(1) << 1;
    // 0 is a valid scale and stays, unlike an absent value.
    QTest::newRow("0") << QVariant(0) << 0;
    // Numbers out of range are held to the nearest limit, here 0, and 250 above to 100. This
    // differs from the size step, where such a value is ignored.
    QTest::newRow("-5") << QVariant("-5") << 0;
    // Text that is no number falls back to 100 and not to the 0 that a plain conversion would
    // give.
    QTest::newRow("abc") << QVariant("abc") << 100;
}

void tst_ContextValues::timelineScaleIsHeldToZeroToAHundred()
{
    QFETCH(QVariant, stored);
    QFETCH(int, scale);
    QCOMPARE(ContextValues::timelineScale(stored), scale);
    // The scale must also pass through the map unchanged, as the scene reads it from there.
    QCOMPARE(ContextValues::values(0, ContextValues::timelineScale(stored)).value("timelineScale"), QVariant(scale));
}

void tst_ContextValues::timelineHeightIsHalfTheViewWithinFourteenToEighteenLines_data()
{
    QTest::addColumn<int>("viewHeight");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("height");
    // A line is the normal font size. At step 0 that is 13, so half of 600, which is 300, is cut
    // to 18 x 13 = 234.
    QTest::newRow("capped at 18 lines") << 600 << 0 << 234;
    // At step 3 the limits are 14 x 18 = 252 and 18 x 18 = 324, and 300 lies between them.
    QTest::newRow("half the view") << 600 << 3 << 300;
    // At step 5 the least height is 14 x 26 = 364, more than half the view.
    QTest::newRow("raised to 14 lines") << 600 << 5 << 364;
    // The lower limit wins even over the view itself: 14 x 51 = 714 is more than its 600.
    QTest::newRow("raised to 14 lines at the largest step") << 600 << 8 << 714;
    // 501 / 2 is rounded down to 250, which lies within 196 and 252 for a font size of 14.
    QTest::newRow("odd height halves down") << 501 << 2 << 250;
}

void tst_ContextValues::timelineHeightIsHalfTheViewWithinFourteenToEighteenLines()
{
    QFETCH(int, viewHeight);
    QFETCH(int, step);
    QFETCH(int, height);
    QCOMPARE(ContextValues::timelineHeight(viewHeight, step), height);
}

void tst_ContextValues::aSmallWindowLaysOutAtTheLargestStepItHolds_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("step");
    // A step needs the least size times its scale. Step 2 would need 1024 x 14 / 13, about 1103 in
    // width, so step 1 is the largest that fits; it needs no more than step 0.
    QTest::newRow("smallest window, step 4") << 4 << QSize(1024, 600) << 1;
    // The step is only ever lowered: step 1 would fit here too, but the chosen 0 stays.
    QTest::newRow("smallest window, step 0") << 0 << QSize(1024, 600) << 0;
    QTest::newRow("full HD holds step 4") << 4 << QSize(1920, 1080) << 4;
    // Step 5 has scale 2 and would need 2048 by 1200. Step 4 needs about 1654 by 969 and fits.
    QTest::newRow("full HD, step 8") << 8 << QSize(1920, 1080) << 4;
    // Both directions count. The width would do for step 7, but step 3 needs a height of about
    // 831, and step 2 only about 646.
    QTest::newRow("wide but low") << 4 << QSize(3840, 700) << 2;
    // Step 7 needs about 3229 by 1892, while step 8 would need about 4017 by 2354.
    QTest::newRow("4K holds step 7") << 8 << QSize(3840, 2160) << 7;
    // Not even step 0 fits, yet it is the answer, as there is no smaller step.
    QTest::newRow("smaller than the least") << 3 << QSize(800, 500) << 0;
    // A chosen step above the range is held to 8, and this room is large enough for it.
    QTest::newRow("a step out of range") << 42 << QSize(8000, 8000) << 8;
}

void tst_ContextValues::aSmallWindowLaysOutAtTheLargestStepItHolds()
{
    QFETCH(int, chosen);
    QFETCH(QSize, room);
    QFETCH(int, step);
    // The last argument is the least window size, the room that a scale of 1 needs.
    QCOMPARE(ContextValues::fittingSizeStep(chosen, room, QSize(1024, 600)), step);
}

void tst_ContextValues::everyNameIsPublished()
{
    // The full list of names the scene may use. The comparison works both ways, so a value that is
    // added, renamed or removed has to be changed here as well.
    QStringList expected = {
        "DefFontSizeNormal",
        "DefFontSizeSmaler",
        "DefFontSizeSmaler_2",
        "DefFontSizeEvenSmaler",
        "DefFontSizeBigger",
        "DefFontSizeMicro",
        "DefFontSizeNano",
        "DefFontSizePico",
        "DefFontSizeNormal_TwoThirds",
        "DefFontSizeNormal_Pltr",
        "DefFontSizeNormal_SevenEighths",
        "DefFontSizeNormal_x2Half",
        "DefFontSizeNormal_x3Half",
        "DialogWidth",
        "scrollBarW",
        "RenderPanH",
        "ControlsPanesBoxW",
        "DpiScale",
        "lineWidth",
        "globalCorner",
        "textShift",
        "timelineScale",
        "ChromaSimilarityMin",
        "ChromaSimilarityMax",
        "ChromaBlendMin",
        "ChromaBlendMax",
        "commonMinScaleFactor",
        "CAPTURE_CACHE_MAX",
        "RAM_CACHE_MAX",
        "winId",
        "prfx",
        "emptyFrameImage",
        "videoDirName",
        "underscore",
        "LastProjectsKey",
        "LanguageLocaleKey",
        "NoteColor",
        "globalFonColor",
        "staticFrameColor",
        "staticFrameColorLight",
        "LinkColor",
        "LinkColor2",
        "LinkColor3",
        "GlobalDarkColor",
        "GlobalDarkerColor",
        "GlobalDarkestColor",
        "GlobalButtonColor",
        "activeColor",
        "defaultGrayColor",
        "specialColor",
        "controlsTextColor",
        "startIndexMax",
        "digitalExposureMin",
        "digitalExposureMax",
        "digitalExposureDef",
        "referenceImageScaleMin",
        "referenceImageScaleDef",
        "referenceImageScaleMax",
        "DefaultPhase",
        "maxFps",
        "WbTempMin",
        "MaxFrameWidth",
        "MaxFrameHeight",
        "VideoFormatMPEG4",
        "VideoFormatOGV",
        "VideoFormatWEBM",
        "VideoFormatWEBP",
        "VideoFormatRAW",
        "VideoFormatMKV",
        "CanonCamImgQualityJPEG",
        "CanonCamImgQualityRAW",
        "CanonCamImgQualityRAWJPEG",
        "wrong",
        "appType",
        "onunix",
    };
    // Adds the 21 plain multiples from x2 to x22; the names with Half or a fraction are listed
    // above.
    for (int k = 2; k <= 22; ++k)
        expected << QStringLiteral("DefFontSizeNormal_x%1").arg(k);
    // keys() of a QVariantMap comes sorted by name, so the expected list has to be sorted in the
    // same way.
    expected.sort();
    QCOMPARE(ContextValues::values(3, 100).keys(), expected);
}

void tst_ContextValues::fixedValuesAreTheProgramsConstants()
{
    const QVariantMap v = ContextValues::values(3, 100);
    // Written out as plain values and not taken from the program's constants, so that a changed
    // constant is noticed here.
    QCOMPARE(v.value("wrong"), QVariant(QStringLiteral("?")));
    QCOMPARE(v.value("prfx"), QVariant(QStringLiteral("file://")));
    QCOMPARE(v.value("emptyFrameImage"), QVariant(QStringLiteral("images/empty_96.png")));
    QCOMPARE(v.value("LastProjectsKey"), QVariant(QStringLiteral("lastprojects")));
    QCOMPARE(v.value("LanguageLocaleKey"), QVariant(QStringLiteral("localename")));
    QCOMPARE(v.value("appType"), QVariant(QStringLiteral("dravik")));
    QCOMPARE(v.value("onunix"), QVariant(true));
    // Compared as 64-bit numbers, so that a limit that grows past the range of int is still
    // compared whole.
    QCOMPARE(v.value("CAPTURE_CACHE_MAX").toLongLong(), 155520000LL);
    QCOMPARE(v.value("RAM_CACHE_MAX").toLongLong(), 870912000LL);
    QCOMPARE(v.value("MaxFrameHeight"), QVariant(1200000));
    QCOMPARE(v.value("maxFps"), QVariant(60.0));
    QCOMPARE(v.value("commonMinScaleFactor"), QVariant(0.1));
    QCOMPARE(v.value("referenceImageScaleMax"), QVariant(300.0));
    QCOMPARE(v.value("WbTempMin"), QVariant(2800));
    // The name and the value differ here: the entry called MPEG4 holds "avi".
    QCOMPARE(v.value("VideoFormatMPEG4"), QVariant(QStringLiteral("avi")));
    QCOMPARE(v.value("CanonCamImgQualityRAWJPEG"), QVariant(QStringLiteral("RAW+JPEG")));
    QCOMPARE(v.value("NoteColor").value<QColor>(), QColor(0x00, 0xb7, 0x73));
    QCOMPARE(v.value("LinkColor").value<QColor>(), QColor(0x33, 0x96, 0xFF));
    // Only the alpha is checked: this colour is fully transparent.
    QCOMPARE(v.value("specialColor").value<QColor>().alpha(), 0);
}

void tst_ContextValues::publishedValuesAreReadableFromQml()
{
    QQmlEngine engine;
    // Published before the expression is evaluated, since QML looks the names up in this context.
    ContextValues::publish(engine.rootContext(), ContextValues::values(3, 40));
    // The scale is tested with bounds because 18 / 13 is 1.3846..., whose printed digits would
    // make the comparison fragile. Joining the values into one text checks them all with a single
    // evaluation.
    QQmlExpression expression(engine.rootContext(), nullptr,
        QStringLiteral("[DefFontSizeNormal_x2, wrong, timelineScale, String(activeColor), "
                       "DpiScale > 1.38 && DpiScale < 1.39, onunix].join(' ')"));
    // At step 3 twice the normal size of 18 is 36, and 40 is the timeline scale passed in above.
    QCOMPARE(expression.evaluate().toString(), QStringLiteral("36 ? 40 #ff9900 true true"));
    // A name that was not published would raise a reference error in the expression, which shows
    // here.
    QVERIFY(!expression.hasError());
}

QTEST_MAIN(tst_ContextValues)
#include "tst_contextvalues.moc"
