#pragma once

#include "encoderbase.h"

#include <QFile>

#include <webp/encode.h>
#include <webp/mux.h>

// Writes the render as an animated WebP. libwebp keeps the whole animation in
// memory until close, which assembles it and writes the file in one piece.
class AnimationExporter : public EncoderBase
{
    Q_OBJECT
public:
    AnimationExporter();
    ~AnimationExporter() override;

    // quality is the render-quality preset (0 Low .. 3 Maximum); it bounds the
    // lossy quality factor that the "quality" option asks for.
    QVariantMap createFile(const EncoderSettings &request) override;
    // Empty when no picture was added.
    QString close() override;
    // Pictures of another size are scaled to the canvas.
    int encodeImage(const QImage &image) override;
    bool isOpen() override { return open; }
    // Read by the next createFile; close forgets them.
    void setSettings(const QVariantMap &settings) override;

    // Highest lossy quality factor that a render-quality preset allows.
    static int presetMaxQuality(int quality);

private:
    QVariantMap fail(const QString &reason);
    void reset();
    // Start of a frame in milliseconds, rounded from the exact time so that the
    // animation lasts exactly frames / fps.
    int timestamp(int frame) const;

    WebPAnimEncoder *encoder = nullptr;
    WebPConfig config {};
    WebPAnimEncoderOptions options {};
    QFile file;
    int width = 10;
    int height = 10;
    QString outputPath;
    QVariantMap settings;
    int frameCount = 0;
    double fps = 0.0;
    bool open = false;
    int frameIndex = 0;
    int framesAdded = 0;
};
