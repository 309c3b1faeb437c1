#pragma once

class FrameSource;

// The entry points of the capture module, which the program resolves by name
// after loading it. The module's sources are FrameSource objects built from
// the program's own header, so a module of another build may not match:
// raise the version whenever FrameSource or these signatures change.
namespace CvSourceModule {

inline constexpr int version = 1;

enum Kind {
    Device = 0, // index: /dev/video<index> through V4L2
    Pictures = 1, // name: a printf pattern of numbered pictures
    Pipeline = 2, // name: a GStreamer pipeline that ends in an appsink
};

inline constexpr char versionSymbol[] = "zvCvSourceVersion";
inline constexpr char createSymbol[] = "zvCreateCvSource";

using VersionFunction = int (*)();
// name is UTF-8; the caller owns the returned source.
using CreateFunction = FrameSource *(*)(int kind, int index, const char *name);

} // namespace CvSourceModule
