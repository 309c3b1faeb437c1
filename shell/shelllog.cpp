/*
 * Defines the lcShell category, which by default passes warnings and worse.
 */
#include "shelllog.h"

Q_LOGGING_CATEGORY(lcShell, "zv.shell", QtWarningMsg)
