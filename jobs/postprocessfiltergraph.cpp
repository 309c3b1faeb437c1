/*
 * Passes video frames through an effect given as text, using a libavfilter graph. Building creates
 * a source and a sink, links the parsed effect between them and checks the resulting frame size; a
 * failure frees everything made so far, so the graph pointer stays set only after a successful
 * build. Filtering relies on that: it pushes a frame into the source, then empties the sink.
 */
#include "postprocessfiltergraph.h"

#include "jobslog.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
}

bool PostProcessFilterGraph::build(
    const QString &description, int width, int height, AVPixelFormat format, AVRational timeBase, void *logContext)
{
    // A rebuild drops the old graph first, even when the new description turns out to be empty.
    release();
    if (description.isEmpty())
        return false;

    const AVFilter *bufferType = avfilter_get_by_name("buffer");
    const AVFilter *sinkType = avfilter_get_by_name("buffersink");
    graph = avfilter_graph_alloc();
    if (!bufferType || !sinkType || !graph) {
        release();
        return false;
    }
    qCDebug(lcJobs) << "Filter description: " << description;

    const QString args = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=1/1")
                             .arg(width)
                             .arg(height)
                             .arg(int(format))
                             .arg(timeBase.num)
                             .arg(timeBase.den);
    int rc = avfilter_graph_create_filter(&source, bufferType, "in", args.toLatin1().constData(), nullptr, graph);
    if (rc < 0) {
        qCDebug(lcJobs) << QStringLiteral("Filter: Cannot create buffer source %1 (%2)").arg(-rc).arg(rc);
        release();
        return false;
    }
    rc = avfilter_graph_create_filter(&sink, sinkType, "out", nullptr, nullptr, graph);
    if (rc < 0) {
        qCDebug(lcJobs) << "Filter: Cannot create buffer sink";
        release();
        return false;
    }
    // With one format allowed at the sink, an effect that works in another gets a conversion back
    // when the graph is configured.
    const AVPixelFormat sinkFormats[] = { format, AV_PIX_FMT_NONE };
    rc = av_opt_set_int_list(sink, "pix_fmts", sinkFormats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    if (rc < 0) {
        qCDebug(lcJobs) << "Filter: Cannot set output pixel format";
        release();
        return false;
    }

    AVFilterInOut *outputs = avfilter_inout_alloc();
    AVFilterInOut *inputs = avfilter_inout_alloc();
    if (!outputs || !inputs) {
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        release();
        return false;
    }
    // The labels are seen from the effect's side: the source's output feeds the effect's open
    // input "in", and its open output "out" feeds the sink. The names are duplicated because
    // avfilter_inout_free frees them.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = source;
    outputs->pad_idx = 0;
    outputs->next = nullptr;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink;
    inputs->pad_idx = 0;
    inputs->next = nullptr;

    rc = avfilter_graph_parse_ptr(graph, description.toLatin1().constData(), &inputs, &outputs, logContext);
    // The parser updates both lists and may leave unlinked ends in them, so they are freed whether
    // or not it succeeded.
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (rc < 0) {
        qCDebug(lcJobs) << QStringLiteral("Filter did not pass the test: %1").arg(avErrorText(rc));
        release();
        return false;
    }
    rc = avfilter_graph_config(graph, logContext);
    if (rc < 0) {
        qCDebug(lcJobs) << QStringLiteral("Filter: Unable to init graph config %1").arg(rc);
        release();
        return false;
    }
    // The frames are copied into encoder frames of the output size; a graph
    // that changes the size cannot feed that encoder.
    if (av_buffersink_get_w(sink) != width || av_buffersink_get_h(sink) != height) {
        qCDebug(lcJobs) << "Filter: the effect changes the frame size";
        release();
        return false;
    }
    sourceTimeBase = timeBase;
    return true;
}

int PostProcessFilterGraph::filter(AVFrame *frame, std::vector<AVFramePtr> &delivered)
{
    if (!graph)
        return AVERROR(EINVAL);
    // The graph keeps its own reference; the caller's frame stays untouched.
    int rc = av_buffersrc_add_frame_flags(source, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
    if (rc < 0) {
        qCDebug(lcJobs) << "Error while feeding the filtergraph";
        return rc;
    }
    // Filters may change the time base on the way, so the sink's can differ from the source's.
    const AVRational sinkTimeBase = av_buffersink_get_time_base(sink);
    for (;;) {
        AVFramePtr out(av_frame_alloc());
        if (!out)
            return AVERROR(ENOMEM);
        rc = av_buffersink_get_frame(sink, out.get());
        // EAGAIN means the graph wants more input, EOF that it is drained after the null frame;
        // both are a normal end, even with nothing appended.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return 0;
        if (rc < 0)
            return rc;
        // A stamp of 80 in 1/1000 becomes 2 in 1/25. A frame without a stamp keeps its marker,
        // which is no time to rescale.
        if (out->pts != AV_NOPTS_VALUE)
            out->pts = av_rescale_q(out->pts, sinkTimeBase, sourceTimeBase);
        delivered.push_back(std::move(out));
    }
}

void PostProcessFilterGraph::release()
{
    // The graph owns its filter instances.
    avfilter_graph_free(&graph);
    // Both pointed into the freed graph. The graph pointer itself was nulled by the free call, so
    // releasing twice does nothing more.
    source = nullptr;
    sink = nullptr;
}
