// The picture plug-in below is registered at run time, like the program's
// own RAW plug-in.
#define QT_STATICPLUGIN

#include "base/globals.h"
#include "base/nl.h"
#include "base/ramdiskcache.h"
#include "preview/rampreviewworker.h"

#include <QDir>
#include <QFile>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWriteLocker>
#include <QtPlugin>

#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace {

// A picture whose decoding waits until the test lets it go, so that the
// worker stays inside one request.
QSemaphore heldPictureRelease;
// Shared by the plug-in's detection and the test that writes such a file. The extension plays no
// part in recognising it.
const QByteArray heldPictureMagic("HELDPICTURE");

// Answers with a fixed blue 800 x 600 picture, whatever follows the magic in the file, once the
// semaphore has a permit.
class HeldPictureHandler : public QImageIOHandler
{
public:
    // Peeking leaves the read position alone, so another handler can still examine the same device
    // from its start.
    bool canRead() const override { return device() && device()->peek(heldPictureMagic.size()) == heldPictureMagic; }
    bool read(QImage *image) override
    {
        // The semaphore starts at zero, so this blocks the calling thread until a release. One
        // release lets one read through.
        heldPictureRelease.acquire();
        *image = QImage(800, 600, QImage::Format_RGB32);
        image->fill(Qt::blue);
        return true;
    }
};

} // namespace

// Offers the held picture to Qt's image reading. Detection goes by content, so ordinary pictures
// pass by this plug-in and are decoded as usual.
class HeldImagePlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "data/heldimageplugin.json")

