#pragma once

// The video-effects engine: turns an entry of the effect table ("VideoEffects.js")
// plus the user's choices into one FFmpeg filter text ("name=key=value:key=value")
// and back into a map of values, and rescales option values for the renderer.
// It keeps no state: the current effect text is passed in, and a parse that is to
// replace it hands the new text to a store callback.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// One option of the current effect that the renderer wants on the filter's own scale.
// A non-empty prefix or suffix adjusts the value as text; otherwise the value is a
// number mapped from [inpMin, inpMax] onto [outMin, outMax] and then multiplied by
// factor when 0 < factor <= 1.
struct EffectValueBound
{
    QString property;
    QString prefix;
    QString suffix;
    double outMin = 0.0;
    double outMax = 0.0;
    double inpMin = 0.0;
    double inpMax = 0.0;
    double factor = -1.0;
};

// Keeps only a filter of the effect table with the options the table gives it and
// values of the kind and range the table allows; everything else is dropped with a
// log line. Returns the cleaned text, or the empty text when nothing usable is left.
// Safe to call from any thread.
QString sanitizeEffectString(const QString &text);

class VideoEffects
{
public:
    VideoEffects() = delete;

    // Receives the built effect text that is to become the current one; notify
    // tells whether the store goes through the notifying setter or is silent.
    using StoreText = std::function<void(const QString &text, bool notify)>;

    // The effect table as the dialog sees it, evaluated once from ":/VideoEffects.js".
    static QVariantList effectTable();

    // [name in lower case, options] of a filter text, or two empty texts.
    static QStringList splitFilter(const QString &text);
    static QString getFilterName(const QString &text);
    static QString buildFilterString(const QVariantMap &parsed, const QString &name);

    // [option key, value text] for one variable of a table entry, or empty.
    static QStringList processFilterProperty(const QVariantMap &variable, const QVariantMap &parsed);

    // Parses one table entry against the current text. With updateEffectsString the
    // built text is handed to store (with fireUpdateSignal as notify).
    static QVariantMap parseAndApplySingleVideoEffect(const QVariantMap &obj, const QString &currentText,
        const StoreText &store, bool fireUpdateSignal = true, bool updateEffectsString = true);
    // Parses the table entry whose filter is the current one, with the current values.
    static QVariantMap parseCurrentVideoEffect(
        const QVariantList &obj, const QString &currentText, const StoreText &store, bool fireUpdateEvent = false);

    // type is QMetaType::Int, QMetaType::Double or QMetaType::QString.
    static QVariant getValueFromCurrentFilter(
        const QString &currentText, const QString &key, int type, const StoreText &store);
    static int getIntFromCurrentFilter(const QString &currentText, const QString &key, const StoreText &store);
    static double getRealFromCurrentFilter(const QString &currentText, const QString &key, const StoreText &store);

    // The current text (sanitized) with the listed options rescaled; stores nothing,
    // so the render job may call it from its own thread with a copy of the text.
    static QString boundEffectValue(
        const QString &currentText, const QString &filterName, const QList<EffectValueBound> &bounds);
};
