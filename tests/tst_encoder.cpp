/*
 * Writes small generated pictures through QVideoEncoder into a temporary folder, decodes the files
 * with FFmpeg and compares the result with the input. request() supplies common settings,
 * readBack() measures codecs, times, lengths and pictures, and psnr() or meanDifference() judges
 * the pixels. A file is written by createFile(), encodeImage() for the pictures and then close(),
 * whose returned path is read back; reading sooner would miss what close() still writes. Tests
 * share the folder, so each picks its own file names. The FFmpeg log callback and Qt message
 * handler are process-wide and are put back after use.
 */
#include "jobs/qvideoencoder.h"

#include <QColor>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <QtEndian>

#include <cmath>
#include <utility>

#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {
// createFile() refuses sizes that are not multiples of 8. 128 and 96 are also multiples of 16, so
// codecs working in 16-pixel blocks need no padding at the edges.
constexpr int frameWidth = 128;
constexpr int frameHeight = 96;

// Four flat quarters whose hues turn with the index, so that a lost, doubled
// or shifted frame shows in the decoded pixels.
QImage testPicture(int index)
{
    // encodeImage() takes this format; an RGB888 copy of the same picture is refused, as a test
    // below shows.
    QImage picture(frameWidth, frameHeight, QImage::Format_ARGB32);
    QPainter painter(&picture);
    const int w = frameWidth / 2;
    const int h = frameHeight / 2;
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Picture 1, quarter 2 gets hue 37 + 180 = 217 and saturation 200. Since 37 and 360 share
        // no factor, a quarter's hue comes round again only after 360 pictures, far more than the
        // tests write.
        const QColor colour = QColor::fromHsv((index * 37 + quarter * 90) % 360, 160 + quarter * 20, 200);
        // Quarter 3 lands at x 64, y 48: the remainder picks the column, the quotient the row.
        painter.fillRect((quarter % 2) * w, (quarter / 2) * h, w, h, colour);
    }
    return picture;
}

// Fine detail that a coarser quantiser visibly loses: noise over soft bands.
QImage detailedPicture(int index)
{
    QImage picture(frameWidth, frameHeight, QImage::Format_ARGB32);
    // The seed depends on the index alone, so the same picture can be made again later to compare
    // with the decoded one.
    QRandomGenerator random(quint32(index + 1));
    for (int y = 0; y < frameHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < frameWidth; ++x) {
            // Brightness detail only: chroma subsampling would cap the fidelity of coloured noise.
            const int noise = int(random.bounded(40));
            // The same noise goes into all three channels. Green peaks at 60 + 95 + 39 = 194 plus
            // 9 per index, so it stays below 256 up to index 6 and would wrap from index 7 on.
            line[x] = qRgb(40 + x + noise, 60 + y + index * 9 + noise, 80 + (x + y) / 2 + noise);
        }
    }
    return picture;
}

// Peak signal-to-noise ratio in decibels over red, green and blue; higher means closer. A constant
// difference of 5 gives a mean square of 25 and about 34.2 dB. Equal pictures would give infinity,
// so they count as 100. The second picture must be at least as large as the first.
double psnr(const QImage &a, const QImage &b)
{
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : { qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q) })
                sum += d * d;
        }
    }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse > 0.0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : 100.0;
}

// Mean absolute difference per colour channel, from 0 to 255, with alpha left out: one channel off
// by 3 everywhere gives 1.0. Rows are read as QRgb, so both pictures need a 32-bit format.
// Different sizes count as the largest difference, which also keeps the loop from reading past the
// smaller picture.
double meanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255.0;
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x]))
                + std::abs(qBlue(pa[x]) - qBlue(pb[x]));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// What the packets of one stream say before they are decoded. readBack() fills it while it walks
// through the file.
struct StreamTrack
{
    QString codec;
    int packets = 0;
    // Cleared as soon as a packet's time is not later than that of the packet before it; equal
    // times clear it too.
    bool increasing = true;
    double start = 0.0; // the first packet's time stamp
    // One frame shorter than the playing time: ten frames at 8 per second give 9 / 8 = 1.125.
    double seconds = 0.0; // from the first packet's start to the last packet's start
};

// Everything the tests measure on a finished file. If the file cannot be opened or its streams
// cannot be read, opened stays false and there are no pictures.
struct ReadBack
{
    bool opened = false;
    StreamTrack video;
    StreamTrack audio;
    bool hasAudio = false;
    double soundSeconds = 0.0; // decoded samples over the sample rate
    // The length libavformat reports for the whole file, or 0.0 when it has none.
    double fileSeconds = 0.0;
    double frameRate = 0.0; // as the headers state it
    // "matrix/range" of the first decoded picture, FFmpeg's names.
    QString colours;
    // In the order the decoder delivers them, each as Format_ARGB32 so that meanDifference() can
    // read them.
    QList<QImage> pictures;
};

