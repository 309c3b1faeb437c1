#pragma once

#include "scopes.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class QColor;
class QPainter;
class QPen;

// {"ok": bool, "reason": text}: what operations that can fail hand back.
using EncoderResult = QVariantMap;

// Lowest, highest and default value of one animated-WebP option.
struct WebpOptionRange
{
    int lowest = 0;
    int highest = 0;
    int defaultValue = 0;
};
using WebpOptionTable = QMap<QString, WebpOptionRange>;

// Development values for camera RAW pictures, as the shared state holds them.
struct ImageLoadOptions
{
    bool applyDigitalExposure = false;
    int digitalExposure = 10;
    bool applyCameraWB = false;
    bool preserveHighlights = false;
    int preserveHighlightsValue = 0;
};

// The vocabulary of the program: every closed choice that crosses between the
// QML scene and the engine is one of these enums. QML reads them as
// Nl.<Member>; native code passes them as plain ints. The values are a
// contract with the QML files and the project file: never reorder them.
class Nl : public QObject
{
    Q_OBJECT
public:
    explicit Nl(QObject *parent = nullptr);

    enum BufferPlayerMode { FullScaleImage, WaveformImage, VectorscopeImage, HistogramImage };
    Q_ENUM(BufferPlayerMode)
    enum WebcamProperties {
        WebcamBrightness,
        WebcamContrast,
        WebcamSaturation,
        WebcamHue,
        WebcamGain,
        WebcamExposure,
        WebcamAutoExposure,
        WebcamSharpness,
        WebcamZoom,
        WebcamFocus,
        WebcamAutofocus
    };
    Q_ENUM(WebcamProperties)
    enum ExportPolicy {
        ExportPolicyCropped,
        ExportPolicyFitByWidth,
        ExportPolicyFitByHeight,
        ExportPolicyCroppedAndResized
    };
    Q_ENUM(ExportPolicy)
    enum BlendType {
        NoBlend,
        BlendDarken,
        BlendMultiply,
        BlendColorBurn,
        BlendLighten,
        BlendScreen,
        BlendColorDodge,
        BlendOverlay,
        BlendSoftLight,
        BlendHardLight,
        BlendDifference,
        BlendExclusion,
        BlendPlus,
        BlendXor
    };
    Q_ENUM(BlendType)
    enum CapturingDevice {
        NoCapturingDevice,
        CapturingDeviceWebcam,
        CapturingDeviceCanonEOS,
        CapturingDeviceSony,
        CapturingDeviceHDMITethering
    };
    Q_ENUM(CapturingDevice)
    enum AfterConfirmAction {
        NoAfterConfirmAction,
        QuitAfterConfirm,
        OpenProjectAfterConfirm,
        CreateProjectAfterConfirm
    };
    Q_ENUM(AfterConfirmAction)
    enum UndoRedoTypes { ActionMove, ActionInsert, ActionRemove, ActionModify, NoUndoAction };
    Q_ENUM(UndoRedoTypes)
    enum ImportTargets { CapturedImages, ReferenceImages, CapturedAndReferenceImages, NoTarget };
    Q_ENUM(ImportTargets)
    enum PrintTypes { PrintToPDF, PrintToPrinter, NoPrint };
    Q_ENUM(PrintTypes)
    enum OnOffState { Enable, Disable };
    Q_ENUM(OnOffState)
    enum NumericDirection { Increase, Decrease };
    Q_ENUM(NumericDirection)
    enum Orientation { Vertical, Horizontal };
    Q_ENUM(Orientation)
    enum ButtonToggleTypes { NoToggle, ToggleAsButton, ToggleAsTab };
    Q_ENUM(ButtonToggleTypes)
    enum AppTabs { CaptureTab, TimingTab, VideoTab, DocsTab };
    Q_ENUM(AppTabs)
    enum AbstractDirections { Forward, Backward, NoDirection };
    Q_ENUM(AbstractDirections)
    enum StackDirections { NoStack, StackFuture, StackPast };
    Q_ENUM(StackDirections)
    enum FlipFlopTypes { FadeFlipFlop, FlashFlipFlop, NoFlipFlop };
    Q_ENUM(FlipFlopTypes)
    enum RobotJobTypes { RenderVideo, SplitVideo, GenThumbnails, ExportFrames, NoJob, UpdateFromRAWs };
    Q_ENUM(RobotJobTypes)
    enum UpdateRAWJobTypes { UpdateRAWCurrentOnly, UpdateRAWAll, UpdateRAWInRange, UpdateRAWNone };
    Q_ENUM(UpdateRAWJobTypes)
    enum TimelineInRangePosition { FirstInRange, LastInRange, InRange, NotInRange };
    Q_ENUM(TimelineInRangePosition)
    enum FilesFilterTypes {
        ProjectFilesFilter,
        NewProjectFilesFilter,
        VideoFilesFilter,
        ImageFilesFilter,
        IccProfilesFilter,
        ExecudablesFilter,
        ExpoImagesFilter
    };
    Q_ENUM(FilesFilterTypes)
    enum MessageTypes { FatalError, Error, Warning, Info };
    Q_ENUM(MessageTypes)
    enum MessageSources {
        CommonMessage,
        CameraMessage,
        RobotMessage,
        FileMessage,
        ZeitRafferMessage,
        VideoPlayerMessage
    };
    Q_ENUM(MessageSources)
    enum OpenFileEvents {
        FileIsOk,
        FilePathEmpty,
        FileDoesntExists,
        FileAlreadyOpened,
        FileXMLunparseble,
        FileSelectionCanceled,
        NotZorvaneFile,
        LegacyFile
    };
    Q_ENUM(OpenFileEvents)
    enum AdditionalWindows {
        PreviewWindow,
        HelpWindow,
        VideoPlayerWindow,
        LightboxWindow,
        VideoVillageWindow,
        Oscilloscope
    };
    Q_ENUM(AdditionalWindows)
    enum LightboxMode { LightboxModeColor, LightboxModePicture };
    Q_ENUM(LightboxMode)
    enum RenderPositions { OnTop, OnRight, OnBottom, OnLeft };
    Q_ENUM(RenderPositions)
    enum SaveMode { SaveProjectAs, SaveProject, SaveProjectAndCleanup, SaveProjectXMLonly, NewProject };
    Q_ENUM(SaveMode)
    enum ActTypes {
        ActNoAction,
        ActDelete,
        ActClearCaptured,
        ActClearReference,
        ActClearFrameContents,
        ActSelect,
        ActDeselect,
        ActDismiss,
        ActDuplicateAndMoveFrames,
        ActDuplicateFrames,
        ActMoveFrames,
        ActSetGUID,
        ActSetMirrored,
        ActUnsetMirrored,
        ActSearchStaticness,
        ActSearchHiddenFrames,
        ActCheckImageMissing,
        ActInsert,
        ActHideFrames
    };
    Q_ENUM(ActTypes)
    enum VeltoRoles {
        FrameIndex,
        KudaGUID,
        KudaNextGUID,
        KudaPrevGUID,
        UndoAction,
        Ingroup,
        CapFull,
        CapTIFF,
        CapRAW,
        CapTumb,
        RefFull,
        RefTumb,
        StaticState,
        PhaseNumber,
        GUID,
        NextGUID,
        PrevGUID,
        GotCapImage,
        GotRefImage,
        Mirrored,
        CapFullMissing,
        RefFullMissing,
        Hidden,
        BackgroundFull
    };
    Q_ENUM(VeltoRoles)
    enum FrameWrappers { NoFrameWrapper, StaticFrameWrapper, FileInfoFrameWrapper };
    Q_ENUM(FrameWrappers)
    enum RunningOS { WindowsOS, LinuxOS, MacOS };
    Q_ENUM(RunningOS)
    enum RangePositions { ReachedStart, ReachedEnd, ReachedRangeStart, ReachedRangeEnd, UndefinedPosition };
    Q_ENUM(RangePositions)
    enum FeaturesList { CameraCapture, CameraConnect, ZeitRafferEnable, ProjectAccess };
    Q_ENUM(FeaturesList)
    enum CurrentThreadOperations {
        OCopyFrames,
        OAddFrames,
        OCopyFramesOnSaveAs,
        OCleanupProject,
        OMakeExpolist,
        ONoOperation
    };
    Q_ENUM(CurrentThreadOperations)
    enum ExportPicFormats { ExportPNG, ExportJPG, ExportTIFF, ExportWEBP, ExportBMP };
    Q_ENUM(ExportPicFormats)
    enum CaptureMode { CaptureModeNone, CaptureModeAppend, CaptureModeReplace };
    Q_ENUM(CaptureMode)
    enum PostProcessingTypes { NoProcessing, RealtimeProcessing, NonRealtimeProcessing };
    Q_ENUM(PostProcessingTypes)
    enum ScalePolicy { ScaleToFit, ScaleByWidth, ScaleByHeight };
    Q_ENUM(ScalePolicy)

