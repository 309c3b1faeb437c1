// "View Video" after an animated WebP render, through the shown main window:
// the animation plays in the program, whichever of the render pane and the
// completion dialog asks; a file it cannot read goes to the desktop's default
// viewer, and the page says where the file is whether that opens or not.
#include "base/globals.h"
#include "jobs/animationexporter.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include <QFile>
#include <QPainter>
#include <QQuickItem>
#include <QTest>
#include <QUrl>

namespace {

// Upper bound for the polling waits. The QTRY macros return as soon as their condition holds, so a
// generous value costs time only when a test fails.
constexpr int waitMs = 30000;
// Both the number of pictures written and the frame count expected from the playing item.
constexpr int frames = 5;

// An animated WebP of frames coloured pictures; its path.
QString writeAnimation(const QString &base)
{
    // A failing step returns an empty path, which the QFile::exists() check in initTestCase() then
    // reports before a window is opened.
    AnimationExporter exporter;
    exporter.setSettings({ { "lossless", 0 }, { "quality", 75 }, { "method", 0 }, { "loopcount", 0 } });
    EncoderSettings request;
    request.outputName = base;
    request.width = 64;
    request.height = 48;
    request.quality = 2;
    request.fps = 12;
    request.format = QStringLiteral("webp");
    request.frameCount = frames;
    if (!exporter.createFile(request).value("ok").toBool())
        return {};
    for (int i = 0; i < frames; ++i) {
        QImage picture(64, 48, QImage::Format_ARGB32);
        // Hues 0, 70, 140, 210 and 280 stay below 360, the limit of fromHsv(), and make each
        // picture differ from the one before.
        picture.fill(QColor::fromHsv(i * 70, 200, 220));
        if (exporter.encodeImage(picture) != 0)
            return {};
    }
    // The request names the output without a suffix, so the path to read back is the one close()
    // returns, not base.
    return exporter.close();
}

} // namespace

// One window serves all rows, opened in initTestCase() and closed in cleanupTestCase(). The
// desktop is replaced by a callback that notes each URL in m_opened and answers with
// m_viewerOpens. A test sets the last rendered path, asks through viewVideo() and then polls
// page() for the dialog. Since the window lives on, cleanup() has to clear the dialog and the
// noted URLs between rows.
class tst_RenderedAnimation : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void viewVideoPlaysTheAnimationInTheProgram_data();
    void viewVideoPlaysTheAnimationInTheProgram();
    void anUnreadableAnimationGoesToTheDefaultViewerAndThePageSaysWhereItIs_data();
    void anUnreadableAnimationGoesToTheDefaultViewerAndThePageSaysWhereItIs();

private:
    // Asks as the render pane (false) or the completion dialog (true) does.
    void viewVideo(bool fromCompletionDialog);
    QQuickItem *page(const QString &name);

    QString m_animation;
    QList<QUrl> m_opened;
    // The answer the replaced openUrl gives. It is read at the time of the call, so a row can
    // change it after the callbacks are installed.
    bool m_viewerOpens = true;
};

void tst_RenderedAnimation::initTestCase()
{
    prepareProcess();
    m_animation = writeAnimation(m_dir.filePath("walk"));
    QVERIFY(QFile::exists(m_animation));
    openWindow();
    MainWindow::DesktopCalls calls;
    // Stands in for the desktop, so that no real viewer starts and the test can see which URL was
    // asked for and how often.
    calls.openUrl = [this](const QUrl &url) {
        m_opened << url;
        return m_viewerOpens;
    };
    calls.showItems = [](const QStringList &, const std::function<void(bool)> &done) { done(true); };
    m_window->setDesktopCalls(calls);
}

void tst_RenderedAnimation::cleanupTestCase()
{
    closeWindow();
}

void tst_RenderedAnimation::cleanup()
{
    // Takes the dialog away, so that page() in the next row cannot find the previous row's page
    // and pass too early.
    m_window->setQmlDialogUrl(QString());
    m_opened.clear();
}

void tst_RenderedAnimation::viewVideo(bool fromCompletionDialog)
{
    WebcamGlobal *global = m_window->webcamGlobal();
    // Set before either way of asking, so that the last rendered file is treated as an animated
    // WebP.
    global->setRenderFormatNameStr(VideoFormatWEBP);
    if (!fromCompletionDialog) {
        evaluate(QStringLiteral("appWindow.showRenderedVideo()"));
        return;
    }
    m_window->setQmlDialogUrl(QStringLiteral("LoadDialog.qml"));
    QQuickItem *dialog = nullptr;
    // The assignment sits inside the polled condition: each try looks the page up again, and
    // dialog holds the item of the try that succeeded.
    QTRY_VERIFY_WITH_TIMEOUT((dialog = page(QStringLiteral("LoadDialog"))), waitMs);
    QMetaObject::invokeMethod(dialog, "viewVideo");
}

