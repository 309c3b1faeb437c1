/*
 * Defines the zv.media category: by default warnings pass, debug lines do not.
 */
#include "medialog.h"

Q_LOGGING_CATEGORY(lcMedia, "zv.media", QtWarningMsg)
