#pragma once

// Helpers of the benchmarks that drive the shown main window under a display.

#include "base/globals.h"
#include "base/nl.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace benchwindow {

inline const char *const screenSize = "-screen 0 1280x800x24";

// Starts this program again under a virtual display; returns only on failure.
inline void restartUnderXvfb(int argc, char **argv)
{
    std::vector<char *> args { const_cast<char *>("xvfb-run"), const_cast<char *>("-a"), const_cast<char *>("-s"),
        const_cast<char *>(screenSize) };
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    std::fflush(stdout);
    execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
}

// False when there is no display to show the window on; the program has then
// tried to start itself again under a virtual one, and says why it did not.
inline bool haveDisplay(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    restartUnderXvfb(argc, argv);
    std::printf("Goal not checked: no display, and xvfb-run (package xvfb) did not start\n");
    return false;
}

// What the program sets up before its scene loads, once the application exists.
inline void prepareScene()
{
    // The scene imports the device-list module, which sits in the build folder.
    if (qEnvironmentVariableIsEmpty("QML_IMPORT_PATH"))
        qputenv("QML_IMPORT_PATH", QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toLocal8Bit());
    createSharedNotifyers();
    Startup::registerQmlTypes();
}

// Runs the event loop as the program does, without waking it up more often.
inline void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline bool waitFor(const std::function<bool()> &condition, int timeoutMs, int pollMs = 20)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        spin(pollMs);
    }
    return true;
}

// By object name through the visual tree, where loaders and repeaters put
// their items, then through the object tree.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return root->findChild<QQuickItem *>(name);
}

inline QVariant evaluate(MainWindow &window, const QString &expression)
{
    QQmlExpression run(QQmlEngine::contextForObject(window.rootObject()), window.rootObject(), expression);
    const QVariant value = run.evaluate();
    if (run.hasError())
        std::fprintf(stderr, "%s\n", qPrintable(run.error().toString()));
    return value;
}

// A new project saved as projectFile, made through the main menu as a user does.
inline bool createProject(MainWindow &window, const QString &projectFile)
{
    MainWindow::ProjectDialogs dialogs;
    dialogs.saveFile = [projectFile](const QString &, const QString &, const QString &) { return projectFile; };
    dialogs.critical = [](const QString &title, const QString &text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    };
    window.setProjectDialogs(dialogs);
    const int entry
        = evaluate(window, QStringLiteral("mainMenu.contents.findIndex(e => e.text === \"Create New Project\")"))
              .toInt();
    if (entry < 0)
        return false;
    evaluate(window, QStringLiteral("mainMenu.run(%1)").arg(entry));
    return waitFor([&window] { return window.projectLoaded(); }, 10000)
        && waitFor([&window] { return window.currentThreadOperation() == int(Nl::ONoOperation); }, 10000);
}

} // namespace benchwindow
