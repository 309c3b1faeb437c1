/*
 * Turns a documentation XML file into the maps a view shows, and finds and decodes the text files
 * installed with the program. readPages loads the whole file into an XmlNode tree with
 * readElement, gathers the page elements with collectPages and copies their fields into maps with
 * docsField. findDataDir and chooseDocsFile supply the folder and file name for it; the folder
 * must end in a separator, because names are appended to it directly. Nothing read from disk is
 * cached between calls.
 */
#include "documentation.h"

#include "base/globals.h"
#include "shelllog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QVariantMap>
#include <QXmlStreamReader>

#include <vector>

namespace {

// Just enough of a document tree for the pages: element names, the joined
// text of every element and its child elements in order.
struct XmlNode
{
    QString name;
    QString text;
    // Held by value, so the root owns the whole tree. Pointers to nodes stay valid as long as the
    // root lives and no child is added.
    std::vector<XmlNode> children;

    const XmlNode *firstChild(QStringView childName) const
    {
        for (const XmlNode &child : children) {
            if (child.name == childName)
                return &child;
        }
        return nullptr;
    }
};

// Expects the start tag to be consumed already and returns at the matching end tag. The top-level
// call has no such tag: the loop runs to the end of the document and the root element becomes a
// child of node. A parse error also ends the loop and leaves a partial tree, so the caller has to
// check hasError.
void readElement(QXmlStreamReader &reader, XmlNode &node)
{
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            XmlNode child;
            child.name = reader.name().toString();
            readElement(reader, child);
            // The child's text joins the parent's where it occurs: "ab", a child holding "c", then
            // "d" give "abcd". This must precede the move below, which takes the text out of
            // child.
            node.text += child.text;
            node.children.push_back(std::move(child));
            break;
        }
        case QXmlStreamReader::Characters:
            node.text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            return;
        default:
            break;
        }
    }
}

// Lists a page before its descendants, which gives document order; a page nested in another is
// listed too.
void collectPages(const XmlNode &node, std::vector<const XmlNode *> &pages)
{
    for (const XmlNode &child : node.children) {
        if (child.name == QLatin1String("page"))
            pages.push_back(&child);
        collectPages(child, pages);
    }
}

// One field of a page or phrase: the text of its first child element of that
// name, empty when there is none; pictures are named relative to the
// documentation folder.
QString docsField(const XmlNode &node, const QString &field, QVariantMap &map, const QString &docsDir)
{
    const XmlNode *child = node.firstChild(field);
    QString value = child ? child->text : QString();
    if (field == QLatin1String("image") && !value.isEmpty())
        value = prfx + docsDir + value;
    // Stored even when empty, so the map has the key for an absent element as well.
    map.insert(field, value);
    return value;
}

} // namespace

namespace Documentation {

QString findDataDir(const QString &appDir, const QString &name)
{
    // With appDir "/opt/bin" the second candidate for "licenses" is "/opt/bin/../licenses", which
    // cleanPath turns into "/opt/licenses". cleanPath also strips a trailing slash, hence the
    // separator added after it.
    const QStringList candidates = { appDir + dirSeparator + name, appDir + QStringLiteral("/../") + name,
        appDir + dirSeparator + installedDataDir + dirSeparator + name };
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate) + dirSeparator;
    }
    return QDir::cleanPath(candidates.last()) + dirSeparator;
}

QString docsFileName(const QString &edition, const QString &localeName)
{
    return QStringLiteral("userdocs_") + edition.toLower() + underscore + localeName + QStringLiteral(".xml");
}

QString chooseDocsFile(const QString &docsDir, const QString &edition, const QString &localeName)
{
    const QString own = docsFileName(edition, localeName);
    if (QFileInfo(docsDir + own).isFile())
        return own;
    // Not checked for existence; readPages reports the error when this file is missing too.
    return docsFileName(edition, fallbackLocale);
}

Pages readPages(const QString &path, const QString &docsDir)
{
    Pages result;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        result.error = QStringLiteral("File %1 not found or not a file").arg(path);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("loadDocs: Failed to open %1 (%2)").arg(path, file.errorString());
        return result;
    }

    QXmlStreamReader reader(&file);
    reader.setNamespaceProcessing(false);
    XmlNode document;
    readElement(reader, document);
    if (reader.hasError() || document.children.empty()) {
        const QString message = reader.hasError() ? reader.errorString() : QStringLiteral("no root element");
        result.error = QStringLiteral("Failed to read %1 (str: %2, err: %3, line: %4)")
                           .arg(path, message)
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber());
        return result;
    }

    // These pointers lead into document, which has to stay unchanged until the loop below is done.
    std::vector<const XmlNode *> pageNodes;
    collectPages(document, pageNodes);
    static const QStringList phraseFields = { QStringLiteral("title"), QStringLiteral("image"), QStringLiteral("text"),
        QStringLiteral("weblink"), QStringLiteral("emailbox") };
    for (const XmlNode *pageNode : pageNodes) {
        QVariantMap page;
        docsField(*pageNode, QStringLiteral("title"), page, docsDir);
        const QString image = docsField(*pageNode, QStringLiteral("image"), page, docsDir);
        QVariantList phrases;
        // Only direct phrase children count. A page without a text element ends up with an empty
        // list under "text", the key that holds a plain string in a phrase.
        if (const XmlNode *text = pageNode->firstChild(u"text")) {
            for (const XmlNode &phraseNode : text->children) {
                if (phraseNode.name != QLatin1String("phrase"))
                    continue;
                QVariantMap phrase;
                for (const QString &field : phraseFields)
                    docsField(phraseNode, field, phrase, docsDir);
                phrases.append(phrase);
            }
        }
        page.insert(QStringLiteral("zastavka"), image);
        page.insert(QStringLiteral("text"), phrases);
        result.pages.append(page);
    }
    return result;
}

QStringList eulaFileNames(const QString &productName, const QString &localeName)
{
    // The match is exact: a bare "ru" gets the English notice.
    const QString language = localeName == QLatin1String("ru_RU") ? QStringLiteral("RU") : QStringLiteral("EN");
    return { productName.toUpper() + QStringLiteral("_LICENSE_ALL_") + language + QStringLiteral(".txt"),
        QStringLiteral("GPL-3.0.txt"), QStringLiteral("LGPL-3.0.txt"), QStringLiteral("LGPL-2.1.txt"),
        QStringLiteral("Apache-2.0.txt"), QStringLiteral("CDDL-1.0.txt") };
}

QString readTextFile(const QString &path, const QByteArray &codecName)
{
    QFile file(path);
    if (!file.exists()) {
        qCDebug(lcShell).noquote() << QStringLiteral("File '%1' doesn't exist").arg(path);
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcShell).noquote() << QStringLiteral("Failed to load file: %1").arg(path);
        return QString();
    }
    const QByteArray data = file.readAll();
    // The named codec decides, not the system's 8-bit one; only a byte-order
    // mark overrides it.
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(data);
    if (!encoding)
        encoding = QStringConverter::encodingForName(codecName.constData());
    if (!encoding) {
        qCDebug(lcShell).noquote()
            << QStringLiteral("Unknown text codec %1, reading %2 as UTF-8").arg(QString::fromLatin1(codecName), path);
        encoding = QStringConverter::Utf8;
    }
    QStringDecoder decoder(*encoding);
    // Line ends are converted after decoding: in UTF-16 a carriage return is
    // not a byte of its own.
    QString text = decoder.decode(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace Documentation
