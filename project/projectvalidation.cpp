/*
 * Decides whether a project file can be opened, and finds the pictures of a legacy project.
 * checkProjectPath() judges the file and its content folder on disk, while checkVersion() judges a
 * document that has already been parsed. For a document found to be legacy, legacySourceDir()
 * picks the picture folder inside the content folder and legacyImageFiles() lists what it holds.
 * The functions share no state and change nothing on disk; findings go back in the returned
 * values.
 */
#include "projectvalidation.h"

#include "base/globals.h"
#include "base/nl.h"
#include "projectlog.h"

#include <QDir>
#include <QFileInfo>

namespace ProjectValidation {

using ProjectFile::Texts;

// Works on the path text alone, so the file need not exist. "/p/film.v2.ext" gives "/p/film.v2"
// followed by the content suffix and a separator.
QString contentDirPath(const QString &projectFilePath)
{
    const QFileInfo file(projectFilePath);
    return QDir::cleanPath(file.absolutePath() + dirSeparator + file.completeBaseName() + contentDirSuffix)
        + dirSeparator;
}

// Runs every test instead of stopping at the first failure, so a missing file is also reported as
// not a file and not readable. A filled contentDirPath in the result means that there were no
// errors.
PathCheck checkProjectPath(const QString &projectFilePath)
{
    PathCheck check;
    const QFileInfo file(projectFilePath);
    const QString fileName = file.fileName();
    const bool exists = file.exists();
    const bool isFile = file.isFile();
    const bool readable = file.isReadable();
    const QString suffix = file.suffix();
    // The comparison is case-sensitive and looks only at the part after the last dot.
    const bool suffixKnown = suffix == projectFileExt || suffix == legacyProjectFileExt;
    const QString contentDir = contentDirPath(projectFilePath);
    // The closing separator is cut off because QFileInfo::fileName() is empty for a path that ends
    // in one, and the message below needs the name.
    const QFileInfo folder(contentDir.chopped(1));

    if (!exists)
        check.errors << Texts::tr("Project file '%1' does not exists").arg(fileName);
    if (!isFile)
        check.errors << Texts::tr("Project '%1' is not a file").arg(fileName);
    if (!readable)
        check.errors << Texts::tr("Project file '%1' is not readable").arg(fileName);
    if (!suffixKnown)
        check.errors << Texts::tr("Project file '%1' has unrecognized suffix '%2'").arg(fileName, suffix);
    if (folder.exists() && !folder.isDir())
        check.errors << Texts::tr("Cannot find project folder '%1'").arg(folder.fileName());
    else if (!folder.exists())
        check.errors << Texts::tr("Project folder '%1' does not exist").arg(contentDir);

    // Only trouble with the file itself drops the recent entry; an unknown suffix or a bad content
    // folder alone leaves it.
    if (!exists || !isFile || !readable) {
        check.forgetRecent = true;
        check.recentKey = LastProjectsKey + dirSeparator + file.completeBaseName();
    }
    if (check.errors.isEmpty())
        check.contentDirPath = contentDir;
    else
        qCDebug(lcProject) << "error loading project";
    return check;
}

// The result starts as a refusal, so each early return needs to set only its message. The log line
// is filled once a version element with a known attribute is found, and cleared again when the
// document is accepted.
VersionCheck checkVersion(const ProjectFile::Document &document)
{
    VersionCheck check;
    check.result = Nl::NotZorvaneFile;
    if (!document.hasElement(versionElementName)) {
        check.message = QStringLiteral("No 'Version' node");
        return check;
    }
    const QXmlStreamAttributes version = document.element(versionElementName);
    const QString legacyVersionAttr = QStringLiteral("ver");
    if (!version.hasAttribute(majorAttrName) && !version.hasAttribute(legacyVersionAttr)) {
        check.message = Texts::tr("Unrecognized project version. Version attribute not found");
        return check;
    }
    const int major = ProjectFile::intAttribute(version, majorAttrName, 0);
    check.logLine = QStringLiteral("Version %1").arg(major);
    if (document.rootName == projectRootElementName && major >= currentFormatMajor) {
        check.result = Nl::FileIsOk;
        check.logLine.clear();
        return check;
    }
    // Legacy versions are read as fractions from 2.0 up to but not including 3.0: 2.5 is
    // converted, 1.9 and 3.0 are refused. Text that is not a number is reported as 0.
    if (document.rootName == legacyRootElementName) {
        bool ok = false;
        const double ver = version.value(legacyVersionAttr).toDouble(&ok);
        if (!ok) {
            check.message = Texts::tr("Wrong version number for legacy project (%1)").arg(0);
        } else if (ver >= 2.0 && ver < 3.0) {
            check.result = Nl::LegacyFile;
            check.message = Texts::tr("Legacy version (%1). Converting...").arg(QString::number(ver));
            check.logLine.clear();
        } else {
            check.message = Texts::tr("Unrecognized project version (%1)").arg(QString::number(ver));
        }
        return check;
    }
    check.message = Texts::tr("Unrecognized root tag name, unrecognized version tag or version number");
    return check;
}

// "camera" is preferred to "web", and the result is empty when neither is a readable folder. The
// argument must end in a separator, since the name is appended directly.
QString legacySourceDir(const QString &contentDirPath)
{
    for (const QString &name : { QStringLiteral("camera"), QStringLiteral("web") }) {
        const QString path = contentDirPath + name + dirSeparator;
        const QFileInfo info(path);
        if (info.exists() && info.isDir() && info.isReadable())
            return path;
    }
    qCDebug(lcProject) << "Convert legacy project file: Cannot find 'camera' or 'web' dirs at" << contentDirPath;
    return {};
}

QStringList legacyImageFiles(const QString &sourceDirPath)
{
    const QStringList patterns = imageFileFilter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList paths;
    const QDir folder(sourceDirPath);
    // entryList() returns bare names, so filePath() puts the folder in front. The order is
    // whatever the file system gives.
    for (const QString &name : folder.entryList(patterns, dirFilesFilter, QDir::Unsorted))
        paths << folder.filePath(name);
    return paths;
}

} // namespace ProjectValidation
