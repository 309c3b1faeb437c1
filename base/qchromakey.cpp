/*
 * Draws a picture through a QPainter either in grey or with a blend mode. draw() picks the path
 * from the stored settings, takes the mode from compositionMode() or the pixels from toGrey(), and
 * leaves the caller's picture unchanged.
 */
#include "qchromakey.h"

#include "nl.h"

QPainter::CompositionMode QChromaKey::compositionMode(int blendType)
{
    switch (blendType) {
    case Nl::BlendDarken:
        return QPainter::CompositionMode_Darken;
    case Nl::BlendMultiply:
        return QPainter::CompositionMode_Multiply;
    case Nl::BlendColorBurn:
        return QPainter::CompositionMode_ColorBurn;
    case Nl::BlendLighten:
        return QPainter::CompositionMode_Lighten;
    case Nl::BlendScreen:
        return QPainter::CompositionMode_Screen;
    case Nl::BlendColorDodge:
        return QPainter::CompositionMode_ColorDodge;
    case Nl::BlendOverlay:
        return QPainter::CompositionMode_Overlay;
    case Nl::BlendSoftLight:
        return QPainter::CompositionMode_SoftLight;
    case Nl::BlendHardLight:
        return QPainter::CompositionMode_HardLight;
    case Nl::BlendDifference:
        return QPainter::CompositionMode_Difference;
    case Nl::BlendExclusion:
        return QPainter::CompositionMode_Exclusion;
    case Nl::BlendPlus:
        return QPainter::CompositionMode_Plus;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

QImage QChromaKey::toGrey(const QImage &picture)
{
    // ARGB32 holds colours not multiplied by alpha, so the weights act on the true colour and
    // alpha can be put back as it was.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = line[x];
            // The weights add up to 32 and the shift divides by 32, so white stays 255 (8160 >> 5)
            // and no result exceeds 255. Pure red gives 2805 >> 5 = 87.
            const int g = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) >> 5;
            line[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    return grey;
}

void QChromaKey::draw(QPainter *painter, const QRectF &target, const QImage &picture) const
{
    // Returns before the painter is touched, so its composition mode stays as the caller set it.
    if (!painter || picture.isNull())
        return;
    if (m_enabled && m_grayscale) {
        painter->drawImage(target, toGrey(picture));
    } else {
        if (m_enabled)
            painter->setCompositionMode(compositionMode(m_blendType));
        painter->drawImage(target, picture);
    }
    // Painter state outlives this call; without the reset, the caller's next drawing would still
    // be blended.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}
