#include "projectwriter.h"

#include "base/globals.h"
#include "base/nl.h"
#include "framesmodel.h"
#include "guides/curves.h"
#include "projectfile.h"

#include <QDebug>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstring>

namespace {

enum class Form { Int, Bool, Real, Colour, Text };
enum class Source { Global, Frames, Window, Guides };

struct Attribute
{
    const char *element;
    const char *name;
    Source source;
    const char *property;
    Form form;
};

// The settings attributes in the order a save writes them. AnimationSettings
// and Filters are keyed by their maps and are written apart.
// clang-format off
const Attribute attributes[] = {
    { "BackgroundSettings", "backgroundPreviewScale", Source::Global, "backgroundPreviewScale", Form::Real },
    { "BackgroundSettings", "backgroundOn", Source::Global, "backgroundOn", Form::Bool },
    { "BackgroundSettings", "backgroundImage", Source::Global, "backgroundImage", Form::Text },
    { "VideoEffects", "videoEffectsString", Source::Global, "videoEffectsString", Form::Text },
    { "FrameSettings", "frameWidth", Source::Global, "cropAreaW", Form::Int },
    { "FrameSettings", "frameHeight", Source::Global, "cropAreaH", Form::Int },
    { "FrameSettings", "cropAreaOn", Source::Global, "cropAreaOn", Form::Bool },
    { "FrameSettings", "techInfoOn", Source::Global, "techInfoOn", Form::Bool },
    { "FrameSettings", "gridOn", Source::Global, "gridOn", Form::Bool },
    { "FrameSettings", "gridOpacity", Source::Global, "gridOpacity", Form::Real },
    { "FrameSettings", "ruleOfThirdsGridOn", Source::Global, "ruleOfThirdsGridOn", Form::Bool },
    { "FrameSettings", "crossOn", Source::Global, "crossOn", Form::Bool },
    { "FrameSettings", "wideCross", Source::Global, "wideCross", Form::Bool },
    { "FrameSettings", "safeAreaOn", Source::Global, "safeAreaOn", Form::Bool },
    { "FrameSettings", "marginsOn", Source::Global, "marginsOn", Form::Bool },
    { "FrameSettings", "guidesOn", Source::Global, "guidesOn", Form::Bool },
    { "FrameSettings", "guidesOpacity", Source::Global, "guidesOpacity", Form::Real },
    { "FrameSettings", "pathColor", Source::Global, "pathColor", Form::Colour },
    { "FrameSettings", "sightOpacity", Source::Global, "sightOpacity", Form::Real },
    { "FrameSettings", "safeAreaOpacity", Source::Global, "safeAreaOpacity", Form::Real },
    { "FrameSettings", "frameBorderOpacity", Source::Global, "frameBorderOpacity", Form::Real },
    { "FrameSettings", "gridHStep", Source::Global, "gridHStep", Form::Int },
    { "FrameSettings", "gridVStep", Source::Global, "gridVStep", Form::Int },
    { "FrameSettings", "crop", Source::Global, "crop", Form::Bool },
    { "FrameSettings", "cropRAW", Source::Global, "cropRAWtoCoordSystem", Form::Bool },
    { "FrameSettings", "refImageScale", Source::Global, "referenceImageScale", Form::Real },
    { "FrameSettings", "grayscale", Source::Global, "grayscale", Form::Bool },
    { "FrameSettings", "videoExportPolicy", Source::Global, "videoExportPolicy", Form::Int },
    { "FrameSettings", "rotate", Source::Global, "rotate", Form::Bool },
    { "FrameSettings", "exportSizeW", Source::Global, "exportSizeW", Form::Int },
    { "FrameSettings", "sequenceExportSizeW", Source::Global, "sequenceExportSizeW", Form::Int },
    { "FrameSettings", "smoothRender", Source::Global, "smoothRender", Form::Bool },
    { "FrameSettings", "marginsOpacity", Source::Global, "marginsOpacity", Form::Real },
    { "FrameSettings", "thirdsGridOpacity", Source::Global, "thirdsGridOpacity", Form::Real },
    { "FrameSettings", "previewImageMirror", Source::Global, "previewImageMirror", Form::Bool },
    { "FrameSettings", "previewImageShiftX", Source::Global, "previewImageShiftX", Form::Int },
    { "FrameSettings", "previewImageShiftY", Source::Global, "previewImageShiftY", Form::Int },
    { "FrameSettings", "scalePreviewImage", Source::Global, "previewImageScaled", Form::Bool },
    { "FrameSettings", "stackDepth", Source::Global, "stackDepth", Form::Int },
    { "FrameSettings", "ramPreviewWidth", Source::Global, "ramPreviewWidth", Form::Int },
    { "FrameSettings", "ramPreviewHeight", Source::Global, "ramPreviewHeight", Form::Int },
    { "FrameSettings", "blend", Source::Global, "blend", Form::Int },
    { "FrameSettings", "resize", Source::Global, "resize", Form::Bool },
    { "FrameSettings", "useFrameNameMask", Source::Global, "useFrameNameMask", Form::Bool },
    { "FrameSettings", "frameNamePrefix", Source::Global, "frameNameMask", Form::Text },
    { "FrameSettings", "timelineH", Source::Window, "timelineH", Form::Int },
    { "FrameSettings", "digitalExposure", Source::Global, "digitalExposure", Form::Int },
    { "FrameSettings", "applyDigitalExposure", Source::Global, "applyDigitalExposure", Form::Bool },
    { "FrameSettings", "applyCameraWB", Source::Global, "applyCameraWB", Form::Bool },
    { "FrameSettings", "preserveHighlights", Source::Global, "preserveHighlights", Form::Bool },
    { "FrameSettings", "preserveHighlightsValue", Source::Global, "preserveHighlightsValue", Form::Int },
    { "FrameSettings", "startIndex", Source::Frames, "startIndex", Form::Int },
    { "FrameSettings", "flipFlopDuration", Source::Global, "flipFlopDuration", Form::Int },
    { "FrameSettings", "timelineRangeStart", Source::Frames, "timelineRangeStart", Form::Int },
    { "FrameSettings", "timelineRangeEnd", Source::Frames, "timelineRangeEnd", Form::Int },
    { "FrameSettings", "ramPreviewLoop", Source::Frames, "loop", Form::Bool },
    { "FrameSettings", "pendulumOn", Source::Frames, "pendulum", Form::Bool },
    { "FrameSettings", "lightboxMode", Source::Window, "lightboxMode", Form::Int },
    { "FrameSettings", "lightboxColor", Source::Window, "lightboxColor", Form::Colour },
    { "Path", "data", Source::Guides, "pathData", Form::Text },
    { "Path", "pathViewportX", Source::Guides, "pathViewportX", Form::Real },
    { "Path", "pathViewportY", Source::Guides, "pathViewportY", Form::Real },
    { "Path", "smooth", Source::Guides, "smoothValue", Form::Int },
    { "RenderVideoSettings", "crop", Source::Global, "crop", Form::Bool },
    { "RenderVideoSettings", "timecode", Source::Global, "renderTimecode", Form::Bool },
    { "RenderVideoSettings", "fps", Source::Frames, "timelineFps", Form::Real },
    { "RenderVideoSettings", "playerRangeStart", Source::Global, "playerRangeStart", Form::Int },
    { "RenderVideoSettings", "playerRangeEnd", Source::Global, "playerRangeEnd", Form::Int },
    { "RenderVideoSettings", "exportFramesInRangeOnly", Source::Global, "exportFramesInRangeOnly", Form::Bool },
    { "RenderVideoSettings", "exportPicFormat", Source::Global, "exportPicFormat", Form::Int },
    { "RenderVideoSettings", "exportVideoFileName", Source::Global, "renderFileName", Form::Text },
    { "RenderVideoSettings", "exportPath", Source::Global, "exportPath", Form::Text },
    { "RenderVideoSettings", "translitOn", Source::Global, "translitOn", Form::Bool },
    { "ProjectInfo", "authorName", Source::Global, "authorName", Form::Text },
    { "ProjectInfo", "authorSurname", Source::Global, "authorSurname", Form::Text },
    { "ProjectInfo", "authorMiddleName", Source::Global, "authorMiddleName", Form::Text },
    { "ProjectInfo", "movieTitle", Source::Global, "movieTitle", Form::Text },
    { "ProjectInfo", "movieDirector", Source::Global, "movieDirector", Form::Text },
    { "ProjectInfo", "movieScene", Source::Global, "movieScene", Form::Text },
    { "ProjectInfo", "movieLayer", Source::Global, "movieLayer", Form::Text },
};
// clang-format on

QString formText(const QVariant &value, Form form)
{
    switch (form) {
    case Form::Int:
        return QString::number(value.toLongLong());
    case Form::Bool:
        return ProjectFile::boolText(value.toBool());
    case Form::Real:
        return ProjectFile::realText(value.toDouble());
    case Form::Colour:
        return ProjectFile::colourText(value.value<QColor>());
    case Form::Text:
        break;
    }
    return ProjectFile::xmlSafeText(value.toString());
}

// The text of a value of a map whose keys the file does not know in advance.
QString variantText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return formText(value, Form::Bool);
    case QMetaType::Double:
    case QMetaType::Float:
        return formText(value, Form::Real);
    case QMetaType::QColor:
        return formText(value, Form::Colour);
    default:
        return formText(value, Form::Text);
    }
}

