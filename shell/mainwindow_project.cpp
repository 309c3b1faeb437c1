// The project side of the main window: saving in every mode, the project
// reset, closing and the names of the open project.
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "guides/curves.h"
#include "project/framesmodel.h"
#include "project/projectwriter.h"
#include "state/webcamglobal.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaProperty>

namespace {

constexpr int newProjectFrameWidth = 1280;
constexpr int newProjectFrameHeight = 720;

bool hasWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void copyProperty(WebcamGlobal *target, const WebcamGlobal &source, const char *name)
{
    const QMetaObject *meta = target->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(name));
    if (property.isWritable())
        property.write(target, property.read(&source));
}

} // namespace

QString MainWindow::chooseOpenFile(int kind)
{
    const QString caption
        = kind == Nl::ProjectFilesFilter ? tr("Open Project...") : tr("Import Frames From Project...");
    if (m_dialogs.openFile)
        return m_dialogs.openFile(kind, caption, m_projDirPath);
    if (!hasWidgets())
        return {};
    const QString filter = kind == Nl::ProjectFilesFilter ? Nl::projectFilesFilter() : Nl::newProjectFilesFilter();
    return QFileDialog::getOpenFileName(nullptr, caption, m_projDirPath, filter);
}

QString MainWindow::chooseSaveFile(const QString &caption)
{
    if (m_dialogs.saveFile)
        return m_dialogs.saveFile(caption, m_projDirPath, Nl::newProjectFilesFilter());
    if (!hasWidgets())
        return {};
    return QFileDialog::getSaveFileName(nullptr, caption, m_projDirPath, Nl::newProjectFilesFilter());
}

void MainWindow::showCritical(const QString &title, const QString &text)
{
    qWarning() << title << text;
    if (m_dialogs.critical)
        m_dialogs.critical(title, text);
    else if (hasWidgets())
        QMessageBox::critical(nullptr, title, text);
}

void MainWindow::postProjectMessage(int type, const QString &text)
{
    qDebug() << text;
    emit appendMessage(Nl::FileMessage, type, text);
}

void MainWindow::setLegacyProject(bool value)
{
    if (m_legacyProject == value)
        return;
    m_legacyProject = value;
    emit legacyProjectChanged();
}

QString MainWindow::projectName(bool baseNameOnly) const
{
    const QString name = QFileInfo(m_projPath).fileName();
    return baseNameOnly ? name.section(QLatin1Char('.'), 0, 0) : name;
}

QString MainWindow::projectBaseName() const
{
    return projectName(true);
}

bool MainWindow::saveProjectXmlFile(int saveMode)
{
    return saveProject(saveMode, SaveOrigin::User);
}

bool MainWindow::saveProject(int saveMode, SaveOrigin origin)
{
    if (saveMode == Nl::NewProject && !m_allowQuietExit) {
        m_global->setAfterConfirmAction(Nl::CreateProjectAfterConfirm);
        emit confirmClose();
        return false;
    }
    // While frames are being added or files copied, the model holds only part
    // of the project: writing it now would drop the rest from the file.
    if (origin == SaveOrigin::User && m_currentThreadOperation != Nl::ONoOperation) {
        postProjectMessage(Nl::Warning, tr("The project cannot be saved while it is loading or a file operation runs"));
        return false;
    }
    if (m_legacyProject)
        saveMode = Nl::SaveProjectAs;

    QString path = m_projPath;
    QString name = m_projName;
    if (saveMode == Nl::SaveProjectAs || saveMode == Nl::NewProject) {
        const QString chosen
            = chooseSaveFile(saveMode == Nl::NewProject ? tr("Create New Project...") : tr("Save Project..."));
        if (chosen.isEmpty())
            return false;
        const QFileInfo info(chosen);
        name = info.fileName().section(QLatin1Char('.'), 0, 0);
        if (name.isEmpty())
            return false;
        const QString folder = QDir::cleanPath(info.absolutePath()) + dirSeparator;
        path = folder + name + QLatin1Char('.') + projectFileExt;
        // The copy of the content folder would land inside itself and recurse.
        if (saveMode == Nl::SaveProjectAs && !m_projContntDirPath.isEmpty() && folder.startsWith(m_projContntDirPath)) {
            postProjectMessage(
                Nl::Error, tr("A project cannot be saved inside its own folder '%1'").arg(m_projContntDirPath));
            return false;
        }
    }
    if (path.isEmpty())
        return false;

    if (saveMode == Nl::NewProject)
        resetProjectState(2);

    const QStringList oldFolders = { m_capFullDirPath, m_refFullDirPath, m_videoDirPath, m_tmpDirPath, m_bgDirPath };
    if (!writeProjectFile(path, saveMode != Nl::NewProject)) {
        // The open project was already reset: it ends closed, not half-new.
        if (saveMode == Nl::NewProject)
            closeProject();
        return false;
    }

    if (path != m_projPath || name != m_projName) {
        m_projPath = path;
        m_projName = name;
        emit projNameChanged();
    }
    switch (saveMode) {
    case Nl::NewProject:
        m_global->setCropAreaW(newProjectFrameWidth);
        m_global->setCropAreaH(newProjectFrameHeight);
        m_global->setCropAreaOn(true);
        emit projPathChanged(true);
        setProjectLoaded(true);
        break;
    case Nl::SaveProjectAs:
        emit projPathChanged(false);
        setCurrentThreadOperation(Nl::OCopyFramesOnSaveAs);
        doCopyToDir(oldFolders);
        break;
    case Nl::SaveProject:
    case Nl::SaveProjectXMLonly:
        m_global->setProjectChanged(false);
        break;
    case Nl::SaveProjectAndCleanup:
        setCurrentThreadOperation(Nl::OCleanupProject);
        m_cleanupAfterSave = true;
        doCleanup({});
        break;
    default:
        emit projPathChanged(true);
        break;
    }
    return true;
}

