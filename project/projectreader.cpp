#include "projectreader.h"

#include "base/globals.h"
#include "base/nl.h"
#include "guides/curves.h"
#include "projectvalidation.h"

#include <QDebug>
#include <QFileInfo>
#include <QSize>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ProjectReader {

namespace {

using namespace ProjectFile;

enum class Target { Global, Frames, Window };

enum class Rule {
    Int,
    Index, // a frame index: never below 0 nor beyond the frames the model can number
    Flag,
    Real,
    Clamp, // a real limited to [low, high]
    Text,
    FileName, // a text that must stay a plain file name
    Colour, // a colour name; empty or invalid gives the constant colour
    Prefix, // the frame-name prefix: cleaned as the save cleans it
    FlipFlop, // milliseconds; outside [500, 5000] gives 1000
    SizeWidth, // only the width of a size; the setter derives the height
    ExportPath, // a folder kept only while it exists
    RenderName, // simplified; a bare file name; empty gives "videotest"
    Fps, // the frames model's rate, copied to the shared state
};

struct Entry
{
    const char *attribute;
    Target target;
    const char *property;
    Rule rule;
    double low = 0;
    double high = 0;
    // Where the default comes from when not from the property itself.
    const char *defaultProperty = nullptr;
};

// clang-format off
const Entry backgroundSettings[] = {
    { "backgroundOn", Target::Global, "backgroundOn", Rule::Flag },
    { "backgroundPreviewScale", Target::Global, "backgroundPreviewScale", Rule::Clamp, commonMinScaleFactor, 3.0 },
    { "backgroundImage", Target::Global, "backgroundImage", Rule::FileName },
};

const Entry videoEffects[] = {
    { "videoEffectsString", Target::Global, "videoEffectsString", Rule::Text },
};

const Entry frameSettings[] = {
    { "videoExportPolicy", Target::Global, "videoExportPolicy", Rule::Int },
    { "applyCameraWB", Target::Global, "applyCameraWB", Rule::Flag },
    { "preserveHighlights", Target::Global, "preserveHighlights", Rule::Flag },
    { "preserveHighlightsValue", Target::Global, "preserveHighlightsValue", Rule::Int },
    { "frameWidth", Target::Global, "cropAreaW", Rule::Int, 0, 0, "frameWidth" },
    { "frameHeight", Target::Global, "cropAreaH", Rule::Int, 0, 0, "frameHeight" },
    { "exportSizeW", Target::Global, "exportSize", Rule::SizeWidth },
    { "sequenceExportSizeW", Target::Global, "sequenceExportSize", Rule::SizeWidth },
    { "cropAreaOn", Target::Global, "cropAreaOn", Rule::Flag },
    { "gridOn", Target::Global, "gridOn", Rule::Flag },
    { "ruleOfThirdsGridOn", Target::Global, "ruleOfThirdsGridOn", Rule::Flag },
    { "guidesOn", Target::Global, "guidesOn", Rule::Flag },
    { "guidesOpacity", Target::Global, "guidesOpacity", Rule::Real },
    { "pathColor", Target::Global, "pathColor", Rule::Colour },
    { "sightOpacity", Target::Global, "sightOpacity", Rule::Real },
    { "safeAreaOpacity", Target::Global, "safeAreaOpacity", Rule::Real },
    { "frameBorderOpacity", Target::Global, "frameBorderOpacity", Rule::Real },
    { "gridOpacity", Target::Global, "gridOpacity", Rule::Real },
    { "crossOn", Target::Global, "crossOn", Rule::Flag },
    { "wideCross", Target::Global, "wideCross", Rule::Flag },
    { "safeAreaOn", Target::Global, "safeAreaOn", Rule::Flag },
    { "marginsOn", Target::Global, "marginsOn", Rule::Flag },
    { "gridHStep", Target::Global, "gridHStep", Rule::Int },
    { "gridVStep", Target::Global, "gridVStep", Rule::Int },
    { "crop", Target::Global, "crop", Rule::Flag },
    { "cropRAW", Target::Global, "cropRAWtoCoordSystem", Rule::Flag },
    { "refImageScale", Target::Global, "referenceImageScale", Rule::Clamp, referenceImageScaleMin, referenceImageScaleMax },
    { "grayscale", Target::Global, "grayscale", Rule::Flag },
    { "rotate", Target::Global, "rotate", Rule::Flag },
    { "smoothRender", Target::Global, "smoothRender", Rule::Flag },
    { "marginsOpacity", Target::Global, "marginsOpacity", Rule::Real },
    { "thirdsGridOpacity", Target::Global, "thirdsGridOpacity", Rule::Real },
    { "previewImageMirror", Target::Global, "previewImageMirror", Rule::Flag },
    { "previewImageShiftX", Target::Global, "previewImageShiftX", Rule::Int },
    { "previewImageShiftY", Target::Global, "previewImageShiftY", Rule::Int },
    { "scalePreviewImage", Target::Global, "previewImageScaled", Rule::Flag },
    { "stackDepth", Target::Global, "stackDepth", Rule::Int },
    { "ramPreviewWidth", Target::Global, "ramPreviewWidth", Rule::Int },
    { "ramPreviewHeight", Target::Global, "ramPreviewHeight", Rule::Int },
    { "techInfoOn", Target::Global, "techInfoOn", Rule::Flag },
    { "resize", Target::Global, "resize", Rule::Flag },
    { "useFrameNameMask", Target::Global, "useFrameNameMask", Rule::Flag },
    { "frameNamePrefix", Target::Global, "frameNameMask", Rule::Prefix },
    { "flipFlopDuration", Target::Global, "flipFlopDuration", Rule::FlipFlop },
    { "digitalExposure", Target::Global, "digitalExposure", Rule::Int },
    { "applyDigitalExposure", Target::Global, "applyDigitalExposure", Rule::Flag },
    { "blend", Target::Global, "blend", Rule::Int },
    { "startIndex", Target::Frames, "startIndex", Rule::Int },
    { "ramPreviewLoop", Target::Frames, "loop", Rule::Flag },
    { "timelineRangeEnd", Target::Frames, "timelineRangeEnd", Rule::Index },
    { "timelineRangeStart", Target::Frames, "timelineRangeStart", Rule::Index },
    { "pendulumOn", Target::Frames, "pendulum", Rule::Flag },
    { "timelineH", Target::Window, "timelineH", Rule::Int },
    { "lightboxMode", Target::Window, "lightboxMode", Rule::Int },
    { "lightboxColor", Target::Window, "lightboxColor", Rule::Colour },
};

const Entry renderVideoSettings[] = {
    { "crop", Target::Global, "crop", Rule::Flag },
    { "bitrate", Target::Global, "renderBitrate", Rule::Int },
    { "timecode", Target::Global, "renderTimecode", Rule::Flag },
    { "playerRangeStart", Target::Global, "playerRangeStart", Rule::Int },
    { "playerRangeEnd", Target::Global, "playerRangeEnd", Rule::Int },
    { "exportFramesInRangeOnly", Target::Global, "exportFramesInRangeOnly", Rule::Flag },
    { "exportPicFormat", Target::Global, "exportPicFormat", Rule::Int },
    { "exportPath", Target::Global, "exportPath", Rule::ExportPath },
    { "translitOn", Target::Global, "translitOn", Rule::Flag },
    { "exportVideoFileName", Target::Global, "renderFileName", Rule::RenderName },
    { "fps", Target::Frames, "timelineFps", Rule::Fps },
};

const Entry projectInfo[] = {
    { "authorName", Target::Global, "authorName", Rule::Text },
    { "authorSurname", Target::Global, "authorSurname", Rule::Text },
    { "authorMiddleName", Target::Global, "authorMiddleName", Rule::Text },
    { "movieTitle", Target::Global, "movieTitle", Rule::Text },
    { "movieDirector", Target::Global, "movieDirector", Rule::Text },
    { "movieScene", Target::Global, "movieScene", Rule::Text },
    { "movieLayer", Target::Global, "movieLayer", Rule::Text },
};
// clang-format on

constexpr int flipFlopFallback = 1000;

// The objects and values one reading writes to.
struct Targets
{
    QObject *global;
    QObject *framesModel;
    ProjectWindowSettings &window;
    QStringList &warnings;

