#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/exposuresheet.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <csignal>
#include <sys/resource.h>

// The exposure sheet: its pages drawn from the frames model, and the PDF file
// written through the main window, read back with poppler's tools.
class tst_ExposureSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void aPageMarksHoldsDrawingNumbersAndHiddenFrames();
    void seventyEightFramesFillOnePageAndTheNextFrameStartsAnother_data();
    void seventyEightFramesFillOnePageAndTheNextFrameStartsAnother();
    void paperSizeFollowsTheChoice_data();
    void paperSizeFollowsTheChoice();
    void russianTextIsReadableInThePdf();
    void anOpenProjectPrintsItsDetailsAndFrames();

    void anEmptyProjectIsRefusedWithoutADialog();
    void theDialogCompletesTheNameSoItAsksBeforeReplacing_data();
    void theDialogCompletesTheNameSoItAsksBeforeReplacing();
    void theDialogStartsInTheFolderOfTheLastPdf();
    void aPageThatDrawsNoFrameEndsThePrintWithFailure();
    void aFailedWriteIsReportedAndKeepsTheExistingFile_data();
    void aFailedWriteIsReportedAndKeepsTheExistingFile();

    void pdfControlsWriteOnTheChosenPaperAndOpenTheFileWhenAsked_data();
    void pdfControlsWriteOnTheChosenPaperAndOpenTheFileWhenAsked();

private:
    // What the fake save dialog was asked and what its user does.
    struct Dialog
    {
        // The chooser appends one entry to these three lists per call. Empty lists therefore prove
        // that no dialog was opened, and last() is the most recent request.
        QStringList captions;
        QStringList places;
        QStringList suffixes;
        // Typed into the name field; empty cancels.
        QString typed;
        // Asked before replacing a file; the user says no.
        QStringList replaceQuestions;
        // Answers both questions a print can raise: the one inside the fake save dialog and the
        // one the window asks itself.
        bool allowReplace = false;
    };
    static void answer(MainWindow &window, Dialog &dialog);
    // Frames given as {staticState, phase, hidden}.
    struct Frame
    {
        // Position in a hold: 0 is its key frame, 1 a frame in the middle, 2 its last frame, and
        // -1 a unique frame outside any hold. The defaults give a visible unique frame without a
        // drawing number.
        int staticState = -1;
        int phase = 0;
        bool hidden = false;
    };
    static void addFrames(FramesModel &model, const QList<Frame> &frames);
    static QList<Frame> holdsAtBothEnds(int count);
    // pdftoppm at the sheet's own resolution, one picture per page.
    QList<QImage> renderPdf(const QString &pdf, const QString &shotName = QString());
    static QString pdfText(const QString &pdf, int page = 0);
    static int darkPixels(const QImage &image, QRectF rect);
    static bool isDark(const QImage &image, QPointF point);

    // Shared by the whole run and removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Runs once before the tests. The QML types and shared notifiers are set up here because the tests
// below build a MainWindow, and one loads a QML component. A failure here makes Qt Test skip the
// test functions.
void tst_ExposureSheet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty())
        QFAIL("poppler-utils is missing: scripts/install-deps.sh --test installs it");
    Startup::registerQmlTypes();
    createSharedNotifyers();
}

// Qt Test calls this before each test function and again for each data row. Without it, the last
// PDF path or the paper choice stored by one row would change where the next dialog starts or what
// the controls show.
void tst_ExposureSheet::init()
{
    SettingsStore().clearSettings();
}

// Both callbacks keep a reference to dialog, so it has to stay alive for every print made through
// the window. Tests may change typed between prints, since the value is read at call time.
void tst_ExposureSheet::answer(MainWindow &window, Dialog &dialog)
{
    // Behaves as a save dialog does: a name without a suffix gets the
    // default one, and an existing file is replaced only when the user agrees.
    window.setSaveFileChooser(
        [&dialog](const QString &caption, const QString &place, const QStringList &, const QString &suffix) {
            dialog.captions << caption;
            dialog.places << place;
            dialog.suffixes << suffix;
            if (dialog.typed.isEmpty())
                return QString();
            QString name = dialog.typed;
            // "taken" has no suffix and becomes "taken.pdf". "sheet.v2" already has the suffix
            // "v2", so it is returned unchanged and adding ".pdf" is left to the window.
            if (!suffix.isEmpty() && QFileInfo(name).suffix().isEmpty())
                name += QLatin1Char('.') + suffix;
            // The check comes after the suffix is added, so the question concerns the file that
            // would really be overwritten. A refusal returns a null string, the same as a cancel.
            if (QFileInfo::exists(name)) {
                dialog.replaceQuestions << name;
                if (!dialog.allowReplace)
                    return QString();
            }
            return name;
        });
    // Asked by the window itself when it has completed a name after the dialog closed, as with
    // "old.v2" turning into an existing "old.v2.pdf". It writes to the same list as the dialog's
    // own question, so a test sees that a question came up but not which side asked it.
    window.setReplaceQuestion([&dialog](const QString &name) {
        dialog.replaceQuestions << name;
        return dialog.allowReplace;
    });
}

