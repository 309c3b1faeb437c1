/*
 * Drives the toolkit's items (progress bar, slider, number input, ring, cursor area, wheel area)
 * through their C++ setters, with no window and no QML engine, and checks the stored values, the
 * pixel positions derived from them and the signals sent. Each test builds its own object on the
 * stack, so no state passes from one test to the next. Tests with a _data twin run once per row,
 * and the name and type in each QFETCH must match a column added there. Signal spies are attached
 * after the setup writes, so their counts cover only the steps that follow.
 */
#include "interface/aslider.h"
#include "interface/cursorshapearea.h"
#include "interface/cyclobar.h"
#include "interface/progress.h"
#include "interface/qnumimput.h"
#include "interface/wheelarea.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

// QTest finds the tests through the private slots. A slot ending in _data is not run as a test: it
// fills the table for the slot of the same name, so the two must be renamed together.
class tst_KitItems : public QObject
{
    Q_OBJECT

private slots:
    void progressWithoutTotalKeepsEveryXAtZero();
    void progressReachingTheTotalEmitsTheEnd_data();
    void progressReachingTheTotalEmitsTheEnd();
    void progressDragPastTheLockedRangeEndStopsAtTheRange_data();
    void progressDragPastTheLockedRangeEndStopsAtTheRange();
    void progressNotifiesCurrentOnlyOnAChangeButAlwaysOnADrag();
    void progressRecomputesTheHandlesWhenTheTotalChanges();
    void progressRecomputesTheHandlesWhenTheWidthChanges();
    void progressHandleAtTheXOfAValueReadsThatValue_data();
    void progressHandleAtTheXOfAValueReadsThatValue();
    void progressSplitsMilliseconds_data();
    void progressSplitsMilliseconds();

    void sliderStartsUnsetAndIgnoresAnEqualWrite();
    void sliderDragSnapsToWholeValues_data();
    void sliderDragSnapsToWholeValues();
    void sliderMapsPositionsOverMinimumToMaximum_data();
    void sliderMapsPositionsOverMinimumToMaximum();
    void sliderWithAnEmptySpanKeepsTheHandleAtZero();
    void sliderRangeStartAboveTheEndDragsTheEndAlong();
    void sliderStepsStayWithinTheBounds();

    void numberBoundsHoldOnEveryWrite();
    void numberIncreaseAtTheMaximumStillNotifies();

    void cycloBarSpansItsValueClockwise_data();
    void cycloBarSpansItsValueClockwise();

    void cursorAreaSetsTheCursorOnceForTheSameShape();

    void wheelAreaPassesTheDeltaUnchanged_data();
    void wheelAreaPassesTheDeltaUnchanged();
};

// Without a total there is no scale from values to pixels, so all three positions stay at 0
// despite the width of 200. The value 30 must still be stored and not be cut to an unset total.
void tst_KitItems::progressWithoutTotalKeepsEveryXAtZero()
{
    Progress p;
    p.setWidth(200);
    p.setRangeEnd(50);
    p.setCurrent(30);
    p.setRangeStart(10);
    QCOMPARE(p.currentX(), 0.0);
    QCOMPARE(p.rangeStartX(), 0.0);
    QCOMPARE(p.rangeEndX(), 0.0);
    QCOMPARE(p.current(), 30.0);
}

void tst_KitItems::progressReachingTheTotalEmitsTheEnd_data()
{
    QTest::addColumn<bool>("autoRewind");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("stays at the total") << false << 10.0;
    QTest::newRow("rewinds to zero") << true << 0.0;
}

void tst_KitItems::progressReachingTheTotalEmitsTheEnd()
{
    QFETCH(bool, autoRewind);
    QFETCH(qreal, expected);
    Progress p;
    p.setWidth(100);
    p.setTotal(10);
    p.setAutoRewind(autoRewind);
    p.setCurrent(4);
    QSignalSpy end(&p, &Progress::reachedEnd);
    QSignalSpy current(&p, &Progress::currentChanged);
    p.setCurrent(10);
    QCOMPARE(end.count(), 1);
    // One change signal is expected in both rows: with auto-rewind, the move from 4 to 10 and back
    // to 0 reaches listeners as a single change.
    QCOMPARE(current.count(), 1);
    QCOMPARE(p.current(), expected);
    // 100 pixels over a total of 10 give 10 pixels per unit, so the handle ends at 100 when it
    // stays and at 0 after the rewind.
    QCOMPARE(p.currentX(), expected * 10);
}

