#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <climits>

// What a background frames pass computes on a pool thread. It works on a copy
// of the frame list taken on the GUI thread and returns what to change; the
// model applies the result on the GUI thread, so rows never change elsewhere.

// The parts of a frame a pass reads.
struct FrameSnapshot
{
    int guid = -1;
    QString capFull;
    QString refFull;
    bool gotCapImg = false;
    bool mirrored = false;
    bool hidden = false;
};

// ChainStep is the model's own: one step of a per-frame chain.
enum class PassKind { ChainStep = -1, SelectedFrames = 0, Nothing = 1, Range = 2 };

inline constexpr int passArgAbsent = INT_MIN;

struct PassInput
{
    quint64 serial = 0;
    int action = 0; // Nl::ActTypes
    int kind = 0; // PassKind, or anything else for an unknown kind
    int from = passArgAbsent;
    int to = passArgAbsent;
    QList<FrameSnapshot> frames;
    QList<int> selectedGuids;
    QHash<QString, QString> folders; // role name -> folder, for the missing-file check
    // One step of a per-frame chain:
    int progressCurrent = 0;
    int pointedGuid = -1;
    int currentIndex = -1;
};

struct MissingCheck
{
    int row = -1;
    // -1 not checked, 0 present, 1 missing
    int capMissing = -1;
    int refMissing = -1;
    QString capPath;
    QString refPath;
};

struct PassResult
{
    quint64 serial = 0;
    int action = 0;
    bool ok = false;
    // Selected-frames pass: the rows of the selected frames in selection order.
    // Hidden-frames pass: the visible rows of the range.
    QList<int> rows;
    // Staticness pass: the first visited row and the static state of each visited row.
    int firstRow = 0;
    QList<int> staticStates;
    QList<MissingCheck> missing;
    // Chain step: the frame to act on and the frame to put it after.
    int sourceRow = -1;
    int targetRow = -1;
};

// First and last row a range pass visits in a list of `count` frames.
QPair<int, int> passRowRange(int count, int from, int to);

// Static state of each row first..last: -1 unique, 0 first, 1 inside, 2 last
// of a run of frames showing the same captured picture the same way round.
QList<int> staticStates(const QList<FrameSnapshot> &frames, int first, int last);

PassResult runFramesPass(const PassInput &input);
