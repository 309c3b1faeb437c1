#pragma once

#include <QLoggingCategory>

// Diagnostics of the player and the frame reader: one line per damaged packet
// at worst, so they stay off unless asked for with
// QT_LOGGING_RULES="zv.media.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
