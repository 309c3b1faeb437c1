#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "shell/filehelpers.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QColor>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

// Stands for the desktop's file manager on a private bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId)
        shown << uris;
    }
};

// The file and folder services the main window offers QML, on a temporary
// tree; the dialogs, the file manager and the desktop are recorded.
class tst_FileServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void fileInfoOfNothingAndOfAMissingFileKeepsEveryKey();
    void fileInfoDescribesAFileGivenByPathOrUrl();
    void fileInfoReadsPictureDetailsOnlyWhenAskedAndDecodable();
    void creationTimeFallsBackToModificationTime();

    void listDirListsOneKindSortedByName_data();
    void listDirListsOneKindSortedByName();

    void urlInfoSplitsValidUrlsOnly_data();
    void urlInfoSplitsValidUrlsOnly();

    void buildImagePathGivesSourcesOfBareFrameNamesOnly_data();
    void buildImagePathGivesSourcesOfBareFrameNamesOnly();
    void buildMediaPathPrefixesLocalAndSharePaths_data();
    void buildMediaPathPrefixesLocalAndSharePaths();

    void openFileDialogAsksWithTheKindsCaptionFilterAndPlace_data();
    void openFileDialogAsksWithTheKindsCaptionFilterAndPlace();
    void cancelledFileDialogDropsTheWaitingAction();
    void nameFiltersMatchUpperCaseSuffixes();
    void selectFolderDialogStoresTheFolderWithOneSlash_data();
    void selectFolderDialogStoresTheFolderWithOneSlash();

    void showInGraphicalShellSelectsFilesAndOpensFolders();
    void showInGraphicalShellOpensTheFolderWhenNoFileManagerAnswers();
    void showInGraphicalShellAsksTheFileManagerOverDBus();
    void desktopOpensLocalFilesAndUrls();

    void deleteFileReportsFailureToTheUser_data();
    void deleteFileReportsFailureToTheUser();
    void readableFileIsAnExistingRegularFileNotALink();

private:
    struct Recorder
    {
        QStringList dialogCaptions;
        QStringList dialogPlaces;
        QList<QStringList> dialogFilters;
        QString dialogAnswer;
        QList<QStringList> shownItems;
        bool fileManagerTakes = true;
        QList<QUrl> openedUrls;
    };
    static void record(MainWindow &window, Recorder &recorder);
    static void touch(const QString &path, const QByteArray &content = "x");

    QTemporaryDir m_dir;
    // Loading the scene is what costs: the services share one window.
    std::unique_ptr<MainWindow> m_window;
    QProcess m_bus;
    QString m_busAddress;
};

void tst_FileServices::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Never the user's session bus: a private one without any service (and
    // without activation of one) where the bus daemon is installed, else none.
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (!daemon.isEmpty()) {
        const QString config = m_dir.filePath("bus.conf");
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<busconfig><type>session</type><listen>unix:tmpdir=" + QFile::encodeName(m_dir.path())
            + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
              "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
        file.close();
        m_bus.start(daemon, { "--config-file=" + config, "--nofork", "--print-address" });
        if (m_bus.waitForStarted(30000) && m_bus.waitForReadyRead(30000))
            m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS",
        m_busAddress.isEmpty() ? QByteArray("unix:path=/nonexistent/zorvane-test-bus") : m_busAddress.toUtf8());
    Startup::registerQmlTypes();
    createSharedNotifyers();
    m_window = std::make_unique<MainWindow>(nullptr, QStringList { "ZorvaneDravik" });
}

void tst_FileServices::cleanupTestCase()
{
    m_window.reset();
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        m_bus.waitForFinished(30000);
    }
}

void tst_FileServices::init()
{
    SettingsStore().clearSettings();
    m_window->webcamGlobal()->setExportPath(QString());
    m_window->webcamGlobal()->setAfterConfirmAction(Nl::NoAfterConfirmAction);
}

// The shared window must not call a finished test's recorder, nor the real desktop.
void tst_FileServices::cleanup()
{
    MainWindow::DesktopCalls inert;
    inert.openFile = [](const QString &, const QString &, const QStringList &) { return QString(); };
    inert.selectFolder = [](const QString &, const QString &) { return QString(); };
    inert.showItems = [](const QStringList &, const std::function<void(bool)> &done) { done(true); };
    inert.openUrl = [](const QUrl &) { return true; };
    m_window->setDesktopCalls(inert);
}