    QObject *object(Target target) const { return target == Target::Frames ? framesModel : global; }

    // Only declared properties: setProperty would add a dynamic one for any other name.
    bool has(Target target, const char *property) const
    {
        const QObject *o = object(target);
        return target == Target::Window || (o && o->metaObject()->indexOfProperty(property) >= 0);
    }

    QVariant value(Target target, const char *property) const
    {
        if (target == Target::Window)
            return window.value(QLatin1StringView(property));
        return has(target, property) ? object(target)->property(property) : QVariant();
    }

    void set(Target target, const char *property, const QVariant &value) const
    {
        if (target == Target::Window)
            window.setValue(QLatin1StringView(property), value);
        else if (has(target, property))
            object(target)->setProperty(property, value);
    }
};

QColor constantColour(const char *property)
{
    return QLatin1String(property) == QLatin1String("pathColor") ? LinkColor : QColor(Qt::white);
}

QVariant readValue(const QXmlStreamAttributes &attributes, const Entry &entry, const Targets &targets)
{
    const QString name = QLatin1String(entry.attribute);
    const QVariant current
        = targets.value(entry.target, entry.defaultProperty ? entry.defaultProperty : entry.property);
    switch (entry.rule) {
    case Rule::Int:
        return intAttribute(attributes, name, current.toInt());
    case Rule::Index:
        return std::clamp(intAttribute(attributes, name, current.toInt()), 0, frameGuidMax - frameGuidMin);
    case Rule::Flag:
        return intAttribute(attributes, name, current.toBool() ? 1 : 0) != 0;
    case Rule::Real:
    case Rule::Fps:
        return realAttribute(attributes, name, current.toDouble());
    case Rule::Clamp:
        return std::clamp(realAttribute(attributes, name, current.toDouble()), entry.low, entry.high);
    case Rule::Text:
        return textAttribute(attributes, name);
    case Rule::FileName:
        return safeFileName(textAttribute(attributes, name));
    case Rule::Colour:
        return colourAttribute(attributes, name, constantColour(entry.property));
    case Rule::Prefix:
        return safeFileName(Nl::cleanStr(textAttribute(attributes, name), true, true));
    case Rule::FlipFlop: {
        const int duration = intAttribute(attributes, name, current.toInt());
        return duration < flipFlopPeriodMin || duration > flipFlopPeriodMax ? flipFlopFallback : duration;
    }
    case Rule::SizeWidth:
        return QSize(intAttribute(attributes, name, current.toSize().width()), 0);
    case Rule::ExportPath: {
        const QString path = textAttribute(attributes, name);
        if (path.isEmpty() || QFileInfo::exists(path))
            return path;
        qDebug() << "File doesn't exist at" << path;
        targets.warnings << Texts::tr("Image file doesn't exist at %1").arg(path);
        return QString();
    }
    case Rule::RenderName: {
        const QString fileName = safeFileName(textAttribute(attributes, name).simplified());
        return fileName.isEmpty() ? videoTestName : fileName;
    }
    }
    return {};
}

// All attributes of the element are read before any is applied, so every
// default is the value from before this element.
template<size_t N>
void applyElement(const Document &document, const QString &element, const Entry (&entries)[N], const Targets &targets)
{
    if (!document.hasElement(element))
        return;
    const QXmlStreamAttributes attributes = document.element(element);
    QVariant values[N];
    for (size_t i = 0; i < N; ++i) {
        if (targets.has(entries[i].target, entries[i].property))
            values[i] = readValue(attributes, entries[i], targets);
    }
    for (size_t i = 0; i < N; ++i) {
        if (!values[i].isValid())
            continue;
        targets.set(entries[i].target, entries[i].property, values[i]);
        if (entries[i].rule == Rule::Fps)
            targets.set(Target::Global, "timelineFps", values[i]);
    }
}

void applyAnimationSettings(const Document &document, QObject *global)
{
    if (!document.hasElement(animationSettingsElementName) || !global)
        return;
    const QXmlStreamAttributes attributes = document.element(animationSettingsElementName);
    const WebpOptionTable options = Nl::defaultWebpOptions();
    const QVariantMap current = global->property("webpSettings").toMap();
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        const int value = intAttribute(attributes, it.key(), options.value(it.key()).defaultValue);
        QMetaObject::invokeMethod(global, "setWebpSetting", Q_ARG(QString, it.key()), Q_ARG(QVariant, value));
    }
}

