/*
 * Turns the live project state into the text of a project file and puts it on disk.
 * ProjectSnapshot::capture copies settings and frames into plain values, filling gaps in the
 * animation and filter settings from defaults, so the later steps no longer touch the live
 * objects. toByteArray then writes the root element, the version, the settings elements and the
 * frames in that order; write and save both build on it. Most settings get their element, name and
 * text form from the attribute table, which capture and writeElement both walk.
 */
#include "projectwriter.h"

#include "base/globals.h"
#include "base/nl.h"
#include "framesmodel.h"
#include "projectattributes.h"
#include "projectfile.h"
#include "projectlog.h"
#include "state/webcamglobal.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstring>

namespace {

using ProjectAttributes::Form;

// Text is the one form that leaves the switch, and it passes through xmlSafeText. A value that
// does not convert to a number is written as 0 by the Int form.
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
    // Integer values take the default branch, where toString gives their decimal digits: 5 becomes
    // "5".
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

// capture stores this key among the filter values, overwriting a filter setting of the same name,
// and writeElement takes it out of the sorted run to write it last as a number.
const QString filtersEnabledKey = QStringLiteral("enabled");

void writeElement(QXmlStreamWriter &xml, const ProjectSnapshot &snapshot, const QString &element)
{
    // An element without a map in the snapshot is still written, with no attributes.
    // writeEmptyElement has to come first, because the attributes that follow attach to the
    // element opened last.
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
        for (const ProjectAttributes::Attribute &attribute : ProjectAttributes::table()) {
            if (!attribute.written || attribute.element != element)
                continue;
            // A name absent from the map has its attribute left out instead of written empty. The
            // order of the attributes follows the table, not the map.
            const auto value = values.constFind(attribute.name);
            if (value != values.cend())
                xml.writeAttribute(attribute.name, formText(*value, attribute.form()));
        }
    }
}

void writeFrame(QXmlStreamWriter &xml, const FrameItem &frame)
{
    // Attribute names are the model's role names, so renaming a role also changes the file format.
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

// A null global leaves the animation and filter settings at their defaults with the filters'
// enabled value at 0, and a null framesModel leaves the frame list empty.
ProjectSnapshot ProjectSnapshot::capture(const WebcamGlobal *global, const FramesModel *framesModel,
    const Curves *curves, const ProjectWindowSettings &window)
{
    ProjectSnapshot snapshot;
    const ProjectAttributes::ConstObjects objects(global, framesModel, curves, &window);
    for (const ProjectAttributes::Attribute &attribute : ProjectAttributes::table()) {
        if (!attribute.written)
            continue;
        QVariant value = attribute.access.get(objects);
        if (!value.isValid())
            continue;
        // Cleaned at capture, so writeElement needs to know just the form of a value and not its
        // rule.
        if (attribute.rule == ProjectAttributes::Rule::Prefix)
            value = Nl::cleanStr(value.toString(), true, true);
        snapshot.settings[attribute.element].insert(attribute.name, value);
    }

    QVariantMap webp = global ? global->webpSettings() : QVariantMap();
    const WebpOptionTable options = Nl::defaultWebpOptions();
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        if (!webp.contains(it.key()))
            webp.insert(it.key(), it->defaultValue);
    }
    // insert replaces the whole map, so values the table loop stored under this element are
    // dropped; this has to stay after that loop.
    snapshot.settings.insert(animationSettingsElementName, webp);

    QVariantMap filters = global ? global->postProcessSettings() : QVariantMap();
    // Written in full so that a new project's file reads back and saves unchanged.
    const QVariantMap &defaults = ProjectFile::filterDefaults();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        if (!filters.contains(it.key()))
            filters.insert(it.key(), it.value());
    }
    filters.insert(filtersEnabledKey, global ? global->postProcessing() : 0);
    snapshot.settings.insert(filtersElementName, filters);

    if (framesModel)
        snapshot.frames = framesModel->frames();
    return snapshot;
}

namespace ProjectWriter {

// A short write returns false, but the device may by then hold part of the text. save does not go
// through here and uses a temporary file instead.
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
        qCWarning(lcProject) << reason;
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
    // Library calls set errno on failure but do not clear it on success, so it is zeroed to keep
    // an older error out of the message.
    errno = 0;
    // The size on disk is checked as well: a flush that ran out of space
    // does not always report it.
    const bool written = file.write(text) == text.size() && file.flush() && file.size() == text.size();
    // Read at once, since cancelWriting and commit can change errno.
    const int writeErrno = errno;
    // A short write must never be committed: the old file stays.
    if (!written)
        file.cancelWriting();
    // commit is reached only after a complete write and is what puts the temporary file in the
    // place of path. If it fails with errno still 0 from the writing, the reason comes from the
    // QSaveFile.
    if (!written || !file.commit()) {
        const QString reason = writeErrno != 0 ? QString::fromLocal8Bit(std::strerror(writeErrno)) : file.errorString();
        return fail(ProjectFile::Texts::tr("Failed to write file '%1': %2").arg(path, reason));
    }
    return true;
}

} // namespace ProjectWriter
