#include "base/histocalc.h"
#include "preview/histogram.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

class TestHistogram : public QObject
{
    Q_OBJECT

private slots:
    void aSingleColourFillsOneBinPerChannel_data();
    void aSingleColourFillsOneBinPerChannel();
    void aLargePictureIsCountedAtTheReducedSize();
    void anEmptyPictureLeavesTheListsAlone();
    void theZoomIsClampedAndAlwaysAnnounced_data();
    void theZoomIsClampedAndAlwaysAnnounced();
    void dataIsTakenOnlyWhileRunningAndDrawnAsBars();
};

void TestHistogram::aSingleColourFillsOneBinPerChannel_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("lumaBin");
    QTest::newRow("pure red") << QColor(255, 0, 0) << 95;
    QTest::newRow("mid grey") << QColor(128, 128, 128) << 128;
    QTest::newRow("white") << QColor(255, 255, 255) << 255;
}

void TestHistogram::aSingleColourFillsOneBinPerChannel()
{
    QFETCH(QColor, colour);
    QFETCH(int, lumaBin);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    QVariantList y, r, g, b;
    HistoCalc calc;
    QVERIFY(calc.calculate(picture, y, r, g, b));
    for (const QVariantList *list : { &y, &r, &g, &b })
        QCOMPARE(list->size(), 257);
    QCOMPARE(y.at(lumaBin).toDouble(), 1.0);
    QCOMPARE(y.at(256).toDouble(), 1.0);
    QCOMPARE(r.at(colour.red()).toDouble(), 1.0);
    QCOMPARE(g.at(colour.green()).toDouble(), 1.0);
    QCOMPARE(b.at(colour.blue()).toDouble(), 1.0);
}

void TestHistogram::aLargePictureIsCountedAtTheReducedSize()
{
    // One black column in 1000: a 300 x 150 count sees at most one column of 300.
    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 500; ++y)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    QVariantList y, r, g, b;
    HistoCalc calc;
    QVERIFY(calc.calculate(picture, y, r, g, b));
    QCOMPARE(y.at(0).toDouble(), 150.0 / (300.0 * 150.0));
}

void TestHistogram::anEmptyPictureLeavesTheListsAlone()
{
    QVariantList y { 1, 2 }, r, g, b;
    HistoCalc calc;
    QVERIFY(!calc.calculate(QImage(), y, r, g, b));
    QCOMPARE(y, (QVariantList { 1, 2 }));
}

void TestHistogram::theZoomIsClampedAndAlwaysAnnounced_data()
{
    QTest::addColumn<qreal>("written");
    QTest::addColumn<qreal>("stored");
    QTest::newRow("above one") << 2.0 << 1.0;
    QTest::newRow("zero") << 0.0 << 0.05;
    QTest::newRow("inside") << 0.5 << 0.5;
}

void TestHistogram::theZoomIsClampedAndAlwaysAnnounced()
{
    QFETCH(qreal, written);
    QFETCH(qreal, stored);
    Histogram item;
    QSignalSpy changes(&item, &Histogram::maxCoeffChanged);
    item.setMaxCoeff(written);
    item.setMaxCoeff(written);
    QCOMPARE(item.maxCoeff(), stored);
    QCOMPARE(changes.size(), 2);
}

void TestHistogram::dataIsTakenOnlyWhileRunningAndDrawnAsBars()
{
    Histogram item;
    item.setSize(QSizeF(256, 100));
    item.setBodyColor(QColor(255, 0, 0));
    QVariantList data;
    for (int i = 0; i < 256; ++i)
        data << (i == 10 ? 0.5 : 0.0);
    data << 0.5;
    item.setHistogramData(data);
    QVERIFY(item.histogramData().isEmpty());
    item.setRunning(true);
    item.setHistogramData(data);

    QImage canvas(256, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    item.paint(&painter);
    painter.end();
    QCOMPARE(canvas.pixelColor(10, 50), QColor(255, 0, 0));
    QCOMPARE(canvas.pixel(10, 0), QColor(255, 0, 0).darker(200).rgb());
    QCOMPARE(canvas.pixel(11, 50), 0u);

    data.last() = 0.0;
    item.setHistogramData(data);
    canvas.fill(Qt::transparent);
    painter.begin(&canvas);
    item.paint(&painter);
    painter.end();
    QCOMPARE(canvas.pixel(10, 50), 0u);
}

QTEST_MAIN(TestHistogram)
#include "tst_histogram.moc"
