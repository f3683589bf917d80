/*
 * Drives the backup, automatic backup and restore screens as a user would, with real clicks and
 * keys, and checks the messages, the archives on disk and the rows in the database. Each test
 * builds its own ShopFixture, whose prompter records what was shown and holds the answers queued
 * before the click that needs them. The clock is set to one fixed morning before every test, which
 * gives the archives their names. Helpers in front of the class make databases and archives to
 * order and take snapshots of the data directory, so that a refusal or a trial can be shown to
 * have changed nothing.
 */
#include "maintenance/BackupCopy.h"
#include "maintenance/BackupLock.h"
#include "maintenance/DataBackup.h"
#include "maintenance/screens/FrmAutoBackup.h"
#include "maintenance/screens/FrmBackup.h"
#include "maintenance/screens/FrmBackupPanel.h"
#include "maintenance/screens/FrmRestore.h"
#include "platform/Clock.h"
#include "platform/ZipArchive.h"
#include "store/AliasRegistry.h"
#include "store/Catalogue.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/ResidentKey.h"
#include "support/LayoutDatabase.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A failed open marks the running test as failed and returns from here alone; the calling test
// goes on. The file is closed when f goes out of scope, so the bytes are there for whatever reads
// them next.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList listed(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Refresh comes first because a restore replaces the rows underneath the table; without it the
// name could come from rows read earlier.
QString shopName() {
    Dm->DbUser->Refresh();
    Dm->DbUser->First();
    return Dm->DbUser->FieldByName(QStringLiteral("Sangho")).AsString();
}

// Keeps one row in the table however often it is called: the first call on an empty table appends
// it, later calls edit the same row.
void setShopName(const QString& name) {
    TTable& user = *Dm->DbUser;
    user.Refresh();
    if (user.IsEmpty())
        user.Append();
    else
        user.Edit();
    user[QStringLiteral("Sangho")].SetAsString(name);
    user.Post();
}

// A file that cannot be opened gives the same empty result as an empty file, so a test that
// compares two readings has to check first that the bytes are not empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of the data directory with a digest of its bytes (folders and the SQLite shared-memory index,
// which readers touch, by name only).
QMap<QString, QByteArray> dataDirState() {
    // The map is ordered by file name, so two states compare equal whatever order the directory
    // lists its entries in. A file added, removed or changed by one byte makes them differ.
    QMap<QString, QByteArray> state;
    const QFileInfoList entries =
        QDir(AliasRegistry::dataDir())
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        state[entry.fileName()] =
            entry.isDir() || entry.fileName().endsWith(QLatin1String("-shm"))
                ? QByteArray("-")
                : QCryptographicHash::hash(readFile(entry.absoluteFilePath()), QCryptographicHash::Sha256);
    return state;
}

// One string for all customers in the order of No, for example "00001 홍길동"; an empty table gives
// an empty string. A comparison with it therefore notices extra rows as well as lost ones.
QString customers() {
    return ShopFixture::column(QStringLiteral("SELECT Gono || ' ' || Name FROM Gomast ORDER BY No"))
        .join(QLatin1String(", "));
}

// The entry an archive of this shop keeps its rows in: the database file, or a server's dump.
QString databaseEntry() {
    return DatabaseFixture::onPostgres() ? QStringLiteral("nuvik.dump") : QStringLiteral("nuvik.db");
}

// The bytes of a database file made by LayoutDatabase, with one old customer and one postal code in it.
QByteArray databaseBytes(int version, const QStringList& gomastMissing = {},
                         const QStringList& setupMissing = {}, const QStringList& tablesMissing = {}) {
    // The folder is deleted on return, so the database is handed back as bytes. Version 0 makes a
    // file that keeps no layout version; the lists name the columns and tables to be left out.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.db"));
    LayoutDatabase::write(path, version, {{"Gomast", gomastMissing}, {"Setup", setupMissing}}, tablesMissing);
    LayoutDatabase::exec(
        path, QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00007', '옛 손님');"
                             "INSERT INTO Zipcode (Zipcode, Dong) VALUES ('100011', '충무로1가')"));
    return readFile(path);
}

// Packs contents under the given names and returns the error text, empty when the archive was
// written. Both lists must have the same length.
QString zipOf(const QString& archive, const QStringList& names, const QByteArrayList& contents) {
    QTemporaryDir files;
    QList<ZipArchive::Entry> entries;
    for (int i = 0; i < names.size(); ++i) {
        // The source files are called 0, 1 and so on, apart from their names in the archive.
        // Entries such as "../x", or "nuvik.db" beside "NUVIK.DB", can so be packed without such a
        // path ever being created here.
        const QString file = files.filePath(QString::number(i));
        writeFile(file, contents.at(i));
        entries.append({names.at(i), file});
    }
    QString error;
    ZipArchive::write(archive, entries, {}, &error);
    return error;
}

// Works on its own copy of the list. Column names are compared this way because PostgreSQL folds
// unquoted names to lower case, and the order of the columns does not matter to the tests.
QStringList lowerSorted(QStringList names) {
    for (QString& name : names)
        name = name.toLower();
    names.sort();
    return names;
}

