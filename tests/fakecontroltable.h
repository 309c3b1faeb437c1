/*
 * Stands in for camera hardware: reads and writes go to a map in memory that a test can fill and
 * inspect. The test and the access object hold the same table through a shared pointer, so it
 * outlives whichever lets go first. The methods of both lock the table's mutex for their whole
 * body, since they may run on different threads.
 */
#pragma once

#include "capture/cameracontrols.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <memory>

// A camera's control table for tests: each control has its description, its
// value and whether the camera refuses writes. The test keeps the shared
// table while the capture thread owns the access object.
struct ControlTable
{
    struct Control
    {
        CameraControlInfo info;
        int value = 0;
        bool refuses = false;
    };
    // Not recursive: a method holding it must not call another that locks it. Code touching the
    // map directly has to take it too.
    QMutex mutex;
    std::map<quint32, Control> controls;
    int writes = 0;

    void add(quint32 id, CameraControlInfo info, int value, bool refuses = false)
    {
        QMutexLocker locker(&mutex);
        // Adding an id that exists replaces the whole control, its value included.
        controls[id] = Control { std::move(info), value, refuses };
    }
    int value(quint32 id)
    {
        QMutexLocker locker(&mutex);
        // Throws std::out_of_range for an id that was never added, unlike the access object, which
        // returns false.
        return controls.at(id).value;
    }
    int writeCount()
    {
        QMutexLocker locker(&mutex);
        return writes;
    }
};

inline CameraControlInfo rangedControl(int minimum, int maximum, int step = 1)
{
    CameraControlInfo info;
    info.kind = CameraControlInfo::Integer;
    info.minimum = minimum;
    info.maximum = maximum;
    info.step = step;
    return info;
}

class FakeControlAccess : public ControlAccess
{
public:
    explicit FakeControlAccess(std::shared_ptr<ControlTable> table)
        : m_table(std::move(table))
    { }

    bool query(quint32 controlId, CameraControlInfo &info) override
    {
        QMutexLocker locker(&m_table->mutex);
        const auto it = m_table->controls.find(controlId);
        if (it == m_table->controls.end())
            return false;
        info = it->second.info;
        return true;
    }
    bool get(quint32 controlId, int &value) override
    {
        QMutexLocker locker(&m_table->mutex);
        const auto it = m_table->controls.find(controlId);
        if (it == m_table->controls.end())
            return false;
        value = it->second.value;
        return true;
    }
    bool set(quint32 controlId, int value) override
    {
        QMutexLocker locker(&m_table->mutex);
        // Counted before the lookup, so refused writes and writes to unknown ids count as well.
        ++m_table->writes;
        const auto it = m_table->controls.find(controlId);
        if (it == m_table->controls.end() || it->second.refuses)
            return false;
        // Stored as given, without clamping to the control's minimum, maximum or step.
        it->second.value = value;
        return true;
    }

private:
    std::shared_ptr<ControlTable> m_table;
};
