/*
 * Tests the listing of video capture devices and the signals sent when devices come and go,
 * without needing real hardware. FakeTree supplies a folder of plain files and a query that
 * answers for them, which go to VideoDevices::list() directly or through a DeskhookPlugin.
 * PipeEventSource replaces the udev monitor: a test writes action lines into the pipe, the event
 * loop notices them and the item turns them into signals. The tree must outlive each item that
 * uses its query, so it is declared first. A few tests use the real query and the real monitor to
 * cover their failure and idle paths.
 */
#include "plugins/osspecific/deskhookplugin.h"
#include "plugins/osspecific/videodevices.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr quint32 capture = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
constexpr quint32 metadata = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;

// A device folder of plain files named like the nodes, with the answers their
// drivers would give; a node missing from the table does not answer.
class FakeTree
{
public:
    // A failed QVERIFY returns only from the function it stands in, here the constructor; the test
    // is marked as failed but its body carries on. The same holds for the helpers below.
    FakeTree() { QVERIFY(m_dir.isValid()); }

    void add(const QString &node, const QString &card, quint32 capabilities)
    {
        addSilent(node);
        m_answers.insert(node, { card, capabilities });
    }
    // A node whose driver does not answer the query.
    void addSilent(const QString &node)
    {
        QFile file(m_dir.filePath(node));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The stored answer stays in the table; the query falls silent because it also checks that the
    // file exists.
    void remove(const QString &node) { QVERIFY(QFile::remove(m_dir.filePath(node))); }

    QString root() const { return m_dir.path(); }
    VideoDevices::Query query() const
    {
        // The lambda keeps a pointer to this tree and looks up the answer when it is called, so
        // later calls to add() and remove() take effect on an item that already holds the query.
        // The table is keyed by the bare node name, while the caller passes a whole path.
        return [this](const QString &path) -> std::optional<VideoDevices::NodeInfo> {
            const auto answer = m_answers.constFind(QFileInfo(path).fileName());
            if (answer == m_answers.cend() || !QFileInfo::exists(path))
                return std::nullopt;
            return *answer;
        };
    }

private:
    QTemporaryDir m_dir;
    QHash<QString, VideoDevices::NodeInfo> m_answers;
};

// Device events written into a pipe, one action a line, as udev would deliver them.
class PipeEventSource : public DeviceEventSource
{
public:
    // The source keeps and closes the read end; the write end belongs to the caller. If no pipe
    // can be made, *writeEnd is left alone, so the caller should start it at -1 and check it.
    explicit PipeEventSource(int *writeEnd)
    {
        int ends[2];
        if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
            m_readEnd = ends[0];
            *writeEnd = ends[1];
        }
    }
    ~PipeEventSource() override { ::close(m_readEnd); }
    int descriptor() const override { return m_readEnd; }
    QStringList takeActions() override
    {
        char buffer[256];
        ssize_t count = 0;
        // The pipe is non-blocking, so once it is drained read() returns -1 and the loop ends
        // instead of waiting.
        while ((count = ::read(m_readEnd, buffer, sizeof buffer)) > 0)
            m_pending.append(buffer, count);
        // Only whole lines are handed out. With "add\nrem" pending, complete is 4: "add" is
        // returned and "rem" waits for its remainder. Without a line end, lastIndexOf() gives -1,
        // complete is 0 and nothing is taken.
        const qsizetype complete = m_pending.lastIndexOf('\n') + 1;
        const QStringList actions = QString::fromLatin1(m_pending.left(complete)).split(u'\n', Qt::SkipEmptyParts);
        m_pending.remove(0, complete);
        return actions;
    }

private:
    int m_readEnd = -1;
    QByteArray m_pending;
};

QVariantMap device(const QString &name, int index)
{
    return { { QStringLiteral("name"), name }, { QStringLiteral("index"), index } };
}

} // namespace

