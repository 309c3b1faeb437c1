#pragma once

#include <QBrush>
#include <QColor>
#include <QMutex>
#include <QQuickPaintedItem>
#include <QVariantList>

#include <atomic>

// Draws one histogram list (256 shares and their maximum, as HistoCalc makes
// them) as bars ("Histogram" 1.0). paint() may run on the render thread: it
// draws a copy of the data taken under a mutex.
class Histogram : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(QColor bodyColor READ bodyColor WRITE setBodyColor)
    Q_PROPERTY(QVariantList histogramData READ histogramData WRITE setHistogramData)
    Q_PROPERTY(qreal maxCoeff READ maxCoeff WRITE setMaxCoeff NOTIFY maxCoeffChanged)
public:
    explicit Histogram(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    bool running() const { return m_running; }
    void setRunning(bool running);
    QColor bodyColor() const;
    void setBodyColor(const QColor &color);
    QVariantList histogramData() const;
    void setHistogramData(const QVariantList &data);
    qreal maxCoeff() const;
    void setMaxCoeff(qreal coeff);

signals:
    void runningChanged();
    void maxCoeffChanged();

private:
    std::atomic<bool> m_running { false };
    mutable QMutex m_mutex; // what paint() reads
    QColor m_bodyColor { QStringLiteral("#99ff5544") };
    QColor m_capColor { QStringLiteral("#99ff5544") };
    QVariantList m_data;
    qreal m_maxCoeff = 1.0;
};
