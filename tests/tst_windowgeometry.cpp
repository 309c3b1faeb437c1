#include "shell/windowgeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

class tst_WindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void normalGeometrySurvivesARestart();
    void maximizedWindowReopensMaximizedAndKeepsItsNormalGeometry();
    void firstStartHasNothingToRestore();
    void geometryOffEveryScreenIsNotRestored();

private:
    QTemporaryDir m_dir;
};

void tst_WindowGeometry::normalGeometrySurvivesARestart()
{
    QSettings store(m_dir.filePath("normal.ini"), QSettings::IniFormat);
    {
        QWindow window;
        WindowGeometry geometry("mainwindow", "maximized");
        window.setGeometry(40, 50, 640, 480);
        window.show();
        geometry.track(&window);
        geometry.save(store, &window);
    }
    QCOMPARE(store.value("mainwindow/geometry").toRect(), QRect(40, 50, 640, 480));
    QCOMPARE(store.value("mainwindow/maximized").toBool(), false);
    QCOMPARE(store.value("mainwindow/screenNumber").toInt(), 0);

    QWindow window;
    WindowGeometry geometry("mainwindow", "maximized");
    QVERIFY(geometry.restore(store, &window));
    QCOMPARE(window.geometry(), QRect(40, 50, 640, 480));
    QCOMPARE(window.windowStates(), Qt::WindowNoState);
}

void tst_WindowGeometry::maximizedWindowReopensMaximizedAndKeepsItsNormalGeometry()
{
    QSettings store(m_dir.filePath("max.ini"), QSettings::IniFormat);
    {
        QWindow window;
        WindowGeometry geometry("preview", "maximize");
        window.setGeometry(10, 20, 300, 200);
        window.show();
        geometry.track(&window);
        WindowGeometry::maximizeOn(&window, 0);
        geometry.track(&window);
        geometry.save(store, &window);
    }
    QCOMPARE(store.value("preview/maximize").toBool(), true);
    QCOMPARE(store.value("preview/geometry").toRect(), QRect(10, 20, 300, 200));

    QWindow window;
    WindowGeometry geometry("preview", "maximize");
    QVERIFY(geometry.restore(store, &window));
    QVERIFY(window.windowStates().testFlag(Qt::WindowMaximized));
}

void tst_WindowGeometry::firstStartHasNothingToRestore()
{
    QSettings store(m_dir.filePath("empty.ini"), QSettings::IniFormat);
    QWindow window;
    WindowGeometry geometry("mainwindow", "maximized");
    QVERIFY(!geometry.restore(store, &window));
}

void tst_WindowGeometry::geometryOffEveryScreenIsNotRestored()
{
    QSettings store(m_dir.filePath("off.ini"), QSettings::IniFormat);
    store.setValue("mainwindow/geometry", QRect(50000, 50000, 640, 480));
    QWindow window;
    WindowGeometry geometry("mainwindow", "maximized");
    QVERIFY(!geometry.restore(store, &window));
}

QTEST_MAIN(tst_WindowGeometry)
#include "tst_windowgeometry.moc"
