/*
 * Edits and checks FFmpeg filter texts against a table of effects written in JavaScript. On the
 * editing path a text is split, its options are laid into a map, each table variable is resolved
 * against that map, and the map is joined into a new text that may go to a store callback. On the
 * checking path the same table is turned into rules per filter and option, and whatever no rule
 * accepts is dropped. The renderer's path joins the two: it checks the text, parses it without
 * storing, and rescales numbers. Table and rules are built on first use, the rules from the table,
 * and are only read after that.
 */
#include "videoeffects.h"

#include "base/nl.h"
#include "statelog.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QJSEngine>

#include <algorithm>
#include <cmath>

namespace {

const QString filterKey = QStringLiteral("filter");
const QString filterNameKey = QStringLiteral("filtername");

// Goes out at debug level, so nothing appears until that level is enabled; noquote() prints the
// text without added quotation marks or escapes.
void log(const QString &line)
{
    qCDebug(lcState).noquote() << line;
}

// Looks at the stored type, not at whether the value could be converted: the text "5" is no
// integer here.
bool isInteger(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isReal(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Reals in plain decimal notation: FFmpeg's option parser would read "1e-05" too,
// but the effect text stays readable and passes the value check of the sanitizer.
QString valueText(const QVariant &value)
{
    // Asks for the fewest digits that read back as the same double, so 0.1 stays "0.1" and 0.00001
    // is written out in full.
    if (isReal(value))
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return value.toString();
}

// The first choice of a variable's "prop" list, as text; empty (with a log line)
// when the list does not have the expected shape.
QString defaultChoice(const QVariant &prop)
{
    if (prop.typeId() != QMetaType::QVariantList) {
        log(QStringLiteral("We have props but cannot extract them. Type:%1").arg(prop.typeId()));
        return {};
    }
    const QVariantList choices = prop.toList();
    if (choices.isEmpty()) {
        log(QStringLiteral("No props provided"));
        return {};
    }
    const QVariant &first = choices.first();
    if (first.typeId() != QMetaType::QVariantMap) {
        log(QStringLiteral("Found first default value but its (%1), not a Map as it should be").arg(first.typeId()));
        return {};
    }
    const QVariantMap firstChoice = first.toMap();
    if (!firstChoice.contains(QStringLiteral("value"))) {
        log(QStringLiteral("Found a first default item but it has no 'value'"));
        return {};
    }
    const QVariant value = firstChoice.value(QStringLiteral("value"));
    if (isInteger(value))
        return QString::number(value.toLongLong());
    // A real default loses its fraction towards zero: 2.9 gives "2" and -1.5 gives "-1".
    if (isReal(value))
        return QString::number(static_cast<qint64>(std::trunc(value.toDouble())));
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    log(QStringLiteral("Unsupported type of default value (%1) passed to parseAndApplySingleVideoEffect method")
            .arg(value.typeId()));
    return {};
}

// A colour option given as a hue: an integer is a hue in degrees, a real up to 1 a
// fraction of the hue circle. Anything else keeps its text.
QString hueAsColourName(QVariant working, const QString &text)
{
    // Text is tried as an integer first and as a real second, which decides the scale: "1" becomes
    // a hue of one degree, while "1.0" is no integer text and becomes the full circle.
    if (working.typeId() == QMetaType::QString) {
        bool ok = false;
        const int asInt = working.toString().toInt(&ok);
        if (ok) {
            working = asInt;
        } else {
            const double asReal = working.toString().toDouble(&ok);
            if (!ok)
                return text;
            working = asReal;
        }
    }
    if (isReal(working)) {
        const double r = working.toDouble();
        if (!(r <= 1.0))
            return text;
        // The name has the form #rrggbb, which isHexColour() accepts, so a colour made here passes
        // the sanitizer later.
        return QColor::fromHslF(static_cast<float>(std::clamp(r, 0.0, 1.0)), 0.9f, 0.5f, 1.0f).name();
    }
    if (isInteger(working)) {
        bool ok = false;
        const int h = working.toInt(&ok);
        // Degrees stop at the ends of the circle: 400 becomes 359, and -1, which QColor would take
        // as a grey without hue, becomes 0. Saturation and lightness are on QColor's 0 to 255
        // scale here, unlike the fractions used for reals.
        return (ok ? QColor::fromHsl(std::clamp(h, 0, 359), 230, 128, 255) : QColor::fromHsl(240, 230, 128, 255))
            .name();
    }
    return text;
}

// ---- What the sanitizer lets through, derived once from the effect table ----

struct OptionRule
{
    enum Kind { Number, Colour, Choice };
    // A rule left at its defaults is a Choice with an empty list, which accepts no value.
    // buildEffectRules() relies on this for placeholders that have no variable.
    Kind kind = Choice;
    double minimum = 0.0;
    double maximum = 0.0;
    QStringList choices;

    bool accepts(const QString &value) const
    {
        switch (kind) {
        case Number: {
            if (!isPlainNumber(value))
                return false;
            // The conversion cannot fail, because isPlainNumber() has already ruled out everything
            // but digits, one sign and one point. Both ends of the range are allowed.
            const double v = value.toDouble();
            return v >= minimum && v <= maximum;
        }
        case Colour:
            return isHexColour(value);
        case Choice:
            return choices.contains(value);
        }
        return false;
    }

    // Decimal digits with an optional sign and fraction: no exponent, hexadecimal,
    // unit suffix or expression that FFmpeg's own number parser would also take.
    static bool isPlainNumber(QStringView text)
    {
        // Takes off one minus at most. A plus sign, a second minus or a lone "-" then fails the
        // digit tests below.
        if (text.startsWith(QLatin1Char('-')))
            text = text.mid(1);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        const QStringView whole = point < 0 ? text : text.left(point);
        const QStringView fraction = point < 0 ? QStringView(u"0") : text.mid(point + 1);
        // A slider's multiplied value can carry binary noise such as 0.30000000000000004.
        return allOf(whole, 1, 9, isDigit) && allOf(fraction, 1, 20, isDigit);
    }

    static bool isHexColour(QStringView text)
    {
        // The prefix is optional and only one is removed. Six digits are a plain colour and eight
        // include alpha; the explicit size test is needed because the limits given to allOf()
        // would also let seven digits through.
        if (text.startsWith(QLatin1Char('#')))
            text = text.mid(1);
        else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            text = text.mid(2);
        return (text.size() == 6 || text.size() == 8) && allOf(text, 6, 8, isHexDigit);
    }

    // Compares with ASCII digits on purpose: QChar::isDigit() would also accept the decimal digits
    // of other scripts.
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    static bool isHexDigit(QChar c)
    {
        return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    }
    // The lower limit matters for empty text, for which std::all_of alone would return true.
    static bool allOf(QStringView text, qsizetype shortest, qsizetype longest, bool (*test)(QChar))
    {
        return text.size() >= shortest && text.size() <= longest && std::all_of(text.begin(), text.end(), test);
    }
};

using FilterRules = QHash<QString, OptionRule>;

// Chooses how values of one table variable are checked. The colour test comes first and returns
// early, so a colour option is judged by its form and not by its listed choices.
OptionRule ruleOfVariable(const QVariantMap &variable)
{
    enum { ColourChooserControl = 2, ChromaKeyControl = 3, GrayscaleControl = 4 };
    OptionRule rule;
    const int control = variable.value(QStringLiteral("control")).toInt();
    const QString name = variable.value(QStringLiteral("propname")).toString();
    // The name test is the same match by which processFilterProperty() turns hues into colour
    // names, so the texts produced there meet a colour rule here. Change both together.
    if (control == ColourChooserControl || control == ChromaKeyControl || control == GrayscaleControl
        || name.contains(QLatin1String("color"), Qt::CaseInsensitive)) {
        rule.kind = OptionRule::Colour;
        return rule;
    }
    const QVariantList choices = variable.value(QStringLiteral("prop")).toList();
    QList<double> numbers;
    for (const QVariant &choice : choices) {
        // A choice that is not a map, or has no value, yields an empty text. That is not a number,
        // so it also keeps the rule from becoming a numeric range.
        const QString value = choice.toMap().value(QStringLiteral("value")).toString();
        rule.choices << value;
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            numbers << number;
    }
    // A single choice that is not a number keeps the rule at Choice, an exact match with the
    // listed texts. If all are numbers, the list only marks a span: choices 1, 5 and 10 give the
    // range 0 to 10, in which 7.5 passes too, and -10 and 10 give -10 to 10.
    if (!numbers.isEmpty() && numbers.size() == choices.size()) {
        rule.kind = OptionRule::Number;
        const auto [low, high] = std::minmax_element(numbers.cbegin(), numbers.cend());
        // The renderer hands numbers over rescaled onto the filter's own scale, a
        // fraction of the control's span that can fall below the control's minimum
        // but never above its maximum: zero stays admissible.
        rule.minimum = std::min(*low, 0.0);
        rule.maximum = *high;
    }
    return rule;
}

// Entries that share a filter name fill one common option map. If they name the same variable, the
// rule of the later entry replaces the earlier one.
QHash<QString, FilterRules> buildEffectRules()
{
    QHash<QString, FilterRules> rules;
    for (const QVariant &item : VideoEffects::effectTable()) {
        const QVariantMap entry = item.toMap();
        const QStringList parts = VideoEffects::splitFilter(entry.value(filterKey).toString());
        // splitFilter() returns two elements even for malformed text, so first() and last() are
        // valid. Skipping empty names here also means that the sanitizer can never find a rule set
        // for a malformed text.
        if (parts.first().isEmpty())
            continue;
        FilterRules &options = rules[parts.first()];
        // An option without a variable keeps the value the table gives it; a
        // placeholder without a variable admits nothing.
        for (const QString &piece : parts.last().split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            const QStringList keyValue = piece.split(QLatin1Char('='));
            if (keyValue.size() != 2)
                continue;
            // Looking the key up creates the rule, so a placeholder option is known but accepts
            // nothing until a variable supplies a rule.
            OptionRule &rule = options[keyValue.first()];
            if (!keyValue.last().contains(QLatin1Char('[')))
                rule.choices = QStringList { keyValue.last() };
        }
        // Must follow the loop over the template, so that the rule of a variable replaces the one
        // made from its template piece. In the other order a fixed template value would be added
        // to the variable's choices by overwriting them.
        for (const QVariant &variable : entry.value(QStringLiteral("variables")).toList()) {
            const QString name = variable.toMap().value(QStringLiteral("propname")).toString();
            if (!name.isEmpty())
                options[name] = ruleOfVariable(variable.toMap());
        }
    }
    return rules;
}

// Initialisation of a local static runs once even if several threads arrive together: the first
// builds the rules and the others wait for it. Afterwards the hash is only read, which lets the
// render thread share it.
const QHash<QString, FilterRules> &effectRules()
{
    static const QHash<QString, FilterRules> rules = buildEffectRules();
    return rules;
}

QVariantList loadEffectTable()
{
    QFile file(QStringLiteral(":/VideoEffects.js"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcState).noquote() << "Cannot read the effect table" << file.fileName();
        return {};
    }
    QJSEngine engine;
    // Provides qsTr() and its relatives to the script. Without them a script that calls one would
    // end in an error and leave the table empty.
    engine.installExtensions(QJSEngine::TranslationExtension);
    const QJSValue result = engine.evaluate(QString::fromUtf8(file.readAll()), file.fileName());
    if (result.isError()) {
        qCWarning(lcState).noquote() << "The effect table does not evaluate:" << result.toString();
        return {};
    }
    // toVariant() turns the JavaScript array and objects into Qt lists and maps, which outlive the
    // engine destroyed on return. If the script sets no such property, the result is an empty
    // list.
    return engine.globalObject().property(QStringLiteral("videoEffectsList")).toVariant().toList();
}

} // namespace

QString sanitizeEffectString(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QStringList parts = VideoEffects::splitFilter(text);
    const auto &rules = effectRules();
    // A malformed text has an empty name, which is never a key of the rules, so it is dropped here
    // together with unknown filters.
    const auto filter = rules.constFind(parts.first());
    if (filter == rules.constEnd()) {
        qCWarning(lcState) << "Video effect dropped: not an effect of the table:" << text;
        return {};
    }
    QStringList kept;
    QStringList keys;
    for (const QString &piece : parts.last().split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QStringList keyValue = piece.split(QLatin1Char('='));
        // A piece must split into exactly two parts; "a=b=c" gives three and counts as unknown.
        const auto option = keyValue.size() == 2 ? filter->constFind(keyValue.first()) : filter->constEnd();
        // The end check has to come first, since the iterator is dereferenced by the last test.
        // Only accepted keys are remembered, so the first acceptable value wins: of "a=5:a=7" the
        // 5 stays, but a rejected first value does not block a good second one.
        if (option == filter->constEnd() || keys.contains(keyValue.first()) || !option->accepts(keyValue.last())) {
            qCWarning(lcState) << "Video effect option dropped:" << piece << "of" << parts.first();
            continue;
        }
        keys << keyValue.first();
        kept << piece;
    }
    if (kept.isEmpty()) {
        qCWarning(lcState) << "Video effect dropped: no allowed option left in" << text;
        return {};
    }
    // Rebuilt from the accepted pieces, with the name in its lower-case form. If the table allows
    // only option a from 0 to 10, "Name=a=5:b=1:a=7" comes back as "name=a=5".
    return parts.first() + QLatin1Char('=') + kept.join(QLatin1Char(':'));
}

QVariantList VideoEffects::effectTable()
{
    // Loaded once per run, whatever the outcome: a failed load stays an empty table, which leaves
    // no rules and makes the sanitizer drop every effect. Texts translated by the script also keep
    // the language of the first call.
    static const QVariantList table = loadEffectTable();
    return table;
}

QStringList VideoEffects::splitFilter(const QString &text)
{
    // Only the first equals sign separates the name, so "hue=h=90:s=1" gives "hue" and "h=90:s=1".
    // At least three characters must precede it and something must follow it. Callers use first()
    // and last() unchecked, so both returns have to hold two elements.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals >= 3) {
        const QString options = text.mid(equals + 1);
        if (!options.isEmpty())
            return { text.left(equals).simplified().toLower(), options };
    }
    return { QString(), QString() };
}

QString VideoEffects::getFilterName(const QString &text)
{
    return splitFilter(text).first();
}

QString VideoEffects::buildFilterString(const QVariantMap &parsed, const QString &name)
{
    QStringList pieces;
    // QVariantMap iterates in key order, so the options come out sorted and not in the order of
    // the text that was parsed. The two bookkeeping keys live in the same map as the options and
    // must be left out.
    for (auto it = parsed.cbegin(); it != parsed.cend(); ++it) {
        if (it.key() == filterKey || it.key() == filterNameKey)
            continue;
        pieces << it.key() + QLatin1Char('=') + valueText(it.value());
    }
    return name + QLatin1Char('=') + pieces.join(QLatin1Char(':'));
}

// Resolves one variable by precedence: the selected value, then the value already parsed from the
// text, then the first listed choice. A non-empty selection therefore overrides the current text.
QStringList VideoEffects::processFilterProperty(const QVariantMap &variable, const QVariantMap &parsed)
{
    const QString selectedKey = QStringLiteral("selected");
    const QString propnameKey = QStringLiteral("propname");
    QString defaultText;
    if (variable.contains(QStringLiteral("prop")))
        defaultText = defaultChoice(variable.value(QStringLiteral("prop")));

    if (!variable.contains(selectedKey) || !variable.contains(propnameKey)) {
        log(QStringLiteral("Property selected is not found in the array"));
        return {};
    }
    const QVariant propname = variable.value(propnameKey);
    const QVariant selected = variable.value(selectedKey);
    if (propname.typeId() != QMetaType::QString) {
        log(QStringLiteral("Type of 'propname' is %1, type of 'selected' is %2")
                .arg(propname.typeId())
                .arg(selected.typeId()));
        return {};
    }
    const QString name = propname.toString();
    QString parsedText;
    // An option the text does not mention is only logged; its value stays empty and the default
    // choice takes over below.
    if (parsed.contains(name))
        parsedText = parsed.value(name).toString();
    else
        log(QStringLiteral("Parsed array does not contain property ") + name);

    QString text = selected.toString();
    // Keeps the selection with its type, because hueAsColourName() treats integers and reals
    // differently. As text, the real 1.0 would read "1" and turn into a hue of one degree.
    QVariant working = selected;
    if (text.isEmpty()) {
        text = parsedText.isEmpty() ? defaultText : parsedText;
        working = text;
    }
    if (name.toLower().contains(QLatin1String("color")))
        text = hueAsColourName(working, text);
    return { name, text };
}

// Builds the option map in two passes: first the key=value pieces of the text, then the variables,
// whose resolved values overwrite them. The returned map holds the options plus the keys "filter"
// and "filtername".
QVariantMap VideoEffects::parseAndApplySingleVideoEffect(const QVariantMap &obj, const QString &currentText,
    const StoreText &store, bool fireUpdateSignal, bool updateEffectsString)
{
    if (obj.isEmpty()) {
        log(QStringLiteral("parseAndApplySingleVideoEffect: No data"));
        return {};
    }
    const QString variablesKey = QStringLiteral("variables");
    // The readers below pass a map with nothing but the filter, so a missing list is only logged
    // and the values of the text stand as they are.
    const QVariant variablesValue = obj.value(variablesKey);
    QVariantList variables;
    if (variablesValue.typeId() == QMetaType::QVariantList)
        variables = variablesValue.toList();
    else
        log(QStringLiteral("No values Type: %1, exists: %2")
                .arg(variablesValue.typeId())
                .arg(obj.contains(variablesKey) ? 1 : 0));

    const QVariant filter = obj.value(filterKey);
    if (filter.typeId() != QMetaType::QString) {
        log(QStringLiteral("No filter string. Return an empty map"));
        return {};
    }
    const QStringList entryParts = splitFilter(filter.toString());
    const QStringList currentParts = splitFilter(currentText);
    const QString name = entryParts.first();
    // The active effect keeps the values the user gave it; any other starts from its template.
    const QString options = name == currentParts.first() ? currentParts.last() : entryParts.last();

    QVariantMap result;
    // Without a usable name the caller gets a map with an empty "filter" and no "filtername";
    // boundEffectValue() recognises a failed parse by that missing key.
    result.insert(filterKey, QString());
    if (name.isEmpty()) {
        log(QStringLiteral("Video filter name is empty. Cannot continue"));
        return result;
    }
    result.insert(filterNameKey, name);

    for (const QString &piece : options.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!piece.contains(QLatin1Char('=')))
            continue;
        const QStringList keyValue = piece.split(QLatin1Char('='));
        if (keyValue.size() != 2) {
            log(QStringLiteral("Too much values in: ") + piece);
            continue;
        }
        // A placeholder in brackets is stored as an empty value. The key stays known, and
        // processFilterProperty() sees the empty text and falls back to the default choice.
        QString value = keyValue.last();
        if (value.contains(QLatin1Char('[')) || value.contains(QLatin1Char(']')))
            value.clear();
        result.insert(keyValue.first(), value);
    }

