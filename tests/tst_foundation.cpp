/*
 * Pins down the ground the rest of the program stands on: enum numbering, locale and screen step
 * choice, derived constants, translations, the hand-over of pictures between threads, and logging
 * categories. Slots ending in _data fill tables, and Qt Test runs the slot of the same name once
 * for each row. The notifyers shared between threads are created before the first test and
 * destroyed after the last, and the threaded tests rely on the GUI thread's event loop to deliver
 * their announcements. The logging tests change the message handler and filter rules of the whole
 * process, so they put these back before they check the results.
 */
#include "base/baselog.h"
#include "base/globals.h"
#include "base/nl.h"
#include "base/notifyer.h"
#include "base/settingsstore.h"
#include "guides/guideslog.h"
#include "media/medialog.h"
#include "project/framesmodel.h"
#include "project/projectlog.h"
#include "shell/shelllog.h"
#include "shell/startup.h"
#include "state/statelog.h"
#include "state/videoeffects.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTranslator>

#include <atomic>
#include <functional>

using LoggingCategory = const QLoggingCategory &(*)();
// Lets a pointer to a category function travel through a QVariant, which is how addColumn and
// QFETCH carry table values. The macro has to stand outside any namespace, ahead of its first use.
Q_DECLARE_METATYPE(LoggingCategory)

namespace {

// A Qt message handler is a plain function with no place for state of its own, so the lines it
// catches are gathered here.
QStringList loggedLines;

// Puts the category in front of the text, as in "zv.project: Undo not allowed", so a test can tell
// which layer spoke.
void keepLine(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    loggedLines << QStringLiteral("%1: %2").arg(QString::fromLatin1(context.category), message);
}

// Runs the action with keepLine in place of the current handler and returns what was logged. The
// list has no lock, so the action has to log on the calling thread and be done when it returns.
QStringList linesLoggedBy(const std::function<void()> &action)
{
    loggedLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLine);
    action();
    // The earlier handler goes back in before anything is checked, so that Qt Test reports its own
    // messages again.
    qInstallMessageHandler(previous);
    return std::exchange(loggedLines, {});
}

} // namespace

class tst_Foundation : public QObject
{
    Q_OBJECT

private slots:
    // The thread tests connect to previewNotifyer and liveFrameNotifyer, so these have to exist
    // before any of them runs.
    void initTestCase() { createSharedNotifyers(); }
    void cleanupTestCase() { destroySharedNotifyers(); }

    void nlDeclaresThirtyNineEnums();
    void enumMembersCountFromZeroInOrder_data();
    void enumMembersCountFromZeroInOrder();
    void enumMemberNamesAreUniqueAcrossEnums();

    void localeChoice_data();
    void localeChoice();

    void dpiStep_data();
    void dpiStep();
    void splashExistsOnlyForTheFourSmallSteps_data();
    void splashExistsOnlyForTheFourSmallSteps();

    void derivedConstants();
    void translationContextsAreUniqueAndCompiled();
    void russianTranslatorsTranslateEachContextAndEnglishStaysSource();

    void notifyerIndexAlternatesStartingWithOne();
    void notifyerAnnouncementFromAnotherThreadArrivesQueuedWithItsIndex();
    void bufferHandOverBetweenThreadsSwapsWholePictures();
    void tryLockGivesUpAfterTheTimeoutWhenTheOtherSideHoldsTheBuffer();

    void eachLayerLogsInItsOwnCategoryQuietForDebugButNotForWarnings_data();
    void eachLayerLogsInItsOwnCategoryQuietForDebugButNotForWarnings();
    void layerDiagnosticsAreShownOnlyOnceTheirCategoryIsSwitchedOn_data();
    void layerDiagnosticsAreShownOnlyOnceTheirCategoryIsSwitchedOn();
};

// The table below has one row for each of the 39 enums. An enum added without a row would go
// unnoticed there, but it changes this count.
void tst_Foundation::nlDeclaresThirtyNineEnums()
{
    QCOMPARE(Nl::staticMetaObject.enumeratorCount(), 39);
}

