#pragma once

#include <QLoggingCategory>

// Diagnostics of the frames model, project files and background project
// work: off unless asked for with QT_LOGGING_RULES="zv.project.debug=true".
// Warnings still show.
Q_DECLARE_LOGGING_CATEGORY(lcProject)
