// Checks the leak checker of the test build: it runs the live test camera,
// which loads GStreamer and its plug-ins as the camera tests do, then leaks
// on purpose. Its ctest entry passes only when the leak report names this
// file's leak and nothing that GLib allocated.
#include "capture/framesource.h"

#include <cstdio>

namespace {
// Kept out of line so that the report names it.
[[gnu::noinline]] int *leakOnPurpose()
{
    return new int[64] { 7 };
}
} // namespace

int main()
{
    OpenCvFrameSource::setModuleFolders({ QStringLiteral(ZV_CAPTURE_MODULE_DIR) });
    auto camera = OpenCvFrameSource::livePacedTestPicture(64, 48, 30);
    cv::Mat frame;
    const bool read = camera->open() && camera->read(frame) && !frame.empty();
    camera->release();
    std::printf("test camera read: %s\n", read ? "yes" : "no");
    int *const lost = leakOnPurpose();
    std::printf("leaked %d\n", lost[0]);
    return 0;
}