// Each row lists an enum's members in the order of their numbers, the first being 0. A member put
// in the middle shifts the ones after it and fails the row; a new one at the end also needs its
// name added here.
void tst_Foundation::enumMembersCountFromZeroInOrder_data()
{
    QTest::addColumn<QByteArray>("enumName");
    QTest::addColumn<QStringList>("members");
    QTest::newRow("BufferPlayerMode") << QByteArray(
        "BufferPlayerMode") << QStringList { "FullScaleImage", "WaveformImage", "VectorscopeImage", "HistogramImage" };
    QTest::newRow("WebcamProperties") << QByteArray("WebcamProperties")
                                      << QStringList { "WebcamBrightness", "WebcamContrast", "WebcamSaturation",
                                             "WebcamHue", "WebcamGain", "WebcamExposure", "WebcamAutoExposure",
                                             "WebcamSharpness", "WebcamZoom", "WebcamFocus", "WebcamAutofocus" };
    QTest::newRow("ExportPolicy") << QByteArray("ExportPolicy")
                                  << QStringList { "ExportPolicyCropped", "ExportPolicyFitByWidth",
                                         "ExportPolicyFitByHeight", "ExportPolicyCroppedAndResized" };
    QTest::newRow("BlendType") << QByteArray("BlendType")
                               << QStringList { "NoBlend", "BlendDarken", "BlendMultiply", "BlendColorBurn",
                                      "BlendLighten", "BlendScreen", "BlendColorDodge", "BlendOverlay",
                                      "BlendSoftLight", "BlendHardLight", "BlendDifference", "BlendExclusion",
                                      "BlendPlus", "BlendXor" };
    QTest::newRow("CapturingDevice") << QByteArray("CapturingDevice")
                                     << QStringList { "NoCapturingDevice", "CapturingDeviceWebcam",
                                            "CapturingDeviceCanonEOS", "CapturingDeviceSony",
                                            "CapturingDeviceHDMITethering" };
    QTest::newRow("AfterConfirmAction") << QByteArray("AfterConfirmAction")
                                        << QStringList { "NoAfterConfirmAction", "QuitAfterConfirm",
                                               "OpenProjectAfterConfirm", "CreateProjectAfterConfirm" };
    QTest::newRow("UndoRedoTypes") << QByteArray("UndoRedoTypes")
                                   << QStringList { "ActionMove", "ActionInsert", "ActionRemove", "ActionModify",
                                          "NoUndoAction" };
    QTest::newRow("ImportTargets") << QByteArray("ImportTargets")
                                   << QStringList { "CapturedImages", "ReferenceImages", "CapturedAndReferenceImages",
                                          "NoTarget" };
    QTest::newRow("PrintTypes") << QByteArray("PrintTypes")
                                << QStringList { "PrintToPDF", "PrintToPrinter", "NoPrint" };
    QTest::newRow("OnOffState") << QByteArray("OnOffState") << QStringList { "Enable", "Disable" };
    QTest::newRow("NumericDirection") << QByteArray("NumericDirection") << QStringList { "Increase", "Decrease" };
    QTest::newRow("Orientation") << QByteArray("Orientation") << QStringList { "Vertical", "Horizontal" };
    QTest::newRow("ButtonToggleTypes") << QByteArray("ButtonToggleTypes")
                                       << QStringList { "NoToggle", "ToggleAsButton", "ToggleAsTab" };
    QTest::newRow("AppTabs") << QByteArray("AppTabs")
                             << QStringList { "CaptureTab", "TimingTab", "VideoTab", "DocsTab" };
    QTest::newRow("AbstractDirections") << QByteArray("AbstractDirections")
                                        << QStringList { "Forward", "Backward", "NoDirection" };
    QTest::newRow("StackDirections") << QByteArray("StackDirections")
                                     << QStringList { "NoStack", "StackFuture", "StackPast" };
    QTest::newRow("FlipFlopTypes") << QByteArray("FlipFlopTypes")
                                   << QStringList { "FadeFlipFlop", "FlashFlipFlop", "NoFlipFlop" };
    // The idle state is not zero in this enum: RenderVideo is 0 and NoJob is 4, with
    // UpdateFromRAWs after it at 5. Code that tests for "no job" has to compare with the name.
    QTest::newRow("RobotJobTypes") << QByteArray("RobotJobTypes")
                                   << QStringList { "RenderVideo", "SplitVideo", "GenThumbnails", "ExportFrames",
                                          "NoJob", "UpdateFromRAWs" };
    QTest::newRow("UpdateRAWJobTypes") << QByteArray("UpdateRAWJobTypes")
                                       << QStringList { "UpdateRAWCurrentOnly", "UpdateRAWAll", "UpdateRAWInRange",
                                              "UpdateRAWNone" };
    QTest::newRow("TimelineInRangePosition") << QByteArray("TimelineInRangePosition")
                                             << QStringList { "FirstInRange", "LastInRange", "InRange", "NotInRange" };
    // Names are compared letter for letter, so ExecudablesFilter has to be spelled here just as
    // the enum spells it.
    QTest::newRow("FilesFilterTypes") << QByteArray("FilesFilterTypes")
                                      << QStringList { "ProjectFilesFilter", "NewProjectFilesFilter",
                                             "VideoFilesFilter", "ImageFilesFilter", "IccProfilesFilter",
                                             "ExecudablesFilter", "ExpoImagesFilter" };
    QTest::newRow("MessageTypes") << QByteArray("MessageTypes")
                                  << QStringList { "FatalError", "Error", "Warning", "Info" };
    QTest::newRow("MessageSources") << QByteArray("MessageSources")
                                    << QStringList { "CommonMessage", "CameraMessage", "RobotMessage", "FileMessage",
                                           "ZeitRafferMessage", "VideoPlayerMessage" };
    // FileIsOk is 0, so the outcomes that are not a success have the numbers from 1 up.
    QTest::newRow("OpenFileEvents") << QByteArray("OpenFileEvents")
                                    << QStringList { "FileIsOk", "FilePathEmpty", "FileDoesntExists",
                                           "FileAlreadyOpened", "FileXMLunparseble", "FileSelectionCanceled",
                                           "NotZorvaneFile", "LegacyFile" };
    QTest::newRow("AdditionalWindows") << QByteArray("AdditionalWindows")
                                       << QStringList { "PreviewWindow", "HelpWindow", "VideoPlayerWindow",
                                              "LightboxWindow", "VideoVillageWindow", "Oscilloscope" };
    QTest::newRow("LightboxMode") << QByteArray("LightboxMode")
                                  << QStringList { "LightboxModeColor", "LightboxModePicture" };
    QTest::newRow("RenderPositions") << QByteArray("RenderPositions")
                                     << QStringList { "OnTop", "OnRight", "OnBottom", "OnLeft" };
    QTest::newRow("SaveMode") << QByteArray("SaveMode")
                              << QStringList { "SaveProjectAs", "SaveProject", "SaveProjectAndCleanup",
                                     "SaveProjectXMLonly", "NewProject" };
    QTest::newRow("ActTypes") << QByteArray("ActTypes")
                              << QStringList { "ActNoAction", "ActDelete", "ActClearCaptured", "ActClearReference",
                                     "ActClearFrameContents", "ActSelect", "ActDeselect", "ActDismiss",
                                     "ActDuplicateAndMoveFrames", "ActDuplicateFrames", "ActMoveFrames", "ActSetGUID",
                                     "ActSetMirrored", "ActUnsetMirrored", "ActSearchStaticness",
                                     "ActSearchHiddenFrames", "ActCheckImageMissing", "ActInsert", "ActHideFrames" };
    // With 24 members the numbers run from FrameIndex at 0 to BackgroundFull at 23.
    QTest::newRow("VeltoRoles") << QByteArray("VeltoRoles")
                                << QStringList { "FrameIndex", "KudaGUID", "KudaNextGUID", "KudaPrevGUID", "UndoAction",
                                       "Ingroup", "CapFull", "CapTIFF", "CapRAW", "CapTumb", "RefFull", "RefTumb",
                                       "StaticState", "PhaseNumber", "GUID", "NextGUID", "PrevGUID", "GotCapImage",
                                       "GotRefImage", "Mirrored", "CapFullMissing", "RefFullMissing", "Hidden",
                                       "BackgroundFull" };
    QTest::newRow("FrameWrappers") << QByteArray("FrameWrappers")
                                   << QStringList { "NoFrameWrapper", "StaticFrameWrapper", "FileInfoFrameWrapper" };
    QTest::newRow("RunningOS") << QByteArray("RunningOS") << QStringList { "WindowsOS", "LinuxOS", "MacOS" };
    QTest::newRow("RangePositions") << QByteArray("RangePositions")
                                    << QStringList { "ReachedStart", "ReachedEnd", "ReachedRangeStart",
                                           "ReachedRangeEnd", "UndefinedPosition" };
    QTest::newRow("FeaturesList") << QByteArray(
        "FeaturesList") << QStringList { "CameraCapture", "CameraConnect", "ZeitRafferEnable", "ProjectAccess" };
    // As with the jobs, idle comes last: ONoOperation is 5, while 0 stands for OCopyFrames.
    QTest::newRow("CurrentThreadOperations") << QByteArray("CurrentThreadOperations")
                                             << QStringList { "OCopyFrames", "OAddFrames", "OCopyFramesOnSaveAs",
                                                    "OCleanupProject", "OMakeExpolist", "ONoOperation" };
    QTest::newRow("ExportPicFormats") << QByteArray(
        "ExportPicFormats") << QStringList { "ExportPNG", "ExportJPG", "ExportTIFF", "ExportWEBP", "ExportBMP" };
    QTest::newRow("CaptureMode") << QByteArray("CaptureMode")
                                 << QStringList { "CaptureModeNone", "CaptureModeAppend", "CaptureModeReplace" };
    QTest::newRow("PostProcessingTypes") << QByteArray(
        "PostProcessingTypes") << QStringList { "NoProcessing", "RealtimeProcessing", "NonRealtimeProcessing" };
    QTest::newRow("ScalePolicy") << QByteArray("ScalePolicy")
                                 << QStringList { "ScaleToFit", "ScaleByWidth", "ScaleByHeight" };
}

