#include "base/globals.h"
#include "preview/rampreview.h"
#include "preview/rampreviewworker.h"

#include <QDir>
#include <QMutex>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sched.h>

namespace {

constexpr int waitMs = 30000;

QImage filled(int width, int height, const QColor &colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The request timer on a clock the test moves: a request goes out when the
// clock reaches its deadline, never by itself.
class DrivenRamPreview : public RamPreview
{
public:
    void advance(int ms)
    {
        m_now += ms;
        if (m_deadline >= 0 && m_now >= m_deadline) {
            m_deadline = -1;
            actuallyRequestImage();
        }
    }
    // -1 while no request waits.
    int waiting() const { return requestTimerRemaining(); }

protected:
    void startRequestTimer(int delay) override { m_deadline = m_now + delay; }
    int requestTimerRemaining() const override { return m_deadline < 0 ? -1 : int(m_deadline - m_now); }

private:
    qint64 m_now = 0;
    qint64 m_deadline = -1;
};

QImage painted(RamPreview &item)
{
    QImage canvas(int(item.width()), int(item.height()), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    item.paint(&painter);
    return canvas;
}

} // namespace

class tst_RamPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstRequestIsSentOneSecondAfterTheThreadStarts();
    void burstOfChangesGivesOneRequest();
    void settingsWrittenDuringAPendingRequestAreShown();
    void frameChangedDuringARequestIsShown();
    void frameChangedWhileTheWorkerCachesIsShown();
    void missedHandOverLockDoesNotBlockLaterUpdates();
    void mirroringFlipsThePictureInsideTheItem();
    void colouredFrameMarksAMissingPicture_data();
    void colouredFrameMarksAMissingPicture();
    void maskColourKeepsAlpha100AndPointSizeGivesTheRadius();
    void aHiddenLayersWorkerStillWorksOnABusyMachine();

private:
    // Turns the event loop, and moves the clock past each request that
    // waits for nothing more than its turn, until the condition holds.
    static bool settle(DrivenRamPreview &item, const std::function<bool()> &condition);
    // Shows name and waits for its picture.
    static bool show(DrivenRamPreview &item, const QString &name);

    QTemporaryDir *m_dir = nullptr;
};

void tst_RamPreview::init()
{
    m_dir = new QTemporaryDir;
    projectContentDirPath = m_dir->path() + "/p_files/";
    projectCapDirPath = projectContentDirPath + "cap/";
    projectRefDirPath = projectContentDirPath + "ref/";
    projectBgDirPath = projectContentDirPath + "bg/";
    QVERIFY(QDir().mkpath(projectCapDirPath));
    QImage halves(400, 200, QImage::Format_RGB32);
    halves.fill(Qt::red);
    QPainter(&halves).fillRect(200, 0, 200, 200, Qt::blue);
    QVERIFY(halves.save(projectCapDirPath + "halves.png"));
    QVERIFY(filled(400, 200, Qt::green).save(projectCapDirPath + "green.png"));
    QVERIFY(filled(400, 200, QColor(160, 120, 120)).save(projectCapDirPath + "pink.png"));
}

void tst_RamPreview::cleanup()
{
    delete m_dir;
}

bool tst_RamPreview::settle(DrivenRamPreview &item, const std::function<bool()> &condition)
{
    return QTest::qWaitFor(
        [&] {
            if (item.waiting() == 0)
                item.advance(0);
            return condition();
        },
        waitMs);
}

bool tst_RamPreview::show(DrivenRamPreview &item, const QString &name)
{
    QSignalSpy arrived(&item, &RamPreview::newPicRendered);
    item.setImageName(name);
    // The first request starts the worker's thread, which asks a second later.
    return settle(item, [&] {
        if (item.waiting() > 0)
            item.advance(item.waiting());
        return !arrived.isEmpty();
    });
}

void tst_RamPreview::firstRequestIsSentOneSecondAfterTheThreadStarts()
{
    DrivenRamPreview item;
    item.setPlayingCaptured(true);
    item.setImageWidth(400);
    item.setImageHeight(200);
    QSignalSpy arrived(&item, &RamPreview::newPicRendered);
    item.setImageName("halves.png");
    QCOMPARE(item.waiting(), 0);
    item.advance(0);
    // The thread has started once its request waits.
    QTRY_VERIFY_WITH_TIMEOUT(item.waiting() >= 0, waitMs);
    QCOMPARE(item.waiting(), 1000);
    item.advance(999);
    QCOMPARE(item.requestCount(), 0);
    item.advance(1);
    QCOMPARE(item.requestCount(), 1);
    QVERIFY(arrived.wait(waitMs));
    QCOMPARE(item.shownPicture().size(), QSize(400, 200));
    QCOMPARE(item.size(), QSizeF(400, 200));
    QCOMPARE(item.sourceImageWidth(), 400);
}

void tst_RamPreview::burstOfChangesGivesOneRequest()
{
    DrivenRamPreview item;
    item.setPlayingCaptured(true);
    QVERIFY(show(item, "halves.png"));
    const int before = item.requestCount();
    // The first change sets the deadline; the later ones keep it.
    item.setPostProcessing(1);
    item.advance(200);
    item.setPostProcessing(2);
    item.advance(200);
    item.setPostProcessing(0);
    item.advance(399);
    QCOMPARE(item.requestCount(), before);
    item.advance(1);
    QCOMPARE(item.requestCount(), before + 1);
    item.advance(5000);
    QCOMPARE(item.requestCount(), before + 1);
}

void tst_RamPreview::settingsWrittenDuringAPendingRequestAreShown()
{
    DrivenRamPreview item;
    item.setPlayingCaptured(true);
    item.setPostProcessing(2);
    QVERIFY(show(item, "pink.png"));
    // A slider drag: the first step starts the wait, the last one must win.
    item.setSettings({ { "saturation", 0 } });
    item.advance(100);
    item.setSettings({ { "saturation", 100 } });
    item.advance(1000);
    QVERIFY(settle(item, [&] { return item.shownPicture().pixelColor(5, 5).hsvSaturation() > 100; }));
    QCOMPARE(item.settings().value("saturation").toInt(), 100);
}

void tst_RamPreview::frameChangedDuringARequestIsShown()
{
    DrivenRamPreview item;
    item.setPlayingCaptured(true);
    QVERIFY(show(item, "halves.png"));
    const int before = item.requestCount();
    item.setImageName("pink.png");
    item.advance(0);
    QCOMPARE(item.requestCount(), before + 1); // in flight now
    item.setImageName("green.png");
    QVERIFY(settle(item, [&] { return item.shownPicture().pixel(5, 5) == qRgb(0, 255, 0); }));
}

// The worker tells it caches a picture before it answers for it: a frame
// chosen in between waits for that answer instead of getting lost.
void tst_RamPreview::frameChangedWhileTheWorkerCachesIsShown()
{
    DrivenRamPreview item;
    item.setPlayingCaptured(true);
    QVERIFY(show(item, "halves.png"));
    const int before = item.requestCount();
    item.setCaching(true);
    item.setImageName("green.png");
    item.advance(0);
    QCOMPARE(item.requestCount(), before);
    item.finishedInThread();
    QVERIFY(settle(item, [&] { return item.shownPicture().pixel(5, 5) == qRgb(0, 255, 0); }));
    QCOMPARE(item.requestCount(), before + 1);
}

void tst_RamPreview::missedHandOverLockDoesNotBlockLaterUpdates()
{
    DrivenRamPreview item;
    item.setPlayingCaptured(true);
    QVERIFY(show(item, "green.png"));
    QVERIFY(show(item, "halves.png"));
    // Both sides miss the hand-over lock while the test holds it.
    QMutex &handOver = item.worker()->resultMutex();
    handOver.lock();
    const int before = item.requestCount();
    item.setImageName("green.png");
    item.advance(0);
    QCOMPARE(item.requestCount(), before + 1);
    // The answer came without its picture: the item asks again.
    QTRY_COMPARE_WITH_TIMEOUT(item.waiting(), 0, waitMs);
    handOver.unlock();
    QVERIFY(settle(item, [&] { return item.shownPicture().pixel(5, 5) == qRgb(0, 255, 0); }));
    // Later changes still lead to requests.
    const int after = item.requestCount();
    item.setPostProcessing(2);
    item.advance(item.waiting());
    QCOMPARE(item.requestCount(), after + 1);
}

void tst_RamPreview::mirroringFlipsThePictureInsideTheItem()
{
    DrivenRamPreview item;
    item.setPlayingCaptured(true);
    item.setImageWidth(400);
    item.setImageHeight(200);
    QVERIFY(show(item, "halves.png"));
    QImage plain = painted(item);
    QCOMPARE(plain.pixel(20, 100), qRgb(255, 0, 0));
    QCOMPARE(plain.pixel(380, 100), qRgb(0, 0, 255));
    const int requests = item.requestCount();
    item.setMirrored(true);
    const QImage flipped = painted(item);
    QCOMPARE(flipped.size(), QSize(400, 200));
    QCOMPARE(flipped.pixel(20, 100), qRgb(0, 0, 255));
    QCOMPARE(flipped.pixel(380, 100), qRgb(255, 0, 0));
    // Mirroring needs no new picture: no request waits.
    QCOMPARE(item.waiting(), -1);
    QCOMPARE(item.requestCount(), requests);
}

void tst_RamPreview::colouredFrameMarksAMissingPicture_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("nameJustCleared");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("red, connected") << QColor("#e24040") << true << false << true;
    QTest::newRow("white draws nothing") << QColor(Qt::white) << true << false << false;
    QTest::newRow("source not connected") << QColor("#e24040") << false << false << false;
    QTest::newRow("right after the name was cleared") << QColor("#e24040") << true << true << false;
}