void tst_KitItems::progressDragPastTheLockedRangeEndStopsAtTheRange_data()
{
    QTest::addColumn<bool>("autoRewind");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("at the range end") << false << 8.0;
    QTest::newRow("rewound to the range start") << true << 2.0;
}

void tst_KitItems::progressDragPastTheLockedRangeEndStopsAtTheRange()
{
    QFETCH(bool, autoRewind);
    QFETCH(qreal, expected);
    Progress p;
    p.setWidth(100);
    p.setTotal(10);
    p.setRangeStart(2);
    p.setRangeEnd(8);
    p.setLockInRange(true);
    p.setAutoRewind(autoRewind);
    QSignalSpy rangeEnd(&p, &Progress::reachedRangeEnd);
    // Pixel 95 stands for 9.5, which is beyond the range end of 8, so the locked range has to step
    // in.
    p.setCurrentX(95);
    QCOMPARE(rangeEnd.count(), 1);
    QCOMPARE(p.current(), expected);
    // A drag limits the value but leaves the handle under the pointer. Only discretize() moves it
    // to the pixel of the stored value, here 80, or 20 after a rewind.
    QCOMPARE(p.currentX(), 95.0);
    p.discretize(Progress::HandlerCurrent);
    QCOMPARE(p.currentX(), expected * 10);
}

void tst_KitItems::progressNotifiesCurrentOnlyOnAChangeButAlwaysOnADrag()
{
    Progress p;
    p.setWidth(100);
    p.setTotal(10);
    p.setCurrent(3);
    QSignalSpy current(&p, &Progress::currentChanged);
    p.setCurrent(3);
    QCOMPARE(current.count(), 0);
    // Pixels 35 and 36 stand for 3.5 and 3.6, and both are cut to the value 3 already held. The
    // signal still goes out for each drag step, unlike the equal setCurrent() above.
    p.setCurrentX(35);
    QCOMPARE(current.count(), 1);
    p.setCurrentX(36);
    QCOMPARE(current.count(), 2);
    QCOMPARE(p.current(), 3.0);
}

void tst_KitItems::progressRecomputesTheHandlesWhenTheTotalChanges()
{
    Progress p;
    p.setWidth(100);
    p.setTotal(10);
    p.setCurrent(5);
    p.setRangeStart(2);
    p.setRangeEnd(8);
    // Doubling the total halves the scale to 5 pixels per unit: 5, 2 and 8 move to 25, 10 and 40
    // while the values stay as they are.
    p.setTotal(20);
    QCOMPARE(p.currentX(), 25.0);
    QCOMPARE(p.rangeStartX(), 10.0);
    QCOMPARE(p.rangeEndX(), 40.0);
}

void tst_KitItems::progressRecomputesTheHandlesWhenTheWidthChanges()
{
    Progress p;
    p.setWidth(100);
    p.setTotal(10);
    p.setCurrent(5);
    p.setRangeStart(2);
    p.setRangeEnd(8);
    QSignalSpy currentX(&p, &Progress::currentXChanged);
    // The wider item has 20 pixels per unit, so 5, 2 and 8 land on 100, 40 and 160. The current
    // handle must report its move once.
    p.setWidth(200);
    QCOMPARE(currentX.count(), 1);
    QCOMPARE(p.currentX(), 100.0);
    QCOMPARE(p.rangeStartX(), 40.0);
    QCOMPARE(p.rangeEndX(), 160.0);
}

