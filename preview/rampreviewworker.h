#pragma once

#include "base/imlighteq.h"

#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QVariantMap>

#include <atomic>

// The project folders a request reads from, each ending with "/". The item
// reads them on the GUI thread, where a project open changes them, and sends
// them with every request.
struct RamPreviewFolders
{
    QString content;
    QString captured;
    QString reference;
    QString background;
};
Q_DECLARE_METATYPE(RamPreviewFolders)

// The back end of one RAM preview item: lives in a thread of its own, serves
// the item's picture requests from a byte-bounded RAM cache, filled from the
// project's pictures or their downscaled disk copies, and publishes each
// answer in result() under resultMutex(). Only this thread touches the cache.
// The disk copies are encoded and written by a small pool of its own, so an
// answer never waits for one.
class RamPreviewWorker : public QObject
{
    Q_OBJECT
public:
    enum Param {
        ParamSmooth,
        ParamViewWidth,
        ParamViewHeight,
        ParamMirrored,
        ParamPostProcess,
        ParamFolder,
        ParamImageWidth,
        ParamImageHeight,
        ParamForce,
        ParamScalePolicy,
        ParamCount
    };
    static constexpr int diskBoxWidth = 1536;
    static constexpr int diskBoxHeight = 864;

    static constexpr int diskWriterThreads = 2;
    static constexpr int maxPendingDiskWrites = 8;

    RamPreviewWorker();
    ~RamPreviewWorker() override;

    // Target of the calls back (by name, queued); set before the thread starts.
    void setItem(QObject *item) { m_item = item; }

    // The cache key of a picture: its folder and file name, and for a
    // post-processed picture "filter_" and a fingerprint of the settings.
    static QString cacheKey(int folderParam, const QString &imageName, bool processed, const QVariantMap &settings);
    static void registerTypes();

    QMutex &resultMutex() { return m_mutex; }
    // Read under resultMutex(); null when the last request gave no picture.
    const QImage &result() const { return m_result; }

    // For tests, while the worker is idle.
    bool isCached(const QString &key) const { return m_cache.contains(key); }
    int cachedCount() const { return int(m_cache.count()); }
    qsizetype cacheMax() const { return m_cache.maxCost(); }
    // Returns once every disk copy handed to the writer is written or dropped.
    void waitForDiskWrites();

public slots:
    void requestImage(const QString &imageName, qreal scaleFactor, const QList<int> &params, const QVariantMap &setts,
        const RamPreviewFolders &folders);
    void clearCache(const QString &remkey);
    void setCacheMaxInBytes(int cmax);
    void setCacheMax(int mx, bool sendSignal);

private:
    struct Request
    {
        QString sourcePath;
        QString key;
        QString diskKey;
        qreal scaleFactor = 0;
        QSize imageSize;
        QSize viewSize;
        bool postProcess = false;
        bool force = false;
        int policy = 0;
        QVariantMap settings;
        RamPreviewFolders folders;
    };

    // A disk copy on its way to the writer: the picture at the box size, or
    // a null one when the writer reads the source itself.
    struct DiskCopy
    {
        QString folder;
        QString key;
        QString sourcePath;
        QDateTime sourceTime;
        QSize sourceSize;
        int policy = 0;
        QImage picture;
    };
    static constexpr int stopPollMs = 50;

    void cacheImage(const Request &request);
    QImage loadSource(const Request &request, QSize &sourceSize) const;
    void writeDiskCopyLater(const DiskCopy &copy);
    void writeDiskCopy(const DiskCopy &copy) const;
    void publishFromCache(const QString &key);
    void endWithoutPicture();
    void tellItem(
        const char *slot, QGenericArgument first = QGenericArgument(), QGenericArgument second = QGenericArgument());

    QCache<QString, QImage> m_cache;
    QImage m_result;
    QMutex m_mutex;
    QPointer<QObject> m_item;
    std::atomic<bool> m_busy { false };
    ImLightEq m_processor;
    std::atomic<bool> m_stopping { false };
    std::atomic<int> m_pendingWrites { 0 };
    // Last, so that it goes first: its copies use the members above.
    QThreadPool m_diskWriter;
};
