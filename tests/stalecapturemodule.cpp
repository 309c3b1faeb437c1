// A capture module of another build: its entry points are there, its version
// is not the program's.
#include <QtGlobal>

class FrameSource;

extern "C" Q_DECL_EXPORT int zvCvSourceVersion()
{
    return -1;
}

extern "C" Q_DECL_EXPORT FrameSource *zvCreateCvSource(int, int, const char *)
{
    qFatal("a module of another version was asked for a source");
    return nullptr;
}
