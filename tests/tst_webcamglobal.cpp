/*
 * Tests the observable contract of WebcamGlobal: what a property reads after a write, which
 * signals go out and in what order, and how derived sizes, colours and counts follow their
 * sources. Data-driven slots take their rows from the slot of the same name ending in _data, and a
 * fresh WebcamGlobal is built for each row, so no row depends on another. SignalRecorder turns
 * emissions into a list of names, which is joined with spaces and compared as one string, making
 * the order part of the contract. It has to be attached after the setup writes, or their signals
 * would appear in the log. Time-driven behaviour is tested without waiting, by calling the tick
 * and refit methods directly.
 */
#include "base/nl.h"
#include "state/webcamglobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <set>
#include <utility>

namespace {

// Records every signal of an object in the order they are emitted, by name.
class SignalRecorder : public QObject
{
public:
    // Connects the signals of the source to slot ids that no meta-object declares. Such an id
    // reaches the virtual qt_metacall below, where it is turned back into an index into m_names.
    // One handler can thus serve signals with different arguments, which it ignores.
    explicit SignalRecorder(QObject *source)
    {
        const QMetaObject *mo = source->metaObject();
        // The recorder has no Q_OBJECT, so its meta-object is the one of QObject and the first
        // free method id is that class's method count. A smaller id would call a real QObject
        // method.
        const int slotBase = QObject::staticMetaObject.methodCount();
        // Starting behind the methods of QObject leaves destroyed and objectNameChanged out of the
        // log.
        for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
            const QMetaMethod method = mo->method(i);
            // Slots and invokable methods share this index range with the signals. Skipping them
            // means that i and the position in m_names drift apart, which is why the slot id below
            // is built from the size of m_names and not from i.
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // A direct connection runs inside the emit, so nested emissions are logged in the
            // order they happen and no event loop is needed.
            QMetaObject::connect(source, i, this, slotBase + int(m_names.size()), Qt::DirectConnection);
            // Has to follow the connect: the size before this append is the index that the new
            // connection uses. The third signal found gets id slotBase + 2 and its name lands in
            // m_names[2].
            m_names.push_back(QString::fromLatin1(method.name()));
        }
    }

    // Receives the made-up slot ids. It replaces the dispatch that moc would generate, so it must
    // follow the same convention for the returned id.
    int qt_metacall(QMetaObject::Call call, int id, void **args) override
    {
        // QObject handles its own ids and subtracts its method count from the others, so slotBase
        // + 2 comes back as 2, ready to index m_names.
        id = QObject::qt_metacall(call, id, args);
        // A negative id was already handled by QObject. Other kinds of meta-call, such as property
        // access, do not concern the recorder and must not touch the log.
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        log.append(m_names[id]);
        // A negative result tells the caller that the call has been consumed.
        return -1;
    }

    // Public so that a test can read it and clear it between two steps on the same object.
    QStringList log;

private:
    // The position of a name is its slot id minus slotBase, so entries must not be removed or
    // reordered once connected.
    std::vector<QString> m_names;
};

// Compares a property with a value written as a plain literal in a row. The expected value is
// brought to the type of the property, not the reverse, so a row may say 5000 for a 64-bit
// property.
bool sameValue(const QVariant &actual, const QVariant &expected)
{
    // Chosen by the type of the expected value. Fractions such as 0.1 or 0.24 are results of
    // arithmetic and may miss the literal by a rounding error, so a distance below 0.000001 counts
    // as equal.
    if (expected.typeId() == QMetaType::Double || expected.typeId() == QMetaType::Float)
        return qAbs(actual.toDouble() - expected.toDouble()) < 1e-6;
    // convert() changes the variant in place, and the expected value is const, so the work is done
    // on a copy.
    QVariant converted = expected;
    // A value that cannot be converted to the type of the property is a mismatch, not an error of
    // its own.
    if (actual.metaType() != expected.metaType() && !converted.convert(actual.metaType()))
        return false;
    return actual == converted;
}

// Writes pairs of [name, value] in order.
void writeAll(QObject &object, const QVariantList &pairs)
{
    // The pairs lie flat in one list, hence the step of 2; the bound i + 1 keeps a trailing name
    // without a value from being read past the end. Order matters, because one write can change
    // another property. setProperty returns false for an undeclared name, so a misspelt row is
    // reported. A failed check leaves this helper only, and the calling test goes on with the
    // failure recorded.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        QVERIFY2(object.setProperty(pairs[i].toString().toLatin1(), pairs[i + 1]), qPrintable(pairs[i].toString()));
}

void checkAll(const QObject &object, const QVariantList &pairs)
{
    // Walks the list in the same [name, value] layout as writeAll.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        const QString name = pairs[i].toString();
        // An unknown name gives an invalid variant, which then fails against the expected value in
        // sameValue.
        const QVariant actual = object.property(name.toLatin1());
        QVERIFY2(sameValue(actual, pairs[i + 1]),
            qPrintable(
                QStringLiteral("%1 reads %2, expected %3").arg(name, actual.toString(), pairs[i + 1].toString())));
    }
}

// Splits a list written as adjacent string literals. The literals are joined by the compiler
// without a separator, so each piece needs its own space at the seam; doubled or trailing spaces
// do no harm because empty parts are skipped.
QStringList names(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase before the rest,
// and does not run a _data slot as a test of its own.
class TestWebcamGlobal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theTableDeclaresEveryPropertyWithItsNotifySignal();
    void exactlyTheProjectSettingsEmitChanged();
    void theScopesFollowTheProjectResetLists();
    void onlyComputedAndObjectSetPropertiesAreReadOnlyToQml();
    void aFreshObjectReportsItsDefaultsAndHasEmittedNothing_data();
    void aFreshObjectReportsItsDefaultsAndHasEmittedNothing();
    void aWriteStoresClampsAndSignalsAsItsRowSays_data();
    void aWriteStoresClampsAndSignalsAsItsRowSays();
    void aSnapshotTakenFromAnotherThreadHoldsTheGuiValues();
    void aSilentEffectStoreEmitsNothingAndLeavesItsCompanions();

    void displayAndCoordinateScalesFitTheViewArea_data();
    void displayAndCoordinateScalesFitTheViewArea();
    void scalesAreLeftAloneWhileTheViewAreaIsEmpty();
    void delayedRecalculationTakesTheLastSizeOnce();
    void coordinateSystemReturnsTo100WhenTheCameraIndexChangesDisconnected();
    void exportSizesAreBoundedAndFollowTheCropAspect_data();
    void exportSizesAreBoundedAndFollowTheCropAspect();
    void cropAreaScaleIgnoresAnEmptySource();

    void colourNamesGiveTheirHue_data();
    void colourNamesGiveTheirHue();
    void colourConversionsGiveTheExpectedColours();
    void chromaKeyEditorsBoundTheirValuesAndMarkTheProjectChanged();
    void eyedropperPositionMovesTheMaskMarkerAndSetsVisibility_data();
    void eyedropperPositionMovesTheMaskMarkerAndSetsVisibility();

    void importFrameAmountCountsTheExactLength_data();
    void importFrameAmountCountsTheExactLength();
    void frameWordFollowsTheRussianPluralRule_data();
    void frameWordFollowsTheRussianPluralRule();
    void resettingThePlayerKeepsOrClearsTheSource();
    void smallTextsForTheInterface();

    void aNewBackgroundPictureIsCopiedOnceAndNeverHidesBehindAnOldOne();
    void postProcessingAndWebpMapsKeepTheirRules();
    void frameMetaPropertyReadsTextOrNothing();
    void cacheWatchReportsGrowthAndStopsAfterNineQuietTicks();
    void inactivityPausesAndResumesOnlyItsOwnPause();
};

// ignoreMessage fails a test when the announced message does not arrive. The debug messages
// awaited in frameMetaPropertyReadsTextOrNothing therefore need their category switched on before
// that test runs.
void TestWebcamGlobal::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.state is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.state.debug=true"));
}

// ---- the property table -------------------------------------------------------------------

void TestWebcamGlobal::theTableDeclaresEveryPropertyWithItsNotifySignal()
{
    WebcamGlobal global;
    const QMetaObject *mo = global.metaObject();
    // Subtracting the offset leaves out the properties inherited from QObject. Adding or removing
    // a property means changing this number and the one below together, so that the declarations
    // and the table stay the same length.
    QCOMPARE(mo->propertyCount() - mo->propertyOffset(), 223);
    QCOMPARE(WebcamGlobal::propertyTable().size(), size_t(223));
    // A QML binding to a property without a notify signal would not be updated, so the signal is
    // required even for computed properties.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        QVERIFY2(mo->property(i).hasNotifySignal(), mo->property(i).name());

    // Mostly properties whose notify signal is not simply their own name plus Changed. Some share
    // one signal: scaledWidth and scaledHeight both use scaledSizeChanged, and exportSizeW and
    // exportSizeH both use exportSizeChanged. The spelling counts too, as in camindex with
    // camIndexChanged.
    const QList<QPair<const char *, const char *>> exceptions
        = { { "camindex", "camIndexChanged" }, { "stackDepth", "stackPastChanged" },
              { "previewImageScaled", "scalePreviewImageChanged" }, { "ramPreviewCaching", "cachingChanged" },
              { "flipFlop", "flipFlopTypeChanged" }, { "cropAreaWScale", "cropAreaScaleWChanged" },
              { "cropAreaHScale", "cropAreaScaleHChanged" }, { "scaledWidth", "scaledSizeChanged" },
              { "scaledHeight", "scaledSizeChanged" }, { "eyedropperColorValue", "eyedropperColorChanged" },
              { "hasPostProcessSettings", "postProcessSettingsChanged" }, { "exportSizeW", "exportSizeChanged" },
              { "exportSizeH", "exportSizeChanged" }, { "sequenceExportSizeH", "sequenceExportSizeChanged" },
              { "movieLayer", "movieLayerChanged" } };
    for (const auto &[property, signal] : exceptions) {
        const QMetaProperty p = mo->property(mo->indexOfProperty(property));
        QCOMPARE(p.notifySignal().name(), QByteArray(signal));
    }
    // The enum is looked up by name through the meta-object, so it must stay registered there, and
    // its key must keep the value 1. An unknown key would give -1.
    QCOMPARE(mo->enumerator(mo->indexOfEnumerator("SizePart")).keyToValue("IsHeight"), 1);
}