bool MainWindow::writeProjectFile(const QString &path, bool withFrames)
{
    if (path.isEmpty()) {
        qDebug() << "Project path is empty. Cannot save";
        return false;
    }
    const ProjectWindowSettings window { timelineH(), m_lightboxMode, m_lightboxColor };
    ProjectSnapshot snapshot = ProjectSnapshot::capture(m_global, m_frames, m_curves, window);
    if (!withFrames)
        snapshot.frames.clear();
    QString error;
    if (!ProjectWriter::save(snapshot, path, &error)) {
        qDebug() << QStringLiteral("Failed to open file '%1' for writing").arg(path) << error;
        postProjectMessage(Nl::Error, tr("Cannot save the project file '%1': %2").arg(path, error));
        return false;
    }
    m_savedFrames = snapshot.frames;
    setLegacyProject(false);
    return true;
}

void MainWindow::closeProject()
{
    m_allowQuietExit = true;
    resetProjectState(1);
}

void MainWindow::stopLoadingProject()
{
    if (m_global->paused())
        m_global->setPaused(false);
    m_loadingAllowed = false;
}

void MainWindow::resetProjectState(int mode)
{
    m_loadingAllowed = true;
    setProgressCurrent(0);
    setProgressTotal(0);
    m_frames->setLoaded(false);
    m_projectLoaded = false;
    emit projLoadedChanged();
    if (mode != 2)
        emit disconnectModel();

    // Project values return to the defaults of a fresh object; application
    // preferences and live session state are left as they are.
    {
        const WebcamGlobal defaults;
        // The proportion first: with a proportion set, each crop side would
        // re-derive the other.
        copyProperty(m_global, defaults, "cropAreaProportion");
        for (const WebcamGlobal::PropertyInfo &info : WebcamGlobal::propertyTable()) {
            if (info.scope == WebcamGlobal::Scope::Project && qstrcmp(info.name, "cropAreaProportion") != 0)
                copyProperty(m_global, defaults, info.name);
        }
        m_global->setPostProcessSettings(defaults.postProcessSettings());
    }
    m_global->setTimelineFps(m_frames->timelineFps());
    m_curves->setSvgData({});

    m_frames->setCurrentIndex(0);
    m_frames->clear();
    m_frames->setTimelineRangeStart(0);
    m_frames->setTimelineRangeEnd(0);
    m_frames->clearCurrentImages();
    m_frameElements.clear();
    m_legacyImages.clear();
    m_importChain = false;
    m_savedFrames.clear();

    if (mode == 1 || mode == 2) {
        m_videoDirPath.clear();
        m_projName.clear();
        m_projDirPath.clear();
        m_projContntDirPath.clear();
        m_sessionLogPath.clear();
        if (mode == 1)
            m_projPath.clear();
        emit projNameChanged();
        setTitle();
    }
}
