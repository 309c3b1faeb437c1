/*
 * Writes the project's exposure sheet to a PDF file that the user names. printPDF() turns away an
 * empty project and keeps m_printDialogOn raised around writeExposureSheet(), which asks for the
 * name, paints the pages into memory and saves them through a QSaveFile. The pages are drawn by
 * renderExposureSheetPage(), called back from ExposureSheet::paintPages(). A failed write is
 * reported by a message, while a cancelled dialog or a refused replacement only returns false.
 */
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "filehelpers.h"
#include "project/exposuresheet.h"
#include "project/framesmodel.h"
#include "shelllog.h"
#include "state/webcamglobal.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QWindow>

namespace {

// Pens and marks of the sheet are sized in device pixels for this resolution.
constexpr int sheetResolution = 96;

} // namespace

int MainWindow::renderExposureSheetPage(
    QPainter *painter, qreal width, qreal height, int firstFrame, int pageNumber, int pageCount)
{
    // Without a painter the first frame comes back unchanged, which tells the caller that no frame
    // was drawn.
    if (!painter)
        return firstFrame;
    const QString fileName = projPath().isEmpty() ? QString() : QFileInfo(projPath()).fileName();
    const QString separator = QStringLiteral(" | ");
    ExposureSheet::Heading heading;
    // Labels and values are matched by position, six of each. The last label is empty because its
    // value is a whole line by itself: date, file name and "Length: 48" for 48 frames, parted by
    // bars.
    heading.labels = { tr("Movie"), tr("Scene"), tr("Director"), tr("Author"), tr("Layer"), QString() };
    heading.values = { m_global->movieTitle(), m_global->movieScene(), m_global->movieDirector(),
        m_global->authorName(), m_global->movieLayer(),
        QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + separator + fileName + separator + tr("Length")
            + QStringLiteral(": ") + QString::number(m_frames->framesCount()) };
    // Passed on with both placeholders still open; the page number and count travel as separate
    // arguments.
    heading.pageText = tr("Page %1 of %2");
    return ExposureSheet::renderPage(
        *painter, QSizeF(width, height), *m_frames, heading, firstFrame, pageNumber, pageCount);
}

bool MainWindow::printPDF(int pageSize)
{
    const int frameCount = m_frames->framesCount();
    if (frameCount == 0) {
        emit appendMessage(Nl::FileMessage, Nl::Error, tr("Can not export data from an empty project"));
        return false;
    }
    // Lowered again after the call whichever way writeExposureSheet() returns, so its early exits
    // need not care about the flag.
    m_printDialogOn = 1;
    emit printDialogOnChanged();
    const bool written = writeExposureSheet(pageSize, frameCount);
    m_printDialogOn = 0;
    emit printDialogOnChanged();
    return written;
}

bool MainWindow::writeExposureSheet(int pageSize, int frameCount)
{

    // The setting holds the full path of the last PDF, not a folder, hence absolutePath() on the
    // next line. If that folder is gone, the dialog starts in the project folder.
    const QString lastPdf = storedPlace(lastPdfDirKey);
    const QString lastFolder = lastPdf.isEmpty() ? QString() : QFileInfo(lastPdf).absolutePath();
    const QString startPlace = !lastFolder.isEmpty() && QDir(lastFolder).exists() ? lastFolder : projDirPath();
    // The dialog itself adds the suffix, so that it asks before replacing a
    // file of the completed name.
    const QString caption = tr("Save Exposure Sheet as PDF");
    QString fileName = chooseSaveFile(caption, startPlace, Nl::pdfFilesFilter(), pdfExt);
    if (fileName.isEmpty())
        return false;
    // A typed name with a dot of its own ("sheet.v2") keeps it, and the
    // dialog then never saw the completed name: ask here in its place.
    if (!fileName.endsWith(QLatin1Char('.') + pdfExt, Qt::CaseInsensitive)) {
        // The ending is compared without regard to case, so a name that has it in capitals is not
        // given a second one.
        fileName += QLatin1Char('.') + pdfExt;
        if (QFileInfo::exists(fileName) && !mayReplace(caption, fileName))
            return false;
    }

    const QString cannotSave = tr("Cannot save PDF file. Perhaps the file is opened in another application");
    // Written in full beside the target and put in its place only at the end,
    // so a failed write leaves an existing file as it was.
    QSaveFile file(fileName);
    // Opened before anything is painted, so a target that cannot be written ends the export early.
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcShell) << "MainWindow::printPDF" << fileName << file.errorString();
        emit appendMessage(Nl::FileMessage, Nl::Error, cannotSave);
        return false;
    }
    // The PDF is built in memory first; its size is then known and can be compared with what
    // reaches the file.
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    bool written = false;
    {
        // The inner block ends the writer's life before the document is used. The painter is
        // declared after the writer and so is destroyed before the device it paints on.
        QPdfWriter writer(&buffer);
        writer.setResolution(sheetResolution);
        // Zero means A4 and any other number Letter. Margins and minimum margins are both zero, so
        // the whole sheet can be painted: at 96 dots per inch Letter is 816 by 1056 pixels.
        writer.setPageLayout(QPageLayout(QPageSize(pageSize == 0 ? QPageSize::A4 : QPageSize::Letter),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (painter.begin(&writer)) {
            const bool allPages = ExposureSheet::paintPages(
                painter, writer, frameCount, [this](QPainter &p, QSizeF page, int first, int number, int pages) {
                    return renderExposureSheetPage(&p, page.width(), page.height(), first, number, pages);
                });
            if (!allPages)
                qCDebug(lcShell) << "MainWindow::printPDF a page held no frame";
            // end() stands first so that it runs even when a page failed; the other way round, &&
            // would skip it.
            written = painter.end() && allPages;
        }
    }
    // The order matters: commit() replaces the target, so it is reached only after painting
    // succeeded and every byte was taken.
    written = written && file.write(document) == document.size() && file.commit();
    if (!written) {
        qCDebug(lcShell) << "MainWindow::printPDF" << fileName << file.errorString();
        file.cancelWriting();
        emit appendMessage(Nl::FileMessage, Nl::Error, cannotSave);
        return false;
    }
    // The last PDF and the stored place change only after a successful commit. Exporting again to
    // the same path emits no signal.
    m_global->setLastCreatedPDF(fileName);
    addSetting(lastPdfDirKey, fileName);
    if (m_expolistPath != fileName) {
        m_expolistPath = fileName;
        emit expolistPathChanged();
    }
    return true;
}

bool MainWindow::mayReplace(const QString &caption, const QString &path)
{
    if (m_replaceQuestion)
        return m_replaceQuestion(path);
    // A message box needs a QApplication. Without one nobody can be asked, and the answer is no.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // Closing the box without an answer is not Yes either, so the file is kept.
    return QMessageBox::question(nullptr, caption,
               tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)))
        == QMessageBox::Yes;
}

QString MainWindow::chooseSaveFile(
    const QString &caption, const QString &startPlace, const QString &filter, const QString &defaultSuffix)
{
    const QStringList nameFilters = FileHelpers::dialogNameFilters(filter);
    if (m_saveFileChooser)
        return m_saveFileChooser(caption, startPlace, nameFilters, defaultSuffix);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};
    QFileDialog dialog(nullptr, caption, startPlace);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    // value(0) turns the empty list of a cancelled dialog into an empty string, which callers take
    // as "nothing chosen".
    return execFileDialog(dialog).value(0);
}
