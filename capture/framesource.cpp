#include "framesource.h"

#include <QDebug>
#include <QRegularExpression>

#include <opencv2/videoio.hpp>

OpenCvFrameSource::OpenCvFrameSource(int index, const QString &name, int apiPreference)
    : m_index(index)
    , m_name(name)
    , m_apiPreference(apiPreference)
    , m_capture(std::make_unique<cv::VideoCapture>())
{ }

OpenCvFrameSource::~OpenCvFrameSource() = default;

std::unique_ptr<OpenCvFrameSource> OpenCvFrameSource::device(int index)
{
    return std::unique_ptr<OpenCvFrameSource>(new OpenCvFrameSource(index, QString(), cv::CAP_V4L2));
}

std::unique_ptr<OpenCvFrameSource> OpenCvFrameSource::pictureSequence(const QString &pattern)
{
    return std::unique_ptr<OpenCvFrameSource>(new OpenCvFrameSource(-1, pattern, cv::CAP_IMAGES));
}

std::unique_ptr<OpenCvFrameSource> OpenCvFrameSource::pipeline(const QString &description)
{
    return std::unique_ptr<OpenCvFrameSource>(new OpenCvFrameSource(-1, description, cv::CAP_GSTREAMER));
}

std::unique_ptr<OpenCvFrameSource> OpenCvFrameSource::livePacedTestPicture(int width, int height, int fps)
{
    return pipeline(QStringLiteral("videotestsrc is-live=true pattern=smpte horizontal-speed=4 ! "
                                   "video/x-raw,width=%1,height=%2,framerate=%3/1 ! videoconvert ! "
                                   "video/x-raw,format=BGR ! appsink drop=true max-buffers=1 sync=false")
                        .arg(width)
                        .arg(height)
                        .arg(fps));
}

bool OpenCvFrameSource::open()
{
    try {
        if (m_index >= 0) {
            if (!m_capture->open(m_index, m_apiPreference))
                return false;
            // Fewer queued buffers: a still shows the scene of the moment.
            m_capture->set(cv::CAP_PROP_BUFFERSIZE, 1);
            return true;
        }
        return m_capture->open(m_name.toStdString(), m_apiPreference);
    } catch (const cv::Exception &e) {
        qDebug() << "OpenCvFrameSource::open" << e.what();
        return false;
    }
}

bool OpenCvFrameSource::isOpened() const
{
    return m_capture->isOpened();
}

bool OpenCvFrameSource::read(cv::Mat &frame)
{
    try {
        return m_capture->read(frame) && !frame.empty();
    } catch (const cv::Exception &e) {
        qDebug() << "OpenCvFrameSource::read" << e.what();
        return false;
    }
}

double OpenCvFrameSource::get(int propId) const
{
    return m_capture->get(propId);
}

bool OpenCvFrameSource::set(int propId, double value)
{
    return m_capture->set(propId, value);
}

void OpenCvFrameSource::release()
{
    m_capture->release();
}

std::unique_ptr<FrameSource> makeCameraSource(int index)
{
    const QString test = qEnvironmentVariable(testCameraVariable);
    if (test.isEmpty())
        return OpenCvFrameSource::device(index);
    if (test.startsWith(QLatin1String("pictures:")))
        return OpenCvFrameSource::pictureSequence(test.mid(9));
    static const QRegularExpression sized(QStringLiteral("^videotest:(\\d+)x(\\d+)@(\\d+)$"));
    const QRegularExpressionMatch match = sized.match(test);
    if (match.hasMatch()) {
        return OpenCvFrameSource::livePacedTestPicture(qBound(16, match.captured(1).toInt(), 7680),
            qBound(16, match.captured(2).toInt(), 4320), qBound(1, match.captured(3).toInt(), 240));
    }
    return OpenCvFrameSource::livePacedTestPicture(1280, 720, 30);
}
