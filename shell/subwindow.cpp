/*
 * Gives a Qt Quick window a remembered place, controls that hide while the pointer rests, and a
 * WebcamGlobal object for its page. Moves and resizes feed the geometry helper, whose state goes
 * to the settings on closing, or on destruction while the window is still visible. Setting a name
 * at once applies the place stored under it; without a name the default one is used for saving.
 * Pointer events show the controls and a single-shot timer hides them.
 */
#include "subwindow.h"

#include "base/globals.h"
#include "state/webcamglobal.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlContext>
#include <QScreen>

namespace {
const QString maximizeKey = QStringLiteral("maximize");
} // namespace

SubWindow::SubWindow(QWindow *parent)
    : QQuickView(parent)
    , m_settings(organizationName, settingsApplicationName)
    , m_geometry(m_name, maximizeKey)
{
    setModality(Qt::NonModal);
    m_hideControls.setSingleShot(true);
    m_hideControls.setInterval(controlsHideDelay);
    connect(&m_hideControls, &QTimer::timeout, this, [this] { setControlsVisible(false); });
    connect(this, &QWindow::windowStateChanged, this, &SubWindow::isFullscreenChanged);
    // Started here too, so the controls hide after 3000 ms even if the pointer never reaches the
    // window.
    m_hideControls.start();
}

SubWindow::~SubWindow()
{
    // Freed without being closed (the main window went first): its place still counts.
    if (isVisible())
        saveGeom();
    m_hideControls.stop();
    // The page goes while the objects it binds to still exist.
    setSource(QUrl());
    if (m_ownsGlobal)
        delete m_global;
}

void SubWindow::setName(const QString &name)
{
    m_name = name;
    m_geometry = WindowGeometry(m_name, maximizeKey);
    setWindowPosAndGeom();
}

void SubWindow::setWebcamGlobal(WebcamGlobal *global, bool owned)
{
    // Setting the same object again must not free it; then only the ownership flag can change.
    if (m_global && m_global != global) {
        disconnect(m_global, nullptr, this, nullptr);
        if (m_ownsGlobal)
            delete m_global;
    }
    m_global = global;
    m_ownsGlobal = owned && global;
    rootContext()->setContextProperty(QStringLiteral("WebcamGlobal"), global);
}

void SubWindow::setControlsVisible(bool value)
{
    if (m_controlsVisible == value)
        return;
    m_controlsVisible = value;
    emit controlsVisibleChanged();
}

bool SubWindow::isFullscreen() const
{
    return windowStates().testFlag(Qt::WindowFullScreen);
}

void SubWindow::showRestored()
{
    // Read first, because show() applies the platform's default state and may replace the restored
    // one.
    const Qt::WindowStates restored = windowStates();
    show();
    if (windowStates() != restored)
        setWindowStates(restored);
}

void SubWindow::normal()
{
    showNormal();
    emit isFullscreenChanged();
}

void SubWindow::fullscreen()
{
    showFullScreen();
    emit isFullscreenChanged();
}

bool SubWindow::windowPositionsAllowed()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SubWindow::setWindowPosAndGeom()
{
    const QRect stored = m_settings.value(m_name + QStringLiteral("/geometry")).toRect();
    const bool maximized = m_settings.value(m_name + QLatin1Char('/') + maximizeKey, false).toBool();
    if (!windowPositionsAllowed()) {
        if (stored.isValid() && !stored.isEmpty())
            resize(stored.size());
        if (maximized)
            setWindowStates(Qt::WindowMaximized);
        return;
    }
    // With a valid rectangle, restore() fails only when that lies on no screen and the window was
    // not maximized. With no usable rectangle the window is left as it is.
    if (m_geometry.restore(m_settings, this) || !stored.isValid() || stored.isEmpty())
        return;

    // The stored place is on no screen any more (its monitor was unplugged):
    // the window keeps its size and comes up on the primary screen.
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect area = primary->availableGeometry();
    // On an available area of 1920x1040 at the origin, a stored 800x600 window lands at 560,220.
    QRect placed(QPoint(), stored.size().boundedTo(area.size()));
    placed.moveCenter(area.center());
    setScreen(primary);
    setGeometry(placed);
}

void SubWindow::saveGeom()
{
    m_geometry.save(m_settings, this);
}

void SubWindow::closeEvent(QCloseEvent *event)
{
    saveGeom();
    QQuickView::closeEvent(event);
    // Deletion waits for the event loop, since this handler still runs on the object. A window
    // that can be closed must therefore be created with new.
    if (event->isAccepted())
        deleteLater();
}

void SubWindow::resizeEvent(QResizeEvent *event)
{
    QQuickView::resizeEvent(event);
    m_geometry.track(this);
    emit windowSizeChanged();
}

void SubWindow::moveEvent(QMoveEvent *event)
{
    QQuickView::moveEvent(event);
    m_geometry.track(this);
}

// The window's own pointer events show the controls: the global cursor
// position cannot be read everywhere (Wayland), hover over the window can.
void SubWindow::mouseMoveEvent(QMouseEvent *event)
{
    QQuickView::mouseMoveEvent(event);
    pointerMoved();
}

bool SubWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Enter)
        pointerMoved();
    return QQuickView::event(event);
}

// Restarting the single-shot timer pushes the hiding back: with moves at 0 and 2 seconds the
// controls go at 5.
void SubWindow::pointerMoved()
{
    setControlsVisible(true);
    m_hideControls.start();
}
