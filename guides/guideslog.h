#pragma once

#include <QLoggingCategory>

// Diagnostics of the guide curves and their files: off unless asked for
// with QT_LOGGING_RULES="zv.guides.debug=true". Warnings still show.
Q_DECLARE_LOGGING_CATEGORY(lcGuides)
