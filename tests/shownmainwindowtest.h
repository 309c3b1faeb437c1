#pragma once

#include "base/globals.h"
#include "base/settingsstore.h"
#include "capture/framesource.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

// The first shown item under root (itself included) that matches.
inline QQuickItem *findShown(QQuickItem *root, const std::function<bool(QQuickItem *)> &match)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (match(root))
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findShown(child, match))
            return found;
    }
    return nullptr;
}

// A shown kit button by its text.
inline QQuickItem *buttonWithText(QQuickItem *root, const QString &text)
{
    return findShown(root, [&text](QQuickItem *item) {
        return item->inherits("QQuickRectangle") && item->metaObject()->indexOfSignal("buttonClick()") >= 0
            && item->property("text").toString() == text;
    });
}

// Tests that click through the program's own shown main window. The project
// dialogs answer with m_nextFile, which each answer clears.
class ShownMainWindowTest : public QObject
{
protected:
    // Once per process, before the first window.
    // Points the camera at the live test source (unless the environment
    // names one) and tells whether GStreamer's test source can run here.
    static bool prepareLiveTestCamera(const char *fallback)
    {
        OpenCvFrameSource::setModuleFolders({ QStringLiteral(ZV_CAPTURE_MODULE_DIR) });
        if (qEnvironmentVariableIsEmpty(testCameraVariable))
            qputenv(testCameraVariable, fallback);
        auto source = OpenCvFrameSource::livePacedTestPicture(64, 48, 30);
        const bool ok = source->open();
        source->release();
        return ok;
    }

    void prepareProcess()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("QML_IMPORT_PATH"))
            qputenv(
                "QML_IMPORT_PATH", QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toLocal8Bit());
        Startup::registerQmlTypes();
        createSharedNotifyers();
    }

    // freshSettings false starts the program again over what the last window left.
    void openWindow(bool freshSettings = true)
    {
        if (freshSettings)
            SettingsStore().clearSettings();
        m_window = std::make_unique<MainWindow>(nullptr, QStringList { "ZorvaneDravik" });
        m_root = m_window->rootObject();
        QVERIFY2(m_root, "the scene did not load");
        m_window->resize(1280, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        MainWindow::ProjectDialogs dialogs;
        const auto answer = [this] { return std::exchange(m_nextFile, {}); };
        dialogs.openFile = [answer](int, const QString &, const QString &) { return answer(); };
        dialogs.saveFile = [answer](const QString &, const QString &, const QString &) { return answer(); };
        dialogs.critical = [](const QString &, const QString &) {};
        m_window->setProjectDialogs(dialogs);
    }

    void closeWindow()
    {
        m_root = nullptr;
        m_window.reset();
    }

    QVariant evaluate(const QString &expression)
    {
        QQmlExpression run(QQmlEngine::contextForObject(m_root), m_root, expression);
        const QVariant value = run.evaluate();
        if (run.hasError())
            qWarning() << run.error().toString();
        return value;
    }

    // Runs the main menu's entry of that text.
    void menu(const QString &entry)
    {
        const QString find = QStringLiteral("mainMenu.contents.findIndex(e => e.text === \"%1\")").arg(entry);
        const int index = evaluate(find).toInt();
        QVERIFY2(index >= 0, qPrintable(entry));
        evaluate(QStringLiteral("mainMenu.run(%1)").arg(index));
    }

    // Draws one more frame of the window: what the scene had pending until
    // now (polish, a list's layout, a step of an animation) has run then.
    bool nextFrame(int timeoutMs = 30000)
    {
        QSignalSpy drawn(m_window.get(), &QQuickWindow::frameSwapped);
        m_window->update();
        return drawn.wait(timeoutMs);
    }

    // Where the item's centre stays over a drawn frame, inside the window:
    // panes slide, dialogs load and lists scroll. (-1, -1) if it does not
    // come to rest.
    QPoint restingCentre(QQuickItem *target, int timeoutMs = 30000)
    {
        QPoint last(-1, -1);
        const bool rests = QTest::qWaitFor(
            [&] {
                if (!nextFrame(timeoutMs))
                    return false;
                const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
                const bool still = centre == last;
                last = centre;
                return still && QRect(QPoint(), m_window->size()).contains(centre);
            },
            timeoutMs);
        return rests ? last : QPoint(-1, -1);
    }

    // The page the dialog host shows, once it has loaded whole.
    QQuickItem *dialogPage()
    {
        QQuickItem *host = m_root->findChild<QQuickItem *>(QStringLiteral("dialogHost"));
        return host ? host->property("page").value<QQuickItem *>() : nullptr;
    }

    QQuickItem *item(const QString &name)
    {
        auto *found = m_root->findChild<QQuickItem *>(name);
        if (!found)
            qWarning() << "no item" << name;
        return found;
    }

    // The shown item of that object name, under the given one or the root.
    QQuickItem *shownItem(const QString &name, QQuickItem *under = nullptr)
    {
        return findShown(under ? under : m_root, [&name](QQuickItem *item) { return item->objectName() == name; });
    }

    // Clicks the item as a user does: shown, active and at rest in the window.
    void click(QQuickItem *target, Qt::KeyboardModifiers modifiers = {})
    {
        QVERIFY(target);
        QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
        const QVariant active = target->property("active");
        QVERIFY2(!active.isValid() || active.toBool(), qPrintable(target->objectName()));
        const QPoint at = restingCentre(target);
        QVERIFY2(at != QPoint(-1, -1), qPrintable(target->objectName() + " does not come to rest inside the window"));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, modifiers, at);
    }

    // Disconnects the live camera, if connected, and waits for its thread to end.
    void disconnectCamera()
    {
        WebcamGlobal *global = m_window->webcamGlobal();
        if (!global->connected())
            return;
        emit global->capturingDeviceDisconnect();
        QTRY_VERIFY_WITH_TIMEOUT(!evaluate("capturingDeviceObject.threadIsRunning").toBool(), 30000);
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_config;
    std::unique_ptr<MainWindow> m_window;
    QQuickItem *m_root = nullptr;
    QString m_nextFile;
};

// A click that fails ends the step: what follows would only click elsewhere.
#define CLICK(...)                                                                                                     \
    do {                                                                                                               \
        click(__VA_ARGS__);                                                                                            \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)
