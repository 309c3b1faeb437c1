// Pictures that become frames through the main window: dropped on it, copied
// to the clipboard as files, or chosen in the file dialog, one by one or as a
// numbered sequence; a dropped project file opens, a dropped video plays in
// the Video scene, and nothing but local files is taken.
#include "base/globals.h"
#include "base/nl.h"
#include "base/rawimagehandler.h"
#include "base/settingsstore.h"
#include "jobs/jobrunner.h"
#include "project/framesmodel.h"
#include "shell/filehelpers.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include "dngfixture.h"
#include "testclip.h"

#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <unistd.h>

#include <cstdio>

namespace {
// Imports, loads and the scene's pages: ample on a loaded two-core machine.
constexpr int waitMs = 30000;
constexpr int jobTimeoutMs = 60000;
} // namespace

class tst_Imports : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void onlyLocalFileUrlsGiveAPath_data();
    void onlyLocalFileUrlsGiveAPath();
    void aSequenceVariesOnlyTheFrameNumber_data();
    void aSequenceVariesOnlyTheFrameNumber();

    void threeDroppedPicturesAreConfirmedAndBecomeFramesInOrder();
    void droppedPicturesWithoutAProjectPointAtTheMissingProject();
    void aSingleDroppedFileIsTakenByItsType_data();
    void aSingleDroppedFileIsTakenByItsType();
    void aDroppedProjectFileOpens();
    void aRemoteUrlIsRefusedWithAMessageAndNeverFetched();
    void aPictureNamedInLatin1IsDroppedAndImported();
    void clipboardFileListsImportSortedAsReferenceFrames();
    void closingTheConfirmationForgetsThePictures();
    void theConfirmationTakesTheClipboardAgain();
    void aPictureSequenceChosenByMaskImportsInNumberOrder();
    void anImportAskedForWithoutATargetAddsNothing();
    void aCr2NamedPictureBecomesAJpegFrameWithItsRawKept();

    void screenshots();

private:
    void createProject();
    QString writePicture(const QString &name, const QColor &color, QFile::Permissions extra = {});
    // Drags the URLs over the window and drops them with Shift held, which
    // proposes a move; returns the action the window took.
    Qt::DropAction drop(const QList<QUrl> &urls);
    QQuickItem *openConfirmation();
    void click(QQuickItem *target);
    void useFileDialog(const QStringList &answer);
    static bool similar(const QColor &a, const QColor &b);

    int m_projects = 0;
    QString m_dialogCaption;
    QString m_dialogStart;
};

void tst_Imports::initTestCase()
{
    RawImageHandler::registerFormats();
    prepareProcess();
    // One window for all: each test starts from a closed project.
    openWindow();
}

void tst_Imports::cleanupTestCase()
{
    closeWindow();
}

void tst_Imports::init()
{
    QVERIFY(m_window);
    if (m_window->projectLoaded())
        m_window->closeProject();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->projectLoaded(), waitMs);
    m_window->setQmlDialogUrl(QString());
    m_window->clearClipboardFrames();
    m_window->setDesktopCalls({});
    m_window->webcamGlobal()->setCurrentActiveTab(Nl::CaptureTab);
    m_window->webcamGlobal()->setPlayerSource(QString());
}

void tst_Imports::cleanup()
{
    if (!m_window)
        return;
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->veltoRobotThreadStarted(), waitMs);
}

void tst_Imports::createProject()
{
    m_nextFile = m_dir.filePath(QStringLiteral("imports%1.zvpx").arg(++m_projects));
    evaluate("appWindow.createNewProject()");
    QVERIFY(m_window->projectLoaded());
}

QString tst_Imports::writePicture(const QString &name, const QColor &color, QFile::Permissions extra)
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(color);
    if (!picture.save(path))
        return {};
    if (extra)
        QFile::setPermissions(path, QFile::permissions(path) | extra);
    return path;
}

