#pragma once

#include <QAbstractItemModel>
#include <QThread>

// Views attached to a model read it on the model's own thread, so a row
// change from any other thread corrupts them without a visible error. In
// builds with assertions every change notification is checked where it is
// sent; release builds connect nothing.
inline void installModelThreadCheck(QAbstractItemModel *model)
{
#ifndef QT_NO_DEBUG
    const auto check = [model] {
        Q_ASSERT_X(QThread::currentThread() == model->thread(), model->metaObject()->className(),
            "model changed outside its own thread");
    };
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, model, check, Qt::DirectConnection);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, check, Qt::DirectConnection);
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, model, check, Qt::DirectConnection);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, check, Qt::DirectConnection);
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeMoved, model, check, Qt::DirectConnection);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, model, check, Qt::DirectConnection);
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, model, check, Qt::DirectConnection);
    QObject::connect(model, &QAbstractItemModel::modelReset, model, check, Qt::DirectConnection);
    QObject::connect(model, &QAbstractItemModel::dataChanged, model, check, Qt::DirectConnection);
    QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, model, check, Qt::DirectConnection);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, model, check, Qt::DirectConnection);
#else
    Q_UNUSED(model);
#endif
}
