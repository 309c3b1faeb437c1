#pragma once

#include "capture/framesource.h"
#include "capture/webcamevent.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <map>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

// A camera that follows a script: the frame of each read (an empty matrix is a
// failed read), whether it opens, its properties. The test
// keeps the shared record while the capture thread owns the source.
struct ScriptRecord
{
    QMutex mutex;
    std::function<cv::Mat(int readIndex)> frameAt;
    bool opens = true;
    int readDelayMs = 0;
    // While set, each read stays in the source until the test lets the reads
    // go (or a minute has passed): a device stalled for as long as the test needs.
    bool holdReads = false;
    int heldReads = 0;
    QWaitCondition readsReleased;
    int reads = 0;
    std::map<int, double> properties;
    QList<std::pair<int, double>> sets;

    int readCount()
    {
        QMutexLocker locker(&mutex);
        return reads;
    }
    int heldReadCount()
    {
        QMutexLocker locker(&mutex);
        return heldReads;
    }
    void releaseReads()
    {
        QMutexLocker locker(&mutex);
        holdReads = false;
        readsReleased.wakeAll();
    }
    int setCount(int propId)
    {
        QMutexLocker locker(&mutex);
        int n = 0;
        for (const auto &[id, value] : sets)
            n += id == propId ? 1 : 0;
        return n;
    }
};

// A solid BGR frame; the colour tells frames apart.
inline cv::Mat solidFrame(int width, int height, int blue, int green, int red, int channels = 3)
{
    return cv::Mat(height, width, channels == 3 ? CV_8UC3 : CV_8UC4, cv::Scalar(blue, green, red, 255));
}

class ScriptedFrameSource : public FrameSource
{
public:
    explicit ScriptedFrameSource(std::shared_ptr<ScriptRecord> record)
        : m_record(std::move(record))
    { }

    bool open() override
    {
        QMutexLocker locker(&m_record->mutex);
        m_open = m_record->opens;
        return m_open;
    }
    bool isOpened() const override { return m_open; }
    bool read(cv::Mat &frame) override
    {
        std::function<cv::Mat(int)> frameAt;
        int index = 0;
        int delay = 0;
        {
            QMutexLocker locker(&m_record->mutex);
            index = m_record->reads++;
            frameAt = m_record->frameAt;
            delay = m_record->readDelayMs;
            QDeadlineTimer limit(60000);
            ++m_record->heldReads;
            while (m_record->holdReads && !limit.hasExpired())
                m_record->readsReleased.wait(&m_record->mutex, limit);
            --m_record->heldReads;
        }
        if (delay > 0)
            QThread::msleep(delay);
        frame = frameAt ? frameAt(index) : cv::Mat();
        return !frame.empty();
    }
    double get(int propId) const override
    {
        QMutexLocker locker(&m_record->mutex);
        const auto it = m_record->properties.find(propId);
        return it == m_record->properties.end() ? 0.0 : it->second;
    }
    bool set(int propId, double value) override
    {
        QMutexLocker locker(&m_record->mutex);
        m_record->sets.append({ propId, value });
        m_record->properties[propId] = value;
        return true;
    }
    void release() override { m_open = false; }

private:
    std::shared_ptr<ScriptRecord> m_record;
    bool m_open = false;
};

// Receives camera events and keeps their ids and payloads in order.
class EventRecorder : public QObject
{
public:
    struct Entry
    {
        int id;
        QVariant payload;
    };
    QList<Entry> events;

    int count(int id) const
    {
        int n = 0;
        for (const Entry &e : events)
            n += e.id == id ? 1 : 0;
        return n;
    }
    QVariant last(int id) const
    {
        for (auto it = events.crbegin(); it != events.crend(); ++it) {
            if (it->id == id)
                return it->payload;
        }
        return {};
    }

protected:
    void customEvent(QEvent *event) override
    {
        if (const auto *camEvent = dynamic_cast<WebCamEvent *>(event))
            events.append({ int(event->type()), camEvent->payload() });
    }
};
