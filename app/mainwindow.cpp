/*
 * Builds the program's window around a QML scene from the resources, logs the errors its loading
 * reports, and swaps that scene for a placeholder on destruction.
 */
#include "mainwindow.h"

#include "globals.h"

#include <QDebug>
#include <QFileInfo>

MainWindow::MainWindow(QWindow *parent, const QStringList &arguments)
    : QQuickView(parent)
    , m_arguments(arguments)
{
    setTitle(versionTitle + versionSuffix);
    setColor(globalFonColor);
    setResizeMode(QQuickView::SizeRootObjectToView);
    resize(defaultWindowSize);
    setSource(QUrl(QStringLiteral("qrc:/ZorvaneRoot.qml")));
    for (const QQmlError &error : errors())
        qWarning() << "MainWindow::MainWindow" << error.toString();

    if (m_arguments.size() > 1 && QFileInfo(m_arguments.at(1)).isFile())
        qDebug() << "MainWindow::MainWindow project to open:" << m_arguments.at(1);
}

MainWindow::~MainWindow()
{
    // Setting a new source deletes the old root object while this window still exists.
    setSource(QUrl(QStringLiteral("qrc:/Dummy.qml")));
}
