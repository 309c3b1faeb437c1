// The capture module: OpenCV's video-capture class behind FrameSource. Only
// this module links OpenCV's video-capture library, which brings GStreamer and
// a couple of hundred shared libraries with it; the program loads it when it
// first opens a camera (capture/framesource.cpp).
#include "capture/cvsource/cvsourcemodule.h"
#include "capture/framesource.h"

#include <QDebug>

#include <memory>
#include <opencv2/videoio.hpp>
#include <string>

namespace {

class CvCaptureSource : public FrameSource
{
public:
    CvCaptureSource(int index, std::string name, int apiPreference)
        : m_index(index)
        , m_name(std::move(name))
        , m_apiPreference(apiPreference)
    { }

    bool open() override
    {
        try {
            if (m_index >= 0) {
                if (!m_capture.open(m_index, m_apiPreference))
                    return false;
                // Fewer queued buffers: a still shows the scene of the moment.
                m_capture.set(cv::CAP_PROP_BUFFERSIZE, 1);
                return true;
            }
            return m_capture.open(m_name, m_apiPreference);
        } catch (const cv::Exception &e) {
            qDebug() << "CvCaptureSource::open" << e.what();
            return false;
        }
    }

    bool isOpened() const override { return m_capture.isOpened(); }

    bool read(cv::Mat &frame) override
    {
        try {
            return m_capture.read(frame) && !frame.empty();
        } catch (const cv::Exception &e) {
            qDebug() << "CvCaptureSource::read" << e.what();
            return false;
        }
    }

    double get(int propId) const override { return m_capture.get(propId); }
    bool set(int propId, double value) override { return m_capture.set(propId, value); }
    void release() override { m_capture.release(); }

private:
    int m_index = -1;
    std::string m_name;
    int m_apiPreference = 0;
    cv::VideoCapture m_capture;
};

} // namespace

extern "C" Q_DECL_EXPORT int zvCvSourceVersion()
{
    return CvSourceModule::version;
}

extern "C" Q_DECL_EXPORT FrameSource *zvCreateCvSource(int kind, int index, const char *name)
{
    switch (kind) {
    case CvSourceModule::Device:
        return new CvCaptureSource(index, std::string(), cv::CAP_V4L2);
    case CvSourceModule::Pictures:
        return new CvCaptureSource(-1, name ? name : "", cv::CAP_IMAGES);
    case CvSourceModule::Pipeline:
        return new CvCaptureSource(-1, name ? name : "", cv::CAP_GSTREAMER);
    default:
        return nullptr;
    }
}