// Turns each Frame into the keyed record that the model takes. Records are appended, so frames
// already in the model stay in front of them.
void tst_ExposureSheet::addFrames(FramesModel &model, const QList<Frame> &frames)
{
    QList<QVariantMap> records;
    for (const Frame &frame : frames)
        records.append({ { "static", frame.staticState }, { "phase", frame.phase }, { "hidden", frame.hidden } });
    model.appendFrameRecords(records);
}

// Builds the standard sequence for the print tests. For 5 frames the states are 0, 1, 2, 0, 2; for
// 79 they are 0, 1, 2, then 74 unique frames, then 0, 2. A count below three cuts the first hold
// short: 1 frame gives just its key frame.
QList<tst_ExposureSheet::Frame> tst_ExposureSheet::holdsAtBothEnds(int count)
{
    QList<Frame> frames(count);
    // A hold of three at the start and one of two at the end.
    for (int i = 0; i < std::min(3, count); ++i)
        frames[i].staticState = i == 0 ? 0 : (i == 2 ? 2 : 1);
    // With 4 frames the closing hold would start at index 2 and overwrite the end of the first
    // hold, so it is added from 5 frames on.
    if (count > 4) {
        frames[count - 2].staticState = 0;
        frames[count - 1].staticState = 2;
    }
    return frames;
}

// Returns the pages in order as grayscale images, or an empty list if the tool fails or takes over
// 30 seconds; callers compare the size before they touch a page. With shotName given and
// ZV_SHOT_DIR set, a copy of each page is also kept there for viewing.
QList<QImage> tst_ExposureSheet::renderPdf(const QString &pdf, const QString &shotName)
{
    const QString prefix = m_dir.filePath(QFileInfo(pdf).completeBaseName() + "-page");
    QProcess pdftoppm;
    // At 96 dpi the picture has the size the sheet's layout works in, so a Layout built from the
    // image size finds the printed cells.
    pdftoppm.start("pdftoppm", { "-r", "96", "-png", pdf, prefix });
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0)
        return {};
    QList<QImage> pages;
    const QDir dir(m_dir.path());
    // pdftoppm pads page numbers with zeros to a common width, so sorting by name is also page
    // order.
    const QStringList files = dir.entryList({ QFileInfo(prefix).fileName() + "-*.png" }, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        pages << QImage(dir.filePath(file)).convertToFormat(QImage::Format_Grayscale8);
        const QString shots = qEnvironmentVariable("ZV_SHOT_DIR");
        if (!shots.isEmpty() && !shotName.isEmpty())
            QFile::copy(dir.filePath(file), QDir(shots).filePath(shotName + "-" + file.section('-', -1)));
        // The image is already in memory. Leftover pictures would be matched by the pattern if a
        // PDF with the same base name were rendered later.
        QFile::remove(dir.filePath(file));
    }
    return pages;
}

