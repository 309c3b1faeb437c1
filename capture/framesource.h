#pragma once

#include <QString>

#include <memory>
#include <opencv2/core.hpp>

namespace cv {
class VideoCapture;
}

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
};

// A source over OpenCV's video-capture class.
class OpenCvFrameSource : public FrameSource
{
public:
    // /dev/video<index> through V4L2.
    static std::unique_ptr<OpenCvFrameSource> device(int index);
    // Numbered pictures, a printf pattern such as "/tmp/f%03d.png".
    static std::unique_ptr<OpenCvFrameSource> pictureSequence(const QString &pattern);
    // A GStreamer pipeline that ends in an appsink.
    static std::unique_ptr<OpenCvFrameSource> pipeline(const QString &description);
    // GStreamer's test picture at the given size and rate, delivered at the
    // pace of a camera.
    static std::unique_ptr<OpenCvFrameSource> livePacedTestPicture(int width, int height, int fps);

    ~OpenCvFrameSource() override;

    bool open() override;
    bool isOpened() const override;
    bool read(cv::Mat &frame) override;
    double get(int propId) const override;
    bool set(int propId, double value) override;
    void release() override;

private:
    OpenCvFrameSource(int index, const QString &name, int apiPreference);

    int m_index = -1;
    QString m_name;
    int m_apiPreference = 0;
    std::unique_ptr<cv::VideoCapture> m_capture;
};

// The environment variable that replaces the camera with a test source when
// a device is opened: "videotest" (the live-paced test picture, 1280x720 at
// 30 fps), "videotest:WxH@FPS", or "pictures:<printf pattern>".
inline constexpr char testCameraVariable[] = "ZV_TEST_CAMERA";

// The source for device index: the test source named by testCameraVariable
// when it is set, else the V4L2 device.
std::unique_ptr<FrameSource> makeCameraSource(int index);
