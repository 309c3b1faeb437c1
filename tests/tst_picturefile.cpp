// Pictures from outside as the program reads them: upright whatever their
// EXIF orientation, 61-megapixel photos read, headers that claim billions of
// pixels and files that are no regular files refused at once, and names that
// are not UTF-8 found byte for byte.
#include "base/nl.h"
#include "base/picturefile.h"

#include "mediacorpus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class tst_PictureFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyOrientationReadsAsImageMagickShowsIt_data();
    void everyOrientationReadsAsImageMagickShowsIt();
    void aReducedReadIsUprightToo();
    void a61MegapixelPhotoIsRead();
    void aHeaderClaimingTooManyPixelsIsRefusedUnread();
    void specialFilesAreRefusedAtOnce_data();
    void specialFilesAreRefusedAtOnce();
    void sixteenBitPicturesKeepTheirDepth();
    void theContentDecidesTheFormat();
    void aCopyKeepsTheBytes();
    void fileNamesComeBackByteForByte_data();
    void fileNamesComeBackByteForByte();
    void aLatin1NamedPhotoIsFound();

private:
    QString photo(const QString &name) const { return m_dir.filePath(QStringLiteral("photos/") + name); }

    QTemporaryDir m_dir;
};

void tst_PictureFile::initTestCase()
{
    const QStringList missing = mediacorpus::missingTools({ "convert", "ffmpeg", "mkfifo" });
    if (!missing.isEmpty())
        QSKIP(qPrintable("missing: " + missing.join(' ')));
    QVERIFY(m_dir.isValid());
    const QString failure = mediacorpus::make(m_dir.path(), { "photos" });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void tst_PictureFile::cleanupTestCase()
{
    mediacorpus::removeLatin1Photo(m_dir.path());
}

void tst_PictureFile::everyOrientationReadsAsImageMagickShowsIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("upright");
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("JPEG orientation %d", n) << QStringLiteral("orient%1.jpg").arg(n) << (n == 1);
    QTest::newRow("16-bit TIFF orientation 6") << "deep16-6.tif" << false;
    QTest::newRow("lossless WebP") << "lossless.webp" << true;
}

void tst_PictureFile::everyOrientationReadsAsImageMagickShowsIt()
{
    QFETCH(QString, name);
    QFETCH(bool, upright);
    const QImage expected = mediacorpus::imageMagickPicture(photo(name));
    QVERIFY(!expected.isNull());
    PictureFile file(photo(name));
    QCOMPARE(file.status(), PictureFile::Readable);
    QCOMPARE(file.upright(), upright);
    QCOMPARE(file.size(), expected.size());
    const QImage picture = file.read();
    const double difference = mediacorpus::meanDifference(picture, expected);
    QVERIFY2(difference >= 0 && difference < 1.0, qPrintable(QString::number(difference)));
}

void tst_PictureFile::aReducedReadIsUprightToo()
{
    const QImage expected = mediacorpus::imageMagickPicture(photo("orient6.jpg"), QSize(48, 32));
    PictureFile file(photo("orient6.jpg"));
    QCOMPARE(file.storedSize(), QSize(64, 96));
    QCOMPARE(file.size(), QSize(96, 64));
    const QImage picture = file.read(QSize(48, 32));
    QCOMPARE(picture.size(), QSize(48, 32));
    const double difference = mediacorpus::meanDifference(picture, expected);
    QVERIFY2(difference >= 0 && difference < 6.0, qPrintable(QString::number(difference)));
}

void tst_PictureFile::a61MegapixelPhotoIsRead()
{
    PictureFile file(photo("big.jpg"));
    QCOMPARE(file.status(), PictureFile::Readable);
    QCOMPARE(file.size(), QSize(9504, 6336));
    const QImage eighth = PictureFile(photo("big.jpg")).read(QSize(1188, 792));
    QCOMPARE(eighth.size(), QSize(1188, 792));
    const QImage picture = file.read();
    QCOMPARE(picture.size(), QSize(9504, 6336));
    // The full picture, brought down to the size of the reduced decode.
    const double difference = mediacorpus::meanDifference(
        picture.scaled(eighth.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), eighth);
    QVERIFY2(difference >= 0 && difference < 2.0, qPrintable(QString::number(difference)));
}

void tst_PictureFile::aHeaderClaimingTooManyPixelsIsRefusedUnread()
{
    PictureFile file(photo("bomb.jpg"));
    QCOMPARE(file.status(), PictureFile::TooLarge);
    QCOMPARE(file.size(), QSize(60000, 60000));
    QVERIFY(file.read().isNull());
    QCOMPARE(file.status(), PictureFile::TooLarge);
}

