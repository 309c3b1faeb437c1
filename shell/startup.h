#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

class QCoreApplication;
class QTranslator;

namespace Startup {

// ":/images/dravik/splash_<step>.png" for a DPI step.
QString splashPath(int dpiStep);
// The splash picture of a DPI step with its line under the name, "stop-motion
// animation", in the interface's language.
QImage splashImage(int dpiStep);

// One translation context per QML file or class that carries user texts, in
// installation order.
const QStringList &translationContexts();

// Installs one translator per context (an empty one when its file does not
// load). The translators live as long as the application.
QList<QTranslator *> installTranslators(QCoreApplication *app, const QString &localeName);

// The folders of the program's own QML modules: beside the program in a build
// folder, under <libdir>/zorvanedravik/qml when installed.
QStringList qmlImportFolders(const QString &programFolder);

// Registers the native QML types and the metatypes of paths and polygons.
void registerQmlTypes();

} // namespace Startup
