#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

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

    // outputName is the path without extension: every writer adds its own.
    virtual QVariantMap createFile(const QString &outputName, int width, int height, int quality, double fps,
        QString format, bool applyFilters, const QString &filterDescription, int frameCount, int reserved)
        = 0;
    virtual QString close() = 0;
    // 0 when the picture was taken, negative on failure.
    virtual int encodeImage(const QImage &image) = 0;
    virtual bool isOpen() = 0;
    virtual void setSettings(const QVariantMap &settings) = 0;
};
