#pragma once

#include <QLoggingCategory>

// Diagnostics of the helpers, settings and picture filters: a user never
// needs them, so they stay off unless asked for with
// QT_LOGGING_RULES="zv.base.debug=true". Warnings still show.
Q_DECLARE_LOGGING_CATEGORY(lcBase)
