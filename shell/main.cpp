#include "base/globals.h"
#include "base/nl.h"
#include "base/rawimagehandler.h"
#include "base/settingsstore.h"
#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QLocale>
#include <QPixmap>
#include <QSettings>
#include <QSplashScreen>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

// For the start-up benchmark: prints the steady-clock moment of the main
// window's first drawn frame and leaves. The frame may be swapped on the
// render thread, so the moment is taken there.
void exitAfterFirstFrame(QQuickWindow *window)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("first frame at %lld ns\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
            std::fflush(stdout);
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    QCoreApplication::setOrganizationName(organizationName);
    QCoreApplication::setApplicationName(settingsApplicationName);

    QString localeName;
    {
        QSettings settings(organizationName, settingsApplicationName);
        localeName = SettingsStore::chooseLocaleName(QLocale::system().name(), settings.value(LanguageLocaleKey));
    }
    // Dates and numbers that the interface formats follow its language, not
    // the system's.
    QLocale::setDefault(QLocale(localeName));

    createSharedNotifyers();
    RawImageHandler::registerFormats();
    Startup::registerQmlTypes();

    // Before the splash, which carries a translated line.
    Startup::installTranslators(&app, localeName);

    QSplashScreen splash(QPixmap::fromImage(Startup::splashImage(Nl::dpiBucket())), Qt::WindowStaysOnTopHint);
    splash.show();
    app.processEvents();

    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath());
    app.processEvents();

    int result = 0;
    {
        MainWindow window(nullptr, QCoreApplication::arguments());
        if (qEnvironmentVariableIsSet("ZV_EXIT_AFTER_FIRST_FRAME"))
            exitAfterFirstFrame(&window);
        window.show();
        splash.raise(); // stays above the main window also without a window manager
        QTimer::singleShot(1500, &splash, &QWidget::close);
        result = app.exec();
    }
    destroySharedNotifyers();
    return result;
}
