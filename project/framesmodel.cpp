/*
 * Keeps a project's frames as a flat Qt list model and carries out edits, undo and redo, while
 * keeping the current frame and the timeline range in step. Frames come in as maps, which
 * frameFromMap turns into records, and go out as role values or maps. m_usedGuids mirrors the
 * guids in m_frames, so code that adds or drops a row must update both. Row changes are passed on
 * as countChanged, which refits the current index and the range. Undo records find frames by guid,
 * because rows shift, and are replayed through the ordinary edit methods with recording off. Until
 * setLoaded(true), insertions leave no undo record and nothing is refitted.
 */
#include "framesmodel.h"

#include "base/globals.h"
#include "base/modelthreadcheck.h"
#include "base/nl.h"
#include "base/pooljob.h"
#include "projectlog.h"

#include <algorithm>

namespace {

// The three role groups decide which value type setData stores and which fallback modifyFrame
// uses. A role in none of them cannot be written: GotCapImage, for one, follows from the picture
// name.
bool isBoolRole(int role)
{
    return role == Nl::Ingroup || role == Nl::Mirrored || role == Nl::CapFullMissing || role == Nl::RefFullMissing
        || role == Nl::Hidden;
}

bool isStringRole(int role)
{
    return role == Nl::CapFull || role == Nl::CapTumb || role == Nl::RefFull || role == Nl::RefTumb;
}

// GUID is writable through setData, but modifyFrame leaves it out of its table so that a rewritten
// frame keeps its identity.
bool isIntRole(int role)
{
    return role == Nl::StaticState || role == Nl::PhaseNumber || role == Nl::GUID;
}

// Whole numbers only: a floating-point value is not taken for an int role even
// when it has no fraction.
bool isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isBool(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool;
}
bool isString(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

// Keys of frame maps and undo sections. Those that stand for a role must match the spelling in
// frameRoleNames(), as maps built from role names are read back with these.
const QString keyGuid = QStringLiteral("guid");
const QString keyPrevGuid = QStringLiteral("prevGuid");
const QString keyCudaGuid = QStringLiteral("cudaGuid");
const QString keyCudaPrevGuid = QStringLiteral("cudaPrevGuid");
const QString keyUndoAct = QStringLiteral("undoAct");
const QString keyIngroup = QStringLiteral("ingroup");
const QString keyRangeStart = QStringLiteral("undoRangeStart");
const QString keyRangeEnd = QStringLiteral("undoRangeEnd");
const QString keyCapFull = QStringLiteral("capFull");
const QString keyCapTumb = QStringLiteral("capTumb");
const QString keyRefFull = QStringLiteral("refFull");
const QString keyRefTumb = QStringLiteral("refTumb");
const QString keyStatic = QStringLiteral("static");
const QString keyPhase = QStringLiteral("phase");
const QString keyGotCapImg = QStringLiteral("gotCapImg");
const QString keyGotRefImg = QStringLiteral("gotRefImg");
const QString keyMirrored = QStringLiteral("mirrored");
const QString keyCapFullMiss = QStringLiteral("capfullmiss");
const QString keyRefFullMiss = QStringLiteral("reffullmiss");
const QString keyHidden = QStringLiteral("hidden");

// Tells an absent key from a bad value: the first gives `missing`, the second -1. Text such as
// "12" counts as bad, although toInt would convert it.
int intFromMap(const QVariantMap &map, const QString &key, int missing)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd())
        return missing;
    bool ok = false;
    const int value = it->toInt(&ok);
    return isInteger(*it) && ok ? value : -1;
}

} // namespace

FramesModel::FramesModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_roleNames(frameRoleNames())
    , m_nextGuid(frameGuidMin)
    , m_captureMode(Nl::CaptureModeAppend)
    , m_currentAction(Nl::ActNoAction)
{
    installModelThreadCheck(this);
    m_playClock.start();
    m_fpsMeter.setObjectName(QStringLiteral("fpsMeter"));
    m_fpsMeter.setInterval(1000);
    connect(&m_fpsMeter, &QTimer::timeout, this, &FramesModel::setActualFps, Qt::DirectConnection);
    // A coarse timer may fire up to 5 % early or late; playback needs whole milliseconds.
    m_playTimer.setTimerType(Qt::PreciseTimer);
    // Single shot, so the timer has to be started again for each further tick.
    m_playTimer.setSingleShot(true);
    m_playTimer.setObjectName(QStringLiteral("playbackTimer"));
    connect(&m_playTimer, &QTimer::timeout, this, &FramesModel::playbackTick, Qt::UniqueConnection);
    updateDuration();
    qRegisterMetaType<QModelIndex>("QModelIndex");
    connect(&m_watcher, &QFutureWatcher<PassResult>::finished, this, &FramesModel::iterateFramesCompleted,
        Qt::UniqueConnection);
    connect(
        this, &FramesModel::timelineRangeStartChanged, this, &FramesModel::calcTimelineRangeSize, Qt::UniqueConnection);
    connect(
        this, &FramesModel::timelineRangeEndChanged, this, &FramesModel::calcTimelineRangeSize, Qt::UniqueConnection);
    // Inserted and removed rows both end up in calculateRange through countChanged, so an edit
    // that reports its rows properly gets the range refitted without asking for it.
    connect(this, &QAbstractItemModel::rowsInserted, this, &FramesModel::countChanged, Qt::UniqueConnection);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &FramesModel::countChanged, Qt::UniqueConnection);
    connect(this, &FramesModel::countChanged, this, &FramesModel::calculateRange, Qt::UniqueConnection);
    // Slots of one signal run in the order they were connected. After loading, the range is
    // settled first, then the selection and the undo records are dropped, and the last frame is
    // selected at the end.
    connect(this, &FramesModel::loadedChanged, this, &FramesModel::rangeAfterLoad, Qt::UniqueConnection);
    connect(this, &FramesModel::loadedChanged, this, &FramesModel::cleanSelectedList, Qt::UniqueConnection);
    connect(this, &FramesModel::loadedChanged, this, &FramesModel::dismissUndos, Qt::UniqueConnection);
    connect(this, &FramesModel::loadedChanged, this, &FramesModel::selectLastFrame,
        Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(this, &FramesModel::currentIndexChanged, this, &FramesModel::setCurrentImages,
        Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    // Has to be direct: openUndoRecord reads m_lastUndo right after emitting undoCountChanged and
    // would otherwise see the old value.
    connect(this, &FramesModel::undoCountChanged, this, &FramesModel::calcLastUndoIndex,
        Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(this, &FramesModel::timelineFpsChanged, this, &FramesModel::updateDuration, Qt::UniqueConnection);
    connect(this, &FramesModel::timelineRangeSizeChanged, this, &FramesModel::updateDuration, Qt::UniqueConnection);
    connect(this, &FramesModel::timelineChanged, this, &FramesModel::emitChanged, Qt::UniqueConnection);
}

FramesModel::~FramesModel()
{
    // The background work must have ended before the members are destroyed.
    m_future.waitForFinished();
    PoolJob::takeOver();
}

// ---- List model ---------------------------------------------------------------

QModelIndex FramesModel::index(int row, int column, const QModelIndex &parent) const
{
    // The list is flat, so no index exists below a frame; rowCount likewise reports 0 for a valid
    // parent.
    if (parent.isValid())
        return {};
    return QAbstractListModel::index(row, column, parent);
}

int FramesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_frames.size());
}

