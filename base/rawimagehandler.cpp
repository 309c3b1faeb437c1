// The plug-in below is compiled into the engine library and registered at run
// time; this makes moc emit it as a static plug-in.
#define QT_STATICPLUGIN

#include "rawimagehandler.h"

#include "baselog.h"

#include <QFile>
#include <QImage>
#include <QImageIOPlugin>
#include <QVariant>
#include <QtPlugin>

#include <libraw/libraw.h>

#include <memory>
#include <mutex>

// Connects RawImageHandler to Qt's image readers: Qt asks capabilities() whether a format name is
// handled and then has create() build a handler for the device.
class RawImagePlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "rawimagehandler.json")

public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override
    {
        // Without a format name the handler does not claim a file: RAW
        // containers look like TIFF or JPEG to a content sniffer.
        if (!RawImageHandler::formats().contains(format.toLower()))
            return {};
        // A null device passes, so support can be asked for by format name alone.
        if (device && !device->isReadable())
            return {};
        return CanRead;
    }

    QImageIOHandler *create(QIODevice *device, const QByteArray &format) const override
    {
        // The caller takes ownership of the handler.
        auto *handler = new RawImageHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

// Defined by moc at the end of this file.
const QStaticPlugin qt_static_plugin_RawImagePlugin();

namespace {

// Only names the source in the log. PictureFile::openRegular() sets the object name that is used
// when the QFile has no file name.
QString sourceName(QIODevice *device)
{
    // A file opened from its descriptor carries its path as its object name.
    const auto *file = qobject_cast<QFile *>(device);
    if (file && !file->fileName().isEmpty())
        return file->fileName();
    return device && !device->objectName().isEmpty() ? device->objectName() : QStringLiteral("device");
}

// LibRaw reports truncated or damaged picture data through this callback and
// otherwise goes on with whatever it read.
void noteDataError(void *damaged, const char *, const int)
{
    *static_cast<bool *>(damaged) = true;
}

// LibRaw allocates the processed picture itself, so it must be released through LibRaw and not
// with delete.
struct ProcessedImageDeleter
{
    void operator()(libraw_processed_image_t *image) const { LibRaw::dcraw_clear_mem(image); }
};

} // namespace

const QList<QByteArray> &RawImageHandler::formats()
{
    // Keep in step with the keys in rawimagehandler.json.
    static const QList<QByteArray> list = { "3fr", "arw", "bay", "cap", "cr2", "cr3", "crw", "dcr", "dcs", "dng", "drf",
        "eip", "erf", "fff", "iiq", "k25", "kdc", "mdc", "mef", "mos", "mrw", "nef", "nrw", "orf", "pef", "ptx", "pxn",
        "raf", "raw", "rw2", "rwl", "sr2", "srf", "srw", "x3f" };
    return list;
}

void RawImageHandler::registerFormats()
{
    // The flag keeps repeated or simultaneous calls from registering the plug-in more than once.
    static std::once_flag once;
    std::call_once(once, [] { qRegisterStaticPluginFunction(qt_static_plugin_RawImagePlugin()); });
}

// Decodes the two options into LibRaw settings. Quality 15 gives brightness 1.5; zero or less,
// such as the initial -1, keeps 1.0. A rectangle with top 1, right 12 and bottom 100 gives camera
// white balance and highlight mode 12 - 9 = 3. A bottom of 999 leaves the mode at 0, and a null
// rectangle keeps both defaults.
RawImageHandler::Development RawImageHandler::developmentFrom(int quality, const QRect &clipRect)
{
    Development development;
    if (quality > 0)
        development.brightness = quality / 10.0;
    if (!clipRect.isNull()) {
        development.cameraWhiteBalance = clipRect.top() == 1;
        development.preserveHighlights = clipRect.bottom() != 999;
        // The bounds keep this branch away from mode 0, which would clip: a right edge of 5 gives
        // 1, and one of 30 gives 9.
        if (development.preserveHighlights)
            development.highlightMode = qBound(1, clipRect.right() - 9, 9);
    }
    return development;
}

bool RawImageHandler::canRead() const
{
    // peek() leaves the position alone, so read() still gets the data from its first byte. Once
    // read() has consumed the device, this turns false.
    return device() && device()->isReadable() && !device()->peek(16).isEmpty();
}

// Runs LibRaw's steps in their required order: open, unpack, process, make the bitmap. Options
// must be set before this call. On failure it logs the step and leaves *image untouched.
bool RawImageHandler::read(QImage *image)
{
    if (!canRead())
        return false;
    // LibRaw reads from this buffer without copying it, so the buffer must outlive the LibRaw
    // object. Being declared first, it is destroyed last.
    QByteArray data = device()->readAll();
    const QString name = sourceName(device());
    const auto fail = [&name](const char *step, int code) {
        qCWarning(lcBase).noquote() << QStringLiteral("Cannot decode camera RAW picture %1: %2 failed, %3")
                                           .arg(name, QLatin1String(step), QLatin1String(libraw_strerror(code)));
        return false;
    };

    // LibRaw's state is far too large for a thread's stack.
    auto raw = std::make_unique<LibRaw>();
    bool damaged = false;
    raw->set_dataerror_handler(noteDataError, &damaged);
    int code = raw->open_buffer(data.data(), static_cast<size_t>(data.size()));
    if (code != LIBRAW_SUCCESS)
        return fail("open", code);

    // The parameters must be in place before dcraw_process(), which applies them.
    const Development development = developmentFrom(m_quality, m_clipRect);
    libraw_output_params_t &params = raw->imgdata.params;
    params.output_bps = 8;
    params.bright = static_cast<float>(development.brightness);
    params.use_camera_wb = development.cameraWhiteBalance ? 1 : 0;
    params.highlight = development.highlightMode;

    if ((code = raw->unpack()) != LIBRAW_SUCCESS)
        return fail("unpack", code);
    // unpack() can return success although the callback has set the flag, so both are checked
    // before any development time is spent.
    if (damaged)
        return fail("unpack", LIBRAW_IO_ERROR);
    if ((code = raw->dcraw_process()) != LIBRAW_SUCCESS)
        return fail("development", code);
    // On failure the pointer is null and the reason is in code. The unique_ptr frees the bitmap on
    // each return below.
    std::unique_ptr<libraw_processed_image_t, ProcessedImageDeleter> processed(raw->dcraw_make_mem_image(&code));
    if (!processed)
        return fail("conversion", code);
    // The copy below relies on three channels of one byte each; any other layout would make its
    // row length wrong. The error code only supplies the log text.
    if (processed->type != LIBRAW_IMAGE_BITMAP || processed->colors != 3 || processed->bits != 8)
        return fail("conversion", LIBRAW_UNSUPPORTED_THUMBNAIL);

    QImage result(processed->width, processed->height, QImage::Format_RGB888);
    if (result.isNull())
        return fail("allocation", LIBRAW_UNSUFFICIENT_MEMORY);
    // LibRaw's rows are packed, while QImage pads each row to a multiple of four bytes. At a width
    // of 5 that is 15 bytes against 16, so one single copy would shear the picture.
    const qsizetype rowBytes = qsizetype(processed->width) * 3;
    for (int y = 0; y < result.height(); ++y)
        memcpy(result.scanLine(y), processed->data + y * rowBytes, size_t(rowBytes));
    *image = std::move(result);
    return true;
}

bool RawImageHandler::supportsOption(ImageOption option) const
{
    // Claiming ClipRect also keeps QImageReader from cropping the picture to that rectangle
    // itself. Size is not claimed, so QImageReader::size() is invalid for these pictures.
    return option == Quality || option == ClipRect;
}

void RawImageHandler::setOption(ImageOption option, const QVariant &value)
{
    // A value that does not convert to a number becomes 0, which developmentFrom() treats as the
    // default brightness.
    if (option == Quality)
        m_quality = value.toInt();
    else if (option == ClipRect)
        m_clipRect = value.toRect();
}

QVariant RawImageHandler::option(ImageOption option) const
{
    // Returns the values as they were set, not the decoded development.
    if (option == Quality)
        return m_quality;
    if (option == ClipRect)
        return m_clipRect;
    return QVariant();
}

#include "rawimagehandler.moc"
