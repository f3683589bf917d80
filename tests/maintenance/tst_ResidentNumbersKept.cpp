// Resident numbers through backup, restore and import: no whole number in an archive; an archive sealed
// on another computer asks for its recovery text and a wrong one changes nothing; an older archive's
// and an older installation's whole numbers are sealed as they come in.
#include "maintenance/DataBackup.h"
#include "maintenance/ShopImport.h"
#include "platform/ZipArchive.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/Dm.h"
#include "store/ResidentKey.h"
#include "store/ResidentKeyCheck.h"
#include "store/ResidentNumber.h"
#include "store/ResidentSeal.h"
#include "store/Table.h"
#include "support/OldShopFields.h"
#include "support/ParadoxWriter.h"
#include "support/ShopFixture.h"
#include "support/TableSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Fourteen characters, a width the Juno field of the old shop's table in the import test just
// holds. Masked keeps the first eight of them and stars out the last six.
const QString Number = QStringLiteral("900101-1234568");
const QString Masked = QStringLiteral("900101-1******");
// The seven digits after the hyphen. Masked shows only the first of them, so finding Tail in raw
// bytes means a whole number was written there, while a masked one never matches.
const QByteArray Tail = "1234568";

// The column name is pasted into the SQL because a name cannot be bound as a parameter; the
// customer number is bound. A NULL column reads as an empty string.
QString stored(const char* field, const QString& gono = QStringLiteral("00001")) {
    return ShopFixture::scalar(
               QStringLiteral("SELECT %1 FROM Gomast WHERE Gono = ?").arg(QLatin1String(field)), {gono})
        .toString();
}

// Opens the seal with the key in force at the moment of the call, so after a restore it tests the
// key as well as the row. A seal that does not open gives an empty string, which can't equal
// Number.
QString opened(const QString& gono = QStringLiteral("00001")) {
    return ResidentNumber::opened(stored("JunoSeal", gono), ResidentKey::key()).value_or(QString());
}

// A customer typed in by the record entry: the row goes through the shared customer table.
void typedCustomer(const QString& gono, const QString& number) {
    Dm->DbGomast->Append();
    Dm->DbGomast->FieldByName(QStringLiteral("Gono")).SetAsString(gono);
    Dm->DbGomast->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("홍길동"));
    // The whole number is handed over as typed. Nothing in this helper masks or seals it, so the
    // checks on Juno and JunoSeal test what the shared table does on the way to the database.
    Dm->DbGomast->FieldByName(QStringLiteral("Juno")).SetAsString(number);
    Dm->DbGomast->Post();
}

