#pragma once

// The checks around opening a project: whether a path names a project that
// can be opened, which format a parsed file is in, and where the pictures of
// a legacy project lie.

#include "projectfile.h"

#include <QString>
#include <QStringList>

namespace ProjectValidation {

// The content folder of a project file: its folder, the file name without
// its last suffix, "_files" and "/" ("take.final.zvpx" gives
// "take.final_files/"). Both the open check and the derivation of the
// project's folders go through here, so they always agree.
QString contentDirPath(const QString &projectFilePath);

struct PathCheck
{
    QString contentDirPath; // empty when the project cannot be opened
    QStringList errors; // one translated message per failed condition, in order
    // The file itself is unusable: its entry in the recent projects
    // ("lastprojects/" + name without the last suffix) should go.
    bool forgetRecent = false;
    QString recentKey;
};
PathCheck checkProjectPath(const QString &projectFilePath);

struct VersionCheck
{
    int result = 0; // Nl::OpenFileEvents: FileIsOk, NotZorvaneFile or LegacyFile
    QString message; // for the user; empty for a current file
    QString logLine;
};
VersionCheck checkVersion(const ProjectFile::Document &document);

// The folder of a legacy project's captured pictures ("camera/", else
// "web/", inside the content folder), or empty when it has neither.
QString legacySourceDir(const QString &contentDirPath);
// Full paths of the pictures of that folder, in the file system's order.
QStringList legacyImageFiles(const QString &sourceDirPath);

} // namespace ProjectValidation
