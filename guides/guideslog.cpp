/*
 * Holds the single definition of the category that guideslog.h only declares.
 */
#include "guideslog.h"

Q_LOGGING_CATEGORY(lcGuides, "zv.guides", QtWarningMsg)
