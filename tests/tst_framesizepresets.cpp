/*
 * Checks the table of project presets and the limits on thumbnail zoom, first through the static
 * functions of FrameSizePresets and then through a real MainWindow. The table tests rest on one
 * fixed order: the ratio changes slowest, then the rate, then the width, so a row number can be
 * put together from three smaller indexes. Widths are stored in steps of eight pixels, 960 for
 * 7680, and are multiplied by 8 in a preset.
 */
#include "base/globals.h"
#include "base/settingsstore.h"
#include "project/framesizepresets.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

class tst_FrameSizePresets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void theTableHoldsEveryRatioRateAndWidthWithHeightsInStepsOfEight();
    void presetsRunRatioByRatioThenRateThenWidth();
    void knownSizesComeOutOfTheTable_data();
    void knownSizesComeOutOfTheTable();
    void widthsThatAreNotWholeAndRatiosOfZeroAreSkipped();

    void thumbnailZoomAcceptsOnlyCoefficientsAboveHalfToOne_data();
    void thumbnailZoomAcceptsOnlyCoefficientsAboveHalfToOne();
    void theMainWindowBuildsTheTableAndKeepsThumbnailsWithinTheBase();
};

void tst_FrameSizePresets::initTestCase()
{
    Startup::registerQmlTypes();
    createSharedNotifyers();
}

void tst_FrameSizePresets::theTableHoldsEveryRatioRateAndWidthWithHeightsInStepsOfEight()
{
    const QVariantList widths = FrameSizePresets::widths();
    QCOMPARE(widths.size(), 27);
    QCOMPARE(widths.first().toInt() * 8, 7680);
    QCOMPARE(widths.last().toInt() * 8, 768);
    QCOMPARE(FrameSizePresets::proportions().size(), 4);

    const QVariantList presets = FrameSizePresets::build(FrameSizePresets::proportions(), widths);
    QCOMPARE(presets.size(), 216);
    QSet<QString> distinct;
    for (const QVariant &entry : presets) {
        const QVariantMap preset = entry.toMap();
        const int width = preset.value("framewidth").toInt();
        const int height = preset.value("frameheight").toInt();
        QVERIFY2(height > 0 && height % 8 == 0, qPrintable(preset.value("name").toString()));
        QCOMPARE(preset.value("name").toString(), QStringLiteral("%1x%2").arg(width).arg(height));
        // The name alone repeats for the two rates, so the rate is joined to it. 216 distinct keys
        // then also show that no two ratios give the same size at one width.
        distinct.insert(preset.value("name").toString() + preset.value("fps").toString());
    }
    QCOMPARE(distinct.size(), 216);
}

void tst_FrameSizePresets::presetsRunRatioByRatioThenRateThenWidth()
{
    const QVariantList presets = FrameSizePresets::build(FrameSizePresets::proportions(), FrameSizePresets::widths());
    const QStringList ratios { "16:9", "16:10", "14:9", "4:3" };
    for (int i = 0; i < presets.size(); ++i) {
        const QVariantMap preset = presets.at(i).toMap();
        // One ratio fills 54 rows, 27 at 24 fps followed by 27 at 12. Row 100, for instance, has
        // 100 / 54 = 1 for 16:10, 100 % 54 = 46 for 12 fps and 100 % 27 = 19 for the width.
        QCOMPARE(preset.value("proportion").toString(), ratios.at(i / 54));
        QCOMPARE(preset.value("fps").toInt(), (i % 54) < 27 ? 24 : 12);
        QCOMPARE(preset.value("framewidth").toInt(), FrameSizePresets::widths().at(i % 27).toInt() * 8);
    }
}

void tst_FrameSizePresets::knownSizesComeOutOfTheTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proportion");
    QTest::addColumn<int>("fps");

    // An index is the start of the ratio's 54 rows, plus 27 for the 12 fps half, plus the place of
    // the width: 23 is 1920 and 26, the last, is 768.
    QTest::newRow("16:9 full HD at 24") << 23 << "1920x1080"
                                        << "16:9" << 24;
    QTest::newRow("16:9 full HD at 12") << 27 + 23 << "1920x1080"
                                        << "16:9" << 12;
    QTest::newRow("16:10 rounds to a whole height") << 54 + 23 << "1920x1200"
                                                    << "16:10" << 24;
    // 1920 * 9 / 14 is about 1234.3, which is not a multiple of eight, so the height goes up to
    // 155 * 8 = 1240.
    QTest::newRow("14:9 is raised to a step of eight") << 108 + 23 << "1920x1240"
                                                       << "14:9" << 24;
    QTest::newRow("4:3 smallest") << 162 + 26 << "768x576"
                                  << "4:3" << 24;
    QTest::newRow("4:3 widest at 12") << 162 + 27 << "7680x5760"
                                      << "4:3" << 12;
}

