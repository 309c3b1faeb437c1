/*
 * Routes Qt's diagnostic messages to standard error and, while a log file is open, to that file
 * with a time stamp. openSessionLog installs the handler and closeSessionLog removes it; both
 * share one stream with the handler, guarded by a mutex because messages can come from different
 * threads.
 */
#include "sessionlog.h"

#include <QFile>
#include <QMutex>

#include <cstdio>

namespace {

QFile sessionLogStream;
QMutex logMutex;

QString levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug:");
    case QtWarningMsg:
        return QStringLiteral("Warning:");
    case QtCriticalMsg:
        return QStringLiteral("Critical:");
    case QtFatalMsg:
        return QStringLiteral("Fatal:");
    // Info messages end up here; the empty word makes both line builders return empty text, and
    // the handler then drops the message.
    default:
        return QString();
    }
}

void sessionMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    const QString toStderr = SessionLog::stderrLine(type, text);
    if (toStderr.isEmpty())
        return;
    std::fputs(toStderr.toLocal8Bit().constData(), stderr);
    {
        QMutexLocker locker(&logMutex);
        if (sessionLogStream.isOpen()) {
            sessionLogStream.write(SessionLog::fileLine(type, text, QTime::currentTime()).toLocal8Bit());
            // Flushed per message, so the lines before a crash or the abort below are not lost in
            // a buffer.
            sessionLogStream.flush();
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

namespace SessionLog {

QString fileLine(QtMsgType type, const QString &text, const QTime &time)
{
    const QString word = levelWord(type);
    if (word.isEmpty())
        return QString();
    return time.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + word + QLatin1Char(' ') + text
        + QLatin1Char('\n');
}

QString stderrLine(QtMsgType type, const QString &text)
{
    const QString word = levelWord(type);
    return word.isEmpty() ? QString() : word + QLatin1Char(' ') + text + QLatin1Char('\n');
}

void openSessionLog(const QString &contentDirPath, const QString &logPath)
{
    if (contentDirPath.isEmpty() || logPath.isEmpty())
        return;
    {
        QMutexLocker locker(&logMutex);
        if (sessionLogStream.isOpen())
            sessionLogStream.close();
        QFile::remove(logPath);
        sessionLogStream.setFileName(logPath);
        // Reported with fprintf: a Qt warning here would enter an already installed handler, which
        // would wait for the mutex this thread holds.
        if (!sessionLogStream.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            std::fprintf(stderr, "SessionLog::openSessionLog cannot open %s\n", qPrintable(logPath));
    }
    qInstallMessageHandler(sessionMessageHandler);
}

void closeSessionLog()
{
    // Removed before the stream closes; a message already inside the handler then finds the stream
    // closed and skips the file.
    qInstallMessageHandler(nullptr);
    QMutexLocker locker(&logMutex);
    if (sessionLogStream.isOpen())
        sessionLogStream.close();
}

bool isOpen()
{
    QMutexLocker locker(&logMutex);
    return sessionLogStream.isOpen();
}

} // namespace SessionLog