// Every byte of every entry of the archive, unpacked.
QByteArray archiveBytes(const QString& archive) {
    // Entries in a zip may be compressed, so a search through the archive file itself could miss a
    // number that is there.
    QTemporaryDir out;
    QString error;
    if (!ZipArchive::extract(archive, out.path(), {}, {}, &error))
        return QByteArray("cannot unpack: ") + error.toUtf8();
    QByteArray all;
    for (const QString& name : QDir(out.path()).entryList(QDir::Files)) {
        QFile file(QDir(out.path()).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

// Raw file contents rather than a query: a SQLite file can keep the text of deleted or overwritten
// rows in its free space, where no SELECT would show it.
QByteArray folderBytes() {
    QByteArray all;
    const QDir dir(AliasRegistry::dataDir());
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

DataBackup::RestoreResult restore(const QString& archive) {
    // As the restore screen lets go of the database and takes it again.
    return DataBackup::restore(
        archive, AliasRegistry::dataDir(), {},
        [] {
            // The tables are closed before the connection they read through. Only a SQLite
            // database is closed here; a server connection stays open for the restore.
            Dm->CloseAll();
            if (!Database::isPostgres())
                Database::close();
        },
        [] {
            // A server connection is still open, so the second half is skipped; a closed SQLite
            // file is opened again. The tables are reopened after that, and the result tells the
            // restore whether the database came back.
            const bool opened = Database::isOpen() || Database::openConfigured();
            Dm->OpenAll();
            return opened;
        });
}
} // namespace

class TestResidentNumbersKept : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, so that whatever goes to the user's data folder lands in a temporary
    // one instead of the real home.
    void init() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }

    void anArchiveHoldsNoWholeNumber() {
        ShopFixture shop;
        typedCustomer(QStringLiteral("00001"), Number);
        const QString archive = shop.home.filePath(QStringLiteral("backup.zip"));
        const DataBackup::Result made = DataBackup::makeArchive(archive, AliasRegistry::dataDir());
        QVERIFY2(made.ok, qPrintable(made.error));
        const QByteArray all = archiveBytes(archive);
        // Shows that the archive was unpacked and does hold the customer; without it the absences
        // checked next would also pass on an empty or failed extraction.
        QVERIFY(all.contains(Masked.toLatin1()));
        QVERIFY(!all.contains(Tail));
        QVERIFY(!all.contains(ResidentKey::key().toHex()));
        // Nor is the key anywhere in the data folder.
        QVERIFY(!folderBytes().contains(ResidentKey::key().toHex()));
        QVERIFY(!QFileInfo(ResidentKey::filePath()).absolutePath().startsWith(shop.home.path() + "/Data"));
    }

    // The archive is restored on a computer without the key: a mistyped text and a cancel refuse the
    // restore, the shop as it was; the right text restores it, and the numbers open with the key.
    void aRestoreOnAnotherComputerAsksForTheRecoveryText() {
        ShopFixture shop;
        typedCustomer(QStringLiteral("00001"), Number);
        const QString archive = shop.home.filePath(QStringLiteral("backup.zip"));
        QVERIFY(DataBackup::makeArchive(archive, AliasRegistry::dataDir()).ok);
        // Taken while the first key is still in force: once the configuration folder changes,
        // ResidentKey::key() answers with another one.
        const QByteArray firstKey = ResidentKey::key();
        const QString recovery = ResidentKey::recoveryText(firstKey);

        QTemporaryDir otherComputer;
        // An empty configuration folder stands for the other computer, as the key is looked up
        // from there.
        qputenv("XDG_CONFIG_HOME", otherComputer.path().toUtf8());
        const QByteArray otherKey = ResidentKey::key();
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast"));
        // The DELETE went past the shared tables, which must read the database again before a row
        // is appended through them.
        ShopFixture::refreshAll();
        typedCustomer(QStringLiteral("00002"), QStringLiteral("850315-2123450"));
        const QStringList before = TableSnapshot::all();

        QString mistyped = recovery;
        // Exactly one character differs whatever the key is: a '7' becomes '8', anything else
        // becomes '7'. A fixed replacement could by chance leave the text correct.
        mistyped[3] = mistyped.at(3) == QLatin1Char('7') ? QLatin1Char('8') : QLatin1Char('7');
        shop.prompter->clear();
        // Two answers are queued because a wrong text is reported and asked for again; the cancel
        // then ends the restore.
        shop.prompter->type(mistyped).cancelInput();
        const DataBackup::RestoreResult refused = restore(archive);
        QVERIFY(!refused.ok);
        // The message must speak of the recovery key, so a restore that failed for some other
        // reason does not pass as this refusal.
        QVERIFY2(refused.error.contains(QStringLiteral("복구 키")), qPrintable(refused.error));
        QVERIFY(shop.prompter->texts().contains(ResidentKeyCheck::wrongText()));
        QCOMPARE(TableSnapshot::all(), before);
        QCOMPARE(ResidentKey::key(), otherKey);

        shop.prompter->clear();
        shop.prompter->type(recovery);
        const DataBackup::RestoreResult restored = restore(archive);
        QVERIFY2(restored.ok, qPrintable(restored.error));
        // The accepted recovery text puts the archive's key in the place of this computer's own,
        // and the restored seals open with it.
        QCOMPARE(ResidentKey::key(), firstKey);
        QCOMPARE(stored("Juno"), Masked);
        QCOMPARE(opened(), Number);
        QCOMPARE(ResidentSeal::customersWithNumber(Number), QStringList{"00001"});
    }

    // An archive of an older program holds whole numbers; they are sealed as the archive comes in.
    void anOlderArchivesNumbersAreSealedAsTheyComeIn() {
        ShopFixture shop;
        // Plain SQL goes round the record entry, so Juno keeps the whole number and no seal is
        // written.
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Gomast (Gono, Name, Juno) VALUES ('00001', '고객', ?)"), {Number});
        const QString archive = shop.home.filePath(QStringLiteral("older.zip"));
        QVERIFY(DataBackup::makeArchive(archive, AliasRegistry::dataDir()).ok);
        QVERIFY(archiveBytes(archive).contains(Tail)); // as the older program left it
        // With the row gone, the customer checked below can only have come from the archive.
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast"));
        const DataBackup::RestoreResult restored = restore(archive);
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(stored("Juno"), Masked);
        QCOMPARE(opened(), Number);
        QVERIFY(!folderBytes().contains(Tail));
        const QString again = shop.home.filePath(QStringLiteral("again.zip"));
        QVERIFY(DataBackup::makeArchive(again, AliasRegistry::dataDir()).ok);
        QVERIFY(!archiveBytes(again).contains(Tail));
    }

    void anOlderInstallationsNumbersAreSealedOnImport() {
        ShopFixture shop;
        QTemporaryDir folder;
        using T = ParadoxWriter::Type;
        const QList<ParadoxWriter::Field> fields = oldShopFields(
            QStringLiteral("Gomast"),
            {{"No", T::AutoInc}, {"Gono", T::Text, 16}, {"Name", T::Text, 20}, {"Juno", T::Text, 14}});
        QString error;
        // The second customer has no number at all, to show that an empty one is left without a
        // seal.
        QVERIFY2(ParadoxWriter::write(QDir(folder.path()).filePath(QStringLiteral("Gomast.DB")), fields,
                                      {{1, QStringLiteral("00001"), QStringLiteral("성춘향"), Number},
                                       {2, QStringLiteral("00002"), QStringLiteral("이몽룡"), QVariant()}},
                                      &error),
                 qPrintable(error));
        ShopImport import(folder.path());
        ShopImport::Report report;
        QCOMPARE(import.run(false, &report), ShopImport::Outcome::Done);
        QCOMPARE(report.imported(), 2);
        QCOMPARE(stored("Juno"), Masked);
        QCOMPARE(opened(), Number);
        QCOMPARE(stored("JunoSeal", QStringLiteral("00002")), QString());
        QCOMPARE(ResidentSeal::customersWithNumber(Number), QStringList{"00001"});
        QVERIFY(!folderBytes().contains(Tail));
    }

private:
    QTemporaryDir m_trash;
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestResidentNumbersKept)
#include "tst_ResidentNumbersKept.moc"
