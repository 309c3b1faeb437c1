/*
 * Collects pictures into one animated WebP file. createFile() configures libwebp and opens the
 * output, each encodeImage() adds a picture at a time derived from the frame counter, and close()
 * adds the end time, assembles the animation and writes it. Options from setSettings() have to be
 * in place before createFile(), which reads them once. Both a failed createFile() and close() end
 * in reset(), which readies the object for the next animation.
 */
#include "animationexporter.h"

#include "base/nl.h"

#include <QFileInfo>

#include <cmath>

namespace {
// WebP canvases end at 16383 pixels a side.
constexpr int maxWebpSide = 16383;
} // namespace

AnimationExporter::AnimationExporter() = default;

AnimationExporter::~AnimationExporter()
{
    // Deleting a null encoder is allowed. An animation still open here is dropped without being
    // assembled, so close() must come first if the file is wanted.
    WebPAnimEncoderDelete(encoder);
}

// Any number outside 0 to 2, negative ones included, gets the full 100.
int AnimationExporter::presetMaxQuality(int quality)
{
    switch (quality) {
    case 0:
        return 25;
    case 1:
        return 50;
    case 2:
        return 75;
    default:
        return 100;
    }
}

// At 12 fps frame 1 starts at 83 ms, frame 2 at 167 and frame 12 at exactly 1000, so the error
// never grows past half a millisecond. The rate must be above zero, which createFile() checks.
int AnimationExporter::timestamp(int frame) const
{
    // Whole milliseconds per frame would drift: 83 ms at 12 fps lose 4 ms a second.
    return int(std::lround(frame * 1000.0 / fps));
}

void AnimationExporter::setSettings(const QVariantMap &map)
{
    settings = map;
}

// reset() also empties the settings, so another attempt needs setSettings() again.
QVariantMap AnimationExporter::fail(const QString &reason)
{
    reset();
    return result(reason, false);
}

QVariantMap AnimationExporter::createFile(const EncoderSettings &request)
{
    // Refused before anything is touched: an animation that is still open and the stored settings
    // both survive this return.
    if (request.format != QLatin1String("webp"))
        return result(tr("Error. Wrong format"), false);
    if (open)
        close();
    // reset() would empty the settings present at this point, so they are carried across it.
    const QVariantMap requested = settings;
    reset();
    settings = requested;

    outputPath = Nl::getOutputFilePath(request.outputName, QString(), QStringLiteral("webp"), QString());
    // Both calls compare the version of the headers with that of the loaded library and return 0
    // when they do not fit together.
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config))
        return fail(tr("Error. Version mismatch"));

    config.lossless = 1;
    config.quality = 100.f;
    config.method = 6;
    config.sns_strength = 100;
    config.filter_type = 0;
    config.filter_strength = 100;
    config.filter_sharpness = 5;
    config.autofilter = 0;
    config.alpha_filtering = 2;
    config.low_memory = 1;
    config.use_sharp_yuv = 1;
    config.qmax = presetMaxQuality(request.quality);
    // Integer division: a ceiling of 25 gives a floor of 12, and 75 gives 37. Both limits come
    // from the request alone, so no option in the settings can lift them.
    config.qmin = config.qmax / 2;
    options.anim_params.loop_count = 0;

    if (settings.isEmpty()) {
        qCDebug(lcJobs) << "AnimationExporter: settings array is empty";
    } else {
        const WebpOptionTable ranges = Nl::defaultWebpOptions();
        auto read = [&](const char *key, int fallback) {
            const WebpOptionRange range = ranges.value(QLatin1String(key));
            return Nl::getIntFromMap(settings, QLatin1String(key), range.lowest, range.highest, fallback);
        };
        // The fallbacks repeat the values assigned above, so a default has to be changed in both
        // places.
        config.lossless = read("lossless", 1);
        config.quality = float(read("quality", 100));
        config.method = read("method", 6);
        config.sns_strength = read("snsstrength", 100);
        config.filter_type = read("filtertype", 0);
        config.filter_strength = read("filterstrength", 100);
        config.filter_sharpness = read("filtersharpness", 5);
        options.anim_params.loop_count = read("loopcount", 0);
    }

    // Written as a negated comparison so that NaN is refused too; infinity needs the second test.
    // timestamp() divides by this rate.
    if (!(request.fps > 0.0) || !std::isfinite(request.fps) || !WebPValidateConfig(&config))
        return fail(tr("Error. Invalid configuration"));
    frameCount = request.frameCount;
    fps = request.fps;

    // These bound the distance between key frames. libwebp wants kmin to be at least kmax / 2 + 1
    // and below kmax: 17 / 2 + 1 is 9, and 5 / 2 + 1 is 3, so both pairs sit right at that limit.
    options.kmin = config.lossless ? 9 : 3;
    options.kmax = config.lossless ? 17 : 5;
    width = request.width;
    height = request.height;
    encoder = WebPAnimEncoderNew(width, height, &options);
    if (!encoder)
        return fail(tr("Error. Could not create encoder object. Possibly due to a memory error"));

    // A FIFO in the output's place would hold the job until something reads it.
    const QFileInfo target(outputPath);
    if (target.exists() && !target.isFile())
        return fail(tr("'%1' is not a regular file").arg(outputPath));
    file.setFileName(outputPath);
    // Opening empties an existing file at once, long before close() writes the new content.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCDebug(lcJobs) << "Error! Cannot open output file";
        return fail(tr("Error! Cannot open output file"));
    }
    open = true;
    return result(QString(), true);
}

