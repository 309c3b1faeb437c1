/*
 * The constants are inline variables, so the source files that include them share one object for
 * each, while the names declared extern get their storage in globals.cpp. Several constants are
 * built from earlier ones, so their order matters: the title from the names and version numbers,
 * the dialog filters from the suffixes, the cache limits from one budget. The picture buffers
 * stand next to their mutexes, and BufferTryLocker takes such a mutex for the length of a scope.
 * It can fail, so its result has to be tested before the buffer is touched. The notifier pointers
 * stay null until createSharedNotifyers() runs.
 */
#pragma once

// Program-wide constants, the few run-time variables and the shared picture
// buffers through which the capture thread hands live frames and scope
// pictures to the interface.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QMutex>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <atomic>
#include <utility>

// A forward declaration is enough for the pointers below; code that calls or deletes a Notifyer
// must include its header.
class Notifyer;

// ---- Identity -------------------------------------------------------------
inline constexpr int versionMajor = 3;
inline constexpr int versionMinor = 9;
inline constexpr int versionBugfix = 7;
inline constexpr int buildNumber = 0;
inline const QString organizationName = QStringLiteral("Norlet Labs LTD");
inline const QString productName = QStringLiteral("Zorvane");
inline const QString appType = QStringLiteral("Dravik");
// Built from the two constants above, which must stay defined before it.
inline const QString settingsApplicationName = productName + QLatin1Char(' ') + appType;
inline const QString versionSuffix;
// The first arg() fills %1 and %2 in one pass; each later call replaces the lowest marker still
// left, so the calls must keep the order of the numbers. With the constants above the version part
// reads 3.9.7.0.
inline const QString versionTitle = QStringLiteral("%1 %2 %3.%4.%5.%6")
                                        .arg(productName, appType)
                                        .arg(versionMajor)
                                        .arg(versionMinor)
                                        .arg(versionBugfix)
                                        .arg(buildNumber);
inline const QStringList supportedLocales = { QStringLiteral("ru_RU"), QStringLiteral("en_US") };
inline const QString makerWebSite = QStringLiteral("https://zorvane.example.org");
inline const QString makerDomain1 = QStringLiteral("zorvane.example.org");
inline const QString makerDomain2 = QStringLiteral("norletlabs.example.org");

// ---- Project file XML names -----------------------------------------------
inline const QString projectRootElementName = QStringLiteral("ZorvaneProject");
inline const QString legacyRootElementName = QStringLiteral("Project");
inline const QString versionElementName = QStringLiteral("Version");
inline const QString majorAttrName = QStringLiteral("major");
inline const QString minorAttrName = QStringLiteral("minor");
inline const QString bugfxAttrName = QStringLiteral("bugfx");
inline const QString develAttrName = QStringLiteral("devel");
inline const QString projectInfoElementName = QStringLiteral("ProjectInfo");
inline const QString filtersElementName = QStringLiteral("Filters");
inline const QString renderVideoSettingsElementName = QStringLiteral("RenderVideoSettings");
inline const QString frameSettingsElementName = QStringLiteral("FrameSettings");
inline const QString animationSettingsElementName = QStringLiteral("AnimationSettings");
inline const QString backgroundSettingsElementName = QStringLiteral("BackgroundSettings");
inline const QString videoEffectsElementName = QStringLiteral("VideoEffects");
inline const QString frameElementName = QStringLiteral("Frame");
inline const QString pathElementName = QStringLiteral("Path");
inline const QString videoTestName = QStringLiteral("videotest");

