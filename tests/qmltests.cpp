#include "project/framesmodel.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { Startup::registerQmlTypes(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("FramesModel"), new FramesModel(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("WebcamGlobal"), new WebcamGlobal(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(zorvane, Setup)

#include "qmltests.moc"
