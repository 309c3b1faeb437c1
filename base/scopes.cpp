#include "scopes.h"

#include <QColor>
#include <QLineF>

#include <algorithm>
#include <array>
#include <vector>

// Both renderers run on the capture thread for every fourth live frame, so
// they work on raw scan lines with lookup tables instead of QImage::pixel().

namespace {

QImage as32Bit(const QImage &source)
{
    switch (source.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return source;
    default:
        return source.convertToFormat(QImage::Format_RGB32);
    }
}

struct ScopeTarget
{
    const char *name;
    double u;
    double v;
};

// u and v of full red, yellow, green, cyan, blue and magenta.
constexpr std::array<ScopeTarget, 6> scopeTargets = { {
    { "R", -37.588785, 156.768135 },
    { "Yl", -111.38349, 25.49439 },
    { "G", -73.794705, -131.273745 },
    { "Cy", 37.588785, -156.768135 },
    { "B", 111.38349, -25.49439 },
    { "Mg", 73.794705, 131.273745 },
} };

inline int lightnessTimesTwo(const uchar *rgb)
{
    const auto [low, high] = std::minmax({ rgb[0], rgb[1], rgb[2] });
    return low + high;
}

// One output sample of a 1-D resampling: a weighted run of input samples.
struct Taps
{
    int first = 0;
    std::vector<float> weights;
};

// Area averaging when shrinking, linear interpolation when growing: what a
// smooth scale does, without QImage::scaled's slow mixed shrink-and-grow path.
std::vector<Taps> resampleTaps(int from, int to)
{
    std::vector<Taps> taps(static_cast<size_t>(to));
    const double ratio = double(from) / to;
    for (int j = 0; j < to; ++j) {
        Taps &tap = taps[size_t(j)];
        if (ratio >= 1.0) {
            const double start = j * ratio;
            const double end = start + ratio;
            tap.first = int(start);
            for (int i = tap.first; i < from && i < end; ++i)
                tap.weights.push_back(float((std::min(end, i + 1.0) - std::max(start, double(i))) / ratio));
        } else {
            const double centre = std::clamp((j + 0.5) * ratio - 0.5, 0.0, from - 1.0);
            tap.first = std::min(int(centre), from - 1);
            const float right = float(centre - tap.first);
            tap.weights.push_back(1.0f - right);
            if (tap.first + 1 < from)
                tap.weights.push_back(right);
        }
    }
    return taps;
}

// Averages factor x factor blocks: a cheap first step when a large frame
// shrinks a lot, which leaves the smooth scale a small picture.
QImage boxReduced(const QImage &source, int factor)
{
    const int width = source.width() / factor;
    const int height = source.height() / factor;
    QImage result(width, height, QImage::Format_RGB32);
    std::vector<quint32> sum(size_t(width) * 3);
    const float perPixel = 1.0f / float(factor * factor);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0u);
        for (int dy = 0; dy < factor; ++dy) {
            const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y * factor + dy));
            quint32 *acc = sum.data();
            for (int x = 0; x < width; ++x, acc += 3) {
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb p = *in++;
                    acc[0] += quint32(qRed(p));
                    acc[1] += quint32(qGreen(p));
                    acc[2] += quint32(qBlue(p));
                }
            }
        }
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        const auto mean = [&sum, perPixel](size_t i) { return int(float(sum[i]) * perPixel); };
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(mean(size_t(x) * 3), mean(size_t(x) * 3 + 1), mean(size_t(x) * 3 + 2));
    }
    return result;
}

enum class WaveformKind { Channels, Luma };

