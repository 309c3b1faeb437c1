#pragma once

#include <QImage>
#include <QVariantMap>

struct VectorscopeResult
{
    QImage image;
    // Target name ("R", "Yl", "G", "Cy", "B", "Mg") -> QPoint(angle in degrees, length in pixels).
    QVariantMap targets;
};

// The scope renderers: plain picture-in, picture-out functions that keep no
// state, so the capture thread calls them for every fourth live frame and the
// tests call them directly.
namespace Scopes {

// The picture the scopes are drawn from: the frame fitted into box x box by
// taking the nearest pixel (no filtering), as 32-bit RGB. A frame already
// inside the box comes back as it is.
QImage fitForScopes(const QImage &frame, int box);

VectorscopeResult renderVectorscope(const QImage &source, int width, int height, double scale);
QImage renderWaveform(const QImage &source, int width, int height, bool composite, bool luminance, int gain);

} // namespace Scopes
