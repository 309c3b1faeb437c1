/*
 * Exercises the path of an effect text such as "gblur=sigma=0.5:steps=1", a filter name followed
 * by key=value options separated by colons. A table entry is parsed together with the current text
 * into a map, the map is written back as text, and a callback receives the text to be stored. For
 * rendering, boundEffectValue maps menu values onto the filter's own span, and
 * sanitizeEffectString drops what the effect table does not allow. The tests share a logging rule
 * set once at the start and a global pointer to the captured log lines. The thread test has to run
 * first, since it needs an effect table that nothing has loaded yet.
 */
#include "effecttable.h"
#include "state/videoeffects.h"

#include <QColor>
#include <QLoggingCategory>
#include <QTest>
#include <QThread>

#include <array>
#include <memory>
#include <vector>

// Lets the list be stored in a QVariant and used as a column type in the rows for
// boundEffectValue.
Q_DECLARE_METATYPE(QList<EffectValueBound>)

namespace {

// Records the log lines of one call so a test can tell whether something was dropped.
QStringList *capturedLines = nullptr;

// A message handler is a plain function without a context argument, so it finds its target list
// through the global pointer. Messages are not passed on to the previous handler.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (capturedLines)
        *capturedLines << message;
}

// Captures log output for as long as it lives. Use one at a time: the destructor resets the global
// pointer to null, so an outer capture would receive nothing more after an inner one ends.
struct LogCapture
{
    QStringList lines;
    QtMessageHandler previous;
    LogCapture()
    {
        // The list is set before the handler is installed, and the destructor goes the other way
        // round, so the handler has a target for as long as it is installed.
        capturedLines = &lines;
        previous = qInstallMessageHandler(captureMessage);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous);
        capturedLines = nullptr;
    }
    // Matches a part of a line, whereas lines.contains() needs the whole line to be equal.
    bool contains(const QString &part) const
    {
        return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.contains(part); });
    }
};

// What a store callback received, in order.
struct StoreLog
{
    QStringList texts;
    QList<bool> notified;
    // The returned function keeps a pointer to this object, so the StoreLog must outlive each use
    // of it.
    VideoEffects::StoreText callback()
    {
        return [this](const QString &text, bool notify) {
            texts << text;
            notified << notify;
        };
    }
};

// Returns a copy of a table entry in which one variable carries a chosen value, as if picked in
// the dialog. The index must exist in the entry's list of variables.
QVariantMap withSelected(QVariantMap entry, int variable, const QVariant &selected)
{
    QVariantList variables = entry.value(QStringLiteral("variables")).toList();
    // toList() and toMap() return copies, so the changed map is put back into the list and the
    // list back into the entry; otherwise the choice would be lost.
    QVariantMap chosen = variables[variable].toMap();
    chosen.insert(QStringLiteral("selected"), selected);
    variables[variable] = chosen;
    entry.insert(QStringLiteral("variables"), variables);
    return entry;
}

// The numbers are output minimum and maximum, input minimum and maximum, and a factor. Strength 1
// to 100 becomes 0.1 to 1.0, and a factor of -1 leaves the result unscaled.
const EffectValueBound casStrength { QStringLiteral("strength"), {}, {}, 0.1, 1.0, 1, 100, -1 };
// With the factor 0.1, a sigmaS of 1000 first maps to 512 and then becomes 51.2.
const QList<EffectValueBound> bilateralBounds { { QStringLiteral("sigmaS"), {}, {}, 0, 512, 0, 1000, 0.1 },
    { QStringLiteral("sigmaR"), {}, {}, 0, 1.0, 0, 100, -1 } };
