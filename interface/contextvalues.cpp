/*
 * Turns a font size step and shared constants into the named values that QML reads from its
 * context. A step comes from a stored setting through storedSizeStep() or from a DPI through
 * sizeStepForDpi(), and fittingSizeStep() can lower it until a window fits. values() derives the
 * sizes from that one step, and publish() hands the map to the context. No state is kept here, so
 * a new step needs a new map and another publish().
 */
#include "contextvalues.h"

#include "base/globals.h"

#include <QQmlContext>

#include <algorithm>
#include <array>

namespace ContextValues {

namespace {

constexpr double maxFps = 60.0;
constexpr int wbTempMin = 2800;

// Steps outside the table read as its nearest end, which keeps the size_t casts in the callers
// from turning a negative step into a huge index.
int clampedStep(int sizeStep)
{
    return std::clamp(sizeStep, 0, sizeStepCount - 1);
}

int normalSize(int sizeStep)
{
    return fontSizePairs[size_t(clampedStep(sizeStep))].first;
}

// Cuts toward zero instead of rounding: 1.5 times 13 is 19.5 and becomes 19.
int truncated(double value)
{
    return static_cast<int>(value);
}

} // namespace

// Empty for a missing, non-numeric or out-of-range setting, so the caller can tell it from a real
// step instead of getting a clamped one.
std::optional<int> storedSizeStep(const QVariant &storedFontSize)
{
    bool ok = false;
    const int step = storedFontSize.toInt(&ok);
    if (!ok || step < 0 || step >= sizeStepCount)
        return std::nullopt;
    return step;
}

// Only exact matches count: 144 gives step 2, while 100 is not listed and gives 1, the step of
// 120.
int sizeStepForDpi(int dpiStep)
{
    static constexpr std::array<int, 8> dpiSteps = { 96, 120, 144, 192, 240, 288, 384, 480 };
    const auto it = std::find(dpiSteps.begin(), dpiSteps.end(), dpiStep);
    return it == dpiSteps.end() ? 1 : int(it - dpiSteps.begin());
}

int timelineScale(const QVariant &storedTimelineScale)
{
    bool ok = false;
    const int scale = storedTimelineScale.toInt(&ok);
    // A setting that is no number gives 100, but a number out of range goes to the nearer end: 150
    // gives 100 and -5 gives 0.
    return ok ? std::clamp(scale, 0, 100) : 100;
}

int timelineHeight(int viewHeight, int sizeStep)
{
    const int normal = normalSize(sizeStep);
    // The floor is applied last and wins over the half. With a normal size of 13 the limits are
    // 182 and 234, so a view of 400 gets 200, while one of 300 gets 182, more than its half.
    return std::max(std::min(viewHeight / 2, 18 * normal), 14 * normal);
}

// A normal size of 13 is the unscaled layout: 13 gives 1.0 and 26 gives 2.0.
double dpiScale(int sizeStep)
{
    return normalSize(sizeStep) / 13.0;
}

// Walks down from the chosen step, never up. For a least size of 1000 by 600 in a room of 1500 by
// 900, a normal size of 20 needs a width of 1538 and fails, while 19 needs about 1462 by 877 and
// fits.
int fittingSizeStep(int chosen, QSize room, QSize least)
{
    for (int step = clampedStep(chosen); step > 0; --step) {
        const double scale = dpiScale(step);
        if (least.width() * scale <= room.width() && least.height() * scale <= room.height())
            return step;
    }
    // Step 0 is returned untested, as there is no smaller one to fall back to.
    return 0;
}

QVariantMap values(int sizeStep, int timelineScale)
{
    // dpiScale() clamps the step the same way, so sizes and scale come from one pair even for a
    // step outside the table.
    const auto [n, s] = fontSizePairs[size_t(clampedStep(sizeStep))];
    const double scale = dpiScale(sizeStep);

    QVariantMap v;
    v.insert(QStringLiteral("DefFontSizeNormal"), n);
    v.insert(QStringLiteral("DefFontSizeSmaler"), s);
    v.insert(QStringLiteral("DefFontSizeSmaler_2"), 2 * s);
    v.insert(QStringLiteral("DefFontSizeEvenSmaler"), truncated(0.9 * s));
    v.insert(QStringLiteral("DefFontSizeBigger"), truncated(1.5 * n));
    v.insert(QStringLiteral("DefFontSizeMicro"), n / 2);
    v.insert(QStringLiteral("DefFontSizeNano"), n / 3);
    v.insert(QStringLiteral("DefFontSizePico"), n / 4);
    // The loop's end decides which multiples QML can name: with n = 13 they run from 26 to 286.
    for (int k = 2; k <= 22; ++k)
        v.insert(QStringLiteral("DefFontSizeNormal_x%1").arg(k), k * n);
    v.insert(QStringLiteral("DefFontSizeNormal_TwoThirds"), truncated(0.66 * n));
    v.insert(QStringLiteral("DefFontSizeNormal_Pltr"), truncated(1.5 * n));
    // The layouts were drawn with these factors; the names do not match them.
    v.insert(QStringLiteral("DefFontSizeNormal_SevenEighths"), truncated(1.75 * n));
    v.insert(QStringLiteral("DefFontSizeNormal_x2Half"), truncated(2.5 * n));
    v.insert(QStringLiteral("DefFontSizeNormal_x3Half"), 3 * n);
    v.insert(QStringLiteral("DialogWidth"), 46 * n);
    v.insert(QStringLiteral("scrollBarW"), n);
    v.insert(QStringLiteral("RenderPanH"), 25 * n);
    v.insert(QStringLiteral("ControlsPanesBoxW"), 30 * n);
    v.insert(QStringLiteral("DpiScale"), scale);
    // Compares whole percents: a normal size of 13 gives 100 and a line of 2, 14 gives 107 and a
    // line of 3.
    v.insert(QStringLiteral("lineWidth"), truncated(100 * scale) > 100 ? 3 : 2);

    v.insert(QStringLiteral("globalCorner"), 2);
    v.insert(QStringLiteral("textShift"), 0);
    // Passed on unclamped: the parameter hides the function of the same name here, so the number
    // has to be bounded beforehand.
    v.insert(QStringLiteral("timelineScale"), timelineScale);

    v.insert(QStringLiteral("ChromaSimilarityMin"), ChromaSimilarityMin);
    v.insert(QStringLiteral("ChromaSimilarityMax"), ChromaSimilarityMax);
    v.insert(QStringLiteral("ChromaBlendMin"), ChromaBlendMin);
    v.insert(QStringLiteral("ChromaBlendMax"), ChromaBlendMax);
    v.insert(QStringLiteral("commonMinScaleFactor"), commonMinScaleFactor);
    v.insert(QStringLiteral("CAPTURE_CACHE_MAX"), CAPTURE_CACHE_MAX);
    v.insert(QStringLiteral("RAM_CACHE_MAX"), RAM_CACHE_MAX);
    v.insert(QStringLiteral("winId"), 0);

    v.insert(QStringLiteral("prfx"), prfx);
    v.insert(QStringLiteral("emptyFrameImage"), emptyFrameImage);
    v.insert(QStringLiteral("videoDirName"), videoDirName);
    v.insert(QStringLiteral("underscore"), underscore);
    v.insert(QStringLiteral("LastProjectsKey"), LastProjectsKey);
    v.insert(QStringLiteral("LanguageLocaleKey"), LanguageLocaleKey);

    v.insert(QStringLiteral("NoteColor"), NoteColor);
    v.insert(QStringLiteral("globalFonColor"), globalFonColor);
    v.insert(QStringLiteral("staticFrameColor"), staticFrameColor);
    v.insert(QStringLiteral("staticFrameColorLight"), staticFrameColorLight);
    v.insert(QStringLiteral("LinkColor"), LinkColor);
    v.insert(QStringLiteral("LinkColor2"), LinkColor2);
    v.insert(QStringLiteral("LinkColor3"), LinkColor3);
    v.insert(QStringLiteral("GlobalDarkColor"), GlobalDarkColor);
    v.insert(QStringLiteral("GlobalDarkerColor"), GlobalDarkerColor);
    v.insert(QStringLiteral("GlobalDarkestColor"), GlobalDarkestColor);
    v.insert(QStringLiteral("GlobalButtonColor"), GlobalButtonColor);
    v.insert(QStringLiteral("activeColor"), activeColor);
    v.insert(QStringLiteral("defaultGrayColor"), defaultGrayColor);
    v.insert(QStringLiteral("specialColor"), specialColor);
    v.insert(QStringLiteral("controlsTextColor"), controlsTextColor);

    v.insert(QStringLiteral("startIndexMax"), startIndexMax);
    v.insert(QStringLiteral("digitalExposureMin"), digitalExposureMin);
    v.insert(QStringLiteral("digitalExposureMax"), digitalExposureMax);
    v.insert(QStringLiteral("digitalExposureDef"), digitalExposureDef);
    v.insert(QStringLiteral("referenceImageScaleMin"), referenceImageScaleMin);
    v.insert(QStringLiteral("referenceImageScaleDef"), referenceImageScaleDef);
    v.insert(QStringLiteral("referenceImageScaleMax"), referenceImageScaleMax);
    v.insert(QStringLiteral("DefaultPhase"), DefaultPhase);
    v.insert(QStringLiteral("maxFps"), maxFps);
    v.insert(QStringLiteral("WbTempMin"), wbTempMin);
    v.insert(QStringLiteral("MaxFrameWidth"), MaxFrameWidth);
    v.insert(QStringLiteral("MaxFrameHeight"), MaxFrameWidth);

    v.insert(QStringLiteral("VideoFormatMPEG4"), VideoFormatMPEG4);
    v.insert(QStringLiteral("VideoFormatOGV"), VideoFormatOGV);
    v.insert(QStringLiteral("VideoFormatWEBM"), VideoFormatWEBM);
    v.insert(QStringLiteral("VideoFormatWEBP"), VideoFormatWEBP);
    v.insert(QStringLiteral("VideoFormatRAW"), VideoFormatRAW);
    v.insert(QStringLiteral("VideoFormatMKV"), VideoFormatMKV);
    v.insert(QStringLiteral("CanonCamImgQualityJPEG"), CanonCamImgQualityJPEG);
    v.insert(QStringLiteral("CanonCamImgQualityRAW"), CanonCamImgQualityRAW);
    v.insert(QStringLiteral("CanonCamImgQualityRAWJPEG"), CanonCamImgQualityRAWJPEG);

    v.insert(QStringLiteral("wrong"), QStringLiteral("?"));
    // Lower-cased here, so comparisons in QML must use lower-case names.
    v.insert(QStringLiteral("appType"), appType.toLower());
    // Hides the controls that exist only for Windows camera drivers.
    v.insert(QStringLiteral("onunix"), true);
    return v;
}

void publish(QQmlContext *context, const QVariantMap &values)
{
    QList<QQmlContext::PropertyPair> properties;
    properties.reserve(values.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        properties.append({ it.key(), it.value() });
    // One batch spares the context a refresh of its bindings for each name. The context must not
    // be null, and names absent from the map keep what they had.
    context->setContextProperties(properties);
}

} // namespace ContextValues
