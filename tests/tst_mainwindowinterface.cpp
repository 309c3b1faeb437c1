// The main window as QML sees it: every property with its type, access and
// change signal, every signal, slot and invokable with its argument names and
// the shorter forms its default arguments give, and the enums. The interface
// files call these by name, so a renamed argument or a lost default breaks
// them silently; the tables below are the contract. The last tests check the
// members that only relay or store what other parts of the program do.
#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/framesmodel.h"
#include "project/projectsession.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QFile>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

enum class Kind { Signal, Slot, Method };

// A row of the method table. Rows may stop after the names, in which case no argument has a
// default and no shorter form may exist.
struct MethodRow
{
    Kind kind;
    // The return type spelled as the meta-object spells it, with "void" for methods that return
    // nothing.
    const char *result;
    // The full form: every argument.
    const char *signature;
    // The argument names in order; "*" where the name is free.
    QStringList names;
    // How many trailing arguments have defaults.
    int defaults = 0;
};

// A row of the property table. The name is also the tag of the test row, and through it the key
// for the lookup, so it must match the property letter for letter.
struct PropertyRow
{
    const char *name;
    const char *type;
    // Compared in both directions: a property marked false fails the test if it gains a setter.
    bool writable;
    // The full normalized signature of the signal with its argument types and no spaces, as in
    // projPathChanged(bool). Several properties may share one signal, as docsFile and docsDir do.
    const char *notify;
};

const QList<PropertyRow> &propertyRows()
{
    // Built on the first call and kept until the program ends, so callers can hold the returned
    // reference. The rows keep bare pointers, which is fine because they point to string literals.
    static const QList<PropertyRow> rows = {
        // Window and interface state
        { "isFullscreen", "bool", false, "isFullscreenChanged()" },
        { "windowSize", "QSize", false, "windowSizeChanged()" },
        { "globalFonColor", "QColor", false, "globalFonColorChanged()" },
        { "prevWndwVisible", "bool", true, "prevWndwVisibleChanged()" },
        { "helpWndwVisible", "bool", true, "helpWndwVisibleChanged()" },
        { "lightboxWndwVisible", "bool", true, "lightboxWndwVisibleChanged()" },
        { "videoPlayerWndwVisible", "bool", true, "videoPlayerWndwVisibleChanged()" },
        { "videoVillageWndwVisible", "bool", true, "videoVillageWndwVisibleChanged()" },
        { "oscilloscopeWndwVisible", "bool", true, "oscilloscopeWndwVisibleChanged()" },
        { "openPrevWndwOnStart", "bool", true, "openPrevWndwOnStartChanged()" },
        { "openLightboxWndwOnStart", "bool", true, "openLightboxWndwOnStartChanged()" },
        { "openOscilloscopyWndwOnStart", "bool", true, "openOscilloscopyWndwOnStartChanged()" },
        { "openVillageWndwOnStart", "bool", true, "openVillageWndwOnStartChanged()" },
        { "lightboxMode", "int", true, "lightboxModeChanged()" },
        { "lightboxColor", "QColor", true, "lightboxColorChanged()" },
        { "qmlDialogUrl", "QString", true, "qmlDialogUrlChanged()" },
        { "qmlDialogVisible", "bool", false, "qmlDialogVisibleChanged()" },
        { "allowQuietExit", "bool", true, "allowQuietExitChanged()" },
        { "timelineH", "int", true, "timelineHChanged()" },
        { "maskToolSize", "int", true, "maskToolSizeChanged()" },
        { "currentCapturingDeviceType", "QString", false, "currentCapturingDeviceTypeChanged()" },
        // Preferences
        { "localeName", "QString", true, "localeNameChanged()" },
        // Project, folders and autosave
        { "projectLoaded", "bool", false, "projLoadedChanged()" },
        { "legacyProject", "bool", false, "legacyProjectChanged()" },
        { "currentThreadOperation", "int", false, "currentThreadOperationChanged()" },
        { "projName", "QString", false, "projNameChanged()" },
        { "projPath", "QString", false, "projPathChanged(bool)" },
        { "projDirPath", "QString", false, "projDirPathChanged()" },
        { "projContntDirPath", "QString", false, "projContntDirPathChanged()" },
        { "capFullDirPath", "QString", false, "capFullDirPathChanged()" },
        { "capTumbDirPath", "QString", false, "capTumbDirPathChanged()" },
        { "refFullDirPath", "QString", false, "refFullDirPathChanged()" },
        { "refTumbDirPath", "QString", false, "refTumbDirPathChanged()" },
        { "videoDirPath", "QString", false, "videoDirPathChanged()" },
        { "extractedDirPath", "QString", false, "extractedDirPathChanged()" },
        { "camPresetsFullDirPath", "QString", false, "projContntDirPathChanged()" },
        { "lastProjectsLimit", "int", false, "lastProjectsLimitChanged()" },
        { "performAutosave", "bool", true, "performAutosaveChanged()" },
        { "pauseAutosave", "bool", true, "pauseAutosaveChanged()" },
        { "autosaveDelay", "int", true, "autosaveDelayChanged()" },
        { "autosaveDelayMax", "int", false, "autosaveDelayMaxChanged()" },
        { "autosaveDelayMin", "int", false, "autosaveDelayMinChanged()" },
        { "printDialogOn", "int", false, "printDialogOnChanged()" },
        { "expolistPath", "QString", false, "expolistPathChanged()" },
        { "scaledThumbSize", "QSizeF", true, "scaledThumbSizeChanged()" },
        { "projectPresets", "QVariantList", false, "projectPresetsChanged()" },
        { "proportions", "QVariantList", false, "proportionsCountChanged()" },
        { "presetsWidths", "QVariantList", false, "presetsWidthsChanged()" },
        // Documentation, about and external editor
        { "docsFile", "QString", false, "docsDirChanged()" },
        { "docsDir", "QString", false, "docsDirChanged()" },
        { "docs", "QVariantList", false, "docsChanged()" },
        { "appInfo", "QVariantMap", false, "appInfoChanged()" },
        { "externalEditor", "QString", false, "externalEditorChanged()" },
        { "externalEditorName", "QString", false, "externalEditorNameChanged()" },
        // Capture device
        { "currentCapturingDevice", "int", true, "currentCapturingDeviceChanged()" },
        { "currentCapturingDeviceIcon", "QString", true, "currentCapturingDeviceIconChanged()" },
        { "currentDeviceType", "int", false, "currentDeviceTypeChanged()" },
        { "capturingDeviceObject", "QVariant", true, "capturingDeviceObjectChanged()" },
        { "cameraQML", "QVariant", true, "cameraQMLChanged()" },
        // Background jobs, progress and errors
        { "veltoRobotThreadStarted", "bool", false, "veltoRobotThreadStartedChanged()" },
        { "currentRobotJob", "int", false, "currentRobotJobChanged()" },
        { "videoRendered", "bool", true, "videoRenderedChanged()" },
        { "progressAction", "QString", true, "progressActionChanged()" },
        { "progressTotal", "int", true, "progressTotalChanged()" },
        { "progressCurrent", "int", true, "progressCurrentChanged()" },
        { "robotErrorCount", "int", true, "robotErrorCountChanged()" },
        { "errorString", "QString", true, "errorStringChanged()" },
    };
    return rows;
}

