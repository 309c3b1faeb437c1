/*
 * Prepares what the program needs before its main scene appears: the splash picture, the QML
 * import folders, the translations and the C++ types that QML can create. The functions keep no
 * state between calls apart from the fixed list of translation contexts, which installTranslators
 * walks to load one file per name. Order matters in two places: the translators must be installed
 * before splashImage draws its line, or the text stays in English, and the types must be
 * registered before a QML page that imports them is loaded.
 */
#include "startup.h"

#include "base/globals.h"
#include "base/nl.h"
#include "capture/webcamwindow.h"
#include "interface/aslider.h"
#include "interface/cursorshapearea.h"
#include "interface/cyclobar.h"
#include "interface/pathrenderer.h"
#include "interface/progress.h"
#include "interface/qmlvideo.h"
#include "interface/qnumimput.h"
#include "interface/wheelarea.h"
#include "preview/bufferplayer.h"
#include "preview/histogram.h"
#include "preview/rampreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTranslator>
#include <QtQml/qqml.h>

namespace Startup {

// Builds a resource path from the lower-case appType and the step: step 2 ends in "/splash_2.png".
// Resource names are case-sensitive, hence the lower case. Whether the picture exists is found out
// only when splashImage loads it.
QString splashPath(int dpiStep)
{
    return QStringLiteral(":/images/") + appType.toLower() + QStringLiteral("/splash_") + QString::number(dpiStep)
        + QStringLiteral(".png");
}

QImage splashImage(int dpiStep)
{
    QImage image(splashPath(dpiStep));
    // A missing or unreadable picture comes back as a null image, which the caller can test with
    // isNull. Leaving here also keeps the painter from starting on an image it cannot paint on.
    if (image.isNull())
        return image;
    // Where the About page draws the line too: the pictures are 960 pixels wide at the largest step.
    const qreal scale = image.width() / 960.0;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    // Sized in pixels, not points, so the text follows the picture and not the screen density. A
    // picture 480 pixels wide has scale 0.5 and gets an 11 pixel font. The lower limit of 1 is for
    // very small pictures, where rounding would give 0, a size Qt refuses.
    font.setPixelSize(qMax(1, qRound(22 * scale)));
    painter.setFont(font);
    painter.setPen(QColor(0xa8, 0xa8, 0xa8));
    // drawText takes the baseline of the text, so the ascent is added to make 296 the top of the
    // line. At scale 0.5 the text starts at x 132 with its top at y 148. The words are looked up
    // in the "About" context, one of those in translationContexts.
    painter.drawText(QPointF(264 * scale, 296 * scale + QFontMetricsF(font).ascent()),
        QCoreApplication::translate("About", "stop-motion animation"));
    return image;
}

QStringList qmlImportFolders(const QString &programFolder)
{
    // The second folder is written relative to the program folder; cleanPath resolves any ".." in
    // it as text only, without looking at the disk, so a folder that does not exist is still
    // returned.
    return { programFolder,
        QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(ZV_QML_MODULES_FROM_PROGRAM)) };
}

