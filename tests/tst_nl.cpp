/*
 * Runs the Nl helpers for paths, files, numbers, time texts, dialog filters, name cleaning and
 * encoder settings on small inputs and compares the results with literal ones. Qt Test calls the
 * private slots itself, with init() before each test and each data row, so the temporary folder
 * shared by the file tests starts empty. A slot ending in _data fills a table, and its namesake
 * fetches one row per call. Expected log messages are announced before the call that prints them,
 * because an announced message that never comes fails the test.
 */
#include "base/globals.h"
#include "base/nl.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>

class tst_Nl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void outputPathKeepsTheNameUnlessTheTargetCannotBeWritten();
    void fileExistsTakesPathsAndLocalFileUrls();
    void findRawFilePrefersCrwThenRawThenCr2();
    void makePathCreatesMissingParentsAndAcceptsExistingFolders();
    void copyFileReplacesTheTarget();
    void copyFileKeepsTheTargetWhenTheSourceIsMissingOrTheSame();
    void copyFileThatFailsMidwayKeepsTheOldTarget();
    void removeFileReportsAFileThatCannotBeRemoved();

    void intFromMapIsBoundedUnlessABoundIsMinusOne_data();
    void intFromMapIsBoundedUnlessABoundIsMinusOne();
    void truncateAndRoundUp();
    void formatNumberKeepsTheLastDigits_data();
    void formatNumberKeepsTheLastDigits();
    void formatSetOfNumbersJoinsOnlyIntegers_data();
    void formatSetOfNumbersJoinsOnlyIntegers();
    void timeTextsWrapAtMidnight_data();
    void timeTextsWrapAtMidnight();
    void timeStampIsTwelveDigitsOfNow();
    void fileDialogFiltersEndInDoubleSemicolons();
    void fileDialogLabelsHaveRussianTranslations();
    void cleanStrRemovesUnsafeCharacters_data();
    void cleanStrRemovesUnsafeCharacters();
    void translitFileNameSpellsCyrillicInLatin_data();
    void translitFileNameSpellsCyrillicInLatin();

    void webpOptionTableHoldsNineBoundedDefaults();
    void makeResultCarriesOkAndReason();

private:
    // One folder serves the whole run. init() empties it, so a test may reuse file names of
    // another test but must not count on its files.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static void writeFile(const QString &path, const QByteArray &content);
    static QByteArray readFile(const QString &path);
};

void tst_Nl::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.base is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.base.debug=true"));
}

void tst_Nl::init()
{
    QVERIFY(m_dir.isValid());
    // removeRecursively() deletes the folder itself along with its content, so it has to be made
    // again at the same path before a test can write into it.
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir.path()));
    // The slash at the end matters: names such as "raw/frame_0001" are appended directly to this
    // global.
    projectContentDirPath = m_dir.path() + QLatin1Char('/');
}

// A failed QVERIFY in here leaves just this helper. The failure is recorded, but the calling test
// runs on. The file is closed when the function returns, so its content can be read right after
// the call.
void tst_Nl::writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened gives an empty array, the same as an empty file. The callers
// therefore compare with content that is not empty.
QByteArray tst_Nl::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_Nl::outputPathKeepsTheNameUnlessTheTargetCannotBeWritten()
{
    const QString base = m_dir.path() + QStringLiteral("/clip");
    QCOMPARE(Nl::getOutputFilePath(base, QString(), QStringLiteral("avi"), QStringLiteral("-uncompressed")),
        base + QStringLiteral("-uncompressed.avi"));

    // An existing target is no reason for another name as long as it can be written: the plain
    // name comes back, and the caller would overwrite the file.
    writeFile(base + QStringLiteral(".avi"), "old");
    QCOMPARE(Nl::getOutputFilePath(base, QString(), QStringLiteral("avi"), QString()), base + QStringLiteral(".avi"));

    const QString readOnly = path(QStringLiteral("busy.webp"));
    writeFile(readOnly, "old");
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Permission bits do not stop root from writing, so the helper would rightly keep the plain
    // name and the checks below would fail for the wrong reason.
    if (QFileInfo(readOnly).isWritable())
        QSKIP("this user writes read-only files (root)");
    const QDateTime before = QDateTime::currentDateTime();
    const QString stamped
        = Nl::getOutputFilePath(m_dir.path() + QStringLiteral("/busy"), QString(), QStringLiteral("webp"), QString());
    const QDateTime after = QDateTime::currentDateTime();
    // The folder path is escaped because it may hold characters with a meaning in a pattern. The
    // eight captured digits are day, hour, minute and second.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^%1/busy(\\d{8})\\.webp$").arg(QRegularExpression::escape(m_dir.path())))
              .match(stamped);
    QVERIFY2(match.hasMatch(), qPrintable(stamped));
    // A second of the call, however long a loaded machine made it take.
    bool during = false;
    // The start is cut to a whole second so that no second is stepped over. With before at 5.7 s
    // and after at 6.1 s, uncut steps would be 5.7 and 6.7, and a stamp of second 6 would be
    // missed. Cut, they are 5.0 and 6.0.
    for (QDateTime second = before.addMSecs(-before.time().msec()); second <= after && !during;
         second = second.addSecs(1))
        during = second.toString(QStringLiteral("ddhhmmss")) == match.captured(1);
    QVERIFY2(during, qPrintable(stamped));
}