void tst_FileServices::record(MainWindow &window, Recorder &recorder)
{
    MainWindow::DesktopCalls calls;
    calls.openFile = [&recorder](const QString &caption, const QString &place, const QStringList &filters) {
        recorder.dialogCaptions << caption;
        recorder.dialogPlaces << place;
        recorder.dialogFilters << filters;
        return recorder.dialogAnswer;
    };
    calls.selectFolder = [&recorder](const QString &caption, const QString &place) {
        recorder.dialogCaptions << caption;
        recorder.dialogPlaces << place;
        return recorder.dialogAnswer;
    };
    calls.showItems = [&recorder](const QStringList &uris, const std::function<void(bool)> &done) {
        recorder.shownItems << uris;
        done(recorder.fileManagerTakes);
    };
    calls.openUrl = [&recorder](const QUrl &url) {
        recorder.openedUrls << url;
        return true;
    };
    window.setDesktopCalls(calls);
}

void tst_FileServices::touch(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void tst_FileServices::fileInfoOfNothingAndOfAMissingFileKeepsEveryKey()
{
    MainWindow &window = *m_window;
    const QStringList keys = { "path", "name", "fileName", "icon", "frames", "framesize", "baseName", "exists",
        "completeSuffix", "suffix", "created", "readable", "size", "lastModifiedDate", "lastModifiedTime", "lastRead",
        "imageWidth", "imageHeight", "imageHasAlphaChannel", "imageIsGrayscale" };

    const QVariantMap none = window.fileInfo(QString());
    QCOMPARE(QStringList(none.keys()).size(), keys.size());
    for (const QString &key : keys)
        QVERIFY2(none.contains(key), qPrintable(key));
    QCOMPARE(none.value("exists").typeId(), QMetaType::QString);
    QCOMPARE(none.value("imageWidth"), QVariant(0));
    QCOMPARE(none.value("imageHasAlphaChannel"), QVariant(false));

    QVariantMap missing = window.fileInfo(m_dir.filePath("nothing-here.png"), true);
    QCOMPARE(missing.take("exists"), QVariant(false));
    QVariantMap defaults = none;
    defaults.remove("exists");
    QCOMPARE(missing, defaults);
}

void tst_FileServices::fileInfoDescribesAFileGivenByPathOrUrl()
{
    MainWindow &window = *m_window;
    const QString path = m_dir.filePath("info/take one.v2.avi");
    touch(path, QByteArray(1500, 'a'));

    for (const QString &given : { path, prfx + path, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) }) {
        const QVariantMap info = window.fileInfo(given);
        QCOMPARE(info.value("path").toString(), path);
        QCOMPARE(info.value("name").toString(), "take one.v2.avi");
        QCOMPARE(info.value("fileName").toString(), "take one.v2.avi");
        QCOMPARE(info.value("baseName").toString(), "take one");
        QCOMPARE(info.value("completeSuffix").toString(), "v2.avi");
        QCOMPARE(info.value("suffix").toString(), "avi");
        QCOMPARE(info.value("exists"), QVariant(true));
        QCOMPARE(info.value("readable"), QVariant(true));
        QCOMPARE(info.value("size").toLongLong(), 1500);
        QCOMPARE(
            info.value("lastModifiedTime").toString(), QLocale().toString(QFileInfo(path).lastModified(), "hh:mm:ss"));
        QVERIFY(!info.value("lastModifiedDate").toString().isEmpty());
        QCOMPARE(info.value("imageWidth"), QVariant(0));
    }

    // The date reads in the chosen language, whatever the system's is.
    const QLocale chosenBefore;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString russianDate = window.fileInfo(path).value("lastModifiedDate").toString();
    QLocale::setDefault(chosenBefore);
    QCOMPARE(russianDate,
        QLocale(QLocale::Russian, QLocale::Russia).toString(QFileInfo(path).lastModified(), "dd MMM, ddd yyyy"));
}

