// The whole program through its shown main window, one user's session after
// another: a new project, frames captured from the live test camera, one
// hidden and two moved on the timeline, played in the Timing scene, rendered
// as MPEG-4 AVI and played in the Video scene; saved, the program quit and
// started again, and the project reopened from the recent list with the same
// frames. The steps run in order on one window; each needs the one before.
// With ZV_SHOT_DIR set, the window is saved there at each step.
#include "base/globals.h"
#include "base/nl.h"
#include "capture/framesource.h"
#include "mediareadback.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJSValue>
#include <QQuickItem>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

constexpr int capturedFrames = 24;
constexpr int hiddenRow = 6;
// Moved after movedBehind, in this order.
constexpr int movedRows[] = { 2, 4 };
constexpr int movedBehind = 12;
constexpr int jobTimeoutMs = 120000;
// What the scene and the camera do in the background: ample on a loaded two-core machine.
constexpr int waitMs = 30000;

QStringList capturedNames(const FramesModel *frames)
{
    QStringList names;
    for (const FrameItem &frame : frames->frames())
        names << frame.capFull;
    return names;
}

// The path of a recent-list row's record, whichever way the list model hands it over.
QString recordPath(const QQuickItem *row)
{
    const QVariant record = row->property("model");
    if (auto *object = record.value<QObject *>())
        return object->property("path").toString();
    if (record.canConvert<QJSValue>())
        return record.value<QJSValue>().property("path").toString();
    return record.toMap().value("path").toString();
}

QList<int> hiddenRows(const FramesModel *frames)
{
    QList<int> rows;
    for (int row = 0; row < frames->framesCount(); ++row) {
        if (frames->frames().at(row).hidden)
            rows << row;
    }
    return rows;
}

} // namespace

class tst_WholeProgram : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void theNewProjectButtonCreatesAProjectInTheChosenFile();
    void theCaptureButtonAndEnterCaptureFramesFromTheLiveCamera();
    void theToolbarHidesOneFrameAndMovesTwoBehindTheCurrentOne();
    void theTimingScenePlaysTheShownFramesInOrder();
    void theRenderPaneWritesTheShownFramesAsMpeg4Avi();
    void theVideoScenePlaysTheRenderedFile();
    void aSavedProjectComesBackFromTheRecentListAfterARestart();

private:
    // The timeline's picture of row, scrolled into the strip.
    QQuickItem *timelineFrame(int row);
    void capture(bool byButton);
    // Types the number into the field and presses Enter, as a user edits it.
    void typeNumber(QQuickItem *input, int value);
    void shot(const QString &step);

    bool m_cameraAvailable = false;
    int m_shot = 0;
    QString m_projectFile;
    QStringList m_savedNames;
    QString m_rendered;
    QStringList m_messages;
};

void tst_WholeProgram::initTestCase()
{
    prepareProcess();
    m_cameraAvailable = prepareLiveTestCamera("videotest:640x480@30");
    openWindow();
    m_window->setDesktopCalls({});
    connect(m_window.get(), &MainWindow::errorStringChanged, this, [this] { m_messages << m_window->errorString(); });
}

void tst_WholeProgram::cleanupTestCase()
{
    if (m_window) {
        disconnectCamera();
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    }
    closeWindow();
}

QQuickItem *tst_WholeProgram::timelineFrame(int row)
{
    auto *timeline = item("timeline");
    auto *strip = item("timelineStrip");
    if (!timeline || !strip)
        return nullptr;
    // Placed at once, as the strip's own list does it, not glided there. The
    // strip also moves by itself (to the current frame, to the frames a
    // finished action touched): placed again until a drawn frame shows it.
    QQuickItem *found = nullptr;
    const auto shown = [&] {
        if (!timeline->property("connected").toBool() || !nextFrame())
            return false;
        QMetaObject::invokeMethod(strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, found), Q_ARG(int, row));
        const QRectF inStrip = strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
        if (found && found->isVisible()
            && inStrip.contains(found->mapToScene(QPointF(found->width() / 2, found->height() / 2))))
            return true;
        QMetaObject::invokeMethod(strip, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1));
        return false;
    };
    return QTest::qWaitFor(shown, waitMs) ? found : nullptr;
}

