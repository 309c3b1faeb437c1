#include "base/nl.h"
#include "mainwindow.h"
#include "state/webcamglobal.h"

namespace {

const QString webcamIcon = QStringLiteral("svgicons/webcam.svg");
const QString dongleIcon = QStringLiteral("svgicons/dongle.svg");

} // namespace

void MainWindow::setCurrentCapturingDeviceIcon(const QString &icon)
{
    m_currentCapturingDeviceIcon = icon;
    emit currentCapturingDeviceIconChanged();
}

int MainWindow::getDeviceTypeByName(const QString &str)
{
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