void applyPath(const Document &document, Curves *curves)
{
    if (!document.hasElement(pathElementName) || !curves)
        return;
    const QXmlStreamAttributes attributes = document.element(pathElementName);
    curves->setSmoothValue(
        unscaledSmoothValue(intAttribute(attributes, QStringLiteral("smooth"), defPathSmooting), Nl::dpiScale()));
    const double width = realAttribute(attributes, QStringLiteral("pathViewportX"), 0);
    const double height = realAttribute(attributes, QStringLiteral("pathViewportY"), 0);
    if (width > 0 && height > 0)
        curves->setPathViewport(width, height);
    const QString data = textAttribute(attributes, QStringLiteral("data"));
    const QString svg = textAttribute(attributes, QStringLiteral("pathData"));
    if (!data.isEmpty())
        curves->loadPathData(QByteArray::fromBase64(data.toLatin1()));
    else if (!svg.isEmpty())
        curves->setSvgData(QByteArray::fromBase64(svg.toLatin1()));
}

// Every key written is read back; the four the program relies on have
// their own forms and defaults.
void applyFilters(const Document &document, QObject *global)
{
    if (!document.hasElement(filtersElementName) || !global)
        return;
    const QXmlStreamAttributes attributes = document.element(filtersElementName);
    const QString enabledKey = QStringLiteral("enabled");
    QVariantMap settings;
    const QVariantMap &defaults = filterDefaults();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        settings.insert(it.key(),
            it->typeId() == QMetaType::QString ? QVariant(textAttribute(attributes, it.key()))
                                               : QVariant(realAttribute(attributes, it.key(), it->toDouble())));
    }
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QString key = attribute.qualifiedName().toString();
        if (key == enabledKey || settings.contains(key))
            continue;
        bool isNumber = false;
        const double number = attribute.value().toDouble(&isNumber);
        settings.insert(
            key, isNumber && std::isfinite(number) ? QVariant(number) : QVariant(attribute.value().toString()));
    }
    global->setProperty("postProcessing", intAttribute(attributes, enabledKey, 0));
    // The map has no writable property: it is replaced key by key.
    const QVariantMap old = global->property("postProcessSettings").toMap();
    for (auto it = old.cbegin(); it != old.cend(); ++it) {
        if (!settings.contains(it.key()))
            QMetaObject::invokeMethod(global, "removePostProcessSetting", Q_ARG(QString, it.key()));
    }
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        QMetaObject::invokeMethod(
            global, "setPostProcessSetting", Q_ARG(QString, it.key()), Q_ARG(QVariant, it.value()));
}

} // namespace

