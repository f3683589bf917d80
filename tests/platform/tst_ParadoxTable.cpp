/*
 * Writes a small Paradox table with its memo file into a temporary directory and reads it back
 * through ParadoxTable. Field list and rows are shared by all the tests and matched by index, so a
 * value's place in a row must be its field's place in the list. One test compares each value; the
 * others first damage or remove something on disk and then open the table. They separate two
 * outcomes: a fault in the structure makes open() fail with a message naming the file, while a
 * long value that can't be fetched costs that field alone and is listed in problems() for the
 * record last read.
 */
#include "platform/ParadoxTable.h"
#include "support/ParadoxBytes.h"
#include "support/ParadoxWriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using T = ParadoxWriter::Type;
namespace PB = ParadoxBytes;

namespace {
// The order matters beyond this list: tests use fixed indexes such as 7 for Note and 10 for Photo,
// and the pointer test adds up the widths in front of Note. The list is static because callers
// keep a reference to it.
const QList<ParadoxWriter::Field>& everyType() {
    static const QList<ParadoxWriter::Field> fields{
        {"Name", T::Text, 20},  {"Born", T::Date},         {"Age", T::Short},
        {"Count", T::Long},     {"Price", T::Currency},    {"Weight", T::Number},
        {"Active", T::Logical}, {"Note", T::Memo, 20},     {"Styled", T::FmtMemo, 15},
        {"Data", T::Blob, 12},  {"Photo", T::Graphic, 10}, {"Object", T::Ole, 10},
        {"Opens", T::Time},     {"Stamp", T::Timestamp},   {"Num", T::AutoInc},
        {"Exact", T::Bcd},      {"Raw", T::Bytes, 6}};
    return fields;
}

// Makes a repeatable pattern for binary values: seed 1 gives 1, 8, 15 and so on, wrapped at 256.
// Different seeds keep the blobs of one record apart, so a value fetched from another field's
// place shows up as a mismatch.
QByteArray bytes(int size, int seed) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    return b;
}

// A customer note of 153 characters: 306 bytes in CP949, far beyond the record's 10.
QString longNote() {
    // The sentence has 23 characters with its trailing space; seven of them make 161, cut to 153.
    return QStringLiteral("털이 잘 엉키니 빗질을 자주 해 주세요. ").repeated(7).left(153);
}

// Three rows cover three cases: values too long for the record, a wholly blank record, and zeros
// with short values. Memo-like fields keep 10 bytes of their width for the pointer, so Data with
// width 12 has room for 2 bytes, which the third row's bytes(2, 4) just fills. The raw bytes are
// given with an explicit length, because they contain zeros at which a plain C string would end.
QList<QVariantList> everyTypeRows() {
    return {
        {QStringLiteral("바둑이"), QStringLiteral("2002-01-31"), -5, 123456, 15000.5, -3.25, true, longNote(),
         QStringLiteral("서식 있는 메모"), bytes(5000, 1), bytes(1032, 2), bytes(40, 3),
         QStringLiteral("09:30:15"), QStringLiteral("2004-02-29 13:45:00"), 7, 123.45,
         QByteArray("\x01\x02\x03\x00\x05\x06", 6)},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant()},
        // Zeros are values, not blanks; short memos and pictures stay in the record.
        {QStringLiteral("나비"), QStringLiteral("1999-12-31"), 0, 0, 0.0, 0.0, false, QStringLiteral("짧다"),
         QStringLiteral("a"), bytes(2, 4), QVariant(), QVariant(), QStringLiteral("00:00:01"),
         QStringLiteral("2024-05-17 00:00:00"), 9, -0.5, QByteArray("\xff\0\0\0\0\0", 6)},
    };
}

// PETS.DB with its memo file written as pets.mb: the reader must find it whatever the case.
QString writeEveryType(const QTemporaryDir& dir) {
    // QVERIFY can't be used in a function that returns a value, so a failed write is logged as a
    // warning and the path is returned all the same. The directory object must outlive that path,
    // since its destructor removes the files.
    const QString path = dir.filePath(QStringLiteral("PETS.DB"));
    QString error;
    if (!ParadoxWriter::write(path, everyType(), everyTypeRows(), &error, QStringLiteral("pets.mb")))
        qWarning("%s", qPrintable(error));
    return path;
}

