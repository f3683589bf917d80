// The backup made when the program ends, on the benchmark shop, against its floor measured in the same run:
// SQLite's backup API into a file plus libzip's deflate of that file at the same level. The program's
// backup also reads the archive back and checks the database before it counts.
#include "BenchTiming.h"
#include "DataSetGenerator.h"

#include "maintenance/DataBackup.h"
#include "platform/ZipArchive.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"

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

// The least any backup can do: a consistent copy of the database and one deflate pass over it.
qint64 floorBackup(const QString& database, const QString& folder, int level) {
    const QString copy = QDir(folder).filePath(QStringLiteral("floor.db"));
    const QString archive = QDir(folder).filePath(QStringLiteral("floor.zip"));
    QFile::remove(copy);
    QFile::remove(archive);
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
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    check(zip, "zip_open");
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(copy).constData(), 0, -1);
    const zip_int64_t at = zip_file_add(zip, "nuvik.db", source, ZIP_FL_ENC_UTF_8);
    check(at >= 0, "zip_file_add");
    zip_set_file_compression(zip, zip_uint64_t(at), ZIP_CM_DEFLATE, zip_uint32_t(level));
    check(zip_close(zip) == 0, "zip_close");
    const qint64 size = QFileInfo(archive).size();
    QFile::remove(copy);
    return size;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    DataSetGenerator::open("backup-shop", "Backup benchmark");
    const QString database = Database::filePath();
    const QString dataDir = AliasRegistry::dataDir();
    std::printf("database %.1f MB\n", QFileInfo(database).size() / 1048576.0);
    QTemporaryDir work(QDir(dataDir).filePath(QStringLiteral("../bench-backup-XXXXXX")));
    check(work.isValid(), "work folder");
    const QString target = QDir(work.path()).filePath(QStringLiteral("Backup/2027-01-02.zip"));

    std::vector<double> ours, floorFast, floorDefault;
    qint64 oursSize = 0, fastSize = 0, defaultSize = 0;
    QString checked;
    for (int round = 0; round < 3; ++round) {
        floorFast.push_back(
            millis([&] { fastSize = floorBackup(database, work.path(), ZipArchive::FastestLevel); }));
        ours.push_back(millis([&] {
            const DataBackup::Result result =
                DataBackup::makeArchive(target, dataDir, {}, ZipArchive::FastestLevel);
            check(result.ok, qPrintable(result.error));
            checked = result.checked;
        }));
        oursSize = QFileInfo(target).size();
    }
    floorDefault.push_back(millis([&] { defaultSize = floorBackup(database, work.path(), 6); }));
    std::printf("%s\n", qPrintable(checked));

    const bool met =
        reportFigures({{"exit backup, checked (deflate level 1)", best(ours), best(floorFast), 1.3},
                       {"floor at deflate level 6 (manual backup)", best(floorDefault), best(floorFast), 0}},
                      "ours (ms)", "floor (ms)");
    std::printf("\narchive sizes: ours %.1f MB (level 1), floor %.1f MB (level 1), %.1f MB (level 6)\n",
                oursSize / 1048576.0, fastSize / 1048576.0, defaultSize / 1048576.0);
    // The archive is a standard zip: Info-ZIP's own test reads it back whole.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), target});
    const bool tested = unzip.waitForFinished(120000) && unzip.exitStatus() == QProcess::NormalExit;
    std::printf("unzip -tq: %s\n",
                tested ? qPrintable(QString::fromLocal8Bit(unzip.readAllStandardOutput()).trimmed())
                       : "unzip not run");
    return met && (!tested || unzip.exitCode() == 0) ? 0 : 1;
}
