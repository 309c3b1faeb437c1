#pragma once

#include <QImage>
#include <QObject>
#include <QVariantList>

// Four normalised 256-bin histograms (luma, red, green, blue) of a picture.
// Each list holds 257 numbers: the share of pixels per level, then the
// largest share. The capture thread runs it on live frames and the RAM
// preview on the picture it shows; an instance belongs to one thread.
class HistoCalc : public QObject
{
public:
    // Pictures are counted after a fast reduction into this square box.
    static constexpr int countBox = 300;

    explicit HistoCalc(QObject *parent = nullptr)
        : QObject(parent)
    { }

    // False for an empty picture; the four lists are then left as they were.
    bool calculate(
        const QImage &picture, QVariantList &luma, QVariantList &red, QVariantList &green, QVariantList &blue);
};
