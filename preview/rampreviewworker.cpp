/*
 * Answers picture requests for a preview from a RAM cache, and loads, scales, crops and filters
 * what the cache lacks. requestImage() resolves folder, name and key; a hit goes straight to
 * publishFromCache(), a miss through cacheImage(), which reads the disk copy or the source, stores
 * the finished picture and then publishes it the same way. Failures end in endWithoutPicture().
 * m_busy stays set from the accepted request to its ending, and requests or cache changes met
 * meanwhile are dropped, not queued. Large sources also hand a reduced copy to a thread pool,
 * which the destructor stops and waits for.
 */
#include "rampreviewworker.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/picturefile.h"
#include "base/ramdiskcache.h"
#include "base/rawimagehandler.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Fits source to the side of the box that the policy names, so the other side may pass the box; by
// default both stay inside. For 6000 x 4000 in 1536 x 864, ScaleByHeight gives 1296 x 864,
// ScaleByWidth 1536 x 1024 and the default 1296 x 864. The free side is kept at 1 or more, as a
// very thin picture could round to 0.
QSize fitByPolicy(const QSize &source, const QSize &box, int policy)
{
    if (source.isEmpty() || box.isEmpty())
        return QSize();
    switch (policy) {
    case Nl::ScaleByHeight:
        return QSize(
            std::max(1, int(std::lround(double(source.width()) * box.height() / source.height()))), box.height());
    case Nl::ScaleByWidth:
        return QSize(
            box.width(), std::max(1, int(std::lround(double(source.height()) * box.width() / source.width()))));
    default:
        return source.scaled(box, Qt::KeepAspectRatio);
    }
}