public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override
    {
        // Qt may ask by format name, without any data to look at, or with an empty format and a
        // device to probe. Any other format name gets no capabilities.
        if (format == "heldpicture")
            return CanRead;
        return format.isEmpty() && device && device->peek(heldPictureMagic.size()) == heldPictureMagic ? CanRead
                                                                                                       : Capabilities();
    }
    QImageIOHandler *create(QIODevice *device, const QByteArray &format) const override
    {
        // The caller takes ownership of the handler, as Qt's plug-in interface prescribes.
        auto *handler = new HeldPictureHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

// With QT_STATICPLUGIN, moc's code defines this function at the end of the file, so init() needs
// the declaration here. It stands outside the unnamed namespace to match that definition.
const QStaticPlugin qt_static_plugin_HeldImagePlugin();

namespace {

// Stands in for the preview item: records every call back and copies the
// published picture the way the item does.
class ItemRecorder : public QObject
{
    Q_OBJECT
public:
    // Has to be set before the first answer arrives, because finishedInThread() uses it unchecked.
    RamPreviewWorker *worker = nullptr;
    // Kept in order of arrival: a true shows that the worker began to load something, and a final
    // false that the request is over.
    QList<bool> cachings;
    QList<qreal> percents;
    QList<qreal> proportions;
    QList<QSize> sizes;
    QImage last;
    int finished = 0;

public slots:
    void setCaching(bool caching) { cachings << caching; }
    void setCacheUsedPercent(qreal percent) { percents << percent; }
    void setProportion(qreal proportion) { proportions << proportion; }
    void imageSizeChanged(int width, int height) { sizes << QSize(width, height); }
    void setCacheMaxInBytes(int) { }
    // Takes a deep copy under the result mutex, so later changes to the worker's picture can't
    // reach the recorded one. done() is emitted while the mutex is still held, so a directly
    // connected slot must not lock it again.
    void finishedInThread()
    {
        QMutexLocker locker(&worker->resultMutex());
        last = worker->result().copy();
        ++finished;
        emit done();
    }

signals:
    void done();
};

// One request with defaults that suit most tests. Both constructors are implicit, so a braced
// literal or a QString can be passed straight to ask(). With the 600 x 300 box an 800 x 600 source
// comes back as 400 x 300.
struct Ask
{
    Ask(const char *pictureName)
        : name(QString::fromUtf8(pictureName))
    { }
    Ask(const QString &pictureName)
        : name(pictureName)
    { }
    QString name;
    int folder = 1; // captured
    QSize image { 600, 300 };
    // Far larger than the pictures asked for here, so no crop to the view happens unless a test
    // sets a smaller one.
    QSize view { 12000, 12000 };
    // Zero fits the picture into the image size; a positive value scales the source directly, so
    // 0.5 turns 1920 x 1080 into 960 x 540.
    qreal scaleFactor = 0;
    bool force = false;
    bool postProcess = false;
    int policy = Nl::ScaleToFit;
    QVariantMap settings;
};

QImage filled(int width, int height, const QColor &colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Splits the text that travels with a picture. Fields 2 and 3 hold the width and height of the
// source, which is why callers take mid(2, 2).
QStringList storeText(const QImage &picture)
{
    return picture.text(QStringLiteral("store")).split(QLatin1Char(';'));
}

} // namespace

class tst_RamPreviewWorker : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, data rows included, so each starts with an empty project, a new
    // worker and empty memory.
    void init();
    void cleanup();
    void secondRequestIsServedFromMemoryWithoutTouchingTheDisk();
    void forcedRequestRebuildsTheEntry();
    void largeSourceIsKeptOnDiskAtTheBoxSizeAndReloadedWithItsSourceSize();
    void sourceAtTheBoxSizeGetsNoDiskCopy();
    void diskCopyOlderThanItsSourceIsNotUsed();
    void scaleAndCropFollowTheRequest_data();
    void scaleAndCropFollowTheRequest();
    void overflowingInsertionEmptiesTheWholeCache();
    void clearingANameAlsoDropsEveryFilteredEntry();
    void busyWorkerRefusesWithItsTexts();
    void sameNameInCapturedAndReferenceGivesTwoPictures();
    void missingOrDamagedOrOutsidePictureGivesNoPicture_data();
    void missingOrDamagedOrOutsidePictureGivesNoPicture();
    void postProcessedAndPlainVersionsAreCachedSideBySide();
    void answerComesWhileACleanupHoldsTheCacheAndTheCopyFollowsIt();
    void copyOfASourceReplacedBeforeItIsWrittenIsDropped();
    void destroyingTheWorkerDoesNotWaitForACleanupToEnd();

private:
    bool ask(const Ask &request);
    QString cacheFolder() const { return m_folders.content + "tmp/cache/"; }

    QTemporaryDir *m_dir = nullptr;
    RamPreviewFolders m_folders;
    QThread *m_thread = nullptr;
    RamPreviewWorker *m_worker = nullptr;
    ItemRecorder *m_item = nullptr;
};

void tst_RamPreviewWorker::init()
{
    // A static initialiser runs once per process, whereas init() runs for every test. Without it
    // the plug-in would be registered again each time.
    static const bool registered = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_HeldImagePlugin());
        return true;
    }();
    Q_UNUSED(registered);
    // Comes before the first queued request, whose arguments include RamPreviewFolders.
    RamPreviewWorker::registerTypes();
    Nl::setUseDiskCache(true);
    m_dir = new QTemporaryDir;
    const QString content = m_dir->path() + "/p_files/";
    m_folders = { content, content + "cap/", content + "ref/", content + "bg/" };
    for (const QString &folder : { m_folders.captured, m_folders.reference, m_folders.background })
        QVERIFY(QDir().mkpath(folder));
    m_item = new ItemRecorder;
    m_worker = new RamPreviewWorker;
    m_worker->setItem(m_item);
    m_item->worker = m_worker;
    m_thread = new QThread;
    // Item and worker know each other before the thread starts, so no request can run half
    // connected. The worker has no parent, which moveToThread() requires.
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

void tst_RamPreviewWorker::cleanup()
{
    // The thread must have ended before the worker is deleted from here, and the item goes after
    // the worker that calls it. A test may already have stopped the thread and taken the worker;
    // quitting again and deleting null do nothing.
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    delete m_thread;
    delete m_item;
    delete m_dir;
}

