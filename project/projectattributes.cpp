/*
 * Builds the table that ties each settings attribute of the project file to typed calls on the
 * objects that hold the values, and resets the shared state to its defaults. WG_PROPERTIES is
 * expanded into one small type per property, and the templates turn these, or member pointers of
 * the frames model, curves and window settings, into plain function pointers stored in the rows.
 * The table is built once; readingOrder keeps pointers into it, sorted per element, so it must not
 * change after that. The reset does not walk the table: it expands WG_PROPERTIES a second time
 * with other macros.
 */
#include "projectattributes.h"

#include "base/globals.h"
#include "framesmodel.h"
#include "guides/curves.h"

#include <QHash>
#include <QSize>

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace ProjectAttributes {

namespace {

// One type per property of the shared state, generated from its property
// table: the typed getter, the setter where the property has one, and the
// scope. A misspelt property fails to compile.
#define PA_SETTER_WRITABLE(T, S)                                                                                       \
    static void set(WebcamGlobal &g, const T &v)                                                                       \
    {                                                                                                                  \
        g.S(v);                                                                                                        \
    }
// PA_PROPERTY picks one of these by pasting the property's Kind onto the prefix, so a kind added
// to the property table without a macro here stops the build.
#define PA_SETTER_Plain(T, S) PA_SETTER_WRITABLE(T, S)
#define PA_SETTER_Differs(T, S) PA_SETTER_WRITABLE(T, S)
#define PA_SETTER_Custom(T, S) PA_SETTER_WRITABLE(T, S)
#define PA_SETTER_CustomGet(T, S) PA_SETTER_WRITABLE(T, S)
#define PA_SETTER_DerivedRW(T, S) PA_SETTER_WRITABLE(T, S)
// These kinds leave the struct without a set function. Naming such a property in global() then
// fails to compile, because globalSet needs Prop::set.
#define PA_SETTER_Internal(T, S)
#define PA_SETTER_ReadOnly(T, S)
#define PA_SETTER_ReadOnlyGet(T, S)
#define PA_SETTER_Derived(T, S)
// The getter has the property's own name, while the setter name S reaches only the macro chosen by
// Kind. The columns N, Sig, Def and Chg are accepted because the table passes them, and are not
// used.
#define PA_PROPERTY(T, name, S, N, Sig, Def, Kind, Chg, Sc)                                                            \
    struct name                                                                                                        \
    {                                                                                                                  \
        using Value = T;                                                                                               \
        static constexpr WebcamGlobal::Scope scope = WebcamGlobal::Scope::Sc;                                          \
        static Value get(const WebcamGlobal &g) { return g.name(); }                                                   \
        PA_SETTER_##Kind(T, S)                                                                                         \
    };

namespace P {
// The inner namespace keeps generated names such as crop, blend or resize from clashing with other
// names in this file.
WG_PROPERTIES(PA_PROPERTY)
} // namespace P

// An invalid QVariant means that the object is missing, which a caller can tell apart from a value
// that is zero or empty.
template<class Prop> QVariant globalGet(const ConstObjects &o)
{
    return o.global ? QVariant::fromValue(Prop::get(*o.global)) : QVariant();
}

// QVariant::value gives a default-constructed value when it cannot convert, so the text "abc"
// would set an int property to 0. The value has to be checked before it gets here.
template<class Prop> void globalSet(const Objects &o, const QVariant &v)
{
    if (o.global)
        Prop::set(*o.global, v.value<typename Prop::Value>());
}

// The property is a template argument, so each instantiation is an ordinary function without
// captured state and fits the plain pointers of Access. The scope comes from the property table
// and cannot drift from it.
template<class Prop> Access global()
{
    return { Owner::Global, &globalGet<Prop>, &globalSet<Prop>, Prop::scope };
}

// The width of a size property; the setter derives the height.
template<class Prop> QVariant widthGet(const ConstObjects &o)
{
    return o.global ? QVariant(Prop::get(*o.global).width()) : QVariant();
}

// The height of 0 is a placeholder: a read width of 1280 is passed on as QSize(1280, 0).
template<class Prop> void widthSet(const Objects &o, const QVariant &v)
{
    if (o.global)
        Prop::set(*o.global, QSize(v.toInt(), 0));
}

template<class Prop> Access globalWidth()
{
    // QSizeF also has a width and can be made from a QSize, so without this check a property of
    // that type would compile here unnoticed.
    static_assert(std::is_same_v<typename Prop::Value, QSize>);
    return { Owner::Global, &widthGet<Prop>, &widthSet<Prop>, Prop::scope };
}

// The type the getter returns, without const or reference, since QVariant::value needs a plain
// value type. Invoking on a const model also makes a non-const getter fail to compile.
template<auto Get> using ValueOf = std::decay_t<std::invoke_result_t<decltype(Get), const FramesModel &>>;

template<auto Get> QVariant framesGet(const ConstObjects &o)
{
    return o.frames ? QVariant::fromValue((o.frames->*Get)()) : QVariant();
}

// The value is converted to the getter's type, not to the setter's parameter type. Where the two
// differ, the usual implicit conversion happens in the call.
template<auto Get, auto Set> void framesSet(const Objects &o, const QVariant &v)
{
    if (o.frames)
        (o.frames->*Set)(v.value<ValueOf<Get>>());
}

// The getter and setter are separate template arguments, so nothing checks that they belong to the
// same value; a new row has to pair them correctly. Session fits because resetProjectSettings does
// not touch the frames model.
template<auto Get, auto Set> Access frames()
{
    return { Owner::Frames, &framesGet<Get>, &framesSet<Get, Set>, WebcamGlobal::Scope::Session };
}

template<auto Member> QVariant windowGet(const ConstObjects &o)
{
    return o.window ? QVariant::fromValue(o.window->*Member) : QVariant();
}

// Window settings are plain data members, so this is a bare assignment with no setter to check or
// adjust the value. The decay is needed because decltype of a member access through a pointer is a
// reference.
template<auto Member> void windowSet(const Objects &o, const QVariant &v)
{
    if (o.window)
        o.window->*Member = v.value<std::decay_t<decltype(o.window->*Member)>>();
}

template<auto Member> Access window()
{
    return { Owner::Window, &windowGet<Member>, &windowSet<Member>, WebcamGlobal::Scope::Session };
}

// The reader's Path step applies these: they depend on each other.
template<auto Get> QVariant curvesGet(const ConstObjects &o)
{
    return o.curves ? QVariant::fromValue((o.curves->*Get)()) : QVariant();
}

// fromLatin1 turns each byte into one character, so the path data has to stay within Latin-1 to be
// written unchanged.
QVariant guideData(const ConstObjects &o)
{
    return o.curves ? QVariant(QString::fromLatin1(o.curves->pathData())) : QVariant();
}

// The null setter, together with the default reading position of 0, keeps these rows out of
// readingOrder while they stay in table() for the writer.
Access guides(QVariant (*get)(const ConstObjects &))
{
    return { Owner::Guides, get, nullptr, WebcamGlobal::Scope::Session };
}

// The rate belongs to the frames model; the shared state keeps a copy.
Access timelineFps()
{
    return { Owner::Frames, &framesGet<&FramesModel::timelineFps>,
        [](const Objects &o, const QVariant &v) {
            // Without a frames model the shared copy is left alone too, even if the shared state
            // is present, so the copy does not get a rate that no model has.
            if (!o.frames)
                return;
            o.frames->setTimelineFps(v.toDouble());
            if (o.global)
                o.global->setTimelineFps(v.toDouble());
        },
        WebcamGlobal::Scope::Session };
}

// Serves as the current default of the frameWidth row, whose target is the crop width. With a
// frame 1920 wide and a crop 800 wide, a missing attribute therefore stands for 1920, not 800.
QVariant currentFrameWidth(const ConstObjects &o)
{
    return o.global ? QVariant(o.global->frameWidth()) : QVariant();
}

QVariant currentFrameHeight(const ConstObjects &o)
{
    return o.global ? QVariant(o.global->frameHeight()) : QVariant();
}

// Row order is the order of writing, and the number after the access is the separate order of
// applying. The positions of one element must run from 1 without gaps or repeats, so inserting a
// row in the middle means renumbering those behind it. The optional fields are positional: a row
// that needs only a fallback still spells out true, 0, 0 before it, as pathColor does.
std::vector<Attribute> buildTable()
{
    // Short aliases keep each row on one line. For an example of the two orders,
    // timelineRangeStart is written before timelineRangeEnd but applied after it, at 51 against
    // 50.
    const QString &background = backgroundSettingsElementName;
    const QString &effects = videoEffectsElementName;
    const QString &frame = frameSettingsElementName;
    const QString &path = pathElementName;
    const QString &render = renderVideoSettingsElementName;
    const QString &info = projectInfoElementName;
    const auto attr = [](const char *name) { return QString::fromLatin1(name); };
    // clang-format off
    return {
        { background, attr("backgroundPreviewScale"), Rule::Clamp, global<P::backgroundPreviewScale>(), 2, true, commonMinScaleFactor, 3.0 },
        { background, attr("backgroundOn"), Rule::Flag, global<P::backgroundOn>(), 1 },
        { background, attr("backgroundImage"), Rule::FileName, global<P::backgroundImage>(), 3 },
        { effects, attr("videoEffectsString"), Rule::Text, global<P::videoEffectsString>(), 1 },
        { frame, attr("frameWidth"), Rule::Int, global<P::cropAreaW>(), 5, true, 0, 0, {}, &currentFrameWidth },
        { frame, attr("frameHeight"), Rule::Int, global<P::cropAreaH>(), 6, true, 0, 0, {}, &currentFrameHeight },
        { frame, attr("cropAreaOn"), Rule::Flag, global<P::cropAreaOn>(), 9 },
        { frame, attr("techInfoOn"), Rule::Flag, global<P::techInfoOn>(), 40 },
        { frame, attr("gridOn"), Rule::Flag, global<P::gridOn>(), 10 },
        { frame, attr("gridOpacity"), Rule::Real, global<P::gridOpacity>(), 18 },
        { frame, attr("ruleOfThirdsGridOn"), Rule::Flag, global<P::ruleOfThirdsGridOn>(), 11 },
        { frame, attr("crossOn"), Rule::Flag, global<P::crossOn>(), 19 },
        { frame, attr("wideCross"), Rule::Flag, global<P::wideCross>(), 20 },
        { frame, attr("safeAreaOn"), Rule::Flag, global<P::safeAreaOn>(), 21 },
        { frame, attr("marginsOn"), Rule::Flag, global<P::marginsOn>(), 22 },
        { frame, attr("guidesOn"), Rule::Flag, global<P::guidesOn>(), 12 },
        { frame, attr("guidesOpacity"), Rule::Real, global<P::guidesOpacity>(), 13 },
        { frame, attr("pathColor"), Rule::Colour, global<P::pathColor>(), 14, true, 0, 0, LinkColor },
        { frame, attr("sightOpacity"), Rule::Real, global<P::sightOpacity>(), 15 },
        { frame, attr("safeAreaOpacity"), Rule::Real, global<P::safeAreaOpacity>(), 16 },
        { frame, attr("frameBorderOpacity"), Rule::Real, global<P::frameBorderOpacity>(), 17 },
        { frame, attr("gridHStep"), Rule::Int, global<P::gridHStep>(), 23 },
        { frame, attr("gridVStep"), Rule::Int, global<P::gridVStep>(), 24 },
        { frame, attr("crop"), Rule::Flag, global<P::crop>(), 25 },
        { frame, attr("cropRAW"), Rule::Flag, global<P::cropRAWtoCoordSystem>(), 26 },
        { frame, attr("refImageScale"), Rule::Clamp, global<P::referenceImageScale>(), 27, true, referenceImageScaleMin, referenceImageScaleMax },
        { frame, attr("grayscale"), Rule::Flag, global<P::grayscale>(), 28 },
        { frame, attr("videoExportPolicy"), Rule::Int, global<P::videoExportPolicy>(), 1 },
        { frame, attr("rotate"), Rule::Flag, global<P::rotate>(), 29 },
        { frame, attr("exportSizeW"), Rule::Int, globalWidth<P::exportSize>(), 7 },
        { frame, attr("sequenceExportSizeW"), Rule::Int, globalWidth<P::sequenceExportSize>(), 8 },
        { frame, attr("smoothRender"), Rule::Flag, global<P::smoothRender>(), 30 },
        { frame, attr("marginsOpacity"), Rule::Real, global<P::marginsOpacity>(), 31 },
        { frame, attr("thirdsGridOpacity"), Rule::Real, global<P::thirdsGridOpacity>(), 32 },
        { frame, attr("previewImageMirror"), Rule::Flag, global<P::previewImageMirror>(), 33 },
        { frame, attr("previewImageShiftX"), Rule::Int, global<P::previewImageShiftX>(), 34 },
        { frame, attr("previewImageShiftY"), Rule::Int, global<P::previewImageShiftY>(), 35 },
        { frame, attr("scalePreviewImage"), Rule::Flag, global<P::previewImageScaled>(), 36 },
        { frame, attr("stackDepth"), Rule::Int, global<P::stackDepth>(), 37 },
        { frame, attr("ramPreviewWidth"), Rule::Int, global<P::ramPreviewWidth>(), 38 },
        { frame, attr("ramPreviewHeight"), Rule::Int, global<P::ramPreviewHeight>(), 39 },
        { frame, attr("blend"), Rule::Int, global<P::blend>(), 47 },
        { frame, attr("resize"), Rule::Flag, global<P::resize>(), 41 },
        { frame, attr("useFrameNameMask"), Rule::Flag, global<P::useFrameNameMask>(), 42 },
        { frame, attr("frameNamePrefix"), Rule::Prefix, global<P::frameNameMask>(), 43 },
        { frame, attr("timelineH"), Rule::Int, window<&ProjectWindowSettings::timelineH>(), 53 },
        { frame, attr("digitalExposure"), Rule::Int, global<P::digitalExposure>(), 45 },
        { frame, attr("applyDigitalExposure"), Rule::Flag, global<P::applyDigitalExposure>(), 46 },
        { frame, attr("applyCameraWB"), Rule::Flag, global<P::applyCameraWB>(), 2 },
        { frame, attr("preserveHighlights"), Rule::Flag, global<P::preserveHighlights>(), 3 },
        { frame, attr("preserveHighlightsValue"), Rule::Int, global<P::preserveHighlightsValue>(), 4 },
        { frame, attr("startIndex"), Rule::Int, frames<&FramesModel::startIndex, &FramesModel::setStartIndex>(), 48 },
        { frame, attr("flipFlopDuration"), Rule::FlipFlop, global<P::flipFlopDuration>(), 44 },
        { frame, attr("timelineRangeStart"), Rule::Index, frames<&FramesModel::timelineRangeStart, &FramesModel::setTimelineRangeStart>(), 51 },
        { frame, attr("timelineRangeEnd"), Rule::Index, frames<&FramesModel::timelineRangeEnd, &FramesModel::setTimelineRangeEnd>(), 50 },
        { frame, attr("ramPreviewLoop"), Rule::Flag, frames<&FramesModel::loop, &FramesModel::setLoop>(), 49 },
        { frame, attr("pendulumOn"), Rule::Flag, frames<&FramesModel::pendulum, &FramesModel::setPendulum>(), 52 },
        { frame, attr("lightboxMode"), Rule::Int, window<&ProjectWindowSettings::lightboxMode>(), 54 },
        { frame, attr("lightboxColor"), Rule::Colour, window<&ProjectWindowSettings::lightboxColor>(), 55, true, 0, 0, QColor(Qt::white) },
        { path, attr("data"), Rule::Text, guides(&guideData) },
        { path, attr("pathViewportX"), Rule::Real, guides(&curvesGet<&Curves::pathViewportX>) },
        { path, attr("pathViewportY"), Rule::Real, guides(&curvesGet<&Curves::pathViewportY>) },
        { path, attr("smooth"), Rule::Int, guides(&curvesGet<&Curves::smoothValue>) },
        // Applied after the one in FrameSettings, so this one wins.
        { render, attr("crop"), Rule::Flag, global<P::crop>(), 1 },
        // Only older files carry it.
        { render, attr("bitrate"), Rule::Int, global<P::renderBitrate>(), 2, false },
        { render, attr("timecode"), Rule::Flag, global<P::renderTimecode>(), 3 },
        { render, attr("fps"), Rule::Real, timelineFps(), 11 },
        { render, attr("playerRangeStart"), Rule::Int, global<P::playerRangeStart>(), 4 },
        { render, attr("playerRangeEnd"), Rule::Int, global<P::playerRangeEnd>(), 5 },
        { render, attr("exportFramesInRangeOnly"), Rule::Flag, global<P::exportFramesInRangeOnly>(), 6 },
        { render, attr("exportPicFormat"), Rule::Int, global<P::exportPicFormat>(), 7 },
        { render, attr("exportVideoFileName"), Rule::RenderName, global<P::renderFileName>(), 10 },
        { render, attr("exportPath"), Rule::ExportPath, global<P::exportPath>(), 8 },
        { render, attr("translitOn"), Rule::Flag, global<P::translitOn>(), 9 },
        { info, attr("authorName"), Rule::Text, global<P::authorName>(), 1 },
        { info, attr("authorSurname"), Rule::Text, global<P::authorSurname>(), 2 },
        { info, attr("authorMiddleName"), Rule::Text, global<P::authorMiddleName>(), 3 },
        { info, attr("movieTitle"), Rule::Text, global<P::movieTitle>(), 4 },
        { info, attr("movieDirector"), Rule::Text, global<P::movieDirector>(), 5 },
        { info, attr("movieScene"), Rule::Text, global<P::movieScene>(), 6 },
        { info, attr("movieLayer"), Rule::Text, global<P::movieLayer>(), 7 },
    };
    // clang-format on
}

} // namespace

// Several rules share one form because they differ only in how a read value is checked, not in how
// it is written. The switch has no default label, so compilers that warn about unhandled enum
// values point here when a rule is added.
Form formOf(Rule rule)
{
    switch (rule) {
    case Rule::Int:
    // Index and FlipFlop limit the number after it is read; in the file both are ordinary
    // integers.
    case Rule::Index:
    case Rule::FlipFlop:
        return Form::Int;
    case Rule::Flag:
        return Form::Bool;
    case Rule::Real:
    case Rule::Clamp:
        return Form::Real;
    case Rule::Colour:
        return Form::Colour;
    // The text rules leave the switch and reach the final return, which also gives a defined
    // result for a value outside the enum.
    case Rule::Text:
    case Rule::FileName:
    case Rule::Prefix:
    case Rule::ExportPath:
    case Rule::RenderName:
        break;
    }
    return Form::Text;
}

// Tells whether the object behind an owner is present, so a caller can skip a row before using its
// access. The pointers convert to bool, and Guides is answered by the return after the switch.
bool ConstObjects::has(Owner owner) const
{
    switch (owner) {
    case Owner::Global:
        return global;
    case Owner::Frames:
        return frames;
    case Owner::Window:
        return window;
    case Owner::Guides:
        break;
    }
    return curves;
}

// Built on the first call; C++ makes the initialisation of a local static run once even with
// several threads. The rows keep their addresses for the rest of the run, which readingOrder
// relies on.
const std::vector<Attribute> &table()
{
    static const std::vector<Attribute> attributes = buildTable();
    return attributes;
}

// Groups the table by element on the first call and sorts each group by position. The result holds
// pointers to the rows of table(), not copies.
const std::vector<const Attribute *> &readingOrder(const QString &element)
{
    static const QHash<QString, std::vector<const Attribute *>> orders = [] {
        QHash<QString, std::vector<const Attribute *>> result;
        for (const Attribute &attribute : table()) {
            // Both conditions are needed for a usable row: a position says when to apply it, and a
            // setter makes applying possible. The reader can thus call access.set without testing
            // it for null.
            if (attribute.readOrder > 0 && attribute.access.set)
                result[attribute.element].push_back(&attribute);
        }
        // Positions within an element are distinct, so it does not matter that std::sort may swap
        // equal entries.
        for (auto &rows : result) {
            std::sort(rows.begin(), rows.end(),
                [](const Attribute *a, const Attribute *b) { return a->readOrder < b->readOrder; });
            // After sorting, the row at index i must have position i + 1. The background rows come
            // as 2, 1, 3 and pass as 1, 2, 3, while 1, 2, 2 or 1, 2, 4 would stop at index 2.
            // Q_ASSERT_X does nothing in builds with assertions off, so a numbering mistake shows
            // up in a debug build.
            for (size_t i = 0; i < rows.size(); ++i)
                Q_ASSERT_X(rows[i]->readOrder == int(i) + 1, "ProjectAttributes", "reading order has a gap");
        }
        return result;
    }();
    // Static because the function returns a reference, which must outlive the call. An unknown
    // element gets this empty list, and so does Path, whose rows have no setter.
    static const std::vector<const Attribute *> none;
    const auto it = orders.constFind(element);
    return it == orders.cend() ? none : *it;
}

// Every writable project property is set from a fresh object through its
// own setter, in the order of the property table. Internal values are the
// object's own business and the rest have no setter.
#define PA_RESET_COPY(name, S)                                                                                         \
    if constexpr (std::string_view(#name) != "cropAreaProportion")                                                     \
        global->S(defaults.name());
// The kinds that have a setter, matching the writable ones of PA_PROPERTY. PA_RESET_COPY leaves
// out cropAreaProportion by name, since resetProjectSettings has already set it; renaming that
// property means changing the string as well.
#define PA_RESET_Plain(name, S) PA_RESET_COPY(name, S)
#define PA_RESET_Differs(name, S) PA_RESET_COPY(name, S)
#define PA_RESET_Custom(name, S) PA_RESET_COPY(name, S)
#define PA_RESET_CustomGet(name, S) PA_RESET_COPY(name, S)
#define PA_RESET_DerivedRW(name, S) PA_RESET_COPY(name, S)
// These kinds expand to nothing, so a value derived from others follows from the setters of those
// others.
#define PA_RESET_Internal(name, S)
#define PA_RESET_ReadOnly(name, S)
#define PA_RESET_ReadOnlyGet(name, S)
#define PA_RESET_Derived(name, S)
// Expansion takes two steps: the scope picks a macro here, and for Project that macro picks one by
// kind. App and Session end in the empty macros, which keeps those values through a reset.
#define PA_RESET_SCOPE_Project(name, S, Kind) PA_RESET_##Kind(name, S)
#define PA_RESET_SCOPE_App(name, S, Kind)
#define PA_RESET_SCOPE_Session(name, S, Kind)
#define PA_RESET(T, name, S, N, Sig, Def, Kind, Chg, Sc) PA_RESET_SCOPE_##Sc(name, S, Kind)

// Goes through the setters instead of assigning a whole object, so whatever a setter does besides
// storing also happens during a reset. A null pointer makes the call a no-op. Values held by the
// frames model, the curves and the window settings are not touched.
void resetProjectSettings(WebcamGlobal *global)
{
    if (!global)
        return;
    const WebcamGlobal defaults;
    // The proportion first: with a proportion set, each crop side would
    // re-derive the other.
    global->setCropAreaProportion(defaults.cropAreaProportion());
    // Becomes one setter call per writable project property, in the order of WG_PROPERTIES. If a
    // setter also changes another property, that one ends at its default only when its own call
    // comes later, so moving rows in that table can change the result.
    WG_PROPERTIES(PA_RESET)
    // The map has no setter of its own among the properties.
    global->setPostProcessSettings(defaults.postProcessSettings());
}

} // namespace ProjectAttributes
