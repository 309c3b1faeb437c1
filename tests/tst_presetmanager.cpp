/*
 * Tests PresetManager on real files in a temporary folder: how a kind and a name become a path,
 * how maps and lists survive writing and reading, which writes are refused, and how damaged files
 * and duplicate camera presets are handled. The folder is rebuilt before each test, so no test
 * sees the files of another. A test makes its own store and gives it a base folder, usually also a
 * kind, before it writes. The damage tests let the store write a good file, alter its bytes with
 * the helpers below, and announce the expected warning before the read that logs it.
 */
#include "state/presetmanager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

namespace {

// A file that cannot be opened reads as empty, the same as a file without content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check leaves this helper, not the test that called it. The data is on disk at return,
// because the QFile closes as it goes out of scope.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// Rewrites the first text chunk of a PNG with new contents and a matching checksum.
QByteArray withTextChunk(QByteArray png, const QByteArray &contents)
{
    // A PNG chunk is a four-byte big-endian length, a four-byte type, the contents and a four-byte
    // checksum. The search finds the type, so the chunk starts four bytes earlier. The picture
    // must hold a tEXt chunk.
    const qsizetype at = png.indexOf("tEXt") - 4;
    const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(contents.size()), chunk.data());
    chunk += "tEXt" + contents;
    // The checksum covers type and contents but not the length, hence the offset of 4. For
    // "ISO100" the length is 6, the checksum runs over 10 bytes, and the finished chunk has 18.
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(
        static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef *>(chunk.constData() + 4), chunk.size() - 4)),
        crc.data());
    // The old chunk takes 12 bytes beyond its contents: length, type and checksum. The new one may
    // be longer or shorter.
    return png.replace(at, 12 + length, chunk + crc);
}

} // namespace

// The temporary folder lives as long as the test object; only its content is renewed between
// tests.
class tst_PresetManager : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    // Ends with a slash, so the tests append relative paths such as "presets/iso.meta" directly.
    QString base;

private slots:
    void init();

    void kindSelectsTheSubfolderAndNameItsBaseName_data();
    void kindSelectsTheSubfolderAndNameItsBaseName();
    void mapComesBackAsTextWithoutEmptyEntries();
    void writersRefuseWithoutBaseFolderKindOrName_data();
    void writersRefuseWithoutBaseFolderKindOrName();
    void failedWriteReportsFailureAndKeepsTheOldFile();

    void listRoundTripKeepsTypesInTheStoredFormat();
    void damagedListReadsEmptyWithALogLine();

    void damagedPresetFileIsSkippedWithALogLine_data();
    void damagedPresetFileIsSkippedWithALogLine();
    void cameraPresetsGetUniqueNames();
    void cleanupKeepsOneOfEqualPresetsAndLeavesUnreadableFiles();
    void cleanupOfAMissingFolderCountsNothing();
};

// Runs before each test. Removing the folder takes the temporary directory itself along, so mkpath
// creates it again together with an empty "cap".
void tst_PresetManager::init()
{
    QVERIFY(tmp.isValid());
    QDir(tmp.path()).removeRecursively();
    QVERIFY(QDir().mkpath(tmp.path() + "/cap"));
    base = tmp.path() + "/cap/";
}

// A name loses its folder part and everything from its first dot, then gets ".meta": "a.b.meta"
// becomes "a.meta". An unknown kind has an empty subfolder, which leaves the slash in front of the
// name.
void tst_PresetManager::kindSelectsTheSubfolderAndNameItsBaseName_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("preset") << int(PresetManager::PresetData) << "a"
                            << "presets/a.meta";
    QTest::newRow("frame metadata") << int(PresetManager::MetasData) << "frame_0001.jpg"
                                    << "meta/frame_0001.meta";
    QTest::newRow("vector data") << int(PresetManager::VectorMask) << "a.b.meta"
                                 << "vector/a.meta";
    QTest::newRow("folder part ignored") << int(PresetManager::PresetData) << "/elsewhere/../x/a.meta"
                                         << "presets/a.meta";
    QTest::newRow("unknown kind") << 7 << "a"
                                  << "/a.meta";
}

void tst_PresetManager::kindSelectsTheSubfolderAndNameItsBaseName()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, relativePath);
    PresetManager store;
    store.setBaseDir(base);
    store.setType(kind);
    QCOMPARE(store.filePath(name), base + relativePath);
}

// The number 100 returns as the text "100", and "Note" is gone because its value was empty. The
// title checks that text outside Latin-1 survives.
void tst_PresetManager::mapComesBackAsTextWithoutEmptyEntries()
{
    PresetManager store;
    store.setBaseDir(base);
    store.setType(PresetManager::PresetData);
    QVERIFY(store.writeMap(
        "iso", { { "ISO", 100 }, { "Av", "5.6" }, { "Note", "" }, { "Title", QString::fromUtf8("Кадр") } }));
    QVERIFY(QFile::exists(base + "presets/iso.meta"));
    const QVariantMap expected { { "Av", "5.6" }, { "ISO", "100" }, { "Title", QString::fromUtf8("Кадр") } };
    QCOMPARE(store.readMap("iso"), expected);
    // A full path works as a name too: its folder is dropped and "iso.x.meta" is cut to "iso", so
    // this reads the same file.
    QCOMPARE(store.readMap(base + "presets/iso.x.meta"), expected);
    QVERIFY(store.readMap("absent").isEmpty());
}

