#pragma once

// Reads a project file into the program: the parse and the version check,
// which change nothing, then the settings, applied to the shared state
// object, the frames model's timeline settings, the guide drawing and the
// main window's own values. The frames themselves are handed on one
// element at a time (ProjectFile::frameRecordAt).

#include "projectfile.h"

#include <QString>
#include <QStringList>

class Curves;
class FramesModel;
class WebcamGlobal;

namespace ProjectReader {

struct Opened
{
    int result = 0; // Nl::OpenFileEvents: FileIsOk, FileXMLunparseble, NotZorvaneFile or LegacyFile
    QString message; // for the user when the result is not FileIsOk
    bool unreadable = false; // the file could not be opened at all
    QString logLine;
    ProjectFile::Document document;
};
// Parses the file (read-only) and checks its root and version.
Opened open(const QString &path);

// Applies every settings element in the reading order. Values missing from
// the file, malformed or out of range leave the current value (what the
// project reset left), except where the file format names a constant.
// window holds the main window's current values and receives the read
// ones. Returns the warnings to post (an export folder that is gone). A
// null object is left out.
QStringList applySettings(const ProjectFile::Document &document, WebcamGlobal *global, FramesModel *framesModel,
    Curves *curves, ProjectWindowSettings &window);

// The value given to the guides' smooth setter so that it stores the value
// of the file, although the setter scales by the interface scale.
int unscaledSmoothValue(int stored, double interfaceScale);

} // namespace ProjectReader
