// A render and a picture-sequence export started by clicks in the Timing
// scene's render pane of the shown main window, waited for through the
// progress dialog and read back from the written files.
#include "base/globals.h"
#include "base/nl.h"
#include "mediareadback.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <functional>

namespace {

constexpr int projectFrames = 20;
// The range includes both ends: 3 to 16 gives 16 - 3 + 1 = 14 frames. It leaves out frames on both
// sides, so an export that ignores it would give 20 and fail.
constexpr int rangeStart = 3;
constexpr int rangeEnd = 16;
constexpr QSize pictureSize(640, 480);
// Half the picture width, so that an export left at the original size is noticed.
constexpr int exportWidth = 320;
// For the job itself, which encodes; the waits for the interface use 30 seconds.
constexpr int jobTimeoutMs = 120000;

QImage testPicture(int index)
{
    QImage picture(pictureSize, QImage::Format_RGB32);
    // The remainder keeps the hue below 360: index 10 gives 370, so 10. Within the 20 frames no
    // hue repeats.
    picture.fill(QColor::fromHsv((index * 37) % 360, 200, 220));
    QPainter painter(&picture);
    painter.fillRect(0, 0, pictureSize.width() / 4, pictureSize.height() / 4, Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(index));
    return picture;
}

} // namespace

// Each test, and each data row, gets its own window from init() and a new project from
// makeProject(). openRenderPane() then brings the buttons into place, click() presses them with
// real mouse events, and waitForJobThroughTheProgressDialog() follows the job to its end. Only
// after that are the written files read back. The tests set the global state to a different value
// before a click where they want to prove that the click changed it.
class tst_RenderFlow : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void encodeVideoWritesTheRangeAtTheExportSize_data();
    void encodeVideoWritesTheRangeAtTheExportSize();
    void startExportAsksForAFolderThenWritesTheRangeAsPictures();

private:
    void makeProject();
    void openRenderPane();
    void click(QQuickItem *target);
    // Waits for the job started by a click to end and checks the progress
    // dialog's outcome; closes the dialog.
    void waitForJobThroughTheProgressDialog(int job);
    QQuickItem *shownItem(const QString &name);

    // Error texts gathered since the window opened; they explain a failed job in the test's
    // output.
    QStringList m_messages;
    int m_foldersAsked = 0;
};

void tst_RenderFlow::initTestCase()
{
    prepareProcess();
}

void tst_RenderFlow::init()
{
    openWindow();
    m_messages.clear();
    m_foldersAsked = 0;
    // The connection ends with the window it listens to, so it is made anew for each one, after
    // openWindow().
    connect(m_window.get(), &MainWindow::errorStringChanged, this, [this] { m_messages << m_window->errorString(); });
}

void tst_RenderFlow::cleanup()
{
    // A window may be missing if init() failed. Otherwise the job and then the thread operation
    // must have ended before the window is closed under them.
    if (m_window) {
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    }
    closeWindow();
}

void tst_RenderFlow::click(QQuickItem *target)
{
    // Lookups such as item() are passed in unchecked, so a missing item is reported here. A failed
    // check leaves this helper only, not the calling test.
    QVERIFY(target);
    // A hidden or inactive button would swallow the click, and the test would fail much later at
    // some wait. The object name tells which one it was.
    QVERIFY2(target->isVisible() && target->property("active").toBool(), qPrintable(target->objectName()));
    // The middle of the item in scene coordinates, which are also the window's coordinates that
    // mouseClick() expects.
    const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QVERIFY2(QRect(QPoint(), m_window->size()).contains(at), qPrintable(target->objectName()));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
}