// Counts, for every source column, how many pixels have each level; shows each
// count times the gain (capped at 255) at row 255 - level of a W x 256 column
// picture, and smooth-scales that picture to stripWidth x height. Done for a
// few output columns at a time, so that only small tables are ever held.
// Channels: one count per colour channel, each driving its own channel. Luma:
// one grey count. With `parade`, strip k keeps only channel k and lies at
// x = k * stripWidth; otherwise the one strip keeps all three.
template<typename Count>
void drawWaveformStrips(const QImage &pixels, WaveformKind kind, int gain, bool parade, int stripWidth, QImage &result)
{
    const int w = pixels.width();
    const int h = pixels.height();
    const int height = result.height();
    const int channels = kind == WaveformKind::Channels ? 3 : 1;

    std::array<float, 256> shown {}; // count (capped at 255) -> shown level
    for (int count = 0; count < 256; ++count)
        shown[size_t(count)] = float(std::clamp<qint64>(qint64(count) * gain, 0, 255));
    const std::vector<Taps> across = resampleTaps(w, stripWidth);
    const std::vector<Taps> down = resampleTaps(256, height);

    // About 32 source columns per group: two cache lines per source row,
    // and count tables that stay in the cache.
    const int group = std::clamp(int(32LL * stripWidth / w), 1, 32);
    std::vector<Count> counts;
    std::vector<float> values; // [source column][channel][row]
    std::vector<float> column(256);
    std::vector<float> columns(size_t(256) * size_t(group) * size_t(channels)); // [row][output column][channel]
    std::vector<float> sum(size_t(group) * size_t(channels));
    for (int j0 = 0; j0 < stripWidth; j0 += group) {
        const int j1 = std::min(j0 + group, stripWidth);
        const int x0 = across[size_t(j0)].first;
        const Taps &last = across[size_t(j1 - 1)];
        const int n = last.first + int(last.weights.size()) - x0;

        counts.assign(size_t(n) * 256 * size_t(channels), 0);
        Count *red = counts.data();
        Count *green = red + n * 256;
        Count *blue = green + n * 256;
        for (int y = 0; y < h; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y)) + x0;
            if (kind == WaveformKind::Channels) {
                for (int i = 0; i < n; ++i) {
                    const QRgb p = row[i];
                    ++red[i * 256 + qRed(p)];
                    ++green[i * 256 + qGreen(p)];
                    ++blue[i * 256 + qBlue(p)];
                }
            } else {
                for (int i = 0; i < n; ++i) {
                    const QRgb p = row[i];
                    ++red[i * 256 + (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000];
                }
            }
        }

        // The shown levels of the group's source columns, top row first.
        values.resize(size_t(n) * size_t(channels) * 256);
        for (int i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c) {
                const Count *column = counts.data() + (c * n + i) * 256;
                float *rows = values.data() + (i * channels + c) * 256;
                for (int level = 0; level < 256; ++level)
                    rows[255 - level] = shown[std::min<size_t>(column[level], 255)];
            }
        }

        // Across: the source columns resampled to the group's output columns.
        const int count = j1 - j0;
        for (int j = j0; j < j1; ++j) {
            const Taps &tap = across[size_t(j)];
            for (int c = 0; c < channels; ++c) {
                std::fill(column.begin(), column.end(), 0.0f);
                for (size_t k = 0; k < tap.weights.size(); ++k) {
                    const float *rows = values.data() + ((tap.first + int(k) - x0) * channels + c) * 256;
                    const float weight = tap.weights[k];
                    for (int row = 0; row < 256; ++row)
                        column[size_t(row)] += weight * rows[row];
                }
                for (int row = 0; row < 256; ++row)
                    columns[(size_t(row) * size_t(group) + size_t(j - j0)) * size_t(channels) + size_t(c)]
                        = column[size_t(row)];
            }
        }

        // Down: 256 rows resampled to the picture's height, written row by row.
        // The resampled values stay within 0..255: rounding is all that is left.
        for (int y = 0; y < height; ++y) {
            const Taps &tap = down[size_t(y)];
            std::fill(sum.begin(), sum.end(), 0.0f);
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const float *in = columns.data() + size_t(tap.first + int(k)) * size_t(group) * size_t(channels);
                for (int i = 0; i < count * channels; ++i)
                    sum[size_t(i)] += tap.weights[k] * in[i];
            }
            uchar *out = result.scanLine(y) + j0 * 3;
            const auto level = [](float value) { return uchar(std::min(255, int(value + 0.5f))); };
            if (channels == 1) {
                for (int i = 0; i < count; ++i)
                    out[i * 3] = out[i * 3 + 1] = out[i * 3 + 2] = level(sum[size_t(i)]);
            } else if (parade) {
                for (int c = 0; c < 3; ++c) {
                    uchar *strip = out + c * stripWidth * 3 + c;
                    for (int i = 0; i < count; ++i)
                        strip[i * 3] = level(sum[size_t(i * 3 + c)]);
                }
            } else {
                for (int i = 0; i < count * 3; ++i)
                    out[i] = level(sum[size_t(i)]);
            }
        }
    }
}

} // namespace