// Sends one request through the worker's event loop and returns once it is completely over, or
// false after a timeout. Because it is queued, calls queued earlier from the test, such as
// clearCache, run first.
bool tst_RamPreviewWorker::ask(const Ask &request)
{
    // The parameters travel by position, so the list has its full length and what isn't set below
    // stays 0.
    QList<int> params(RamPreviewWorker::ParamCount, 0);
    params[RamPreviewWorker::ParamViewWidth] = request.view.width();
    params[RamPreviewWorker::ParamViewHeight] = request.view.height();
    params[RamPreviewWorker::ParamPostProcess] = request.postProcess ? 1 : 0;
    params[RamPreviewWorker::ParamFolder] = request.folder;
    params[RamPreviewWorker::ParamImageWidth] = request.image.width();
    params[RamPreviewWorker::ParamImageHeight] = request.image.height();
    params[RamPreviewWorker::ParamForce] = request.force ? 1 : 0;
    params[RamPreviewWorker::ParamScalePolicy] = request.policy;
    // The spy must exist before the request is sent, or a quick answer could be missed.
    QSignalSpy done(m_item, &ItemRecorder::done);
    QMetaObject::invokeMethod(m_worker, "requestImage", Qt::QueuedConnection, Q_ARG(QString, request.name),
        Q_ARG(qreal, request.scaleFactor), Q_ARG(QList<int>, params), Q_ARG(QVariantMap, request.settings),
        Q_ARG(RamPreviewFolders, m_folders));
    // The worker ends every request with finishedInThread and then setCaching(false).
    const qsizetype cachings = m_item->cachings.size();
    // The picture alone isn't enough: the worker may still count as busy and would refuse the next
    // call. Waiting for a new, final false makes back-to-back calls of ask() possible.
    return done.wait(30000)
        && QTest::qWaitFor([&] { return m_item->cachings.size() > cachings && !m_item->cachings.last(); }, 30000);
}

void tst_RamPreviewWorker::secondRequestIsServedFromMemoryWithoutTouchingTheDisk()
{
    QVERIFY(filled(800, 600, Qt::red).save(m_folders.captured + "a.png"));
    QVERIFY(ask({ "a.png" }));
    QCOMPARE(m_item->last.size(), QSize(400, 300));
    // With the source gone, a right answer can come from memory alone.
    QVERIFY(QFile::remove(m_folders.captured + "a.png"));

    m_item->cachings.clear();
    QVERIFY(ask({ "a.png" }));
    QCOMPARE(m_item->last.pixel(10, 10), qRgb(255, 0, 0));
    QCOMPARE(m_item->cachings, QList<bool> { false }); // no caching phase: nothing was loaded
    QVERIFY(QDir(cacheFolder()).entryList(QDir::Files).isEmpty());
}

void tst_RamPreviewWorker::forcedRequestRebuildsTheEntry()
{
    QVERIFY(filled(800, 600, Qt::red).save(m_folders.captured + "a.png"));
    QVERIFY(ask({ "a.png" }));
    QVERIFY(filled(800, 600, Qt::blue).save(m_folders.captured + "a.png"));
    QVERIFY(ask({ "a.png" }));
    // Still red although the file is now blue: an ordinary request for a cached name does not
    // notice the change.
    QCOMPARE(m_item->last.pixel(10, 10), qRgb(255, 0, 0));
    Ask forced { "a.png" };
    forced.force = true;
    QVERIFY(ask(forced));
    QCOMPARE(m_item->last.pixel(10, 10), qRgb(0, 0, 255));
    QVERIFY(ask({ "a.png" }));
    QCOMPARE(m_item->last.pixel(10, 10), qRgb(0, 0, 255));
    // The forced request replaced the entry instead of adding a second one.
    QCOMPARE(m_worker->cachedCount(), 1);
}

