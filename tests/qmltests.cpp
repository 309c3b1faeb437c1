#include "capture/framesource.h"
#include "capture/webcamcapturewnd.h"
#include "capture/webcamwindow.h"
#include "guides/curves.h"
#include "interface/contextvalues.h"
#include "interface/localfileguard.h"
#include "interface/systemiconsprovider.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"
#include "testmp4.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>
#include <vector>

// Counts the live pictures a camera item has taken to show: a test that must
// know the camera went on after a request waits for pictures, not for time.
class FrameCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QObject::QObject;
    int count() const { return m_count; }
    void add()
    {
        ++m_count;
        emit countChanged();
    }

signals:
    void countChanged();

private:
    int m_count = 0;
};

// What the QML tests may ask of the test harness itself.
class QmlTestHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString shotDir READ shotDir CONSTANT)
    Q_PROPERTY(int sizeStep READ sizeStep CONSTANT)
public:
    using QObject::QObject;
    // Where the gallery saves its screenshots; empty when none are wanted.
    QString shotDir() const { return qEnvironmentVariable("ZV_SHOT_DIR"); }
    int sizeStep() const { return qEnvironmentVariableIntValue("ZV_SIZE_STEP"); }
    Q_INVOKABLE void setDefaultLocale(const QString &name) { QLocale::setDefault(QLocale(name)); }
    Q_INVOKABLE QString defaultLocale() const { return QLocale().name(); }
    // For the test camera ("ZV_TEST_CAMERA"), read when a camera connects; an
    // empty value removes the variable.
    Q_INVOKABLE void setEnvironment(const QString &name, const QString &value)
    {
        if (value.isEmpty())
            qunsetenv(name.toLocal8Bit().constData());
        else
            qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
    }
    // Whether the live test camera can run here (GStreamer's test source is
    // an optional package): a camera test skips without it, and otherwise
    // waits for its connection as long as that takes.
    Q_INVOKABLE bool liveTestSourceAvailable() const
    {
        auto source = OpenCvFrameSource::livePacedTestPicture(64, 48, 30);
        const bool opened = source->open();
        source->release();
        return opened;
    }
    // A counter of the pictures the camera item shows from now on; null
    // for anything else. It lives as long as the item.
    Q_INVOKABLE QObject *frameCounter(QObject *camera) const
    {
        auto *window = qobject_cast<WebCamWindow *>(camera);
        if (!window && camera)
            window = camera->findChild<WebCamWindow *>();
        if (!window || !window->painter())
            return nullptr;
        auto *counter = new FrameCounter(window);
        connect(window->painter(), &WebCamCaptureWnd::refreshme, counter, &FrameCounter::add);
        return cppOwned(counter);
    }
    // Key events as a held key sends them, which the test case's keyPress cannot.
    Q_INVOKABLE void sendKey(QQuickItem *item, bool press, int key, int modifiers, bool autoRepeat)
    {
        if (!item || !item->window())
            return;
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), QString(),
            autoRepeat);
        QCoreApplication::sendEvent(item->window(), &event);
    }
    // A copy of a project file with its (empty) content folder, in a folder
    // that lives as long as the test run: opening it creates nothing in the
    // source tree.
    Q_INVOKABLE QString temporaryProject(const QString &path)
    {
        const QFileInfo source(path);
        const QString folder = m_temp.filePath(QString::number(++m_copies));
        if (!m_temp.isValid()
            || !QDir().mkpath(folder + QLatin1Char('/') + source.completeBaseName() + QStringLiteral("_files")))
            return QString();
        const QString target = folder + QLatin1Char('/') + source.fileName();
        return QFile::copy(path, target) ? target : QString();
    }

    // A loaded project of count frames in the test's frames model, with a
    // thumbnail picture for each in thumbFolder. Frames 3..5 are one static
    // run, frame 7 is hidden and frame 8 mirrored.
    Q_INVOKABLE bool generateFrames(QObject *model, const QString &thumbFolder, int count)
    {
        auto *frames = qobject_cast<FramesModel *>(model);
        if (!frames || !QDir().mkpath(thumbFolder))
            return false;
        frames->clear();
        QList<QVariantMap> records;
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("frame_%1").arg(i, 4, 10, QLatin1Char('0'));
            QImage thumb(90, 60, QImage::Format_RGB32);
            thumb.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
            QPainter painter(&thumb);
            painter.drawText(thumb.rect(), Qt::AlignCenter, QString::number(i));
            painter.end();
            if (!thumb.save(thumbFolder + QLatin1Char('/') + name + QStringLiteral("_mini_.jpg")))
                return false;
            QVariantMap frame { { QStringLiteral("capFull"), name + QStringLiteral("_norm_.png") },
                { QStringLiteral("capTumb"), name + QStringLiteral("_mini_.jpg") },
                { QStringLiteral("static"), i >= 3 && i <= 5 ? i - 3 : -1 }, { QStringLiteral("hidden"), i == 7 },
                { QStringLiteral("mirrored"), i == 8 } };
            records.append(frame);
        }
        frames->appendFrameRecords(records);
        frames->setLoaded(true);
        return true;
    }

    // A short MP4 clip of numbered pictures: a bare name lands in the run's
    // folder, an absolute path where it says. The written path, empty on failure.
    Q_INVOKABLE QString writeClip(const QString &name, int frames, double fps)
    {
        const QString path = QDir::isAbsolutePath(name) ? name : m_temp.filePath(name);
        if (!m_temp.isValid() || !QDir().mkpath(QFileInfo(path).absolutePath()))
            return QString();
        return testclip::writeMp4(path, frames, fps);
    }

    // The main window's own shared state and frames model: its jobs work on
    // these, not on the ones the test scene is given.
    Q_INVOKABLE QObject *windowState(QObject *window) const
    {
        auto *main = qobject_cast<MainWindow *>(window);
        return main ? cppOwned(main->webcamGlobal()) : nullptr;
    }
    Q_INVOKABLE QObject *windowFrames(QObject *window) const
    {
        auto *main = qobject_cast<MainWindow *>(window);
        return main ? cppOwned(main->framesModel()) : nullptr;
    }

