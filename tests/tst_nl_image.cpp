// The recording plug-in below is registered at run time, like the program's
// own RAW plug-in.
#define QT_STATICPLUGIN

#include "base/nl.h"

#include <QColor>
#include <QFile>
#include <QImageIOPlugin>
#include <QLoggingCategory>
#include <QPainter>
#include <QPen>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>
#include <QtPlugin>

#include <atomic>

namespace {

// What the loader handed to a camera RAW handler.
struct Recorded
{
    // -2 means that the option was never set. It differs from the values the tests expect, so a
    // missing call cannot pass for a real one.
    int quality = -2;
    QRect clipRect { -1, -1, -1, -1 };
};
Recorded recorded;

// Stands in for the RAW handler: takes the development options and records them.
class RecordingHandler : public QImageIOHandler
{
public:
    // The content is not looked at, so a file holding plain text is good enough as a RAW file.
    bool canRead() const override { return device() && device()->isReadable(); }
    bool read(QImage *image) override
    {
        // QImageReader sets the options before it reads, so the values are complete at this point.
        // The 4 x 3 size tells the tests that the picture came from this handler.
        recorded = { m_quality, m_clipRect };
        *image = QImage(4, 3, QImage::Format_RGB32);
        image->fill(Qt::gray);
        return true;
    }
    // QImageReader passes an option on if the handler claims to support it. Without ClipRect here
    // it would crop the picture itself and the rectangle would never be recorded.
    bool supportsOption(ImageOption option) const override { return option == Quality || option == ClipRect; }
    void setOption(ImageOption option, const QVariant &value) override
    {
        if (option == Quality)
            m_quality = value.toInt();
        else if (option == ClipRect)
            m_clipRect = value.toRect();
    }

private:
    int m_quality = -2;
    QRect m_clipRect { -1, -1, -1, -1 };
};

} // namespace

class RecordingImagePlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "data/recordingimageplugin.json")

public:
    Capabilities capabilities(QIODevice *, const QByteArray &format) const override
    {
        // Just the lower-case names match. A test below asks for "CRW", so the name has to be
        // lowered before it gets here.
        return format == "crw" || format == "cr2" ? CanRead : Capabilities();
    }
    QImageIOHandler *create(QIODevice *device, const QByteArray &format) const override
    {
        // The caller takes ownership of the handler. Each picture gets a new one, so options of an
        // earlier load cannot linger in it.
        auto *handler = new RecordingHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

// moc writes the body of this function into the file included at the very end, so it has to be
// declared before initTestCase() can register it.
const QStaticPlugin qt_static_plugin_RecordingImagePlugin();

// Row of a waveform -> the colour expected in it across the picture.
using LitRows = QList<std::pair<int, QColor>>;

class tst_NlImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void luminanceGrayFollowsTheSrgbCurve_data();
    void luminanceGrayFollowsTheSrgbCurve();
    void gradientPointsFadeFromTheInnerColour();

    void loaderEncodesDevelopmentValuesForRawHandlers_data();
    void loaderEncodesDevelopmentValuesForRawHandlers();
    void loaderGivesOrdinaryFormatsNoDevelopmentValues();
    void loaderReportsUnreadableFiles();
    void loaderServesSeveralThreadsAtOnce();

    void vectorscopeOfGreyMarksOnlyTheCentre();
    void vectorscopeDrawsPureRedAtItsTarget();
    void vectorscopeOfNothingIsBlack();
    void waveformCountsLevelsPerColumn_data();
    void waveformCountsLevelsPerColumn();
    void waveformParadeDrawsThreeStripsOfOneChannel();
    void waveformScalesItsColumnsSmoothly_data();
    void waveformScalesItsColumnsSmoothly();
    void waveformOfNothingIsBlack();
    void scopeFitTakesTheNearestPixelsWithinTheBox();

private:
    // The folder and the three files in it are made once by initTestCase(). The tests read them or
    // add files under other names, and none may change them.
    QTemporaryDir m_dir;
    QString m_png;
    QString m_jpeg;
    QString m_raw;
};