    for (const QVariant &item : std::as_const(variables)) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        QVariantMap variable = item.toMap();
        // An absent selection becomes an empty one, since processFilterProperty() refuses a
        // variable without this key instead of using the parsed or default value.
        if (!variable.contains(QStringLiteral("selected")))
            variable.insert(QStringLiteral("selected"), QString());
        const QStringList resolved = processFilterProperty(variable, result);
        if (resolved.size() == 2)
            result.insert(resolved.first(), resolved.last());
        else
            log(QStringLiteral("Wrong ret value from processFilterProperty"));
    }

    const QString text = buildFilterString(result, name);
    result.insert(filterKey, text);
    // Calling an empty std::function would throw, and boundEffectValue() passes one, hence the
    // second test.
    if (updateEffectsString && store)
        store(text, fireUpdateSignal);
    return result;
}

QVariantMap VideoEffects::parseCurrentVideoEffect(
    const QVariantList &obj, const QString &currentText, const StoreText &store, bool fireUpdateEvent)
{
    const QString currentName = getFilterName(currentText);
    if (currentName.isEmpty())
        return {};
    // The first entry with the same filter name wins, even if others differ only in their options.
    for (const QVariant &item : obj) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        QVariantMap entry = item.toMap();
        const QVariant filter = entry.value(filterKey);
        if (filter.typeId() != QMetaType::QString || getFilterName(filter.toString()) != currentName)
            continue;
        // Changes a copy, so the caller's list keeps its template. The variables of the entry
        // remain and are resolved against the current values.
        entry.insert(filterKey, currentText);
        return parseAndApplySingleVideoEffect(entry, currentText, store, fireUpdateEvent, true);
    }
    return {};
}