    // Screen DPI step (one of 96, 120, 144, 192, 240, 288, 384, 480) of the
    // primary screen, and the same rule for a given logical DPI.
    static int dpiBucket();
    static int dpiBucketFor(double logicalDpi);

    static void setDpiScale(double scale);
    static double dpiScale();
    static void setUseDiskCache(bool use);
    static bool useDiskCache();

    // ---- Paths, names and files (safe on any thread) ----
    // base + infix + name + "." + suffix; when that file exists but cannot be
    // written, the name gives way to a "ddhhmmss" stamp.
    static QString getOutputFilePath(
        const QString &basePath, const QString &name, const QString &suffix, const QString &infix = QString());
    // Accepts a path or a "file://" URL.
    static bool fileExists(const QString &pathOrUrl);
    // The frame's camera RAW file in the project's "raw" folder, or a null text.
    static QString findRawFile(const QString &frameBaseName);
    static bool makePath(const QString &dirPath);
    static bool copyFile(const QString &sourcePath, const QString &targetPath);
    // The byte copy under copyFile (QFile::copy); tests swap in one that fails.
    static inline bool (*copyBytes)(const QString &sourcePath, const QString &targetPath) = &QFile::copy;
    static void removeFile(const QString &path);
    // File names as the system stores them. A name that is not UTF-8 (a
    // Latin-1 name from an old disk or archive) keeps each stray byte as a
    // code point U+DC80..U+DCFF, so that it comes back byte for byte; every
    // other name is what QFile::encodeName and decodeName make of it.
    static QByteArray encodeFileName(const QString &name);
    static QString decodeFileName(const QByteArray &bytes);
    // The path of a file URL, from the bytes the URL carries (toLocalFile
    // would read a name that is not UTF-8 as another name).
    static QString urlFileName(const QUrl &url);

