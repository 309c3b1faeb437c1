#pragma once

// What the project file's writer and reader share: the parsed form of a file,
// the value forms of its attributes and the cleaning of the file names it
// carries. A project file is outside input: everything read from it is
// bounded here before it reaches the program.

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QXmlStreamAttributes>

// The project values the main window keeps itself, read and written like
// the shared state's.
struct ProjectWindowSettings
{
    int timelineH = 0; // already bounded by the window's own limits
    int lightboxMode = 0;
    QColor lightboxColor = Qt::white;
};

namespace ProjectFile {

// The elements that hold settings, in the order a save writes them.
const QStringList &settingsElementNames();

// A project file as read: the root's name, the first element of each
// settings name found anywhere below the root, and every "Frame" element
// below the root in document order.
struct Document
{
    QString rootName;
    QHash<QString, QXmlStreamAttributes> elements;
    QList<QXmlStreamAttributes> frames;

    bool hasElement(const QString &name) const { return elements.contains(name); }
    // Empty attributes when the element is missing.
    QXmlStreamAttributes element(const QString &name) const { return elements.value(name); }
};

// The parse of a whole file. A file that is not well-formed gives no
// document at all, so that a broken file can never half-open.
struct ParseResult
{
    bool ok = false;
    // The file could not be opened at all; errorText then says so.
    bool unreadable = false;
    Document document;
    QString errorText; // parser message with " at line %1, column %2"
    qint64 line = 0;
    qint64 column = 0;
};
ParseResult parse(const QByteArray &content);

// The post-processing keys every project file carries, with the values a
// project without them reads as; the "Filters" element may hold more.
const QVariantMap &filterDefaults();
// Opens the file read-only: a project on a read-only medium opens too.
ParseResult parseFile(const QString &path);

// ---- value forms -----------------------------------------------------------------
QString realText(double value);
QString boolText(bool value);
// "#rrggbb", lower case, no alpha.
QString colourText(const QColor &colour);
// Drops the control characters XML 1.0 cannot carry, which would make the
// whole file unreadable; an unpaired surrogate becomes U+FFFD.
QString xmlSafeText(const QString &text);

// ---- reading conventions ------------------------------------------------------------
// Base-10 integer; the default when missing or not a number (overflow included).
int intAttribute(const QXmlStreamAttributes &attributes, const QString &name, int defaultValue);
// The default when missing, not a finite number, or negative.
double realAttribute(const QXmlStreamAttributes &attributes, const QString &name, double defaultValue);
// Empty when missing.
QString textAttribute(const QXmlStreamAttributes &attributes, const QString &name);
// A colour name; the default when missing, empty or not a colour.
QColor colourAttribute(const QXmlStreamAttributes &attributes, const QString &name, const QColor &defaultValue);

// The last component of a stored name: no folder parts, and never "." or
// ".."; what remains is a name inside the folder it is joined to.
QString safeFileName(const QString &name);

// ---- frames ---------------------------------------------------------------------------
// Role name ("capFull", "capTumb", "refFull", "refTumb") to the folder of
// that role's pictures, each ending with "/".
using RoleFolders = QHash<QString, QString>;
RoleFolders roleFoldersOf(const QString &contentDirPath);

// A frame element turned into a frame map keyed by the frames model's role
// names. A picture whose file is missing (an unmounted disk, a moved
// folder) keeps its stored name, so the next save does not lose it; the
// full-size pictures are marked missing through their flags.
struct FrameRecord
{
    QVariantMap frame;
    QStringList missingFiles; // full paths, one warning each
};
// The names in each role's folder, read once: a load of many frames then
// looks names up instead of asking the file system for each picture.
using FolderListings = QHash<QString, QSet<QString>>;
FolderListings listRoleFolders(const RoleFolders &folders);
// Safe on any thread: it reads only the file system (or the listings, when
// given).
FrameRecord frameRecordAt(
    const QXmlStreamAttributes &frameElement, const RoleFolders &folders, const FolderListings *listings = nullptr);

// Copies the pictures of one imported frame from another project's content
// folder into this project's. An existing file is never overwritten: the
// picture is copied under the next free name, and the returned element
// names the files as they now are in this project. Safe on any thread.
QXmlStreamAttributes importFrameFiles(
    const QXmlStreamAttributes &frameElement, const QString &sourceContentDir, const QString &targetContentDir);

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFile)
};

} // namespace ProjectFile
