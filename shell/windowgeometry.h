#pragma once

#include <QRect>
#include <QString>

class QSettings;
class QWindow;

// Saves and restores a top-level window's place in the settings store under
// "<name>/geometry" (the normal position and size), "<name>/<maximizedKey>",
// "<name>/screenNumber" and "<name>/screenName". Qt 6 windows have no
// saved-geometry blob, so the parts are stored one by one.
class WindowGeometry
{
public:
    WindowGeometry(QString name, QString maximizedKey);

    // Call on every move and resize: keeps the last geometry the window had
    // while it was neither maximized nor full screen.
    void track(const QWindow *window);

    void save(QSettings &settings, const QWindow *window) const;

    // Returns false when nothing usable was stored; the caller then picks the
    // first-start layout. A place stored on a larger screen is fitted into the
    // available area of the screen the window comes up on.
    bool restore(QSettings &settings, QWindow *window);

    // rect moved, and shrunk where it is larger, until it lies inside area.
    static QRect fittedInto(const QRect &rect, const QRect &area);

    // Shows the window maximized on its screen. Without a window manager the
    // maximized state alone does nothing, so the geometry is set too.
    static void maximizeOn(QWindow *window, int screenNumber, const QString &screenName = QString());

private:
    QString m_name;
    QString m_maximizedKey;
    QRect m_normalGeometry;
};