// Reads the emitsChanged flag of the table without writing any property. The sets are compared
// whole, so both a missing and an additional flag fail.
void TestWebcamGlobal::exactlyTheProjectSettingsEmitChanged()
{
    // A set, because the order of the table carries no meaning here.
    const std::set<QString> expected = { "smoothRender", "frameWidth", "frameHeight", "marginsOn", "techInfoOn",
        "cropAreaOn", "cropAreaW", "cropAreaH", "grayscale", "resize", "rotate", "crop", "crossOn", "gridOn",
        "gridOpacity", "guidesOn", "gridVStep", "gridHStep", "renderExt", "renderFileName", "renderBitrate",
        "renderTimecode", "previewImageShiftX", "previewImageShiftY", "previewImageMirror", "playerRangeStart",
        "playerRangeEnd", "previewImageScaled", "stackMode", "stackDepth", "authorName", "authorSurname",
        "authorMiddleName", "movieTitle", "movieDirector", "movieScene", "exportPicFormat", "exportFramesInRangeOnly",
        "exportPath", "safeAreaOn", "marginsOpacity", "guidesOpacity", "guidesColor", "sightOpacity", "safeAreaOpacity",
        "thirdsGridOpacity", "frameBorderOpacity", "flipFlopDuration", "digitalExposure", "exportSize", "exportSizeW",
        "exportSizeH", "sequenceExportSize", "sequenceExportSizeW", "sequenceExportSizeH", "videoEffectsString",
        "backgroundImage", "referenceImageScale", "backgroundPreviewScale", "backgroundPreviewWidth",
        "backgroundPreviewHeight", "applyDigitalExposure", "ruleOfThirdsGridOn" };
    std::set<QString> actual;
    for (const auto &info : WebcamGlobal::propertyTable()) {
        if (info.emitsChanged)
            actual.insert(QString::fromLatin1(info.name));
    }
    QCOMPARE(actual, expected);
}

// Fixes which of the three scopes each entry of the table belongs to. A property that appears in
// neither list must be Session, so a new one fails here unless it has that scope or is added to a
// list.
void TestWebcamGlobal::theScopesFollowTheProjectResetLists()
{
    // Names expected to have the scope App.
    const QStringList kept
        = names("fontSize connected camindex cameraName realCameraName connectedCamIndex "
                "frameWidth frameHeight maxScreenWidth maxScreenHeight ready paused camScale width "
                "height currentActiveTab grayscale rotate montageMode crossOn wideCross cropAreaOn "
                "cropRAWtoCoordSystem referenceImageScale marginsOn marginsOpacity gridHStep "
                "gridVStep techInfoOn fps mainTabsState coordSystemWidth coordSystemHeight "
                "histogramOn powerFactor timelineCompact videoExportPolicy videoExtractorOn "
                "renderFormatNameStr inactivityWatchOn inactivityMaximum playerSource playerPaused "
                "playerPlaying flipFlopDuration soundsOn beepWhenCaptured jumpToLastFrame showToolTips");
    // Names expected to have the scope Project.
    const QStringList reset = names(
        "projectChanged videoPlaybackError gotVideoPlaybackError smoothRender savingFrame ramHistogramOn "
        "cameraErrorString unsavedCapturedTumb unsavedCapturedFull cropAreaX cropAreaY cropAreaW cropAreaH "
        "camScaledCropAreaW camScaledCropAreaH resize crop hoveredItem hoveredFrame currWinId thumbExt "
        "guidesOn pathColor sightOpacity safeAreaOpacity frameBorderOpacity guidesOpacity renderExt renderFileName "
        "renderBitrate renderQmax renderTimecode previewImageShiftX previewImageShiftY previewImageMirror "
        "playerRangeStart playerRangeEnd lastRenderedPath startPlayerOnTabEnabled previewImageScaled stackMode "
        "stackDepth ramCacheUsedPercent emptyCache ramPaused ramPreviewCaching ramCacheSize ramCacheUsed "
        "ramPreviewWidth ramPreviewHeight backgroundOn backgroundPreviewScale authorName authorSurname "
        "authorMiddleName movieTitle movieDirector movieScene movieLayer afterConfirmAction "
        "openProjectAfterConfirmPath lastVisitedWebUrl timelineInteractive frameWrapper playerInitialized "
        "lastCreatedPDF exportPicFormat exportFramesInRangeOnly exportPath dialogRemainsVisible translitOn "
        "displayScale coordSystemScale useFrameNameMask frameNameMask iccPath eyedropperVisible eyedropperOn "
        "eyedropperPos eyedropperColor focusFrameOn postProcessSettings postProcessing "
        "cropAreaProportion videoRenderSettsStr printScreenModeOn safeAreaOn oldSafeAreaOn uptime opacityCaptured "
        "opacityReference opacityLiveView zeitRafferRunning flipFlop applyDigitalExposure digitalExposure "
        "importVideoStart importVideoEnd videoExtractorAvailale timelineFps inactivityElapsed "
        "chromakeyOn chromakeyColor ramScaleFactor videoScaleFactor camScaleFactor cameraPanModeOn cameraToolsOn "
        "gridOn gridOpacity ruleOfThirdsGridOn applyCameraWB preserveHighlights preserveHighlightsValue "
        "videoEffectsString foregroundOn foregroundOpacity maskToolOn sequenceExportSize exportSize exportSizeH "
        "exportSizeW camboxState webpSettings");
    for (const auto &info : WebcamGlobal::propertyTable()) {
        const QString name = QString::fromLatin1(info.name);
        // The App list is asked first, so it would win if a name stood in both lists.
        const auto expected = kept.contains(name)
            ? WebcamGlobal::Scope::App
            : (reset.contains(name) ? WebcamGlobal::Scope::Project : WebcamGlobal::Scope::Session);
        QVERIFY2(info.scope == expected, info.name);
    }
}

// A property counts as read-only when its declaration has no write accessor. Giving one of these a
// setter, or taking a setter away elsewhere, changes what QML may assign and fails here.
void TestWebcamGlobal::onlyComputedAndObjectSetPropertiesAreReadOnlyToQml()
{
    const QStringList expected = names("scaledWidth scaledHeight closeWhenDisconnected userIsInactive cropAreaWScale "
                                       "cropAreaHScale frameExt frameLabel thumbLabel blendName flipFlopRunning "
                                       "eyedropperColorValue chromakeyColorValue postProcessSettings "
                                       "hasPostProcessSettings webpSettings videoEffectsStringParsed "
                                       "applyPostProcessEffects importVideoFramesAmount cadrWord frameMeta "
                                       "cachingRightNow");
    WebcamGlobal global;
    const QMetaObject *mo = global.metaObject();
    QStringList readOnly;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        if (!mo->property(i).isWritable())
            readOnly.append(QString::fromLatin1(mo->property(i).name()));
    }
    // Both lists are sorted because one follows the declaration order and the other is grouped by
    // subject. Lists keep duplicates, so a name entered twice would also show up as a difference.
    readOnly.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    QCOMPARE(readOnly, sortedExpected);
}

// Each row pairs a property with the value it has before anything is written.
void TestWebcamGlobal::aFreshObjectReportsItsDefaultsAndHasEmittedNothing_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // Literals need not have the exact type of the property, since sameValue converts them. The
    // defaults are not all derived from each other: exportSize starts at 1920x1080 although the
    // default crop of 540x360 is 3:2, which would give a height of 1280 for that width.
    const QList<QPair<const char *, QVariant>> rows = { // camera and live view
        { "connected", false }, { "histogramOn", true }, { "fps", 0.0 }, { "maxScreenWidth", 711 },
        { "maxScreenHeight", 400 }, { "coordSystemWidth", 100.0 }, { "camScaleFactor", 1.0 }, { "powerFactor", 40 },
        { "cameraPanModeOn", true }, { "camboxState", "--" }, { "inactivityMaximum", 90 }, { "digitalExposure", 10 },
        { "scaledWidth", 0 },
        // capture, crop and frame files
        { "capturingInprogress", -1 }, { "soundsOn", true }, { "beepWhenCaptured", false }, { "jumpToLastFrame", true },
        { "resize", true }, { "cropRAWtoCoordSystem", true }, { "cropAreaW", 540 }, { "cropAreaH", 360 },
        { "camScaledCropAreaW", 540.0 }, { "frameExt", "png" }, { "thumbExt", "jpg" }, { "frameLabel", "_norm_" },
        { "thumbLabel", "_mini_" }, { "frameNameMask", "frame" },
        // overlays, layers and onion skin
        { "marginsOpacity", 0.5 }, { "techInfoOn", true }, { "gridVStep", 300 }, { "guidesColor", QColor("#3396FF") },
        { "pathColor", QColor("#00AAFF") }, { "stackDepth", 4 }, { "blendName", "No Blend" }, { "flipFlop", 2 },
        { "flipFlopRunning", false }, { "flipFlopDuration", 500 }, { "flipMaxDuration", 5000 },
        { "referenceImageScale", 100.0 }, { "previewImageScaled", true }, { "backgroundOn", true },
        { "backgroundPreviewWidth", 600 }, { "foregroundOpacity", 1.0 },
        // picture tools and filters
        { "eyedropperPos", QPoint(-500, -500) }, { "eyedropperColor", QColor(Qt::black) },
        { "maskColor", QColor("#aa00ff") }, { "chromakeyColor", QColor(Qt::green) },
        { "hasPostProcessSettings", false },
        // render and export
        { "renderFormatNameStr", "avi" }, { "renderExt", "avi" }, { "renderFileName", "videotest" },
        { "renderBitrate", 60000000 }, { "renderQmax", 3 }, { "exportFramesInRangeOnly", true },
        { "exportSize", QSize(1920, 1080) }, { "sequenceExportSizeH", 1080 }, { "applyPostProcessEffects", false },
        { "updateRAWImageType", 3 },
        // player, import and RAM preview
        { "videoImportTarget", 3 }, { "videoExtractorAvailale", true }, { "videoImportScale", 1.0 },
        { "timelineFps", 0.0 }, { "ramPreviewWidth", 600 }, { "ramPreviewHeight", 300 },
        // interface state and metadata
        { "mainTabsState", "captureUIisOn" }, { "showToolTips", true }, { "fontSize", 1 }, { "iccPath", "?" },
        { "timelineInteractive", true }, { "rightPanelPinned", true }, { "rightPanelExpanded", true },
        { "printScreenModeOn", false }, { "hoveredItem", QVariant() }
    };
    // The property name doubles as the row tag, so a failing default is named in the test output.
    for (const auto &[name, value] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << value;
}

void TestWebcamGlobal::aFreshObjectReportsItsDefaultsAndHasEmittedNothing()
{
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    WebcamGlobal global;
    // The recorder hears what is emitted once it is attached, so the empty log at the end shows
    // that reading the property causes no signal.
    SignalRecorder recorder(&global);
    const QVariant actual = global.property(property.toLatin1());
    // An invalid expected value, as in the row for hoveredItem, means that the property must read
    // as no value at all. It has no type to convert to, hence the separate check.
    if (expected.isValid())
        QVERIFY2(sameValue(actual, expected), qPrintable(actual.toString()));
    else
        QVERIFY(!actual.isValid());
    QVERIFY(recorder.log.isEmpty());
}

