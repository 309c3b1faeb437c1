#pragma once

#include "windowgeometry.h"

#include <QQuickView>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QTimer>

class WebcamGlobal;

// A secondary top-level window of the program (preview, lightbox, second live
// view, scopes, ...): a Qt Quick view with an engine and a context of its own,
// published to its page as "SubWindow". It remembers its place in the settings
// store under its name and frees itself when closed.
class SubWindow : public QQuickView
{
    Q_OBJECT
    Q_PROPERTY(QSize windowSize READ windowSize NOTIFY windowSizeChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible WRITE setControlsVisible NOTIFY controlsVisibleChanged)
    Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY isFullscreenChanged)

public:
    // How long the controls stay after the pointer last moved over the window.
    static constexpr int controlsHideDelay = 3000;

    explicit SubWindow(QWindow *parent = nullptr);
    ~SubWindow() override;

    QString name() const { return m_name; }
    // Also restores the place stored under the new name.
    void setName(const QString &name);

    WebcamGlobal *webcamGlobal() const { return m_global; }
    // Publishes the object as "WebcamGlobal". An owned object is freed with
    // the window, after its page.
    void setWebcamGlobal(WebcamGlobal *global, bool owned);
    bool ownsWebcamGlobal() const { return m_ownsGlobal; }

    QSize windowSize() const { return size(); }
    // Runs from the pointer's last move until the controls hide; a test
    // stops it and ends the wait itself.
    QTimer &controlsHideTimer() { return m_hideControls; }
    bool controlsVisible() const { return m_controlsVisible; }
    void setControlsVisible(bool value);
    bool isFullscreen() const;

    // Shows the window in the state restored for it: some platforms drop a
    // state that was set before the window first appeared.
    void showRestored();

    Q_INVOKABLE void normal();
    Q_INVOKABLE void fullscreen();

    // Window managers that place windows themselves (Wayland) ignore a
    // requested position; there only the size and the maximized state return.
    static bool windowPositionsAllowed();

public slots:
    void setWindowPosAndGeom();
    void saveGeom();

signals:
    void windowSizeChanged();
    void controlsVisibleChanged();
    void isFullscreenChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void pointerMoved();

    QSettings m_settings;
    QString m_name { QStringLiteral("subwindow") };
    WindowGeometry m_geometry;
    WebcamGlobal *m_global = nullptr;
    bool m_ownsGlobal = false;
    bool m_controlsVisible = true;
    QTimer m_hideControls;
};