void tst_Foundation::enumMembersCountFromZeroInOrder()
{
    QFETCH(QByteArray, enumName);
    QFETCH(QStringList, members);
    const int index = Nl::staticMetaObject.indexOfEnumerator(enumName.constData());
    // An unknown name gives the index -1, which must not be passed on to enumerator().
    QVERIFY2(index >= 0, enumName.constData());
    const QMetaEnum metaEnum = Nl::staticMetaObject.enumerator(index);
    // Comparing the counts first catches a member missing from the row; the loop below runs over
    // the row and would not see it.
    QCOMPARE(metaEnum.keyCount(), members.size());
    for (int i = 0; i < members.size(); ++i) {
        QCOMPARE(QString::fromLatin1(metaEnum.key(i)), members.at(i));
        // The value has to equal the position, so an explicit number or a second name for an
        // existing value fails here.
        QCOMPARE(metaEnum.value(i), i);
    }
}

// One set spans the enums, so a name used in two of them is found at its second appearance. The
// names have to differ because members are written without their enum, as in Nl::NoJob.
void tst_Foundation::enumMemberNamesAreUniqueAcrossEnums()
{
    QSet<QByteArray> seen;
    for (int e = 0; e < Nl::staticMetaObject.enumeratorCount(); ++e) {
        const QMetaEnum metaEnum = Nl::staticMetaObject.enumerator(e);
        for (int k = 0; k < metaEnum.keyCount(); ++k) {
            const QByteArray key = metaEnum.key(k);
            QVERIFY2(!seen.contains(key), key.constData());
            seen.insert(key);
        }
    }
}

