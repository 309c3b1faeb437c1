/*
 * Converts colours between names, HSL, RGB and YCbCr, and keeps the chroma key and eyedropper
 * values in m_v in step with their signals. The key setters that change the colour go through
 * storeChromakeyColor, which stores it and then has refreshChromakeyValue rebuild the derived map
 * entries. Kill and feather are written straight into that map. Hue lookups scan the m_hueStrip
 * image, so they depend on it being loaded first.
 */
#include "webcamglobal.h"

#include "base/nl.h"
#include "statelog.h"

// Accepts bare and 0x-prefixed hex by rewriting it to the # form: "0xff0000" becomes "#ff0000" and
// gives hue 0. Text that does not parse falls back to blue, hue 240.
int WebcamGlobal::colorNameToHue(const QString &str) const
{
    QString name = str;
    const bool hashForm = name.startsWith(QLatin1Char('#')) && (name.size() == 7 || name.size() == 4);
    if (!hashForm) {
        if (name.size() == 8 && name.startsWith(QLatin1String("0x")))
            name = QLatin1Char('#') + name.right(6);
        else if (name.size() == 6 || name.size() == 3)
            name.prepend(QLatin1Char('#'));
    }
    QColor color = QColor::fromString(name);
    if (!color.isValid())
        color = QColor(Qt::blue);
    const int hue = color.hslHue();
    // Greys have no hue (hslHue() is -1), so their lightness is returned instead: "#808080" gives
    // 128.
    return hue < 0 ? color.lightness() : hue;
}

// Hue is -1 for greys, otherwise 0 to 359; saturation and lightness run from 0 to 255. Alpha is
// not included.
QVariantMap WebcamGlobal::hsla(const QColor &clr) const
{
    return { { QStringLiteral("hue"), clr.hslHue() }, { QStringLiteral("saturation"), clr.hslSaturation() },
        { QStringLiteral("lightness"), clr.lightness() } };
}

QVariantMap WebcamGlobal::colorToRgb(const QColor &clr) const
{
    return { { QStringLiteral("r"), clr.red() }, { QStringLiteral("g"), clr.green() },
        { QStringLiteral("b"), clr.blue() } };
}

QColor WebcamGlobal::hueShift(const QColor &clr, qreal factor) const
{
    float h = 0, s = 0, l = 0;
    clr.getHslF(&h, &s, &l);
    // The hue stops at the ends of its range instead of wrapping: 0.9 shifted by 0.3 gives 1.0.
    // The result is opaque whatever the input alpha.
    return QColor::fromHslF(std::clamp(h + static_cast<float>(factor), 0.0f, 1.0f), s, l, 1.0f);
}

QColor WebcamGlobal::saturationShift(const QColor &clr, qreal factor) const
{
    float h = 0, s = 0, l = 0;
    clr.getHslF(&h, &s, &l);
    return QColor::fromHslF(h, std::clamp(s + static_cast<float>(factor), 0.0f, 1.0f), l, 1.0f);
}

QColor WebcamGlobal::lighterColor(const QColor &color, qreal factor) const
{
    // lighter() multiplies the HSV value, so pure black would stay black; the lower bound gives it
    // something to scale. A factor of 1.5 is passed on as 150 percent.
    const int lightness = std::clamp(color.lightness(), 5, 250);
    const QColor base = QColor::fromHsl(color.hslHue(), color.hsvSaturation(), lightness, 255);
    return base.lighter(toIntSaturated(factor * 100));
}

// Full-range conversion with chroma centred on 128: (76, 85, 255) gives RGB (254, 0, 0). Channels
// are truncated and then clamped, and the fourth argument is ignored.
QColor WebcamGlobal::yCbCrToRgb(qreal Y, qreal Cb, qreal Cr, qreal) const
{
    const auto channel = [](qreal v) { return std::clamp(toIntSaturated(v), 0, 255); };
    const QColor color(channel(Y + 1.402 * (Cr - 128)), channel(Y - 0.34414 * (Cb - 128) - 0.71414 * (Cr - 128)),
        channel(Y + 1.772 * (Cb - 128)), 255);
    qCDebug(lcState) << "YCbCr colour" << color.name();
    return color;
}

QString WebcamGlobal::getBlendName(int bn) const
{
    switch (bn) {
    case Nl::BlendDarken:
        return tr("Darken");
    case Nl::BlendMultiply:
        return tr("Multiply");
    case Nl::BlendColorBurn:
        return tr("Color Burn");
    case Nl::BlendLighten:
        return tr("Lighten");
    case Nl::BlendScreen:
        return tr("Screen");
    case Nl::BlendColorDodge:
        return tr("Color Dodge");
    case Nl::BlendOverlay:
        return tr("Overlay");
    case Nl::BlendSoftLight:
        return tr("Soft Light");
    case Nl::BlendHardLight:
        return tr("Hard Light");
    case Nl::BlendDifference:
        return tr("Difference");
    case Nl::BlendExclusion:
        return tr("Exclusion");
    case Nl::BlendPlus:
        return tr("Plus");
    case Nl::BlendXor:
        return tr("Xor");
    default:
        return tr("No Blend");
    }
}

