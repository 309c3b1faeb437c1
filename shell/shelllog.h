#pragma once

#include <QLoggingCategory>

// Diagnostics of the main window and start-up: off unless asked for with
// QT_LOGGING_RULES="zv.shell.debug=true". Warnings still show.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
