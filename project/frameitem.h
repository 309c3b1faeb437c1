#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

// One frame of the animation: its picture names, identity, place in a run of
// identical frames and flags. The model owns these records; everyone else sees
// copies as role values or frame maps.
struct FrameItem
{
    bool hidden = false;
    bool ingroup = false;
    int phase = 0;
    int guid = -1;
    int staticState = -1;
    QString capFull;
    QString capTumb;
    QString refFull;
    QString refTumb;
    bool gotCapImg = false;
    bool gotRefImg = false;
    bool mirrored = false;
    bool capfullmiss = false;
    bool reffullmiss = false;

    // A picture name decides whether the frame has that picture; an empty name
    // marks the picture as missing.
    void setCapFull(const QString &name);
    void setRefFull(const QString &name);
    // Takes only guids inside the valid range; returns whether the guid changed.
    bool setGuid(int value);

    bool operator==(const FrameItem &other) const { return guid == other.guid; }
};
Q_DECLARE_TYPEINFO(FrameItem, Q_RELOCATABLE_TYPE);

bool isValidFrameGuid(int guid);

// Role id (Nl::VeltoRoles) to role name; these names are also the keys of frame
// maps and the attribute names of the project file's frame element.
const QHash<int, QByteArray> &frameRoleNames();