// Scans row 1 from the left, so the strip needs at least two rows. An empty strip gives -1.
int WebcamGlobal::hueStripColumn(int hue) const
{
    for (int x = 0; x < m_hueStrip.width(); ++x) {
        if (m_hueStrip.pixelColor(x, 1).hslHue() == hue)
            return x;
    }
    return -1;
}

QPoint WebcamGlobal::hueStripPoint(const QColor &color) const
{
    const int hue = color.hslHue();
    const int column = hueStripColumn(hue);
    // x is the strip column while y is the hue itself: hue 120 first found at column 40 gives (40,
    // 120).
    return column < 0 ? QPoint(0, 0) : QPoint(column, hue);
}

void WebcamGlobal::storeChromakeyColor(const QColor &c)
{
    // The colour must be stored before the refresh, which reads it back. Handlers of
    // chromakeyColorChanged still see the previous map entries.
    m_v.chromakeyColor = c;
    emit chromakeyColorChanged();
    refreshChromakeyValue();
}

void WebcamGlobal::setChromakeyColor(const QColor &v)
{
    const int column = std::max(hueStripColumn(v.hslHue()), 0);
    storeChromakeyColor(QColor::fromHsl(column, v.hsvSaturation(), m_v.chromakeyColor.lightness(), 255));
}

void WebcamGlobal::setChromakeyColorHue(int hue)
{
    // The argument is a strip column, not a hue; the bounds check also rejects every call while
    // the strip is empty.
    if (hue < 0 || hue >= m_hueStrip.width())
        return;
    const QColor pixel = m_hueStrip.pixelColor(hue, 1);
    // The clamp turns the -1 of a grey pixel into hue 0.
    storeChromakeyColor(
        QColor::fromHsl(std::clamp(pixel.hslHue(), 0, 359), pixel.hslSaturation(), pixel.lightness(), 255));
}

void WebcamGlobal::setChromakeyColorLuma(int luma)
{
    const QColor key = m_v.chromakeyColor;
    storeChromakeyColor(QColor::fromHsl(key.hslHue(), key.hslSaturation(), std::clamp(luma, 0, 255), 255));
}

void WebcamGlobal::setChromakeyColorByName(const QString &cname)
{
    storeChromakeyColor(QColor::fromString(cname));
}

void WebcamGlobal::setChromakeyColorKill(int k)
{
    // Only this key is replaced, and refreshChromakeyValue leaves it alone, so it survives a
    // change of colour.
    m_v.chromakeyColorValue.insert(QStringLiteral("kill"), std::clamp(k, 0, 1000));
    emit chromakeyColorValueChanged();
    emit changed();
}

void WebcamGlobal::setChromakeyColorFeather(int f)
{
    m_v.chromakeyColorValue.insert(QStringLiteral("feather"), std::clamp(f, 0, 100));
    emit chromakeyColorValueChanged();
    emit changed();
}

void WebcamGlobal::refreshChromakeyValue()
{
    const QColor key = m_v.chromakeyColor;
    m_v.chromakeyColorValue.insert(QStringLiteral("hue"), key.hslHue());
    m_v.chromakeyColorValue.insert(QStringLiteral("shift"), std::max(hueStripColumn(key.hslHue()), 0));
    m_v.chromakeyColorValue.insert(QStringLiteral("saturation"), key.hslSaturation());
    m_v.chromakeyColorValue.insert(QStringLiteral("lightness"), key.lightness());
    emit chromakeyColorValueChanged();
    emit changed();
}

void WebcamGlobal::setEyedropperColor(const QColor &v)
{
    // Colour and map are both updated before the one signal, so its handlers read matching values.
    m_v.eyedropperColor = v;
    m_v.eyedropperColorValue = { { QStringLiteral("name"), v.name().toUpper() }, { QStringLiteral("r"), v.red() },
        { QStringLiteral("g"), v.green() }, { QStringLiteral("b"), v.blue() } };
    emit eyedropperColorChanged();
}

void WebcamGlobal::setEyedropperPos(const QPoint &v)
{
    if (v == m_v.eyedropperPos)
        return;
    m_v.eyedropperPos = v;
    emit eyedropperPosChanged();
    // The mask marker follows the eyedropper.
    if (m_v.maskToolPos != v) {
        m_v.maskToolPos = v;
        emit maskToolPosChanged();
        // Both coordinates must be at least 1: (0, 50) hides the marker.
        m_v.maskToolVisible = v.x() >= 1 && v.y() >= 1;
        emit maskToolVisibleChanged();
    }
    m_v.eyedropperVisible = v.x() > 0 && v.y() > 0;
    emit eyedropperVisibleChanged();
}
