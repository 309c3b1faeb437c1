/*
 * Turns one picture file into one finished output frame. prepare() runs its stages in a fixed
 * order: load, choice of an 8 or 16 bit working format, optional filter, fit to the crop area,
 * mirroring, scaling to the output size and padding. Trouble on the way is put as text into the
 * frame's messages. flattened() and drawTimecode() are separate steps for the caller to apply. The
 * functions keep nothing between calls.
 */
#include "framepipeline.h"

#include "base/imlighteq.h"
#include "base/nl.h"
#include "base/picturefile.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("VeltoRobot", text);
}

bool isDeep(const QImage &picture)
{
    // Grayscale16 is named on its own because its depth is 16, which RGB16, with 5 to 6 bits a
    // channel, has as well. The four-channel formats show up by their depth of 64.
    return picture.depth() == 64 || picture.format() == QImage::Format_Grayscale16;
}

// A profile that only says "sRGB" adds nothing to untagged pixels, and old
// copies of it are known to be wrong: it is dropped rather than copied.
void dropSrgbProfile(QImage &picture)
{
    const QColorSpace space = picture.colorSpace();
    // Both halves must match: a profile with sRGB primaries but a linear transfer function changes
    // how the pixels read, so it stays.
    if (space.isValid() && space.primaries() == QColorSpace::Primaries::SRgb
        && space.transferFunction() == QColorSpace::TransferFunction::SRgb)
        picture.setColorSpace(QColorSpace());
}

} // namespace

namespace FramePipeline {

double processingScale(int pictureHeight, int previewHeight)
{
    // Without a preview height there is nothing to scale from, so the settings apply as they are.
    // Otherwise a picture 2160 high against a preview of 540 gives 4.0.
    if (previewHeight <= 0)
        return 1.0;
    return double(pictureHeight) / double(previewHeight);
}

QImage flattened(const QImage &picture)
{
    QImage flat(picture.size(), isDeep(picture) ? QImage::Format_RGBX64 : QImage::Format_RGB32);
    if (flat.isNull())
        return flat;
    flat.fill(flatBackground);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    painter.end();
    flat.setColorSpace(picture.colorSpace());
    return flat;
}

bool addMargins(QImage &picture, int width, int height, int index, QStringList *messages)
{
    QImage canvas(width, height, isDeep(picture) ? QImage::Format_RGBA64 : QImage::Format_ARGB32);
    if (canvas.isNull()) {
        if (messages)
            *messages << tr("Failed to create image of size %1x%2").arg(width).arg(height);
        return false;
    }
    // Negative offsets crop: a 1200 high picture on a 1080 canvas gets top = -60 and loses 60 rows
    // at each end, without a message. A 1000 high one gets 40 and is reported.
    const int top = (height - picture.height()) / 2;
    const int left = (width - picture.width()) / 2;
    if ((top > 0 || left > 0) && messages)
        *messages << tr("Image #%1: Margins added (top: %2px, left: %3px)").arg(index).arg(top).arg(left);
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the painter before the canvas is moved away from under it.
        QPainter painter(&canvas);
        painter.drawImage(left, top, picture);
    }
    picture = std::move(canvas);
    return true;
}

QSize videoSize(const FramePipelineSettings &settings)
{
    if (settings.exportPolicy == Nl::ExportPolicyCroppedAndResized)
        return { settings.outputWidth, settings.outputHeight };
    return { settings.cropWidth, settings.cropHeight };
}

