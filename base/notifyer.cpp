/*
 * Flips the stored index before emitting, so a directly connected slot already sees the new value
 * in index().
 */
#include "notifyer.h"

Notifyer::Notifyer(QObject *parent)
    : QObject(parent)
{ }

void Notifyer::notify()
{
    m_index = m_index == 0 ? 1 : 0;
    emit bufferAvail(m_index);
}
