#pragma once

#include <QLoggingCategory>

// Diagnostics of the shared state, effects and presets: off unless asked
// for with QT_LOGGING_RULES="zv.state.debug=true". Warnings still show.
Q_DECLARE_LOGGING_CATEGORY(lcState)