// Page 0 means the whole document; a positive page limits the output to that page by using it as
// both first and last. The final "-" sends the text to standard output. If the tool yields nothing
// the result is empty, and the callers' searches for expected text then fail.
QString tst_ExposureSheet::pdfText(const QString &pdf, int page)
{
    QProcess pdftotext;
    QStringList arguments;
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    pdftotext.start("pdftotext",
        arguments << "-enc"
                  << "UTF-8" << pdf << "-");
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Counts dark pixels to tell a cell with content from an empty one. The three pixels cut from each
// side keep the grid lines out, so 0 means nothing was drawn in the cell.
int tst_ExposureSheet::darkPixels(const QImage &image, QRectF rect)
{
    // Inside the cell's borders.
    const QRect inner = rect.toAlignedRect().adjusted(3, 3, -3, -3);
    int dark = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            dark += isDark(image, QPointF(x, y)) ? 1 : 0;
    return dark;
}

// The limit of 100 out of 255 lets black marks count even when softened by antialiasing, while
// lighter greys do not. The point is rounded to the nearest pixel and has to lie inside the image.
bool tst_ExposureSheet::isDark(const QImage &image, QPointF point)
{
    return qGray(image.pixel(point.toPoint())) < 100;
}

// Paints straight into an image without a PDF or window, so pixels can be compared exactly. The
// return value of renderPage is the index of the next frame to print: 8 after all eight frames.
void tst_ExposureSheet::aPageMarksHoldsDrawingNumbersAndHiddenFrames()
{
    FramesModel model;
    // 0..2 a hold, 3 unique without and 4 with a drawing number, 5 hidden,
    // 6 unique, 7 the key frame of a hold with drawing number 12.
    addFrames(model, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { -1, 0 }, { -1, 4 }, { -1, 0, true }, { -1, 0 }, { 0, 12 } });
    // A4 at 96 dpi: 210 mm is 793.7 pixels and 297 mm is 1122.5, rounded up. The matching density
    // is 96 / 0.0254, about 3780 dots per metre, and makes font sizes in points come out as they
    // do in the PDF.
    QImage page(794, 1123, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780); // 96 dpi, the PDF's resolution
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    ExposureSheet::Heading heading { { "Movie", "Scene", "Director", "Author", "Layer", "" },
        { "m", "", "", "", "", "" }, "Page %1 of %2" };
    QPainter painter(&page);
    QCOMPARE(ExposureSheet::renderPage(painter, page.size(), model, heading, 0, 1, 1), 8);
    painter.end();
    page.save(QDir(m_dir.path()).filePath("page.png"));

    const ExposureSheet::Layout layout(page.size());
    // Splits a cell into its two columns: the left one for the frame number, and what remains for
    // marks and drawing numbers.
    auto number = [&](int slot) {
        const QRectF cell = layout.cell(slot);
        return QRectF(cell.x(), cell.y(), layout.numberWidth, cell.height());
    };
    auto rest = [&](int slot) { return layout.cell(slot).adjusted(layout.numberWidth, 0, 0, 0); };

    // Key frame: a black ellipse as high as the row, at least as wide.
    const QPointF key = rest(0).center();
    QVERIFY(isDark(page, key));
    // The ellipse is as high as the row, so its half width is at least 0.5 of the row height.
    // Points at 0.4 on either side must be black, and one 3 pixels beyond 0.5 must not be, which
    // also limits how wide an ellipse without a number may be.
    QVERIFY(isDark(page, key + QPointF(layout.rowHeight * 0.4, 0)));
    QVERIFY(isDark(page, key - QPointF(layout.rowHeight * 0.4, 0)));
    QVERIFY(!isDark(page, key + QPointF(layout.rowHeight * 0.5 + 3, 0)));
    // Inside the hold: a thin bar from the top of the cell to its bottom.
    for (int slot : { 1, 2 }) {
        const QRectF cell = rest(slot);
        const int x = int(cell.center().x());
        // Stepping through every pixel row catches a bar with a gap, which a look at the centre
        // alone would miss. The light points 4 pixels to each side then show that it is a bar and
        // not another ellipse.
        for (qreal y = cell.top() + 2; y < cell.bottom() - 2; y += 1)
            QVERIFY2(isDark(page, QPointF(x, y)), qPrintable(QStringLiteral("slot %1 y %2").arg(slot).arg(y)));
        QVERIFY(!isDark(page, QPointF(x + 4, cell.center().y())));
        QVERIFY(!isDark(page, QPointF(x - 4, cell.center().y())));
    }
    // Unique frames: a number; a drawing number only where it is not 0.
    QVERIFY(darkPixels(page, number(3)) > 0);
    QCOMPARE(darkPixels(page, rest(3)), 0);
    QVERIFY(darkPixels(page, rest(4)) > 0);
    // Light near the top of the cell shows that the dark pixels found in slot 4 are the number and
    // not a hold's bar, which would reach the top.
    QVERIFY(!isDark(page, QPointF(rest(4).center().x(), rest(4).top() + 3)));
    // A hidden frame leaves its cell empty; the next frame takes the next cell.
    QCOMPARE(darkPixels(page, number(5)), 0);
    QCOMPARE(darkPixels(page, rest(5)), 0);
    QVERIFY(darkPixels(page, number(6)) > 0);
    // A key frame's drawing number is white on its ellipse.
    const QRectF numbered = rest(7);
    // Scans 13 pixels across the middle of the ellipse. A plain black ellipse would give no light
    // pixel, so at least one means white digits were drawn over it. The next check, at 0.45 of the
    // row height to the left, shows the black is still around them.
    int light = 0;
    for (qreal x = numbered.center().x() - 6; x <= numbered.center().x() + 6; x += 1)
        light += isDark(page, QPointF(x, numbered.center().y())) ? 0 : 1;
    QVERIFY(light > 0);
    QVERIFY(isDark(page, QPointF(numbered.center().x() - layout.rowHeight * 0.45, numbered.center().y())));
    // Slots past the last frame stay empty.
    QCOMPARE(darkPixels(page, number(8)), 0);
    // From a later first frame, the page goes on from there.
    QImage second(page.size(), QImage::Format_RGB32);
    second.fill(Qt::white);
    QPainter again(&second);
    // Starting at index 7 leaves one frame to draw, and the result is still 8: the value is an
    // index in the model, not a count of the frames drawn on this page.
    QCOMPARE(ExposureSheet::renderPage(again, second.size(), model, heading, 7, 2, 2), 8);
}

