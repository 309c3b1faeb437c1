// The external picture editor of the main window: the chosen program, kept in
// the settings store, and the start of it with a captured picture.
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "externaleditor.h"
#include "shelllog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace {

// A setting of a type other than string counts as no editor, so callers get either a path or an
// empty string.
QString storedEditor(SettingsStore *store)
{
    const QVariant value = store->settings().value(ExtEditorPathKey, QString());
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

void MainWindow::initExternalEditor()
{
    storeExternalEditor(storedEditor(m_settingsStore));
}

// Field, setting and both signals change together here, which is why the choosing, default and
// removing methods all go through it. An unchanged path returns early, without a write or a
// signal.
void MainWindow::storeExternalEditor(const QString &path)
{
    if (path == m_externalEditor)
        return;
    m_externalEditor = path;
    addSetting(ExtEditorPathKey, path);
    emit externalEditorChanged();
    emit externalEditorNameChanged();
}

QString MainWindow::externalEditorName() const
{
    const QString name = ExternalEditor::displayName(m_externalEditor);
    return name.isEmpty() ? tr("a default external editor") : name;
}

void MainWindow::setExternalEditor()
{
    const QString chosen = openFileDialog(Nl::ExecudablesFilter);
    // A path that is turned down leaves the present editor in place.
    if (ExternalEditor::isAcceptable(chosen))
        storeExternalEditor(chosen);
}

void MainWindow::setDefExternalEditor()
{
    const QString program = ExternalEditor::defaultEditor();
    if (ExternalEditor::isAcceptable(program))
        storeExternalEditor(program);
}

void MainWindow::removeExternalEditor()
{
    storeExternalEditor(QString());
}

void MainWindow::startWithExternalEditor(const QString &path)
{
    const QString picture = path.startsWith(prfx) ? QUrl(path).toLocalFile() : path;
    // Read from the settings, not from m_externalEditor.
    const QString editor = storedEditor(m_settingsStore);
    // Without an acceptable editor the picture goes to the desktop's own program for it, before
    // any of the file checks below.
    if (!ExternalEditor::isAcceptable(editor)) {
        qCDebug(lcShell) << QStringLiteral("External programm not found %1").arg(editor);
        openUrlWithDesktop(QUrl::fromLocalFile(QDir::cleanPath(picture)));
        return;
    }
    const QFileInfo info(picture);
    // A folder is reported as not found too, since only a file may go to the editor.
    if (!info.exists() || !info.isFile()) {
        setErrorString(tr("Cannot find file to open %1").arg(picture), Nl::Error);
        return;
    }
    if (!info.isReadable()) {
        setErrorString(tr("File is not readable %1").arg(picture), Nl::Error);
        return;
    }
    // An absolute path never reads as an option of the editor.
    const QString absolute = info.absoluteFilePath();
    // When startEditor is set it takes the place of the real start; both get the same two
    // arguments and report success as a bool.
    const bool started
        = m_desktop.startEditor ? m_desktop.startEditor(editor, absolute) : ExternalEditor::start(editor, absolute);
    if (!started)
        setErrorString(tr("Unable to start %1").arg(editor), Nl::Error);
}
