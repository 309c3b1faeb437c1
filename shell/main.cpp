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

    createSharedNotifyers();
    RawImageHandler::registerFormats();
    Startup::registerQmlTypes();

    QSplashScreen splash(QPixmap::fromImage(QImage(Startup::splashPath(Nl::dpiBucket()))), Qt::WindowStaysOnTopHint);
    splash.show();
    app.processEvents();

    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath());
    app.processEvents();

    Startup::installTranslators(&app, localeName);

    int result = 0;
    {
        MainWindow window(nullptr, QCoreApplication::arguments());
        window.show();
        splash.raise(); // stays above the main window also without a window manager
        QTimer::singleShot(1500, &splash, &QWidget::close);
        result = app.exec();
    }
    destroySharedNotifyers();
    return result;
}