// The colour has zero for its limits and only a prefix, so it is adjusted as text and not mapped
// as a number.
const QList<EffectValueBound> colorizeBounds { { QStringLiteral("similarity"), {}, {}, 0.01, 1.0, 0, 100, -1 },
    { QStringLiteral("blend"), {}, {}, 0, 1.0, 0, 100, -1 },
    { QStringLiteral("color"), QStringLiteral("0x"), {}, 0, 0, 0, 0, 0 } };

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data supplies the rows for the slot without that ending and is not run as a test itself.
class tst_VideoEffects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // First, so that the table is loaded on the render job's side.
    void renderThreadsMayUseTheSanitizerFirst();
    void tableListsTheSevenEffectsInOrder();

    void firstChoiceOfEachEffectFillsTemplateAndDefaults_data();
    void firstChoiceOfEachEffectFillsTemplateAndDefaults();
    void optionsAreWrittenInKeyOrder();

    void textRoundTripsThroughTheChoices_data();
    void textRoundTripsThroughTheChoices();
    void activeEffectKeepsItsValuesUnlessOneIsChosen();
    void storeIsAskedOnlyWhenTheTextIsToChange();
    void malformedTextsLogAndGiveNoFilter_data();
    void malformedTextsLogAndGiveNoFilter();
    void singleOptionReadsAsTheRequestedType();

    void colourKeysTurnHuesIntoColourNames_data();
    void colourKeysTurnHuesIntoColourNames();

    void boundEffectValueMapsInputSpanOntoOutputSpan_data();
    void boundEffectValueMapsInputSpanOntoOutputSpan();

    void sanitizerKeepsOnlyTableFiltersOptionsAndValues_data();
    void sanitizerKeepsOnlyTableFiltersOptionsAndValues();
    void hostileCurrentTextIsNeverRescaledForTheRenderer();
};

void tst_VideoEffects::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.state is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.state.debug=true"));
}

// Four threads call the sanitizer at about the same time while the table may still be unloaded, so
// its first use has to work from several threads at once. Each thread writes to its own array
// element, which is read only after that thread has ended, so the results need no lock.
void tst_VideoEffects::renderThreadsMayUseTheSanitizerFirst()
{
    std::array<QString, 4> results;
    std::vector<std::unique_ptr<QThread>> threads;
    for (QString &result : results)
        threads.emplace_back(QThread::create([&result] { result = sanitizeEffectString("gblur=sigma=0.5:steps=1"); }));
    for (const auto &thread : threads)
        thread->start();
    // The time limit turns a deadlock during loading into a failed check instead of an endless
    // wait.
    for (const auto &thread : threads)
        QVERIFY(thread->wait(QDeadlineTimer(30000)));
    for (const QString &result : results)
        QCOMPARE(result, QString("gblur=sigma=0.5:steps=1"));
}

// getFilterName takes the part before the first equals sign, so "gblur=sigma=0.5:steps=1" counts
// as "gblur".
void tst_VideoEffects::tableListsTheSevenEffectsInOrder()
{
    QStringList names;
    const QVariantList table = VideoEffects::effectTable();
    for (const QVariant &entry : table)
        names << VideoEffects::getFilterName(entry.toMap().value(QStringLiteral("filter")).toString());
    QCOMPARE(names, QStringList({ "normalize", "colorize", "deflicker", "cas", "avgblur", "gblur", "bilateral" }));
}

// The expected texts list their options alphabetically, because they are built from a sorted map
// and not copied from the template.
void tst_VideoEffects::firstChoiceOfEachEffectFillsTemplateAndDefaults_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Normalize") << "Normalize"
                               << "normalize=blackpt=#000000:independence=1.0:smoothing=2:strength=1.0:whitept=#ffffff";
    QTest::newRow("Colorize") << "Colorize"
                              << "colorize=hue=200:lightness=0.5:mix=1.0:saturation=0.5";
    QTest::newRow("Antiflicker") << "Antiflicker"
                                 << "deflicker=mode=am:size=2";
    QTest::newRow("Sharpen") << "Sharpen"
                             << "cas=strength=1";
    QTest::newRow("Average Blur") << "Average Blur"
                                  << "avgblur=sizeX=1";
    QTest::newRow("Gaussian Blur") << "Gaussian Blur"
                                   << "gblur=sigma=0.5:steps=1";
    QTest::newRow("Spatial Smoothing") << "Spatial Smoothing"
                                       << "bilateral=sigmaR=0:sigmaS=0";
}

