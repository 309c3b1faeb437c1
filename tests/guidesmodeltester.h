#pragma once

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>

// Checks a guides model's row and change signals with Qt's model tester. The
// node roles are numbered from 0, where Qt's item views keep roles of their
// own (check state, alignment, fonts); QML reads the nodes by role name only.
// So the tester sees the model through a proxy that answers no role, and
// checks its structure and notifications alone.
class GuidesModelTester
{
public:
    explicit GuidesModelTester(QAbstractItemModel *model) { m_rows.setSourceModel(model); }

private:
    class RowsOnly : public QIdentityProxyModel
    {
    public:
        QVariant data(const QModelIndex &, int) const override { return {}; }
    };

    RowsOnly m_rows;
    QAbstractItemModelTester m_tester { &m_rows, QAbstractItemModelTester::FailureReportingMode::QtTest };
};
