#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The user documentation and the agreement texts installed with the program:
// where they are found, which file suits the interface language, and how a
// documentation file becomes the list of pages the Docs scene shows.
namespace Documentation {

inline const QString licensesDirName = QStringLiteral("licenses");
// The installed data folder, relative to the folder of the executable.
inline const QString installedDataDir = QStringLiteral("../share/zorvanedravik");
inline const QString fallbackLocale = QStringLiteral("en_US");
// Between two agreement files: a line of 81 hyphens with a blank line pair around it.
inline const QString eulaSeparator = QStringLiteral("\n\n") + QString(81, QLatin1Char('-')) + QStringLiteral("\n\n");

// The data folder `name` ("userdocs", "licenses") with a trailing "/": beside
// the executable (a build folder), one level up (the tests and tools of a
// build folder sit in subfolders), else in the installed share folder. The
// last candidate is returned when none exists, so that the log names a path.
QString findDataDir(const QString &appDir, const QString &name);

// "userdocs_" + edition in lower case + "_" + locale + ".xml".
QString docsFileName(const QString &edition, const QString &localeName);

// The documentation file of the locale when docsDir holds it, else the English one.
QString chooseDocsFile(const QString &docsDir, const QString &edition, const QString &localeName);

struct Pages
{
    QVariantList pages;
    // Empty when the file was read; otherwise why it could not be.
    QString error;
};

// Every "page" element of the file in document order, as the page maps the
// view binds to; picture names become "file://" URLs into docsDir.
Pages readPages(const QString &path, const QString &docsDir);

// The agreement files shown in the licences tab, in order: the program's own
// notice in the interface language ("RU" for "ru_RU", else "EN"), then the
// full licence texts it refers to.
QStringList eulaFileNames(const QString &productName, const QString &localeName);

// The whole text of a file decoded with the named codec (a byte-order mark
// wins over it), line ends as "\n"; empty text when it cannot be read.
QString readTextFile(const QString &path, const QByteArray &codecName);

} // namespace Documentation
