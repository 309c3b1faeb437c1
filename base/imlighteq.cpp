/*
 * process() sends a copy of the picture through contrast, saturation, noise removal, detail,
 * chroma key and background, in that order, and skips a step whose setting is absent or unusable.
 * The first four go through OpenCV matrices without alpha, so keying, which writes alpha, has to
 * follow them. The background comes last because it shows through the pixels that keying made
 * transparent. applyKeySettings() stores the key colour and thresholds in members, and
 * applyChromaKey() reads them, so the parsing must succeed first.
 */
#include "imlighteq.h"

#include "baselog.h"
#include "nl.h"
#include "picturefile.h"

#include <QFileInfo>
#include <QPainter>
#include <QVector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <algorithm>
#include <cmath>

namespace {

const QString contrastKey = QStringLiteral("contrast");
const QString saturationKey = QStringLiteral("saturation");
const QString denoiseKey = QStringLiteral("denoise");
const QString enhanceKey = QStringLiteral("enhance");
const QString chromakeyKey = QStringLiteral("chromakey");
const QString drawpointsKey = QStringLiteral("drawpoints");
const QString backgroundKey = QStringLiteral("background");

// 8-bit BGR copy of the picture; alpha is dropped.
cv::Mat imageToMat(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // Borrows the pixels of rgb without copying. The row length is passed because QImage pads rows
    // to four bytes: 5 pixels take 15 bytes in a row of 16.
    const cv::Mat view(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar *>(rgb.constBits()),
        static_cast<size_t>(rgb.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

const QVector<QRgb> &greyTable()
{
    static const QVector<QRgb> table = [] {
        QVector<QRgb> colours(256);
        for (int i = 0; i < 256; ++i)
            colours[i] = qRgb(i, i, i);
        return colours;
    }();
    return table;
}

QImage cvMatToQImage(const cv::Mat &mat)
{
    switch (mat.type()) {
    case CV_8UC3: {
        QImage picture(mat.cols, mat.rows, QImage::Format_RGB888);
        // Wraps the picture's own memory. Size and type match the output of cvtColor, so it writes
        // straight into the picture instead of allocating a new matrix.
        cv::Mat target(mat.rows, mat.cols, CV_8UC3, picture.bits(), static_cast<size_t>(picture.bytesPerLine()));
        cv::cvtColor(mat, target, cv::COLOR_BGR2RGB);
        return picture;
    }
    case CV_8UC4: {
        const QImage view(mat.data, mat.cols, mat.rows, static_cast<qsizetype>(mat.step), QImage::Format_ARGB32);
        // The view only points into the matrix; the copy owns its pixels and outlives it.
        return view.copy();
    }
    case CV_8UC1: {
        const QImage view(mat.data, mat.cols, mat.rows, static_cast<qsizetype>(mat.step), QImage::Format_Indexed8);
        QImage picture = view.copy();
        // Indexed8 pixels are table positions, so entry i must be grey i for the values to show as
        // brightness.
        picture.setColorTable(greyTable());
        return picture;
    }
    default:
        qCWarning(lcBase) << "ImLightEq: cannot convert a matrix of type" << mat.type() << "to a picture";
        return QImage();
    }
}

QImage toArgb32(QImage picture)
{
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    return picture;
}

} // namespace

ImLightEq::ImLightEq(QObject *parent)
    : QObject(parent)
{ }

int ImLightEq::chromaBlue(int red, int green, int blue)
{
    // Fixed-point arithmetic in 1/1024 steps. The weights add up to 0, so any grey gives 128.
    // Adding 511 rather than 512 keeps pure blue at 127 + 128 = 255 instead of 256; pure yellow
    // gives 0.
    return ((-173 * red - 339 * green + 512 * blue + 511) >> 10) + 128;
}

int ImLightEq::chromaRed(int red, int green, int blue)
{
    // Pure green gives (-109395 + 511) >> 10 = -107, plus 128 = 21, which is the start value of
    // m_keyCr in the header.
    return ((512 * red - 429 * green - 83 * blue + 511) >> 10) + 128;
}

void ImLightEq::setColor(const QColor &color)
{
    // Also right for the first call, because the initial chroma pair already belongs to the
    // initial green.
    if (color == m_keyColor)
        return;
    m_keyColor = color;
    m_keyCb = static_cast<uint16_t>(chromaBlue(color.red(), color.green(), color.blue()));
    m_keyCr = static_cast<uint16_t>(chromaRed(color.red(), color.green(), color.blue()));
}

QImage ImLightEq::changeContrast(const QImage &picture, double clipLimit)
{
    if (picture.isNull()) {
        qCDebug(lcBase) << "changeContrast: input image is NULL";
        return QImage();
    }
    cv::Mat lab;
    // Lab separates lightness from colour, so only plane 0 is equalised and the two colour planes
    // go back unchanged.
    cv::cvtColor(imageToMat(picture), lab, cv::COLOR_BGR2Lab);
    std::vector<cv::Mat> planes;
    cv::split(lab, planes);
    cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(40, cv::Size(8, 8));
    // Replaces the 40 given at creation. process() passes a tenth of the setting: at a dpiScale()
    // of 1, 15 becomes 1.5, while 60 becomes 6 and is cut to 4.
    clahe->setClipLimit(std::clamp(clipLimit * Nl::dpiScale(), 0.001, 4.0));
    cv::Mat lightness;
    clahe->apply(planes[0], lightness);
    lightness.copyTo(planes[0]);
    cv::merge(planes, lab);
    cv::Mat bgr;
    cv::cvtColor(lab, bgr, cv::COLOR_Lab2BGR);
    return cvMatToQImage(bgr);
}

QImage ImLightEq::saturate(const QImage &picture, int value)
{
    if (picture.isNull()) {
        qCDebug(lcBase) << "saturate: input image is NULL";
        return QImage();
    }
    cv::Mat hsv;
    cv::cvtColor(imageToMat(picture), hsv, cv::COLOR_BGR2HSV);
    // 50 is neutral with a factor of 1.0, 0 removes the colour and 100 doubles the saturation.
    const double factor = std::clamp(value, 0, 100) / 100.0 * 2.0;
    for (int y = 0; y < hsv.rows; ++y) {
        auto *row = hsv.ptr<cv::Vec3b>(y);
        // At value 75 the factor is 1.5 and a saturation of 200 becomes 300; without the limit the
        // cast to uchar would wrap it to 44.
        for (int x = 0; x < hsv.cols; ++x)
            row[x][1] = static_cast<uchar>(std::min(255, static_cast<int>(row[x][1] * factor)));
    }
    cv::Mat bgr;
    cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
    return cvMatToQImage(bgr);
}

QImage ImLightEq::denoise(const QImage &picture, int diameter, double strength)
{
    if (picture.isNull())
        return QImage();
    // One number serves as both the colour and the spatial sigma. Strengths below 10 act like 10,
    // so a weak setting still smooths noticeably.
    const double sigma = std::clamp(strength, 10.0, 100.0);
    cv::Mat filtered;
    cv::bilateralFilter(imageToMat(picture), filtered, diameter, sigma, sigma);
    return cvMatToQImage(filtered);
}

QImage ImLightEq::enhanceDetails(const QImage &picture, int spatialSigma, double rangeSigma)
{
    if (picture.isNull())
        return QImage();
    cv::Mat enhanced;
    cv::detailEnhance(imageToMat(picture), enhanced, static_cast<float>(std::clamp(spatialSigma, 0, 200)),
        static_cast<float>(std::max(0.0, rangeSigma)));
    return cvMatToQImage(enhanced);
}

bool ImLightEq::applyKeySettings(const QString &text)
{
    // Expects "similarity;blend;colour". With "25;50;#00ff00" and a dpiScale() of 1, similarity
    // becomes 25 / 2500 = 0.01 and blend 50 / 10000 = 0.005. Empty parts are dropped, so a missing
    // field leaves fewer than three and the text is refused. A refusal leaves the members as they
    // were.
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;
    bool similarityOk = false;
    bool blendOk = false;
    const int k = parts.at(0).toInt(&similarityOk, 10);
    const int f = parts.at(1).toInt(&blendOk, 10);
    // A blend of 0 is the hard key, a setting of its own.
    if (!similarityOk || !blendOk || k <= 0 || f < 0)
        return false;
    const double ui = Nl::dpiScale();
    m_similarity = std::clamp(static_cast<int>(k * ui) / 2500.0, 0.0, 1.0);
    m_blend = std::clamp(static_cast<int>(f * ui) / 10000.0, 0.0, 1.0);
    QColor colour(parts.at(2).trimmed());
    setColor(colour.isValid() ? colour : QColor(Qt::black));
    return true;
}

void ImLightEq::applyChromaKey(QImage &picture) const
{
    // Also keeps the division by m_blend below away from zero.
    const bool soft = m_blend > 0.0001;
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = row[x];
            const int r = qRed(pixel);
            const int g = qGreen(pixel);
            const int b = qBlue(pixel);
            const int dCb = chromaBlue(r, g, b) - m_keyCb;
            const int dCr = chromaRed(r, g, b) - m_keyCr;
            // 130050 is 2 * 255 * 255, so the root is at most about 1 and d at most about 0.11.
            // Differences of 30 and 40 give 0.1386 / 9 = 0.0154. With similarity 0.01 and blend
            // 0.01, t is 0.54 and alpha 137.
            const double d = std::sqrt((dCb * dCb + dCr * dCr) / 130050.0) / 9.0;
            int alpha;
            if (soft) {
                const double t = (d - m_similarity) / m_blend;
                alpha = t > 1 ? 255 : (t <= 0 ? 0 : static_cast<int>(t * 255));
            } else {
                alpha = d > m_similarity ? 255 : 0;
            }
            // Replaces any alpha the pixel had and leaves its colour unmultiplied, as ARGB32
            // requires.
            row[x] = qRgba(r, g, b, alpha);
        }
    }
}

QImage ImLightEq::process(
    const QImage &picture, const QVariantMap &settings, double scale, const QString &backgroundDir)
{
    // A deep copy, so the caller's picture stays unchanged.
    QImage result = picture.copy();
    if (result.width() <= 0 || result.height() <= 0 || settings.isEmpty())
        return result;
    result = toArgb32(result);
    const double ui = Nl::dpiScale();

    bool ok = false;
    if (settings.contains(contrastKey)) {
        const double contrast = settings.value(contrastKey).toDouble(&ok);
        if (ok && contrast > 0)
            result = changeContrast(result, contrast / 10.0);
    }
    if (settings.contains(saturationKey)) {
        // A value that does not convert is skipped like the other steps' values,
        // rather than read as 0, which would grey the picture.
        const int saturation = settings.value(saturationKey).toInt(&ok);
        // Skipping the neutral 50 also spares the picture the rounding of a trip through HSV.
        if (ok && saturation != 50)
            result = saturate(result, saturation);
    }
    if (settings.contains(denoiseKey)) {
        double strength = settings.value(denoiseKey).toDouble(&ok) * scale;
        if (ok && strength > 0) {
            strength *= ui;
            result = denoise(result, 10, strength);
        }
    }
    if (settings.contains(enhanceKey)) {
        const QStringList parts = settings.value(enhanceKey).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (parts.size() >= 2) {
            const int a = parts.at(0).toInt();
            const double b = parts.at(1).toDouble(&ok);
            // The product is truncated twice: 15 at scale 0.5 gives 7, and a dpiScale() of 1.5
            // then gives 10.
            if (ok)
                result = enhanceDetails(result, static_cast<int>(static_cast<int>(a * scale) * ui), b * scale);
        }
    }
    // The OpenCV steps return RGB888, but applyChromaKey() reads rows as 32-bit pixels.
    result = toArgb32(result);

    // Without either of these keys a background setting has no effect.
    if (!settings.contains(chromakeyKey) && !settings.contains(drawpointsKey))
        return result;

    if (settings.contains(chromakeyKey) && applyKeySettings(settings.value(chromakeyKey).toString()))
        applyChromaKey(result);

    if (settings.contains(backgroundKey)) {
        // Empty parts are kept here, so the positions stay fixed: "true;1.5;sky.png;" still has
        // four.
        const QStringList parts = settings.value(backgroundKey).toString().split(QLatin1Char(';'));
        // The name comes from the project file: only its file-name part is
        // used, so the read stays inside the background folder.
        const QString fileName = parts.size() == 4 ? QFileInfo(parts.at(2)).fileName() : QString();
        if (parts.size() == 4 && parts.at(0).toLower() == QLatin1String("true") && !fileName.isEmpty()) {
            double backgroundScale = parts.at(1).toDouble(&ok);
            if (!ok)
                backgroundScale = 1.0;
            QImage canvas(result.size(), QImage::Format_ARGB32);
            if (!canvas.isNull()) {
                // A new QImage has undefined pixels, which would show wherever the background does
                // not reach.
                canvas.fill(Qt::transparent);
                const QString path = backgroundDir + fileName;
                PictureFile file(path);
                QImage background = file.read();
                if (!background.isNull()) {
                    // Fits the height first, then applies the user's scale. On a 1920 x 1080
                    // canvas a 4000 x 3000 background becomes 1440 x 1080, and at scale 1.5 it
                    // becomes 2160 x 1620.
                    background = background.scaledToHeight(canvas.height(), Qt::SmoothTransformation);
                    background = background.scaled(static_cast<int>(background.width() * backgroundScale),
                        static_cast<int>(background.height() * backgroundScale), Qt::KeepAspectRatio,
                        Qt::SmoothTransformation);
                    QPainter painter(&canvas);
                    // Centres the background. An oversized one gets negative offsets, here -120
                    // and -270, and is cropped equally on opposite sides.
                    painter.drawImage((canvas.width() - background.width()) / 2,
                        (canvas.height() - background.height()) / 2, background);
                    // Must be drawn second, so that the background appears only through the
                    // transparent pixels.
                    painter.drawImage(0, 0, result);
                    // Ends painting before the canvas is shared with result.
                    painter.end();
                    result = canvas;
                } else {
                    qCDebug(lcBase) << "Failed top load background image " << path;
                }
            }
        }
    }
    return toArgb32(result);
}
