/*
 * Drives a real WebcamGlobal through its public calls and checks the state, signals and files that
 * result. One group stores effect texts by setter, property, dialog path or project file and
 * compares the cleaned text with the parsed copy, the on/off flag and the order of the signals. A
 * second group rescales an effect option for a render thread that works on its own snapshot. The
 * last group writes presets, frame metadata and vector data below a temporary folder and reads
 * them back. The tests share no object, but the clean-up of duplicate presets finishes later
 * through the event loop, so its results are polled for.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "effecttable.h"
#include "guides/curves.h"
#include "project/framesmodel.h"
#include "project/projectreader.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Returns a changed copy of a table entry and leaves the caller's map alone. The entry must have
// at least one variable, because first() on an empty list is not allowed.
QVariantMap withFirstSelected(QVariantMap entry, const QVariant &selected)
{
    QVariantList variables = entry.value(QStringLiteral("variables")).toList();
    QVariantMap first = variables.first().toMap();
    first.insert(QStringLiteral("selected"), selected);
    // toList() and toMap() hand out copies, so the change has to be put back at each level: map
    // into list, then list into entry. Without these two steps the new value would be lost with
    // the locals.
    variables.first() = first;
    entry.insert(QStringLiteral("variables"), variables);
    return entry;
}

// The names of the effect signals, in the order they were emitted.
class EffectSignals
{
public:
    // Attach this after the setup calls, since it logs whatever is emitted from then on. The
    // connections run directly in the emitting thread, so the log has the order of emission.
    explicit EffectSignals(WebcamGlobal *global)
    {
        // The lambdas keep the bare pointer to the name, which works because string literals live
        // as long as the program. They also hold this; the QObject member rules out copying, so
        // that pointer cannot end up meaning another instance.
        const auto record = [this](const char *name) { return [this, name] { log << QLatin1String(name); }; };
        QObject::connect(global, &WebcamGlobal::videoEffectsStringChanged, &context, record("text"));
        QObject::connect(global, &WebcamGlobal::changed, &context, record("changed"));
        QObject::connect(global, &WebcamGlobal::videoEffectsStringParsedChanged, &context, record("parsed"));
        QObject::connect(global, &WebcamGlobal::applyPostProcessEffectsChanged, &context, record("apply"));
    }
    QString joined() const { return log.join(QLatin1Char(' ')); }

private:
    // Serves as receiver of the connections: when it is destroyed Qt cuts them, so a WebcamGlobal
    // that outlives the recorder no longer calls into it.
    QObject context;
    QStringList log;
};

// The full sequence of one notifying store. The order is part of the check: the parsed copy is
// announced after the text it comes from, and the apply flag last.
const QString allEffectSignals = QStringLiteral("text changed parsed apply");
// Maps a strength of 1 to 100 in the interface onto 0.1 to 1.0 for the filter.
const EffectValueBound casStrength { QStringLiteral("strength"), {}, {}, 0.1, 1.0, 1, 100, -1 };

// A project's capture folder with its trailing "/", as the project reset hands it over.
struct CaptureFolder
{
    // Must stay declared before path, because members are initialised in declaration order and
    // path is built from dir.path(). The folder is removed with the struct.
    QTemporaryDir dir;
    QString path;
    CaptureFolder()
        : path(dir.path() + QStringLiteral("/cap/"))
    {
        QDir().mkpath(path);
    }
    // Names come back sorted, and a subfolder that does not exist yet gives an empty list. No
    // separator is added because path already ends in one.
    QStringList files(const QString &subfolder) const
    {
        return QDir(path + subfolder).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

// QtTest runs the private slots in the order they are declared and calls a slot ending in _data
// first, to fill the rows of the test with the same name. Each test builds its own WebcamGlobal,
// so tests can be added or moved freely.
class TestWebcamGlobalEffects : public QObject
{
    Q_OBJECT

private slots:
    void choosingAnEffectStoresItsCleanedTextAndNotifiesAsAsked_data();
    void choosingAnEffectStoresItsCleanedTextAndNotifiesAsAsked();
    void theActiveEffectKeepsItsValuesWhenParsedAgain();
    void anEmptyEffectTextParsesToNothing();
    void optionsOfTheCurrentEffectReadAsNumbers();

    void hostileEffectTextsAreDroppedWhenStored_data();
    void hostileEffectTextsAreDroppedWhenStored();
    void aHostileEffectTextInAProjectFileIsDroppedOnLoad();

    void theRenderJobRescalesTheEffectOfItsOwnCopy();

    void cameraPresetsAreSavedReadAndFreedOfDuplicates();
    void presetsWithoutAProjectFolderWriteNothing();
    void frameMetadataIsKeptWrittenAndReadBack();
    void vectorDataComesBackWithItsTypes();
};

// ---- the effect text ---------------------------------------------------------------

void TestWebcamGlobalEffects::choosingAnEffectStoresItsCleanedTextAndNotifiesAsAsked_data()
{
    QTest::addColumn<bool>("notify");
    QTest::addColumn<bool>("store");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("signalNames");
    QTest::addColumn<QString>("parsedCopy");

    // The cleaned form differs from the built text by the "#" before the colours:
    // "blackpt=#000000" is kept as "blackpt=000000".
    const QString normalize
        = QStringLiteral("normalize=blackpt=000000:independence=1.0:smoothing=2:strength=1.0:whitept=ffffff");
    const QString previous = QStringLiteral("cas=strength=40");
    QTest::newRow("through the setter") << true << true << normalize << allEffectSignals << normalize;
    // Without notification the text is replaced but the parsed copy still belongs to the previous
    // effect, so the two may differ until something announces the change.
    QTest::newRow("silently") << false << true << normalize << QString() << previous;
    // Not storing outweighs notify: nothing changes, so nothing is emitted either.
    QTest::newRow("not stored") << true << false << previous << QString() << previous;
}

void TestWebcamGlobalEffects::choosingAnEffectStoresItsCleanedTextAndNotifiesAsAsked()
{
    QFETCH(bool, notify);
    QFETCH(bool, store);
    QFETCH(QString, stored);
    QFETCH(QString, signalNames);
    QFETCH(QString, parsedCopy);

    WebcamGlobal global;
    global.setVideoEffectsString(QStringLiteral("cas=strength=40"));
    // Recorder and spy are attached after the first store, so its signals do not count.
    EffectSignals recorded(&global);
    QSignalSpy changed(&global, &WebcamGlobal::changed);

    const QVariantMap parsed
        = global.parseAndApplySingleVideoEffect(entryNamed(QStringLiteral("Normalize")), notify, store);

    // The dialog gets the text as built; the object keeps the cleaned form.
    QCOMPARE(parsed.value(QStringLiteral("filter")).toString(),
        QStringLiteral("normalize=blackpt=#000000:independence=1.0:smoothing=2:strength=1.0:whitept=#ffffff"));
    QCOMPARE(parsed.value(QStringLiteral("filtername")).toString(), QStringLiteral("normalize"));
    QCOMPARE(global.videoEffectsString(), stored);
    QCOMPARE(recorded.joined(), signalNames);
    QCOMPARE(changed.size(), signalNames.isEmpty() ? 0 : 1);
    QCOMPARE(global.videoEffectsStringParsed(), parsedCopy);
    // True in every row, as the effect set at the start already switched the flag on and none of
    // the three calls clears the text.
    QVERIFY(global.applyPostProcessEffects());
}

// Parsing the whole table has to find the row of the active effect and take over its values
// instead of the defaults of the table, without storing or announcing anything unless asked.
void TestWebcamGlobalEffects::theActiveEffectKeepsItsValuesWhenParsedAgain()
{
    WebcamGlobal global;
    global.setVideoEffectsString(QStringLiteral("cas=strength=40"));
    const QVariantList table = VideoEffects::effectTable();

    EffectSignals quiet(&global);
    const QVariantMap current = global.parseCurrentVideoEffect(table);
    QCOMPARE(current.value(QStringLiteral("strength")).toString(), QStringLiteral("40"));
    QCOMPARE(global.videoEffectsString(), QStringLiteral("cas=strength=40"));
    QCOMPARE(quiet.joined(), QString());

    // Another effect's row does not disturb the active one until it is chosen.
    const QVariantMap other
        = global.parseAndApplySingleVideoEffect(entryNamed(QStringLiteral("Gaussian Blur")), false, false);
    QCOMPARE(other.value(QStringLiteral("filter")).toString(), QStringLiteral("gblur=sigma=0.5:steps=1"));
    QCOMPARE(global.videoEffectsString(), QStringLiteral("cas=strength=40"));

    // With the default arguments the call stores: the 70 put into the first variable, strength,
    // replaces the 40 in the active text.
    const QVariantMap chosen
        = global.parseAndApplySingleVideoEffect(withFirstSelected(entryNamed(QStringLiteral("Sharpen")), 70));
    QCOMPARE(chosen.value(QStringLiteral("strength")).toString(), QStringLiteral("70"));
    QCOMPARE(global.videoEffectsString(), QStringLiteral("cas=strength=70"));

    // The notifying parse sends the full sequence even though the strength it reads is the 70
    // already stored.
    EffectSignals notifying(&global);
    QCOMPARE(
        global.parseCurrentVideoEffect(table, true).value(QStringLiteral("strength")).toString(), QStringLiteral("70"));
    QCOMPARE(notifying.joined(), allEffectSignals);
}

void TestWebcamGlobalEffects::anEmptyEffectTextParsesToNothing()
{
    WebcamGlobal global;
    // An effect is set first so that the checks prove it was cleared; a fresh object could pass
    // them without the second call doing anything.
    global.setVideoEffectsString(QStringLiteral("cas=strength=40"));
    global.setVideoEffectsString(QString());
    QVERIFY(global.videoEffectsStringParsed().isEmpty());
    QVERIFY(!global.applyPostProcessEffects());
    QVERIFY(global.parseCurrentVideoEffect(VideoEffects::effectTable()).isEmpty());
    QVERIFY(global.currentFilterName().isEmpty());
}

// Each getter picks one option out of "gblur=sigma=0.7:steps=3" and converts it to the type asked
// for. Reading must neither alter the text nor emit a signal.
void TestWebcamGlobalEffects::optionsOfTheCurrentEffectReadAsNumbers()
{
    WebcamGlobal global;
    global.setVideoEffectsString(QStringLiteral("gblur=sigma=0.7:steps=3"));
    EffectSignals recorded(&global);
    QCOMPARE(global.getRealFromCurrentFilter(QStringLiteral("sigma")), 0.7);
    QCOMPARE(global.getIntFromCurrentFilter(QStringLiteral("steps")), 3);
    QCOMPARE(global.getValueFromCurrentFilter(QStringLiteral("steps"), QMetaType::QString), QVariant("3"));
    // An option the text does not contain gives an invalid QVariant, which a caller can tell apart
    // from a real 0.
    QVERIFY(!global.getValueFromCurrentFilter(QStringLiteral("radius"), QMetaType::Int).isValid());
    QCOMPARE(global.videoEffectsString(), QStringLiteral("gblur=sigma=0.7:steps=3"));
    QCOMPARE(recorded.joined(), QString());
}

// ---- effect texts from outside -------------------------------------------------------------

void TestWebcamGlobalEffects::hostileEffectTextsAreDroppedWhenStored_data()
{
    QTest::addColumn<QString>("text");
    // What is left after cleaning. An unknown filter or a chained one costs the whole text, while
    // a bad option is cut out and the good ones beside it stay.
    QTest::addColumn<QString>("stored");

    QTest::newRow("a filter that reads files") << "movie=/etc/passwd" << QString();
    QTest::newRow("a filter that writes files") << "metadata=mode=print:file=/tmp/x" << QString();
    QTest::newRow("an effect with a filter chained on") << "cas=strength=50;movie=etcpasswd" << QString();
    QTest::newRow("an option the effect does not have") << "cas=strength=50:file=out"
                                                        << "cas=strength=50";
    // The only option is refused, and no bare "cas" is left behind: the result is empty.
    QTest::newRow("a value out of range") << "cas=strength=5000" << QString();
    // 5e-1 is an ordinary 0.5, so it is the notation that is refused and not the size of the
    // number; steps=2 survives.
    QTest::newRow("a value in another notation") << "gblur=sigma=5e-1:steps=2"
                                                 << "gblur=steps=2";
    QTest::newRow("a choice the menu does not offer") << "deflicker=mode=xx:size=4"
                                                      << "deflicker=size=4";
}

void TestWebcamGlobalEffects::hostileEffectTextsAreDroppedWhenStored()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);

    WebcamGlobal global;
    // Has to come before the call that warns. It is also a check, since QtTest fails the test when
    // an announced message does not arrive, and it covers one message, hence the second one below.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Video effect")));
    // Goes through the property system, as a QML binding would. setProperty() returns false if the
    // property is not declared, so the QVERIFY also guards its name.
    QVERIFY(global.setProperty("videoEffectsString", text));
    QCOMPARE(global.videoEffectsString(), stored);
    QCOMPARE(global.videoEffectsStringParsed(), stored);
    QCOMPARE(global.applyPostProcessEffects(), !stored.isEmpty());

    // The silent store of the effect dialog is held to the same rule.
    global.setVideoEffectsString(QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Video effect")));
    global.setVideoEffectsStringSilently(text);
    QCOMPARE(global.videoEffectsString(), stored);
}

// A project with an unacceptable effect still opens: the reader reports the file as good, and only
// the effect is dropped, with a warning, when the settings are applied.
void TestWebcamGlobalEffects::aHostileEffectTextInAProjectFileIsDroppedOnLoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zvpx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<ZorvaneProject>\n    <Version major=\"3\" minor=\"9\" bugfx=\"7\" devel=\"0\" mod=\"Dravik\"/>\n"
               "    <VideoEffects videoEffectsString=\"movie=/etc/passwd\"/>\n</ZorvaneProject>\n");
    // Closing flushes the text to disk before the reader opens the same path.
    file.close();

    WebcamGlobal global;
    // An effect left from earlier must not survive the load, so the object starts with one; the
    // empty text at the end shows that it was replaced.
    global.setVideoEffectsString(QStringLiteral("cas=strength=40"));
    FramesModel frames;
    Curves curves;
    ProjectWindowSettings window;
    const ProjectReader::Opened opened = ProjectReader::open(path);
    QCOMPARE(opened.result, int(Nl::FileIsOk));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Video effect dropped")));
    ProjectReader::applySettings(opened.document, &global, &frames, &curves, window);
    QVERIFY(global.videoEffectsString().isEmpty());
    QVERIFY(!global.applyPostProcessEffects());
}

// ---- the render job's side ------------------------------------------------------------

void TestWebcamGlobalEffects::theRenderJobRescalesTheEffectOfItsOwnCopy()
{
    WebcamGlobal global;
    global.setVideoEffectsString(QStringLiteral("cas=strength=50"));
    QCOMPARE(global.currentFilterName(), QStringLiteral("cas"));
    // 50 lies 49/99 of the way from 1 to 100, which gives 0.1 + 0.9 * 49/99 = 0.5454. The expected
    // 0.54 is cut after two places; rounding would give 0.55.
    QCOMPARE(global.boundEffectValue(QStringLiteral("cas"), { casStrength }), QStringLiteral("cas=strength=0.54"));
    // Bounds for another filter than the active one give an empty text instead of values applied
    // to the wrong effect.
    QCOMPARE(global.boundEffectValue(QStringLiteral("gblur"), { casStrength }), QString());
    EffectValueBound noSpan = casStrength;
    // With both ends equal the input range has no width to scale by, and the result is empty.
    noSpan.inpMax = noSpan.inpMin;
    QCOMPARE(global.boundEffectValue(QStringLiteral("cas"), { noSpan }), QString());
    QCOMPARE(global.videoEffectsString(), QStringLiteral("cas=strength=50"));

    // The job takes its copy and works on it while the interface goes on editing.
    QString name;
    QString bound;
    // The lambda writes to name and bound by reference, so the main thread must not read them
    // before the job has ended.
    QThread *job = QThread::create([&] {
        const WebcamGlobalValues values = WebcamGlobal::snapshotFrom(&global);
        name = values.currentFilterName();
        bound = values.boundEffectValue(QStringLiteral("cas"), { casStrength });
    });
    job->start();
    // Polling keeps the event loop of the main thread running while the job takes its snapshot, so
    // a job that needs this thread would not deadlock. wait() then joins the thread, as a QThread
    // must not be deleted while it runs.
    QTRY_VERIFY_WITH_TIMEOUT(job->isFinished(), 30000);
    job->wait();
    delete job;
    // Editing the object after the job must not reach the results, which still describe the cas
    // effect of the snapshot.
    global.setVideoEffectsString(QStringLiteral("gblur=sigma=0.5:steps=1"));
    QCOMPARE(name, QStringLiteral("cas"));
    QCOMPARE(bound, QStringLiteral("cas=strength=0.54"));
}

// ---- the preset store ------------------------------------------------------------------

void TestWebcamGlobalEffects::cameraPresetsAreSavedReadAndFreedOfDuplicates()
{
    CaptureFolder cap;
    WebcamGlobal global;
    global.setPresetsBaseDir(cap.path);
    QCOMPARE(global.presetsBaseDir(), cap.path);

    const QVariantMap day { { QStringLiteral("ISO"), 100 }, { QStringLiteral("Av"), QStringLiteral("5.6") } };
    const QVariantMap night { { QStringLiteral("ISO"), 1600 }, { QStringLiteral("Av"), QStringLiteral("2.8") } };
    // Four saves of two distinct settings: day three times and night once. All four files exist
    // until a clean-up reduces them to 2.
    for (const QVariantMap &settings : { day, night, day, day }) {
        global.setCameraSettings(settings);
        global.saveCurrentCamPreset();
    }
    // Presets saved in quick succession get a file each.
    QCOMPARE(cap.files(presetsDirName).size(), 4);
    // The count is that of the clean-up before, which has not run yet.
    QCOMPARE(global.cleanupCurrentPresetsDir(), 0);

    // The clean-up runs after the call has returned, so the folder is polled until the two spare
    // copies are gone.
    QTRY_COMPARE_WITH_TIMEOUT(cap.files(presetsDirName).size(), 2, 30000);
    QCOMPARE(global.cleanupCurrentPresetsDir(), 2);

    QList<QVariantMap> kept;
    // File names are not predicted, since the test does not rely on which of the equal files is
    // kept; it looks at the contents instead.
    for (const QString &name : cap.files(presetsDirName))
        kept << global.readCameraPreset(cap.path + presetsDirName + dirSeparator + name);
    // Preset files hold text only, so the number 100 comes back as the string "100".
    const QVariantMap dayAsText { { QStringLiteral("ISO"), QStringLiteral("100") },
        { QStringLiteral("Av"), QStringLiteral("5.6") } };
    QVERIFY(kept.contains(dayAsText));
    QCOMPARE(kept.size(), 2);

    // The same settings as night under another name: duplicates are judged by content, so the
    // folder goes from 3 files back to 2.
    QVERIFY(global.saveCameraPreset(QStringLiteral("studio"), night));
    QCOMPARE(cap.files(presetsDirName).size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(cap.files(presetsDirName).size(), 2, 30000);
    // One file was removed this time and the call still gives 2, so the number counts the files
    // that remain.
    QCOMPARE(global.cleanupCurrentPresetsDir(), 2);
    QVERIFY(global.readCameraPreset(QStringLiteral("missing")).isEmpty());
}

void TestWebcamGlobalEffects::presetsWithoutAProjectFolderWriteNothing()
{
    // Before a project is open the store has no folder: it must not fall back
    // on a "presets" folder of the working directory.
    QTemporaryDir dir;
    const QString workingDir = QDir::currentPath();
    // The working directory belongs to the whole process, so it is put back below before other
    // tests run.
    QVERIFY(QDir::setCurrent(dir.path()));
    // Two equal presets are placed in the folder a wrong fallback would reach. A clean-up there
    // would delete one of them, so finding both at the end proves that the store stayed away.
    PresetManager other;
    other.setBaseDir(dir.path() + QLatin1Char('/'));
    other.setType(PresetManager::PresetData);
    for (const QString &name : { QStringLiteral("a"), QStringLiteral("b") })
        QVERIFY(other.writeMap(name, { { QStringLiteral("ISO"), 100 } }));

    WebcamGlobal global;
    global.setCameraSettings({ { QStringLiteral("ISO"), 100 } });
    global.saveCurrentCamPreset();
    QVERIFY(!global.saveCameraPreset(QStringLiteral("a"), { { QStringLiteral("ISO"), 100 } }));
    QVERIFY(!global.writeVectorPathData(QStringLiteral("a"), { 1 }));
    // Gives work queued by the saves a turn in the event loop before the folder is checked.
    QTest::qWait(0);
    QCOMPARE(global.cleanupCurrentPresetsDir(), 0);
    QCOMPARE(QDir(presetsDirName).entryList(QDir::Files).size(), 2);
    QVERIFY(QDir::setCurrent(workingDir));

    // A project folder that is gone is not recreated by the store.
    global.setPresetsBaseDir(dir.path() + QStringLiteral("/gone/cap/"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot create the folder")));
    global.saveCurrentCamPreset();
    QTRY_COMPARE_WITH_TIMEOUT(global.cleanupCurrentPresetsDir(), 0, 30000);
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/gone")));
}

void TestWebcamGlobalEffects::frameMetadataIsKeptWrittenAndReadBack()
{
    CaptureFolder cap;
    WebcamGlobal global;
    global.setPresetsBaseDir(cap.path);
    QSignalSpy metaChanged(&global, &WebcamGlobal::frameMetaChanged);

    const QVariantMap meta { { QStringLiteral("ISO"), 100 }, { QStringLiteral("Av"), QStringLiteral("5.6") },
        { QStringLiteral("Lens"), QString() } };
    // Writing also makes the map the current metadata and announces it once. The copy in memory
    // keeps the integer and the empty Lens value, unlike the file.
    QVERIFY(global.writeFrameMeta(QStringLiteral("frame_0001.jpg"), meta));
    QCOMPARE(metaChanged.size(), 1);
    QCOMPARE(global.frameMeta(), meta);
    QCOMPARE(global.frameMetaProperty(QStringLiteral("Av")), QStringLiteral("5.6"));
    // The extension of the picture is replaced, not extended: frame_0001.jpg becomes
    // frame_0001.meta.
    QCOMPARE(cap.files(metaDirName), QStringList { QStringLiteral("frame_0001.meta") });

    // Read back as the frame information panel does, by the captured file name: every value is text
    // and empty ones do not come back.
    const QVariantMap expected { { QStringLiteral("ISO"), QStringLiteral("100") },
        { QStringLiteral("Av"), QStringLiteral("5.6") } };
    QCOMPARE(global.readFrameMeta(QStringLiteral("frame_0001.jpg")), expected);
    // The full path of the picture leads to the same metadata file as its bare name.
    QCOMPARE(global.readFrameMeta(cap.path + QStringLiteral("frame_0001.jpg")), expected);
    QVERIFY(global.readFrameMeta(QStringLiteral("frame_0002.jpg")).isEmpty());
}

void TestWebcamGlobalEffects::vectorDataComesBackWithItsTypes()
{
    CaptureFolder cap;
    WebcamGlobal global;
    global.setPresetsBaseDir(cap.path);
    const QVariantList path { 7, QStringLiteral("M 0 0 L 10 10"), 2.5 };
    QVERIFY(global.writeVectorPathData(QStringLiteral("frame_0001.jpg"), path));
    // The file name equals that of the frame's metadata; only the separate folder keeps the two
    // apart.
    QCOMPARE(cap.files(vectorDirName), QStringList { QStringLiteral("frame_0001.meta") });

    // A metadata read in between must not send the list elsewhere.
    global.readFrameMeta(QStringLiteral("frame_0001.jpg"));
    const QVariantList back = global.readVectorPathData(QStringLiteral("frame_0001.jpg"));
    QCOMPARE(back, path);
    // Comparing the lists is not enough, because QVariant treats numbers of different types as
    // equal: an int 7 matches a double 7.0.
    QCOMPARE(back[0].typeId(), QMetaType::Int);
    QCOMPARE(back[1].typeId(), QMetaType::QString);
    QCOMPARE(back[2].typeId(), QMetaType::Double);
    QVERIFY(global.readVectorPathData(QStringLiteral("frame_0002.jpg")).isEmpty());
}

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestWebcamGlobalEffects)
#include "tst_webcamglobal_effects.moc"