void tst_RamPreview::colouredFrameMarksAMissingPicture()
{
    QFETCH(QColor, colour);
    QFETCH(bool, connected);
    QFETCH(bool, nameJustCleared);
    QFETCH(bool, drawn);
    DrivenRamPreview item;
    item.setPlayingCaptured(true);
    item.setColor(colour);
    item.setSourceConnected(connected);
    if (nameJustCleared) {
        QVERIFY(show(item, "halves.png"));
        item.setImageName(QString());
        QVERIFY(item.shownPicture().isNull());
    }
    const QImage canvas = painted(item);
    const QSize size = canvas.size();
    QCOMPARE(canvas.pixel(size.width() / 2, size.height() / 2), qRgba(0, 0, 0, 0));
    QCOMPARE(canvas.pixel(5, 5), qRgba(0, 0, 0, 0));
    const QRgb expected = drawn ? colour.rgb() : qRgba(0, 0, 0, 0);
    QCOMPARE(canvas.pixel(12, size.height() / 2), expected);
    QCOMPARE(canvas.pixel(size.width() / 2, size.height() - 12), expected);
}

void tst_RamPreview::maskColourKeepsAlpha100AndPointSizeGivesTheRadius()
{
    RamPreview item;
    item.setMaskColor(QColor(255, 0, 0));
    QCOMPARE(item.maskColor(), QColor(255, 0, 0, 100));
    item.setDrawablePointSize(7);
    QCOMPARE(item.drawablePointSize(), 7);
    QSignalSpy pressed(&item, &RamPreview::mousePressed);
    item.evokeMousePressEvent(1, 3, 4);
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.first().first().toPoint(), QPoint(3, 4));
}

// A hidden layer yields to the shown one, but never so far that a busy
// machine gives its worker no time at all (Linux's SCHED_IDLE, which is what
// Qt's idle priority is there): its picture would never end, and destroying
// the item waits for it.
void tst_RamPreview::aHiddenLayersWorkerStillWorksOnABusyMachine()
{
    DrivenRamPreview item;
    item.setPlayingCaptured(true);
    QVERIFY(show(item, "green.png"));
    item.setRunning(false);
    int policy = -1;
    QVERIFY(QMetaObject::invokeMethod(
        item.worker(), [&policy] { policy = sched_getscheduler(0); }, Qt::BlockingQueuedConnection));
    QVERIFY2(policy != SCHED_IDLE, "the hidden layer's worker runs only on an idle machine");
    QVERIFY(show(item, "halves.png"));
}

QTEST_MAIN(tst_RamPreview)

#include "tst_rampreview.moc"