// ---- Folder names, name parts and file names ------------------------------
inline const QString contentDirSuffix = QStringLiteral("_files");
inline const QString capturedDirName = QStringLiteral("cap");
inline const QString refernceDirName = QStringLiteral("ref");
inline const QString backgroundDirName = QStringLiteral("bg");
inline const QString thumbsDirName = QStringLiteral("tmb");
inline const QString tiffDirName = QStringLiteral("tiff");
inline const QString tiffExt = QStringLiteral("tiff");
inline const QString rawDirName = QStringLiteral("raw");
inline const QString metaDirName = QStringLiteral("meta");
inline const QString presetsDirName = QStringLiteral("presets");
inline const QString vectorDirName = QStringLiteral("vector");
inline const QString videoDirName = QStringLiteral("video");
inline const QString tmpDirName = QStringLiteral("tmp");
inline const QString cacheDirName = QStringLiteral("cache");
inline const QString extractedDirName = QStringLiteral("extracted");
inline const QString miniSuffix = QStringLiteral("_mini_");
inline const QString normSuffix = QStringLiteral("_norm_");
inline const QString sessionLogName = QStringLiteral("session.log");
inline const QString userDocsName = QStringLiteral("userdocs");
inline const QString emptyFrameImage = QStringLiteral("images/empty_96.png");
inline const QString framePrefix = QStringLiteral("frame");
inline const QString underscore = QStringLiteral("_");
inline const QString dirSeparator = QStringLiteral("/");
// With an absolute Linux path ("/home/..."), prfx + path is a valid URL.
inline const QString prfx = QStringLiteral("file://");

// ---- Suffixes, suffix lists and file-dialog filter tails --------------------
inline const QString projectFileExt = QStringLiteral("zvpx");
inline const QString legacyProjectFileExt = QStringLiteral("zvp");
inline const QString metaFileExt = QStringLiteral("meta");
inline const QString metaFileFilter = QStringLiteral("*.") + metaFileExt;
inline const QString pdfExt = QStringLiteral("pdf");
inline const QString cleanupImageFileFilter = QStringLiteral("*.png *.jpg *.bmp");
// The leading space belongs to the text, so code that splits the list at spaces gets an empty
// first part unless it skips empty ones.
inline const QString imageFileFilter = QStringLiteral(" *.png *.jpg *.jpeg *.webp *.crw *.cr2 *.jfif");
inline const QString exportImageFileFilter = QStringLiteral("*.png *.jpg *.webp *.tiff");
inline const QString videoFileFilter = QStringLiteral(" *.avi *.ogg *.ogv *.webm *.mp4 *.mpeg *.mov *.wmv *.mp4 *.mkv");
inline const QString iccFileFilter = QStringLiteral("*.icc *.icm");
// Gives " (*.zvpx *.zvp);;". A description goes in front, and ";;" is what Qt file dialogs expect
// between two filters, so tails built this way can be followed directly by the next entry.
inline const QString projectFilterTail
    = QStringLiteral(" (*.") + projectFileExt + QStringLiteral(" *.") + legacyProjectFileExt + QStringLiteral(");;");
// Gives " (*.zvpx);;", without the legacy suffix that projectFilterTail also accepts.
inline const QString newProjectFilterTail = QStringLiteral(" (*.") + projectFileExt + QStringLiteral(");;");
inline const QString videoFilterTail = QStringLiteral(" (") + videoFileFilter + QStringLiteral(");;");
inline const QString mp3FilterTail = QStringLiteral(" (*.mp3);;");
inline const QString pdfFilterTail = QStringLiteral(" (*.") + pdfExt + QStringLiteral(");;");
inline const QString htmlFilterTail = QStringLiteral(" (*.HTML);;");
inline const QString exportImageFilterTail = QStringLiteral(" (") + exportImageFileFilter + QStringLiteral(");;");
inline const QString imageImportFilterTail = QStringLiteral(" (") + imageFileFilter + QStringLiteral(");;");
inline const QString iccFilterTail = QStringLiteral(" (") + iccFileFilter + QStringLiteral(");;");

// ---- Render format ids ------------------------------------------------------
inline const QString VideoFormatMPEG4 = QStringLiteral("avi");
// Copies the text "avi" from the constant above, which must therefore stay defined first.
inline const QString defaultVideoFormat = VideoFormatMPEG4;
inline const QString videoFormatMjpg = QStringLiteral("mjpg");
inline const QString VideoFormatOGV = QStringLiteral("ogv");
inline const QString VideoFormatRAW = QStringLiteral("raw");
inline const QString VideoFormatWEBM = QStringLiteral("webm");
inline const QString videoFormatWebmVp9 = QStringLiteral("webm");
inline const QString VideoFormatAPNG = QStringLiteral("apng");
inline const QString VideoFormatWEBP = QStringLiteral("webp");
inline const QString VideoFormatMKV = QStringLiteral("mkv");