QImage toImage(const AVFrame *frame)
{
    QImage image(frame->width, frame->height, QImage::Format_ARGB32);
    // Format_ARGB32 stores a pixel as one 32-bit number, which lies in memory as blue, green, red,
    // alpha on little-endian machines, hence AV_PIX_FMT_BGRA. The size stays the same, so this
    // converts only the pixel format.
    SwsContext *sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
        frame->height, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    // sws_scale() takes arrays of planes; a packed format fills the first entry and leaves the
    // others empty.
    uint8_t *dst[4] = { image.bits(), nullptr, nullptr, nullptr };
    const int dstStride[4] = { int(image.bytesPerLine()), 0, 0, 0 };
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    sws_freeContext(sws);
    return image;
}

// Gives text such as "bt470bg/tv". The FFmpeg functions return null for a value they do not know,
// which becomes "?".
QString coloursOf(const AVFrame *frame)
{
    const auto name = [](const char *text) { return QString::fromLatin1(text ? text : "?"); };
    return name(av_color_space_name(frame->colorspace)) + '/' + name(av_color_range_name(frame->color_range));
}

// Takes every picture the decoder has ready and stops at the first negative result, which means
// either that it needs more input or that it has been drained. It is called after each packet and
// once more after the flush. The colours are noted for the first picture alone.
void receivePictures(AVCodecContext *decoder, AVFrame *frame, QList<QImage> &pictures, QString &colours)
{
    while (avcodec_receive_frame(decoder, frame) >= 0) {
        if (pictures.isEmpty())
            colours = coloursOf(frame);
        pictures << toImage(frame);
        av_frame_unref(frame);
    }
}

// Reads the file back as any player would: through libavformat and the
// decoders, independent of the writer.
ReadBack readBack(const QString &path)
{
    ReadBack result;
    AVFormatContext *input = nullptr;
    if (avformat_open_input(&input, path.toLocal8Bit().constData(), nullptr, nullptr) < 0)
        return result;
    // What the container states, before libavformat estimates a rate from the
    // time stamps; Ogg and animated PNG leave it to the stream itself.
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVRational stated = input->streams[i]->avg_frame_rate;
        // An unknown rate is stated as 0/0 or 0/1, so both parts are checked before the division.
        if (input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && stated.num > 0 && stated.den > 0)
            result.frameRate = av_q2d(stated);
    }
    if (avformat_find_stream_info(input, nullptr) < 0) {
        avformat_close_input(&input);
        return result;
    }
    result.opened = true;
    // The duration counts in units of AV_TIME_BASE, a millionth of a second: 1250000 becomes 1.25.
    result.fileSeconds = input->duration == AV_NOPTS_VALUE ? 0.0 : input->duration / double(AV_TIME_BASE);

    // The result is negative when there is no such stream, so each later use first checks for an
    // index of at least 0.
    const int videoIndex = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audioIndex = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    result.hasAudio = audioIndex >= 0;
    AVCodecContext *decoder = nullptr;
    if (videoIndex >= 0) {
        const AVCodecParameters *par = input->streams[videoIndex]->codecpar;
        result.video.codec = QString::fromLatin1(avcodec_get_name(par->codec_id));
        // Limited to these two codecs, so that for others a rate missing from the headers stays
        // 0.0 and fails the rate check instead of being covered by an estimate.
        if (result.frameRate == 0.0 && (par->codec_id == AV_CODEC_ID_THEORA || par->codec_id == AV_CODEC_ID_APNG))
            result.frameRate = av_q2d(input->streams[videoIndex]->avg_frame_rate);
        decoder = avcodec_alloc_context3(avcodec_find_decoder(par->codec_id));
        // Has to come before avcodec_open2(): the parameters carry the codec headers some decoders
        // need to start, as well as size and sample format.
        avcodec_parameters_to_context(decoder, par);
        avcodec_open2(decoder, decoder->codec, nullptr);
    }
    // One frame serves both decoders in turn, as each loop empties it before the other can use it.
    AVFrame *frame = av_frame_alloc();
    AVCodecContext *audioDecoder = nullptr;
    qint64 samples = 0;
    if (audioIndex >= 0) {
        const AVCodecParameters *par = input->streams[audioIndex]->codecpar;
        result.audio.codec = QString::fromLatin1(avcodec_get_name(par->codec_id));
        audioDecoder = avcodec_alloc_context3(avcodec_find_decoder(par->codec_id));
        avcodec_parameters_to_context(audioDecoder, par);
        avcodec_open2(audioDecoder, audioDecoder->codec, nullptr);
    }
    // nb_samples counts per channel, so stereo sound is not counted twice.
    auto countSamples = [&] {
        while (avcodec_receive_frame(audioDecoder, frame) >= 0) {
            samples += frame->nb_samples;
            av_frame_unref(frame);
        }
    };

    // First and last packet time in the stream's own time base, AV_NOPTS_VALUE until a packet has
    // been seen. Entry 0 is for video, entry 1 for audio.
    struct Span
    {
        qint64 first = AV_NOPTS_VALUE;
        qint64 last = AV_NOPTS_VALUE;
    } spans[2];
    AVPacket *packet = av_packet_alloc();
    while (av_read_frame(input, packet) >= 0) {
        // A missing stream has a negative index, which no packet carries, so its branch is not
        // taken. Packets of other streams get -1 and are dropped.
        const int which = packet->stream_index == videoIndex ? 0 : packet->stream_index == audioIndex ? 1 : -1;
        if (which >= 0) {
            StreamTrack &track = which == 0 ? result.video : result.audio;
            Span &span = spans[which];
            // Some containers store no presentation time; the decoding time then stands in for it.
            const qint64 pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            ++track.packets;
            // Written as a negation of "later", so a repeated time stamp counts as an error as
            // well.
            if (span.last != AV_NOPTS_VALUE && !(pts > span.last))
                track.increasing = false;
            if (span.first == AV_NOPTS_VALUE)
                span.first = pts;
            span.last = pts;
        }
        if (which == 0 && decoder) {
            // Pictures are fetched right after each packet, since a decoder whose output is not
            // taken may refuse the next one.
            avcodec_send_packet(decoder, packet);
            receivePictures(decoder, frame, result.pictures, result.colours);
        }
        if (which == 1 && audioDecoder) {
            avcodec_send_packet(audioDecoder, packet);
            countSamples();
        }
        // The packet is used again for the next read, so its data has to be released first.
        av_packet_unref(packet);
    }
    if (decoder) {
        // A null packet marks the end of the stream. Without it, pictures the decoder still holds
        // would be missing and the count would come out too low.
        avcodec_send_packet(decoder, nullptr);
        receivePictures(decoder, frame, result.pictures, result.colours);
    }
    if (audioDecoder) {
        avcodec_send_packet(audioDecoder, nullptr);
        countSamples();
        // 22050 samples at 44100 per second are 0.5 seconds. This measures what can be heard,
        // while the packet times leave out the last packet's length.
        result.soundSeconds = samples / double(audioDecoder->sample_rate);
    }
    if (videoIndex >= 0 && result.video.packets) {
        // Turns ticks into seconds: with a time base of 1/1000, packets from 0 to 1125 span 1.125
        // seconds.
        const double timeBase = av_q2d(input->streams[videoIndex]->time_base);
        result.video.start = spans[0].first * timeBase;
        result.video.seconds = (spans[0].last - spans[0].first) * timeBase;
    }
    if (audioIndex >= 0 && result.audio.packets) {
        const double timeBase = av_q2d(input->streams[audioIndex]->time_base);
        result.audio.start = spans[1].first * timeBase;
        result.audio.seconds = (spans[1].last - spans[1].first) * timeBase;
    }
    // The free functions accept null, so a file without video or sound needs no case of its own
    // here.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avcodec_free_context(&audioDecoder);
    avformat_close_input(&input);
    return result;
}