QString memoPath(const QTemporaryDir& dir) {
    return dir.filePath(QStringLiteral("pets.mb"));
}
} // namespace

class TestParadoxTable : public QObject {
    Q_OBJECT

private slots:
    void everyTypeComesOverWithItsValue() {
        QTemporaryDir dir;
        const QString path = writeEveryType(dir);
        ParadoxTable table;
        QVERIFY2(table.open(path), qPrintable(table.errorText()));
        QCOMPARE(table.recordCount(), 3);
        QCOMPARE(table.fieldNames().size(), everyType().size());
        // The field is named Photo, so this lookup also shows that case is ignored.
        QCOMPARE(table.fieldIndex(QStringLiteral("PHOTO")), 10);
        QCOMPARE(table.textWidth(0), 20);
        const QList<QVariantList> rows = everyTypeRows();
        for (int recno = 0; recno < rows.size(); ++recno) {
            const QVariantList values = table.record(recno);
            QCOMPARE(values.size(), everyType().size());
            // The message takes problems().value(0), which yields a default entry for an empty
            // list where at(0) would assert.
            QVERIFY2(table.problems().isEmpty(), qPrintable(table.problems().value(0).text));
            for (int i = 0; i < values.size(); ++i) {
                const QVariant& expected = rows.at(recno).at(i);
                const QVariant& got = values.at(i);
                const QString where =
                    QStringLiteral("row %1 field %2").arg(recno).arg(everyType().at(i).name);
                // Blankness is compared before the value, because a blank converted to a number or
                // text would look like 0 or an empty string and could pass for a real value.
                QVERIFY2(got.isNull() == expected.isNull(), qPrintable(where));
                if (expected.isNull())
                    continue;
                // qFuzzyCompare measures relative to the smaller number, so next to 0.0 it allows
                // no deviation at all. Adding 1 to both sides moves the zeros of the third row to
                // 1, where the comparison works.
                if (expected.typeId() == QMetaType::Double)
                    QVERIFY2(qFuzzyCompare(got.toDouble() + 1, expected.toDouble() + 1), qPrintable(where));
                else if (expected.typeId() == QMetaType::QByteArray)
                    QVERIFY2(got.toByteArray() == expected.toByteArray(), qPrintable(where));
                else
                    QVERIFY2(got.toString() == expected.toString(),
                             qPrintable(where + QStringLiteral(": ") + got.toString()));
            }
        }
        // A blank Long is no number at all, not the format's smallest one.
        QVERIFY(table.record(1).at(3).isNull());
    }