void tst_NlImage::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.base is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.base.debug=true"));
    // Registration comes before the first RAW file is loaded, since the reader finds a handler
    // through the plug-ins known to it.
    qRegisterStaticPluginFunction(qt_static_plugin_RecordingImagePlugin());
    QVERIFY(m_dir.isValid());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 230));
    m_png = m_dir.filePath(QStringLiteral("picture.png"));
    m_jpeg = m_dir.filePath(QStringLiteral("picture.jpg"));
    QVERIFY(picture.save(m_png));
    QVERIFY(picture.save(m_jpeg));
    m_raw = m_dir.filePath(QStringLiteral("frame.crw"));
    QFile raw(m_raw);
    QVERIFY(raw.open(QIODevice::WriteOnly));
    // This is no picture at all. That it loads later proves that the handler was chosen by the
    // format name and not by the content.
    raw.write("recorded, not decoded");
}

void tst_NlImage::luminanceGrayFollowsTheSrgbCurve_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("grey");
    QTest::newRow("white") << QColor(255, 255, 255) << 255;
    QTest::newRow("black") << QColor(0, 0, 0) << 0;
    // The channels are weighted in linear light and the sum is encoded again. Red has the weight
    // 0.2126, which encodes to about 0.498, or 127 of 255. Weighting the encoded values directly
    // would give 54.
    QTest::newRow("red") << QColor(255, 0, 0) << 127;
    QTest::newRow("green") << QColor(0, 255, 0) << 220;
    QTest::newRow("blue") << QColor(0, 0, 255) << 76;
    // The three weights add up to 1, so a grey must come back unchanged. The next row repeats this
    // below the point where the sRGB curve turns into a straight line.
    QTest::newRow("middle grey") << QColor(128, 128, 128) << 128;
    QTest::newRow("dark grey, linear segment") << QColor(8, 8, 8) << 8;
}

void tst_NlImage::luminanceGrayFollowsTheSrgbCurve()
{
    QFETCH(QColor, colour);
    QFETCH(int, grey);
    QCOMPARE(Nl::luminanceGray(colour.red(), colour.green(), colour.blue()), grey);
}