void tst_Nl::fileExistsTakesPathsAndLocalFileUrls()
{
    const QString file = path(QStringLiteral("my frame.png"));
    writeFile(file, "x");
    QVERIFY(Nl::fileExists(file));
    QVERIFY(Nl::fileExists(prfx + file));
    // The space in the name is written as %20 in the encoded URL, so the helper has to decode the
    // URL before it looks at the disk.
    QVERIFY(Nl::fileExists(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)));
    // A folder counts as existing too, while the scheme in capitals on the next line is refused.
    QVERIFY(Nl::fileExists(prfx + m_dir.path()));
    QVERIFY(!Nl::fileExists(QStringLiteral("FILE://") + file));
    QVERIFY(!Nl::fileExists(prfx + path(QStringLiteral("missing.png"))));
    QVERIFY(!Nl::fileExists(QString()));
}

void tst_Nl::findRawFilePrefersCrwThenRawThenCr2()
{
    // writeFile() does not create parent folders, so the RAW folder must be there first.
    QVERIFY(QDir().mkpath(path(rawDirName)));
    const QString raw = projectContentDirPath + QStringLiteral("raw/frame_0001");
    QVERIFY(Nl::findRawFile(QStringLiteral("frame_0001")).isNull());

    // The files are added from the lowest rank to the highest and none is removed. Each new one
    // must take over from those already there, which a search in the wrong order would not show.
    writeFile(raw + QStringLiteral(".cr2"), "x");
    QCOMPARE(Nl::findRawFile(QStringLiteral("frame_0001")), raw + QStringLiteral(".cr2"));
    writeFile(raw + QStringLiteral(".raw"), "x");
    QCOMPARE(Nl::findRawFile(QStringLiteral("frame_0001")), raw + QStringLiteral(".raw"));
    writeFile(raw + QStringLiteral(".crw"), "x");
    QCOMPARE(Nl::findRawFile(QStringLiteral("frame_0001")), raw + QStringLiteral(".crw"));
    QVERIFY(Nl::findRawFile(QStringLiteral("frame_0002")).isNull());
}

void tst_Nl::makePathCreatesMissingParentsAndAcceptsExistingFolders()
{
    const QString nested = path(QStringLiteral("a/b/c"));
    QVERIFY(Nl::makePath(nested));
    QVERIFY(QFileInfo(nested).isDir());
    // The marker file shows that a second makePath() on the same folder leaves its content alone
    // instead of making the folder anew.
    writeFile(nested + QStringLiteral("/keep.txt"), "x");
    QVERIFY(Nl::makePath(nested));
    QVERIFY(QFile::exists(nested + QStringLiteral("/keep.txt")));

    // A plain file in the place of a parent folder cannot be entered, so the call has to report
    // failure.
    writeFile(path(QStringLiteral("plain")), "x");
    QVERIFY(!Nl::makePath(path(QStringLiteral("plain/sub"))));
}

