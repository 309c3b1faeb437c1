/*
 * Turns the effect table into one test row per value a control can give, and follows each value
 * along the path a user's choice takes. A row's entry is applied to a WebcamGlobal, the render's
 * filter text is built from a snapshot of that state, and the text is then judged twice. First its
 * numbers are held against the ranges libavfilter declares, which can name the bad option; then a
 * graph is built from it and fed three frames in each of four pixel formats.
 */
#include "jobs/postprocessfiltergraph.h"
#include "jobs/veltorobot.h"
#include "state/videoeffects.h"
#include "state/webcamglobal.h"

#include <QColor>
#include <QtTest>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

// Every value a control of the effect dialog can hand over, run through the
// engine, the shared state and the render's filter text into the render's
// filter graph: libavfilter refuses a whole graph for one option out of range,
// and the render then fails.

namespace {

// Values of a parameter's "control" entry; a parameter without one counts as Menu. ColourChooser
// has no branch in producibleValues() and so is handled like a menu, one value per "prop" entry.
enum Control { Menu = 0, Scrollbar = 1, ColourChooser = 2, ChromaKey = 3, Grayscale = 4, HueNumber = 5 };

const QString selectedKey = QStringLiteral("selected");

// Shortest plain decimal that reads back as the same double, without an exponent: 0.00001 stays
// "0.00001". The comparison with the stored text relies on this form.
QString numberText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// The values a parameter's control produces: a slider (of any kind) at both ends
// of its range, a menu each of its entries.
QList<QVariant> producibleValues(const QVariantMap &variable)
{
    const QVariantList prop = variable.value(QStringLiteral("prop")).toList();
    QList<QVariant> values;
    // No "prop" entries means no values, so the parameter adds no test row.
    if (prop.isEmpty())
        return values;
    const int control = variable.value(QStringLiteral("control"), Menu).toInt();
    if (control != Scrollbar && control != ChromaKey && control != Grayscale && control != HueNumber) {
        for (const QVariant &choice : prop)
            values << choice.toMap().value(QStringLiteral("value")).toString();
        return values;
    }
    const double minimum = prop.first().toMap().value(QStringLiteral("value")).toDouble();
    const double maximum = prop.last().toMap().value(QStringLiteral("value")).toDouble();
    const double multiplier = variable.value(QStringLiteral("multiplier")).toDouble();
    for (const double end : { minimum, maximum }) {
        switch (control) {
        case Scrollbar:
            // A missing multiplier reads as 0.0 and leaves the end unscaled; with 0.1, an end of
            // 40 becomes 4.0.
            values << (multiplier > 0.0 ? end * multiplier : end);
            break;
        case HueNumber:
            values << end;
            break;
        case Grayscale: {
            // The slider runs over 0..255 and becomes a colour name: 0 gives "#000000" and 255
            // gives "#ffffff".
            const float grey = static_cast<float>(end / 255.0);
            values << QColor::fromRgbF(grey, grey, grey).name();
            break;
        }
        case ChromaKey:
            // The position becomes a hue as a fraction of the maximum. For a range of 0 to 360 the
            // ends are 0.0 and 1.0, both the same red. A maximum of zero or less gives hue 0.0
            // instead of a division by zero.
            values << QColor::fromHslF(static_cast<float>(maximum > 0.0 ? end / maximum : 0.0), 0.9f, 0.5f).name();
            break;
        }
    }
    return values;
}

// Returns a copy of the entry with one variable's choice set; the index must lie within its
// "variables" list. Lists and maps come out of a QVariant as copies, so each changed level is put
// back into the one above it, or the choice would be lost.
QVariantMap withSelected(QVariantMap entry, int index, const QVariant &value)
{
    QVariantList variables = entry.value(QStringLiteral("variables")).toList();
    QVariantMap variable = variables[index].toMap();
    variable.insert(selectedKey, value);
    variables[index] = variable;
    entry.insert(QStringLiteral("variables"), variables);
    return entry;
}

// Reads the last part of the split filter text as options: "sizeX=8:planes=3" gives sizeX 8 and
// planes 3. A piece is cut at its first '=', and a repeated name keeps its last value.
QMap<QString, QString> optionsOf(const QString &text)
{
    QMap<QString, QString> options;
    for (const QString &piece : VideoEffects::splitFilter(text).last().split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        options.insert(piece.left(equals), piece.mid(equals + 1));
    }
    return options;
}

// Types whose AVOption min and max can be compared with a plain number; options of other types are
// left to the graph.
bool isNumericOption(int type)
{
    switch (type) {
    case AV_OPT_TYPE_INT:
    case AV_OPT_TYPE_INT64:
    case AV_OPT_TYPE_UINT64:
    case AV_OPT_TYPE_DOUBLE:
    case AV_OPT_TYPE_FLOAT:
    case AV_OPT_TYPE_BOOL:
        return true;
    default:
        return false;
    }
}

// A frame of a soft gradient that changes from frame to frame, so that the
// temporal filters have something to average.
AVFramePtr gradientFrame(int width, int height, AVPixelFormat format, int index)
{
    // Size and format have to be set before av_frame_get_buffer(), which works out the planes from
    // them.
    AVFramePtr frame(av_frame_alloc());
    frame->width = width;
    frame->height = height;
    frame->format = format;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return {};
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS && frame->data[plane]; ++plane) {
        // In the 4:2:0 formats planes 1 and 2 have half the rows, 24 for a height of 48, while the
        // alpha plane 3 keeps them all.
        const int rows = plane > 0 && (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVA420P) && plane < 3
            ? height / 2
            : height;
        for (int y = 0; y < rows; ++y) {
            uint8_t *line = frame->data[plane] + static_cast<ptrdiff_t>(y) * frame->linesize[plane];
            // Covers the whole stride, padding included. For x 10, y 2, index 1 and plane 0 the
            // byte is 30 + 10 + 40 = 80; larger sums wrap at 256.
            for (int x = 0; x < frame->linesize[plane]; ++x)
                line[x] = static_cast<uint8_t>((x * 3 + y * 5 + index * 40 + plane * 60) & 0xff);
        }
    }
    frame->pts = index;
    return frame;
}

} // namespace

