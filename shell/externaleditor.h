#pragma once

#include <QString>
#include <QStringList>

// The program in which the user retouches a captured picture: which path is
// acceptable, how it is named, which one is offered as the default and how it
// is started. The main window keeps the chosen path.
class ExternalEditor
{
public:
    // An existing regular file that may be executed.
    static bool isAcceptable(const QString &path);
    // The file name up to its first dot, at most 20 characters.
    static QString displayName(const QString &path);

    // The desktop's default application for pictures (PNG, then JPEG), else
    // the first well-known free editor on the PATH; empty when there is none.
    static QString defaultEditor();
    // The program of the desktop's default application for a MIME type, from
    // the mimeapps.list files and the desktop entries of the XDG folders.
    static QString desktopDefaultProgram(const QString &mimeType);
    // The words of a desktop entry's Exec value, quotes and escapes resolved.
    static QStringList splitExec(const QString &exec);

    // Starts the editor detached with the picture as its one argument (no
    // shell); false when it could not be started.
    static bool start(const QString &editor, const QString &picture);
};