void tst_RamPreviewWorker::largeSourceIsKeptOnDiskAtTheBoxSizeAndReloadedWithItsSourceSize()
{
    QVERIFY(filled(4000, 3000, Qt::darkCyan).save(m_folders.captured + "big.jpg", "JPG", 90));
    QVERIFY(ask({ "big.jpg" }));
    QCOMPARE(m_item->last.size(), QSize(400, 300));
    // The picture is 400 x 300, but its text keeps the size of the source.
    QCOMPARE(storeText(m_item->last).mid(2, 2), QStringList({ "4000", "3000" }));

    // The answer doesn't wait for the disk copy, so the folder can be checked only after this.
    m_worker->waitForDiskWrites();
    const QString copy = cacheFolder() + "cap_big.jpg_@4000x3000.jpg";
    QCOMPARE(QDir(cacheFolder()).entryList(QDir::Files), QStringList { "cap_big.jpg_@4000x3000.jpg" });
    // The copy is fitted into 1536 x 864: 864 / 3000 = 0.288, and 4000 x 0.288 = 1152. The source
    // size survives in the file name, from which the reload must recover 4000 x 3000.
    QCOMPARE(QImageReader(copy).size(), QSize(1152, 864));

    // Mark the copy so that the reload shows where it came from.
    QVERIFY(filled(1152, 864, Qt::yellow).save(copy, "JPG", 95));
    // An empty name clears the whole memory cache, so the next request has to go back to the disk.
    QMetaObject::invokeMethod(m_worker, "clearCache", Qt::QueuedConnection, Q_ARG(QString, QString()));
    QVERIFY(ask({ "big.jpg" }));
    const QColor shown = m_item->last.pixelColor(100, 100);
    QVERIFY2(shown.red() > 240 && shown.green() > 240 && shown.blue() < 20, qPrintable(shown.name()));
    QCOMPARE(storeText(m_item->last).mid(2, 2), QStringList({ "4000", "3000" }));
}

void tst_RamPreviewWorker::sourceAtTheBoxSizeGetsNoDiskCopy()
{
    // Exactly the size of the box, the limit at which a copy would save nothing in size.
    QVERIFY(filled(1536, 864, Qt::gray).save(m_folders.captured + "box.jpg"));
    QVERIFY(ask({ "box.jpg" }));
    QVERIFY(!m_item->last.isNull());
    QVERIFY(QDir(cacheFolder()).entryList(QDir::Files).isEmpty());
}