// Pictures of 640 x 480 written into the new project's folders, a range
// inside the frames, cropped and scaled to 320 wide.
void tst_RenderFlow::makeProject()
{
    m_nextFile = m_dir.filePath("flow.zvpx");
    menu("Create New Project");
    // The folder paths read below belong to the new project, so it must be loaded and its thread
    // operation finished first.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    const QString full = m_window->capFullDirPath();
    const QString thumbs = m_window->capTumbDirPath();
    QVERIFY(QDir().mkpath(full));
    QVERIFY(QDir().mkpath(thumbs));
    QList<QVariantMap> records;
    for (int i = 0; i < projectFrames; ++i) {
        // Four digits padded with zeros: index 7 becomes frame_0007.
        const QString name = QStringLiteral("frame_%1").arg(i, 4, 10, QLatin1Char('0'));
        const QImage picture = testPicture(i);
        // Folder and name are joined without a separator, so the folder path has to end with one.
        QVERIFY(picture.save(full + name + "_norm.jpg", "JPEG", 90));
        QVERIFY(picture.scaled(90, 50).save(thumbs + name + "_mini.jpg", "JPEG"));
        // The records hold bare file names; the folders are not repeated in them.
        records.append({ { "capFull", name + "_norm.jpg" }, { "capTumb", name + "_mini.jpg" } });
    }
    FramesModel *frames = m_window->framesModel();
    frames->appendFrameRecords(records);
    QCOMPARE(frames->framesCount(), projectFrames);
    // The range is set once the frames exist, since it refers to their positions.
    frames->setTimelineRangeStart(rangeStart);
    frames->setTimelineRangeEnd(rangeEnd);
    frames->setTimelineFps(12);

    WebcamGlobal *global = m_window->webcamGlobal();
    // The crop covers the whole picture, so scaling to the export width is the only change of
    // size.
    global->setCropAreaW(pictureSize.width());
    global->setCropAreaH(pictureSize.height());
    global->setVideoExportPolicy(Nl::ExportPolicyCroppedAndResized);
    global->setExportSizeW(exportWidth);
    // The video and the sequence export keep separate widths; both are set so that either test can
    // use this project.
    global->setSequenceExportSizeW(exportWidth);
    global->setRenderFileName("flow");
}

// The Timing tab by a click on it, with the right-hand pane open.
void tst_RenderFlow::openRenderPane()
{
    WebcamGlobal *global = m_window->webcamGlobal();
    // The panel is pinned and expanded before the tab is clicked, so that the pane can become
    // visible with the scene.
    global->setRightPanelPinned(true);
    global->setRightPanelExpanded(true);
    click(item("timingTab"));
    QTRY_COMPARE_WITH_TIMEOUT(global->currentActiveTab(), int(Nl::TimingTab), 30000);
    QQuickItem *pane = item("renderPane");
    QVERIFY(pane);
    QTRY_VERIFY_WITH_TIMEOUT(pane->isVisible(), 30000);
    // The panel slides open: its buttons are where they stay once it is fully out.
    const qreal open = QQmlEngine::contextForObject(m_root)->contextProperty("ControlsPanesBoxW").toReal();
    QQuickItem *panes = item("panesBox");
    QVERIFY(panes && open > 0);
    QTRY_COMPARE_WITH_TIMEOUT(panes->width(), open, 30000);
}

// Through the visual tree, where repeaters put their items.
QQuickItem *tst_RenderFlow::shownItem(const QString &name)
{
    return findShown(m_root, [&name](QQuickItem *item) { return item->objectName() == name; });
}

void tst_RenderFlow::waitForJobThroughTheProgressDialog(int job)
{
    // The job has to be seen running first. Without this wait, the later one for NoJob could pass
    // before the job had begun.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), job, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->qmlDialogUrl(), QStringLiteral("LoadDialog.qml"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    // Checked before the dialog, so that a failed job is reported with its own error texts instead
    // of as a missing dialog.
    QVERIFY2(m_window->robotErrorCount() == 0, qPrintable(m_messages.join('\n')));
    // The dialog stays with the result for the user to look at.
    QTRY_VERIFY2_WITH_TIMEOUT(dialogPage() && dialogPage()->property("completed").toBool(),
        qPrintable(QStringLiteral("no finished progress dialog: page \"%1\", progress total %2, kept visible %3")
                       .arg(m_window->qmlDialogUrl())
                       .arg(m_window->progressTotal())
                       .arg(m_window->webcamGlobal()->property("dialogRemainsVisible").toBool())),
        30000);
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("LoadDialog.qml"));
    QQuickItem *page = dialogPage();
    // The dialog offers its buttons as properties holding items. A video must show the button for
    // viewing it, a picture sequence the one for its frames; a missing property gives null and
    // fails the check below.
    const char *resultButton = job == Nl::RenderVideo ? "viewVideoButton" : "viewFramesButton";
    auto *shown = page->property(resultButton).value<QQuickItem *>();
    QVERIFY(shown && shown->isVisible());
    auto *close = page->property("closeButton").value<QQuickItem *>();
    click(close);
    // An empty URL means the dialog is gone.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->qmlDialogUrl().isEmpty(), 30000);
}

void tst_RenderFlow::encodeVideoWritesTheRangeAtTheExportSize_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("format");
    // The first value is the text on the button, the second the format name in the global state,
    // which here is also the file suffix.
    QTest::newRow("MPEG-4 AVI") << "AVI"
                                << "avi";
    QTest::newRow("animated WebP") << "WebP"
                                   << "webp";
}

