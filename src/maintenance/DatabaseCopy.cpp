/*
 * Copies all rows between the registry's database and a SQLite file, in either direction, by way
 * of a dump in a temporary folder. run() reads the arguments, calls fromFile() or toFolder(), and
 * turns a StoreError into printed text and an exit code. Both steps work through the one
 * connection that Database holds, so what TableDump reads or writes depends on which database is
 * open at that moment. Refusals come before TableDump::load().
 */
#include "maintenance/DatabaseCopy.h"

#include "maintenance/SqliteFileSource.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/StoreError.h"
#include "store/TableDump.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
const QString Option = QStringLiteral("--copy-database");
const QString ToOption = QStringLiteral("--to");

// Writes UTF-8 whatever the locale, and flushes so the line is out before the process goes on or
// ends.
void print(std::FILE* file, const QString& text) {
    std::fputs(text.toUtf8().constData(), file);
    std::fputc('\n', file);
    std::fflush(file);
}

StoreError targetHasCustomers(qint64 customers) {
    return StoreError(QStringLiteral("대상 데이터베이스에 이미 고객 자료가 %1건 있어 복사하지 않았습니다.\r"
                                     "고객 자료가 없는 빈 데이터베이스를 지정하세요.")
                          .arg(customers));
}

// The dump lives in a work folder of its own that goes when the copy ends.
QString workFolder(QTemporaryDir& work) {
    // The caller owns the QTemporaryDir because its destructor deletes the folder; a local one
    // here would take the folder away before the dump was written.
    if (!work.isValid())
        throw StoreError(
            QStringLiteral("임시 폴더를 만들 수 없어 복사하지 못했습니다.\r\r%1").arg(work.errorString()));
    return work.path();
}

// Leaves the connection open for the caller, who ends it with Database::close().
void openRegistryDatabase() {
    DatabaseSetup setup;
    setup.create();
    setup.upgrade();
}

// Canonical paths resolve links and relative parts, so two spellings of one file match. A missing
// file has an empty canonical path and never counts as the same.
bool sameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}
} // namespace

bool DatabaseCopy::requested(const QStringList& arguments) {
    return arguments.contains(Option);
}

QString DatabaseCopy::databaseFileOf(const QString& path) {
    return QFileInfo(path).isDir() ? QDir(path).filePath(QLatin1String(Database::FileName)) : path;
}

qint64 DatabaseCopy::fromFile(const QString& sourcePath) {
    const QString source = databaseFileOf(sourcePath);
    const qint64 customers = SqliteFileSource::customerCount(source);
    // A negative count means the file could not be read as this program's data; zero is a valid,
    // empty source.
    if (customers < 0)
        throw StoreError(
            QStringLiteral("원본이 이 프로그램의 자료 파일이 아니거나 읽을 수 없습니다.\r\r%1").arg(source));
    QTemporaryDir work;
    const QString dump = QDir(workFolder(work)).filePath(QLatin1String(TableDump::FileName));
    // The source is read and let go before the target is opened.
    SqliteFileSource::toDump(source, dump);

    openRegistryDatabase();
    // Tested before the customer count, so that a source holding 40 customers is reported as the
    // same database and not as a target already in use.
    if (sameFile(source, Database::filePath()))
        throw StoreError(
            QStringLiteral("원본과 대상이 같은 데이터베이스여서 복사하지 않았습니다.\r\r%1").arg(source));
    if (const qint64 present = TableDump::customerCount(); present > 0)
        throw targetHasCustomers(present);
    TableDump::load(dump);
    // Counted in the target after the load, while its connection is still open.
    const qint64 copied = TableDump::customerCount();
    Database::close();
    return copied;
}

qint64 DatabaseCopy::toFolder(const QString& folder) {
    if (folder.isEmpty())
        throw StoreError(QStringLiteral("복사할 자료 폴더를 지정하세요."));
    // A folder, made when missing; the database file in it may be named too.
    const bool namesFile =
        QFileInfo(folder).fileName().compare(QLatin1String(Database::FileName), Qt::CaseInsensitive) == 0;
    // Given D:/shop/NUVIK.DB, the folder becomes D:/shop; given D:/shop, it stays as it is. Both
    // lead to the same target file.
    const QString targetFolder =
        QFileInfo(namesFile ? QFileInfo(folder).absolutePath() : folder).absoluteFilePath();
    const QString target = QDir(targetFolder).filePath(QLatin1String(Database::FileName));
    // A missing target passes, and so does an existing one with no customers.
    if (QFileInfo::exists(target)) {
        const qint64 present = SqliteFileSource::customerCount(target);
        if (present < 0)
            throw StoreError(
                QStringLiteral("대상 파일이 이 프로그램의 자료 파일이 아니어서 복사하지 않았습니다.\r\r%1")
                    .arg(target));
        if (present > 0)
            throw targetHasCustomers(present);
    }
    QTemporaryDir work;
    const QString dump = QDir(workFolder(work)).filePath(QLatin1String(TableDump::FileName));
    openRegistryDatabase();
    if (sameFile(target, Database::filePath()))
        throw StoreError(
            QStringLiteral("원본과 대상이 같은 데이터베이스여서 복사하지 않았습니다.\r\r%1").arg(target));
    TableDump::write(dump, QStringLiteral("COPY"));
    // The registry's database must be let go here, since the open below points the same connection
    // at the target; the load and the count then act on the new file.
    Database::close();

    // The target is a SQLite file: made with the catalogue's tables, brought to the current layout, then
    // opened as the program's one connection to load the rows.
    if (!QDir().mkpath(targetFolder))
        throw StoreError(QStringLiteral("대상 폴더를 만들 수 없습니다.\r\r%1").arg(targetFolder));
    SqliteFileSource::createCatalogue(target);
    QString error;
    if (!Database::open(targetFolder, &error))
        throw StoreError(error);
    TableDump::load(dump);
    const qint64 copied = TableDump::customerCount();
    Database::close();
    return copied;
}

// Expects requested() to have been true: without the option indexOf() gives -1, and the program's
// own name would be taken as the path.
int DatabaseCopy::run(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    const qsizetype at = arguments.indexOf(Option);
    const bool toFile = arguments.value(at + 1) == ToOption;
    const QString path = arguments.value(at + (toFile ? 2 : 1));
    // value() gives an empty string past the end of the list, so a bare --copy-database, or --to
    // with nothing after it, ends in the usage text and exit code 2.
    if (path.isEmpty() || path.startsWith(QStringLiteral("--"))) {
        print(err, QStringLiteral(
                       "사용법: nuvik --copy-database 자료파일   (자료 파일을 등록된 데이터베이스로)\n"
                       "       nuvik --copy-database --to 자료폴더   (등록된 데이터베이스를 자료 폴더로)"));
        return 2;
    }
    try {
        const qint64 customers = toFile ? toFolder(path) : fromFile(path);
        print(out, QStringLiteral("데이터베이스를 복사했습니다. 고객 %1명.").arg(customers));
        return 0;
    } catch (const StoreError& error) {
        // The steps close the connection only when they succeed, so one that threw may have left
        // it open.
        Database::close();
        // The messages break lines with a carriage return, which on a terminal would send the text
        // back over the same line.
        print(err, QStringLiteral("데이터베이스를 복사하지 못했습니다. 대상은 그대로입니다.\n") +
                       QString(error.message()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        return 1;
    }
}
