// The start-up benchmark's reference: a minimal Qt Quick program that shows
// one rectangle, prints the steady-clock moment of its first drawn frame and
// leaves, as the program does under ZV_EXIT_AFTER_FIRST_FRAME.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include <chrono>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { anchors.fill: parent; color: \"steelblue\" }", QUrl());
    auto *rectangle = qobject_cast<QQuickItem *>(component.create());
    if (!rectangle) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    rectangle->setParent(&view);
    rectangle->setParentItem(view.contentItem());
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("first frame at %lld ns\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
            std::fflush(stdout);
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    // Maximized over the screen as the program's main window, also where no
    // window manager sizes it.
    view.setGeometry(view.screen()->availableGeometry());
    view.setWindowStates(Qt::WindowMaximized);
    view.show();
    return app.exec();
}