void tst_RenderFlow::encodeVideoWritesTheRangeAtTheExportSize()
{
    QFETCH(QString, button);
    QFETCH(QString, format);
    makeProject();
    openRenderPane();
    WebcamGlobal *global = m_window->webcamGlobal();
    // Another format first, so that the click is what chooses this one.
    global->setRenderFormatNameStr(format == "avi" ? "webm" : "avi");
    click(buttonWithText(item("videoFormatsButtonsRow"), button));
    // Compared without polling: the mouse click is delivered before click() returns, and the
    // choice must have taken effect by then.
    QCOMPARE(global->renderFormatNameStr(), format);
    // The test sets only the width. The height is taken from what the program reports, and the
    // written file must have that same size.
    const QSize exportSize(global->exportSizeW(), global->exportSizeH());
    QCOMPARE(exportSize.width(), exportWidth);

    click(item("encodeVideoButton"));
    waitForJobThroughTheProgressDialog(Nl::RenderVideo);

    const QString path = global->lastRenderedPath();
    QCOMPARE(QFileInfo(path).fileName(), "flow." + format);
    // Both ends count: 16 - 3 + 1 = 14 frames.
    const int rangeSize = rangeEnd - rangeStart + 1;
    if (format == "webp") {
        const WebpReadBack animation = readWebp(path);
        QVERIFY(animation.opened);
        // There is one duration for each frame, so the length of the list is the frame count.
        QCOMPARE(int(animation.durations.size()), rangeSize);
        QCOMPARE(QSize(animation.width, animation.height), exportSize);
    } else {
        const VideoReadBack video = readVideo(path);
        QVERIFY(video.opened);
        QCOMPARE(video.frames, rangeSize);
        QCOMPARE(QSize(video.width, video.height), exportSize);
    }
}

void tst_RenderFlow::startExportAsksForAFolderThenWritesTheRangeAsPictures()
{
    makeProject();
    openRenderPane();
    WebcamGlobal *global = m_window->webcamGlobal();
    // Without a stored folder, the first click on the export button has to ask.
    global->setExportPath({});
    const QString folder = m_dir.filePath("sequence");
    QVERIFY(QDir().mkpath(folder));
    MainWindow::DesktopCalls calls;
    // The folder is captured by value, as the callback stays with the window, while the counter
    // belongs to the test object and is reset in init().
    calls.selectFolder = [this, folder](const QString &, const QString &) {
        ++m_foldersAsked;
        return folder;
    };
    m_window->setDesktopCalls(calls);

    QQuickItem *tabs = item("renderExportTabs");
    QVERIFY(tabs);
    click(buttonWithText(tabs, "Sequence"));
    QTRY_COMPARE_WITH_TIMEOUT(tabs->property("currentTabName").toString(), QStringLiteral("sequence"), 30000);
    // Starts from JPG so that the click has something to change; the range check box below is
    // prepared in the same way.
    global->setExportPicFormat(Nl::ExportJPG);
    click(shownItem("picFormatPNG"));
    QCOMPARE(global->exportPicFormat(), int(Nl::ExportPNG));
    global->setExportFramesInRangeOnly(false);
    click(item("inRangeCheckBox"));
    QVERIFY(global->exportFramesInRangeOnly());
    const QSize exportSize(global->sequenceExportSizeW(), global->sequenceExportSizeH());
    QCOMPARE(exportSize.width(), exportWidth);

    // Without a folder the first click only asks for one.
    click(item("startExportButton"));
    QCOMPARE(m_foldersAsked, 1);
    // cleanPath() on both sides makes a trailing slash in the stored path irrelevant.
    QCOMPARE(QDir::cleanPath(global->exportPath()), QDir::cleanPath(folder));
    QCOMPARE(m_window->currentRobotJob(), int(Nl::NoJob));
    QVERIFY(QDir(folder).isEmpty());

    click(item("startExportButton"));
    waitForJobThroughTheProgressDialog(Nl::ExportFrames);
    // Still one: the second click used the stored folder and did not ask again.
    QCOMPARE(m_foldersAsked, 1);

    const QStringList written = QDir(folder).entryList({ "*.png" }, QDir::Files, QDir::Name);
    QCOMPARE(int(written.size()), rangeEnd - rangeStart + 1);
    // Counts files of every suffix, so a stray picture in another format or a leftover file fails
    // the test.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), written.size());
    for (const QString &name : written) {
        QImageReader reader(QDir(folder).filePath(name));
        // Format and size are what is checked here; the colours of the pictures are not compared.
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), exportSize);
    }
}

QTEST_MAIN(tst_RenderFlow)

#include "tst_renderflow.moc"