// The rows sit on the page limits: 78 frames just fill a page, 79 leave one over, and 157 = 2 * 78
// + 1 leave one for a third page.
void tst_ExposureSheet::seventyEightFramesFillOnePageAndTheNextFrameStartsAnother_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("framesOnLastPage");
    QTest::newRow("one frame") << 1 << 1 << 1;
    QTest::newRow("78 frames") << 78 << 1 << 78;
    QTest::newRow("79 frames") << 79 << 2 << 1;
    QTest::newRow("157 frames") << 157 << 3 << 1;
}

void tst_ExposureSheet::seventyEightFramesFillOnePageAndTheNextFrameStartsAnother()
{
    QFETCH(int, frames);
    QFETCH(int, pages);
    QFETCH(int, framesOnLastPage);
    MainWindow window(nullptr, { "ZorvaneDravik" });
    Dialog dialog;
    answer(window, dialog);
    addFrames(*window.framesModel(), holdsAtBothEnds(frames));
    // Numbers start at 100 so that the printed number differs from the slot: the last of 79 frames
    // sits in the first cell of page 2 but is labelled 178.
    window.framesModel()->setStartIndex(100);
    dialog.typed = m_dir.filePath(QStringLiteral("sheet%1").arg(frames));
    QVERIFY(window.printPDF(0));
    const QString pdf = dialog.typed + ".pdf";

    const QList<QImage> images = renderPdf(pdf, frames == 79 ? QStringLiteral("sheet-79-frames") : QString());
    QCOMPARE(images.size(), pages);
    const ExposureSheet::Layout layout(images.constFirst().size());
    auto number = [&](int slot) {
        const QRectF cell = layout.cell(slot);
        return QRectF(cell.x(), cell.y(), layout.numberWidth, cell.height());
    };
    auto restCentre = [&](int slot) { return layout.cell(slot).adjusted(layout.numberWidth, 0, 0, 0).center(); };
    // The hold at the start: the ellipse of its key frame, then bars.
    const QImage &first = images.constFirst();
    // With a single frame there is a key frame but no bars to look for, so the row with 1 frame
    // skips these checks.
    if (frames >= 3) {
        QVERIFY(isDark(first, restCentre(0)));
        QVERIFY(isDark(first, restCentre(0) + QPointF(layout.rowHeight * 0.4, 0)));
        QVERIFY(isDark(first, restCentre(1)));
        QVERIFY(!isDark(first, restCentre(1) + QPointF(layout.rowHeight * 0.4, 0)));
        QVERIFY(isDark(first, restCentre(2)));
    }
    // The last page holds the frames left over, from its first cell.
    const QImage &last = images.constLast();
    QVERIFY(darkPixels(last, number(framesOnLastPage - 1)) > 0);
    // A full last page has no cell after its last frame, so there is no empty one to check for 78
    // frames.
    if (framesOnLastPage < ExposureSheet::framesPerPage)
        QCOMPARE(darkPixels(last, number(framesOnLastPage)), 0);
    // Matches the limit in holdsAtBothEnds, which adds the closing hold from 5 frames on. With 79
    // frames its key frame is the last on page 1 and its end is alone on page 2, so the bar has to
    // come from the frame's own state and not from what was drawn before it on the page.
    if (frames > 4) {
        // The last frame ends the closing hold with a bar, even alone on its page.
        QVERIFY(isDark(last, restCentre(framesOnLastPage - 1)));
        QVERIFY(!isDark(last, restCentre(framesOnLastPage - 1) + QPointF(layout.rowHeight * 0.4, 0)));
    }
    const QString lastText = pdfText(pdf, pages);
    // arg() replaces every occurrence of %1, so both numbers are the page count, as in "Page 2 of
    // 2" on the last page.
    QVERIFY2(lastText.contains(QStringLiteral("Page %1 of %1").arg(pages)), qPrintable(lastText));
    QVERIFY(lastText.contains(QString::number(100 + frames - 1)));
    QVERIFY(pdfText(pdf).contains(QStringLiteral("Length: %1").arg(frames)));
}

// Letter is a whole number of points, so its size is matched as well as its name. A4 is not (210
// mm is about 595.28 points), so that row relies on the name pdfinfo gives it.
void tst_ExposureSheet::paperSizeFollowsTheChoice_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("paper");
    QTest::newRow("0 is A4") << 0 << "pts (A4)";
    QTest::newRow("1 is Letter") << 1 << "612 x 792 pts (letter)";
    QTest::newRow("any other is Letter") << 7 << "612 x 792 pts (letter)";
}