void tst_RamPreviewWorker::diskCopyOlderThanItsSourceIsNotUsed()
{
    const QString source = m_folders.captured + "big.jpg";
    QVERIFY(filled(3000, 2000, Qt::red).save(source, "JPG"));
    QVERIFY(ask({ "big.jpg" }));
    m_worker->waitForDiskWrites();
    // The frame is replaced (developed again): a newer file, other size.
    QVERIFY(filled(2000, 3000, Qt::blue).save(source, "JPG"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // A minute ahead makes the source clearly newer than the copy, however coarse the file
    // system's time stamps are.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();

    QMetaObject::invokeMethod(m_worker, "clearCache", Qt::QueuedConnection, Q_ARG(QString, QString()));
    QVERIFY(ask({ "big.jpg" }));
    QVERIFY(m_item->last.pixelColor(m_item->last.width() / 2, 100).blue() > 200);
    QCOMPARE(storeText(m_item->last).mid(2, 2), QStringList({ "2000", "3000" }));
    m_worker->waitForDiskWrites();
    // The copy named after the old size, 3000x2000, must be gone as well, not just ignored.
    QCOMPARE(QDir(cacheFolder()).entryList(QDir::Files), QStringList { "cap_big.jpg_@2000x3000.jpg" });
}

void tst_RamPreviewWorker::scaleAndCropFollowTheRequest_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<qreal>("scaleFactor");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("policy");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QString>("store");
    QTest::addColumn<bool>("proportionSent");
    // 1200 x 600 fits into 600 x 300 at 0.5, then the view cuts the width to 540. The text starts
    // with 540 / 1200 = 0.45 and 540 / 600 = 0.9.
    QTest::newRow("fit, then a centred crop to the view")
        << QSize(1200, 600) << 0.0 << QSize(540, 360) << int(Nl::ScaleToFit) << QSize(540, 300)
        << "0.45;0.9;1200;600;600;300" << true;
    // The height limits: 300 / 1080 is less than 600 / 1920. The width 533.3 becomes 533, and the
    // stored scale follows the whole pixels: 533 / 1920 = 0.277604.
    QTest::newRow("fit inside the image size") << QSize(1920, 1080) << 0.0 << QSize(12000, 12000) << int(Nl::ScaleToFit)
                                               << QSize(533, 300) << "0.277604;1;1920;1080;600;300" << true;
    // A scale factor overrides the image size, so the result may exceed 600 x 300.
    QTest::newRow("scale factor") << QSize(1920, 1080) << 0.5 << QSize(12000, 12000) << int(Nl::ScaleToFit)
                                  << QSize(960, 540) << "0.5;1;1920;1080;960;540" << true;
    // The narrow view still gives 0.9 in the text, but the picture keeps its full width and no
    // proportion is reported.
    QTest::newRow("by width: no crop") << QSize(1200, 600) << 0.0 << QSize(540, 360) << int(Nl::ScaleByWidth)
                                       << QSize(600, 300) << "0.5;0.9;1200;600;600;300" << false;
}

void tst_RamPreviewWorker::scaleAndCropFollowTheRequest()
{
    QFETCH(QSize, source);
    QFETCH(qreal, scaleFactor);
    QFETCH(QSize, view);
    QFETCH(int, policy);
    QFETCH(QSize, shown);
    QFETCH(QString, store);
    QFETCH(bool, proportionSent);
    QVERIFY(filled(source.width(), source.height(), Qt::green).save(m_folders.captured + "s.png"));
    Ask request { "s.png" };
    request.scaleFactor = scaleFactor;
    request.view = view;
    request.policy = policy;
    QVERIFY(ask(request));
    QCOMPARE(m_item->last.size(), shown);
    QCOMPARE(m_item->last.text("store"), store);
    QCOMPARE(!m_item->proportions.isEmpty(), proportionSent);
    // With a scale factor the worker decides the size, so it has to tell the item, once.
    if (scaleFactor > 0)
        QCOMPARE(m_item->sizes, QList<QSize> { QSize(960, 540) });
}

void tst_RamPreviewWorker::overflowingInsertionEmptiesTheWholeCache()
{
    // Each picture costs 400 x 300 x 3 = 360,000; room for two and a half.
    QMetaObject::invokeMethod(m_worker, "setCacheMax", Qt::QueuedConnection, Q_ARG(int, 900000), Q_ARG(bool, false));
    for (const QString name : { "1.png", "2.png", "3.png" })
        QVERIFY(filled(800, 600, Qt::red).save(m_folders.captured + name));
    QVERIFY(ask({ "1.png" }));
    QVERIFY(ask({ "2.png" }));
    // Two pictures take 720,000 of 900,000 bytes, which is 80 percent.
    QCOMPARE(m_item->percents.last(), 80.0);
    QVERIFY(ask({ "3.png" }));
    // The third would make 1,080,000. The cache drops to 0 first and then holds the new picture
    // alone, 40 percent. The first two reports, 40 and 80, are skipped.
    QCOMPARE(m_item->percents.mid(2), QList<qreal>({ 0.0, 40.0 }));
    QCOMPARE(m_worker->cachedCount(), 1);
    QVERIFY(m_worker->isCached("cap/3.png"));
}

void tst_RamPreviewWorker::clearingANameAlsoDropsEveryFilteredEntry()
{
    for (const QString name : { "a.png", "b.png" })
        QVERIFY(filled(800, 600, Qt::red).save(m_folders.captured + name));
    const QVariantMap settings { { "saturation", 0 } };
    QVERIFY(ask({ "a.png" }));
    QVERIFY(ask({ "b.png" }));
    Ask filtered { "b.png" };
    filtered.postProcess = true;
    filtered.settings = settings;
    QVERIFY(ask(filtered));
    // Plain a, plain b and filtered b.
    QCOMPARE(m_worker->cachedCount(), 3);

    QSignalSpy done(m_item, &ItemRecorder::done);
    QMetaObject::invokeMethod(m_worker, "clearCache", Qt::QueuedConnection,
        Q_ARG(QString, RamPreviewWorker::cacheKey(1, "a.png", false, {})));
    // Proves two things: the queued clear has run by now, and the plain entry of b survived it.
    QVERIFY(ask({ "b.png" })); // served after the clear, from memory
    QVERIFY(!m_worker->isCached("cap/a.png"));
    // The filtered entry belongs to b, yet clearing a dropped it too.
    QVERIFY(!m_worker->isCached(RamPreviewWorker::cacheKey(1, "b.png", true, settings)));
    QVERIFY(m_worker->isCached("cap/b.png"));
    QCOMPARE(m_worker->cachedCount(), 1);

    const int percents = int(m_item->percents.size());
    QMetaObject::invokeMethod(m_worker, "clearCache", Qt::QueuedConnection, Q_ARG(QString, QString()));
    QMetaObject::invokeMethod(m_worker, "clearCache", Qt::QueuedConnection, Q_ARG(QString, QString()));
    // Used as a marker in the queue: its answer comes after both clears, and a missing picture
    // adds no percentage of its own.
    QVERIFY(ask({ "missing.png" }));
    QCOMPARE(m_item->percents.mid(percents), QList<qreal> { 0.0 }); // the second clear found nothing to send
}

void tst_RamPreviewWorker::busyWorkerRefusesWithItsTexts()
{
    // The worker waits inside the request until the test lets the picture go.
    QFile held(m_folders.captured + "slow.jpg");
    QVERIFY(held.open(QIODevice::WriteOnly));
    held.write(heldPictureMagic);
    held.close();
    // A failed check returns from the test early. Without this release the worker would stay
    // blocked in read(), and cleanup() would wait for its thread for ever.
    auto release = qScopeGuard([] { heldPictureRelease.release(); });
    QSignalSpy done(m_item, &ItemRecorder::done);
    Ask slow { "slow.jpg" };
    // Built by hand because ask() would wait for an answer that can't come until the picture is
    // released.
    QList<int> params(RamPreviewWorker::ParamCount, 0);
    params[RamPreviewWorker::ParamFolder] = 1;
    params[RamPreviewWorker::ParamImageWidth] = 600;
    params[RamPreviewWorker::ParamImageHeight] = 300;
    params[RamPreviewWorker::ParamViewWidth] = 12000;
    params[RamPreviewWorker::ParamViewHeight] = 12000;
    QMetaObject::invokeMethod(m_worker, "requestImage", Qt::QueuedConnection, Q_ARG(QString, slow.name),
        Q_ARG(qreal, 0), Q_ARG(QList<int>, params), Q_ARG(QVariantMap, {}), Q_ARG(RamPreviewFolders, m_folders));
    // Loading has been announced, so the worker is now inside the request and stays there.
    QTRY_VERIFY_WITH_TIMEOUT(m_item->cachings.contains(true), 30000);

    QTest::ignoreMessage(QtDebugMsg, "-Cache is busy");
    // These three are called directly from the test's thread while the worker's own thread is
    // held. They must return at once with their message instead of waiting.
    m_worker->requestImage("other.jpg", 0, params, {}, m_folders);
    QTest::ignoreMessage(QtDebugMsg, "_Cache is busy");
    m_worker->clearCache(QString());
    QTest::ignoreMessage(QtDebugMsg, "Cannot set Cache Max, cache is busy");
    m_worker->setCacheMax(10, false);

    // Exactly one release may happen. A second would leave a permit behind, and a later held
    // picture would no longer wait.
    release.dismiss();
    heldPictureRelease.release();
    QVERIFY(done.wait(30000));
    // The refused request called nothing back; the one answer belongs to the held picture.
    QCOMPARE(done.size(), 1);
    // The refused limit of 10 left the default in place.
    QCOMPARE(m_worker->cacheMax(), qsizetype(CAPTURE_CACHE_MAX));
}

void tst_RamPreviewWorker::sameNameInCapturedAndReferenceGivesTwoPictures()
{
    QVERIFY(filled(2000, 1000, Qt::red).save(m_folders.captured + "x.jpg"));
    QVERIFY(filled(2000, 1000, Qt::green).save(m_folders.reference + "x.jpg"));
    Ask reference { "x.jpg" };
    // Folder 0 is the reference folder, 1 the captured one.
    reference.folder = 0;
    // The first pass decodes the sources. Both pictures have the same name and size, so a key or
    // file name without the folder would mix them up in either pass.
    for (int pass = 0; pass < 2; ++pass) {
        QVERIFY(ask({ "x.jpg" }));
        QVERIFY(m_item->last.pixelColor(50, 50).red() > 200);
        QVERIFY(ask(reference));
        QVERIFY(m_item->last.pixelColor(50, 50).green() > 200);
        QVERIFY(m_item->last.pixelColor(50, 50).red() < 50);
        // The second pass reads the two disk copies.
        m_worker->waitForDiskWrites();
        QMetaObject::invokeMethod(m_worker, "clearCache", Qt::QueuedConnection, Q_ARG(QString, QString()));
    }
    // The folder's prefix keeps the two copies apart.
    QCOMPARE(QDir(cacheFolder()).entryList(QDir::Files, QDir::Name),
        QStringList({ "cap_x.jpg_@2000x1000.jpg", "ref_x.jpg_@2000x1000.jpg" }));
}

void tst_RamPreviewWorker::missingOrDamagedOrOutsidePictureGivesNoPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "gone.png";
    QTest::newRow("damaged") << "damaged.jpg";
    // Climbs from the captured folder to the temporary directory, where the test does put a
    // secret.png. A refusal is therefore not just a missing file.
    QTest::newRow("outside the folder") << "../../secret.png";
    // Opened, it would hold the worker (and the program's exit) for ever.
    QTest::newRow("FIFO") << "pipe.jpg";
}