QVariant readProperty(const QObject *object, const char *name)
{
    if (!object || object->metaObject()->indexOfProperty(name) < 0)
        return {};
    return object->property(name);
}

const QString filtersEnabledKey = QStringLiteral("enabled");

void writeElement(QXmlStreamWriter &xml, const ProjectSnapshot &snapshot, const QString &element)
{
    const QVariantMap values = snapshot.settings.value(element);
    xml.writeEmptyElement(element);
    if (element == animationSettingsElementName) {
        const WebpOptionTable options = Nl::defaultWebpOptions();
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const auto option = options.constFind(it.key());
            const int value = option == options.cend()
                ? Nl::getIntFromMap(values, it.key(), -1, -1, 0)
                : Nl::getIntFromMap(values, it.key(), option->lowest, option->highest, option->defaultValue);
            xml.writeAttribute(it.key(), QString::number(value));
        }
    } else if (element == filtersElementName) {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key() != filtersEnabledKey)
                xml.writeAttribute(ProjectFile::xmlSafeText(it.key()), variantText(it.value()));
        }
        if (values.contains(filtersEnabledKey))
            xml.writeAttribute(filtersEnabledKey, formText(values.value(filtersEnabledKey), Form::Int));
    } else {
        for (const Attribute &attribute : attributes) {
            if (element != QLatin1String(attribute.element))
                continue;
            const QString name = QLatin1String(attribute.name);
            const auto value = values.constFind(name);
            if (value != values.cend())
                xml.writeAttribute(name, formText(*value, attribute.form));
        }
    }
}