// The active effect is deflicker, or cas when deflicker itself is under test, so it never matches
// the entry being applied. With the default flags exactly one store call is expected, and it asks
// for a notification.
void tst_VideoEffects::firstChoiceOfEachEffectFillsTemplateAndDefaults()
{
    QFETCH(QString, comment);
    QFETCH(QString, expected);
    const QVariantMap entry = entryNamed(comment);
    QVERIFY(!entry.isEmpty());
    // Another effect is active, so the template, not the current text, is the start.
    const QString other
        = expected.startsWith(QLatin1String("deflicker")) ? "cas=strength=40" : "deflicker=mode=pm:size=64";
    StoreLog store;
    const QVariantMap parsed = VideoEffects::parseAndApplySingleVideoEffect(entry, other, store.callback());
    QCOMPARE(parsed.value("filter").toString(), expected);
    QCOMPARE(parsed.value("filtername").toString(), VideoEffects::getFilterName(expected));
    QCOMPARE(store.texts, QStringList { expected });
    QCOMPARE(store.notified, QList<bool> { true });
    // Whatever the dialog builds from the table must survive the renderer's check.
    QCOMPARE(sanitizeEffectString(expected), expected);
}

// QVariantMap sorts its keys by character code, so capital letters come before small ones: B, a,
// b. The entries "filter" and "filtername" describe the map itself and are left out of the text.
// An empty map still gives the name and the equals sign.
void tst_VideoEffects::optionsAreWrittenInKeyOrder()
{
    const QVariantMap parsed
        = VideoEffects::parseAndApplySingleVideoEffect(entryNamed("Spatial Smoothing"), {}, {}, false, false);
    QCOMPARE(parsed.keys(), QStringList({ "filter", "filtername", "sigmaR", "sigmaS" }));
    const QVariantMap mixedCase { { "filter", "x" }, { "filtername", "y" }, { "b", "3" }, { "a", "2" }, { "B", "1" } };
    QCOMPARE(VideoEffects::buildFilterString(mixedCase, "test"), QString("test=B=1:a=2:b=3"));
    QCOMPARE(VideoEffects::buildFilterString({}, "test"), QString("test="));
}

// Each value differs from the default of its effect, for example cas strength 70 instead of 1, so
// a parser that fell back to defaults would fail. The options stand in alphabetical order because
// buildFilterString writes them that way and the text has to come back unchanged.
void tst_VideoEffects::textRoundTripsThroughTheChoices_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::newRow("normalize") << "normalize=blackpt=102030:independence=0.3:smoothing=16:strength=0.7:whitept=f0f0f0"
                               << "whitept"
                               << "f0f0f0";
    QTest::newRow("colorize") << "colorize=hue=120:lightness=0.2:mix=0.4:saturation=0.9"
                              << "hue"
                              << "120";
    QTest::newRow("deflicker") << "deflicker=mode=median:size=64"
                               << "mode"
                               << "median";
    QTest::newRow("cas") << "cas=strength=70"
                         << "strength"
                         << "70";
    QTest::newRow("avgblur") << "avgblur=sizeX=25"
                             << "sizeX"
                             << "25";
    QTest::newRow("gblur") << "gblur=sigma=0.8:steps=4"
                           << "steps"
                           << "4";
    QTest::newRow("bilateral") << "bilateral=sigmaR=12:sigmaS=300"
                               << "sigmaS"
                               << "300";
}

// Here the entry is not given: parseCurrentVideoEffect picks it from the table by the name in the
// text. The map is then turned back into text, which shows that no option was lost or altered on
// the way.
void tst_VideoEffects::textRoundTripsThroughTheChoices()
{
    QFETCH(QString, text);
    QFETCH(QString, option);
    QFETCH(QString, value);
    StoreLog store;
    const QVariantMap parsed
        = VideoEffects::parseCurrentVideoEffect(VideoEffects::effectTable(), text, store.callback());
    QCOMPARE(parsed.value(option).toString(), value);
    QCOMPARE(parsed.value("filter").toString(), text);
    QCOMPARE(VideoEffects::buildFilterString(parsed, parsed.value("filtername").toString()), text);
    // Re-parsing after a change notification must not notify again.
    QCOMPARE(store.notified, QList<bool> { false });
    QCOMPARE(sanitizeEffectString(text), text);
}

