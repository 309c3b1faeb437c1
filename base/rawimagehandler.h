#pragma once

#include <QByteArray>
#include <QImageIOHandler>
#include <QList>
#include <QRect>

// Reads camera RAW pictures through LibRaw for QImageReader. The picture loader
// passes its development values in the Quality option (digital exposure x 10)
// and in the ClipRect option, whose corners encode camera white balance and
// highlight handling; neither option clips or lowers the quality here.
class RawImageHandler : public QImageIOHandler
{
public:
    struct Development
    {
        double brightness = 1.0;
        bool cameraWhiteBalance = false;
        bool preserveHighlights = false;
        int highlightMode = 0; // LibRaw: 0 clip, 1 unclip, 2 blend, 3..9 rebuild
    };

    // The lower-case suffixes (and format names) of the RAW formats handled.
    static const QList<QByteArray> &formats();
    // Makes the handler known to QImageReader and QImage; safe to call again.
    static void registerFormats();
    static Development developmentFrom(int quality, const QRect &clipRect);

    bool canRead() const override;
    bool read(QImage *image) override;
    bool supportsOption(ImageOption option) const override;
    void setOption(ImageOption option, const QVariant &value) override;
    QVariant option(ImageOption option) const override;

private:
    int m_quality = -1;
    QRect m_clipRect;
};
