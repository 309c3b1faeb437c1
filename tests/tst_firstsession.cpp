// A new user's first sitting through the program's own shown main window:
// a project created while the live test camera is connected, frames
// captured, a render named after the project and asked about before it
// replaces the last one, an animated WebP of every frame shown in the
// program, a file that is no project refused while the
// project stays open, and the project reopened with what the window showed.
// The steps run in order on one window; each needs the one before.
#include "base/globals.h"
#include "base/nl.h"
#include "capture/framesource.h"
#include "mediareadback.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// The later steps count against this number too: the AVI read back, the WebP durations and the
// reopened project each have to hold this many frames, so a new value carries through the whole
// sitting.
constexpr int capturedFrames = 5;
// Bounds the wait for a render to finish; reactions of the window get the shorter waitMs.
constexpr int jobTimeoutMs = 120000;
constexpr int waitMs = 30000;

// The frame size the project file holds.
QSize savedFrameSize(const QString &path)
{
    // Works on the raw text, so the answer comes from the bytes on disk and not from the program's
    // own loading code. A file that cannot be opened gives the default QSize, which is invalid.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // Takes the first match and turns its digits into a number: frameWidth="640" gives 640. An
    // attribute that is absent gives -1, which makes the size empty.
    const auto number = [&text](const QString &name) {
        const QRegularExpressionMatch found = QRegularExpression(name + "=\"(\\d+)\"").match(text);
        return found.hasMatch() ? found.captured(1).toInt() : -1;
    };
    return { number("frameWidth"), number("frameHeight") };
}

} // namespace

// Qt Test calls the private slots in the order they are declared, and the fields carry results
// from one to the next. An empty m_frameSize or m_rendered tells a later step that the earlier one
// did not get far enough, and that step skips itself.
class tst_FirstSession : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void aProjectCreatedWithTheCameraConnectedSavesTheFrameSizeItShows();
    void aRenderTakesEveryCapturedFrameIntoAFileNamedAfterTheProject();
    void aSecondRenderAsksBeforeReplacingTheFirst();
    void anAnimatedWebPTakesEveryFrameAndShowsInTheProgram();
    void aFileThatIsNoProjectIsRefusedAndTheOpenProjectStays();
    void theReopenedProjectShowsTheSavedFrameSize();

private:
    QSize shownFrameSize();
    void render();

    bool m_cameraAvailable = false;
    QString m_projectFile;
    QSize m_frameSize;
    // Path of the AVI, filled by the first render. The replace step compares its file time, and
    // the WebP step uses it as a sign that rendering worked.
    QString m_rendered;
    // Messages the program wanted to show as critical, each kept as title, newline, text.
    QStringList m_criticals;
};

void tst_FirstSession::initTestCase()
{
    prepareProcess();
    // The outcome is kept instead of skipping here, so the first step can skip with its reason and
    // the others follow through the empty frame size.
    m_cameraAvailable = prepareLiveTestCamera("videotest:640x480@30");
    openWindow();
    m_window->setDesktopCalls({});
}

void tst_FirstSession::cleanupTestCase()
{
    if (m_window) {
        disconnectCamera();
        // A job or thread operation may still be running when a step ends early, so both have to
        // be idle before the window is closed.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    }
    closeWindow();
}

// Reads the size from the control on screen and not from the model. Without the control the result
// is an invalid size, which the callers' checks do not accept as a real one.
QSize tst_FirstSession::shownFrameSize()
{
    QQuickItem *size = item("sizeControl");
    return size ? QSize(size->property("sizeWidth").toInt(), size->property("sizeHeight").toInt()) : QSize();
}

// One whole render through the interface: click, job start, job end, completion page, page closed.
// It suits renders that meet no question and whose page is not needed afterwards.
void tst_FirstSession::render()
{
    CLICK(item("encodeVideoButton"));
    // NoJob is also the state before the click. Without first seeing the job start, the next wait
    // could pass at once and the file would be checked too early.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::RenderVideo), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(dialogPage() && dialogPage()->property("completed").toBool(), waitMs);
    CLICK(dialogPage()->property("closeButton").value<QQuickItem *>());
    QTRY_VERIFY_WITH_TIMEOUT(m_window->qmlDialogUrl().isEmpty(), waitMs);
}

void tst_FirstSession::aProjectCreatedWithTheCameraConnectedSavesTheFrameSizeItShows()
{
    if (!m_cameraAvailable)
        QSKIP("GStreamer's test source is not installed (gstreamer1.0-plugins-base)");
    WebcamGlobal *global = m_window->webcamGlobal();
    global->setRightPanelPinned(true);
    global->setRightPanelExpanded(true);
    CLICK(shownItem("connectButton", item("connectionsConnectBox")));
    QTRY_VERIFY_WITH_TIMEOUT(global->connected() && global->ready(), waitMs);

    const QString folder = m_dir.filePath("first");
    QVERIFY(QDir().mkpath(folder));
    m_projectFile = folder + "/first.zvpx";
    // Has to be set before the click, because the path is asked for while the new project is being
    // made.
    m_nextFile = m_projectFile;
    CLICK(item("newProjectButton"));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), waitMs);
    // The project can count as loaded while a thread operation still runs, so this wait comes
    // before the file is read back.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    QVERIFY(nextFrame());

    m_frameSize = shownFrameSize();
    // This check has to come before the comparison: a missing control and an unreadable file both
    // give a size of -1 by -1, and the two would compare as equal.
    QVERIFY(!m_frameSize.isEmpty());
    QCOMPARE(savedFrameSize(m_projectFile), m_frameSize);
    // Nothing was changed after the creation: the file is the project.
    QVERIFY(!global->projectChanged());
    QVERIFY(m_window->allowQuietExit());
}

