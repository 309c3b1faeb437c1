/*
 * Covers the reading of documentation pages and texts, the choice of the file and folder they come
 * from, and what a MainWindow then offers from them. The first tests call the Documentation
 * functions on small files written into a temporary folder, which isolates parsing and decoding
 * from the installed data. The last two build a real MainWindow and read the documents and library
 * versions it found. That needs the type registration and notifiers set up once at the start, and
 * settings that are cleared before each test so that a stored language does not carry over.
 */
#include "base/globals.h"
#include "base/settingsstore.h"
#include "shell/documentation.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <opencv2/core/utility.hpp>

// The user documentation becomes the pages of the Docs scene, the agreement
// texts are read as UTF-8, and the about page learns the library versions.
class tst_Documentation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pagesAreReadInDocumentOrderWithTheirParagraphs();
    void fieldsTakeTheTextOfTheirFirstElement();
    void unreadableFilesGiveAReasonAndNoPages_data();
    void unreadableFilesGiveAReasonAndNoPages();
    void theLocaleChoosesTheFileWithEnglishAsFallback_data();
    void theLocaleChoosesTheFileWithEnglishAsFallback();
    void dataFoldersAreFoundInABuildFolderOrTheInstalledShareFolder();

    void readTextFileDecodesWithTheNamedCodec_data();
    void readTextFileDecodesWithTheNamedCodec();

    void theMainWindowShowsTheInstalledDocumentationAndLicences_data();
    void theMainWindowShowsTheInstalledDocumentationAndLicences();
    void theAboutPageNamesTheLibraryVersionsInUse();

private:
    QString write(const QString &name, const QByteArray &content);
    QTemporaryDir m_dir;
};

void tst_Documentation::initTestCase()
{
    // The folder is shared by the tests of this class and lives as long as the test object, so a
    // file name used by one test is visible to those that run later.
    QVERIFY(m_dir.isValid());
    Startup::registerQmlTypes();
    createSharedNotifyers();
}

void tst_Documentation::init()
{
    // Runs before each data row as well as before each test, so the locale stored for one row is
    // gone when the next begins.
    SettingsStore().clearSettings();
}

// Replaces a file of the same name, since WriteOnly truncates it. The content reaches the disk
// when the QFile is destroyed on return, before the caller reads the path. An empty result means
// that the file could not be opened.
QString tst_Documentation::write(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return path;
}

void tst_Documentation::pagesAreReadInDocumentOrderWithTheirParagraphs()
{
    // The declaration follows the opening bracket directly because XML allows nothing before it.
    // Page Two sits inside a chapter and must still be found, in its place between One and Three.
    // The phrase inside the group is no direct child of the text element, so page One has two
    // paragraphs and not three.
    const QString path = write(QStringLiteral("order.xml"), R"(<?xml version="1.0"?>
<docs>
  <page><title>One</title><text>
    <phrase><title>1a</title></phrase>
    <group><phrase><title>not a paragraph</title></phrase></group>
    <phrase><title>1b</title></phrase>
  </text></page>
  <chapter>
    <page><title>Two</title><image>pics/two.png</image><text/></page>
  </chapter>
  <page><title>Three</title></page>
</docs>)");
    // The reader puts this folder straight in front of image names, so it must end with a slash.
    const QString docsDir = m_dir.path() + QStringLiteral("/");
    const Documentation::Pages read = Documentation::readPages(path, docsDir);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.pages.size(), 3);

    QStringList titles;
    for (const QVariant &page : read.pages)
        titles << page.toMap().value("title").toString();
    QCOMPARE(titles, QStringList({ "One", "Two", "Three" }));

    const QVariantList phrases = read.pages.at(0).toMap().value("text").toList();
    QCOMPARE(phrases.size(), 2);
    QCOMPARE(phrases.at(0).toMap().value("title").toString(), QStringLiteral("1a"));
    QCOMPARE(phrases.at(1).toMap().value("title").toString(), QStringLiteral("1b"));

    const QVariantMap first = read.pages.at(0).toMap();
    QCOMPARE(first.value("image").toString(), QString());
    QCOMPARE(first.value("zastavka").toString(), QString());
    const QVariantMap second = read.pages.at(1).toMap();
    QCOMPARE(second.value("image").toString(), "file://" + docsDir + "pics/two.png");
    QCOMPARE(second.value("zastavka").toString(), second.value("image").toString());
    QVERIFY(QUrl(second.value("image").toString()).isLocalFile());
    QCOMPARE(QUrl(second.value("image").toString()).toLocalFile(), docsDir + "pics/two.png");
    QCOMPARE(read.pages.at(2).toMap().value("text").toList().size(), 0);
}

