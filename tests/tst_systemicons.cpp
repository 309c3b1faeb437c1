/*
 * Checks which picture an image provider hands out for an id, first by calling it directly and
 * then through a QML engine. The sources are icons of the application style, a video snapshot held
 * in a global image, and a picture loaded from a path; an unknown id gives the fallback picture.
 * One magenta fallback is written to a temporary directory before the first test, and each test
 * builds its own provider on that path. The snapshot is state shared between tests, so it is
 * written under its mutex and replaced after each test.
 */
#include "base/globals.h"
#include "interface/systemiconsprovider.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSemaphore>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class tst_SystemIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void standardIdsGiveTheStyleIconAtTwiceTheRequestedSize_data();
    void standardIdsGiveTheStyleIconAtTwiceTheRequestedSize();
    void otherIdsGiveTheFallbackPicture_data();
    void otherIdsGiveTheFallbackPicture();
    void snapshotComesAtItsStoredSizeWhateverTheRequest();
    void busySnapshotGivesTheFallbackInsteadOfBlocking();
    void resourcePicturesFitTheRequestedSize_data();
    void resourcePicturesFitTheRequestedSize();
    void qmlReachesTheProviderAndSeesEachNewSnapshotWithCachingOff();

private:
    static void setSnapshot(const QImage &image);
    // Removes the directory when the test object is destroyed, so the fallback file exists for as
    // long as tests run.
    QTemporaryDir m_dir;
    QString m_fallbackPath;
    QImage m_fallback;
};

// PNG is lossless, so what a provider loads from the path can be compared pixel by pixel with
// m_fallback. No test requests 20 x 10, so that size alone tells the fallback from a rendered or
// scaled picture.
void tst_SystemIcons::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fallback = QImage(20, 10, QImage::Format_ARGB32);
    m_fallback.fill(Qt::magenta);
    m_fallbackPath = m_dir.filePath(QStringLiteral("noicon.png"));
    QVERIFY(m_fallback.save(m_fallbackPath));
}

void tst_SystemIcons::setSnapshot(const QImage &image)
{
    QMutexLocker lock(&videoSnapshotMutex);
    videoSnapshotImage = image;
}

// Qt Test calls this after each test function and each data row, so no test sees the snapshot of
// the one before it.
void tst_SystemIcons::cleanup()
{
    setSnapshot(QImage(10, 10, QImage::Format_ARGB32));
}

// A rendered side is twice the requested one, as in 24 to 48. An invalid size, which is what
// QSize() gives, leads to 64 x 64, and when one side is 0 the other is used for both: 16 x 0 gives
// 32 x 32.
void tst_SystemIcons::standardIdsGiveTheStyleIconAtTwiceTheRequestedSize_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("standardPixmap");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("rendered");

    const QList<std::pair<const char *, QStyle::StandardPixmap>> ids = {
        { "computericon", QStyle::SP_ComputerIcon },
        { "desktopicon", QStyle::SP_DesktopIcon },
        { "trashicon", QStyle::SP_TrashIcon },
        { "driveneticon", QStyle::SP_DriveNetIcon },
        { "drivehdicon", QStyle::SP_DriveHDIcon },
        { "diricon", QStyle::SP_DirIcon },
        { "fileicon", QStyle::SP_FileIcon },
    };
    for (const auto &[id, pixmap] : ids)
        QTest::newRow(id) << QString::fromLatin1(id) << int(pixmap) << QSize() << QSize(64, 64);
    QTest::newRow("diricon at 24 x 24") << "diricon" << int(QStyle::SP_DirIcon) << QSize(24, 24) << QSize(48, 48);
    QTest::newRow("diricon by width only") << "diricon" << int(QStyle::SP_DirIcon) << QSize(16, 0) << QSize(32, 32);
    QTest::newRow("fileicon by height only") << "fileicon" << int(QStyle::SP_FileIcon) << QSize(0, 20) << QSize(40, 40);
}

void tst_SystemIcons::standardIdsGiveTheStyleIconAtTwiceTheRequestedSize()
{
    QFETCH(QString, id);
    QFETCH(int, standardPixmap);
    QFETCH(QSize, requested);
    QFETCH(QSize, rendered);

    SystemIconsProvider provider(m_fallbackPath);
    QSize size;
    const QPixmap pixmap = provider.requestPixmap(id, &size, requested);
    const QPixmap expected = QApplication::style()
                                 ->standardIcon(QStyle::StandardPixmap(standardPixmap))
                                 .pixmap(rendered, 1.0, QIcon::Normal, QIcon::Off);
    // Two null pixmaps would compare as equal, so a style without this icon has to fail here.
    QVERIFY(!expected.isNull());
    QCOMPARE(size, pixmap.size());
    QCOMPARE(pixmap.size(), expected.size());
    // QIcon may return a pixmap smaller than asked for but does not enlarge one, so the rendered
    // size is only an upper limit.
    QVERIFY(pixmap.width() <= rendered.width() && pixmap.height() <= rendered.height());
    QCOMPARE(pixmap.toImage(), expected.toImage());

    // The second request is served from the icon the first one filled.
    QCOMPARE(provider.requestPixmap(id, &size, requested).toImage(), expected.toImage());
}