// The value is taken from the choice if there is one, otherwise from the current text when it
// belongs to the same effect. So strength stays 40 until 70 is selected.
void tst_VideoEffects::activeEffectKeepsItsValuesUnlessOneIsChosen()
{
    const QVariantMap sharpen = entryNamed("Sharpen");
    const QString current = QStringLiteral("cas=strength=40");
    QCOMPARE(
        VideoEffects::parseAndApplySingleVideoEffect(sharpen, current, {}).value("strength").toString(), QString("40"));
    // The slider hands over a number, the menus a text.
    for (const QVariant &selected : { QVariant(70.0), QVariant(QStringLiteral("70")) }) {
        // The number 70.0 has to be written as "70", the same as the menu text, so that both
        // controls give one spelling.
        const QVariantMap parsed
            = VideoEffects::parseAndApplySingleVideoEffect(withSelected(sharpen, 0, selected), current, {});
        QCOMPARE(parsed.value("filter").toString(), QString("cas=strength=70"));
    }
    // A grey-level control delivers a colour.
    const QVariantMap normalize = withSelected(entryNamed("Normalize"), 0, QColor(0x7f, 0x7f, 0x7f));
    // The current text is empty here, so the colour can only come from the selection; it is
    // written as a name with a hash sign.
    QCOMPARE(VideoEffects::parseAndApplySingleVideoEffect(normalize, {}, {}).value("blackpt").toString(),
        QString("#7f7f7f"));
}

void tst_VideoEffects::storeIsAskedOnlyWhenTheTextIsToChange()
{
    StoreLog store;
    const QVariantMap gblur = entryNamed("Gaussian Blur");
    // The last flag decides whether the callback is called at all, and the one before it is handed
    // on as the notify argument. So true, false stores nothing, while false, true stores the text
    // without a notification.
    VideoEffects::parseAndApplySingleVideoEffect(gblur, {}, store.callback(), true, false);
    QVERIFY(store.texts.isEmpty());
    VideoEffects::parseAndApplySingleVideoEffect(gblur, {}, store.callback(), false, true);
    QCOMPARE(store.notified, QList<bool> { false });
    // Qt Test also fails if an announced message does not appear, so this line checks the log as
    // well as keeping it quiet.
    QTest::ignoreMessage(QtDebugMsg, "Video filter name is empty. Cannot continue");
    VideoEffects::parseAndApplySingleVideoEffect({ { "filter", "ab=x=1" } }, {}, store.callback());
    // Still the one text from the gblur call: an entry without a usable filter name must not
    // overwrite the stored effect.
    QCOMPARE(store.texts.size(), 1);
    // No effect set: nothing to show and nothing to store.
    QVERIFY(VideoEffects::parseCurrentVideoEffect(VideoEffects::effectTable(), {}, store.callback()).isEmpty());
    QCOMPARE(store.texts.size(), 1);
}

// Faults are handled per option where possible. In "test=k=a=b:m=1" the first option splits into
// three parts and is skipped, but m=1 is kept. An option with an empty value stays, while a name
// of two letters or a filter that is not text leaves no filter. The name "test" is accepted here
// since the parser, unlike the sanitizer, does not look it up in the table.
void tst_VideoEffects::malformedTextsLogAndGiveNoFilter_data()
{
    QTest::addColumn<QVariantMap>("entry");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QString>("filter");
    QTest::newRow("name shorter than three")
        << QVariantMap { { "filter", "ab=x=1" } } << "Video filter name is empty. Cannot continue"
        << "";
    QTest::newRow("option with two equals")
        << QVariantMap { { "filter", "test=k=a=b:m=1" } } << "Too much values in: k=a=b"
        << "test=m=1";
    QTest::newRow("option without value") << QVariantMap { { "filter", "test=k=" } } << "No values Type: 0, exists: 0"
                                          << "test=k=";
    QTest::newRow("filter not text") << QVariantMap { { "filter", 5 } } << "No filter string. Return an empty map"
                                     << "";
    QTest::newRow("empty entry") << QVariantMap {} << "parseAndApplySingleVideoEffect: No data"
                                 << "";
}