void tst_Documentation::fieldsTakeTheTextOfTheirFirstElement()
{
    // The title mixes text with a nested element, and the words of both must be joined. The CDATA
    // section is plain text to XML, so its tags survive into the result. Of two text elements the
    // first wins, and the empty phrase still counts as a paragraph.
    const QString path = write(QStringLiteral("fields.xml"), R"(<docs><page><title>P</title><text>
  <phrase>
    <title>Heading <b>bold</b> end</title>
    <text><![CDATA[Rich <b>text</b>]]></text>
    <text>second text is ignored</text>
    <image>bulb.svg</image>
    <weblink>https://example.org</weblink>
    <emailbox>someone@example.org</emailbox>
  </phrase>
  <phrase/>
</text></page></docs>)");
    const QString docsDir = m_dir.path() + QStringLiteral("/");
    const Documentation::Pages read = Documentation::readPages(path, docsDir);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    // Here value(0) gives an empty variant when there are no pages, so a failure shows up in the
    // size check below instead of as an index out of range.
    const QVariantList phrases = read.pages.value(0).toMap().value("text").toList();
    QCOMPARE(phrases.size(), 2);

    const QVariantMap full = phrases.at(0).toMap();
    QCOMPARE(full.value("title").toString(), QStringLiteral("Heading bold end"));
    QCOMPARE(full.value("text").toString(), QStringLiteral("Rich <b>text</b>"));
    QCOMPARE(full.value("image").toString(), "file://" + docsDir + "bulb.svg");
    QCOMPARE(full.value("weblink").toString(), QStringLiteral("https://example.org"));
    QCOMPARE(full.value("emailbox").toString(), QStringLiteral("someone@example.org"));

    // Every field is present, empty when the element is missing.
    const QVariantMap empty = phrases.at(1).toMap();
    // A QVariantMap keeps its keys sorted, so the expected names are in alphabetical order.
    QCOMPARE(empty.keys(), QStringList({ "emailbox", "image", "text", "title", "weblink" }));
    for (const QVariant &value : empty)
        QCOMPARE(value.toString(), QString());
}

void tst_Documentation::unreadableFilesGiveAReasonAndNoPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << "missing.xml" << QByteArray() << "not found or not a file";
    QTest::newRow("a folder") << "folder.xml" << QByteArray() << "not found or not a file";
    QTest::newRow("empty file") << "empty.xml" << QByteArray("") << "Failed to read";
    // The first page is complete and the fault comes after it, so this row shows that pages
    // already read are dropped on an error. The reason must also say where parsing stopped.
    QTest::newRow("unclosed element") << "broken.xml"
                                      << QByteArray("<docs>\n<page><title>One</title></page>\n<page>\n</docs>")
                                      << "line: ";
    QTest::newRow("text, not XML") << "text.xml" << QByteArray("Just some words") << "Failed to read";
}

void tst_Documentation::unreadableFilesGiveAReasonAndNoPages()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QString path = m_dir.filePath(name);
    // Two rows need something other than a written file: a folder that bears the file's name, and
    // a path where nothing is created.
    if (name == QLatin1String("folder.xml"))
        QVERIFY(QDir(m_dir.path()).mkpath(name));
    else if (name != QLatin1String("missing.xml"))
        path = write(name, content);

    const Documentation::Pages read = Documentation::readPages(path, m_dir.path() + "/");
    QVERIFY(read.pages.isEmpty());
    QVERIFY2(read.error.contains(path), qPrintable(read.error));
    // The message is only searched for the path and the reason, so the wording around them may
    // change.
    QVERIFY2(read.error.contains(reason), qPrintable(read.error));
}

