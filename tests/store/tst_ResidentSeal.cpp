// Resident registration numbers are kept sealed: the row holds the mask, the seal and a keyed hash, never
// the number; the dump holds no number; an older shop's numbers (and layout) are sealed at start; the
// master alone sees one whole, each showing recorded; a shop sealed with another computer's key asks for
// the recovery text and refuses a wrong one.
#include "platform/Prompter.h"
#include "store/ChangeRecord.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/ResidentKey.h"
#include "store/ResidentKeyCheck.h"
#include "store/ResidentNumber.h"
#include "store/ResidentSeal.h"
#include "store/SqlDialect.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "store/TableDump.h"
#include "support/DatabaseFixture.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
const QString Number = QStringLiteral("900101-1234568");
const QString Masked = QStringLiteral("900101-1******");
const QByteArray Tail = "1234568"; // the part the mask hides

QString stored(const char* field, const QString& gono = QStringLiteral("00001")) {
    return DatabaseFixture::scalar(
               QStringLiteral("SELECT %1 FROM Gomast WHERE Gono = ?").arg(QLatin1String(field)), {gono})
        .toString();
}

void postCustomer(TTable& gomast, const QString& gono, const QString& juno) {
    gomast.Append();
    gomast[QStringLiteral("Gono")].SetAsString(gono);
    gomast[QStringLiteral("Name")].SetAsString(QStringLiteral("홍길동"));
    gomast[QStringLiteral("Juno")].SetAsString(juno);
    gomast.Post();
}

// Every byte of the data folder (the database and its journals; nothing on a server).
QByteArray folderBytes() {
    QByteArray all;
    if (!Database::isPostgres()) {
        const QDir dir = QFileInfo(Database::filePath()).dir();
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
    }
    return all;
}

// The folder's bytes and the dump a server's backup holds.
QByteArray everythingStored(const QString& dumpPath) {
    TableDump::write(dumpPath, QStringLiteral("test"));
    QFile dump(dumpPath);
    return folderBytes() + (dump.open(QIODevice::ReadOnly) ? dump.readAll() : QByteArray());
}

qint64 recordedShowings() {
    return DatabaseFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM ChangeLog WHERE Kind = ?"),
                                   {QStringLiteral("주민번호 보기")})
        .toLongLong();
}
} // namespace