// Signatures must be written in normalized form, without spaces, const or references, because
// indexOfMethod() compares them as text.
const QList<MethodRow> &methodRows()
{
    // Short names keep each row on one line: S is a signal, L a slot and M an invokable method.
    const auto S = Kind::Signal;
    const auto L = Kind::Slot;
    const auto M = Kind::Method;
    static const QList<MethodRow> rows = {
        // Signals that announce events
        { S, "void", "confirmClose()", {} },
        { S, "void", "appendMessage(int,int,QString)", { "msgSender", "msgType", "msgText" } },
        { S, "void", "redrawWindow()", {} },
        { S, "void", "userIsActive()", {} },
        { S, "void", "connectModel()", {} },
        { S, "void", "disconnectModel()", {} },
        { S, "void", "startProjectLoad()", {} },
        { S, "void", "beginLoadProject()", {} },
        { S, "void", "showImportImagesDialog()", {} },
        { S, "void", "weHaveClipboardFrames()", {} },
        { S, "void", "stopRobot()", {} },
        { S, "void", "robotRenderThumbs(QStringList,WebcamGlobal*,FramesModel*,int,int)",
            { "list", "global", "kadry", "importTarget", "actionType" } },
        { S, "void", "robotUpdFromRAWs(QStringList,WebcamGlobal*,FramesModel*,int,int)",
            { "list", "global", "kadry", "importTarget", "actionType" } },
        { S, "void", "robotRenderVideo(WebcamGlobal*,FramesModel*)", { "global", "kadry" } },
        { S, "void", "robotImportVideo(WebcamGlobal*,FramesModel*)", { "global", "kadry" } },
        { S, "void", "robotExportFrames(WebcamGlobal*,FramesModel*)", { "global", "kadry" } },
        { S, "void", "showEula()", {} },
        // Window, interface state, preferences and secondary windows
        { L, "void", "setTitle()", {} },
        { M, "void", "normal()", {} },
        { M, "void", "fullscreen()", {} },
        { M, "void", "refresh()", {} },
        { M, "void", "repaintMe(QRect)", { "rect" } },
        { M, "int", "screenCount()", {} },
        { M, "int", "getFontsize()", {} },
        { M, "void", "setSpecialColor(QColor)", { "clr" } },
        { M, "void", "resetSpecialColor()", {} },
        { M, "void", "exportVideoPolicyDialog()", {} },
        { M, "void", "exportSequencePolicyDialog()", {} },
        { M, "QVariant", "getSetting(QString,QVariant)", { "param", "defval" } },
        { M, "void", "addSetting(QString,QVariant)", { "param", "value" } },
        { M, "void", "clearSetting(QString)", { "mykey" } },
        { M, "void", "clearSettings()", {} },
        { M, "void", "setGroupSetting(QString,QString,QVariant)", { "groupName", "mykey", "value" } },
        { M, "QVariantMap", "getGroupSetting(QString)", { "groupName" } },
        { M, "void", "clearGroupSetting(QString)", { "groupName" } },
        { M, "QString", "getSystemLocale()", {} },
        { M, "void", "subWindow(int)", { "windowtype" } },
        { L, "void", "quitApplication(bool)", { "force" }, 1 },
        { M, "void", "quit(bool)", { "force" }, 1 },
        { M, "void", "redrawing()", {} },
        // Files, paths and text utilities
        { M, "QVariantMap", "fileInfo(QString,bool)", { "path", "isImage" }, 1 },
        { M, "QVariantMap", "urlInfo(QString)", { "path" } },
        { M, "QVariantList", "listDir(QString,int)", { "path", "ftype" }, 1 },
        { M, "bool", "fileExists(QString)", { "path" } },
        // Also tells the caller whether the file went; the interface's file
        // list relies on that.
        { M, "bool", "deleteFile(QString)", { "path" } },
        { M, "QString", "openFileDialog(int)", { "filterType" }, 1 },
        { M, "void", "selectFolderDialog()", {} },
        { M, "QString", "importICC()", {} },
        { M, "void", "showInGraphicalShell(QString)", { "pathIn" } },
        { M, "bool", "openUrlExternally(QString)", { "str" } },
        { M, "void", "openInDefaultBrowser(QString)", { "path" } },
        { M, "QString", "buildImagePath(int,QString,bool)", { "type", "subpath", "noPrefix" }, 1 },
        { M, "QString", "buildMediaPath(QString)", { "path" } },
        { M, "QString", "cleanStr(QString,bool,bool)", { "str", "isFilename", "removeSeparators" }, 2 },
        { M, "bool", "strContains(QString,QString)", { "string", "subString" } },
        { M, "bool", "stringEndsWith(QString,QString)", { "str", "substr" } },
        { M, "QString", "formatNumber(int,int)", { "value", "size" }, 1 },
        { M, "QString", "formatSetOfNumbers(QVariantList,QString,int)", { "vlist", "separator", "size" } },
        { M, "QVariantMap", "getVideoDurationMs(QString)", { "videoFilePath" } },
        { M, "void", "playSound(int)", { "soundKey" } },
        // External editor and documentation
        { M, "void", "setExternalEditor()", {} },
        { M, "void", "setDefExternalEditor()", {} },
        { M, "void", "removeExternalEditor()", {} },
        { M, "void", "startWithExternalEditor(QString)", { "path" } },
        { M, "QString", "eulaText()", {} },
        // Project
        { M, "int", "projectFileOpen(QString)", { "path" }, 1 },
        { M, "int", "readProjectXmlFile()", {} },
        { L, "void", "projectSaved()", {} },
        { L, "void", "threadedOperationFinished()", {} },
        { M, "bool", "importFrames()", {} },
        { M, "bool", "printPDF(int)", { "pageSize" } },
        { M, "bool", "saveProjectXmlFile(int)", { "saveMode" } },
        { M, "bool", "saveFrame(FrameItem)", { "fr" } },
        { L, "void", "projectChanged()", {} },
        { M, "void", "closeProject()", {} },
        { M, "void", "stopLoadingProject()", {} },
        { M, "QString", "projectName(bool)", { "returnBaseName" }, 1 },
        { M, "QString", "projectBaseName()", {} },
        { M, "void", "changeScaledThumbSize(double)", { "coeff" } },
        { L, "bool", "setProjectDirPath(bool)", { "emitUpdateSignal" }, 1 },
        { M, "QVariantMap", "projectDirInfo(QString)", { "takeThisProjectPath" }, 1 },
        { M, "void", "renameProject(QString)", { "newName" } },
        { M, "void", "cleanExtractedDir()", {} },
        { M, "void", "cleanCacheDirs()", {} },
        // Capture device
        { L, "void", "updateCurrentCapturingDeviceIcon()", {} },
        { L, "void", "updateCurrentDeviceType()", {} },
        { L, "void", "cameraConnected()", {} },
        { M, "QString", "getIconByDeviceName(QString)", { "str" } },
        { M, "int", "getDeviceTypeByName(QString)", { "str" } },
        // Background jobs, import, progress and clipboard
        { M, "bool", "runVeltoRobot(int,QStringList,int)", { "jobtype", "list", "importTarget" }, 2 },
        { L, "void", "beginRobotJob(int,int)", { "jobtype", "importTarget" } },
        { L, "void", "breakVeltoRobot(QString)", { "retval" } },
        { L, "void", "stopVeltoRobot(QString,QStringList)", { "retval", "sl" }, 2 },
        { L, "void", "stop_VeltoRobot()", {} },
        { M, "void", "stopProgress()", {} },
        { L, "void", "increaseProgressCurrent()", {} },
        { L, "void", "setProgressCurrent(int)", { "*" } },
        { L, "void", "setProgressTotal(int)", { "*" } },
        { L, "void", "setProgressAction(QString)", { "*" } },
        { L, "void", "setErrorString(QString,int)", { "*", "errorLevel" }, 1 },
        { M, "void", "importVideo()", {} },
        { M, "void", "importPictures(int,bool)", { "importTarget", "filenameAsMask" }, 2 },
        { M, "void", "importClipboardFrames(int)", { "importTarget" } },
        { M, "void", "clearClipboardFrames()", {} },
        { M, "int", "countClipboardFrames()", {} },
        { M, "void", "updateRAWPreviews()", {} },
        { L, "void", "clipboardChanged()", {} },
    };
    return rows;
}