int AnimationExporter::encodeImage(const QImage &image)
{
    if (image.isNull()) {
        qCDebug(lcJobs) << "AnimationExporter. Source image is null";
        return -1;
    }
    if (!encoder) {
        qCDebug(lcJobs) << "WebP writer: failed to write image data - encoder is not ready";
        return -1;
    }
    QImage picture = image;
    if (picture.width() != width || picture.height() != height) {
        qCDebug(lcJobs) << QStringLiteral(
            "AnimationExporter::encodeImage. Have to rescale image due to size mismatch - "
            "input image size:%1x%2, output video size:%3x%4")
                               .arg(picture.width())
                               .arg(picture.height())
                               .arg(width)
                               .arg(height);
        // The aspect ratio is given up on purpose, since each frame has to fill the canvas
        // exactly.
        picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (picture.width() > maxWebpSide || picture.height() > maxWebpSide)
        picture = picture.scaled(maxWebpSide, maxWebpSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);

    WebPPicture frame;
    if (!WebPPictureInit(&frame)) {
        qCDebug(lcJobs) << "AnimationExporter::encodeImage. Unable to init image";
        return -1;
    }
    // The size and use_argb must be set before the allocation, which reads them to decide how
    // large a buffer to make and whether it holds ARGB or YUV.
    frame.width = picture.width();
    frame.height = picture.height();
    frame.use_argb = 1;
    if (!WebPPictureAlloc(&frame)) {
        qCDebug(lcJobs) << "AnimationExporter::encodeImage. Unable to alloc image";
        return -1;
    }
    // Format_ARGB32 keeps the bytes B, G, R, A in memory.
    if (!WebPPictureImportBGRA(&frame, picture.constBits(), int(picture.bytesPerLine()))) {
        qCDebug(lcJobs) << "WebP writer: failed to write image data to webp picture";
        WebPPictureFree(&frame);
        return -1;
    }
    const bool added = WebPAnimEncoderAdd(encoder, &frame, timestamp(frameIndex), &config);
    // The encoder does not need the picture after the call, so it is freed on success and failure
    // alike.
    WebPPictureFree(&frame);
    if (!added) {
        qCDebug(lcJobs)
            << QStringLiteral("WebP encoding frame: %1").arg(QString::fromUtf8(WebPAnimEncoderGetError(encoder)));
        return -1;
    }
    // Counted only after success: a rejected picture leaves no gap, because the next one takes
    // over its timestamp.
    ++frameIndex;
    ++framesAdded;
    return 0;
}

// Adding a null frame tells the encoder when the last picture ends. With 30 frames announced at 10
// fps but only 20 added, the end is 3000 ms, so the last picture, which starts at 1900 ms, stays
// for 1100 ms.
QString AnimationExporter::close()
{
    if (open && encoder) {
        if (framesAdded == 0) {
            qCDebug(lcJobs) << "WebP writer: No frames were written...";
            outputPath.clear();
        } else {
            // The end time must follow the last picture even when fewer frames were announced.
            const int endFrames = qMax(frameCount, framesAdded);
            (void)WebPAnimEncoderAdd(encoder, nullptr, timestamp(endFrames), nullptr);
            WebPData data;
            // Starts the data off empty, so that clearing it below is valid even when assembling
            // fails.
            WebPDataInit(&data);
            if (!WebPAnimEncoderAssemble(encoder, &data))
                qCDebug(lcJobs) << QStringLiteral("WebPAnimEncoderAssemble: %1")
                                       .arg(QString::fromUtf8(WebPAnimEncoderGetError(encoder)));
            if (file.write(reinterpret_cast<const char *>(data.bytes), qint64(data.size)) != qint64(data.size)
                || !file.flush())
                qCDebug(lcJobs) << "WebP writer error: failed to write data";
            WebPDataClear(&data);
        }
    }
    // outputPath is not among the things reset() clears, so it can still be returned afterwards.
    reset();
    return outputPath;
}

void AnimationExporter::reset()
{
    WebPAnimEncoderDelete(encoder);
    // Without this the destructor or the next reset() would delete the same encoder twice.
    encoder = nullptr;
    if (file.isOpen())
        file.close();
    open = false;
    frameIndex = 0;
    framesAdded = 0;
    frameCount = 0;
    fps = 0.0;
    settings.clear();
    config = WebPConfig {};
    options = WebPAnimEncoderOptions {};
}