// Each name is the first part of a translation file name, so a new entry needs a file of that name
// for each translated language. Text whose file is not listed here is not loaded by
// installTranslators and shows as written in the source.
const QStringList &translationContexts()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList contexts = { QStringLiteral("ZorvaneRoot"), QStringLiteral("Timeline"),
        QStringLiteral("Display"), QStringLiteral("ZeitRaffer"), QStringLiteral("FlipFlop"),
        QStringLiteral("HistogramBox"), QStringLiteral("MainWindow"), QStringLiteral("VideoPreview"),
        QStringLiteral("LastProjects"), QStringLiteral("RenderPane"), QStringLiteral("ButtonDropPanel"),
        QStringLiteral("About"), QStringLiteral("Velto"), QStringLiteral("VeltoRobot"), QStringLiteral("FramesModel"),
        QStringLiteral("Scrollbar"), QStringLiteral("QRamPreview"), QStringLiteral("SizeControl"),
        QStringLiteral("LoadDialog"), QStringLiteral("ConfirmDialog"), QStringLiteral("QVideoEncoder"),
        QStringLiteral("MessagesBox"), QStringLiteral("PropertiesDialog"), QStringLiteral("QOpenCVWidget"),
        QStringLiteral("VideoPane"), QStringLiteral("CaptureControlsPane"), QStringLiteral("AboutAndProperties"),
        QStringLiteral("ScreenControls"), QStringLiteral("AreaSelector"), QStringLiteral("TextPropertyInput"),
        QStringLiteral("KeyShortcuts"), QStringLiteral("LightboxWindow"), QStringLiteral("FileInfoItem"),
        QStringLiteral("FramePropertiesDialog"), QStringLiteral("CamDisconnectConfirmDialog"),
        QStringLiteral("CamReconnectConfirmDialog"), QStringLiteral("SaveConfirmDialog"),
        QStringLiteral("NumberInput4"), QStringLiteral("WebCameraConnectBox"), QStringLiteral("AddProjectButtons"),
        QStringLiteral("TimelineFrame"), QStringLiteral("RenderVideoButtons"), QStringLiteral("RangeWarnerButton"),
        QStringLiteral("MultiplierWatcherButton"), QStringLiteral("ButtonShowVideoDir"), QStringLiteral("AlignGrid"),
        QStringLiteral("ImageQualityDialog"), QStringLiteral("CanonCameraControls"),
        QStringLiteral("CanonCameraWindow"), QStringLiteral("CaptureDeviceSwitch"),
        QStringLiteral("ChangesWillTakeEffect"), QStringLiteral("SequenceExportBox"), QStringLiteral("ConnectionsBox"),
        QStringLiteral("CamReloadDeviceConfirmDialog"), QStringLiteral("PreviewWindow_old"),
        QStringLiteral("ButtonRowDropPanel"), QStringLiteral("PowerFactor"), QStringLiteral("FramePropertiesPanel"),
        QStringLiteral("ProjectBrowser"), QStringLiteral("NewWebCameraWindow"), QStringLiteral("NewWebCameraControls"),
        QStringLiteral("QCanonCamWindow"), QStringLiteral("QCanonCamLiveViewThread"), QStringLiteral("WebCamWindow"),
        QStringLiteral("WebCamLiveViewThread"), QStringLiteral("SimpleDisplayDisconnector"),
        QStringLiteral("DeviceSelectionDialog"), QStringLiteral("RamBox"), QStringLiteral("SliderNew"),
        QStringLiteral("FiltersControls"), QStringLiteral("Empty"), QStringLiteral("EulaDialog"),
        QStringLiteral("ChromaBox"), QStringLiteral("ProjectPresets"), QStringLiteral("ProjectPresetsButton"),
        QStringLiteral("ZoomSidePanel"), QStringLiteral("VectorBox"), QStringLiteral("LayersSettings"),
        QStringLiteral("GuidesTools"), QStringLiteral("LayersListItem"), QStringLiteral("ConfirmImagesImportDialog"),
        QStringLiteral("PrintPDF"), QStringLiteral("Onionskin"), QStringLiteral("ExportPolicy"),
        QStringLiteral("CaptureFeaturesTabs"), QStringLiteral("BlendModesBox"), QStringLiteral("AppWindow"),
        QStringLiteral("MainViewTabs"), QStringLiteral("FrameMetaDataDisplay"), QStringLiteral("CameraTabs"),
        QStringLiteral("VideoVillageWindow"), QStringLiteral("OpenWithExternalEditor"), QStringLiteral("ContextMenu"),
        QStringLiteral("CurrentFrameInfoBtn"), QStringLiteral("DigitalExposureCompensationCtrl"),
        QStringLiteral("WebCameraSettings"), QStringLiteral("TimelineScale"), QStringLiteral("PlayPauseButton"),
        QStringLiteral("FocusRow"), QStringLiteral("VideoExtractorWarning"), QStringLiteral("Oscilloscope"),
        QStringLiteral("WaveFormBox"), QStringLiteral("ImageScaleDropPanel"), QStringLiteral("NumberInput5"),
        QStringLiteral("PostProcessValue"), QStringLiteral("AddRemoveFramesPanel"), QStringLiteral("ExportSize"),
        QStringLiteral("ColorChooser"), QStringLiteral("ExportBox"), QStringLiteral("ExportPolicyDialog"),
        QStringLiteral("ExportPolicyDialog_Video"), QStringLiteral("ExportPolicyDialog_Sequence"),
        QStringLiteral("RenderStringGenerator"), QStringLiteral("CopyPasteButton"), QStringLiteral("CapmodesTab"),
        QStringLiteral("CommonCameraControlsPane"), QStringLiteral("PostProcessFiltersDialog"),
        QStringLiteral("MaskBox"), QStringLiteral("FlickerBox"), QStringLiteral("PostProcessBackground"),
        QStringLiteral("PostProcessChromaControl"), QStringLiteral("RemoveVideoEffectBtn"),
        QStringLiteral("ExposureControlBox"), QStringLiteral("ExposureControl"), QStringLiteral("ExpandBtn"),
        QStringLiteral("VideoEffects"), QStringLiteral("FolderItem"), QStringLiteral("VideoFormatsButtonsRow"),
        QStringLiteral("WebpSettingsBox"), QStringLiteral("AnimationExporter"), QStringLiteral("WebcamGlobal"),
        QStringLiteral("VideoPreviewExample"), QStringLiteral("VideoPreviewSlider"),
        QStringLiteral("VectorBoxLineEditor"), QStringLiteral("Nl"), QStringLiteral("VideoPlayer"),
        QStringLiteral("ProjectFile"), QStringLiteral("FileInfoList"), QStringLiteral("FrameSource"),
        QStringLiteral("TimelineToolbar"), QStringLiteral("TimelineSettingsColumn"), QStringLiteral("CameraProperties"),
        QStringLiteral("OnscreenLabel"), QStringLiteral("RamPlayerBar"), QStringLiteral("RenderedAnimationDialog") };
    return contexts;
}