// Clicks the second place's row of the backup screen's list.
void chooseTheCopy(TFrmBackup& form) {
    // Stays -1 when no row carries the label, which fails the check below before a missing row is
    // clicked.
    int copyRow = -1;
    for (int row = 0; row < form.tblArchives->rowCount(); ++row)
        if (form.tblArchives->item(row, 0)->text() == QStringLiteral("외부"))
            copyRow = row;
    QVERIFY(copyRow >= 0);
    // visualItemRect answers in the coordinates of the viewport, so the click has to go to the
    // viewport and not to the table around it.
    const QRect cell = form.tblArchives->visualItemRect(form.tblArchives->item(copyRow, 1));
    QVERIFY(Typing::click(form.tblArchives->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center()));
}

// The names the current layout asks for, taken from the program's own catalogue, so a new column
// needs no change here. The table must be known to the catalogue, as the result is used at once.
QStringList catalogueColumns(const QString& table) {
    QStringList names;
    for (const FieldDef& f : Catalogue::table(table)->fields)
        names << f.name;
    return names;
}
} // namespace

// The tests share no shop, only the environment set once in initTestCase and the clock that init
// sets again before each test and each data row.
class TestBackupScreens : public QObject {
    Q_OBJECT
private:
    // A member and not a local, because the folder must outlast every test; it is removed together
    // with the test object.
    QTemporaryDir m_trash;

private slots:
    // On Linux the trash lies under XDG_DATA_HOME. It is set before the first test, so files sent
    // to the trash end up in a temporary folder and not in that of the person running the tests.
    void initTestCase() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }
    // The date gives the archive its name, 2024-05-10.zip. A test that let the real clock through
    // would look for an archive that is not there.
    void init() { Clock::setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 30))); }

    void manualBackupWritesTheDaysArchiveAndCountsItsFiles() {
        // Two files are added to the database, one of them hidden, which makes the 3 files of the
        // message. The hidden one shows that the backup does not pass over such names.
        ShopFixture shop{ShopFixture::KeepClock};
        const QString data = AliasRegistry::dataDir();
        writeFile(data + QLatin1String("/Memo.txt"), "memo");
        writeFile(data + QLatin1String("/.hidden"), "h");
        TFrmBackup form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("자료 백업"));
        QVERIFY(Typing::click(form.btnSave));

        const QString archive = shop.home.filePath(QStringLiteral("Backup/2024-05-10.zip"));
        // The archive was read back; what it holds is told in the message and stays on the screen.
        QCOMPARE(shop.prompter->texts().size(), 1);
        const QString checked = form.pnlBackup->lblOutcome->text();
        QVERIFY2(checked.startsWith(QStringLiteral("백업을 확인했습니다: 고객 ")), qPrintable(checked));
        // The message is the count followed by the very text that stays on the panel, so the two
        // cannot drift apart unnoticed.
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("3 개의 파일을 압축하였습니다.\r\r") + checked);
        QCOMPARE(form.tblArchives->rowCount(), 1);
        QCOMPARE(form.tblArchives->item(0, 1)->text(), QStringLiteral("2024-05-10.zip"));
        QCOMPARE(form.tblArchives->item(0, 4)->text(), QStringLiteral("확인됨"));
        QCOMPARE(form.pnlBackup->edtPath->text(), archive);
        QStringList names;
        QString error;
        QVERIFY2(ZipArchive::list(archive, &names, &error), qPrintable(error));
        // The order of entries in the archive is not part of the promise, so both lists are
        // sorted. By character code ".hidden" comes before "Memo.txt", and the database entry in
        // small letters comes last.
        names.sort();
        QCOMPARE(names, QStringList({".hidden", "Memo.txt", databaseEntry()}));
        QStringList shown = listed(form.pnlBackup->lstFiles);
        shown.sort();
        QCOMPARE(shown, names);
        QCOMPARE(form.pnlBackup->pbTotal->value(), 100);
        QVERIFY(form.pnlBackup->lblStatus->text().isEmpty());
        QVERIFY(form.btnClose->isEnabled());

        // A second backup the same day leaves one archive by that name.
        writeFile(data + QLatin1String("/Later.txt"), "later");
        // Later.txt raises the count from 3 to 4. The list of names read again below must hold 4
        // as well: the old archive was replaced, not added to.
        QVERIFY(Typing::click(form.btnSave));
        QVERIFY(shop.prompter->lastText().startsWith(
            QStringLiteral("4 개의 파일을 압축하였습니다.\r\r백업을 확인했습니다: ")));
        QCOMPARE(QDir(shop.home.filePath(QStringLiteral("Backup")))
                     .entryList({QStringLiteral("*.zip")}, QDir::Files),
                 QStringList({"2024-05-10.zip"}));
        QVERIFY(ZipArchive::list(archive, &names, &error));
        QCOMPARE(names.size(), 4);
    }

    void manualBackupThatCannotWriteSaysSo() {
        ShopFixture shop{ShopFixture::KeepClock};
        // A plain file sits where the backup folder belongs, so the folder cannot be made. Unlike
        // a folder without write permission, this also stops a test run by an administrator.
        writeFile(shop.home.filePath(QStringLiteral("Backup")), "not a folder");
        TFrmBackup form;
        QVERIFY(Typing::showActive(&form));
        QVERIFY(Typing::click(form.btnSave));
        // One message and no second one after it, and the close button works again, so a failed
        // backup does not hold the user on the screen.
        QCOMPARE(shop.prompter->shown().size(), 1);
        QCOMPARE(shop.prompter->shown().first().kind, QStringLiteral("error"));
        QVERIFY(form.btnClose->isEnabled());
    }

    // The second place is typed in and stored; the list then shows the archive in both places, checked,
    // and "복구 시험" on the copy tells what it holds while nothing of the shop changes.
    void theBackupScreenListsBothPlacesAndTriesARestore() {
        // One customer and one sale are enough to recognise later: the check reports the customer
        // count and the last day of trade, and the trial repeats the sale itself.
        ShopFixture shop{ShopFixture::KeepClock};
        ShopFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '김철수')"));
        ShopFixture::sql(QStringLiteral("INSERT INTO SangpumOut (GDate, Gono, Name, SangpumName, Su, OutPay) "
                                        "VALUES ('2024-05-09', '00001', '김철수', '사료', 2, 30000)"));
        QTemporaryDir usb;
        TFrmBackup form;
        QVERIFY(Typing::showActive(&form));
        // The whole form has to fit a screen of 1366 by 768.
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        Typing::clickAndType(form.edtCopyFolder, usb.path());
        QVERIFY(Typing::click(form.spnCopyKeep));
        Typing::press(Qt::Key_End);
        Typing::keys(QStringLiteral("0")); // 14 becomes 140
        QVERIFY(Typing::click(form.btnCopySave));
        QCOMPARE(BackupCopy::folder(), usb.path());
        QCOMPARE(BackupCopy::keep(), 140);

        QVERIFY(Typing::click(form.btnSave));
        // The check looks for the text inside the message and leaves out the number in front, as
        // this test is about the one customer counted and not about the files.
        QVERIFY2(shop.prompter->lastText().contains(
                     QStringLiteral(" 개의 파일을 압축하였습니다.\r\r백업을 확인했습니다: 고객 1명, ")),
                 qPrintable(shop.prompter->lastText()));
        QVERIFY(QFileInfo::exists(usb.filePath(QStringLiteral("2024-05-10.zip"))));
        QCOMPARE(form.tblArchives->rowCount(), 2);
        int copyRow = -1;
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(form.tblArchives->item(row, 1)->text(), QStringLiteral("2024-05-10.zip"));
            QCOMPARE(form.tblArchives->item(row, 4)->text(), QStringLiteral("확인됨"));
            if (form.tblArchives->item(row, 0)->text() == QStringLiteral("외부"))
                copyRow = row;
        }
        QVERIFY(copyRow >= 0);

        // Taken after the backup and after the settings were stored, so that the trial is the only
        // thing between the two snapshots.
        const QMap<QString, QByteArray> before = dataDirState();
        const QRect cell = form.tblArchives->visualItemRect(form.tblArchives->item(copyRow, 1));
        QVERIFY(Typing::click(form.tblArchives->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center()));
        QCOMPARE(form.tblArchives->currentRow(), copyRow);
        // Forgets the message of the backup, so that lastText below can only come from the trial.
        shop.prompter->clear();
        QVERIFY(Typing::click(form.btnTrial));
        const QString text = shop.prompter->lastText();
        QVERIFY2(
            text.startsWith(QStringLiteral("복구 시험: 2024-05-10.zip - 복구할 수 있습니다. 가게의 자료는 "
                                           "바뀌지 않았습니다.\r\r")),
            qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("고객 1명, 마지막 거래일 2024-05-09")));
        // The line is built from the sale inserted at the start: date, customer, article, number 2
        // and amount 30000. It shows that the trial really read rows out of the archive.
        QVERIFY(text.endsWith(QStringLiteral("최근 판매:\r2024-05-09 김철수 사료 2 30000")));
        QCOMPARE(dataDirState(), before);
    }

    // The backup password is typed twice on the screen and kept sealed; the second place's copy is then
    // locked, and "복구 시험" on it asks for the password and refuses a wrong one.
    // Without a password the copy is locked with the recovery text; the trial takes it as typed from paper.
    void theRecoveryTextLocksTheCopyWhenNoPasswordIsSet() {
        ShopFixture shop{ShopFixture::KeepClock};
        ShopFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '김철수')"));
        // The key is asked for before the form is made, and the label below then names the
        // recovery key. The password test does not ask for it and sees the label say that no
        // password is set.
        const QString recovery = ResidentKey::recoveryText(ResidentKey::key());
        QTemporaryDir usb;
        TFrmBackup form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.lblLockState->text(), QStringLiteral("백업 암호 대신 복구 키로 잠급니다."));
        Typing::clickAndType(form.edtCopyFolder, usb.path());
        QVERIFY(Typing::click(form.btnCopySave));
        QVERIFY(Typing::click(form.btnLockSave)); // locking with neither password typed nor set
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("백업 암호 설정을 저장했습니다."));
        QVERIFY(Typing::click(form.btnSave));
        const QString copy = usb.filePath(QStringLiteral("2024-05-10.zip"));
        // Two separate checks: the copy is encrypted at all, and the recovery text is what opens
        // it.
        QCOMPARE(ZipArchive::lock(copy), ZipArchive::Lock::Aes256);
        QVERIFY(ZipArchive::opens(copy, recovery));

        chooseTheCopy(form);
        shop.prompter->clear();
        // Small letters and no dashes, as someone might copy it from paper. The answer is queued
        // before the click because the trial asks while the click is still being handled.
        shop.prompter->type(recovery.toLower().remove(QLatin1Char('-')));
        QVERIFY(Typing::click(form.btnTrial));
        QCOMPARE(shop.prompter->shown().first().text,
                 QStringLiteral("암호가 걸린 백업입니다. 백업 암호나 복구 키를 입력하세요."));
        QVERIFY2(shop.prompter->lastText().startsWith(
                     QStringLiteral("복구 시험: 2024-05-10.zip - 복구할 수 있습니다.")),
                 qPrintable(shop.prompter->lastText()));
    }

    // Goes from refused passwords to a stored one, then to a locked copy, and last to a trial with
    // a wrong and with the right password.
    void theBackupPasswordLocksTheCopyAndTheTrialAsksForIt() {
        ShopFixture shop{ShopFixture::KeepClock};
        ShopFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '김철수')"));
        QTemporaryDir usb;
        TFrmBackup form;
        QVERIFY(Typing::showActive(&form));
        QVERIFY(form.width() <= 1024 && form.height() <= 700);
        QVERIFY(form.chkLockCopy->isChecked()); // on by default for the second place
        QVERIFY(!form.chkLockLocal->isChecked());
        QCOMPARE(form.lblLockState->text(), QStringLiteral("백업 암호가 정해지지 않았습니다."));
        Typing::clickAndType(form.edtCopyFolder, usb.path());
        QVERIFY(Typing::click(form.btnCopySave));

        const QString password = QStringLiteral("happy-dog-77");
        // Each attempt can fail for one reason only. "short" has 5 characters where 8 are needed
        // but is typed the same twice; the last pair is long enough and differs just by the final
        // "!".
        const struct {
            QString first, again, warning;
        } refused[] = {
            {QString(), QString(), QStringLiteral("암호를 걸려면 백업 암호를 두 번 입력하세요.")},
            {QStringLiteral("short"), QStringLiteral("short"),
             QStringLiteral("백업 암호는 8자 이상으로 정하세요.")},
            {password, password + QLatin1Char('!'),
             QStringLiteral("두 번 입력한 백업 암호가 서로 다릅니다.")},
        };
        // Both fields are emptied first, so that no attempt adds to the text of the one before. An
        // empty value is left untyped, which is how a user leaves a field out.
        for (const auto& attempt : refused) {
            form.edtPassword->clear();
            form.edtPasswordAgain->clear();
            if (!attempt.first.isEmpty())
                Typing::clickAndType(form.edtPassword, attempt.first);
            if (!attempt.again.isEmpty())
                Typing::clickAndType(form.edtPasswordAgain, attempt.again);
            shop.prompter->clear();
            QVERIFY(Typing::click(form.btnLockSave));
            QCOMPARE(shop.prompter->lastText(), attempt.warning);
            // A refused attempt must store nothing; otherwise a later backup would be locked with
            // a password its owner believes was turned down.
            QVERIFY(!BackupLock::hasPassword());
        }
        form.edtPassword->clear();
        form.edtPasswordAgain->clear();
        Typing::clickAndType(form.edtPassword, password);
        Typing::clickAndType(form.edtPasswordAgain, password);
        QVERIFY(Typing::click(form.btnLockSave));
        QVERIFY(shop.prompter->lastText().startsWith(QStringLiteral("백업 암호를 저장했습니다.")));
        QCOMPARE(BackupLock::password(), password);
        // The typed password does not stay on the screen once it is stored; from then on the label
        // alone tells that there is one.
        QVERIFY(form.edtPassword->text().isEmpty() && form.edtPasswordAgain->text().isEmpty());
        QCOMPARE(form.lblLockState->text(), QStringLiteral("백업 암호가 정해져 있습니다."));
        // The settings file is read as raw bytes to make sure that the password does not stand in
        // it as typed.
        QFile ini(DatabaseSetup::iniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains(password.toUtf8()));

        QVERIFY(Typing::click(form.btnSave));
        const QString copy = usb.filePath(QStringLiteral("2024-05-10.zip"));
        // The same backup leaves a locked copy in the second place and an unlocked archive in the
        // shop's own folder, as the two check boxes stood when the form opened.
        QCOMPARE(ZipArchive::lock(copy), ZipArchive::Lock::Aes256);
        QCOMPARE(ZipArchive::lock(DataBackup::archivePath(QDate(2024, 5, 10))), ZipArchive::Lock::None);
        chooseTheCopy(form);
        const QMap<QString, QByteArray> before = dataDirState();
        shop.prompter->clear();
        // The wrong password must end in a refusal that names the password, after a prompt of the
        // kind "input". The right one below then succeeds on the same row, without choosing the
        // copy again.
        shop.prompter->type(QStringLiteral("not-the-password"));
        QVERIFY(Typing::click(form.btnTrial));
        QCOMPARE(shop.prompter->shown().first().kind, QStringLiteral("input"));
        QCOMPARE(shop.prompter->lastText(),
                 QStringLiteral("복구 시험: 2024-05-10.zip\r\r백업 암호가 맞지 않아 "
                                "복구하지 않습니다. 자료는 그대로입니다."));
        shop.prompter->clear();
        shop.prompter->type(password);
        QVERIFY(Typing::click(form.btnTrial));
        QVERIFY2(shop.prompter->lastText().startsWith(
                     QStringLiteral("복구 시험: 2024-05-10.zip - 복구할 수 있습니다.")),
                 qPrintable(shop.prompter->lastText()));
        QCOMPARE(dataDirState(), before);
    }

    void automaticBackupStartsOnItsOwnAndOffersOnlyQuit() {
        ShopFixture shop{ShopFixture::KeepClock};
        writeFile(AliasRegistry::dataDir() + QLatin1String("/Memo.txt"), "memo");
        TFrmAutoBackup form;
        QVERIFY(form.windowFlags() & Qt::CustomizeWindowHint);
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        // isHidden tells whether the button itself was hidden, which can be asked before the form
        // is shown; isVisible would be false for every child of a form not yet on the screen.
        QVERIFY(form.btnQuit->isHidden());
        QVERIFY(Typing::showActive(&form));
        // Nothing is clicked: showing the form is enough to start the backup. The macro keeps the
        // event loop running until it has finished or the waiting time is over.
        QTRY_VERIFY(form.finished());
        QVERIFY(form.succeeded());
        // Memo.txt and the database make 2. The result is told on the panel and no prompt appears,
        // since nobody may be there to answer one.
        QCOMPARE(form.files(), 2);
        QCOMPARE(form.pnlBackup->lblStatus->text(), QStringLiteral(" 2 개의 파일을 압축하였습니다."));
        QVERIFY(form.pnlBackup->lblOutcome->text().startsWith(QStringLiteral("백업을 확인했습니다: 고객 ")));
        QVERIFY(!form.btnQuit->isHidden());
        QVERIFY(QFileInfo::exists(shop.home.filePath(QStringLiteral("Backup/2024-05-10.zip"))));
        QVERIFY(shop.prompter->texts().isEmpty());
        QVERIFY(Typing::click(form.btnQuit));
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void restorePutsTheArchivedRowsBackAfterASafetyArchive() {
        ShopFixture shop{ShopFixture::KeepClock};
        // This name goes into the archive; the other one, set after the backup, is what the shop
        // holds when the restore begins. Which of the two is read back tells which state is in
        // place.
        setShopName(QStringLiteral("보관된 상호"));
        TFrmBackup backup;
        QVERIFY(Typing::showActive(&backup));
        QVERIFY(Typing::click(backup.btnSave));
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        QVERIFY(QFileInfo::exists(archive));
        setShopName(QStringLiteral("바뀐 상호"));
        // Written after the backup, so the archive does not know it. It must outlive the restore,
        // and it also goes into the safety archive made on the way.
        writeFile(AliasRegistry::dataDir() + QLatin1String("/Extra.txt"), "stays");
        shop.prompter->clear();

        TFrmRestore form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("자료 복구"));
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));

        // "No" stops before anything is chosen or touched.
        shop.prompter->no();
        // One prompt in all: the answer "no" ends the restore before the file chooser opens, and
        // the rows stay as they were.
        QVERIFY(Typing::click(form.btnRestore));
        QCOMPARE(shop.prompter->texts(),
                 QStringList({"기존의 사용중인 모든 자료가 삭제됩니다.\r\r복구 하시겠습니까?."}));
        QCOMPARE(shopName(), QStringLiteral("바뀐 상호"));

        shop.prompter->clear();
        // Answers are queued in the order they will be needed: yes to the warning, then the file
        // for the chooser. With the closing message that makes the three prompts counted below.
        shop.prompter->yes().file(archive);
        QVERIFY(Typing::click(form.btnRestore));
        QCOMPARE(shop.prompter->shown().size(), 3);
        QCOMPARE(shop.prompter->shown().at(1).kind, QStringLiteral("open"));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("압축 풀기 완료 : 1"));
        QCOMPARE(listed(form.pnlBackup->lstFiles), QStringList({databaseEntry()}));
        QVERIFY(!form.dataUnusable());
        QVERIFY(form.btnClose->isEnabled());
        // The tables are in use again after the restore, so the user can carry on without starting
        // the program anew.
        QVERIFY(Dm->DbUser->Active());
        QCOMPARE(shopName(), QStringLiteral("보관된 상호"));
        QVERIFY(QFileInfo::exists(AliasRegistry::dataDir() + QLatin1String("/Extra.txt")));
        QVERIFY(QFileInfo::exists(archive));
        const QString firstSafety = DataBackup::safetyArchivePath(QDate(2024, 5, 10));
        // Kept to compare after the next restores: a safety archive must not be overwritten by a
        // later one of the same day.
        const QByteArray firstSafetyBytes = readFile(firstSafety);
        QVERIFY(!firstSafetyBytes.isEmpty());

        // The safety archive holds what was replaced; restoring it the same day keeps it and makes a second.
        shop.prompter->clear();
        shop.prompter->yes().file(firstSafety);
        QVERIFY(Typing::click(form.btnRestore));
        // 2 and not 1 as before: this safety archive holds Extra.txt besides the database.
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("압축 풀기 완료 : 2"));
        QCOMPARE(shopName(), QStringLiteral("바뀐 상호"));
        QCOMPARE(readFile(firstSafety), firstSafetyBytes);
        QCOMPARE(QDir(DataBackup::backupFolder()).entryList({QStringLiteral("*.zip")}, QDir::Files),
                 QStringList({"2024-05-10.zip", "Auto_2024-05-10.zip", "Auto_2024-05-10_2.zip"}));

        // A third restore of the day keeps both.
        shop.prompter->yes().file(archive);
        QVERIFY(Typing::click(form.btnRestore));
        QCOMPARE(shopName(), QStringLiteral("보관된 상호"));
        QCOMPARE(readFile(firstSafety), firstSafetyBytes);
        // The safety archives alternate: the first holds the changed name, _2 the archived one and
        // this third the changed one again. Restoring the third therefore brings the changed name
        // back once more.
        QVERIFY(QFileInfo::exists(DataBackup::safetyArchivePath(QDate(2024, 5, 10), 3)));
        shop.prompter->yes().file(DataBackup::safetyArchivePath(QDate(2024, 5, 10), 3));
        QVERIFY(Typing::click(form.btnRestore));
        QCOMPARE(shopName(), QStringLiteral("바뀐 상호"));
    }

    // Archives that are no sound backup of this program are refused before anything is replaced: the data
    // directory keeps every file byte for byte, the rows stay, no safety archive is made.
    // A server's archive holds the rows as nuvik.dump, no file to put in place: the screen counts the
    // database it restored all the same.
    void aServersArchiveCountsTheRestoredDatabase() {
        ShopFixture shop{ShopFixture::KeepClock};
        setShopName(QStringLiteral("보관된 상호"));
        // Makes the program treat its database as a server's, so that the archive gets a dump even
        // when the test runs on a database file.
        DataBackup::setDatabaseIsFile([] { return false; });
        // The setting is shared by the whole program, and a failed check leaves the test early.
        // The guard puts the default back on either way out, so later tests are not affected.
        const auto asBefore = qScopeGuard([] { DataBackup::setDatabaseIsFile({}); });
        const QString archive = shop.home.filePath(QStringLiteral("server.zip"));
        QVERIFY(DataBackup::makeArchive(archive, AliasRegistry::dataDir()).ok);
        setShopName(QStringLiteral("바뀐 상호"));

        TFrmRestore form;
        QVERIFY(Typing::showActive(&form));
        shop.prompter->yes().file(archive);
        QVERIFY(Typing::click(form.btnRestore));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("압축 풀기 완료 : 1"));
        QCOMPARE(listed(form.pnlBackup->lstFiles), QStringList({"nuvik.dump"}));
        QCOMPARE(shopName(), QStringLiteral("보관된 상호"));
    }

    void badArchivesAreRefusedAndNothingChanges_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArrayList>("contents");
        QTest::addColumn<int>("damageAt");      // bytes of the archive overwritten from here; 0 none
        QTest::addColumn<qint64>("totalLimit"); // 0: the program's own
        QTest::addColumn<QString>("message");
        // Made once and used by the rows that need a sound database, so that what is refused there
        // is the other entry, the damage or the size.
        const QByteArray good = databaseBytes(DatabaseSetup::CurrentVersion);
        const QString badName =
            QStringLiteral("압축 파일에 올바르지 않은 파일 이름이 있어 복구하지 않습니다.\r\r");
        const QString unfit =
            QStringLiteral("복구할 자료가 프로그램 버전과 맞지 않아 복구하지 않습니다.\r\r");
        const QString notABackup = QStringLiteral("자료 백업 파일이 아니거나 손상된 압축 파일입니다.");
        // Two MiB of random bytes hardly compress, so the row using them meets the size limit and
        // not the ratio limit. The fixed seed gives the same bytes in every run.
        QByteArray noise(2 << 20, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);

        QTest::newRow("parent folder") << QStringList{"nuvik.db", "../x"} << QByteArrayList{good, "evil"} << 0
                                       << qint64(0) << badName + "../x";
        QTest::newRow("sub folder") << QStringList{"nuvik.db", "sub/x"} << QByteArrayList{good, "evil"} << 0
                                    << qint64(0) << badName + "sub/x";
        QTest::newRow("absolute") << QStringList{"nuvik.db", "/tmp/x"} << QByteArrayList{good, "evil"} << 0
                                  << qint64(0) << badName + "/tmp/x";
        QTest::newRow("no database") << QStringList{"Memo.txt"} << QByteArrayList{"memo"} << 0 << qint64(0)
                                     << "압축 파일에 자료 파일(nuvik.db)이 없어 복구하지 않습니다.\r\r"
                                        "자료 백업으로 만든 압축 파일을 선택하세요.";
        // The names differ in letter case alone. As the database entry is looked for without
        // regard to case, both count, and neither may be picked silently.
        QTest::newRow("two databases")
            << QStringList{"nuvik.db", "NUVIK.DB"} << QByteArrayList{good, good} << 0 << qint64(0)
            << "압축 파일에 자료 파일(nuvik.db)이 여러 개 있어 복구하지 않습니다.";
        // Offset 400 lies behind the short header of the entry, so the name can still be read and
        // the damage shows when the contents are checked against their CRC.
        QTest::newRow("damaged archive")
            << QStringList{"nuvik.db"} << QByteArrayList{good} << 400 << qint64(0)
            << "압축 파일이 손상되어 복구하지 않습니다.\r\rCRC error";
        QTest::newRow("damaged database")
            << QStringList{"NUVIK.DB"} << QByteArrayList{"this is not a database"} << 0 << qint64(0)
            << "복구할 자료에 문제가 있어 복구하지 않습니다.\r\r"
               "file is not a database";
        QTemporaryDir dir;
        LayoutDatabase::writeForeign(dir.filePath("foreign.db"));
        QTest::newRow("another program's tables")
            << QStringList{"nuvik.db"} << QByteArrayList{readFile(dir.filePath("foreign.db"))} << 0
            << qint64(0) << unfit + "Account.DB 테이블에 No 항목이 없습니다.";
        // The file claims the current version, so the number alone would let it through; the
        // comparison of its columns is what finds IssueCnt missing.
        QTest::newRow("current layout lacking a column")
            << QStringList{"nuvik.db"}
            << QByteArrayList{databaseBytes(DatabaseSetup::CurrentVersion, {"IssueCnt"})} << 0 << qint64(0)
            << unfit + "Gomast.DB 테이블에 IssueCnt 항목이 없습니다.";
        QTest::newRow("a table missing")
            << QStringList{"nuvik.db"}
            << QByteArrayList{databaseBytes(DatabaseSetup::CurrentVersion, {}, {}, {"Pet"})} << 0 << qint64(0)
            << unfit + "Pet.DB 테이블이 없습니다.";
        // The limit is 1 << 20 bytes, one MiB, and the noise alone is twice that. The message
        // names the file at which the limit was passed.
        QTest::newRow("past the size limit")
            << QStringList{"nuvik.db", "Photo.bmp"} << QByteArrayList{good, noise} << 0 << qint64(1 << 20)
            << "압축을 푼 크기가 1 MB를 넘어 복구하지 않습니다(Photo.bmp 파일).\r\r" + notABackup;
        // Eight MiB of zeros shrink to roughly a thousandth, well past the factor of 500, while
        // the program's own size limit stays in force for this row.
        QTest::newRow("past the ratio limit")
            << QStringList{"nuvik.db", "Zeros.bin"} << QByteArrayList{good, QByteArray(8 << 20, '\0')} << 0
            << qint64(0)
            << "Zeros.bin 파일이 압축된 크기의 500배를 넘게 풀려 복구하지 않습니다.\r\r" + notABackup;
    }
    void badArchivesAreRefusedAndNothingChanges() {
        QFETCH(QStringList, names);
        QFETCH(QByteArrayList, contents);
        QFETCH(int, damageAt);
        QFETCH(qint64, totalLimit);
        QFETCH(QString, message);
        ShopFixture shop{ShopFixture::KeepClock};
        // The name, one customer and a plain file are put in first, so that a restore that went
        // through by mistake would show in the rows as well as in the files.
        setShopName(QStringLiteral("그대로"));
        ShopFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('00001', '홍길동')"));
        writeFile(AliasRegistry::dataDir() + QLatin1String("/Memo.txt"), "memo");
        // The archive lies outside the data directory, so that making and damaging it cannot show
        // up in the snapshots.
        QTemporaryDir outside;
        const QString archive = outside.filePath(QStringLiteral("chosen.zip"));
        QCOMPARE(zipOf(archive, names, contents), QString());
        if (damageAt > 0) {
            // ReadWrite keeps the contents of the file, where WriteOnly would cut it to nothing.
            // Sixteen bytes are overwritten in place, so the archive keeps its length.
            QFile f(archive);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(damageAt));
            f.write(QByteArray(16, '\x5a'));
        }
        const QMap<QString, QByteArray> before = dataDirState();

        TFrmRestore form;
        QVERIFY(Typing::showActive(&form));
        if (totalLimit > 0)
            form.setExtractLimits({totalLimit, 500, 1 << 20});
        shop.prompter->yes().file(archive);
        QVERIFY(Typing::click(form.btnRestore));
        // The warning, the file chooser and one error: the refusal comes after the choice of file
        // and is told once.
        QCOMPARE(shop.prompter->shown().size(), 3);
        QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("error"));
        QCOMPARE(shop.prompter->lastText(), message);
        QVERIFY(!form.dataUnusable());
        QVERIFY(form.btnClose->isEnabled());
        // The snapshot covers the files; the name and the customer are checked separately, since
        // on a server the rows do not lie in this directory.
        QCOMPARE(dataDirState(), before);
        QCOMPARE(shopName(), QStringLiteral("그대로"));
        QCOMPARE(customers(), QStringLiteral("00001 홍길동"));
        QVERIFY(!QFileInfo::exists(DataBackup::safetyArchivePath(QDate(2024, 5, 10))));
        QVERIFY(!QFileInfo::exists(shop.home.filePath(QStringLiteral("x"))));
        // The machine may have a file of that name already, so only one with the contents of the
        // bad entry counts as a failure.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/x")) || readFile(QStringLiteral("/tmp/x")) != "evil");
    }

    // The database entry is found whatever its letter case: the file is put back as nuvik.db, a server's
    // dump is loaded and leaves no file behind.
    void databaseEntryInUpperCaseIsRestored() {
        ShopFixture shop{ShopFixture::KeepClock};
        setShopName(QStringLiteral("보관된 상호"));
        QTemporaryDir work;
        const QString backup = work.filePath(QStringLiteral("backup.zip"));
        // A real backup is made, unpacked and packed again under its name in capitals, so that the
        // letter case of the entry is the only difference from an ordinary archive.
        QVERIFY(DataBackup::makeArchive(backup, AliasRegistry::dataDir()).ok);
        QString error;
        QVERIFY2(ZipArchive::extract(backup, work.filePath("x"), {}, {}, &error), qPrintable(error));
        const QString archive = work.filePath(QStringLiteral("upper.zip"));
        QCOMPARE(
            zipOf(archive, {databaseEntry().toUpper()}, {readFile(work.filePath("x/" + databaseEntry()))}),
            QString());
        setShopName(QStringLiteral("바뀐 상호"));

        TFrmRestore form;
        QVERIFY(Typing::showActive(&form));
        shop.prompter->yes().file(archive);
        QVERIFY(Typing::click(form.btnRestore));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("압축 풀기 완료 : 1"));
        QVERIFY(!form.dataUnusable());
        QCOMPARE(shopName(), QStringLiteral("보관된 상호"));
        QStringList files =
            QDir(AliasRegistry::dataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // SQLite may keep these two files beside an open database, so they are allowed but not
        // expected. Anything else left over, such as NUVIK.DB or an unpacked dump, fails the
        // comparison.
        files.removeAll(QStringLiteral("nuvik.db-wal"));
        files.removeAll(QStringLiteral("nuvik.db-shm"));
        QCOMPARE(files, DatabaseFixture::onPostgres() ? QStringList() : QStringList({"nuvik.db"}));
    }

    // A database of an older layout is brought to the current one on its way in, by the start-up's own
    // steps; one that keeps no version shows its layout by its columns.
    void olderLayoutIsUpgradedOnRestore_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("gomastMissing");
        QTest::addColumn<QStringList>("setupMissing");
        // Every file made here starts with one postal code. Coming from layout 3 or 4 the table is
        // empty afterwards, hence 0; a file that already has the current columns keeps its code,
        // hence 1.
        QTest::addColumn<int>("postalCodesKept");
        QTest::newRow("version 4") << 4 << QStringList() << QStringList{"BackupPath", "alim"} << 0;
        QTest::newRow("version 3") << 3 << QStringList{"IssueCnt"}
                                   << QStringList{"Title", "BackupPath", "alim"} << 0;
        QTest::newRow("no version, layout 4 by its columns")
            << 0 << QStringList() << QStringList{"BackupPath", "alim"} << 0;
        QTest::newRow("no version, current columns") << 0 << QStringList() << QStringList() << 1;
    }
    void olderLayoutIsUpgradedOnRestore() {
        QFETCH(int, version);
        QFETCH(QStringList, gomastMissing);
        QFETCH(QStringList, setupMissing);
        QFETCH(int, postalCodesKept);
        ShopFixture shop{ShopFixture::KeepClock};
        QTemporaryDir outside;
        const QString archive = outside.filePath(QStringLiteral("old.zip"));
        // The archive holds a database file under that name whichever engine the test runs on, so
        // on a server the rows of an old file have to find their way into it.
        QCOMPARE(zipOf(archive, {"nuvik.db"}, {databaseBytes(version, gomastMissing, setupMissing)}),
                 QString());

        TFrmRestore form;
        QVERIFY(Typing::showActive(&form));
        shop.prompter->yes().file(archive);
        QVERIFY(Typing::click(form.btnRestore));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("압축 풀기 완료 : 1"));
        QVERIFY(!form.dataUnusable());
        // The stored columns must equal those of the catalogue exactly, so a column left behind by
        // an upgrade fails as surely as a missing one.
        for (const char* table : {"Gomast", "Setup"})
            QCOMPARE(lowerSorted(ShopFixture::storedColumns(QLatin1String(table))),
                     lowerSorted(catalogueColumns(QLatin1String(table))));
        QCOMPARE(customers(), QStringLiteral("00007 옛 손님"));
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Zipcode")).toInt(),
                 postalCodesKept);
        // Also holds for the files that kept no version: after the restore the current number is
        // stored, and the layout need not be worked out from the columns again.
        QCOMPARE(ShopFixture::keptLayoutVersion(), DatabaseSetup::CurrentVersion);

        // A new customer is booked through the data module, IssueCnt included.
        TTable& gomast = *Dm->DbGomast;
        gomast.Append();
        gomast[QStringLiteral("Gono")].SetAsString(QStringLiteral("00008"));
        gomast[QStringLiteral("Name")].SetAsString(QStringLiteral("새 손님"));
        gomast[QStringLiteral("IssueCnt")].SetAsInteger(2);
        gomast.Post();
        // Read back by plain SQL and not through the table, so the value is known to have reached
        // the database.
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT IssueCnt FROM Gomast WHERE Gono = '00008'")).toInt(),
            2);
    }
};

// The same tests serve a database file and a PostgreSQL server; where the two differ, the expected
// values ask DatabaseFixture::onPostgres().
NUVIK_TEST_MAIN_BOTH_ENGINES(TestBackupScreens)
#include "tst_BackupScreens.moc"
