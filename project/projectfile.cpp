/*
 * Reads a project's XML into a Document and holds the conventions for writing, checking and
 * importing its values. parseFile hands the bytes to parse, which collects raw attributes without
 * interpreting them; the attribute helpers then turn single values into typed ones with a
 * fallback. For frames, roleFoldersOf gives the folder of each picture attribute, listRoleFolders
 * can list those folders once for many frames, and frameRecordAt combines both into a record.
 * importFrameFiles copies pictures between two content folders and returns the attributes under
 * the new names. Picture names from the XML go through safeFileName before they are joined to a
 * folder.
 */
#include "projectfile.h"

#include "base/globals.h"
#include "projectlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cmath>

namespace ProjectFile {

// parse keeps the elements named here plus the version element and the frames, and ignores others
// without an error. A new settings element has to be added here to reach the reader.
const QStringList &settingsElementNames()
{
    static const QStringList names = {
        backgroundSettingsElementName,
        videoEffectsElementName,
        animationSettingsElementName,
        frameSettingsElementName,
        pathElementName,
        renderVideoSettingsElementName,
        projectInfoElementName,
        filtersElementName,
    };
    return names;
}

// Succeeds as a whole or not at all: the document is moved into the result only after the XML has
// been read to its end without an error. Empty content is an error too, since XML needs a root
// element.
ParseResult parse(const QByteArray &content)
{
    ParseResult result;
    QXmlStreamReader xml(content);
    // Names are then compared exactly as written, and a prefix without a declaration is not an
    // error.
    xml.setNamespaceProcessing(false);
    Document document;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.qualifiedName();
            // The depth is raised after this test, so 0 means the root element. Its name is kept,
            // for the caller to judge, but its attributes are not.
            if (depth == 0) {
                document.rootName = name.toString();
            } else if (name == frameElementName) {
                // Frames are taken at any depth below the root, and their order in the file
                // becomes the order of the list.
                document.frames.append(xml.attributes());
            } else if ((name == versionElementName || settingsElementNames().contains(name))
                && !document.elements.contains(name.toString())) {
                // If an element appears twice, the first one wins and the later one is dropped
                // whole; their attributes are not merged.
                document.elements.insert(name.toString(), xml.attributes());
            }
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // atEnd is also true after an error, so leaving the loop does not yet mean that the file was
    // complete.
    if (xml.hasError()) {
        result.line = xml.lineNumber();
        result.column = xml.columnNumber();
        result.errorText = xml.errorString() + Texts::tr(" at line %1, column %2").arg(result.line).arg(result.column);
        return result;
    }
    result.ok = true;
    result.document = std::move(document);
    return result;
}

// The unreadable flag separates a file that could not be opened from one with broken XML, which
// carries a line and column instead.
ParseResult parseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ParseResult result;
        result.unreadable = true;
        result.errorText = Texts::tr("Couldn't open '%1'").arg(path);
        return result;
    }
    return parse(file.readAll());
}

// ---- value forms -----------------------------------------------------------------

