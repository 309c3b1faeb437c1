/*
 * Opens a project file and carries its settings over to the program's objects. open parses the
 * file and checks its version, and the caller must look at the result before using the document;
 * applySettings then works through the settings elements in a fixed order. Most elements run
 * through the attribute table of ProjectAttributes, where a rule tells how a value is read and
 * bounded and an accessor sets it. Animation, path and filter settings have their own routines
 * here. An element that is missing leaves its objects untouched, and problems worth telling the
 * user are gathered as warnings.
 */
#include "projectreader.h"

#include "base/globals.h"
#include "base/nl.h"
#include "guides/curves.h"
#include "projectattributes.h"
#include "projectlog.h"
#include "projectvalidation.h"
#include "state/webcamglobal.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ProjectReader {

namespace {

using namespace ProjectFile;

using ProjectAttributes::Attribute;
using ProjectAttributes::Rule;

// Takes the place of a duration outside the permitted period; such a value is not moved to the
// nearest limit.
constexpr int flipFlopFallback = 1000;

QVariant readValue(const QXmlStreamAttributes &attributes, const Attribute &attribute,
    const ProjectAttributes::ConstObjects &objects, QStringList &warnings)
{
    const QString &name = attribute.name;
    // The default is picked in three steps: a fixed fallback if the attribute has one, else a
    // computed default, else the value the object holds now. Only in the last case does a missing
    // attribute leave the setting as it is.
    const QVariant current = attribute.fallback.isValid() ? attribute.fallback
        : attribute.currentDefault                        ? attribute.currentDefault(objects)
                                                          : attribute.access.get(objects);
    switch (attribute.rule) {
    case Rule::Int:
        return intAttribute(attributes, name, current.toInt());
    case Rule::Index:
        return std::clamp(intAttribute(attributes, name, current.toInt()), 0, frameGuidMax - frameGuidMin);
    case Rule::Flag:
        // Any number except 0 means true, "-1" included. The word "true" is not a number and so
        // gives the default.
        return intAttribute(attributes, name, current.toBool() ? 1 : 0) != 0;
    case Rule::Real:
        return realAttribute(attributes, name, current.toDouble());
    case Rule::Clamp:
        // realAttribute turns a negative number into the default before the clamp sees it, so "-3"
        // ends as the clamped default and not as the low limit.
        return std::clamp(realAttribute(attributes, name, current.toDouble()), attribute.low, attribute.high);
    case Rule::Text:
        // The default plays no part for texts: a missing attribute clears the value.
        return textAttribute(attributes, name);
    case Rule::FileName:
        return safeFileName(textAttribute(attributes, name));
    case Rule::Colour:
        return colourAttribute(attributes, name, current.value<QColor>());
    case Rule::Prefix:
        // safeFileName comes last, so that whatever the cleaning returns still ends up as a name
        // without folder parts.
        return safeFileName(Nl::cleanStr(textAttribute(attributes, name), true, true));
    case Rule::FlipFlop: {
        const int duration = intAttribute(attributes, name, current.toInt());
        return duration < flipFlopPeriodMin || duration > flipFlopPeriodMax ? flipFlopFallback : duration;
    }
    case Rule::ExportPath: {
        const QString path = textAttribute(attributes, name);
        // An empty path means that no file was chosen and passes without a warning. A path to a
        // file that is gone is cleared, and the user is told.
        if (path.isEmpty() || QFileInfo::exists(path))
            return path;
        qCDebug(lcProject) << "File doesn't exist at" << path;
        warnings << Texts::tr("Image file doesn't exist at %1").arg(path);
        return QString();
    }
    case Rule::RenderName: {
        // simplified() trims the name and joins runs of blanks, so a name made only of blanks
        // becomes empty and falls back to the test name.
        const QString fileName = safeFileName(textAttribute(attributes, name).simplified());
        return fileName.isEmpty() ? videoTestName : fileName;
    }
    }
    return {};
}

// All attributes of the element are read before any is applied, so every
// default is the value from before this element.
void applyElement(
    const Document &document, const QString &element, const ProjectAttributes::Objects &objects, QStringList &warnings)
{
    if (!document.hasElement(element))
        return;
    const QXmlStreamAttributes attributes = document.element(element);
    const ProjectAttributes::ConstObjects current(objects);
    // Keeps the reading order, and the setters below run in that same order.
    std::vector<std::pair<const Attribute *, QVariant>> values;
    for (const Attribute *attribute : ProjectAttributes::readingOrder(element)) {
        if (current.has(attribute->access.owner))
            values.emplace_back(attribute, readValue(attributes, *attribute, current, warnings));
    }
    for (const auto &[attribute, value] : values)
        attribute->access.set(objects, value);
}

void applyAnimationSettings(const Document &document, WebcamGlobal *global)
{
    if (!document.hasElement(animationSettingsElementName) || !global)
        return;
    const QXmlStreamAttributes attributes = document.element(animationSettingsElementName);
    const WebpOptionTable options = Nl::defaultWebpOptions();
    // A copy, so the setter calls in the loop cannot disturb the iteration. Its keys decide what
    // is read: an unknown attribute in the file is ignored, and a missing one goes to the option's
    // default, not to the present value.
    const QVariantMap current = global->webpSettings();
    for (auto it = current.cbegin(); it != current.cend(); ++it)
        global->setWebpSetting(it.key(), intAttribute(attributes, it.key(), options.value(it.key()).defaultValue));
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
    // 0 stands for missing or unusable, so the viewport changes only when both sides are given and
    // positive.
    if (width > 0 && height > 0)
        curves->setPathViewport(width, height);
    const QString data = textAttribute(attributes, QStringLiteral("data"));
    const QString svg = textAttribute(attributes, QStringLiteral("pathData"));
    // "data" wins when both forms are present; with neither, the curves keep the path they have.
    if (!data.isEmpty())
        curves->loadPathData(QByteArray::fromBase64(data.toLatin1()));
    else if (!svg.isEmpty())
        curves->setSvgData(QByteArray::fromBase64(svg.toLatin1()));
}

// Every key written is read back; the four the program relies on have
// their own forms and defaults.
void applyFilters(const Document &document, WebcamGlobal *global)
{
    if (!document.hasElement(filtersElementName) || !global)
        return;
    const QXmlStreamAttributes attributes = document.element(filtersElementName);
    const QString enabledKey = QStringLiteral("enabled");
    QVariantMap settings;
    const QVariantMap &defaults = filterDefaults();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        // The type of the default decides how a key is read. A missing text key becomes empty,
        // while a missing or negative number becomes the default.
        settings.insert(it.key(),
            it->typeId() == QMetaType::QString ? QVariant(textAttribute(attributes, it.key()))
                                               : QVariant(realAttribute(attributes, it.key(), it->toDouble())));
    }
    // Takes up the keys that have no default. "enabled" is left out because it is passed on
    // separately below.
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QString key = attribute.qualifiedName().toString();
        if (key == enabledKey || settings.contains(key))
            continue;
        bool isNumber = false;
        const double number = attribute.value().toDouble(&isNumber);
        settings.insert(
            key, isNumber && std::isfinite(number) ? QVariant(number) : QVariant(attribute.value().toString()));
    }
    global->setPostProcessing(intAttribute(attributes, enabledKey, 0));
    global->setPostProcessSettings(settings);
}

} // namespace