void tst_WholeProgram::capture(bool byButton)
{
    FramesModel *frames = m_window->framesModel();
    WebcamGlobal *global = m_window->webcamGlobal();
    const int before = frames->framesCount();
    QTRY_VERIFY_WITH_TIMEOUT(global->ready() && global->capturingInprogress() == -1 && !global->savingFrame(), waitMs);
    if (byButton)
        CLICK(shownItem("captureButton"));
    else
        QTest::keyClick(m_window.get(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(frames->framesCount(), before + 1, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(global->capturingInprogress() == -1, waitMs);
    // A moment after a capture the window goes to the last frame by itself;
    // a click on the strip before that would be undone.
    QTRY_VERIFY_WITH_TIMEOUT(!evaluate("selectLastFrame.running").toBool(), waitMs);
}

void tst_WholeProgram::typeNumber(QQuickItem *input, int value)
{
    QVERIFY(input);
    CLICK(input);
    QTRY_VERIFY2_WITH_TIMEOUT(input->property("hasFocus").toBool(), qPrintable(input->objectName()), waitMs);
    QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
    for (const char digit : QByteArray::number(value))
        QTest::keyClick(m_window.get(), digit);
    QTest::keyClick(m_window.get(), Qt::Key_Return);
}

void tst_WholeProgram::shot(const QString &step)
{
    const QString folder = qEnvironmentVariable("ZV_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QVERIFY(QDir().mkpath(folder));
    // Let the last change reach the screen.
    QVERIFY(nextFrame());
    const QString name = QStringLiteral("wholeprogram_%1_%2.png").arg(++m_shot, 2, 10, QLatin1Char('0')).arg(step);
    QVERIFY(m_window->grabWindow().save(QDir(folder).filePath(name)));
}

void tst_WholeProgram::theNewProjectButtonCreatesAProjectInTheChosenFile()
{
    QVERIFY(!m_window->projectLoaded());
    shot("start");
    const QString folder = m_dir.filePath("film");
    QVERIFY(QDir().mkpath(folder));
    m_projectFile = folder + "/film.zvpx";
    m_nextFile = m_projectFile;
    CLICK(item("newProjectButton"));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    QVERIFY(m_nextFile.isEmpty());
    QCOMPARE(QDir::cleanPath(m_window->projPath()), QDir::cleanPath(m_projectFile));
    QVERIFY(QFileInfo::exists(m_projectFile));
    shot("new_project");
}

void tst_WholeProgram::theCaptureButtonAndEnterCaptureFramesFromTheLiveCamera()
{
    if (!m_cameraAvailable)
        QSKIP("GStreamer's test source is not installed (gstreamer1.0-plugins-base)");
    QVERIFY(m_window->projectLoaded());
    WebcamGlobal *global = m_window->webcamGlobal();
    FramesModel *frames = m_window->framesModel();
    global->setRightPanelPinned(true);
    global->setRightPanelExpanded(true);
    QCOMPARE(global->currentActiveTab(), int(Nl::CaptureTab));

    CLICK(shownItem("connectButton", item("connectionsConnectBox")));
    QTRY_VERIFY_WITH_TIMEOUT(global->connected(), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(global->ready(), waitMs);
    const QSize camera(int(global->coordSystemWidth()), int(global->coordSystemHeight()));
    QCOMPARE(camera, QSize(640, 480));
    shot("camera_connected");

    // A new project's frame is larger than this camera's picture: the frame
    // size goes down to the camera's, without a fixed ratio.
    QQuickItem *size = shownItem("sizeControl");
    QVERIFY(size);
    if (size->property("selectedIndex").toInt() != 0) {
        CLICK(shownItem("sizeRatioButton", size));
        QQuickItem *unlock = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((unlock = shownItem("sizeRatio_0")), waitMs);
        CLICK(unlock);
        QTRY_COMPARE_WITH_TIMEOUT(size->property("selectedIndex").toInt(), 0, waitMs);
    }
    typeNumber(shownItem("sizeWidthInput", size), camera.width());
    typeNumber(shownItem("sizeHeightInput", size), camera.height());
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(QSize(global->cropAreaW(), global->cropAreaH()), camera, waitMs);
    shot("frame_size");

    for (int i = 0; i < capturedFrames; ++i) {
        capture(i % 2 == 0);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(frames->framesCount(), capturedFrames);
    shot("captured");

    // Every frame has its own picture and thumbnail, at the camera's size.
    const QStringList names = capturedNames(frames);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), capturedFrames);
    for (int row = 0; row < capturedFrames; ++row) {
        const FrameItem &frame = frames->frames().at(row);
        QImageReader full(m_window->capFullDirPath() + frame.capFull);
        QVERIFY2(full.canRead(), qPrintable(full.fileName()));
        QCOMPARE(full.size(), QSize(640, 480));
        QImageReader thumb(m_window->capTumbDirPath() + frame.capTumb);
        QVERIFY2(thumb.canRead(), qPrintable(thumb.fileName()));
    }
    disconnectCamera();
}

void tst_WholeProgram::theToolbarHidesOneFrameAndMovesTwoBehindTheCurrentOne()
{
    FramesModel *frames = m_window->framesModel();
    if (frames->framesCount() != capturedFrames)
        QSKIP("no frames were captured");
    const QStringList before = capturedNames(frames);
    QVERIFY(item("timelineToolbar"));

    // A click makes the frame current; the toolbar hides the current frame.
    CLICK(timelineFrame(hiddenRow));
    QTRY_COMPARE_WITH_TIMEOUT(frames->currentIndex(), hiddenRow, waitMs);
    CLICK(shownItem("hideButton", item("timelineToolbar")));
    QTRY_COMPARE_WITH_TIMEOUT(hiddenRows(frames), QList<int>({ hiddenRow }), waitMs);
    shot("hidden");

    // Ctrl+click selects; the frames go behind the current one.
    // The strip takes clicks again once the hiding is done and its frames are back.
    QTRY_COMPARE_WITH_TIMEOUT(frames->currentAction(), int(Nl::ActNoAction), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(item("timeline")->property("connected").toBool(), waitMs);
    // Each click is taken before the next, as a user's are.
    int selected = 0;
    for (int row : movedRows) {
        CLICK(timelineFrame(row), Qt::ControlModifier);
        ++selected;
        QTRY_COMPARE_WITH_TIMEOUT(frames->selectedCount(), selected, waitMs);
    }
    CLICK(timelineFrame(movedBehind));
    QTRY_COMPARE_WITH_TIMEOUT(frames->currentIndex(), movedBehind, waitMs);
    QCOMPARE(frames->selectedCount(), 2);
    shot("selected");
    CLICK(shownItem("moveButton", item("timelineToolbar")));
    QTRY_COMPARE_WITH_TIMEOUT(frames->currentAction(), int(Nl::ActNoAction), waitMs);

    QStringList expected = before;
    const QString pointed = before.at(movedBehind);
    QStringList moved;
    for (int row : movedRows)
        moved << before.at(row);
    for (const QString &name : moved)
        expected.removeOne(name);
    int at = expected.indexOf(pointed) + 1;
    for (const QString &name : moved)
        expected.insert(at++, name);
    QCOMPARE(capturedNames(frames), expected);
    // The hidden frame went with its picture.
    QCOMPARE(hiddenRows(frames), QList<int>({ int(expected.indexOf(before.at(hiddenRow))) }));
    CLICK(shownItem("deselectButton", item("timelineToolbar")));
    QTRY_COMPARE_WITH_TIMEOUT(frames->selectedCount(), 0, waitMs);
    shot("moved");
    m_savedNames = expected;
}

void tst_WholeProgram::theTimingScenePlaysTheShownFramesInOrder()
{
    FramesModel *frames = m_window->framesModel();
    if (m_savedNames.isEmpty())
        QSKIP("the frames were not arranged");
    WebcamGlobal *global = m_window->webcamGlobal();
    CLICK(item("timingTab"));
    QTRY_COMPARE_WITH_TIMEOUT(global->currentActiveTab(), int(Nl::TimingTab), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(item("ramPreview") && item("ramPreview")->isVisible(), waitMs);
    QQuickItem *play = shownItem("ramPlayButton", item("ramPreview"));
    QVERIFY(play);
    // The pane slides open.
    QVERIFY(restingCentre(play) != QPoint(-1, -1));
    shot("timing");

    const QList<int> hidden = hiddenRows(frames);
    QList<int> shown;
    connect(
        frames, &FramesModel::currentIndexChanged, this,
        [frames, &shown] {
            if (frames->playing())
                shown << frames->currentIndex();
        },
        Qt::DirectConnection);
    CLICK(play);
    QTRY_VERIFY_WITH_TIMEOUT(frames->playing(), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 12, waitMs);
    shot("playing");
    CLICK(play);
    QTRY_VERIFY_WITH_TIMEOUT(!frames->playing(), waitMs);
    disconnect(frames, &FramesModel::currentIndexChanged, this, nullptr);

    // Forwards through the shown frames only, wrapping at the end.
    for (int i = 0; i < shown.size(); ++i) {
        QVERIFY2(!hidden.contains(shown.at(i)), qPrintable(QString::number(shown.at(i))));
        if (i > 0 && shown.at(i) <= shown.at(i - 1))
            QVERIFY2(shown.at(i) == frames->timelineRangeStart() || frames->loop(), qPrintable(QString::number(i)));
    }
    QVERIFY(QSet<int>(shown.begin(), shown.end()).size() >= 10);
}

void tst_WholeProgram::theRenderPaneWritesTheShownFramesAsMpeg4Avi()
{
    FramesModel *frames = m_window->framesModel();
    if (m_savedNames.isEmpty())
        QSKIP("the frames were not arranged");
    WebcamGlobal *global = m_window->webcamGlobal();
    QCOMPARE(global->currentActiveTab(), int(Nl::TimingTab));
    QTRY_VERIFY_WITH_TIMEOUT(item("renderPane") && item("renderPane")->isVisible(), waitMs);

    // Another format first, so that the click is what chooses AVI.
    global->setRenderFormatNameStr("webm");
    CLICK(buttonWithText(item("videoFormatsButtonsRow"), "AVI"));
    QCOMPARE(global->renderFormatNameStr(), QStringLiteral("avi"));
    // Cropped pictures keep the frame size; only the resizing policy scales them.
    const QSize frameSize(global->cropAreaW(), global->cropAreaH());
    const QSize exportSize = global->videoExportPolicy() == Nl::ExportPolicyCroppedAndResized
        ? QSize(global->exportSizeW(), global->exportSizeH())
        : frameSize;
    QVERIFY(!exportSize.isEmpty());
    shot("render_pane");

    m_messages.clear();
    CLICK(item("encodeVideoButton"));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::RenderVideo), waitMs);
    shot("rendering");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    QVERIFY2(m_window->robotErrorCount() == 0, qPrintable(m_messages.join('\n')));
    // The progress page waits with the result, also when the render ended
    // before the page had loaded.
    QTRY_VERIFY_WITH_TIMEOUT(dialogPage() && dialogPage()->property("completed").toBool(), waitMs);
    shot("rendered");
    CLICK(dialogPage()->property("closeButton").value<QQuickItem *>());
    QTRY_VERIFY_WITH_TIMEOUT(m_window->qmlDialogUrl().isEmpty(), waitMs);

    // Every shown frame of the range, at the export size.
    int expected = 0;
    for (int row = frames->timelineRangeStart(); row <= frames->timelineRangeEnd(); ++row)
        expected += frames->frames().at(row).hidden ? 0 : 1;
    QCOMPARE(frames->timelineRangeStart(), 0);
    QCOMPARE(frames->timelineRangeEnd(), capturedFrames - 1);
    QCOMPARE(expected, capturedFrames - 1);
    m_rendered = global->lastRenderedPath();
    QCOMPARE(QFileInfo(m_rendered).suffix(), QStringLiteral("avi"));
    const VideoReadBack video = readVideo(m_rendered);
    QVERIFY2(video.opened, qPrintable(m_rendered));
    QCOMPARE(video.frames, expected);
    QCOMPARE(QSize(video.width, video.height), exportSize);
}

void tst_WholeProgram::theVideoScenePlaysTheRenderedFile()
{
    if (m_rendered.isEmpty())
        QSKIP("nothing was rendered");
    WebcamGlobal *global = m_window->webcamGlobal();
    CLICK(shownItem("viewVideoButton", item("renderPane")));
    QTRY_COMPARE_WITH_TIMEOUT(global->currentActiveTab(), int(Nl::VideoTab), waitMs);
    QCOMPARE(global->playerSource(), m_rendered);
    QQuickItem *preview = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((preview = shownItem("videoPreview")), waitMs);
    QQuickItem *player = shownItem("videoPlayer", preview);
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->property("duration").toInt() > 0, waitMs);
    const int duration = player->property("duration").toInt();
    shot("video_scene");

    if (!player->property("playing").toBool() || player->property("paused").toBool())
        CLICK(shownItem("centrePlayButton", preview));
    // The position moves on while the file plays; it starts again at the end.
    int furthest = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        (furthest = std::max(furthest, player->property("position").toInt())) >= duration / 2, waitMs);
    shot("video_playing");
    QCOMPARE(player->property("errorString").toString(), QString());
    // One picture a frame at the project's rate.
    const double fps = m_window->framesModel()->timelineFps();
    QVERIFY2(
        qAbs(duration - (capturedFrames - 1) * 1000.0 / fps) <= 1000.0 / fps, qPrintable(QString::number(duration)));
    CLICK(shownItem("stopButton", preview));
    QTRY_VERIFY_WITH_TIMEOUT(!global->playerPlaying(), waitMs);
}

void tst_WholeProgram::aSavedProjectComesBackFromTheRecentListAfterARestart()
{
    if (m_savedNames.isEmpty())
        QSKIP("the frames were not arranged");
    QVERIFY(m_window->webcamGlobal()->projectChanged());
    CLICK(item("saveButton"));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->webcamGlobal()->projectChanged(), waitMs);
    const QList<int> hidden = hiddenRows(m_window->framesModel());
    shot("saved");

    disconnectCamera();
    closeWindow();
    openWindow(false);
    m_window->setDesktopCalls({});
    QVERIFY(!m_window->projectLoaded());
    shot("restarted");

    evaluate("lastProjects()");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->qmlDialogUrl(), QStringLiteral("LastProjects.qml"), waitMs);
    QQuickItem *row = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((row = findShown(dialogPage(),
                                  [this](QQuickItem *item) {
                                      return item->objectName() == "recentProject"
                                          && QDir::cleanPath(recordPath(item)) == QDir::cleanPath(m_projectFile);
                                  })),
        waitMs);
    shot("recent_projects");
    CLICK(row);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->qmlDialogUrl().isEmpty(), waitMs);
    QCOMPARE(QDir::cleanPath(m_window->projPath()), QDir::cleanPath(m_projectFile));

    FramesModel *frames = m_window->framesModel();
    QTRY_COMPARE_WITH_TIMEOUT(frames->framesCount(), capturedFrames, waitMs);
    QCOMPARE(capturedNames(frames), m_savedNames);
    QCOMPARE(hiddenRows(frames), hidden);
    for (const QString &name : std::as_const(m_savedNames))
        QVERIFY2(QImageReader(m_window->capFullDirPath() + name).canRead(), qPrintable(name));
    shot("reopened");
}

QTEST_MAIN(tst_WholeProgram)

#include "tst_wholeprogram.moc"
