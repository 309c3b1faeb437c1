/*
 * Defines the project's logging category, with messages below warning level off by default.
 */
#include "projectlog.h"

Q_LOGGING_CATEGORY(lcProject, "zv.project", QtWarningMsg)
