#pragma once

#include "jobslog.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

// What the render job asks a writer to produce.
struct EncoderSettings
{
    // The path without extension: every writer adds its own.
    QString outputName;
    int width = 0;
    int height = 0;
    // Render-quality preset, 0 (Low) to 3 (Maximum).
    int quality = 0;
    double fps = 25.0;
    // Render format name as stored ("avi", "webp", ...).
    QString format;
    bool applyFilters = false;
    // Filter-graph text of the post-process effects.
    QString filterDescription;
    // Frames the caller announces; sets the stated length of the file.
    int frameCount = 0;
};

// The render job writes the animation through this interface and does not know
// the file format behind it. createFile answers with a result map
// {"ok": bool, "reason": QString}; close is always safe and returns the path.
class EncoderBase : public QObject
{
    Q_OBJECT
public:
    EncoderBase()
        : QObject(nullptr)
    { }

    virtual QVariantMap createFile(const EncoderSettings &request) = 0;
    virtual QString close() = 0;
    // 0 when the picture was taken, negative on failure.
    virtual int encodeImage(const QImage &image) = 0;
    virtual bool isOpen() = 0;
    virtual void setSettings(const QVariantMap &settings) = 0;

protected:
    static QVariantMap result(const QString &reason, bool ok)
    {
        qCDebug(lcJobs) << reason;
        return { { QStringLiteral("ok"), ok }, { QStringLiteral("reason"), reason } };
    }
};
