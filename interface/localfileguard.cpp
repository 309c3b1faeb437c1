/*
 * Checks the local URLs that the QML engine resolves as plain strings, and blanks those that name
 * neither a regular file nor a folder.
 */
#include "localfileguard.h"

#include "base/nl.h"

#include <QDebug>
#include <QQmlEngine>

#include <sys/stat.h>

QUrl LocalFileGuard::intercept(const QUrl &url, DataType type)
{
    if (type != UrlString || !url.isLocalFile())
        return url;
    struct stat info
    {
    };
    // Missing files and folders fail or list as they would anyway.
    if (::stat(Nl::encodeFileName(url.toLocalFile()).constData(), &info) != 0 || S_ISREG(info.st_mode)
        || S_ISDIR(info.st_mode))
        return url;
    qWarning().noquote() << QStringLiteral("Not a regular file, not read: %1").arg(url.toLocalFile());
    return QUrl();
}

void LocalFileGuard::install(QQmlEngine *engine)
{
    // The engine does not own its interceptors, so the guard has to outlive it; a repeated call
    // adds nothing.
    static LocalFileGuard guard;
    if (engine && !engine->urlInterceptors().contains(&guard))
        engine->addUrlInterceptor(&guard);
}