namespace Scopes {

QImage fitForScopes(const QImage &frame, int box)
{
    const QImage source = as32Bit(frame);
    const QSize fitted = source.size().scaled(box, box, Qt::KeepAspectRatio);
    if (source.isNull() || fitted.isEmpty() || (source.width() <= box && source.height() <= box))
        return source;
    // Index tables instead of QImage::scaled's general transform: the capture
    // thread fits every fourth live frame.
    std::vector<int> columns(size_t(fitted.width()));
    for (int x = 0; x < fitted.width(); ++x)
        columns[size_t(x)] = int((qint64(x) * 2 + 1) * source.width() / (qint64(fitted.width()) * 2));
    QImage result(fitted, QImage::Format_RGB32);
    for (int y = 0; y < fitted.height(); ++y) {
        const int sourceRow = int((qint64(y) * 2 + 1) * source.height() / (qint64(fitted.height()) * 2));
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(sourceRow));
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < fitted.width(); ++x)
            out[x] = in[columns[size_t(x)]] | 0xff000000u;
    }
    return result;
}

VectorscopeResult renderVectorscope(const QImage &source, int width, int height, double scale)
{
    VectorscopeResult result;
    if (width <= 0 || height <= 0)
        return result;
    result.image = QImage(width, height, QImage::Format_RGB888);
    result.image.fill(Qt::black);
    if (source.isNull())
        return result;

    const QSize fitted = source.size().scaled(width, height, Qt::KeepAspectRatio);
    if (fitted.isEmpty())
        return result;
    QImage pixels = as32Bit(source);
    const int factor = std::min(pixels.width() / fitted.width(), pixels.height() / fitted.height());
    if (factor >= 2)
        pixels = boxReduced(pixels, factor);
    pixels = as32Bit(pixels.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    std::array<double, 256> uR, uG, uB, vR, vG, vB;
    for (int c = 0; c < 256; ++c) {
        const size_t i = size_t(c);
        uR[i] = -0.299 * c * 0.493 * scale;
        uG[i] = -0.587 * c * 0.493 * scale;
        uB[i] = 0.886 * c * 0.493 * scale;
        vR[i] = 0.701 * c * 0.877 * scale;
        vG[i] = -0.587 * c * 0.877 * scale;
        vB[i] = -0.114 * c * 0.877 * scale;
    }
    const int cx = width / 2;
    const int cy = height / 2;
    uchar *bits = result.image.bits();
    const qsizetype stride = result.image.bytesPerLine();
    const int sourceWidth = pixels.width();
    const int sourceHeight = pixels.height();
    for (int y = 0; y < sourceHeight; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < sourceWidth; ++x) {
            const size_t r = size_t(qRed(row[x]));
            const size_t g = size_t(qGreen(row[x]));
            const size_t b = size_t(qBlue(row[x]));
            const int px = std::max(0, int(uR[r] + uG[g] + uB[b]) + cx);
            const int py = std::max(0, cy - int(vR[r] + vG[g] + vB[b]));
            if (px >= width || py >= height)
                continue;
            const uchar candidate[3] = { uchar((r + 200) / 2), uchar((g + 200) / 2), uchar((b + 200) / 2) };
            uchar *target = bits + py * stride + px * 3;
            if (lightnessTimesTwo(target) < lightnessTimesTwo(candidate))
                std::copy(candidate, candidate + 3, target);
        }
    }

    const QPointF centre(cx, cy);
    for (const ScopeTarget &target : scopeTargets) {
        const int dx = int(scale * target.u);
        const int dy = int(scale * target.v);
        const QLineF line(centre, QPointF(cx + dx, cy - dy));
        result.targets.insert(QLatin1String(target.name), QPoint(int(line.angle()), int(line.length())));
    }
    return result;
}

QImage renderWaveform(const QImage &source, int width, int height, bool composite, bool luminance, int gain)
{
    if (width <= 0 || height <= 0) {
        QImage empty(10, 10, QImage::Format_RGB888);
        empty.fill(Qt::black);
        return empty;
    }
    QImage result(width, height, QImage::Format_RGB888);
    result.fill(Qt::black);
    if (source.isNull())
        return result;

    // The RGB parade counts the three channels in one sweep; each strip then
    // keeps its own channel, as a separate pass per channel would have drawn it.
    const bool parade = !composite && !luminance;
    const int stripWidth = width / (parade ? 3 : 1);
    if (stripWidth == 0)
        return result;
    const WaveformKind kind = (composite || parade) ? WaveformKind::Channels : WaveformKind::Luma;
    const QImage pixels = as32Bit(source);
    // Short columns count in 16 bits, which halves the tables.
    if (pixels.height() <= 0xffff)
        drawWaveformStrips<quint16>(pixels, kind, gain, parade, stripWidth, result);
    else
        drawWaveformStrips<quint32>(pixels, kind, gain, parade, stripWidth, result);
    return result;
}

} // namespace Scopes
