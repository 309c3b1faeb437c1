#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <opencv2/core.hpp>

// Where the capture thread reads frames from. The running program reads a
// V4L2 device; tests and demonstrations swap in scripted, picture-sequence
// or live-paced sources behind the same few calls. A source is used by one
// thread at a time.
class FrameSource
{
public:
    virtual ~FrameSource() = default;

    virtual bool open() = 0;
    virtual bool isOpened() const = 0;
    // An empty frame is a failed read.
    virtual bool read(cv::Mat &frame) = 0;
    // cv::CAP_PROP_* ids; 0 when the source does not know the property.
    virtual double get(int propId) const = 0;
    virtual bool set(int propId, double value) = 0;
    virtual void release() = 0;
    // Why open() fails, for the user, when the source knows more than that
    // the camera is missing.
    virtual QString errorString() const { return QString(); }
};

// Sources over OpenCV's video-capture class. That library brings GStreamer
// and a couple of hundred shared libraries with it, so it lives in a module
// of its own, which the first of these calls loads. Without the module the
// sources they return fail to open and errorString() says why.
namespace OpenCvFrameSource {

// /dev/video<index> through V4L2.
std::unique_ptr<FrameSource> device(int index);
// Numbered pictures, a printf pattern such as "/tmp/f%03d.png".
std::unique_ptr<FrameSource> pictureSequence(const QString &pattern);
// A GStreamer pipeline that ends in an appsink.
std::unique_ptr<FrameSource> pipeline(const QString &description);
// GStreamer's test picture at the given size and rate, delivered at the
// pace of a camera.
std::unique_ptr<FrameSource> livePacedTestPicture(int width, int height, int fps);

// The module is looked for in the program's folder (a build folder), then in
// the folder it is installed in. Tests and benchmarks, which run from folders
// of their own, name the build folder instead. A module once loaded stays in
// use.
void setModuleFolders(const QStringList &folders);

} // namespace OpenCvFrameSource

// The environment variable that replaces the camera with a test source when
// a device is opened: "videotest" (the live-paced test picture, 1280x720 at
// 30 fps), "videotest:WxH@FPS", or "pictures:<printf pattern>".
inline constexpr char testCameraVariable[] = "ZV_TEST_CAMERA";

// The source for device index: the test source named by testCameraVariable
// when it is set, else the V4L2 device.
std::unique_ptr<FrameSource> makeCameraSource(int index);
