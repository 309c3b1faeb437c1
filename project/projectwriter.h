#pragma once

// Writes the project file: every project setting, the guide drawing and one
// element per frame, from a snapshot taken on the GUI thread.

#include "frameitem.h"
#include "projectfile.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

class Curves;
class FramesModel;
class QIODevice;
class WebcamGlobal;

// Everything a save writes, as plain values.
struct ProjectSnapshot
{
    // Element name to its attributes: attribute name to value. A value that
    // is absent is not written.
    QHash<QString, QVariantMap> settings;
    QList<FrameItem> frames;

    // Reads the shared state object, the frames model's timeline settings
    // and frames, and the guide drawing, through the attribute table.
    static ProjectSnapshot capture(const WebcamGlobal *global, const FramesModel *framesModel, const Curves *curves,
        const ProjectWindowSettings &window);
};

namespace ProjectWriter {

// The file text: UTF-8, no declaration, 4 spaces per level, every element
// self-closing. Returns false when the device refused a write.
bool write(const ProjectSnapshot &snapshot, QIODevice *device);
QByteArray toByteArray(const ProjectSnapshot &snapshot);

// Replaces the file at path only once the whole new text is on disk: on any
// failure the previous file stays as it was and errorText says why.
bool save(const ProjectSnapshot &snapshot, const QString &path, QString *errorText = nullptr);

} // namespace ProjectWriter