// The render pane's default preset ("High") at the tests' frame size.
EncoderSettings request(const QString &base, const QString &format, double fps, int frames)
{
    EncoderSettings settings;
    // The base name has no extension; the encoder adds one to suit the format, such as ".avi".
    settings.outputName = base;
    settings.width = frameWidth;
    settings.height = frameHeight;
    // On the scale from 0 for Low to 3 for Maximum.
    settings.quality = 2;
    settings.fps = fps;
    settings.format = format;
    settings.frameCount = frames;
    return settings;
}

// Errors that the FFmpeg libraries report while a file is written, such as a
// packet the muxer refuses; codec threads report too, hence the lock.
class FfmpegErrors
{
public:
    // FFmpeg has one log callback for the whole process, and the destructor puts the default back.
    // Two of these objects must therefore not overlap: the first to go would silence the other.
    FfmpegErrors() { av_log_set_callback(keep); }
    ~FfmpegErrors() { av_log_set_callback(av_log_default_callback); }
    // Returns a copy made under the lock, so the caller can read it while codec threads go on
    // logging.
    QStringList lines() const
    {
        QMutexLocker lock(&mutex);
        return errors;
    }

private:
    static void keep(void *context, int level, const char *format, va_list args)
    {
        // Lower levels are more severe in FFmpeg, so this drops warnings and anything milder.
        if (level > AV_LOG_ERROR)
            return;
        char line[1024];
        int printPrefix = 1;
        // Longer messages are cut to fit the buffer. The prefix names the component that
        // complained, which helps when a test prints the list.
        av_log_format_line(context, level, format, args, line, sizeof line, &printPrefix);
        // The formatting above works on local variables, so the lock is needed just for the shared
        // list.
        QMutexLocker lock(&mutex);
        errors << QString::fromUtf8(line).trimmed();
    }
    static inline QMutex mutex;
    // Static, as the callback is a plain function without access to an object. Entries therefore
    // remain when one FfmpegErrors ends and the next begins.
    static inline QStringList errors;
};

// Filled by keepMessage(), which Qt calls through a plain function pointer and which can thus
// reach only global data.
QStringList messages;

// Puts the category in front, as in "zv.jobs: text", so that a test can tell where a line came
// from. Both texts go in with a single arg() call, so a "%1" within a message is not taken for a
// placeholder.
void keepMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    messages << QStringLiteral("%1: %2").arg(QString::fromLatin1(context.category), message);
}