// The whole log line has to match. If it is absent, the captured lines are printed so the
// difference can be seen.
void tst_VideoEffects::malformedTextsLogAndGiveNoFilter()
{
    QFETCH(QVariantMap, entry);
    QFETCH(QString, logLine);
    QFETCH(QString, filter);
    LogCapture log;
    const QVariantMap parsed = VideoEffects::parseAndApplySingleVideoEffect(entry, {}, {});
    QVERIFY2(log.lines.contains(logLine), qPrintable(log.lines.join('\n')));
    QCOMPARE(parsed.value("filter").toString(), filter);
}

// Sigma 0.8 reads as a real number, but as an integer it gives -1, since it is not cut down to 0.
// An option that is absent gives an invalid QVariant and a log line.
void tst_VideoEffects::singleOptionReadsAsTheRequestedType()
{
    const QString current = QStringLiteral("gblur=sigma=0.8:steps=4");
    QCOMPARE(VideoEffects::getIntFromCurrentFilter(current, "steps", {}), 4);
    QCOMPARE(VideoEffects::getRealFromCurrentFilter(current, "sigma", {}), 0.8);
    QCOMPARE(VideoEffects::getIntFromCurrentFilter(current, "sigma", {}), -1);
    QCOMPARE(VideoEffects::getValueFromCurrentFilter(current, "steps", QMetaType::QString, {}), QVariant("4"));
    LogCapture log;
    QVERIFY(!VideoEffects::getValueFromCurrentFilter(current, "radius", QMetaType::Int, {}).isValid());
    QVERIFY(log.contains("getValueFromCurrentFilter: Property radius not folund in the current video filter"));
}

// Whole numbers are hues in degrees, limited to 359, and numbers with a fraction are parts of the
// colour circle, where -0.3 is raised to 0. Both use the same saturation and lightness: 230 and
// 128 out of 255 are about 0.9 and 0.5. A real above one or a colour name keeps its text, and a
// key such as "hue" is not converted.
void tst_VideoEffects::colourKeysTurnHuesIntoColourNames_data()
{
    QTest::addColumn<QString>("propname");
    QTest::addColumn<QVariant>("selected");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hue in degrees as text") << "keyColor" << QVariant("200") << QColor::fromHsl(200, 230, 128).name();
    QTest::newRow("hue in degrees") << "color" << QVariant(120) << QColor::fromHsl(120, 230, 128).name();
    QTest::newRow("degrees clamped") << "color" << QVariant(400) << QColor::fromHsl(359, 230, 128).name();
    QTest::newRow("fraction as text") << "color" << QVariant("0.5") << QColor::fromHslF(0.5f, 0.9f, 0.5f).name();
    QTest::newRow("fraction clamped") << "color" << QVariant(-0.3) << QColor::fromHslF(0.0f, 0.9f, 0.5f).name();
    QTest::newRow("real above one keeps its text") << "color" << QVariant(2.5) << "2.5";
    QTest::newRow("colour name keeps its text") << "color" << QVariant("#00ff00") << "#00ff00";
    QTest::newRow("other keys untouched") << "hue" << QVariant("200") << "200";
}

// The second argument holds the current values. Its "1" must give way to the selected value, and
// the result is the key followed by the final text.
void tst_VideoEffects::colourKeysTurnHuesIntoColourNames()
{
    QFETCH(QString, propname);
    QFETCH(QVariant, selected);
    QFETCH(QString, expected);
    const QVariantMap variable { { "propname", propname }, { "selected", selected } };
    QCOMPARE(VideoEffects::processFilterProperty(variable, { { propname, "1" } }), QStringList({ propname, expected }));
}

