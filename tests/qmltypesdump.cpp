// Writes a qmldir and a .qmltypes description of each QML module that the
// program registers from C++ (and of the device-list plug-in), so that qmllint
// checks the QML that uses them.
#include "base/nl.h"
#include "capture/webcamwindow.h"
#include "interface/aslider.h"
#include "interface/cursorshapearea.h"
#include "interface/cyclobar.h"
#include "interface/pathrenderer.h"
#include "interface/progress.h"
#include "interface/qmlvideo.h"
#include "interface/qnumimput.h"
#include "interface/wheelarea.h"
#include "plugins/osspecific/deskhookplugin.h"
#include "preview/bufferplayer.h"
#include "preview/histogram.h"
#include "preview/rampreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QTextStream>

namespace {

// One QML type with the module that exports it. The meta-object is enough to describe the type, so
// no instance is ever created.
struct Registered
{
    // Serves as folder name, module name and exported type name alike.
    const char *module;
    const QMetaObject *meta;
};

// Escapes nothing, which suits the identifiers and C++ type names passed in.
QString quoted(const QByteArray &text)
{
    return QLatin1Char('"') + QString::fromLatin1(text) + QLatin1Char('"');
}

// Writes one Signal or Method block, as the caller names it in `kind`. A return type is written
// for methods and slots that return something; leaving it out stands for void.
void writeMethod(QTextStream &out, const QMetaMethod &method, const char *kind)
{
    out << "        " << kind << " {\n            name: " << quoted(method.name()) << "\n";
    if (method.methodType() == QMetaMethod::Method || method.methodType() == QMetaMethod::Slot) {
        if (QByteArray(method.typeName()) != "void")
            out << "            type: " << quoted(method.typeName()) << "\n";
    }
    const QList<QByteArray> names = method.parameterNames();
    const QList<QByteArray> types = method.parameterTypes();
    // value() gives an empty name, not an out-of-range access, should a parameter have none.
    for (qsizetype i = 0; i < types.size(); ++i)
        out << "            Parameter { name: " << quoted(names.value(i)) << "; type: " << quoted(types[i]) << " }\n";
    out << "        }\n";
}

// Writes the two files of one module into `root`/<module>/, replacing earlier ones. A file that
// cannot be opened ends the program, so a build step does not go on with half a set.
void writeModule(const QString &root, const Registered &type)
{
    const QMetaObject *meta = type.meta;
    const QString module = QString::fromLatin1(type.module);
    QDir().mkpath(root + QLatin1Char('/') + module);
    QFile qmldir(root + QLatin1Char('/') + module + QStringLiteral("/qmldir"));
    if (!qmldir.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(qmldir.fileName()));
    // The temporary stream flushes at the end of this statement. The typeinfo line has to match
    // the name of the file written next.
    QTextStream(&qmldir) << "module " << module << "\ntypeinfo plugin.qmltypes\ndepends QtQuick\n";

    QFile types(root + QLatin1Char('/') + module + QStringLiteral("/plugin.qmltypes"));
    if (!types.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(types.fileName()));
    QTextStream out(&types);
    out << "import QtQuick.tooling 1.2\n\nModule {\n    Component {\n";
    out << "        name: " << quoted(meta->className()) << "\n        accessSemantics: \"reference\"\n";
    // Inherited members are not written below; the prototype name is what leads qmllint to them.
    // superClass() is null for a meta-object without a base, so each registered type needs one.
    out << "        prototype: " << quoted(meta->superClass()->className()) << "\n";
    out << "        exports: [\"" << module << '/' << module << " 1.0\"]\n";
    // The revision packs the major version into the high byte: 1.0 is 1 * 256 + 0, in step with
    // the export above.
    out << "        exportMetaObjectRevisions: [256]\n";
    // The count includes inherited entries and the offset is the first of the type's own, so
    // starting there leaves the base classes out. The property and method loops do the same.
    for (int i = meta->enumeratorOffset(); i < meta->enumeratorCount(); ++i) {
        const QMetaEnum e = meta->enumerator(i);
        out << "        Enum {\n            name: " << quoted(e.name()) << "\n            values: [";
        for (int k = 0; k < e.keyCount(); ++k)
            out << (k ? ", " : "") << quoted(e.key(k));
        out << "]\n        }\n";
    }
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        out << "        Property { name: " << quoted(p.name()) << "; type: " << quoted(p.typeName());
        if (!p.isWritable())
            out << "; isReadonly: true";
        if (p.hasNotifySignal())
            out << "; notify: " << quoted(p.notifySignal().name());
        // Numbered within the type: with an offset of 5, property 5 is written as index 0.
        out << "; index: " << (i - meta->propertyOffset()) << " }\n";
    }
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // Private slots and invokables stay out of the description.
        if (m.access() == QMetaMethod::Private)
            continue;
        writeMethod(out, m, m.methodType() == QMetaMethod::Signal ? "Signal" : "Method");
    }
    out << "    }\n";
    // Painter paths and point lists pass through QML as opaque values; qmllint
    // knows no such type unless the module names it.
    QStringList valueTypes;
    // A second pass, because these entries are siblings of the type's Component, which is closed
    // by now. It looks at property types only, and a type used by two properties is listed once.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).typeName());
        if ((name == QLatin1String("QPainterPath") || name == QLatin1String("QPolygonF")) && !valueTypes.contains(name))
            valueTypes.append(name);
    }
    for (const QString &name : std::as_const(valueTypes))
        out << "    Component { name: " << quoted(name.toLatin1()) << "; accessSemantics: \"value\" }\n";
    // `out` is declared after `types` and so destroyed first, which flushes the text while the
    // file is still open.
    out << "}\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // argv[0] is the program, so 2 means exactly one argument. The folder need not exist, since
    // mkpath() makes the missing parents too.
    if (argc != 2)
        qFatal("usage: qmltypesdump <output folder>");
    // The order does not matter, but the names must differ: two entries with one module name would
    // write to the same folder, and the later would replace the earlier. A type missing here gets
    // no description.
    const Registered registered[] = {
        { "Progress", &Progress::staticMetaObject },
        { "Aslider", &ASlider::staticMetaObject },
        { "QNumImput", &QNumImput::staticMetaObject },
        { "CycloBarC", &CycloBar::staticMetaObject },
        { "CursorShapeArea", &CursorShapeArea::staticMetaObject },
        { "WheelArea", &WheelArea::staticMetaObject },
        { "Nl", &Nl::staticMetaObject },
        { "WebCamera", &WebCamWindow::staticMetaObject },
        { "Histogram", &Histogram::staticMetaObject },
        { "CRamPreview", &RamPreview::staticMetaObject },
        { "PathRenderer", &PathRenderer::staticMetaObject },
        { "BufferPlayer", &BufferPlayer::staticMetaObject },
        { "QmlVideo", &QmlVideo::staticMetaObject },
        { "OsSpecific", &DeskhookPlugin::staticMetaObject },
    };
    for (const Registered &type : registered)
        writeModule(QString::fromLocal8Bit(argv[1]), type);
    return 0;
}
