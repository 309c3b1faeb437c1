/*
 * Tests the project file from both ends: snapshots turned into XML by ProjectWriter, and files
 * read back through ProjectReader and ProjectFile into live objects. The golden snapshot fixes the
 * exact text of a file, while Program stands for a running program that can open a file and save
 * again. Other tests cover failed saves, stored names that point out of their folder, pictures
 * that are missing or would collide, and the reset of project settings. The last tests walk the
 * attribute table itself, so an attribute added there is tested without a new case here.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "guides/curves.h"
#include "project/framesmodel.h"
#include "project/projectattributes.h"
#include "project/projectfile.h"
#include "project/projectreader.h"
#include "project/projectwriter.h"
#include "state/webcamglobal.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// ZV_TEST_DATA has to be defined by the build as a string literal, since it is joined with the
// rest at compile time.
const QString goldenPath = QStringLiteral(ZV_TEST_DATA "/project/golden.zvpx");

// Returns nothing for a file that cannot be opened, so a test that compares two files should make
// sure that one of them has content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held before. The content is complete on disk when the function returns,
// because the QFile closes at its end.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Two guide records, each closed by a semicolon, compressed and then turned into Base64 text. The
// golden file contains this text, so another compression level may already break the comparison
// with it.
QByteArray guideData()
{
    return qCompress(QByteArrayLiteral("0,10,20,30,40,50,60;1,100,200,300,400,0.5,0.25;"), 9).toBase64();
}

// Builds the picture names from a stem: "frame_0001" gives "frame_0001_norm_.png" and
// "frame_0001_mini_.jpg", and "ref_0001" gives "ref_0001.png" and "ref_0001_mini_.jpg". An empty
// stem leaves both names empty, for a frame without that picture.
FrameItem frame(const QString &cap, const QString &ref, bool mirrored, int staticState, bool hidden, int phase)
{
    FrameItem item;
    item.capFull = cap.isEmpty() ? QString() : cap + QStringLiteral("_norm_.png");
    item.capTumb = cap.isEmpty() ? QString() : cap + QStringLiteral("_mini_.jpg");
    item.refFull = ref.isEmpty() ? QString() : ref + QStringLiteral(".png");
    item.refTumb = ref.isEmpty() ? QString() : ref + QStringLiteral("_mini_.jpg");
    item.mirrored = mirrored;
    item.staticState = staticState;
    item.hidden = hidden;
    item.phase = phase;
    return item;
}

// Values chosen so that every setter keeps them as they are: the golden file
// then also survives a reading and a second save unchanged.
ProjectSnapshot goldenSnapshot()
{
    // The outer key is the XML element, the inner key the attribute. A change to a value here
    // needs the same change in the golden file.
    ProjectSnapshot s;
    s.settings[QStringLiteral("BackgroundSettings")] = {
        { QStringLiteral("backgroundPreviewScale"), 1.5 },
        { QStringLiteral("backgroundOn"), false },
        { QStringLiteral("backgroundImage"), QStringLiteral("backdrop.png") },
    };
    // Empty on purpose: an empty text has to survive the round trip as well.
    s.settings[QStringLiteral("VideoEffects")] = { { QStringLiteral("videoEffectsString"), QString() } };
    s.settings[QStringLiteral("AnimationSettings")] = {
        { QStringLiteral("autofilter"), 1 },
        { QStringLiteral("filtersharpness"), 5 },
        { QStringLiteral("filterstrength"), 60 },
        { QStringLiteral("filtertype"), 0 },
        { QStringLiteral("lossless"), 0 },
        { QStringLiteral("loopcount"), 3 },
        { QStringLiteral("method"), 4 },
        { QStringLiteral("quality"), 80 },
        { QStringLiteral("snsstrength"), 100 },
    };
    // The reals include a whole number, a plain fraction and 1e-5, which is written in exponent
    // form. The timeline range ends at 2, which is also the index of the last of the three frames
    // added below.
    s.settings[QStringLiteral("FrameSettings")] = {
        { QStringLiteral("frameWidth"), 1280 },
        { QStringLiteral("frameHeight"), 720 },
        { QStringLiteral("cropAreaOn"), true },
        { QStringLiteral("techInfoOn"), false },
        { QStringLiteral("gridOn"), true },
        { QStringLiteral("gridOpacity"), 0.35 },
        { QStringLiteral("ruleOfThirdsGridOn"), true },
        { QStringLiteral("crossOn"), true },
        { QStringLiteral("wideCross"), true },
        { QStringLiteral("safeAreaOn"), true },
        { QStringLiteral("marginsOn"), true },
        { QStringLiteral("guidesOn"), true },
        { QStringLiteral("guidesOpacity"), 0.5 },
        { QStringLiteral("pathColor"), QColor(0x12, 0xab, 0x9f) },
        { QStringLiteral("sightOpacity"), 0.75 },
        { QStringLiteral("safeAreaOpacity"), 1e-5 },
        { QStringLiteral("frameBorderOpacity"), 1.0 },
        { QStringLiteral("gridHStep"), 120 },
        { QStringLiteral("gridVStep"), 90 },
        { QStringLiteral("crop"), true },
        { QStringLiteral("cropRAW"), false },
        { QStringLiteral("refImageScale"), 150.0 },
        { QStringLiteral("grayscale"), true },
        { QStringLiteral("videoExportPolicy"), 2 },
        { QStringLiteral("rotate"), false },
        { QStringLiteral("exportSizeW"), 1280 },
        { QStringLiteral("sequenceExportSizeW"), 640 },
        { QStringLiteral("smoothRender"), true },
        { QStringLiteral("marginsOpacity"), 0.5 },
        { QStringLiteral("thirdsGridOpacity"), 0.8 },
        { QStringLiteral("previewImageMirror"), true },
        { QStringLiteral("previewImageShiftX"), -12 },
        { QStringLiteral("previewImageShiftY"), 7 },
        { QStringLiteral("scalePreviewImage"), false },
        { QStringLiteral("stackDepth"), 3 },
        { QStringLiteral("ramPreviewWidth"), 800 },
        { QStringLiteral("ramPreviewHeight"), 450 },
        { QStringLiteral("blend"), 5 },
        { QStringLiteral("resize"), false },
        { QStringLiteral("useFrameNameMask"), true },
        { QStringLiteral("frameNamePrefix"), QStringLiteral("shot") },
        { QStringLiteral("timelineH"), 140 },
        { QStringLiteral("digitalExposure"), 12 },
        { QStringLiteral("applyDigitalExposure"), true },
        { QStringLiteral("applyCameraWB"), true },
        { QStringLiteral("preserveHighlights"), true },
        { QStringLiteral("preserveHighlightsValue"), 3 },
        { QStringLiteral("startIndex"), 10 },
        { QStringLiteral("flipFlopDuration"), 1500 },
        { QStringLiteral("timelineRangeStart"), 1 },
        { QStringLiteral("timelineRangeEnd"), 2 },
        { QStringLiteral("ramPreviewLoop"), true },
        { QStringLiteral("pendulumOn"), true },
        { QStringLiteral("lightboxMode"), 1 },
        { QStringLiteral("lightboxColor"), QColor(0x20, 0x20, 0x20) },
    };
    // Base64 is plain ASCII, so the conversion from Latin-1 loses nothing.
    s.settings[QStringLiteral("Path")] = {
        { QStringLiteral("data"), QString::fromLatin1(guideData()) },
        { QStringLiteral("pathViewportX"), 1920.0 },
        { QStringLiteral("pathViewportY"), 1080.0 },
        { QStringLiteral("smooth"), 300 },
    };
    // The export path is a folder that exists, as changeValue also takes care to offer for this
    // attribute.
    s.settings[QStringLiteral("RenderVideoSettings")] = {
        { QStringLiteral("crop"), true },
        { QStringLiteral("timecode"), true },
        { QStringLiteral("fps"), 12.5 },
        { QStringLiteral("playerRangeStart"), 0 },
        { QStringLiteral("playerRangeEnd"), 2 },
        { QStringLiteral("exportFramesInRangeOnly"), false },
        { QStringLiteral("exportPicFormat"), 1 },
        { QStringLiteral("exportVideoFileName"), QStringLiteral("walk cycle") },
        { QStringLiteral("exportPath"), QStringLiteral("/tmp") },
        { QStringLiteral("translitOn"), true },
    };
    // The author name holds characters that XML must escape. The title holds a line break, which
    // an XML reader would turn into a space if it stood unescaped in an attribute.
    s.settings[QStringLiteral("ProjectInfo")] = {
        { QStringLiteral("authorName"), QStringLiteral("Ann & \"Bo\" <c>") },
        { QStringLiteral("authorSurname"), QStringLiteral("Lee") },
        { QStringLiteral("authorMiddleName"), QString() },
        { QStringLiteral("movieTitle"), QStringLiteral("Line one\nline two") },
        { QStringLiteral("movieDirector"), QStringLiteral("Dir") },
        { QStringLiteral("movieScene"), QStringLiteral("3") },
        { QStringLiteral("movieLayer"), QStringLiteral("bg") },
    };
    s.settings[QStringLiteral("Filters")] = {
        { QStringLiteral("background"), QStringLiteral("#00ff00") },
        { QStringLiteral("chromakey"), QString() },
        { QStringLiteral("contrast"), 0.2 },
        { QStringLiteral("denoise"), 1.5 },
        { QStringLiteral("saturation"), 50.0 },
        { QStringLiteral("strength"), 0.3 },
        { QStringLiteral("enabled"), 1 },
    };
    // One frame with only a captured picture, one with both pictures and its flags set, and one
    // without any picture and with a negative phase.
    s.frames = {
        frame(QStringLiteral("frame_0001"), QString(), false, -1, false, 0),
        frame(QStringLiteral("frame_0002"), QStringLiteral("ref_0001"), true, 0, true, 2),
        frame(QString(), QString(), false, 2, false, -3),
    };
    return s;
}

// A freshly started program's objects, as a project reading meets them.
struct Program
{
    // The members start with their defaults, so a new Program is also the measure of what an unset
    // value looks like.
    WebcamGlobal global;
    FramesModel frames;
    Curves curves;
    ProjectWindowSettings window;

    // Opens in two steps: first the settings, then the frames one by one at the end of the list.
    // Returns the messages of the settings followed by the files missing for each frame. If the
    // file cannot be read, the reader's message is the only entry and the objects stay as they
    // were. Without folders no picture can be found, but the names are still taken over.
    QStringList open(const QString &path, const ProjectFile::RoleFolders &folders = {})
    {
        const ProjectReader::Opened opened = ProjectReader::open(path);
        if (opened.result != Nl::FileIsOk)
            return { opened.message };
        QStringList messages = ProjectReader::applySettings(opened.document, &global, &frames, &curves, window);
        for (const QXmlStreamAttributes &element : opened.document.frames) {
            const ProjectFile::FrameRecord record = ProjectFile::frameRecordAt(element, folders);
            frames.appendFrame(record.frame, false, frames.framesCount(), false, true, true);
            messages << record.missingFiles;
        }
        return messages;
    }

    // Gives the bytes of a project file without touching the disk; a test that needs a file writes
    // them itself.
    QByteArray save() const
    {
        return ProjectWriter::toByteArray(ProjectSnapshot::capture(&global, &frames, &curves, window));
    }

    ProjectAttributes::Objects objects() { return { &global, &frames, &curves, &window }; }
    // Reads through the table's own getter and works on a const Program, which the reset test uses
    // for its untouched one.
    QVariant value(const ProjectAttributes::Attribute &attribute) const
    {
        return attribute.access.get({ &global, &frames, &curves, &window });
    }
};

// Gives the attribute a value that its setter keeps and that differs from
// the one before; returns the value as stored, or nothing when no candidate
// took.
QVariant changeValue(Program &program, const ProjectAttributes::Attribute &attribute, const QString &existingFolder)
{
    using ProjectAttributes::Form;
    // Setters may limit or refuse a value, so several candidates are tried until the value read
    // back differs. An int at an upper limit of 100 would stay there with 101 and then take 99. A
    // real that is already 0.5 goes on to 0.25 and then 1.5. What counts is the value read back,
    // not the candidate.
    const QVariant before = program.value(attribute);
    QVariantList candidates;
    switch (attribute.form()) {
    case Form::Bool:
        candidates = { !before.toBool() };
        break;
    case Form::Int:
        candidates = { before.toInt() + 1, before.toInt() - 1 };
        break;
    case Form::Real:
        candidates = { 0.5, before.toDouble() / 2, before.toDouble() + 1 };
        break;
    case Form::Colour:
        candidates = { QColor(0x12, 0x34, 0x56) };
        break;
    // The second text is for a setter that does not accept any plain word. The export path gets a
    // folder that exists instead.
    case Form::Text:
        candidates = { QStringLiteral("walk"), QStringLiteral("cas=strength=40") };
        if (attribute.rule == ProjectAttributes::Rule::ExportPath)
            candidates = { existingFolder };
        break;
    }
    for (const QVariant &candidate : candidates) {
        attribute.access.set(program.objects(), candidate);
        const QVariant now = program.value(attribute);
        if (now != before)
            return now;
    }
    // An invalid value tells the caller that no candidate took. The tests treat that as a failure,
    // because an unchanged attribute would prove nothing.
    return {};
}

// The guide attributes are read together, by the Path step.
void changeGuides(Program &program)
{
    // Used where an attribute has no setter of its own in the table. Smoothing, viewport and path
    // data all change at once, whichever of them is being tested. loadPathData gets the compressed
    // bytes, so the Base64 layer comes off first.
    program.curves.setSmoothValue(150);
    program.curves.setPathViewport(640, 480);
    program.curves.loadPathData(QByteArray::fromBase64(guideData()));
}

// Makes writes beyond a size fail, as on a full disk, for the test's duration.
class FileSizeLimit
{
public:
    // The limit holds for the whole process and for each file it writes, so an object of this
    // class should live only around the write under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default the signal for crossing the limit ends the process. Ignored, it leaves the
        // write to fail with an error, which is what the save has to handle. This comes before the
        // limit is lowered.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes. A process without privileges may raise that again up to the
        // hard limit, but could not restore a lowered hard limit.
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The reverse order of the constructor: the limit goes first, so there is no moment in
        // which it is in force and the signal could end the program.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// The tests share no members; what a test needs, it builds for itself.
class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void theWriterProducesTheGoldenFile();
    void savingOpeningAndSavingAgainGivesTheSameFile();
    void aSaveOfLiveObjectsReadsBackIntoEqualObjects();
    void textsTheXmlCannotCarryAreDroppedNotWrittenBroken();
    void aFailedSaveKeepsTheOldFileAndSaysWhy_data();
    void aFailedSaveKeepsTheOldFileAndSaysWhy();
    void aSaveReplacesTheFileWhole();
    void realsUseTheCLocaleForms_data();
    void realsUseTheCLocaleForms();
    void storedFileNamesLoseEveryFolderPart_data();
    void storedFileNamesLoseEveryFolderPart();
    void aFrameWithAMissingPictureKeepsItsNameAndIsMarkedMissing();
    void aFrameRecordFollowsTheAttributeDefaults();
    void importedFramesNeverOverwriteExistingFiles();
    void everyAttributeWrittenIsReadBackAsSaved_data();
    void everyAttributeWrittenIsReadBackAsSaved();
    void theResetReturnsEveryProjectValueAndKeepsTheRest();
};

void TestProjectFile::theWriterProducesTheGoldenFile()
{
    const QByteArray written = ProjectWriter::toByteArray(goldenSnapshot());
    const QByteArray golden = readAll(goldenPath);
    // A missing golden file is reported by its path instead of as a difference in every line.
    QVERIFY2(!golden.isEmpty(), qPrintable(goldenPath));
    // Compared as lists of lines, so that a failure points to the first line that differs instead
    // of printing two whole files.
    QCOMPARE(QString::fromUtf8(written).split(u'\n'), QString::fromUtf8(golden).split(u'\n'));
}

void TestProjectFile::savingOpeningAndSavingAgainGivesTheSameFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("walk.zvpx"));
    QVERIFY(ProjectWriter::save(goldenSnapshot(), path));
    Program program;
    // The content folder does not exist, so the pictures count as missing. Their names must still
    // reach the second save unchanged; the messages about them do not matter here.
    program.open(path, ProjectFile::roleFoldersOf(dir.filePath(QStringLiteral("walk_files/"))));
    QCOMPARE(QString::fromUtf8(program.save()).split(u'\n'), QString::fromUtf8(readAll(path)).split(u'\n'));
}

// Sets one value of each sort: a text, a switch, a filter, a frame and a window setting, which
// lives outside WebcamGlobal. All of them have to arrive in a second program that shares nothing
// with the first but the file.
void TestProjectFile::aSaveOfLiveObjectsReadsBackIntoEqualObjects()
{
    Program first;
    first.global.setAuthorName(QStringLiteral("Ann"));
    first.global.setGridOn(true);
    first.global.setPostProcessSetting(QStringLiteral("background"), QStringLiteral("#ff0000"));
    first.frames.appendFrame({ { QStringLiteral("capFull"), QStringLiteral("a.png") } });
    first.window.timelineH = 200;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zvpx"));
    QVERIFY(
        ProjectWriter::save(ProjectSnapshot::capture(&first.global, &first.frames, &first.curves, first.window), path));

    Program second;
    second.open(path);
    QCOMPARE(second.global.authorName(), QStringLiteral("Ann"));
    QVERIFY(second.global.gridOn());
    QCOMPARE(second.global.postProcessSettings().value(QStringLiteral("background")), QVariant("#ff0000"));
    QCOMPARE(second.frames.framesCount(), 1);
    QCOMPARE(second.window.timelineH, 200);
    // Filters come back with the keys the program relies on, defaults included.
    QCOMPARE(second.global.postProcessSettings().value(QStringLiteral("saturation")), QVariant(50.0));
}

void TestProjectFile::textsTheXmlCannotCarryAreDroppedNotWrittenBroken()
{
    ProjectSnapshot snapshot;
    // The literal is split after \x01 because the following B is a hex digit and would otherwise
    // become part of the escape. The control character is not allowed in XML and disappears, the
    // tab stays, and the lone half of a surrogate pair comes back as the replacement character
    // U+FFFD.
    snapshot.settings[QStringLiteral("ProjectInfo")] = {
        { QStringLiteral("authorName"),
            QString(QStringLiteral("A\x01"
                                   "B\tC"))
                + QChar(0xD800) },
    };
    const ProjectFile::ParseResult parsed = ProjectFile::parse(ProjectWriter::toByteArray(snapshot));
    // The main point: whatever the text holds, the written file can still be parsed.
    QVERIFY2(parsed.ok, qPrintable(parsed.errorText));
    QCOMPARE(ProjectFile::textAttribute(
                 parsed.document.element(QStringLiteral("ProjectInfo")), QStringLiteral("authorName")),
        QStringLiteral("AB\tC\uFFFD"));
}

// The two full-disk rows fail at different moments. With 2000 extra frames the limit is hit while
// writing is still going on. With none the text is short enough to wait in a buffer, so the error
// may show only when it is flushed at the end.
void TestProjectFile::aFailedSaveKeepsTheOldFileAndSaysWhy_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<int>("extraFrames");
    QTest::newRow("the disk fills up during a long write") << QStringLiteral("walk.zvpx") << true << 2000;
    QTest::newRow("the disk fills up when the last bytes go out") << QStringLiteral("walk.zvpx") << true << 0;
    QTest::newRow("the folder does not exist") << QStringLiteral("gone/walk.zvpx") << false << 0;
    QTest::newRow("a folder stands at the path") << QStringLiteral("folder.zvpx") << false << 0;
}

void TestProjectFile::aFailedSaveKeepsTheOldFileAndSaysWhy()
{
    QFETCH(QString, target);
    QFETCH(bool, diskFull);
    QFETCH(int, extraFrames);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.zvpx")));
    const QString path = dir.filePath(target);
    const QByteArray old = "<ZorvaneProject/>\n";
    // The old file is written only for the full-disk rows. In the others its folder is absent or a
    // folder already has its name.
    if (!target.contains(u'/') && !target.startsWith(QLatin1String("folder")))
        writeFile(path, old);

    ProjectSnapshot big = goldenSnapshot();
    for (int i = 0; i < extraFrames; ++i)
        big.frames << frame(QStringLiteral("frame_%1").arg(i), QString(), false, -1, false, 0);
    QString error;
    bool saved = false;
    {
        // The inner block ends the limit right after the save, before the checks read files and
        // report results. The optional leaves the limit out for rows that do not need it.
        std::optional<FileSizeLimit> limit;
        // 1000 bytes are enough for the old file but less than even the golden snapshot takes.
        if (diskFull)
            limit.emplace(1000);
        saved = ProjectWriter::save(big, path, &error);
    }
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    if (diskFull)
        QCOMPARE(readAll(path), old);
    // With a full disk the old project is the only file left, so no partly written file may be
    // listed beside it. The other rows must leave no file at all.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), diskFull ? 1 : 0);
}

void TestProjectFile::aSaveReplacesTheFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("walk.zvpx"));
    // Much longer than the new project: writing over the old bytes without cutting the file would
    // leave a tail of x behind.
    writeFile(path, QByteArray(100000, 'x'));
    QVERIFY(ProjectWriter::save(goldenSnapshot(), path));
    QCOMPARE(readAll(path), readAll(goldenPath));
}

// Sixteen significant digits hide the usual rounding noise: 0.1 + 0.2 is 0.30000000000000004 with
// seventeen digits but 0.3 here. The price is that the last bit of some values is not kept.
void TestProjectFile::realsUseTheCLocaleForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("a short fraction") << 0.35 << "0.35";
    QTest::newRow("a whole number") << 2.0 << "2";
    QTest::newRow("sixteen digits at most") << 1.0 / 3.0 << "0.3333333333333333";
    QTest::newRow("a small value in exponent form") << 1e-5 << "1e-05";
    QTest::newRow("a sum rounded to sixteen digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("a negative value") << -0.5 << "-0.5";
}

void TestProjectFile::realsUseTheCLocaleForms()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // A QLocale made without arguments is a copy of the current default, kept here so that it can
    // be put back.
    const QLocale before;
    // German writes a comma in decimals, so text that followed the default locale would come out
    // as "0,35".
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(ProjectFile::realText(value), text);
    QLocale::setDefault(before);
}

// Only the part after the last separator stays, and both kinds of slash count on each platform. A
// name that is just ".." or ends in a separator comes out empty, which means no file rather than a
// folder.
void TestProjectFile::storedFileNamesLoseEveryFolderPart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("clean");
    QTest::newRow("a plain name") << "frame_0001.png"
                                  << "frame_0001.png";
    QTest::newRow("a climb out of the folder") << "../../../etc/passwd"
                                               << "passwd";
    QTest::newRow("an absolute path") << "/home/user/x.png"
                                      << "x.png";
    QTest::newRow("windows separators") << "..\\..\\x.png"
                                        << "x.png";
    QTest::newRow("only a parent reference") << ".."
                                             << "";
    QTest::newRow("a trailing separator") << "cap/"
                                          << "";
}

void TestProjectFile::storedFileNamesLoseEveryFolderPart()
{
    QFETCH(QString, stored);
    QFETCH(QString, clean);
    QCOMPARE(ProjectFile::safeFileName(stored), clean);
}

// Only the reference picture exists on disk; the folder for captured pictures is not even created.
// The element gives no reference thumbnail, and a name that is not given is not reported as
// missing.
void TestProjectFile::aFrameWithAMissingPictureKeepsItsNameAndIsMarkedMissing()
{
    QTemporaryDir dir;
    const QString content = dir.filePath(QStringLiteral("p_files/"));
    const ProjectFile::RoleFolders folders = ProjectFile::roleFoldersOf(content);
    QVERIFY(QDir().mkpath(folders.value(QStringLiteral("refFull"))));
    writeFile(folders.value(QStringLiteral("refFull")) + QStringLiteral("r.png"), "png");
    QXmlStreamAttributes element;
    element.append(QStringLiteral("capFull"), QStringLiteral("../../c.png"));
    element.append(QStringLiteral("capTumb"), QStringLiteral("c_mini_.jpg"));
    element.append(QStringLiteral("refFull"), QStringLiteral("r.png"));

    const ProjectFile::FrameRecord record = ProjectFile::frameRecordAt(element, folders);
    // The stored folder part is gone from the name, and the lookup uses the cleaned name inside
    // the folder of its role.
    QCOMPARE(record.frame.value(QStringLiteral("capFull")), QVariant("c.png"));
    QCOMPARE(record.frame.value(QStringLiteral("capTumb")), QVariant("c_mini_.jpg"));
    QCOMPARE(record.frame.value(QStringLiteral("capfullmiss")), QVariant(true));
    QCOMPARE(record.frame.value(QStringLiteral("refFull")), QVariant("r.png"));
    QCOMPARE(record.frame.value(QStringLiteral("reffullmiss")), QVariant(false));
    // The missing files are listed with their full paths, the thumbnail before the picture. The
    // comparison includes that order.
    QCOMPARE(record.missingFiles,
        QStringList({ folders.value(QStringLiteral("capTumb")) + QStringLiteral("c_mini_.jpg"),
            folders.value(QStringLiteral("capFull")) + QStringLiteral("c.png") }));

    // The next save still names the picture.
    FramesModel model;
    // Passing the record through a model shows that a missing picture does not cost the frame its
    // name.
    model.appendFrame(record.frame);
    QCOMPARE(model.frames().constFirst().capFull, QStringLiteral("c.png"));
}

// Any number but zero counts as true, so "7" gives a mirrored frame. Text that is not a number
// falls back to the default, -1 for "static", and an absent "hidden" is false. Without picture
// names both pictures are marked missing.
void TestProjectFile::aFrameRecordFollowsTheAttributeDefaults()
{
    QXmlStreamAttributes element;
    element.append(QStringLiteral("mirrored"), QStringLiteral("7"));
    element.append(QStringLiteral("static"), QStringLiteral("x"));
    element.append(QStringLiteral("phase"), QStringLiteral("-2"));
    const QVariantMap frame = ProjectFile::frameRecordAt(element, {}).frame;
    // The comparison covers the whole map, so it also fixes which keys are absent: no picture
    // names, and no "phase" although the element carries one.
    const QVariantMap expected = {
        { QStringLiteral("capfullmiss"), true },
        { QStringLiteral("reffullmiss"), true },
        { QStringLiteral("mirrored"), true },
        { QStringLiteral("static"), -1 },
        { QStringLiteral("hidden"), false },
    };
    QCOMPARE(frame, expected);
}

void TestProjectFile::importedFramesNeverOverwriteExistingFiles()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("other_files/"));
    const QString target = dir.filePath(QStringLiteral("this_files/"));
    // Source and target have the same layout, with thumbnails in "tmb" below the folder of their
    // pictures.
    for (const QString &content : { source, target }) {
        QVERIFY(QDir().mkpath(content + QStringLiteral("cap/tmb")));
        QVERIFY(QDir().mkpath(content + QStringLiteral("ref/tmb")));
    }
    writeFile(source + QStringLiteral("cap/f.png"), "imported");
    writeFile(source + QStringLiteral("cap/tmb/f.jpg"), "imported thumb");
    // With "f.png" and "f_1.png" both taken, the next free name for the imported picture is
    // "f_2.png".
    writeFile(target + QStringLiteral("cap/f.png"), "mine");
    writeFile(target + QStringLiteral("cap/f_1.png"), "mine too");

    QXmlStreamAttributes element;
    element.append(QStringLiteral("capFull"), QStringLiteral("../../f.png"));
    element.append(QStringLiteral("capTumb"), QStringLiteral("f.jpg"));
    element.append(QStringLiteral("mirrored"), QStringLiteral("1"));
    // The result is a copy of the element in which the names match the files as they were stored
    // in the target; other attributes such as "mirrored" pass through unchanged.
    const QXmlStreamAttributes copied = ProjectFile::importFrameFiles(element, source, target);

    QCOMPARE(copied.value(QStringLiteral("capFull")), QStringLiteral("f_2.png"));
    // The thumbnail's name was free, so it stays. Picture and thumbnail are numbered separately
    // and can end up with different stems.
    QCOMPARE(copied.value(QStringLiteral("capTumb")), QStringLiteral("f.jpg"));
    QCOMPARE(copied.value(QStringLiteral("mirrored")), QStringLiteral("1"));
    QCOMPARE(readAll(target + QStringLiteral("cap/f.png")), QByteArray("mine"));
    QCOMPARE(readAll(target + QStringLiteral("cap/f_1.png")), QByteArray("mine too"));
    QCOMPARE(readAll(target + QStringLiteral("cap/f_2.png")), QByteArray("imported"));
    QCOMPARE(readAll(target + QStringLiteral("cap/tmb/f.jpg")), QByteArray("imported thumb"));
}

// One row for each table entry that is marked as written, named after its element and attribute.
// The row carries the index in the table, with which the test looks the entry up again.
void TestProjectFile::everyAttributeWrittenIsReadBackAsSaved_data()
{
    QTest::addColumn<int>("row");
    const std::vector<ProjectAttributes::Attribute> &table = ProjectAttributes::table();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].written)
            QTest::newRow(qPrintable(table[i].element + QLatin1Char('/') + table[i].name)) << int(i);
    }
}

void TestProjectFile::everyAttributeWrittenIsReadBackAsSaved()
{
    QFETCH(int, row);
    const ProjectAttributes::Attribute &attribute = ProjectAttributes::table().at(row);
    // Has to outlive the opening below, because the export path may be set to this very folder.
    QTemporaryDir dir;
    Program saved;
    // Entries without a setter are the guide attributes, which can only be changed together.
    if (attribute.access.set)
        QVERIFY(changeValue(saved, attribute, dir.path()).isValid());
    else
        changeGuides(saved);
    const QString path = dir.filePath(QStringLiteral("p.zvpx"));
    writeFile(path, saved.save());

    Program opened;
    opened.open(path);
    // Compares what a save would write instead of asking the table's getter, so changes made by
    // the writing step are covered too.
    const auto valueIn = [&attribute](const Program &program) {
        return ProjectSnapshot::capture(&program.global, &program.frames, &program.curves, program.window)
            .settings.value(attribute.element)
            .value(attribute.name);
    };
    const QVariant written = valueIn(saved);
    // The value must differ from the default. Otherwise a reader that skipped the attribute would
    // pass unnoticed.
    QVERIFY(written != valueIn(Program()));
    QCOMPARE(valueIn(opened), written);
}

// Works in three passes: change all the values, note what they are, then reset and compare. Noting
// a value right after its own change would be too early, since a later setter may still move it.
void TestProjectFile::theResetReturnsEveryProjectValueAndKeepsTheRest()
{
    QTemporaryDir dir;
    const Program fresh;
    Program program;
    std::vector<const ProjectAttributes::Attribute *> changed;
    for (const ProjectAttributes::Attribute &attribute : ProjectAttributes::table()) {
        // The reset is given only the WebcamGlobal object, so attributes that belong to another
        // object are left out.
        if (attribute.access.owner != ProjectAttributes::Owner::Global)
            continue;
        QVERIFY2(changeValue(program, attribute, dir.path()).isValid(), qPrintable(attribute.name));
        changed.push_back(&attribute);
    }
    // Setters couple values: what is kept is what the last one left.
    QVariantList before;
    for (const ProjectAttributes::Attribute *attribute : changed)
        before << program.value(*attribute);

    ProjectAttributes::resetProjectSettings(&program.global);
    for (size_t i = 0; i < changed.size(); ++i) {
        const ProjectAttributes::Attribute &attribute = *changed[i];
        const bool project = attribute.access.scope == WebcamGlobal::Scope::Project;
        // Attributes of project scope must match a program that was never touched. The others must
        // still have the value they had just before the reset.
        const QVariant expected = project ? fresh.value(attribute) : before.at(int(i));
        QVERIFY2(program.value(attribute) == expected,
            qPrintable(
                QStringLiteral("%1/%2: %3 instead of %4")
                    .arg(attribute.element, attribute.name, program.value(attribute).toString(), expected.toString())));
    }
}

QTEST_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
