// The members that QML sees on the context objects are a contract with the
// interface files: this test compares them with a stored list, so that moving
// code between classes cannot drop or rename one unnoticed. After a deliberate
// change, run the test with ZV_UPDATE_INTERFACE=1 to rewrite the list.
#include "guides/curves.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "state/webcamglobal.h"

#include <QAbstractListModel>
#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickView>
#include <QTest>

namespace {

// Names the kind as it appears in a stored line. Q_INVOKABLE functions have the type Method and so
// come out through the default case.
const char *methodKind(QMetaMethod::MethodType type)
{
    switch (type) {
    case QMetaMethod::Signal:
        return "signal";
    case QMetaMethod::Slot:
        return "slot";
    case QMetaMethod::Constructor:
        return "constructor";
    default:
        return "method";
    }
}

// Every member declared by our own classes, up to the first Qt base class.
QStringList membersOf(const QMetaObject *meta)
{
    // The walk up the class chain stops at the first of these, compared by address. A class with
    // some other Qt base needs that base added here, or Qt's own members enter the list.
    static const QList<const QMetaObject *> qtBases = { &QObject::staticMetaObject,
        &QAbstractListModel::staticMetaObject, &QAbstractItemModel::staticMetaObject, &QQuickView::staticMetaObject };
    QStringList lines;
    for (const QMetaObject *m = meta; m && !qtBases.contains(m); m = m->superClass()) {
        // The owner is the class asked about, not the base class that declares the member. Moving
        // a property from MainWindow into a base class of ours therefore leaves its line
        // unchanged.
        const QString owner = QString::fromLatin1(meta->className());
        // Starting at the offset takes just what m itself declares; its bases have their own turn
        // in the outer loop. Starting at 0 would list inherited members again.
        for (int i = m->propertyOffset(); i < m->propertyCount(); ++i) {
            const QMetaProperty p = m->property(i);
            lines << QStringLiteral("%1 property %2 %3%4%5%6")
                         .arg(owner, QString::fromLatin1(p.typeName()), QString::fromLatin1(p.name()),
                             p.isWritable() ? QStringLiteral(" writable") : QString(),
                             p.hasNotifySignal()
                                 ? QStringLiteral(" notify ") + QString::fromLatin1(p.notifySignal().methodSignature())
                                 : QString(),
                             p.isConstant() ? QStringLiteral(" constant") : QString());
        }
        for (int i = m->methodOffset(); i < m->methodCount(); ++i) {
            const QMetaMethod method = m->method(i);
            // Private slots are left out, so they can change without touching the stored list.
            if (method.access() == QMetaMethod::Private)
                continue;
            QStringList names;
            for (const QByteArray &name : method.parameterNames())
                names << QString::fromLatin1(name);
            // The signature holds only types, so the parameter names are added in brackets.
            // Renaming a parameter therefore counts as a change too.
            lines << QStringLiteral("%1 %2 %3 %4 (%5)")
                         .arg(owner, QString::fromLatin1(methodKind(method.methodType())),
                             QString::fromLatin1(method.typeName()), QString::fromLatin1(method.methodSignature()),
                             names.join(QLatin1Char(',')));
        }
        for (int i = m->enumeratorOffset(); i < m->enumeratorCount(); ++i) {
            const QMetaEnum e = m->enumerator(i);
            QStringList keys;
            for (int k = 0; k < e.keyCount(); ++k)
                keys << QStringLiteral("%1=%2").arg(QString::fromLatin1(e.key(k))).arg(e.value(k));
            // Keys are stored with their values, so renumbering an enum shows up as well as
            // renaming a key.
            lines << QStringLiteral("%1 enum %2 %3")
                         .arg(owner, QString::fromLatin1(e.name()), keys.join(QLatin1Char(' ')));
        }
    }
    // Sorting makes the result independent of the order of declaration within the class.
    lines.sort();
    return lines;
}

} // namespace

class tst_QmlInterface : public QObject
{
    Q_OBJECT

private slots:
    void contextObjectsKeepTheirMembers();
};

void tst_QmlInterface::contextObjectsKeepTheirMembers()
{
    QStringList actual;
    for (const QMetaObject *meta : { &MainWindow::staticMetaObject, &WebcamGlobal::staticMetaObject,
             &FramesModel::staticMetaObject, &Curves::staticMetaObject })
        actual << membersOf(meta);

    const QString path = QStringLiteral(ZV_TEST_DATA "/qml-interface.txt");
    // An unset variable, 0 or text that is no number reads as 0 and leads to the comparison.
    if (qEnvironmentVariableIntValue("ZV_UPDATE_INTERFACE")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.join(QLatin1Char('\n')).toUtf8() + '\n');
        // QSKIP leaves the function here, so a rewriting run is reported as skipped and compares
        // nothing.
        QSKIP("interface list rewritten");
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first loop finds dropped members, the second new ones. A changed member is in neither
    // list under its other form, so it is reported as missing first, and the test stops there.
    for (const QString &line : expected)
        QVERIFY2(actual.contains(line), qPrintable(QStringLiteral("missing: ") + line));
    for (const QString &line : actual)
        QVERIFY2(expected.contains(line), qPrintable(QStringLiteral("not in the stored list: ") + line));
}

QTEST_MAIN(tst_QmlInterface)
#include "tst_qmlinterface.moc"
