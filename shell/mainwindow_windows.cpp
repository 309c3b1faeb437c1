// The secondary windows: one of each kind, opened from QML.
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "guides/curves.h"
#include "interface/contextvalues.h"
#include "interface/localfileguard.h"
#include "interface/systemiconsprovider.h"
#include "project/framesmodel.h"
#include "shelllog.h"
#include "state/webcamglobal.h"
#include "subwindow.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

namespace {

enum class OwnState { Main, Private, PrivateWithScale };

struct WindowKind
{
    const char *name; // also the settings prefix of its place
    const char *titleWord;
    const char *page;
    int winId;
    OwnState state;
    bool framesModel;
};

// Indexed by Nl::AdditionalWindows.
const WindowKind windowKinds[] = {
    { "subPreviewWindow", QT_TRANSLATE_NOOP("MainWindow", "Preview"), "qrc:/PreviewWindow_old.qml", 1, OwnState::Main,
        true },
    { "subHelpWindow", QT_TRANSLATE_NOOP("MainWindow", "User Docs"), "qrc:/DocsWindow.qml", 2, OwnState::Main, true },
    { "subVideoPlayerWindow", QT_TRANSLATE_NOOP("MainWindow", "Video Player"), "qrc:/VideoPlayerWindow.qml", 4,
        OwnState::Private, false },
    { "subLightboxWindow", QT_TRANSLATE_NOOP("MainWindow", "Lightbox"), "qrc:/LightboxWindow.qml", 3, OwnState::Main,
        true },
    { "videoVillageWindow", QT_TRANSLATE_NOOP("MainWindow", "Main View"), "qrc:/VideoVillageWindow.qml", 5,
        OwnState::PrivateWithScale, true },
    { "oscilloscopeWindow", QT_TRANSLATE_NOOP("MainWindow", "Live View Scopes"), "qrc:/Oscilloscope.qml", 6,
        OwnState::Main, true },
};
constexpr int windowKindCount = static_cast<int>(std::size(windowKinds));

bool isWindowKind(int windowtype)
{
    return windowtype >= 0 && windowtype < windowKindCount;
}

} // namespace

MainWindow::SubWindowSet::~SubWindowSet()
{
    // The main window is half gone: its windows no longer report to it.
    leaving = true;
    for (QPointer<QQuickView> &window : windows)
        delete window.data();
}

void MainWindow::subWindow(int windowtype)
{
    static_assert(std::extent_v<decltype(SubWindowSet::windows)> == windowKindCount);
    if (!isWindowKind(windowtype))
        return;
    // A window that was closed may wait a moment to be freed; it no longer counts as open.
    const QQuickView *open = m_subWindows.windows[windowtype];
    if (open && open->isVisible())
        return;
    setSubWindowFlag(windowtype, true);
    const WindowKind &kind = windowKinds[windowtype];

    // Owned by the main window, kept above it by the window manager, and
    // raised once more when the main window appears after it (reopened at start).
    auto *window = new SubWindow;
    window->setTransientParent(this);
    connect(this, &QWindow::visibleChanged, window, [window](bool visible) {
        if (visible)
            QTimer::singleShot(0, window, &QWindow::raise);
    });
    m_subWindows.windows[windowtype] = window;
    // A window closed and freed clears its flag, unless another of its kind took its place meanwhile.
    connect(window, &QObject::destroyed, this, [this, windowtype] {
        if (!m_subWindows.leaving && !m_subWindows.windows[windowtype])
            setSubWindowFlag(windowtype, false);
    });

    const int minWidth = static_cast<int>(std::trunc(defaultWindowSize.width() * m_scale)) / 2;
    const int minHeight = static_cast<int>(std::trunc(defaultWindowSize.height() * m_scale));
    window->setMinimumSize(QSize(minWidth, minHeight));
    window->resize(minWidth, minHeight);
    window->setName(QString::fromLatin1(kind.name));

    QQmlEngine *subEngine = window->engine();
    subEngine->setImportPathList(engine()->importPathList());
    subEngine->addImageProvider(SystemIconsProvider::providerId, new SystemIconsProvider);
    LocalFileGuard::install(subEngine);

    // The same vocabulary as the main scene, with the values it has now.
    QQmlContext *context = window->rootContext();
    const QVariantMap names = ContextValues::values(0, 100);
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        context->setContextProperty(it.key(), rootContext()->contextProperty(it.key()));
    context->setContextProperty(QStringLiteral("MainWindow"), this);
    context->setContextProperty(QStringLiteral("SubWindow"), window);
    context->setContextProperty(QStringLiteral("winId"), kind.winId);
    context->setContextProperty(QStringLiteral("smoothUi"), true);
    // Two names the main scene does not use.
    context->setContextProperty(QStringLiteral("thumbSize"), QSizeF(thumbSize));
    context->setContextProperty(QStringLiteral("VideoFormatAPNG"), VideoFormatAPNG);

    switch (kind.state) {
    case OwnState::Main:
        window->setWebcamGlobal(m_global, false);
        break;
    case OwnState::Private:
        window->setWebcamGlobal(new WebcamGlobal, true);
        break;
    case OwnState::PrivateWithScale: {
        auto *global = new WebcamGlobal;
        global->setReferenceImageScale(
            std::clamp(m_global->referenceImageScale(), referenceImageScaleMin, referenceImageScaleMax));
        emit global->referenceImageScaleChanged();
        emit global->changed();
        window->setWebcamGlobal(global, true);
        break;
    }
    }
    context->setContextProperty(QStringLiteral("FramesModel"), kind.framesModel ? m_frames : nullptr);
    context->setContextProperty(QStringLiteral("CurvesModel"), m_curves);

    window->setColor(::globalFonColor);
    window->setTitle(tr(kind.titleWord) + QStringLiteral(" [ ") + versionTitle + QStringLiteral(" ]"));
    window->setIcon(icon());
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    window->setSource(QUrl(QString::fromLatin1(kind.page)));
    for (const QQmlError &error : window->errors())
        qCWarning(lcShell) << "MainWindow::subWindow" << error.toString();
    window->showRestored();
}

QQuickView *MainWindow::openSubWindow(int windowtype) const
{
    return isWindowKind(windowtype) ? m_subWindows.windows[windowtype].data() : nullptr;
}

void MainWindow::closeSubWindows()
{
    // Closing may be asked from a page of one of these windows (a quit key):
    // its engine is still running that call, so the windows go at the next
    // turn of the event loop, which also runs once after it has quit.
    for (QPointer<QQuickView> &window : m_subWindows.windows) {
        if (window)
            window->close();
    }
}

void MainWindow::setSubWindowFlag(int windowtype, bool open)
{
    switch (windowtype) {
    case Nl::PreviewWindow:
        setPrevWndwVisible(open);
        break;
    case Nl::HelpWindow:
        setHelpWndwVisible(open);
        break;
    case Nl::VideoPlayerWindow:
        setVideoPlayerWndwVisible(open);
        break;
    case Nl::LightboxWindow:
        setLightboxWndwVisible(open);
        break;
    case Nl::VideoVillageWindow:
        setVideoVillageWndwVisible(open);
        break;
    case Nl::Oscilloscope:
        setOscilloscopeWndwVisible(open);
        break;
    default:
        break;
    }
}
