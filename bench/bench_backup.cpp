// The backup made when the program ends, on the benchmark shop, against its floor measured in the same run:
// SQLite's backup API into a file plus libzip's deflate of that file at the same level. The program's
// backup also reads the archive back and checks the database before it counts.
#include "BenchShop.h"
#include "BenchTiming.h"
#include "DataSetGenerator.h"

#include "maintenance/DataBackup.h"
#include "maintenance/SqliteFileSource.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "platform/ZipArchive.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/TableDump.h"
#include "support/PgServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <sqlite3.h>
#include <zip.h>

namespace {
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "%s failed\n", what);
        std::exit(1);
    }
}

// One deflate pass of libzip over the file, as the only entry of a new archive; the archive's size.
qint64 deflateAlone(const QString& file, const QString& archive, int level) {
    QFile::remove(archive);
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    check(zip, "zip_open");
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(file).constData(), 0, -1);
    const zip_int64_t at = zip_file_add(zip, QFileInfo(file).fileName().toUtf8().constData(), source, 0);
    check(at >= 0, "zip_file_add");
    zip_set_file_compression(zip, zip_uint64_t(at), ZIP_CM_DEFLATE, zip_uint32_t(level));
    check(zip_close(zip) == 0, "zip_close");
    return QFileInfo(archive).size();
}

// The least any backup of a SQLite shop can do: a consistent copy of the database and one deflate pass.
qint64 floorBackup(const QString& database, const QString& folder, int level) {
    const QString copy = QDir(folder).filePath(QStringLiteral("nuvik.db"));
    QFile::remove(copy);
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    check(sqlite3_open_v2(QFile::encodeName(database).constData(), &from, SQLITE_OPEN_READONLY, nullptr) ==
              SQLITE_OK,
          "open");
    check(sqlite3_open(QFile::encodeName(copy).constData(), &to) == SQLITE_OK, "open copy");
    sqlite3_exec(to, "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    check(backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE, "backup");
    sqlite3_backup_finish(backup);
    sqlite3_close(from);
    sqlite3_close(to);
    const qint64 size = deflateAlone(copy, QDir(folder).filePath(QStringLiteral("floor.zip")), level);
    QFile::remove(copy);
    return size;
}

// The same for a server: the dump of every table over the program's connection, and one deflate pass.
qint64 floorServerBackup(const QString& folder, int level) {
    const QString dump = QDir(folder).filePath(QStringLiteral("nuvik.dump"));
    TableDump::write(dump, QStringLiteral("SERVER"));
    const qint64 size = deflateAlone(dump, QDir(folder).filePath(QStringLiteral("floor.zip")), level);
    QFile::remove(dump);
    return size;
}

// The benchmark shop moved onto a server database of the benchmark's own.
void openOnServer(const QString& home, const QString& dump) {
    Database::close();
    BenchShop::create(home, true);
    TableDump::load(dump);
}

struct Measured {
    double ours, floor;
    qint64 oursSize, floorSize;
    QString checked;
};

// Interleaved rounds of the program's exit backup and its floor; the fastest of each.
Measured measure(const QString& folder, const std::function<qint64()>& floor) {
    const QString target = QDir(folder).filePath(QStringLiteral("Backup/2027-01-02.zip"));
    std::vector<double> ours, floors;
    Measured m{};
    for (int round = 0; round < 3; ++round) {
        floors.push_back(millis([&] { m.floorSize = floor(); }));
        ours.push_back(millis([&] {
            const DataBackup::Result result =
                DataBackup::makeArchive(target, AliasRegistry::dataDir(), {}, ZipArchive::FastestLevel);
            check(result.ok, qPrintable(result.error));
            m.checked = result.checked;
        }));
        m.oursSize = QFileInfo(target).size();
    }
    m.ours = best(ours);
    m.floor = best(floors);
    return m;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    DataSetGenerator::open("backup-shop", "Backup benchmark");
    const QString database = Database::filePath();
    std::printf("database %.1f MB\n", QFileInfo(database).size() / 1048576.0);
    QTemporaryDir work(
        QDir(QFileInfo(database).absolutePath()).filePath(QStringLiteral("../bench-backup-XXXXXX")));
    check(work.isValid(), "work folder");

    const Measured file =
        measure(work.path(), [&] { return floorBackup(database, work.path(), ZipArchive::FastestLevel); });
    std::printf("%s\n", qPrintable(file.checked));
    const QString archive = QDir(work.path()).filePath(QStringLiteral("Backup/2027-01-02.zip"));
    // The archive is a standard zip: Info-ZIP's own test reads it back whole.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
    const bool tested = unzip.waitForFinished(120000) && unzip.exitStatus() == QProcess::NormalExit;
    std::printf("unzip -tq: %s\n",
                tested ? qPrintable(QString::fromLocal8Bit(unzip.readAllStandardOutput()).trimmed())
                       : "not run");
    const double manual = millis([&] { floorBackup(database, work.path(), 6); });
    const qint64 manualSize = QFileInfo(QDir(work.path()).filePath(QStringLiteral("floor.zip"))).size();

    // The same shop on a server: the dump stands in for the database file.
    const QString dump = QDir(work.path()).filePath(QStringLiteral("shop.dump"));
    SqliteFileSource::toDump(database, dump);
    const QString serverHome = QDir(work.path()).filePath(QStringLiteral("server"));
    const double loaded = millis([&] { openOnServer(serverHome, dump); });
    std::printf("loaded the shop onto the server in %.1f s\n", loaded / 1000);
    const Measured server =
        measure(serverHome, [&] { return floorServerBackup(serverHome, ZipArchive::FastestLevel); });
    std::printf("%s\n", qPrintable(server.checked));

    const bool met =
        reportFigures({{"exit backup, checked (deflate level 1)", file.ours, file.floor, 1.3},
                       {"floor at deflate level 6 (manual backup)", manual, file.floor, 0},
                       {"server exit backup, checked (dump, level 1)", server.ours, server.floor, 1.3}},
                      "ours (ms)", "floor (ms)");
    std::printf(
        "\narchive sizes: ours %.1f MB, floor %.1f MB (level 1), floor %.1f MB (level 6); server: ours "
        "%.1f MB, floor %.1f MB\n",
        file.oursSize / 1048576.0, file.floorSize / 1048576.0, manualSize / 1048576.0,
        server.oursSize / 1048576.0, server.floorSize / 1048576.0);
    return met && (!tested || unzip.exitCode() == 0) ? 0 : 1;
}