// The signature of the first argc arguments of a full signature.
QByteArray shortForm(const QByteArray &signature, int argc)
{
    const int open = signature.indexOf('(');
    // The length leaves out both brackets. For "fileInfo(QString,bool)" the bracket is at 8 and
    // the size is 22, so 12 characters from position 9 on are taken: "QString,bool". The split is
    // at each comma, so an argument type must not contain one itself.
    const QList<QByteArray> types = signature.mid(open + 1, signature.size() - open - 2).split(',');
    QByteArrayList kept;
    // The count must not exceed the number of types, since at() does not allow an index past the
    // end.
    for (int i = 0; i < argc; ++i)
        kept << types.at(i);
    // With one argument kept, "fileInfo(QString,bool)" becomes "fileInfo(QString)". With none kept
    // the join is empty and the result is "fileInfo()".
    return signature.left(open + 1) + kept.join(',') + ')';
}

int argumentCount(const QByteArray &signature)
{
    // The empty list needs its own case, because it has no comma, just like a list of one.
    // Otherwise commas plus one is the count: "quit(bool)" gives 1 and "listDir(QString,int)"
    // gives 2.
    return signature.endsWith("()") ? 0 : int(signature.count(',')) + 1;
}

QMetaMethod::MethodType methodType(Kind kind)
{
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // kind added later. Method leaves the switch and takes the return at the end.
    switch (kind) {
    case Kind::Signal:
        return QMetaMethod::Signal;
    case Kind::Slot:
        return QMetaMethod::Slot;
    case Kind::Method:
        break;
    }
    return QMetaMethod::Method;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, apart from the setup and cleanup
// slots, which it recognises by name. Later tests therefore see whatever state the earlier ones
// leave in the shared window.
class tst_MainWindowInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row added here. Both names must change together.
    void everyPropertyHasItsTypeAccessAndChangeSignal_data();
    void everyPropertyHasItsTypeAccessAndChangeSignal();
    void everyMethodHasItsKindResultArgumentNamesAndShortForms_data();
    void everyMethodHasItsKindResultArgumentNamesAndShortForms();
    void theEnumsHaveTheirMembersAndValues();

    void aJobIsAnnouncedAsItBeginsAndItsEndIsHandledOnce();
    void breakingAJobAsksTheWorkerToStop();
    void theExposureSheetCommandPublishesItsStateAndItsFile();
    void aConnectedPhotoCameraIsRememberedOthersAreNot_data();
    void aConnectedPhotoCameraIsRememberedOthersAreNot();
    void theCaptureObjectsAreStoredAndTheDeviceIsClassifiedAgain();
    void theApplicationInformationFollowsTheLanguage();
    void aFrameIsAddedOnlyToAFileBeingWritten();

private:
    // Created in initTestCase() and destroyed in cleanupTestCase(). Tests use it by reference and
    // never replace it.
    std::unique_ptr<MainWindow> m_window;
};