Opened open(const QString &path)
{
    Opened opened;
    ParseResult parsed = parseFile(path);
    if (!parsed.ok) {
        opened.result = Nl::FileXMLunparseble;
        opened.message = parsed.errorText;
        opened.logLine = QStringLiteral("Failed to read XML file");
        return opened;
    }
    const ProjectValidation::VersionCheck version = ProjectValidation::checkVersion(parsed.document);
    opened.result = version.result;
    opened.message = version.message;
    opened.logLine = version.result == Nl::NotZorvaneFile ? QStringLiteral("Not an Zorvane file") : version.logLine;
    opened.document = std::move(parsed.document);
    return opened;
}

QStringList applySettings(
    const Document &document, QObject *global, QObject *framesModel, Curves *curves, ProjectWindowSettings &window)
{
    QStringList warnings;
    const Targets targets { global, framesModel, window, warnings };
    applyElement(document, backgroundSettingsElementName, backgroundSettings, targets);
    applyAnimationSettings(document, global);
    applyElement(document, videoEffectsElementName, videoEffects, targets);
    if (!document.hasElement(frameSettingsElementName))
        qDebug() << "Cannot find FrameSettings in project file";
    applyElement(document, frameSettingsElementName, frameSettings, targets);
    applyPath(document, curves);
    if (!document.hasElement(renderVideoSettingsElementName))
        qDebug() << "Cannot find RenderVideoSettings in project file";
    applyElement(document, renderVideoSettingsElementName, renderVideoSettings, targets);
    applyElement(document, projectInfoElementName, projectInfo, targets);
    applyFilters(document, global);
    return warnings;
}

int unscaledSmoothValue(int stored, double interfaceScale)
{
    if (!(interfaceScale > 0) || !std::isfinite(interfaceScale))
        return stored;
    // The setter keeps int(value * scale); the smallest value whose product
    // reaches the stored one gives it back exactly whenever any value can,
    // and a value that is then saved and read again no longer moves.
    const double value = std::ceil(stored / interfaceScale);
    return static_cast<int>(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

} // namespace ProjectReader
