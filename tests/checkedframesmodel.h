#pragma once

#include "project/framesmodel.h"

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>

// Qt's model tester watching a frames model for the length of a test: any
// inconsistent row announcement fails the running test. The frame roles reuse
// the numbers of Qt's general-purpose roles (QML reads them by name), and the
// tester wants a size from the size-hint role, which here is the phase number;
// it therefore looks through a proxy that leaves that one role unanswered and
// passes every row announcement on unchanged.
class CheckedFramesModel
{
public:
    explicit CheckedFramesModel(FramesModel *model)
    {
        m_proxy.setSourceModel(model);
        m_tester
            = new QAbstractItemModelTester(&m_proxy, QAbstractItemModelTester::FailureReportingMode::QtTest, &m_proxy);
    }

private:
    class Proxy : public QIdentityProxyModel
    {
    public:
        QVariant data(const QModelIndex &index, int role) const override
        {
            return role == Qt::SizeHintRole ? QVariant() : QIdentityProxyModel::data(index, role);
        }
    };

    Proxy m_proxy;
    QAbstractItemModelTester *m_tester = nullptr;
};