void tst_MainWindowInterface::initTestCase()
{
    Startup::registerQmlTypes();
    createSharedNotifyers();
    // The stored settings are emptied before the window exists, so that it is not built on values
    // left by an earlier run.
    SettingsStore().clearSettings();
    m_window = std::make_unique<MainWindow>(nullptr, QStringList { QStringLiteral("ZorvaneDravik") });
}

// Runs before every test and also before every data row, so a setting written for one row is gone
// when the next one starts.
void tst_MainWindowInterface::init()
{
    m_window->clearSettings();
}

void tst_MainWindowInterface::cleanupTestCase()
{
    // Destroys the window while the application object still exists and the test run is still
    // going on, not later with the test object.
    m_window.reset();
}

void tst_MainWindowInterface::everyPropertyHasItsTypeAccessAndChangeSignal_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QByteArray>("notify");
    // A guard for the table itself: a row lost while editing fails here instead of silently
    // dropping a check. Adding or removing a property row means changing this number too.
    QCOMPARE(propertyRows().size(), 67);
    for (const PropertyRow &row : propertyRows())
        QTest::newRow(row.name) << QByteArray(row.type) << row.writable << QByteArray(row.notify);
}

void tst_MainWindowInterface::everyPropertyHasItsTypeAccessAndChangeSignal()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, writable);
    QFETCH(QByteArray, notify);
    const QMetaObject *meta = m_window->metaObject();
    // The row's tag is the property name. The lookup gives -1 for an unknown name, and the check
    // after it stops the test before that index is used.
    const int index = meta->indexOfProperty(QTest::currentDataTag());
    QVERIFY2(index >= 0, "no such property");
    const QMetaProperty property = meta->property(index);
    QCOMPARE(QByteArray(property.typeName()), type);
    QCOMPARE(property.isWritable(), writable);
    // Checked first, so that a property without any change signal fails with a clear message and
    // not as a comparison with an empty signature.
    QVERIFY(property.hasNotifySignal());
    QCOMPARE(property.notifySignal().methodSignature(), notify);
}