// The base folders are relative to the temporary folder; "missing/" is never created there. The
// name ".." is not empty, but nothing stands before its first dot, so no base name is left.
void tst_PresetManager::writersRefuseWithoutBaseFolderKindOrName_data()
{
    QTest::addColumn<QString>("baseDir");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("no base folder") << "" << int(PresetManager::VectorMask) << "a";
    QTest::newRow("base folder missing") << "missing/" << int(PresetManager::VectorMask) << "a";
    QTest::newRow("unknown kind") << "cap/" << 7 << "a";
    QTest::newRow("no name") << "cap/" << int(PresetManager::VectorMask) << "";
    QTest::newRow("name without base name") << "cap/" << int(PresetManager::VectorMask) << "..";
}

void tst_PresetManager::writersRefuseWithoutBaseFolderKindOrName()
{
    QFETCH(QString, baseDir);
    QFETCH(int, kind);
    QFETCH(QString, name);
    PresetManager store;
    // An empty base folder must stay empty. With the prefix it would name the temporary folder,
    // which exists, and the row would test something else.
    store.setBaseDir(baseDir.isEmpty() ? baseDir : tmp.path() + "/" + baseDir);
    store.setType(kind);
    QVERIFY(!store.writeMap(name, { { "k", "v" } }));
    QVERIFY(!store.writeList(name, { 1 }));
    // A refused write creates no folder either: "missing" does not appear, and "cap" gets no
    // subfolder.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "cap" });
    QVERIFY(QDir(base).isEmpty());
}

void tst_PresetManager::failedWriteReportsFailureAndKeepsTheOldFile()
{
    PresetManager store;
    store.setBaseDir(base);
    store.setType(PresetManager::VectorMask);
    QVERIFY(store.writeList("kept", { 1, 2 }));
    // A folder in the file's place cannot be replaced by a file.
    QVERIFY(QDir().mkpath(base + "vector/blocked.meta"));
    // Each announcement covers one message, so both writers need their own. An announced message
    // that does not arrive fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot write .*blocked.meta"));
    QVERIFY(!store.writeList("blocked", { 1 }));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot write .*blocked.meta"));
    QVERIFY(!store.writeMap("blocked", { { "k", "v" } }));
    // Neither failed write leaves another file listed beside the good one.
    QCOMPARE(QDir(base + "vector").entryList(QDir::Files), QStringList { "kept.meta" });
    QCOMPARE(store.readList("kept"), QVariantList({ 1, 2 }));
}

// The expected bytes read as three entries, then type 2 for an int, not null, and 0x2a, which is
// 42. They pin the format on disk, which a round trip alone would not notice changing.
void tst_PresetManager::listRoundTripKeepsTypesInTheStoredFormat()
{
    PresetManager store;
    store.setBaseDir(base);
    store.setType(PresetManager::VectorMask);
    const QVariantList data { 42, QStringLiteral("path"), 2.5 };
    QVERIFY(store.writeList("mask", data));
    // Data-stream format 12: big-endian count, then each variant as its Qt 4 type id, null flag and value.
    QVERIFY(readAll(base + "vector/mask.meta")
                .startsWith(QByteArray::fromHex("00000003"
                                                "00000002"
                                                "00"
                                                "0000002a")));
    // Set to another kind on purpose: readList still finds the list under "vector/", and the last
    // check shows that it leaves the store switched to that kind.
    store.setType(PresetManager::PresetData);
    const QVariantList back = store.readList("mask");
    QCOMPARE(back, data);
    QCOMPARE(back[0].typeId(), QMetaType::Int);
    QCOMPARE(back[1].typeId(), QMetaType::QString);
    QCOMPARE(back[2].typeId(), QMetaType::Double);
    QCOMPARE(store.dirPath(), base + "vector/");
}

void tst_PresetManager::damagedListReadsEmptyWithALogLine()
{
    PresetManager store;
    store.setBaseDir(base);
    store.setType(PresetManager::VectorMask);
    QVERIFY(store.writeList("mask", { 1, 2, 3 }));
    // A count far beyond the data must not be taken at its word.
    QByteArray data = readAll(base + "vector/mask.meta");
    // The first four bytes are the entry count. It now claims 2147483647 entries where three
    // follow.
    data.replace(0, 4, QByteArray::fromHex("7fffffff"));
    writeAll(base + "vector/mask.meta", data);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Skipped damaged vector file .*mask.meta"));
    QVERIFY(store.readList("mask").isEmpty());
}

