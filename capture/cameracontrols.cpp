/*
 * Translates the interface's webcam properties, on a scale of 0 to 255, into V4L2 controls and
 * back. A request goes through request() to read() or write(), which ask controlFor() for the
 * first matching control the device answers for, then get or set its value through the
 * ControlAccess object. Nothing is cached: each read or write queries the control's range, step,
 * flags and menu again, so conversions follow what the driver reports at that moment. Failures
 * travel as false, an id of 0 or the answer -1, not as exceptions.
 */
#include "cameracontrols.h"

#include "base/nl.h"

#include <QDebug>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Repeats the call while a signal interrupts it (EINTR), so an interruption is not taken for a
// refusal by the camera. With other errors it returns the negative result and leaves errno set.
int retryIoctl(int fd, unsigned long request, void *arg)
{
    int result = -1;
    do {
        result = ::ioctl(fd, request, arg);
    } while (result < 0 && errno == EINTR);
    return result;
}

// Cameras name exposure and focus in more than one way; the first control
// the camera has wins.
QList<quint32> controlIds(int propId)
{
    switch (propId) {
    case Nl::WebcamBrightness:
        return { V4L2_CID_BRIGHTNESS };
    case Nl::WebcamContrast:
        return { V4L2_CID_CONTRAST };
    case Nl::WebcamSaturation:
        return { V4L2_CID_SATURATION };
    case Nl::WebcamHue:
        return { V4L2_CID_HUE };
    case Nl::WebcamGain:
        return { V4L2_CID_GAIN };
    case Nl::WebcamExposure:
        // The order is the preference: the plain exposure control is tried only when the absolute
        // one is missing.
        return { V4L2_CID_EXPOSURE_ABSOLUTE, V4L2_CID_EXPOSURE };
    case Nl::WebcamAutoExposure:
        return { V4L2_CID_EXPOSURE_AUTO };
    case Nl::WebcamSharpness:
        return { V4L2_CID_SHARPNESS };
    case Nl::WebcamZoom:
        return { V4L2_CID_ZOOM_ABSOLUTE };
    case Nl::WebcamFocus:
        return { V4L2_CID_FOCUS_ABSOLUTE };
    case Nl::WebcamAutofocus:
        return { V4L2_CID_FOCUS_AUTO };
    // An unknown property yields no candidates, so controlFor() returns 0 and read() answers -1.
    default:
        return {};
    }
}

} // namespace

