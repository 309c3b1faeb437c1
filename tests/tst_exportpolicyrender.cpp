// Each export policy chosen in the policy dialog of the shown main window
// shapes the pictures of a sequence export: a project of 320 x 240 pictures
// with a red border and a blue centre square, exported with a 200 x 180 crop
// area, and the pictures read back.
#include "base/globals.h"
#include "base/nl.h"
#include "jobs/jobrunner.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int pictureWidth = 320;
constexpr int pictureHeight = 240;
constexpr int borderWidth = 16;
constexpr int squareSide = 20;
constexpr int frameCount = 2;
constexpr int jobTimeoutMs = 60000;
// What the scene does in the background: ample on a loaded two-core machine.
constexpr int waitMs = 30000;

QImage sourcePicture()
{
    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter painter(&picture);
    painter.fillRect(
        borderWidth, borderWidth, pictureWidth - 2 * borderWidth, pictureHeight - 2 * borderWidth, Qt::green);
    painter.fillRect(
        (pictureWidth - squareSide) / 2, (pictureHeight - squareSide) / 2, squareSide, squareSide, Qt::blue);
    return picture;
}

// The colour of a pixel as one of the three painted ones, or "other".
QString colourAt(const QImage &picture, int x, int y)
{
    const QColor c = picture.pixelColor(x, y);
    if (c.alpha() < 250)
        return QStringLiteral("transparent");
    if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
        return QStringLiteral("red");
    if (c.green() > 200 && c.red() < 60 && c.blue() < 60)
        return QStringLiteral("green");
    if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
        return QStringLiteral("blue");
    return QStringLiteral("other");
}

} // namespace

class tst_ExportPolicyRender : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void eachPolicyShapesTheExportedPictures_data();
    void eachPolicyShapesTheExportedPictures();

private:
    void choosePolicy(int policy);
    QQuickItem *topmostAt(const QPoint &scenePoint) const;
};

void tst_ExportPolicyRender::initTestCase()
{
    prepareProcess();
    openWindow();
    m_nextFile = m_dir.filePath("policy.zvpx");
    menu("Create New Project");
    QVERIFY(m_window->projectLoaded());

    const QImage picture = sourcePicture();
    const QImage thumb = picture.scaledToWidth(160, Qt::SmoothTransformation);
    QVERIFY(QDir().mkpath(m_window->capTumbDirPath()));
    FramesModel *frames = m_window->framesModel();
    for (int i = 0; i < frameCount; ++i) {
        const QString name = QStringLiteral("shot_%1").arg(i);
        QVERIFY(picture.save(m_window->capFullDirPath() + name + ".png"));
        QVERIFY(thumb.save(m_window->capTumbDirPath() + name + ".jpg"));
        frames->appendFrame(QVariantMap { { "capFull", name + ".png" }, { "capTumb", name + ".jpg" } });
    }
    QCOMPARE(frames->framesCount(), frameCount);

    WebcamGlobal *global = m_window->webcamGlobal();
    global->setCropAreaProportion(0);
    global->setCropAreaW(200);
    global->setCropAreaH(180);
    global->setSequenceExportSizeW(400);
    QCOMPARE(global->sequenceExportSize(), QSize(400, 360));
    global->setExportPicFormat(Nl::ExportPNG);
    global->setExportFramesInRangeOnly(false);
    global->setRenderTimecode(false);
}

void tst_ExportPolicyRender::cleanupTestCase()
{
    if (m_window)
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    closeWindow();
}

// The item a click at that point reaches first (visible, enabled, topmost).
QQuickItem *tst_ExportPolicyRender::topmostAt(const QPoint &scenePoint) const
{
    QQuickItem *deepest = nullptr;
    for (QQuickItem *at = m_window->contentItem(); at;) {
        const QPointF local = at->mapFromScene(scenePoint);
        at = at->childAt(local.x(), local.y());
        if (at)
            deepest = at;
    }
    return deepest;
}

