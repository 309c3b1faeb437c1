/*
 * Fits the camera picture into the view area and derives the scale of the overlay coordinates and
 * the export sizes from stored values. New view sizes are remembered and applied by one delayed
 * recalculation, while a change of the coordinate system recalculates at once; neither does so
 * during a pause. Export sizes are driven by the width alone, and the height follows the
 * proportion of the crop area, so they have to be computed again after the crop changes.
 */
#include "webcamglobal.h"

#include "base/nl.h"

#include <QTimer>

qreal WebcamGlobal::fitScale(qreal availWidth, qreal availHeight) const
{
    // The smaller ratio wins so that the whole picture fits: 1920 by 1080 in an area of 960 by 810
    // gives 0.5 and 0.75, hence 0.5. A side that is not known yet counts as 1.0 and avoids a
    // division by zero.
    const qreal sx = m_v.width > 0 ? availWidth / m_v.width : 1.0;
    const qreal sy = m_v.height > 0 ? availHeight / m_v.height : 1.0;
    qreal s = std::min(sx, sy);
    // Without resize the picture may shrink but not grow: a computed 2.0 becomes 1.0.
    if (!m_v.resize)
        s = std::min(s, 1.0);
    return s;
}

qreal WebcamGlobal::calcCoordSystemScale(qreal availWidth, qreal availHeight) const
{
    return fitScale(availWidth, availHeight);
}

void WebcamGlobal::recalculateScales()
{
    // Cleared before the early return below, so that an unusable area does not block the next
    // request.
    m_recalculationPending = false;
    const qreal s = fitScale(m_availSize.width(), m_availSize.height());
    // An empty view area (a layout not finished yet) gives no usable scale;
    // a zero scale would end up as a divisor in the overlays.
    if (!(s > 0))
        return;
    // The scaled width and height are derived values with no member of their own, so their signal
    // has to go out together with that of the scale.
    if (s != m_v.displayScale) {
        m_v.displayScale = s;
        emit displayScaleChanged();
        emit scaledSizeChanged();
    }
    qreal c = s;
    if (m_v.coordSystemWidth > 0 && m_v.width > 0) {
        // A frame narrower than the coordinate system lowers the scale further: width 50 against
        // 100 gives r = 0.5, so a display scale of 0.8 becomes 0.4.
        const qreal r = m_v.width / m_v.coordSystemWidth;
        if (r < 1)
            c = s * r;
    }
    m_v.coordSystemScale = std::floor(c * 10000 + 0.5) / 10000;
    emit coordSystemScaleChanged();
}

void WebcamGlobal::calculateDisplayAndCoordSystemScale(qreal availWidth, qreal availHeight)
{
    if (m_v.paused)
        return;
    // Stored before the pending check, so a call made during the wait still replaces the size that
    // the refit will use.
    m_availSize = QSizeF(availWidth, availHeight);
    if (m_recalculationPending)
        return;
    // A window resize reports many sizes in a row; one refit a second later
    // takes the last of them.
    m_recalculationPending = true;
    if (m_refitDeferral)
        m_refitDeferral(1000, [this] { _calculateDisplayAndCoordSystemScale(); });
    else
        QTimer::singleShot(1000, this, &WebcamGlobal::_calculateDisplayAndCoordSystemScale);
}

void WebcamGlobal::_calculateDisplayAndCoordSystemScale()
{
    // Tested again because a pause may have begun during the delay.
    if (!m_v.paused)
        recalculateScales();
}

void WebcamGlobal::updateCoordSystemSize()
{
    if (m_v.connected)
        return;
    if (m_v.coordSystemWidth != 100.0) {
        m_v.coordSystemWidth = 100.0;
        emit coordSystemWidthChanged();
        if (!m_v.paused)
            recalculateScales();
    }
    m_v.coordSystemHeight = 100.0;
    emit coordSystemHeightChanged();
    if (!m_v.paused)
        recalculateScales();
}

void WebcamGlobal::updateCropAreaScale(qreal w, qreal h)
{
    // A source picture not loaded yet reports a zero side: keep that scale.
    if (w > 0)
        setCropAreaWScale(m_v.cropAreaW / w);
    if (h > 0)
        setCropAreaHScale(m_v.cropAreaH / h);
}

QSize WebcamGlobal::exportSizeFor(const QSize &size) const
{
    // Height per unit of width; a crop without width counts as square. A 1600 by 900 crop gives
    // 0.5625, so a width of 1920 leads to a height of 1080. The height passed in is not used.
    const double ratio = m_v.cropAreaW < 1 ? 1.0 : static_cast<double>(m_v.cropAreaH) / m_v.cropAreaW;
    int width = Nl::roundUpTo8(std::clamp(size.width(), ExportVideoMinFrameWidth, ExportMaxFrameSide));
    int height = Nl::roundUpTo8(toIntSaturated(width * ratio));
    if (height > ExportMaxFrameSide) {
        // A tall crop: the height reaches the limit first and the width follows it.
        height = ExportMaxFrameSide;
        // Here the width is rounded down to a multiple of 8, 1003 to 1000, and kept at 8 or more.
        width = std::max(8, toIntSaturated(ExportMaxFrameSide / ratio) / 8 * 8);
    }
    return { width, std::max(height, 8) };
}

void WebcamGlobal::setExportSize(const QSize &v)
{
    setExportSizeW(v.width());
}

QSize WebcamGlobal::exportSize() const
{
    return m_v.exportSize();
}

void WebcamGlobal::setExportSizeW(const int &v)
{
    // Both sides are stored before the signal, so listeners do not meet a new width with an old
    // height.
    const QSize size = exportSizeFor(QSize(v, 0));
    m_v.exportSizeW = size.width();
    m_v.exportSizeH = size.height();
    emit exportSizeChanged();
    emit changed();
}

void WebcamGlobal::setExportSizeH(const int &)
{
    // The requested height is ignored: the stored width is applied again and the height comes from
    // the crop.
    updateExportSizes();
}

void WebcamGlobal::updateExportSizes()
{
    setExportSizeW(m_v.exportSizeW);
}

QSize WebcamGlobal::sequenceExportSize() const
{
    return m_v.sequenceExportSize();
}

void WebcamGlobal::setSequenceExportSize(const QSize &v)
{
    setSequenceExportSizeW(v.width());
}

void WebcamGlobal::setSequenceExportSizeW(const int &v)
{
    const QSize size = exportSizeFor(QSize(v, 0));
    m_v.sequenceExportSizeW = size.width();
    m_v.sequenceExportSizeH = size.height();
    emit sequenceExportSizeChanged();
    emit changed();
}

void WebcamGlobal::setSequenceExportSizeH(const int &)
{
    setSequenceExportSizeW(m_v.sequenceExportSizeW);
}

void WebcamGlobal::writeExportSizes()
{
    updateExportSizes();
    setSequenceExportSizeW(m_v.sequenceExportSizeW);
}

int WebcamGlobal::roundUp(int numToRound) const
{
    return Nl::roundUpTo8(numToRound);
}
