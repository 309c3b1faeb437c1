#pragma once

#include "media/ffmpegtools.h"

#include <QString>

#include <vector>

struct AVFilterGraph;
struct AVFilterContext;

// Runs every encoded frame through "in" -> effect description -> "out".
// Filters such as deflicker hold frames back, so one pushed frame can give
// none, one or several frames, and the rest comes out at the end of the stream.
class PostProcessFilterGraph
{
public:
    PostProcessFilterGraph() = default;
    PostProcessFilterGraph(const PostProcessFilterGraph &) = delete;
    PostProcessFilterGraph &operator=(const PostProcessFilterGraph &) = delete;
    ~PostProcessFilterGraph() { release(); }

    // False (with a diagnostic line) when the description does not parse or the
    // graph cannot be configured; the graph is then released.
    bool build(
        const QString &description, int width, int height, AVPixelFormat format, AVRational timeBase, void *logContext);
    bool isActive() const { return graph != nullptr; }

    // Feeds one frame, or the end of the stream when frame is null, and appends
    // every frame the graph delivers, with time stamps in the source's time base.
    // Negative when the graph refused the frame.
    int filter(AVFrame *frame, std::vector<AVFramePtr> &delivered);

    void release();

private:
    AVFilterGraph *graph = nullptr;
    AVFilterContext *source = nullptr;
    AVFilterContext *sink = nullptr;
    AVRational sourceTimeBase { 1, 1 };
};