// Captures frames one at a time, waiting for each to be counted before the next click, then
// renders them and counts the frames in the written file.
void tst_FirstSession::aRenderTakesEveryCapturedFrameIntoAFileNamedAfterTheProject()
{
    if (m_frameSize.isEmpty())
        QSKIP("no project was created");
    WebcamGlobal *global = m_window->webcamGlobal();
    FramesModel *frames = m_window->framesModel();
    for (int i = 0; i < capturedFrames; ++i) {
        const int before = frames->framesCount();
        // A click is made when the camera is ready, no capture is running (-1 stands for none) and
        // the last frame is no longer being saved.
        QTRY_VERIFY_WITH_TIMEOUT(
            global->ready() && global->capturingInprogress() == -1 && !global->savingFrame(), waitMs);
        CLICK(shownItem("captureButton"));
        QTRY_COMPARE_WITH_TIMEOUT(frames->framesCount(), before + 1, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(global->capturingInprogress() == -1, waitMs);
        // The selection that follows a capture has to come to rest before the next round clicks
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(!evaluate("selectLastFrame.running").toBool(), waitMs);
    }
    disconnectCamera();

    CLICK(item("timingTab"));
    QTRY_COMPARE_WITH_TIMEOUT(global->currentActiveTab(), int(Nl::TimingTab), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(item("renderPane") && item("renderPane")->isVisible(), waitMs);
    global->setRenderFormatNameStr("avi");
    QQuickItem *statement = shownItem("renderRangeStatement", item("renderPane"));
    QVERIFY(statement);
    // The end of the range is inclusive, hence the minus one: with a start index of 1 the text
    // reads "Renders frames 1–5 of 5".
    QCOMPARE(statement->property("text").toString(),
        QStringLiteral("Renders frames %1–%2 of %3")
            .arg(frames->startIndex())
            .arg(frames->startIndex() + capturedFrames - 1)
            .arg(capturedFrames));

    render();
    m_rendered = global->lastRenderedPath();
    // The project is first.zvpx and the format avi, which gives first.avi.
    QCOMPARE(QFileInfo(m_rendered).fileName(), QStringLiteral("first.avi"));
    const VideoReadBack video = readVideo(m_rendered);
    QVERIFY2(video.opened, qPrintable(m_rendered));
    QCOMPARE(video.frames, capturedFrames);
}

void tst_FirstSession::aSecondRenderAsksBeforeReplacingTheFirst()
{
    if (m_rendered.isEmpty())
        QSKIP("nothing was rendered");
    QQuickItem *pane = item("renderPane");
    // The modification time serves as witness: it has to be the same after the answer "keep".
    const QDateTime first = QFileInfo(m_rendered).lastModified();
    CLICK(item("encodeVideoButton"));
    QQuickItem *question = nullptr;
    // The macro evaluates its expression again until it holds, so the assignment inside it picks
    // up the question as soon as it is shown.
    QTRY_VERIFY_WITH_TIMEOUT((question = shownItem("renderReplaceQuestion", pane)), waitMs);
    // While the question stands, no render may have begun.
    QCOMPARE(m_window->currentRobotJob(), int(Nl::NoJob));
    CLICK(shownItem("renderKeepButton", question));
    QTRY_VERIFY_WITH_TIMEOUT(!question->isVisible(), waitMs);
    QCOMPARE(QFileInfo(m_rendered).lastModified(), first);

    // The click is made here and not through render(), because the question now stands between the
    // click and the start of the job.
    CLICK(item("encodeVideoButton"));
    QTRY_VERIFY_WITH_TIMEOUT(question->isVisible(), waitMs);
    CLICK(shownItem("renderReplaceButton", question));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::RenderVideo), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(dialogPage() && dialogPage()->property("completed").toBool(), waitMs);
    CLICK(dialogPage()->property("closeButton").value<QQuickItem *>());
    QCOMPARE(m_window->webcamGlobal()->lastRenderedPath(), m_rendered);
    // Counting again shows that the replaced file is complete and was not left half written.
    QCOMPARE(readVideo(m_rendered).frames, capturedFrames);
}

void tst_FirstSession::anAnimatedWebPTakesEveryFrameAndShowsInTheProgram()
{
    if (m_rendered.isEmpty())
        QSKIP("nothing was rendered");
    WebcamGlobal *global = m_window->webcamGlobal();
    global->setRenderFormatNameStr(VideoFormatWEBP);
    // The steps of render() are spelled out because the completion page must stay open: its view
    // button is needed below.
    CLICK(item("encodeVideoButton"));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::RenderVideo), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(dialogPage() && dialogPage()->property("completed").toBool(), waitMs);
    const QString animation = global->lastRenderedPath();
    QCOMPARE(QFileInfo(animation).fileName(), QStringLiteral("first.webp"));
    const WebpReadBack written = readWebp(animation);
    QVERIFY2(written.opened, qPrintable(animation));
    // There is one duration for each frame of the animation, so the list's length is the frame
    // count.
    QCOMPARE(written.durations.size(), capturedFrames);
    QCOMPARE(QSize(written.width, written.height), m_frameSize);

    CLICK(dialogPage()->property("viewVideoButton").value<QQuickItem *>());
    QQuickItem *shown = nullptr;
    // QML adds a generated suffix to the class name of such types, so just its beginning is
    // compared.
    QTRY_VERIFY_WITH_TIMEOUT((shown = dialogPage())
            && QString::fromLatin1(shown->metaObject()->className()).startsWith("RenderedAnimationDialog"),
        waitMs);
    auto *player = shown->findChild<QQuickItem *>(QStringLiteral("renderedAnimation"));
    QVERIFY(player);
    QTRY_COMPARE_WITH_TIMEOUT(player->property("frameCount").toInt(), capturedFrames, waitMs);
    QVERIFY(player->property("playing").toBool());
    QVERIFY(nextFrame());
    // Closes the viewer; the next step expects that no dialog page is open.
    m_window->setQmlDialogUrl(QString());
    global->setRenderFormatNameStr("avi");
}