void tst_RamPreviewWorker::missingOrDamagedOrOutsidePictureGivesNoPicture()
{
    QFETCH(QString, name);
    QVERIFY(filled(800, 600, Qt::red).save(m_folders.captured + "good.png"));
    QVERIFY(filled(800, 600, Qt::blue).save(m_dir->path() + "/secret.png"));
    QFile damaged(m_folders.captured + "damaged.jpg");
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // Begins with a JPEG marker, so the file looks like a picture at first and fails in the
    // decoding.
    damaged.write(QByteArray("\xff\xd8\xff\xe0 not really a picture"));
    damaged.close();
    QCOMPARE(mkfifo(QFile::encodeName(m_folders.captured + "pipe.jpg").constData(), 0600), 0);

    // A good picture first, so that the null afterwards is a new answer and not the recorder's
    // initial state.
    QVERIFY(ask({ "good.png" }));
    QVERIFY(!m_item->last.isNull());
    // The message is required as well as silenced: the test fails if it doesn't appear.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^RamPreview: Failed to load image"));
    QVERIFY(ask({ name }));
    QVERIFY(m_item->last.isNull());
    QCOMPARE(m_item->cachings.last(), false);
    // The failure must not leave the worker busy or spoil the entry it already has.
    QVERIFY(ask({ "good.png" }));
    QVERIFY(!m_item->last.isNull());
}