void tst_KitItems::progressHandleAtTheXOfAValueReadsThatValue_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("total");
    // These widths do not divide evenly by their totals, so turning a frame into a pixel and back
    // can land just below the whole number. Plain cutting would then read the frame before.
    QTest::newRow("1254 pixels, 100 frames") << 1254.0 << 100;
    QTest::newRow("2026 pixels, 239 frames") << 2026.0 << 239;
    QTest::newRow("333.3 pixels, 7 frames") << 333.3 << 7;
}

// A range handle held against the other one sits at that handle's pixel and
// must read its frame, not the one before it.
void tst_KitItems::progressHandleAtTheXOfAValueReadsThatValue()
{
    QFETCH(qreal, width);
    QFETCH(int, total);
    Progress p;
    p.setWidth(width);
    p.setTotal(total);
    // Every frame from 0 to the total is tried, both ends included. The range end is written first
    // so that the start can be dragged onto it; then the end is read back from the current handle,
    // and the current value from the end.
    for (int value = 0; value <= total; ++value) {
        p.setRangeEnd(value);
        p.setRangeStartX(p.rangeEndX());
        QCOMPARE(p.rangeStart(), qreal(value));
        p.setCurrent(value);
        p.setRangeEndX(p.currentX());
        QCOMPARE(p.rangeEnd(), qreal(value));
        p.setCurrentX(p.rangeEndX());
        QCOMPARE(p.current(), qreal(value));
    }
}

void tst_KitItems::progressSplitsMilliseconds_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QList<int>>("hmsm");
    // 3723004 is 3600000 + 2 * 60000 + 3 * 1000 + 4, which gives 1, 2, 3 and 4.
    QTest::newRow("1:02:03.004") << 3723004 << QList<int> { 1, 2, 3, 4 };
    QTest::newRow("one minute one second") << 61000 << QList<int> { 0, 1, 1, 0 };
    QTest::newRow("hours do not wrap at a day") << 25 * 3600 * 1000 << QList<int> { 25, 0, 0, 0 };
}

void tst_KitItems::progressSplitsMilliseconds()
{
    QFETCH(int, ms);
    QFETCH(QList<int>, hmsm);
    Progress p;
    p.setMilliseconds(ms);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the list at its commas into several macro arguments.
    QCOMPARE((QList<int> { p.hours(), p.minutes(), p.seconds(), p.mSeconds() }), hmsm);
}

void tst_KitItems::sliderStartsUnsetAndIgnoresAnEqualWrite()
{
    ASlider s;
    // A new slider holds -1, below its usual range, so a first write of 0 or more counts as a
    // change, while writing -1 again is silent.
    QCOMPARE(s.value(), -1);
    QSignalSpy value(&s, &ASlider::valueChanged);
    s.setValue(-1);
    QCOMPARE(value.count(), 0);
    s.setValue(5);
    QCOMPARE(value.count(), 1);
}

void tst_KitItems::sliderDragSnapsToWholeValues_data()
{
    QTest::addColumn<int>("dragX");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("currentX");
    // With 7 steps over 100 pixels, 57 gives 3.99, close enough to count as 4, but 55 gives 3.85
    // and is cut to 3. The handle then moves to the rounded pixel of that value: 4 * 100 / 7 is
    // 57.14, so 57, and 3 * 100 / 7 is 42.86, so 43.
    QTest::newRow("3.99 rounds up and snaps") << 57 << 4 << 57;
    QTest::newRow("3.85 is cut") << 55 << 3 << 43;
    QTest::newRow("past the end is held") << 150 << 7 << 100;
}

void tst_KitItems::sliderDragSnapsToWholeValues()
{
    QFETCH(int, dragX);
    QFETCH(int, value);
    QFETCH(int, currentX);
    ASlider s;
    s.setWidth(100);
    s.setMaximum(7);
    s.setValue(0);
    s.setCurrentX(dragX);
    QCOMPARE(s.value(), value);
    QCOMPARE(s.currentX(), currentX);
}

void tst_KitItems::sliderMapsPositionsOverMinimumToMaximum_data()
{
    QTest::addColumn<int>("dragX");
    QTest::addColumn<int>("value");
    QTest::newRow("left end") << 0 << 100;
    QTest::newRow("a quarter") << 50 << 125;
    QTest::newRow("middle") << 100 << 150;
    QTest::newRow("right end") << 200 << 200;
}