Qt::DropAction tst_Imports::drop(const QList<QUrl> &urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at(m_window->width() / 2, m_window->height() / 2);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(m_window.get(), &enter);
    QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(m_window.get(), &move);
    QDropEvent dropped(at, actions, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(m_window.get(), &dropped);
    return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
}

QQuickItem *tst_Imports::openConfirmation()
{
    // The host's page, once it has been completed; pages closed before may
    // still wait for their deletion.
    const auto shown = [this]() -> QQuickItem * {
        auto *page = qobject_cast<QQuickItem *>(item("dialogHost")->property("page").value<QObject *>());
        return page && page->objectName() == QLatin1String("confirmImagesImportDialog") ? page : nullptr;
    };
    // The host loads its page asynchronously and the panels around may still
    // slide: clicks go to the dialog once it rests over a drawn frame.
    QPointer<QQuickItem> dialog;
    const bool settled = QTest::qWaitFor([&] { return (dialog = shown()); }, waitMs)
        && restingCentre(dialog, waitMs) != QPoint(-1, -1);
    if (!settled)
        qWarning() << "no confirmation dialog";
    return settled ? dialog.data() : nullptr;
}

void tst_Imports::click(QQuickItem *target)
{
    QVERIFY(target);
    QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
    const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
}

void tst_Imports::useFileDialog(const QStringList &answer)
{
    MainWindow::DesktopCalls calls;
    calls.openFiles = [this, answer](const QString &caption, const QString &start, const QStringList &) {
        m_dialogCaption = caption;
        m_dialogStart = start;
        return answer;
    };
    m_window->setDesktopCalls(calls);
}

bool tst_Imports::similar(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

void tst_Imports::onlyLocalFileUrlsGiveAPath_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");
    QTest::newRow("three slashes") << "file:///home/a.png"
                                   << "/home/a.png";
    QTest::newRow("local host") << "file://localhost/home/a.png"
                                << "/home/a.png";
    QTest::newRow("local host in capitals") << "file://LOCALHOST/home/a.png"
                                            << "/home/a.png";
    // The host of a file URL is a computer, not a folder.
    QTest::newRow("two slashes") << "file://home/a.png"
                                 << "";
    QTest::newRow("other host") << "file://otherhost/pictures/a.png"
                                << "";
    QTest::newRow("escaped blank") << "file:///tmp/my%20shot.png"
                                   << "/tmp/my shot.png";
    QTest::newRow("dot segments") << "file:///tmp/x/../a.png"
                                  << "/tmp/a.png";
    QTest::newRow("http") << "http://example.com/a.png"
                          << "";
    QTest::newRow("http inside a file name") << "https://example.com/http://a.png"
                                             << "";
    QTest::newRow("ftp") << "ftp://example.com/a.png"
                         << "";
    QTest::newRow("smb") << "smb://server/share/a.png"
                         << "";
    QTest::newRow("resource") << "qrc:///images/empty_96.png"
                              << "";
    QTest::newRow("no scheme") << "home/a.png"
                               << "";
}

void tst_Imports::onlyLocalFileUrlsGiveAPath()
{
    QFETCH(QString, url);
    QFETCH(QString, path);
    QCOMPARE(FileHelpers::localFilePath(QUrl(url)), path);
}

void tst_Imports::aSequenceVariesOnlyTheFrameNumber_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("expected");
    const QStringList takes { "0001_take2.jpg", "0002_take2.jpg", "0010_take2.jpg", "0001_take3.jpg", "0002_take3.jpg",
        "0001_takeover.jpg", "0001_take2.png", "notes.txt" };
    QTest::newRow("the take stays") << takes << "0002_take2.jpg"
                                    << QStringList { "0001_take2.jpg", "0002_take2.jpg", "0010_take2.jpg" };
    QTest::newRow("the other take") << takes << "0001_take3.jpg" << QStringList { "0001_take3.jpg", "0002_take3.jpg" };
    QTest::newRow("number order") << QStringList {
        "frame10.png", "frame9.png", "frame1.png", "frame100.png", "frameX.png", "frame2.jpg"
    } << "frame1.png" << QStringList { "frame1.png", "frame9.png", "frame10.png", "frame100.png" };
    QTest::newRow("punctuation in the name")
        << QStringList { "shot 01-final.png", "shot 02-final.png", "shot 03-draft.png", "shotXfinal.png" }
        << "shot 02-final.png" << QStringList { "shot 01-final.png", "shot 02-final.png" };
    QTest::newRow("no digits") << QStringList { "title.png", "title2.png" } << "title.png"
                               << QStringList { "title.png" };
}