void tst_Documentation::theLocaleChoosesTheFileWithEnglishAsFallback_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("chosen");

    const QStringList both = { "userdocs_dravik_en_US.xml", "userdocs_dravik_ru_RU.xml" };
    QTest::newRow("Russian") << both << "ru_RU"
                             << "userdocs_dravik_ru_RU.xml";
    QTest::newRow("English") << both << "en_US"
                             << "userdocs_dravik_en_US.xml";
    QTest::newRow("German falls back") << both << "de_DE"
                                       << "userdocs_dravik_en_US.xml";
    QTest::newRow("C locale falls back") << both << "C"
                                         << "userdocs_dravik_en_US.xml";
    // The locale is a supported one here, so the choice must depend on which files exist and not
    // on the locale alone.
    QTest::newRow("Russian file missing") << QStringList { "userdocs_dravik_en_US.xml" } << "ru_RU"
                                          << "userdocs_dravik_en_US.xml";
}

void tst_Documentation::theLocaleChoosesTheFileWithEnglishAsFallback()
{
    QFETCH(QStringList, present);
    QFETCH(QString, locale);
    QFETCH(QString, chosen);

    QTemporaryDir dir;
    for (const QString &name : present) {
        QFile file(dir.filePath(name));
        // The files stay empty, as the choice rests on their names.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(Documentation::chooseDocsFile(dir.path() + "/", appType, locale), chosen);
}

void tst_Documentation::dataFoldersAreFoundInABuildFolderOrTheInstalledShareFolder()
{
    QTemporaryDir root;
    QDir tree(root.path());
    QVERIFY(tree.mkpath("build/tests"));
    QVERIFY(tree.mkpath("build/userdocs"));
    QVERIFY(tree.mkpath("usr/bin"));
    QVERIFY(tree.mkpath("usr/share/zorvanedravik/userdocs"));
    // Resolves symbolic links in the temporary path, so that the expected folders do not differ
    // from a result that has them resolved.
    const QString base = QDir(root.path()).canonicalPath();

    // Three layouts are tried: the data folder inside the program's own folder, beside it one
    // level up, and under share next to bin. Each result ends with a slash, ready for a file name
    // to be appended.
    QCOMPARE(Documentation::findDataDir(base + "/build", "userdocs"), base + "/build/userdocs/");
    QCOMPARE(Documentation::findDataDir(base + "/build/tests", "userdocs"), base + "/build/userdocs/");
    QCOMPARE(Documentation::findDataDir(base + "/usr/bin", "userdocs"), base + "/usr/share/zorvanedravik/userdocs/");
    // Nowhere: the installed place, so that the log names where it was expected.
    QCOMPARE(Documentation::findDataDir(base + "/usr/bin", "licenses"), base + "/usr/share/zorvanedravik/licenses/");
}

void tst_Documentation::readTextFileDecodesWithTheNamedCodec_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("text");

    const QString russian = QStringLiteral("Лицензия: свободная программа\nРусский текст");
    QTest::newRow("UTF-8 without byte-order mark") << russian.toUtf8() << QByteArray("UTF-8") << russian;
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + russian.toUtf8() << QByteArray("UTF-8") << russian;
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // The codec named is UTF-8, but the byte-order mark in the content must win over it. In these
    // rows the mark itself does not appear in the text.
    QTest::newRow("UTF-16 with byte-order mark") << QByteArray(toUtf16(russian)) << QByteArray("UTF-8") << russian;
    QTest::newRow("Windows line ends") << QByteArray("один\r\nдва\r\n") << QByteArray("UTF-8")
                                       << QStringLiteral("один\nдва\n");
    // The byte E9 on its own is not valid UTF-8, so this row passes only if the named codec is
    // really used.
    QTest::newRow("Latin-1 when named") << QByteArray("caf\xE9") << QByteArray("ISO-8859-1") << QStringLiteral("café");
    QTest::newRow("unknown codec reads UTF-8") << russian.toUtf8() << QByteArray("no-such-codec") << russian;
    QTest::newRow("empty file") << QByteArray() << QByteArray("UTF-8") << QString();
}

