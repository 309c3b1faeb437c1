/*
 * Drives a project session through loading, stopping, saving, cleaning up and refusing work, with
 * real files in temporary folders and no window. Each test builds its own bundle of models,
 * settings and session, in which canned file names stand in for the file dialogs and the session's
 * messages are collected. Longer work goes on after a call returns, so tests start it and then
 * turn the event loop until the session reports no operation. One large project file is made on
 * first use and shared by the two loading tests. Some tests set the current operation by hand to
 * put the session into a busy state without starting a job.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/ramdiskcache.h"
#include "base/settingsstore.h"
#include "guides/curves.h"
#include "project/framesmodel.h"
#include "project/jobcontext.h"
#include "project/projectjobs.h"
#include "project/projectsession.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QReadLocker>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <future>

// The project session on its own, without a main window: loading a large
// project in chunks while the event loop keeps turning, stopping such a load,
// and folders that symbolic links lead out of the project.
class tst_ProjectSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void aLargeProjectLoadsInChunksWhileTheEventLoopKeepsTurning();
    void stoppingALargeLoadMidwayClosesTheProject();
    void linksOutOfTheContentFolderAreReportedAndLeftAlone_data();
    void linksOutOfTheContentFolderAreReportedAndLeftAlone();
    void aCleanupJobRunsWithoutAWindowAndSparesALinkedFolder();
    void cleaningTheCacheFolderWaitsForAPreviewCopyBeingWritten();
    void endingAFileOperationRunsNoQueuedCallInTheMiddleOfItsFinish();
    void aJobStarterRefusesWhileAnotherJobRuns_data();
    void aJobStarterRefusesWhileAnotherJobRuns();
    void aCleanupCleansOnlyTheChosenParts();

private:
    // The models and settings come before the session because its initializer takes their
    // addresses: they exist when it is built and outlive it on destruction. The callbacks set in
    // the constructor hold this, so a Session has to stay where it was built.
    struct Session
    {
        WebcamGlobal global;
        FramesModel frames;
        Curves curves;
        SettingsStore settings;
        ProjectSession session { &global, &frames, &curves, &settings };
        QString nextFile;
        QStringList messages;
        Session();
    };
    const QString &largeProject();

    QTemporaryDir m_dir;
    QTemporaryDir m_config;
    QString m_largeProject;
};

namespace {

// Large enough that a load can be caught, and stopped, part of the way through.
constexpr int largeFrameCount = 100000;
constexpr int largeLoadTimeoutMs = 90000;

// Turns the event loop while it waits, which lets queued work of the session go on. A timeout
// records a failure but by default returns from this helper only, so the calling test continues
// with its next line.
void waitIdle(const ProjectSession &session)
{
    QTRY_COMPARE_WITH_TIMEOUT(session.currentThreadOperation(), int(Nl::ONoOperation), largeLoadTimeoutMs);
}

// Makes an empty file, or empties an existing one. The folder must be there already, and the file
// is closed when the function returns.
bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

tst_ProjectSession::Session::Session()
{
    ProjectSession::Dialogs dialogs;
    // The exchange hands out the prepared name once and clears it, so a test sets nextFile before
    // each call that asks for a file; a further dialog gets an empty name.
    dialogs.openFile = [this](int, const QString &, const QString &) { return std::exchange(nextFile, {}); };
    dialogs.saveFile
        = [this](const QString &, const QString &, const QString &) { return std::exchange(nextFile, {}); };
    session.setDialogs(dialogs);
    QObject::connect(&session, &ProjectSession::appendMessage, &session,
        [this](int, int, const QString &text) { messages << text; });
}

void tst_ProjectSession::initTestCase()
{
    // Qt takes its configuration folder on Linux from this variable. It is set before init()
    // builds the first SettingsStore, so that clearing the settings there is aimed at a temporary
    // folder rather than the user's own.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    createSharedNotifyers();
}

void tst_ProjectSession::init()
{
    // Runs before every test and every data row, so that settings kept by one do not reach the
    // next.
    SettingsStore().clearSettings();
}

// Frames without pictures, so that the load does nothing but the load.
const QString &tst_ProjectSession::largeProject()
{
    // The path is remembered only once the second save has succeeded. After a failure it stays
    // empty, which callers must check, and the next call tries again.
    if (!m_largeProject.isEmpty())
        return m_largeProject;
    const QString path = m_dir.filePath("large.zvpx");
    Session s;
    s.nextFile = path;
    if (!s.session.saveProjectXmlFile(Nl::NewProject))
        return m_largeProject;
    // The project is first created empty and then saved again with all its records, added in a
    // single call.
    s.frames.appendFrameRecords(QList<QVariantMap>(largeFrameCount, QVariantMap { { "static", -1 } }));
    if (s.session.saveProjectXmlFile(Nl::SaveProject))
        m_largeProject = path;
    return m_largeProject;
}

void tst_ProjectSession::aLargeProjectLoadsInChunksWhileTheEventLoopKeepsTurning()
{
    const QString path = largeProject();
    QVERIFY(!path.isEmpty());
    Session s;
    int ticksWhileLoading = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, &s.session, [&] {
        // Only ticks that fall within the load count; those before or after it would prove nothing
        // about the loop turning meanwhile.
        if (s.session.currentThreadOperation() == Nl::OAddFrames)
            ++ticksWhileLoading;
    });
    ticker.start(5);
    // Both spies are in place before the open, so the first chunk and the first progress value are
    // caught too.
    QSignalSpy inserts(&s.frames, &QAbstractItemModel::rowsInserted);
    QSignalSpy progress(&s.session, &ProjectSession::progressCurrentSet);

    // The open returns success while the frames are still to come: the operation is already the
    // frame load and the project does not yet count as loaded.
    QCOMPARE(s.session.projectFileOpen(path), int(Nl::FileIsOk));
    QCOMPARE(s.session.currentThreadOperation(), int(Nl::OAddFrames));
    QVERIFY(!s.session.projectLoaded());
    QTRY_VERIFY_WITH_TIMEOUT(s.session.projectLoaded(), largeLoadTimeoutMs);

    QCOMPARE(s.frames.framesCount(), largeFrameCount);
    QCOMPARE(s.session.currentThreadOperation(), int(Nl::ONoOperation));
    QVERIFY2(ticksWhileLoading >= 3, qPrintable(QString::number(ticksWhileLoading)));
    // Rows arrive a chunk at a time: neither all at once nor one by one.
    QVERIFY2(
        inserts.count() >= 2 && inserts.count() <= largeFrameCount / 100, qPrintable(QString::number(inserts.count())));
    QList<int> published;
    for (const QList<QVariant> &arguments : std::as_const(progress))
        published << arguments.at(0).toInt();
    // Progress has to reach the full count and also show at least one value on the way there.
    QVERIFY(published.contains(largeFrameCount));
    QVERIFY(std::any_of(
        published.cbegin(), published.cend(), [](int current) { return current > 0 && current < largeFrameCount; }));
}

void tst_ProjectSession::stoppingALargeLoadMidwayClosesTheProject()
{
    const QString path = largeProject();
    QVERIFY(!path.isEmpty());
    Session s;
    QSignalSpy inserts(&s.frames, &QAbstractItemModel::rowsInserted);
    QCOMPARE(s.session.projectFileOpen(path), int(Nl::FileIsOk));
    // Waits for the first chunk only. The check after it makes sure that the stop really falls in
    // the middle of the load.
    QTRY_VERIFY_WITH_TIMEOUT(inserts.count() > 0, largeLoadTimeoutMs);
    QVERIFY(s.frames.framesCount() < largeFrameCount);
    s.session.stopLoadingProject();
    waitIdle(s.session);
    // A stopped load leaves no half-filled project behind: the rows already inserted and the path
    // are gone as well.
    QVERIFY(!s.session.projectLoaded());
    QCOMPARE(s.frames.framesCount(), 0);
    QCOMPARE(s.session.projPath(), QString());
    // No chunk of the stopped load arrives later: the load has ended, what
    // it left queued is delivered now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(s.frames.framesCount(), 0);
}

void tst_ProjectSession::linksOutOfTheContentFolderAreReportedAndLeftAlone_data()
{
    QTest::addColumn<QStringList>("links");
    // Folders the open would make, relative to the content folder as it was.
    QTest::addColumn<QStringList>("madeOnOpen");
    // An empty link name stands for the content folder itself. In that row all of its sub-folders
    // lie outside, so "video" joins the folders that must not be made.
    QTest::newRow("sub-folders lead outside")
        << QStringList { "cap", "tmp" } << QStringList { "cap/meta", "cap/presets", "tmp/cache" };
    QTest::newRow("the content folder is a link")
        << QStringList { "" } << QStringList { "cap/meta", "cap/presets", "tmp/cache", "video" };
}

void tst_ProjectSession::linksOutOfTheContentFolderAreReportedAndLeftAlone()
{
    QFETCH(QStringList, links);
    QFETCH(QStringList, madeOnOpen);
    QTemporaryDir projectDir;
    QTemporaryDir outside;
    const QString path = projectDir.filePath("linked.zvpx");
    const QString content = projectDir.filePath("linked_files/");
    {
        Session s;
        s.nextFile = path;
        QVERIFY(s.session.saveProjectXmlFile(Nl::NewProject));
        for (const QString name : { "f0.png", "f1.png" }) {
            QVERIFY(QImage(8, 6, QImage::Format_RGB32).save(s.session.capFullDirPath() + name));
            s.frames.appendFrame({ { "capFull", name } });
        }
        QVERIFY(s.session.saveProjectXmlFile(Nl::SaveProject));
    }
    // The linked folders move out of the project; what the open would make in
    // them is taken away, and a picture no frame names is put in.
    const auto real = [&](const QString &relative) {
        for (const QString &link : links) {
            if (link.isEmpty())
                return outside.filePath("content/" + relative);
            if (relative == link || relative.startsWith(link + "/"))
                return outside.filePath(relative);
        }
        return content + relative;
    };
    for (const QString &link : links) {
        // For the empty link this drops the trailing slash, so that the link can be created under
        // the folder's own name.
        const QString inside = QDir::cleanPath(content + link);
        const QString target = real(link);
        QVERIFY(QDir().rename(inside, target));
        QVERIFY(QFile::link(target, inside));
    }
    for (const QString &folder : madeOnOpen)
        QVERIFY(QDir(real(folder)).removeRecursively());
    QVERIFY(writeFile(real("cap/unused.png")));
    QVERIFY(QDir().mkpath(real("tmp/extracted")) && writeFile(real("tmp/extracted/x.png")));

    Session s;
    QCOMPARE(s.session.projectFileOpen(path), int(Nl::FileIsOk));
    waitIdle(s.session);
    QVERIFY(s.session.projectLoaded());
    QCOMPARE(s.frames.framesCount(), 2);
    // Linked folders are still read from: the second frame finds its picture through the link.
    QVERIFY(!s.frames.get(1, false).value("capfullmiss").toBool());
    for (const QString &folder : madeOnOpen)
        QVERIFY2(!QFileInfo::exists(real(folder)), qPrintable(folder));

    // Two separate ways of cleaning are tried, the save with clean-up and the clearing of
    // extracted pictures. Each is waited for, so the second does not meet a busy session.
    QVERIFY(s.session.saveProjectXmlFile(Nl::SaveProjectAndCleanup));
    waitIdle(s.session);
    s.session.cleanExtractedDir();
    waitIdle(s.session);
    // Both unused files would be removed from ordinary folders; they survive because they are
    // reached through links.
    QVERIFY(QFile::exists(real("cap/unused.png")));
    QVERIFY(QFile::exists(real("tmp/extracted/x.png")));
    QVERIFY(QFile::exists(real("cap/f0.png")));
    QVERIFY(s.messages.join('\n').contains("leads outside the project"));
}

void tst_ProjectSession::aCleanupJobRunsWithoutAWindowAndSparesALinkedFolder()
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString content = dir.filePath("p_files/");
    QVERIFY(QDir().mkpath(content + "cap"));
    for (const QString name : { "cap/keep.png", "cap/drop.png" })
        QVERIFY(writeFile(content + name));
    QVERIFY(writeFile(outside.filePath("other.png")));
    QVERIFY(QFile::link(outside.path(), content + "ref"));

    QList<int> totals;
    QStringList messages;
    // The job reports through these two callbacks alone, which is what lets it run without a
    // session.
    JobContext context([&](int, int total, const QString &) { totals << total; },
        [&](int, int, const QString &text) { messages << text; });
    // The third field lists the names to keep. Nothing in the list of the linked folder protects
    // other.png, so its survival shows that the link was not followed.
    const QList<ProjectJobs::CleanupPass> passes = {
        { content + "cap/", "*.png", { "keep.png" }, true },
        { content + "ref/", "*.png", {}, true },
    };
    // Runs to its end within the call, so the results can be checked at once without an event
    // loop.
    ProjectJobs::cleanupProject(context, passes, content);

    QVERIFY(QFile::exists(content + "cap/keep.png"));
    QVERIFY(!QFile::exists(content + "cap/drop.png"));
    QVERIFY(QFile::exists(outside.filePath("other.png")));
    QVERIFY(totals.contains(2));
    // One message for each pass: a count of removed files for the real folder, a refusal for the
    // linked one.
    QCOMPARE(messages.size(), 2);
    QVERIFY(messages.at(0).startsWith("Removed 1 files at 'cap'"));
    QVERIFY(messages.at(1).contains("leads outside the project"));
}

void tst_ProjectSession::cleaningTheCacheFolderWaitsForAPreviewCopyBeingWritten()
{
    QTemporaryDir dir;
    Session s;
    s.nextFile = dir.filePath("cached.zvpx");
    QVERIFY(s.session.saveProjectXmlFile(Nl::NewProject));
    QVERIFY(s.session.projectLoaded());
    const QString copy = s.session.cacheDirPath() + "cap_a.jpg_@2000x1000.jpg";
    QVERIFY(writeFile(copy));

    // Holds the cache lock for reading in place of a preview writer. The clean-up needs the lock
    // for writing and must wait for it on another thread, since this one would otherwise block on
    // itself.
    QReadLocker writing(&RamDiskCache::lock());
    s.session.cleanCacheDirs();
    // Once a writer waits for the lock, it refuses every new reader.
    const auto cleanupWaits = [] {
        return std::async(std::launch::async, [] {
            if (!RamDiskCache::lock().tryLockForRead())
                return true;
            RamDiskCache::lock().unlock();
            return false;
        }).get();
    };
    QTRY_VERIFY_WITH_TIMEOUT(cleanupWaits(), 30000);
    QVERIFY(QFile::exists(copy));
    // Has to come before the wait for idle: the clean-up cannot finish while the read lock is
    // held.
    writing.unlock();
    waitIdle(s.session);
    QVERIFY(!QFile::exists(copy));
}

// The finish of a file job goes on after the operation is marked done (new
// folders after Save As, the re-read of the file): a queued save or edit must
// not run in between.
void tst_ProjectSession::endingAFileOperationRunsNoQueuedCallInTheMiddleOfItsFinish()
{
    Session s;
    // Only marks the operation as running; no copy is started.
    s.session.setCurrentThreadOperation(Nl::OCopyFramesOnSaveAs);
    bool ran = false;
    QMetaObject::invokeMethod(
        &s.session, [&] { ran = true; }, Qt::QueuedConnection);
    // Ending the operation must not deliver posted events before it returns. The queued call gets
    // its turn later, when the event loop runs in the wait below.
    s.session.setCurrentThreadOperation(Nl::ONoOperation);
    QVERIFY(!ran);
    QTRY_VERIFY_WITH_TIMEOUT(ran, 30000);
}

void tst_ProjectSession::aJobStarterRefusesWhileAnotherJobRuns_data()
{
    // The number selects the starter in the switch of the test. The refusal must match the debug
    // message exactly, including the capital in "Thread".
    QTest::addColumn<int>("starter");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("save-as copy") << 0 << "do CopyToDir: thread is busy";
    QTest::newRow("clean-up") << 1 << "Do Cleanup Current Project: thread is busy";
    QTest::newRow("frame import copy") << 2 << "doCopyFrames: Thread is busy";
    QTest::newRow("frame load") << 3 << "doAddFrames: Thread is busy";
}

// A starter reached while another job runs starts nothing and leaves the
// running job's operation as it is.
void tst_ProjectSession::aJobStarterRefusesWhileAnotherJobRuns()
{
    QFETCH(int, starter);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    Session s;
    s.nextFile = dir.filePath("busy.zvpx");
    QVERIFY(s.session.saveProjectXmlFile(Nl::NewProject));

    s.session.setCurrentThreadOperation(Nl::OMakeExpolist);
    // The refusal is a debug message of this category, so it has to be enabled to be seen at all.
    // The guard resets the rules even when a check leaves the test early.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.project.debug=true"));
    const auto quiet = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    // Besides hiding the message, this makes the test fail if it does not appear.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(refusal));
    switch (starter) {
    case 0:
        s.session.doCopyToDir({ dir.path() });
        break;
    case 1:
        s.session.doCleanup({});
        break;
    case 2:
        s.session.doCopyFrames();
        break;
    default:
        s.session.doAddFrames();
        break;
    }
    QCOMPARE(s.session.currentThreadOperation(), int(Nl::OMakeExpolist));
}

void tst_ProjectSession::aCleanupCleansOnlyTheChosenParts()
{
    QTemporaryDir dir;
    Session s;
    QSignalSpy reports(&s.session, &ProjectSession::errorReported);
    s.nextFile = dir.filePath("parts.zvpx");
    QVERIFY(s.session.saveProjectXmlFile(Nl::NewProject));
    const QString cap = s.session.capFullDirPath();
    const QString ref = s.session.refFullDirPath();
    // The same unused name lies in both picture folders, so what remains shows which part was
    // cleaned. Only f0.png is named by a frame.
    for (const QString &file : { cap + "f0.png", cap + "unused.png", ref + "unused.png" })
        QVERIFY(writeFile(file));
    s.frames.appendFrame({ { "capFull", "f0.png" } });
    QVERIFY(s.session.saveProjectXmlFile(Nl::SaveProject));

    // The clean-up expects its own operation to be set already; under a different one it refuses,
    // as the starter test shows. The wait below ends when the job sets it back.
    s.session.setCurrentThreadOperation(Nl::OCleanupProject);
    s.session.doCleanup({ .captured = false, .reference = true, .extracted = false, .cache = false, .report = false });
    waitIdle(s.session);
    QVERIFY(!QFile::exists(ref + "unused.png"));
    QVERIFY(QFile::exists(cap + "unused.png"));
    // With the report switched off, the removal goes unannounced.
    QCOMPARE(reports.size(), 0);

    s.session.setCurrentThreadOperation(Nl::OCleanupProject);
    s.session.doCleanup({ .captured = true, .reference = false, .extracted = false, .cache = false, .report = true });
    waitIdle(s.session);
    QVERIFY(!QFile::exists(cap + "unused.png"));
    QVERIFY(QFile::exists(cap + "f0.png"));
    // One report per cleaned picture folder: pictures, TIFF copies, thumbnails.
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 3, 30000);
    // The first report counts only unused.png, because f0.png belongs to a frame.
    QVERIFY(reports.at(0).at(0).toString().startsWith("Removed 1 files at 'cap'"));
}

QTEST_MAIN(tst_ProjectSession)
#include "tst_projectsession.moc"
