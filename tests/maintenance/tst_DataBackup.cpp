#include "maintenance/DataBackup.h"
#include "platform/ZipArchive.h"
#include "store/Catalogue.h"
#include "support/TempHome.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

// Works on plain data directories with a small SQLite file, so the archive rules are tested apart from
// the program's tables.
class TestDataBackup : public QObject {
    Q_OBJECT
private:
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void makeDatabase(const QString& path, const QStringList& names) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE Gomast(No INTEGER PRIMARY KEY, Name TEXT)", nullptr,
                     nullptr, nullptr);
        for (const TableDef& table : Catalogue::tables()) // a restore expects every table of the program
            if (table.name != QLatin1String("Gomast"))
                sqlite3_exec(db, QStringLiteral("CREATE TABLE %1(x)").arg(table.name).toUtf8().constData(), nullptr,
                             nullptr, nullptr);
        for (const QString& name : names) {
            const QByteArray sql = QStringLiteral("INSERT INTO Gomast(Name) VALUES('%1')").arg(name).toUtf8();
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }
    static QStringList names(const QString& path) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT Name FROM Gomast ORDER BY No", -1, &stmt, nullptr);
        QStringList all;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            all << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return all;
    }
    static QString makeZip(const QString& path, const QList<QPair<QString, QByteArray>>& files) {
        QTemporaryDir src;
        QList<ZipArchive::Entry> entries;
        for (const auto& [name, bytes] : files) {
            const QString file = src.filePath(QString::number(entries.size()));
            writeFile(file, bytes);
            entries.append({name, file});
        }
        QString error;
        ZipArchive::write(path, entries, {}, &error);
        return error;
    }

