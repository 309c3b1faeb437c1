#include "base/globals.h"
#include "base/settingsstore.h"
#include "shell/externaleditor.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The external picture editor: choosing, defaulting and clearing it, and
// starting it, through a script that records the arguments it was given.
// The desktop's folders (XDG_*) and the PATH point into a temporary tree.
class tst_ExternalEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void displayNameIsTheBaseNameCutTo20Characters_data();
    void displayNameIsTheBaseNameCutTo20Characters();
    void execValuesSplitIntoWords_data();
    void execValuesSplitIntoWords();

    void desktopDefaultComesFromTheMimeAppsLists();
    void defaultFallsBackToAFreeEditorOnThePath();

    void chosenEditorIsStoredAndStartedWithThePicture();
    void defaultEditorIsStoredAndStartedWithThePicture();
    void clearedEditorLeavesThePictureToTheDesktop();
    void picturesThatCannotBeOpenedAreReported();
    void storedEditorIsReadAtStart();

private:
    QString makeScript(const QString &path);
    static void writeFile(const QString &path, const QByteArray &content);
    static QStringList waitForArguments(const QString &script);
    void recordDesktop(MainWindow &window);

    QTemporaryDir m_dir;
    QString m_chooserAnswer;
    QStringList m_chooserCaptions;
    QList<QStringList> m_chooserFilters;
    QList<QUrl> m_openedUrls;
    QStringList m_startedEditors;
};

void tst_ExternalEditor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Startup::registerQmlTypes();
    createSharedNotifyers();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir.filePath("etc")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath("share")));
    qputenv("XDG_CURRENT_DESKTOP", "Test");
    qputenv("PATH", QFile::encodeName(m_dir.filePath("bin")));
}

void tst_ExternalEditor::init()
{
    SettingsStore().clearSettings();
    m_chooserAnswer.clear();
    m_chooserCaptions.clear();
    m_chooserFilters.clear();
    m_openedUrls.clear();
    m_startedEditors.clear();
}

void tst_ExternalEditor::cleanup()
{
    for (const char *folder : { "etc", "data", "share", "bin", "editors", "pictures" })
        QDir(m_dir.filePath(folder)).removeRecursively();
    QFile::remove(m_dir.filePath("config/mimeapps.list"));
}

void tst_ExternalEditor::writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A program that writes each of its arguments on a line of "<itself>.args".
QString tst_ExternalEditor::makeScript(const QString &path)
{
    writeFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.part\"\n/bin/mv \"$0.args.part\" \"$0.args\"\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    return path;
}

QStringList tst_ExternalEditor::waitForArguments(const QString &script)
{
    QFile args(script + ".args");
    const bool written = QTest::qWaitFor([&args] { return args.exists(); }, 30000);
    if (!written || !args.open(QIODevice::ReadOnly))
        return { "<nothing recorded>" };
    QStringList lines = QString::fromUtf8(args.readAll()).split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void tst_ExternalEditor::recordDesktop(MainWindow &window)
{
    MainWindow::DesktopCalls calls;
    calls.openFile = [this](const QString &caption, const QString &, const QStringList &filters) {
        m_chooserCaptions << caption;
        m_chooserFilters << filters;
        return m_chooserAnswer;
    };
    calls.openUrl = [this](const QUrl &url) {
        m_openedUrls << url;
        return true;
    };
    calls.startEditor = [this](const QString &editor, const QString &picture) {
        m_startedEditors << editor;
        return ExternalEditor::start(editor, picture);
    };
    window.setDesktopCalls(calls);
}

void tst_ExternalEditor::displayNameIsTheBaseNameCutTo20Characters_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("program") << "/usr/bin/gimp"
                             << "gimp";
    QTest::newRow("several dots") << "/opt/paint.app.sh"
                                  << "paint";
    QTest::newRow("long name") << "/opt/abcdefghijklmnopqrstuvwxyz"
                               << "abcdefghijklmnopqrst";
    QTest::newRow("none") << ""
                          << "";
}

void tst_ExternalEditor::displayNameIsTheBaseNameCutTo20Characters()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(ExternalEditor::displayName(path), name);
}

void tst_ExternalEditor::execValuesSplitIntoWords_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("program and field code") << "gimp-2.10 %U" << QStringList { "gimp-2.10", "%U" };
    QTest::newRow("quoted path") << "\"/opt/My Editor/edit\" %f" << QStringList { "/opt/My Editor/edit", "%f" };
    QTest::newRow("quote inside a word") << "paint --title=\"a b\"" << QStringList { "paint", "--title=a b" };
    QTest::newRow("escaped quote") << R"(paint "say \\"hi\\"")" << QStringList { "paint", "say \"hi\"" };
    QTest::newRow("escaped space, quoted") << R"("my\sprogram" %F)" << QStringList { "my program", "%F" };
    QTest::newRow("percent sign") << "paint 100%%" << QStringList { "paint", "100%" };
    QTest::newRow("empty") << "" << QStringList();
}