// Each row is one write with its setup, the values read afterwards and the exact signal sequence.
// Setters differ in how they treat bad or equal input: some drop it silently, some bound it, some
// emit even when nothing changed. A row pins down which of these applies.
void TestWebcamGlobal::aWriteStoresClampsAndSignalsAsItsRowSays_data()
{
    QTest::addColumn<QVariantList>("before"); // [name, value] written first, unrecorded
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariantList>("reads"); // [name, value] read afterwards
    // Signal names separated by single spaces, in emission order; an empty string demands that
    // nothing was emitted.
    QTest::addColumn<QString>("signalOrder");

    // camera and live view
    QTest::newRow("camera: pausing on the timing tab keeps the pause")
        << QVariantList { "currentActiveTab", 1, "paused", true } << "paused" << QVariant(false)
        << QVariantList { "paused", true } << "pausedChanged userIsInactiveChanged";
    // The equal value suppresses pausedChanged, but the write still ends the inactive state and
    // announces that.
    QTest::newRow("camera: pausing twice only ends the inactive state")
        << QVariantList { "paused", true } << "paused" << QVariant(true) << QVariantList { "paused", true }
        << "userIsInactiveChanged";
    QTest::newRow("camera: fps is truncated")
        << QVariantList {} << "fps" << QVariant(24.9) << QVariantList { "fps", 24.0 } << "fpsChanged";
    // The setup stores 24.9 as 24, so writing 24.0 matches the stored value and is dropped.
    QTest::newRow("camera: fps equal to the whole number is dropped")
        << QVariantList { "fps", 24.9 } << "fps" << QVariant(24.0) << QVariantList { "fps", 24.0 } << "";
    QTest::newRow("camera: display scale 0 is dropped")
        << QVariantList {} << "displayScale" << QVariant(0.0) << QVariantList { "displayScale", 1.0 } << "";
    // The scaled size is computed from the frame and the display scale: 640 * 0.5 = 320. It has no
    // setter of its own, so the scale must announce it, after its own signal.
    QTest::newRow("camera: display scale also announces the scaled size")
        << QVariantList { "width", 640 } << "displayScale" << QVariant(0.5) << QVariantList { "scaledWidth", 320 }
        << "displayScaleChanged scaledSizeChanged";
    // Zero is dropped and the earlier zoom survives. It is not treated as a value below the
    // minimum, unlike the negative zoom two rows further down.
    QTest::newRow("camera: zoom 0 is dropped") << QVariantList { "camScaleFactor", 2.0 } << "camScaleFactor"
                                               << QVariant(0.0) << QVariantList { "camScaleFactor", 2.0 } << "";
    QTest::newRow("camera: zoom above 3 gives 3") << QVariantList {} << "camScaleFactor" << QVariant(5.0)
                                                  << QVariantList { "camScaleFactor", 3.0 } << "camScaleFactorChanged";
    // The range is 0.1 to 3. Here -2.0 is raised to 0.1, as 5.0 was lowered to 3 in the row
    // before.
    QTest::newRow("camera: negative zoom gives 0.1")
        << QVariantList {} << "camScaleFactor" << QVariant(-2.0) << QVariantList { "camScaleFactor", 0.1 }
        << "camScaleFactorChanged";
    // Too small a value is refused and not raised to the nearest allowed one, so 40 stays.
    QTest::newRow("camera: power factor 19 is dropped")
        << QVariantList {} << "powerFactor" << QVariant(19) << QVariantList { "powerFactor", 40 } << "";
    // In contrast to most numeric rows above, writing the value that is already stored emits
    // again.
    QTest::newRow("camera: power factor 500 is taken, also when equal")
        << QVariantList { "powerFactor", 500 } << "powerFactor" << QVariant(500) << QVariantList { "powerFactor", 500 }
        << "powerFactorChanged";
    QTest::newRow("camera: inactivity limit 181 is dropped")
        << QVariantList {} << "inactivityMaximum" << QVariant(181) << QVariantList { "inactivityMaximum", 90 } << "";
    // The elapsed count belongs to the old limit, so it goes back from 7 to 0. The new limit is
    // announced before the count.
    QTest::newRow("camera: a new inactivity limit restarts the count")
        << QVariantList { "inactivityElapsed", 7 } << "inactivityMaximum" << QVariant(60)
        << QVariantList { "inactivityMaximum", 60, "inactivityElapsed", 0 }
        << "inactivityMaximumChanged inactivityElapsedChanged";
    // The object starts disconnected, so this write changes nothing in connected itself. It still
    // emits and still hides the focus frame.
    QTest::newRow("camera: disconnecting hides the focus frame")
        << QVariantList { "focusFrameOn", true } << "connected" << QVariant(false)
        << QVariantList { "focusFrameOn", false } << "connectedChanged focusFrameOnChanged";
    QTest::newRow("camera: connecting leaves the focus frame")
        << QVariantList { "focusFrameOn", true } << "connected" << QVariant(true)
        << QVariantList { "focusFrameOn", true } << "connectedChanged";
    // The written false has no effect on what is read, yet the signal goes out, so a bound control
    // reads the value again and returns to on.
    QTest::newRow("camera: pan mode always reads on")
        << QVariantList {} << "cameraPanModeOn" << QVariant(false) << QVariantList { "cameraPanModeOn", true }
        << "cameraPanModeOnChanged";
    QTest::newRow("camera: histograms are independent")
        << QVariantList {} << "ramHistogramOn" << QVariant(true) << QVariantList { "histogramOn", true }
        << "ramHistogramOnChanged";
    // Digital exposure is bounded to 3 to 80: 100 becomes 80 here, and 0 becomes 3 in the next
    // row. The signal changed follows the property's own signal.
    QTest::newRow("camera: digital exposure above the maximum")
        << QVariantList {} << "digitalExposure" << QVariant(100) << QVariantList { "digitalExposure", 80 }
        << "digitalExposureChanged changed";
    QTest::newRow("camera: digital exposure below the minimum")
        << QVariantList {} << "digitalExposure" << QVariant(0) << QVariantList { "digitalExposure", 3 }
        << "digitalExposureChanged changed";
    QTest::newRow("camera: an equal camera index is dropped")
        << QVariantList {} << "camindex" << QVariant(0) << QVariantList {} << "";

    // capture, crop and frame files
    QTest::newRow("crop: locked width derives the height first")
        << QVariantList { "cropAreaProportion", 1.5 } << "cropAreaW" << QVariant(300)
        << QVariantList { "cropAreaW", 300, "cropAreaH", 200 }
        << "cropAreaHChanged exportSizeChanged changed sequenceExportSizeChanged changed cropAreaWChanged changed";
    // The written 5 is first raised to 10, and the height is derived from that: 10 / 1.5 = 6.67,
    // cut to 6. Deriving from the raw 5 would give 3. Because the written value had to be bounded,
    // the proportion is also set to 0, which means unlocked.
    QTest::newRow("crop: a small width is bounded and derives from the bounded value")
        << QVariantList { "cropAreaProportion", 1.5 } << "cropAreaW" << QVariant(5)
        << QVariantList { "cropAreaW", 10, "cropAreaH", 6, "cropAreaProportion", 0.0 }
        << "cropAreaHChanged cropAreaProportionChanged exportSizeChanged changed sequenceExportSizeChanged changed "
           "cropAreaWChanged changed";
    // 2000000 is lowered to 1200000. No height signal appears, because no proportion was locked
    // beforehand.
    QTest::newRow("crop: a huge width is bounded and unlocks")
        << QVariantList {} << "cropAreaW" << QVariant(2000000)
        << QVariantList { "cropAreaW", 1200000, "cropAreaProportion", 0.0 }
        << "cropAreaProportionChanged exportSizeChanged changed sequenceExportSizeChanged changed cropAreaWChanged "
           "changed";
    // The written height is in range, so the lock stays. The width follows as 700000 * 2 = 1400000
    // and may exceed the limit of 1200000 that applies to a written side.
    QTest::newRow("crop: the derived side is not bounded")
        << QVariantList { "cropAreaProportion", 2.0 } << "cropAreaH" << QVariant(700000)
        << QVariantList { "cropAreaW", 1400000, "cropAreaH", 700000, "cropAreaProportion", 2.0 }
        << "cropAreaWChanged exportSizeChanged changed sequenceExportSizeChanged changed cropAreaHChanged changed";
    QTest::newRow("crop: unlocking leaves the sides")
        << QVariantList {} << "cropAreaProportion" << QVariant(0.0)
        << QVariantList { "cropAreaW", 540, "cropAreaH", 360 } << "cropAreaProportionChanged";
    // The width is kept and the height follows from it: 540 / 1.8 = 300. The derived height is
    // announced without a changed signal.
    QTest::newRow("crop: locking derives the height")
        << QVariantList {} << "cropAreaProportion" << QVariant(1.8) << QVariantList { "cropAreaH", 300 }
        << "cropAreaProportionChanged cropAreaHChanged";
    QTest::newRow("crop: an equal frame width emits nothing")
        << QVariantList {} << "frameWidth" << QVariant(0) << QVariantList {} << "";
    // The frame width in the row above is silent on an equal value, while rotate emits both
    // signals regardless. Code that listens must tolerate such repeats.
    QTest::newRow("crop: an equal rotate still emits")
        << QVariantList {} << "rotate" << QVariant(false) << QVariantList {} << "rotateChanged changed";
    // The crop area is switched on and announced before crop, so a listener to cropChanged already
    // finds the area on. Each of the two switches brings its own changed signal.
    QTest::newRow("crop: cropping turns the crop area on")
        << QVariantList {} << "crop" << QVariant(true) << QVariantList { "cropAreaOn", true }
        << "cropAreaOnChanged changed cropChanged changed";
    // The link works in one direction: turning crop on enables the area, turning it off does not
    // disable it.
    QTest::newRow("crop: not cropping leaves the crop area on")
        << QVariantList { "crop", true } << "crop" << QVariant(false) << QVariantList { "cropAreaOn", true }
        << "cropChanged changed";
    // The beep reads as off while the sounds are off, even directly after being written as on.
    QTest::newRow("crop: the beep needs the sounds")
        << QVariantList { "soundsOn", false } << "beepWhenCaptured" << QVariant(true)
        << QVariantList { "beepWhenCaptured", false } << "beepWhenCapturedChanged";
    // What the beep reads depends on the sound switch, so a write to soundsOn has to announce
    // both. It does so even though the sounds are on by default and the value does not change.
    QTest::newRow("crop: the sound switch announces the beep")
        << QVariantList { "beepWhenCaptured", true } << "soundsOn" << QVariant(true)
        << QVariantList { "beepWhenCaptured", true } << "soundsOnChanged beepWhenCapturedChanged";
    // A tool that picks colours is ended when capture turns grey; its signal comes after those of
    // the grayscale switch.
    QTest::newRow("crop: grey capture turns the eyedropper off")
        << QVariantList { "eyedropperOn", true } << "grayscale" << QVariant(true)
        << QVariantList { "eyedropperOn", false } << "grayscaleChanged changed eyedropperOnChanged";
    QTest::newRow("crop: an empty name mask is dropped")
        << QVariantList {} << "frameNameMask" << QVariant(QString()) << QVariantList { "frameNameMask", "frame" } << "";

    // overlays, layers and onion skin
    QTest::newRow("overlay: margins opacity is cut to two decimals")
        << QVariantList {} << "marginsOpacity" << QVariant(0.456) << QVariantList { "marginsOpacity", 0.45 }
        << "marginsOpacityChanged changed";
    // In binary arithmetic 0.29 * 100 gives 28.999999999999996, so a plain cut to two decimals
    // would store 0.28. The cut has to allow for this and still turn 0.456 into 0.45 and not 0.46.
    QTest::newRow("overlay: margins opacity keeps two exact decimals")
        << QVariantList {} << "marginsOpacity" << QVariant(0.29) << QVariantList { "marginsOpacity", 0.29 }
        << "marginsOpacityChanged changed";
    // A negative opacity is refused and the default 0.5 stays; it is not bounded to 0.
    QTest::newRow("overlay: negative margins opacity is dropped")
        << QVariantList {} << "marginsOpacity" << QVariant(-0.1) << QVariantList { "marginsOpacity", 0.5 } << "";
    QTest::newRow("overlay: onion depth 5 is dropped")
        << QVariantList {} << "stackDepth" << QVariant(5) << QVariantList { "stackDepth", 4 } << "";
    // A depth in range is stored. The signal carries a different name from the property, as listed
    // in the exceptions of the table test.
    QTest::newRow("overlay: onion depth 2 is taken") << QVariantList {} << "stackDepth" << QVariant(2)
                                                     << QVariantList { "stackDepth", 2 } << "stackPastChanged changed";
    // 100 is raised to 500, which is also the default. The signals go out although the stored
    // value ends up the same.
    QTest::newRow("overlay: flip-flop below the minimum")
        << QVariantList {} << "flipFlopDuration" << QVariant(100) << QVariantList { "flipFlopDuration", 500 }
        << "flipFlopDurationChanged changed";
    QTest::newRow("overlay: flip-flop above the maximum")
        << QVariantList {} << "flipFlopDuration" << QVariant(9000) << QVariantList { "flipFlopDuration", 5000 }
        << "flipFlopDurationChanged changed";
    // Type 0 is a running type. The default type 2 reads as not running, so the two signals must
    // come together when the type changes.
    QTest::newRow("overlay: a flip-flop type runs it")
        << QVariantList {} << "flipFlop" << QVariant(0) << QVariantList { "flipFlopRunning", true }
        << "flipFlopTypeChanged flipFlopRunningChanged";
    QTest::newRow("overlay: reference scale 5 gives 10")
        << QVariantList {} << "referenceImageScale" << QVariant(5.0) << QVariantList { "referenceImageScale", 10.0 }
        << "referenceImageScaleChanged changed";
    // The reference scale is bounded to 10 to 300, so 1000 becomes 300 and the 5 of the row before
    // becomes 10.
    QTest::newRow("overlay: reference scale 1000 gives 300")
        << QVariantList {} << "referenceImageScale" << QVariant(1000.0) << QVariantList { "referenceImageScale", 300.0 }
        << "referenceImageScaleChanged changed";
    // Here zero is raised to the minimum 0.1, whereas displayScale and camScaleFactor drop a zero.
    QTest::newRow("overlay: background scale 0 gives 0.1")
        << QVariantList {} << "backgroundPreviewScale" << QVariant(0.0)
        << QVariantList { "backgroundPreviewScale", 0.1 } << "backgroundPreviewScaleChanged changed";
    QTest::newRow("overlay: foreground opacity 7 gives 1")
        << QVariantList {} << "foregroundOpacity" << QVariant(7.0) << QVariantList { "foregroundOpacity", 1.0 }
        << "foregroundOpacityChanged";
    // Blend mode 0 carries the same name that a fresh object reports, and all three signals are
    // still emitted. The last one, currentBlend, comes after both property signals, so its
    // listener can read the new name.
    QTest::newRow("overlay: a blend mode names itself and tells the capture window")
        << QVariantList {} << "blend" << QVariant(0) << QVariantList { "blendName", "No Blend" }
        << "blendChanged blendNameChanged currentBlend";
    QTest::newRow("overlay: blend mode 5 is Screen")
        << QVariantList {} << "blend" << QVariant(5) << QVariantList { "blendName", "Screen" }
        << "blendChanged blendNameChanged currentBlend";
    QTest::newRow("overlay: the safe area turns the crop area on")
        << QVariantList {} << "safeAreaOn" << QVariant(true) << QVariantList { "cropAreaOn", true }
        << "safeAreaOnChanged cropAreaOnChanged changed";
    // As with crop, the link works in one direction, and switching the safe area off leaves the
    // crop area on.
    QTest::newRow("overlay: no safe area leaves the crop area")
        << QVariantList { "safeAreaOn", true } << "safeAreaOn" << QVariant(false) << QVariantList { "cropAreaOn", true }
        << "safeAreaOnChanged";
    QTest::newRow("overlay: an equal grid switch emits nothing")
        << QVariantList {} << "gridOn" << QVariant(false) << QVariantList {} << "";
    QTest::newRow("overlay: the foreground switch is plain")
        << QVariantList {} << "foregroundOn" << QVariant(false) << QVariantList { "foregroundOn", false }
        << "foregroundOnChanged";

    // picture tools and filters
    QTest::newRow("tools: the eyedropper turns the mask tool off first")
        << QVariantList { "maskToolOn", true } << "eyedropperOn" << QVariant(true)
        << QVariantList { "maskToolOn", false } << "maskToolOnChanged eyedropperOnChanged";
    // The two picking tools exclude each other. The tool that has to give way is announced first,
    // and this holds in both directions, as the row before shows.
    QTest::newRow("tools: the mask tool turns the eyedropper off first")
        << QVariantList { "eyedropperOn", true } << "maskToolOn" << QVariant(true)
        << QVariantList { "eyedropperOn", false } << "eyedropperOnChanged maskToolOnChanged";
    QTest::newRow("tools: switching the eyedropper off leaves the mask tool")
        << QVariantList { "maskToolOn", true } << "eyedropperOn" << QVariant(false)
        << QVariantList { "maskToolOn", true } << "eyedropperOnChanged";
    // A coordinate of 0 counts as outside the picture, so the point (0, 10) hides the marker while
    // (5, 10) shows it. The position is announced before the visibility that is derived from it.
    QTest::newRow("tools: a mask point on the edge hides the marker")
        << QVariantList {} << "maskToolPos" << QVariant(QPoint(0, 10)) << QVariantList { "maskToolVisible", false }
        << "maskToolPosChanged maskToolVisibleChanged";
    QTest::newRow("tools: a mask point inside shows the marker")
        << QVariantList {} << "maskToolPos" << QVariant(QPoint(5, 10)) << QVariantList { "maskToolVisible", true }
        << "maskToolPosChanged maskToolVisibleChanged";
    QTest::newRow("tools: an equal mask point emits nothing")
        << QVariantList { "maskToolPos", QPoint(5, 10) } << "maskToolPos" << QVariant(QPoint(5, 10)) << QVariantList {}
        << "";
    QTest::newRow("tools: an equal mask colour emits nothing")
        << QVariantList {} << "maskColor" << QVariant(QColor("#aa00ff")) << QVariantList {} << "";
    // The settings are announced although only the mode was written, and they come before the
    // mode's own signal.
    QTest::newRow("tools: post-processing announces the settings first")
        << QVariantList {} << "postProcessing" << QVariant(1) << QVariantList { "postProcessing", 1 }
        << "postProcessSettingsChanged postProcessingChanged";
    // The map holds the name in upper-case hexadecimal and the channels as numbers: AA is 170 and
    // FF is 255. Both properties share one notify signal.
    QTest::newRow("tools: the eyedropper colour fills its value map")
        << QVariantList {} << "eyedropperColor" << QVariant(QColor(0, 170, 255))
        << QVariantList { "eyedropperColorValue",
               QVariantMap { { "name", "#00AAFF" }, { "r", 0 }, { "g", 170 }, { "b", 255 } } }
        << "eyedropperColorChanged";

    // render and export
    QTest::newRow("render: webp never applies effects")
        << QVariantList { "videoEffectsString", "cas=strength=1" } << "renderFormatNameStr" << QVariant("webp")
        << QVariantList { "applyPostProcessEffects", false }
        << "renderFormatNameStrChanged applyPostProcessEffectsChanged";
    // The effect text survives the time spent in webp, so going back to another format makes the
    // effect count again without the text being written anew.
    QTest::newRow("render: other formats apply a set effect")
        << QVariantList { "videoEffectsString", "cas=strength=1", "renderFormatNameStr", "webp" }
        << "renderFormatNameStr" << QVariant("avi") << QVariantList { "applyPostProcessEffects", true }
        << "renderFormatNameStrChanged applyPostProcessEffectsChanged";
    // The # is removed from the colour, and the cleaned text is what both the property and its
    // parsed copy hold. The parsed copy and the apply flag are announced after the text, so their
    // listeners can rely on it.
    QTest::newRow("render: the effect text is cleaned and copied")
        << QVariantList {} << "videoEffectsString" << QVariant("normalize=blackpt=#000000")
        << QVariantList { "videoEffectsString", "normalize=blackpt=000000", "videoEffectsStringParsed",
               "normalize=blackpt=000000", "applyPostProcessEffects", true }
        << "videoEffectsStringChanged changed videoEffectsStringParsedChanged applyPostProcessEffectsChanged";
    QTest::newRow("render: an empty effect text switches effects off")
        << QVariantList { "videoEffectsString", "cas=strength=1" } << "videoEffectsString" << QVariant(QString())
        << QVariantList { "videoEffectsStringParsed", "", "applyPostProcessEffects", false }
        << "videoEffectsStringChanged changed videoEffectsStringParsedChanged applyPostProcessEffectsChanged";
    QTest::newRow("render: an equal file name emits nothing")
        << QVariantList {} << "renderFileName" << QVariant("videotest") << QVariantList {} << "";
    QTest::newRow("render: an equal bit rate emits nothing")
        << QVariantList {} << "renderBitrate" << QVariant(60000000) << QVariantList {} << "";
    QTest::newRow("render: an equal time code still emits")
        << QVariantList {} << "renderTimecode" << QVariant(false) << QVariantList {} << "renderTimecodeChanged changed";
    QTest::newRow("render: an equal extension still emits")
        << QVariantList {} << "renderExt" << QVariant("avi") << QVariantList {} << "renderExtChanged changed";
    // Out-of-range kinds are refused at both ends. Neither 4 nor -1 is moved to the nearest
    // allowed kind, and no signal is emitted.
    QTest::newRow("render: RAW update kind 4 is dropped")
        << QVariantList {} << "updateRAWImageType" << QVariant(4) << QVariantList { "updateRAWImageType", 3 } << "";
    QTest::newRow("render: RAW update kind -1 is dropped")
        << QVariantList {} << "updateRAWImageType" << QVariant(-1) << QVariantList { "updateRAWImageType", 3 } << "";
    // The height follows from the width and the crop: 1000 * 360 / 540 = 666.7, rounded up to a
    // multiple of 8 gives 672. The written 500 is not used, but the write still emits.
    QTest::newRow("render: the export height only re-derives")
        << QVariantList { "exportSizeW", 1000 } << "exportSizeH" << QVariant(500)
        << QVariantList { "exportSize", QSize(1000, 672) } << "exportSizeChanged changed";

    // player, import and RAM preview
    QTest::newRow("player: frame rate is cut to a whole number")
        << QVariantList {} << "timelineFps" << QVariant(24.999) << QVariantList { "timelineFps", 24.0 }
        << "timelineFpsChanged";
    // The setup stored 24.999 as 24, so 24.0 is equal and silent.
    QTest::newRow("player: an equal whole frame rate emits nothing")
        << QVariantList { "timelineFps", 24.999 } << "timelineFps" << QVariant(24.0)
        << QVariantList { "timelineFps", 24.0 } << "";
    // The incoming value is compared before it is cut: 24.5 differs from the stored 24, so the
    // write goes through, stores 24 again and emits.
    QTest::newRow("player: a fractional frame rate stores the whole part again")
        << QVariantList { "timelineFps", 24.0 } << "timelineFps" << QVariant(24.5)
        << QVariantList { "timelineFps", 24.0 } << "timelineFpsChanged";
    QTest::newRow("player: video zoom 0 is dropped")
        << QVariantList {} << "videoScaleFactor" << QVariant(0.0) << QVariantList { "videoScaleFactor", 1.0 } << "";
    // Two zooms of the player side differ here: a zero is dropped for videoScaleFactor but raised
    // to 0.1 for videoImportScale.
    QTest::newRow("player: import scale 0 gives 0.1")
        << QVariantList {} << "videoImportScale" << QVariant(0.0) << QVariantList { "videoImportScale", 0.1 }
        << "videoImportScaleChanged";
    // Reaching zero first announces that the cache is empty and then the percentage.
    QTest::newRow("player: an emptied cache says so first")
        << QVariantList { "ramCacheUsedPercent", 35.5 } << "ramCacheUsedPercent" << QVariant(0.0)
        << QVariantList { "emptyCache", true } << "emptyCacheChanged ramCacheUsedPercentChanged";
    QTest::newRow("player: preview width 0 is dropped")
        << QVariantList {} << "ramPreviewWidth" << QVariant(0) << QVariantList { "ramPreviewWidth", 600 } << "";
    // Height and width are not treated alike: a zero height is stored, while a zero width is
    // refused in the row above.
    QTest::newRow("player: preview height 0 is taken")
        << QVariantList {} << "ramPreviewHeight" << QVariant(0) << QVariantList { "ramPreviewHeight", 0 }
        << "ramPreviewHeightChanged";
    // The end cannot lie before the start, so 2000 is raised to 5000. The start is left alone.
    QTest::newRow("player: an import end before the start moves to the start")
        << QVariantList { "importVideoStart", 5000 } << "importVideoEnd" << QVariant(2000)
        << QVariantList { "importVideoEnd", 5000 } << "importVideoEndChanged";
    // Moving the start gives it priority: the end follows from 2000 to 3000, after the start has
    // been announced.
    QTest::newRow("player: a start after the end drags the end along")
        << QVariantList { "importVideoEnd", 2000 } << "importVideoStart" << QVariant(3000)
        << QVariantList { "importVideoEnd", 3000 } << "importVideoStartChanged importVideoEndChanged";
    QTest::newRow("player: a negative start becomes 0")
        << QVariantList {} << "importVideoStart" << QVariant(-5) << QVariantList { "importVideoStart", 0 }
        << "importVideoStartChanged";

    // interface state and project metadata
    QTest::newRow("interface: a saved project says so")
        << QVariantList {} << "projectChanged" << QVariant(false) << QVariantList {} << "projectChangedChanged saved";
    // The signal saved belongs to the change to false only. A repeated true is announced again
    // without it.
    QTest::newRow("interface: a modified project is only announced")
        << QVariantList { "projectChanged", true } << "projectChanged" << QVariant(true) << QVariantList {}
        << "projectChangedChanged";
    QTest::newRow("interface: unpinning the panel collapses it")
        << QVariantList {} << "rightPanelPinned" << QVariant(false) << QVariantList { "rightPanelExpanded", false }
        << "rightPanelPinnedChanged rightPanelExpandedChanged";
    // A pinned panel reads as expanded whatever is written, and panels start pinned. The signal
    // lets a bound control return to the real state.
    QTest::newRow("interface: a pinned panel reads expanded")
        << QVariantList { "rightPanelExpanded", false } << "rightPanelExpanded" << QVariant(false)
        << QVariantList { "rightPanelExpanded", true } << "rightPanelExpandedChanged";
    // The written true is not kept; the signal makes a bound switch read false again.
    QTest::newRow("interface: print-screen mode never turns on")
        << QVariantList {} << "printScreenModeOn" << QVariant(true) << QVariantList { "printScreenModeOn", false }
        << "printScreenModeOnChanged";
    QTest::newRow("interface: the layer name is no project change")
        << QVariantList {} << "movieLayer" << QVariant("L1") << QVariantList { "movieLayer", "L1" }
        << "movieLayerChanged";
    // movieScene carries the project-wide changed signal, unlike movieLayer in the row above,
    // although both are plain text fields of the movie.
    QTest::newRow("interface: the scene name is a project change")
        << QVariantList {} << "movieScene" << QVariant("S1") << QVariantList { "movieScene", "S1" }
        << "movieSceneChanged changed";
    QTest::newRow("interface: an equal tab emits nothing")
        << QVariantList {} << "currentActiveTab" << QVariant(0) << QVariantList {} << "";
    QTest::newRow("interface: an equal tool-tip switch still emits")
        << QVariantList {} << "showToolTips" << QVariant(true) << QVariantList {} << "showToolTipsChanged";
}

