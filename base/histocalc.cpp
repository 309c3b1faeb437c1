/*
 * Fits a picture into a 300 x 300 box, counts the levels of luma and the three colours in one
 * pass, and writes each histogram as shares of the counted pixels with its peak at the end.
 */
#include "histocalc.h"

#include "baselog.h"

#include <algorithm>
#include <array>

bool HistoCalc::calculate(
    const QImage &picture, QVariantList &luma, QVariantList &red, QVariantList &green, QVariantList &blue)
{
    QImage scaled;
    if (!picture.isNull()) {
        // Smaller pictures are enlarged to the box as well, so the cost hardly depends on the
        // source size.
        scaled = picture.scaled(countBox, countBox, Qt::KeepAspectRatio, Qt::FastTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    }
    if (scaled.isNull() || scaled.width() < 1 || scaled.height() < 1) {
        qCDebug(lcBase) << "HistoCalc: No input image for histogram";
        return false;
    }

    std::array<std::array<quint32, 256>, 4> counts {};
    for (int y = 0; y < scaled.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(scaled.constScanLine(y));
        for (int x = 0; x < scaled.width(); ++x) {
            const int r = qRed(line[x]);
            const int g = qGreen(line[x]);
            const int b = qBlue(line[x]);
            // The weights 3, 4 and 1 add up to 8, so the shift divides by 8 and the index stays
            // within 0..255. Red 200, green 100, blue 40 gives 1040 >> 3 = 130.
            ++counts[0][size_t((3 * r + 4 * g + b) >> 3)];
            ++counts[1][size_t(r)];
            ++counts[2][size_t(g)];
            ++counts[3][size_t(b)];
        }
    }

    const double pixels = double(scaled.width()) * double(scaled.height());
    std::array<QVariantList *, 4> lists = { &luma, &red, &green, &blue };
    for (size_t channel = 0; channel < lists.size(); ++channel) {
        QVariantList &list = *lists[channel];
        list.clear();
        list.reserve(257);
        double maximum = 0.0;
        for (quint32 count : counts[channel]) {
            // A 600 x 400 picture is counted as 300 x 200, so a level met 1,500 times gets 1,500 /
            // 60,000 = 0.025.
            const double share = count / pixels;
            maximum = std::max(maximum, share);
            list.append(share);
        }
        list.append(maximum);
    }
    return true;
}