void tst_MainWindowInterface::everyMethodHasItsKindResultArgumentNamesAndShortForms_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("defaults");
    // The tag is the full signature, so a failing row names the exact member. The kind travels as
    // an int, which test columns and QCOMPARE handle without any registration.
    for (const MethodRow &row : methodRows())
        QTest::newRow(row.signature) << int(methodType(row.kind)) << QByteArray(row.result) << QByteArray(row.signature)
                                     << row.names << row.defaults;
}

void tst_MainWindowInterface::everyMethodHasItsKindResultArgumentNamesAndShortForms()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, result);
    QFETCH(QByteArray, signature);
    QFETCH(QStringList, names);
    QFETCH(int, defaults);
    const QMetaObject *meta = m_window->metaObject();
    // Only the form with all its arguments is looked up here. moc lists every shorter form that a
    // default argument allows as a separate method, which the loop at the end relies on.
    const int index = meta->indexOfMethod(signature.constData());
    QVERIFY2(index >= 0, "no such member");
    const QMetaMethod method = meta->method(index);
    QCOMPARE(int(method.methodType()), kind);
    // QML needs public access to call a member. Signals pass as well, since Qt declares them
    // public.
    QCOMPARE(method.access(), QMetaMethod::Public);
    QCOMPARE(QByteArray(method.typeName()), result);
    const QByteArrayList actual = method.parameterNames();
    // Having equal sizes makes the indexing in the loop below valid for both lists.
    QCOMPARE(actual.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        // "*" accepts whatever name the declaration has, even an empty one, which is what the
        // meta-object gives for an unnamed argument. The argument itself must still be there.
        if (names.at(i) != QLatin1String("*"))
            QCOMPARE(QString::fromLatin1(actual.at(i)), names.at(i));
    }

    // QML calls the shorter forms: one per default, and none shorter.
    const int argc = argumentCount(signature);
    // Ties the row's names to its own signature, so a row edited in just one of the two places
    // fails.
    QCOMPARE(argc, names.size());
    // Drops trailing arguments one by one down to the empty list.
    // runVeltoRobot(int,QStringList,int) has two defaults, so the forms with two arguments and
    // with one must exist, and runVeltoRobot() must not. A member without arguments skips the
    // loop.
    for (int dropped = 1; dropped <= argc; ++dropped) {
        const QByteArray form = shortForm(signature, argc - dropped);
        const bool exists = meta->indexOfMethod(form.constData()) >= 0;
        // Both sides are compared, so a lost default and an extra one fail alike. A separate
        // overload with the shorter signature counts as existing too. The message is the form that
        // was looked up.
        QVERIFY2(exists == (dropped <= defaults), form.constData());
    }
}