void tst_NlImage::gradientPointsFadeFromTheInnerColour()
{
    QImage canvas(40, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    QPen pen(Qt::black, 11, Qt::SolidLine, Qt::RoundCap);
    // The points lie 20 pixels apart with a radius of 5, so their spots cannot touch.
    Nl::drawGradientPoints(&painter, Qt::white, QColor(255, 255, 255, 0), 5, { QPoint(10, 10), QPoint(30, 10) }, pen);
    painter.end();
    for (const int x : { 10, 30 }) {
        QVERIFY(qAlpha(canvas.pixel(x, 10)) > 200);
        // Three pixels from the centre must be more transparent than one pixel from it. The exact
        // values are left open because they depend on the painting.
        QVERIFY(qAlpha(canvas.pixel(x + 3, 10)) < qAlpha(canvas.pixel(x + 1, 10)));
    }
    // This pixel is halfway between the points, 10 from each. It would be coloured if the points
    // were joined by a line.
    QCOMPARE(qAlpha(canvas.pixel(20, 10)), 0);
    QCOMPARE(qAlpha(canvas.pixel(10, 0)), 0);
}

// Two reader options carry the development values: the quality holds the exposure, and the clip
// rectangle holds white balance and highlights. The exposure is limited to 3 to 80 and is 10 when
// switched off.
void tst_NlImage::loaderEncodesDevelopmentValuesForRawHandlers_data()
{
    QTest::addColumn<ImageLoadOptions>("options");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QRect>("clipRect");
    // Fields: applyDigitalExposure, digitalExposure, applyCameraWB, preserveHighlights, preserveHighlightsValue.
    QTest::newRow("defaults") << ImageLoadOptions {} << 10 << QRect();
    QTest::newRow("exposure inside") << ImageLoadOptions { true, 25, false, false, 0 } << 25 << QRect();
    QTest::newRow("exposure above") << ImageLoadOptions { true, 200, false, false, 0 } << 80 << QRect();
    QTest::newRow("exposure below") << ImageLoadOptions { true, 1, false, false, 0 } << 3 << QRect();
    QTest::newRow("exposure off") << ImageLoadOptions { false, 200, false, false, 0 } << 10 << QRect();
    // The top edge is 1 with camera white balance and 0 without. Columns 10 to 12 make the width
    // 3, which is the highlight value, and the height is 1.
    QTest::newRow("camera WB, highlights kept")
        << ImageLoadOptions { false, 10, true, true, 3 } << 10 << QRect(QPoint(10, 1), QPoint(12, 1));
    // A height of 999 instead of 1 tells the handler that highlights are not to be preserved.
    QTest::newRow("camera WB only") << ImageLoadOptions { false, 10, true, false, 0 } << 10
                                    << QRect(QPoint(10, 1), QPoint(10, 999));
    // A width below 1 would make the rectangle empty, so -2 is raised to 1 and the right edge
    // stays at 10.
    QTest::newRow("highlights only, value not positive")
        << ImageLoadOptions { false, 10, false, true, -2 } << 10 << QRect(QPoint(10, 0), QPoint(10, 0));
    // With both switches off there is no rectangle, and the highlight value 5 is ignored. The rows
    // before it did use one, so this also shows that nothing is carried over.
    QTest::newRow("neither, after a clip") << ImageLoadOptions { true, 40, false, false, 5 } << 40 << QRect();
}

void tst_NlImage::loaderEncodesDevelopmentValuesForRawHandlers()
{
    QFETCH(ImageLoadOptions, options);
    QFETCH(int, quality);
    QFETCH(QRect, clipRect);
    // The record is global and outlives a data row. Clearing it keeps an old row from passing for
    // a new one when the handler is not called.
    recorded = {};
    QImage image;
    QVERIFY(Nl::loadImage(image, m_raw, QStringLiteral("CRW"), options));
    QCOMPARE(image.size(), QSize(4, 3));
    QCOMPARE(recorded.quality, quality);
    // A null rectangle never reaches the handler: it keeps its initial value.
    QCOMPARE(recorded.clipRect, clipRect.isNull() ? QRect(-1, -1, -1, -1) : clipRect);
}

void tst_NlImage::loaderGivesOrdinaryFormatsNoDevelopmentValues()
{
    // The JPEG reader would crop to the clip rectangle and decode coarsely at a low quality.
    const ImageLoadOptions options { true, 3, true, true, 2 };
    QImage image;
    QVERIFY(Nl::loadImage(image, m_jpeg, QStringLiteral("jpg"), options));
    // By the RAW rules these options would give a clip 2 wide and 1 high. The full size shows that
    // it was held back.
    QCOMPARE(image.size(), QSize(64, 48));
    const QColor centre = image.pixelColor(32, 24);
    // JPEG loses some precision, so each channel may be off by up to 5 from the colour that was
    // saved.
    QVERIFY(qAbs(centre.red() - 10) < 6 && qAbs(centre.green() - 120) < 6 && qAbs(centre.blue() - 230) < 6);
}

void tst_NlImage::loaderReportsUnreadableFiles()
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.png"));
    // The dot and plus require some reason after the file name, but leave its wording to Qt.
    QTest::ignoreMessage(QtDebugMsg,
        QRegularExpression(
            QStringLiteral("^\"QImageReader cannot read this : %1, .+\"$").arg(QRegularExpression::escape(missing))));
    QImage image;
    QVERIFY(!Nl::loadImage(image, missing, QStringLiteral("png")));
    QVERIFY(image.isNull());

    // The format comes from the caller, never from the content.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\"QImageReader cannot read this : ")));
    QVERIFY(!Nl::loadImage(image, m_png, QString()));

    const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first eight bytes are a correct PNG signature and the rest is filler. The reader may
    // notice this when asked whether it can read or not until it decodes, so the pattern below
    // accepts either message.
    file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, '\x07'));
    // The file must be closed before loading, as the bytes may still sit in the buffer of this
    // QFile.
    file.close();
    QTest::ignoreMessage(QtDebugMsg,
        QRegularExpression(QStringLiteral("^\"(QImageReader cannot read this : |Failed "
                                          "to load )%1")
                               .arg(QRegularExpression::escape(broken))));
    QVERIFY(!Nl::loadImage(image, broken, QStringLiteral("png")));
    // The same QImage was used in the failed calls. A good file must still load into it, here with
    // the format in capitals.
    QVERIFY(Nl::loadImage(image, m_png, QStringLiteral("PNG")));
    QCOMPARE(image.size(), QSize(64, 48));
}

