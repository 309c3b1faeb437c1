/*
 * Answers image requests by id, trying the video snapshot first, then the table of standard icons,
 * and last the fallback picture. The constructor declares the provider as a pixmap one, so Qt
 * Quick goes through requestPixmap(), while requestImage() looks up resources for direct callers.
 * Icons taken from the desktop style are kept in m_icons for later requests; the snapshot is
 * copied anew each time.
 */
#include "systemiconsprovider.h"

#include "base/globals.h"

#include <QApplication>
#include <QStyle>

namespace {

struct StandardIcon
{
    QLatin1StringView id;
    QStyle::StandardPixmap pixmap;
};

// The position in this table is also the index into m_icons, so both arrays must keep the same
// length.
constexpr std::array<StandardIcon, 7> standardIcons = { {
    { QLatin1StringView("computericon"), QStyle::SP_ComputerIcon },
    { QLatin1StringView("desktopicon"), QStyle::SP_DesktopIcon },
    { QLatin1StringView("trashicon"), QStyle::SP_TrashIcon },
    { QLatin1StringView("driveneticon"), QStyle::SP_DriveNetIcon },
    { QLatin1StringView("drivehdicon"), QStyle::SP_DriveHDIcon },
    { QLatin1StringView("diricon"), QStyle::SP_DirIcon },
    { QLatin1StringView("fileicon"), QStyle::SP_FileIcon },
} };

constexpr QSize defaultIconSize { 64, 64 };

// Icons are square: a size given in one direction only applies to both.
// Twice the size keeps them sharp at the interface's scale.
QSize iconRenderSize(const QSize &requestedSize)
{
    const QSize doubled = requestedSize * 2;
    // An unset size arrives as -1 by -1 and doubles to -2 by -2, which selects the default, as 0
    // by 0 does. A request of 24 by 0 passes on and becomes 48 by 48.
    if (doubled.width() < 0 || doubled.height() < 0 || doubled.isNull())
        return defaultIconSize;
    if (doubled.width() == 0)
        return { doubled.height(), doubled.height() };
    if (doubled.height() == 0)
        return { doubled.width(), doubled.width() };
    return doubled;
}

} // namespace

SystemIconsProvider::SystemIconsProvider(const QString &fallbackPath)
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
    , m_fallbackPath(fallbackPath)
{ }

QImage SystemIconsProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image(QStringLiteral(":/") + id);
    const int width = requestedSize.width();
    const int height = requestedSize.height();
    if (!image.isNull() && width >= 0 && height >= 0) {
        if (width > 0 && height > 0)
            image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
        else if (width > 0)
            image = image.scaledToWidth(width, Qt::FastTransformation);
        else if (height > 0)
            image = image.scaledToHeight(height, Qt::FastTransformation);
    }
    if (size)
        *size = image.size();
    return image;
}

QPixmap SystemIconsProvider::requestPixmap(const QString &id, QSize *size, const QSize &requestedSize)
{
    QPixmap pixmap;
    if (id == videoSnapshotId) {
        // Shown as it was stored: the player keeps it within the thumbnail size.
        pixmap = videoSnapshot();
    } else if (const QIcon icon = standardIcon(id); !icon.isNull()) {
        // The ratio of 1.0 makes the doubled size count as real pixels.
        pixmap = icon.pixmap(iconRenderSize(requestedSize), 1.0, QIcon::Normal, QIcon::Off);
    }
    // Catches an unknown id, an icon the style lacks and an empty snapshot alike.
    if (pixmap.isNull())
        pixmap.load(m_fallbackPath);
    if (size)
        *size = pixmap.size();
    return pixmap;
}

// A null icon is not remembered as an answer: the next request for that id asks the style again.
QIcon SystemIconsProvider::standardIcon(const QString &id)
{
    for (size_t i = 0; i < standardIcons.size(); ++i) {
        if (id != standardIcons[i].id)
            continue;
        // Without a widget application there is no desktop style to ask.
        if (m_icons[i].isNull() && qobject_cast<QApplication *>(QCoreApplication::instance()))
            m_icons[i] = QApplication::style()->standardIcon(standardIcons[i].pixmap);
        return m_icons[i];
    }
    return {};
}

QPixmap SystemIconsProvider::videoSnapshot()
{
    QImage copy;
    // When the lock is not obtained, the copy stays null and the caller falls back. The deep copy
    // lets the conversion to a pixmap run after the lock is released.
    if (BufferTryLocker lock(videoSnapshotMutex); lock)
        copy = videoSnapshotImage.copy();
    return QPixmap::fromImage(copy);
}