// A stored choice counts when it is one of the two languages offered, en_US or ru_RU; in the other
// rows the system's locale is returned as it is, even when it is neither, such as fr_FR.
void tst_Foundation::localeChoice_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected");
    // An invalid QVariant stands for a setting that was not stored.
    QTest::newRow("no setting on a Russian system") << "ru_RU" << QVariant() << "ru_RU";
    QTest::newRow("English chosen on a Russian system") << "ru_RU" << QVariant("en_US") << "en_US";
    QTest::newRow("Russian chosen on an English system") << "en_US" << QVariant("ru_RU") << "ru_RU";
    QTest::newRow("another locale falls back") << "ru_RU" << QVariant("de_DE") << "ru_RU";
    QTest::newRow("empty text falls back") << "en_GB" << QVariant("") << "en_GB";
    // The stored value need not be text: a number must lead to the fallback as well, not to a
    // locale made from its digits.
    QTest::newRow("a number falls back") << "fr_FR" << QVariant(5) << "fr_FR";
}

// The system locale and the stored value are both passed in, so the result does not depend on the
// machine or its settings.
void tst_Foundation::localeChoice()
{
    QFETCH(QString, system);
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    QCOMPARE(SettingsStore::chooseLocaleName(system, stored), expected);
}

// The step is not simply the dpi rounded to a known number: 120 gives 144, 144 gives 192 and 240
// gives 480, while 96 stays 96.
void tst_Foundation::dpiStep_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("step");
    QTest::newRow("96") << 96.0 << 96;
    // Below the lowest step the result stays at 96.
    QTest::newRow("below 96") << 72.0 << 96;
    QTest::newRow("120") << 120.0 << 144;
    QTest::newRow("144") << 144.0 << 192;
    QTest::newRow("192") << 192.0 << 288;
    QTest::newRow("240") << 240.0 << 480;
    // The rows for 240 and 300 both end at 480, the largest step expected here.
    QTest::newRow("300") << 300.0 << 480;
    // v = 109.0... lies just above 96 and below 120.
    QTest::newRow("102.5") << 102.5 << 96;
    QTest::newRow("108") << 108.0 << 120;
}