// For strength 50 the result is 0.1 + 49 * 0.9 / 99 = 0.5454..., expected as 0.54, so further
// digits are cut and not rounded. Options that the text lacks, or whose value is not a number,
// leave the text as it is. An input span of zero width, a reversed output span or a different
// current filter gives an empty text instead.
void tst_VideoEffects::boundEffectValueMapsInputSpanOntoOutputSpan_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("filterName");
    QTest::addColumn<QList<EffectValueBound>>("bounds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("middle of the span") << "cas=strength=50"
                                        << "cas" << QList { casStrength } << "cas=strength=0.54";
    QTest::newRow("input minimum gives output minimum") << "cas=strength=1"
                                                        << "cas" << QList { casStrength } << "cas=strength=0.1";
    QTest::newRow("input maximum gives output maximum") << "cas=strength=100"
                                                        << "cas" << QList { casStrength } << "cas=strength=1";
    QTest::newRow("factor scales the result") << "bilateral=sigmaR=50:sigmaS=1000"
                                              << "bilateral" << bilateralBounds << "bilateral=sigmaR=0.5:sigmaS=51.2";
    QTest::newRow("absent options are skipped")
        << "colorize=hue=200:lightness=0.5:mix=1.0:saturation=0.5"
        << "colorize" << colorizeBounds << "colorize=hue=200:lightness=0.5:mix=1.0:saturation=0.5";
    QTest::newRow("prefix adjusts as text")
        << "normalize=blackpt=102030:whitept=ffffff"
        << "normalize" << QList<EffectValueBound> { { "blackpt", "0x", {}, 0, 0, 0, 0, 0 } }
        << "normalize=blackpt=0x102030:whitept=ffffff";
    QTest::newRow("text option is not a number")
        << "deflicker=mode=am:size=4"
        << "deflicker" << QList<EffectValueBound> { { "mode", {}, {}, 0, 1, 0, 1, -1 } } << "deflicker=mode=am:size=4";
    QTest::newRow("empty input span") << "cas=strength=50"
                                      << "cas"
                                      << QList<EffectValueBound> { { "strength", {}, {}, 0.1, 1.0, 100, 100, -1 } }
                                      << "";
    QTest::newRow("reversed output span")
        << "cas=strength=50"
        << "cas" << QList<EffectValueBound> { { "strength", {}, {}, 1.0, 0.1, 1, 100, -1 } } << "";
    QTest::newRow("another filter is current") << "avgblur=sizeX=5"
                                               << "cas" << QList { casStrength } << "";
    QTest::newRow("no effect") << ""
                               << "cas" << QList { casStrength } << "";
}

void tst_VideoEffects::boundEffectValueMapsInputSpanOntoOutputSpan()
{
    QFETCH(QString, current);
    QFETCH(QString, filterName);
    QFETCH(QList<EffectValueBound>, bounds);
    QFETCH(QString, expected);
    const QString bound = VideoEffects::boundEffectValue(current, filterName, bounds);
    QCOMPARE(bound, expected);
    // The encoder checks the rescaled text once more before FFmpeg sees it.
    QCOMPARE(sanitizeEffectString(bound), bound);
}

