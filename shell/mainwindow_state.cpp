// Window and interface state, preferences, progress and job messages of the main window.
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "interface/contextvalues.h"
#include "state/webcamglobal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJSValue>
#include <QLocale>
#include <QQmlContext>
#include <QScreen>
#include <cmath>

// The settings methods from here to clearGroupSetting pass the call on to m_settingsStore and keep
// no copy here, so a change in the store is seen at the next read.
QVariant MainWindow::getSetting(const QString &param, const QVariant &defval)
{
    return m_settingsStore->getSetting(param, defval);
}

void MainWindow::addSetting(const QString &param, const QVariant &value)
{
    m_settingsStore->addSetting(param, value);
}

void MainWindow::clearSetting(const QString &mykey)
{
    m_settingsStore->clearSetting(mykey);
}

void MainWindow::clearSettings()
{
    m_settingsStore->clearSettings();
}

void MainWindow::setGroupSetting(const QString &groupName, const QString &mykey, const QVariant &value)
{
    // A map built in QML arrives as a script value, which the settings file cannot hold.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        m_settingsStore->setGroupSetting(groupName, mykey, value.value<QJSValue>().toVariant());
    else
        m_settingsStore->setGroupSetting(groupName, mykey, value);
}

QVariantMap MainWindow::getGroupSetting(const QString &groupName)
{
    return m_settingsStore->getGroupSetting(groupName);
}

void MainWindow::clearGroupSetting(const QString &groupName)
{
    m_settingsStore->clearGroupSetting(groupName);
}

QString MainWindow::getSystemLocale()
{
    return SettingsStore::systemLocale();
}

bool MainWindow::isFullscreen() const
{
    // The state is a set of flags, so a window both maximized and full screen still counts as full
    // screen.
    return windowStates().testFlag(Qt::WindowFullScreen);
}

QSize MainWindow::windowSize() const
{
    // Not the current size but the default one times m_scale, each side rounded by itself: a side
    // of 801 at scale 1.5 gives 1201.5, so 1202.
    return QSize(qRound(defaultWindowSize.width() * m_scale), qRound(defaultWindowSize.height() * m_scale));
}

QColor MainWindow::globalFonColor() const
{
    // The leading :: reaches the global variable; without it the name would mean this method.
    return ::globalFonColor;
}

// These setters send their signal even when the value stays the same, so listeners are told of
// every call; the second macro below stays silent on an equal value.
#define ZV_ALWAYS_NOTIFY_SETTER(Setter, member, signal)                                                                \
    void MainWindow::Setter(bool value)                                                                                \
    {                                                                                                                  \
        member = value;                                                                                                \
        emit signal();                                                                                                 \
    }
// The flags that setSubWindowFlag switches: true as subWindow opens a window, false once that
// window is destroyed and none of its kind replaced it.
ZV_ALWAYS_NOTIFY_SETTER(setPrevWndwVisible, m_prevWndwVisible, prevWndwVisibleChanged)
ZV_ALWAYS_NOTIFY_SETTER(setHelpWndwVisible, m_helpWndwVisible, helpWndwVisibleChanged)
ZV_ALWAYS_NOTIFY_SETTER(setLightboxWndwVisible, m_lightboxWndwVisible, lightboxWndwVisibleChanged)
ZV_ALWAYS_NOTIFY_SETTER(setVideoPlayerWndwVisible, m_videoPlayerWndwVisible, videoPlayerWndwVisibleChanged)
ZV_ALWAYS_NOTIFY_SETTER(setVideoVillageWndwVisible, m_videoVillageWndwVisible, videoVillageWndwVisibleChanged)
ZV_ALWAYS_NOTIFY_SETTER(setOscilloscopeWndwVisible, m_oscilloscopeWndwVisible, oscilloscopeWndwVisibleChanged)
#undef ZV_ALWAYS_NOTIFY_SETTER

#define ZV_COMPARING_SETTER(Setter, Type, member, signal)                                                              \
    void MainWindow::Setter(Type value)                                                                                \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit signal();                                                                                                 \
    }