void tst_Foundation::dpiStep()
{
    QFETCH(double, dpi);
    QFETCH(int, step);
    QCOMPARE(Nl::dpiBucketFor(dpi), step);
}

// The path is built the same way for a step without a picture: 288 gives a name ending in
// splash_288.png, although no such image is in the resources. A caller therefore has to be ready
// for an image that does not load.
void tst_Foundation::splashExistsOnlyForTheFourSmallSteps_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("exists");
    for (int step : { 96, 120, 144, 192 })
        QTest::addRow("%d", step) << step << QStringLiteral(":/images/dravik/splash_%1.png").arg(step) << true;
    for (int step : { 240, 288, 384, 480 })
        QTest::addRow("%d", step) << step << QStringLiteral(":/images/dravik/splash_%1.png").arg(step) << false;
}

void tst_Foundation::splashExistsOnlyForTheFourSmallSteps()
{
    QFETCH(int, step);
    QFETCH(QString, path);
    QFETCH(bool, exists);
    QCOMPARE(Startup::splashPath(step), path);
    // QImage is null when the resource is missing or cannot be decoded, so a damaged picture fails
    // the rows of the four small steps too.
    QCOMPARE(QImage(path).isNull(), !exists);
}

// Compares constants that are put together from others with their written-out results, so a change
// in one of the parts shows up here.
void tst_Foundation::derivedConstants()
{
    QCOMPARE(versionTitle, QStringLiteral("Zorvane Dravik 3.9.7.0"));
    QVERIFY(versionSuffix.isEmpty());
    QCOMPARE(settingsApplicationName, QStringLiteral("Zorvane Dravik"));
    QCOMPARE(CAPTURE_CACHE_MAX, 155520000LL);
    QCOMPARE(RAM_CACHE_MAX, 870912000LL);
    // The order matters, since the pairs are reached by index; the first two entries are equal on
    // purpose of this table, so index 1 gives 13 and 11 just as index 0 does.
    const std::pair<int, int> expectedFonts[] = { { 13, 11 }, { 13, 11 }, { 14, 12 }, { 18, 16 }, { 21, 19 },
        { 26, 24 }, { 31, 29 }, { 41, 38 }, { 51, 47 } };
    for (int i = 0; i < 9; ++i)
        QCOMPARE(fontSizePairs[i], expectedFonts[i]);
    // The tails start with a space and end with two semicolons, the separator Qt's file dialogs
    // use between filters. A label can thus be put in front and several filters joined without
    // further punctuation.
    QCOMPARE(projectFilterTail, QStringLiteral(" (*.zvpx *.zvp);;"));
    QCOMPARE(newProjectFilterTail, QStringLiteral(" (*.zvpx);;"));
    QCOMPARE(videoFilterTail, QStringLiteral(" ( *.avi *.ogg *.ogv *.webm *.mp4 *.mpeg *.mov *.wmv *.mp4 *.mkv);;"));
    QCOMPARE(imageImportFilterTail, QStringLiteral(" ( *.png *.jpg *.jpeg *.webp *.crw *.cr2 *.jfif);;"));
    QCOMPARE(htmlFilterTail, QStringLiteral(" (*.HTML);;"));
    QCOMPARE(metaFileFilter, QStringLiteral("*.meta"));
    // Two names for one format: code comparing with either has to get the same answer.
    QCOMPARE(VideoFormatWEBM, videoFormatWebmVp9);
    // An alpha of 0 makes the colour fully transparent.
    QCOMPARE(specialColor.alpha(), 0);
    // The prefix brings two slashes and the absolute path its own, which makes the three of a
    // local file URL.
    QCOMPARE(prfx + QStringLiteral("/home/a.png"), QStringLiteral("file:///home/a.png"));
}