QString realText(double value)
{
    // QString::number ignores the locale, so the decimal separator is a point on every system.
    // With 16 significant digits 0.1 is written as 0.1; 17 would give 0.10000000000000001.
    return QString::number(value, 'g', 16);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString colourText(const QColor &colour)
{
    // The form is #rrggbb, so transparency is not stored.
    return colour.name(QColor::HexRgb);
}

namespace {

// The characters XML 1.0 permits: tab, line feed and carriage return among the control characters,
// and no surrogates, U+FFFE or U+FFFF. A document containing one of the others could not be parsed
// again.
bool xmlAllowed(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

// Drops forbidden characters without a substitute. It works on whole code points, because an emoji
// stored as two UTF-16 surrogates would fail the test if its halves were checked one by one.
QString xmlSafeText(const QString &text)
{
    bool clean = true;
    for (const char32_t c : text.toUcs4()) {
        if (!xmlAllowed(c)) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;
    QString result;
    for (const char32_t c : text.toUcs4()) {
        if (xmlAllowed(c))
            result.append(QString::fromUcs4(&c, 1));
    }
    return result;
}

// ---- reading conventions ------------------------------------------------------------

int intAttribute(const QXmlStreamAttributes &attributes, const QString &name, int defaultValue)
{
    bool ok = false;
    // Missing, empty, malformed and overflowing text all clear ok and give the default. The fixed
    // base reads 010 as 10 and rejects 0x10.
    const int value = attributes.value(name).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

double realAttribute(const QXmlStreamAttributes &attributes, const QString &name, double defaultValue)
{
    bool ok = false;
    const double value = attributes.value(name).toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0 ? value : defaultValue;
}

QString textAttribute(const QXmlStreamAttributes &attributes, const QString &name)
{
    return attributes.value(name).toString();
}

QColor colourAttribute(const QXmlStreamAttributes &attributes, const QString &name, const QColor &defaultValue)
{
    const QColor colour(textAttribute(attributes, name));
    return colour.isValid() ? colour : defaultValue;
}

// Keeps what follows the last slash or backslash, whichever comes later, on every platform:
// "a/b\c.png" gives "c.png". Without a separator the cut is -1 and the whole name stays. A
// trailing separator, "." or ".." gives an empty name, which callers treat as no picture.
QString safeFileName(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString base = name.mid(cut + 1);
    if (base == QLatin1String(".") || base == QLatin1String(".."))
        return {};
    return base;
}

// ---- frames ---------------------------------------------------------------------------

namespace {

const QString capFullKey = QStringLiteral("capFull");
const QString capTumbKey = QStringLiteral("capTumb");
const QString refFullKey = QStringLiteral("refFull");
const QString refTumbKey = QStringLiteral("refTumb");

// Ties a picture attribute to its place on disk. The members are references, so the strings they
// name must outlive the table.
struct PictureRole
{
    const QString &key;
    const QString &folder;
    bool thumbnail;
};

const PictureRole pictureRoles[] = {
    { capFullKey, capturedDirName, false },
    { capTumbKey, capturedDirName, true },
    { refFullKey, refernceDirName, false },
    { refTumbKey, refernceDirName, true },
};

// Nothing is inserted after contentDirPath, so it must already end in a separator. The result ends
// in one as well, and callers append file names directly.
QString roleFolder(const QString &contentDirPath, const PictureRole &role)
{
    QString folder = contentDirPath + role.folder + dirSeparator;
    if (role.thumbnail)
        folder += thumbsDirName + dirSeparator;
    return folder;
}

} // namespace

RoleFolders roleFoldersOf(const QString &contentDirPath)
{
    RoleFolders folders;
    for (const PictureRole &role : pictureRoles)
        folders.insert(role.key, roleFolder(contentDirPath, role));
    return folders;
}

// Replaces one disk query per picture with one listing per folder. The listings are a snapshot:
// files added or removed later are not noticed. A folder that does not exist gives an empty set,
// so its pictures count as missing.
FolderListings listRoleFolders(const RoleFolders &folders)
{
    FolderListings listings;
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        // What QFileInfo::exists finds: files, folders and links that lead somewhere.
        const QStringList names
            = QDir(it.value()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
        listings.insert(it.key(), QSet<QString>(names.cbegin(), names.cend()));
    }
    return listings;
}

// Listings may be null, in which case each picture is looked up on disk. Both ways fill the record
// alike, so a caller with a single frame can skip the listing.
FrameRecord frameRecordAt(
    const QXmlStreamAttributes &frameElement, const RoleFolders &folders, const FolderListings *listings)
{
    FrameRecord record;
    QVariantMap &frame = record.frame;
    // Whether the named picture is on disk; a missing one keeps its name.
    const auto picture = [&](const QString &key) {
        const QString name = safeFileName(textAttribute(frameElement, key));
        // An empty name returns false without an entry in missingFiles: the frame has no such
        // picture, which is not the same as a lost file.
        if (name.isEmpty())
            return false;
        frame.insert(key, name);
        const QString path = folders.value(key) + name;
        if (listings ? listings->value(key).contains(name) : QFileInfo::exists(path))
            return true;
        qCDebug(lcProject) << "File doesn't exist at" << path;
        record.missingFiles << path;
        return false;
    };
    // The result for a thumbnail is ignored; a missing one is added to missingFiles but sets no
    // flag on the frame.
    picture(capTumbKey);
    // Set both when the file is gone and when the frame names no picture. The stored name tells
    // the two apart, since it is present only in the first case.
    frame.insert(QStringLiteral("capfullmiss"), !picture(capFullKey));
    picture(refTumbKey);
    frame.insert(QStringLiteral("reffullmiss"), !picture(refFullKey));
    frame.insert(QStringLiteral("mirrored"), intAttribute(frameElement, QStringLiteral("mirrored"), 0) != 0);
    frame.insert(QStringLiteral("static"), intAttribute(frameElement, QStringLiteral("static"), -1));
    frame.insert(QStringLiteral("hidden"), intAttribute(frameElement, QStringLiteral("hidden"), 0) != 0);
    // The key exists only for a positive phase, so readers of the map must treat its absence as 0.
    const int phase = intAttribute(frameElement, QStringLiteral("phase"), 0);
    if (phase > 0)
        frame.insert(QStringLiteral("phase"), phase);
    return record;
}

namespace {

// name, then name_1, name_2, ... (before the suffix) until no file has it.
QString freeFileName(const QString &folder, const QString &name)
{
    if (!QFileInfo::exists(folder + name))
        return name;
    // The number goes before the last suffix only: shot.tar.gz becomes shot.tar_1.gz, and a name
    // without a suffix, shot, becomes shot_1.
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // The bound ends the search when every number up to 99999 is taken; the empty result then
    // means that no name was found.
    for (int i = 1; i < 100000; ++i) {
        const QString candidate = base + QLatin1Char('_') + QString::number(i) + suffix;
        if (!QFileInfo::exists(folder + candidate))
            return candidate;
    }
    return {};
}

} // namespace

namespace {

// Copies one picture of an imported frame; returns the name it has in this
// project, empty when the frame names none or no free name was found.
QString copyFrameFile(const QXmlStreamAttributes &frameElement, const PictureRole &role,
    const QString &sourceContentDir, const QString &targetContentDir)
{
    const QString name = safeFileName(textAttribute(frameElement, role.key));
    if (name.isEmpty())
        return {};
    const QString sourceFolder = roleFolder(sourceContentDir, role);
    const QString targetFolder = roleFolder(targetContentDir, role);
    // Source and target are the same file when a frame is imported from its own project. The name
    // is kept, which avoids a second copy of the picture.
    if (QFileInfo(sourceFolder + name).absoluteFilePath() == QFileInfo(targetFolder + name).absoluteFilePath())
        return name;
    // A failed copy still takes a free name: the frame then shows its
    // picture as missing instead of another frame's picture.
    const QString targetName = freeFileName(targetFolder, name);
    if (targetName.isEmpty())
        return {};
    qCDebug(lcProject) << "Copy" << sourceFolder + name << "to :" << targetFolder + targetName;
    if (!QFile::copy(sourceFolder + name, targetFolder + targetName))
        qCWarning(lcProject) << "Cannot copy" << sourceFolder + name << "into" << targetFolder;
    return targetName;
}

} // namespace

QXmlStreamAttributes importFrameFiles(
    const QXmlStreamAttributes &frameElement, const QString &sourceContentDir, const QString &targetContentDir)
{
    QHash<QString, QString> names;
    // Each picture gets its free name on its own, so a full picture and its thumbnail may end up
    // with different numbers.
    for (const PictureRole &role : pictureRoles) {
        const QString targetName = copyFrameFile(frameElement, role, sourceContentDir, targetContentDir);
        if (!targetName.isEmpty())
            names.insert(role.key, targetName);
    }
    QXmlStreamAttributes result;
    // Attributes keep their order. Those not naming a picture pass through unchanged, while a
    // picture attribute without a new name is left out, so the frame does not refer to a file this
    // project lacks.
    for (const QXmlStreamAttribute &attribute : frameElement) {
        const QString key = attribute.qualifiedName().toString();
        if (names.contains(key))
            result.append(key, names.take(key));
        else if (!(key == capFullKey || key == capTumbKey || key == refFullKey || key == refTumbKey))
            result.append(attribute);
    }
    return result;
}

const QVariantMap &filterDefaults()
{
    static const QVariantMap defaults = {
        { QStringLiteral("contrast"), 0.0 },
        { QStringLiteral("denoise"), 0.0 },
        { QStringLiteral("saturation"), 50.0 },
        { QStringLiteral("chromakey"), QString() },
    };
    return defaults;
}

} // namespace ProjectFile
