#pragma once

#include "encoderbase.h"
#include "framepipeline.h"

#include "project/frameitem.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <memory>

class FramesModel;
class PictureFile;
class WebcamGlobal;
struct WebcamGlobalValues;

// One background job on the main window's job thread: renders the timeline to
// a video, exports it as pictures, imports picture files or the frames of a
// video, or re-develops frames from their RAW files. It reads the settings once, from a copy taken on the
// GUI thread, and reaches the frames model only through blocking calls onto
// the GUI thread; the GUI thread never waits for it. Every job ends in
// finalState, which emits complete() and done() exactly once.
class VeltoRobot : public QObject
{
    Q_OBJECT
public:
    VeltoRobot(int jobType, int importTarget, const QString &contentDirPath, const QString &projectName);
    ~VeltoRobot() override;

    // Files the user picked, in name order with digit runs compared as numbers.
    static QStringList sortedByName(QStringList paths);
    static bool naturalLess(const QString &a, const QString &b);
    // The kept RAW file of a captured picture in `capturedDir` + "raw/",
    // whatever the case of its suffix; empty when there is none.
    static QString rawFileFor(const QString &capturedDir, const QString &capturedName);
    // `folder` + `base` + "." + `suffix`, or with "_1", "_2" ... behind `base`
    // when that file exists already.
    static QString uniqueFileName(const QString &folder, const QString &base, const QString &suffix);

    // Stores one imported picture and its thumbnail in the target folder and
    // adds it to the timeline at `index` (see Nl::ImportTargets). Returns 1
    // when a frame was added or changed, 0 when the picture was reported and
    // skipped, -1 when the target is refused. `source`, the file the picture
    // was read from, decides how it is stored: an upright picture in a
    // format the program writes keeps its bytes, a turned JPEG becomes a JPEG
    // of the highest quality and anything else a PNG, which loses nothing.
    int storeImportedImage(FramesModel *model, QImage picture, bool reportUpdated, int target, int index, bool keepRaw,
        const QString &sourcePath, const QString &baseName, const QString &format, int total,
        PictureFile *source = nullptr);

    // storeImportedImage in two steps, so that the files of several pictures
    // can be written at once on the thread pool while their frames are added
    // in order: the file step writes the picture and its thumbnail and
    // touches no state of the job; the model step, on the job thread, reports
    // what the file step noted and adds the frame.
    struct ImportedFiles
    {
        struct Note
        {
            // A progress action rather than an error.
            bool action = false;
            QString text;
        };
        // As storeImportedImage returns it.
        int result = 0;
        QString sourcePath;
        QString targetDir;
        QVariantMap frame;
        bool inPlace = false;
        QList<Note> notes;
    };
    // `number` numbers the file names.
    ImportedFiles writeImportedFiles(QImage picture, int target, int number, bool keepRaw, const QString &sourcePath,
        const QString &baseName, const QString &format, PictureFile *source = nullptr) const;
    int addImportedFrame(FramesModel *model, const ImportedFiles &files, bool reportUpdated, int index, int total);

    // The picture pipeline in flight: at most this many frames are decoded
    // ahead of the writer.
    static int decodeAhead();
    // The effect text as the render hands it to libavfilter: options rescaled onto the filters' own ranges.
    static QString filterDescription(const WebcamGlobalValues &values);

signals:
    void progressCurrentChanged(int value);
    void progressTotalChanged(int total);
    void progressActionChanged(const QString &action);
    // level: Nl::MessageTypes.
    void errorStringChanged(const QString &text, int level);
    // The rendered file, or empty when the job wrote none (or none that is whole).
    void complete(const QString &outputPath, const QStringList &list);
    void done();
    void robotStarted(int jobType, int importTarget);

public slots:
    // Called directly from the GUI thread. A stop that arrives before the job
    // begins is kept, and the job ends at its first step.
    void stop();
    void renderThumbs(
        const QStringList &list, WebcamGlobal *global, FramesModel *kadry, int importTarget, int actionType);
    void renderVideo(WebcamGlobal *global, FramesModel *kadry);
    void exportFrames(WebcamGlobal *global, FramesModel *kadry);
    // Stores a stretch of the player's video as frames at the current frame.
    void importVideo(WebcamGlobal *global, FramesModel *kadry);
    void sendBeginSignal();
    // Ends a job that the main window refused to hand over.
    void endWithoutWork();

private:
    enum Mode { VideoMode = 0, SequenceMode = 3 };

    void beginJob(int type, int total, const QString &note);
    void finalState(const QString &code);
    void report(const QString &text, int level = 1);
    void renderFrames(int mode, const QList<FrameItem> &records);
    bool writePicture(const PreparedFrame &frame);
    void applyRenderSettings(const WebcamGlobalValues &values, int outputWidth, int outputHeight);
    bool stopping() const { return stopRequested.load(); }

    bool completedAll = false;
    int jpegQuality;
    int exportFormat = 0;
    QString exportDirPath;
    QString exportBaseName;
    QString sceneName;
    QString layerName;
    std::atomic<int> jobType;
    int currentIndex = 0;
    int processedCount = 0;
    int outputCount = 0;
    int failedWrites = 0;
    int totalCount = 0;
    int rangeStart = 0;
    int rangeEnd = 0;
    QString formatName;
    int bitrate = 0;
    std::atomic<bool> stopRequested { false };
    bool running = false;
    double fps = 0.0;
    bool burnTimecode = false;
    FramePipelineSettings pipeline;
    QString videoDirPath;
    QString contentDirPath;
    QString outputName;
    QString outputPath;
    int requestedJob;
    int importTarget;
    QStringList resultList;
    std::shared_ptr<EncoderBase> encoder;
};