void tst_ExposureSheet::paperSizeFollowsTheChoice()
{
    QFETCH(int, pageSize);
    QFETCH(QString, paper);
    MainWindow window(nullptr, { "ZorvaneDravik" });
    Dialog dialog;
    answer(window, dialog);
    addFrames(*window.framesModel(), holdsAtBothEnds(5));
    // The name already ends in ".pdf", so the fake dialog returns it as it is and pdfinfo can be
    // given the same path.
    dialog.typed = m_dir.filePath(QStringLiteral("paper%1.pdf").arg(pageSize));
    QVERIFY(window.printPDF(pageSize));
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", { dialog.typed });
    QVERIFY(pdfinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    QVERIFY2(info.contains(paper), qPrintable(info));
}

// Finding the words with pdftotext needs more than the right shapes on paper: the embedded font
// has to map its glyphs back to Unicode, or the text could be neither searched nor copied.
void tst_ExposureSheet::russianTextIsReadableInThePdf()
{
    const QList<QTranslator *> russian = Startup::installTranslators(qApp, QStringLiteral("ru_RU"));
    // An empty list means no Russian translation was loaded, and the headings would then stay in
    // English.
    QVERIFY(!russian.isEmpty());
    {
        MainWindow window(nullptr, { "ZorvaneDravik" });
        Dialog dialog;
        answer(window, dialog);
        QList<Frame> frames = holdsAtBothEnds(79);
        frames[10].phase = 7;
        // The hidden frame still counts towards the length: the text below expects 79, not 78, and
        // two pages, because it keeps its cell.
        frames[20].hidden = true;
        addFrames(*window.framesModel(), frames);
        window.webcamGlobal()->setMovieTitle(QStringLiteral("Ёжик в тумане"));
        window.webcamGlobal()->setMovieDirector(QStringLiteral("Юрий Норштейн"));
        dialog.typed = m_dir.filePath("russian");
        QVERIFY(window.printPDF(0));
        QCOMPARE(dialog.captions, { QStringLiteral("Сохранить экспозиционный лист в PDF") });
        const QString pdf = m_dir.filePath("russian.pdf");
        const QString text = pdfText(pdf, 1);
        for (const char *expected : { "Фильм", "Сцена", "Режиссёр", "Автор", "Слой", "Ёжик в тумане", "Юрий Норштейн",
                 "Длительность: 79", "Страница 1 из 2" })
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        QCOMPARE(renderPdf(pdf, QStringLiteral("sheet-russian")).size(), 2);
    }
    // The block above has ended, so the window is gone before its translators are. They are
    // removed from the application here so that later tests, which compare English messages, do
    // not get Russian ones.
    for (QTranslator *translator : russian) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Prints a copy of the sample project from the temporary folder, so both the PDF and anything the
// window writes beside the project stay out of the test data.
void tst_ExposureSheet::anOpenProjectPrintsItsDetailsAndFrames()
{
    const QDir folder(m_dir.filePath("opened"));
    QVERIFY(folder.mkpath("golden_files"));
    const QString project = folder.filePath("golden.zvpx");
    QVERIFY(QFile::copy(QStringLiteral(ZV_TEST_DATA "/project/golden.zvpx"), project));
    MainWindow window(nullptr, { "ZorvaneDravik" });
    Dialog dialog;
    answer(window, dialog);
    QCOMPARE(window.projectFileOpen(project), int(Nl::FileIsOk));
    // Loading goes on after projectFileOpen returns, and the frames model can still be working on
    // its own thread once the project counts as loaded. Printing before both waits are over could
    // find a model without all of its frames.
    QTRY_VERIFY_WITH_TIMEOUT(window.projectLoaded(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!window.framesModel()->threading(), 30000);
    window.setQmlDialogUrl(QString());

    dialog.typed = folder.filePath("golden");
    QVERIFY(window.printPDF(0));
    // The dialog starts in the project's folder the first time.
    QCOMPARE(QDir(dialog.places.constFirst()), QDir(folder));
    const QString pdf = folder.filePath("golden.pdf");
    const QString text = pdfText(pdf);
    // "Length: 3" includes the hidden second frame. The quotes, ampersand and angle brackets in
    // the author's name have to arrive as typed, not as markup or escapes.
    for (const char *expected :
        { "Line one", "line two", "Dir", "Ann & \"Bo\" <c>", "bg", "| golden.zvpx | Length: 3", "Page 1 of 1" })
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    // The second frame is hidden: its cell stays empty; the third ends a hold.
    const QList<QImage> pages = renderPdf(pdf, QStringLiteral("sheet-project"));
    QCOMPARE(pages.size(), 1);
    const ExposureSheet::Layout layout(pages.constFirst().size());
    auto number = [&](int slot) {
        const QRectF cell = layout.cell(slot);
        return QRectF(cell.x(), cell.y(), layout.numberWidth, cell.height());
    };
    QVERIFY(darkPixels(pages.constFirst(), number(0)) > 0);
    QCOMPARE(darkPixels(pages.constFirst(), number(1)), 0);
    QCOMPARE(darkPixels(pages.constFirst(), layout.cell(1).adjusted(layout.numberWidth, 0, 0, 0)), 0);
    QVERIFY(darkPixels(pages.constFirst(), number(2)) > 0);
    QVERIFY(isDark(pages.constFirst(), layout.cell(2).adjusted(layout.numberWidth, 0, 0, 0).center()));
    window.closeProject();
}

// The refusal has to come before the file chooser: no caption is recorded, although a name is
// ready to be typed. The spy is attached before the print so that it sees the one error message.
void tst_ExposureSheet::anEmptyProjectIsRefusedWithoutADialog()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    Dialog dialog;
    dialog.typed = m_dir.filePath("empty");
    answer(window, dialog);
    QSignalSpy messages(&window, &MainWindow::appendMessage);
    QVERIFY(!window.printPDF(0));
    QVERIFY(dialog.captions.isEmpty());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).at(0).toInt(), int(Nl::FileMessage));
    QCOMPARE(messages.at(0).at(1).toInt(), int(Nl::Error));
    QCOMPARE(messages.at(0).at(2).toString(), QStringLiteral("Can not export data from an empty project"));
    QVERIFY(!QFile::exists(dialog.typed + ".pdf"));
}