void tst_FileServices::fileInfoReadsPictureDetailsOnlyWhenAskedAndDecodable()
{
    MainWindow &window = *m_window;
    const QString picture = m_dir.filePath("pictures/IMG_001.PNG");
    QDir().mkpath(QFileInfo(picture).absolutePath());
    QImage image(7, 3, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 10, 128));
    QVERIFY(image.save(picture, "PNG"));

    QCOMPARE(window.fileInfo(picture).value("imageWidth"), QVariant(0));
    const QVariantMap info = window.fileInfo(prfx + picture, true);
    QCOMPARE(info.value("imageWidth"), QVariant(7));
    QCOMPARE(info.value("imageHeight"), QVariant(3));
    QCOMPARE(info.value("imageHasAlphaChannel"), QVariant(true));
    QCOMPARE(info.value("imageIsGrayscale"), QVariant(false));

    const QString broken = m_dir.filePath("pictures/broken.png");
    touch(broken, "not a picture");
    const QVariantMap brokenInfo = window.fileInfo(prfx + broken, true);
    QCOMPARE(brokenInfo.value("exists"), QVariant(true));
    QCOMPARE(brokenInfo.value("imageWidth"), QVariant(0));
    QCOMPARE(brokenInfo.value("imageHasAlphaChannel"), QVariant(false));
}

void tst_FileServices::creationTimeFallsBackToModificationTime()
{
    // The proc file system keeps no creation time.
    const QString noBirth = QStringLiteral("/proc/version");
    if (!QFileInfo::exists(noBirth) || QFileInfo(noBirth).birthTime().isValid())
        QSKIP("no file without a creation time on this machine");
    MainWindow &window = *m_window;
    const QVariantMap info = window.fileInfo(noBirth);
    QCOMPARE(info.value("created").toDateTime(), QFileInfo(noBirth).lastModified());

    const QString file = m_dir.filePath("created.txt");
    touch(file);
    QVERIFY(window.fileInfo(file).value("created").toDateTime().isValid());
}

void tst_FileServices::listDirListsOneKindSortedByName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("names");

    // Made in reverse order, so that a listing in the file system's order shows.
    const QString folder = m_dir.filePath("listing");
    for (const char *name : { "sub/inner.avi", "Z.webm", "preset.meta", "pic.png", "notes.txt", "shot.JPG",
             "c-uncompressed.avi", "b.AVI", "a.mp4" })
        touch(folder + "/" + name);

    QTest::newRow("videos, capitals included")
        << folder << int(MainWindow::ListVideoFiles) << QStringList { "a.mp4", "b.AVI", "Z.webm" };
    QTest::newRow("any other kind lists videos") << folder + "/" << 17 << QStringList { "a.mp4", "b.AVI", "Z.webm" };
    QTest::newRow("pictures") << folder + "/sub/.." << int(MainWindow::ListImageFiles)
                              << QStringList { "pic.png", "shot.JPG" };
    QTest::newRow("metadata") << folder << int(MainWindow::ListMetasFiles) << QStringList { "preset.meta" };
    QTest::newRow("no path") << QString() << int(MainWindow::ListVideoFiles) << QStringList();
    QTest::newRow("missing folder") << folder + "/none" << int(MainWindow::ListVideoFiles) << QStringList();
    QTest::newRow("a file is no folder") << folder + "/a.mp4" << int(MainWindow::ListVideoFiles) << QStringList();
}

void tst_FileServices::listDirListsOneKindSortedByName()
{
    QFETCH(QString, folder);
    QFETCH(int, kind);
    QFETCH(QStringList, names);
    MainWindow &window = *m_window;
    QStringList listed;
    for (const QVariant &entry : window.listDir(folder, kind)) {
        const QVariantMap info = entry.toMap();
        QCOMPARE(info.value("exists"), QVariant(true));
        QCOMPARE(info.value("imageWidth"), QVariant(0));
        listed << info.value("name").toString();
    }
    QCOMPARE(listed, names);
}