    // Each row holds a function that damages a freshly written pair of files, the file the message
    // must name, and a part of the message that singles out the fault.
    void aDamagedFileIsRefusedNamingItsFault_data() {
        QTest::addColumn<std::function<bool(const QTemporaryDir&)>>("damage");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fault");
        using Damage = std::function<bool(const QTemporaryDir&)>;
        auto table = [](int at, quint32 value, int width) -> Damage {
            // Captures by value, since the returned function runs in the test itself, long after
            // the parameters of this helper are gone.
            return [=](const QTemporaryDir& dir) {
                return PB::patch(dir.filePath(QStringLiteral("PETS.DB")), at, value, width);
            };
        };
        auto memo = [](int at, quint32 value, int width) -> Damage {
            return [=](const QTemporaryDir& dir) { return PB::patch(memoPath(dir), at, value, width); };
        };
        QTest::newRow("65,535 fields") << table(PB::FieldCount, 0xFFFF, 2) << "PETS.DB"
                                       << "필드 수가 잘못되었습니다 (65535개, 1~255개여야 합니다).";
        // 255 is within the allowed count, so this gets past the count check. The reader then
        // takes bytes behind the 17 real descriptions for fields and must stop at one that makes
        // no sense; which one is left open.
        QTest::newRow("255 fields") << table(PB::FieldCount, 255, 2) << "PETS.DB"
                                    << "번째 필드의 종류(";
        QTest::newRow("no fields") << table(PB::FieldCount, 0, 2) << "PETS.DB"
                                   << "필드 수가 잘못되었습니다 (0개";
        // A description is two bytes, type and then length, so +2 is the type of the second field,
        // the Date of length 4, and 0x30 is the 48 in the message. In the next row +1 is the
        // length of the first field.
        QTest::newRow("unknown type") << table(PB::FieldInfo + 2, 0x30, 1) << "PETS.DB"
                                      << "2번째 필드의 종류(48)나 길이(4)가 잘못되었습니다.";
        QTest::newRow("field of length 0") << table(PB::FieldInfo + 1, 0, 1) << "PETS.DB"
                                           << "1번째 필드의 종류(1)나 길이(0)가 잘못되었습니다.";
        // The count must be read as unsigned: as a signed 32-bit number it would be -1, and the
        // message would not show 4294967295.
        QTest::newRow("4,294,967,295 records") << table(PB::RecordCount, 0xFFFFFFFF, 4) << "PETS.DB"
                                               << "레코드 수가 잘못되었습니다 (4294967295).";
        QTest::newRow("more records than the file holds") << table(PB::RecordCount, 1000000, 4) << "PETS.DB"
                                                          << "파일 길이";
        QTest::newRow("fewer records than promised")
            << table(PB::RecordCount, 4, 4) << "PETS.DB"
            << "머리말은 레코드 4개라는데 자료 블록에는 3개뿐입니다.";
        QTest::newRow("header past the end") << table(PB::HeaderSize, 0xF800, 2) << "PETS.DB"
                                             << "머리말 크기가 잘못되었습니다";
        // The widths in everyType() add up to 153 bytes a record, so a header that says 100
        // contradicts its own field list.
        QTest::newRow("record size lies") << table(PB::RecordSize, 100, 2) << "PETS.DB"
                                          << "필드 길이의 합";
        // The first two bytes of a data block link to the next block. Block 1 made to point at
        // itself would keep a reader going round for ever unless it remembers the blocks it has
        // visited.
        QTest::newRow("block chain loops") << table(PB::DataStart, 1, 2) << "PETS.DB"
                                           << "자료 블록 1이 두 번 이어집니다.";
        QTest::newRow("block outside the file") << table(PB::FirstBlock, 500, 2) << "PETS.DB"
                                                << "자료 블록 500이 파일 밖을 가리킵니다.";
        QTest::newRow("block of too many records") << table(PB::DataStart + 4, 0x7FFF, 2) << "PETS.DB"
                                                   << "자료 블록 1의 레코드 수가 잘못되었습니다.";
        QTest::newRow("encrypted") << table(0x5C, 0x1234, 4) << "PETS.DB"
                                   << "암호가 걸린 표";
        QTest::newRow("encrypted, older place") << table(0x25, 0xA8, 1) << "PETS.DB"
                                                << "암호가 걸린 표";
        // The explicit Damage is needed because a test row's value must have exactly the column's
        // type, and a bare lambda has its own.
        QTest::newRow("cut short") << Damage([](const QTemporaryDir& dir) {
            const QString path = dir.filePath(QStringLiteral("PETS.DB"));
            return PB::write(path, PB::read(path).left(0x40));
        }) << "PETS.DB"
                                   << "파일이 너무 짧아";
        QTest::newRow("memo file cut") << Damage([](const QTemporaryDir& dir) {
            return PB::write(memoPath(dir), PB::read(memoPath(dir)).left(5000));
        }) << "pets.mb"
                                       << "메모 파일의 블록 ";
        QTest::newRow("memo header block") << memo(0, 2, 1) << "pets.mb"
                                           << "첫 블록이 머리말이 아닙니다.";
        // A memo block starts with one byte for its kind, followed by its length counted in
        // blocks, which the next row sets to 200.
        QTest::newRow("memo block of unknown kind") << memo(PB::MemoBlock, 9, 1) << "pets.mb"
                                                    << "블록 1의 종류(9)를 알 수 없습니다.";
        QTest::newRow("memo block run past the end") << memo(PB::MemoBlock + 1, 200, 2) << "pets.mb"
                                                     << "블록 1의 길이(200블록)가 파일과 맞지 않습니다.";
    }
    void aDamagedFileIsRefusedNamingItsFault() {
        QFETCH(std::function<bool(const QTemporaryDir&)>, damage);
        QFETCH(QString, file);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString path = writeEveryType(dir);
        // Makes sure the damage was really done, so that an unharmed file is not mistaken for one
        // the reader failed to refuse.
        QVERIFY(damage(dir));
        ParadoxTable table;
        QVERIFY(!table.open(path));
        QVERIFY2(table.errorText().startsWith(file + QStringLiteral(" 파일을 읽을 수 없습니다: ")),
                 qPrintable(table.errorText()));
        QVERIFY2(table.errorText().contains(fault), qPrintable(table.errorText()));
        // A refused table must behave as an empty one: nothing read before the fault was found may
        // remain visible.
        QCOMPARE(table.recordCount(), 0);
        QVERIFY(table.record(0).isEmpty());
    }