V4l2ControlAccess::V4l2ControlAccess(int deviceIndex)
{
    const QByteArray node = "/dev/video" + QByteArray::number(deviceIndex);
    // O_CLOEXEC keeps the descriptor out of programs started with exec. A failed open leaves m_fd
    // negative, which query(), get() and set() check first.
    m_fd = ::open(node.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        qDebug() << "V4l2ControlAccess: cannot open" << node << "for its controls";
}

V4l2ControlAccess::~V4l2ControlAccess()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool V4l2ControlAccess::query(quint32 controlId, CameraControlInfo &info)
{
    if (m_fd < 0)
        return false;
    v4l2_queryctrl query {};
    query.id = controlId;
    if (retryIoctl(m_fd, VIDIOC_QUERYCTRL, &query) < 0)
        return false;
    // Starts again from the defaults, so that a kind or menu entries left from an earlier query do
    // not mix with this control's.
    info = CameraControlInfo();
    info.minimum = query.minimum;
    info.maximum = query.maximum;
    // toControl() divides by the step, so a reported step of 0 must become 1.
    info.step = query.step > 0 ? int(query.step) : 1;
    info.writable = !(query.flags & (V4L2_CTRL_FLAG_DISABLED | V4L2_CTRL_FLAG_READ_ONLY));
    switch (query.type) {
    case V4L2_CTRL_TYPE_BOOLEAN:
        info.kind = CameraControlInfo::Boolean;
        break;
    case V4L2_CTRL_TYPE_MENU:
    case V4L2_CTRL_TYPE_INTEGER_MENU:
        info.kind = CameraControlInfo::Menu;
        // Menus may have gaps between minimum and maximum. Only the indices the driver answers for
        // are kept, and write() checks the exposure mode against them.
        for (int index = query.minimum; index <= query.maximum; ++index) {
            v4l2_querymenu item {};
            item.id = controlId;
            item.index = quint32(index);
            if (retryIoctl(m_fd, VIDIOC_QUERYMENU, &item) == 0)
                info.menuItems.append(index);
        }
        break;
    default:
        info.kind = CameraControlInfo::Integer;
        break;
    }
    return true;
}

bool V4l2ControlAccess::get(quint32 controlId, int &value)
{
    if (m_fd < 0)
        return false;
    v4l2_control control {};
    control.id = controlId;
    if (retryIoctl(m_fd, VIDIOC_G_CTRL, &control) < 0)
        return false;
    value = control.value;
    return true;
}

bool V4l2ControlAccess::set(quint32 controlId, int value)
{
    if (m_fd < 0)
        return false;
    v4l2_control control {};
    control.id = controlId;
    control.value = value;
    return retryIoctl(m_fd, VIDIOC_S_CTRL, &control) == 0;
}

CameraControls::CameraControls(std::unique_ptr<ControlAccess> access)
    : m_access(std::move(access))
{ }

// Scales, then rounds to the nearest step. On a range of 0..10 with step 4, 255 gives a target of
// 10, which rounds to 3 steps; the cap of 10 / 4 = 2 steps brings the result to 8.
int CameraControls::toControl(const CameraControlInfo &info, int value)
{
    // Computed in 64 bits because the difference of two ints can overflow an int. An empty or
    // reversed range returns the minimum.
    const qint64 range = qint64(info.maximum) - info.minimum;
    if (range <= 0)
        return info.minimum;
    const int bounded = qBound(0, value, valueMaximum);
    const double target = double(bounded) * double(range) / valueMaximum;
    // Drivers take only minimum + k * step, so the top of a range that is no
    // whole number of steps is out of reach.
    const qint64 steps = qMin<qint64>(std::llround(target / info.step), range / info.step);
    return int(info.minimum + steps * info.step);
}

// The inverse of toControl(), except for what rounding to steps loses: on -64..64, control value 0
// gives 128, while on 0..10 with step 4, 255 is stored as 8 and reads back as 204. The bound
// catches drivers that report a value outside their own range.
int CameraControls::fromControl(const CameraControlInfo &info, int controlValue)
{
    const qint64 range = qint64(info.maximum) - info.minimum;
    if (range <= 0)
        return 0;
    const double share = double(qint64(controlValue) - info.minimum) / double(range);
    return qBound(0, int(std::lround(share * valueMaximum)), valueMaximum);
}

// On success info describes the returned control; with a result of 0 it must not be used.
quint32 CameraControls::controlFor(int propId, CameraControlInfo &info)
{
    if (!m_access)
        return 0;
    for (quint32 id : controlIds(propId)) {
        if (m_access->query(id, info))
            return id;
    }
    return 0;
}

qreal CameraControls::read(int propId)
{
    CameraControlInfo info;
    const quint32 id = controlFor(propId, info);
    int value = 0;
    // The id is tested first: a nonzero id also proves that m_access is not null.
    if (!id || !m_access->get(id, value))
        return -1.0;
    switch (propId) {
    case Nl::WebcamAutoExposure:
        // Each mode other than manual counts as on, since cameras differ in which automatic mode
        // they offer.
        return value == V4L2_EXPOSURE_MANUAL ? 0.0 : 1.0;
    case Nl::WebcamAutofocus:
        return value != 0 ? 1.0 : 0.0;
    default:
        return fromControl(info, value);
    }
}

bool CameraControls::write(int propId, int value)
{
    CameraControlInfo info;
    const quint32 id = controlFor(propId, info);
    if (!id || !info.writable)
        return false;
    int controlValue = 0;
    switch (propId) {
    case Nl::WebcamAutoExposure:
        // Automatic exposure with the aperture left alone is what a webcam
        // calls aperture priority; full auto is taken where that is missing.
        if (value == 0)
            controlValue = V4L2_EXPOSURE_MANUAL;
        else if (info.menuItems.contains(V4L2_EXPOSURE_APERTURE_PRIORITY))
            controlValue = V4L2_EXPOSURE_APERTURE_PRIORITY;
        else
            controlValue = V4L2_EXPOSURE_AUTO;
        // A menu lacking the chosen mode refuses here without troubling the driver. With entries 1
        // and 3, off picks manual (1) and on picks aperture priority (3).
        if (info.kind == CameraControlInfo::Menu && !info.menuItems.contains(controlValue))
            return false;
        break;
    case Nl::WebcamAutofocus:
        controlValue = value != 0 ? 1 : 0;
        break;
    default:
        controlValue = toControl(info, value);
        break;
    }
    return m_access->set(id, controlValue);
}

// A negative value asks for a read. An unknown property or a value above 255 gets no answer, and
// neither does a successful write to a ranged property.
QList<qreal> CameraControls::request(int propId, int value)
{
    if (propId < 0 || propId >= propertyCount)
        return {};
    if (value < 0)
        return { read(propId) };
    if (value > valueMaximum)
        return {};
    QList<qreal> answers;
    if (!write(propId, value))
        answers.append(-1.0);
    // Read back even after a refused write, so the caller learns the switch's real state: a
    // refusal then gives two answers, -1 and the state.
    if (propId == Nl::WebcamAutoExposure || propId == Nl::WebcamAutofocus)
        answers.append(read(propId));
    return answers;
}