// Plays one row: setup, recorder, the single write, then values and signals.
void TestWebcamGlobal::aWriteStoresClampsAndSignalsAsItsRowSays()
{
    QFETCH(QVariantList, before);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QVariantList, reads);
    QFETCH(QString, signalOrder);

    WebcamGlobal global;
    // The setup goes through the same setters as the write under test, so its side effects are
    // real. In the first row the tab has to be set before the pause.
    writeAll(global, before);
    // Attached between the setup and the write, so the log holds the signals of that one write.
    SignalRecorder recorder(&global);
    // Success means that the property exists and accepts the type. It is also true when the setter
    // drops the value, so the effect has to be checked through the reads.
    QVERIFY(global.setProperty(property.toLatin1(), value));
    checkAll(global, reads);
    QCOMPARE(recorder.log.join(QLatin1Char(' ')), signalOrder);
}

// The silent store still cleans the text, removing the #, but leaves the parsed copy empty and the
// apply flag off. The ordinary setter updates all three, as the row about the cleaned effect text
// shows.
void TestWebcamGlobal::aSilentEffectStoreEmitsNothingAndLeavesItsCompanions()
{
    WebcamGlobal global;
    SignalRecorder recorder(&global);
    global.setVideoEffectsStringSilently(QStringLiteral("normalize=blackpt=#000000"));
    QCOMPARE(global.videoEffectsString(), QStringLiteral("normalize=blackpt=000000"));
    QVERIFY(global.videoEffectsStringParsed().isEmpty());
    QVERIFY(!global.applyPostProcessEffects());
    QVERIFY(recorder.log.isEmpty());
}