// Columns: the typed name, a file already there, the user's answer to replacing it, the file
// expected to be written (empty if none), and whether a question is expected. Plain names are
// completed inside the fake dialog; the dotted ones pass through it and test the window's own
// completion and question.
void tst_ExposureSheet::theDialogCompletesTheNameSoItAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("asked");
    QTest::newRow("cancelled") << ""
                               << "" << false << "" << false;
    QTest::newRow("a new name gets the suffix") << "fresh"
                                                << "" << false << "fresh.pdf" << false;
    QTest::newRow("a capital suffix is kept") << "Upper.PDF"
                                              << "" << false << "Upper.PDF" << false;
    QTest::newRow("the completed name exists, kept") << "taken"
                                                     << "taken.pdf" << false << "" << true;
    QTest::newRow("the completed name exists, replaced") << "again"
                                                         << "again.pdf" << true << "again.pdf" << true;
    QTest::newRow("a name with a dot of its own gets the suffix") << "sheet.v2"
                                                                  << "" << false << "sheet.v2.pdf" << false;
    QTest::newRow("a dotted name completed to an existing file, kept") << "old.v2"
                                                                       << "old.v2.pdf" << false << "" << true;
    QTest::newRow("a dotted name completed to an existing file, replaced")
        << "redo.v2"
        << "redo.v2.pdf" << true << "redo.v2.pdf" << true;
}