// ---- Settings keys and groups -----------------------------------------------
inline const QString LastProjectsKey = QStringLiteral("lastprojects");
// Settings are found by these texts, so changing one leaves a value saved under the old text
// unread.
inline const QString lastProjDirPathKey = QStringLiteral("lastprojdirpath");
inline const QString lastBackgroundDirKey = QStringLiteral("lastbackgrounddir");
inline const QString lastVideoDirKey = QStringLiteral("lastvideodir");
inline const QString lastIccPathKey = QStringLiteral("lasticcpath");
inline const QString lastCapImportImgDirKey = QStringLiteral("lastcapimportimgdir");
inline const QString lastRefImportImgDirKey = QStringLiteral("lastrefimportimgdir");
inline const QString lastPdfDirKey = QStringLiteral("lastpdfdir");
inline const QString BookmarksGroupKey = QStringLiteral("bookmarks");
inline const QString LanguageLocaleKey = QStringLiteral("localename");
inline const QString ExtEditorPathKey = QStringLiteral("exteditorpath");

// ---- Other texts --------------------------------------------------------------
inline const QString timeStampFormat = QStringLiteral("yyMMddhhmmss");
inline const QString defaultName = QStringLiteral("default");
inline const QString filterKeyPrefix = QStringLiteral("filter_");
inline const QString undoKey = QStringLiteral("undo");
inline const QString redoKey = QStringLiteral("redo");
inline const QString CanonCamImgQualityJPEG = QStringLiteral("JPEG");
inline const QString CanonCamImgQualityRAW = QStringLiteral("RAW");
inline const QString CanonCamImgQualityRAWJPEG = QStringLiteral("RAW+JPEG");
inline const QString defaultThumbExt = QStringLiteral("jpg");
inline const QString defaultFrameExt = QStringLiteral("png");

// ---- Colours -------------------------------------------------------------------
inline const QColor globalFonColor { QStringLiteral("#393939") };
inline const QColor GlobalDarkColor { QStringLiteral("#393939") };
inline const QColor GlobalDarkerColor { QStringLiteral("#333333") };
inline const QColor GlobalDarkestColor { QStringLiteral("#282828") };
inline const QColor GlobalButtonColor { QStringLiteral("#202020") };
inline const QColor activeColor { QStringLiteral("#FF9900") };
inline const QColor defaultGrayColor { QStringLiteral("#A0A0A0") };
// Black with alpha 0. It is still a valid QColor, so isValid() cannot be used to recognise it.
inline const QColor specialColor { Qt::transparent };
inline const QColor controlsTextColor { QStringLiteral("#999999") };
inline const QColor staticFrameColor { QStringLiteral("#1854dd") };
inline const QColor staticFrameColorLight { QStringLiteral("#2d7de7") };
inline const QColor LinkColor { QStringLiteral("#3396FF") };
inline const QColor LinkColor2 { QStringLiteral("#1372d7") };
inline const QColor LinkColor3 { QStringLiteral("#1854dd") };
inline const QColor NoteColor { QStringLiteral("#00b773") };

// ---- Sizes and memory budgets -------------------------------------------------
inline const QSize defaultWindowSize { 1024, 600 };
inline const QSize thumbSize { 90, 60 };
// 1,244,160,000. The LL suffix makes the whole product 64-bit; in plain int it would overflow as
// soon as the last factor reached 1036.
inline constexpr qint64 ramBudget = 1920LL * 1080 * 600;
// One eighth of the budget, 155,520,000.
inline constexpr qint64 CAPTURE_CACHE_MAX = ramBudget / 8;
inline constexpr qint64 RAM_CACHE_MAX = static_cast<qint64>(ramBudget * 0.7);
// (larger, smaller) font sizes by size step 0..8; steps 5..8 scale the pair (11, 10).
inline const std::array<std::pair<int, int>, 9> fontSizePairs = { {
    { 13, 11 },
    { 13, 11 },
    { 14, 12 },
    { 18, 16 },
    { 21, 19 },
    { int(11 * 2.4), int(10 * 2.4) },
    { int(11 * 2.9), int(10 * 2.9) },
    { int(11 * 3.8), int(10 * 3.8) },
    { int(11 * 4.7), int(10 * 4.7) },
} };