private:
    static QObject *cppOwned(QObject *object)
    {
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        return object;
    }

    QTemporaryDir m_temp;
    int m_copies = 0;
};

// The scene's environment as the main window builds it: its context objects
// and the context values of one size step ("ZV_SIZE_STEP", 0 unless set), in
// the language of "ZV_LOCALE" (English unless set).
class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        Startup::registerQmlTypes();
        const QString locale = qEnvironmentVariable("ZV_LOCALE", QStringLiteral("en_US"));
        QLocale::setDefault(QLocale(locale));
        Startup::installTranslators(QCoreApplication::instance(), locale);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Plug-in modules sit beside the program, whose folder the engine
        // searches by itself; this binary sits one folder below it.
        engine->addImportPath(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")));
        OpenCvFrameSource::setModuleFolders(
            { QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")) });
        auto window = std::make_unique<MainWindow>(nullptr, QStringList { QStringLiteral("ZorvaneDravik") });
        // The test file is the scene here. The window's own scene loads
        // whenever the device-list module is registered (a test loaded the
        // root scene before), and would react to the window as well.
        window->setSource(QUrl());
        // Folder and file icons of the lists, as the window's own engine serves
        // them; without a widget style the folder picture stands in for all.
        engine->addImageProvider(SystemIconsProvider::providerId,
            new SystemIconsProvider(QStringLiteral(":/svgicons/show_in_file_browser.svg")));
        LocalFileGuard::install(engine);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("MainWindow"), window.get());
        context->setContextProperty(QStringLiteral("SubWindow"), window.get());
        context->setContextProperty(QStringLiteral("FramesModel"), new FramesModel(engine));
        context->setContextProperty(QStringLiteral("WebcamGlobal"), new WebcamGlobal(engine));
        context->setContextProperty(QStringLiteral("CurvesModel"), window->curves());
        context->setContextProperty(QStringLiteral("QmlTest"), new QmlTestHelper(engine));
        const int step = qEnvironmentVariableIntValue("ZV_SIZE_STEP");
        ContextValues::publish(context, ContextValues::values(step, 100));
        m_windows.push_back(std::move(window));
    }
    void cleanupTestCase() { m_windows.clear(); }

private:
    std::vector<std::unique_ptr<MainWindow>> m_windows;
};

QUICK_TEST_MAIN_WITH_SETUP(zorvane, Setup)

#include "qmltests.moc"
