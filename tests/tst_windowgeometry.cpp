/*
 * Checks how WindowGeometry writes a window's place to QSettings and brings it back. The
 * round-trip tests track and save one window, check the stored keys, then restore into a second
 * window through a fresh WindowGeometry, as a new start of the program would. The others write the
 * keys by hand or leave the store empty, to reach cases that need no earlier window. The fitting
 * itself is also tested alone on fixed rectangles, so those rows do not depend on the screen the
 * tests run on.
 */
#include "shell/windowgeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class tst_WindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void normalGeometrySurvivesARestart();
    void maximizedWindowReopensMaximizedAndKeepsItsNormalGeometry();
    void firstStartHasNothingToRestore();
    void geometryOffEveryScreenIsNotRestored();
    void aPlaceIsFittedIntoTheAvailableArea_data();
    void aPlaceIsFittedIntoTheAvailableArea();
    void aWindowFromALargerScreenComesBackInsideTheSmallerOne_data();
    void aWindowFromALargerScreenComesBackInsideTheSmallerOne();

private:
    // Shared by the whole run and removed with the test object. Each test opens a differently
    // named INI file in it, so keys written by one are not found by another.
    QTemporaryDir m_dir;
};

void tst_WindowGeometry::normalGeometrySurvivesARestart()
{
    QSettings store(m_dir.filePath("normal.ini"), QSettings::IniFormat);
    {
        // The scope destroys the first window and its WindowGeometry before the second pair is
        // made, so only the store carries the place over.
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
        // The constructor's two arguments become the settings group and the key of the flag, here
        // preview/maximize instead of mainwindow/maximized.
        WindowGeometry geometry("preview", "maximize");
        window.setGeometry(10, 20, 300, 200);
        window.show();
        geometry.track(&window);
        WindowGeometry::maximizeOn(&window, 0);
        // This call sees the window after maximizeOn. The rectangle tracked before must survive
        // it: the store has to hold 10,20 300x200, not the maximized size.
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
    // Only the rectangle is stored, without a screen name or number, so the refusal has to come
    // from the place itself.
    store.setValue("mainwindow/geometry", QRect(50000, 50000, 640, 480));
    QWindow window;
    WindowGeometry geometry("mainwindow", "maximized");
    QVERIFY(!geometry.restore(store, &window));
}

void tst_WindowGeometry::aPlaceIsFittedIntoTheAvailableArea_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");
    const QRect small(0, 0, 1024, 600);
    QTest::newRow("larger screen's maximized place") << QRect(0, 0, 1920, 1080) << small << small;
    QTest::newRow("fits already") << QRect(10, 20, 800, 500) << small << QRect(10, 20, 800, 500);
    // The size is kept and the place moves back: 1024 - 800 gives x 224, and 600 - 500 gives y
    // 100.
    QTest::newRow("right and bottom edges off") << QRect(900, 400, 800, 500) << small << QRect(224, 100, 800, 500);
    QTest::newRow("left and top edges off") << QRect(-50, -30, 800, 500) << small << QRect(0, 0, 800, 500);
    // Each axis is fitted by itself: 1500 is cut to 1024 and starts at 0, while y 50 and height
    // 400 stay, as they end at 450 of 600.
    QTest::newRow("wider only") << QRect(300, 50, 1500, 400) << small << QRect(0, 50, 1024, 400);
    // The area starts at 1920,32, so a fit reckoned from 0,0 would fail here.
    QTest::newRow("under a top panel of a second screen")
        << QRect(1920, 0, 1920, 1080) << QRect(1920, 32, 1024, 568) << QRect(1920, 32, 1024, 568);
}

void tst_WindowGeometry::aPlaceIsFittedIntoTheAvailableArea()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    QCOMPARE(WindowGeometry::fittedInto(rect, area), fitted);
}

void tst_WindowGeometry::aWindowFromALargerScreenComesBackInsideTheSmallerOne_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("maximized") << true;
    QTest::newRow("normal") << false;
}

// The place was saved on a screen larger than any this machine has now.
void tst_WindowGeometry::aWindowFromALargerScreenComesBackInsideTheSmallerOne()
{
    QFETCH(bool, maximized);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The same top left corner with twice the size: an 800x600 area gives 1600x1200. The place
    // still overlaps the screen, so restore has to succeed and shrink it.
    const QRect larger(area.topLeft(), area.size() * 2);
    QSettings store(m_dir.filePath(QStringLiteral("larger%1.ini").arg(maximized)), QSettings::IniFormat);
    store.setValue("mainwindow/geometry", larger);
    store.setValue("mainwindow/maximized", maximized);
    store.setValue("mainwindow/screenName", "a screen that is gone");

    QWindow window;
    WindowGeometry geometry("mainwindow", "maximized");
    QVERIFY(geometry.restore(store, &window));
    QVERIFY2(area.contains(window.geometry()),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())));
    // The normal place kept for leaving the maximized state is the fitted one too.
    geometry.save(store, &window);
    QVERIFY2(area.contains(store.value("mainwindow/geometry").toRect()),
        qPrintable(describe(store.value("mainwindow/geometry").toRect()) + " in " + describe(area)));
}

QTEST_MAIN(tst_WindowGeometry)
#include "tst_windowgeometry.moc"