void tst_FirstSession::aFileThatIsNoProjectIsRefusedAndTheOpenProjectStays()
{
    if (m_frameSize.isEmpty())
        QSKIP("no project was created");
    // Saved, so that the open asks nothing first.
    if (!m_window->allowQuietExit())
        CLICK(item("saveButton"));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->allowQuietExit(), waitMs);
    MainWindow::ProjectDialogs dialogs;
    // The path is handed out once and the field emptied, so a further request for a file would get
    // an empty path and not the same file again.
    dialogs.openFile = [this](int, const QString &, const QString &) { return std::exchange(m_nextFile, {}); };
    dialogs.saveFile
        = [this](const QString &, const QString &, const QString &) { return std::exchange(m_nextFile, {}); };
    dialogs.critical = [this](const QString &title, const QString &text) { m_criticals << title + '\n' + text; };
    m_window->setProjectDialogs(dialogs);

    // The extension is that of a real project, so the refusal has to rest on the content.
    const QString notes = m_dir.filePath("notes.zvpx");
    {
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("shopping list\n");
    }
    QVERIFY(QDir().mkpath(m_dir.filePath("notes_files")));
    const int frames = m_window->framesModel()->framesCount();
    m_nextFile = notes;
    // The open goes through the keyboard shortcut, the way a user would start it, and not through
    // a direct call.
    QTest::keyClick(m_window.get(), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(m_criticals.size(), 1, waitMs);
    QVERIFY2(m_criticals.first().startsWith("Load Project File Problem\nCouldn't open '" + notes + "'"),
        qPrintable(m_criticals.first()));
    QVERIFY2(m_criticals.first().contains("not a project file"), qPrintable(m_criticals.first()));
    QVERIFY(nextFrame());
    // No progress page calls the failure "Completed".
    QCOMPARE(m_window->qmlDialogUrl(), QString());
    QVERIFY(m_window->projectLoaded());
    // Both paths are cleaned first, so a doubled or redundant separator does not count as a
    // difference.
    QCOMPARE(QDir::cleanPath(m_window->projPath()), QDir::cleanPath(m_projectFile));
    QCOMPARE(m_window->framesModel()->framesCount(), frames);
}

void tst_FirstSession::theReopenedProjectShowsTheSavedFrameSize()
{
    if (m_frameSize.isEmpty())
        QSKIP("no project was created");
    QTRY_VERIFY_WITH_TIMEOUT(m_window->allowQuietExit(), waitMs);
    // Closing the window and opening one again means the size and frames checked below come from
    // loading the file, not from what the first window still held.
    closeWindow();
    openWindow(false);
    m_window->setDesktopCalls({});
    QCOMPARE(evaluate(QStringLiteral("openProject(\"%1\")").arg(m_projectFile)).toInt(), int(Nl::FileIsOk));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    QVERIFY(nextFrame());
    QCOMPARE(shownFrameSize(), m_frameSize);
    QCOMPARE(m_window->framesModel()->framesCount(), capturedFrames);

    // Looked at and closed unchanged: the file stays as it was.
    QVERIFY(!m_window->webcamGlobal()->projectChanged());
    QVERIFY(m_window->allowQuietExit());
    QFile file(m_projectFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Closed so the test holds no handle while the window shuts down; the same QFile is opened
    // again afterwards.
    file.close();
    // The time catches what the bytes cannot: a save that writes the same content again.
    const QDateTime written = QFileInfo(m_projectFile).lastModified();
    closeWindow();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
    QCOMPARE(QFileInfo(m_projectFile).lastModified(), written);
}

QTEST_MAIN(tst_FirstSession)

#include "tst_firstsession.moc"
