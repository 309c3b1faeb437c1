/*
 * Fills in and checks single frame records, and maps model role ids to the names used as frame map
 * keys. The two picture setters derive their flags from the name they are given, so callers need
 * not keep them in step.
 */
#include "frameitem.h"

#include "base/globals.h"
#include "base/nl.h"

// After the call exactly one of gotCapImg and capfullmiss is true; a caller that knows the file is
// gone has to raise capfullmiss afterwards.
void FrameItem::setCapFull(const QString &name)
{
    capFull = name;
    gotCapImg = !name.isEmpty();
    capfullmiss = name.isEmpty();
}

void FrameItem::setRefFull(const QString &name)
{
    refFull = name;
    gotRefImg = !name.isEmpty();
    reffullmiss = name.isEmpty();
}

bool FrameItem::setGuid(int value)
{
    // A repeat of the current guid also returns false.
    if (!isValidFrameGuid(value) || value == guid)
        return false;
    guid = value;
    return true;
}

bool isValidFrameGuid(int guid)
{
    return guid >= frameGuidMin && guid <= frameGuidMax;
}

const QHash<int, QByteArray> &frameRoleNames()
{
    // Built on the first call and then shared, so the returned reference stays valid.
    static const QHash<int, QByteArray> names = {
        { Nl::FrameIndex, "frameIndx" },
        { Nl::KudaGUID, "cudaGuid" },
        { Nl::KudaNextGUID, "cudaNextGuid" },
        { Nl::KudaPrevGUID, "cudaPrevGuid" },
        { Nl::UndoAction, "undoAct" },
        { Nl::Ingroup, "ingroup" },
        { Nl::CapFull, "capFull" },
        { Nl::CapTumb, "capTumb" },
        { Nl::RefFull, "refFull" },
        { Nl::RefTumb, "refTumb" },
        { Nl::StaticState, "static" },
        { Nl::PhaseNumber, "phase" },
        { Nl::GUID, "guid" },
        { Nl::NextGUID, "nextGuid" },
        { Nl::PrevGUID, "prevGuid" },
        { Nl::GotCapImage, "gotCapImg" },
        { Nl::GotRefImage, "gotRefImg" },
        { Nl::Mirrored, "mirrored" },
        { Nl::CapFullMissing, "capfullmiss" },
        { Nl::RefFullMissing, "reffullmiss" },
        { Nl::Hidden, "hidden" },
    };
    return names;
}