class DeviceListTest : public QObject
{
    Q_OBJECT
private slots:
    void whetherANodeIsListedDependsOnWhatItsDriverSays_data();
    void whetherANodeIsListedDependsOnWhatItsDriverSays();
    void devicesComeInTheOrderOfTheirNumbersWhichAreTheirIndexes();
    void everyRequestReplacesTheListAndReportsIt();
    void aMissingDeviceFolderGivesAnEmptyList();
    void aFileThatIsNoVideoNodeDoesNotAnswerTheRealQuery();
    void aNodeIsJudgedByItsOwnCapabilitiesNotThoseOfItsDevice_data();
    void aNodeIsJudgedByItsOwnCapabilitiesNotThoseOfItsDevice();
    void aCardNameThatFillsItsFieldIsReadWhole();
    void deviceEventsBecomeTheItemsSignals_data();
    void deviceEventsBecomeTheItemsSignals();
    void anItemWithoutEventSourceStillListsDevices();
    void theUdevMonitorReturnsAtOnceWhenNoEventWaits();
};

void DeviceListTest::whetherANodeIsListedDependsOnWhatItsDriverSays_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("card");
    QTest::addColumn<quint32>("capabilities");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("listed");

    QTest::newRow("a capture node") << "video0"
                                    << "Cam A" << capture << true << true;
    // The streaming flag is not set here, so a node must be listed on its capture ability alone.
    QTest::newRow("a multi-planar capture node") << "video0"
                                                 << "Cam A" << quint32(V4L2_CAP_VIDEO_CAPTURE_MPLANE) << true << true;
    QTest::newRow("a metadata node") << "video1"
                                     << "Cam A" << metadata << true << false;
    QTest::newRow("an output node") << "video2"
                                    << "Encoder" << quint32(V4L2_CAP_VIDEO_OUTPUT) << true << false;
    // The capabilities in this row go unused, because the node is added with addSilent().
    QTest::newRow("a node that does not answer") << "video3"
                                                 << "" << capture << false << false;
    QTest::newRow("a capture node without a name") << "video4"
                                                   << "" << capture << true << false;
    QTest::newRow("a name other than videoN") << "video4a"
                                              << "Cam B" << capture << true << false;
    QTest::newRow("another node kind") << "vbi0"
                                       << "Cam B" << capture << true << false;
    // The digits exceed the largest int, 2147483647, so they cannot serve as an index.
    QTest::newRow("a number too large") << "video99999999999"
                                        << "Cam B" << capture << true << false;
}

void DeviceListTest::whetherANodeIsListedDependsOnWhatItsDriverSays()
{
    QFETCH(QString, node);
    QFETCH(QString, card);
    QFETCH(quint32, capabilities);
    QFETCH(bool, answers);
    QFETCH(bool, listed);

    FakeTree tree;
    if (answers)
        tree.add(node, card, capabilities);
    else
        tree.addSilent(node);
    const QVariantList devices = VideoDevices::list(tree.root(), tree.query());
    QCOMPARE(devices.size(), listed ? 1 : 0);
    // The index is what follows the five letters of "video", so "video0" gives 0. Comparing whole
    // maps also fails on an extra key.
    if (listed)
        QCOMPARE(devices.first().toMap(), device(card, node.mid(5).toInt()));
}

void DeviceListTest::devicesComeInTheOrderOfTheirNumbersWhichAreTheirIndexes()
{
    // Two cameras, each with its metadata node, and a third whose numbers
    // sort after the first ones only as numbers, not as text.
    FakeTree tree;
    tree.add(QStringLiteral("video10"), QStringLiteral("Cam C"), capture);
    tree.add(QStringLiteral("video11"), QStringLiteral("Cam C"), metadata);
    tree.add(QStringLiteral("video2"), QStringLiteral("Cam B"), capture);
    tree.add(QStringLiteral("video3"), QStringLiteral("Cam B"), metadata);
    tree.add(QStringLiteral("video0"), QStringLiteral("Cam A"), capture);
    tree.add(QStringLiteral("video1"), QStringLiteral("Cam A"), metadata);

    // Sorted as text, video10 would come before video2. The gaps in 0, 2 and 10 stay, since an
    // index is the node's number and not its place in the list.
    const QVariantList expected = { device(QStringLiteral("Cam A"), 0), device(QStringLiteral("Cam B"), 2),
        device(QStringLiteral("Cam C"), 10) };
    QCOMPARE(VideoDevices::list(tree.root(), tree.query()), expected);
}

