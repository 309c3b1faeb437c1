/*
 * Defines the logging category shared by the state code, at warning level.
 */
#include "statelog.h"

Q_LOGGING_CATEGORY(lcState, "zv.state", QtWarningMsg)
