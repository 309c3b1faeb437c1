#pragma once

// The settings attributes of the project file, in one table that the writer,
// the reader and the project reset share: where each attribute sits, its
// form in the file, how a read value is checked, whether the project reset
// returns it to its default, and the typed calls that reach the value.
//
// The elements keyed by a map (AnimationSettings, Filters) have no fixed
// attributes and are handled by the reader and the writer themselves; so is
// the reading of Path, whose attributes depend on each other.

#include "projectfile.h"
#include "state/webcamglobal.h"

#include <QString>
#include <QVariant>

#include <vector>

class Curves;
class FramesModel;

namespace ProjectAttributes {

// How the text in the file is written.
enum class Form { Int, Bool, Real, Colour, Text };

// How a read value is checked before it is applied. Unless a row names a
// fallback, a value that is missing or malformed keeps the current one.
enum class Rule {
    Int,
    Index, // a frame index: never below 0 nor beyond the frames the model can number
    Flag,
    Real,
    Clamp, // a real limited to [low, high]
    Text,
    FileName, // a text that must stay a plain file name
    Colour, // a colour name; empty or invalid gives the row's fallback
    Prefix, // the frame-name prefix: cleaned as the save cleans it
    FlipFlop, // milliseconds; outside the flip-flop range gives 1000
    ExportPath, // a folder kept only while it exists
    RenderName, // simplified; a bare file name; empty gives "videotest"
};

Form formOf(Rule rule);

// Which object holds the value.
enum class Owner { Global, Frames, Window, Guides };

// The objects of one project; a missing one is skipped by every walk.
struct Objects
{
    WebcamGlobal *global = nullptr;
    FramesModel *frames = nullptr;
    Curves *curves = nullptr;
    ProjectWindowSettings *window = nullptr;
};

struct ConstObjects
{
    ConstObjects(const WebcamGlobal *global, const FramesModel *frames, const Curves *curves,
        const ProjectWindowSettings *window)
        : global(global)
        , frames(frames)
        , curves(curves)
        , window(window)
    { }
    ConstObjects(const Objects &objects)
        : ConstObjects(objects.global, objects.frames, objects.curves, objects.window)
    { }
    bool has(Owner owner) const;

    const WebcamGlobal *global;
    const FramesModel *frames;
    const Curves *curves;
    const ProjectWindowSettings *window;
};

// The typed getter and setter of one value, behind plain function pointers.
struct Access
{
    Owner owner;
    // Invalid when the owner is missing.
    QVariant (*get)(const ConstObjects &objects);
    // Null where the element's own step reads the attribute.
    void (*set)(const Objects &objects, const QVariant &value);
    // What resetProjectSettings does with a value of the shared state
    // (Project: back to the default); the other owners reset their own.
    WebcamGlobal::Scope scope;
};

struct Attribute
{
    QString element;
    QString name;
    Rule rule;
    Access access;
    // Position in the element's applying order, from 1; 0 where the element's
    // own step reads it. Where setters couple values this order decides.
    int readOrder = 0;
    bool written = true;
    double low = 0; // Rule::Clamp
    double high = 0;
    // A missing attribute reads as this, not as the current value.
    QVariant fallback = {};
    // The current value a missing attribute keeps, where not the target's own.
    QVariant (*currentDefault)(const ConstObjects &objects) = nullptr;

    Form form() const { return formOf(rule); }
};

// Every attribute, in the order a save writes them.
const std::vector<Attribute> &table();
// The attributes of one element that the reader applies, in applying order.
const std::vector<const Attribute *> &readingOrder(const QString &element);

// Returns every project value of the shared state to the default of a freshly
// built object and leaves application and session values alone.
void resetProjectSettings(WebcamGlobal *global);

} // namespace ProjectAttributes