// Writes two pictures, offers a refused one and closes: a per-frame line, the
// flush and the result map all have something to say.
QStringList messagesOfAShortRender(const QString &base)
{
    messages.clear();
    // The old handler is put back once the file is closed; otherwise Qt Test's own output would
    // land in the list as well.
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    QVideoEncoder encoder;
    encoder.createFile(request(base, "avi", 25.0, 2));
    encoder.encodeImage(testPicture(0));
    // An 8 by 8 picture does not fit the requested 128 by 96, which should provoke one complaint
    // about the size.
    encoder.encodeImage(QImage(8, 8, QImage::Format_ARGB32));
    encoder.encodeImage(testPicture(1));
    encoder.close();
    qInstallMessageHandler(previous);
    // Hands the lines over and leaves the list empty for the next call.
    return std::exchange(messages, {});
}
} // namespace

// Qt Test pairs each slot with the one of the same name plus "_data", and runs it once per row
// added there.
class tst_Encoder : public QObject
{
    Q_OBJECT

private slots:
    void everyFormatReadsBackWithItsCodecsFramesAndTiming_data();
    void everyFormatReadsBackWithItsCodecsFramesAndTiming();
    void eachQualityStepUpGivesAFinerPicture_data();
    void eachQualityStepUpGivesAFinerPicture();
    void transparentPartsShowTheBackgroundWhereTheFormatHasNoAlpha_data();
    void transparentPartsShowTheBackgroundWhereTheFormatHasNoAlpha();
    void animatedPngLoopsAsTheLoopSettingSays_data();
    void animatedPngLoopsAsTheLoopSettingSays();
    void anOutputPathThatIsNoRegularFileIsRefusedAtOnce();
    void effectsThatHoldFramesBackStillDeliverEveryFrame_data();
    void effectsThatHoldFramesBackStillDeliverEveryFrame();
    void effectsChangeThePicturesOnlyWhenAsked();
    void badRequestsFailWithAReasonAndLeaveNothingOpen_data();
    void badRequestsFailWithAReasonAndLeaveNothingOpen();
    void picturesOfAnotherSizeOrFormatAreRefusedWithoutClosing();
    void theWriterCanBeOpenedAgainAfterClose();
    void diagnosticsStayQuietUntilTheJobsCategoryIsSwitchedOn();

private:
    // Removed with its contents when the test object is destroyed, so no test deletes its own
    // files.
    QTemporaryDir dir;
};

void tst_Encoder::everyFormatReadsBackWithItsCodecsFramesAndTiming_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("fps");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("videoCodec");
    // Empty where the file should have no sound track at all.
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<QString>("colours"); // empty: RGB
    // Largest mean difference per channel that a picture may show: 8 of 255 for lossy codecs, 1
    // for formats that keep RGB.
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("frames");

    QTest::newRow("avi") << "avi" << 8.0 << "out.avi"
                         << "mpeg4"
                         << "mp2"
                         << "bt470bg/tv" << 8.0 << 10;
    // Ten pictures at 20 per second last exactly 0.5 seconds, a shorter sound track than in the
    // row above with its 1.25 seconds.
    QTest::newRow("half a second of sound") << "avi" << 20.0 << "out.avi"
                                            << "mpeg4"
                                            << "mp2"
                                            << "bt470bg/tv" << 8.0 << 10;
    // Motion JPEG uses the full range of values, "pc", where the other AVI codec here uses the
    // limited range, "tv".
    QTest::newRow("mjpg") << "mjpg" << 4.0 << "out.avi"
                          << "mjpeg"
                          << "mp2"
                          << "bt470bg/pc" << 8.0 << 10;
    QTest::newRow("webm") << "webm" << 4.0 << "out.webm"
                          << "vp8"
                          << "opus"
                          << "bt470bg/tv" << 8.0 << 10;
    // A rate that is no whole number has to survive being stored as a fraction: the check allows
    // about 0.003 either way, so rounding to 30 would fail.
    QTest::newRow("webm at 29.97") << "webm" << 29.97 << "out.webm"
                                   << "vp8"
                                   << "opus"
                                   << "bt470bg/tv" << 8.0 << 10;
    // Theora knows one range only and does not state it.
    QTest::newRow("ogv") << "ogv" << 8.0 << "out.ogv"
                         << "theora"
                         << "flac"
                         << "bt470bg/unknown" << 8.0 << 10;
    // The format name is matched without regard to case, and the extension still comes out in
    // small letters.
    QTest::newRow("mkv in capitals") << "MKV" << 24.0 << "out.mkv"
                                     << "vp8"
                                     << ""
                                     << "bt470bg/tv" << 8.0 << 10;
    QTest::newRow("mkv at 12") << "mkv" << 12.0 << "out.mkv"
                               << "vp8"
                               << ""
                               << "bt470bg/tv" << 8.0 << 10;
    QTest::newRow("apng") << "apng" << 4.0 << "out.apng"
                          << "apng"
                          << ""
                          << "" << 1.0 << 10;
    // Raw video shares its extension with the other AVI formats, so its file name carries an extra
    // suffix.
    QTest::newRow("raw") << "raw" << 4.0 << "out-uncompressed.avi"
                         << "rawvideo"
                         << "mp2"
                         << "" << 1.0 << 10;
    // Four seconds of sound: every packet of the track must reach the file.
    QTest::newRow("unlisted name writes the avi format") << "mp4" << 12.0 << "out.avi"
                                                         << "mpeg4"
                                                         << "mp2"
                                                         << "bt470bg/tv" << 8.0 << 48;
}