// Takes the snapshot from a worker while the object lives in the test's thread, and checks stored,
// bounded and computed values in the copy.
void TestWebcamGlobal::aSnapshotTakenFromAnotherThreadHoldsTheGuiValues()
{
    WebcamGlobal global;
    global.setCropAreaW(800);
    global.setMovieScene(QStringLiteral("scene 2"));
    global.setRenderFormatNameStr(QStringLiteral("webm"));
    global.setVideoEffectsString(QStringLiteral("cas=strength=1"));
    global.setWebpSetting(QStringLiteral("quality"), 500);

    WebcamGlobalValues taken;
    // The lambda writes to a local of this function, so the worker has to finish before taken is
    // read or goes out of scope.
    QThread *worker = QThread::create([&] { taken = WebcamGlobal::snapshotFrom(&global); });
    worker->start();
    // The wait keeps processing events in this thread. If the snapshot hands its work to the
    // thread of the object, that work can run here; a blocking wait() would hold it up.
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 30000);
    // QThread::create hands the thread to the caller, and it may be deleted now that it has
    // finished.
    delete worker;

    QCOMPARE(taken.cropAreaW, 800);
    QCOMPARE(taken.movieScene, QStringLiteral("scene 2"));
    // webm is not the format that excludes effects, so the set effect text counts in the copy as
    // well.
    QVERIFY(taken.applyPostProcessEffects());
    // The quality of 500 was bounded to 100 when it was written, while method keeps its default 6
    // because setting one key leaves the others in place.
    QCOMPARE(taken.webpSettings.value(QStringLiteral("quality")).toInt(), 100);
    QCOMPARE(taken.webpSettings.value(QStringLiteral("method")).toInt(), 6);
    // Computed by the copy itself, and it must agree with the object, since an encoder working
    // from a snapshot would otherwise use another size.
    QCOMPARE(taken.exportSize(), global.exportSize());
}

// ---- derived geometry ----------------------------------------------------------------------

void TestWebcamGlobal::displayAndCoordinateScalesFitTheViewArea_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSizeF>("avail");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<qreal>("coordWidth");
    QTest::addColumn<qreal>("display");
    QTest::addColumn<qreal>("coord");

    // The smaller of the two ratios decides, so that the whole frame fits: 960 / 1920 = 0.5
    // against 600 / 1080 = 0.56. With the default coordinate width of 100 the coordinate scale
    // equals the display scale.
    QTest::newRow("half size") << 1920 << 1080 << QSizeF(960, 600) << false << 100.0 << 0.5 << 0.5;
    QTest::newRow("enlarged") << 1920 << 1080 << QSizeF(3840, 2160) << true << 100.0 << 2.0 << 2.0;
    // The ratio is 2.0, but without resize it stops at 1.0. The row before allows 2.0 because
    // resize is on.
    QTest::newRow("never enlarged without resize")
        << 1920 << 1080 << QSizeF(3840, 2160) << false << 100.0 << 1.0 << 1.0;
    // With a real coordinate width the coordinate scale has its own ratio, 960 / 4000 = 0.24,
    // while the display scale still follows the frame.
    QTest::newRow("wide coordinate system") << 1920 << 1080 << QSizeF(960, 600) << false << 4000.0 << 0.5 << 0.24;
    // Only the coordinate scale is rounded to 0.3333; the display scale keeps its full precision.
    QTest::newRow("third is rounded to four decimals")
        << 300 << 300 << QSizeF(100, 100) << false << 100.0 << 1.0 / 3 << 0.3333;
    // A frame of 0x0 gives no ratio to compute, so both scales are 1.0 and no division by zero
    // takes place.
    QTest::newRow("unknown frame size") << 0 << 0 << QSizeF(960, 600) << true << 100.0 << 1.0 << 1.0;
}

