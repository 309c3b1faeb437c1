/*
 * Formats numbers, times and dialog filters, and reduces free text to characters fit for names.
 * The functions keep no state between calls beyond constant tables. formatSetOfNumbers pads
 * through formatNumber, and the filter functions translate their labels at each call, so they
 * follow the current language. cleanStr deletes unwanted characters, while translitFileName
 * replaces what it can and drops the rest.
 */
#include "baselog.h"
#include "globals.h"
#include "nl.h"

#include <QDateTime>
#include <QTime>

#include <cmath>

int Nl::getIntFromMap(const QVariantMap &map, const QString &key, int lowest, int highest, int defaultValue)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd())
        return defaultValue;
    bool ok = false;
    // Text such as "12" converts as well. When the default is used instead, it is returned as it
    // stands, without being limited.
    const int value = it->toInt(&ok);
    if (!ok)
        return defaultValue;
    if (lowest == -1 || highest == -1)
        return value;
    return qMax(lowest, qMin(highest, value));
}

double Nl::truncateDecimals(double value, int factor)
{
    if (factor == 0)
        return value;
    // factor is the multiplier, not the digit count: with 100, 1.239 gives 1.23 and -1.239 gives
    // -1.23.
    return std::trunc(value * factor) / factor;
}

int Nl::roundUpTo8(int value)
{
    const int rest = value % 8;
    if (rest == 0)
        return value;
    // The remainder has the sign of value: 13 leaves 5 and becomes 16, -13 leaves -5 and becomes
    // -8.
    return rest > 0 ? value + 8 - rest : value - rest;
}

QString Nl::timeStamp()
{
    return QDateTime::currentDateTime().toString(timeStampFormat);
}

QString Nl::formatNumber(int value, int digits)
{
    // Eight zeros go in front and only the rightmost characters stay: 42 with 4 digits gives 0042,
    // and 12345 with 4 gives 2345.
    return QStringLiteral("00000000%1").arg(value).right(digits);
}

QString Nl::formatSetOfNumbers(const QVariantList &values, const QString &separator, int digits)
{
    QString result;
    for (const QVariant &value : values) {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            // QML hands whole numbers over as doubles at times.
            const double number = value.toDouble();
            // 3.0 is kept and 3.5 skipped; continue goes to the next value, whereas break only
            // leaves the switch.
            if (number != std::trunc(number))
                continue;
            break;
        }
        default:
            continue;
        }
        result += formatNumber(value.toInt(), digits) + separator;
    }
    // Cuts one character, so the separator is taken to be one character long: 1, 2.0, 3.5 with ";"
    // and 3 digits give 001;002. An empty result stays empty.
    result.chop(1);
    return result;
}

QString Nl::secondsToTime(int seconds)
{
    // The time wraps at midnight: 3725 gives 01.02.05, and 90000 gives 01.00.00.
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh.mm.ss"));
}

QString Nl::msecsToTime(int msecs)
{
    // Part seconds are cut, not rounded: 1999 gives 00.00.01.
    return QTime(0, 0).addMSecs(msecs).toString(QStringLiteral("hh.mm.ss"));
}

QString Nl::projectFilesFilter()
{
    return productName + QLatin1Char(' ') + tr("project files") + projectFilterTail + tr("All Files")
        + QStringLiteral(" (*)");
}

QString Nl::newProjectFilesFilter()
{
    return productName + QLatin1Char(' ') + tr("project files") + newProjectFilterTail;
}

QString Nl::videoFilesFilter()
{
    return tr("Video files") + videoFilterTail + tr("Audio files") + mp3FilterTail;
}

QString Nl::imagesFilter()
{
    return tr("Images") + imageImportFilterTail;
}

QString Nl::exportImagesFilter()
{
    return tr("Images") + exportImageFilterTail;
}

QString Nl::iccProfilesFilter()
{
    return tr("ICC profiles") + iccFilterTail;
}

QString Nl::pdfFilesFilter()
{
    return tr("PDF files") + pdfFilterTail;
}

QString Nl::cleanStr(const QString &text, bool isFilename, bool removeSeparators)
{
    static const QString unsafe = QStringLiteral("{}#!~()+/\\$@^&?");
    static const QString separators = QStringLiteral(":*|=;");
    static const QString quotesAndBrackets = QStringLiteral("[]<>`?'\"");
    // Spaces are collapsed before characters are stripped, so "a & b" as a file name ends as a__b.
    // Slashes are removed in every case, so text must be a name, not a path.
    QString result = text.simplified();
    const auto strip = [&result](const QString &characters) {
        result.removeIf([&characters](QChar c) { return characters.contains(c); });
    };
    strip(unsafe);
    if (removeSeparators)
        strip(separators);
    strip(quotesAndBrackets);
    result.remove(QChar(0x2116)); // numero sign
    result.remove(QLatin1Char(','));
    if (isFilename) {
        result.replace(QLatin1Char('-'), QLatin1Char('_'));
        result.replace(QLatin1Char(' '), QLatin1Char('_'));
    }
    return result;
}

QString Nl::translitFileName(const QString &text)
{
    static const QString allowed
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890-_,.()[]{}<>~!@#$%^&*+=?");
    // Position 0 ("-") never matches: "-" is allowed and copied before the lookup.
    static const QString cyrillicCapitals = QStringLiteral("-АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЫЭЮЯ");
    static const QString cyrillicSmall = QStringLiteral("-абвгдеёжзийклмнопрстуфхцчшщыэюя");
    // Entry n here must match letter n in both Cyrillic strings; small letters use this table too,
    // lower-cased.
    static const QStringList latinCapitals = { QStringLiteral("-"), QStringLiteral("A"), QStringLiteral("B"),
        QStringLiteral("V"), QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("Jo"),
        QStringLiteral("Zh"), QStringLiteral("Z"), QStringLiteral("I"), QStringLiteral("J"), QStringLiteral("K"),
        QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("P"),
        QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("F"),
        QStringLiteral("H"), QStringLiteral("C"), QStringLiteral("Ch"), QStringLiteral("Sh"), QStringLiteral("Sh"),
        QStringLiteral("I"), QStringLiteral("E"), QStringLiteral("Ju"), QStringLiteral("Ja") };

    QString result;
    // "Жук 1" becomes Zhuk_1. Some letters share a spelling, such as Ш and Щ, so different texts
    // can give the same name.
    for (const QChar c : text) {
        if (allowed.contains(c)) {
            result += c;
        } else if (c == QLatin1Char(' ')) {
            result += QLatin1Char('_');
        } else if (const qsizetype capital = cyrillicCapitals.indexOf(c); capital > 0) {
            result += latinCapitals.at(capital);
        } else if (const qsizetype small = cyrillicSmall.indexOf(c); small > 0) {
            result += latinCapitals.at(small).toLower();
        } else {
            // Letters absent from the tables, such as the soft and hard signs, are dropped.
            qCDebug(lcBase) << QStringLiteral("Translit error. Index of %1 is -1").arg(c);
        }
    }
    // Text that is empty or loses every character still yields a usable name.
    return result.isEmpty() ? QStringLiteral("file") : result;
}
