/*
 * Feeds Paradox files written on the spot to the postal code import and checks what is left in the
 * Zipcode table. Each test first puts in 200 old codes. A sound file must replace them all, while
 * a bad one must return -1, name its fault and leave all 200. The bad files are built by functions
 * held in the data rows, which run only once the test has a folder to write in.
 */
#include "maintenance/ZipcodeImport.h"
#include "support/DatabaseFixture.h"
#include "support/ParadoxBytes.h"
#include "support/ParadoxWriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using T = ParadoxWriter::Type;
namespace PB = ParadoxBytes;

namespace {
// The values in each row below follow this order, and the number is the field's width.
const QList<ParadoxWriter::Field> postalFields{
    {"Zipcode", T::Text, 7}, {"Sido", T::Text, 4}, {"Gugun", T::Text, 15}, {"Dong", T::Text, 25}};

// Row i has the code 600000 + i and the name 우i동, so three rows end with 600002 and 우2동.
QList<QVariantList> postalRows(int count) {
    QList<QVariantList> rows;
    for (int i = 0; i < count; ++i)
        rows << QVariantList{QString::number(600000 + i), QStringLiteral("부산"), QStringLiteral("해운대구"),
                             QStringLiteral("우%1동").arg(i)};
    return rows;
}

// The directory the shop had before the download: 200 postal codes.
void twoHundredCodes() {
    // The codes run from 100000 to 100199 and each name starts with 옛, which no imported name
    // does, so old and new rows can be told apart.
    for (int i = 0; i < 200; ++i)
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Zipcode (Zipcode, Dong) VALUES (?, ?)"),
                             {QString::number(100000 + i), QStringLiteral("옛%1동").arg(i)});
}
} // namespace

// The postal table the download brings goes through the checked Paradox reader: a file that brings no
// rows, fewer rows than it promises, or rows without a postal code leaves the directory as it was.
class TestZipcodeImport : public QObject {
    Q_OBJECT

private slots:
    void aSoundFileReplacesTheDirectory() {
        DatabaseFixture db;
        twoHundredCodes();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Zipcode.DB"));
        QVERIFY(ParadoxWriter::write(file, postalFields, postalRows(3)));
        QString error;
        QCOMPARE(ZipcodeImport::run(file, &error), 3);
        // Exactly the three new rows: the import replaces the old codes rather than adding to
        // them.
        QCOMPARE(DatabaseFixture::column(
                     QStringLiteral("SELECT Zipcode || ' ' || Dong FROM Zipcode ORDER BY Zipcode")),
                 QStringList({"600000 우0동", "600001 우1동", "600002 우2동"}));
    }

    void aFileThatBringsNoneLeavesTheDirectory_data() {
        QTest::addColumn<std::function<bool(const QString&)>>("make");
        QTest::addColumn<QString>("fault");
        using Make = std::function<bool(const QString&)>;
        // Writes five sound rows, then overwrites a number of the given width at the given offset.
        // The && stops the patch if writing failed, and the values are captured by copy because
        // the function runs after this one has returned.
        auto patched = [](int at, quint32 value, int width) -> Make {
            return [=](const QString& file) {
                return ParadoxWriter::write(file, postalFields, postalRows(5)) &&
                       PB::patch(file, at, value, width);
            };
        };
        QTest::newRow("4,294,967,295 records")
            << patched(PB::RecordCount, 0xFFFFFFFF, 4)
            << "Zipcode.DB 파일을 읽을 수 없습니다: 레코드 수가 잘못되었습니다 (4294967295).";
        // The header now promises 9 records while the blocks hold the 5 written, and the message
        // must give both numbers.
        QTest::newRow("fewer records than promised")
            << patched(PB::RecordCount, 9, 4)
            << "Zipcode.DB 파일을 읽을 수 없습니다: 머리말은 레코드 9개라는데 자료 블록에는 5개뿐입니다.";
        QTest::newRow("65,535 fields")
            << patched(PB::FieldCount, 0xFFFF, 2)
            << "Zipcode.DB 파일을 읽을 수 없습니다: 필드 수가 잘못되었습니다 (65535개, 1~255개여야 합니다).";
        QTest::newRow("no rows") << Make([](const QString& file) {
            return ParadoxWriter::write(file, postalFields, QList<QVariantList>());
        }) << "Zipcode.DB 파일에 우편번호가 한 건도 없습니다.";
        QTest::newRow("no postal code field") << Make([](const QString& file) {
            // mid(1) drops the Zipcode field, so the row has just the three values left for Sido,
            // Gugun and Dong.
            return ParadoxWriter::write(file, postalFields.mid(1),
                                        {{QStringLiteral("부산"), QString(), QStringLiteral("우동")}});
        }) << "Zipcode.DB 파일에 우편번호(Zipcode)나 동(Dong) 필드가 없습니다.";
        QTest::newRow("a row without a postal code") << Make([](const QString& file) {
            QList<QVariantList> rows = postalRows(4);
            // Index 2 is the third row, and the message counts from 1. The two good rows before it
            // must not be kept either.
            rows[2][0] = QVariant();
            return ParadoxWriter::write(file, postalFields, rows);
        }) << "Zipcode.DB 파일의 3번째 행에 우편번호가 없습니다.";
    }
    void aFileThatBringsNoneLeavesTheDirectory() {
        QFETCH(std::function<bool(const QString&)>, make);
        QFETCH(QString, fault);
        DatabaseFixture db;
        twoHundredCodes();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Zipcode.DB"));
        // The file has to be made without trouble, or the error below would say nothing about the
        // import.
        QVERIFY(make(file));
        QString error;
        // -1 sets a failure apart from a count of imported rows.
        QCOMPARE(ZipcodeImport::run(file, &error), -1);
        QCOMPARE(error, fault);
        // This count shows that no old row was lost; the total after it shows that no new one was
        // added.
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Zipcode WHERE Dong LIKE '옛%'"))
                     .toInt(),
                 200);
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Zipcode")).toInt(), 200);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestZipcodeImport)
#include "tst_ZipcodeImport.moc"