void tst_ExposureSheet::theDialogCompletesTheNameSoItAsksBeforeReplacing()
{
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(bool, replace);
    QFETCH(QString, written);
    QFETCH(bool, asked);
    // A folder per row, named after its tag, lets the test compare the complete list of files and
    // so notice a stray or temporary one.
    const QDir dir(m_dir.filePath(QTest::currentDataTag()));
    QVERIFY(dir.mkpath("."));
    if (!existing.isEmpty()) {
        QFile file(dir.filePath(existing));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    MainWindow window(nullptr, { "ZorvaneDravik" });
    Dialog dialog;
    dialog.typed = typed.isEmpty() ? QString() : dir.filePath(typed);
    dialog.allowReplace = replace;
    answer(window, dialog);
    addFrames(*window.framesModel(), holdsAtBothEnds(4));
    QSignalSpy messages(&window, &MainWindow::appendMessage);

    QCOMPARE(window.printPDF(0), !written.isEmpty());
    QCOMPARE(dialog.captions, { QStringLiteral("Save Exposure Sheet as PDF") });
    QCOMPARE(dialog.suffixes, { QStringLiteral("pdf") });
    QCOMPARE(!dialog.replaceQuestions.isEmpty(), asked);
    // Cancelling or declining to replace makes printPDF return false but is the user's choice, so
    // no message may appear.
    QCOMPARE(messages.size(), 0);
    QStringList expectedFiles;
    if (!existing.isEmpty())
        expectedFiles << existing;
    // A replaced file is both existing and written; adding it twice would make the expected list
    // one longer than the folder's.
    if (!written.isEmpty() && written != existing)
        expectedFiles << written;
    QStringList files = dir.entryList(QDir::Files);
    expectedFiles.sort();
    files.sort();
    QCOMPARE(files, expectedFiles);
    if (!existing.isEmpty() && written.isEmpty()) {
        QFile kept(dir.filePath(existing));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }
    if (!written.isEmpty()) {
        QFile pdf(dir.filePath(written));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // These five bytes start a PDF file, so a replaced file is shown to hold the new document
        // and not the old "kept".
        QVERIFY(pdf.read(5) == "%PDF-");
        QCOMPARE(window.webcamGlobal()->lastCreatedPDF(), dir.filePath(written));
    } else {
        QVERIFY(window.webcamGlobal()->lastCreatedPDF().isEmpty());
    }
}

// The setting stores the full path of the last PDF, not its folder: "last/first.pdf" is saved, and
// the next dialog opens in "last". If that folder no longer exists, the start falls back to the
// project's folder.
void tst_ExposureSheet::theDialogStartsInTheFolderOfTheLastPdf()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    Dialog dialog;
    answer(window, dialog);
    addFrames(*window.framesModel(), holdsAtBothEnds(4));
    const QString folder = m_dir.filePath("last");
    QVERIFY(QDir().mkpath(folder));
    dialog.typed = folder + "/first";
    QVERIFY(window.printPDF(0));
    QCOMPARE(window.getSetting(lastPdfDirKey, QString()).toString(), folder + "/first.pdf");

    dialog.typed = folder + "/second";
    QVERIFY(window.printPDF(0));
    QCOMPARE(dialog.places.last(), folder);

    // A folder that is gone leaves the project's folder.
    QVERIFY(QDir(folder).removeRecursively());
    // An empty name cancels the print, but the place is recorded before that, so the starting
    // folder can still be checked.
    dialog.typed.clear();
    QVERIFY(!window.printPDF(0));
    QCOMPARE(dialog.places.last(), window.projDirPath());
}

// paintPages asks the callback for the next first frame and gives up with false when that does not
// move forward; otherwise a page that draws nothing would repeat without end. The callback
// returning 100 on its fifth call keeps the test finite even if that rule were lost.
void tst_ExposureSheet::aPageThatDrawsNoFrameEndsThePrintWithFailure()
{
    QByteArray document;
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    int calls = 0;
    const bool printed
        = ExposureSheet::paintPages(painter, writer, 100, [&calls](QPainter &, QSizeF, int first, int, int) {
              // Stuck on its first frame; lets go only to end the test.
              return ++calls < 5 ? first : 100;
          });
    QVERIFY(!printed);
    QCOMPARE(calls, 1);

    int pages = 0;
    // The normal course with the same painter: the first frame goes from 0 to 78 to 156, which is
    // past 100, so two pages are painted and the result is true.
    QVERIFY(ExposureSheet::paintPages(painter, writer, 100, [&pages](QPainter &, QSizeF, int first, int, int) {
        ++pages;
        return first + ExposureSheet::framesPerPage;
    }));
    QCOMPARE(pages, 2);
}

// One row fails when the file is created, the other while its contents are written. Both have to
// end in the same message.
void tst_ExposureSheet::aFailedWriteIsReportedAndKeepsTheExistingFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("limitFileSize");
    QTest::newRow("the folder does not exist") << "missing/sheet.pdf" << false;
    QTest::newRow("the disk takes only part of it") << "full/sheet.pdf" << true;
}

void tst_ExposureSheet::aFailedWriteIsReportedAndKeepsTheExistingFile()
{
    QFETCH(QString, name);
    QFETCH(bool, limitFileSize);
    const QString target = m_dir.filePath(name);
    if (limitFileSize) {
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    MainWindow window(nullptr, { "ZorvaneDravik" });
    Dialog dialog;
    dialog.typed = target;
    dialog.allowReplace = true;
    answer(window, dialog);
    // 200 frames need three pages, so the document is larger than the 2048 bytes allowed below and
    // its writing breaks off part way.
    addFrames(*window.framesModel(), holdsAtBothEnds(200));
    QSignalSpy messages(&window, &MainWindow::appendMessage);

    // Files may grow to 2 KB only, as on a disk that is full: writes beyond
    // fail instead of raising the signal.
    rlimit saved {};
    // SIGXFSZ ends the process by default. While it is ignored, a write past the limit returns an
    // error, which is what the code that saves the file has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (limitFileSize) {
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // Only the soft limit is lowered. An ordinary process could not raise the hard limit
        // again, and the rest of the run would keep the 2 KB cap.
        small.rlim_cur = 2048;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const bool printed = window.printPDF(0);
    // The limit covers every file the process writes, including settings and test output, so it is
    // lifted right after the print and before any check. The signal handler comes back after it,
    // since with the default action a write over the limit would end the process.
    if (limitFileSize)
        setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!printed);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).at(2).toString(),
        QStringLiteral("Cannot save PDF file. Perhaps the file is opened in another application"));
    // A failed print leaves no trace of success: neither the last created PDF nor the folder
    // remembered for the next dialog is set.
    QVERIFY(window.webcamGlobal()->lastCreatedPDF().isEmpty());
    QVERIFY(window.getSetting(lastPdfDirKey, QString()).toString().isEmpty());
    if (limitFileSize) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        // The old file has to be intact and also alone: a partly written temporary file beside it
        // would show up in this list.
        QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files), { QStringLiteral("sheet.pdf") });
    } else {
        QVERIFY(!QFile::exists(target));
    }
}

