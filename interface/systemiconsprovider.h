#pragma once

#include <QIcon>
#include <QQuickImageProvider>

#include <array>

// Serves "image://systemicons/<id>": the desktop style's standard icons for
// folders, files, drives, computer, desktop and trash, and under
// "videoimportstart" the snapshot of the paused video. Qt Quick caches what an
// image provider returns, so the snapshot must be requested with caching off.
class SystemIconsProvider : public QQuickImageProvider
{
public:
    static inline const QString providerId = QStringLiteral("systemicons");
    static inline const QString videoSnapshotId = QStringLiteral("videoimportstart");

    explicit SystemIconsProvider(const QString &fallbackPath = QStringLiteral(":/images/noicon.png"));

    // A resource picture ":/<id>", scaled down to fit the requested size.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    QIcon standardIcon(const QString &id);
    QPixmap videoSnapshot();

    QString m_fallbackPath;
    std::array<QIcon, 7> m_icons;
};
