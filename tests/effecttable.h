#pragma once

#include "state/videoeffects.h"

#include <QVariantMap>

// The effect table's entry with this display name, or an empty map.
inline QVariantMap entryNamed(const QString &comment)
{
    const QVariantList table = VideoEffects::effectTable();
    for (const QVariant &entry : table) {
        if (entry.toMap().value(QStringLiteral("comment")).toString() == comment)
            return entry.toMap();
    }
    return {};
}
