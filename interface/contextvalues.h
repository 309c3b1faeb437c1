#pragma once

#include <QSize>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class QQmlContext;

// The read-only values the main window gives the QML scene before the root
// scene loads: font sizes and layout units of one interface size step,
// colours, limits and the names of folders, keys and formats.
namespace ContextValues {

inline constexpr int sizeStepCount = 9;

// The size step stored under "fontsize" when it is a number within 0..8.
std::optional<int> storedSizeStep(const QVariant &storedFontSize);
// The size step that follows a screen DPI step; 480 is the largest, and the
// last size step is reachable only through the setting.
int sizeStepForDpi(int dpiStep);
// The stored timeline zoom in percent, held to 0..100; 100 when absent or not a number.
int timelineScale(const QVariant &storedTimelineScale);
// Half the view's height, held between 14 and 18 times the normal font size.
int timelineHeight(int viewHeight, int sizeStep);
double dpiScale(int sizeStep);
// The largest step, up to the chosen one, at which a layout that needs
// `least` at step 0 fits into `room`; step 0 when none does.
int fittingSizeStep(int chosen, QSize room, QSize least);

// Every published name with its value.
QVariantMap values(int sizeStep, int timelineScale);
void publish(QQmlContext *context, const QVariantMap &values);

} // namespace ContextValues
