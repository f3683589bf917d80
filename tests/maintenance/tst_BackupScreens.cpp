/*
 * The backup, automatic backup and restore dialogs are run here on real files in a temporary home,
 * and the resulting archives are opened and listed. The clock stands at 10 May 2024, which fixes
 * the archive name as 2024-05-10.zip. Where a dialog asks something, the test queues the answers
 * on the prompter before the click and afterwards reads what was shown, so the queue must follow
 * the order of the questions. The shop name in DbUser serves as the marker that tells which state
 * of the data is in place.
 */
#include "app/ShellFixture.h"
#include "maintenance/DataBackup.h"
#include "maintenance/FrmAutoBackup.h"
#include "maintenance/FrmBackup.h"
#include "maintenance/FrmBackupPanel.h"
#include "maintenance/FrmRestore.h"
#include "platform/ZipArchive.h"
#include "store/AliasRegistry.h"
#include "store/Catalogue.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {
// Replaces a file that is already there. Leaving the function closes the file, so its bytes are on
// disk before the next step archives them.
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

// Refreshes before reading, because a restore exchanges the rows underneath and the table could
// otherwise answer with the old name.
QString shopName() {
    Dm->DbUser->Refresh();
    Dm->DbUser->First();
    return Dm->DbUser->FieldByName(QStringLiteral("Sangho")).AsString();
}

// An empty table gets a new row and a filled one has its current row edited, so repeated calls
// change the name without adding rows. Post() is what stores it; until then the change is only
// pending.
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
} // namespace

class TestBackupScreens : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_trash;