// Ids are matched with their letter case, so "DirIcon" is as unknown as "cameraicon".
void tst_SystemIcons::otherIdsGiveTheFallbackPicture_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("letter case differs") << "DirIcon";
    QTest::newRow("unknown") << "cameraicon";
    QTest::newRow("empty") << "";
}

void tst_SystemIcons::otherIdsGiveTheFallbackPicture()
{
    QFETCH(QString, id);
    SystemIconsProvider provider(m_fallbackPath);
    QSize size;
    const QPixmap pixmap = provider.requestPixmap(id, &size, QSize(24, 24));
    // The fallback keeps its own 20 x 10 although 24 x 24 was requested.
    QCOMPARE(size, m_fallback.size());
    // Image equality takes the pixel format into account, and a pixmap may have changed it, so the
    // format is brought back to that of m_fallback first.
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), m_fallback);
}

void tst_SystemIcons::snapshotComesAtItsStoredSizeWhateverTheRequest()
{
    QImage snapshot(thumbSize, QImage::Format_ARGB32);
    snapshot.fill(QColor(10, 200, 30));
    setSnapshot(snapshot);

    SystemIconsProvider provider(m_fallbackPath);
    QSize size;
    const QPixmap pixmap = provider.requestPixmap(SystemIconsProvider::videoSnapshotId, &size, QSize(24, 24));
    QCOMPARE(size, thumbSize);
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), snapshot);
}

// The snapshot itself is valid here, so only the mutex held by the other thread can lead to the
// fallback. A provider that waited for the mutex would hang this test, because the thread lets go
// only after requestPixmap has returned.
void tst_SystemIcons::busySnapshotGivesTheFallbackInsteadOfBlocking()
{
    setSnapshot(QImage(thumbSize, QImage::Format_ARGB32));
    QSemaphore held;
    QSemaphore release;
    QScopedPointer<QThread> player(QThread::create([&] {
        QMutexLocker lock(&videoSnapshotMutex);
        held.release();
        release.acquire();
    }));
    player->start();
    // Wait until the thread really owns the mutex; without this the request could come first and
    // get the snapshot.
    held.acquire();

    SystemIconsProvider provider(m_fallbackPath);
    QSize size;
    const QPixmap pixmap = provider.requestPixmap(SystemIconsProvider::videoSnapshotId, &size, QSize());
    // Let the thread finish before anything is compared: a failed comparison returns at once and
    // would destroy the semaphores and the QThread while the thread still runs.
    release.release();
    QVERIFY(player->wait());
    QCOMPARE(size, m_fallback.size());
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), m_fallback);
}

void tst_SystemIcons::resourcePicturesFitTheRequestedSize_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    // The picture is 480 x 300.
    QTest::newRow("no size: as loaded") << QSize(-1, -1) << QSize(480, 300);
    QTest::newRow("zero size: as loaded") << QSize(0, 0) << QSize(480, 300);
    // 300 * 100 / 480 is 62.5, which is expected as 62 when fitted into a box but as 63 when only
    // the width is given.
    QTest::newRow("fits the box") << QSize(100, 100) << QSize(100, 62);
    QTest::newRow("by width only") << QSize(100, 0) << QSize(100, 63);
    QTest::newRow("by height only") << QSize(0, 50) << QSize(80, 50);
}

void tst_SystemIcons::resourcePicturesFitTheRequestedSize()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);

    SystemIconsProvider provider(m_fallbackPath);
    QSize size;
    const QImage image = provider.requestImage(QStringLiteral("images/dravik/splash_96.png"), &size, requested);
    QCOMPARE(image.size(), expected);
    QCOMPARE(size, expected);
}

void tst_SystemIcons::qmlReachesTheProviderAndSeesEachNewSnapshotWithCachingOff()
{
    QQmlEngine engine;
    // The engine takes ownership of the provider, so it is not deleted here.
    engine.addImageProvider(SystemIconsProvider::providerId, new SystemIconsProvider(m_fallbackPath));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "Item {\n"
                      "  property alias folder: folder\n"
                      "  property alias snapshot: snapshot\n"
                      "  Image { id: folder; source: 'image://systemicons/diricon'; sourceSize: Qt.size(24, 24) }\n"
                      "  Image { id: snapshot; cache: false }\n"
                      "}\n",
        QUrl());
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *folder = root->property("folder").value<QQuickItem *>();
    auto *snapshot = root->property("snapshot").value<QQuickItem *>();
    // Status 1 is Image.Ready. Loading may finish later, so the event loop is run until then, for
    // at most 30 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(folder->property("status").toInt(), 1, 30000);
    QCOMPARE(folder->implicitWidth(), 48.0);

    const QUrl source(QStringLiteral("image://systemicons/videoimportstart"));
    for (const QSize frame : { QSize(90, 60), QSize(80, 45) }) {
        setSnapshot(QImage(frame, QImage::Format_ARGB32));
        // Setting a source equal to the current one does nothing, so it is cleared first to make
        // the second round load again. The two frames differ in width, 90 and 80, which shows
        // whether the new one arrived.
        snapshot->setProperty("source", QUrl());
        snapshot->setProperty("source", source);
        QTRY_COMPARE_WITH_TIMEOUT(snapshot->property("status").toInt(), 1, 30000);
        QCOMPARE(snapshot->implicitWidth(), qreal(frame.width()));
    }
}

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// below it.
QTEST_MAIN(tst_SystemIcons)
#include "tst_systemicons.moc"