// ---- Numeric limits -------------------------------------------------------------
inline constexpr int MaxFrameWidth = 1200000;
// This limit and the next are independent, not a picture shape. A 16:9 frame that has to meet both
// is bound by the height: 280 lines need a width of about 498, well above 320.
inline constexpr int ExportVideoMinFrameWidth = 320;
inline constexpr int ExportVideoMinFrameHeight = 280;
// 540 x 360 has the same 3:2 shape as thumbSize, at six times its width and height.
inline constexpr int RAMdefFrameWidth = 540;
inline constexpr int RAMdefFrameHeight = 360;
inline constexpr int ExportJpegQuality = 80;
inline constexpr int thumbJpegQuality = 67;
// ImLightEq does not read this limit: its applyKeySettings() refuses a similarity of 0, and the
// picture is then not keyed.
inline constexpr int ChromaSimilarityMin = 0;
inline constexpr int ChromaSimilarityMax = 100;
// ImLightEq does not read this limit either, and its applyKeySettings() also accepts a blend of 0,
// which gives a hard edge.
inline constexpr int ChromaBlendMin = 1;
inline constexpr int ChromaBlendMax = 100;
inline constexpr double commonMinScaleFactor = 0.1;
inline constexpr int digitalExposureMin = 3;
inline constexpr int digitalExposureMax = 80;
// Has to stay between the two limits above; nothing here checks that at compile time.
inline constexpr int digitalExposureDef = 10;
inline constexpr double referenceImageScaleMin = 10.0;
inline constexpr double referenceImageScaleDef = 100.0;
inline constexpr double referenceImageScaleMax = 300.0;
inline constexpr int defPathSmooting = 300;
inline constexpr int DupliQuantityMin = 1;
inline constexpr int DupliQuantityMax = 9;
inline constexpr int DefaultAutosaveDelayMin = 3;
inline constexpr int DefaultAutosaveDelayMax = 60;
inline constexpr int startIndexMax = 30000;
// Both limits have eight decimal digits, so any number in the range prints with the same length.
// The range holds 90,000,000 values.
inline constexpr int frameGuidMin = 10000000;
inline constexpr int frameGuidMax = 99999999;
inline constexpr int undoLimit = 300;
// Independent of versionMajor although both are 3 now: raising the program's major version does
// not change this number.
inline constexpr int currentFormatMajor = 3;
inline constexpr int scopeFrameInterval = 4;
inline constexpr int DefaultPhase = 0;
inline constexpr int onionSkinFramesMax = 4;
inline constexpr int flipFlopPeriodMin = 500;
inline constexpr int flipFlopPeriodMax = 5000;
inline constexpr int encoderQmaxMax = 3;
inline constexpr int lastProjectsMax = 8;
// Readable files only. Symbolic links are left out, and so are hidden files, because QDir lists
// those only when QDir::Hidden is set.
inline constexpr QDir::Filters dirFilesFilter = QDir::Files | QDir::Readable | QDir::NoSymLinks | QDir::NoDotAndDotDot;
// The same filter with folders added. NoDotAndDotDot matters here: without it "." and ".." would
// be among the entries, and a recursive walk over the list would repeat a folder or climb out of
// it.
inline constexpr QDir::Filters dirAllFilter
    = QDir::Files | QDir::Dirs | QDir::Readable | QDir::NoSymLinks | QDir::NoDotAndDotDot;

// ---- Run-time variables -----------------------------------------------------------
// Interface scale, written once by the main window before any reader thread starts.
extern double dpiScale;
// Whether the RAM preview worker may use its disk cache (GUI thread writes, worker reads).
extern std::atomic<bool> useDiskCache;
// The open project's content folder (with a trailing "/") and its sub-folders.
extern QString projectContentDirPath;
// A plain QString with neither a mutex nor an atomic, unlike useDiskCache. Writing it while
// another thread reads it is a data race, so a worker should be handed a copy of the path, the way
// ImLightEq::process() receives its background folder.
extern QString projectCapDirPath;
extern QString projectRefDirPath;
extern QString projectBgDirPath;
extern QString projectExtractedDirPath;