// Through the sequence variant of the dialog, as the policy button of the
// sequence tab opens it.
void tst_ExportPolicyRender::choosePolicy(int policy)
{
    m_window->exportSequencePolicyDialog();
    // The dialog host's page, which it hands out once the page has loaded
    // whole: an item still being built in the background has no title yet.
    QQuickItem *host = item(QStringLiteral("dialogHost"));
    QVERIFY(host);
    QQuickItem *page = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((page = host->property("page").value<QQuickItem *>())
            && page->objectName() == QStringLiteral("exportPolicyDialog") && page->isVisible(),
        waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->property("title").toString(), QStringLiteral("Sequence"), waitMs);
    // The page of an earlier row may still wait for its deletion.
    auto *button = page->findChild<QQuickItem *>(QStringLiteral("exportPolicyButton%1").arg(policy));
    QVERIFY(button);
    QTRY_VERIFY_WITH_TIMEOUT(button->property("active").toBool() && !m_window->webcamGlobal()->busy(), waitMs);
    // On the button's icon: the crop & scale button holds the size box on its
    // right. The dialog host loads and centres its pages asynchronously.
    const auto iconPoint
        = [button] { return button->mapToScene(QPointF(button->height() / 2, button->height() / 2)).toPoint(); };
    QTRY_VERIFY2_WITH_TIMEOUT(button->isAncestorOf(topmostAt(iconPoint())), "the button is under the pointer", waitMs);
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, iconPoint());
    QCOMPARE(m_window->webcamGlobal()->videoExportPolicy(), policy);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_window->webcamGlobal()->exportPolicyText(), button->property("text").toString(), waitMs);
    m_window->setQmlDialogUrl(QString());
}

void tst_ExportPolicyRender::eachPolicyShapesTheExportedPictures_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QSize>("size");
    // Pixels of the exported picture and the colour each must have.
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QStringList>("colours");

    // Cut to the centre: the border is gone, the square keeps its 20 pixels.
    QTest::newRow("crop") << int(Nl::ExportPolicyCropped) << QSize(200, 180)
                          << QList<QPoint> { { 1, 1 }, { 198, 178 }, { 100, 90 }, { 91, 81 }, { 115, 90 } }
                          << QStringList { "green", "green", "blue", "blue", "green" };
    // Cut as above, then doubled to the 400 x 360 output size.
    QTest::newRow("crop & scale") << int(Nl::ExportPolicyCroppedAndResized) << QSize(400, 360)
                                  << QList<QPoint> { { 1, 1 }, { 398, 358 }, { 200, 180 }, { 183, 163 }, { 215, 180 },
                                         { 225, 180 } }
                                  << QStringList { "green", "green", "blue", "blue", "blue", "green" };
    // The whole picture at 200 / 320: the border shrinks to 10 pixels.
    QTest::newRow("fit by width") << int(Nl::ExportPolicyFitByWidth) << QSize(200, 150)
                                  << QList<QPoint> { { 2, 2 }, { 197, 147 }, { 100, 75 }, { 15, 75 } }
                                  << QStringList { "red", "red", "blue", "green" };
    // The whole picture at 180 / 240: the border shrinks to 12 pixels.
    QTest::newRow("fit by height") << int(Nl::ExportPolicyFitByHeight) << QSize(240, 180)
                                   << QList<QPoint> { { 2, 2 }, { 237, 177 }, { 120, 90 }, { 17, 90 } }
                                   << QStringList { "red", "red", "blue", "green" };
}

void tst_ExportPolicyRender::eachPolicyShapesTheExportedPictures()
{
    QFETCH(int, policy);
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, points);
    QFETCH(QStringList, colours);

    // Another policy first, so that the click is what sets it.
    m_window->webcamGlobal()->setVideoExportPolicy(
        policy == Nl::ExportPolicyCropped ? Nl::ExportPolicyFitByWidth : Nl::ExportPolicyCropped);
    choosePolicy(policy);
    if (QTest::currentTestFailed())
        return;

    const QString target = m_dir.filePath(QStringLiteral("out_%1").arg(policy));
    QVERIFY(QDir().mkpath(target));
    m_window->webcamGlobal()->setExportPath(target);
    QSignalSpy finished(m_window->jobRunner(), &JobRunner::jobFinished);
    QVERIFY(m_window->runVeltoRobot(Nl::ExportFrames));
    QVERIFY(finished.wait(jobTimeoutMs));

    const QStringList files = QDir(target).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList({ "policy_000000.png", "policy_000001.png" }));
    for (const QString &file : files) {
        const QImage picture(target + "/" + file);
        QCOMPARE(picture.size(), size);
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QPoint p = points.at(i);
            QVERIFY2(colourAt(picture, p.x(), p.y()) == colours.at(i),
                qPrintable(QStringLiteral("%1 at %2,%3 is %4, not %5")
                               .arg(file)
                               .arg(p.x())
                               .arg(p.y())
                               .arg(colourAt(picture, p.x(), p.y()), colours.at(i))));
        }
    }
}

QTEST_MAIN(tst_ExportPolicyRender)

#include "tst_exportpolicyrender.moc"