private slots:
    // On Linux the desktop trash lies under XDG_DATA_HOME. Pointing it at a temporary folder keeps
    // whatever the tests throw away out of the user's own trash.
    void initTestCase() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }
    // Set again before each test, since the archive names are derived from this date.
    void init() { Clock::setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 30))); }

    void manualBackupWritesTheDaysArchiveAndCountsItsFiles() {
        ShellFixture shop;
        const QString data = AliasRegistry::dataDir();
        writeFile(data + QLatin1String("/Memo.txt"), "memo");
        // QDir leaves dot files out of a listing unless asked for them, so this one checks that
        // the backup does ask. With nuvik.db and Memo.txt it makes the three files of the message.
        writeFile(data + QLatin1String("/.hidden"), "h");
        TFrmBackup form;
        QCOMPARE(form.windowTitle(), QStringLiteral("자료 백업"));
        form.btnSave->click();

        const QString archive = shop.home.filePath(QStringLiteral("Backup/2024-05-10.zip"));
        QCOMPARE(shop.prompter->texts(), QStringList({"3 개의 파일을 압축하였습니다."}));
        QCOMPARE(form.pnlBackup->edtPath->text(), archive);
        QStringList names;
        QString error;
        QVERIFY2(ZipArchive::list(archive, &names, &error), qPrintable(error));
        // Both lists are sorted before comparing, as the order of the entries is not part of what
        // is promised.
        names.sort();
        QCOMPARE(names, QStringList({".hidden", "Memo.txt", "nuvik.db"}));
        QStringList shown = listed(form.pnlBackup->lstFiles);
        shown.sort();
        QCOMPARE(shown, names);
        QCOMPARE(form.pnlBackup->pbTotal->value(), 100);
        QVERIFY(form.pnlBackup->lblStatus->text().isEmpty());
        QVERIFY(form.btnClose->isEnabled());

        // A second backup the same day leaves one archive by that name.
        writeFile(data + QLatin1String("/Later.txt"), "later");
        form.btnSave->click();
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("4 개의 파일을 압축하였습니다."));
        QCOMPARE(QDir(shop.home.filePath(QStringLiteral("Backup"))).entryList(QDir::Files),
                 QStringList({"2024-05-10.zip"}));
        QVERIFY(ZipArchive::list(archive, &names, &error));
        // The list still held the three names of the first archive, so a count of 4 also shows
        // that list() replaces its contents and does not append.
        QCOMPARE(names.size(), 4);
    }

    void manualBackupThatCannotWriteSaysSo() {
        ShellFixture shop;
        // A plain file takes the name of the backup folder, so no folder can be created there and
        // no archive written into it.
        writeFile(shop.home.filePath(QStringLiteral("Backup")), "not a folder");
        TFrmBackup form;
        form.btnSave->click();
        QCOMPARE(shop.prompter->shown().size(), 1);
        QCOMPARE(shop.prompter->shown().first().kind, QStringLiteral("error"));
        QVERIFY(form.btnClose->isEnabled());
    }

    void automaticBackupStartsOnItsOwnAndOffersOnlyQuit() {
        ShellFixture shop;
        writeFile(AliasRegistry::dataDir() + QLatin1String("/Memo.txt"), "memo");
        TFrmAutoBackup form;
        QVERIFY(form.windowFlags() & Qt::CustomizeWindowHint);
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        // isHidden() is asked because isVisible() would be false for any button before the form is
        // shown, and so would prove nothing.
        QVERIFY(form.btnQuit->isHidden());
        form.show();
        // The backup is started by showing the form, not by a click. The macro keeps the event
        // loop running while it waits, so queued work can proceed.
        QTRY_VERIFY(form.finished());
        QVERIFY(form.succeeded());
        QCOMPARE(form.files(), 2);
        // The two files are nuvik.db and Memo.txt. The result goes to the label, not to a message
        // box, so nobody has to be there to answer it.
        QCOMPARE(form.pnlBackup->lblStatus->text(), QStringLiteral(" 2 개의 파일을 압축하였습니다."));
        QVERIFY(!form.btnQuit->isHidden());
        QVERIFY(QFileInfo::exists(shop.home.filePath(QStringLiteral("Backup/2024-05-10.zip"))));
        QVERIFY(shop.prompter->texts().isEmpty());
        form.btnQuit->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void restorePutsTheArchivedRowsBackAfterASafetyArchive() {
        ShellFixture shop;
        setShopName(QStringLiteral("보관된 상호"));
        TFrmBackup backup;
        backup.btnSave->click();
        const QString archive = DataBackup::archivePath(QDate(2024, 5, 10));
        QVERIFY(QFileInfo::exists(archive));
        setShopName(QStringLiteral("바뀐 상호"));
        // Added after the backup and so absent from the archive. It must survive, which shows that
        // a restore replaces what the archive holds and does not empty the folder.
        writeFile(AliasRegistry::dataDir() + QLatin1String("/Extra.txt"), "stays");
        // Drops the message of the backup above, so that the counts below cover the restore alone.
        shop.prompter->clear();

        TFrmRestore form;
        QCOMPARE(form.windowTitle(), QStringLiteral("자료 복구"));
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));

        // "No" stops before anything is chosen or touched.
        shop.prompter->no();
        form.btnRestore->click();
        QCOMPARE(shop.prompter->texts(),
                 QStringList({"기존의 사용중인 모든 자료가 삭제됩니다.\r\r복구 하시겠습니까?."}));
        QCOMPARE(shopName(), QStringLiteral("바뀐 상호"));

        shop.prompter->clear();
        // The yes answers the warning and the file answers the open dialog. With the closing
        // message that makes three prompts, the open dialog being at index 1.
        shop.prompter->yes().file(archive);
        form.btnRestore->click();
        QCOMPARE(shop.prompter->shown().size(), 3);
        QCOMPARE(shop.prompter->shown().at(1).kind, QStringLiteral("open"));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("압축 풀기 완료 : 1"));
        QCOMPARE(listed(form.pnlBackup->lstFiles), QStringList({"nuvik.db"}));
        QVERIFY(!form.dataUnusable());
        QVERIFY(form.btnClose->isEnabled());
        QVERIFY(Dm->DbUser->Active());
        QCOMPARE(shopName(), QStringLiteral("보관된 상호"));
        QVERIFY(QFileInfo::exists(AliasRegistry::dataDir() + QLatin1String("/Extra.txt")));
        QVERIFY(QFileInfo::exists(archive));
        QVERIFY(QFileInfo::exists(DataBackup::safetyArchivePath(QDate(2024, 5, 10))));

        // The safety archive holds what was replaced.
        shop.prompter->clear();
        // The first restore replaced the changed name, so reading the day's safety archive has to
        // bring exactly that name back.
        shop.prompter->yes().file(DataBackup::safetyArchivePath(QDate(2024, 5, 10)));
        form.btnRestore->click();
        QCOMPARE(shopName(), QStringLiteral("바뀐 상호"));
    }

    void restoreOfAnArchiveThatDoesNotFitTheProgramEndsIt() {
        ShellFixture shop;
        setShopName(QStringLiteral("현재 상호"));
        // An old layout: every table is there by name, but without the columns this program reads.
        QTemporaryDir old;
        const QString oldDb = old.filePath(QStringLiteral("nuvik.db"));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(oldDb).constData(), &db), SQLITE_OK);
        // A check of table names alone would accept this file; only reading the columns can show
        // that it does not fit.
        for (const TableDef& table : Catalogue::tables())
            sqlite3_exec(db, QStringLiteral("CREATE TABLE \"%1\"(x)").arg(table.name).toUtf8().constData(),
                         nullptr, nullptr, nullptr);
        // Closed before archiving, so that the zip takes a finished database file.
        sqlite3_close(db);
        const QString archive = old.filePath(QStringLiteral("old.zip"));
        QString error;
        QVERIFY2(ZipArchive::write(archive, {{QStringLiteral("nuvik.db"), oldDb}}, {}, &error),
                 qPrintable(error));

        TFrmRestore form;
        shop.prompter->yes().file(archive);
        form.btnRestore->click();
        QCOMPARE(shop.prompter->texts().last(),
                 QStringLiteral(
                     "복구한 자료에 문제가 있거나, 프로그램 버전과 맞지 않습니다.\r\r구입처에 문의하세요"));
        // The data has already been exchanged when the misfit shows, so the form reports it as
        // unusable, yet it can still be closed.
        QVERIFY(form.dataUnusable());
        QVERIFY(form.btnClose->isEnabled());
    }

    void refusalOfTheArchiveEngineIsShownAndNothingChanges() {
        ShellFixture shop;
        setShopName(QStringLiteral("그대로"));
        QTemporaryDir bad;
        const QString source = bad.filePath(QStringLiteral("f"));
        writeFile(source, "x");
        const QString archive = bad.filePath(QStringLiteral("bad.zip"));
        QString error;
        // The archive writer accepts a name that climbs out of the folder, so the refusal tested
        // here has to come from the restore.
        QVERIFY(ZipArchive::write(archive, {{QStringLiteral("../escape.txt"), source}}, {}, &error));

        TFrmRestore form;
        shop.prompter->yes().file(archive);
        form.btnRestore->click();
        QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("error"));
        QVERIFY(shop.prompter->lastText().startsWith(
            QStringLiteral("압축 파일에 올바르지 않은 파일 이름이 있어")));
        // Unlike the misfit above, the refusal comes before the data is touched: it stays usable
        // and the shop name is unchanged.
        QVERIFY(!form.dataUnusable());
        QCOMPARE(shopName(), QStringLiteral("그대로"));
        QVERIFY(!QFileInfo::exists(shop.home.filePath(QStringLiteral("escape.txt"))));
    }
};

QTEST_MAIN(TestBackupScreens)
#include "tst_BackupScreens.moc"