QVariant FramesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !rowInList(index.row()))
        return {};
    const FrameItem &f = m_frames.at(index.row());
    switch (role) {
    case Nl::Ingroup:
        return f.ingroup;
    case Nl::CapFull:
        return f.capFull;
    case Nl::CapTumb:
        return f.capTumb;
    case Nl::RefFull:
        return f.refFull;
    case Nl::RefTumb:
        return f.refTumb;
    case Nl::StaticState:
        return f.staticState;
    case Nl::PhaseNumber:
        return f.phase;
    case Nl::GUID:
        return f.guid;
    case Nl::GotCapImage:
        return f.gotCapImg;
    case Nl::GotRefImage:
        return f.gotRefImg;
    case Nl::Mirrored:
        return f.mirrored;
    case Nl::CapFullMissing:
        return f.capfullmiss;
    case Nl::RefFullMissing:
        return f.reffullmiss;
    case Nl::Hidden:
        return f.hidden;
    // The neighbour guids and undo roles have names in roleNames() but no value here; frameMap and
    // undoSection supply those under the same names.
    default:
        return {};
    }
}

bool FramesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Stores one field if the value has the type of the role's group. A value of another type
    // leaves the field as it was, yet dataChanged is still emitted and true returned; false means
    // a bad row or a role that cannot be written. Nothing is recorded for undo here, that is up to
    // the caller.
    const int row = index.row();
    if (!index.isValid() || !rowInList(row))
        return false;
    if (!isBoolRole(role) && !isStringRole(role) && !isIntRole(role))
        return false;
    FrameItem &f = m_frames[row];
    if (isBoolRole(role) && isBool(value)) {
        const bool b = value.toBool();
        switch (role) {
        case Nl::Ingroup:
            f.ingroup = b;
            break;
        case Nl::Mirrored:
            f.mirrored = b;
            break;
        case Nl::CapFullMissing:
            f.capfullmiss = b;
            break;
        case Nl::RefFullMissing:
            f.reffullmiss = b;
            break;
        // Hidden is the one bool role left at this point, as isBoolRole has already let the role
        // through.
        default:
            f.hidden = b;
            break;
        }
    } else if (isStringRole(role) && isString(value)) {
        const QString s = value.toString();
        switch (role) {
        case Nl::CapFull:
            // Goes through the setter so that gotCapImg and capfullmiss follow the new name.
            f.setCapFull(s);
            break;
        case Nl::CapTumb:
            f.capTumb = s;
            break;
        case Nl::RefFull:
            f.setRefFull(s);
            break;
        default:
            f.refTumb = s;
            break;
        }
    } else if (isIntRole(role) && isInteger(value)) {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (role == Nl::StaticState) {
            if (!ok)
                qCDebug(lcProject) << "setData: Error decoding Static number";
            // An undecodable static number resets the field to -1, whereas a phase number or guid
            // that fails to decode keeps its old value.
            f.staticState = ok ? n : -1;
        } else if (role == Nl::PhaseNumber) {
            if (ok)
                f.phase = n;
            else
                qCDebug(lcProject) << "setData: Error decoding Phase number";
        } else if (!ok) {
            qCDebug(lcProject) << "setData: Error decoding GUID";
        } else if (isValidFrameGuid(n) && !m_usedGuids.contains(n)) {
            // The old guid must be released before setGuid overwrites it, or it would stay
            // reserved with no frame holding it. A guid already in use is turned down above, which
            // keeps guids unique.
            m_usedGuids.remove(f.guid);
            f.setGuid(n);
            m_usedGuids.insert(n);
        }
    }
    emit dataChanged(index, index);
    return true;
}

QHash<int, QByteArray> FramesModel::roleNames() const
{
    return m_roleNames;
}

// ---- Frame maps ---------------------------------------------------------------

QVariantMap FramesModel::frameMap(int row, bool compact) const
{
    // A row outside the list yields a complete map of blanks with -1 for the numbers, so callers
    // can read the keys without checking the row first.
    QVariantMap map;
    if (!rowInList(row)) {
        map.insert(keyCapFull, QString());
        map.insert(keyCapTumb, QString());
        map.insert(keyRefFull, QString());
        map.insert(keyRefTumb, QString());
        map.insert(keyGuid, -1);
        map.insert(keyPrevGuid, -1);
        map.insert(keyMirrored, false);
        map.insert(keyPhase, -1);
        map.insert(keyIngroup, false);
        map.insert(keyStatic, -1);
        map.insert(keyHidden, false);
        return map;
    }
    const FrameItem &f = m_frames.at(row);
    map.insert(keyGotCapImg, f.gotCapImg);
    map.insert(keyGotRefImg, f.gotRefImg);
    map.insert(keyCapFull, f.capFull);
    map.insert(keyCapTumb, f.capTumb);
    map.insert(keyRefFull, f.refFull);
    map.insert(keyRefTumb, f.refTumb);
    map.insert(keyGuid, f.guid);
    // The first frame has no predecessor and gets -1. Undo uses this guid to put a frame back
    // behind the same neighbour even when rows have shifted.
    map.insert(keyPrevGuid, row > 0 ? m_frames.at(row - 1).guid : -1);
    map.insert(keyMirrored, f.mirrored);
    map.insert(keyRefFullMiss, f.reffullmiss);
    map.insert(keyCapFullMiss, f.capfullmiss);
    map.insert(keyHidden, f.hidden);
    // The compact form leaves these three keys out altogether. Writing such a map onto a frame
    // with modifyFrame therefore keeps that frame's own phase, group flag and static state.
    if (!compact) {
        map.insert(keyPhase, f.phase);
        map.insert(keyIngroup, f.ingroup);
        map.insert(keyStatic, f.staticState);
    }
    return map;
}

