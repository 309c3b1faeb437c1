/*
 * Creates the frame sources for cameras, picture sequences and GStreamer pipelines, loading the
 * module that implements them on demand. The public factories all end in create(), which gets the
 * module's entry point from moduleFactory() and wraps the result in a unique_ptr. The entry point
 * and the search folders sit in one mutex-guarded state, so a successful load serves later calls.
 * When loading fails, the caller still receives an object, one whose open() fails and which
 * carries the reason. makeCameraSource() decides between the real device and a test source from
 * the environment.
 */
#include "framesource.h"

#include "cvsource/cvsourcemodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {

// What the factories hand out when the module cannot be loaded: the failure
// then reaches the caller where a missing camera would, at open().
class UnavailableFrameSource : public FrameSource
{
public:
    explicit UnavailableFrameSource(QString why)
        : m_why(std::move(why))
    { }

    bool open() override { return false; }
    bool isOpened() const override { return false; }
    bool read(cv::Mat &frame) override
    {
        // Emptied so that a caller reusing its frame does not take the previous picture for a new
        // one.
        frame.release();
        return false;
    }
    double get(int) const override { return 0.0; }
    bool set(int, double) override { return false; }
    void release() override { }
    QString errorString() const override { return m_why; }

private:
    QString m_why;
};

QString tr(const char *text)
{
    return QCoreApplication::translate("FrameSource", text);
}

// State shared by the factories and setModuleFolders(); hold the mutex for each access. Once
// create is set it stays set.
struct Module
{
    QMutex mutex;
    bool foldersSet = false;
    QStringList folders;
    CvSourceModule::CreateFunction create = nullptr;
};

Module &module()
{
    // Constructed on first use, which C++ guarantees to happen once even with several threads.
    static Module instance;
    return instance;
}

QStringList defaultFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return { programFolder,
        QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(ZV_CAPTURE_MODULE_FROM_PROGRAM)) };
}

// The module's factory; null with why set when it cannot be loaded. A failed
// load is tried again on the next call, so a module installed meanwhile is
// found.
CvSourceModule::CreateFunction moduleFactory(QString &why)
{
    Module &state = module();
    // Held through the whole search and load, so two threads opening sources at once do not both
    // load the module.
    QMutexLocker locker(&state.mutex);
    if (state.create)
        return state.create;
    const QString fileName = QStringLiteral(ZV_CAPTURE_MODULE_NAME);
    const QStringList folders = state.foldersSet ? state.folders : defaultFolders();
    QStringList problems;
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: the sources it creates run its code.
        QLibrary library(path);
        // Destroying a QLibrary does not unload it, so the resolved pointers stay valid after this
        // object goes out of scope.
        if (!library.load()) {
            problems << library.errorString();
            continue;
        }
        const auto version
            = reinterpret_cast<CvSourceModule::VersionFunction>(library.resolve(CvSourceModule::versionSymbol));
        const auto create
            = reinterpret_cast<CvSourceModule::CreateFunction>(library.resolve(CvSourceModule::createSymbol));
        // The version function runs only once both symbols are found. A mismatch must stop here,
        // because calling a FrameSource with another class layout is undefined behaviour; the next
        // folder is then tried.
        if (!version || !create || version() != CvSourceModule::version) {
            problems << tr("%1 belongs to another version of the program").arg(QDir::toNativeSeparators(path));
            continue;
        }
        state.create = create;
        return create;
    }
    // No problems recorded means the file was in none of the folders; otherwise the message lists
    // why each file found was rejected.
    if (problems.isEmpty()) {
        QStringList shown;
        for (const QString &folder : folders)
            shown << QDir::toNativeSeparators(folder);
        why = tr("Cannot open the camera: the video capture module %1 is not installed (looked in %2)")
                  .arg(fileName, shown.join(QStringLiteral(", ")));
    } else {
        why = tr("Cannot open the camera: the video capture module could not be loaded (%1)")
                  .arg(problems.join(QStringLiteral("; ")));
    }
    return nullptr;
}

// Never returns null, so callers need only check open(). The UTF-8 buffer lives just until the
// factory call ends, so the module has to copy the name.
std::unique_ptr<FrameSource> create(CvSourceModule::Kind kind, int index, const QString &name)
{
    QString why;
    const CvSourceModule::CreateFunction factory = moduleFactory(why);
    if (!factory)
        return std::make_unique<UnavailableFrameSource>(why);
    std::unique_ptr<FrameSource> source(factory(kind, index, name.toUtf8().constData()));
    if (!source)
        return std::make_unique<UnavailableFrameSource>(QString());
    return source;
}

} // namespace

namespace OpenCvFrameSource {

std::unique_ptr<FrameSource> device(int index)
{
    return create(CvSourceModule::Device, index, QString());
}

std::unique_ptr<FrameSource> pictureSequence(const QString &pattern)
{
    return create(CvSourceModule::Pictures, -1, pattern);
}

std::unique_ptr<FrameSource> pipeline(const QString &description)
{
    return create(CvSourceModule::Pipeline, -1, description);
}

std::unique_ptr<FrameSource> livePacedTestPicture(int width, int height, int fps)
{
    // The sink holds one buffer and drops older ones, so a slow reader gets a recent frame instead
    // of a growing queue. BGR is the channel order OpenCV expects.
    return pipeline(QStringLiteral("videotestsrc is-live=true pattern=smpte horizontal-speed=4 ! "
                                   "video/x-raw,width=%1,height=%2,framerate=%3/1 ! videoconvert ! "
                                   "video/x-raw,format=BGR ! appsink drop=true max-buffers=1 sync=false")
                        .arg(width)
                        .arg(height)
                        .arg(fps));
}

void setModuleFolders(const QStringList &folders)
{
    Module &state = module();
    QMutexLocker locker(&state.mutex);
    state.folders = folders;
    // The flag tells an empty list set on purpose from no list at all. Folders set after a
    // successful load change nothing, because moduleFactory() returns the stored entry point
    // first.
    state.foldersSet = true;
}

} // namespace OpenCvFrameSource

// With the test variable set, index is ignored.
std::unique_ptr<FrameSource> makeCameraSource(int index)
{
    const QString test = qEnvironmentVariable(testCameraVariable);
    if (test.isEmpty())
        return OpenCvFrameSource::device(index);
    // 9 is the length of the "pictures:" prefix; the rest is the pattern.
    if (test.startsWith(QLatin1String("pictures:")))
        return OpenCvFrameSource::pictureSequence(test.mid(9));
    static const QRegularExpression sized(QStringLiteral("^videotest:(\\d+)x(\\d+)@(\\d+)$"));
    const QRegularExpressionMatch match = sized.match(test);
    if (match.hasMatch()) {
        // Bounded because the numbers come from the environment: "videotest:8x8@500" gives 16x16
        // at 240. A number too long for an int converts to 0 and so takes the lower bound.
        return OpenCvFrameSource::livePacedTestPicture(qBound(16, match.captured(1).toInt(), 7680),
            qBound(16, match.captured(2).toInt(), 4320), qBound(1, match.captured(3).toInt(), 240));
    }
    // Plain "videotest" ends here, and so does any other value that matches neither form.
    return OpenCvFrameSource::livePacedTestPicture(1280, 720, 30);
}
