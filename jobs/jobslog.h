#pragma once

#include <QLoggingCategory>

// Diagnostics of the render writers: one line per frame at worst, so they stay
// off unless asked for with QT_LOGGING_RULES="zv.jobs.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcJobs)
