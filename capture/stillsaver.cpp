/*
 * Turns a captured picture into the requested still, writes it and its thumbnail, and reports
 * progress and outcome through a callback. save() runs the sequence: it rejects an empty picture,
 * lets process() crop, grey and turn it, picks the format from the path's suffix, writes the
 * picture and only then the thumbnail. Each way out of save() reports one saved or not-saved event
 * and ends by setting progress and total back to 0. No state is kept between calls.
 */
#include "stillsaver.h"

#include "base/globals.h"
#include "base/nl.h"
#include "webcamevent.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSaveFile>
#include <QTransform>

namespace {

QString trThread(const char *text)
{
    return QCoreApplication::translate("WebCamLiveViewThread", text);
}

// QSaveFile writes to a temporary file, and only commit() puts it at path. An encoding error
// cancels, so a file already there survives unchanged.
bool writeAtomically(const QImage &picture, const QString &path, const char *format, int quality)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!picture.save(&file, format, quality)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

namespace StillSaver {

// A 640x480 crop of a 1280x720 picture starts at (320, 120). A width of 0 or 2000 becomes 1280
// with x at 0, so the rectangle stays inside the picture.
QRect cropRect(const QSize &picture, int frameWidth, int frameHeight)
{
    const int w = frameWidth <= 0 || frameWidth > picture.width() ? picture.width() : frameWidth;
    const int h = frameHeight <= 0 || frameHeight > picture.height() ? picture.height() : frameHeight;
    const int x = qMax(0, int((picture.width() - w) * 0.5));
    const int y = qMax(0, int((picture.height() - h) * 0.5));
    return { x, y, w, h };
}

QSize thumbnailSize(const QSize &picture, double scale)
{
    const QSize box(int(thumbSize.width() * scale), int(thumbSize.height() * scale));
    return picture.scaled(box, Qt::KeepAspectRatio);
}

// Cropping comes first so that the later steps handle fewer pixels. The caller's picture is not
// altered: QImage shares its pixels until one copy is written to.
QImage process(const QImage &picture, const StillRequest &request, const Report &report)
{
    QImage p = picture;
    report(WebCamEvent::ProgressCurrent, 25, false);
    if (request.crop) {
        p = p.copy(cropRect(p.size(), request.frameWidth, request.frameHeight));
        report(WebCamEvent::ProgressCurrent, 40, false);
    }
    report(WebCamEvent::ProgressCurrent, 50, false);
    if (request.grayscale) {
        report(WebCamEvent::ProgressAction, trThread("Applying grayscale..."), false);
        // The loop below reads each pixel as a 32-bit QRgb, which holds only in a 32-bit format
        // such as this one.
        p = p.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < p.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(p.scanLine(y));
            for (int x = 0; x < p.width(); ++x) {
                const int l = Nl::luminanceGray(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
                line[x] = qRgb(l, l, l);
            }
        }
    }
    report(WebCamEvent::ProgressCurrent, 60, false);
    // A half turn keeps width and height, so the size set by the crop still holds.
    if (request.rotate)
        p = p.transformed(QTransform().rotate(180), Qt::SmoothTransformation);
    return p;
}

bool save(const QImage &picture, const StillRequest &request, const Report &report)
{
    // Ends a save, successful or not, once the picture was processed: progress runs to 100, the
    // action text is cleared, then both counters return to 0.
    const auto finish = [&report] {
        report(WebCamEvent::ProgressCurrent, 80, false);
        report(WebCamEvent::ProgressCurrent, 100, false);
        report(WebCamEvent::ProgressAction, QString(), false);
        report(WebCamEvent::ProgressCurrent, 0, false);
        report(WebCamEvent::ProgressTotal, 0, false);
    };
    report(WebCamEvent::ProgressTotal, 100, false);
    report(WebCamEvent::ProgressAction, trThread("Transfer image..."), false);
    report(WebCamEvent::ProgressCurrent, 3, false);
    if (picture.width() < 1 || picture.height() < 1) {
        // The payload is 0 here, not a text as in the later failures.
        report(WebCamEvent::StillNotSaved, 0, true);
        report(WebCamEvent::ProgressCurrent, 100, false);
        report(WebCamEvent::ProgressAction, QString(), false);
        report(WebCamEvent::ProgressCurrent, 0, false);
        report(WebCamEvent::ProgressTotal, 0, false);
        return false;
    }

    const QImage p = process(picture, request, report);
    const QString suffix = QFileInfo(request.fullPath).suffix();
    report(WebCamEvent::ProgressCurrent, 70, false);
    report(WebCamEvent::ProgressAction, trThread("Saving %1 file...").arg(suffix.toUpper()), false);

    // Compared in lower case, so "photo.JPG" is written as JPEG.
    const QString lower = suffix.toLower();
    bool saved = false;
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg")) {
        saved = writeAtomically(p, request.fullPath, "JPEG", 100);
    } else if (lower == QLatin1String("png")) {
        // -1 leaves the compression to Qt's default; PNG is lossless either way.
        saved = writeAtomically(p, request.fullPath, "PNG", -1);
    } else {
        // Any other suffix, or none, ends the save before a file is written.
        qDebug() << "Something went wrong";
        const QString why = trThread("Error saving file...");
        report(WebCamEvent::ProgressAction, why, false);
        report(WebCamEvent::StillNotSaved, why, true);
        finish();
        return false;
    }
    // Returning here keeps a failed picture from getting a thumbnail.
    if (!saved) {
        const QString why = trThread("Error: Failed to save processed image");
        report(WebCamEvent::ProgressAction, why, false);
        report(WebCamEvent::StillNotSaved, why, true);
        finish();
        return false;
    }

    // thumbnailSize() has already kept the proportions, so the scaling may fill that size exactly.
    const QImage thumb
        = p.scaled(thumbnailSize(p.size(), Nl::dpiScale()), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const bool thumbSaved = writeAtomically(thumb, request.thumbPath, "jpg", thumbJpegQuality);
    if (thumbSaved) {
        report(WebCamEvent::StillSaved, 0, true);
    } else {
        // The full picture is already in place and stays there, though the save counts as failed.
        const QString why = trThread("Error: Failed to save thumb");
        report(WebCamEvent::StillNotSaved, why, true);
        report(WebCamEvent::ProgressAction, why, false);
    }
    finish();
    return thumbSaved;
}

} // namespace StillSaver
