#pragma once

#include <QEvent>
#include <QVariant>

// What the capture thread tells the live-view item and its painter, and what
// the item tells the painter: a posted event of a numbered type with one
// value. The receiver's event loop frees it after delivery.
class WebCamEvent : public QEvent
{
public:
    enum Id {
        PainterHasPicture = 1301,
        LiveViewInitFailed = 1302,
        CameraMissing = 1303,
        NewLiveFrame = 1304,
        FramesPerSecond = 1305,
        WarningText = 1311,
        NoConnection = 1312,
        PauseLive = 1313,
        ResumeLive = 1314,
        RotateOn = 1315,
        RotateOff = 1316,
        HistogramY = 1317,
        HistogramR = 1318,
        HistogramG = 1319,
        HistogramB = 1320,
        SmoothOn = 1321,
        SmoothOff = 1322,
        GreyOn = 1333,
        GreyOff = 1334,
        ProgressCurrent = 1335,
        ProgressTotal = 1336,
        ProgressAction = 1337,
        OtherWarningText = 1338,
        LoopEnded = 1339,
        StillSaved = 1340,
        StillNotSaved = 1341,
        SetBusy = 1342,
        ClearBusy = 1343,
        FirmwareVersion = 1345,
        FrameSizeKnown = 1346,
        BlendMode = 1349,
    };

    WebCamEvent(int type, const QVariant &payload = QVariant())
        : QEvent(static_cast<QEvent::Type>(type))
        , m_payload(payload)
    { }

    const QVariant &payload() const { return m_payload; }

private:
    QVariant m_payload;
};
