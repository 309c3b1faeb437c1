#pragma once

#include <QString>
#include <QStringList>

class QUrl;

// What the shell's file services decide about names, URLs and folders,
// without a window: the tests call them directly.
namespace FileHelpers {

// The entries of a dialog filter text ("Label (*.png);;..."), every pattern
// also in capitals: desktop dialogs match suffixes by case.
QStringList dialogNameFilters(const QString &filter);

// An existing, readable, regular file that is no symbolic link.
bool isReadableFile(const QString &path);

// The absolute path of a local-file URL; empty for every other scheme.
QString localFilePath(const QUrl &url);

// The pictures of the folder of fileName whose names differ from it only in
// the frame-number digit run, in name order; just fileName without one.
QStringList sequenceFiles(const QString &fileName);

} // namespace FileHelpers
