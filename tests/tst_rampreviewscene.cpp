/*
 * Runs a small QML scene in a real window and checks that playback reaches the screen.
 * Solid-coloured JPEG frames are written to a temporary project and entered into a FramesModel,
 * whose current frame name is bound to the preview item in the scene. For two frames in turn the
 * test polls until the item holds the right picture, then grabs the window and compares pixels.
 * The folder globals have to be set before the frames are saved, and the QML type registered
 * before the scene is created.
 */
#include "base/globals.h"
#include "preview/rampreview.h"
#include "project/framesmodel.h"

#include <QDir>
#include <QPainter>
#include <QQmlContext>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The position in this list is the frame's index in the model, and the list's length sets the
// number of frames and the end of the range.
const QList<QColor> frameColours { QColor("#c03030"), QColor("#30a040"), QColor("#3050c0"), QColor("#c0a020") };

// Frame i: its own colour with a white ball that moves to the right.
QImage frameImage(int index)
{
    QImage picture(1600, 900, QImage::Format_RGB32);
    picture.fill(frameColours.at(index));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    // The centres run from x = 200 to 1400 with radius 120, so the ball stays inside the picture
    // and clear of the top left corner, where the colour is sampled.
    painter.drawEllipse(QPointF(200 + index * 400, 450), 120, 120);
    return picture;
}

const char *sceneQml = R"(
import QtQuick
import CRamPreview 1.0

Rectangle {
    width: 480; height: 300
    color: "#282828"
    property alias preview: preview
    CRamPreview {
        id: preview
        anchors.centerIn: parent
        playingCaptured: true
        imageWidth: 400; imageHeight: 240
        cameraViewWidth: 400; cameraViewHeight: 240
        imageName: FramesModel.currentCaptured
    }
}
)";

} // namespace

class tst_RamPreviewScene : public QObject
{
    Q_OBJECT

private slots:
    void sceneBoundToTheCurrentFramePlaysTheProject();
};

void tst_RamPreviewScene::sceneBoundToTheCurrentFramePlaysTheProject()
{
    qmlRegisterType<RamPreview>("CRamPreview", 1, 0, "CRamPreview");
    QTemporaryDir dir;
    projectContentDirPath = dir.path() + "/play_files/";
    projectCapDirPath = projectContentDirPath + "cap/";
    QVERIFY(QDir().mkpath(projectCapDirPath));

    // Declared before the view, so it is destroyed after it and the scene's binding never outlives
    // the model.
    FramesModel frames;
    for (int i = 0; i < frameColours.size(); ++i) {
        const QString name = QStringLiteral("frame_%1.jpg").arg(i);
        QVERIFY(frameImage(i).save(projectCapDirPath + name, "JPG", 90));
        frames.appendFrame({ { "capFull", name } }, false, -1, false);
    }
    frames.setLoaded(true);
    frames.setTimelineFps(1);
    frames.setTimelineRangeStart(0);
    frames.setTimelineRangeEnd(frameColours.size() - 1);

    QQuickView view;
    view.rootContext()->setContextProperty("FramesModel", &frames);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view.engine());
    component.setData(sceneQml, QUrl());
    // Null when the QML fails to compile or its root is not an item; the next check then prints
    // the component's errors.
    auto *root = qobject_cast<QQuickItem *>(component.create(view.rootContext()));
    QVERIFY2(root, qPrintable(component.errorString()));
    view.setContent(QUrl(), &component, root);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *preview = root->property("preview").value<RamPreview *>();
    QVERIFY(preview);

    const QString shots = qEnvironmentVariable("ZV_SCREENSHOT_DIR", dir.path());
    frames.play();
    QTRY_VERIFY_WITH_TIMEOUT(frames.playing(), 30000);
    // Shot 0 waits for frame 1 and shot 1 for frame 2, so passing needs playback to move on twice.
    for (int shot = 0; shot < 2; ++shot) {
        // The picture of the frame that is current at the moment of the shot.
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (frames.currentIndex() != shot + 1 || preview->shownPicture().isNull())
                    return false;
                const QColor shown = preview->shownPicture().pixelColor(20, 20);
                const QColor wanted = frameColours.at(shot + 1);
                return std::abs(shown.red() - wanted.red()) < 12 && std::abs(shown.green() - wanted.green()) < 12
                    && std::abs(shown.blue() - wanted.blue()) < 12;
            },
            30000));
        // The grab draws the scene as it stands: the picture just checked.
        const QImage grabbed = view.grabWindow();
        QVERIFY(grabbed.save(QStringLiteral("%1/rampreview-frame%2.png").arg(shots).arg(frames.currentIndex())));
        const QColor expected = frameColours.at(frames.currentIndex());
        // In a 480 x 300 window this is (60, 50): inside the centred 400 x 240 item, but off the
        // ball. The margin of 12 allows for JPEG loss.
        const QColor corner = grabbed.pixelColor(grabbed.width() / 2 - 180, grabbed.height() / 2 - 100);
        QVERIFY2(std::abs(corner.red() - expected.red()) < 12 && std::abs(corner.green() - expected.green()) < 12
                && std::abs(corner.blue() - expected.blue()) < 12,
            qPrintable(corner.name() + " for " + expected.name()));
        // This point lies outside the item, so the scene's own background must still be there.
        QCOMPARE(grabbed.pixelColor(5, 5), QColor("#282828"));
    }
    frames.stop();
}

QTEST_MAIN(tst_RamPreviewScene)

#include "tst_rampreviewscene.moc"
