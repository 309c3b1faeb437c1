#pragma once

#include <QColor>
#include <QPen>
#include <QQuickPaintedItem>

// The arc of the busy indicator: value 0..100 spans a full clockwise turn.
class CycloBar : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit CycloBar(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int value() const { return m_value; }
    void setValue(int value);
    int size() const { return m_size; }
    void setSize(int size);
    // In sixteenths of a degree; negative is clockwise.
    int span() const { return m_span; }

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void valueChanged();
    void sizeChanged();

private:
    QColor m_color { 254, 99, 158 };
    QPen m_pen;
    int m_value = 0;
    int m_size = 3;
    int m_span = 0;
};
