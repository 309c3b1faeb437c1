// Opens and saves a project of 10,000 frames and compares the open with the
// time the XML DOM library alone takes to parse the same file.

#include "guides/curves.h"
#include "project/framesmodel.h"
#include "project/projectfile.h"
#include "project/projectreader.h"
#include "project/projectwriter.h"
#include "state/webcamglobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int frameCount = 10000;
constexpr int rounds = 5;

// The best of a few rounds, in milliseconds.
double bestOf(const std::function<void()> &work)
{
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void touch(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("walk.zvpx"));
    const QString content = dir.filePath(QStringLiteral("walk_files/"));
    const ProjectFile::RoleFolders folders = ProjectFile::roleFoldersOf(content);
    QDir().mkpath(folders.value(QStringLiteral("capTumb")));
    QDir().mkpath(folders.value(QStringLiteral("refTumb")));

    WebcamGlobal global;
    FramesModel frames;
    Curves curves;
    const ProjectWindowSettings window;
    for (int i = 0; i < frameCount; ++i) {
        const QString name = QStringLiteral("frame_%1").arg(i, 5, 10, QLatin1Char('0'));
        QVariantMap frame = {
            { QStringLiteral("capFull"), name + QStringLiteral("_norm_.png") },
            { QStringLiteral("capTumb"), name + QStringLiteral("_mini_.jpg") },
            { QStringLiteral("static"), -1 },
        };
        if (i % 10 == 0) {
            frame.insert(QStringLiteral("refFull"), name + QStringLiteral(".png"));
            frame.insert(QStringLiteral("refTumb"), name + QStringLiteral("_ref_mini_.jpg"));
        }
        frames.appendFrame(frame, false, -1, false, false, false);
        for (auto it = frame.cbegin(); it != frame.cend(); ++it) {
            if (folders.contains(it.key()))
                touch(folders.value(it.key()) + it.value().toString());
        }
    }

    bool ok = true;
    const double save = bestOf(
        [&] { ok = ok && ProjectWriter::save(ProjectSnapshot::capture(&global, &frames, &curves, window), path); });

    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray text = file.readAll();
    const double domParse = bestOf([&] {
        QFile source(path);
        source.open(QIODevice::ReadOnly);
        QDomDocument document;
        ok = ok && document.setContent(source.readAll(), false);
    });

    WebcamGlobal readGlobal;
    FramesModel readFrames;
    Curves readCurves;
    ProjectWindowSettings readWindow;
    qsizetype records = 0;
    const double open = bestOf([&] {
        const ProjectReader::Opened opened = ProjectReader::open(path);
        ProjectReader::applySettings(opened.document, &readGlobal, &readFrames, &readCurves, readWindow);
        records = 0;
        for (const QXmlStreamAttributes &element : opened.document.frames)
            records += ProjectFile::frameRecord(element, folders).frame.size();
        ok = ok && opened.result == 0 && opened.document.frames.size() == frameCount;
    });

    std::printf("project file of %d frames, %lld bytes\n", frameCount, static_cast<long long>(text.size()));
    std::printf("save (snapshot and write):                 %8.1f ms   goal < 500 ms\n", save);
    std::printf("open (parse, settings, all frame records): %8.1f ms   goal < 500 ms and < 2x the DOM parse\n", open);
    std::printf("DOM parse of the same file (reference):    %8.1f ms   open / DOM = %.2f\n", domParse, open / domParse);
    std::printf("%s\n", ok && records > 0 ? "all rounds read and wrote the whole project" : "FAILED");
    return ok ? 0 : 1;
}