void tst_ExternalEditor::execValuesSplitIntoWords()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, words);
    QCOMPARE(ExternalEditor::splitExec(exec), words);
}

void tst_ExternalEditor::desktopDefaultComesFromTheMimeAppsLists()
{
    const QString editor = makeScript(m_dir.filePath("editors/retouch"));
    const QString sandboxed = makeScript(m_dir.filePath("editors/runner"));
    const QString applications = m_dir.filePath("share/applications/");
    writeFile(applications + "retouch.desktop",
        "[Desktop Entry]\nType=Application\nName=Retouch\nExec=\"" + editor.toUtf8() + "\" %U\n");
    // A command that needs more than the picture cannot be kept as one path.
    writeFile(applications + "sandboxed.desktop",
        "[Desktop Entry]\nType=Application\nExec=" + sandboxed.toUtf8() + " run org.example.Paint %U\n");
    writeFile(applications + "hidden.desktop",
        "[Desktop Entry]\nType=Application\nHidden=true\nExec=" + sandboxed.toUtf8() + " %U\n");

    QCOMPARE(ExternalEditor::desktopDefaultProgram("image/png"), QString());
    writeFile(m_dir.filePath("share/applications/mimeinfo.cache"), "[MIME Cache]\nimage/png=retouch.desktop;\n");
    QCOMPARE(ExternalEditor::desktopDefaultProgram("image/png"), editor);

    writeFile(m_dir.filePath("config/mimeapps.list"),
        "[Default Applications]\nimage/png=missing.desktop;hidden.desktop;sandboxed.desktop;retouch.desktop\n"
        "image/jpeg=retouch.desktop\n");
    QCOMPARE(ExternalEditor::desktopDefaultProgram("image/png"), editor);
    QCOMPARE(ExternalEditor::desktopDefaultProgram("image/jpeg"), editor);
    QCOMPARE(ExternalEditor::desktopDefaultProgram("image/webp"), QString());
    QCOMPARE(ExternalEditor::defaultEditor(), editor);
}

void tst_ExternalEditor::defaultFallsBackToAFreeEditorOnThePath()
{
    QCOMPARE(ExternalEditor::defaultEditor(), QString());
    const QString pinta = makeScript(m_dir.filePath("bin/pinta"));
    QCOMPARE(ExternalEditor::defaultEditor(), pinta);
    const QString krita = makeScript(m_dir.filePath("bin/krita"));
    QCOMPARE(ExternalEditor::defaultEditor(), krita);
    // Not executable: not an editor.
    writeFile(m_dir.filePath("bin/gimp"), "#!/bin/sh\n");
    QCOMPARE(ExternalEditor::defaultEditor(), krita);
}

void tst_ExternalEditor::chosenEditorIsStoredAndStartedWithThePicture()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    recordDesktop(window);
    QSignalSpy changed(&window, &MainWindow::externalEditorChanged);
    QSignalSpy renamed(&window, &MainWindow::externalEditorNameChanged);
    QCOMPARE(window.externalEditorName(), "a default external editor");

    m_chooserAnswer = makeScript(m_dir.filePath("editors/Photo.Retoucher.sh"));
    window.setExternalEditor();
    QCOMPARE(m_chooserCaptions, QStringList { "Choose an external editor..." });
    QCOMPARE(m_chooserFilters, QList<QStringList> { QStringList() });
    QCOMPARE(window.externalEditor(), m_chooserAnswer);
    QCOMPARE(window.externalEditorName(), "Photo");
    QCOMPARE(window.getSetting(ExtEditorPathKey, QString()).toString(), m_chooserAnswer);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(renamed.size(), 1);

    // The same editor again, a file that cannot run and a cancel change nothing.
    window.setExternalEditor();
    const QString chosen = m_chooserAnswer;
    m_chooserAnswer = m_dir.filePath("editors/notes.txt");
    writeFile(m_chooserAnswer, "text");
    window.setExternalEditor();
    m_chooserAnswer.clear();
    window.setExternalEditor();
    QCOMPARE(window.externalEditor(), chosen);
    QCOMPARE(changed.size(), 1);

    // The picture reaches the editor as one argument, whatever its name holds.
    const QString picture = m_dir.filePath("pictures/-frame $(touch hacked) 'one'.png");
    writeFile(picture, "png");
    window.startWithExternalEditor(picture);
    QCOMPARE(m_startedEditors, QStringList { chosen });
    QCOMPARE(waitForArguments(chosen), QStringList { picture });
    QVERIFY(!QFileInfo::exists(m_dir.filePath("pictures/hacked")));
    QVERIFY(m_openedUrls.isEmpty());

    QFile::remove(chosen + ".args");
    window.startWithExternalEditor(QUrl::fromLocalFile(picture).toString());
    QCOMPARE(waitForArguments(chosen), QStringList { picture });
}