void tst_FrameSizePresets::knownSizesComeOutOfTheTable()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, proportion);
    QFETCH(int, fps);
    const QVariantMap preset
        = FrameSizePresets::build(FrameSizePresets::proportions(), FrameSizePresets::widths()).at(index).toMap();
    QCOMPARE(preset.value("name").toString(), name);
    QCOMPARE(preset.value("proportion").toString(), proportion);
    QCOMPARE(preset.value("fps").toInt(), fps);
}

void tst_FrameSizePresets::widthsThatAreNotWholeAndRatiosOfZeroAreSkipped()
{
    // 12.5 and the text are dropped, leaving 240 and 96, and the ratio 0:9 is dropped as well. The
    // one ratio left gives two widths at two rates, 4 presets, of which the first two are at 24
    // fps: 1920 * 3 / 4 = 1440 and 768 * 3 / 4 = 576.
    const QVariantList widths { 240, 12.5, QStringLiteral("wide"), 96 };
    // A ratio travels in the top left corner of a rectangle, x to y, so QRectF(4, 3, 1, 1) means
    // 4:3.
    const QVariantList presets = FrameSizePresets::build({ QRectF(0, 9, 1, 1), QRectF(4, 3, 1, 1) }, widths);
    QCOMPARE(presets.size(), 4);
    QCOMPARE(presets.at(0).toMap().value("name").toString(), QStringLiteral("1920x1440"));
    QCOMPARE(presets.at(1).toMap().value("name").toString(), QStringLiteral("768x576"));
}

void tst_FrameSizePresets::thumbnailZoomAcceptsOnlyCoefficientsAboveHalfToOne_data()
{
    QTest::addColumn<qreal>("coeff");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QSizeF>("size");

    // 0.45 itself is refused while 0.5 passes, and 1.0 is still allowed. An accepted size is 90 x
    // 60 times the coefficient times the interface scale: 90 * 0.5 * 1.5 = 67.5.
    QTest::newRow("0.45 is the open lower bound") << 0.45 << 1.0 << false << QSizeF();
    QTest::newRow("above one is refused") << 1.01 << 1.0 << false << QSizeF();
    QTest::newRow("zero") << 0.0 << 1.0 << false << QSizeF();
    QTest::newRow("half size") << 0.5 << 1.0 << true << QSizeF(45, 30);
    QTest::newRow("full size") << 1.0 << 1.0 << true << QSizeF(90, 60);
    QTest::newRow("full size at a doubled interface") << 1.0 << 2.0 << true << QSizeF(180, 120);
    QTest::newRow("half size at one and a half") << 0.5 << 1.5 << true << QSizeF(67.5, 45);
}

void tst_FrameSizePresets::thumbnailZoomAcceptsOnlyCoefficientsAboveHalfToOne()
{
    QFETCH(qreal, coeff);
    QFETCH(qreal, scale);
    QFETCH(bool, accepted);
    QFETCH(QSizeF, size);
    const std::optional<QSizeF> result = FrameSizePresets::scaledThumbSize(coeff, scale);
    QCOMPARE(result.has_value(), accepted);
    if (accepted) {
        QCOMPARE(*result, size);
        QVERIFY(FrameSizePresets::fitsThumbBounds(*result, scale));
    }
}

void tst_FrameSizePresets::theMainWindowBuildsTheTableAndKeepsThumbnailsWithinTheBase()
{
    // Settings stored by an earlier run could change the starting size, so they are cleared before
    // the window is created.
    SettingsStore().clearSettings();
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QCOMPARE(window.projectPresets().size(), 216);
    QCOMPARE(window.proportions().size(), 4);
    QCOMPARE(window.proportions().at(3).toRectF().topLeft(), QPointF(4, 3));
    QCOMPARE(window.presetsWidths().size(), 27);
    QCOMPARE(window.scaledThumbSize(), QSizeF(90, 60));

    const qreal scale = window.scale();
    QSignalSpy changed(&window, &MainWindow::scaledThumbSizeChanged);
    window.changeScaledThumbSize(0.45);
    window.changeScaledThumbSize(1.01);
    QCOMPARE(changed.size(), 0);
    window.changeScaledThumbSize(0.5);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(window.scaledThumbSize(), QSizeF(45 * scale, 30 * scale));

    // One size is too wide by a pixel and the other too high by a pixel, so width and height are
    // shown to be limited independently. Both leave the signal count and the half size as they
    // were, and the exact base size still passes.
    window.setScaledThumbSize(QSizeF(90 * scale + 1, 60 * scale));
    window.setScaledThumbSize(QSizeF(90 * scale, 60 * scale + 1));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(window.scaledThumbSize(), QSizeF(45 * scale, 30 * scale));
    window.setScaledThumbSize(QSizeF(90 * scale, 60 * scale));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(window.scaledThumbSize(), QSizeF(90 * scale, 60 * scale));
}

QTEST_MAIN(tst_FrameSizePresets)

#include "tst_framesizepresets.moc"
