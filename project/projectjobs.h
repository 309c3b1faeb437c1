#pragma once

// The slow file work of a project, written to run on any thread: the Save As
// copy of the content folders, the clean-up of pictures no frame names, the
// copy of imported frames' pictures, and turning a project's frame elements
// (or a legacy project's pictures) into frame records. Each reports through a
// JobContext and touches no object of the GUI thread.
//
// Creating and removing never act outside the real place of the project's
// content folder: a folder reached through a symbolic link that leads
// elsewhere is reported and left alone.

#include "jobcontext.h"
#include "projectfile.h"

#include <QList>
#include <QReadWriteLock>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QXmlStreamAttributes>

#include <functional>

namespace ProjectJobs {

// Whether making or removing something in folder (which may not exist yet)
// stays inside the content folder contentDir as it really lies in the
// project's folder. False when contentDir itself is a link, or when a part of
// folder that exists resolves to a place outside; offending then receives
// the first such part.
bool staysInside(const QString &folder, const QString &contentDir, QString *offending = nullptr);
// The message for a folder left alone because it leads outside the project.
QString outsideMessage(const QString &folder);

// Copies the old project's folders into the new one's, pairwise; true only
// when every folder was copied. Empty old folders are skipped.
bool copyToDir(
    JobContext &context, const QStringList &oldFolders, const QStringList &newFolders, const QString &newContentDir);

struct CleanupPass
{
    QString folder;
    QString patterns; // separated by blanks
    QSet<QString> keep; // file names that stay
    bool report = false; // post the count of removed files
    QReadWriteLock *lock = nullptr; // held for writing while the folder is cleaned
};
// Removes every listed entry of each folder that is not a kept file.
void cleanupProject(JobContext &context, const QList<CleanupPass> &passes, const QString &contentDir);

// Frame records on their way to the frames model, a chunk at a time.
struct FrameChunk
{
    QList<QVariantMap> frames;
    QStringList missingFiles; // full paths, one warning each
    int covered = 0; // the elements or pictures this chunk stands for
};
// Takes a chunk; false tells the job to stop.
using ChunkSink = std::function<bool(FrameChunk &&chunk)>;
// A chunk is handed on at this many frames, or sooner when making it takes long.
inline constexpr int frameChunkSize = 1000;

// Turns the frame elements into frame records, in order. Returns false when
// it stopped before the last one (a stop request, or the sink refused).
bool loadFrames(JobContext &context, const QList<QXmlStreamAttributes> &elements,
    const ProjectFile::RoleFolders &folders, const ChunkSink &sink);

// Copies each picture of a legacy project into the capture folder, with a
// thumbnail, and hands on one captured frame per picture.
bool convertLegacyImages(JobContext &context, const QStringList &images, const QString &capDir, const QString &thumbDir,
    const QString &contentDir, const ChunkSink &sink);

// Copies the pictures of imported frames into this project's folders; the
// returned elements name the files as they are here. On a stop request it
// returns the elements copied so far.
QList<QXmlStreamAttributes> copyFrames(JobContext &context, const QList<QXmlStreamAttributes> &elements,
    const QString &sourceContentDir, const QString &targetContentDir);

} // namespace ProjectJobs