void tst_NlImage::loaderServesSeveralThreadsAtOnce()
{
    std::atomic<int> loaded { 0 };
    // A pool of its own lets the four jobs run side by side even where the global pool has fewer
    // threads.
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    QList<QFuture<void>> jobs;
    for (int t = 0; t < 4; ++t) {
        jobs << QtConcurrent::run(&pool, [&loaded, this, t] {
            for (int i = 0; i < 25; ++i) {
                QImage image;
                // Neighbouring jobs start with different formats: jobs 0 and 2 take the PNG first
                // while 1 and 3 take the RAW file. Options or formats mixed up between threads
                // would show as a wrong size.
                const bool raw = (i + t) % 2;
                if (Nl::loadImage(image, raw ? m_raw : m_png, raw ? QStringLiteral("crw") : QStringLiteral("png"))
                    && image.size() == (raw ? QSize(4, 3) : QSize(64, 48)))
                    ++loaded;
            }
        });
    }
    // The jobs hold a reference to the counter, so all must be done before it is read. Four jobs
    // of 25 loads make 100.
    for (QFuture<void> &job : jobs)
        job.waitForFinished();
    QCOMPARE(loaded.load(), 100);
}

void tst_NlImage::vectorscopeOfGreyMarksOnlyTheCentre()
{
    QImage grey(300, 200, QImage::Format_ARGB32);
    grey.fill(QColor(90, 90, 90));
    const VectorscopeResult result = Nl::renderVectorscope(grey, 101, 81, 1.0);
    QCOMPARE(result.image.size(), QSize(101, 81));
    // A grey has no colour difference, so all 60000 pixels fall on the centre, 101 / 2 = 50 and 81
    // / 2 = 40. The expected brightness fits 100 plus half the channel: 100 + 90 / 2 = 145.
    QCOMPARE(result.image.pixelColor(50, 40), QColor(145, 145, 145));
    // With the centre painted black, the remainder must be fully black. Both pictures are RGB32
    // because QImage also compares the formats.
    QImage rest = result.image.convertToFormat(QImage::Format_RGB32);
    rest.setPixel(50, 40, qRgb(0, 0, 0));
    QImage black(rest.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(rest, black);
}

void tst_NlImage::vectorscopeDrawsPureRedAtItsTarget()
{
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    const VectorscopeResult result = Nl::renderVectorscope(red, 400, 400, 1.0);
    // u = -37.59, v = 156.77 for full red: 37 left of and 156 above the centre.
    QCOMPARE(result.image.pixelColor(200 - 37, 200 - 156), QColor(227, 100, 100));
    QCOMPARE(result.targets.size(), 6);
    // A target is no pixel position: x is the angle in degrees and y the distance from the centre
    // in pixels.
    const QPoint r = result.targets.value(QStringLiteral("R")).toPoint();
    const QPoint cy = result.targets.value(QStringLiteral("Cy")).toPoint();
    QCOMPARE(r, QPoint(103, 160)); // atan2(156, -37) and hypot(37, 156), truncated
    QCOMPARE(cy.y(), r.y());
    // Cyan is the opposite of red, so it has the same distance and lies half a turn away. One
    // degree is allowed because the angles are cut to whole numbers.
    QVERIFY(qAbs(qAbs(cy.x() - r.x()) - 180) <= 1);

    const VectorscopeResult half = Nl::renderVectorscope(red, 400, 400, 0.5);
    QCOMPARE(half.targets.value(QStringLiteral("R")).toPoint().y(), 80);
    // At half scale the offsets are 18.79 and 78.4, cut to 18 and 78. The scale changes the
    // distance but not the colour of the dot.
    QCOMPARE(half.image.pixelColor(200 - 18, 200 - 78), QColor(227, 100, 100));
}

void tst_NlImage::vectorscopeOfNothingIsBlack()
{
    const VectorscopeResult result = Nl::renderVectorscope(QImage(), 50, 40, 1.0);
    QCOMPARE(result.image.size(), QSize(50, 40));
    QVERIFY(result.targets.isEmpty());
    QCOMPARE(result.image.pixelColor(25, 20), QColor(Qt::black));
}

void tst_NlImage::waveformCountsLevelsPerColumn_data()
{
    QTest::addColumn<bool>("composite");
    QTest::addColumn<bool>("luminance");
    QTest::addColumn<int>("gain");
    QTest::addColumn<LitRows>("rows");
    // A 4 x 10 source of (200, 100, 50), drawn at 4 x 256 so that no scaling blurs the counts.
    using Rows = LitRows;
    // A level is drawn in row 255 minus level, so 200 lands in row 55. All 10 pixels of a column
    // share it, and 10 times the gain of 20 gives a brightness of 200.
    QTest::newRow("composite") << true << false << 20
                               << Rows { { 255 - 200, QColor(200, 0, 0) }, { 255 - 100, QColor(0, 200, 0) },
                                      { 255 - 50, QColor(0, 0, 200) } };
    QTest::newRow("composite wins over luma")
        << true << true << 20 << Rows { { 255 - 200, QColor(200, 0, 0) }, { 255 - 100, QColor(0, 200, 0) } };
    // 10 * 30 would be 300, which does not fit into a channel and is held at 255.
    QTest::newRow("count times gain is capped") << true << false << 30 << Rows { { 255 - 200, QColor(255, 0, 0) } };
    // Luma is 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2, cut to 124. These weights differ
    // from those behind luminanceGray().
    QTest::newRow("luma") << false << true << 20 << Rows { { 255 - 124, QColor(200, 200, 200) } };
}

void tst_NlImage::waveformCountsLevelsPerColumn()
{
    QFETCH(bool, composite);
    QFETCH(bool, luminance);
    QFETCH(int, gain);
    QFETCH(LitRows, rows);
    QImage source(4, 10, QImage::Format_ARGB32);
    source.fill(QColor(200, 100, 50));
    const QImage waveform = Nl::renderWaveform(source, 4, 256, composite, luminance, gain);
    QCOMPARE(waveform.size(), QSize(4, 256));
    for (const auto &[row, colour] : rows) {
        for (int x = 0; x < 4; ++x)
            QCOMPARE(waveform.pixelColor(x, row), colour);
    }
    int lit = 0;
    for (int y = 0; y < 256; ++y)
        lit += waveform.pixelColor(0, y) != QColor(Qt::black);
    // Three channels light three rows, while luma alone lights one. Composite decides when both
    // are on. This catches light in rows that the table does not list.
    QCOMPARE(lit, luminance && !composite ? 1 : 3);
}

void tst_NlImage::waveformParadeDrawsThreeStripsOfOneChannel()
{
    QImage source(90, 40, QImage::Format_RGB32);
    source.fill(QColor(200, 100, 50));
    const QImage waveform = Nl::renderWaveform(source, 100, 256, false, false, 20);
    QCOMPARE(waveform.size(), QSize(100, 256));
    // Each strip has its light in another row, so the brightest value of each channel is gathered
    // over the whole column.
    const auto channelsAt = [&waveform](int x) {
        int r = 0, g = 0, b = 0;
        for (int y = 0; y < 256; ++y) {
            const QColor c = waveform.pixelColor(x, y);
            r = qMax(r, c.red());
            g = qMax(g, c.green());
            b = qMax(b, c.blue());
        }
        return QColor(r, g, b);
    };
    // A strip is 100 / 3 = 33 columns wide, so red covers 0 to 32, green 33 to 65 and blue 66 to
    // 98. The first and last columns are probed to catch a strip that is shifted or too wide.
    for (int x : { 0, 16, 32 }) {
        QVERIFY(channelsAt(x).red() > 100);
        QCOMPARE(channelsAt(x).green() + channelsAt(x).blue(), 0);
    }
    for (int x : { 33, 65 }) {
        QVERIFY(channelsAt(x).green() > 100);
        QCOMPARE(channelsAt(x).red() + channelsAt(x).blue(), 0);
    }
    for (int x : { 66, 98 }) {
        QVERIFY(channelsAt(x).blue() > 100);
        QCOMPARE(channelsAt(x).red() + channelsAt(x).green(), 0);
    }
    // One column is left over by the division and stays black.
    QCOMPARE(channelsAt(99), QColor(Qt::black));
    // 40 pixels times the gain of 20 is far above 255, so the lines have full brightness.
    QCOMPARE(waveform.pixelColor(10, 255 - 200), QColor(255, 0, 0));
    QCOMPARE(waveform.pixelColor(40, 255 - 100), QColor(0, 255, 0));
    QCOMPARE(waveform.pixelColor(70, 255 - 50), QColor(0, 0, 255));
    // Row 155 belongs to the green level of 100 and must stay dark within the red strip.
    QCOMPARE(waveform.pixelColor(10, 255 - 100), QColor(Qt::black));
}

void tst_NlImage::waveformScalesItsColumnsSmoothly_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("shrink both ways") << QSize(70, 100);
    QTest::newRow("shrink across, grow down") << QSize(90, 400);
    QTest::newRow("grow both ways") << QSize(300, 333);
}

