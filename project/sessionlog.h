#pragma once

#include <QString>
#include <QTime>
#include <QtGlobal>

// A per-project log of every diagnostic message, kept in the project's
// temporary folder. Switched off in this build: nothing opens it, and
// diagnostics take the platform's default output.
inline constexpr bool sessionLogEnabled = false;

namespace SessionLog {

// "hh:mm:ss Warning: text" for the log file; "Warning: text" for standard
// error. Empty for message types that are not logged.
QString fileLine(QtMsgType type, const QString &text, const QTime &time);
QString stderrLine(QtMsgType type, const QString &text);

// Starts a fresh log at path (an older file there is deleted) and installs
// the message handler; does nothing when either path is empty.
void openSessionLog(const QString &contentDirPath, const QString &logPath);
// Closes the log and restores the default message output.
void closeSessionLog();
bool isOpen();

} // namespace SessionLog
