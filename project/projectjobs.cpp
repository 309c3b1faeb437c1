// The texts here are the main window's messages and keep its translation context.
#include "projectjobs.h"

#include "base/globals.h"
#include "base/nl.h"
#include "projectlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWriteLocker>

namespace ProjectJobs {

namespace {

const QChar slash = QLatin1Char('/');

// Both paths must already be clean, with no trailing slash. Adding the slash to root before the
// prefix test keeps a sibling such as "/p/content2" from passing as a part of "/p/content".
bool within(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root + slash);
}

// A chunk also goes out when gathering it has taken this long, so that slow
// frames (a legacy picture with its thumbnail) still show progress.
constexpr qint64 chunkIntervalMs = 250;

// Gathers records between calls of the sink. The loops fill the chunk through chunk(), raise
// covered by one for each element or picture, then call maybeFlush. The size test looks at covered
// and not at frames, so a picture that yields only a missing file still counts.
class ChunkBuilder
{
public:
    explicit ChunkBuilder(const ChunkSink &sink)
        : m_sink(sink)
    {
        m_clock.start();
    }
    FrameChunk &chunk() { return m_chunk; }
    // Hands the chunk on when it is full or old enough; false: stop.
    bool maybeFlush()
    {
        // The age is looked at only between items, so one slow picture is never cut short; its
        // chunk goes out right after it.
        if (m_chunk.covered < frameChunkSize && m_clock.elapsed() < chunkIntervalMs)
            return true;
        return flush();
    }
    bool flush()
    {
        m_clock.restart();
        // An empty chunk is a success that never reaches the sink, so a job with no elements
        // returns true without calling it.
        if (m_chunk.covered == 0)
            return true;
        // The exchange leaves an empty chunk with covered back at 0 before the sink runs, so
        // nothing is handed on twice. The sink's answer goes back to the loop unchanged.
        return m_sink(std::exchange(m_chunk, {}));
    }

private:
    // Held by reference, so the sink must outlive the builder.
    const ChunkSink &m_sink;
    FrameChunk m_chunk;
    QElapsedTimer m_clock;
};

bool copyDir(JobContext &context, const QString &source, const QString &target, const QString &contentDir)
{
    if (source == target)
        return true;
    if (!QFileInfo(source).isDir()) {
        qCDebug(lcProject) << source + QStringLiteral(" dir does not exists or is not a dir");
        return false;
    }
    // Cleaning strips the trailing separator; without that, fileName() below would give an empty
    // name for the progress text. The absolute form is also what the check against contentDir
    // needs.
    const QString targetDir = QFileInfo(QDir::cleanPath(target + dirSeparator)).absoluteFilePath();
    QString offending;
    if (!staysInside(targetDir, contentDir, &offending)) {
        context.postMessage(Nl::FileMessage, Nl::Warning, outsideMessage(offending));
        return false;
    }
    const QFileInfoList entries = QDir(source, QStringLiteral("*"), QDir::Unsorted, dirAllFilter).entryInfoList();
    qCDebug(lcProject) << (QDir().mkdir(targetDir) ? "Make dir: " : "Dir exists: ") << targetDir;
    const QString action = QCoreApplication::translate("MainWindow", "Save project as...") + QStringLiteral(" [")
        + QFileInfo(targetDir).fileName() + QLatin1Char(']');
    bool result = true;
    int copied = 0;
    for (const QFileInfo &entry : entries) {
        const QString destination = QDir::cleanPath(targetDir + dirSeparator + entry.fileName());
        if (entry.isDir()) {
            // The recursive call stands left of the && so that it still runs after an earlier
            // folder has failed. Each level checks its own target again, since a subfolder in the
            // target may itself be a link.
            result = copyDir(context, entry.absoluteFilePath(), destination + dirSeparator, contentDir) && result;
        } else {
            Nl::copyFile(entry.absoluteFilePath(), destination);
            context.setProgress(++copied, int(entries.size()), action);
        }
    }
    return result;
}

// Removes the listed files that no frame names; returns the text to report.
QString cleanupDir(JobContext &context, const CleanupPass &pass)
{
    const QFileInfoList entries = QDir(pass.folder, pass.patterns, QDir::Unsorted, dirAllFilter).entryInfoList();
    const QString folderName = QFileInfo(QDir::cleanPath(pass.folder)).fileName();
    const QString action = QCoreApplication::translate("MainWindow", "Cleanup project dir '%1'").arg(folderName);
    int removed = 0;
    int index = 0;
    for (const QFileInfo &entry : entries) {
        // An entry stays only when it is a file and its name matches one in keep exactly, letter
        // case included. A folder is not spared by having its name in keep.
        if (!(entry.isFile() && pass.keep.contains(entry.fileName()))) {
            Nl::removeFile(entry.absoluteFilePath());
            ++removed;
        }
        context.setProgress(++index, int(entries.size()), action);
    }
    context.setProgress(0, 0, QString());
    if (!pass.report)
        return {};
    // Both strings go in through a single arg call, so a folder name that happens to contain "%3"
    // is not filled in with the path.
    return QCoreApplication::translate("MainWindow", "Removed %1 files at '%2' dir in %3")
        .arg(removed)
        .arg(folderName, pass.folder);
}

// The folder must end with a separator, as the name is simply appended. If "a.b.png" is taken, the
// tries are "a.b_1.png", "a.b_2.png" and so on; only the part after the last dot counts as the
// suffix.
QString freeName(const QString &folder, const QString &name)
{
    if (!QFileInfo::exists(folder + name))
        return name;
    const QFileInfo info(name);
    for (int i = 1;; ++i) {
        const QString candidate
            = info.completeBaseName() + QLatin1Char('_') + QString::number(i) + QLatin1Char('.') + info.suffix();
        if (!QFileInfo::exists(folder + candidate))
            return candidate;
    }
}

// One picture of a legacy project becomes a captured frame of the current
// layout: the picture copied into the capture folder, with its thumbnail.
// Without a frame, the picture is reported missing.
void addLegacyFrame(FrameChunk &chunk, const QString &image, const QString &capDir, const QString &thumbDir)
{
    // Legacy pictures can share a file name while lying in different folders. With "a.png" already
    // copied, the next one becomes "a_1.png" and both are kept.
    const QString name = freeName(capDir, QFileInfo(image).fileName());
    // QFile::copy refuses to overwrite, so a file that has appeared under this name in the
    // meantime makes the copy fail instead of being lost.
    if (!QFile::copy(image, capDir + name)) {
        qCWarning(lcProject) << "Cannot copy" << image << "into" << capDir;
        chunk.missingFiles << image;
        return;
    }
    QVariantMap frame;
    frame.insert(QStringLiteral("capFull"), name);
    frame.insert(QStringLiteral("capfullmiss"), false);
    // A file that was copied but that Qt cannot decode still becomes a frame, only without a
    // "capTumb" entry. The same holds when the thumbnail cannot be saved.
    const QImage picture(image);
    if (!picture.isNull()) {
        // The name derives from the copy, not from the original, but needs its own search: "a.png"
        // and "a.bmp" both ask for "a.jpg", so the second gets "a_1.jpg".
        const QString thumb = freeName(thumbDir, QFileInfo(name).completeBaseName() + QStringLiteral(".jpg"));
        if (picture.scaled(thumbSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .save(thumbDir + thumb, "JPG", thumbJpegQuality))
            frame.insert(QStringLiteral("capTumb"), thumb);
    }
    chunk.frames.append(frame);
}

} // namespace

// Works in two stages. The cleaned paths are compared as text first, which settles ".." parts;
// then every existing step from the content folder down to the target is resolved through its
// links and compared with the real root.
bool staysInside(const QString &folder, const QString &contentDir, QString *offending)
{
    const QString root = QDir::cleanPath(contentDir);
    const QString target = QDir::cleanPath(folder);
    if (contentDir.isEmpty() || !within(target, root))
        return false;
    const QFileInfo rootInfo(root);
    const QString projectDir = QFileInfo(rootInfo.path()).canonicalFilePath();
    if (projectDir.isEmpty())
        return false;
    // Only the parent is resolved, and the content folder's own name is added as it stands. If
    // /home/p links to /disk/p, the real root is /disk/p/content and passes; if content itself
    // links to /tmp/x, it resolves to /tmp/x and is refused at the first step.
    const QString realRoot = projectDir + slash + rootInfo.fileName();
    const QStringList parts = target.mid(root.size()).split(slash, Qt::SkipEmptyParts);
    QString path = root;
    // Step 0 tests the root itself and step i the path after i parts, so "cap/a" below the root
    // takes up to three tests, the target included.
    for (qsizetype i = 0;; ++i) {
        const QFileInfo info(path);
        // What does not exist yet is made as a plain folder inside.
        if (!info.exists() && !info.isSymLink())
            return true;
        const QString real = info.canonicalFilePath();
        // A link whose target is gone does not count as existing, but isSymLink brings it here.
        // Its canonical path is empty, so it is refused and not mistaken for a folder yet to be
        // made.
        if (real.isEmpty() || !within(real, realRoot)) {
            if (offending)
                *offending = path;
            return false;
        }
        if (i == parts.size())
            return true;
        path += slash + parts.at(i);
    }
}

QString outsideMessage(const QString &folder)
{
    return QCoreApplication::translate(
        "MainWindow", "The folder '%1' leads outside the project: nothing is created or removed there")
        .arg(folder);
}

bool copyToDir(
    JobContext &context, const QStringList &oldFolders, const QStringList &newFolders, const QString &newContentDir)
{
    bool result = true;
    // A project that never had its folders (nothing open) has nothing to copy.
    for (qsizetype i = 0; i < oldFolders.size() && i < newFolders.size(); ++i) {
        // Folders are paired by position, and the copy is called before result is looked at, so
        // one failure does not keep the later folders from being copied.
        if (!oldFolders.at(i).isEmpty())
            result = copyDir(context, oldFolders.at(i), newFolders.at(i), newContentDir) && result;
    }
    return result;
}

void cleanupProject(JobContext &context, const QList<CleanupPass> &passes, const QString &contentDir)
{
    for (const CleanupPass &pass : passes) {
        if (pass.folder.isEmpty())
            continue;
        QString offending;
        if (!staysInside(pass.folder, contentDir, &offending)) {
            context.postMessage(Nl::FileMessage, Nl::Warning, outsideMessage(offending));
            // A refused folder ends only its own pass; the remaining ones are still cleaned.
            continue;
        }
        // QWriteLocker does nothing with a null lock, so a pass may come without one. The lock is
        // released before the report is posted and is not held during that call.
        QWriteLocker locker(pass.lock);
        const QString report = cleanupDir(context, pass);
        locker.unlock();
        if (!report.isEmpty())
            context.postMessage(Nl::RobotMessage, Nl::Error, report);
    }
}

bool loadFrames(JobContext &context, const QList<QXmlStreamAttributes> &elements,
    const ProjectFile::RoleFolders &folders, const ChunkSink &sink)
{
    ChunkBuilder builder(sink);
    // Read before the first frame, so a picture that lands in these folders while the job runs is
    // not seen by it.
    const ProjectFile::FolderListings listings = ProjectFile::listRoleFolders(folders);
    for (const QXmlStreamAttributes &element : elements) {
        // Stopping drops the records gathered since the last flush; the sink keeps only the chunks
        // it has already been given.
        if (context.stopRequested())
            return false;
        ProjectFile::FrameRecord record = ProjectFile::frameRecordAt(element, folders, &listings);
        builder.chunk().frames.append(std::move(record.frame));
        builder.chunk().missingFiles.append(record.missingFiles);
        ++builder.chunk().covered;
        if (!builder.maybeFlush())
            return false;
    }
    // Hands on the remainder: 2500 quickly made records go out as 1000, 1000 and 500. The sink can
    // still refuse this last chunk, which makes the job return false.
    return builder.flush();
}

bool convertLegacyImages(JobContext &context, const QStringList &images, const QString &capDir, const QString &thumbDir,
    const QString &contentDir, const ChunkSink &sink)
{
    QString offending;
    // The second folder is tested only if the first one passes, so the message names the first
    // folder found to lead outside.
    const bool writable = staysInside(capDir, contentDir, &offending) && staysInside(thumbDir, contentDir, &offending);
    if (!writable)
        context.postMessage(Nl::FileMessage, Nl::Warning, outsideMessage(offending));
    ChunkBuilder builder(sink);
    for (const QString &image : images) {
        if (context.stopRequested())
            return false;
        if (writable)
            addLegacyFrame(builder.chunk(), image, capDir, thumbDir);
        else
            builder.chunk().missingFiles << image;
        // Counted on both branches, so the covered numbers add up to the number of pictures even
        // when each one is only reported missing.
        ++builder.chunk().covered;
        if (!builder.maybeFlush())
            return false;
    }
    return builder.flush();
}

QList<QXmlStreamAttributes> copyFrames(JobContext &context, const QList<QXmlStreamAttributes> &elements,
    const QString &sourceContentDir, const QString &targetContentDir)
{
    QList<QXmlStreamAttributes> result;
    result.reserve(elements.size());
    const QString action = QCoreApplication::translate("MainWindow", "Copy frames...");
    for (const QXmlStreamAttributes &element : elements) {
        // Leaving the loop keeps the finished part: the element at position i of the result always
        // belongs to position i of the input.
        if (context.stopRequested())
            break;
        context.setProgress(int(result.size()), int(elements.size()), action);
        result.append(ProjectFile::importFrameFiles(element, sourceContentDir, targetContentDir));
    }
    return result;
}

} // namespace ProjectJobs