PreparedFrame prepare(const QString &path, int index, bool mirrored, const FramePipelineSettings &settings)
{
    PreparedFrame frame;
    frame.index = index;
    PictureFile file(path);
    QImage picture = file.read();
    if (!picture.isNull() && settings.keepExif) {
        // The file is opened a second time, as ExifFields::read() needs a device. If that fails,
        // the fields stay empty and the picture is still used.
        QFile source;
        if (PictureFile::openRegular(path, source))
            frame.exif = ExifFields::read(&source);
    }
    if (picture.isNull()) {
        frame.loadFailed = true;
        frame.messages << tr("Skipping image") + QLatin1Char(' ') + path + QStringLiteral(". ")
                + (file.status() == PictureFile::NotRegular ? tr("Not a regular file") : tr("Cannot load"));
        return frame;
    }
    dropSrgbProfile(picture);
    // The image processor works on 8 bits.
    const bool processed = settings.postProcessing != Nl::NoProcessing && !settings.postProcessSettings.isEmpty();
    const bool deep = settings.keepDeepColour && isDeep(picture) && !processed;
    const QImage::Format working = deep ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
    if (picture.format() != working)
        picture = picture.convertToFormat(working);

    if (processed) {
        ImLightEq processor;
        picture = processor.process(picture, settings.postProcessSettings,
            processingScale(picture.height(), settings.previewHeight), settings.backgroundDir);
    }

    // The fit policies set one side only and let the other follow the picture's proportions, so
    // the result may still differ from the video size.
    switch (settings.exportPolicy) {
    case Nl::ExportPolicyCropped:
    case Nl::ExportPolicyCroppedAndResized:
        if (picture.size() != QSize(settings.cropWidth, settings.cropHeight))
            addMargins(picture, settings.cropWidth, settings.cropHeight, index, &frame.messages);
        break;
    case Nl::ExportPolicyFitByWidth:
        picture = picture.scaledToWidth(settings.cropWidth, Qt::SmoothTransformation);
        break;
    case Nl::ExportPolicyFitByHeight:
        picture = picture.scaledToHeight(settings.cropHeight, Qt::SmoothTransformation);
        break;
    default:
        break;
    }
    if (picture.isNull())
        return frame;

    if (mirrored)
        picture.mirror(true, false);

    if (settings.exportPolicy == Nl::ExportPolicyCroppedAndResized) {
        // Only the width decides the scale. A 4000x3000 crop for 1920x1080 becomes 1920x1440, and
        // addMargins() then cuts 180 rows from the top and from the bottom.
        picture = picture.scaledToWidth(settings.outputWidth, Qt::SmoothTransformation);
        addMargins(picture, settings.outputWidth, settings.outputHeight, index, &frame.messages);
    }

    // A fitted picture matches the video in one side only; the margins of the
    // other side are intended, so they are not reported.
    const QSize target = videoSize(settings);
    if (settings.padToVideoSize && picture.size() != target)
        addMargins(picture, target.width(), target.height(), index, nullptr);
    if (picture.format() != working)
        picture = picture.convertToFormat(working);
    frame.picture = std::move(picture);
    return frame;
}

bool drawTimecode(QImage &picture, const TimecodeText &text, QStringList *messages, QRect *box)
{
    int seconds = 0;
    double rest = 0.0;
    // With 30 frames at 12 fps, 30 / 12 = 2.5 gives 2 whole seconds and 30 - 2 * 12 = 6 frames
    // left over. A rate of 0 would divide by zero, so both parts stay 0.
    if (text.fps != 0.0) {
        seconds = int(text.processedCount / text.fps);
        const double whole = std::floor(text.processedCount / text.fps);
        rest = text.processedCount - whole * text.fps;
    }
    const QString scene = tr("Scene: %1").arg(text.scene.left(5));
    const QString layer = tr("Layer: %1").arg(text.layer.left(5));
    const QString number = Nl::formatNumber(text.processedCount, 7);
    const QString restText = Nl::formatNumber(int(rest), 2);
    const QString time = Nl::secondsToTime(seconds);

    QFont font;
    font.setPixelSize(18);
    const QFontMetrics metrics(font);
    const int boxWidth
        = metrics.horizontalAdvance(QStringLiteral("Scene: 00000, Layer: 00000    9999999    99:99:99:99")) + 16;
    const int boxHeight = metrics.height() + 8;
    const int w = picture.width();
    const int h = picture.height();
    // The band is three box heights tall and the box is its middle third, so text centred in the
    // band lands in the box. With a box height of 30 and h = 1080 the band covers rows 990 to 1079
    // and the box 1020 to 1049.
    const QRect band(QPoint(0, h - 3 * boxHeight), QPoint(w - 1, h - 1));
    const QRect boxRect((w - boxWidth) / 2, band.top() + boxHeight, boxWidth, boxHeight);
    if (band.top() > h - 1 || w - 1 < 0) {
        if (messages)
            *messages << tr("Error drawing timecode");
        return false;
    }
    if (box)
        *box = boxRect;
    QPainter painter(&picture);
    painter.fillRect(boxRect, Qt::black);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter,
        QStringLiteral("%1, %2  |  %3  |  %4 :%5").arg(scene, layer, number, time, restText));
    return true;
}

} // namespace FramePipeline