void tst_FileServices::urlInfoSplitsValidUrlsOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantMap>("parts");

    const QVariantMap none { { "scheme", "" }, { "password", "" }, { "path", "" }, { "host", "" }, { "port", "" },
        { "userName", "" } };
    QTest::newRow("empty") << QString() << none;
    QTest::newRow("invalid") << "http://[::1" << none;
    QTest::newRow("full") << "https://ann:secret@host.example:8080/a/b.html"
                          << QVariantMap { { "scheme", "https" }, { "password", "secret" }, { "path", "/a/b.html" },
                                 { "host", "host.example" }, { "port", 8080 }, { "userName", "ann" } };
    QTest::newRow("local file") << "file:///tmp/x.avi"
                                << QVariantMap { { "scheme", "file" }, { "password", "" }, { "path", "/tmp/x.avi" },
                                       { "host", "" }, { "port", -1 }, { "userName", "" } };
}

void tst_FileServices::urlInfoSplitsValidUrlsOnly()
{
    QFETCH(QString, text);
    QFETCH(QVariantMap, parts);
    MainWindow &window = *m_window;
    const QVariantMap info = window.urlInfo(text);
    QCOMPARE(info.keys(), parts.keys());
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        QCOMPARE(info.value(it.key()).toString(), it.value().toString());
    QCOMPARE(info.value("port").typeId(), parts.value("port").typeId());
}

void tst_FileServices::buildImagePathGivesSourcesOfBareFrameNamesOnly_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("noPrefix");
    // "{url}" stands for the local-file prefix, "{cap}", "{tmb}" and "{ref}"
    // for the project's folders.
    QTest::addColumn<QString>("expected");

    QTest::newRow("no name") << int(Nl::CapFull) << "" << false << emptyFrameImage;
    QTest::newRow("captured frame") << int(Nl::CapFull) << "frame1.png" << false << "{url}{cap}frame1.png";
    QTest::newRow("captured frame as a path") << int(Nl::CapFull) << "frame1.png" << true << "{cap}frame1.png";
    QTest::newRow("missing frame") << int(Nl::CapFull) << "frame9.png" << false << emptyFrameImage;
    QTest::newRow("thumbnail") << int(Nl::CapTumb) << "frame1.jpg" << false << "{url}{tmb}frame1.jpg";
    QTest::newRow("reference") << int(Nl::RefFull) << "ref1.png" << false << "{url}{ref}ref1.png";
    QTest::newRow("TIFF copy") << int(Nl::CapTIFF) << "frame1.png" << false << "{cap}tiff/frame1.tiff";
    QTest::newRow("no TIFF copy") << int(Nl::CapTIFF) << "frame2.png" << false << "";
    QTest::newRow("role without a folder") << int(Nl::FrameIndex) << "frame1.png" << false << emptyFrameImage;

    QTest::newRow("file URL refused") << int(Nl::CapFull) << "file:///etc/passwd" << false << "";
    QTest::newRow("image provider refused") << int(Nl::CapFull) << "image://systemicons/diricon" << false << "";
    QTest::newRow("parent folder refused") << int(Nl::CapFull) << "../../take.zvpx" << false << "";
    QTest::newRow("sub-folder refused") << int(Nl::CapFull) << "tiff/frame1.tiff" << false << "";
    QTest::newRow("absolute path refused") << int(Nl::RefFull) << "/etc/hostname" << false << "";
    QTest::newRow("backslash refused") << int(Nl::CapFull) << "..\\secret.png" << false << "";
    QTest::newRow("dot dot refused") << int(Nl::CapTumb) << ".." << false << "";
}

void tst_FileServices::buildImagePathGivesSourcesOfBareFrameNamesOnly()
{
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(bool, noPrefix);
    QFETCH(QString, expected);

    QTemporaryDir project;
    MainWindow &window = *m_window;
    window.setProjPath(project.filePath("take.zvpx"));
    QVERIFY(window.setProjectDirPath());
    touch(window.capFullDirPath() + "frame1.png");
    touch(window.capFullDirPath() + "tiff/frame1.tiff");
    touch(window.capTumbDirPath() + "frame1.jpg");
    touch(window.refFullDirPath() + "ref1.png");
    touch(project.filePath("take.zvpx"));

    expected.replace("{url}", prfx)
        .replace("{cap}", window.capFullDirPath())
        .replace("{tmb}", window.capTumbDirPath())
        .replace("{ref}", window.refFullDirPath());
    QCOMPARE(window.buildImagePath(role, name, noPrefix), expected);
}

