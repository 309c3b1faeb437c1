/*
 * Lets QML drive an integer value by number, by pixel or by step, and read the results back
 * through properties with change signals. Writing value moves currentX, and writing currentX picks
 * the value under that pixel. Bounds and value written before completion are held as given and
 * checked when the item is complete.
 */
#pragma once

#include <QQuickItem>

// The integer value model behind the kit's sliders and integer number fields:
// a value within minimum..maximum, a default and a range, each mirrored as a
// pixel position within the item's width.
class ASlider : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int shift READ shift WRITE setShift NOTIFY shiftChanged)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)
    Q_PROPERTY(int rangeStartValue READ rangeStartValue WRITE setRangeStartValue NOTIFY rangeStartValueChanged)
    Q_PROPERTY(int rangeEndValue READ rangeEndValue WRITE setRangeEndValue NOTIFY rangeEndValueChanged)
    Q_PROPERTY(qreal displayedValue READ displayedValue NOTIFY valueChanged)
    Q_PROPERTY(
        qreal displayMultiplyer READ displayMultiplyer WRITE setDisplayMultiplyer NOTIFY displayMultiplyerChanged)
    Q_PROPERTY(int currentX READ currentX WRITE setCurrentX NOTIFY currentXChanged)
    Q_PROPERTY(int defaultX READ defaultX NOTIFY defaultXChanged)
    Q_PROPERTY(int rangeStartX READ rangeStartX NOTIFY rangeStartXChanged)
    Q_PROPERTY(int rangeEndX READ rangeEndX NOTIFY rangeEndXChanged)
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY stepChanged)

public:
    explicit ASlider(QQuickItem *parent = nullptr);

    // Carried for the user of the item: no value or position here is computed from it.
    int shift() const { return m_shift; }
    void setShift(int value);
    int maximum() const { return m_maximum; }
    void setMaximum(int value);
    int minimum() const { return m_minimum; }
    void setMinimum(int value);
    int value() const { return m_value; }
    void setValue(int value);
    int defaultValue() const { return m_defaultValue; }
    void setDefaultValue(int value);
    int rangeStartValue() const { return m_rangeStartValue; }
    void setRangeStartValue(int value);
    int rangeEndValue() const { return m_rangeEndValue; }
    void setRangeEndValue(int value);
    // Scaled on read, while the bounds, range and step stay whole numbers: value 25 with a
    // multiplier of 0.5 reads 12.5.
    qreal displayedValue() const { return m_value * m_displayMultiplyer; }
    qreal displayMultiplyer() const { return m_displayMultiplyer; }
    void setDisplayMultiplyer(qreal value);
    int currentX() const { return m_currentX; }
    // Ignored while the item has no width, since a pixel then maps to no value.
    void setCurrentX(int x);
    int defaultX() const { return m_defaultX; }
    int rangeStartX() const { return m_rangeStartX; }
    int rangeEndX() const { return m_rangeEndX; }
    int step() const { return m_step; }
    void setStep(int value);

    // QML sets the properties in no fixed order: the bounds and the value
    // written while the item is built apply together once it is complete.
    void componentComplete() override;

    Q_INVOKABLE void restoreDefaults();
    // Call after a width change: the pixel getters return stored numbers, and this recomputes all
    // four. Without a width the markers keep their last positions.
    Q_INVOKABLE void refresh();
    // A step past a bound lands on it: 95 plus 10 stops at a maximum of 100. A step of 0 leaves
    // the value alone.
    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();

signals:
    void shiftChanged();
    void maximumChanged();
    void minimumChanged();
    void valueChanged();
    void defaultValueChanged();
    void rangeStartValueChanged();
    void rangeEndValueChanged();
    void displayMultiplyerChanged();
    void currentXChanged();
    void defaultXChanged();
    void rangeStartXChanged();
    void rangeEndXChanged();
    void stepChanged();
    // Sent by increase() and decrease() after any valueChanged, even when the value did not move.
    // setValue() and setCurrentX() do not send it.
    void valueChangedManually();
    void workingChanged();

private:
    int bounded(int value) const;
    int widthPx() const;
    // Pixel of a value over minimum..maximum, for the handle and the markers alike.
    int positionOf(int value) const;
    int markerOf(int value) const;
    void updateCurrentX();
    void updateDefaultX();
    void updateRangeStartX();
    void updateRangeEndX();
    void updateMarkers();
    void applyValue(int value);

    int m_shift = 0;
    int m_maximum = 100;
    int m_minimum = 0;
    // Lies outside the default bounds, so a first write of 0 counts as a change.
    int m_value = -1;
    int m_defaultValue = 0;
    int m_rangeStartValue = 0;
    int m_rangeEndValue = 100;
    qreal m_displayMultiplyer = 1.0;
    int m_currentX = 0;
    int m_defaultX = 0;
    int m_rangeStartX = 0;
    int m_rangeEndX = 0;
    int m_step = 1;
    // Set by setValue() before completion; without it componentComplete() leaves the initial -1
    // unbounded.
    bool m_valueWritten = false;
};
