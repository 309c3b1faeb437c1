#pragma once

// The picture half of the render and sequence-export jobs: one timeline frame
// in, one output picture out. Everything here is free of shared state, so
// the render job prepares several frames at once on a thread pool while the
// writer takes them in timeline order.

#include "exiffields.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct FramePipelineSettings
{
    // Nl::PostProcessingTypes and the image processor's settings.
    int postProcessing = 0;
    QVariantMap postProcessSettings;
    // Height the processor's settings were tuned at (the RAM preview's).
    int previewHeight = 0;
    // Background pictures of the keyed picture, ending with "/".
    QString backgroundDir;
    // Nl::ExportPolicy.
    int exportPolicy = 0;
    int cropWidth = 0;
    int cropHeight = 0;
    int outputWidth = 1920;
    int outputHeight = 1080;
    // Every output picture gets exactly the video size: the writers refuse others.
    bool padToVideoSize = false;
    // 16-bit pictures stay 16-bit (the output format can hold them).
    bool keepDeepColour = false;
    // The source's date and camera fields are wanted for the output.
    bool keepExif = false;
};

struct PreparedFrame
{
    int index = -1;
    QImage picture;
    // Ready to show, in the order they arose.
    QStringList messages;
    // The file could not be read: the frame is handled without output.
    bool loadFailed = false;
    ExifFields exif;
};

struct TimecodeText
{
    QString scene;
    QString layer;
    int processedCount = 0;
    double fps = 0.0;
};

namespace FramePipeline {

// What a picture's transparent parts show in formats without transparency.
constexpr Qt::GlobalColor flatBackground = Qt::black;

// `picture` over the flat background, opaque. Formats without transparency
// would otherwise show the colours hidden under transparent pixels.
QImage flattened(const QImage &picture);

// Ratio between the picture and the preview the settings were tuned at.
double processingScale(int pictureHeight, int previewHeight);

// Centres `picture` on a transparent canvas of width x height (cropping what
// sticks out). Returns false when the canvas cannot be made; `index` only
// words the margin message.
bool addMargins(QImage &picture, int width, int height, int index, QStringList *messages);

// Video size of the job: the output size for the crop-and-scale policy, the crop area otherwise.
QSize videoSize(const FramePipelineSettings &settings);

// Filters, fits, mirrors and sizes one frame's picture. Thread-safe: each call
// uses an image processor of its own.
PreparedFrame prepare(const QString &path, int index, bool mirrored, const FramePipelineSettings &settings);

// Paints the time-code box near the bottom; false (with a message) when the
// picture is too small for it.
bool drawTimecode(QImage &picture, const TimecodeText &text, QStringList *messages, QRect *box = nullptr);

} // namespace FramePipeline