// The reasons are matched literally against the warning, so a changed wording in the reader has to
// be changed here too.
void tst_PresetManager::damagedPresetFileIsSkippedWithALogLine_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text chunk checksum") << QByteArray("checksum") << "bad checksum of a tEXt chunk";
    QTest::newRow("text chunk without keyword") << QByteArray("keyword") << "a tEXt chunk without a keyword";
    QTest::newRow("file cut short") << QByteArray("cut") << "the file is cut short";
    QTest::newRow("not a picture") << QByteArray("text") << "not a PNG file";
}

void tst_PresetManager::damagedPresetFileIsSkippedWithALogLine()
{
    QFETCH(QByteArray, damage);
    QFETCH(QString, reason);
    PresetManager store;
    store.setBaseDir(base);
    store.setType(PresetManager::PresetData);
    QVERIFY(store.writeMap("damaged", { { "ISO", "100" }, { "Av", "5.6" } }));
    const QString path = base + "presets/damaged.meta";
    QByteArray png = readAll(path);
    // In a text chunk a zero byte separates keyword and text, so the value starts four bytes after
    // the "I" of "ISO": "100" becomes "900" under the old checksum. The keyword case has no zero
    // byte but a correct checksum, so that the reader gets as far as the keyword. Cutting 20 bytes
    // removes the 12-byte end chunk and part of what precedes it.
    if (damage == "checksum")
        png[png.indexOf("ISO") + 4] = '9';
    else if (damage == "keyword")
        png = withTextChunk(png, "ISO100");
    else if (damage == "cut")
        png.chop(20);
    else
        png = "ISO=100";
    writeAll(path, png);

    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression("^Skipped damaged preset file .*damaged.meta " + QRegularExpression::escape(reason)));
    QVERIFY(store.readMap("damaged").isEmpty());
}

void tst_PresetManager::cameraPresetsGetUniqueNames()
{
    // Every write within one millisecond: the names differ by their counter.
    PresetManager store;
    store.setBaseDir(base);
    // The fixed clock makes the names predictable: 7:05:02 and 41 milliseconds gives "070502-041".
    // The first name has no counter and the second starts at 2.
    store.setClock([] { return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 2, 41)); });
    QStringList names;
    for (int i = 0; i < 4; ++i)
        names << store.writeCameraPreset({ { "ISO", i } });
    QCOMPARE(names,
        QStringList({ "camera-preset-20260309-070502-041", "camera-preset-20260309-070502-041-2",
            "camera-preset-20260309-070502-041-3", "camera-preset-20260309-070502-041-4" }));
    QCOMPARE(QDir(base + "presets").entryList(QDir::Files).size(), 4);
    // Reading each name back shows that no later write replaced an earlier preset.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(store.readMap(names[i]), QVariantMap({ { "ISO", QString::number(i) } }));
}

// Five presets are written: three equal ones, one with ISO 200, and one that equals the first
// three as text. Two different ones remain.
void tst_PresetManager::cleanupKeepsOneOfEqualPresetsAndLeavesUnreadableFiles()
{
    PresetManager store;
    store.setBaseDir(base);
    const QVariantMap settings { { "ISO", 100 }, { "Av", "5.6" } };
    for (int i = 0; i < 3; ++i)
        QVERIFY(!store.writeCameraPreset(settings).isEmpty());
    QVERIFY(!store.writeCameraPreset({ { "ISO", 200 } }).isEmpty());
    // Equal once read back: every value returns as text.
    QVERIFY(!store.writeCameraPreset({ { "ISO", "100" }, { "Av", 5.6 } }).isEmpty());
    writeAll(base + "presets/junk1.meta", "not a picture");
    writeAll(base + "presets/junk2.meta", "not a picture either");
    // A folder whose name looks like a preset must not disturb the cleanup; no warning is expected
    // for it.
    QVERIFY(QDir().mkpath(base + "presets/folder.meta"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Skipped damaged preset file .*junk1.meta"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Skipped damaged preset file .*junk2.meta"));
    // The result counts the presets that are kept, not the three removed. The unreadable files are
    // not in the count.
    QCOMPARE(store.cleanupPresets(), 2);

    QStringList left = QDir(base + "presets").entryList(QDir::Files);
    QCOMPARE(left.size(), 4);
    QVERIFY(left.contains("junk1.meta") && left.contains("junk2.meta"));
    left.removeAll("junk1.meta");
    left.removeAll("junk2.meta");
    QVERIFY(store.readMap(left[0]) != store.readMap(left[1]));

    // The unreadable files are still there, so a second run warns about them again. With nothing
    // left to remove the result is still 2.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Skipped damaged preset file .*junk1.meta"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Skipped damaged preset file .*junk2.meta"));
    QCOMPARE(store.cleanupPresets(), 2);
}

// The cleanup must not create the presets folder just to look into it.
void tst_PresetManager::cleanupOfAMissingFolderCountsNothing()
{
    PresetManager store;
    store.setBaseDir(base);
    QCOMPARE(store.cleanupPresets(), 0);
    QVERIFY(QDir(base).isEmpty());
}

QTEST_MAIN(tst_PresetManager)
#include "tst_presetmanager.moc"