void tst_ExternalEditor::defaultEditorIsStoredAndStartedWithThePicture()
{
    const QString editor = makeScript(m_dir.filePath("editors/retouch"));
    writeFile(m_dir.filePath("data/applications/retouch.desktop"),
        "[Desktop Entry]\nType=Application\nExec=" + editor.toUtf8() + " %f\n");
    writeFile(m_dir.filePath("config/test-mimeapps.list"), "[Default Applications]\nimage/png=retouch.desktop;\n");

    MainWindow window(nullptr, { "ZorvaneDravik" });
    recordDesktop(window);
    QSignalSpy changed(&window, &MainWindow::externalEditorChanged);
    window.setDefExternalEditor();
    QFile::remove(m_dir.filePath("config/test-mimeapps.list"));
    QCOMPARE(window.externalEditor(), editor);
    QCOMPARE(window.externalEditorName(), "retouch");
    QCOMPARE(changed.size(), 1);

    const QString picture = m_dir.filePath("pictures/frame 0001.png");
    writeFile(picture, "png");
    window.startWithExternalEditor(picture);
    QCOMPARE(waitForArguments(editor), QStringList { picture });

    // Nothing to offer: the editor stays.
    QDir(m_dir.filePath("data")).removeRecursively();
    window.setDefExternalEditor();
    QCOMPARE(window.externalEditor(), editor);
    QCOMPARE(changed.size(), 1);
}

void tst_ExternalEditor::clearedEditorLeavesThePictureToTheDesktop()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    recordDesktop(window);
    QSignalSpy changed(&window, &MainWindow::externalEditorChanged);
    QSignalSpy renamed(&window, &MainWindow::externalEditorNameChanged);
    window.removeExternalEditor();
    QCOMPARE(changed.size(), 0);

    m_chooserAnswer = makeScript(m_dir.filePath("editors/retouch"));
    window.setExternalEditor();
    window.removeExternalEditor();
    QCOMPARE(window.externalEditor(), QString());
    QCOMPARE(window.getSetting(ExtEditorPathKey, "unset").toString(), QString());
    QCOMPARE(window.externalEditorName(), "a default external editor");
    QCOMPARE(changed.size(), 2);
    QCOMPARE(renamed.size(), 2);

    const QString picture = m_dir.filePath("pictures/frame.png");
    writeFile(picture, "png");
    window.startWithExternalEditor(picture);
    QCOMPARE(m_openedUrls, QList<QUrl> { QUrl::fromLocalFile(picture) });
    QCOMPARE(m_startedEditors, QStringList());

    // An editor deleted after it was chosen: the desktop opens the picture too.
    window.setExternalEditor();
    QFile::remove(m_chooserAnswer);
    window.startWithExternalEditor(picture);
    QCOMPARE(m_openedUrls.size(), 2);
}

void tst_ExternalEditor::picturesThatCannotBeOpenedAreReported()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    recordDesktop(window);
    m_chooserAnswer = makeScript(m_dir.filePath("editors/retouch"));
    window.setExternalEditor();

    const QString missing = m_dir.filePath("pictures/none.png");
    window.startWithExternalEditor(missing);
    QCOMPARE(window.errorString(), "Cannot find file to open " + missing);
    window.startWithExternalEditor(m_dir.path());
    QCOMPARE(window.errorString(), "Cannot find file to open " + m_dir.path());
    QCOMPARE(m_startedEditors, QStringList());
    QVERIFY(m_openedUrls.isEmpty());
}

void tst_ExternalEditor::storedEditorIsReadAtStart()
{
    const QString editor = makeScript(m_dir.filePath("editors/retouch"));
    SettingsStore().addSetting(ExtEditorPathKey, editor);
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QCOMPARE(window.externalEditor(), editor);
    QCOMPARE(window.externalEditorName(), "retouch");
}

QTEST_MAIN(tst_ExternalEditor)

#include "tst_externaleditor.moc"