QVariantMap FramesModel::get(int indx, bool compact) const
{
    // Before loading is finished, the row is replaced by -1 and the caller gets the blank map.
    return frameMap(m_loaded ? indx : -1, compact);
}

int FramesModel::takeNextGuid()
{
    // Skips guids in use and wraps from the highest to the lowest. With the counter at 5 and guids
    // 5 and 6 taken, it returns 7 and leaves the counter at 8. The result is not reserved here;
    // the caller enters it in m_usedGuids once the frame is accepted.
    while (m_usedGuids.contains(m_nextGuid))
        m_nextGuid = m_nextGuid >= frameGuidMax ? frameGuidMin : m_nextGuid + 1;
    const int guid = m_nextGuid;
    m_nextGuid = m_nextGuid >= frameGuidMax ? frameGuidMin : m_nextGuid + 1;
    return guid;
}

FrameItem FramesModel::frameFromMap(const QVariantMap &map)
{
    // Builds a record from a map whose keys may be missing or of the wrong type. It does not
    // reserve the guid, so the caller must add it to m_usedGuids before building the next frame.
    FrameItem f;
    f.guid = takeNextGuid();
    const auto guidIt = map.constFind(keyGuid);
    if (guidIt != map.constEnd()) {
        bool ok = false;
        const int guid = guidIt->toInt(&ok);
        // A stored guid wins only if it is valid and free. A map copied from a frame still in the
        // model carries that frame's guid, so the copy falls back to the fresh one, while a
        // removed frame brought back by undo can regain its own.
        if (ok && isValidFrameGuid(guid) && !m_usedGuids.contains(guid))
            f.guid = guid;
    }
    // Text and flags of the wrong type are treated like missing ones: an empty string or false.
    auto text = [&map](const QString &key) {
        const auto it = map.constFind(key);
        return it != map.constEnd() && isString(*it) ? it->toString() : QString();
    };
    auto flag = [&map](const QString &key) {
        const auto it = map.constFind(key);
        return it != map.constEnd() && isBool(*it) && it->toBool();
    };
    f.setCapFull(text(keyCapFull));
    f.capTumb = text(keyCapTumb);
    f.setRefFull(text(keyRefFull));
    f.refTumb = text(keyRefTumb);
    // A picture whose file is gone keeps its name, so that a save does not
    // drop it; the flag alone tells the picture is missing.
    f.capfullmiss = f.capfullmiss || flag(keyCapFullMiss);
    f.reffullmiss = f.reffullmiss || flag(keyRefFullMiss);
    f.hidden = flag(keyHidden);
    f.ingroup = flag(keyIngroup);
    f.mirrored = flag(keyMirrored);
    // A compact map has neither key, so a frame made from it starts with 0 for both.
    f.staticState = intFromMap(map, keyStatic, 0);
    f.phase = intFromMap(map, keyPhase, 0);
    return f;
}

int FramesModel::rowOfGuid(int guid) const
{
    // -1 stands for "no frame" in prevGuid and cudaGuid, so it is answered without a search, and
    // the -1 returned is understood by the move and insert code as "before the first row".
    if (guid == -1)
        return -1;
    for (int row = 0; row < m_frames.size(); ++row) {
        if (m_frames.at(row).guid == guid)
            return row;
    }
    return -1;
}

QString FramesModel::role(int enumValue) const
{
    return QString::fromLatin1(m_roleNames.value(enumValue));
}

int FramesModel::last() const
{
    return m_frames.isEmpty() ? -1 : int(m_frames.size()) - 1;
}

// ---- Inserting and changing frames -------------------------------------------

void FramesModel::appendFrame(
    QVariantMap frame, bool captured, int insertIndex, bool storeForUndo, bool, bool awareModel)
{
    // Inserts one frame and then follows one of two paths. A captured frame counts as a shot, may
    // be multiplied by m_shootMultipleFrames and can stretch the range; any other frame may get an
    // undo record instead. A negative insertIndex, or an empty list, means the end.
    const int n = int(m_frames.size());
    int pos = n;
    if (n > 0 && insertIndex >= 0) {
        // storeForUndo also changes what insertIndex means: with it the frame goes after that row,
        // without it at that row. In a list of 10, index 4 leads to row 5 or row 4. Undo depends
        // on the second form to hit an exact row.
        const int candidate = storeForUndo ? insertIndex + 1 : insertIndex;
        pos = candidate >= n ? n : candidate;
    }
    FrameItem item = frameFromMap(frame);
    // Reserved before the duplicates below are made, because they pick guids of their own.
    m_usedGuids.insert(item.guid);
    if (awareModel)
        beginInsertRows(QModelIndex(), pos, pos);
    m_frames.insert(pos, std::move(item));
    if (awareModel)
        endInsertRows();
    setLastAccessedIndex(pos);
    emit dataChanged(index(pos), index(pos));

    if (captured) {
        ++m_shotsTaken;
        if (m_shootMultipleFrames > 0) {
            // The copies go in through appendFrame or modifyFrame, depending on the capture mode,
            // and each is recorded for undo there.
            duplicateSingleFrame(pos, m_captureMode, pos, true, m_shootMultipleFrames);
            m_shotsTaken += m_shootMultipleFrames;
        }
        emit shotsTakenChanged();
        emit countChanged(QModelIndex(), pos, std::min(int(m_frames.size()) - 1, pos + m_shootMultipleFrames));
        emit timelineChanged(Nl::ActInsert);
        emit addedJustCapturedFrame(int(m_frames.size()) - 1);
        if (m_autoMaximizeRange && m_loaded) {
            // Stretches only the end; the start stays where the user put it, unlike in
            // calculateRange, which also resets the start while the range follows the frames.
            m_timelineRangeEnd = std::max(int(m_frames.size()) - 1, 0);
            emit timelineRangeEndChanged();
        }
    } else {
        if (storeForUndo && m_loaded) {
            // Both halves are taken after the insertion, since the frame had no row or guid before
            // it. Undo then needs just the guid to remove it.
            openUndoRecord(Nl::ActionInsert, pos);
            completeUndoRecord(Nl::ActionInsert, pos);
        }
        emit countChanged(QModelIndex(), pos, pos);
    }
    // An insertion at or before the current row puts a different frame under the same index, so
    // the current images are read again.
    if (rowInList(m_currentIndex) && m_loaded)
        setCurrentImages();
}

