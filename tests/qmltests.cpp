#include "startup.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { Startup::registerQmlTypes(); }
};

QUICK_TEST_MAIN_WITH_SETUP(zorvane, Setup)

#include "qmltests.moc"