QImage scaleByPolicy(const QImage &picture, int width, int height, int policy)
{
    switch (policy) {
    case Nl::ScaleByHeight:
        return picture.scaledToHeight(height, Qt::SmoothTransformation);
    case Nl::ScaleByWidth:
        return picture.scaledToWidth(width, Qt::SmoothTransformation);
    default:
        return picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
}

// The largest JPEG decode reduction (1/2, 1/4, 1/8) that still gives at
// least `needed`: the scaled DCT skips most of the decoding work.
QSize reducedJpegSize(const QSize &source, const QSize &needed)
{
    if (needed.isEmpty())
        return QSize();
    // The strongest reduction is tried first. For 6000 x 4000 and a need of 1296 x 864, 1/8 gives
    // 750 x 500, too small, and 1/4 gives 1500 x 1000, which is returned.
    for (const int d : { 8, 4, 2 }) {
        const QSize reduced((source.width() + d - 1) / d, (source.height() + d - 1) / d);
        if (reduced.width() >= needed.width() && reduced.height() >= needed.height())
            return reduced;
    }
    return QSize();
}

bool exceedsDiskBox(const QSize &size)
{
    return size.width() > RamPreviewWorker::diskBoxWidth || size.height() > RamPreviewWorker::diskBoxHeight;
}

QSize diskBoxFit(const QSize &source, int policy)
{
    return fitByPolicy(source, QSize(RamPreviewWorker::diskBoxWidth, RamPreviewWorker::diskBoxHeight), policy);
}

// Reads the picture at path upright, a JPEG straight at the smallest decode
// that still covers neededFor(its full size); sourceSize receives the full
// size as shown.
template<typename NeededFor> QImage readPicture(const QString &path, NeededFor neededFor, QSize &sourceSize)
{
    const QByteArray format = QFileInfo(path).suffix().toLower().toUtf8();
    QImage picture;
    // Raw formats are told by the lower-cased suffix and loaded without consulting neededFor. On
    // failure sourceSize stays as the caller set it.
    if (RawImageHandler::formats().contains(format)) {
        if (Nl::loadImage(picture, path, QString::fromUtf8(format)))
            sourceSize = picture.size();
        return picture;
    }
    PictureFile file(path);
    if (file.status() == PictureFile::NotRegular) {
        qDebug().noquote() << QStringLiteral("RamPreview: %1 is not a regular file").arg(path);
        return QImage();
    }
    if (file.status() == PictureFile::TooLarge || file.status() == PictureFile::NoMemory) {
        qDebug().noquote() << QStringLiteral("RamPreview: %1 is too large to read (%2 x %3 pixels)")
                                  .arg(path)
                                  .arg(file.size().width())
                                  .arg(file.size().height());
        return QImage();
    }
    const QSize size = file.size();
    QSize reduced;
    if (size.isValid() && file.format() == "jpeg")
        reduced = reducedJpegSize(size, neededFor(size));
    picture = file.read(reduced);
    if (picture.isNull())
        return QImage();
    sourceSize = size.isValid() ? size : picture.size();
    return picture;
}

// Has to choose the folder in the same way as requestImage(): -1 is background, 0 reference, any
// other value captured. Were the two to differ, a key would stand for a picture from another
// folder.
QString folderTag(int folderParam)
{
    if (folderParam == -1)
        return backgroundDirName;
    return folderParam == 0 ? refernceDirName : capturedDirName;
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

RamPreviewWorker::RamPreviewWorker()
{
    m_cache.setMaxCost(100);
    setCacheMax(int(CAPTURE_CACHE_MAX), true);
    m_diskWriter.setMaxThreadCount(diskWriterThreads);
}

RamPreviewWorker::~RamPreviewWorker()
{
    // Copies not begun are dropped, as a failed save would be; the ones under
    // way end within one picture's work.
    m_stopping = true;
    m_diskWriter.clear();
    m_diskWriter.waitForDone();
}

void RamPreviewWorker::waitForDiskWrites()
{
    m_diskWriter.waitForDone();
}

void RamPreviewWorker::registerTypes()
{
    qRegisterMetaType<RamPreviewFolders>();
    qRegisterMetaType<QList<int>>();
}

QString RamPreviewWorker::cacheKey(
    int folderParam, const QString &imageName, bool processed, const QVariantMap &settings)
{
    const QString plain = folderTag(folderParam) + dirSeparator + imageName;
    if (!processed)
        return plain;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // QVariantMap keeps its keys sorted, so equal settings give the same bytes in whatever order
    // they were filled in, and thus the same fingerprint.
    stream << settings;
    const QByteArray fingerprint = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(12);
    return filterKeyPrefix + QString::fromLatin1(fingerprint) + dirSeparator + plain;
}

// Queues the call on the item's own thread, so the worker doesn't wait for it to run. The slot is
// looked up by name at run time: renaming it in the item breaks the call without a compile error.
// Once the item is destroyed, m_item is null and the call is skipped.
void RamPreviewWorker::tellItem(const char *slot, QGenericArgument first, QGenericArgument second)
{
    if (m_item)
        QMetaObject::invokeMethod(m_item.data(), slot, Qt::QueuedConnection, first, second);
}

void RamPreviewWorker::requestImage(const QString &imageName, qreal scaleFactor, const QList<int> &params,
    const QVariantMap &setts, const RamPreviewFolders &folders)
{
    if (m_busy) {
        qDebug().noquote() << "-Cache is busy";
        return;
    }
    if (imageName.isEmpty())
        return;
    // From here each return has to go through endWithoutPicture() or publishFromCache(), which
    // clear the flag; otherwise later requests would be dropped for good.
    m_busy = true;
    const auto param = [&params](Param index) { return params.value(index, 0); };
    const int folderParam = param(ParamFolder);

    // Names come from the project file: only the file-name part is read, from
    // inside the chosen folder.
    const QString name = QFileInfo(imageName).fileName();
    const QString folder = folderParam == -1 ? folders.background
        : folderParam == 0                   ? folders.reference
                                             : folders.captured;
    // fileName() can still return "..", which would point outside the folder.
    if (name.isEmpty() || name == QLatin1String("..") || folder.isEmpty()) {
        qDebug().noquote() << QStringLiteral("RamPreview: Failed to load image %1").arg(imageName);
        endWithoutPicture();
        return;
    }

    Request request;
    request.postProcess = param(ParamPostProcess) != 0;
    // Post-processing without settings changes nothing in cacheImage(), so such a request shares
    // the plain picture's entry.
    request.key = cacheKey(folderParam, name, request.postProcess && !setts.isEmpty(), setts);
    request.force = param(ParamForce) != 0;
    // The key holds no scale, size or policy, so a hit returns the picture as it was last made. A
    // caller that wants other dimensions has to force the request or clear the entry.
    if (m_cache.contains(request.key) && !request.force) {
        publishFromCache(request.key);
        return;
    }
    request.sourcePath = folder + name;
    request.diskKey = folderTag(folderParam) + underscore + name;
    request.scaleFactor = scaleFactor;
    request.imageSize = QSize(param(ParamImageWidth), param(ParamImageHeight));
    request.viewSize = QSize(param(ParamViewWidth), param(ParamViewHeight));
    request.policy = param(ParamScalePolicy);
    request.settings = setts;
    request.folders = folders;
    cacheImage(request);
}

QImage RamPreviewWorker::loadSource(const Request &request, QSize &sourceSize) const
{
    // The preview never needs the full picture: only what the target size
    // takes, and no more than the disk copy's box, which a larger source goes
    // through.
    const auto neededFor = [&request](const QSize &size) {
        // Rounds up so that the decode is not a pixel short. With the default policy, a 6000 x
        // 4000 source at 0.1 needs 600 x 400, which a 1/8 decode covers; at 0.5 the 3000 x 2000
        // target is cut to the box fit of 1296 x 864, and 1/4 is enough.
        const QSize target = request.scaleFactor > 0 ? QSize(int(std::ceil(size.width() * request.scaleFactor)),
                                 int(std::ceil(size.height() * request.scaleFactor)))
                                                     : fitByPolicy(size, request.imageSize, request.policy);
        if (!exceedsDiskBox(size))
            return target;
        const QSize box = diskBoxFit(size, request.policy);
        return target.isEmpty() ? box : target.boundedTo(box);
    };
    return readPicture(request.sourcePath, neededFor, sourceSize);
}

void RamPreviewWorker::writeDiskCopyLater(const DiskCopy &copy)
{
    // Past the bound the copy is dropped, as a failed save would be: the next
    // load of the picture offers it again.
    if (m_pendingWrites.load() >= maxPendingDiskWrites)
        return;
    // Counts copies waiting and under way. Each may hold a picture, so the bound also limits the
    // memory they take.
    ++m_pendingWrites;
    m_diskWriter.start([this, copy] {
        writeDiskCopy(copy);
        --m_pendingWrites;
    });
}

void RamPreviewWorker::writeDiskCopy(const DiskCopy &copy) const
{
    if (m_stopping)
        return;
    QImage picture = copy.picture;
    if (picture.isNull()) {
        QSize size;
        picture = readPicture(
            copy.sourcePath, [&copy](const QSize &source) { return diskBoxFit(source, copy.policy); }, size);
        // The size differs when the source was replaced after the request; the copy would then
        // record the wrong size.
        if (picture.isNull() || size != copy.sourceSize)
            return;
    }
    const QSize box = diskBoxFit(copy.sourceSize, copy.policy);
    if (picture.size() != box)
        picture = scaleByPolicy(picture, box.width(), box.height(), copy.policy);
    const QByteArray jpeg = RamDiskCache::encode(picture);

    // A clean-up of the folder goes first; the copy follows once it is over.
    QReadWriteLock &diskLock = RamDiskCache::lock();
    // A plain lock call could hold up the destructor for as long as a clean-up lasts; polling
    // notices m_stopping within about 50 ms.
    while (!diskLock.tryLockForRead(stopPollMs)) {
        if (m_stopping)
            return;
    }
    // A source replaced since the request would be misdescribed by the copy.
    if (QFileInfo(copy.sourcePath).lastModified() == copy.sourceTime)
        RamDiskCache::write(copy.folder, copy.key, copy.sourceSize, jpeg);
    diskLock.unlock();
}

// Works in a fixed order: read, scale, crop, filter, store, publish. Filtering after the crop
// spares work on pixels outside the view. sourceSize carries the full dimensions along, since the
// picture may come from a disk copy or a reduced decode.
void RamPreviewWorker::cacheImage(const Request &request)
{
    tellItem("setCaching", Q_ARG(bool, true));
    const bool diskCacheWanted = Nl::useDiskCache();
    const QString cacheFolder = request.folders.content.isEmpty()
        ? QString()
        : request.folders.content + tmpDirName + dirSeparator + cacheDirName + dirSeparator;

    QImage picture;
    QSize sourceSize;
    bool fromDisk = false;
    // Cleaning the folder waits for this read; when it takes too long the
    // picture goes without the disk cache.
    QReadWriteLock &diskLock = RamDiskCache::lock();
    // The lock is tried last, so it is taken only when the other conditions hold, and the unlock
    // inside the block matches it.
    if (!cacheFolder.isEmpty() && diskCacheWanted && !request.force && diskLock.tryLockForRead(200)) {
        const RamDiskCache::Copy copy = RamDiskCache::find(cacheFolder, request.diskKey, request.sourcePath);
        if (!copy.path.isEmpty() && picture.load(copy.path, "JPG")) {
            fromDisk = true;
            sourceSize = QSize(copy.sourceSize.width() > 0 ? copy.sourceSize.width() : picture.width(),
                copy.sourceSize.height() > 0 ? copy.sourceSize.height() : picture.height());
        }
        diskLock.unlock();
    }
    // Taken before the source is read: if the file changes during the reading, the writer sees
    // another time and drops the copy.
    const QDateTime sourceTime = fromDisk ? QDateTime() : QFileInfo(request.sourcePath).lastModified();
    if (!fromDisk)
        picture = loadSource(request, sourceSize);
    if (picture.isNull()) {
        qDebug().noquote() << QStringLiteral("RamPreview: Failed to load image %1").arg(request.sourcePath);
        endWithoutPicture();
        return;
    }
    if (!diskCacheWanted) {
        Nl::setUseDiskCache(true);
        qDebug().noquote() << "Will use disk cache next time";
    }

    if (!fromDisk && exceedsDiskBox(sourceSize)) {
        // A picture read larger than the box goes on from the box size, as
        // it will when read from the copy; one read smaller for the view
        // leaves the copy's reading to the writer.
        const QSize box = diskBoxFit(sourceSize, request.policy);
        // At a scale of 0.1 a 6000 x 4000 JPEG was decoded to 750 x 500, below the 1296 x 864 box,
        // so the writer gets a null picture and reads the source again. Enlarging the small one
        // would give a blurred copy.
        const bool coversBox = picture.width() >= box.width() && picture.height() >= box.height();
        if (coversBox && picture.size() != box)
            picture = scaleByPolicy(picture, box.width(), box.height(), request.policy);
        if (!cacheFolder.isEmpty())
            writeDiskCopyLater({ cacheFolder, request.diskKey, request.sourcePath, sourceTime, sourceSize,
                request.policy, coversBox ? picture : QImage() });
    }

    const double srcW = sourceSize.width();
    const double srcH = sourceSize.height();
    double targetW = request.imageSize.width();
    double targetH = request.imageSize.height();
    double scale = request.scaleFactor;
    if (scale > 0) {
        targetW = scale * srcW;
        targetH = scale * srcH;
        tellItem("imageSizeChanged", Q_ARG(int, int(targetW)), Q_ARG(int, int(targetH)));
    }
    picture = scaleByPolicy(picture, int(targetW), int(targetH), request.policy);

    const int cropW = std::min(picture.width(), request.viewSize.width());
    const double coefficient = picture.width() > 0 ? double(cropW) / picture.width() : -1.0;
    // By default the middle of the picture is cut out to the view: 1296 x 864 in a view of 800 x
    // 600 gives offsets 248 and 132 and a proportion of 0.75. Scaling by width or height leaves
    // the picture whole.
    if (request.policy != Nl::ScaleByWidth && request.policy != Nl::ScaleByHeight) {
        const int dx = int(std::max(0.0, (picture.width() - request.viewSize.width()) * 0.5));
        const int dy = int(std::max(0.0, (picture.height() - request.viewSize.height()) * 0.5));
        const int cropH = std::min(picture.height(), request.viewSize.height());
        const qreal proportion = cropW < 1 ? 1.0 : qreal(cropH) / cropW;
        tellItem("setProportion", Q_ARG(qreal, proportion));
        if (dx > 0 || dy > 0 || cropW != picture.width() || cropH != picture.height())
            picture = picture.copy(dx, dy, cropW, cropH);
    }

    const qsizetype cost = qsizetype(picture.width()) * picture.height() * 3;
    if (scale <= 0)
        scale = srcW > 0 ? picture.width() / srcW : 1.0;
    if (cost + m_cache.totalCost() >= m_cache.maxCost() && !m_cache.isEmpty()) {
        // Emptying at once is cheap and leaves room for a whole pass of the range.
        m_cache.clear();
        tellItem("setCacheUsedPercent", Q_ARG(qreal, 0.0));
    }
    if (request.postProcess && !request.settings.isEmpty())
        picture = m_processor.process(picture, request.settings, 1.0, request.folders.background);
    // Travels inside the image, so a cache hit brings its numbers along. Their order matters to a
    // reader: a 6000 x 4000 source at 0.5 in a view 800 wide stores
    // 0.5;0.266667;6000;4000;3000;2000.
    picture.setText(QStringLiteral("store"),
        QStringList { number(scale), number(coefficient), number(srcW), number(srcH), number(targetW), number(targetH) }
            .join(QLatin1Char(';')));

    // QCache owns the image from here; it deletes it at once and returns false when the cost alone
    // exceeds the maximum.
    if (!m_cache.insert(request.key, new QImage(picture), cost)) {
        qDebug().noquote() << "Failed to store " << ('"' + request.key + '"');
        endWithoutPicture();
        return;
    }
    qreal percent = qreal(m_cache.totalCost()) / qreal(m_cache.maxCost()) * 100.0;
    if (percent == 0)
        percent = 0.2;
    tellItem("setCacheUsedPercent", Q_ARG(qreal, percent));
    m_busy = false;
    publishFromCache(request.key);
}

// Ends a request for a picture that is in the cache, fresh or old. Queued calls arrive in the
// order sent, so finishedInThread runs in the item before caching is switched off.
void RamPreviewWorker::publishFromCache(const QString &key)
{
    m_busy = true;
    if (m_mutex.tryLock(200)) {
        const QImage *cached = m_cache.object(key);
        // The result shares its pixels with the entry, so it stays valid when the cache later
        // drops that entry.
        m_result = cached ? *cached : QImage();
        m_mutex.unlock();
    }
    m_busy = false;
    tellItem("finishedInThread");
    tellItem("setCaching", Q_ARG(bool, false));
}

void RamPreviewWorker::endWithoutPicture()
{
    // Nothing of the previous frame may stand in for a picture that is missing.
    if (m_mutex.tryLock(200)) {
        m_result = QImage();
        m_mutex.unlock();
    }
    m_busy = false;
    tellItem("finishedInThread");
    tellItem("setCaching", Q_ARG(bool, false));
}

// An empty key empties the cache. Otherwise the named entry goes together with the filtered ones
// of all pictures, because a filtered key also holds a fingerprint that the plain name does not
// reveal.
void RamPreviewWorker::clearCache(const QString &remkey)
{
    if (m_busy) {
        qDebug().noquote() << "_Cache is busy";
        return;
    }
    if (m_cache.isEmpty())
        return;
    if (remkey.isEmpty()) {
        m_cache.clear();
        tellItem("setCacheUsedPercent", Q_ARG(qreal, 0.0));
        return;
    }
    const QList<QString> keys = m_cache.keys();
    for (const QString &key : keys) {
        if (key.startsWith(filterKeyPrefix, Qt::CaseInsensitive) || key == remkey) {
            if (!m_cache.remove(key))
                qDebug().noquote() << QStringLiteral("RamPreviewWorker::clearCache failed to remove %1").arg(key);
        }
    }
}

// Leaves out the call back to the item's slot of the same name, so a value coming from there isn't
// echoed.
void RamPreviewWorker::setCacheMaxInBytes(int cmax)
{
    setCacheMax(cmax, false);
}

void RamPreviewWorker::setCacheMax(int mx, bool sendSignal)
{
    if (m_busy) {
        qDebug().noquote() << "Cannot set Cache Max, cache is busy";
        return;
    }
    m_cache.setMaxCost(mx);
    if (sendSignal)
        tellItem("setCacheMaxInBytes", Q_ARG(int, int(m_cache.maxCost())));
}