void FramesModel::appendFrameRecords(const QList<QVariantMap> &frames)
{
    if (frames.isEmpty())
        return;
    // Guids are taken frame by frame, so a stored guid repeated in the list
    // is replaced like one already in the model.
    QList<FrameItem> items;
    // The whole batch is built first and then announced as one insertion, so views are notified
    // once and not per frame. No undo record is made.
    items.reserve(frames.size());
    m_usedGuids.reserve(m_usedGuids.size() + frames.size());
    for (const QVariantMap &map : frames) {
        FrameItem item = frameFromMap(map);
        m_usedGuids.insert(item.guid);
        items.append(std::move(item));
    }
    // With 3 frames present and 4 arriving, the new rows are 3 to 6.
    const int first = int(m_frames.size());
    const int lastRow = first + int(items.size()) - 1;
    beginInsertRows(QModelIndex(), first, lastRow);
    m_frames.append(std::move(items));
    endInsertRows();
    setLastAccessedIndex(lastRow);
    emit countChanged(QModelIndex(), first, lastRow);
    if (rowInList(m_currentIndex) && m_loaded)
        setCurrentImages();
}

void FramesModel::modifyFrame(QVariantMap macciB, int modifyIndex, bool saveForUndo, bool MultiCapture)
{
    // Overwrites the fields whose keys are in the map and leaves the others alone. Rows beyond the
    // list are logged and skipped, which duplicateSingleFrame relies on when its copies run past
    // the last frame.
    if (!rowInList(modifyIndex)) {
        qCDebug(lcProject)
            << QStringLiteral("Tried to modify frame #%1, but there is no such frame index").arg(modifyIndex);
        return;
    }
    setLastAccessedIndex(modifyIndex);
    const bool record = saveForUndo && m_loaded;
    // Opened before the first write, so the undo half holds the old contents.
    if (record)
        openUndoRecord(Nl::ActionModify, modifyIndex);

    const QModelIndex idx = index(modifyIndex);
    struct Key
    {
        const QString &name;
        int role;
    };
    // The order matters: setting a full picture name rewrites its missing flag, so the two missing
    // flags must come after the names or the value from the map would be lost.
    static const Key keys[] = {
        { keyIngroup, Nl::Ingroup },
        { keyCapFull, Nl::CapFull },
        { keyCapTumb, Nl::CapTumb },
        { keyRefFull, Nl::RefFull },
        { keyRefTumb, Nl::RefTumb },
        { keyMirrored, Nl::Mirrored },
        { keyStatic, Nl::StaticState },
        { keyPhase, Nl::PhaseNumber },
        { keyCapFullMiss, Nl::CapFullMissing },
        { keyRefFullMiss, Nl::RefFullMissing },
        { keyHidden, Nl::Hidden },
    };
    for (const Key &key : keys) {
        const auto it = macciB.constFind(key.name);
        if (it == macciB.constEnd())
            continue;
        QVariant value = *it;
        // setData ignores a value of the wrong type, so it is first turned into a default: false,
        // an empty string or -1. The key being present thus always changes the field to something
        // defined.
        if (isBoolRole(key.role) && !isBool(value))
            value = false;
        else if (isStringRole(key.role) && !isString(value))
            value = QString();
        else if (isIntRole(key.role)) {
            bool ok = false;
            const int n = value.toInt(&ok);
            value = isInteger(value) && ok ? n : -1;
        }
        setData(idx, value, key.role);
    }
    // A frame written back as not in the group must leave the selection too, or
    // a later bulk edit would act on a frame the timeline shows unselected.
    if (!m_frames.at(modifyIndex).ingroup)
        dropFromSelection(m_frames.at(modifyIndex).guid);

    if (MultiCapture && m_shootMultipleFrames > 0)
        duplicateSingleFrame(modifyIndex, Nl::CaptureModeReplace, modifyIndex, true, m_shootMultipleFrames);
    emit changed();
    // The current-image properties are copies of the frame's fields and would otherwise show the
    // old picture.
    if (modifyIndex == m_currentIndex && m_loaded)
        setCurrentImages();
    if (record)
        completeUndoRecord(Nl::ActionModify, modifyIndex);
}

void FramesModel::setValue(int row, int role, QVariant value)
{
    setData(index(row), value, role);
    emit changed();
}