class tst_EffectsRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyValueADialogControlCanGiveIsAcceptedByTheRendersFilter_data();
    void everyValueADialogControlCanGiveIsAcceptedByTheRendersFilter();
};

void tst_EffectsRender::initTestCase()
{
    // The scaler's notes on the conversions it inserts would bury the test's own lines.
    av_log_set_level(AV_LOG_ERROR);
}

void tst_EffectsRender::everyValueADialogControlCanGiveIsAcceptedByTheRendersFilter_data()
{
    QTest::addColumn<QVariantMap>("entry");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QVariant>("value");

    const QVariantList table = VideoEffects::effectTable();
    // An empty table would yield no rows and therefore nothing that could fail.
    QVERIFY(!table.isEmpty());
    for (const QVariant &item : table) {
        const QVariantMap entry = item.toMap();
        const QVariantList variables = entry.value(QStringLiteral("variables")).toList();
        for (int index = 0; index < variables.size(); ++index) {
            const QVariantMap variable = variables[index].toMap();
            const QString option = variable.value(QStringLiteral("propname")).toString();
            for (const QVariant &value : producibleValues(variable)) {
                const QString shown
                    = value.typeId() == QMetaType::Double ? numberText(value.toDouble()) : value.toString();
                QTest::addRow("%s %s=%s", qPrintable(entry.value(QStringLiteral("comment")).toString()),
                    qPrintable(option), qPrintable(shown))
                    << withSelected(entry, index, value) << option << value;
            }
        }
    }
}

void tst_EffectsRender::everyValueADialogControlCanGiveIsAcceptedByTheRendersFilter()
{
    QFETCH(QVariantMap, entry);
    QFETCH(QString, option);
    QFETCH(QVariant, value);

    // As the dialog applies a choice: through the shared state, whose setter keeps
    // only what the sanitizer allows.
    WebcamGlobal global;
    // The entry goes in with just one variable's choice set, so a row tests one value at a time.
    global.parseAndApplySingleVideoEffect(entry);
    const QString stored = global.videoEffectsString();
    QVERIFY2(!stored.isEmpty(), "the effect was not stored");
    const QString chosen = value.typeId() == QMetaType::Double ? numberText(value.toDouble()) : value.toString();
    // The stored text drops the '#' of colour names.
    QCOMPARE(optionsOf(stored).value(option), QString(chosen).remove(QLatin1Char('#')));

    const QString description = VeltoRobot::filterDescription(WebcamGlobal::snapshotFrom(&global));
    const QString filterName = VideoEffects::getFilterName(description);
    const AVFilter *filter = avfilter_get_by_name(filterName.toLatin1().constData());
    QVERIFY2(filter && filter->priv_class, qPrintable(filterName));

    // libavfilter's own ranges name the offending option; the graph below is what decides.
    const AVClass *filterClass = filter->priv_class;
    const QMap<QString, QString> options = optionsOf(description);
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        // There is no filter instance yet, so the search gets the address of the class pointer;
        // AV_OPT_SEARCH_FAKE_OBJ tells it not to treat that as a real object.
        const AVOption *avOption
            = av_opt_find(&filterClass, it.key().toLatin1().constData(), nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ);
        QVERIFY2(avOption, qPrintable(QStringLiteral("%1 has no option %2").arg(filterName, it.key())));
        bool isNumber = false;
        const double number = it.value().toDouble(&isNumber);
        // A numeric option may also be given as a named constant or an expression; such text is
        // left for the graph to judge.
        if (!isNumericOption(avOption->type) || !isNumber)
            continue;
        QVERIFY2(number >= avOption->min && number <= avOption->max,
            qPrintable(QStringLiteral("%1 %2=%3 is outside %4..%5")
                           .arg(filterName, it.key(), it.value())
                           .arg(avOption->min)
                           .arg(avOption->max)));
    }

    // The pixel formats the render's encoders take.
    constexpr int width = 64;
    constexpr int height = 48;
    constexpr int frameCount = 3;
    for (const AVPixelFormat format : { AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVA420P, AV_PIX_FMT_RGB24, AV_PIX_FMT_BGRA }) {
        const QByteArray formatName(av_get_pix_fmt_name(format));
        // A new graph for each format, because the flush below ends the stream of the previous
        // one.
        PostProcessFilterGraph graph;
        QVERIFY2(graph.build(sanitizeEffectString(description), width, height, format, AVRational { 1, 25 }, nullptr),
            qPrintable(description + QStringLiteral(" refused for ") + QString::fromLatin1(formatName)));
        std::vector<AVFramePtr> delivered;
        for (int i = 0; i < frameCount; ++i) {
            AVFramePtr frame = gradientFrame(width, height, format, i);
            QVERIFY(frame);
            QVERIFY2(graph.filter(frame.get(), delivered) >= 0, formatName.constData());
        }
        // A null frame marks the end of input and brings out frames a temporal filter still holds.
        // Only after it can three frames in be expected to give three frames out.
        QVERIFY2(graph.filter(nullptr, delivered) >= 0, formatName.constData());
        QCOMPARE(int(delivered.size()), frameCount);
        for (const AVFramePtr &out : delivered) {
            QCOMPARE(out->width, width);
            QCOMPARE(out->height, height);
        }
    }
}

QTEST_MAIN(tst_EffectsRender)
#include "tst_effectsrender.moc"
