#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>

#include <optional>

// The frame sizes a project can pick from a table: every aspect ratio times
// every frame rate times every width, and the size of the frame thumbnails
// of the strips, which the interface zooms between half and full size.
class FrameSizePresets
{
public:
    // The ratios as rectangles whose x:y is the ratio (their size means nothing).
    static QList<QRectF> proportions();
    // Widths in units of 8 pixels, widest first.
    static QVariantList widths();
    static QList<int> frameRates();

    // One map per preset: "name", "proportion", "fps", "framewidth",
    // "frameheight"; ratio by ratio, then rate by rate, then width by width.
    // Width entries that are not whole numbers are skipped, and so is a ratio
    // of zero.
    static QVariantList build(const QList<QRectF> &proportions, const QVariantList &widths);

    // The base thumbnail, before the interface scale.
    static QSizeF baseThumbSize() { return QSizeF(90.0, 60.0); }
    // The thumbnail at a zoom coefficient in (0.45, 1.0]; nothing for any
    // other coefficient.
    static std::optional<QSizeF> scaledThumbSize(qreal coeff, qreal interfaceScale);
    // Whether a size fits within the base thumbnail at that interface scale.
    static bool fitsThumbBounds(const QSizeF &size, qreal interfaceScale);
};