QQuickItem *tst_RenderedAnimation::page(const QString &name)
{
    QQuickItem *shown = dialogPage();
    // QML types get a generated ending on their class name, such as LoadDialog_QMLTYPE_12, so only
    // the beginning is compared. With no page shown, or another one, the result is null and
    // callers keep polling.
    if (!shown || !QString::fromLatin1(shown->metaObject()->className()).startsWith(name))
        return nullptr;
    return shown;
}

void tst_RenderedAnimation::viewVideoPlaysTheAnimationInTheProgram_data()
{
    QTest::addColumn<bool>("fromCompletionDialog");
    QTest::newRow("render pane") << false;
    QTest::newRow("completion dialog") << true;
}

void tst_RenderedAnimation::viewVideoPlaysTheAnimationInTheProgram()
{
    QFETCH(bool, fromCompletionDialog);
    m_window->webcamGlobal()->setLastRenderedPath(m_animation);
    // Taken before the request, so that the last check can tell whether viewing switched the
    // scene.
    const int scene = m_window->webcamGlobal()->currentActiveTab();
    viewVideo(fromCompletionDialog);
    QQuickItem *shown = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((shown = page(QStringLiteral("RenderedAnimationDialog"))), waitMs);
    auto *animation = shown->findChild<QQuickItem *>(QStringLiteral("renderedAnimation"));
    QVERIFY(animation);
    // Polled because the picture may still be loading when the page appears. The checks after it
    // rely on the animation being read.
    QTRY_COMPARE_WITH_TIMEOUT(animation->property("frameCount").toInt(), frames, waitMs);
    QVERIFY(animation->property("playing").toBool());
    QCOMPARE(animation->property("sourceSize").toSize(), QSize(64, 48));
    auto *message = shown->findChild<QQuickItem *>(QStringLiteral("renderedAnimationMessage"));
    QVERIFY(message->property("text").toString().contains(m_animation));
    // Neither the desktop nor the Video scene, which cannot read it, was asked.
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_window->webcamGlobal()->currentActiveTab(), scene);
}

void tst_RenderedAnimation::anUnreadableAnimationGoesToTheDefaultViewerAndThePageSaysWhereItIs_data()
{
    QTest::addColumn<bool>("viewerOpens");
    QTest::addColumn<QString>("says");
    // The second column is a fragment that must occur in the page's message, not the whole text.
    QTest::newRow("viewer opens") << true << "opened in the default viewer";
    QTest::newRow("no viewer") << false << "no viewer could be opened";
}

void tst_RenderedAnimation::anUnreadableAnimationGoesToTheDefaultViewerAndThePageSaysWhereItIs()
{
    QFETCH(bool, viewerOpens);
    QFETCH(QString, says);
    const QString broken = m_dir.filePath("broken.webp");
    {
        // The inner scope closes the file, so its bytes are written out before the program is
        // given the path.
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first twelve bytes look like a WebP header, while plain text follows where the
        // picture data would be. The file can be recognised by its signature but not decoded.
        file.write("RIFF0000WEBPnot a picture");
    }
    m_viewerOpens = viewerOpens;
    m_window->webcamGlobal()->setLastRenderedPath(broken);
    viewVideo(false);
    QQuickItem *shown = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((shown = page(QStringLiteral("RenderedAnimationDialog"))), waitMs);
    auto *message = shown->findChild<QQuickItem *>(QStringLiteral("renderedAnimationMessage"));
    // The page can appear before the attempt to read the file has failed, so the message is
    // polled. Once it has the expected words, the path and the URL list can be compared directly.
    QTRY_VERIFY_WITH_TIMEOUT(message->property("text").toString().contains(says), waitMs);
    QVERIFY(message->property("text").toString().contains(broken));
    // Comparing the whole list also proves that the viewer was asked exactly once, which relies on
    // cleanup() having emptied it.
    QCOMPARE(m_opened, QList<QUrl> { QUrl::fromLocalFile(broken) });
}

QTEST_MAIN(tst_RenderedAnimation)
#include "tst_renderedanimation.moc"