class TestResidentSeal : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResidentSeal::allowWhole(false); }

    void aPostedNumberIsStoredSealed() {
        DatabaseFixture shop;
        TTable gomast(QStringLiteral("Gomast"));
        gomast.Open();
        postCustomer(gomast, QStringLiteral("00001"), Number);
        QCOMPARE(stored("Juno"), Masked);
        QCOMPARE(gomast[QStringLiteral("Juno")].AsString(), Masked); // the row read back
        QCOMPARE(ResidentNumber::opened(stored("JunoSeal"), ResidentKey::key()).value_or(QString()), Number);
        QCOMPARE(stored("JunoHash"), ResidentNumber::searchHash(Number, ResidentKey::key()));
        const QByteArray all = everythingStored(shop.home.filePath(QStringLiteral("shop.dump")));
        QVERIFY(all.contains(Masked.toLatin1()));
        QVERIFY(!all.contains(Tail));
        QVERIFY(!all.contains(ResidentKey::key().toHex()));
        QVERIFY(!all.contains(ResidentKey::key()));
    }

    void editingKeepsTheSealAndEmptyingDropsIt() {
        DatabaseFixture shop;
        TTable gomast(QStringLiteral("Gomast"));
        gomast.Open();
        postCustomer(gomast, QStringLiteral("00001"), Number);
        const QString seal = stored("JunoSeal");
        gomast.Edit();
        gomast[QStringLiteral("Name")].SetAsString(QStringLiteral("홍길순"));
        gomast.Post();
        QCOMPARE(stored("JunoSeal"), seal);
        QCOMPARE(stored("Juno"), Masked);
        // Text pasted into the mask is no number: the row keeps its number and mask.
        gomast.Edit();
        gomast[QStringLiteral("Juno")].SetAsString(QStringLiteral("9001017-1*****"));
        gomast.Post();
        QCOMPARE(stored("Juno"), Masked);
        QCOMPARE(stored("JunoSeal"), seal);
        // Another number typed over the mask replaces it.
        const QString other = QStringLiteral("010203-4123456");
        gomast.Edit();
        gomast[QStringLiteral("Juno")].SetAsString(other);
        gomast.Post();
        QCOMPARE(stored("Juno"), QStringLiteral("010203-4******"));
        QCOMPARE(ResidentNumber::opened(stored("JunoSeal"), ResidentKey::key()).value_or(QString()), other);
        gomast.Edit();
        gomast[QStringLiteral("Juno")].SetAsString(QString());
        gomast.Post();
        QCOMPARE(stored("Juno"), QString());
        QCOMPARE(stored("JunoSeal"), QString());
        QCOMPARE(stored("JunoHash"), QString());
    }

    // A shop an older program kept: no seal columns, numbers stored whole. The start adds the columns and
    // seals the numbers; none is left in the data folder or the dump.
    void anOlderShopsNumbersAreSealedAtStart() {
        DatabaseFixture shop;
        if (Database::isPostgres()) {
            DatabaseFixture::sql(
                QStringLiteral("ALTER TABLE Gomast DROP COLUMN JunoSeal, DROP COLUMN JunoHash"));
        } else {
            DatabaseFixture::sql(QStringLiteral("DROP INDEX Gomast_IJUNOHASH"));
            DatabaseFixture::sql(QStringLiteral("ALTER TABLE Gomast DROP COLUMN JunoHash"));
            DatabaseFixture::sql(QStringLiteral("ALTER TABLE Gomast DROP COLUMN JunoSeal"));
        }
        const QStringList gonos{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")};
        const QStringList numbers{Number, QStringLiteral("850315-2123450"), QString()};
        for (int i = 0; i < gonos.size(); ++i)
            DatabaseFixture::sql(
                QStringLiteral("INSERT INTO Gomast (Gono, Name, Juno) VALUES (?, '고객', ?)"),
                {gonos.at(i), numbers.at(i)});
        if (!Database::isPostgres())
            QVERIFY(folderBytes().contains(Tail)); // what the older program left on the disk
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
        QVERIFY(ResidentKeyCheck::atStart());
        QCOMPARE(stored("Juno", gonos.at(0)), Masked);
        QCOMPARE(stored("Juno", gonos.at(1)), QStringLiteral("850315-2******"));
        QCOMPARE(stored("Juno", gonos.at(2)), QString());
        QCOMPARE(stored("JunoSeal", gonos.at(2)), QString());
        for (int i = 0; i < 2; ++i)
            QCOMPARE(ResidentNumber::opened(stored("JunoSeal", gonos.at(i)), ResidentKey::key())
                         .value_or(QString()),
                     numbers.at(i));
        const QByteArray all = everythingStored(shop.home.filePath(QStringLiteral("shop.dump")));
        QVERIFY(!all.contains(Tail));
        QVERIFY(!all.contains("2123450"));
        // The next start finds nothing more to seal.
        QCOMPARE(ResidentSeal::sealStoredRows(), 0);
        QCOMPARE(ResidentSeal::customersWithNumber(QStringLiteral("8503152123450")),
                 QStringList{gonos.at(1)});
    }

    void theNumberFindsItsCustomer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("with hyphen") << Number << QStringList{"00002"};
        QTest::newRow("without") << QStringLiteral("9001011234568") << QStringList{"00002"};
        QTest::newRow("blanks") << QStringLiteral(" 900101 1234568 ") << QStringList{"00002"};
        QTest::newRow("another number") << QStringLiteral("900101-1234569") << QStringList();
        QTest::newRow("the mask") << Masked << QStringList();
    }
    void theNumberFindsItsCustomer() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        DatabaseFixture shop;
        TTable gomast(QStringLiteral("Gomast"));
        gomast.Open();
        postCustomer(gomast, QStringLiteral("00001"), QStringLiteral("850315-2123450"));
        postCustomer(gomast, QStringLiteral("00002"), Number);
        QCOMPARE(ResidentSeal::customersWithNumber(typed), found);
    }

    void theMasterSeesItWholeAndEachShowingIsRecorded() {
        DatabaseFixture shop;
        TTable gomast(QStringLiteral("Gomast"));
        gomast.Open();
        postCustomer(gomast, QStringLiteral("00001"), Number);
        const qint64 no = gomast[QStringLiteral("No")].AsInteger();
        ResidentSeal::allowWhole(true);
        ChangeRecord::setOperator(QStringLiteral("마스터"));
        QCOMPARE(ResidentSeal::whole(no, QStringLiteral("회원 정보")).value_or(QString()), Number);
        QCOMPARE(ResidentSeal::whole(no, QStringLiteral("계약서 인쇄")).value_or(QString()), Number);
        QCOMPARE(
            DatabaseFixture::column(QStringLiteral("SELECT Operator || '|' || TableName || '|' || RowKey || "
                                                   "'|' || After FROM ChangeLog WHERE Kind = ? ORDER BY No"),
                                    {QStringLiteral("주민번호 보기")}),
            QStringList({"마스터|Gomast|00001|회원 정보", "마스터|Gomast|00001|계약서 인쇄"}));
        // The record itself never holds the number.
        for (const QString& row : DatabaseFixture::column(
                 QStringLiteral("SELECT coalesce(Before, '') || coalesce(After, '') FROM ChangeLog")))
            QVERIFY(!row.contains(QLatin1String(Tail)));
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
    }

    void aRestrictedOperatorIsRefused() {
        DatabaseFixture shop;
        TTable gomast(QStringLiteral("Gomast"));
        gomast.Open();
        postCustomer(gomast, QStringLiteral("00001"), Number);
        ResidentSeal::allowWhole(false);
        try {
            ResidentSeal::whole(gomast[QStringLiteral("No")].AsInteger(), QStringLiteral("회원 정보"));
            QFAIL("the number was given");
        } catch (const StoreError& error) {
            QCOMPARE(error.message(), ResidentSeal::wholeRefused());
        }
        QCOMPARE(recordedShowings(), 0);
    }

    // The shop's numbers sealed on another computer: its recovery text is asked for; a mistyped one and
    // one of yet another key are refused and this computer's key stays; the right one replaces it.
    void anotherComputersKeyIsAskedFor() {
        DatabaseFixture shop;
        const QByteArray mine = ResidentKey::key();
        const QByteArray theirs(ResidentKey::Size, '\x42'), stranger(ResidentKey::Size, '\x17');
        const QString sample = ResidentNumber::sealed(Number, theirs);
        const QString right = ResidentKey::recoveryText(theirs);
        QString mistyped = right;
        mistyped[0] = mistyped.at(0) == QLatin1Char('Z') ? QLatin1Char('Y') : QLatin1Char('Z');
        ScriptedPrompter::Installed prompter;
        prompter->type(mistyped).type(ResidentKey::recoveryText(stranger)).cancelInput();
        QVERIFY(!ResidentKeyCheck::ensure(sample));
        QCOMPARE(prompter->texts(), QStringList({ResidentKeyCheck::prompt(), ResidentKeyCheck::wrongText(),
                                                 ResidentKeyCheck::prompt(), ResidentKeyCheck::notOpening(),
                                                 ResidentKeyCheck::prompt()}));
        QCOMPARE(ResidentKey::key(), mine);
        prompter->clear();
        prompter->type(right.toLower());
        QVERIFY(ResidentKeyCheck::ensure(sample));
        QCOMPARE(ResidentKey::key(), theirs);
        QCOMPARE(prompter->pending(), 0);
        // Its own numbers need no question.
        prompter->clear();
        QVERIFY(ResidentKeyCheck::ensure(ResidentNumber::sealed(Number, theirs)));
        QVERIFY(ResidentKeyCheck::ensure(QString()));
        QVERIFY(prompter->shown().isEmpty());
    }

    // Two counters of a server set up before any number was typed each made a key: once the other one
    // sealed a number, this one refuses to seal with its own (the number could be opened and found
    // nowhere else) and nothing is stored. A shop of this computer alone has one key, checked at start.
    void aServerCounterNeverSealsWithAKeyOfItsOwn() {
        DatabaseFixture shop;
        const QByteArray theirs(ResidentKey::Size, '\x42');
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Gomast (Gono, Name, Juno, JunoSeal, JunoHash) "
                           "VALUES ('00001', '홍길동', ?, ?, ?)"),
            {Masked, ResidentNumber::sealed(Number, theirs), ResidentNumber::searchHash(Number, theirs)});
        const QString theirSeal = stored("JunoSeal");
        TTable gomast(QStringLiteral("Gomast"));
        gomast.Open();
        gomast.Append();
        gomast[QStringLiteral("Gono")].SetAsString(QStringLiteral("00002"));
        gomast[QStringLiteral("Name")].SetAsString(QStringLiteral("김철수"));
        gomast[QStringLiteral("Juno")].SetAsString(QStringLiteral("850505-2345678"));
        const int before = DatabaseFixture::scalar(QStringLiteral("SELECT count(*) FROM Gomast")).toInt();
        if (!Database::isPostgres()) {
            gomast.Post();
            QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT count(*) FROM Gomast")).toInt(),
                     before + 1);
            return;
        }
        try {
            gomast.Post();
            QFAIL("the number was sealed with this counter's own key");
        } catch (const StoreError& error) {
            QCOMPARE(error.message(), ResidentSeal::otherCountersKey());
        }
        gomast.Cancel();
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT count(*) FROM Gomast")).toInt(), before);
        // A name changed on a customer whose number stays masked is no new seal and goes through.
        gomast.First();
        gomast.Edit();
        gomast[QStringLiteral("Name")].SetAsString(QStringLiteral("홍길순"));
        gomast.Post();
        QCOMPARE(stored("Name"), QStringLiteral("홍길순"));
        QCOMPARE(stored("JunoSeal"), theirSeal);
    }

    // The key of a shop's numbers lost for good: a shop of this computer alone goes on once the user
    // confirms the sealed numbers go (masks, hence birth dates, stay; recorded); "no" keeps everything and
    // ends. A server's shop is never offered it: the other counters still hold the key.
    void aLostKeyDropsTheSealsOnlyWhenConfirmedOnThisComputersShop() {
        DatabaseFixture shop;
        const QByteArray theirs(ResidentKey::Size, '\x42');
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Gomast (Gono, Name, Juno, JunoSeal, JunoHash) "
                           "VALUES ('00001', '홍길동', ?, ?, ?)"),
            {Masked, ResidentNumber::sealed(Number, theirs), ResidentNumber::searchHash(Number, theirs)});
        ScriptedPrompter::Installed prompter;
        prompter->cancelInput().no();
        QVERIFY(!ResidentKeyCheck::atStart());
        QVERIFY(!stored("JunoSeal").isEmpty());
        if (Database::isPostgres()) {
            QCOMPARE(prompter->texts(), QStringList{ResidentKeyCheck::prompt()});
            return;
        }
        QCOMPARE(prompter->texts(),
                 QStringList({ResidentKeyCheck::prompt(), ResidentKeyCheck::forgetQuestion()}));
        prompter->clear();
        prompter->cancelInput().yes();
        QVERIFY(ResidentKeyCheck::atStart());
        QCOMPARE(stored("JunoSeal"), QString());
        QCOMPARE(stored("JunoHash"), QString());
        QCOMPARE(stored("Juno"), Masked);
        QCOMPARE(stored("Name"), QStringLiteral("홍길동"));
        QCOMPARE(DatabaseFixture::scalar(
                     QStringLiteral("SELECT After FROM ChangeLog WHERE Kind = '주민번호 삭제'"))
                     .toString(),
                 QStringLiteral("복구 키가 없어 암호화된 주민등록번호 1건을 지움"));
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
        prompter->clear();
        QVERIFY(ResidentKeyCheck::atStart()); // nothing sealed is left to ask about
        QVERIFY(prompter->shown().isEmpty());
    }

    void theRecoveryTextIsShownOnce() {
        DatabaseFixture shop;
        ScriptedPrompter::Installed prompter;
        ResidentKeyCheck::showRecoveryOnce();
        ResidentKeyCheck::showRecoveryOnce();
        QCOMPARE(prompter->shown().size(), 1);
        QCOMPARE(prompter->shown().first().title, QStringLiteral("복구 키"));
        // Typed from the box as shown, it gives the key back.
        const QString shown = prompter->lastText().section(QStringLiteral("복구 키:"), 1);
        QCOMPARE(ResidentKey::fromRecoveryText(shown).value_or(QByteArray()), ResidentKey::key());
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestResidentSeal)
#include "tst_ResidentSeal.moc"