void tst_PictureFile::specialFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("FIFO") << photo("fifo.jpg");
    QTest::newRow("character device") << "/dev/zero";
    QTest::newRow("folder") << m_dir.path();
}

void tst_PictureFile::specialFilesAreRefusedAtOnce()
{
    QFETCH(QString, path);
    // Opened, a FIFO without a writer would keep the test here for ever.
    QElapsedTimer clock;
    clock.start();
    PictureFile file(path);
    QCOMPARE(file.status(), PictureFile::NotRegular);
    QVERIFY(file.read().isNull());
    QVERIFY(!PictureFile::isRegularFile(path));
    QFile opened;
    PictureFile::Status status = PictureFile::Readable;
    QVERIFY(!PictureFile::openRegular(path, opened, &status));
    QCOMPARE(status, PictureFile::NotRegular);
    QVERIFY(!opened.isOpen());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

void tst_PictureFile::sixteenBitPicturesKeepTheirDepth()
{
    for (const char *name : { "deep16.png", "deep16.tif", "deep16-6.tif" }) {
        const QImage picture = PictureFile(photo(name)).read();
        QVERIFY2(picture.depth() == 64, name);
    }
}

void tst_PictureFile::theContentDecidesTheFormat()
{
    // A PNG saved under the suffix of a JPEG.
    const QString path = m_dir.filePath("png-named.jpg");
    QVERIFY(QFile::copy(photo("deep16.png"), path));
    PictureFile file(path);
    QCOMPARE(file.format(), QByteArray("png"));
    QCOMPARE(file.read().size(), QSize(96, 64));
}

void tst_PictureFile::aCopyKeepsTheBytes()
{
    const QString target = m_dir.filePath("copy.webp");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older file in the way");
    old.close();
    PictureFile file(photo("lossless.webp"));
    QVERIFY(!file.read().isNull());
    QVERIFY(file.copyTo(target));
    QFile source(photo("lossless.webp"));
    QFile copy(target);
    QVERIFY(source.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), source.readAll());
    QCOMPARE(QDir(m_dir.path()).entryList({ "copy.webp.part*" }), QStringList());
}

void tst_PictureFile::fileNamesComeBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII") << QByteArray("/tmp/frame 01.jpg") << true;
    QTest::newRow("UTF-8") << QByteArray("/tmp/caf\xc3\xa9/\xd0\xba\xd0\xb0\xd0\xb4\xd1\x80.jpg") << true;
    QTest::newRow("Latin-1") << QByteArray("/tmp/caf\xe9.jpg") << false;
    QTest::newRow("Latin-1 before UTF-8") << QByteArray("/tmp/\xe9\xc3\xa9.jpg") << false;
    QTest::newRow("cut UTF-8 sequence") << QByteArray("/tmp/\xe2\x82.jpg") << false;
    QTest::newRow("encoded surrogate") << QByteArray("/tmp/\xed\xb3\xa9.jpg") << false;
    QTest::newRow("overlong slash") << QByteArray("/tmp/\xc0\xaf.jpg") << false;
}

void tst_PictureFile::fileNamesComeBackByteForByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    const QString name = Nl::decodeFileName(bytes);
    QCOMPARE(Nl::encodeFileName(name), bytes);
    QCOMPARE(Nl::localChars(name), bytes);
    if (utf8)
        QCOMPARE(name, QFile::decodeName(bytes));
    else
        QVERIFY(name != QFile::decodeName(bytes));
    // Every separator stays one.
    QCOMPARE(name.count(QLatin1Char('/')), bytes.count('/'));
}

void tst_PictureFile::aLatin1NamedPhotoIsFound()
{
    const QString name = Nl::decodeFileName(QFile::encodeName(m_dir.path()) + "/photos/caf\xe9.jpg");
    QVERIFY(PictureFile::isRegularFile(name));
    PictureFile file(name);
    QCOMPARE(file.status(), PictureFile::Readable);
    const double difference
        = mediacorpus::meanDifference(file.read(), mediacorpus::imageMagickPicture(photo("orient1.jpg")));
    QVERIFY2(difference >= 0 && difference < 1.0, qPrintable(QString::number(difference)));
}

QTEST_GUILESS_MAIN(tst_PictureFile)
#include "tst_picturefile.moc"
