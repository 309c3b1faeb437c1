/*
 * Finds an image editor to use by default, checks and names a chosen one, and starts it with a
 * picture. defaultEditor asks desktopDefaultProgram for the desktop's choice and falls back to a
 * fixed list. That lookup turns a MIME type into desktop file ids, an id into an entry file, the
 * entry's command into words with splitExec, and the single remaining word into a program path. A
 * failed step ends in an empty string, which makes the caller try the next candidate. Files and
 * environment variables are read afresh at a lookup.
 */
#include "externaleditor.h"

#include "shelllog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Free editors in the order they are offered when the desktop names none.
const QStringList wellKnownEditors = { QStringLiteral("gimp"), QStringLiteral("krita"), QStringLiteral("pinta"),
    QStringLiteral("mtpaint"), QStringLiteral("kolourpaint"), QStringLiteral("drawing"), QStringLiteral("mypaint") };

using Group = QHash<QString, QString>;

// The groups of a desktop entry or mimeapps.list file; keys keep their order
// of first appearance only through the lists they hold.
QHash<QString, Group> readIniGroups(const QString &path)
{
    QHash<QString, Group> groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QTextStream stream(&file);
    QString group;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them. Lines without a
        // key or before the first group header are dropped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || group.isEmpty())
            continue;
        const QString key = line.left(equals).trimmed();
        // The first value of a repeated key wins, also when its group header occurs twice.
        if (!groups[group].contains(key))
            groups[group].insert(key, line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList pathList(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString homeFolder(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? QDir::homePath() + fallback : value;
}

QStringList dataFolders()
{
    // The user's folder comes first, so its entries hide system entries with the same id.
    return QStringList { homeFolder("XDG_DATA_HOME", QStringLiteral("/.local/share")) }
    + pathList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

// The mimeapps.list files in the order in which they take precedence.
QStringList mimeAppsFiles()
{
    QStringList desktops;
    // "ubuntu:GNOME" gives the file prefixes "ubuntu" and "gnome"; with the variable unset, just
    // the names without a prefix remain.
    for (const QString &desktop : pathList("XDG_CURRENT_DESKTOP", QString()))
        desktops << desktop.toLower();
    QStringList files;
    const QStringList configFolders = QStringList { homeFolder("XDG_CONFIG_HOME", QStringLiteral("/.config")) }
        + pathList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString &folder : configFolders) {
        for (const QString &desktop : desktops)
            files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    }
    for (const QString &folder : dataFolders()) {
        const QString applications = folder + QStringLiteral("/applications/");
        for (const QString &desktop : desktops)
            files << applications + desktop + QStringLiteral("-mimeapps.list");
        files << applications + QStringLiteral("mimeapps.list") << applications + QStringLiteral("defaults.list");
    }
    return files;
}

// A desktop file id names "kde-foo.desktop" also as "kde/foo.desktop".
QString desktopEntryPath(const QString &id)
{
    // Such ids could lead out of the applications folders the path is built from.
    if (id.isEmpty() || id.contains(QLatin1String("..")) || id.startsWith(QLatin1Char('/')))
        return {};
    QStringList candidates { id };
    // One hyphen is replaced per candidate: "a-b-c.desktop" also gives "a/b-c.desktop" and
    // "a-b/c.desktop". A hyphen at position 0 ends the loop, as the folder name before it would be
    // empty.
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0; dash = id.indexOf(QLatin1Char('-'), dash + 1))
        candidates << id.left(dash) + QLatin1Char('/') + id.mid(dash + 1);
    for (const QString &folder : dataFolders()) {
        for (const QString &candidate : candidates) {
            const QString path = folder + QStringLiteral("/applications/") + candidate;
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

QString resolveProgram(const QString &program)
{
    if (program.isEmpty())
        return {};
    // A name with a slash must be an executable file itself, and a relative one is resolved
    // against the current folder; a bare name is looked up in PATH.
    if (program.contains(QLatin1Char('/')))
        return ExternalEditor::isAcceptable(program) ? QFileInfo(program).absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(program);
}

// The program of an installed application entry whose command line takes the
// picture and nothing else: the editor is started with one argument, so a
// command that needs further words (a sandbox runner, say) cannot be kept.
QString entryProgram(const QString &id)
{
    const QString path = desktopEntryPath(id);
    if (path.isEmpty())
        return {};
    const Group entry = readIniGroups(path).value(QStringLiteral("Desktop Entry"));
    // The search for the entry has stopped at the first file found, so a hidden entry in the
    // user's folder also disables a system one of the same id.
    if (entry.value(QStringLiteral("Type")) != QLatin1String("Application")
        || entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return {};
    const QString tryExec = entry.value(QStringLiteral("TryExec"));
    if (!tryExec.isEmpty() && resolveProgram(tryExec).isEmpty())
        return {};
    QStringList words = ExternalEditor::splitExec(entry.value(QStringLiteral("Exec")));
    // Field codes are taken out first: "gimp %U" leaves one word and is accepted, while "runner
    // run app %F" leaves three and is refused. An absent command leaves none and is refused as
    // well.
    words.removeIf([](const QString &word) { return word.size() == 2 && word.startsWith(QLatin1Char('%')); });
    if (words.size() != 1) {
        qCDebug(lcShell) << "ExternalEditor: the command of" << path << "takes more than the picture";
        return {};
    }
    return resolveProgram(words.constFirst());
}

QString firstProgram(const QString &ids)
{
    for (const QString &id : ids.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString program = entryProgram(id.trimmed());
        if (!program.isEmpty())
            return program;
    }
    return {};
}

} // namespace

bool ExternalEditor::isAcceptable(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Directories can carry the executable bit too, hence the isFile test.
    return info.isFile() && info.isExecutable();
}

QString ExternalEditor::displayName(const QString &path)
{
    return QFileInfo(path).baseName().left(20);
}

QStringList ExternalEditor::splitExec(const QString &exec)
{
    // The general escapes of desktop entry values come first, the quoting
    // rules of the Exec key after them.
    QString value;
    // An escape not known here keeps its backslash, so the second pass still sees an escaped quote
    // as escaped. A backslash at the very end is kept as it is.
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (c != QLatin1Char('\\') || i + 1 == exec.size()) {
            value += c;
            continue;
        }
        const QChar next = exec.at(++i);
        if (next == QLatin1Char('s'))
            value += QLatin1Char(' ');
        else if (next == QLatin1Char('t'))
            value += QLatin1Char('\t');
        else if (next == QLatin1Char('n'))
            value += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            value += QLatin1Char('\r');
        else if (next == QLatin1Char('\\'))
            value += QLatin1Char('\\');
        else
            value += QLatin1Char('\\') + QString(next);
    }

    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Inside quotes a space belongs to the word and a backslash makes the next character
        // literal, so "my editor" %f gives the two words my editor and %f.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < value.size()) {
                word += value.at(++i);
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // Set by the quote itself, so that an empty pair of quotes counts as a word.
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    for (QString &each : words)
        each.replace(QLatin1String("%%"), QLatin1String("%"));
    return words;
}

QString ExternalEditor::desktopDefaultProgram(const QString &mimeType)
{
    const QStringList files = mimeAppsFiles();
    for (const QString &file : files) {
        const QString program
            = firstProgram(readIniGroups(file).value(QStringLiteral("Default Applications")).value(mimeType));
        if (!program.isEmpty())
            return program;
    }
    // A separate round after the first: a default named in the last file outranks an association
    // added in the first one.
    for (const QString &file : files) {
        const QString program
            = firstProgram(readIniGroups(file).value(QStringLiteral("Added Associations")).value(mimeType));
        if (!program.isEmpty())
            return program;
    }
    // The cache lists applications by the types they declare, not by a choice of the user, so it
    // comes last.
    for (const QString &folder : dataFolders()) {
        const QString program = firstProgram(readIniGroups(folder + QStringLiteral("/applications/mimeinfo.cache"))
                                                 .value(QStringLiteral("MIME Cache"))
                                                 .value(mimeType));
        if (!program.isEmpty())
            return program;
    }
    return {};
}

QString ExternalEditor::defaultEditor()
{
    // JPEG is asked about only when PNG gives no usable program.
    for (const QString &mimeType : { QStringLiteral("image/png"), QStringLiteral("image/jpeg") }) {
        const QString program = desktopDefaultProgram(mimeType);
        if (!program.isEmpty())
            return program;
    }
    for (const QString &name : wellKnownEditors) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return program;
    }
    return {};
}

bool ExternalEditor::start(const QString &editor, const QString &picture)
{
    // The picture is passed as one argument, so spaces in its path need no quoting, and the
    // detached editor keeps running after this program ends. The result tells whether it started.
    return QProcess::startDetached(editor, { QDir::toNativeSeparators(picture) });
}
