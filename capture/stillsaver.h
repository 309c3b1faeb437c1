#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>

// What the capture flow asks of the next still.
struct StillRequest
{
    QString frameExt; // kept with the request; the format follows fullPath's suffix
    QString fullPath;
    QString thumbPath;
    int frameWidth = 0;
    int frameHeight = 0;
    bool crop = false;
    bool grayscale = false;
    bool rotate = false;
};

// Saves a captured still and its thumbnail on the capture thread. Each file
// is written to a temporary name and renamed only once complete, so a full
// disk or an unwritable folder leaves neither a half-written picture nor a
// thumbnail without its picture.
namespace StillSaver {

// Receives the camera events of a save (progress, action texts, the outcome)
// with their payload and whether they go with high priority.
using Report = std::function<void(int eventId, const QVariant &payload, bool highPriority)>;

// The centred crop of a picture: a requested side of 0 or less, or larger
// than the picture, takes the picture's side.
QRect cropRect(const QSize &picture, int frameWidth, int frameHeight);
// The thumbnail's size: the picture fitted into thumbSize x scale.
QSize thumbnailSize(const QSize &picture, double scale);
// Crop, grey and turn as the request says.
QImage process(const QImage &picture, const StillRequest &request, const Report &report);
// Returns whether both files were written; reports event 1340 or 1341, the
// latter with the reason as its text when a file could not be written.
bool save(const QImage &picture, const StillRequest &request, const Report &report);

} // namespace StillSaver