void writeFrame(QXmlStreamWriter &xml, const FrameItem &frame)
{
    const QHash<int, QByteArray> &roles = frameRoleNames();
    const auto name = [&roles](int role) { return QString::fromLatin1(roles.value(role)); };
    xml.writeEmptyElement(frameElementName);
    xml.writeAttribute(name(Nl::CapTumb), ProjectFile::xmlSafeText(frame.capTumb));
    xml.writeAttribute(name(Nl::CapFull), ProjectFile::xmlSafeText(frame.capFull));
    xml.writeAttribute(name(Nl::RefTumb), ProjectFile::xmlSafeText(frame.refTumb));
    xml.writeAttribute(name(Nl::RefFull), ProjectFile::xmlSafeText(frame.refFull));
    xml.writeAttribute(name(Nl::Mirrored), ProjectFile::boolText(frame.mirrored));
    xml.writeAttribute(name(Nl::StaticState), QString::number(frame.staticState));
    xml.writeAttribute(name(Nl::Hidden), ProjectFile::boolText(frame.hidden));
    if (frame.phase > 0)
        xml.writeAttribute(name(Nl::PhaseNumber), QString::number(frame.phase));
}

} // namespace

ProjectSnapshot ProjectSnapshot::capture(
    const QObject *global, const FramesModel *framesModel, const Curves *curves, const ProjectWindowSettings &window)
{
    ProjectSnapshot snapshot;
    for (const Attribute &attribute : attributes) {
        QVariant value;
        switch (attribute.source) {
        case Source::Global:
            value = readProperty(global, attribute.property);
            break;
        case Source::Frames:
            value = readProperty(framesModel, attribute.property);
            break;
        case Source::Window:
            value = window.value(QLatin1StringView(attribute.property));
            break;
        case Source::Guides:
            if (!curves)
                break;
            if (attribute.form == Form::Text)
                value = QString::fromLatin1(curves->pathData());
            else if (attribute.form == Form::Int)
                value = curves->smoothValue();
            else
                value = QLatin1String(attribute.property) == QLatin1String("pathViewportX") ? curves->pathViewportX()
                                                                                            : curves->pathViewportY();
            break;
        }
        if (value.isValid())
            snapshot.settings[QLatin1String(attribute.element)].insert(QLatin1String(attribute.name), value);
    }
    QVariantMap &frameSettings = snapshot.settings[frameSettingsElementName];
    const auto prefix = frameSettings.find(QStringLiteral("frameNamePrefix"));
    if (prefix != frameSettings.end())
        *prefix = Nl::cleanStr(prefix->toString(), true, true);

    QVariantMap webp = readProperty(global, "webpSettings").toMap();
    const WebpOptionTable options = Nl::defaultWebpOptions();
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        if (!webp.contains(it.key()))
            webp.insert(it.key(), it->defaultValue);
    }
    snapshot.settings.insert(animationSettingsElementName, webp);

    QVariantMap filters = readProperty(global, "postProcessSettings").toMap();
    // Written in full so that a new project's file reads back and saves unchanged.
    const QVariantMap &defaults = ProjectFile::filterDefaults();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        if (!filters.contains(it.key()))
            filters.insert(it.key(), it.value());
    }
    filters.insert(filtersEnabledKey, readProperty(global, "postProcessing").toInt());
    snapshot.settings.insert(filtersElementName, filters);

    if (framesModel)
        snapshot.frames = framesModel->frames();
    return snapshot;
}