void tst_MainWindowInterface::theEnumsHaveTheirMembersAndValues()
{
    const QList<QPair<const char *, QStringList>> enums = {
        { "ExportDialogs", { "ExportVideoDialog=0", "ExportSequenceDialog=1" } },
        { "EventSounds",
            { "EventSoundWarning=0", "EventSoundBigWarning=1", "EventSoundsNotify=2", "EventSoundsError=3",
                "EventSoundsAppear=4" } },
        { "ListFileTypes", { "ListVideoFiles=0", "ListImageFiles=1", "ListMetasFiles=2" } },
    };
    const QMetaObject *meta = m_window->metaObject();
    for (const auto &[name, members] : enums) {
        const int index = meta->indexOfEnumerator(name);
        QVERIFY2(index >= 0, name);
        const QMetaEnum e = meta->enumerator(index);
        QStringList actual;
        // Name and value go into one string, such as "ListImageFiles=1", so a renamed, renumbered,
        // added or reordered member shows up as a difference between the two lists.
        for (int k = 0; k < e.keyCount(); ++k)
            actual << QStringLiteral("%1=%2").arg(QString::fromLatin1(e.key(k))).arg(e.value(k));
        QCOMPARE(actual, members);
    }
}

void tst_MainWindowInterface::aJobIsAnnouncedAsItBeginsAndItsEndIsHandledOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindow &window = *m_window;
    window.setProjPath(dir.filePath(QStringLiteral("walk.zvpx")));
    window.setProjectLoaded(true);
    // The spies are in place before the job starts, so a signal sent during the call to
    // runVeltoRobot() is counted as well.
    QSignalSpy announced(&window, &MainWindow::robotRenderThumbs);
    QSignalSpy reattached(&window, &MainWindow::connectModel);

    QVERIFY(window.runVeltoRobot(Nl::GenThumbnails, {}, Nl::CapturedImages));
    // The macro keeps processing events while it waits, so that queued signals can be delivered.
    // It gives up after 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window.veltoRobotThreadStarted(), 30000);
    QCOMPARE(announced.size(), 1);
    const QList<QVariant> arguments = announced.constFirst();
    QCOMPARE(arguments.at(0).toStringList(), QStringList());
    // Pointers are compared, so the signal has to carry the window's own objects and not others of
    // the same type.
    QCOMPARE(arguments.at(1).value<WebcamGlobal *>(), window.webcamGlobal());
    QCOMPARE(arguments.at(2).value<FramesModel *>(), window.framesModel());
    // The signal ends with the import target and then the job type, the reverse of
    // runVeltoRobot(), which takes the job type first. Both are ints, so a mix-up would still
    // compile.
    QCOMPARE(arguments.at(3).toInt(), int(Nl::CapturedImages));
    QCOMPARE(arguments.at(4).toInt(), int(Nl::GenThumbnails));
    QCOMPARE(reattached.size(), 1);

    // The job has ended: a late completion changes nothing.
    window.stop_VeltoRobot();
    window.stopVeltoRobot(QStringLiteral("late.avi"));
    QCOMPARE(reattached.size(), 1);
    QCOMPARE(window.currentRobotJob(), int(Nl::NoJob));

    // Leaves no loaded project to the tests that follow, and does so before the temporary
    // directory is removed on return.
    window.closeProject();
}

