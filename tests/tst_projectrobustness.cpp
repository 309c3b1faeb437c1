/*
 * Feeds five thousand damaged copies of a good project file through the reading path and checks
 * that the process survives, that no copy costs too much processor time and that missing-file
 * paths stay inside the project's own folder. A mutator derives every copy afresh from the same
 * original. Each text is parsed; when that succeeds and the version check passes, its settings are
 * applied and its frame records resolved. The models are made once and reused, so a file is
 * applied on top of what earlier ones left.
 */
#include "base/nl.h"
#include "guides/curves.h"
#include "project/framesmodel.h"
#include "project/projectfile.h"
#include "project/projectreader.h"
#include "project/projectvalidation.h"
#include "state/webcamglobal.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {

// The thread's own processor time: what a read costs, whatever else the
// machine is running meanwhile.
qint64 threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Whole milliseconds: 1 s and 250000000 ns give 1250.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The range starts at the space before the name and runs through the closing quote, so cutting it
// leaves no stray space and inserting it twice keeps the copies apart.
struct Attribute
{
    qsizetype start;
    qsizetype length;
};

// Every name="value" of the text, with the place of its value.
QList<Attribute> attributesOf(const QByteArray &text)
{
    static const QRegularExpression pattern(QStringLiteral(" [A-Za-z]+=\"[^\"]*\""));
    QList<Attribute> found;
    // Latin-1 turns each byte into one character, so offsets in the string are also offsets in the
    // byte array, even for UTF-8 text.
    const QString latin = QString::fromLatin1(text);
    for (auto it = pattern.globalMatch(latin); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        found.append({ match.capturedStart(), match.capturedLength() });
    }
    return found;
}

const QByteArray hugeValues[] = {
    "99999999999999999999",
    "-2147483649",
    "2147483647",
    "-2147483648",
    "1e308",
    "-1e308",
    "1e-320",
    "nan",
    "inf",
    "-inf",
    "",
    "0x10",
    "#zzzzzz",
    "../../../../etc/passwd",
    "AAAAAAAA",
    "/////",
    "-1",
};

class Mutator
{
public:
    explicit Mutator(const QByteArray &original)
        : m_original(original)
        , m_attributes(attributesOf(original))
        , m_random(20261217)
    { }

    QByteArray next()
    {
        QByteArray text = m_original;
        // One to three mutations stack up on the copy. After the first, the stored offsets may
        // point at other bytes, which is why they are tested against the current size before use.
        const int kinds = 1 + int(m_random.bounded(3));
        for (int k = 0; k < kinds; ++k)
            mutate(text);
        return text;
    }

private:
    const Attribute &someAttribute() { return m_attributes.at(m_random.bounded(int(m_attributes.size()))); }

    void mutate(QByteArray &text)
    {
        switch (m_random.bounded(6)) {
        case 0: // truncation
            text.truncate(m_random.bounded(int(text.size()) + 1));
            break;
        case 1: // flipped bytes
            // XOR with 1 to 255, never 0, changes the byte at each step. An earlier truncation may
            // have left nothing to index, hence the emptiness test.
            for (int i = 0, n = 1 + int(m_random.bounded(8)); i < n && !text.isEmpty(); ++i)
                text[m_random.bounded(int(text.size()))] ^= char(1 + m_random.bounded(255));
            break;
        case 2: { // a removed attribute (positions of the original text)
            const Attribute &a = someAttribute();
            if (a.start + a.length <= text.size())
                text.remove(a.start, a.length);
            break;
        }
        case 3: { // a duplicated attribute
            const Attribute &a = someAttribute();
            if (a.start + a.length <= text.size())
                text.insert(a.start, text.mid(a.start, a.length));
            break;
        }
        case 4: { // a huge or odd value
            const Attribute &a = someAttribute();
            if (a.start + a.length > text.size())
                break;
            const qsizetype quote = text.indexOf('"', a.start);
            const QByteArray value = hugeValues[m_random.bounded(int(std::size(hugeValues)))];
            // Only the text between the quotes is replaced: for an attribute at 10 with length 7,
            // such as w="12" after its space, the quote is at 13 and 10 + 7 - 1 - 14 gives 2
            // bytes.
            text.replace(quote + 1, a.start + a.length - 1 - (quote + 1), value);
            break;
        }
        default: { // a repeated line: elements twice, frames twice
            const QList<QByteArray> lines = text.split('\n');
            const qsizetype line = m_random.bounded(int(lines.size()));
            QByteArray result;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                result += lines.at(i) + '\n';
                if (i == line)
                    result += lines.at(i) + '\n';
            }
            text = result;
            break;
        }
        }
    }

    QByteArray m_original;
    QList<Attribute> m_attributes;
    QRandomGenerator m_random;
};

} // namespace

class TestProjectRobustness : public QObject
{
    Q_OBJECT

private slots:
    void thousandsOfDamagedFilesAreReadWithoutCrashOrHang();
};

void TestProjectRobustness::thousandsOfDamagedFilesAreReadWithoutCrashOrHang()
{
    QFile golden(QStringLiteral(ZV_TEST_DATA "/project/golden.zvpx"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    Mutator mutator(golden.readAll());
    QTemporaryDir dir;
    const ProjectFile::RoleFolders folders = ProjectFile::roleFoldersOf(dir.filePath(QStringLiteral("p_files/")));

    WebcamGlobal global;
    FramesModel frames;
    Curves curves;
    ProjectWindowSettings window;
    int opened = 0;
    qint64 slowest = 0;
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    for (int i = 0; i < 5000; ++i) {
        const QByteArray text = mutator.next();
        // Taken after the mutation, so that only reading and checking count.
        const qint64 started = threadCpuMs();
        const ProjectFile::ParseResult parsed = ProjectFile::parse(text);
        if (parsed.ok && ProjectValidation::checkVersion(parsed.document).result == Nl::FileIsOk) {
            ++opened;
            ProjectReader::applySettings(parsed.document, &global, &frames, &curves, window);
            for (const QXmlStreamAttributes &element : parsed.document.frames) {
                const ProjectFile::FrameRecord record = ProjectFile::frameRecordAt(element, folders);
                for (const QString &path : record.missingFiles)
                    QVERIFY(path.startsWith(dir.path()) && !path.contains(QLatin1String("/../")));
            }
            curves.setSvgData({});
        }
        slowest = std::max(slowest, threadCpuMs() - started);
    }
    // Put back before the summary, which the silent handler would swallow.
    qInstallMessageHandler(previous);
    qDebug() << opened << "of 5000 damaged files opened; slowest read" << slowest << "ms of processor time";
    // Guards against damage so heavy that nearly every copy is refused early and the settings and
    // frames go untested.
    QVERIFY(opened > 100);
    QVERIFY(slowest < 2000);
}

QTEST_MAIN(TestProjectRobustness)
#include "tst_projectrobustness.moc"
