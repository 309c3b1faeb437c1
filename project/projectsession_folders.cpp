// The project session's folder layout: every path derived from the project
// file's, the folders made for it, and the report on a content folder.
#include "projectsession.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "framesmodel.h"
#include "projectlog.h"
#include "projectvalidation.h"
#include "sessionlog.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QFileInfo>

namespace {

// QDir::cleanPath() drops a trailing separator, so one is put back: "/a//b/" and "/a/b" both come
// out as "/a/b/". Callers append folder names directly to the result.
QString cleanDir(const QString &path)
{
    return QDir::cleanPath(path) + dirSeparator;
}

// Counts only files lying directly in the folder; subfolders are not entered and symbolic links
// are left out. A missing folder counts as 0. Sorting is switched off because only the size of the
// list is used.
int countFiles(const QString &folder, const QStringList &patterns)
{
    QDir dir(folder);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Unsorted);
    return dir.exists() ? static_cast<int>(dir.entryList().size()) : 0;
}

// Empty parts are skipped, so a doubled or trailing space in the list does not become an empty
// pattern.
QStringList patternsOf(const QString &suffixList)
{
    return suffixList.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Only the file path changes here. The folders derived from it keep their old values until
// setProjectDirPath() runs. The flag is not tested but handed on as the signal's argument.
void ProjectSession::setProjPath(const QString &path, bool emitUpdateSignal)
{
    m_projPath = path;
    emit projPathChanged(emitUpdateSignal);
}

// A folder reached through a link that leads out of the project is reported
// once per derivation and not made.
bool ProjectSession::makeFolder(const QString &path, QStringList &reported)
{
    QString offending;
    if (!ProjectJobs::staysInside(path, m_projContntDirPath, &offending)) {
        // The list belongs to the caller and is shared by its calls, so several folders blocked by
        // the same entry give one message. If no offending entry is named, the folder is refused
        // silently.
        if (!offending.isEmpty() && !reported.contains(offending)) {
            reported << offending;
            postProjectMessage(Nl::Warning, ProjectJobs::outsideMessage(offending));
        }
        return false;
    }
    // mkpath() also makes missing parents and succeeds when the folder already exists, so deriving
    // the same project again does no harm.
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

// Works in a fixed order: close the log, derive the paths, make the folders, then pass the paths
// to the model and the global state. m_projPath must be set beforehand. The result is false only
// when the captured thumbnails, reference thumbnails or video folder could not be made; trouble
// with the others does not change it.
bool ProjectSession::setProjectDirPath(bool emitUpdateSignal)
{
    // The open log lies in the previous temporary folder, so it is closed before the paths move
    // on.
    if (sessionLogEnabled)
        SessionLog::closeSessionLog();

    // For "/home/u/film.v2.ext" the folder becomes "/home/u/" and the name "film.v2", as only the
    // last suffix is cut. Without a project file the home folder is used, m_projName keeps its
    // value and no last folder is stored.
    if (!m_projPath.isEmpty()) {
        const QFileInfo file(m_projPath);
        m_projDirPath = cleanDir(file.absolutePath() + dirSeparator);
        m_projName = file.completeBaseName();
        emit projNameChanged();
        m_settingsStore->addSetting(lastProjDirPathKey, m_projDirPath);
    } else {
        m_projDirPath = QDir::homePath() + dirSeparator;
    }
    emit projDirPathChanged();

    // A project with a file takes its content folder from the same function that
    // checkProjectPath() uses, so the folder checked and the folder used agree.
    m_projContntDirPath = m_projPath.isEmpty() ? cleanDir(m_projDirPath + m_projName + contentDirSuffix)
                                               : ProjectValidation::contentDirPath(m_projPath);
    // Sets one member and emits its signal at once, if it has one and signals are wanted. A
    // directly connected slot therefore still sees old values in the members derived further down.
    const auto derive
        = [&](QString &member, const QString &parent, const QString &name, void (ProjectSession::*signal)()) {
              member = parent + name + dirSeparator;
              if (signal && emitUpdateSignal)
                  emit(this->*signal)();
          };
    // A parent must be derived before its children: the captured folder before its TIFF, metadata
    // and thumbnail folders, the reference folder before its thumbnails. Otherwise the children
    // would be built on the previous project's path.
    derive(m_capFullDirPath, m_projContntDirPath, capturedDirName, &ProjectSession::capFullDirPathChanged);
    derive(m_capTiffDirPath, m_capFullDirPath, tiffDirName, nullptr);
    derive(m_capMetaDirPath, m_capFullDirPath, metaDirName, nullptr);
    derive(m_capTumbDirPath, m_capFullDirPath, thumbsDirName, &ProjectSession::capTumbDirPathChanged);
    derive(m_refFullDirPath, m_projContntDirPath, refernceDirName, &ProjectSession::refFullDirPathChanged);
    derive(m_bgDirPath, m_projContntDirPath, backgroundDirName, nullptr);
    derive(m_refTumbDirPath, m_refFullDirPath, thumbsDirName, &ProjectSession::refTumbDirPathChanged);
    derive(m_videoDirPath, m_projContntDirPath, videoDirName, &ProjectSession::videoDirPathChanged);
    derive(m_tmpDirPath, m_projContntDirPath, tmpDirName, nullptr);

    QStringList reported;
    // A temporary folder outside the project is not used at all: the caches
    // and extracted frames written there would land outside too.
    if (makeFolder(m_tmpDirPath, reported)) {
        m_sessionLogPath = m_tmpDirPath + sessionLogName;
        // The log can be opened only now that its folder exists.
        if (sessionLogEnabled)
            SessionLog::openSessionLog(m_projContntDirPath, m_sessionLogPath);
        m_cacheDirPath = m_tmpDirPath + cacheDirName + dirSeparator;
        if (!makeFolder(m_cacheDirPath, reported))
            qCDebug(lcProject) << "Failed to create cache dir";
        m_extractedDirPath = m_tmpDirPath + extractedDirName + dirSeparator;
        if (makeFolder(m_extractedDirPath, reported))
            emit extractedDirPathChanged();
        else
            qCDebug(lcProject) << "Failed to create import dir";
    } else {
        // The path was already derived above, so it has to be emptied again; the three paths below
        // it would otherwise still point into the previous project.
        m_tmpDirPath.clear();
        m_sessionLogPath.clear();
        m_cacheDirPath.clear();
        m_extractedDirPath.clear();
        qCDebug(lcProject) << "Error: Cannot create tmp dir";
    }

    // makeFolder() stands to the left of && in the later lines, so that one failure does not skip
    // the remaining folders. The captured and reference folders need no call of their own:
    // mkpath() makes them as parents of their thumbnails.
    bool result = makeFolder(m_capTumbDirPath, reported);
    result = makeFolder(m_refTumbDirPath, reported) && result;
    makeFolder(m_bgDirPath, reported);
    makeFolder(m_capMetaDirPath, reported);
    // The preset store keeps camera presets beside the frame metadata.
    makeFolder(m_capFullDirPath + presetsDirName + dirSeparator, reported);
    result = makeFolder(m_videoDirPath, reported) && result;

    if (result && emitUpdateSignal)
        emit projContntDirPathChanged();
    else if (!result)
        qCDebug(lcProject) << "Error. Cannot create project contents folder: " << m_projContntDirPath;

    QHash<QString, QString> folders;
    // The model gets its folders keyed by role name, taken from m_roleNames, so the keys follow
    // any renaming there.
    folders.insert(QString::fromLatin1(m_roleNames.value(Nl::CapFull)), m_capFullDirPath);
    folders.insert(QString::fromLatin1(m_roleNames.value(Nl::CapTumb)), m_capTumbDirPath);
    folders.insert(QString::fromLatin1(m_roleNames.value(Nl::RefFull)), m_refFullDirPath);
    folders.insert(QString::fromLatin1(m_roleNames.value(Nl::RefTumb)), m_refTumbDirPath);
    folders.insert(QString::fromLatin1(m_roleNames.value(Nl::BackgroundFull)), m_bgDirPath);
    m_frames->setRoleFolders(folders);

    // The captured folder is passed, not the presets folder made above.
    m_global->setPresetsBaseDir(m_capFullDirPath);

    // These copies outside the session do not follow the members by themselves, so they are
    // refreshed after the last change to a path. The extracted path is empty here if the temporary
    // folder was refused.
    projectContentDirPath = m_projContntDirPath;
    projectCapDirPath = m_capFullDirPath;
    projectRefDirPath = m_refFullDirPath;
    projectBgDirPath = m_bgDirPath;
    projectExtractedDirPath = m_extractedDirPath;

    emit titleAffected();
    return result;
}

// Empty as long as no captured folder is derived; without that test the result would be a relative
// path.
QString ProjectSession::camPresetsFullDirPath() const
{
    // The camera-presets page lists the folder the preset store writes into.
    return m_capFullDirPath.isEmpty() ? QString() : m_capFullDirPath + presetsDirName + dirSeparator;
}

// Inspects a content folder without making anything; an empty argument means the current project.
// A captured folder with 12 pictures gives "cap" with its path, "capOn" true and "capCount" 12.
// The early return leaves out the counts, the root and the project name.
QVariantMap ProjectSession::projectDirInfo(const QString &takeThisProjectPath) const
{
    const QString root = takeThisProjectPath.isEmpty() ? m_projContntDirPath : takeThisProjectPath;
    QVariantMap info;
    const QStringList keys = { QStringLiteral("cap"), QStringLiteral("tif"), QStringLiteral("raw"),
        QStringLiteral("ref"), QStringLiteral("vid"), QStringLiteral("bg") };
    // Defaults go in first, so a folder that is absent still has an empty path and a false flag
    // for the reader.
    for (const QString &key : keys) {
        info.insert(key, QString());
        info.insert(key + QStringLiteral("On"), false);
    }
    info.insert(QStringLiteral("capThumbs"), QVariantList());
    // Without an open project there is nothing to inspect (an empty path would mean the working folder).
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return info;

    info.insert(
        QStringLiteral("projectname"), m_projPath.isEmpty() ? QString() : QFileInfo(m_projPath).completeBaseName());
    info.insert(QStringLiteral("root"), root);
    info.insert(QStringLiteral("rootOn"), true);

    const QString base = cleanDir(root);
    const QString cap = base + capturedDirName + dirSeparator;
    const QStringList imagePatterns = patternsOf(imageFileFilter);
    // The "tif" and "raw" folders lie inside the captured one, yet their files are not counted
    // twice because countFiles() does not descend. The leading space before "*.webp" keeps it
    // apart from the last video pattern.
    const struct
    {
        QString key;
        QString folder;
        QStringList patterns;
    } folders[] = {
        { QStringLiteral("cap"), cap, imagePatterns },
        { QStringLiteral("tif"), cap + tiffDirName + dirSeparator,
            { QStringLiteral("*.tif"), QStringLiteral("*.tiff") } },
        { QStringLiteral("raw"), cap + rawDirName + dirSeparator,
            { QStringLiteral("*.crw"), QStringLiteral("*.raw"), QStringLiteral("*.cr2") } },
        { QStringLiteral("ref"), base + refernceDirName + dirSeparator, imagePatterns },
        { QStringLiteral("vid"), base + videoDirName + dirSeparator,
            patternsOf(videoFileFilter + QStringLiteral(" *.webp")) },
        { QStringLiteral("bg"), base + backgroundDirName + dirSeparator, imagePatterns },
    };
    for (const auto &folder : folders) {
        if (QFileInfo(folder.folder).isDir()) {
            info.insert(folder.key, folder.folder);
            info.insert(folder.key + QStringLiteral("On"), true);
        }
        // Stands outside the test so that an absent folder reports a count of 0.
        info.insert(folder.key + QStringLiteral("Count"), countFiles(folder.folder, folder.patterns));
    }
    return info;
}