void DeviceListTest::everyRequestReplacesTheListAndReportsIt()
{
    FakeTree tree;
    tree.add(QStringLiteral("video0"), QStringLiteral("Cam A"), capture);
    tree.add(QStringLiteral("video1"), QStringLiteral("Cam A"), metadata);
    tree.add(QStringLiteral("video2"), QStringLiteral("Cam B"), capture);
    DeskhookPlugin item(tree.root(), tree.query(), nullptr);
    QSignalSpy listChanged(&item, &DeskhookPlugin::usbCapturingDevicesListChanged);
    QVERIFY(item.usbCapturingDevicesList().isEmpty());

    // Two requests in a row must give two signals although nothing changed, and still two entries:
    // appending instead of replacing would give four. Before the first request the list is empty,
    // so creating the item does not fill it.
    item.getDevices();
    item.getDevices();
    QCOMPARE(listChanged.size(), 2);
    QCOMPARE(item.usbCapturingDevicesList().size(), 2);
    QCOMPARE(item.property("usbCapturingDevicesList").toList(), item.usbCapturingDevicesList());

    tree.remove(QStringLiteral("video0"));
    item.getDevices();
    QCOMPARE(listChanged.size(), 3);
    // The remaining camera keeps index 2 after the one before it has gone.
    QCOMPARE(item.usbCapturingDevicesList(), QVariantList { device(QStringLiteral("Cam B"), 2) });
}

void DeviceListTest::aMissingDeviceFolderGivesAnEmptyList()
{
    QTemporaryDir dir;
    DeskhookPlugin item(dir.filePath(QStringLiteral("absent")), VideoDevices::queryNode, nullptr);
    QSignalSpy listChanged(&item, &DeskhookPlugin::usbCapturingDevicesListChanged);
    item.getDevices();
    // The list was empty before as well, so only the signal shows that the request was carried
    // out.
    QCOMPARE(listChanged.size(), 1);
    QVERIFY(item.usbCapturingDevicesList().isEmpty());
}

void DeviceListTest::aFileThatIsNoVideoNodeDoesNotAnswerTheRealQuery()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("video0"));
    QFile plain(file);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The plain file exists but is no device that could answer a capability query; the path after
    // it does not exist at all. Both must give no value.
    QVERIFY(!VideoDevices::queryNode(file));
    QVERIFY(!VideoDevices::queryNode(dir.filePath(QStringLiteral("video1"))));
    QVERIFY(VideoDevices::list(dir.path(), VideoDevices::queryNode).isEmpty());
}

void DeviceListTest::aNodeIsJudgedByItsOwnCapabilitiesNotThoseOfItsDevice_data()
{
    QTest::addColumn<quint32>("deviceCapabilities");
    QTest::addColumn<quint32>("nodeCapabilities");
    QTest::addColumn<bool>("captures");

    // A camera's driver reports both its nodes' abilities for the device as a whole.
    constexpr quint32 camera = capture | metadata | V4L2_CAP_DEVICE_CAPS;
    // V4L2_CAP_DEVICE_CAPS says that device_caps is filled in for the node itself. Both rows share
    // the same device-wide flags, which include capture, so judging by those would wrongly accept
    // the metadata node.
    QTest::newRow("the camera's capture node") << camera << capture << true;
    QTest::newRow("the camera's metadata node") << camera << metadata << false;
    // Without that flag device_caps carries no meaning, so its 0 must not be read as a node that
    // can do nothing.
    QTest::newRow("an old driver without node capabilities") << capture << quint32(0) << true;
}

void DeviceListTest::aNodeIsJudgedByItsOwnCapabilitiesNotThoseOfItsDevice()
{
    QFETCH(quint32, deviceCapabilities);
    QFETCH(quint32, nodeCapabilities);
    QFETCH(bool, captures);

    v4l2_capability answer {};
    answer.capabilities = deviceCapabilities;
    answer.device_caps = nodeCapabilities;
    QCOMPARE(VideoDevices::capturesVideo(VideoDevices::nodeInfo(answer).capabilities), captures);
}

void DeviceListTest::aCardNameThatFillsItsFieldIsReadWhole()
{
    v4l2_capability answer {};
    // The name takes up the whole array and leaves no room for a terminating zero. Reading up to
    // the first zero would run on into bus_info and add the 'x'.
    const QByteArray name(sizeof answer.card, 'c');
    std::memcpy(answer.card, name.constData(), sizeof answer.card);
    answer.bus_info[0] = 'x'; // what follows the field in memory is not part of the name
    QCOMPARE(VideoDevices::nodeInfo(answer).card, QString::fromLatin1(name));

    const char shortName[] = " HD Webcam C9 ";
    // sizeof includes the terminating zero, so 15 bytes are copied and the rest of the field still
    // holds 'c' from above. The name must end at the zero and lose its outer spaces.
    std::memcpy(answer.card, shortName, sizeof shortName);
    QCOMPARE(VideoDevices::nodeInfo(answer).card, QStringLiteral("HD Webcam C9"));
}