QVariant VideoEffects::getValueFromCurrentFilter(
    const QString &currentText, const QString &key, int type, const StoreText &store)
{
    // Reading also writes: the text is parsed as its own entry without variables, and the rebuilt
    // text, with its options in key order, goes to store with notify false.
    const QVariantMap parsed
        = parseAndApplySingleVideoEffect({ { filterKey, currentText } }, currentText, store, false, true);
    if (!parsed.contains(key)) {
        log(QStringLiteral("getValueFromCurrentFilter: Property %1 not folund in the current video filter").arg(key));
        return {};
    }
    const QString text = parsed.value(key).toString();
    bool ok = false;
    switch (type) {
    case QMetaType::Int: {
        const int value = text.toInt(&ok);
        // A value that does not read as an integer, "2.5" included, is reported as -1.
        return ok ? value : -1;
    }
    case QMetaType::Double: {
        const double value = text.toDouble(&ok);
        return ok ? value : -1.0;
    }
    case QMetaType::QString:
        return text;
    default:
        log(QStringLiteral("getValueFromCurrentFilter: Unknown type %1").arg(type));
        return {};
    }
}

int VideoEffects::getIntFromCurrentFilter(const QString &currentText, const QString &key, const StoreText &store)
{
    // A missing key gives an invalid variant, which toInt() turns into 0, while an unreadable
    // value arrives as -1.
    return getValueFromCurrentFilter(currentText, key, QMetaType::Int, store).toInt();
}

