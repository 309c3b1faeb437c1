#include "videodevices.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QVariantMap>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace VideoDevices {

std::optional<NodeInfo> queryNode(const QString &path)
{
    // Non-blocking, so that a node held by another program does not stall the list.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    v4l2_capability capability {};
    int result = 0;
    do {
        result = ::ioctl(fd, VIDIOC_QUERYCAP, &capability);
    } while (result < 0 && errno == EINTR);
    ::close(fd);
    if (result < 0)
        return std::nullopt;
    return nodeInfo(capability);
}

NodeInfo nodeInfo(const v4l2_capability &capability)
{
    // The card name fills its field without a terminating zero when it is that long.
    const auto *card = reinterpret_cast<const char *>(capability.card);
    NodeInfo info;
    info.card = QString::fromUtf8(card, qstrnlen(card, sizeof capability.card)).trimmed();
    // "capabilities" describes the whole device, all its nodes together (a
    // camera's metadata node claims video capture there too); only
    // "device_caps" tells what this node does.
    info.capabilities
        = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
    return info;
}

bool capturesVideo(quint32 capabilities)
{
    return (capabilities & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)) != 0;
}

QVariantList list(const QString &root, const Query &query)
{
    static const QRegularExpression nodeName(QStringLiteral("^video(\\d+)$"));
    std::vector<std::pair<int, QString>> nodes;
    const QStringList names
        = QDir(root).entryList({ QStringLiteral("video*") }, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = nodeName.match(name);
        bool isNumber = false;
        const int number = match.hasMatch() ? match.captured(1).toInt(&isNumber) : -1;
        if (isNumber)
            nodes.emplace_back(number, name);
    }
    std::sort(nodes.begin(), nodes.end());

    QVariantList devices;
    for (const auto &[number, name] : nodes) {
        const std::optional<NodeInfo> info = query(QDir(root).filePath(name));
        if (!info || !capturesVideo(info->capabilities) || info->card.isEmpty())
            continue;
        devices.append(QVariantMap { { QStringLiteral("name"), info->card }, { QStringLiteral("index"), number } });
    }
    return devices;
}

} // namespace VideoDevices