void TestWebcamGlobal::displayAndCoordinateScalesFitTheViewArea()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSizeF, avail);
    QFETCH(bool, resize);
    QFETCH(qreal, coordWidth);
    QFETCH(qreal, display);
    QFETCH(qreal, coord);

    WebcamGlobal global;
    global.setPaused(true); // so that the setters below do not refit early
    global.setResize(resize);
    global.setCoordSystemWidth(coordWidth);
    global.setWidth(width);
    global.setHeight(height);
    // This call returns the fitted scale directly and works while paused. The comparison comes
    // before the refit, so it does not rely on displayScale.
    QCOMPARE(global.calcCoordSystemScale(avail.width(), avail.height()), display);
    // A paused object ignores the recalculation, so the pause has to end before the next two
    // calls.
    global.setPaused(false);
    // Passes the size of the view area; the scales themselves are worked out in the deferred part,
    // which the next line runs at once instead of waiting for its timer.
    global.calculateDisplayAndCoordSystemScale(avail.width(), avail.height());
    global._calculateDisplayAndCoordSystemScale();
    QCOMPARE(global.displayScale(), display);
    QCOMPARE(global.coordSystemScale(), coord);
    // The scaled width is cut to a whole pixel, as the cast repeats here.
    QCOMPARE(global.scaledWidth(), int(width * display));
}

void TestWebcamGlobal::scalesAreLeftAloneWhileTheViewAreaIsEmpty()
{
    WebcamGlobal global;
    global.setWidth(1920);
    global.setHeight(1080);
    // Read after the frame size has been set, since the setters may refit the scale themselves.
    const qreal coord = global.coordSystemScale();
    QSignalSpy coordSpy(&global, &WebcamGlobal::coordSystemScaleChanged);
    // An area of 0x0 occurs while the view has no size yet. A scale computed from it would be 0,
    // so the last usable scale has to stay and no signal may go out.
    global.calculateDisplayAndCoordSystemScale(0, 0);
    global._calculateDisplayAndCoordSystemScale();
    QVERIFY(global.coordSystemScale() > 0);
    QCOMPARE(global.coordSystemScale(), coord);
    QCOMPARE(coordSpy.count(), 0);
}

void TestWebcamGlobal::delayedRecalculationTakesTheLastSizeOnce()
{
    WebcamGlobal global;
    // The test stands in for the refit's timer.
    QList<int> delays;
    std::function<void()> refit;
    // Replaces the timer: the requested delay is noted and the refit is kept so that the test
    // decides when it fires.
    global.setRefitDeferral([&](int ms, const std::function<void()> &call) {
        delays << ms;
        refit = call;
    });
    global.setWidth(1000);
    global.setHeight(1000);
    QSignalSpy coordSpy(&global, &WebcamGlobal::coordSystemScaleChanged);
    // Three sizes arrive before the refit runs, as during the dragging of a window edge. They must
    // share one deferral of 1000 ms and change nothing yet.
    global.calculateDisplayAndCoordSystemScale(100, 100);
    global.calculateDisplayAndCoordSystemScale(200, 200);
    global.calculateDisplayAndCoordSystemScale(500, 500);
    QCOMPARE(coordSpy.count(), 0);
    QCOMPARE(delays, QList<int> { 1000 });
    // The callback is moved out before it is called, which leaves refit empty. The later check
    // that refit is still empty then shows that no new deferral was asked for.
    std::exchange(refit, {})();
    QCOMPARE(coordSpy.count(), 1);
    // The last size counts: 500 / 1000 = 0.5. The first one would have given 0.1.
    QCOMPARE(global.displayScale(), 0.5);
    QCOMPARE(delays.size(), 1);

    // While paused, a new size asks for no refit at all, and the scale keeps its old value.
    global.setPaused(true);
    global.calculateDisplayAndCoordSystemScale(1000, 1000);
    QCOMPARE(delays.size(), 1);
    QVERIFY(!refit);
    QCOMPARE(global.displayScale(), 0.5);
}

void TestWebcamGlobal::coordinateSystemReturnsTo100WhenTheCameraIndexChangesDisconnected()
{
    WebcamGlobal global;
    global.setCoordSystemWidth(4000);
    global.setCoordSystemHeight(3000);
    global.setConnected(true);
    // With a connected camera the new index leaves the coordinate system alone, so 4000 remains.
    global.setConnectedCamIndex(2);
    QCOMPARE(global.coordSystemWidth(), 4000.0);
    global.setConnected(false);
    QSignalSpy heightSpy(&global, &WebcamGlobal::coordSystemHeightChanged);
    // Without a connection the coordinate system of the former camera no longer applies, and both
    // sides go back to 100.
    global.setConnectedCamIndex(3);
    QCOMPARE(global.coordSystemWidth(), 100.0);
    QCOMPARE(global.coordSystemHeight(), 100.0);
    global.setConnectedCamIndex(4);
    QCOMPARE(heightSpy.count(), 2); // the height is written again even when it is 100
}

void TestWebcamGlobal::exportSizesAreBoundedAndFollowTheCropAspect_data()
{
    QTest::addColumn<int>("cropW");
    QTest::addColumn<int>("cropH");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("expected");

    // The height follows from the 3:2 crop: 1000 * 360 / 540 = 666.7, rounded up to 672, which is
    // 84 * 8. The width 1000 is already a multiple of 8.
    QTest::newRow("crop aspect, height rounded up to 8") << 540 << 360 << 1000 << QSize(1000, 672);
    // 100 is raised to the minimum 320, and the height follows from the raised width: 213.3
    // becomes 216.
    QTest::newRow("below the minimum width") << 540 << 360 << 100 << QSize(320, 216);
    QTest::newRow("width rounded up to 8") << 540 << 360 << 1001 << QSize(1008, 672);
    // The upper bound is 8184, or 1023 * 8. The height comes from the bounded width: 8184 * 2 / 3
    // = 5456.
    QTest::newRow("huge width stays encodable") << 540 << 360 << 1300000 << QSize(8184, 5456);
    // A width of 1920 would need a height of 192000, so the height is bounded to 8184 and the
    // width is derived back: 8184 * 10 / 1000 = 81.84 ends at 80. In this case the width may fall
    // below 320.
    QTest::newRow("tall crop bounds the height") << 10 << 1000 << 1920 << QSize(80, 8184);
    // The height would be 1920 * 10 / 1200000 = 0.016, so it is raised to 8 to keep the picture
    // from having no rows.
    QTest::newRow("very wide crop keeps a height") << 1200000 << 10 << 1920 << QSize(1920, 8);
    QTest::newRow("negative width") << 540 << 360 << -50 << QSize(320, 216);
}

void TestWebcamGlobal::exportSizesAreBoundedAndFollowTheCropAspect()
{
    QFETCH(int, cropW);
    QFETCH(int, cropH);
    QFETCH(int, width);
    QFETCH(QSize, expected);

    WebcamGlobal global;
    global.setCropAreaW(cropW);
    global.setCropAreaH(cropH);
    // The spies are created after the crop is set, because crop writes emit the same two signals.
    QSignalSpy exportSpy(&global, &WebcamGlobal::exportSizeChanged);
    QSignalSpy changedSpy(&global, &WebcamGlobal::changed);
    global.setExportSizeW(width);
    QCOMPARE(global.exportSize(), expected);
    QCOMPARE(exportSpy.count(), 1);
    QCOMPARE(changedSpy.count(), 1);

    // The height in the size is ignored and derived from the crop. The sequence export follows the
    // same rule as the single picture.
    global.setSequenceExportSize(QSize(width, 1));
    QCOMPARE(global.sequenceExportSize(), expected);
    // Writing a height alone derives it again from the stored width, so the size does not move.
    global.setSequenceExportSizeH(12345);
    QCOMPARE(global.sequenceExportSize(), expected);
    QCOMPARE(global.exportSizeFor(QSize(width, 0)), expected);
    // Checks that a picture of this size can really be allocated. At 8184x5456 with 4 bytes per
    // pixel that is about 179 MB.
    QVERIFY(!QImage(expected, QImage::Format_ARGB32).isNull());
}

void TestWebcamGlobal::cropAreaScaleIgnoresAnEmptySource()
{
    WebcamGlobal global;
    // The scale is the crop side divided by the source side: 540 / 1080 and 360 / 720 both give
    // 0.5.
    global.updateCropAreaScale(1080, 720);
    QCOMPARE(global.cropAreaWScale(), 0.5);
    QCOMPARE(global.cropAreaHScale(), 0.5);
    QSignalSpy wSpy(&global, &WebcamGlobal::cropAreaScaleWChanged);
    // The sides are treated separately. A width of 0 is skipped without a signal and keeps 0.5,
    // while the height still updates to 360 / 360 = 1.0.
    global.updateCropAreaScale(0, 360);
    QCOMPARE(wSpy.count(), 0);
    QCOMPARE(global.cropAreaWScale(), 0.5);
    QCOMPARE(global.cropAreaHScale(), 1.0);
}

// ---- colour tools ---------------------------------------------------------------------

void TestWebcamGlobal::colourNamesGiveTheirHue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("hue");
    // The accepted notations lead to the same hue scale of 0 to 359, with red at 0, green at 120
    // and blue at 240.
    QTest::newRow("hash form") << "#ff0000" << 0;
    QTest::newRow("bare six digits") << "00ff00" << 120;
    QTest::newRow("0x form") << "0x0000ff" << 240;
    // Grey has no hue, and QColor reports -1 for it. The lightness is returned in its place, and
    // 0x80 is 128.
    QTest::newRow("grey gives its lightness") << "#808080" << 128;
    // Text that is no colour falls back to blue, so the caller still gets a usable number.
    QTest::newRow("no colour reads as blue") << "nonsense" << 240;
    QTest::newRow("short hash form") << "#0f0" << 120;
    QTest::newRow("bare three digits") << "f00" << 0;
    QTest::newRow("colour name") << "green" << 120;
}

void TestWebcamGlobal::colourNamesGiveTheirHue()
{
    QFETCH(QString, name);
    QFETCH(int, hue);
    WebcamGlobal global;
    QCOMPARE(global.colorNameToHue(name), hue);
}

void TestWebcamGlobal::colourConversionsGiveTheExpectedColours()
{
    WebcamGlobal global;
    // 128 is the neutral point of both chroma channels, so the result is a grey equal to the luma.
    QCOMPARE(global.yCbCrToRgb(128, 128, 128), QColor(0x80, 0x80, 0x80));
    // Checks the bounds of the channels. Red would be 255 + 1.402 * 127 = 433 and stops at 255;
    // green comes to about 208 and blue to 255 - 1.772 * 128 = 28.
    QCOMPARE(global.yCbCrToRgb(255, 0, 255), QColor(255, 208, 28));
    // The fourth argument does not make the result transparent.
    QCOMPARE(global.yCbCrToRgb(0, 128, 128, 0.2).alpha(), 255);

    // The shift is a fraction of the colour circle: half a turn takes red from 0 to 180 degrees,
    // which is cyan. A shift of 2.0 ends at 0 again.
    QCOMPARE(global.hueShift(QColor(Qt::red), 0.5).rgb(), QColor(Qt::cyan).rgb());
    QCOMPARE(global.hueShift(QColor(Qt::red), 2.0).hslHue(), 0);
    // The alpha of 10 is not carried over; the shifted colour is opaque.
    QCOMPARE(global.hueShift(QColor(255, 0, 0, 10), 0.0).alpha(), 255);
    QCOMPARE(global.saturationShift(QColor(Qt::red), -1.0).hslSaturation(), 0);

    QCOMPARE(global.lighterColor(QColor(100, 100, 100), 1.0).rgb(), QColor(100, 100, 100).rgb());
    QVERIFY(global.lighterColor(QColor(100, 100, 100), 1.5).lightness() > 100);
    // The lightness is held at 250, so even white with a factor of 1.0 comes out slightly darker.
    QCOMPARE(global.lighterColor(QColor(Qt::white), 1.0).lightness(), 250);

    QCOMPARE(global.hsla(QColor(Qt::red)), (QVariantMap { { "hue", 0 }, { "saturation", 255 }, { "lightness", 128 } }));
    QCOMPARE(global.colorToRgb(QColor(1, 2, 3)), (QVariantMap { { "r", 1 }, { "g", 2 }, { "b", 3 } }));
    // 13 is the last blend mode. Indexes beyond either end read as no blending and do not run off
    // the list.
    QCOMPARE(global.getBlendName(14), QStringLiteral("No Blend"));
    QCOMPARE(global.getBlendName(-1), QStringLiteral("No Blend"));
    QCOMPARE(global.getBlendName(13), QStringLiteral("Xor"));
}