    // ---- Text and numbers (safe on any thread) ----
    // The value of key limited to [lowest, highest] (unlimited when either
    // bound is -1); the default when the key is missing or not a number.
    static int getIntFromMap(const QVariantMap &map, const QString &key, int lowest, int highest, int defaultValue);
    static double truncateDecimals(double value, int factor);
    static int roundUpTo8(int value);
    static QString timeStamp();
    static QString formatNumber(int value, int digits);
    static QString formatSetOfNumbers(const QVariantList &values, const QString &separator, int digits);
    static QString secondsToTime(int seconds);
    static QString msecsToTime(int msecs);

    static QString projectFilesFilter();
    static QString newProjectFilesFilter();
    static QString videoFilesFilter();
    static QString imagesFilter();
    static QString exportImagesFilter();
    static QString iccProfilesFilter();
    static QString pdfFilesFilter();

    static QString cleanStr(const QString &text, bool isFilename, bool removeSeparators);
    static QString translitFileName(const QString &text);

    // ---- Results and encodings ----
    static WebpOptionTable defaultWebpOptions();
    static EncoderResult makeResult(const QString &reason, bool ok);
    // File names for C libraries that take the local 8-bit encoding
    // (encodeFileName).
    static QByteArray localChars(const QString &text);

    // ---- Pictures and scopes ----
    // Perceived grey level 0..255 of an sRGB colour.
    static int luminanceGray(int red, int green, int blue);
    static void drawGradientPoints(QPainter *painter, const QColor &innerColor, const QColor &outerColor, int radius,
        const QList<QPoint> &points, QPen pen);
    // Reads through one shared image reader (serialised, so any thread may
    // call it); camera RAW formats get the development values.
    static bool loadImage(QImage &target, const QString &path, const QString &format,
        const ImageLoadOptions &options = ImageLoadOptions());
    static VectorscopeResult renderVectorscope(const QImage &source, int width, int height, double scale)
    {
        return Scopes::renderVectorscope(source, width, height, scale);
    }
    static QImage renderWaveform(const QImage &source, int width, int height, bool composite, bool luminance, int gain)
    {
        return Scopes::renderWaveform(source, width, height, composite, luminance, gain);
    }

signals:
    void bookmarksGroupNameChanged();
};