void tst_Encoder::everyFormatReadsBackWithItsCodecsFramesAndTiming()
{
    QFETCH(QString, format);
    QFETCH(double, fps);
    QFETCH(QString, fileName);
    QFETCH(QString, videoCodec);
    QFETCH(QString, audioCodec);
    QFETCH(QString, colours);
    QFETCH(double, tolerance);
    QFETCH(int, frames);

    // Several rows write "out.avi", so each gets a folder named after its tag. The folder is made
    // here because the encoder does not create missing ones.
    const QString base = dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + "/out");
    QVERIFY(QDir().mkpath(QFileInfo(base).path()));
    // Declared before the encoder so that it is destroyed after it and hears whatever closing the
    // file reports.
    const FfmpegErrors ffmpegErrors;
    QVideoEncoder encoder;
    const QVariantMap result = encoder.createFile(request(base, format, fps, frames));
    QCOMPARE(result.value("ok").toBool(), true);
    QCOMPARE(result.value("reason").toString(), QString());
    QVERIFY(encoder.isOpen());
    for (int i = 0; i < frames; ++i)
        QCOMPARE(encoder.encodeImage(testPicture(i)), 0);
    const QString path = encoder.close();
    QVERIFY(!encoder.isOpen());
    // Checked before readBack() runs, so that messages from the reading side do not count against
    // the writer.
    QCOMPARE(ffmpegErrors.lines(), QStringList());
    QCOMPARE(QFileInfo(path).fileName(), fileName);

    const ReadBack file = readBack(path);
    QVERIFY(file.opened);
    QCOMPARE(file.video.codec, videoCodec);
    QCOMPARE(file.hasAudio, !audioCodec.isEmpty());
    QCOMPARE(file.audio.codec, audioCodec);
    // One packet per picture: a lost picture or a doubled one changes this count.
    QCOMPARE(file.video.packets, frames);
    QVERIFY(file.video.increasing);
    // Readers take a frame's length from the stated rate.
    QVERIFY2(std::abs(file.frameRate - fps) < fps * 1e-4, qPrintable(QString::number(file.frameRate)));
    // WebM moves everything later by the sound encoder's priming samples.
    QVERIFY2(file.video.start >= 0.0 && file.video.start < 0.01, qPrintable(QString::number(file.video.start)));
    // Ten pictures at 8 per second should span 9 / 8 = 1.125 seconds. The 2 ms of slack leaves
    // room for containers that round times to milliseconds.
    QVERIFY2(
        std::abs(file.video.seconds - (frames - 1) / fps) < 0.002, qPrintable(QString::number(file.video.seconds)));
    // Animated PNG does not state its length.
    if (format != "apng")
        QVERIFY2(std::abs(file.fileSeconds - frames / fps) < 1.0 / fps, qPrintable(QString::number(file.fileSeconds)));
    if (file.hasAudio) {
        QVERIFY(file.audio.increasing);
        // With the video, or before it by the encoder's priming samples.
        QVERIFY2(file.audio.start <= 0.0 && file.audio.start > -0.01, qPrintable(QString::number(file.audio.start)));
        // The sound ends with the last picture: exactly, or up to one frame of
        // sound (MP2 holds 1152 samples) before it, and every packet reached the file.
        const double pictureSeconds = frames / fps;
        // At 44100 samples per second, 1152 samples last about 26 ms, which the limit of 30 ms
        // covers. For 48 pictures at 12 per second the sound must thus last between 3.97 and 4.001
        // seconds.
        QVERIFY2(file.soundSeconds <= pictureSeconds + 0.001 && file.soundSeconds > pictureSeconds - 0.03,
            qPrintable(QString::number(file.soundSeconds)));
    }
    if (!colours.isEmpty())
        QCOMPARE(file.colours, colours);

    QCOMPARE(file.pictures.size(), frames);
    // Each picture is compared with the one made for its own index, so pictures in the wrong order
    // fail even when their number is right.
    for (int i = 0; i < frames; ++i) {
        const double difference = meanDifference(file.pictures.at(i), testPicture(i));
        QVERIFY2(difference <= tolerance, qPrintable(QStringLiteral("frame %1 differs by %2").arg(i).arg(difference)));
    }
}

void tst_Encoder::eachQualityStepUpGivesAFinerPicture_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("mpeg-4") << "avi";
    QTest::newRow("mjpeg") << "mjpg";
    QTest::newRow("theora") << "ogv";
    QTest::newRow("vp8") << "webm";
}