void TestWebcamGlobal::chromaKeyEditorsBoundTheirValuesAndMarkTheProjectChanged()
{
    WebcamGlobal global;
    // kill and feather are values of their own, while hue comes from the key colour, which starts
    // as green at 120.
    QCOMPARE(global.chromakeyColorValue().value("kill").toInt(), 80);
    QCOMPARE(global.chromakeyColorValue().value("feather").toInt(), 12);
    QCOMPARE(global.chromakeyColorValue().value("hue").toInt(), 120);

    SignalRecorder recorder(&global);
    // Both editors bound their input: 5000 becomes 1000 and -3 becomes 0. Each announces the value
    // map and the project change, but not the colour, which they do not touch.
    global.setChromakeyColorKill(5000);
    global.setChromakeyColorFeather(-3);
    QCOMPARE(global.chromakeyColorValue().value("kill").toInt(), 1000);
    QCOMPARE(global.chromakeyColorValue().value("feather").toInt(), 0);
    QCOMPARE(recorder.log.join(' '),
        QStringLiteral("chromakeyColorValueChanged changed chromakeyColorValueChanged changed"));

    recorder.log.clear();
    // Hues outside 0 to 359 are dropped and not wrapped around, so 360 does not become red.
    global.setChromakeyColorHue(360);
    global.setChromakeyColorHue(-1);
    QVERIFY(recorder.log.isEmpty());
    QCOMPARE(global.chromakeyColor(), QColor(Qt::green));

    global.setChromakeyColorHue(0);
    QCOMPARE(recorder.log.join(' '), QStringLiteral("chromakeyColorChanged chromakeyColorValueChanged changed"));
    // The map is compared with the stored colour and not with the number that was passed in,
    // because the conversion through HSL may move the values a little.
    const QColor key = global.chromakeyColor();
    QCOMPARE(global.chromakeyColorValue().value("hue").toInt(), key.hslHue());
    QCOMPARE(global.chromakeyColorValue().value("lightness").toInt(), key.lightness());

    // The lightness is bounded to 255, where a hue value out of range would have been dropped.
    global.setChromakeyColorLuma(400);
    QCOMPARE(global.chromakeyColor().lightness(), 255);

    global.setChromakeyColorByName(QStringLiteral("#ff0000"));
    QCOMPARE(global.chromakeyColor(), QColor(Qt::red));
    // The x of the point on the hue strip is the hue of the colour, so a marker drawn there
    // matches the stored key.
    global.setChromakeyColor(QColor(Qt::red));
    QCOMPARE(global.chromakeyColor().hslHue(), global.hueStripPoint(QColor(Qt::red)).x());
}

void TestWebcamGlobal::eyedropperPositionMovesTheMaskMarkerAndSetsVisibility_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("visible");
    // As with the mask tool, a coordinate of 0 counts as outside; here it is the y side that
    // decides.
    QTest::newRow("on the top edge") << QPoint(10, 0) << false;
    QTest::newRow("inside") << QPoint(10, 5) << true;
    QTest::newRow("outside") << QPoint(-500, 3) << false;
}

void TestWebcamGlobal::eyedropperPositionMovesTheMaskMarkerAndSetsVisibility()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, visible);
    WebcamGlobal global;
    SignalRecorder recorder(&global);
    // One write moves both markers. The mask position and its visibility are announced before the
    // eyedropper's own visibility, and the sequence is the same whether the point is inside or
    // not.
    global.setEyedropperPos(pos);
    QCOMPARE(global.maskToolPos(), pos);
    QCOMPARE(global.eyedropperVisible(), visible);
    QCOMPARE(global.maskToolVisible(), visible);
    QCOMPARE(recorder.log.join(' '),
        QStringLiteral("eyedropperPosChanged maskToolPosChanged maskToolVisibleChanged eyedropperVisibleChanged"));
}

// ---- video import and player state ---------------------------------------------------------

void TestWebcamGlobal::importFrameAmountCountsTheExactLength_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<qreal>("fps");
    QTest::addColumn<qint64>("amount");
    // 10.999 s * 12 = 131.988 frames, rounded to 132. Counting whole seconds would give 120 and
    // lose the last one.
    QTest::newRow("partial second counts its frames") << qint64(0) << qint64(10999) << 12.0 << qint64(132);
    QTest::newRow("range under a second") << qint64(10000) << qint64(10500) << 24.0 << qint64(12);
    // 2.9 s * 24 = 69.6 frames, which gives 70.
    QTest::newRow("2.9 s at 24 fps rounds up") << qint64(0) << qint64(2900) << 24.0 << qint64(70);
    QTest::newRow("whole seconds") << qint64(1000) << qint64(3000) << 25.0 << qint64(50);
    // The end is raised to the start, so the range is empty and the amount is 0 and not negative.
    QTest::newRow("end before start") << qint64(5000) << qint64(2000) << 12.0 << qint64(0);
    // 36000000 s * 60 gives 2160000000 frames, more than a signed 32-bit number holds
    // (2147483647), and the product in milliseconds is larger still. The whole computation has to
    // stay in 64 bits.
    QTest::newRow("long video does not overflow") << qint64(0) << qint64(36000000000) << 60.0 << qint64(2160000000);
}

void TestWebcamGlobal::importFrameAmountCountsTheExactLength()
{
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(qreal, fps);
    QFETCH(qint64, amount);
    WebcamGlobal global;
    global.setTimelineFps(fps);
    // The start is set before the end, because an end is checked against the start that is stored
    // at that moment.
    global.setImportVideoStart(start);
    global.setImportVideoEnd(end);
    QCOMPARE(global.importVideoFramesAmount(), amount);
}

// Russian has three forms: one for amounts ending in 1, one for endings 2 to 4, and one for the
// rest. Amounts whose last two digits are 11 to 14 belong to the last group, whatever their final
// digit.
void TestWebcamGlobal::frameWordFollowsTheRussianPluralRule_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    QTest::newRow("1") << qint64(1) << "frame" << QString::fromUtf8("кадр");
    QTest::newRow("21") << qint64(21) << "frame" << QString::fromUtf8("кадр");
    QTest::newRow("22") << qint64(22) << "frames" << QString::fromUtf8("кадра");
    // The trailing space is part of the contract. English uses the same word for both plural
    // forms, and a translator is looked up by source text, so the space keeps the two entries
    // apart.
    QTest::newRow("25") << qint64(25) << "frames " << QString::fromUtf8("кадров");
    QTest::newRow("0") << qint64(0) << "frames " << QString::fromUtf8("кадров");
    QTest::newRow("11") << qint64(11) << "frames " << QString::fromUtf8("кадров");
    QTest::newRow("12") << qint64(12) << "frames " << QString::fromUtf8("кадров");
    // The last two digits are 14, so the ending 4 does not select the second form. 101 ends in 01
    // and takes the singular.
    QTest::newRow("114") << qint64(114) << "frames " << QString::fromUtf8("кадров");
    QTest::newRow("101") << qint64(101) << "frame" << QString::fromUtf8("кадр");
}

void TestWebcamGlobal::frameWordFollowsTheRussianPluralRule()
{
    QFETCH(qint64, amount);
    QFETCH(QString, english);
    QFETCH(QString, russian);
    WebcamGlobal global;
    QSignalSpy wordSpy(&global, &WebcamGlobal::cadrWordChanged);
    // Sets the amount directly, so the word can be checked without building a matching time range.
    global._setImportVideoFramesAmount(amount);
    QCOMPARE(global.cadrWord(), english);
    QCOMPARE(wordSpy.count(), 1);

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translation/WebcamGlobal.ru_RU.qm")));
    QCoreApplication::installTranslator(&translator);
    // The word is chosen and translated when the amount is set, so the call has to be repeated
    // with the translator installed.
    global._setImportVideoFramesAmount(amount);
    QCoreApplication::removeTranslator(&translator);
    // The translator is already removed here. The Russian text can be read because the object
    // stored the word and does not translate it on reading.
    QCOMPARE(global.cadrWord(), russian);
}

void TestWebcamGlobal::resettingThePlayerKeepsOrClearsTheSource()
{
    WebcamGlobal global;
    global.setTimelineFps(10);
    global.setPlayerSource(QStringLiteral("file:///v.mp4"));
    global.setPlayerPlaying(true);
    global.setVideoExtractorOn(true);
    // 3 s at 10 frames per second are the 30 frames checked below.
    global.setImportVideoEnd(3000);
    QCOMPARE(global.importVideoFramesAmount(), qint64(30));

    // Called by name and without arguments, as QML would do, so the defaults apply: the source and
    // the playing state stay, the extractor is switched off and the import range is cleared, which
    // brings the frame amount to 0.
    QVERIFY(QMetaObject::invokeMethod(&global, "resetVideoPlayer"));
    QCOMPARE(global.playerSource(), QStringLiteral("file:///v.mp4"));
    QVERIFY(global.playerPlaying());
    QVERIFY(!global.videoExtractorOn());
    QCOMPARE(global.importVideoEnd(), qint64(0));
    QCOMPARE(global.importVideoFramesAmount(), qint64(0));

    global.setVideoExtractorOn(true);
    // Both arguments reversed: the source and the playing state are cleared, and the extractor
    // stays on.
    global.resetVideoPlayer(true, false);
    QVERIFY(global.playerSource().isEmpty());
    QVERIFY(!global.playerPlaying());
    QVERIFY(global.videoExtractorOn());
}

