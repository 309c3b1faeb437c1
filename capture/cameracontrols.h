#pragma once

#include <QList>
#include <QtGlobal>

#include <memory>

// What a camera reports about one of its controls.
struct CameraControlInfo
{
    enum Kind { Integer, Boolean, Menu };
    Kind kind = Integer;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    // The menu entries the driver names; only menus have them.
    QList<int> menuItems;
    // False for controls the driver marks disabled or read-only.
    bool writable = true;
};

// The three calls the camera controls need of a device. The running program
// goes through V4L2 ioctls; tests hand in a table of their own.
class ControlAccess
{
public:
    virtual ~ControlAccess() = default;
    virtual bool query(quint32 controlId, CameraControlInfo &info) = 0;
    virtual bool get(quint32 controlId, int &value) = 0;
    virtual bool set(quint32 controlId, int value) = 0;
};

// V4L2 controls of /dev/video<index> through a descriptor of its own, so
// that control access needs nothing of the frame reader. A missing or busy
// node answers every call with false.
class V4l2ControlAccess : public ControlAccess
{
public:
    explicit V4l2ControlAccess(int deviceIndex);
    ~V4l2ControlAccess() override;
    V4l2ControlAccess(const V4l2ControlAccess &) = delete;
    V4l2ControlAccess &operator=(const V4l2ControlAccess &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool query(quint32 controlId, CameraControlInfo &info) override;
    bool get(quint32 controlId, int &value) override;
    bool set(quint32 controlId, int value) override;

private:
    int m_fd = -1;
};

// The camera properties of the interface (Nl::WebcamProperties) on a
// camera's controls. The interface speaks 0..255 for every ranged property,
// whatever range and step the camera has; auto exposure and auto focus are
// 0 for off and 1 for on.
class CameraControls
{
public:
    static constexpr int propertyCount = 11;
    static constexpr int valueMaximum = 255;

    explicit CameraControls(std::unique_ptr<ControlAccess> access);

    // The answers one request produces, in order: a read answers with the
    // value; a write answers -1 when the camera refuses it and, for the two
    // automatic switches, with the value read back afterwards.
    QList<qreal> request(int propId, int value);

    // -1 when the camera has no such control or does not answer.
    qreal read(int propId);
    bool write(int propId, int value);

    // A value of 0..255 onto the control's range and step, and back.
    static int toControl(const CameraControlInfo &info, int value);
    static int fromControl(const CameraControlInfo &info, int controlValue);

private:
    // The first of the property's controls the camera has; 0 for none.
    quint32 controlFor(int propId, CameraControlInfo &info);

    std::unique_ptr<ControlAccess> m_access;
};