void tst_FileServices::buildMediaPathPrefixesLocalAndSharePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("network share") << "//server/films/a.avi"
                                   << "file://server/films/a.avi";
    QTest::newRow("local") << "/home/ann/a.avi"
                           << "file:///home/ann/a.avi";
}

void tst_FileServices::buildMediaPathPrefixesLocalAndSharePaths()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    MainWindow &window = *m_window;
    QCOMPARE(window.buildMediaPath(path), expected);
}

void tst_FileServices::openFileDialogAsksWithTheKindsCaptionFilterAndPlace_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("storeKey");
    QTest::addColumn<bool>("startsInProject");

    QTest::newRow("project") << int(Nl::ProjectFilesFilter) << "Open Project..."
                             << "*.ZVP"
                             << "" << true;
    QTest::newRow("new project") << int(Nl::NewProjectFilesFilter) << "Open Project..."
                                 << "*.zvpx"
                                 << "" << true;
    QTest::newRow("video") << int(Nl::VideoFilesFilter) << "Open Video..."
                           << "*.MOV" << lastVideoDirKey << false;
    QTest::newRow("image") << int(Nl::ImageFilesFilter) << "Open Image..."
                           << "*.JPG"
                           << "" << true;
    QTest::newRow("icc") << int(Nl::IccProfilesFilter) << "Open ICC Profile..."
                         << "*.icm" << lastIccPathKey << false;
    QTest::newRow("editor") << int(Nl::ExecudablesFilter) << "Choose an external editor..."
                            << ""
                            << "" << false;
    QTest::newRow("background") << int(Nl::ExpoImagesFilter) << "Open file..."
                                << "*.WEBP" << lastBackgroundDirKey << false;
}

void tst_FileServices::openFileDialogAsksWithTheKindsCaptionFilterAndPlace()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, pattern);
    QFETCH(QString, storeKey);
    QFETCH(bool, startsInProject);

    QTemporaryDir project;
    MainWindow &window = *m_window;
    Recorder recorder;
    record(window, recorder);
    window.setProjPath(project.filePath("take.zvpx"));
    QVERIFY(window.setProjectDirPath());
    const QString remembered = m_dir.filePath("remembered/last.file");
    if (!storeKey.isEmpty())
        window.addSetting(storeKey, remembered);
    recorder.dialogAnswer = m_dir.filePath("chosen/answer.file");

    QCOMPARE(window.openFileDialog(kind), recorder.dialogAnswer);
    QCOMPARE(recorder.dialogCaptions, QStringList { caption });
    const QStringList filters = recorder.dialogFilters.value(0);
    if (pattern.isEmpty())
        QVERIFY(filters.isEmpty());
    else
        QVERIFY2(filters.join(' ').contains(pattern), qPrintable(filters.join(";;")));
    const QString place = startsInProject ? window.projDirPath() : storeKey.isEmpty() ? QString() : remembered;
    QCOMPARE(recorder.dialogPlaces, QStringList { place });
    if (!storeKey.isEmpty())
        QCOMPARE(window.getSetting(storeKey, QString()).toString(), recorder.dialogAnswer);
}

void tst_FileServices::cancelledFileDialogDropsTheWaitingAction()
{
    SettingsStore().addSetting(lastProjDirPathKey, "/projects/last/");
    MainWindow window(nullptr, { "ZorvaneDravik" });
    Recorder recorder;
    record(window, recorder);
    window.addSetting(lastVideoDirKey, "/kept/before.avi");
    window.webcamGlobal()->setAfterConfirmAction(Nl::OpenProjectAfterConfirm);

    QCOMPARE(window.openFileDialog(Nl::VideoFilesFilter), QString());
    QCOMPARE(window.webcamGlobal()->afterConfirmAction(), int(Nl::NoAfterConfirmAction));
    QCOMPARE(window.getSetting(lastVideoDirKey, QString()).toString(), "/kept/before.avi");

    // Without a project, the project dialog starts in the last project folder.
    QCOMPARE(window.openFileDialog(), QString());
    QCOMPARE(recorder.dialogPlaces.last(), "/projects/last/");
}

