// Small text, number and sound utilities of the main window for QML.
#include "mainwindow.h"

#include "base/nl.h"
#include "shelllog.h"
#include "state/webcamglobal.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

QString MainWindow::formatNumber(int value, int size)
{
    return Nl::formatNumber(value, size);
}

QString MainWindow::formatSetOfNumbers(const QVariantList &vlist, const QString &separator, int size)
{
    return Nl::formatSetOfNumbers(vlist, separator, size);
}

QString MainWindow::cleanStr(const QString &str, bool isFilename, bool removeSeparators)
{
    return Nl::cleanStr(str, isFilename, removeSeparators);
}

bool MainWindow::strContains(const QString &string, const QString &subString)
{
    if (string.isEmpty() || subString.isEmpty())
        return false;
    return string.contains(subString, Qt::CaseInsensitive);
}

bool MainWindow::stringEndsWith(const QString &str, const QString &substr)
{
    return str.endsWith(substr, Qt::CaseInsensitive);
}

void MainWindow::playSound(int soundKey)
{
    Q_UNUSED(soundKey)
    if (!m_global || m_global->soundsOn())
        beep();
}

// QApplication::beep is silent on most Linux desktops: the program plays its
// own short sound, and falls back to the system beep only where no audio
// output takes it.
void MainWindow::beep()
{
    if (m_desktop.beep) {
        m_desktop.beep();
        return;
    }
    if (!m_beepSound) {
        m_beepSound = new QSoundEffect(this);
        m_beepSound->setSource(QUrl(QStringLiteral("qrc:/sounds/beep.wav")));
        m_beepSound->setVolume(0.6f);
    }
    if (m_beepSound->status() == QSoundEffect::Error) {
        QApplication::beep();
        return;
    }
    // While the sound still loads, play() waits for it.
    m_beepSound->play();
}

QVariantMap MainWindow::getVideoDurationMs(const QString &videoFilePath)
{
    Q_UNUSED(videoFilePath)
    return {};
}