Opened open(const QString &path)
{
    Opened opened;
    ParseResult parsed = parseFile(path);
    if (!parsed.ok) {
        opened.result = Nl::FileXMLunparseble;
        opened.unreadable = parsed.unreadable;
        opened.message = parsed.errorText;
        opened.logLine = QStringLiteral("Failed to read XML file");
        return opened;
    }
    const ProjectValidation::VersionCheck version = ProjectValidation::checkVersion(parsed.document);
    opened.result = version.result;
    opened.message = version.message;
    opened.logLine = version.result == Nl::NotZorvaneFile ? QStringLiteral("Not an Zorvane file") : version.logLine;
    // The document is moved only after the version check has read it. It is handed over whatever
    // that check found, so its presence does not mean that the project may be used.
    opened.document = std::move(parsed.document);
    return opened;
}

QStringList applySettings(const Document &document, WebcamGlobal *global, FramesModel *framesModel, Curves *curves,
    ProjectWindowSettings &window)
{
    QStringList warnings;
    // Shared by all the table-driven elements. Since defaults can come from these objects, an
    // element applied earlier can change what a later one falls back to, so the order of the calls
    // matters.
    const ProjectAttributes::Objects objects { global, framesModel, curves, &window };
    applyElement(document, backgroundSettingsElementName, objects, warnings);
    applyAnimationSettings(document, global);
    applyElement(document, videoEffectsElementName, objects, warnings);
    if (!document.hasElement(frameSettingsElementName))
        qCDebug(lcProject) << "Cannot find FrameSettings in project file";
    applyElement(document, frameSettingsElementName, objects, warnings);
    applyPath(document, curves);
    if (!document.hasElement(renderVideoSettingsElementName))
        qCDebug(lcProject) << "Cannot find RenderVideoSettings in project file";
    applyElement(document, renderVideoSettingsElementName, objects, warnings);
    applyElement(document, projectInfoElementName, objects, warnings);
    applyFilters(document, global);
    return warnings;
}

// Undoes the scaling done by the setter. With stored 7 and scale 1.5, 7 / 1.5 rounds up to 5, and
// the setter keeps int(7.5) = 7. With stored 5 and scale 2 no value fits: 3 gives 6, which then
// reads back as 3 and stays at 6.
int unscaledSmoothValue(int stored, double interfaceScale)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative scales.
    if (!(interfaceScale > 0) || !std::isfinite(interfaceScale))
        return stored;
    // The setter keeps int(value * scale); the smallest value whose product
    // reaches the stored one gives it back exactly whenever any value can,
    // and a value that is then saved and read again no longer moves.
    const double value = std::ceil(stored / interfaceScale);
    // Clamped while still a double, because converting a double outside the range of int is
    // undefined; a very small scale can produce one.
    return static_cast<int>(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

} // namespace ProjectReader