void tst_FileServices::nameFiltersMatchUpperCaseSuffixes()
{
    const QStringList filters = FileHelpers::dialogNameFilters(Nl::imagesFilter() + "All Files (*);;");
    QCOMPARE(filters.size(), 2);
    QVERIFY(filters.at(0).startsWith("Images ("));
    QCOMPARE(filters.at(1), "All Files (*)");

    const QRegularExpression inParentheses("\\(([^()]*)\\)");
    const QStringList patterns = inParentheses.match(filters.at(0)).captured(1).split(' ', Qt::SkipEmptyParts);
    const auto matched = [&patterns](const QString &name) {
        for (const QString &pattern : patterns) {
            if (QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(name).hasMatch())
                return true;
        }
        return false;
    };
    // Desktop dialogs match patterns by case.
    for (const char *name : { "IMG_001.JPG", "img_002.jpg", "SCAN.PNG", "raw.CR2" })
        QVERIFY2(matched(name), name);
    QVERIFY(!matched("notes.TXT"));
    QCOMPARE(patterns.count("*.png"), 1);
}

void tst_FileServices::selectFolderDialogStoresTheFolderWithOneSlash_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("without slash") << "/films/out"
                                   << "/films/out/";
    QTest::newRow("with slash") << "/films/out/"
                                << "/films/out/";
    QTest::newRow("uncleaned") << "/films//a/../out"
                               << "/films/out/";
    QTest::newRow("cancelled") << ""
                               << "/before/";
}

void tst_FileServices::selectFolderDialogStoresTheFolderWithOneSlash()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    MainWindow &window = *m_window;
    Recorder recorder;
    record(window, recorder);
    QCOMPARE(window.webcamGlobal()->exportPath(), QString());
    recorder.dialogAnswer = "/before/";
    window.selectFolderDialog();
    QCOMPARE(recorder.dialogPlaces.value(0), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

    recorder.dialogAnswer = answer;
    window.selectFolderDialog();
    QCOMPARE(recorder.dialogCaptions.value(1), "Select output folder");
    QCOMPARE(recorder.dialogPlaces.value(1), "/before/");
    QCOMPARE(window.webcamGlobal()->exportPath(), stored);
}

void tst_FileServices::showInGraphicalShellSelectsFilesAndOpensFolders()
{
    MainWindow &window = *m_window;
    Recorder recorder;
    record(window, recorder);
    const QString folder = m_dir.filePath("shown");
    const QString file = folder + "/take 1.avi";
    touch(file);

    window.showInGraphicalShell(QString());
    QVERIFY(recorder.shownItems.isEmpty());
    QVERIFY(recorder.openedUrls.isEmpty());

    window.showInGraphicalShell(file);
    window.showInGraphicalShell(QUrl::fromLocalFile(file).toString());
    const QStringList item { QUrl::fromLocalFile(file).toString() };
    QCOMPARE(recorder.shownItems, (QList<QStringList> { item, item }));
    QVERIFY(recorder.openedUrls.isEmpty());

    window.showInGraphicalShell(folder);
    QCOMPARE(recorder.shownItems.size(), 2);
    QCOMPARE(recorder.openedUrls, QList<QUrl> { QUrl::fromLocalFile(folder) });

    // No file manager took the call: the containing folder opens.
    recorder.fileManagerTakes = false;
    window.showInGraphicalShell(file);
    QCOMPARE(recorder.openedUrls.last(), QUrl::fromLocalFile(folder));
}

void tst_FileServices::showInGraphicalShellOpensTheFolderWhenNoFileManagerAnswers()
{
    MainWindow &window = *m_window;
    Recorder recorder;
    record(window, recorder);
    MainWindow::DesktopCalls calls;
    calls.openUrl = [&recorder](const QUrl &url) {
        recorder.openedUrls << url;
        return true;
    };
    // The real D-Bus call, on a session bus that is not there.
    window.setDesktopCalls(calls);
    const QString file = m_dir.filePath("nobus/clip.avi");
    touch(file);
    window.showInGraphicalShell(file);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.openedUrls, QList<QUrl> { QUrl::fromLocalFile(m_dir.filePath("nobus")) }, 30000);
}