// For the locale "de" the context "Timeline" loads "Timeline.de.qm" from the resources.
// QTranslator also tries shorter names, so "de_AT" falls back to the "de" file when it has none of
// its own.
QList<QTranslator *> installTranslators(QCoreApplication *app, const QString &localeName)
{
    QList<QTranslator *> translators;
    for (const QString &context : translationContexts()) {
        // The application is the parent and deletes the translator with itself; the returned list
        // holds plain pointers and does not own them.
        auto *translator = new QTranslator(app);
        // English is the source language: its translators stay empty.
        (void)translator->load(context + QLatin1Char('.') + localeName, QStringLiteral(":/translation"));
        // Qt asks the translator installed last first, so if two files held the same context and
        // text, the later one in the list would win.
        app->installTranslator(translator);
        // Added whether or not the load found a file, so the result has one entry for each
        // context, in the same order.
        translators << translator;
    }
    return translators;
}

void registerQmlTypes()
{
    // The arguments are the module to import, its version 1.0 and the name used in QML. Each type
    // here sits in a module of its own, so a page needs one import for each type it uses. The QML
    // name can differ from the class: WebCamWindow is WebCamera to a page, and changing the string
    // breaks the pages that use it.
    qmlRegisterType<WebCamWindow>("WebCamera", 1, 0, "WebCamera");
    qmlRegisterType<Progress>("Progress", 1, 0, "Progress");
    qmlRegisterType<Histogram>("Histogram", 1, 0, "Histogram");
    qmlRegisterType<RamPreview>("CRamPreview", 1, 0, "CRamPreview");
    qmlRegisterType<CycloBar>("CycloBarC", 1, 0, "CycloBarC");
    // Registered as a type that pages can create, so a page declares an Nl object of its own to
    // reach what the class offers.
    qmlRegisterType<Nl>("Nl", 1, 0, "Nl");
    qmlRegisterType<WheelArea>("WheelArea", 1, 0, "WheelArea");
    qmlRegisterType<CursorShapeArea>("CursorShapeArea", 1, 0, "CursorShapeArea");
    qmlRegisterType<PathRenderer>("PathRenderer", 1, 0, "PathRenderer");
    // These three are plain values, not items, so they get no QML module. Registering them by name
    // lets Qt find them at run time, as it must when a queued signal carries one as an argument.
    qRegisterMetaType<QPainterPath>("QPainterPath");
    qRegisterMetaType<QPolygonF>("QPolygonF");
    qRegisterMetaType<QPolygon>("QPolygon");
    // The QML name is spelled with a small s, unlike the class, and QML names are case-sensitive.
    qmlRegisterType<ASlider>("Aslider", 1, 0, "Aslider");
    qmlRegisterType<QNumImput>("QNumImput", 1, 0, "QNumImput");
    qmlRegisterType<BufferPlayer>("BufferPlayer", 1, 0, "BufferPlayer");
    qmlRegisterType<QmlVideo>("QmlVideo", 1, 0, "QmlVideo");
}

} // namespace Startup