void tst_KitItems::sliderMapsPositionsOverMinimumToMaximum()
{
    QFETCH(int, dragX);
    QFETCH(int, value);
    ASlider s;
    s.setWidth(200);
    s.setMaximum(200);
    s.setMinimum(100);
    s.setValue(180);
    s.setDefaultValue(150);
    s.setRangeEndValue(200);
    s.setRangeStartValue(120);
    // The span of 100 values covers 200 pixels, 2 pixels per value counted from the minimum: 180
    // lies at (180 - 100) * 2 = 160. In the other direction, a drag to 50 reads 100 + 50 / 2 =
    // 125.
    QCOMPARE(s.currentX(), 160);
    QCOMPARE(s.defaultX(), 100);
    QCOMPARE(s.rangeStartX(), 40);
    QCOMPARE(s.rangeEndX(), 200);
    s.setCurrentX(dragX);
    QCOMPARE(s.value(), value);
    QCOMPARE(s.currentX(), dragX);
}

void tst_KitItems::sliderWithAnEmptySpanKeepsTheHandleAtZero()
{
    ASlider s;
    s.setWidth(100);
    s.setMaximum(5);
    // Equal bounds leave a span of zero, which must not end up as a divisor. The handle stays at 0
    // and a drag to 80 keeps the only possible value.
    s.setMinimum(5);
    s.setValue(5);
    QCOMPARE(s.currentX(), 0);
    s.setCurrentX(80);
    QCOMPARE(s.value(), 5);
}

void tst_KitItems::sliderRangeStartAboveTheEndDragsTheEndAlong()
{
    ASlider s;
    s.setWidth(100);
    s.setRangeEndValue(30);
    QSignalSpy end(&s, &ASlider::rangeEndValueChanged);
    // The start wins over the end: moving it to 60 pulls the end from 30 to 60, with one signal
    // for the end, so the range never turns inside out.
    s.setRangeStartValue(60);
    QCOMPARE(s.rangeEndValue(), 60);
    QCOMPARE(end.count(), 1);
    QCOMPARE(s.rangeEndX(), 60);
    // The test sets no maximum, so the default upper bound of 100 holds the start.
    s.setRangeStartValue(500);
    QCOMPARE(s.rangeStartValue(), 100);
}

void tst_KitItems::sliderStepsStayWithinTheBounds()
{
    ASlider s;
    s.setMaximum(10);
    s.setStep(4);
    s.setValue(8);
    QSignalSpy manual(&s, &ASlider::valueChangedManually);
    // 8 + 4 would be 12 and is held at 10; further down, 1 - 4 would be -3 and is held at 0.
    s.increase();
    QCOMPARE(s.value(), 10);
    s.setValue(1);
    s.decrease();
    QCOMPARE(s.value(), 0);
    // A step of zero leaves the value alone, so valueChanged stays silent, yet the manual signal
    // matches the three calls to increase() and decrease().
    s.setStep(0);
    QSignalSpy value(&s, &ASlider::valueChanged);
    s.increase();
    QCOMPARE(value.count(), 0);
    QCOMPARE(manual.count(), 3);
}

void tst_KitItems::numberBoundsHoldOnEveryWrite()
{
    QNumImput n;
    n.setMaximum(-5);
    // The maximum cannot go below 0, and the minimum is held between 0 and the maximum: 20 becomes
    // 10 and -3 becomes 0.
    QCOMPARE(n.maximum(), 0.0);
    n.setMaximum(10);
    n.setMinimum(20);
    QCOMPARE(n.minimum(), 10.0);
    n.setMinimum(-3);
    QCOMPARE(n.minimum(), 0.0);
    n.setMaximum(2.5);
    n.setValue(7.25);
    QCOMPARE(n.value(), 2.5);
    // A default outside the bounds must not get in through restoreDefaults(): -1 comes back as the
    // minimum, 0.
    n.setDefaultValue(-1);
    n.restoreDefaults();
    QCOMPARE(n.value(), 0.0);
}