void tst_MainWindowInterface::breakingAJobAsksTheWorkerToStop()
{
    // No job is started in this test: the request alone must send stopRobot. The count is read
    // right after the call, without waiting for events, so the signal has to be sent before the
    // call returns.
    QSignalSpy stop(m_window.get(), &MainWindow::stopRobot);
    m_window->breakVeltoRobot(QStringLiteral("2"));
    QCOMPARE(stop.size(), 1);
}

void tst_MainWindowInterface::theExposureSheetCommandPublishesItsStateAndItsFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindow &window = *m_window;
    window.framesModel()->appendFrame(QVariantMap { { "capFull", QStringLiteral("f0.png") } });
    QSignalSpy state(&window, &MainWindow::printDialogOnChanged);
    QSignalSpy path(&window, &MainWindow::expolistPathChanged);
    const QString target = dir.filePath(QStringLiteral("sheet.pdf"));
    // Starts at -1, a value that shows the chooser was never called, as distinct from a state of 0
    // or 1 read inside it.
    int stateWhileAsking = -1;
    // Takes the place of the file dialog, so the test needs no user. The lambda refers to local
    // variables, so it must not stay in the window after this function returns.
    window.setSaveFileChooser([&](const QString &, const QString &, const QStringList &, const QString &) {
        stateWhileAsking = window.printDialogOn();
        return target;
    });

    QVERIFY(window.printPDF(0));
    QCOMPARE(stateWhileAsking, 1);
    QCOMPARE(window.printDialogOn(), 0);
    // One change to 1 before the file name is asked for, and one back to 0 afterwards.
    QCOMPARE(state.size(), 2);
    QCOMPARE(window.expolistPath(), target);
    QCOMPARE(path.size(), 1);

    // Cancelled: the state returns, the last sheet stays.
    window.setSaveFileChooser(
        [](const QString &, const QString &, const QStringList &, const QString &) { return QString(); });
    QVERIFY(!window.printPDF(1));
    QCOMPARE(window.printDialogOn(), 0);
    QCOMPARE(window.expolistPath(), target);
    QCOMPARE(path.size(), 1);
    window.setSaveFileChooser({});
    // A frame left here would be written by the last test too, which expects exactly two in its
    // file.
    window.framesModel()->clear();
}

void tst_MainWindowInterface::aConnectedPhotoCameraIsRememberedOthersAreNot_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("connected");
    // The camera name is the same in every row, so the device kind and this flag alone decide
    // whether it is remembered.
    QTest::addColumn<QString>("remembered");
    QTest::newRow("photo camera") << int(Nl::CapturingDeviceCanonEOS) << true << QStringLiteral("EOS 90D");
    QTest::newRow("second photo camera kind") << int(Nl::CapturingDeviceSony) << true << QStringLiteral("EOS 90D");
    QTest::newRow("photo camera going away") << int(Nl::CapturingDeviceCanonEOS) << false << QString();
    QTest::newRow("webcam") << int(Nl::CapturingDeviceWebcam) << true << QString();
    QTest::newRow("capture dongle") << int(Nl::CapturingDeviceHDMITethering) << true << QString();
}

void tst_MainWindowInterface::aConnectedPhotoCameraIsRememberedOthersAreNot()
{
    QFETCH(int, device);
    QFETCH(bool, connected);
    QFETCH(QString, remembered);
    MainWindow &window = *m_window;
    WebcamGlobal *global = window.webcamGlobal();
    const int previousDevice = window.currentCapturingDevice();
    // Every row starts from the same device. The connected flag is set while the webcam is
    // current, and the setting is cleared after that, so nothing stored during the preparation can
    // pass for the result.
    window.setCurrentCapturingDevice(Nl::CapturingDeviceWebcam);
    global->setConnected(connected);
    window.clearSetting(QStringLiteral("camera"));
    window.setCurrentCapturingDevice(device);
    global->setCameraName(QStringLiteral("EOS 90D"));
    // Sent by hand because the flag was set earlier, before the device and the camera name were in
    // place. This is the moment at which the window has to look at all three together.
    emit global->connectedChanged();
    // The default is an empty string, so a setting that was never written compares equal to the
    // empty value of the rows that expect nothing.
    QCOMPARE(window.getSetting(QStringLiteral("camera"), QString()).toString(), remembered);

    global->setConnected(false);
    global->setCameraName(QString());
    window.setCurrentCapturingDevice(previousDevice);
}