void tst_Foundation::translationContextsAreUniqueAndCompiled()
{
    const QStringList &contexts = Startup::translationContexts();
    // A set drops duplicates, so a context listed twice makes it smaller than the list.
    QCOMPARE(QSet<QString>(contexts.begin(), contexts.end()).size(), contexts.size());
    QCOMPARE(contexts.first(), QStringLiteral("ZorvaneRoot"));
    // Every compiled translation is installed, and every context has one.
    QStringList compiled = QDir(QStringLiteral(":/translation")).entryList({ QStringLiteral("*.ru_RU.qm") });
    // The names are changed in place through the reference: MainWindow.ru_RU.qm becomes
    // MainWindow.
    for (QString &name : compiled)
        name.chop(int(qstrlen(".ru_RU.qm")));
    // A copy is sorted because the list's own order has a meaning: its first entry was checked
    // just above.
    QStringList sorted = contexts;
    sorted.sort();
    compiled.sort();
    // Equality works in both directions: a compiled file without a context fails, and so does a
    // context without a compiled file.
    QCOMPARE(sorted, compiled);
}

void tst_Foundation::russianTranslatorsTranslateEachContextAndEnglishStaysSource()
{
    const QList<QTranslator *> russian = Startup::installTranslators(qApp, QStringLiteral("ru_RU"));
    // One translator is expected for each context; a file that was left out would make the list
    // shorter.
    QCOMPARE(russian.size(), Startup::translationContexts().size());
    QCOMPARE(QCoreApplication::translate("MainWindow", "Webcam"), QStringLiteral("Веб-камера"));
    // The translators belong to the whole application while installed. They are taken out and
    // deleted here so that later tests meet the source texts again.
    for (QTranslator *translator : russian) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // With no translator left that knows the text, translate() hands back the source string.
    QCOMPARE(QCoreApplication::translate("MainWindow", "Webcam"), QStringLiteral("Webcam"));
}

// Uses a notifyer of its own, because the index depends on how many announcements the object has
// made before. Five calls give 1, 0, 1, 0, 1.
void tst_Foundation::notifyerIndexAlternatesStartingWithOne()
{
    Notifyer notifyer;
    QSignalSpy spy(&notifyer, &Notifyer::bufferAvail);
    for (int i = 0; i < 5; ++i)
        notifyer.notify();
    QList<int> indexes;
    for (const QList<QVariant> &args : spy)
        indexes << args.at(0).toInt();
    QCOMPARE(indexes, (QList<int> { 1, 0, 1, 0, 1 }));
}

// The expected indexes 1 and 0 need previewNotifyer to have made an even number of announcements
// so far. This test adds two and so leaves the alternation where it found it.
void tst_Foundation::notifyerAnnouncementFromAnotherThreadArrivesQueuedWithItsIndex()
{
    QList<int> received;
    QList<bool> onGuiThread;
    QObject receiver; // its destruction drops any announcement still queued
    // The receiver lives on the GUI thread, so a signal emitted by the producer is queued and the
    // lambda runs here. Connected without it, the lambda would run on the producer's thread and
    // fill the lists from there.
    connect(previewNotifyer, &Notifyer::bufferAvail, &receiver, [&](int indx) {
        received << indx;
        onGuiThread << (QThread::currentThread() == thread());
    });
    QThread *producer = QThread::create([] {
        previewNotifyer->notify();
        previewNotifyer->notify();
    });
    producer->start();
    // Waiting blocks the event loop, so both announcements are still queued when the thread has
    // ended; each must have kept its own index until then.
    QVERIFY(producer->wait(30000));
    delete producer;
    // This wait runs the event loop, which is what delivers the queued announcements.
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 30000);
    QCOMPARE(received, (QList<int> { 1, 0 }));
    QCOMPARE(onGuiThread, (QList<bool> { true, true }));
}

// The producer publishes numbered frames, each of its own size; the consumer
// swaps them out on the GUI thread (handing its previous picture back, as the
// scope player does). Every picture must arrive whole: its size matches the
// number painted into it, and the newest frame is seen at the end.
static QSize frameSizeFor(int number)
{
    // Frame 1 is 17 by 9 and frame 200 is 20 by 8. Neighbouring frames differ in both directions,
    // and as 7 and 5 share no factor a size comes back after 35 frames, so a picture paired with
    // the wrong number is likely to show.
    return QSize(16 + number % 7, 8 + number % 5);
}