void tst_Nl::copyFileReplacesTheTarget()
{
    writeFile(path(QStringLiteral("new.crw")), "new picture");
    writeFile(path(QStringLiteral("old.crw")), "old");
    QVERIFY(Nl::copyFile(path(QStringLiteral("new.crw")), path(QStringLiteral("old.crw"))));
    QCOMPARE(readFile(path(QStringLiteral("old.crw"))), QByteArray("new picture"));
    QVERIFY(Nl::copyFile(path(QStringLiteral("new.crw")), path(QStringLiteral("fresh.crw"))));
    QCOMPARE(readFile(path(QStringLiteral("fresh.crw"))), QByteArray("new picture"));
    // The two sources of names above give new.crw, old.crw and fresh.crw. A fourth entry would be
    // a helper file left behind by the copy.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), 3);
}

void tst_Nl::copyFileKeepsTheTargetWhenTheSourceIsMissingOrTheSame()
{
    const QString target = path(QStringLiteral("frame.cr2"));
    writeFile(target, "precious");
    // The inner quotes belong to the expected text, because QDebug puts quotes around a QString.
    // The message must match letter for letter.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("\"Error copyng to '%1'\"").arg(target)));
    QVERIFY(!Nl::copyFile(path(QStringLiteral("gone.cr2")), target));
    QCOMPARE(readFile(target), QByteArray("precious"));

    // Source and target are the same file here. Clearing the target before copying would destroy
    // the sole copy, so the call must succeed and leave the content as it was.
    QVERIFY(Nl::copyFile(target, target));
    QCOMPARE(readFile(target), QByteArray("precious"));

    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("\"Error copyng to '%1'\"").arg(target)));
    // A folder exists but cannot be copied as a file. The old target must survive this failure as
    // it survived the missing source.
    QVERIFY(!Nl::copyFile(m_dir.path(), target));
    QCOMPARE(readFile(target), QByteArray("precious"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("frame.cr2") });
}

void tst_Nl::copyFileThatFailsMidwayKeepsTheOldTarget()
{
    // A copy that writes part of the file and fails, as on a full disk.
    const auto failingCopy = [](const QString &, const QString &to) {
        QFile part(to);
        if (part.open(QIODevice::WriteOnly))
            part.write("half a pic");
        return false;
    };
    // Nl::copyBytes is a replaceable function pointer, so the lambda may capture nothing.
    Nl::copyBytes = failingCopy;
    // QVERIFY and QCOMPARE return from the test on failure. The guard puts the real copy back on
    // that way out too, otherwise later tests would go on with the failing one.
    const auto restore = qScopeGuard([] { Nl::copyBytes = &QFile::copy; });
    writeFile(path(QStringLiteral("new.cr2")), "new picture");
    const QString target = path(QStringLiteral("frame.cr2"));
    writeFile(target, "precious");
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("\"Error copyng to '%1'\"").arg(target)));
    QVERIFY(!Nl::copyFile(path(QStringLiteral("new.cr2")), target));
    QCOMPARE(readFile(target), QByteArray("precious"));
    // Half a picture was written to whatever path the copy was given. It may show up neither in
    // the target nor as an extra file, so the partial copy has to go elsewhere first and be
    // removed after the failure. The names are listed alphabetically.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files),
        (QStringList { QStringLiteral("frame.cr2"), QStringLiteral("new.cr2") }));
}

void tst_Nl::removeFileReportsAFileThatCannotBeRemoved()
{
    writeFile(path(QStringLiteral("a.png")), "x");
    Nl::removeFile(path(QStringLiteral("a.png")));
    QVERIFY(!QFile::exists(path(QStringLiteral("a.png"))));
    // The file is already gone, so this second removal fails. The test sees that through the log
    // message alone.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("\"Failed to remove file %1\"").arg(path("a.png"))));
    Nl::removeFile(path(QStringLiteral("a.png")));
}

// The test passes 7 as the default. It differs from the bounds and from the stored values, so a 7
// in the last column means that the default was used.
void tst_Nl::intFromMapIsBoundedUnlessABoundIsMinusOne_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << QVariant(42) << 0 << 100 << 42;
    QTest::newRow("above") << QVariant(150) << 0 << 100 << 100;
    QTest::newRow("below") << QVariant(-3) << 0 << 100 << 0;
    // A bound of -1 switches that side off: 150 passes although it is above -1, and in the next
    // row -150 passes although it is below -1. As a result -1 cannot serve as a real limit.
    QTest::newRow("no upper bound") << QVariant(150) << 0 << -1 << 150;
    QTest::newRow("no lower bound") << QVariant(-150) << -1 << 100 << -150;
    QTest::newRow("number text") << QVariant(QStringLiteral("75")) << 0 << 100 << 75;
    QTest::newRow("other text") << QVariant(QStringLiteral("many")) << 0 << 100 << 7;
    QTest::newRow("list") << QVariant(QVariantList { 1 }) << 0 << 100 << 7;
    QTest::newRow("missing") << QVariant() << 0 << 100 << 7;
}