ZV_COMPARING_SETTER(setOpenPrevWndwOnStart, bool, m_openPrevWndwOnStart, openPrevWndwOnStartChanged)
ZV_COMPARING_SETTER(setOpenLightboxWndwOnStart, bool, m_openLightboxWndwOnStart, openLightboxWndwOnStartChanged)
ZV_COMPARING_SETTER(
    setOpenOscilloscopyWndwOnStart, bool, m_openOscilloscopyWndwOnStart, openOscilloscopyWndwOnStartChanged)
ZV_COMPARING_SETTER(setOpenVillageWndwOnStart, bool, m_openVillageWndwOnStart, openVillageWndwOnStartChanged)
ZV_COMPARING_SETTER(setLightboxMode, int, m_lightboxMode, lightboxModeChanged)
ZV_COMPARING_SETTER(setLightboxColor, const QColor &, m_lightboxColor, lightboxColorChanged)
ZV_COMPARING_SETTER(setRobotErrorCount, int, m_robotErrorCount, robotErrorCountChanged)
#undef ZV_COMPARING_SETTER

void MainWindow::setQmlDialogUrl(const QString &value)
{
    // An empty address closes the dialog. It is hidden before the address is cleared, so a
    // listener to the first signal still finds the old page name.
    if (value.isEmpty()) {
        m_qmlDialogVisible = false;
        emit qmlDialogVisibleChanged();
    }
    if (value != m_qmlDialogUrl) {
        m_qmlDialogUrl = value;
        emit qmlDialogUrlChanged();
    }
    // Runs even when the address did not change, so asking for the same page again still announces
    // it as visible. It comes after the address signal, so the page is already the new one when
    // the dialog shows.
    if (!m_qmlDialogUrl.isEmpty()) {
        m_qmlDialogVisible = true;
        emit qmlDialogVisibleChanged();
    }
}

void MainWindow::setAllowQuietExit(bool value)
{
    m_session->setAllowQuietExit(value);
}

int MainWindow::timelineH() const
{
    // Limited again on each read, because the window may have shrunk since the value was stored.
    // The minimum is applied last and wins: with a height of 150 and a minimum of 100, half the
    // height is 75 but the result is 100.
    return qMax(qMin(m_timelineH, height() / 2), m_minTimelineH);
}

void MainWindow::setTimelineH(int value)
{
    // What is stored is the limited value, not the one asked for: 400 in a window 600 high is kept
    // as 300, and stays 300 when the window grows.
    m_timelineH = qMax(qMin(value, height() / 2), m_minTimelineH);
    emit timelineHChanged();
}

void MainWindow::setMaskToolSize(int value)
{
    const auto scaled = [this](double v) { return static_cast<int>(m_scale * v); };
    // The value and both limits are in unscaled units, while the field holds scaled pixels. At
    // scale 1.5, 200 becomes 300 and is cut to 270, and 4 becomes 6 and is raised to 15. Passing
    // the stored size back in would scale it twice.
    m_maskToolSize = qMax(qMin(scaled(value), scaled(180)), scaled(10));
    emit maskToolSizeChanged();
}

void MainWindow::setCurrentCapturingDevice(int value)
{
    // setTitle reads this field, so the device word in the title follows at the next call of
    // setTitle.
    m_currentCapturingDevice = value;
    emit currentCapturingDeviceChanged();
}

QString MainWindow::localeName() const
{
    return m_settingsStore->localeName();
}

void MainWindow::setLocaleName(const QString &value)
{
    m_settingsStore->setLocaleName(value);
    // Sent after the store has the new name, since localeName reads it from there.
    emit localeNameChanged();
}