void TestWebcamGlobal::smallTextsForTheInterface()
{
    WebcamGlobal global;
    // An empty path stays empty. With a separator added it would become the root directory.
    QCOMPARE(global.ensureDirSeparator(QString()), QString());
    QCOMPARE(global.ensureDirSeparator(QStringLiteral("a")), QStringLiteral("a/"));
    QCOMPARE(global.ensureDirSeparator(QStringLiteral("a/")), QStringLiteral("a/"));
    // A trailing backslash is not accepted as a separator, so a slash is added after it.
    QCOMPARE(global.ensureDirSeparator(QStringLiteral("C:\\dir\\")), QStringLiteral("C:\\dir/"));
    // Fatal errors and warnings share one icon; an unknown kind such as -1 falls back to info.
    QCOMPARE(global.stringIconName(Nl::FatalError), QStringLiteral("warn"));
    QCOMPARE(global.stringIconName(Nl::Warning), QStringLiteral("warn"));
    QCOMPARE(global.stringIconName(Nl::Info), QStringLiteral("info"));
    QCOMPARE(global.stringIconName(-1), QStringLiteral("info"));
    QCOMPARE(global.videoExportPolicyIcon(Nl::ExportPolicyCropped), QStringLiteral("svgicons/cutframe.svg"));
    QCOMPARE(global.videoExportPolicyIcon(Nl::ExportPolicyFitByWidth), QStringLiteral("svgicons/width.svg"));
    QCOMPARE(global.videoExportPolicyIcon(Nl::ExportPolicyFitByHeight), QStringLiteral("svgicons/height.svg"));
    QCOMPARE(
        global.videoExportPolicyIcon(Nl::ExportPolicyCroppedAndResized), QStringLiteral("svgicons/cut-n-scale.svg"));
    // 3723000 ms are 3723 s, or 1 hour, 2 minutes and 3 seconds. The parts are joined with dots.
    QCOMPARE(global.millisecondsToHHMMSS(3723000), QStringLiteral("01.02.03"));
    QCOMPARE(global.timeStamp().size(), 12);
    // Rounds up to the next multiple of 8, the step also used for the export sizes.
    QCOMPARE(global.roundUp(9), 16);
}

// ---- background picture and maps ---------------------------------------------------------

void TestWebcamGlobal::aNewBackgroundPictureIsCopiedOnceAndNeverHidesBehindAnOldOne()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("bg"));
    QDir(dir.path()).mkpath(QStringLiteral("a"));
    QDir(dir.path()).mkpath(QStringLiteral("b"));
    // Two files with the same name in different folders and with different sizes, so that the test
    // can tell by the size which picture is behind a name.
    const QString first = dir.filePath(QStringLiteral("a/pic.png"));
    const QString second = dir.filePath(QStringLiteral("b/pic.png"));
    QImage(4, 4, QImage::Format_RGB32).save(first);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(second);

    // The folder is a global shared by the whole process, so it is pointed at the temporary
    // directory and put back at the end.
    const QString savedBg = projectBgDirPath;
    // The slash is needed because file names are appended to this path by plain concatenation.
    projectBgDirPath = dir.filePath(QStringLiteral("bg")) + QLatin1Char('/');
    WebcamGlobal global;
    SignalRecorder recorder(&global);

    global.setBackgroundImage(first);
    QCOMPARE(global.backgroundImage(), QStringLiteral("pic.png"));
    QCOMPARE(recorder.log.join(' '), QStringLiteral("backgroundImageChanged changed"));
    // The modification time serves as proof that the second call does not write the file again.
    const QDateTime copied = QFileInfo(projectBgDirPath + "pic.png").lastModified();

    global.setBackgroundImage(first); // the same picture again: no second copy
    QCOMPARE(global.backgroundImage(), QStringLiteral("pic.png"));
    QCOMPARE(QDir(projectBgDirPath).entryList(QDir::Files).size(), 1);
    QCOMPARE(QFileInfo(projectBgDirPath + "pic.png").lastModified(), copied);

    global.setBackgroundImage(second); // another picture with the same name
    // The name is taken by another picture, so the copy gets a numbered name. Overwriting pic.png
    // would change the picture of whoever still refers to it, and keeping the name would show the
    // old one.
    QCOMPARE(global.backgroundImage(), QStringLiteral("pic_1.png"));
    QCOMPARE(QImage(projectBgDirPath + "pic_1.png").size(), QSize(8, 8));
    QCOMPARE(QImage(projectBgDirPath + "pic.png").size(), QSize(4, 4));

    global.setBackgroundImage(QStringLiteral("pic.png")); // a name in the folder is taken as is
    QCOMPARE(global.backgroundImage(), QStringLiteral("pic.png"));
    global.setBackgroundImage(QString());
    QVERIFY(global.backgroundImage().isEmpty());

    recorder.log.clear();
    // Has to be announced before the call that causes it. The test would also fail if the warning
    // did not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot copy the background picture"));
    // When the copy fails, the property keeps its former value, here the empty one set just
    // before, and no signal is sent.
    global.setBackgroundImage(dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(global.backgroundImage().isEmpty());
    QVERIFY(recorder.log.isEmpty());
    projectBgDirPath = savedBg;
}

void TestWebcamGlobal::postProcessingAndWebpMapsKeepTheirRules()
{
    WebcamGlobal global;
    // The second argument is returned as long as the key is not set.
    QCOMPARE(global.getPostProcessSetting(QStringLiteral("contrast"), 7).toInt(), 7);
    QSignalSpy settingsSpy(&global, &WebcamGlobal::postProcessSettingsChanged);
    global.setPostProcessSetting(QStringLiteral("contrast"), 3);
    QVERIFY(global.hasPostProcessSettings());
    global.removePostProcessSetting(QStringLiteral("contrast"));
    QVERIFY(!global.hasPostProcessSettings());
    global.removePostProcessSetting(QStringLiteral("absent"));
    // One signal for the set and one for each removal. Removing a key that is not there also
    // emits.
    QCOMPARE(settingsSpy.count(), 3);

    const QVariantMap defaults = global.webpSettings();
    QCOMPARE(defaults.size(), 9);
    QCOMPARE(defaults.value(QStringLiteral("filterstrength")).toInt(), 60);
    SignalRecorder recorder(&global);
    global.setWebpSetting(QStringLiteral("quality"), 500);
    // An unknown key is not stored, yet it sends the same two signals as the valid key before it,
    // while the quality of 500 was bounded to 100.
    global.setWebpSetting(QStringLiteral("bogus"), 1);
    QCOMPARE(global.webpSettings().value(QStringLiteral("quality")).toInt(), 100);
    QVERIFY(!global.webpSettings().contains(QStringLiteral("bogus")));
    QCOMPARE(recorder.log.join(' '), QStringLiteral("webpSettingsChanged changed webpSettingsChanged changed"));

    recorder.log.clear();
    // The camera settings have no signal of their own in the log; only the project-wide changed
    // goes out.
    global.setCameraSettings({ { QStringLiteral("zoom"), 4 } });
    QCOMPARE(global.cameraSettings().value(QStringLiteral("zoom")).toInt(), 4);
    QCOMPARE(recorder.log.join(' '), QStringLiteral("changed"));
}

void TestWebcamGlobal::frameMetaPropertyReadsTextOrNothing()
{
    WebcamGlobal global;
    // An announced message is used up by one arrival, so each of the two failing lookups needs its
    // own announcement directly before it.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Requested property"));
    QVERIFY(global.frameMetaProperty(QString()).isEmpty());
    // A number is turned into text, but a list of values has no text form. That lookup gives an
    // empty string and a debug message.
    global.setFrameMeta({ { QStringLiteral("iso"), 400 }, { QStringLiteral("list"), QVariantList { 1, 2 } } });
    QCOMPARE(global.frameMetaProperty(QStringLiteral("iso")), QStringLiteral("400"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Cannot convert"));
    QVERIFY(global.frameMetaProperty(QStringLiteral("list")).isEmpty());
}

void TestWebcamGlobal::cacheWatchReportsGrowthAndStopsAfterNineQuietTicks()
{
    WebcamGlobal global;
    // A write that raises the percentage starts the watch; no separate start call is needed. The
    // ticks of its timer are then made by hand.
    global.setRamCacheUsedPercent(0.5);
    QVERIFY(global.cacheWatchRunning());
    global.cacheGrowthTick();
    QVERIFY(global.cachingRightNow());
    // The ticks compare thousandths rounded up: 0.5 is 500 and 0.5004 becomes 501. Cutting the
    // fraction would give 500 again, and this small growth would be missed.
    global.setRamCacheUsedPercent(0.5004);
    global.cacheGrowthTick();
    QVERIFY(global.cachingRightNow()); // 501 > 500
    // The first tick without growth ends the caching state at once, while the watch itself goes on
    // counting. This is quiet tick number one.
    global.cacheGrowthTick();
    QVERIFY(!global.cachingRightNow());

    // Growth in between starts the quiet count again.
    for (int i = 0; i < 7; ++i)
        global.cacheGrowthTick();
    // Eight quiet ticks have passed by now, one short of the limit. The growth has to clear them,
    // otherwise the next quiet tick would stop the watch.
    global.setRamCacheUsedPercent(0.6);
    global.cacheGrowthTick();
    for (int i = 0; i < 8; ++i)
        global.cacheGrowthTick();
    QVERIFY(global.cacheWatchRunning());
    // The ninth quiet tick in a row since the growth stops the watch.
    global.cacheGrowthTick();
    QVERIFY(!global.cacheWatchRunning());

    // A later run gets its full nine quiet ticks again.
    global.setRamCacheUsedPercent(0.7);
    // The new value restarted the watch. This tick sees the growth and the following one is quiet;
    // a count left over from the first run would stop the watch there.
    global.cacheGrowthTick();
    global.cacheGrowthTick();
    QVERIFY(global.cacheWatchRunning());
}

void TestWebcamGlobal::inactivityPausesAndResumesOnlyItsOwnPause()
{
    WebcamGlobal global;
    global.setConnected(true);
    // A limit of 5 keeps the number of ticks small. The count has to exceed the limit, so five
    // ticks leave the camera running.
    global.setInactivityMaximum(5);
    for (int tick = 0; tick < 5; ++tick)
        global.checkUserInactivity();
    QCOMPARE(global.inactivityElapsed(), 5);
    QVERIFY(!global.paused());
    QVERIFY(!global.userIsInactive());

    global.checkUserInactivity(); // the sixth tick
    QVERIFY(global.paused());
    // The inactive flag follows one tick after the pause. The table rows show that a write to
    // paused ends the inactive state, so the two are not expected together.
    global.checkUserInactivity();
    QVERIFY(global.userIsInactive());

    // Setting the count to 0 stands for user input. The next tick sees it and lifts the pause,
    // because the watch itself had set it.
    global.setInactivityElapsed(0); // the user acts
    global.checkUserInactivity();
    QVERIFY(!global.paused());
    QVERIFY(!global.userIsInactive());

    // A pause that a dialog made is not the watch's to undo.
    global.setPaused(true);
    global.checkUserInactivity();
    QVERIFY(global.paused());

    // Nor is one that followed the watch's own.
    global.setPaused(false);
    // Puts the count right at the limit, so a single tick is enough to bring the pause.
    global.setInactivityElapsed(5);
    global.checkUserInactivity();
    QVERIFY(global.paused());
    // The object is already paused, so the value does not change, but this write takes the pause
    // over from the watch. The tick after the next user input must therefore leave it in place.
    global.setPaused(true);
    global.setInactivityElapsed(0);
    global.checkUserInactivity();
    QVERIFY(global.paused());
}

// Creates the application object before the tests run; the translator and the event processing
// need one. The moc output is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestWebcamGlobal)
#include "tst_webcamglobal.moc"