void tst_Nl::intFromMapIsBoundedUnlessABoundIsMinusOne()
{
    QFETCH(QVariant, stored);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(int, expected);
    // The other key keeps the map from being empty, so a missing key is tested and not an empty
    // map. An invalid QVariant in the table means that the key is left out.
    QVariantMap map { { QStringLiteral("other"), 1 } };
    if (stored.isValid())
        map.insert(QStringLiteral("quality"), stored);
    QCOMPARE(Nl::getIntFromMap(map, QStringLiteral("quality"), lowest, highest, 7), expected);
}

void tst_Nl::truncateAndRoundUp()
{
    QCOMPARE(Nl::truncateDecimals(12.349, 100), 12.34);
    // The digits are cut towards zero: -1.239 times 100 is -123.9, which becomes -123 and then
    // -1.23. Rounding down would give -1.24.
    QCOMPARE(Nl::truncateDecimals(-1.239, 100), -1.23);
    QCOMPARE(Nl::truncateDecimals(3.0, 100), 3.0);
    // Multiples of 8 stay as they are and others go up to the next one: 1917 becomes 240 * 8 =
    // 1920. Up also holds below zero, where -9 becomes -8 and not -16.
    const QList<std::pair<int, int>> rounded = { { 0, 0 }, { 1, 8 }, { 8, 8 }, { 9, 16 }, { 1917, 1920 }, { -9, -8 } };
    for (const auto &[value, expected] : rounded)
        QCOMPARE(Nl::roundUpTo8(value), expected);
}

void tst_Nl::formatNumberKeepsTheLastDigits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << 7 << 2 << "07";
    QTest::newRow("cut") << 123 << 2 << "23";
    // The zeros are put before the finished text, sign included, and the last characters are kept.
    // So -5 gives "00-5", and 123 cut to two digits loses its leading 1.
    QTest::newRow("negative") << -5 << 4 << "00-5";
    QTest::newRow("frame number") << 42 << 4 << "0042";
    // At most eight zeros are added, so one digit grows to nine characters even when twelve are
    // asked for.
    QTest::newRow("more digits than text") << 5 << 12 << "000000005";
}

void tst_Nl::formatNumberKeepsTheLastDigits()
{
    QFETCH(int, value);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QCOMPARE(Nl::formatNumber(value, digits), expected);
}

void tst_Nl::formatSetOfNumbersJoinsOnlyIntegers_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integers") << QVariantList { 1, 2, 3 } << "01:02:03";
    // QML hands numbers over as doubles, so a double without a fraction has to count as an
    // integer.
    QTest::newRow("whole doubles from QML") << QVariantList { 1.0, 12.0 } << "01:12";
    // Skipped values leave no empty place: the text and 2.5 vanish together with their separators,
    // giving "01:04".
    QTest::newRow("others skipped") << QVariantList { 1, QStringLiteral("x"), 2.5, 4 } << "01:04";
    QTest::newRow("no integers") << QVariantList { QStringLiteral("x") } << "";
    QTest::newRow("empty") << QVariantList {} << "";
}

void tst_Nl::formatSetOfNumbersJoinsOnlyIntegers()
{
    QFETCH(QVariantList, values);
    QFETCH(QString, expected);
    QCOMPARE(Nl::formatSetOfNumbers(values, QStringLiteral(":"), 2), expected);
}

void tst_Nl::timeTextsWrapAtMidnight_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0 << "00.00.00";
    QTest::newRow("one of each") << 3661 << "01.01.01";
    QTest::newRow("a day") << 86400 << "00.00.00";
    // 90061 is 86400 + 3661 seconds. The full day is dropped and 3661 = 3600 + 60 + 1 remains, so
    // the hours never reach 24.
    QTest::newRow("a day and one of each") << 90061 << "01.01.01";
}