void tst_Imports::aSequenceVariesOnlyTheFrameNumber()
{
    QFETCH(QStringList, files);
    QFETCH(QString, chosen);
    QFETCH(QStringList, expected);
    QTemporaryDir folder;
    for (const QString &name : files) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QStringList names;
    for (const QString &path : FileHelpers::sequenceFiles(folder.filePath(chosen))) {
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        names << QFileInfo(path).fileName();
    }
    QCOMPARE(names, expected);
}

void tst_Imports::threeDroppedPicturesAreConfirmedAndBecomeFramesInOrder()
{
    createProject();
    const QList<QColor> colors { Qt::red, Qt::green, Qt::blue };
    const QString first = writePicture("drop/shot_a.png", colors[0]);
    const QString second = writePicture("drop/shot_b.png", colors[1]);
    const QString third = writePicture("drop/shot_c.png", colors[2]);
    // Handed over out of order, and as URLs of the form "file:///...".
    const QList<QUrl> urls { QUrl::fromLocalFile(third), QUrl::fromLocalFile(first), QUrl::fromLocalFile(second) };
    QVERIFY(urls.first().toString().startsWith("file:///"));

    // The source is never asked to move (delete) what it offered.
    QCOMPARE(drop(urls), Qt::CopyAction);
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("ConfirmImagesImportDialog.qml"));
    QCOMPARE(m_window->clipboardFrames(), (QStringList { first, second, third }));
    QQuickItem *dialog = openConfirmation();
    QVERIFY(dialog);
    QCOMPARE(dialog->property("importCount").toInt(), 3);
    QVERIFY(dialog->findChild<QQuickItem *>("importSortNote")->isVisible());
    QVERIFY(!dialog->findChild<QQuickItem *>("importClipboardEmpty")->isVisible());

    click(dialog->findChild<QQuickItem *>("importCapturedButton"));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->qmlDialogUrl() != QStringLiteral("ConfirmImagesImportDialog.qml"), waitMs);
    FramesModel *frames = m_window->framesModel();
    QTRY_COMPARE_WITH_TIMEOUT(frames->framesCount(), 3, jobTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    QVERIFY(m_window->clipboardFrames().isEmpty());
    for (int i = 0; i < 3; ++i) {
        const FrameItem frame = frames->frames().at(i);
        const QImage full(m_window->capFullDirPath() + frame.capFull);
        const QImage thumb(m_window->capTumbDirPath() + frame.capTumb);
        QVERIFY2(!full.isNull(), qPrintable(frame.capFull));
        QVERIFY2(!thumb.isNull(), qPrintable(frame.capTumb));
        QCOMPARE(full.pixelColor(10, 10), colors[i]);
        QVERIFY2(
            similar(thumb.pixelColor(thumb.width() / 2, thumb.height() / 2), colors[i]), qPrintable(frame.capTumb));
    }
}