void tst_Encoder::eachQualityStepUpGivesAFinerPicture()
{
    QFETCH(QString, format);
    constexpr int frames = 4;
    QList<double> fidelity;
    // Everything but the quality stays the same, and each level gets its own file, so the figures
    // can be compared directly.
    for (int quality = 0; quality <= 3; ++quality) {
        QVideoEncoder encoder;
        EncoderSettings settings
            = request(dir.filePath(QStringLiteral("quality-%1-%2").arg(format).arg(quality)), format, 12.0, frames);
        settings.quality = quality;
        QVERIFY(encoder.createFile(settings).value("ok").toBool());
        for (int i = 0; i < frames; ++i)
            QCOMPARE(encoder.encodeImage(detailedPicture(i)), 0);
        const ReadBack file = readBack(encoder.close());
        QCOMPARE(file.pictures.size(), frames);
        double sum = 0.0;
        for (int i = 0; i < frames; ++i)
            sum += psnr(file.pictures.at(i), detailedPicture(i));
        // The mean over the four pictures, since a codec may spend its bits unevenly between the
        // first picture and those after it.
        fidelity << sum / frames;
    }
    const QString figures = QStringLiteral("PSNR from Low to Maximum: %1 %2 %3 %4")
                                .arg(fidelity.at(0))
                                .arg(fidelity.at(1))
                                .arg(fidelity.at(2))
                                .arg(fidelity.at(3));
    // Neighbouring levels may tie but not fall back. The 3 dB demanded between the two ends below
    // correspond to about half the mean squared error.
    for (int quality = 1; quality <= 3; ++quality)
        QVERIFY2(fidelity.at(quality) >= fidelity.at(quality - 1), qPrintable(figures));
    // Low and Maximum are meant to differ, not to be four names for one setting.
    QVERIFY2(fidelity.at(3) > fidelity.at(0) + 3.0, qPrintable(figures));
}

void tst_Encoder::transparentPartsShowTheBackgroundWhereTheFormatHasNoAlpha_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("mpeg-4") << "avi";
    QTest::newRow("mjpeg") << "mjpg";
    QTest::newRow("theora") << "ogv";
    // PNG itself can store alpha, yet the pixels are expected to come out dark here just as in the
    // other formats.
    QTest::newRow("apng") << "apng";
}

void tst_Encoder::transparentPartsShowTheBackgroundWhereTheFormatHasNoAlpha()
{
    QFETCH(QString, format);
    // Bright colours hidden under fully transparent pixels, as a keyed or
    // margined picture has them.
    QImage hidden(frameWidth, frameHeight, QImage::Format_ARGB32);
    // With alpha 0 the colour should not show. An encoder that simply dropped the alpha channel
    // would write this bright pink instead.
    hidden.fill(qRgba(250, 40, 200, 0));
    QVideoEncoder encoder;
    QVERIFY(encoder.createFile(request(dir.filePath("hidden-" + format), format, 12.0, 1)).value("ok").toBool());
    QCOMPARE(encoder.encodeImage(hidden), 0);
    const ReadBack file = readBack(encoder.close());
    QCOMPARE(file.pictures.size(), 1);
    // The picture is flat, so one pixel from the middle will do. The limit of 24 allows for coding
    // losses around black.
    const QRgb shown = file.pictures.first().pixel(frameWidth / 2, frameHeight / 2);
    QVERIFY2(qRed(shown) < 24 && qGreen(shown) < 24 && qBlue(shown) < 24, qPrintable(QString::number(shown, 16)));
}

void tst_Encoder::animatedPngLoopsAsTheLoopSettingSays_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<int>("plays"); // 0: for ever
    // Without a "loopcount" the result must be the same as with an explicit 0.
    QTest::newRow("no settings") << QVariantMap() << 0;
    QTest::newRow("endless") << QVariantMap { { "loopcount", 0 } } << 0;
    QTest::newRow("three times") << QVariantMap { { "loopcount", 3 } } << 3;
}

void tst_Encoder::animatedPngLoopsAsTheLoopSettingSays()
{
    QFETCH(QVariantMap, settings);
    QFETCH(int, plays);
    QVideoEncoder encoder;
    encoder.setSettings(settings);
    const QString base = dir.filePath(QStringLiteral("loop-") + QTest::currentDataTag()).replace(' ', '_');
    QVERIFY(encoder.createFile(request(base, "apng", 12.0, 2)).value("ok").toBool());
    QCOMPARE(encoder.encodeImage(testPicture(0)), 0);
    QCOMPARE(encoder.encodeImage(testPicture(1)), 0);
    QFile file(encoder.close());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // acTL: frame count, then the number of plays, both big-endian.
    const QByteArray bytes = file.readAll();
    const qsizetype control = bytes.indexOf("acTL");
    // A missing chunk gives -1. The name takes 4 bytes and the two numbers 8, so 12 bytes must
    // remain from the start of the name.
    QVERIFY(control > 0 && control + 12 <= bytes.size());
    const auto *numbers = reinterpret_cast<const uchar *>(bytes.constData() + control + 4);
    QCOMPARE(qFromBigEndian<quint32>(numbers), 2u);
    QCOMPARE(qFromBigEndian<quint32>(numbers + 4), quint32(plays));
}