private slots:
    void init() { qputenv("XDG_DATA_HOME", m_trash.path().toUtf8()); }

    void backupThenRestoreIntoAnotherDirectoryGivesTheSameRows() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        makeDatabase(data + QLatin1String("/nuvik.db"), {QStringLiteral("홍길동"), QStringLiteral("김철수")});
        writeFile(data + QLatin1String("/.hidden"), "h");

        QStringList started;
        QStringList statuses;
        int lastTotal = -1;
        DataBackup::Listener listener{[&](const QString& n) { started << n; },
                                      [&](const QString& s) { statuses << s; },
                                      [&](int, int total) { lastTotal = total; }};
        const QString archive = DataBackup::archivePath(QDate(2026, 12, 15));
        const DataBackup::Result made = DataBackup::makeArchive(archive, data, listener);
        QVERIFY2(made.ok, qPrintable(made.error));
        QCOMPARE(made.files, 2);
        QCOMPARE(started, QStringList({QStringLiteral(".hidden"), QStringLiteral("nuvik.db")}));
        QVERIFY(statuses.contains(QStringLiteral(" nuvik.db 파일 압축중...")));
        QVERIFY(statuses.contains(QStringLiteral("압축 파일 저장 중입니다.  잠시만 기다려 주세요.")));
        QCOMPARE(lastTotal, 100);
        QVERIFY(archive.endsWith(QLatin1String("/Backup/2026-12-15.zip")));

        const QString other = home.filePath(QStringLiteral("Other"));
        QDir().mkpath(other);
        writeFile(other + QLatin1String("/keep.txt"), "stays");
        bool closed = false;
        const auto restored = DataBackup::restore(archive, other, {}, [&] { closed = true; }, [] { return true; });
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QVERIFY(closed);
        QCOMPARE(restored.files, 2);
        QCOMPARE(names(other + QLatin1String("/nuvik.db")), QStringList({QStringLiteral("홍길동"), QStringLiteral("김철수")}));
        QCOMPARE(readFile(other + QLatin1String("/keep.txt")), QByteArray("stays"));
        QVERIFY(QFileInfo::exists(DataBackup::safetyArchivePath(QDate::currentDate())));
    }

    void secondBackupOfTheDayReplacesTheFirstAndTrashesIt() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        writeFile(data + QLatin1String("/a.txt"), "first");
        const QString archive = DataBackup::archivePath(QDate(2026, 12, 15));
        QVERIFY(DataBackup::makeArchive(archive, data).ok);
        writeFile(data + QLatin1String("/b.txt"), "second");
        QCOMPARE(DataBackup::makeArchive(archive, data).files, 2);
        QCOMPARE(QDir(DataBackup::backupFolder()).entryList(QDir::Files), QStringList({QStringLiteral("2026-12-15.zip")}));
        QStringList inside;
        QVERIFY(ZipArchive::list(archive, &inside, nullptr));
        QCOMPARE(inside, QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        QCOMPARE(QDir(m_trash.filePath(QStringLiteral("Trash/files"))).entryList(QDir::Files).size(), 1);
    }

    void sixtyFilesAreCounted() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        for (int i = 0; i < 60; ++i)
            writeFile(QStringLiteral("%1/t%2.DB").arg(data).arg(i), QByteArray(100 + i, 'x'));
        QCOMPARE(DataBackup::makeArchive(DataBackup::archivePath(QDate(2026, 1, 2)), data).files, 60);
    }

    void unsafeOrDamagedArchivesChangeNothing_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("messageStart");
        QTest::newRow("parent folder") << "../x" << QByteArray("evil")
                                       << "압축 파일에 올바르지 않은 파일 이름이 있어 복구하지 않습니다.";
        QTest::newRow("sub folder") << "sub/x" << QByteArray("evil")
                                    << "압축 파일에 올바르지 않은 파일 이름이 있어 복구하지 않습니다.";
        QTest::newRow("absolute") << "/tmp/x" << QByteArray("evil")
                                  << "압축 파일에 올바르지 않은 파일 이름이 있어 복구하지 않습니다.";
        QTest::newRow("damaged database") << "nuvik.db" << QByteArray("this is not a database")
                                          << "복구할 자료에 문제가 있어 복구하지 않습니다.";
    }
    void unsafeOrDamagedArchivesChangeNothing() {
        QFETCH(QString, entry);
        QFETCH(QByteArray, content);
        QFETCH(QString, messageStart);
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        makeDatabase(data + QLatin1String("/nuvik.db"), {QStringLiteral("원래")});
        const QString archive = home.filePath(QStringLiteral("bad.zip"));
        QCOMPARE(makeZip(archive, {{QStringLiteral("Pet.txt"), "pet"}, {entry, content}}), QString());
        bool closed = false;
        const auto result = DataBackup::restore(archive, data, {}, [&] { closed = true; }, [] { return true; });
        QVERIFY(!result.ok);
        QVERIFY2(result.error.startsWith(messageStart), qPrintable(result.error));
        QVERIFY(!closed);
        QVERIFY(!QFileInfo::exists(data + QLatin1String("/Pet.txt")));
        QCOMPARE(names(data + QLatin1String("/nuvik.db")), QStringList({QStringLiteral("원래")}));
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("x"))));
    }

    void restoringTodaysSafetyArchiveBringsBackItsOwnContent() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        writeFile(data + QLatin1String("/a.txt"), "morning");
        const QString safety = DataBackup::safetyArchivePath(QDate::currentDate());
        QVERIFY(DataBackup::makeArchive(safety, data).ok);
        writeFile(data + QLatin1String("/a.txt"), "afternoon");
        const auto result = DataBackup::restore(safety, data, {}, {}, [] { return true; });
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(readFile(data + QLatin1String("/a.txt")), QByteArray("morning"));
    }

    void restoreStopsWhenTheSafetyArchiveFails() {
        TempHome home;
        const QString data = home.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        writeFile(data + QLatin1String("/a.txt"), "current");
        writeFile(home.filePath(QStringLiteral("Backup")), "a file where the backup folder should be");
        const QString archive = home.filePath(QStringLiteral("good.zip"));
        QCOMPARE(makeZip(archive, {{QStringLiteral("a.txt"), "from archive"}}), QString());
        const auto result = DataBackup::restore(archive, data, {}, {}, [] { return true; });
        QVERIFY(!result.ok);
        QVERIFY(result.error.startsWith(QStringLiteral("현재 자료를 백업하지 못하여 복구를 중단합니다.")));
        QCOMPARE(readFile(data + QLatin1String("/a.txt")), QByteArray("current"));
    }

private:
    QTemporaryDir m_trash;
};

QTEST_MAIN(TestDataBackup)
#include "tst_DataBackup.moc"