    void aMemoPointerLeadingNowhereIsReportedForItsFieldAlone() {
        QTemporaryDir dir;
        const QString path = writeEveryType(dir);
        // The Note field of the first record: its pointer starts 10 bytes before the field's end.
        int noteEnd = 0;
        // Adds up the stored widths up to and including Note: 20 + 4 + 2 + 4 + 8 + 8 + 1 + 20 =
        // 67. Types with a fixed size carry no usable width in the list, so their sizes are
        // spelled out here and must agree with the writer's.
        for (const ParadoxWriter::Field& f : everyType()) {
            noteEnd += f.type == T::Date || f.type == T::Long || f.type == T::Time || f.type == T::AutoInc ? 4
                       : f.type == T::Short                                                                ? 2
                       : f.type == T::Currency || f.type == T::Number || f.type == T::Timestamp            ? 8
                       : f.type == T::Logical                                                              ? 1
                       : f.type == T::Bcd ? 17
                                          : f.width;
            if (f.name == QLatin1String("Note"))
                break;
        }
        // Records begin after the block's 6-byte header, so the first record's pointer lies 6 + 67
        // - 10 = 63 bytes into the data.
        QVERIFY(PB::patch(path, PB::DataStart + 6 + noteEnd - 10, 0x7000FF, 4));
        ParadoxTable table;
        // Opening succeeds even so: the pointer is first followed when its record is read, and
        // then it blanks just this field. The checks below make sure the fields before and after
        // it still come through.
        QVERIFY2(table.open(path), qPrintable(table.errorText()));
        const QVariantList values = table.record(0);
        QCOMPARE(values.size(), everyType().size());
        QVERIFY(values.at(7).isNull());
        QCOMPARE(table.problems().size(), 1);
        QCOMPARE(table.problems().at(0).field, 7);
        QVERIFY2(table.problems().at(0).text.startsWith(QStringLiteral("Note: 메모 파일에서 가리키는 곳")),
                 qPrintable(table.problems().at(0).text));
        QCOMPARE(values.at(0).toString(), QStringLiteral("바둑이"));
        QCOMPARE(values.at(10).toByteArray(), bytes(1032, 2));
        // The next record reads cleanly again.
        table.record(2);
        QVERIFY(table.problems().isEmpty());
    }

    void withoutItsMemoFileTheLongValuesAreReported() {
        QTemporaryDir dir;
        const QString path = writeEveryType(dir);
        QVERIFY(QFile::remove(memoPath(dir)));
        ParadoxTable table;
        // A memo file that is absent does not stop the table from opening, unlike one that is
        // present but damaged.
        QVERIFY2(table.open(path), qPrintable(table.errorText()));
        const QVariantList values = table.record(0);
        QStringList fields;
        for (const ParadoxTable::Problem& p : table.problems()) {
            QVERIFY(values.at(p.field).isNull());
            QVERIFY2(p.text.endsWith(QStringLiteral("메모 파일(.MB)이 없습니다")), qPrintable(p.text));
            fields << table.fieldNames().at(p.field);
        }
        // These are the five memo-like fields, in field order. All of them are reported because
        // each of the first record's values is too long for the space beside its pointer.
        QCOMPARE(fields, QStringList({"Note", "Styled", "Data", "Photo", "Object"}));
        // What the record holds itself still comes.
        QCOMPARE(table.record(2).at(7).toString(), QStringLiteral("짧다"));
        QVERIFY(table.problems().isEmpty());
    }
};

// Nothing is drawn here, so the test runs without a GUI application and needs no display.
QTEST_GUILESS_MAIN(TestParadoxTable)
#include "tst_ParadoxTable.moc"
