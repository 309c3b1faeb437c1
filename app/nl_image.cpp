/*
 * Supplies the WebP option table, the ok/reason result maps and the local 8-bit form of a text.
 */
#include "globals.h"
#include "nl.h"

#include <QDebug>

WebpOptionTable Nl::defaultWebpOptions()
{
    return {
        {QStringLiteral("lossless"), {0, 1, 1}},
        {QStringLiteral("quality"), {0, 100, 100}},
        {QStringLiteral("method"), {0, 6, 6}},
        {QStringLiteral("snsstrength"), {0, 100, 100}},
        {QStringLiteral("autofilter"), {0, 1, 1}},
        {QStringLiteral("loopcount"), {0, 2000, 0}},
        {QStringLiteral("filtertype"), {0, 1, 0}},
        {QStringLiteral("filterstrength"), {0, 100, 60}},
        {QStringLiteral("filtersharpness"), {0, 7, 5}},
    };
}

EncoderResult Nl::makeResult(const QString &reason, bool ok)
{
    // Successes are logged too, because ok is not consulted here.
    qDebug() << reason;
    return {{QStringLiteral("ok"), ok}, {QStringLiteral("reason"), reason}};
}

QByteArray Nl::localChars(const QString &text)
{
    // Characters that the locale's encoding cannot hold are lost, so the text may not convert
    // back.
    return text.toLocal8Bit();
}