void tst_Imports::droppedPicturesWithoutAProjectPointAtTheMissingProject()
{
    QSignalSpy pointer(m_window->webcamGlobal(), &WebcamGlobal::accessToUnavailFeature);
    const QList<QUrl> urls { QUrl::fromLocalFile(writePicture("free/a.png", Qt::red)),
        QUrl::fromLocalFile(writePicture("free/b.png", Qt::green)) };
    drop(urls);
    QCOMPARE(pointer.size(), 1);
    QCOMPARE(pointer.first().first().toInt(), int(Nl::ProjectAccess));
    QVERIFY(m_window->qmlDialogUrl().isEmpty());
    QVERIFY(m_window->clipboardFrames().isEmpty());
}

void tst_Imports::aSingleDroppedFileIsTakenByItsType_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("plays");
    // Pictures from FAT, exFAT, NTFS or network mounts carry the executable bit.
    QTest::newRow("executable picture") << "picture" << int(Nl::CaptureTab) << "ConfirmImagesImportDialog.qml" << false;
    QTest::newRow("video in the Video scene") << "video" << int(Nl::VideoTab) << "" << true;
    QTest::newRow("video in the Capture scene") << "video" << int(Nl::CaptureTab) << "" << false;
    QTest::newRow("other type") << "text" << int(Nl::CaptureTab) << "" << false;
    QTest::newRow("missing file") << "missing" << int(Nl::CaptureTab) << "" << false;
}

void tst_Imports::aSingleDroppedFileIsTakenByItsType()
{
    QFETCH(QString, kind);
    QFETCH(int, tab);
    QFETCH(QString, dialog);
    QFETCH(bool, plays);
    createProject();
    WebcamGlobal *global = m_window->webcamGlobal();
    QString path;
    if (kind == "picture") {
        path = writePicture("single/mounted.JPG", Qt::yellow, QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    } else if (kind == "video") {
        path = testclip::write(m_dir.filePath("single/clip"), VideoFormatMKV, 10);
    } else if (kind == "text") {
        path = m_dir.filePath("single/notes.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("notes");
    } else {
        path = m_dir.filePath("single/gone.png");
    }
    QVERIFY(!path.isEmpty());
    global->setCurrentActiveTab(tab);

    drop({ QUrl::fromLocalFile(path) });
    QCOMPARE(m_window->qmlDialogUrl(), dialog);
    QCOMPARE(m_window->countClipboardFrames(), dialog.isEmpty() ? 0 : 1);
    QCOMPARE(global->playerSource(), plays ? path : QString());
}

void tst_Imports::aDroppedProjectFileOpens()
{
    createProject();
    const QString first = m_window->projPath();
    m_window->closeProject();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->projectLoaded(), waitMs);
    createProject();
    QVERIFY(m_window->projPath() != first);
    m_window->setAllowQuietExit(true);

    drop({ QUrl::fromLocalFile(first) });
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded() && m_window->projPath() == first, waitMs);
    QVERIFY(m_window->qmlDialogUrl().isEmpty());
}

void tst_Imports::aRemoteUrlIsRefusedWithAMessageAndNeverFetched()
{
    createProject();
    QSignalSpy messages(m_window.get(), &MainWindow::appendMessage);
    const QString local = writePicture("remote/local.png", Qt::red);

    // A password in the URL stays out of the message.
    drop({ QUrl("http://user:secret@example.com/a.png") });
    QCOMPARE(messages.size(), 1);
    const QString text = messages.first().at(2).toString();
    QVERIFY2(text.contains("example.com/a.png"), qPrintable(text));
    QVERIFY2(!text.contains("secret"), qPrintable(text));
    QCOMPARE(messages.first().at(1).toInt(), int(Nl::Warning));
    QVERIFY(m_window->qmlDialogUrl().isEmpty());
    QCOMPARE(m_window->countClipboardFrames(), 0);

    // With local files, only these are taken.
    messages.clear();
    drop({ QUrl("https://example.com/b.png"), QUrl::fromLocalFile(local) });
    QCOMPARE(m_window->clipboardFrames(), QStringList { local });
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().at(2).toString().contains("https://example.com/b.png"));

    // A file URL with a host names another computer's file, even when that
    // host's name is a folder here.
    messages.clear();
    m_window->clearClipboardFrames();
    const QString hostPath = QUrl::fromLocalFile(local).path();
    drop({ QUrl("file://remote" + hostPath) });
    QCOMPARE(messages.size(), 1);
    QVERIFY2(
        messages.first().at(2).toString().contains("remote" + hostPath), qPrintable(messages.first().at(2).toString()));
    QCOMPARE(m_window->countClipboardFrames(), 0);
}

