#pragma once

#include <QQmlAbstractUrlInterceptor>

class QQmlEngine;

// Keeps the scene's pictures from opening a FIFO, a device or a socket that
// stands where a project picture should be: Qt Quick's picture loader would
// wait in the open for ever, and the program could not quit while it waits.
// Such a URL becomes an empty one, so the picture shows as failed.
class LocalFileGuard : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl &url, DataType type) override;
    // Adds the one guard of the process to `engine`.
    static void install(QQmlEngine *engine);
};