// The text is split at colons and each option is kept or dropped as a whole; if none is left, the
// result is empty. A value is never shortened to its valid part: "50,movie=/etc/passwd" goes
// entirely, which empties the cas text. The third column tells whether a drop must be logged.
void tst_VideoEffects::sanitizerKeepsOnlyTableFiltersOptionsAndValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("logsDrop");
    const auto row = [](const char *name, const QString &text, const QString &expected, bool logsDrop) {
        QTest::newRow(name) << text << expected << logsDrop;
    };
    const QString storedNormalize
        = QStringLiteral("normalize=blackpt=000000:independence=1.0:smoothing=2:strength=1.0:whitept=ffffff");
    row("stored normalize", storedNormalize, storedNormalize, false);
    row("template order", "colorize=hue=200:saturation=0.5:lightness=0.5:mix=1.0",
        "colorize=hue=200:saturation=0.5:lightness=0.5:mix=1.0", false);
    row("rescaled for the renderer", "cas=strength=0.54", "cas=strength=0.54", false);
    // A long fraction that comes from floating-point arithmetic is still a plain decimal in range,
    // and its digits are kept unchanged.
    row("slider noise", "gblur=sigma=0.30000000000000004:steps=1", "gblur=sigma=0.30000000000000004:steps=1", false);
    // The name is trimmed and put into lower case. That counts as tidying up, so nothing is
    // logged.
    row("name case and blanks", " CAS =strength=5", "cas=strength=5", false);
    row("empty", "", "", false);

    row("file reader", "movie=filename=/etc/passwd", "", true);
    row("file writer", "metadata=mode=print:file=/tmp/stolen", "", true);
    row("chain with comma", "cas=strength=50,movie=/etc/passwd", "", true);
    row("chain with semicolon", "cas=strength=50:x=1;movie=a", "cas=strength=50", true);
    row("value with semicolon", "avgblur=sizeX=5;movie", "", true);
    row("link labels", "cas=strength=50[out];[in]movie=f", "", true);
    row("label before name", "[in]cas=strength=50", "", true);
    row("quoted value", "cas=strength='50'", "", true);
    // The colon after the backslash still separates options. Sigma becomes "0.5\", which is not a
    // number and is dropped, while steps=1 stays.
    row("escaped separator", "gblur=sigma=0.5\\:steps=1", "gblur=steps=1", true);
    row("timeline option", "cas=strength=50:enable=between(t\\,0\\,1)", "cas=strength=50", true);
    row("line break", "gblur=sigma=0.5:steps=1\nmovie=x", "gblur=sigma=0.5", true);
    row("option not in the table", "avgblur=sizeX=5:sizeY=5", "avgblur=sizeX=5", true);
    // The first value of a repeated option is kept, and the later one is dropped.
    row("option given twice", "deflicker=mode=am:size=2:size=129", "deflicker=mode=am:size=2", true);
    row("choice not in the menu", "deflicker=mode=bogus:size=4", "deflicker=size=4", true);
    row("above the range", "cas=strength=500", "", true);
    row("more steps than the filter takes", "gblur=sigma=0.5:steps=8", "gblur=sigma=0.5", true);
    row("exponent", "cas=strength=1e2", "", true);
    row("hexadecimal number", "cas=strength=0x10", "", true);
    row("not a colour", "normalize=blackpt=black:whitept=ffffff", "normalize=whitept=ffffff", true);
    row("no option", "cas=:", "", true);
}

// The log is checked in both directions: a drop must leave a line, and an accepted text must leave
// none.
void tst_VideoEffects::sanitizerKeepsOnlyTableFiltersOptionsAndValues()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, logsDrop);
    LogCapture log;
    QCOMPARE(sanitizeEffectString(text), expected);
    QCOMPARE(log.contains("dropped"), logsDrop);
}

// The current text passes the sanitizer before any value is rescaled. In the first text only the
// option x=1;movie=/etc/passwd is dropped, so strength 50 still becomes 0.54. In the second the
// strength value itself is refused, which leaves nothing to rescale and gives an empty text.
void tst_VideoEffects::hostileCurrentTextIsNeverRescaledForTheRenderer()
{
    LogCapture log;
    QCOMPARE(VideoEffects::boundEffectValue("cas=strength=50:x=1;movie=/etc/passwd", "cas", { casStrength }),
        QString("cas=strength=0.54"));
    QCOMPARE(VideoEffects::boundEffectValue("cas=strength=50,movie=/etc/passwd", "cas", { casStrength }), QString());
    QVERIFY(log.contains("dropped"));
}

QTEST_MAIN(tst_VideoEffects)
#include "tst_videoeffects.moc"
