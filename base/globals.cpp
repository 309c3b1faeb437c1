/*
 * Gives the shared variables their storage and start values, and creates and deletes the three
 * notifiers.
 */
#include "globals.h"

#include "notifyer.h"

QImage liveFrameImage(10, 10, QImage::Format_ARGB32);
QMutex liveFrameMutex;
FrameDims liveFrameSize;
std::atomic<bool> liveFrameCopying { false };
FrameDims liveFrameMirrorSize;

QImage previewImage(10, 10, QImage::Format_ARGB32);
QImage previewImage2(10, 10, QImage::Format_ARGB32);
QVariantMap previewDataMap;
ScopeParameters ScopeParams;
QMutex previewMutex;
bool vectorscopeDataPending = true;

QImage videoSnapshotImage(10, 10, QImage::Format_ARGB32);
QMutex videoSnapshotMutex;

double dpiScale = 1.0;
std::atomic<bool> useDiskCache { true };
QString projectContentDirPath;
QString projectCapDirPath;
QString projectRefDirPath;
QString projectBgDirPath;
QString projectExtractedDirPath;

Notifyer *liveFrameNotifyer = nullptr;
Notifyer *previewNotifyer = nullptr;
Notifyer *spareNotifyer = nullptr;

void createSharedNotifyers()
{
    // The first pointer stands for all three, which are set and cleared together; a second call
    // would otherwise leak the existing objects.
    if (liveFrameNotifyer)
        return;
    liveFrameNotifyer = new Notifyer;
    previewNotifyer = new Notifyer;
    spareNotifyer = new Notifyer;
}

void destroySharedNotifyers()
{
    delete spareNotifyer;
    delete previewNotifyer;
    delete liveFrameNotifyer;
    // Null pointers let createSharedNotifyers() build a new set later and turn a repeated destroy
    // into a no-op.
    spareNotifyer = previewNotifyer = liveFrameNotifyer = nullptr;
}