void tst_Documentation::readTextFileDecodesWithTheNamedCodec()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);

    const QString path = write(QStringLiteral("text.txt"), content);
    QCOMPARE(Documentation::readTextFile(path, codec), text);
    // A missing file and a folder both give an empty text, the same as an empty file, so a caller
    // cannot tell them apart by the result.
    QCOMPARE(Documentation::readTextFile(m_dir.filePath("missing.txt"), codec), QString());
    QCOMPARE(Documentation::readTextFile(m_dir.path(), codec), QString());
}

void tst_Documentation::theMainWindowShowsTheInstalledDocumentationAndLicences_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("docsFile");
    QTest::addColumn<QString>("firstTitle");
    QTest::addColumn<QString>("notice");

    QTest::newRow("English") << "en_US"
                             << "userdocs_dravik_en_US.xml"
                             << "Welcome"
                             << "This program is free software";
    QTest::newRow("Russian") << "ru_RU"
                             << "userdocs_dravik_ru_RU.xml"
                             << "Добро пожаловать"
                             << "Эта программа — свободное программное обеспечение";
}

// The build copies the documentation beside the program; the tests find it
// one folder up.
void tst_Documentation::theMainWindowShowsTheInstalledDocumentationAndLicences()
{
    QFETCH(QString, locale);
    QFETCH(QString, docsFile);
    QFETCH(QString, firstTitle);
    QFETCH(QString, notice);

    // The language has to be stored before the window is created, because the window is given no
    // other hint of the locale.
    SettingsStore().addSetting(LanguageLocaleKey, locale);
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QVERIFY2(QFileInfo(window.docsDir() + window.docsFile()).isFile(), qPrintable(window.docsDir()));
    QCOMPARE(window.docsFile(), docsFile);
    const QVariantList pages = window.docs();
    QVERIFY(pages.size() >= 5);
    QCOMPARE(pages.first().toMap().value("title").toString(), firstTitle);
    // Each page must have at least one paragraph, or it would be shown with a title and nothing
    // below it.
    for (const QVariant &page : pages)
        QVERIFY(!page.toMap().value("text").toList().isEmpty());

    const QString eula = window.eulaText();
    QVERIFY2(eula.startsWith("Zorvane Dravik\n"), qPrintable(eula.left(80)));
    QVERIFY(eula.contains(notice));
    // These titles are expected in English for both locales; only the notice checked above is
    // translated.
    for (const char *licence : { "GNU GENERAL PUBLIC LICENSE", "GNU LESSER GENERAL PUBLIC LICENSE", "Apache License",
             "COMMON DEVELOPMENT AND DISTRIBUTION LICENSE" })
        QVERIFY2(eula.contains(QLatin1String(licence)), licence);
    QVERIFY(eula.contains(Documentation::eulaSeparator));
    QCOMPARE(Documentation::eulaSeparator, "\n\n" + QString(81, '-') + "\n\n");
    // Qt puts this character where bytes do not fit the encoding, so finding it would mean that a
    // text was read with the wrong codec.
    QVERIFY(!eula.contains(QChar::ReplacementCharacter));
}

void tst_Documentation::theAboutPageNamesTheLibraryVersionsInUse()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    const QVariantMap info = window.appInfo();
    // qVersion() reports the library loaded at run time, which may be newer than the headers the
    // program was built with.
    QCOMPARE(info.value("qtVersion").toString(), QString::fromLatin1(qVersion()));
    QCOMPARE(info.value("openCV").toString(), QString::fromStdString(cv::getVersionString()));
    // Only the start is anchored: two or three numbers are required, and a suffix may follow, so
    // both "1.4" and "6.1.1-custom" match.
    const QRegularExpression version(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)?"));
    for (const char *key : { "ffmpeg", "avcodec", "webp", "libraw" })
        QVERIFY2(version.match(info.value(key).toString()).hasMatch(), key);
    // The entry must convert to a whole number, as toInt() gives 0 for a text such as "3.1".
    QCOMPARE(info.value("appVersion").toInt(), versionMajor);
    QVERIFY(QDate::fromString(info.value("buildDate").toString(), "dd.MM.yyyy").isValid());
    QCOMPARE(info.value("appName").toString(), productName);
}

QTEST_MAIN(tst_Documentation)

#include "tst_documentation.moc"