// The toggle row values follow from one click flipping the stored choice: stored off and clicked
// opens the file, stored on and clicked does not. The paper comes from the stored index in each
// row, 0 for A4 and 1 for Letter.
void tst_ExposureSheet::pdfControlsWriteOnTheChosenPaperAndOpenTheFileWhenAsked_data()
{
    QTest::addColumn<int>("storedPaper");
    QTest::addColumn<bool>("storedPreview");
    QTest::addColumn<bool>("togglePreview");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("opened");
    QTest::newRow("A4, not opened") << 0 << false << false << "(A4)" << false;
    QTest::newRow("Letter, opened as stored") << 1 << true << false << "(letter)" << true;
    QTest::newRow("toggled on") << 0 << false << true << "(A4)" << true;
    QTest::newRow("toggled off") << 1 << true << true << "(letter)" << false;
}

void tst_ExposureSheet::pdfControlsWriteOnTheChosenPaperAndOpenTheFileWhenAsked()
{
    QFETCH(int, storedPaper);
    QFETCH(bool, storedPreview);
    QFETCH(bool, togglePreview);
    QFETCH(QString, paper);
    QFETCH(bool, opened);
    MainWindow window(nullptr, { "ZorvaneDravik" });
    // Stored before the component is created, because the test expects the controls to show these
    // values from the start.
    window.addSetting("pdfpageformat", storedPaper);
    window.addSetting("previewpdf", storedPreview);
    Dialog dialog;
    dialog.typed = m_dir.filePath(QStringLiteral("controls-%1").arg(QTest::currentDataTag()));
    answer(window, dialog);
    QList<QUrl> openedUrls;
    MainWindow::DesktopCalls calls;
    // Records the URL in place of opening a viewer on the desktop, and reports success to the
    // caller.
    calls.openUrl = [&openedUrls](const QUrl &url) {
        openedUrls << url;
        return true;
    };
    window.setDesktopCalls(calls);
    addFrames(*window.framesModel(), holdsAtBothEnds(10));
    window.setProjectLoaded(true);

    QQmlComponent component(window.engine(), QUrl("qrc:/PrintPDF.qml"));
    // Declared after the window, so the controls are destroyed first, while the engine and context
    // they were created in still exist.
    std::unique_ptr<QObject> controls(component.create(window.rootContext()));
    QVERIFY2(controls, qPrintable(component.errorString()));
    QCOMPARE(controls->property("paperIndex").toInt(), storedPaper);
    QCOMPARE(controls->property("previewPdf").toBool(), storedPreview);
    // Found by the objectName set in the QML; renaming either one there makes the check below
    // fail. The clicks are sent by invoking buttonClick, so no visible window or mouse position is
    // needed.
    auto *toggle = controls->findChild<QObject *>("previewPdfToggle");
    auto *button = controls->findChild<QObject *>("printPdfButton");
    QVERIFY(toggle && button);
    if (togglePreview) {
        QVERIFY(QMetaObject::invokeMethod(toggle, "buttonClick"));
        QCOMPARE(window.getSetting("previewpdf", !storedPreview).toBool(), !storedPreview);
    }
    QVERIFY(QMetaObject::invokeMethod(button, "buttonClick"));

    const QString pdf = dialog.typed + ".pdf";
    QCOMPARE(window.webcamGlobal()->lastCreatedPDF(), pdf);
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", { pdf });
    QVERIFY(pdfinfo.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(pdfinfo.readAllStandardOutput()).contains(paper));
    // Comparing the whole list checks the address and the number of calls together: exactly one
    // opening when wanted, none otherwise.
    QCOMPARE(openedUrls, opened ? QList<QUrl> { QUrl::fromLocalFile(pdf) } : QList<QUrl>());
}

QTEST_MAIN(tst_ExposureSheet)
#include "tst_exposuresheet.moc"