void tst_Foundation::bufferHandOverBetweenThreadsSwapsWholePictures()
{
    // The number is painted into the red channel, so it must not go above 255. Counting starts at
    // 1, because 0 marks the initial buffer.
    constexpr int frames = 200;
    std::atomic<int> published { 0 };
    QThread *producer = QThread::create([&] {
        for (int i = 1; i <= frames; ++i) {
            QImage frame(frameSizeFor(i), QImage::Format_ARGB32);
            frame.fill(qRgba(i, 0, 0, 255));
            // A consumer held up on a loaded machine may keep the buffer past
            // the try-lock's wait: the frame waits for the next try.
            for (bool done = false; !done;) {
                // The lock lives for one pass of the inner loop. When it is not obtained, continue
                // ends the pass and the same frame is tried again, so no frame is dropped on this
                // side.
                BufferTryLocker lock(liveFrameMutex);
                if (!lock)
                    continue;
                // The consumer starts with a null picture and its first swap leaves that null in
                // the shared buffer, so the producer has to provide an image again.
                if (liveFrameImage.isNull())
                    liveFrameImage = QImage(frame.size(), QImage::Format_ARGB32);
                liveFrameSize = { frame.height(), frame.width() };
                // Swapping exchanges the pictures without copying pixels. Afterwards frame holds
                // the previous picture, so the size has to be read from it before this line.
                liveFrameImage.swap(frame);
                ++published;
                done = true;
            }
            // Announced after the lock is gone, so the consumer does not wake up to a buffer still
            // held by the announcement itself.
            liveFrameNotifyer->notify();
            // Paced as a camera's frames come, so that the consumer's swaps
            // fall between them; nothing waits on it.
            QThread::usleep(200);
        }
    });

    // This counter and the next are touched on the GUI thread alone and need no atomic, unlike
    // published, which the producer writes.
    int taken = 0;
    int newest = 0;
    QImage own;
    QObject receiver; // its destruction drops any announcement still queued
    connect(liveFrameNotifyer, &Notifyer::bufferAvail, &receiver, [&](int) {
        // The consumer gives up when the buffer is busy and waits for the next announcement. It
        // may therefore take fewer pictures than were published, which is why the end asks for
        // more than zero and not for 200.
        BufferTryLocker lock(liveFrameMutex);
        if (!lock)
            return;
        own.swap(liveFrameImage);
        const int number = qRed(own.pixel(0, 0));
        if (number == 0)
            return; // the initial 10 x 10 buffer
        QCOMPARE(own.size(), frameSizeFor(number));
        // The first pixel gave the number and the last has to carry the same one, so a picture
        // mixed from two frames does not pass.
        QCOMPARE(qRed(own.pixel(own.width() - 1, own.height() - 1)), number);
        // With several announcements queued, a swap can bring back the picture handed in just
        // before, so numbers may go down. After 7 and then 6 the newest stays 7.
        newest = qMax(newest, number);
        ++taken;
    });
    producer->start();
    // Polled through the event loop and not with wait(), so that announcements are delivered while
    // the producer is still publishing; the swaps of both sides then really overlap.
    QTRY_VERIFY_WITH_TIMEOUT(producer->isFinished(), 60000);
    // Delivers what was queued between the last poll and the end of the thread.
    QCoreApplication::processEvents();
    delete producer;
    QCOMPARE(published.load(), frames);
    QVERIFY(taken > 0);
    QTRY_COMPARE_WITH_TIMEOUT(newest, frames, 30000);
}

void tst_Foundation::tryLockGivesUpAfterTheTimeoutWhenTheOtherSideHoldsTheBuffer()
{
    // The first semaphore tells the test that the mutex is taken, the second tells the holder to
    // let go. Without the first, the test could try the lock before the holder had it.
    QSemaphore holding;
    QSemaphore release;
    QThread *holder = QThread::create([&] {
        // The mutex is held by another thread, as it would be in the program, and released when
        // this locker goes out of scope after release.acquire() returns.
        QMutexLocker locker(&previewMutex);
        holding.release();
        release.acquire();
    });
    holder->start();
    QVERIFY(holding.tryAcquire(1, 30000));

    // Only a lower bound: a loaded machine makes the wait longer, never shorter.
    QElapsedTimer timer;
    timer.start();
    {
        BufferTryLocker lock(previewMutex);
        QVERIFY(!lock);
    }
    // The 5 ms allow for the rounding of timers, which could make a full wait look slightly short.
    QVERIFY(timer.elapsed() >= bufferLockTimeoutMs - 5);

    release.release();
    // Once the thread has ended, its locker has released the mutex, so the next attempt cannot
    // meet it still locked.
    QVERIFY(holder->wait(30000));
    delete holder;
    // The same kind of lock now succeeds, which shows that the earlier refusal came from the
    // holder and that the failed attempt left the mutex usable.
    BufferTryLocker lock(previewMutex);
    QVERIFY(bool(lock));
}