void tst_Imports::aPictureNamedInLatin1IsDroppedAndImported()
{
    createProject();
    // The name's bytes are Latin-1 "caf\xe9.png", which is no UTF-8.
    const QString written = writePicture("latin/written.png", Qt::magenta);
    const QByteArray folder = QFile::encodeName(QFileInfo(written).absolutePath());
    const QByteArray bytes = folder + "/caf\xe9.png";
    QCOMPARE(::rename(QFile::encodeName(written).constData(), bytes.constData()), 0);
    // Qt neither lists nor removes it.
    const auto removal = qScopeGuard([&bytes] { ::unlink(bytes.constData()); });
    const QUrl url = QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"));

    drop({ url, QUrl::fromLocalFile(writePicture("latin/plain.png", Qt::cyan)) });
    QCOMPARE(m_window->countClipboardFrames(), 2);
    QCOMPARE(Nl::encodeFileName(m_window->clipboardFrames().at(0)), bytes);
    QQuickItem *dialog = openConfirmation();
    QVERIFY(dialog);
    click(dialog->findChild<QQuickItem *>("importCapturedButton"));
    FramesModel *frames = m_window->framesModel();
    QTRY_COMPARE_WITH_TIMEOUT(frames->framesCount(), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), 20000);
    QCOMPARE(QImage(m_window->capFullDirPath() + frames->frames().at(0).capFull).pixelColor(1, 1), QColor(Qt::magenta));
}

void tst_Imports::clipboardFileListsImportSortedAsReferenceFrames()
{
    createProject();
    const QString small = writePicture("clip/alpha.png", Qt::green);
    const QString capital = writePicture("clip/Alpha.png", Qt::red);
    const QString other = writePicture("clip/notes.txt", Qt::blue);
    auto *mime = new QMimeData;
    mime->setUrls({ QUrl::fromLocalFile(small), QUrl::fromLocalFile(other), QUrl::fromLocalFile(capital) });
    QGuiApplication::clipboard()->setMimeData(mime);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->clipboardFrames(), (QStringList { capital, small }), waitMs);

    // Ctrl+I in the root scene.
    evaluate("appWindow.importClipboardImages()");
    QQuickItem *dialog = openConfirmation();
    QVERIFY(dialog);
    QCOMPARE(dialog->property("importCount").toInt(), 2);
    click(dialog->findChild<QQuickItem *>("importReferenceButton"));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->qmlDialogUrl() != QStringLiteral("ConfirmImagesImportDialog.qml"), waitMs);
    FramesModel *frames = m_window->framesModel();
    QTRY_COMPARE_WITH_TIMEOUT(frames->framesCount(), 2, jobTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    QCOMPARE(QImage(m_window->refFullDirPath() + frames->frames().at(0).refFull).pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(QImage(m_window->refFullDirPath() + frames->frames().at(1).refFull).pixelColor(1, 1), QColor(Qt::green));
    QVERIFY(frames->frames().at(0).capFull.isEmpty());

    // A link copied in a browser is no file to take.
    QSignalSpy messages(m_window.get(), &MainWindow::appendMessage);
    auto *link = new QMimeData;
    link->setUrls({ QUrl("https://example.com/c.png") });
    QGuiApplication::clipboard()->setMimeData(link);
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, waitMs);
    QCOMPARE(m_window->countClipboardFrames(), 0);
    QGuiApplication::clipboard()->clear();
}