void FramesModel::refresh(int a, int b)
{
    // The bounds may come in either order and lie outside the list: 12 and -3 with 10 frames
    // refresh rows 0 to 9. The layout signals are sent even when no row is left.
    const int lo = std::max(0, std::min(a, b));
    const int hi = std::min(int(m_frames.size()) - 1, std::max(a, b));
    if (lo <= hi)
        emit dataChanged(index(lo), index(hi));
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void FramesModel::clear()
{
    // Leaving a running action in place would let its remaining steps act on
    // the next project's frames.
    if (busy() || m_future.isRunning()) {
        qCDebug(lcProject) << "clear()";
        abandonAction();
    }
    if (m_playing)
        stop();
    m_copyGuid = -1;
    if (!m_frames.isEmpty()) {
        // Numbering restarts together with the emptying of m_usedGuids below; since no frame is
        // left, no guid can clash.
        m_nextGuid = frameGuidMin;
        beginRemoveRows(QModelIndex(), 0, last());
        m_frames.clear();
        m_usedGuids.clear();
        endRemoveRows();
        emit changed();
    }
    // Guids start again from the lowest value, so records of the old frames
    // could hit the next project's frames.
    if (!m_undos.isEmpty()) {
        m_undos.clear();
        m_undoCurrent = -1;
        emit undoCountChanged();
        emit undoCurrentChanged();
    }
    emptySelection();
}

void FramesModel::setLoaded(bool loaded)
{
    // Set before the signals, because the slots behind them check m_loaded. The loadedChanged
    // slots are also run for false, where the range code does nothing but the selection and the
    // undo records are still dropped.
    m_loaded = loaded;
    if (loaded) {
        m_currentIndex = last();
        emit currentIndexChanged();
    }
    emit loadedChanged(QModelIndex(), 0, 0);
}

void FramesModel::emitInserted()
{
    emit timelineChanged(Nl::ActInsert);
}

void FramesModel::requestCurrentUpdate()
{
    emit currentShouldBeUpdated();
}

void FramesModel::clearCurrentImages()
{
    // Blanks the full-size pictures and their flags without touching the frame itself;
    // setCurrentImages fills them again.
    m_currentCaptured.clear();
    emit currentCapturedChanged();
    m_currentReference.clear();
    emit currentReferenceChanged();
    m_hasCaptured = false;
    emit hasCapturedChanged();
    m_hasReference = false;
    emit hasReferenceChanged();
}

// ---- Current frame and range --------------------------------------------------

bool FramesModel::busy() const
{
    return m_currentAction != Nl::ActNoAction;
}

void FramesModel::setCurrentIndex(int index)
{
    // Calls made while loading are ignored, as are rows outside the list. An unchanged index is
    // still announced, so the images are read again.
    if (!m_loaded || !rowInList(index))
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
    // During playback or a running action the index moves by itself, so the pointed guid stays on
    // the frame chosen before.
    if (!m_playing && !busy())
        setPointedGuid(m_frames.at(index).guid);
    else
        qCDebug(lcProject) << QStringLiteral(
            "Cannot setPointedGuid, m_currentAction=%1, m_playing=%2, m_currentIndex=%3")
                                  .arg(m_currentAction)
                                  .arg(m_playing)
                                  .arg(m_currentIndex);
}

void FramesModel::setPointedGuid(int guid)
{
    if (guid == m_pointedGuid)
        return;
    // Also stops the -1 of a missing frame from replacing the last good guid.
    if (!isValidFrameGuid(guid)) {
        qCDebug(lcProject) << QStringLiteral("setPointedGuid: bad guid %1").arg(guid);
        return;
    }
    m_pointedGuid = guid;
    emit currentGuidChanged();
}

void FramesModel::setCurrentImages()
{
    if (!rowInList(m_currentIndex) || !m_loaded)
        return;
    // Copies the current frame into the properties shown by the interface. aboutToGoToNetFrame
    // goes out first, while these still describe the previous frame, and each member is set before
    // its own signal so that a listener reads the new value.
    const FrameItem &f = m_frames.at(m_currentIndex);
    emit aboutToGoToNetFrame();
    m_currentCapturedThumb = f.capTumb;
    emit currentCapturedThumbChanged();
    m_currentReferenceThumb = f.refTumb;
    emit currentReferenceThumbChanged();
    m_hasCaptured = !f.capFull.isEmpty();
    emit hasCapturedChanged();
    m_currentCaptured = f.capFull;
    emit currentCapturedChanged();
    m_hasReference = !f.refFull.isEmpty();
    emit hasReferenceChanged();
    m_currentReference = f.refFull;
    emit currentReferenceChanged();
    m_currentMirrored = f.mirrored;
    emit currentMirroredChanged();
}

void FramesModel::setTimelineRangeStart(int value)
{
    // The value is stored unchecked; calculateRange brings it back into the list at the next
    // change in the number of frames.
    m_timelineRangeStart = value;
    noteRangeChoice();
    emit timelineRangeStartChanged();
    emit changed();
}

void FramesModel::setTimelineRangeEnd(int value)
{
    m_timelineRangeEnd = value;
    noteRangeChoice();
    emit timelineRangeEndChanged();
    emit changed();
}

bool FramesModel::rangeCoversAllFrames() const
{
    // With 10 frames, 0 to 9 covers them and 1 to 9 does not. An empty list counts as covered, so
    // the first frames added to it are followed.
    return m_frames.isEmpty() || (m_timelineRangeStart <= 0 && m_timelineRangeEnd >= last());
}

// A range over every frame keeps following the frames as they come and go
// while the range extends by itself; one narrowed to part of them stays
// where it was put. While a project
// loads, the range read from its file is judged once the frames are in.
void FramesModel::noteRangeChoice()
{
    if (m_loaded)
        m_rangeFollowsFrames = rangeCoversAllFrames();
}

void FramesModel::rangeAfterLoad()
{
    if (!m_loaded)
        return;
    // Switched off during the refit so that calculateRange only repairs bounds outside the list
    // and does not stretch a saved range. Afterwards a range of 0 to 49 over 50 frames follows
    // later changes, while 10 to 20 stays put.
    m_rangeFollowsFrames = false;
    calculateRange();
    m_rangeFollowsFrames = rangeCoversAllFrames();
}

void FramesModel::calcTimelineRangeSize()
{
    // Works for bounds in either order: 3 and 7 give 5 frames. Equal bounds give 0, not 1.
    const int lo = std::min(m_timelineRangeStart, m_timelineRangeEnd);
    const int hi = std::max(m_timelineRangeStart, m_timelineRangeEnd);
    m_timelineRangeSize = hi != lo ? hi - lo + 1 : 0;
    emit timelineRangeSizeChanged();
}

void FramesModel::calculateRange(const QModelIndex &, int, int)
{
    // Refits the current index and the range after frames came or went. An empty list is left
    // alone, as there is no valid row to choose.
    if (!m_loaded || m_frames.isEmpty())
        return;
    if (!rowInList(m_currentIndex))
        m_currentIndex = last();
    if (m_rangeFollowsFrames && m_autoMaximizeRange) {
        m_timelineRangeStart = 0;
        m_timelineRangeEnd = last();
    }
    // After a cut from 10 frames to 3, a range of 4 to 9 becomes 0 to 2, and one of 1 to 9 becomes
    // 1 to 2.
    if (!rowInList(m_timelineRangeStart))
        m_timelineRangeStart = 0;
    if (!rowInList(m_timelineRangeEnd))
        m_timelineRangeEnd = last();
    // A range that ends up reversed collapses onto its end, so start never exceeds end from here
    // on.
    if (m_timelineRangeEnd < m_timelineRangeStart)
        m_timelineRangeStart = m_timelineRangeEnd;
    // Sent even if nothing moved: the same index may now hold another frame, and
    // currentIndexChanged makes setCurrentImages read it.
    emit currentIndexChanged();
    emit timelineRangeStartChanged();
    emit timelineRangeEndChanged();
}

void FramesModel::selectLastFrame(const QModelIndex &, int, int)
{
    // A running action works with its own position, so the current frame is not moved under it.
    if (busy()) {
        qCDebug(lcProject) << "cannot selectLastFrame()";
        return;
    }
    if (m_loaded && !m_frames.isEmpty())
        setCurrentIndex(last());
}

void FramesModel::emitChanged(int)
{
    emit changed();
}

void FramesModel::setLastAccessedIndex(int row)
{
    if (row == m_lastAccessedIndex)
        return;
    m_lastAccessedIndex = row;
    emit lastAccessedIndexChanged();
}

// ---- Plain settings -------------------------------------------------------------

void FramesModel::setDoubleDecker(bool value)
{
    m_doubleDecker = value;
    emit doubleDeckerChanged();
}

void FramesModel::setAddInsteadOfReplace(bool value)
{
    m_addInsteadOfReplace = value;
    emit addInstaedOfReplaceChanged();
}

void FramesModel::setCaptureMode(int value)
{
    m_captureMode = value;
    emit captureModeChanged();
}

void FramesModel::setShootMultipleFrames(int value)
{
    if (value == m_shootMultipleFrames)
        return;
    m_shootMultipleFrames = value;
    emit shootMultipleFramesChanged();
}

void FramesModel::setDuplicateQuantity(int value)
{
    // Out-of-range values are dropped, not clamped; the previous quantity stays.
    if (value < DupliQuantityMin || value > DupliQuantityMax)
        return;
    m_duplicateQuantity = value;
    emit duplicateQuantityChanged();
}

void FramesModel::setAutoMaximizeRange(bool value)
{
    m_autoMaximizeRange = value;
    emit autoMaximizeRangeChanged();
}

void FramesModel::setGoingToDeleteCurrentFrame(bool value)
{
    m_goingToDeleteCurrentFrame = value;
    emit goingToDeleteCurrentFrameChanged();
}

void FramesModel::cancelPendingDeletion()
{
    // Without a confirmed deletion there is nothing to withdraw, so direct removals can call this
    // freely.
    if (!m_deletionConfirmed)
        return;
    setGoingToDeleteCurrentFrame(false);
    m_deletionConfirmed = false;
    emit deletionConfirmedChanged();
}

void FramesModel::setDeletionConfirmed(bool value)
{
    if (value == m_deletionConfirmed)
        return;
    // With frames selected, the confirmation concerns the selection; the current frame is marked
    // for deletion only when nothing is selected.
    setGoingToDeleteCurrentFrame(m_selectedGuids.isEmpty() && value);
    m_deletionConfirmed = value;
    emit deletionConfirmedChanged();
}

// ---- Selection state --------------------------------------------------------------

void FramesModel::emptySelection()
{
    m_selectedGuids.clear();
    emit selectedCountChanged();
    m_allSelected = false;
    emit allSelectedChanged();
}

void FramesModel::dropFromSelection(int guid)
{
    // removeAll clears repeated entries too, and the signal is sent only if something was really
    // taken out.
    if (m_selectedGuids.removeAll(guid) > 0)
        emit selectedCountChanged();
}

void FramesModel::cleanSelectedList(const QModelIndex &, int, int)
{
    emptySelection();
}

// ---- Single-frame edits --------------------------------------------------------

bool FramesModel::removeSingleFrame(int targetIndx, bool storeForUndo, bool directCall)
{
    // directCall marks a call from outside a running action and is refused while one runs. Steps
    // of the action itself must pass false or they would be refused as well.
    if (directCall && busy())
        return false;
    int target = targetIndx;
    // -1 asks the method to choose: the current frame when nothing is selected, otherwise the
    // selected frame at the action's progress position. If that position is outside the selection,
    // the target stays -1 and removeFrameAt ignores it.
    if (target == -1) {
        if (m_selectedGuids.isEmpty())
            target = m_currentIndex;
        else if (m_progressCurrent >= 0 && m_progressCurrent < m_selectedGuids.size())
            target = rowOfGuid(m_selectedGuids.at(m_progressCurrent));
    }
    removeFrameAt(target, { .storeForUndo = storeForUndo, .directCall = directCall });
    setGoingToDeleteCurrentFrame(false);
    return true;
}

void FramesModel::removeFrameAt(int row, RemoveOptions options)
{
    if (!rowInList(row))
        return;
    if (options.storeForUndo) {
        // Both halves are taken while the frame still exists, since its contents and its
        // predecessor's guid are needed to bring it back.
        openUndoRecord(Nl::ActionRemove, row);
        completeUndoRecord(Nl::ActionRemove, row);
    }
    beginRemoveRows(QModelIndex(), row, row);
    // Must come before removeAt, after which this row holds the next frame or none. Releasing the
    // guid lets undo give it back to the restored frame.
    m_usedGuids.remove(m_frames.at(row).guid);
    m_frames.removeAt(row);
    endRemoveRows();
    // Removing row 4 of 10 gives 5, removing row 9 gives 8, and removing the only frame gives -1.
    setLastAccessedIndex(std::min(row + 1, int(m_frames.size()) - 1));
    if (options.directCall)
        cancelPendingDeletion();
}

void FramesModel::moveSingleFrame(int from, int to, bool directCall, bool storeForUndo)
{
    // `to` is the row after which the frame is placed, with -1 for the front. Moving 5 after 2
    // ends at row 3; moving 2 after 5 ends at row 5, as the rows in between close up by one.
    const int p = to < from ? to + 1 : to;
    setLastAccessedIndex(p);
    if ((directCall && busy()) || p == from || !rowInList(from) || !rowInList(p))
        return;
    if (storeForUndo) {
        // Recorded before the move: the undo half needs the old predecessor, and the redo half the
        // frame that held the target row.
        openUndoRecord(Nl::ActionMove, from, p);
        completeUndoRecord(Nl::ActionMove, from, p);
    }
    // Qt expects the row before which the frame goes, counted before it is taken out. Moving from
    // 2 to 5 therefore passes 6, while moving from 5 to 3 passes 3.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), p > from ? p + 1 : p);
    m_frames.move(from, p);
    endMoveRows();
    if (directCall) {
        emit timelineChanged(Nl::ActMoveFrames);
        emit changed();
    }
}

void FramesModel::duplicateSingleFrame(
    int from, int captureMode, int insAfterIndex, bool directCall, int amountOfDuplicates)
{
    if (directCall && busy()) {
        qCDebug(lcProject)
            << QStringLiteral("duplicateSingleFrame: cannot run. Current action=%1").arg(m_currentAction);
        return;
    }
    if (!rowInList(from)) {
        qCDebug(lcProject) << QStringLiteral("duplicateSingleFrame: bad 'from' index %1 or bad 'to' index %2")
                                  .arg(from)
                                  .arg(insAfterIndex);
        return;
    }
    // -1 selects the quantity set by the user. An amount of 0 copies nothing but still sends the
    // closing signals of a direct call.
    const int amount = amountOfDuplicates == -1 ? m_duplicateQuantity : amountOfDuplicates;
    // Taken once up front, because a copy inserted above the source shifts it: with source 5 and
    // copies after row 2, the source is at row 6 after the first one. The compact form gives new
    // copies a phase and static state of 0.
    const QVariantMap copy = frameMap(from, true);
    const int after = rowInList(insAfterIndex) ? insAfterIndex : from;
    if (amount > 0) {
        if (captureMode == Nl::CaptureModeAppend) {
            // Each copy is announced to the views as it goes in, so attached
            // views never see rows that the model has not told them about.
            for (int i = 0; i < amount; ++i)
                appendFrame(copy, false, after, true, false, true);
        } else if (captureMode == Nl::CaptureModeReplace) {
            // Overwrites the frames that follow, each with its own undo record; rows past the end
            // are skipped by modifyFrame.
            for (int k = after + 1; k <= after + amount; ++k)
                modifyFrame(copy, k, true, false);
        }
    }
    // Covers the stretch from the source to the last copy in either direction: source 2, copies
    // after row 4 and an amount of 3 refresh rows 3 to 7, cut to the list.
    const int lo = std::max(0, std::min(from + 1, after + amount));
    const int hi = std::min(last(), std::max(from + 1, after + amount));
    if (lo <= hi)
        emit dataChanged(index(lo), index(hi));
    if (directCall) {
        emit timelineChanged(Nl::ActDuplicateFrames);
        emit changed();
    }
}

void FramesModel::hideFrame(int row, bool notify)
{
    if (!rowInList(row))
        return;
    // Toggles the flag, so a second call shows the frame again.
    setData(index(row), !m_frames.at(row).hidden, Nl::Hidden);
    setLastAccessedIndex(row);
    if (notify)
        emit timelineChanged(Nl::ActHideFrames);
}

void FramesModel::hideCurrentFrame()
{
    hideFrame(m_currentIndex, true);
}

void FramesModel::switchMirroredOnSingleFrame(int i, bool directCall)
{
    if (!rowInList(i))
        return;
    // The flip lies between opening and completing the record, so the two halves hold the old and
    // the new state.
    openUndoRecord(Nl::ActionModify, i);
    setData(index(i), !m_frames.at(i).mirrored, Nl::Mirrored);
    setLastAccessedIndex(i);
    completeUndoRecord(Nl::ActionModify, i);
    if (i == m_currentIndex) {
        // m_currentMirrored is a copy and does not follow the frame by itself.
        m_currentMirrored = m_frames.at(i).mirrored;
        emit currentMirroredChanged();
    }
    if (directCall)
        emit timelineChanged(Nl::ActSetMirrored);
}

void FramesModel::clearFrameContents(int row, int part)
{
    // Part 0 clears the captured picture, 1 the reference and 2 both. The frame keeps its row,
    // guid, phase, static state and the hidden and mirrored flags.
    if (!rowInList(row) || part < 0 || part > 2)
        return;
    openUndoRecord(Nl::ActionModify, row);
    const QModelIndex idx = index(row);
    if (part == 0 || part == 2) {
        // An empty full name also turns gotCapImg off and capfullmiss on, through the setter.
        setData(idx, QString(), Nl::CapFull);
        setData(idx, QString(), Nl::CapTumb);
    }
    if (part == 1 || part == 2) {
        setData(idx, QString(), Nl::RefFull);
        setData(idx, QString(), Nl::RefTumb);
    }
    // The group flag and the list of selected guids describe the same selection and have to be
    // cleared together.
    setData(idx, false, Nl::Ingroup);
    dropFromSelection(m_frames.at(row).guid);
    if (row == m_currentIndex)
        setCurrentImages();
    completeUndoRecord(Nl::ActionModify, row);
}

void FramesModel::cleanupCurrentFrame()
{
    clearFrameContents(m_currentIndex, 2);
}

// ---- Undo and redo ----------------------------------------------------------------

QVariantMap FramesModel::undoSection(int kind, int row, int finalRow) const
{
    // One half of an undo record: the full frame map plus the kind of action, the range and, for
    // moves, the target's neighbours. The group flag is stored as false, so replaying a record
    // never brings an old selection back.
    QVariantMap section = frameMap(row, false);
    section.insert(keyUndoAct, kind);
    section.insert(keyIngroup, false);
    const bool move = kind == Nl::ActionMove;
    // For a move these are the frame at the target row and the one before it; redo needs one or
    // the other, depending on the direction. Other kinds store -1.
    section.insert(keyCudaGuid, move && rowInList(finalRow) ? m_frames.at(finalRow).guid : -1);
    section.insert(keyCudaPrevGuid, move && rowInList(finalRow - 1) ? m_frames.at(finalRow - 1).guid : -1);
    section.insert(keyRangeStart, m_timelineRangeStart);
    section.insert(keyRangeEnd, m_timelineRangeEnd);
    return section;
}

void FramesModel::openUndoRecord(int kind, int row, int finalRow)
{
    const QVariantMap section = undoSection(kind, row, finalRow);
    // Number of undone records after the current one, which a new edit makes invalid. With 5
    // records and position 2 the last 2 are cut; with position -1 all 5 go.
    const int tail = int(m_undos.size()) - 1 - std::max(m_undoCurrent, -1);
    if (tail > 0) {
        m_undos.resize(m_undos.size() - tail);
        emit undoCountChanged();
    }
    m_undos.append({ { undoKey, section } });
    // Over the limit the oldest record is dropped, which moves the others down by one; the
    // position is therefore taken from m_lastUndo below and not counted up.
    if (m_undos.size() > undoLimit)
        m_undos.removeFirst();
    emit undoCountChanged();
    // The signal above has already updated m_lastUndo, so the position lands on the record just
    // added.
    m_undoCurrent = std::max(m_lastUndo, 0);
    emit undoCurrentChanged();
}

void FramesModel::completeUndoRecord(int kind, int row, int finalRow)
{
    if (m_undos.isEmpty())
        return;
    // The redo half goes into the newest record, whichever frame or kind it was opened for.
    m_undos.last().insert(redoKey, undoSection(kind, row, finalRow));
}

void FramesModel::calcLastUndoIndex()
{
    // Becomes -1 when there are no records.
    m_lastUndo = int(m_undos.size()) - 1;
}

void FramesModel::dismissUndos(const QModelIndex &, int, int)
{
    m_undos.clear();
    emit undoCountChanged();
}

void FramesModel::undo()
{
    if (busy()) {
        qCDebug(lcProject) << "Unable to perform Undo action - model is being used by the Thread";
        return;
    }
    // dismissUndos empties the list without moving the position, so it is first brought back
    // within the existing records.
    m_undoCurrent = std::min(m_undoCurrent, m_lastUndo);
    if (applyUndoSection(false)) {
        // The position names the last record still in effect, and -1 means all are undone. It
        // moves only after a successful replay, so a failed one can be tried again.
        m_undoCurrent = std::max(m_undoCurrent - 1, -1);
        emit undoCurrentChanged();
    }
}

void FramesModel::redo()
{
    if (busy()) {
        qCDebug(lcProject) << "Unable to perform Undo action - model is being used by the Thread";
        return;
    }
    if (applyUndoSection(true)) {
        ++m_undoCurrent;
        emit undoCurrentChanged();
    }
}

// Places the frame with `guid` right after the frame with `afterGuid`, or first
// when there is no such frame.
void FramesModel::moveAfterGuid(int guid, int afterGuid)
{
    // A missing neighbour gives row -1, which moveSingleFrame takes as the front. Neither a record
    // nor the timeline signals are produced.
    const int from = rowOfGuid(guid);
    moveSingleFrame(from, rowOfGuid(afterGuid), false, false);
}

bool FramesModel::applyUndoSection(bool redo)
{
    // Undo replays the record at the position, redo the one after it. The checks below reject a
    // damaged record before any frame is touched.
    const int position = redo ? m_undoCurrent + 1 : m_undoCurrent;
    if (position < 0 || position >= m_undos.size()) {
        qCDebug(lcProject) << "Undo not allowed";
        return false;
    }
    const QString sectionKey = redo ? redoKey : undoKey;
    const QVariantMap record = m_undos.at(position);
    if (!record.contains(sectionKey)) {
        qCDebug(lcProject) << QStringLiteral("Error: %1 section not found").arg(sectionKey);
        return false;
    }
    const QVariantMap section = record.value(sectionKey).toMap();
    if (!section.contains(keyUndoAct)) {
        qCDebug(lcProject) << "Error: Undo object has no undo type";
        return false;
    }
    if (!section.contains(keyGuid)) {
        qCDebug(lcProject) << "Error: Undo object has no guid";
        return false;
    }
    bool okAct = false;
    bool okGuid = false;
    bool okPrev = true;
    const int act = section.value(keyUndoAct).toInt(&okAct);
    const int guid = section.value(keyGuid).toInt(&okGuid);
    const int prevGuid = section.contains(keyPrevGuid) ? section.value(keyPrevGuid).toInt(&okPrev) : -1;
    if (!okAct || !okGuid || !okPrev) {
        qCDebug(lcProject) << "Error converting variant to int";
        return false;
    }
    const int m = rowOfGuid(guid);
    const int t = rowOfGuid(prevGuid);
    const int n = int(m_frames.size());
    // Row right behind the old predecessor. With no predecessor t is -1 and the frame goes to row
    // 0; if the predecessor is last, or the list is empty, -1 appends at the end.
    const int a = t < n - 1 ? t + 1 : -1;
    switch (act) {
    case Nl::ActionModify:
        // Replays must not record: openUndoRecord would cut off the very records that redo still
        // needs.
        modifyFrame(section, m, false, false);
        break;
    case Nl::ActionInsert:
        if (redo) {
            // storeForUndo is false, so `a` is taken as the exact row. The section carries the
            // frame's old guid, which is normally free again, so later records naming it still
            // find the frame.
            appendFrame(section, false, a, false, false, true);
            emit timelineChanged(Nl::ActInsert);
        } else {
            removeSingleFrame(m, false, true);
        }
        break;
    case Nl::ActionRemove:
        if (redo)
            removeSingleFrame(m, false, true);
        else
            appendFrame(section, false, a, false, false, true);
        emit timelineChanged(Nl::ActInsert);
        break;
    case Nl::ActionMove:
        if (!redo) {
            // The stored predecessor is the one from before the move, so the frame returns to its
            // old place.
            moveAfterGuid(guid, prevGuid);
        } else {
            // A frame going down lands after the one that held the target row, a frame going up
            // after the one before it. In A B C D, moving A to row 2 is redone as "after C", and
            // moving D to row 1 as "after A".
            const int cudaGuid = section.value(keyCudaGuid).toInt();
            const int cudaRow = rowOfGuid(cudaGuid);
            if (cudaRow > m)
                moveAfterGuid(guid, cudaGuid);
            else
                moveAfterGuid(guid, section.value(keyCudaPrevGuid).toInt());
        }
        break;
    default:
        qCDebug(lcProject) << QStringLiteral("Unsupported type of undo %1").arg(act);
        return false;
    }
    // The frames come back with the range they were in.
    if (!redo && (act == Nl::ActionInsert || act == Nl::ActionRemove))
        restoreRange(section.value(keyRangeStart, -1).toInt(), section.value(keyRangeEnd, -1).toInt());
    return true;
}

void FramesModel::restoreRange(int start, int end)
{
    // Sections without a stored range arrive here as -1 and are ignored, as are bounds that no
    // longer fit the list.
    if (!m_loaded || !rowInList(start) || !rowInList(end) || start > end)
        return;
    if (start == m_timelineRangeStart && end == m_timelineRangeEnd)
        return;
    m_timelineRangeStart = start;
    m_timelineRangeEnd = end;
    // Both ends are set before the choice is judged and the signals go out, so nobody sees one old
    // bound with one new one.
    noteRangeChoice();
    emit timelineRangeStartChanged();
    emit timelineRangeEndChanged();
}