void tst_NlImage::waveformScalesItsColumnsSmoothly()
{
    // Drawn at the source's width and 256 rows, the waveform is the unscaled column
    // picture; at any other size it must look like that picture smoothly scaled.
    QFETCH(QSize, size);
    QImage source(160, 90, QImage::Format_RGB32);
    // The fixed seed gives the same picture in each run, so the measured difference does not
    // change from run to run.
    QRandomGenerator random(11);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x + int(random.bounded(40)), y * 2, int(random.bounded(256))));
    const QImage columns = Nl::renderWaveform(source, 160, 256, true, false, 20);
    const QImage expected
        = columns.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888);
    const QImage waveform = Nl::renderWaveform(source, size.width(), size.height(), true, false, 20);
    QCOMPARE(waveform.size(), size);
    // The difference relative to the light in the picture: a picture one column off gives 0.3 and more.
    double difference = 0;
    double light = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = waveform.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            light += qRed(b) + qGreen(b) + qBlue(b);
        }
    }
    // The two ways of scaling may round differently, so the limit allows some difference but stays
    // below what a shift by one column causes.
    QVERIFY2(difference / light < 0.2, qPrintable(QString::number(difference / light)));
}

void tst_NlImage::waveformOfNothingIsBlack()
{
    QImage frame(8, 8, QImage::Format_RGB32);
    frame.fill(Qt::white);
    // A zero width or height cannot be drawn, so a black picture of 10 x 10 comes back instead. An
    // empty source keeps the requested size, as checked below.
    QCOMPARE(Nl::renderWaveform(frame, 0, 50, false, false, 20).size(), QSize(10, 10));
    QCOMPARE(Nl::renderWaveform(frame, 50, 0, true, false, 20).pixelColor(5, 5), QColor(Qt::black));
    const QImage empty = Nl::renderWaveform(QImage(), 30, 20, true, false, 20);
    QCOMPARE(empty.size(), QSize(30, 20));
    QCOMPARE(empty.pixelColor(15, 10), QColor(Qt::black));
    // Two columns split into three strips give 2 / 3 = 0 columns each, so nothing is drawn. White
    // would have its line in row 0, the row looked at here.
    QCOMPARE(Nl::renderWaveform(frame, 2, 20, false, false, 20).pixelColor(1, 0), QColor(Qt::black));
}