void tst_Imports::closingTheConfirmationForgetsThePictures()
{
    createProject();
    drop({ QUrl::fromLocalFile(writePicture("close/a.png", Qt::red)),
        QUrl::fromLocalFile(writePicture("close/b.png", Qt::green)) });
    QVERIFY(openConfirmation());
    QCOMPARE(m_window->countClipboardFrames(), 2);
    emit m_window->webcamGlobal()->dialogClosing();
    QCOMPARE(m_window->countClipboardFrames(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->qmlDialogUrl().isEmpty(), waitMs);
    QCOMPARE(m_window->framesModel()->framesCount(), 0);
}

// Files copied before the project was opened, and files still on the
// clipboard after an earlier dialog closed, are there when Ctrl+I asks.
void tst_Imports::theConfirmationTakesTheClipboardAgain()
{
    auto *mime = new QMimeData;
    mime->setUrls({ QUrl::fromLocalFile(writePicture("again/a.png", Qt::red)),
        QUrl::fromLocalFile(writePicture("again/b.png", Qt::green)) });
    QGuiApplication::clipboard()->setMimeData(mime);
    QCOMPARE(m_window->countClipboardFrames(), 0);
    createProject();

    for (int round = 0; round < 2; ++round) {
        evaluate("appWindow.importClipboardImages()");
        QQuickItem *dialog = openConfirmation();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("importCount").toInt(), 2);
        emit m_window->webcamGlobal()->dialogClosing();
        QCOMPARE(m_window->countClipboardFrames(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->qmlDialogUrl().isEmpty(), waitMs);
    }
    QGuiApplication::clipboard()->clear();
}

void tst_Imports::aPictureSequenceChosenByMaskImportsInNumberOrder()
{
    createProject();
    const QList<QColor> colors { Qt::red, Qt::green, Qt::blue, Qt::cyan };
    // Written out of order: the folder's own order must not decide.
    for (int i : { 3, 0, 2, 1 })
        QVERIFY(!writePicture(QStringLiteral("seq/f%1_take2.png").arg(i * 5 + 1), colors[i]).isEmpty());
    QVERIFY(!writePicture("seq/f1_take3.png", Qt::white).isEmpty());
    QVERIFY(!writePicture("seq/f1_takeover.png", Qt::white).isEmpty());
    useFileDialog({ m_dir.filePath("seq/f6_take2.png") });

    m_window->importPictures(Nl::CapturedImages, true);
    QCOMPARE(m_dialogCaption, QStringLiteral("Select one file"));
    QCOMPARE(m_dialogStart, m_window->projDirPath());
    FramesModel *frames = m_window->framesModel();
    QTRY_COMPARE_WITH_TIMEOUT(frames->framesCount(), 4, jobTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(QImage(m_window->capFullDirPath() + frames->frames().at(i).capFull).pixelColor(1, 1), colors[i]);

    // The next dialog starts in the folder of this import.
    const QString folder = QFileInfo(m_dir.filePath("seq")).absoluteFilePath() + "/";
    QCOMPARE(m_window->getSetting(lastCapImportImgDirKey, QString()).toString(), folder);
    useFileDialog({});
    m_window->importPictures(Nl::CapturedImages, false);
    QCOMPARE(m_dialogCaption, QStringLiteral("Select one or more files"));
    QCOMPARE(m_dialogStart, folder);
}

void tst_Imports::anImportAskedForWithoutATargetAddsNothing()
{
    createProject();
    useFileDialog({ writePicture("untargeted.png", Qt::red) });
    QSignalSpy completed(m_window->jobRunner(), &JobRunner::jobCompleted);
    // As QML calls it with no arguments.
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "importPictures"));
    QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, jobTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    QCOMPARE(m_window->framesModel()->framesCount(), 0);
}

