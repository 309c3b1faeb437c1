#include "picturefile.h"

#include "baselog.h"
#include "nl.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace {

// What the kernel would still hand out without swapping; -1 when unknown.
qint64 availableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (!line.startsWith("MemAvailable:"))
            continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        bool ok = false;
        const qint64 kib = parts.size() >= 2 ? parts.at(1).toLongLong(&ok) : 0;
        return ok ? kib * 1024 : -1;
    }
    return -1;
}

constexpr qint64 memoryCheckBytes = qint64(64) << 20;

int bytesPerPixel(QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return 4;
    return std::max(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
}

} // namespace

qint64 PictureFile::maxPixels()
{
    return qint64(1) << 27;
}

void PictureFile::raiseAllocationLimit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Sixteen-bit pictures take eight bytes a pixel.
        const int megabytes = int(maxPixels() * 8 / (1024 * 1024));
        if (QImageReader::allocationLimit() < megabytes)
            QImageReader::setAllocationLimit(megabytes);
    });
}

bool PictureFile::isRegularFile(const QString &path)
{
    struct stat info
    {
    };
    return !path.isEmpty() && ::stat(Nl::encodeFileName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PictureFile::openRegular(const QString &path, QFile &file, Status *status)
{
    const auto fail = [status](Status why) {
        if (status)
            *status = why;
        return false;
    };
    if (path.isEmpty())
        return fail(Missing);
    const QByteArray name = Nl::encodeFileName(path);
    struct stat info
    {
    };
    // Looked at before the open: opening a device can already act on it.
    if (::stat(name.constData(), &info) != 0)
        return fail(Missing);
    if (!S_ISREG(info.st_mode))
        return fail(NotRegular);
    // Without a writer, a FIFO put here since the look would block the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(Missing);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(NotRegular);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Opened from the descriptor, the file has no name of its own.
    file.setObjectName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(Missing);
    }
    if (status)
        *status = Readable;
    return true;
}

PictureFile::PictureFile(const QString &path, const QByteArray &format)
    : m_path(path)
{
    raiseAllocationLimit();
    if (!openRegular(path, m_file, &m_status))
        return;
    m_reader.setDevice(&m_file);
    // A suffix says little about pictures from outside (a PNG saved as
    // ".jpg"); only camera RAW needs the name, the content looks like TIFF.
    if (format.isEmpty())
        m_reader.setDecideFormatFromContent(true);
    else
        m_reader.setFormat(format);
    // Cameras and phones store pictures as the sensor saw them and say in
    // the EXIF orientation how to show them.
    m_reader.setAutoTransform(true);
    if (!m_reader.canRead()) {
        m_status = Unsupported;
        return;
    }
    // The reader names the format only while it can still read.
    m_format = m_reader.format();
    m_storedSize = m_reader.size();
    m_transformation = m_reader.transformation();
    if (!m_storedSize.isValid())
        return; // the reader's own allocation limit still guards the read
    if (qint64(m_storedSize.width()) * m_storedSize.height() > maxPixels())
        m_status = TooLarge;
}

QSize PictureFile::size() const
{
    return m_transformation & QImageIOHandler::TransformationRotate90 ? m_storedSize.transposed() : m_storedSize;
}

QString PictureFile::errorString() const
{
    return m_reader.errorString();
}

QImage PictureFile::read(const QSize &scaledSize)
{
    if (m_status != Readable)
        return QImage();
    const bool scaled = !scaledSize.isEmpty() && scaledSize != size();
    if (scaled)
        m_reader.setScaledSize(
            m_transformation & QImageIOHandler::TransformationRotate90 ? scaledSize.transposed() : scaledSize);
    const QSize decoded = scaled ? scaledSize : m_storedSize;
    // A turned picture is held twice for a moment.
    const qint64 needed = decoded.isValid()
        ? qint64(decoded.width()) * decoded.height() * bytesPerPixel(m_reader.imageFormat()) * (upright() ? 1 : 2)
        : 0;
    // Only photos are worth a look at the free memory, not the frames the
    // previews read many times a second.
    if (needed > memoryCheckBytes) {
        const qint64 available = availableMemory();
        if (available >= 0 && needed > available) {
            m_status = NoMemory;
            return QImage();
        }
    }
    QImage picture;
    if (!m_reader.read(&picture) || picture.isNull()) {
        qCDebug(lcBase).noquote() << QStringLiteral("Cannot read %1: %2").arg(m_path, m_reader.errorString());
        m_status = Damaged;
        return QImage();
    }
    return picture;
}

bool PictureFile::copyTo(const QString &target)
{
    if (!m_file.isOpen() || !m_file.seek(0))
        return false;
    const QString part
        = target + QStringLiteral(".part-") + QString::number(QRandomGenerator::global()->generate(), 16);
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    bool whole = true;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 got = m_file.read(buffer.data(), buffer.size());
        if (got < 0) {
            whole = false;
            break;
        }
        if (got == 0)
            break;
        if (out.write(buffer.constData(), got) != got) {
            whole = false;
            break;
        }
    }
    whole = out.flush() && whole;
    out.close();
    if (whole && QFile::exists(target))
        whole = QFile::remove(target);
    if (whole)
        whole = QFile::rename(part, target);
    if (!whole)
        QFile::remove(part);
    return whole;
}
