#pragma once

#include <QQuickView>
#include <QStringList>

// Hosts the QML scene of the program.
class MainWindow : public QQuickView
{
    Q_OBJECT
public:
    MainWindow(QWindow *parent, const QStringList &arguments);
    ~MainWindow() override;

private:
    QStringList m_arguments;
};