void tst_KitItems::numberIncreaseAtTheMaximumStillNotifies()
{
    QNumImput n;
    n.setMaximum(3);
    n.setValue(3);
    QSignalSpy value(&n, &QNumImput::valueChanged);
    QSignalSpy manual(&n, &QNumImput::valueChangedManually);
    // The value is already at its maximum, but both signals are still expected, so listeners hear
    // about the attempt. The slider differs: its valueChanged stays silent when a step changes
    // nothing.
    n.increase();
    QCOMPARE(n.value(), 3.0);
    QCOMPARE(value.count(), 1);
    QCOMPARE(manual.count(), 1);
}

void tst_KitItems::cycloBarSpansItsValueClockwise_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("span");
    // QPainter measures arcs in sixteenths of a degree, with negative spans running clockwise. 25
    // percent is 90 degrees, so -90 * 16 = -1440, and the full circle is -5760.
    QTest::newRow("a quarter turn") << 25 << 25 << -1440;
    QTest::newRow("a full turn") << 100 << 100 << -5760;
    // Values outside 0 to 100 are stored as 0 and not moved to the nearest bound.
    QTest::newRow("above 100 is none") << 150 << 0 << 0;
    QTest::newRow("negative is none") << -1 << 0 << 0;
}

void tst_KitItems::cycloBarSpansItsValueClockwise()
{
    QFETCH(int, value);
    QFETCH(int, stored);
    QFETCH(int, span);
    CycloBar bar;
    bar.setValue(value);
    QCOMPARE(bar.value(), stored);
    QCOMPARE(bar.span(), span);
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before painting. The painter is
    // declared after the image so that it is destroyed first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    bar.paint(&painter);
}

void tst_KitItems::cursorAreaSetsTheCursorOnceForTheSameShape()
{
    CursorShapeArea area;
    QSignalSpy changed(&area, &CursorShapeArea::cursorShapeChanged);
    area.setCursorShape(Qt::PointingHandCursor);
    // The equal second write must not signal again; the cross cursor below shows that a real
    // change still does.
    area.setCursorShape(Qt::PointingHandCursor);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(area.cursorShape(), Qt::PointingHandCursor);
    area.setCursorShape(Qt::CrossCursor);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(area.cursorShape(), Qt::CrossCursor);
}

void tst_KitItems::wheelAreaPassesTheDeltaUnchanged_data()
{
    QTest::addColumn<QPoint>("angleDelta");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("away from the user") << QPoint(0, 120) << 120 << 0 << true;
    QTest::newRow("towards the user") << QPoint(0, -240) << -240 << 0 << true;
    QTest::newRow("sideways") << QPoint(-120, 0) << 0 << -120 << true;
    // A wheel event without movement must be left unaccepted, so that it can go on to whatever
    // lies behind the area.
    QTest::newRow("no turn passes on") << QPoint(0, 0) << 0 << 0 << false;
}

void tst_KitItems::wheelAreaPassesTheDeltaUnchanged()
{
    QFETCH(QPoint, angleDelta);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    QFETCH(bool, accepted);

    // The using declaration makes the inherited handler public, so the test can call it directly
    // without a window to deliver the event.
    class Probe : public WheelArea
    {
    public:
        using WheelArea::wheelEvent;
    };
    Probe area;
    QSignalSpy v(&area, &WheelArea::verticalWheel);
    QSignalSpy h(&area, &WheelArea::horizontalWheel);
    QWheelEvent event(
        QPointF(5, 5), QPointF(5, 5), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    area.wheelEvent(&event);
    QCOMPARE(event.isAccepted(), accepted);
    // An axis that sent nothing counts as 0. The check for an empty spy has to come first, because
    // first() needs at least one entry.
    QCOMPARE(v.isEmpty() ? 0 : v.first().first().toInt(), vertical);
    QCOMPARE(h.isEmpty() ? 0 : h.first().first().toInt(), horizontal);
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included at
// the end, after the full declaration.
QTEST_MAIN(tst_KitItems)

#include "tst_kititems.moc"
