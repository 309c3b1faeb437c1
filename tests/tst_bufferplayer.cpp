/*
 * Drives BufferPlayer through shared state instead of through its own setters alone. A picture
 * goes into a global buffer under its mutex, a global notifier announces it, and the player reacts
 * inside that call, so assertions can follow at once. Scope players also write the size and
 * settings they want into ScopeParams, which the next rendering reads, so a change needs further
 * turns before it comes back as a picture. Each test starts from buffers reset by init() and a
 * fresh window; the notifiers last for the whole run. The last tests load the QML windows, and the
 * final one lets a real capture thread do the feeding.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/notifyer.h"
#include "base/scopes.h"
#include "base/settingsstore.h"
#include "capture/framesource.h"
#include "capture/webcamwindow.h"
#include "interface/contextvalues.h"
#include "preview/bufferplayer.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/subwindow.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The scope player fed through the real shared buffers and notifiers, as the
// capture thread and the live picture feed it. The watchdog's beats are
// called directly, so no assertion waits on the clock.
class tst_BufferPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aNewFullFramePlayerTakesTheSizeOfItsFirstFrame();
    void aPausedPlayerKeepsTakingFramesButShowsNothing();
    void theWatchdogMarksAStalledPlayerNotConnectedUntilPicturesReturn_data();
    void theWatchdogMarksAStalledPlayerNotConnectedUntilPicturesReturn();
    void rotateShowsThePictureUpsideDownInPlace();
    void greyAndBlendShowTheOneSetLast_data();
    void greyAndBlendShowTheOneSetLast();
    void waveformSettingsReachTheScopeParameters_data();
    void waveformSettingsReachTheScopeParameters();
    void eachScopePlayerTakesOnlyItsOwnTurn();
    void aBusyScopeBufferKeepsThePictureAndStillCountsAsLive();
    void theVectorscopeWaitsForAReportedSizeAndTakesItsTargetsOnlyWhenTheyMayHaveMoved();
    void aVectorscopeRenderedForTheOtherPlayersSizeKeepsItsPlotInPlace();
    void theVectorscopeViewPutsEachTargetOnItsColourAndRebuildsThemOnlyWhenTheyChange();
    void theScopesWindowShowsEachWaveformModeAndTheVectorscopeOfAPhotograph();
    void theScopesAndTheMainViewFollowTheLiveTestCamera();

private:
    // What the capture thread does on every fourth frame: render both scope
    // pictures for the size and settings the players reported, swap them in
    // and announce them.
    static void produceScopes(const QImage &frame);
    BufferPlayer *makePlayer(int mode, const QSize &size = QSize());
    static void publishFrame(const QImage &picture, const QSize &fullSize);
    static void notifyPreview(int index);
    QImage shown(const BufferPlayer *player);

    // Owns the players made by makePlayer() too, as children of its content item, so a player
    // pointer is good only until cleanup().
    std::unique_ptr<QQuickWindow> m_window;
};

namespace {

// The background, a colour that none of the test pictures use: finding it inside a player's area
// means that the player painted nothing there.
const QColor windowColour(50, 50, 50);

QImage filled(const QSize &size, const QColor &colour)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// Red, green, blue and white quarters, clockwise from the top left.
QImage quarters(const QSize &size)
{
    // The white fill stays visible only at the bottom right; red is top left, green top right and
    // blue bottom left. As all four differ, a half turn can be told from a mirroring: the turn
    // puts white at the top left, a horizontal flip would put green there and a vertical one blue.
    QImage picture = filled(size, Qt::white);
    QPainter painter(&picture);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, w, h, Qt::green);
    painter.fillRect(0, h, w, h, Qt::blue);
    return picture;
}

// Repeater delegates are items of the view, not children of it.
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    // Walks the visual tree depth first and also looks below a match, so nested items of the same
    // name are found. The root itself is not tested.
    QList<QQuickItem *> found;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        found += itemsNamed(child, name);
    }
    return found;
}

} // namespace

void tst_BufferPlayer::initTestCase()
{
    // The notifiers must exist before any player is made or any frame announced, and they are
    // shared by all the tests, so their state, such as the preview index, carries over from one
    // test to the next.
    createSharedNotifyers();
    // Only the main window's secondary windows are wanted here. Without the
    // device-list module its own scene stays unloaded, and with it the
    // pictures Qt keeps in its store past the end, which the leak check's
    // quick stack walk cannot match to their suppressions.
    qunsetenv("QML_IMPORT_PATH");
}

void tst_BufferPlayer::cleanupTestCase()
{
    destroySharedNotifyers();
}

void tst_BufferPlayer::init()
{
    // Large enough for every player placed in it: the largest, 600 x 600 at (20, 30), ends at
    // (620, 630). grabWindow() needs a window that can render, hence the wait until it is exposed.
    m_window = std::make_unique<QQuickWindow>();
    m_window->setColor(windowColour);
    m_window->resize(800, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QMutexLocker live(&liveFrameMutex);
    QMutexLocker preview(&previewMutex);
    // The buffers start with a small black picture, not a null one, because a null picture means
    // that the source has stopped.
    liveFrameImage = filled(QSize(10, 10), Qt::black);
    liveFrameSize = {};
    previewImage = filled(QSize(10, 10), Qt::black);
    previewImage2 = filled(QSize(10, 10), Qt::black);
    previewDataMap.clear();
    // Parameters left by an earlier test would count as a size already reported, and the
    // vectorscope would then take its first picture one turn early.
    ScopeParams = ScopeParameters();
    vectorscopeDataPending = true;
}

void tst_BufferPlayer::cleanup()
{
    // Destroys the window and with it the test's players, before the next init() touches the
    // buffers.
    m_window.reset();
}

BufferPlayer *tst_BufferPlayer::makePlayer(int mode, const QSize &size)
{
    auto *player = new BufferPlayer(m_window->contentItem());
    player->setPosition(QPointF(20, 30));
    // The default QSize() is invalid, so a player made without a size keeps its built-in one, 540
    // x 360 as the first test expects.
    if (size.isValid())
        player->setSize(QSizeF(size));
    player->setMode(mode);
    return player;
}

void tst_BufferPlayer::publishFrame(const QImage &picture, const QSize &fullSize)
{
    {
        // The lock ends with this block, before the announcement: players exchange pictures with
        // the buffer inside notify(), on this same thread, and must not find the mutex still held
        // here.
        QMutexLocker lock(&liveFrameMutex);
        liveFrameImage = picture;
        // Height comes first in this type: a full size of 1280 x 800 is stored as { 800, 1280 }.
        liveFrameSize = { fullSize.height(), fullSize.width() };
    }
    liveFrameNotifyer->notify();
}

// The notifier alternates its index; a pair is spent when the wanted one is not next.
void tst_BufferPlayer::notifyPreview(int index)
{
    // index() tells which index was announced last. If 0 is wanted and 0 was last, the first
    // notify() announces 1 and the second 0; if 1 was last, a single notify() is enough. A player
    // of the other kind may therefore get a turn of its own along the way.
    if (previewNotifyer->index() == index)
        previewNotifyer->notify();
    previewNotifyer->notify();
}

QImage tst_BufferPlayer::shown(const BufferPlayer *player)
{
    // Maps the item's area to the window and cuts it out of a grab, so pixel positions in the
    // result are relative to the player's top left corner. The grab also renders the window, which
    // is what makes a picture count as shown for the watchdog.
    const QRect area = player->mapRectToScene(QRectF(0, 0, player->width(), player->height())).toRect();
    return m_window->grabWindow().copy(area).convertToFormat(QImage::Format_RGB32);
}

void tst_BufferPlayer::aNewFullFramePlayerTakesTheSizeOfItsFirstFrame()
{
    BufferPlayer *player = makePlayer(Nl::FullScaleImage);
    QCOMPARE(player->width(), 540.0);
    QCOMPARE(player->height(), 360.0);
    QVERIFY(!player->connected());
    QSignalSpy connected(player, &BufferPlayer::connectedChanged);
    QSignalSpy coordWidth(player, &BufferPlayer::coordSystemWidthChanged);

    // The picture and the full frame differ in size on purpose: the item must follow the picture,
    // 320 x 200, while the coordinate system follows the full frame, 1280 x 800.
    publishFrame(filled(QSize(320, 200), Qt::red), QSize(1280, 800));
    QCOMPARE(player->size(), QSizeF(320, 200));
    QCOMPARE(player->coordSystemWidth(), 1280);
    QCOMPARE(player->coordSystemHeight(), 800);
    QVERIFY(player->connected());
    QCOMPARE(connected.size(), 1);
    QCOMPARE(coordWidth.size(), 1);
    QCOMPARE(shown(player).pixelColor(160, 100), QColor(Qt::red));
    // The frame announced twice (the live view took two announcements in a
    // row): the buffer never held a null picture, so nothing is lost.
    liveFrameNotifyer->notify();
    QVERIFY(player->connected());
    QCOMPARE(liveFrameImage.pixelColor(0, 0), QColor(Qt::red));

    // The next frame of the same size changes nothing but the picture; the
    // pictures change hands, the buffer keeping the player's previous one.
    publishFrame(filled(QSize(320, 200), Qt::blue), QSize(1280, 800));
    QCOMPARE(connected.size(), 1);
    QCOMPARE(coordWidth.size(), 1);
    QCOMPARE(shown(player).pixelColor(160, 100), QColor(Qt::blue));
    QCOMPARE(liveFrameImage.pixelColor(0, 0), QColor(Qt::red));

    // A null frame: nothing arrives any more.
    publishFrame(QImage(), QSize(1280, 800));
    QVERIFY(!player->connected());
    // Two changes in all: to connected with the first frame and back with the null one. The frames
    // in between raised no signal.
    QCOMPARE(connected.size(), 2);
}

void tst_BufferPlayer::aPausedPlayerKeepsTakingFramesButShowsNothing()
{
    BufferPlayer *player = makePlayer(Nl::FullScaleImage);
    publishFrame(filled(QSize(200, 100), Qt::red), QSize(200, 100));
    QCOMPARE(shown(player).pixelColor(100, 50), QColor(Qt::red));

    player->setPaused(true);
    publishFrame(filled(QSize(200, 150), Qt::blue), QSize(1920, 1080));
    // A paused player goes on following the stream: item size, coordinate system and held picture
    // are all updated, and only the painting stops.
    QCOMPARE(player->size(), QSizeF(200, 150));
    QCOMPARE(player->coordSystemWidth(), 1920);
    QCOMPARE(player->picture().pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(shown(player).pixelColor(100, 75), windowColour);

    player->setPaused(false);
    // No frame is published after the pause, so the blue that appears is the picture taken while
    // paused.
    player->updateScreen();
    QCOMPARE(shown(player).pixelColor(100, 75), QColor(Qt::blue));
}

void tst_BufferPlayer::theWatchdogMarksAStalledPlayerNotConnectedUntilPicturesReturn_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("playing") << false;
    QTest::newRow("paused") << true;
}

void tst_BufferPlayer::theWatchdogMarksAStalledPlayerNotConnectedUntilPicturesReturn()
{
    QFETCH(bool, paused);
    BufferPlayer *player = makePlayer(Nl::FullScaleImage);
    player->setPaused(paused);
    const QImage picture = filled(QSize(120, 80), Qt::green);
    publishFrame(picture, picture.size());
    // The result is dropped; the call is here to have the picture rendered. For the playing row
    // this sets the watchdog's count back to zero.
    shown(player);
    QSignalSpy connected(player, &BufferPlayer::connectedChanged);

    // Four beats without a shown picture are still tolerated; the fifth ends the connection.
    for (int tick = 0; tick < 4; ++tick)
        player->watchdogTick();
    QVERIFY(player->connected());
    // A picture shown in between starts the count again; a paused player shows none.
    publishFrame(picture, picture.size());
    // For the playing row the count restarts here, so the next beat is its first. The paused row
    // renders nothing, so the same beat is its fifth and disconnects it.
    shown(player);
    player->watchdogTick();
    QCOMPARE(player->connected(), !paused);
    for (int tick = 0; tick < 3; ++tick)
        player->watchdogTick();
    // Checks the paused row only, which has to stay disconnected. The playing row is now at its
    // fourth beat since the restart, and the beat after this line is its fifth.
    QVERIFY(!paused || !player->connected());
    player->watchdogTick();
    QVERIFY(!player->connected());
    // The connection is lost with a single signal: the paused row gets four more beats after its
    // fifth, and they announce nothing.
    QCOMPARE(connected.size(), 1);

    // The stalled player restarts with the next picture.
    publishFrame(picture, picture.size());
    QVERIFY(player->connected());
    QCOMPARE(connected.size(), 2);
    if (!paused)
        QCOMPARE(shown(player).pixelColor(60, 40), QColor(Qt::green));
}

void tst_BufferPlayer::rotateShowsThePictureUpsideDownInPlace()
{
    BufferPlayer *player = makePlayer(Nl::FullScaleImage);
    publishFrame(quarters(QSize(80, 60)), QSize(80, 60));
    QImage picture = shown(player);
    // The probes are the centres of the quarters: with 80 x 60 the halves are 40 and 30, so (20,
    // 15) lies in the top left quarter and (60, 45) in the bottom right one.
    QCOMPARE(picture.pixelColor(20, 15), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(60, 45), QColor(Qt::white));

    QSignalSpy rotated(player, &BufferPlayer::rotateChanged);
    player->setRotate(true);
    QCOMPARE(rotated.size(), 1);
    publishFrame(quarters(QSize(80, 60)), QSize(80, 60));
    picture = shown(player);
    QCOMPARE(picture.pixelColor(20, 15), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(60, 15), QColor(Qt::blue));
    QCOMPARE(picture.pixelColor(20, 45), QColor(Qt::green));
    QCOMPARE(picture.pixelColor(60, 45), QColor(Qt::red));
    // In place: the window around the item stays as it was.
    const QImage window = m_window->grabWindow();
    // The item covers (20, 30) to (100, 90), so these two points lie 5 pixels outside its opposite
    // corners. A picture turned about a corner instead of its centre would fall outside the item's
    // area.
    QCOMPARE(window.pixelColor(15, 25), windowColour);
    QCOMPARE(window.pixelColor(105, 95), windowColour);
}

void tst_BufferPlayer::greyAndBlendShowTheOneSetLast_data()
{
    // Steps: "grey", "blend" (Difference), "-grey", "-blend".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QColor>("expected");
    const QColor red(Qt::red);
    // Red weighted the way qGray() does it: 255 * 11 / 32 = 87.
    const QColor grey(87, 87, 87);
    // Difference takes the distance per channel between the picture and the white beneath: |255 -
    // 255|, |0 - 255|, |0 - 255| gives (0, 255, 255).
    const QColor differenceOnWhite(0, 255, 255);
    QTest::newRow("nothing") << QStringList {} << red;
    QTest::newRow("grey") << QStringList { "grey" } << grey;
    QTest::newRow("blend") << QStringList { "blend" } << differenceOnWhite;
    QTest::newRow("blend, then grey") << QStringList { "blend", "grey" } << grey;
    QTest::newRow("grey, then blend") << QStringList { "grey", "blend" } << differenceOnWhite;
    // Switching off the effect that is not shown must not disturb the visible one. The next row
    // checks the same the other way round.
    QTest::newRow("grey, blend, grey off") << QStringList { "grey", "blend", "-grey" } << differenceOnWhite;
    QTest::newRow("blend, grey, blend off") << QStringList { "blend", "grey", "-blend" } << grey;
    QTest::newRow("grey on and off") << QStringList { "grey", "-grey" } << red;
    QTest::newRow("blend on and off") << QStringList { "blend", "-blend" } << red;
}

void tst_BufferPlayer::greyAndBlendShowTheOneSetLast()
{
    QFETCH(QStringList, steps);
    QFETCH(QColor, expected);
    BufferPlayer *player = makePlayer(Nl::FullScaleImage);
    // The blend mode composes with what lies beneath the picture.
    player->setFillColor(Qt::white);
    publishFrame(filled(QSize(40, 30), Qt::red), QSize(40, 30));
    bool grey = false;
    int blend = Nl::NoBlend;
    for (const QString &step : steps) {
        // The ending matches both "grey" and "-grey"; the leading minus then decides between on
        // and off.
        if (step.endsWith(QLatin1String("grey")))
            player->setGrayscale(grey = !step.startsWith(QLatin1Char('-')));
        else
            player->setBlend(blend = step.startsWith(QLatin1Char('-')) ? int(Nl::NoBlend) : int(Nl::BlendDifference));
    }
    // The one not shown keeps its value.
    QCOMPARE(player->grayscale(), grey);
    QCOMPARE(player->blend(), blend);
    QCOMPARE(shown(player).pixelColor(20, 15), expected);
}

void tst_BufferPlayer::waveformSettingsReachTheScopeParameters_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<int>("intensity");
    QTest::addColumn<bool>("composite");
    QTest::addColumn<bool>("luminance");
    QTest::newRow("none: parade at the default intensity") << QVariantMap {} << 20 << false << false;
    QTest::newRow("composite") << QVariantMap { { "intencity", 56 }, { "composite", true }, { "luminance", false } }
                               << 56 << true << false;
    QTest::newRow("luminance") << QVariantMap { { "intencity", 80 }, { "composite", false }, { "luminance", true } }
                               << 80 << false << true;
    // Text that cannot be read as a number falls back to the same 20 as a missing entry, not to 0.
    QTest::newRow("intensity not a number") << QVariantMap { { "intencity", "bright" } } << 20 << false << false;
}

void tst_BufferPlayer::waveformSettingsReachTheScopeParameters()
{
    QFETCH(QVariantMap, settings);
    QFETCH(int, intensity);
    QFETCH(bool, composite);
    QFETCH(bool, luminance);
    {
        QMutexLocker lock(&previewMutex);
        // Starting values that no row expects: 99 is in no row and both flags are the opposite of
        // the wanted ones, so a parameter the player fails to write makes the test fail.
        ScopeParams.intensity = 99;
        ScopeParams.composite = !composite;
        ScopeParams.luminance = !luminance;
        previewImage = filled(QSize(400, 250), Qt::yellow);
    }
    BufferPlayer *player = makePlayer(Nl::WaveformImage, QSize(400, 250));
    player->setSettings(settings);
    // Index 0 is the waveform's turn. In this one call the player writes its size and settings to
    // ScopeParams and takes the waiting yellow picture.
    notifyPreview(0);

    QCOMPARE(ScopeParams.width, 400);
    QCOMPARE(ScopeParams.height, 250);
    QCOMPARE(ScopeParams.intensity, intensity);
    QCOMPARE(ScopeParams.composite, composite);
    QCOMPARE(ScopeParams.luminance, luminance);
    QVERIFY(player->connected());
    QCOMPARE(shown(player).pixelColor(200, 125), QColor(Qt::yellow));
}

void tst_BufferPlayer::eachScopePlayerTakesOnlyItsOwnTurn()
{
    BufferPlayer *waveform = makePlayer(Nl::WaveformImage, QSize(300, 200));
    BufferPlayer *vectorscope = makePlayer(Nl::VectorscopeImage, QSize(250, 250));
    // Moves it clear of the waveform player, which covers x from 20 to 320.
    vectorscope->setX(400);

    notifyPreview(0);
    QVERIFY(waveform->connected());
    QVERIFY(!vectorscope->connected());
    notifyPreview(1);
    // An announcement for the other scope clears the connected state, so of two scope players only
    // the one served last reports itself connected.
    QVERIFY(!waveform->connected());
    QVERIFY(vectorscope->connected());
    // Each renders at the size the other reported last.
    QCOMPARE(ScopeParams.width, 250);
    notifyPreview(0);
    QCOMPARE(ScopeParams.width, 300);

    // Live frames are no scope's business.
    publishFrame(filled(QSize(64, 48), Qt::red), QSize(64, 48));
    QCOMPARE(waveform->size(), QSizeF(300, 200));
    QCOMPARE(vectorscope->size(), QSizeF(250, 250));
}

void tst_BufferPlayer::aBusyScopeBufferKeepsThePictureAndStillCountsAsLive()
{
    BufferPlayer *player = makePlayer(Nl::WaveformImage, QSize(300, 200));
    {
        QMutexLocker lock(&previewMutex);
        previewImage = filled(QSize(300, 200), Qt::green);
    }
    // The player takes the green picture on its own turn; the turn after it clears connected, so
    // that a later true can only come from the announcement made while the buffer is busy.
    notifyPreview(0);
    notifyPreview(1);
    QVERIFY(!player->connected());
    {
        QMutexLocker lock(&previewMutex);
        previewImage = filled(QSize(300, 200), Qt::red);
        // A marker that is no player's width: if it is still there afterwards, the player wrote no
        // parameters.
        ScopeParams.width = 77;
    }

    // Two semaphores fix the order: held says that the other thread really has the mutex, and
    // release tells it to let go.
    QSemaphore held;
    QSemaphore release;
    std::unique_ptr<QThread> holder(QThread::create([&] {
        QMutexLocker lock(&previewMutex);
        held.release();
        release.acquire();
    }));
    holder->start();
    held.acquire();
    // A player that waited for the mutex would hang here, because the holder lets go only after
    // this call has returned. Index 1 was announced last, so exactly one announcement is made and
    // it finds the buffer busy.
    notifyPreview(0);
    release.release();
    // The thread must have ended before its QThread object and the semaphores it uses are
    // destroyed.
    holder->wait();

    QVERIFY(player->connected());
    QCOMPARE(ScopeParams.width, 77);
    QCOMPARE(previewImage.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(shown(player).pixelColor(150, 100), QColor(Qt::green));
}

void tst_BufferPlayer::theVectorscopeWaitsForAReportedSizeAndTakesItsTargetsOnlyWhenTheyMayHaveMoved()
{
    const QVariantMap targets { { "R", QPoint(103, 161) }, { "G", QPoint(240, 151) } };
    {
        QMutexLocker lock(&previewMutex);
        previewImage2 = filled(QSize(300, 300), Qt::green);
        previewDataMap = targets;
    }
    QVERIFY(vectorscopeDataPending);
    BufferPlayer *player = makePlayer(Nl::VectorscopeImage, QSize(300, 300));
    QSignalSpy literas(player, &BufferPlayer::literasChanged);

    // Nobody has reported a size: the picture was rendered for nobody.
    notifyPreview(1);
    QVERIFY(player->picture().isNull());
    QCOMPARE(previewImage2.pixelColor(0, 0), QColor(Qt::green));
    // The turn without a picture still does its part: it reports 300 x 300, so the next rendering
    // has a size to go by.
    QCOMPARE(ScopeParams.width, 300);
    QCOMPARE(ScopeParams.height, 300);
    QVERIFY(player->connected());
    QCOMPARE(literas.size(), 0);

    // The first picture brings its targets, even at an unchanged size.
    notifyPreview(1);
    QCOMPARE(player->picture().pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(literas.size(), 1);
    QCOMPARE(player->literas(), targets);
    QVERIFY(!vectorscopeDataPending);
    // At 300 pixels the formula used further down gives 300 / 255 * 0.6, about 0.71, yet 1.0 is
    // expected: a small plot is not scaled down.
    QCOMPARE(ScopeParams.scale, 1.0);

    // Same size again: the targets cannot have moved.
    {
        QMutexLocker lock(&previewMutex);
        // Moves "R" without a change of size, so that a player which read the map again would be
        // noticed.
        previewDataMap = QVariantMap { { "R", QPoint(103, 200) } };
    }
    notifyPreview(1);
    QCOMPARE(literas.size(), 1);

    // Another player reported its size in between: taken again. A larger plot scales up.
    player->setSize(QSizeF(600, 600));
    notifyPreview(1);
    QCOMPARE(literas.size(), 2);
    QCOMPARE(player->literas().value("R").toPoint(), QPoint(103, 200));
    // 600 / 255 * 0.6 is about 1.41, above the lower limit of 1.
    QCOMPARE(ScopeParams.scale, 600 / 255.0 * 0.6);
}

// The plot is drawn in pixels around the picture's centre; both scope players
// write the one size, so the vectorscope often gets a picture of the
// waveform's shape. Stretched, its circle would turn into an ellipse under the
// hue ring and the targets.
void tst_BufferPlayer::aVectorscopeRenderedForTheOtherPlayersSizeKeepsItsPlotInPlace()
{
    QImage picture = filled(QSize(200, 400), Qt::black);
    // A 5 x 5 mark centred 50 right of and 60 above the picture's centre (100, 200), which puts
    // its middle at (150, 140).
    QPainter(&picture).fillRect(100 + 50 - 2, 200 - 60 - 2, 5, 5, Qt::red);
    {
        QMutexLocker lock(&previewMutex);
        // With a size already reported, the player takes the picture on its very first turn.
        ScopeParams.width = 200;
        ScopeParams.height = 400;
        previewImage2 = picture;
    }
    BufferPlayer *player = makePlayer(Nl::VectorscopeImage, QSize(300, 300));
    notifyPreview(1);
    QCOMPARE(player->picture().size(), QSize(200, 400));
    // The player's centre is (150, 150), so the unscaled mark belongs at (200, 90). Stretching to
    // 300 x 300 would multiply the offsets by 1.5 and 0.75 and move it to (225, 105).
    QCOMPARE(shown(player).pixelColor(150 + 50, 150 - 60), QColor(Qt::red));
}

void tst_BufferPlayer::produceScopes(const QImage &frame)
{
    {
        QMutexLocker lock(&previewMutex);
        const ScopeParameters params = ScopeParams;
        // The frame is fitted into a square of at most 800: 1280 x 720 becomes 800 x 450, while a
        // frame 360 wide keeps its size.
        const int side = qMin(frame.width(), 800);
        const QImage scaled = frame.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation);
        QImage waveform = Scopes::renderWaveform(
            scaled, params.width, params.height, params.composite, params.luminance, params.intensity);
        VectorscopeResult vectorscope = Scopes::renderVectorscope(scaled, params.width, params.height, params.scale);
        previewImage.swap(waveform);
        previewImage2.swap(vectorscope.image);
        // Pictures and targets change under one lock, so a player never sees the targets of one
        // rendering with the plot of another.
        previewDataMap = vectorscope.targets;
    }
    // Comes after the lock is gone, since a player that finds the mutex taken skips the picture.
    // One index is announced per call, so two calls serve both scopes once.
    previewNotifyer->notify();
}

void tst_BufferPlayer::theVectorscopeViewPutsEachTargetOnItsColourAndRebuildsThemOnlyWhenTheyChange()
{
    Startup::registerQmlTypes();
    QQuickView view;
    // The context values have to be in place before the source is loaded, because the QML is
    // evaluated against them.
    ContextValues::publish(view.rootContext(), ContextValues::values(0, 100));
    view.setSource(QUrl(QStringLiteral("qrc:/VectorScopeBox.qml")));
    auto *scope = qobject_cast<BufferPlayer *>(view.rootObject());
    QVERIFY2(scope, qPrintable(view.errors().isEmpty() ? QString() : view.errors().constFirst().toString()));
    scope->setSize(QSizeF(400, 400));
    auto *targets = scope->property("targets").value<QAbstractItemModel *>();
    QVERIFY(targets);
    QSignalSpy rebuilt(targets, &QAbstractItemModel::rowsInserted);

    // Six stripes of the six pure colours the targets stand for.
    const QList<QPair<QString, QColor>> colours { { "R", Qt::red }, { "Yl", Qt::yellow }, { "G", Qt::green },
        { "Cy", Qt::cyan }, { "B", Qt::blue }, { "Mg", Qt::magenta } };
    QImage frame(360, 120, QImage::Format_RGB32);
    for (int i = 0; i < colours.size(); ++i)
        QPainter(&frame).fillRect(i * 60, 0, 60, 120, colours[i].second);
    // Two pairs for each player whichever index comes next: one to report its size, one to take.
    for (int i = 0; i < 4; ++i)
        produceScopes(frame);
    QCOMPARE(targets->rowCount(), 6);
    // One insertion for each target: the list was built once, although four pairs were produced.
    QCOMPARE(rebuilt.size(), 6);

    const QImage plot = scope->picture();
    QCOMPARE(plot.size(), QSize(400, 400));
    // Goes through the visual tree because findChildren() follows object ownership, which does not
    // lead to the delegates.
    const QList<QQuickItem *> labels = itemsNamed(scope, QStringLiteral("targetLabel"));
    QCOMPARE(labels.size(), 6);
    for (QQuickItem *label : labels) {
        const QPointF centre = label->mapToItem(scope, QPointF(label->width() / 2, label->height() / 2));
        // The key is a property of the item two levels above the label.
        const QString key = label->parentItem()->parentItem()->property("key").toString();
        const QColor wanted
            = std::find_if(colours.cbegin(), colours.cend(), [&](const auto &c) { return c.first == key; })->second;
        // The renderer marks a colour at (colour + 200) / 2; the targets are rounded to whole pixels.
        bool found = false;
        // Searches 5 x 5 pixels around the label's centre to allow for the rounding. For red the
        // colour looked for is (227, 100, 100), from (255 + 200) / 2 and (0 + 200) / 2.
        for (int dy = -2; dy <= 2 && !found; ++dy) {
            for (int dx = -2; dx <= 2 && !found; ++dx) {
                const QColor c = plot.pixelColor(int(centre.x()) + dx, int(centre.y()) + dy);
                found = c == QColor((wanted.red() + 200) / 2, (wanted.green() + 200) / 2, (wanted.blue() + 200) / 2);
            }
        }
        QVERIFY2(found, qPrintable(key));
    }

    // The same size again: nothing is rebuilt.
    for (int i = 0; i < 4; ++i)
        produceScopes(frame);
    QCOMPARE(rebuilt.size(), 6);
    // A resized view takes the targets anew.
    scope->setSize(QSizeF(300, 300));
    // Two pairs are enough here: one of them is the vectorscope's turn, and the size in
    // ScopeParams is still 400.
    for (int i = 0; i < 2; ++i)
        produceScopes(frame);
    QCOMPARE(rebuilt.size(), 12);
    // The old rows are removed before the six new ones go in, so twelve insertions still leave six
    // rows.
    QCOMPARE(targets->rowCount(), 6);
}

// The window as the main window opens it, fed from a photograph. With
// ZV_SHOT_DIR set, each mode is saved there at the size step ZV_SIZE_STEP in
// the language of ZV_LOCALE.
void tst_BufferPlayer::theScopesWindowShowsEachWaveformModeAndTheVectorscopeOfAPhotograph()
{
    Startup::registerQmlTypes();
    // Gives 0 when the variable is not set, so the test runs at step 0 in en_US by default.
    const int step = qEnvironmentVariableIntValue("ZV_SIZE_STEP");
    const QString locale = qEnvironmentVariable("ZV_LOCALE", QStringLiteral("en_US"));
    const QList<QTranslator *> translators = Startup::installTranslators(QCoreApplication::instance(), locale);
    // Declared before the main window, so it runs after the windows are gone and no translator is
    // deleted while they still use it, even when a check ends the test early.
    const auto removeTranslators = qScopeGuard([&] {
        for (QTranslator *translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    });
    SettingsStore().clearSettings();
    // Stored before the main window is constructed, so that the size step is there when its
    // windows are built.
    SettingsStore().addSetting(QStringLiteral("fontsize"), step);

    QImage photograph;
    for (const char *path : { "/usr/share/backgrounds/mate/nature/Garden.jpg",
             "/usr/share/backgrounds/mate/nature/LadyBird.jpg", "/usr/share/backgrounds/2004default.jpg" }) {
        if (photograph.load(QString::fromLatin1(path)))
            break;
    }
    if (photograph.isNull()) {
        // Every hue at every level, where no photograph is installed.
        photograph = QImage(640, 360, QImage::Format_RGB32);
        // Across, the hue runs from 0 to 359; downwards, the saturation falls from 255 to 55 while
        // the value rises from 55 to 255.
        for (int y = 0; y < photograph.height(); ++y)
            for (int x = 0; x < photograph.width(); ++x)
                photograph.setPixelColor(x, y, QColor::fromHsv(x * 359 / 639, 255 - y * 200 / 359, 55 + y * 200 / 359));
    }
    photograph = photograph.scaled(1280, 720, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    MainWindow main(nullptr, { QStringLiteral("ZorvaneDravik") });
    main.subWindow(Nl::Oscilloscope);
    auto *window = qobject_cast<SubWindow *>(main.openSubWindow(Nl::Oscilloscope));
    QVERIFY(window && window->rootObject());
    window->resize(1100, 620);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QObject *waveForm = window->rootObject()->findChild<QObject *>(QStringLiteral("waveFormBox"));
    auto *vectorscope = window->rootObject()->findChild<BufferPlayer *>(QStringLiteral("vectorScopeBox"));
    QVERIFY(waveForm && vectorscope);
    auto *waveformPlayer = waveForm->property("player").value<BufferPlayer *>();
    QVERIFY(waveformPlayer);

    // Each pair is shown before the next arrives, as the window's frames come between them.
    const auto feed = [&] {
        // Six pairs give each player three turns. A size or mode is reported on one turn and
        // shapes the next rendering, so several rounds are needed before both pictures have
        // settled.
        for (int i = 0; i < 6; ++i) {
            produceScopes(photograph);
            window->grabWindow();
        }
    };
    const QString dir = qEnvironmentVariable("ZV_SHOT_DIR");
    const auto shoot = [&](const QString &name) {
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QTest::qWait(100);
        // Gives names such as scopes_parade_step0_en_US.png.
        const QString file = QDir(dir).filePath(QStringLiteral("%1_step%2_%3.png").arg(name).arg(step).arg(locale));
        QVERIFY(window->grabWindow().save(file));
    };

    struct Mode
    {
        const char *state;
        bool composite;
        bool luminance;
    };
    for (const Mode &mode :
        { Mode { "parade", false, false }, Mode { "composite", true, false }, Mode { "luminance", false, true } }) {
        // The state of the QML box selects the mode; it reaches ScopeParams only when the waveform
        // player has its turn during feed().
        waveForm->setProperty("state", QString::fromLatin1(mode.state));
        feed();
        // Each took every second pair, rendered at the size the other reported.
        QCOMPARE(ScopeParams.composite, mode.composite);
        QCOMPARE(ScopeParams.luminance, mode.luminance);
        QCOMPARE(waveformPlayer->picture().size(), vectorscope->size().toSize());
        QCOMPARE(vectorscope->picture().size(), waveformPlayer->size().toSize());
        QCOMPARE(vectorscope->literas().size(), 6);
        shoot(QStringLiteral("scopes_%1").arg(QString::fromLatin1(mode.state)));
    }

    // Taller than wide: one above the other.
    window->resize(620, 1000);
    // The window system may apply a resize later, so the test polls for the new size before it
    // feeds pictures into the new layout.
    QTRY_COMPARE_WITH_TIMEOUT(window->rootObject()->size(), QSizeF(620, 1000), 30000);
    waveForm->setProperty("state", QStringLiteral("parade"));
    feed();
    shoot(QStringLiteral("scopes_tall"));
    window->close();
    // No event loop runs before the main window goes out of scope, so objects waiting for
    // deleteLater() are deleted here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The capture thread of a connected camera feeds the scopes window and the
// main-view window by itself: the scopes need nothing switched on.
void tst_BufferPlayer::theScopesAndTheMainViewFollowTheLiveTestCamera()
{
    Startup::registerQmlTypes();
    // Has to come before the probe, which needs the capture module to open its source.
    OpenCvFrameSource::setModuleFolders({ QStringLiteral(ZV_CAPTURE_MODULE_DIR) });
    {
        // Opens a small test picture first, to skip the test where the source is missing instead
        // of running into the timeouts below. The block ends the probe before the camera itself
        // starts.
        auto probe = OpenCvFrameSource::livePacedTestPicture(64, 48, 30);
        const bool available = probe->open();
        probe->release();
        if (!available)
            QSKIP("GStreamer's test source is not installed (gstreamer1.0-plugins-base)");
    }
    const int step = qEnvironmentVariableIntValue("ZV_SIZE_STEP");
    const QString locale = qEnvironmentVariable("ZV_LOCALE", QStringLiteral("en_US"));
    const QList<QTranslator *> translators = Startup::installTranslators(QCoreApplication::instance(), locale);
    const auto restore = qScopeGuard([&] {
        for (QTranslator *translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // Removes the variable again on every way out, so that the test camera is not left
        // selected for code that runs later.
        qunsetenv(testCameraVariable);
    });
    SettingsStore().clearSettings();
    SettingsStore().addSetting(QStringLiteral("fontsize"), step);
    // Must be set before connects(), which is to find this camera.
    qputenv(testCameraVariable, "videotest:1280x720@30");

    // The capture scene's live picture: it announces each frame it took.
    QQuickView live;
    QQmlComponent component(live.engine());
    component.setData("import QtQuick\nimport WebCamera 1.0\n"
                      "WebCamera { width: 640; height: 360; availWidth: 640; availHeight: 360 }",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *camera = qobject_cast<WebCamWindow *>(root.get());
    QVERIFY2(camera, qPrintable(component.errorString()));
    live.setContent(QUrl(), &component, camera);
    live.resize(640, 360);
    live.show();

    MainWindow main(nullptr, { QStringLiteral("ZorvaneDravik") });
    main.subWindow(Nl::Oscilloscope);
    auto *scopes = qobject_cast<SubWindow *>(main.openSubWindow(Nl::Oscilloscope));
    main.subWindow(Nl::VideoVillageWindow);
    auto *village = qobject_cast<SubWindow *>(main.openSubWindow(Nl::VideoVillageWindow));
    QVERIFY(scopes && village);
    scopes->resize(1100, 620);
    village->resize(1000, 640);
    auto *waveform = scopes->rootObject()
                         ->findChild<QObject *>(QStringLiteral("waveFormBox"))
                         ->property("player")
                         .value<BufferPlayer *>();
    auto *vectorscope = scopes->rootObject()->findChild<BufferPlayer *>(QStringLiteral("vectorScopeBox"));
    auto *frame = village->rootObject()->findChild<BufferPlayer *>(QStringLiteral("bufferPlayerBox"));
    QVERIFY(waveform && vectorscope && frame);
    auto *villageState
        = village->rootContext()->contextProperty(QStringLiteral("WebcamGlobal")).value<WebcamGlobal *>();
    QVERIFY(villageState);

    camera->connects();
    // The capture thread must be gone before the shared buffers are.
    const auto disconnect = qScopeGuard([&] {
        camera->disconnects();
        QTRY_VERIFY_WITH_TIMEOUT(!camera->threadIsRunning(), 30000);
    });
    QTRY_VERIFY_WITH_TIMEOUT(camera->connected(), 30000);
    // The width comes with the first frame to reach the main view, which can be later than the
    // camera's own connected state, so it is awaited separately.
    QTRY_COMPARE_WITH_TIMEOUT(frame->coordSystemWidth(), 1280, 30000);
    QVERIFY(villageState->connected());
    QCOMPARE(villageState->coordSystemWidth(), 1280.0);
    QCOMPARE(villageState->coordSystemHeight(), 720.0);
    QCOMPARE(frame->size(), QSizeF(frame->picture().size()));
    // The capture thread sets the pace here, so the values are polled. As with the photograph,
    // each scope ends up with a picture of the other one's size, once both sizes have passed
    // through ScopeParams.
    QTRY_COMPARE_WITH_TIMEOUT(vectorscope->literas().size(), 6, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(waveform->picture().size(), vectorscope->size().toSize(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(vectorscope->picture().size(), waveform->size().toSize(), 30000);

    const QString dir = qEnvironmentVariable("ZV_SHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        const QString suffix = QStringLiteral("_step%1_%2.png").arg(step).arg(locale);
        QTest::qWait(500);
        QVERIFY(scopes->grabWindow().save(QDir(dir).filePath(QStringLiteral("scopes_live") + suffix)));
        QVERIFY(village->grabWindow().save(QDir(dir).filePath(QStringLiteral("mainview_live") + suffix)));
    }

    // The camera is still running at this point; the guard disconnects it when the function
    // returns.
    scopes->close();
    village->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The class with Q_OBJECT is declared in a source file and not in a header, so its moc output has
// to be included after it.
QTEST_MAIN(tst_BufferPlayer)
#include "tst_bufferplayer.moc"