void tst_NlImage::scopeFitTakesTheNearestPixelsWithinTheBox()
{
    // Each 4 x 4 block of a 16 x 8 frame has its own colour: fitting into 4
    // must take one pixel of every block, whichever the frame's format.
    QImage frame(16, 8, QImage::Format_RGB888);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            frame.setPixelColor(x, y, QColor(x / 4 * 60, y / 4 * 200, 30));
    const QImage fitted = Scopes::fitForScopes(frame, 4);
    QCOMPARE(fitted.size(), QSize(4, 2));
    // The RGB888 source comes back as RGB32, so code that uses the fitted picture can count on one
    // pixel layout here.
    QCOMPARE(fitted.format(), QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            QCOMPARE(fitted.pixelColor(x, y), QColor(x * 60, y * 200, 30));

    // A frame that already fits is not enlarged.
    QCOMPARE(Scopes::fitForScopes(frame, 800).size(), frame.size());
    // The longer side decides: 1920 becomes 800 and 1080 * 800 / 1920 = 450. The pixels are never
    // set because just the size is checked.
    QCOMPARE(Scopes::fitForScopes(QImage(1920, 1080, QImage::Format_ARGB32), 800).size(), QSize(800, 450));
    QVERIFY(Scopes::fitForScopes(QImage(), 800).isNull());
}

QTEST_MAIN(tst_NlImage)
#include "tst_nl_image.moc"