void tst_Encoder::anOutputPathThatIsNoRegularFileIsRefusedAtOnce()
{
    // Opening a FIFO for writing waits for a reader: the job would never end.
    const QString base = dir.filePath("fifo");
    // The FIFO needs the very name the encoder will open, extension included; otherwise an
    // ordinary file would be made beside it.
    QVERIFY(::mkfifo(QFile::encodeName(base + ".avi").constData(), 0600) == 0);
    QVideoEncoder encoder;
    const QVariantMap result = encoder.createFile(request(base, "avi", 12.0, 2));
    QCOMPARE(result.value("ok").toBool(), false);
    QCOMPARE(result.value("reason").toString(), QStringLiteral("'%1' is not a regular file").arg(base + ".avi"));
    QVERIFY(!encoder.isOpen());
    // Closing after a refusal must not remove what was there before, which the next line checks.
    encoder.close();
    QVERIFY(QFileInfo(base + ".avi").exists());
}

void tst_Encoder::effectsThatHoldFramesBackStillDeliverEveryFrame_data()
{
    QTest::addColumn<QString>("effect");
    // The window of 8 is longer than the clip of 6 pictures, so it is still not full when the last
    // picture arrives and the rest depends on the flush.
    QTest::newRow("deflicker") << "deflicker=mode=am:size=8";
    QTest::newRow("normalize")
        << "normalize=blackpt=#000000:whitept=#ffffff:smoothing=16:independence=1.0:strength=1.0";
}

void tst_Encoder::effectsThatHoldFramesBackStillDeliverEveryFrame()
{
    QFETCH(QString, effect);
    constexpr int frames = 6;
    QVideoEncoder encoder;
    const QString base = dir.filePath(QStringLiteral("held-") + QTest::currentDataTag());
    EncoderSettings settings = request(base, "avi", 12.0, frames);
    settings.applyFilters = true;
    settings.filterDescription = effect;
    QVERIFY(encoder.createFile(settings).value("ok").toBool());
    // encodeImage() must report success even for a picture the filter has not passed on yet;
    // close() then has to bring out those still held.
    for (int i = 0; i < frames; ++i)
        QCOMPARE(encoder.encodeImage(testPicture(i)), 0);
    const ReadBack file = readBack(encoder.close());
    QCOMPARE(file.video.packets, frames);
    QVERIFY(file.video.increasing);
    // Six pictures at 12 per second span 5 / 12, about 0.417 seconds, so the held pictures must
    // keep their own times too.
    QVERIFY(std::abs(file.video.seconds - (frames - 1) / 12.0) < 0.002);
}

void tst_Encoder::effectsChangeThePicturesOnlyWhenAsked()
{
    const QString blur = QStringLiteral("avgblur=sizeX=8");
    QList<QImage> decoded;
    // The order matters below: entry 0 is the filtered picture, entry 1 the plain one.
    for (const bool apply : { true, false }) {
        QVideoEncoder encoder;
        const QString base = dir.filePath(apply ? QStringLiteral("blurred") : QStringLiteral("sharp"));
        // Uncompressed video, so any difference comes from the effect and not from a codec.
        EncoderSettings settings = request(base, "raw", 25.0, 1);
        settings.quality = 3;
        settings.applyFilters = apply;
        settings.filterDescription = blur;
        QVERIFY(encoder.createFile(settings).value("ok").toBool());
        QCOMPARE(encoder.encodeImage(testPicture(0)), 0);
        const ReadBack file = readBack(encoder.close());
        QCOMPARE(file.pictures.size(), 1);
        decoded << file.pictures.first();
    }
    QVERIFY(meanDifference(decoded.at(0), testPicture(0)) > 2.0);
    // Exactly zero: effect text that is present but not switched on must leave every pixel as it
    // was.
    QCOMPARE(meanDifference(decoded.at(1), testPicture(0)), 0.0);
}

void tst_Encoder::badRequestsFailWithAReasonAndLeaveNothingOpen_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("applyFilters");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("reason"); // empty: any reason

    // 642 is 80 times 8 plus 2.
    QTest::newRow("width not a multiple of 8") << "" << 642 << false << ""
                                               << "Invalid size. Size must be a multiple of 8";
    // Zero is a multiple of 8, so this needs a check of its own, though the message is the same.
    QTest::newRow("zero width") << "" << 0 << false << ""
                                << "Invalid size. Size must be a multiple of 8";
    // The wording is left open here; the test asks only that some reason is given.
    QTest::newRow("folder that does not exist") << "missing/deeper" << frameWidth << false << ""
                                                << "";
    QTest::newRow("effects asked with no effect text") << "" << frameWidth << true << ""
                                                       << "Cannot apply post-process effects";
    // A filter FFmpeg knows, but not one of the effects on offer; knowing the name must not be
    // enough.
    QTest::newRow("effect outside the table") << "" << frameWidth << true << "drawtext=text=hello"
                                              << "Cannot apply post-process effects";
    QTest::newRow("filter that reads files") << "" << frameWidth << true << "movie=/etc/passwd"
                                             << "Cannot apply post-process effects";
    // The filter is a plausible one but its option has no value.
    QTest::newRow("syntax error") << "" << frameWidth << true << "gblur=sigma="
                                  << "Cannot apply post-process effects";
}