void tst_Imports::aCr2NamedPictureBecomesAJpegFrameWithItsRawKept()
{
    createProject();
    const QString raw = m_dir.filePath("raw/IMG_0042.CR2");
    QDir().mkpath(m_dir.filePath("raw"));
    QFile file(raw);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(makeDng(64, 48));
    file.close();
    useFileDialog({ raw });

    m_window->importPictures(Nl::CapturedImages, false);
    FramesModel *frames = m_window->framesModel();
    QTRY_COMPARE_WITH_TIMEOUT(frames->framesCount(), 1, jobTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    const QString full = frames->frames().at(0).capFull;
    QVERIFY2(full.endsWith(".jpg"), qPrintable(full));
    QImageReader reader(m_window->capFullDirPath() + full);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(64, 48));
    const QString kept = m_window->capFullDirPath() + rawDirName + "/" + QFileInfo(full).completeBaseName() + ".CR2";
    QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));
    QCOMPARE(QFileInfo(kept).size(), QFileInfo(raw).size());
}

// With ZV_SHOT_DIR set: the confirmation for three dropped pictures, and the
// one for an empty clipboard, at the size step ZV_SIZE_STEP in the language
// of ZV_LOCALE.
void tst_Imports::screenshots()
{
    const QString dir = qEnvironmentVariable("ZV_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("no ZV_SHOT_DIR");
    const int step = qEnvironmentVariableIntValue("ZV_SIZE_STEP");
    const QString locale = qEnvironmentVariable("ZV_LOCALE", QStringLiteral("en_US"));
    const QString suffix = QStringLiteral("_step%1_%2.png").arg(step).arg(locale);
    QDir().mkpath(dir);

    closeWindow();
    const QList<QTranslator *> translators = Startup::installTranslators(QCoreApplication::instance(), locale);
    SettingsStore().clearSettings();
    SettingsStore().addSetting("fontsize", step);
    m_window = std::make_unique<MainWindow>(nullptr, QStringList { "ZorvaneDravik" });
    m_root = m_window->rootObject();
    QVERIFY(m_root);
    m_window->resize(1280, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    MainWindow::ProjectDialogs dialogs;
    dialogs.saveFile
        = [this](const QString &, const QString &, const QString &) { return std::exchange(m_nextFile, {}); };
    dialogs.critical = [](const QString &, const QString &) {};
    m_window->setProjectDialogs(dialogs);
    createProject();
    // A timeline with frames, so that the choice between adding and replacing matters.
    useFileDialog({ writePicture("shots/first.png", Qt::darkCyan), writePicture("shots/second.png", Qt::darkRed) });
    m_window->importPictures(Nl::CapturedImages);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->framesModel()->framesCount(), 2, jobTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->qmlDialogUrl().isEmpty(), jobTimeoutMs);

    drop({ QUrl::fromLocalFile(writePicture("shots/a.png", Qt::red)),
        QUrl::fromLocalFile(writePicture("shots/b.png", Qt::green)),
        QUrl::fromLocalFile(writePicture("shots/c.png", Qt::blue)) });
    QQuickItem *dialog = openConfirmation();
    QVERIFY(dialog);
    QTest::qWait(500);
    QVERIFY(m_window->grabWindow().save(QDir(dir).filePath("confirm_import" + suffix)));
    click(dialog->findChild<QQuickItem *>("importReplaceButton"));
    QTest::qWait(300);
    QVERIFY(m_window->grabWindow().save(QDir(dir).filePath("confirm_import_replace" + suffix)));
    emit m_window->webcamGlobal()->dialogClosing();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->qmlDialogUrl().isEmpty(), waitMs);

    evaluate("appWindow.importClipboardImages()");
    QVERIFY(openConfirmation());
    QTest::qWait(500);
    QVERIFY(m_window->grabWindow().save(QDir(dir).filePath("confirm_import_empty" + suffix)));
    emit m_window->webcamGlobal()->dialogClosing();

    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QTEST_MAIN(tst_Imports)

#include "tst_imports.moc"
