/*
 * Maps FFmpeg error codes to fixed English texts in a single switch, with no state and no call
 * into FFmpeg.
 */
#include "ffmpegtools.h"

extern "C" {
#include <libavutil/error.h>
}

// The texts are this function's own, so they can differ from those of mediaErrorText(), which asks
// av_strerror(). Success has no case here: 0 would come out as an unknown error, so pass only
// codes of calls that failed.
QString avErrorText(int code)
{
    switch (code) {
    case AVERROR_OUTPUT_CHANGED:
        return QStringLiteral("Output changed");
    case AVERROR_INPUT_CHANGED:
        return QStringLiteral("Input changed");
    case AVERROR_MUXER_NOT_FOUND:
        return QStringLiteral("Muxer not found");
    case AVERROR_OPTION_NOT_FOUND:
    case AVERROR_PATCHWELCOME:
        return QStringLiteral("Option not found");
    case AVERROR_EXIT:
        return QStringLiteral("EXIT error");
    case AVERROR_BUFFER_TOO_SMALL:
    case AVERROR_DECODER_NOT_FOUND:
        return QStringLiteral("Buffer too small");
    case AVERROR_STREAM_NOT_FOUND:
        return QStringLiteral("Stream not found");
    case AVERROR_PROTOCOL_NOT_FOUND:
        return QStringLiteral("Protocol not found");
    case AVERROR_UNKNOWN:
        return QStringLiteral("External library error");
    case AVERROR_DEMUXER_NOT_FOUND:
        return QStringLiteral("Demuxer not found");
    case AVERROR_FILTER_NOT_FOUND:
        return QStringLiteral("Filter not found");
    case AVERROR_BSF_NOT_FOUND:
        return QStringLiteral("BSF not found");
    case AVERROR_ENCODER_NOT_FOUND:
        return QStringLiteral("Encoder not found");
    case AVERROR_INVALIDDATA:
        return QStringLiteral("Invalid data");
    case AVERROR_EXPERIMENTAL:
        return QStringLiteral(
            "Requested feature is flagged experimental. Set strict_std_compliance if you really want to use it");
    case AVERROR_BUG:
        return QStringLiteral(">Unknown error 1");
    case AVERROR_EXTERNAL:
        return QStringLiteral("External error");
    case AVERROR_BUG2:
        return QStringLiteral(">Unknown error 2");
    case AVERROR_EOF:
        return QStringLiteral("EOF error");
    default:
        // System errors wrapped by AVERROR() have no case above and end here with their negative
        // number: AVERROR(ENOMEM) reads "Unknown error -12" where ENOMEM is 12.
        return QStringLiteral("Unknown error %1").arg(code);
    }
}
