#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>

// The post-processing engine: contrast, saturation, noise removal, detail,
// chroma keying and a background behind the keyed picture. Pure picture in,
// picture out; each owner (a RAM preview worker, a render job) keeps its own
// instance and calls it from one thread at a time.
class ImLightEq : public QObject
{
    Q_OBJECT
public:
    explicit ImLightEq(QObject *parent = nullptr);

    // `scale` is the ratio between the processed picture and the size the
    // settings were tuned at; it scales the noise and detail strengths only.
    // Background pictures are read from `backgroundDir` (ending with "/"),
    // which the caller passes so no thread reads the project's folder globals.
    QImage process(const QImage &picture, const QVariantMap &settings, double scale, const QString &backgroundDir);

    static QImage changeContrast(const QImage &picture, double clipLimit);
    static QImage saturate(const QImage &picture, int value);
    static QImage denoise(const QImage &picture, int diameter, double strength);
    static QImage enhanceDetails(const QImage &picture, int spatialSigma, double rangeSigma);

    // JPEG (JFIF) chroma pair of a colour, in integers.
    static int chromaBlue(int red, int green, int blue);
    static int chromaRed(int red, int green, int blue);

    QColor keyColor() const { return m_keyColor; }
    double similarity() const { return m_similarity; }
    double blend() const { return m_blend; }

public slots:
    void setColor(const QColor &color);

private:
    void applyChromaKey(QImage &picture) const;
    bool applyKeySettings(const QString &text);

    QColor m_keyColor { 0, 255, 0 };
    uint16_t m_keyCb = 44;
    uint16_t m_keyCr = 21;
    double m_similarity = 0.01;
    double m_blend = 0.0;
};
