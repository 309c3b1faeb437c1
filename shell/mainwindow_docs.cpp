/*
 * Loads the help pages and licence texts for the interface language and gathers product and
 * library versions in a map. initDocumentation() has to come first: it finds the folder, then
 * picks the file in it, and loadDocs() joins these two stored strings into the path it reads.
 * loadEulaText() looks up its own folder, and appInfo() builds its map anew on each call.
 */
#include "mainwindow.h"

#include "base/globals.h"
#include "base/nl.h"
#include "documentation.h"
#include "shelllog.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <opencv2/core/utility.hpp>

#include <libraw/libraw.h>
#include <webp/decode.h>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/avutil.h>
}

namespace {

// "major.minor.revision" from a version packed one byte per part.
QString packedVersion(unsigned version)
{
    // Each shift brings one byte down and the mask drops those above it: 0x3C1F66 gives 60, 31 and
    // 102, so "60.31.102".
    return QStringLiteral("%1.%2.%3").arg((version >> 16) & 0xff).arg((version >> 8) & 0xff).arg(version & 0xff);
}

// The C locale reads the English month name whatever the user's language is. simplified() cuts the
// double blank before a one-digit day to a single one, which "MMM d yyyy" needs; day 5 comes out
// as "05".
QString buildDate()
{
    // __DATE__ is "Mmm dd yyyy" with a blank before a one-digit day.
    const QDate date = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

void MainWindow::initDocumentation()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    m_docsDir = Documentation::findDataDir(appDir, userDocsName);
    m_docsFile = Documentation::chooseDocsFile(m_docsDir, appType, localeName());
    emit docsDirChanged();
    loadDocs();
    loadEulaText();
    // The website in the map follows the interface language.
    connect(this, &MainWindow::localeNameChanged, this, &MainWindow::appInfoChanged, Qt::UniqueConnection);
}

void MainWindow::loadDocs()
{
    const Documentation::Pages read = Documentation::readPages(m_docsDir + m_docsFile, m_docsDir);
    // On an error the pages loaded earlier stay in m_docs and no signal goes out.
    if (!read.error.isEmpty()) {
        qCWarning(lcShell).noquote() << "MainWindow::loadDocs:" << read.error;
        return;
    }
    m_docsLoading = true;
    m_docs = read.pages;
    // Lowered before the signal, so that receivers find the flag off and the new pages in place.
    m_docsLoading = false;
    emit docsChanged();
}

void MainWindow::loadEulaText()
{
    // Emptied first because the loop appends; a second call would otherwise double the text.
    m_eulaText.clear();
    const QString dir
        = Documentation::findDataDir(QCoreApplication::applicationDirPath(), Documentation::licensesDirName);
    for (const QString &name : Documentation::eulaFileNames(productName, localeName())) {
        const QString text = Documentation::readTextFile(dir + name, "UTF-8");
        if (!text.isEmpty())
            m_eulaText += text + Documentation::eulaSeparator;
    }
}

QVariantMap MainWindow::appInfo() const
{
    const bool russian = localeName() == QLatin1String("ru_RU");
    // Library versions come from calls into the loaded libraries, not from header constants, so
    // they name what is really running. WebP packs its number as libavcodec does, one byte per
    // part.
    return {
        { QStringLiteral("buildDate"), buildDate() },
        { QStringLiteral("vendorName"), organizationName },
        { QStringLiteral("appName"), productName },
        { QStringLiteral("appType"), appType },
        { QStringLiteral("vendorWebsite"), makerWebSite },
        { QStringLiteral("appWebsite"), russian ? makerDomain2 : makerDomain1 },
        { QStringLiteral("appVersion"), versionMajor },
        { QStringLiteral("qtVersion"), QString::fromLatin1(qVersion()) },
        { QStringLiteral("openCV"), QString::fromStdString(cv::getVersionString()) },
        { QStringLiteral("ffmpeg"), QString::fromLatin1(av_version_info()) },
        { QStringLiteral("avcodec"), packedVersion(avcodec_version()) },
        { QStringLiteral("webp"), packedVersion(unsigned(WebPGetDecoderVersion())) },
        { QStringLiteral("libraw"), QString::fromLatin1(libraw_version()) },
        { QStringLiteral("runningOS"), int(Nl::LinuxOS) },
    };
}
