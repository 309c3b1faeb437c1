/*
 * Runs ProjectReader, ProjectValidation and the save/load round trip on small project texts and a
 * few stored files, and checks the resulting state and messages. Most tests wrap a few elements in
 * a current-format project, let Program write them to a temporary file, open it and apply it to
 * its own models, then compare single properties. Tests of version and path checks call
 * ProjectValidation directly, since those results never reach the models. Nearly all state is
 * local to a test; the process-wide DPI scale is the exception and has to be put back by the test
 * that changes it.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "guides/curves.h"
#include "project/framesmodel.h"
#include "project/projectfile.h"
#include "project/projectreader.h"
#include "project/projectvalidation.h"
#include "project/projectwriter.h"
#include "state/webcamglobal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The macro must expand to a string literal, as it is joined to the next one at compile time. It
// must also be a path without "." or ".." parts, because derived folder paths come back cleaned
// and are compared with dataDir as plain text. The trailing slash lets file names be appended
// directly.
const QString dataDir = QStringLiteral(ZV_TEST_DATA "/project/");

// A failing QVERIFY returns from this function only, so the caller goes on without the file and
// fails at its own check. The file is flushed and closed when the QFile goes out of scope, before
// a test reads it.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A project file of the current format holding the given elements.
QByteArray projectText(const QByteArray &elements)
{
    // The elements are inserted unescaped, so callers pass finished XML and may give several
    // elements at once. Major version 3 under this root is what makes the reader accept the text
    // as current.
    return "<ZorvaneProject>\n    <Version major=\"3\" minor=\"9\" bugfx=\"7\" devel=\"0\" mod=\"Dravik\"/>\n    "
        + elements + "\n</ZorvaneProject>\n";
}

// Holds one full set of the objects that loading fills. A test that builds a new Program starts
// from default values, so nothing from an earlier load can make a check pass.
struct Program
{
    WebcamGlobal global;
    FramesModel frames;
    Curves curves;
    ProjectWindowSettings window;
    QStringList warnings;

    // Settings are applied only for FileIsOk. For a legacy or unreadable file the models and the
    // warnings keep what they held before, which several tests rely on.
    int open(const QString &path)
    {
        const ProjectReader::Opened opened = ProjectReader::open(path);
        if (opened.result == Nl::FileIsOk)
            warnings = ProjectReader::applySettings(opened.document, &global, &frames, &curves, window);
        return opened.result;
    }

    // The temporary folder is deleted on return, so whatever the models need must have been read
    // by then. No content folder is created beside the file, since opening alone does not ask for
    // one; checkProjectPath does.
    int openText(const QByteArray &text)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.zvpx"));
        writeFile(path, text);
        return open(path);
    }

    // Looks up a result by the target name used in the test rows. An unknown target falls through
    // to the shared state, and an unknown window property gives the light box colour, so a new
    // window setting needs its own branch here.
    QVariant value(const QString &target, const char *property) const
    {
        if (target == QLatin1String("window")) {
            const QByteArray name(property);
            if (name == "timelineH")
                return window.timelineH;
            return name == "lightboxMode" ? QVariant(window.lightboxMode) : QVariant(window.lightboxColor);
        }
        return target == QLatin1String("frames") ? frames.property(property) : global.property(property);
    }
};

// Makes a file unwritable even for the superuser (immutable flag), and
// undoes it so that the temporary folder can be removed.
class Unwritable
{
public:
    explicit Unwritable(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        // Removing the write bits is enough for an ordinary user. The superuser passes this access
        // check regardless of the mode, and only then is the immutable flag needed.
        if (::access(m_path.constData(), W_OK) != 0) {
            m_ok = true;
            return;
        }
        m_ok = setFlag(true);
    }
    // Runs even if the flag was never set; the bit is then cleared without effect. The object must
    // be destroyed before the folder that holds the file, because an immutable file cannot be
    // deleted.
    ~Unwritable() { setFlag(false); }
    bool ok() const { return m_ok; }

private:
    // Reads the current flags, changes the one bit and writes them back, so that other attributes
    // of the file survive. Returns false if the file cannot be opened or the file system or the
    // user's rights do not allow either call.
    bool setFlag(bool on)
    {
        // Read-only access is enough for both ioctl calls, and it is the only kind that still
        // works once the file is unwritable.
        const int fd = ::open(m_path.constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray m_path;
    bool m_ok = false;
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". The pair is tied by name alone, so both must be renamed together or QFETCH finds
// no data.
class TestProjectReader : public QObject
{
    Q_OBJECT

private slots:
    void attributesFollowTheReadingRules_data();
    void attributesFollowTheReadingRules();
    void aMissingExportFolderIsReadAsEmptyWithAWarning();
    void aMissingElementLeavesItsSettingsAlone();
    void theFirstSettingsElementFoundAnywhereIsUsed();
    void filtersComeBackWithEveryKeyWritten();
    void filtersWithOnlyEnabledGetTheFourKnownDefaults();
    void theGuideDataWinsOverTheOlderSvgForm();
    void aViewportIsSetOnlyWhenBothSidesArePositive();
    void theSmoothValueDoesNotGrowFromLoadToLoad_data();
    void theSmoothValueDoesNotGrowFromLoadToLoad();
    void theVersionDecidesTheFormat_data();
    void theVersionDecidesTheFormat();
    void aLegacyProjectIsConvertedFromItsCameraPictures();
    void aMalformedFileReportsLineAndColumnAndOpensNothing();
    void theContentFolderFollowsTheLastDotBothAtTheCheckAndTheDerivation();
    void aProjectWithoutItsContentFolderIsRefused();
    void aMissingProjectFileIsReportedAndForgotten();
    void aReadOnlyProjectOpens();
};

void TestProjectReader::attributesFollowTheReadingRules_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    // Qt Test wants each value in exactly the type of its column. Passing through this lambda
    // turns the int, double, bool, colour or string of a row into the QVariant that the last
    // column holds.
    const auto row = [](const char *name, const QByteArray &element, const char *target, const char *property,
                         const QVariant &expected) {
        QTest::newRow(name) << element << QString::fromLatin1(target) << QByteArray(property) << expected;
    };
    row("flip-flop below 500 falls back to 1000", "<FrameSettings flipFlopDuration=\"400\"/>", "global",
        "flipFlopDuration", 1000);
    row("flip-flop at 5000 stays", "<FrameSettings flipFlopDuration=\"5000\"/>", "global", "flipFlopDuration", 5000);
    row("flip-flop above 5000 falls back to 1000", "<FrameSettings flipFlopDuration=\"5001\"/>", "global",
        "flipFlopDuration", 1000);
    // Scales outside their range go to the nearest limit, unlike the flip-flop duration above,
    // which drops back to 1000: here 5 gives 10 and 400 gives 300.
    row("reference scale 5 is clamped to 10", "<FrameSettings refImageScale=\"5\"/>", "global", "referenceImageScale",
        10.0);
    row("reference scale 400 is clamped to 300", "<FrameSettings refImageScale=\"400\"/>", "global",
        "referenceImageScale", 300.0);
    row("background scale 0.05 is clamped to 0.1", "<BackgroundSettings backgroundPreviewScale=\"0.05\"/>", "global",
        "backgroundPreviewScale", 0.1);
    row("background scale 7 is clamped to 3", "<BackgroundSettings backgroundPreviewScale=\"7\"/>", "global",
        "backgroundPreviewScale", 3.0);
    row("a negative opacity keeps the default", "<FrameSettings gridOpacity=\"-0.5\"/>", "global", "gridOpacity", 1.0);
    row("a real that is not a number keeps the default", "<FrameSettings gridOpacity=\"nan\"/>", "global",
        "gridOpacity", 1.0);
    row("an integer that is not a number keeps the default", "<FrameSettings gridHStep=\"abc\"/>", "global",
        "gridHStep", 300);
    // Twenty digits do not fit an int, so the conversion fails and the value counts as no number
    // at all; it is not cut down to the largest int.
    row("an integer too large keeps the default", "<FrameSettings gridHStep=\"99999999999999999999\"/>", "global",
        "gridHStep", 300);
    row("a flag is any value but 0", "<FrameSettings gridOn=\"7\"/>", "global", "gridOn", true);
    // The element is present here and only the attribute is missing, so a default is expected.
    // When the whole element is missing, the settings stay as they were.
    row("a missing guide colour is the link colour", "<FrameSettings/>", "global", "pathColor", QColor(LinkColor));
    row("a guide colour that is no colour is the link colour", "<FrameSettings pathColor=\"nonsense\"/>", "global",
        "pathColor", QColor(LinkColor));
    row("a missing light box colour is white", "<FrameSettings/>", "window", "lightboxColor", QColor(Qt::white));
    row("the timeline height goes to the window", "<FrameSettings timelineH=\"180\"/>", "window", "timelineH", 180);
    row("the frame width goes to the crop area", "<FrameSettings frameWidth=\"1280\"/>", "global", "cropAreaW", 1280);
    // Only the separators go, so "../a/b" becomes "..ab". The video name further down follows
    // another rule and keeps just the last part: "../../etc/x" becomes "x".
    row("the frame-name prefix loses its folder parts", "<FrameSettings frameNamePrefix=\"../a/b\"/>", "global",
        "frameNameMask", QStringLiteral("..ab"));
    // The project has no frames, yet an end of 4 is expected back, so the range must not be
    // limited by the number of frames when settings are applied.
    row("the range end is read", "<FrameSettings timelineRangeEnd=\"4\" timelineRangeStart=\"2\"/>", "frames",
        "timelineRangeEnd", 4);
    // This is the lowest 32-bit int, so it still parses as a number and is then raised to 0,
    // rather than being rejected like the oversized value above.
    row("a negative range start is the first frame", "<FrameSettings timelineRangeStart=\"-2147483648\"/>", "frames",
        "timelineRangeStart", 0);
    // Blanks are simplified before the test for emptiness: three spaces shrink to nothing and the
    // fallback name is used.
    row("a blank video name becomes videotest", "<RenderVideoSettings exportVideoFileName=\"   \"/>", "global",
        "renderFileName", QStringLiteral("videotest"));
    row("a video name has its blanks simplified", "<RenderVideoSettings exportVideoFileName=\"  my   film \"/>",
        "global", "renderFileName", QStringLiteral("my film"));
    row("a video name loses its folder parts", "<RenderVideoSettings exportVideoFileName=\"../../etc/x\"/>", "global",
        "renderFileName", QStringLiteral("x"));
    row("an older file's bitrate is read", "<RenderVideoSettings bitrate=\"4000000\"/>", "global", "renderBitrate",
        4000000);
    // One attribute feeds two places. The frames model keeps 12.5, while the shared state is
    // expected to hold 12.0, so the exact rate has to be taken from the model.
    row("the rate goes to the frames model", "<RenderVideoSettings fps=\"12.5\"/>", "frames", "timelineFps", 12.5);
    row("the shared state keeps the whole rate", "<RenderVideoSettings fps=\"12.5\"/>", "global", "timelineFps", 12.0);
    // Both elements carry a crop flag for the same property. With 0 in the frame settings and 1 in
    // the render settings the result must be true, whichever way the elements are processed.
    row("the render crop wins over the frame crop", "<FrameSettings crop=\"0\"/><RenderVideoSettings crop=\"1\"/>",
        "global", "crop", true);
    row("a background picture loses its folder parts", "<BackgroundSettings backgroundImage=\"../../x.png\"/>",
        "global", "backgroundImage", QStringLiteral("x.png"));
    row("a missing author text is empty", "<ProjectInfo movieTitle=\"Walk\"/>", "global", "authorName", QString());
}

void TestProjectReader::attributesFollowTheReadingRules()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, target);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    Program program;
    QCOMPARE(program.openText(projectText(element)), int(Nl::FileIsOk));
    QVariant actual = program.value(target, property.constData());
    // The property may have another type than the expected value, so it is converted first. A
    // misspelt property name yields an invalid variant, which fails here.
    QVERIFY(actual.convert(expected.metaType()));
    QCOMPARE(actual, expected);
}

void TestProjectReader::aMissingExportFolderIsReadAsEmptyWithAWarning()
{
    Program program;
    // The path is set beforehand so that an empty result shows that the reader overwrote it, and
    // not that it was never filled.
    program.global.setExportPath(QStringLiteral("/somewhere"));
    program.openText(projectText("<RenderVideoSettings exportPath=\"/no/such/folder\"/>"));
    QCOMPARE(program.global.exportPath(), QString());
    QCOMPARE(program.warnings, QStringList(QStringLiteral("Image file doesn't exist at /no/such/folder")));
}

void TestProjectReader::aMissingElementLeavesItsSettingsAlone()
{
    Program program;
    // Values unlike the defaults are set first; a reader that reset the settings of absent
    // elements would replace them.
    program.global.setGridHStep(77);
    program.global.setAuthorName(QStringLiteral("kept"));
    program.window.timelineH = 123;
    QCOMPARE(program.openText(projectText("<Filters enabled=\"1\"/>")), int(Nl::FileIsOk));
    QCOMPARE(program.global.gridHStep(), 77);
    QCOMPARE(program.global.authorName(), QStringLiteral("kept"));
    QCOMPARE(program.window.timelineH, 123);
}

void TestProjectReader::theFirstSettingsElementFoundAnywhereIsUsed()
{
    Program program;
    // The nested element comes first in the text, so 11 must win over the 22 of the later direct
    // child. A search limited to the root's children would give 22.
    program.openText(projectText("<Group><FrameSettings gridHStep=\"11\"/></Group><FrameSettings gridHStep=\"22\"/>"
                                 "<Group><Frame capFull=\"a.png\"/></Group><Frame capFull=\"b.png\"/>"));
    QCOMPARE(program.global.gridHStep(), 11);
    // Calls the reader directly because Program::open does not hand out the document. Frames are
    // collected from every depth in text order, so both count and the nested one comes first.
    const ProjectReader::Opened opened = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.zvpx"));
        writeFile(path, projectText("<Group><Frame capFull=\"a.png\"/></Group><Frame capFull=\"b.png\"/>"));
        return ProjectReader::open(path);
    }();
    QCOMPARE(opened.document.frames.size(), 2);
    QCOMPARE(opened.document.frames.at(1).value(QStringLiteral("capFull")), QStringLiteral("b.png"));
}

void TestProjectReader::filtersComeBackWithEveryKeyWritten()
{
    Program program;
    // The "enabled" attribute becomes the post-processing mode, 2 here, and must not turn up among
    // the settings. Numeric texts are stored as numbers, while the colour stays a string.
    program.openText(projectText("<Filters enabled=\"2\" contrast=\"0.4\" background=\"#00ff00\" strength=\"0.7\"/>"));
    const QVariantMap settings = program.global.postProcessSettings();
    QCOMPARE(program.global.postProcessing(), 2);
    QCOMPARE(settings.value(QStringLiteral("contrast")), QVariant(0.4));
    QCOMPARE(settings.value(QStringLiteral("background")), QVariant(QStringLiteral("#00ff00")));
    QCOMPARE(settings.value(QStringLiteral("strength")), QVariant(0.7));
    QVERIFY(!settings.contains(QStringLiteral("enabled")));
}

void TestProjectReader::filtersWithOnlyEnabledGetTheFourKnownDefaults()
{
    Program program;
    // An entry left from earlier must disappear. The whole map is compared below, so loading has
    // to replace the settings and not merge into them.
    program.global.setPostProcessSetting(QStringLiteral("stale"), 1);
    program.openText(projectText("<Filters enabled=\"1\"/>"));
    const QVariantMap expected = {
        { QStringLiteral("contrast"), 0.0 },
        { QStringLiteral("denoise"), 0.0 },
        { QStringLiteral("saturation"), 50.0 },
        { QStringLiteral("chromakey"), QString() },
    };
    QCOMPARE(program.global.postProcessSettings(), expected);
}

void TestProjectReader::theGuideDataWinsOverTheOlderSvgForm()
{
    // Two records, each ended by a semicolon, compressed and then encoded as base64, which is why
    // two curves are expected. The text read back from the curves must match this one byte for
    // byte.
    const QByteArray data = qCompress(QByteArrayLiteral("0,1,2,3,4,5,6;0,7,8,9,10,11,12;"), 9).toBase64();
    const QByteArray svg
        = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M 0 0 L 10 10\"/></svg>").toBase64();
    Program both;
    both.openText(projectText("<Path data=\"" + data + "\" pathData=\"" + svg + "\"/>"));
    QCOMPARE(both.curves.count(), 2);
    QCOMPARE(both.curves.pathData(), data);

    Program older;
    // An empty data attribute counts as absent, so the svg form is used.
    older.openText(projectText("<Path data=\"\" pathData=\"" + svg + "\"/>"));
    // The curves from the svg form may appear after the load has returned. The count is polled
    // while events are processed, for at most 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(older.curves.count() > 0, 30000);
    QVERIFY(older.curves.pathData() != data);
}

void TestProjectReader::aViewportIsSetOnlyWhenBothSidesArePositive()
{
    const QByteArray data = qCompress(QByteArrayLiteral("0,1,2,3,4,5,6;"), 9).toBase64();
    Program half;
    // With sides 100 and 0 the pair is refused as a whole, so even the valid 100 must not be taken
    // over.
    half.openText(projectText("<Path data=\"" + data + "\" pathViewportX=\"100\" pathViewportY=\"0\"/>"));
    QVERIFY(half.curves.pathViewportX() != 100);
    Program whole;
    whole.openText(projectText("<Path data=\"" + data + "\" pathViewportX=\"100\" pathViewportY=\"50\"/>"));
    QCOMPARE(whole.curves.pathViewportX(), 100.0);
    QCOMPARE(whole.curves.pathViewportY(), 50.0);
}

void TestProjectReader::theSmoothValueDoesNotGrowFromLoadToLoad_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("stored");
    QTest::newRow("scale 1") << 1.0 << 300;
    QTest::newRow("scale 1.25") << 1.25 << 300;
    QTest::newRow("scale 1.25, a value the setter cannot give exactly") << 1.25 << 302;
    QTest::newRow("scale 1.5") << 1.5 << 301;
    QTest::newRow("scale 2") << 2.0 << 300;
    // The one row whose stored value is no multiple of the whole part of the scale: 7 % 3 is 1. It
    // may come back as 7, 8 or 9, but must then stay the same.
    QTest::newRow("scale 3") << 3.0 << 7;
}

void TestProjectReader::theSmoothValueDoesNotGrowFromLoadToLoad()
{
    QFETCH(double, scale);
    QFETCH(int, stored);
    const double before = Nl::dpiScale();
    Nl::setDpiScale(scale);
    QByteArray text = projectText("<Path smooth=\"" + QByteArray::number(stored) + "\"/>");
    QList<int> values;
    // Each pass loads into a new Program and saves to text for the next pass, so the text is all
    // that carries over. An error of even one step per load would show up in the second or third
    // value.
    for (int load = 0; load < 3; ++load) {
        Program program;
        program.openText(text);
        values << program.curves.smoothValue();
        text = ProjectWriter::toByteArray(
            ProjectSnapshot::capture(&program.global, &program.frames, &program.curves, program.window));
    }
    // Restored before the first comparison, because a failing QCOMPARE leaves the function at once
    // and later tests would run with the changed scale.
    Nl::setDpiScale(before);
    QCOMPARE(values.at(1), values.at(0));
    QCOMPARE(values.at(2), values.at(0));
    QVERIFY(values.at(0) >= stored && values.at(0) < stored + scale);
    // The scale is cut to an int, so 1.25 and 1.5 both divide by 1 and demand the exact value, 302
    // and 301 included. Scale 2 demands it as well, since 300 is even.
    if (stored % int(scale) == 0)
        QCOMPARE(values.at(0), stored);
}

void TestProjectReader::theVersionDecidesTheFormat_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("current") << projectText("<FrameSettings/>") << int(Nl::FileIsOk) << QString();
    QTest::newRow("legacy 2.5") << QByteArray("<Project><Version ver=\"2.5\"/></Project>") << int(Nl::LegacyFile)
                                << QStringLiteral("Legacy version (2.5). Converting...");
    // The legacy root is accepted only with a version below 3. The message shows the parsed number
    // and not the attribute text, hence "3" for "3.0" and 0 for "x" in the next row.
    QTest::newRow("legacy 3.0 is not legacy")
        << QByteArray("<Project><Version ver=\"3.0\"/></Project>") << int(Nl::NotZorvaneFile)
        << QStringLiteral("Unrecognized project version (3)");
    QTest::newRow("legacy without a number")
        << QByteArray("<Project><Version ver=\"x\"/></Project>") << int(Nl::NotZorvaneFile)
        << QStringLiteral("Wrong version number for legacy project (0)");
    // Root and number have to fit together: the current root with major 2 is refused with the same
    // message as a foreign root with major 3.
    QTest::newRow("current root with major 2")
        << QByteArray("<ZorvaneProject><Version major=\"2\"/></ZorvaneProject>") << int(Nl::NotZorvaneFile)
        << QStringLiteral("Unrecognized root tag name, unrecognized version tag or version number");
    QTest::newRow("no version element") << QByteArray("<ZorvaneProject><FrameSettings/></ZorvaneProject>")
                                        << int(Nl::NotZorvaneFile) << QStringLiteral("No 'Version' node");
    QTest::newRow("a version without numbers")
        << QByteArray("<ZorvaneProject><Version minor=\"9\"/></ZorvaneProject>") << int(Nl::NotZorvaneFile)
        << QStringLiteral("Unrecognized project version. Version attribute not found");
    QTest::newRow("another program's file")
        << QByteArray("<svg><Version major=\"3\"/></svg>") << int(Nl::NotZorvaneFile)
        << QStringLiteral("Unrecognized root tag name, unrecognized version tag or version "
                          "number");
}

void TestProjectReader::theVersionDecidesTheFormat()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(QString, message);
    const ProjectFile::ParseResult parsed = ProjectFile::parse(text);
    // Every row is well-formed XML, so a refusal must come from the version check and not from
    // parsing.
    QVERIFY(parsed.ok);
    const ProjectValidation::VersionCheck check = ProjectValidation::checkVersion(parsed.document);
    QCOMPARE(check.result, result);
    QCOMPARE(check.message, message);
}

void TestProjectReader::aLegacyProjectIsConvertedFromItsCameraPictures()
{
    Program program;
    program.global.setGridHStep(77);
    QCOMPARE(program.open(dataDir + QStringLiteral("legacy.zvp")), int(Nl::LegacyFile));
    // A legacy file is recognised but its settings are not applied, so the value set before is
    // still there. What is taken from such a project is its pictures, located in the steps below.
    QCOMPARE(program.global.gridHStep(), 77);

    const ProjectValidation::PathCheck check = ProjectValidation::checkProjectPath(dataDir + "legacy.zvp");
    QCOMPARE(check.errors, QStringList());
    const QString source = ProjectValidation::legacySourceDir(check.contentDirPath);
    QCOMPARE(source, dataDir + QStringLiteral("legacy_files/camera/"));
    QStringList pictures = ProjectValidation::legacyImageFiles(source);
    // Sorted so that the comparison does not depend on the order in which the folder is listed.
    pictures.sort();
    QCOMPARE(pictures, QStringList({ source + "shot_01.png", source + "shot_02.png" }));

    QTemporaryDir dir;
    // A content folder with only "web" in it yields that folder as the source, and a content
    // folder that does not exist yields an empty path.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("old_files/web"))));
    QCOMPARE(ProjectValidation::legacySourceDir(dir.filePath(QStringLiteral("old_files/"))),
        dir.filePath(QStringLiteral("old_files/web/")));
    QCOMPARE(ProjectValidation::legacySourceDir(dir.filePath(QStringLiteral("none_files/"))), QString());
}

void TestProjectReader::aMalformedFileReportsLineAndColumnAndOpensNothing()
{
    Program program;
    program.global.setGridHStep(77);
    const ProjectReader::Opened opened = ProjectReader::open(dataDir + QStringLiteral("malformed.zvpx"));
    QCOMPARE(opened.result, int(Nl::FileXMLunparseble));
    // Depends on the exact layout of the stored file; adding or removing a line before the error
    // changes the expected position.
    QVERIFY2(opened.message.endsWith(QLatin1String(" at line 5, column 1")), qPrintable(opened.message));
    QVERIFY(opened.document.elements.isEmpty());
    QVERIFY(opened.document.frames.isEmpty());
    QCOMPARE(program.open(dataDir + QStringLiteral("malformed.zvpx")), int(Nl::FileXMLunparseble));
    QCOMPARE(program.global.gridHStep(), 77);

    // A missing file and an empty one give the same result code as broken XML, so callers cannot
    // tell them apart by the code alone.
    QCOMPARE(ProjectReader::open(dataDir + QStringLiteral("nothing-here.zvpx")).result, int(Nl::FileXMLunparseble));
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("empty.zvpx")), QByteArray());
    QCOMPARE(ProjectReader::open(dir.filePath(QStringLiteral("empty.zvpx"))).result, int(Nl::FileXMLunparseble));
}

void TestProjectReader::theContentFolderFollowsTheLastDotBothAtTheCheckAndTheDerivation()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.final.zvpx"));
    writeFile(path, projectText("<FrameSettings/>"));
    // Only the part after the last dot is dropped; cutting at the first would give "take_files/".
    // The folder does not exist yet, so the path has to be derived from the name alone.
    QCOMPARE(ProjectValidation::contentDirPath(path), dir.filePath(QStringLiteral("take.final_files/")));
    QVERIFY(QDir().mkpath(ProjectValidation::contentDirPath(path)));
    const ProjectValidation::PathCheck check = ProjectValidation::checkProjectPath(path);
    QCOMPARE(check.errors, QStringList());
    QCOMPARE(check.contentDirPath, ProjectValidation::contentDirPath(path));
    // The path is cleaned before the name is derived: "./" vanishes and "a/.." cancels out.
    QCOMPARE(ProjectValidation::contentDirPath(QStringLiteral("/films/./a/../walk.zvpx")),
        QStringLiteral("/films/walk_files/"));
}

void TestProjectReader::aProjectWithoutItsContentFolderIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("walk.zvpx"));
    writeFile(path, projectText("<FrameSettings/>"));
    ProjectValidation::PathCheck check = ProjectValidation::checkProjectPath(path);
    QCOMPARE(check.contentDirPath, QString());
    QCOMPARE(check.errors,
        QStringList(
            QStringLiteral("Project folder '%1' does not exist").arg(dir.filePath(QStringLiteral("walk_files/")))));
    // The project file itself is present, so its entry among the recent projects is kept even
    // though opening is refused.
    QVERIFY(!check.forgetRecent);

    // Now the name exists but is not a folder, which has its own message. It must replace the
    // earlier one, as the list is expected to hold a single error.
    writeFile(dir.filePath(QStringLiteral("walk_files")), "a file, not a folder");
    check = ProjectValidation::checkProjectPath(path);
    QCOMPARE(check.errors, QStringList(QStringLiteral("Cannot find project folder 'walk_files'")));

    // The content folder is created so that the suffix is the only thing wrong. The suffix is
    // compared with regard to case: "ZVPX" is not accepted for "zvpx".
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("upper_files"))));
    writeFile(dir.filePath(QStringLiteral("upper.ZVPX")), projectText("<FrameSettings/>"));
    check = ProjectValidation::checkProjectPath(dir.filePath(QStringLiteral("upper.ZVPX")));
    QCOMPARE(check.errors, QStringList(QStringLiteral("Project file 'upper.ZVPX' has unrecognized suffix 'ZVPX'")));
}

void TestProjectReader::aMissingProjectFileIsReportedAndForgotten()
{
    QTemporaryDir dir;
    // With the content folder in place, all errors concern the file. The check does not stop at
    // the first failure but gathers all three, in this order.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("gone_files"))));
    const ProjectValidation::PathCheck check
        = ProjectValidation::checkProjectPath(dir.filePath(QStringLiteral("gone.zvpx")));
    QCOMPARE(check.contentDirPath, QString());
    QCOMPARE(check.errors,
        QStringList({ QStringLiteral("Project file 'gone.zvpx' does not exists"),
            QStringLiteral("Project 'gone.zvpx' is not a file"),
            QStringLiteral("Project file 'gone.zvpx' is not readable") }));
    QVERIFY(check.forgetRecent);
    // The key is built from the file name without folder and suffix, and names the entry to drop
    // when forgetRecent is set.
    QCOMPARE(check.recentKey, QStringLiteral("lastprojects/gone"));
}

void TestProjectReader::aReadOnlyProjectOpens()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("walk.zvpx"));
    writeFile(path, projectText("<FrameSettings gridHStep=\"55\"/>"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("walk_files"))));
    // Created after the file has been written, which would fail otherwise, and declared after dir
    // so that it is destroyed first and the folder can be removed.
    const Unwritable unwritable(path);
    if (!unwritable.ok())
        QSKIP("this file system cannot make a file unwritable for this user");
    // Makes sure the file really refuses writing; without this the test could pass on a file that
    // is still writable. A reader asking for write access would fail on it.
    QVERIFY(!QFile(path).open(QIODevice::ReadWrite));
    QCOMPARE(ProjectValidation::checkProjectPath(path).errors, QStringList());
    Program program;
    QCOMPARE(program.open(path), int(Nl::FileIsOk));
    QCOMPARE(program.global.gridHStep(), 55);
}

// Creates the application object and the event loop that the polling test needs, then runs the
// slots. The moc output is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestProjectReader)
#include "tst_projectreader.moc"