void tst_RamPreviewWorker::postProcessedAndPlainVersionsAreCachedSideBySide()
{
    QVERIFY(filled(800, 600, QColor(160, 120, 120)).save(m_folders.captured + "a.png"));
    Ask grey { "a.png" };
    grey.postProcess = true;
    grey.settings = { { "saturation", 0 } };
    QVERIFY(ask(grey));
    const QColor processed = m_item->last.pixelColor(5, 5);
    // Saturation 0 gives grey, so red equals blue; the source has 160 and 120.
    QCOMPARE(processed.red(), processed.blue());
    QVERIFY(ask({ "a.png" }));
    QCOMPARE(m_item->last.pixelColor(5, 5), QColor(160, 120, 120));
    // Other settings are another picture, even before the old ones are cleared.
    grey.settings = { { "saturation", 100 } };
    QVERIFY(ask(grey));
    // The source itself has a saturation of about 64 (40 / 160 of 255), so a value above 100 shows
    // that the new settings were applied.
    QVERIFY(m_item->last.pixelColor(5, 5).hsvSaturation() > 100);
    // Grey, plain and saturated, as the settings are part of the key.
    QCOMPARE(m_worker->cachedCount(), 3);
}

void tst_RamPreviewWorker::answerComesWhileACleanupHoldsTheCacheAndTheCopyFollowsIt()
{
    QVERIFY(filled(2000, 1000, Qt::red).save(m_folders.captured + "big.jpg"));
    const QString copy = cacheFolder() + "cap_big.jpg_@2000x1000.jpg";
    // Plays the part of a clean-up by holding the write lock on the test's thread.
    QWriteLocker cleaning(&RamDiskCache::lock());
    QVERIFY(ask({ "big.jpg" }));
    QCOMPARE(m_item->last.size(), QSize(600, 300));
    // Only time passing can show that the copy waits for the clean-up: a short wait.
    QVERIFY(!QTest::qWaitFor([&] { return QFile::exists(copy); }, 500));
    // Has to come before the wait below, which would otherwise wait for a copy that needs this
    // very lock.
    cleaning.unlock();
    m_worker->waitForDiskWrites();
    // Here the width limits: 1536 / 2000 = 0.768, so the height is 768.
    QCOMPARE(QImageReader(copy).size(), QSize(1536, 768));
}

