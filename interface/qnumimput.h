#pragma once

#include <QQuickItem>

// The real-number value model behind the kit's decimal number fields.
class QNumImput : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(qreal maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(qreal minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(qreal defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)
    Q_PROPERTY(qreal step READ step WRITE setStep NOTIFY stepChanged)

public:
    explicit QNumImput(QQuickItem *parent = nullptr);

    qreal maximum() const { return m_maximum; }
    void setMaximum(qreal value);
    qreal minimum() const { return m_minimum; }
    void setMinimum(qreal value);
    qreal value() const { return m_value; }
    void setValue(qreal value);
    qreal defaultValue() const { return m_defaultValue; }
    void setDefaultValue(qreal value);
    qreal step() const { return m_step; }
    void setStep(qreal value);

    // QML sets the properties in no fixed order: the bounds and the value
    // written while the item is built apply together once it is complete.
    void componentComplete() override;

    Q_INVOKABLE void restoreDefaults();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();

signals:
    void maximumChanged();
    void minimumChanged();
    void valueChanged();
    void defaultValueChanged();
    void stepChanged();
    void valueChangedManually();

private:
    qreal bounded(qreal value) const;

    qreal m_maximum = 100.0;
    qreal m_minimum = 0.0;
    qreal m_value = 0.0;
    qreal m_defaultValue = 0.0;
    qreal m_step = 1.0;
};