void DeviceListTest::deviceEventsBecomeTheItemsSignals_data()
{
    QTest::addColumn<QByteArray>("events");
    QTest::addColumn<QStringList>("signalsSeen");

    const QString inserted = QStringLiteral("inserted");
    const QString removed = QStringLiteral("removed");
    const QString changed = QStringLiteral("changed");
    QTest::newRow("plugged in") << QByteArray("add\n") << QStringList { inserted, changed };
    QTest::newRow("removed") << QByteArray("remove\n") << QStringList { removed, changed };
    QTest::newRow("changed") << QByteArray("change\n") << QStringList { changed };
    // The closing change gives the test something to wait for: an empty expectation would be met
    // before the first three actions were even read.
    QTest::newRow("other actions say nothing") << QByteArray("bind\nunbind\nmove\nchange\n") << QStringList { changed };
    QTest::newRow("several at once, in order")
        << QByteArray("add\nremove\n") << QStringList { inserted, changed, removed, changed };
}

void DeviceListTest::deviceEventsBecomeTheItemsSignals()
{
    QFETCH(QByteArray, events);
    QFETCH(QStringList, signalsSeen);

    int writeEnd = -1;
    auto source = std::make_unique<PipeEventSource>(&writeEnd);
    QVERIFY(writeEnd >= 0);
    FakeTree tree;
    // The item takes over the source and with it the read end, while this test keeps the write end
    // and closes it itself.
    DeskhookPlugin item(tree.root(), tree.query(), std::move(source));
    QStringList seen;
    connect(&item, &DeskhookPlugin::deviceInserted, this, [&] { seen << QStringLiteral("inserted"); });
    connect(&item, &DeskhookPlugin::deviceRemoved, this, [&] { seen << QStringLiteral("removed"); });
    connect(&item, &DeskhookPlugin::deviceChanged, this, [&] { seen << QStringLiteral("changed"); });

    QCOMPARE(::write(writeEnd, events.constData(), events.size()), ssize_t(events.size()));
    // Runs the event loop until the signals match, in order; the 30 seconds are only an upper
    // limit.
    QTRY_COMPARE_WITH_TIMEOUT(seen, signalsSeen, 30000);
    // A later event is still heard.
    QCOMPARE(::write(writeEnd, "change\n", 7), ssize_t(7));
    // Since the whole list is compared, a surplus signal from the first batch that arrived late
    // would also show up here.
    QTRY_COMPARE_WITH_TIMEOUT(seen, signalsSeen + QStringList { QStringLiteral("changed") }, 30000);
    ::close(writeEnd);
}

void DeviceListTest::anItemWithoutEventSourceStillListsDevices()
{
    FakeTree tree;
    tree.add(QStringLiteral("video0"), QStringLiteral("Cam A"), capture);
    DeskhookPlugin item(tree.root(), tree.query(), nullptr);
    QSignalSpy changed(&item, &DeskhookPlugin::deviceChanged);
    item.getDevices();
    QCOMPARE(item.usbCapturingDevicesList(), QVariantList { device(QStringLiteral("Cam A"), 0) });
    // Gives anything still queued a chance to arrive before the absence of signals is checked.
    QCoreApplication::processEvents();
    QCOMPARE(changed.size(), 0);
}

void DeviceListTest::theUdevMonitorReturnsAtOnceWhenNoEventWaits()
{
    // It is read on the GUI thread: a read that waited for the next event would freeze the interface.
    const std::unique_ptr<UdevEventSource> monitor = UdevEventSource::open();
    // QSKIP leaves the function, so the null monitor is not used below.
    if (!monitor)
        QSKIP("udev cannot be reached here");
    QVERIFY(monitor->descriptor() >= 0);
    QVERIFY(monitor->takeActions().isEmpty());
}

QTEST_MAIN(DeviceListTest)

#include "tst_devicelist.moc"