double VideoEffects::getRealFromCurrentFilter(const QString &currentText, const QString &key, const StoreText &store)
{
    return getValueFromCurrentFilter(currentText, key, QMetaType::Double, store).toDouble();
}

QString VideoEffects::boundEffectValue(
    const QString &currentText, const QString &filterName, const QList<EffectValueBound> &bounds)
{
    // The text came from a project file: only what the table allows is rescaled and handed on.
    const QString current = sanitizeEffectString(currentText);
    // The empty callback and the two false flags keep this parse from touching the stored text.
    QVariantMap parsed = parseAndApplySingleVideoEffect({ { filterKey, current } }, current, {}, false, false);
    const QVariant parsedName = parsed.value(filterNameKey);
    if (parsedName.typeId() != QMetaType::QString) {
        log(QStringLiteral("boundEffectValue: 'filtername' property not found"));
        return {};
    }
    // Only the parsed name is lowered, so filterName must be given in lower case to match.
    if (parsedName.toString().toLower() != filterName) {
        log(QStringLiteral("boundEffectValue: filter '") + parsedName.toString() + QStringLiteral("' not found"));
        return {};
    }
    for (const EffectValueBound &bound : bounds) {
        const QString quotedKey = QLatin1Char('"') + bound.property + QLatin1Char('"');
        if (!parsed.contains(bound.property)) {
            log(QStringLiteral("boundEffectValue: filter property ") + quotedKey + QStringLiteral(" not found"));
            continue;
        }
        const QVariant value = parsed.value(bound.property);
        if (!bound.prefix.isEmpty() || !bound.suffix.isEmpty()) {
            // Parsed values are strings. One that an earlier bound in the list has already
            // rescaled is a double and is refused here.
            if (value.typeId() != QMetaType::QString) {
                log(QStringLiteral("boundEffectValue: property ") + quotedKey
                    + QStringLiteral(" supposed to be a string but its not"));
                continue;
            }
            parsed.insert(bound.property, bound.prefix + value.toString() + bound.suffix);
            continue;
        }
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        if (!ok || !std::isfinite(number)) {
            log(QStringLiteral("boundEffectValue: filter property ") + bound.property
                + QStringLiteral(" is not a number"));
            continue;
        }
        const double input = Nl::truncateDecimals(std::max(std::min(number, bound.inpMax), bound.inpMin), 100);
        // An empty or reversed input span would divide by zero or flip the scale. Unlike a missing
        // property, which skips just its own bound, a wrong span gives up the whole result. The
        // negated form catches NaN as well.
        if (!(bound.inpMax - bound.inpMin > 0.0)) {
            log(QStringLiteral("boundEffectValue: wrong inpMin or inpMax values set"));
            return {};
        }
        if (!(bound.outMin < bound.outMax)) {
            log(QStringLiteral("boundEffectValue: wrong outMin or outMax values set"));
            return {};
        }
        // Map the input span onto the output span, minimum onto minimum.
        double output
            = bound.outMin + (input - bound.inpMin) * (bound.outMax - bound.outMin) / (bound.inpMax - bound.inpMin);
        // With input 0 to 100 and output 0 to 2, a value of 50 maps to 1, and a factor of 0.5 then
        // makes it 0.5. The factor comes after the clamping, so the final value may lie below
        // outMin.
        output = Nl::truncateDecimals(std::max(std::min(output, bound.outMax), bound.outMin), 100);
        if (bound.factor > 0.0 && bound.factor <= 1.0)
            output *= bound.factor;
        // Stored as a double, so that buildFilterString() writes it in plain decimals through
        // valueText().
        parsed.insert(bound.property, output);
    }
    // Options without a bound, and those whose bound was skipped, pass on with their sanitized
    // values.
    return buildFilterString(parsed, filterName);
}