void tst_Encoder::badRequestsFailWithAReasonAndLeaveNothingOpen()
{
    QFETCH(QString, folder);
    QFETCH(int, width);
    QFETCH(bool, applyFilters);
    QFETCH(QString, effect);
    QFETCH(QString, reason);

    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    const QString base = dir.filePath(folder.isEmpty() ? name : folder + '/' + name);
    QVideoEncoder encoder;
    EncoderSettings settings = request(base, "webm", 25.0, 10);
    settings.width = width;
    settings.applyFilters = applyFilters;
    settings.filterDescription = effect;
    const QVariantMap result = encoder.createFile(settings);
    // QVariantMap sorts its keys, so this compares reliably and also fails if a further key turns
    // up.
    QCOMPARE(result.keys(), QStringList({ "ok", "reason" }));
    QCOMPARE(result.value("ok").toBool(), false);
    QVERIFY(!result.value("reason").toString().isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(result.value("reason").toString(), reason);
    QVERIFY(!encoder.isOpen());
    // A failed createFile() must leave the encoder refusing pictures, not writing to a half-open
    // file.
    QCOMPARE(encoder.encodeImage(testPicture(0)), -1);
    // close() still returns the path it would have used, even though no file may exist there.
    QCOMPARE(encoder.close(), base + ".webm");
    QVERIFY(!QFileInfo::exists(base + ".webm"));
}

void tst_Encoder::picturesOfAnotherSizeOrFormatAreRefusedWithoutClosing()
{
    QVideoEncoder encoder;
    QVERIFY(encoder.createFile(request(dir.filePath("sizes"), "avi", 25.0, 3)).value("ok").toBool());
    // Each of the three bad pictures breaks one rule: 256 pixels wide, another pixel format, and
    // no picture at all.
    QCOMPARE(encoder.encodeImage(testPicture(0).scaled(frameWidth * 2, frameHeight)), -1);
    QCOMPARE(encoder.encodeImage(testPicture(0).convertToFormat(QImage::Format_RGB888)), -1);
    QCOMPARE(encoder.encodeImage(QImage()), -1);
    QVERIFY(encoder.isOpen());
    QCOMPARE(encoder.encodeImage(testPicture(0)), 0);
    const ReadBack file = readBack(encoder.close());
    // Refused pictures leave no packet behind. Fewer pictures than the three announced in the
    // request still make a readable file.
    QCOMPARE(file.video.packets, 1);
}

void tst_Encoder::theWriterCanBeOpenedAgainAfterClose()
{
    QVideoEncoder encoder;
    // Both rounds use the same encoder object, so anything left over from the first file would
    // show in the second.
    for (const QString &name : { QStringLiteral("first"), QStringLiteral("second") }) {
        QVERIFY(encoder.createFile(request(dir.filePath(name), "mkv", 25.0, 2)).value("ok").toBool());
        QCOMPARE(encoder.encodeImage(testPicture(0)), 0);
        QCOMPARE(encoder.encodeImage(testPicture(1)), 0);
        const ReadBack file = readBack(encoder.close());
        QCOMPARE(file.video.packets, 2);
        // Picture counting has to begin again at zero; otherwise the second file would start late.
        QCOMPARE(file.video.start, 0.0);
        QVERIFY(std::abs(file.video.seconds - 1 / 25.0) < 0.002);
    }
}

void tst_Encoder::diagnosticsStayQuietUntilTheJobsCategoryIsSwitchedOn()
{
    // The environment variable takes precedence over rules set in code, so neither half of the
    // test could be relied on.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QSKIP("QT_LOGGING_RULES decides what is shown");
    QCOMPARE(messagesOfAShortRender(dir.filePath("quiet")), QStringList());

    QLoggingCategory::setFilterRules(QStringLiteral("zv.jobs.debug=true"));
    const QStringList shown = messagesOfAShortRender(dir.filePath("talkative"));
    // Reset before the checks, because a failing QVERIFY2 leaves the function at once and the
    // category would stay on for later tests.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY2(shown.contains("zv.jobs: Got a null image on input. Flush the encoder"), qPrintable(shown.join('\n')));
    // Exactly one, matching the single 8 by 8 picture offered during the render.
    QVERIFY2(shown.filter("Got wrong image size").size() == 1, qPrintable(shown.join('\n')));
    for (const QString &line : shown)
        QVERIFY2(line.startsWith("zv.jobs: "), qPrintable(line));
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_MAIN(tst_Encoder)
#include "tst_encoder.moc"
