/*
 * Records a window's normal rectangle while it is moved and sized, stores it with the maximized
 * flag and the screen, and later puts the window back. A normal rectangle finds its screen by
 * overlap, whereas a maximized window finds it by the stored name or number. On restoring, the
 * rectangle is applied and remembered before maximizing, so the next save still has a normal size
 * to write.
 */
#include "windowgeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace {

QScreen *findScreen(int number, const QString &name)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (!name.isEmpty() && screen->name() == name)
            return screen;
    }
    // The stored screen is gone (a monitor unplugged): its number may now name another one.
    if (!name.isEmpty())
        return QGuiApplication::primaryScreen();
    // Reached only when no name was stored; the number comes from the settings, so it is checked
    // against the current list.
    if (number >= 0 && number < screens.size())
        return screens.at(number);
    return QGuiApplication::primaryScreen();
}

// The screen that shows most of rect, or none when rect is on no screen.
QScreen *screenUnder(const QRect &rect)
{
    QScreen *best = nullptr;
    qint64 bestArea = 0;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        const QRect common = screen->availableGeometry().intersected(rect);
        // For a window 1000x500 at x 1500 across two side-by-side screens 1920 wide, the shares
        // are 420x500 and 580x500, so the second wins. A screen it does not touch gives area 0,
        // which never beats the starting 0.
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

} // namespace

WindowGeometry::WindowGeometry(QString name, QString maximizedKey)
    : m_name(std::move(name))
    , m_maximizedKey(std::move(maximizedKey))
{ }

void WindowGeometry::track(const QWindow *window)
{
    // Hidden windows are skipped too, which is why restore() records its rectangle itself.
    if (window->windowStates() == Qt::WindowNoState && window->isVisible())
        m_normalGeometry = window->geometry();
}

void WindowGeometry::save(QSettings &settings, const QWindow *window) const
{
    const bool maximized = window->windowStates().testFlag(Qt::WindowMaximized);
    QRect normal = m_normalGeometry;
    // A maximized window with no known normal rectangle stores an invalid one; restore() then
    // relies on the maximized flag alone.
    if (!normal.isValid() && !maximized)
        normal = window->geometry();
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *screen = window->screen();
    settings.setValue(m_name + QStringLiteral("/geometry"), normal);
    settings.setValue(m_name + QLatin1Char('/') + m_maximizedKey, maximized);
    // indexOf() gives -1 for an unlisted screen, which is stored as 0.
    settings.setValue(m_name + QStringLiteral("/screenNumber"), qMax(0, static_cast<int>(screens.indexOf(screen))));
    settings.setValue(m_name + QStringLiteral("/screenName"), screen ? screen->name() : QString());
}

bool WindowGeometry::restore(QSettings &settings, QWindow *window)
{
    const bool maximized = settings.value(m_name + QLatin1Char('/') + m_maximizedKey, false).toBool();
    const int screenNumber = settings.value(m_name + QStringLiteral("/screenNumber"), 0).toInt();
    const QString screenName = settings.value(m_name + QStringLiteral("/screenName")).toString();
    const QRect stored = settings.value(m_name + QStringLiteral("/geometry")).toRect();

    // A screen that is gone (an unplugged monitor) must not leave the window
    // off every screen, and a smaller screen than the one it was saved on
    // must not leave its edges, and the controls there, out of reach.
    QScreen *screen = stored.isValid() && !stored.isEmpty() ? screenUnder(stored) : nullptr;
    if (screen) {
        const QRect fitted = fittedInto(stored, screen->availableGeometry());
        window->setScreen(screen);
        window->setGeometry(fitted);
        m_normalGeometry = fitted;
    } else if (!maximized) {
        return false;
    }
    if (maximized)
        maximizeOn(window, screenNumber, screenName);
    return true;
}

QRect WindowGeometry::fittedInto(const QRect &rect, const QRect &area)
{
    // Shrinking comes first, so the shifts below can bring all edges inside. For example, 800x600
    // at 1500,100 in a 1920x1040 area at the origin has its right edge at 2299; moving that to
    // 1919 puts the left edge at 1120.
    QRect fitted(rect.topLeft(), rect.size().boundedTo(area.size()));
    if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    return fitted;
}

void WindowGeometry::maximizeOn(QWindow *window, int screenNumber, const QString &screenName)
{
    QScreen *screen = findScreen(screenNumber, screenName);
    // With no screen at all, only the state is requested.
    if (screen) {
        window->setScreen(screen);
        window->setGeometry(screen->availableGeometry());
    }
    window->setWindowStates(Qt::WindowMaximized);
}