void tst_FileServices::showInGraphicalShellAsksTheFileManagerOverDBus()
{
    if (m_busAddress.isEmpty())
        QSKIP("dbus-daemon is not installed");
    QDBusConnection service = QDBusConnection::connectToBus(m_busAddress, "fake-file-manager");
    QVERIFY(service.isConnected());
    FakeFileManager fileManager;
    QVERIFY(service.registerObject("/org/freedesktop/FileManager1", &fileManager, QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService("org.freedesktop.FileManager1"));

    MainWindow &window = *m_window;
    Recorder recorder;
    MainWindow::DesktopCalls calls;
    calls.openUrl = [&recorder](const QUrl &url) {
        recorder.openedUrls << url;
        return true;
    };
    window.setDesktopCalls(calls);
    const QString file = m_dir.filePath("bus/clip 1.avi");
    touch(file);
    window.showInGraphicalShell(file);
    QVERIFY(!window.findChildren<QDBusPendingCallWatcher *>().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(
        fileManager.shown, QList<QStringList> { QStringList { QUrl::fromLocalFile(file).toString() } }, 30000);
    // The window has taken the file manager's answer once it waits for no call.
    QTRY_VERIFY_WITH_TIMEOUT(window.findChildren<QDBusPendingCallWatcher *>().isEmpty(), 30000);
    QVERIFY(recorder.openedUrls.isEmpty());

    service.unregisterService("org.freedesktop.FileManager1");
    QDBusConnection::disconnectFromBus("fake-file-manager");
}

void tst_FileServices::desktopOpensLocalFilesAndUrls()
{
    MainWindow &window = *m_window;
    Recorder recorder;
    record(window, recorder);
    QVERIFY(window.openUrlExternally("/films//out/../a b.avi"));
    window.openInDefaultBrowser("https://example.org/help?page=2");
    window.openInDefaultBrowser("/docs/manual #1.html");
    QCOMPARE(recorder.openedUrls,
        (QList<QUrl> { QUrl::fromLocalFile("/films/a b.avi"), QUrl("https://example.org/help?page=2"),
            QUrl::fromLocalFile("/docs/manual #1.html") }));
}

void tst_FileServices::deleteFileReportsFailureToTheUser_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("removable");
    QTest::newRow("file") << "delete/a.png" << true;
    QTest::newRow("file given as URL") << "url:delete/b.png" << true;
    QTest::newRow("missing file") << "delete/none.png" << false;
    QTest::newRow("folder") << "delete" << false;
}

void tst_FileServices::deleteFileReportsFailureToTheUser()
{
    QFETCH(QString, target);
    QFETCH(bool, removable);
    MainWindow &window = *m_window;
    touch(m_dir.filePath("delete/a.png"));
    touch(m_dir.filePath("delete/b.png"));
    const bool asUrl = target.startsWith("url:");
    const QString path = m_dir.filePath(target.mid(asUrl ? 4 : 0));
    QSignalSpy messages(&window, &MainWindow::appendMessage);

    QCOMPARE(window.deleteFile(asUrl ? QUrl::fromLocalFile(path).toString() : path), removable);
    if (removable) {
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(messages.size(), 0);
    } else {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toInt(), int(Nl::FileMessage));
        QCOMPARE(messages.at(0).at(1).toInt(), int(Nl::Error));
        QVERIFY(messages.at(0).at(2).toString().contains(path));
    }
}

void tst_FileServices::readableFileIsAnExistingRegularFileNotALink()
{
    const QString file = m_dir.filePath("readable/project.zvpx");
    touch(file);
    const QString link = m_dir.filePath("readable/link.zvpx");
    QVERIFY(QFile::link(file, link));
    QVERIFY(FileHelpers::isReadableFile(file));
    QVERIFY(!FileHelpers::isReadableFile(link));
    QVERIFY(!FileHelpers::isReadableFile(m_dir.filePath("readable")));
    QVERIFY(!FileHelpers::isReadableFile(m_dir.filePath("readable/none.zvpx")));
    QVERIFY(!FileHelpers::isReadableFile(QString()));

    MainWindow &window = *m_window;
    QVERIFY(window.fileExists(QUrl::fromLocalFile(file).toString()));
    QVERIFY(!window.fileExists(QString()));
}

QTEST_MAIN(tst_FileServices)

#include "tst_fileservices.moc"
