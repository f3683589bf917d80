/*
 * Deflates generated files in blocks and checks the joined result with two independent readers:
 * zlib's own inflate on the raw stream, and the unzip program on a whole archive. The sizes sit
 * around multiples of ParallelDeflate::BlockBytes, because the joins are where such a stream would
 * break. sample() makes the input and inflateRaw() undoes the packing, so a comparison with the
 * original bytes settles each case.
 */
#include "platform/ParallelDeflate.h"
#include "platform/ZipArchive.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <zlib.h>

// Blocks deflated side by side must join into one deflate stream that any inflater reads whole.
class TestParallelDeflate : public QObject {
    Q_OBJECT
private:
    // Text with repeats reaching back across block edges, and a stretch of noise.
    static QByteArray sample(qint64 size) {
        // Seeded with the size, so the same size always gives the same bytes and a failure can be
        // repeated. About one turn in 200 adds 100 bytes of noise; the others add a line of text.
        // The last turn may overshoot, hence the final truncate.
        QByteArray bytes;
        bytes.reserve(size);
        QRandomGenerator random(size);
        while (bytes.size() < size) {
            if (random.bounded(200) == 0)
                for (int i = 0; i < 100; ++i)
                    bytes.append(char(random.bounded(256)));
            else
                bytes.append(QByteArray("고객 ") + QByteArray::number(random.bounded(5000)) +
                             " 사료 15000\n");
        }
        bytes.truncate(size);
        return bytes;
    }
    static QByteArray inflateRaw(const QByteArray& packed, bool* complete) {
        z_stream z{};
        // Negative window bits tell zlib to expect bare deflate data, without the zlib header and
        // checksum, which is the form a zip entry holds.
        inflateInit2(&z, -MAX_WBITS);
        QByteArray out;
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
        z.avail_in = uInt(packed.size());
        int rc = Z_OK;
        // Runs until the stream ends or zlib reports an error. A stream cut short also ends the
        // loop, because inflate() returns Z_BUF_ERROR once it can make no progress.
        while (rc == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = uInt(buffer.size());
            rc = inflate(&z, Z_NO_FLUSH);
            out.append(buffer.constData(), buffer.size() - z.avail_out);
        }
        *complete = rc == Z_STREAM_END && z.avail_in == 0;
        inflateEnd(&z);
        return out;
    }

private slots:
    void joinedBlocksInflateToTheFile_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("level");
        const qint64 block = ParallelDeflate::BlockBytes;
        // Even an empty file has to give a stream with a proper end, as inflateRaw() reports
        // completeness only on Z_STREAM_END.
        QTest::newRow("empty") << qint64(0) << 1;
        QTest::newRow("one byte") << qint64(1) << 1;
        QTest::newRow("one block less a byte") << block - 1 << 6;
        // An exact multiple is a case of its own: there is no partial block left over to carry the
        // end of the stream.
        QTest::newRow("one block") << block << 1;
        QTest::newRow("three blocks and a byte") << 3 * block + 1 << 1;
        QTest::newRow("five blocks, default level") << 5 * block - 7 << 0;
    }
    void joinedBlocksInflateToTheFile() {
        QFETCH(qint64, size);
        QFETCH(int, level);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("source"));
        const QByteArray bytes = sample(size);
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // Starts at -1 so that the empty file, too, must report progress at least once, with 0.
        qint64 lastDone = -1;
        const ParallelDeflate::Result r =
            ParallelDeflate::run(source, dir.filePath(QStringLiteral("packed")), level,
                                 [&](qint64 done, qint64) { lastDone = done; });
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.size, size);
        QCOMPARE(lastDone, size);
        // The checksum covers the unpacked bytes, so one built from separate blocks must equal one
        // taken over the whole file in a single pass.
        QCOMPARE(r.crc,
                 quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()))));
        QFile packed(dir.filePath(QStringLiteral("packed")));
        QVERIFY(packed.open(QIODevice::ReadOnly));
        const QByteArray stream = packed.readAll();
        QCOMPARE(qint64(stream.size()), r.packedSize);
        bool complete = false;
        QCOMPARE(inflateRaw(stream, &complete), bytes);
        // Completeness also requires that no input is left, which catches a block in the middle
        // wrongly marked as the last: the data behind it would stay unread.
        QVERIFY(complete);
        // The tiny cases are left out, as a byte or less cannot shrink to half its size.
        if (size > 1000)
            QVERIFY(r.packedSize < size / 2);
    }

    // A file large enough to go through the blocks lands in a zip that Info-ZIP's own unzip tests and
    // unpacks to the same bytes, and that the archive's read-back accepts.
    void aLargeFileMakesAStandardZip() {
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty())
            QSKIP("unzip is not installed");
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("big.db"));
        // Two full blocks and a remainder, so the entry contains two joins.
        const QByteArray bytes = sample(2 * ParallelDeflate::BlockBytes + 12345);
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const QString archive = dir.filePath(QStringLiteral("a.zip"));
        const QList<ZipArchive::Entry> entries{{QStringLiteral("nuvik.db"), source}};
        QString error;
        QVERIFY2(ZipArchive::write(archive, entries, {}, &error, ZipArchive::FastestLevel),
                 qPrintable(error));
        QVERIFY2(ZipArchive::matches(archive, entries, {}, &error), qPrintable(error));
        QProcess test;
        test.start(unzip, {QStringLiteral("-tq"), archive});
        QVERIFY(test.waitForFinished(60000));
        QCOMPARE(test.exitCode(), 0);
        QProcess out;
        // With -p unzip writes just the entry's content to standard output, which can then be
        // compared byte for byte.
        out.start(unzip, {QStringLiteral("-p"), archive, QStringLiteral("nuvik.db")});
        QVERIFY(out.waitForFinished(60000));
        QCOMPARE(out.readAllStandardOutput(), bytes);

        // The file changed after the archive was made: the read-back says which entry differs.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Flips one bit in the second block and keeps the length, so a comparison of sizes alone
        // would not notice the change.
        QByteArray changed = bytes;
        changed[qsizetype(ParallelDeflate::BlockBytes + 5)] =
            char(changed[qsizetype(ParallelDeflate::BlockBytes + 5)] ^ 1);
        f.write(changed);
        f.close();
        QVERIFY(!ZipArchive::matches(archive, entries, {}, &error));
        QVERIFY2(error.startsWith(QStringLiteral("nuvik.db: ")), qPrintable(error));
    }
};

QTEST_MAIN(TestParallelDeflate)
#include "tst_ParallelDeflate.moc"
