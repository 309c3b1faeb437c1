/*
 * Checks how log lines are formatted and how the session log file is opened, switched and closed.
 * The formatting functions are called directly with a fixed time, while the file tests send real
 * qWarning() messages and read the files afterwards. The open log is state shared by the whole
 * process, so a test that opens one also closes it.
 */
#include "project/sessionlog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_SessionLog : public QObject
{
    Q_OBJECT

private slots:
    void linesCarryTimeAndLevel_data();
    void linesCarryTimeAndLevel();
    void openingAnotherProjectStartsAFreshLog();
    void nothingOpensWithoutAContentFolder();
};

void tst_SessionLog::linesCarryTimeAndLevel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fileLine");
    QTest::addColumn<QString>("stderrLine");
    QTest::newRow("warning") << int(QtWarningMsg) << "14:03:07 Warning: disk full\n"
                             << "Warning: disk full\n";
    QTest::newRow("debug") << int(QtDebugMsg) << "14:03:07 Debug: disk full\n"
                           << "Debug: disk full\n";
    QTest::newRow("critical") << int(QtCriticalMsg) << "14:03:07 Critical: disk full\n"
                              << "Critical: disk full\n";
    // An info message gives an empty line for both outputs, not a line without a level.
    QTest::newRow("info is not logged") << int(QtInfoMsg) << ""
                                        << "";
}

void tst_SessionLog::linesCarryTimeAndLevel()
{
    QFETCH(int, type);
    QFETCH(QString, fileLine);
    QFETCH(QString, stderrLine);
    const auto msgType = static_cast<QtMsgType>(type);
    // The time is passed in, so the expected text does not depend on the clock; the line for
    // stderr carries none.
    QCOMPARE(SessionLog::fileLine(msgType, "disk full", QTime(14, 3, 7)), fileLine);
    QCOMPARE(SessionLog::stderrLine(msgType, "disk full"), stderrLine);
}

void tst_SessionLog::openingAnotherProjectStartsAFreshLog()
{
    QTemporaryDir dir;
    const QString logA = dir.filePath("a.log");
    const QString logB = dir.filePath("b.log");
    {
        // The second log already exists with text from an earlier session, which opening must
        // discard and not append to.
        QFile old(logB);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old session\n");
    }
    SessionLog::openSessionLog(dir.path(), logA);
    qWarning("first project");
    // Opened without closing the first log: messages from here on must reach the new file only.
    SessionLog::openSessionLog(dir.path(), logB);
    qWarning("second project");
    // Closing first makes sure that everything is written before the files are read.
    SessionLog::closeSessionLog();
    QVERIFY(!SessionLog::isOpen());

    QFile a(logA), b(logB);
    QVERIFY(a.open(QIODevice::ReadOnly));
    QVERIFY(b.open(QIODevice::ReadOnly));
    const QString textA = QString::fromLocal8Bit(a.readAll());
    const QString textB = QString::fromLocal8Bit(b.readAll());
    QVERIFY(textA.contains("Warning: first project"));
    QVERIFY(!textA.contains("second project"));
    QVERIFY(textB.contains("Warning: second project"));
    QVERIFY(!textB.contains("old session"));
}

void tst_SessionLog::nothingOpensWithoutAContentFolder()
{
    QTemporaryDir dir;
    // The log path itself is usable, so it is the empty folder alone that keeps the file from
    // being created.
    SessionLog::openSessionLog(QString(), dir.filePath("x.log"));
    QVERIFY(!SessionLog::isOpen());
    QVERIFY(!QFile::exists(dir.filePath("x.log")));
}

QTEST_MAIN(tst_SessionLog)
#include "tst_sessionlog.moc"