void tst_MainWindowInterface::theCaptureObjectsAreStoredAndTheDeviceIsClassifiedAgain()
{
    MainWindow &window = *m_window;
    QObject device;
    QObject connector;
    QSignalSpy deviceSpy(&window, &MainWindow::capturingDeviceObjectChanged);
    QSignalSpy connectorSpy(&window, &MainWindow::cameraQMLChanged);
    // Watching starts before the camera name is set, so a signal caused by the name counts as
    // well. That is why the check below asks for at least one and not for exactly one.
    QSignalSpy classified(&window, &MainWindow::currentDeviceTypeChanged);
    window.webcamGlobal()->setCameraName(QStringLiteral("HD60 S"));

    window.setCapturingDeviceObject(QVariant::fromValue(&device));
    QCOMPARE(window.capturingDeviceObject().value<QObject *>(), &device);
    QCOMPARE(deviceSpy.size(), 1);
    QVERIFY(classified.size() >= 1);
    QCOMPARE(window.currentDeviceType(), int(Nl::CapturingDeviceHDMITethering));

    window.setCameraQML(QVariant::fromValue(&connector));
    QCOMPARE(window.cameraQML().value<QObject *>(), &connector);
    QCOMPARE(connectorSpy.size(), 1);

    // The scene recreates its camera window: the stored one is gone.
    {
        // Made on the heap so that it can be deleted while the window still stores it.
        auto *camera = new QObject;
        window.setCapturingDeviceObject(QVariant::fromValue(camera));
        delete camera;
    }
    // A bare pointer kept in a QVariant would still hold the old address. Null comes back only if
    // the window keeps track of the object's end.
    QCOMPARE(window.capturingDeviceObject().value<QObject *>(), nullptr);

    // The stored objects are local variables of this test, so the window must let go of them
    // before they are destroyed on return.
    window.setCapturingDeviceObject({});
    window.setCameraQML({});
    window.webcamGlobal()->setCameraName(QString());
}

void tst_MainWindowInterface::theApplicationInformationFollowsTheLanguage()
{
    MainWindow &window = *m_window;
    const QString previous = window.localeName();
    QSignalSpy spy(&window, &MainWindow::appInfoChanged);
    // Picks a language other than the current one, so the call is a real change: from "ru_RU" it
    // goes to "en_US", and from anything else to "ru_RU".
    window.setLocaleName(previous == QLatin1String("ru_RU") ? QStringLiteral("en_US") : QStringLiteral("ru_RU"));
    QVERIFY(spy.size() >= 1);
    window.setLocaleName(previous);
}

void tst_MainWindowInterface::aFrameIsAddedOnlyToAFileBeingWritten()
{
    // Declared before the file, so it is destroyed after it: the file is closed by the time the
    // directory is removed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindow &window = *m_window;
    const QString path = dir.filePath(QStringLiteral("walk.zvpx"));
    window.setProjPath(path);
    window.setProjectLoaded(true);
    for (const QString &name : { QStringLiteral("f0.png"), QStringLiteral("f1.png") })
        window.framesModel()->appendFrame(QVariantMap { { "capFull", name } });

    QVERIFY(window.saveProjectXmlFile(Nl::SaveProjectXMLonly));
    // The save goes through a queue, so a true result does not yet mean that the file is complete.
    // Reading it without this wait could find it missing or half written.
    window.projectSession()->saveQueue().waitForIdle();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The space after the name limits the count to opening tags with attributes. A closing tag or
    // a longer name such as "<Frames" does not match.
    QCOMPARE(file.readAll().count("<Frame "), 2);

    // Outside a save there is no file to add to.
    FrameItem frame;
    frame.setCapFull(QStringLiteral("f2.png"));
    // The same window has just saved successfully, so the refusal comes from there being no save
    // in progress and not from a missing project.
    QVERIFY(!window.saveFrame(frame));
    window.closeProject();
    window.framesModel()->clear();
}

// Supplies main() with an application object and runs the slots. The moc output is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_MainWindowInterface)
#include "tst_mainwindowinterface.moc"