// The rows hold the category functions and not the categories, so each is asked for when its row
// runs. The names are the ones used in filter rules.
void tst_Foundation::eachLayerLogsInItsOwnCategoryQuietForDebugButNotForWarnings_data()
{
    QTest::addColumn<LoggingCategory>("category");
    QTest::addColumn<QString>("name");
    QTest::newRow("base") << LoggingCategory(lcBase) << "zv.base";
    QTest::newRow("state") << LoggingCategory(lcState) << "zv.state";
    QTest::newRow("guides") << LoggingCategory(lcGuides) << "zv.guides";
    QTest::newRow("project") << LoggingCategory(lcProject) << "zv.project";
    QTest::newRow("media") << LoggingCategory(lcMedia) << "zv.media";
    QTest::newRow("shell") << LoggingCategory(lcShell) << "zv.shell";
}

void tst_Foundation::eachLayerLogsInItsOwnCategoryQuietForDebugButNotForWarnings()
{
    QFETCH(LoggingCategory, category);
    QFETCH(QString, name);
    // The environment variable takes precedence over rules set in code, so neither the quiet
    // default nor the switching could be relied on.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QSKIP("QT_LOGGING_RULES decides what is shown");
    QCOMPARE(QString::fromLatin1(category().categoryName()), name);
    QVERIFY(!category().isDebugEnabled());
    QVERIFY(!category().isInfoEnabled());
    QVERIFY(category().isWarningEnabled());
    QVERIFY(category().isCriticalEnabled());

    QLoggingCategory::setFilterRules(name + QStringLiteral(".debug=true"));
    // The answer is kept and the rules are put back before it is checked. A failing QVERIFY leaves
    // the function at once and would hand the changed rules on to the tests after it.
    const bool switchedOn = category().isDebugEnabled();
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(switchedOn);
    // Confirms that taking the rule away brings the quiet default back.
    QVERIFY(!category().isDebugEnabled());
}

// Each action drives one layer into a message that it logs for diagnosis, and the row names the
// category and the text expected from it.
void tst_Foundation::layerDiagnosticsAreShownOnlyOnceTheirCategoryIsSwitchedOn_data()
{
    QTest::addColumn<std::function<void()>>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    // The quotes belong to the expected line: QDebug puts them around a QString, while the plain
    // literals of the other two rows come out without them.
    QTest::newRow("base") << std::function<void()>([] {
        Nl::makeResult(QStringLiteral("Could not open codec"), false);
    }) << "zv.base"
                          << "\"Could not open codec\"";
    QTest::newRow("state") << std::function<void()>([] {
        VideoEffects::parseAndApplySingleVideoEffect(
            { { QStringLiteral("filter"), QStringLiteral("ab=x=1") } }, {}, {});
    }) << "zv.state"
                           << "Video filter name is empty. Cannot continue";
    // A new model has no step to undo, so the call reports that and changes nothing a later row
    // could notice.
    QTest::newRow("project") << std::function<void()>([] { FramesModel().undo(); }) << "zv.project"
                             << "Undo not allowed";
}

void tst_Foundation::layerDiagnosticsAreShownOnlyOnceTheirCategoryIsSwitchedOn()
{
    QFETCH(std::function<void()>, action);
    QFETCH(QString, name);
    QFETCH(QString, line);
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QSKIP("QT_LOGGING_RULES decides what is shown");
    // The handler keeps lines of every category, so the empty list also means that the action made
    // no other layer speak.
    QCOMPARE(linesLoggedBy(action), QStringList());

    QLoggingCategory::setFilterRules(name + QStringLiteral(".debug=true"));
    // The action runs a second time here, so whatever is added to the table has to give the same
    // message when repeated.
    const QStringList shown = linesLoggedBy(action);
    QLoggingCategory::setFilterRules(QString());
    // Asks for the line among those shown, so further messages of the same category are allowed.
    // For the project row it is "zv.project: Undo not allowed".
    QVERIFY2(shown.contains(name + QStringLiteral(": ") + line), qPrintable(shown.join('\n')));
}

QTEST_MAIN(tst_Foundation)
#include "tst_foundation.moc"
