/*
 * Fills the proportion, width and preset tables from FrameSizePresets and takes thumbnail sizes
 * that this helper accepts for the current m_scale; a refused size changes nothing and emits
 * nothing.
 */
#include "project/framesizepresets.h"
#include "shell/mainwindow.h"

QVariantList MainWindow::proportions() const
{
    QVariantList list;
    for (const QRectF &ratio : m_proportions)
        list.append(ratio);
    return list;
}

void MainWindow::buildProjectPresets()
{
    // Proportions and widths must both be filled before build(), which combines them into the
    // table.
    m_proportions = FrameSizePresets::proportions();
    emit proportionsCountChanged();
    m_presetsWidths = FrameSizePresets::widths();
    emit presetsWidthsChanged();
    // The scene is not loaded yet: nobody listens for the table.
    m_projectPresets = FrameSizePresets::build(m_proportions, m_presetsWidths);
}

void MainWindow::setScaledThumbSize(const QSizeF &size)
{
    if (!FrameSizePresets::fitsThumbBounds(size, m_scale))
        return;
    m_scaledThumbSize = size;
    emit scaledThumbSizeChanged();
}

void MainWindow::changeScaledThumbSize(qreal coeff)
{
    const std::optional<QSizeF> size = FrameSizePresets::scaledThumbSize(coeff, m_scale);
    if (!size)
        return;
    m_scaledThumbSize = *size;
    emit scaledThumbSizeChanged();
}
