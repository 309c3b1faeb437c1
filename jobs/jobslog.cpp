/*
 * Defines the logging category; messages below warning level are dropped by default.
 */
#include "jobslog.h"

Q_LOGGING_CATEGORY(lcJobs, "zv.jobs", QtWarningMsg)