void MainWindow::setTitle()
{
    QString word;
    switch (m_currentCapturingDevice) {
    case Nl::CapturingDeviceCanonEOS:
        word = tr("DSLR");
        break;
    case Nl::CapturingDeviceWebcam:
        word = tr("Webcam");
        break;
    case Nl::CapturingDeviceHDMITethering:
        word = tr("Video Capture Device");
        break;
    // Another device leaves the word empty, and the title then shows an empty pair of brackets.
    default:
        break;
    }
    m_currentCapturingDeviceType = word;
    emit currentCapturingDeviceTypeChanged();

    QString title = versionTitle + QStringLiteral(" [") + word + QStringLiteral("] ");
    // A negative count hides this part, while zero is shown as "[0] ".
    if (m_threadCount >= 0)
        title += QStringLiteral("[%1] ").arg(m_threadCount);
    title += versionSuffix;
    if (!m_session->projName().isEmpty() && m_session->projectLoaded())
        title += QStringLiteral(" - [ %1 ]").arg(m_session->projName());
    // The mark stays in the template so that setWindowModified can fill it again without building
    // the title anew. A webcam, 3 threads and a loaded project "Cat" give versionTitle, " [Webcam]
    // [3] ", versionSuffix, " - [ Cat ][*]".
    title += QStringLiteral("[*]");
    m_titleTemplate = title;
    applyTitle();
}

void MainWindow::applyTitle()
{
    // QWindow has no modified mark: the "[*]" placeholder is filled in here.
    QString title = m_titleTemplate;
    title.replace(QStringLiteral("[*]"), m_modified ? QStringLiteral("*") : QString());
    // The base class must be named: the setTitle without arguments in this class hides the
    // inherited one.
    QQuickView::setTitle(title);
}

void MainWindow::setWindowModified(bool modified)
{
    m_modified = modified;
    applyTitle();
}

void MainWindow::normal()
{
    showNormal();
    // Follows the state change, so a listener that calls isFullscreen reads the window's new
    // state.
    emit isFullscreenChanged();
}

void MainWindow::fullscreen()
{
    showFullScreen();
    emit isFullscreenChanged();
}

void MainWindow::refresh()
{
    emit redrawWindow();
}

void MainWindow::repaintMe(QRect)
{
    // A Qt Quick scene is repainted as a whole.
    update();
}

int MainWindow::screenCount()
{
    return QGuiApplication::screens().size();
}

// More than a getter: each call works out the step from the screen density and also stores it in
// m_global.
int MainWindow::getFontsize()
{
    const int step = ContextValues::sizeStepForDpi(Nl::dpiBucket());
    m_global->setFontSize(step);
    return step;
}

void MainWindow::setSpecialColor(const QColor &clr)
{
    // Setting the name again replaces the value in the root context, and QML bindings that use it
    // are evaluated anew; resetSpecialColor puts the global default back the same way.
    rootContext()->setContextProperty(QStringLiteral("specialColor"), clr);
}

void MainWindow::resetSpecialColor()
{
    rootContext()->setContextProperty(QStringLiteral("specialColor"), ::specialColor);
}

void MainWindow::exportVideoPolicyDialog()
{
    setQmlDialogUrl(QStringLiteral("ExportPolicyDialog_Video.qml"));
}

void MainWindow::exportSequencePolicyDialog()
{
    setQmlDialogUrl(QStringLiteral("ExportPolicyDialog_Sequence.qml"));
}

int MainWindow::lastProjectsLimit() const
{
    return lastProjectsMax;
}

void MainWindow::setProgressTotal(int value)
{
    m_progressTotal = value;
    emit progressTotalChanged();
}

void MainWindow::setProgressCurrent(int value)
{
    m_progressCurrent = value;
    emit progressCurrentChanged();
}

void MainWindow::setProgressAction(const QString &value)
{
    m_progressAction = value;
    emit progressActionChanged();
}

void MainWindow::increaseProgressCurrent()
{
    // Goes through the setter so that the signal is sent; the count is not compared with
    // m_progressTotal.
    setProgressCurrent(m_progressCurrent + 1);
}

void MainWindow::setErrorStringProperty(const QString &text)
{
    // Takes the text alone, as a property write does, and fixes the level at Nl::Error.
    setErrorString(text, Nl::Error);
}

void MainWindow::setErrorString(const QString &text, int errorLevel)
{
    m_errorString = text;
    emit errorStringChanged();
    // Every call counts, whatever its level and even if the text repeats. The text is set first,
    // so a listener to the count finds the message that raised it.
    m_robotErrorCount += 1;
    emit robotErrorCountChanged();
    m_global->postMessage(Nl::RobotMessage, errorLevel, text);
}