// ---- Shared picture buffers -------------------------------------------------------
// Every side takes these mutexes only with a try-lock of bufferLockTimeoutMs and
// skips one hand-over when it does not get it. Pictures change hands by swapping
// their data under the lock. The only nesting is previewMutex taken inside
// liveFrameMutex, by the capture thread, in that order.
inline constexpr int bufferLockTimeoutMs = 100;

// Holds a buffer mutex when it could be taken within bufferLockTimeoutMs.
class BufferTryLocker
{
public:
    // Can block the caller for up to 100 ms. The code after the declaration runs whether or not
    // the mutex was taken, so test the object first, as in: BufferTryLocker lock(previewMutex); if
    // (!lock) return;
    explicit BufferTryLocker(QMutex &mutex)
        : m_mutex(mutex)
        , m_locked(mutex.tryLock(bufferLockTimeoutMs))
    { }
    ~BufferTryLocker()
    {
        // After a failed try-lock the mutex belongs to another holder, and unlocking it here would
        // release that holder's lock.
        if (m_locked)
            m_mutex.unlock();
    }
    // A copy would carry the same m_locked value and unlock the mutex a second time.
    BufferTryLocker(const BufferTryLocker &) = delete;
    BufferTryLocker &operator=(const BufferTryLocker &) = delete;
    // Being explicit, it works in a condition but does not turn silently into a number. The locker
    // needs a name: an unnamed temporary would give the mutex back at the end of its own
    // statement.
    explicit operator bool() const { return m_locked; }

private:
    // A reference, so the mutex must outlive the locker. It is declared before m_locked, matching
    // the order of the constructor's initialisers.
    QMutex &m_mutex;
    // Set once by the constructor and not changed later, so the destructor releases exactly what
    // was taken.
    bool m_locked;
};

// Height comes before width, the reverse of QSize: FrameDims { 600, 1024 } is 1024 wide and 600
// high. Reordering the fields would silently swap the values in such initialisers.
struct FrameDims
{
    int height = 0;
    int width = 0;
};

// These initialisers are the start state of ScopeParams, which is defined without values. A new
// field without one would start as zero there but hold an indeterminate value in a local instance.
struct ScopeParameters
{
    int width = 31; // 31 x 31: no scope player has reported its size yet
    int height = 31;
    bool composite = false;
    bool luminance = false;
    int intensity = 20;
    double scale = 1.0;
};

// Starts as a 10 x 10 picture with unset pixels, so isNull() is false even before a frame has
// arrived.
extern QImage liveFrameImage;
extern QMutex liveFrameMutex;
// Two separate ints: a reader that does not exclude the writer could see the new height with the
// old width.
extern FrameDims liveFrameSize;
// Atomic, so it can be read and set without holding liveFrameMutex.
extern std::atomic<bool> liveFrameCopying;
extern FrameDims liveFrameMirrorSize;

extern QImage previewImage; // waveform
extern QImage previewImage2; // vectorscope
extern QVariantMap previewDataMap;
extern ScopeParameters ScopeParams;
// A thread that holds this mutex must not go on to take liveFrameMutex. Against the capture
// thread's opposite order, both sides would wait until their try-locks ran out, and hand-overs
// would be lost.
extern QMutex previewMutex;
// The vectorscope player copies previewDataMap with its first picture only.
extern bool vectorscopeDataPending;

extern QImage videoSnapshotImage;
extern QMutex videoSnapshotMutex;

// Created by createSharedNotifyers() once the application object exists.
extern Notifyer *liveFrameNotifyer;
extern Notifyer *previewNotifyer;
extern Notifyer *spareNotifyer;
// Does nothing while a set exists. Code that runs before this call, or after
// destroySharedNotifyers(), finds null pointers.
void createSharedNotifyers();
// Resets only the three globals, and without a lock: a pointer copied earlier dangles afterwards,
// so other users must have stopped by then.
void destroySharedNotifyers();
