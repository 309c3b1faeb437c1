/*
 * Defines the logging category with warnings as its lowest enabled level.
 */
#include "baselog.h"

Q_LOGGING_CATEGORY(lcBase, "zv.base", QtWarningMsg)