void tst_RamPreviewWorker::copyOfASourceReplacedBeforeItIsWrittenIsDropped()
{
    const QString source = m_folders.captured + "big.jpg";
    QVERIFY(filled(2000, 1000, Qt::red).save(source, "JPG"));
    {
        // The copy waits for the clean-up; meanwhile the frame is developed again.
        QWriteLocker cleaning(&RamDiskCache::lock());
        QVERIFY(ask({ "big.jpg" }));
        // The size is the same as before, so the copy's name would be too; only the newer time
        // tells that the red picture is out of date.
        QVERIFY(filled(2000, 1000, Qt::blue).save(source, "JPG"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    // The lock was released at the end of the block, so the pending copy has had its turn and must
    // have been given up.
    m_worker->waitForDiskWrites();
    QVERIFY(QDir(cacheFolder()).entryList(QDir::Files).isEmpty());

    QMetaObject::invokeMethod(m_worker, "clearCache", Qt::QueuedConnection, Q_ARG(QString, QString()));
    // Memory is empty and no copy exists, so this decodes the new source.
    QVERIFY(ask({ "big.jpg" }));
    QVERIFY(m_item->last.pixelColor(100, 100).blue() > 200);
}

void tst_RamPreviewWorker::destroyingTheWorkerDoesNotWaitForACleanupToEnd()
{
    for (const QString name : { "1.jpg", "2.jpg", "3.jpg" })
        QVERIFY(filled(2000, 1000, Qt::red).save(m_folders.captured + name));
    QWriteLocker cleaning(&RamDiskCache::lock());
    // The answers arrive despite the lock, while the copies of the three pictures can't be written
    // yet.
    for (const QString name : { "1.jpg", "2.jpg", "3.jpg" })
        QVERIFY(ask({ name }));
    // Ends the worker's thread first, so that the worker can be deleted from another one.
    m_thread->quit();
    m_thread->wait();
    std::atomic<bool> destroyed { false };
    // Deleting on a separate thread lets the test time out instead of hanging. The exchange leaves
    // m_worker null, so cleanup() doesn't delete it twice.
    std::thread destroyer([&destroyed, worker = std::exchange(m_worker, nullptr)] {
        delete worker;
        destroyed = true;
    });
    // Runs on a failed check too. The lock must go before the join, since a destructor stuck on it
    // would never finish, and a std::thread destroyed unjoined ends the program.
    const auto ending = qScopeGuard([&] {
        cleaning.unlock();
        destroyer.join();
    });
    // The write lock is still held here, so the destructor got through without it.
    QTRY_VERIFY_WITH_TIMEOUT(destroyed, 30000);
    // The waiting copies were dropped, not written.
    QVERIFY(QDir(cacheFolder()).entryList(QDir::Files).isEmpty());
}

// No window is needed, but the queued calls and the waits need the event loop of a core
// application.
QTEST_GUILESS_MAIN(tst_RamPreviewWorker)

#include "tst_rampreviewworker.moc"
