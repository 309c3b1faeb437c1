#pragma once

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

struct v4l2_capability;

// The video-input devices of the machine are the V4L2 nodes "videoN" that
// capture video. A camera usually brings a metadata node beside its capture
// node; that one delivers no pictures and is left out.
namespace VideoDevices {

// What the driver of a node tells about it.
struct NodeInfo
{
    QString card; // the driver's name for the device
    quint32 capabilities = 0; // of this node (V4L2 capability bits)
};

// Asks the driver of the node at a path; nothing when the node cannot be
// opened or does not answer.
using Query = std::function<std::optional<NodeInfo>(const QString &path)>;

// The V4L2 capability query of a real node.
std::optional<NodeInfo> queryNode(const QString &path);

// What a V4L2 capability answer says about the node that gave it.
NodeInfo nodeInfo(const v4l2_capability &capability);

// Whether a node with these capabilities delivers pictures.
bool capturesVideo(quint32 capabilities);

// The capture nodes in root, by their number: one map per device with "name"
// (the card name) and "index" (N of "videoN", the number cameras are opened by).
QVariantList list(const QString &root, const Query &query);

} // namespace VideoDevices