namespace ProjectWriter {

bool write(const ProjectSnapshot &snapshot, QIODevice *device)
{
    const QByteArray text = toByteArray(snapshot);
    return device->write(text) == text.size();
}

QByteArray toByteArray(const ProjectSnapshot &snapshot)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartElement(projectRootElementName);
    xml.writeEmptyElement(versionElementName);
    xml.writeAttribute(majorAttrName, QString::number(versionMajor));
    xml.writeAttribute(minorAttrName, QString::number(versionMinor));
    xml.writeAttribute(bugfxAttrName, QString::number(versionBugfix));
    xml.writeAttribute(develAttrName, QString::number(buildNumber));
    xml.writeAttribute(QStringLiteral("mod"), appType);
    for (const QString &element : ProjectFile::settingsElementNames())
        writeElement(xml, snapshot, element);
    for (const FrameItem &frame : snapshot.frames)
        writeFrame(xml, frame);
    xml.writeEndElement();
    // The automatic formatting starts the text with a line break and ends it without one.
    if (text.startsWith('\n'))
        text.remove(0, 1);
    text.append('\n');
    return text;
}

bool save(const ProjectSnapshot &snapshot, const QString &path, QString *errorText)
{
    const auto fail = [errorText](const QString &reason) {
        qWarning() << reason;
        if (errorText)
            *errorText = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(ProjectFile::Texts::tr("Project path is empty. Cannot save"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(ProjectFile::Texts::tr("Failed to open file '%1' for writing: %2").arg(path, file.errorString()));
    const QByteArray text = toByteArray(snapshot);
    errno = 0;
    // The size on disk is checked as well: a flush that ran out of space
    // does not always report it.
    const bool written = file.write(text) == text.size() && file.flush() && file.size() == text.size();
    const int writeErrno = errno;
    // A short write must never be committed: the old file stays.
    if (!written)
        file.cancelWriting();
    if (!written || !file.commit()) {
        const QString reason = writeErrno != 0 ? QString::fromLocal8Bit(std::strerror(writeErrno)) : file.errorString();
        return fail(ProjectFile::Texts::tr("Failed to write file '%1': %2").arg(path, reason));
    }
    return true;
}

} // namespace ProjectWriter
