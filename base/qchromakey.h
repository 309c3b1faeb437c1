#pragma once

#include <QImage>
#include <QPainter>

// Grey and blend modes for the items that show pictures (the live picture,
// the RAM preview and the scope player). Qt Quick has no graphics effects,
// so an item draws its backdrop first and then its picture through this
// object, which the raster engine composes with the blend mode's
// composition mode. Plain value type: any thread may use its own copy.
class QChromaKey
{
public:
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool grayscale() const { return m_grayscale; }
    void setGrayscale(bool grayscale) { m_grayscale = grayscale; }
    int blendType() const { return m_blendType; }
    void setBlendType(int blendType) { m_blendType = blendType; }

    // Source over for NoBlend, BlendXor and every value outside the table.
    static QPainter::CompositionMode compositionMode(int blendType);
    // Every pixel's red, green and blue become (11 R + 16 G + 5 B) >> 5; alpha is kept.
    static QImage toGrey(const QImage &picture);

    // Draws picture into target on painter. While enabled, grey wins over the
    // blend mode; the painter is left in source-over mode.
    void draw(QPainter *painter, const QRectF &target, const QImage &picture) const;

private:
    bool m_enabled = true;
    bool m_grayscale = false;
    int m_blendType = 0;
};
