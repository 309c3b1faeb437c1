/*
 * Decides from a device's name whether it is a webcam or an HDMI dongle, and keeps the type, the
 * icon and the device's QML values for the window. A name goes through getDeviceTypeByName(),
 * which stores the type as it answers, and getIconByDeviceName() turns that answer into an icon
 * path. An empty name stands for the camera held by m_global. cameraConnected() works apart from
 * this and remembers a photo camera's model in the settings.
 */
#include "base/nl.h"
#include "mainwindow.h"
#include "state/webcamglobal.h"

namespace {

const QString webcamIcon = QStringLiteral("svgicons/webcam.svg");
const QString dongleIcon = QStringLiteral("svgicons/dongle.svg");
// The model of the last photo camera seen.
const QString lastPhotoCameraKey = QStringLiteral("camera");

} // namespace

void MainWindow::setCurrentCapturingDeviceIcon(const QString &icon)
{
    m_currentCapturingDeviceIcon = icon;
    emit currentCapturingDeviceIconChanged();
}

int MainWindow::getDeviceTypeByName(const QString &str)
{
    // The listed words are lower case, so the name has to be too: "HD WebCam" matches "web", while
    // "HDMI Capture" matches no word in the list and counts as a dongle.
    QString name = str.toLower();
    if (name.isEmpty())
        name = m_global ? m_global->cameraName().toLower() : QString();
    // Dongles have no common word in their names; webcams nearly always do.
    static const QStringList words = { QStringLiteral("web"), QStringLiteral("usb"), QStringLiteral("logi"),
        QStringLiteral("microsoft"), QStringLiteral("razer"), QStringLiteral("mevo"), QStringLiteral("defe"),
        QStringLiteral("sven"), QStringLiteral("trust"), QStringLiteral("tec"), QStringLiteral("gopro"),
        QStringLiteral("creat"), QStringLiteral("b2"), QStringLiteral("rosewill"), QStringLiteral("intel"),
        QStringLiteral("front"), QStringLiteral("rear"), QStringLiteral("device"), QStringLiteral("genius") };
    bool webcam = name.contains(tr("device")) || name.contains(tr("camera"));
    for (const QString &word : words) {
        if (webcam)
            break;
        webcam = name.contains(word);
    }
    m_currentDeviceType = webcam ? Nl::CapturingDeviceWebcam : Nl::CapturingDeviceHDMITethering;
    emit currentDeviceTypeChanged();
    return m_currentDeviceType;
}

// Asking for an icon is not a read-only call: the lookup also stores the device type and emits its
// signal.
QString MainWindow::getIconByDeviceName(const QString &str)
{
    return getDeviceTypeByName(str) == Nl::CapturingDeviceHDMITethering ? dongleIcon : webcamIcon;
}

void MainWindow::updateCurrentDeviceType()
{
    getDeviceTypeByName(QString());
}

void MainWindow::updateCurrentCapturingDeviceIcon()
{
    setCurrentCapturingDeviceIcon(getIconByDeviceName(QString()));
}

void MainWindow::SceneValue::set(const QVariant &value)
{
    stored = value;
    object = value.metaType().flags().testFlag(QMetaType::PointerToQObject) ? value.value<QObject *>() : nullptr;
}

QVariant MainWindow::SceneValue::value() const
{
    // The variant in stored keeps the bare address even after the object is deleted, so an object
    // pointer is read from object instead. It goes out typed as QObject *, whatever pointer type
    // came in.
    if (stored.metaType().flags().testFlag(QMetaType::PointerToQObject))
        return QVariant::fromValue(object.data());
    return stored;
}

void MainWindow::setCapturingDeviceObject(const QVariant &device)
{
    m_capturingDeviceObject.set(device);
    emit capturingDeviceObjectChanged();
}

void MainWindow::setCameraQML(const QVariant &connector)
{
    m_cameraQML.set(connector);
    emit cameraQMLChanged();
}

void MainWindow::cameraConnected()
{
    // Webcams and capture dongles change names with their port; only a photo
    // camera's model is worth keeping.
    const bool photoCamera = m_currentCapturingDevice == Nl::CapturingDeviceCanonEOS
        || m_currentCapturingDevice == Nl::CapturingDeviceSony;
    if (!m_global || !m_global->connected() || !photoCamera)
        return;
    // An empty name leaves the stored model alone, and an equal one is not written again.
    const QString model = m_global->cameraName();
    if (!model.isEmpty() && getSetting(lastPhotoCameraKey, QString()).toString() != model)
        addSetting(lastPhotoCameraKey, model);
}
