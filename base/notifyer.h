#pragma once

#include <QObject>

// Announces that a shared picture buffer holds something new. The index it
// passes alternates 1, 0, 1, 0 ... so that two consumers can share one stream
// of announcements, each taking every second one.
class Notifyer : public QObject
{
    Q_OBJECT
public:
    explicit Notifyer(QObject *parent = nullptr);

    void notify();
    int index() const { return m_index; }

signals:
    void bufferAvail(int indx);

private:
    int m_index = 0;
};
