// The scene's pictures never open a FIFO: Qt Quick's loader would wait in
// the open for ever, and the engine (so the program) could not end.
#include "interface/localfileguard.h"

#include "base/nl.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

class tst_LocalFileGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aPictureOfASpecialFileFailsAndTheEngineEnds_data();
    void aPictureOfASpecialFileFailsAndTheEngineEnds();

private:
    QTemporaryDir m_dir;
};

void tst_LocalFileGuard::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_dir.filePath("frame.png")));
    QCOMPARE(mkfifo(QFile::encodeName(m_dir.filePath("pipe.png")).constData(), 0600), 0);
}

void tst_LocalFileGuard::aPictureOfASpecialFileFailsAndTheEngineEnds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::newRow("picture") << "frame.png" << 1; // Image.Ready
    QTest::newRow("FIFO") << "pipe.png" << 3; // Image.Error
    QTest::newRow("missing") << "gone.png" << 3;
}

void tst_LocalFileGuard::aPictureOfASpecialFileFailsAndTheEngineEnds()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    auto engine = std::make_unique<QQmlEngine>();
    LocalFileGuard::install(engine.get());
    LocalFileGuard::install(engine.get());
    QCOMPARE(engine->urlInterceptors().size(), 1);
    QQmlComponent component(engine.get());
    component.setData("import QtQuick\nImage { property string path; asynchronous: true; source: path }", QUrl());
    std::unique_ptr<QObject> image(component.createWithInitialProperties(
        { { QStringLiteral("path"), QUrl::fromLocalFile(m_dir.filePath(name)).toString() } }));
    QVERIFY2(image, qPrintable(component.errorString()));
    // Image.Loading is 2.
    (void)QTest::qWaitFor([&image] { return image->property("status").toInt() != 2; }, 10000);
    const int shown = image->property("status").toInt();
    if (shown == 2) {
        // A writer that comes and goes lets the blocked open end, so that a
        // failure here does not hang the test.
        const int fd = ::open(QFile::encodeName(m_dir.filePath(name)).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    QCOMPARE(shown, status);
    image.reset();
    engine.reset();
}

QTEST_MAIN(tst_LocalFileGuard)
#include "tst_localfileguard.moc"