void tst_Nl::timeTextsWrapAtMidnight()
{
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    QCOMPARE(Nl::secondsToTime(seconds), expected);
    // The extra 999 milliseconds must be cut off, not rounded up to the next second. The largest
    // product, 90061999, still fits into an int.
    QCOMPARE(Nl::msecsToTime(seconds * 1000 + 999), expected);
}

void tst_Nl::timeStampIsTwelveDigitsOfNow()
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString stamp = Nl::timeStamp();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{12}$")).match(stamp).hasMatch(), qPrintable(stamp));
    QDateTime parsed = QDateTime::fromString(stamp, timeStampFormat);
    // A two-digit year may be read as one of the last century. If 2031 comes back as 1931, (2031 -
    // 1931) / 100 = 1 adds a hundred years. A year read correctly gives 0 and stays.
    parsed = parsed.addYears(100 * ((before.date().year() - parsed.date().year()) / 100));
    // The stamp holds whole seconds and so may lie up to a second before the call. The lower limit
    // leaves room for that.
    QVERIFY(parsed >= before.addSecs(-1) && parsed <= QDateTime::currentDateTime());
}

// Two semicolons separate the filters of a Qt file dialog, so texts that end in them can be joined
// directly. The project filter ends in "All Files (*)" without them and thus has to come last in
// such a chain.
void tst_Nl::fileDialogFiltersEndInDoubleSemicolons()
{
    QCOMPARE(Nl::projectFilesFilter(), QStringLiteral("Zorvane project files (*.zvpx *.zvp);;All Files (*)"));
    QCOMPARE(Nl::newProjectFilesFilter(), QStringLiteral("Zorvane project files (*.zvpx);;"));
    QCOMPARE(Nl::videoFilesFilter(),
        QStringLiteral("Video files ( *.avi *.ogg *.ogv *.webm *.mp4 *.mpeg *.mov "
                       "*.wmv *.mp4 *.mkv);;Audio files (*.mp3);;"));
    QCOMPARE(Nl::imagesFilter(), QStringLiteral("Images ( *.png *.jpg *.jpeg *.webp *.crw *.cr2 *.jfif);;"));
    QCOMPARE(Nl::exportImagesFilter(), QStringLiteral("Images (*.png *.jpg *.webp *.tiff);;"));
    QCOMPARE(Nl::iccProfilesFilter(), QStringLiteral("ICC profiles (*.icc *.icm);;"));
    QCOMPARE(Nl::pdfFilesFilter(), QStringLiteral("PDF files (*.pdf);;"));
}

void tst_Nl::fileDialogLabelsHaveRussianTranslations()
{
    QTranslator russian;
    QVERIFY(russian.load(QStringLiteral(":/translation/Nl.ru_RU.qm")));
    QCoreApplication::installTranslator(&russian);
    const QString projects = Nl::projectFilesFilter();
    const QString pdf = Nl::pdfFilesFilter();
    // Both texts were built while the translator was installed. The filter test has already asked
    // for them in English, so a text kept from the first call would show up here as untranslated.
    QCoreApplication::removeTranslator(&russian);
    QCOMPARE(projects, QStringLiteral("Zorvane файлы проекта (*.zvpx *.zvp);;Все файлы (*)"));
    QCOMPARE(pdf, QStringLiteral("PDF-файлы (*.pdf);;"));
}

void tst_Nl::cleanStrRemovesUnsafeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isFilename");
    QTest::addColumn<bool>("removeSeparators");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file name") << "  my (new) film, v2 " << true << true << "my_new_film_v2";
    QTest::newRow("plain text") << "  my (new) film, v2 " << false << false << "my new film v2";
    // Both spaces and the hyphen become underscores one by one, and the run of three is not
    // shortened.
    QTest::newRow("hyphens in names") << "take - 2" << true << false << "take___2";
    QTest::newRow("inner white space") << "a \t\n b" << false << false << "a b";
    QTest::newRow("unsafe characters") << "{a}#!~b+/\\$@^&?c" << false << false << "abc";
    QTest::newRow("quotes and brackets") << "[a]<b>`c'd\"e" << false << false << "abcde";
    // The two spaces around the removed sign stay, whereas the white space run in the row above
    // shrinks to one. White space is therefore shortened before characters are taken out.
    QTest::newRow("numero sign") << QStringLiteral("Scene \u2116 5") << false << false << "Scene  5";
    QTest::newRow("separators kept") << "a:b*c|d=e;f%g.h" << false << false << "a:b*c|d=e;f%g.h";
    QTest::newRow("separators removed") << "a:b*c|d=e;f%g.h" << false << true << "abcdef%g.h";
    // Effect strings pass through this helper with both flags off, so equals signs, colons, dots
    // and the minus must come out unchanged.
    QTest::newRow("effect string") << "eq=contrast=1.5:brightness=-0.1" << false << false
                                   << "eq=contrast=1.5:brightness=-0.1";
}

void tst_Nl::cleanStrRemovesUnsafeCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, isFilename);
    QFETCH(bool, removeSeparators);
    QFETCH(QString, expected);
    QCOMPARE(Nl::cleanStr(text, isFilename, removeSeparators), expected);
}

void tst_Nl::translitFileNameSpellsCyrillicInLatin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("dropped");
    QTest::newRow("scene") << QStringLiteral("Сцена 1") << "Scena_1" << 0;
    // A capital letter gives two letters of which just the first is capital, so three capitals in
    // a row become JuJaCh.
    QTest::newRow("two-letter sounds") << QStringLiteral("Ёж Щука ЮЯЧ") << "Jozh_Shuka_JuJaCh" << 0;
    // Several letters share a spelling, such as sh for both ш and щ, or i for both и and ы.
    // Different names can therefore end up the same.
    QTest::newRow("whole alphabet") << QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщыэюя")
                                    << "abvgdejozhzijklmnoprstufhcchshshiejuja" << 0;
    QTest::newRow("allowed punctuation") << "a-b_c,d.(e)[f]{g}<h>~!@#$%^&*+=?"
                                         << "a-b_c,d.(e)[f]{g}<h>~!@#$%^&*+=?" << 0;
    QTest::newRow("signs and pipe dropped") << QStringLiteral("объём|") << "objom" << 2;
    // A name without any usable character falls back to "file", so the result is never empty in
    // these rows.
    QTest::newRow("nothing left") << QStringLiteral("ЪЬ") << "file" << 2;
    QTest::newRow("empty") << ""
                           << "file" << 0;
}

void tst_Nl::translitFileNameSpellsCyrillicInLatin()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, dropped);
    // One message is due for each dropped character, so it is announced that many times. The dot
    // in the pattern matches the character itself.
    for (int i = 0; i < dropped; ++i)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\"Translit error. Index of . is -1\"$")));
    QCOMPARE(Nl::translitFileName(text), expected);
}

void tst_Nl::webpOptionTableHoldsNineBoundedDefaults()
{
    const WebpOptionTable table = Nl::defaultWebpOptions();
    // The comparison needs the keys in alphabetical order, so a new option has to be put in its
    // sorted place here.
    QCOMPARE(table.keys(),
        (QStringList { "autofilter", "filtersharpness", "filterstrength", "filtertype", "loopcount", "lossless",
            "method", "quality", "snsstrength" }));
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        QVERIFY2(it->lowest <= it->defaultValue && it->defaultValue <= it->highest, qPrintable(it.key()));
        QCOMPARE(it->lowest, 0);
    }
    QCOMPARE(table.value(QStringLiteral("loopcount")).highest, 2000);
    QCOMPARE(table.value(QStringLiteral("filterstrength")).defaultValue, 60);
    QCOMPARE(table.value(QStringLiteral("filtersharpness")).highest, 7);
}

void tst_Nl::makeResultCarriesOkAndReason()
{
    QTest::ignoreMessage(QtDebugMsg, "\"Could not open codec\"");
    const EncoderResult result = Nl::makeResult(QStringLiteral("Could not open codec"), false);
    QCOMPARE(result.size(), 2);
    QCOMPARE(result.value(QStringLiteral("ok")), QVariant(false));
    QCOMPARE(result.value(QStringLiteral("reason")), QVariant(QStringLiteral("Could not open codec")));
    // The reason is logged on success as well, even when it is empty, which prints a bare pair of
    // quotes.
    QTest::ignoreMessage(QtDebugMsg, "\"\"");
    QCOMPARE(Nl::makeResult(QString(), true).value(QStringLiteral("ok")), QVariant(true));
}

// The generated main() creates the application object that the translator test needs. The moc file
// comes after the class because it uses its definition.
QTEST_MAIN(tst_Nl)
#include "tst_nl.moc"
