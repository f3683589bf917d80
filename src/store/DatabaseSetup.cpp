#include "store/DatabaseSetup.h"

#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/AliasRegistry.h"
#include "store/CodeCounterTable.h"
#include "store/Database.h"
#include "store/ResidentSeal.h"
#include "store/ScratchTables.h"
#include "store/ServerSchema.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

const QString VerSection = QStringLiteral("VerInfo");
const QString VerKey = QStringLiteral("Ver");

void makeDataDir(const QString& dir) {
    if (QFileInfo(dir).isDir())
        return;
    // One level only, as the shop's folder layout expects; the user sees why in Korean, then the system's
    // text.
    if (::mkdir(QFile::encodeName(dir).constData(), 0777) != 0) {
        const int error = errno;
        throw StoreError::fromSystem(
            error, QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(std::strerror(error)), dir));
    }
}

// The rows of a new Setup table: the shop's first settings.
QList<QPair<const char*, QVariant>> defaultSettings() {
    const QString none = QStringLiteral("NONE");
    return {
        {"Reader", QStringLiteral("KBTYPE")},
        {"Port", none},
        {"ReadStart", 1.0},
        {"ReadEnd", 5.0},
        {"CashSale", 10.0},
        {"CreditSale", 10.0},
        {"CashSisul", 10.0},
        {"CreditSisul", 10.0},
        {"CashClinic", 10.0},
        {"CreditClinic", 10.0},
        {"CashHotel", 10.0},
        {"CreditHotel", 10.0},
        {"CashCross", 10.0},
        {"CreditCross", 10.0},
        {"BirthChk", 1.0},
        {"MarryChk", 1.0},
        {"BackupDate", Clock::todayText()},
        {"BackupChk", 0.0},
        {"BackupPath", ProgramDir::filePath(QStringLiteral("Backup"))},
        {"Printer", none},
        {"Port2", none},
        {"PrinterUse", 0},
        {"TitleStr", QString(QLatin1String(""))},
        {"EndStr", QString(QLatin1String(""))},
        {"Title", QString(QLatin1String(""))},
        {"Alim", 30},
    };
}

// The default settings as an INSERT with its values, the texts cut to their fields.
QString settingsInsert(const TableDef& setup, QVariantList* binds) {
    QStringList columns, marks;
    for (const auto& [name, value] : defaultSettings()) {
        columns << SchemaBuilder::quoted(QLatin1String(name));
        marks << QStringLiteral("?");
        const FieldDef* field = setup.field(QLatin1String(name));
        *binds << (field && field->type == FieldType::Text
                       ? QVariant(Catalogue::fit(*field, value.toString()))
                       : value);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(SchemaBuilder::quoted(setup.name), columns.join(QLatin1String(", ")),
             marks.join(QLatin1String(", ")));
}

void insertServerSettings(const TableDef& setup) {
    QVariantList binds;
    SqlStatement st;
    st.prepare(settingsInsert(setup, &binds));
    st.bindAll(binds);
    st.run();
}

// True when the open connection is to the server database the registry names (the port and a host
// left to libpq's default are not compared: libpq fills them in).
bool serverIsOpen(const AliasRegistry::ServerSettings& server) {
    if (!Database::isPostgres())
        return false;
    const QString open = Database::filePath(); // pgsql:host:port/database
    return open.endsWith(QLatin1Char('/') + server.database) &&
           (server.host.isEmpty() || open.startsWith(QStringLiteral("pgsql:%1:").arg(server.host)));
}

void openServer() {
    const AliasRegistry::ServerSettings server =
        AliasRegistry::Server(QLatin1String(AliasRegistry::ProgramAlias));
    if (serverIsOpen(server))
        return;
    QString error;
    if (!Database::openServer(server, &error))
        throw StoreError(error);
}

void openDatabase(const QString& dir) {
    if (Database::isOpen() && Database::filePath() == QDir(dir).filePath(QLatin1String(Database::FileName)))
        return;
    QString error;
    if (!Database::open(dir, &error))
        throw StoreError(error);
}

QString failure(const QSqlError& error, const QString& what) {
    return StoreError::textOf(error, what);
}

void exec(QSqlQuery& query, const QString& sql, const QString& what) {
    if (!query.exec(sql))
        throw StoreError(failure(query.lastError(), what));
}

bool schemaHas(const QSqlDatabase& db, const QString& type, const QString& name) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"));
    q.addBindValue(type);
    q.addBindValue(name);
    if (!q.exec())
        throw StoreError(failure(q.lastError(), name));
    return q.next();
}

bool tableExists(const QSqlDatabase& db, const QString& name) {
    try {
        return schemaHas(db, QStringLiteral("table"), name);
    } catch (const StoreError&) {
        return false;
    }
}

} // namespace

QString DatabaseSetup::iniPath() {
    return ProgramDir::filePath(QStringLiteral("Nuvik.ini"));
}

int DatabaseSetup::storedVersion() {
    bool ok = false;
    const int ver = IniFile(iniPath()).value(VerSection, VerKey).trimmed().toInt(&ok);
    if (ok)
        return ver;
    const int own = !Database::isOpen()      ? 0
                    : Database::isPostgres() ? ServerSchema::version()
                                             : databaseVersion(Database::connection());
    return own > 0 ? own : UnknownVersion;
}

int DatabaseSetup::databaseVersion(const QSqlDatabase& db) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : 0;
}

void DatabaseSetup::create() {
    m_customersCreated = false;
    m_settingsCreated = false;
    const QString alias = QLatin1String(AliasRegistry::ProgramAlias);
    // An unwritable registry is not fatal: the data directory then defaults to the same "Data" folder.
    AliasRegistry::EnsureAlias(alias);
    if (AliasRegistry::IsServer(alias)) {
        createOnServer();
        return;
    }
    const QString dir = AliasRegistry::AliasDataDir(alias);
    makeDataDir(dir);
    openDatabase(dir);

    if (storedVersion() < CurrentVersion)
        dropPostalCodes();
    // The connection's scratch tables would hide the stored ones of the same names while those are made.
    ScratchTables::drop();
    for (const TableDef& table : Catalogue::tables())
        ensureTable(table);
    ScratchTables::make();
}

void DatabaseSetup::createOnServer() {
    openServer();
    ServerSchema::addSqliteFunctions();
    if (storedVersion() < CurrentVersion && ServerSchema::version() > 0)
        SqlStatement::exec(QStringLiteral("DROP TABLE IF EXISTS \"Zipcode\""));
    ScratchTables::drop();
    for (const TableDef& table : Catalogue::tables()) {
        const bool created = ServerSchema::ensureTable(table, insertServerSettings);
        if (created && table.name.compare(QLatin1String("Gomast"), Qt::CaseInsensitive) == 0)
            m_customersCreated = true;
        if (created && table.name.compare(QLatin1String("Setup"), Qt::CaseInsensitive) == 0)
            m_settingsCreated = true;
    }
    // Made here rather than at the first code handed out, where two counters would race to make it.
    ServerSchema::execUnderLayoutLock(CodeCounterTable::createSql());
    ScratchTables::make();
}

void DatabaseSetup::dropPostalCodes() {
    // Older layouts kept a postal code directory that the download replaces; it comes back empty.
    QSqlQuery q(db());
    exec(q, QStringLiteral("DROP TABLE IF EXISTS \"Zipcode\""), QStringLiteral("Zipcode.DB"));
}

void DatabaseSetup::ensureTable(const TableDef& table) {
    QSqlDatabase db = this->db();
    // A table is made together with its indexes (and Setup with its row), or not at all.
    if (!db.transaction())
        throw StoreError(failure(db.lastError(), table.fileName));
    bool created = false;
    try {
        QSqlQuery q(db);
        created = !schemaHas(db, QStringLiteral("table"), table.name);
        if (created)
            exec(q, SchemaBuilder::createTableSql(table), table.fileName);
        else
            for (const FieldDef& field : table.fields)
                if (field.addedLater && !hasColumn(table.name, field.name))
                    exec(q,
                         QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                             .arg(SchemaBuilder::quoted(table.name), SchemaBuilder::columnSql(field)),
                         table.fileName);
        for (const SchemaBuilder::SqlIndex& index : SchemaBuilder::indexes(table))
            if (created || !schemaHas(db, QStringLiteral("index"), index.name))
                exec(q, index.sql, table.fileName);
        if (created && table.name.compare(QLatin1String("Setup"), Qt::CaseInsensitive) == 0)
            insertDefaultSettings(table);
        if (!db.commit())
            throw StoreError(failure(db.lastError(), table.fileName));
    } catch (...) {
        db.rollback();
        throw;
    }
    if (created && table.name.compare(QLatin1String("Gomast"), Qt::CaseInsensitive) == 0)
        m_customersCreated = true;
    if (created && table.name.compare(QLatin1String("Setup"), Qt::CaseInsensitive) == 0)
        m_settingsCreated = true;
}

void DatabaseSetup::insertDefaultSettings(const TableDef& setup) {
    QVariantList binds;
    QSqlQuery q(db());
    q.prepare(settingsInsert(setup, &binds));
    for (const QVariant& value : binds)
        q.addBindValue(value);
    if (!q.exec())
        throw StoreError(failure(q.lastError(), setup.fileName));
}

void DatabaseSetup::upgrade() {
    m_upgradeStatements.clear();
    if (!Database::isOpen()) {
        QString ignored;
        Database::openConfigured(&ignored);
    }
    if (Database::isPostgres()) {
        // A server database is made at the current layout; only the version is kept.
        try {
            ServerSchema::setVersion(CurrentVersion);
        } catch (const StoreError&) {
        }
        IniFile ini(iniPath());
        ini.setValue(VerSection, VerKey, CurrentVersion);
        ini.save();
        return;
    }
    addColumnsOfLayout(storedVersion());
    // The database first: should Nuvik.ini be lost, the next start still knows the layout.
    keepVersionInDatabase();
    IniFile ini(iniPath());
    ini.setValue(VerSection, VerKey, CurrentVersion);
    ini.save();
}

void DatabaseSetup::addColumnsOfLayout(int version) {
    const QString gomast = QStringLiteral("Gomast"), setup = QStringLiteral("Setup");
    if (version == 3) {
        if (tableExists(db(), gomast) && !m_customersCreated)
            tryAddColumn(gomast, QStringLiteral("IssueCnt"));
        if (tableExists(db(), setup) && !m_settingsCreated)
            for (const char* column : {"Title", "BackupPath", "alim"})
                tryAddColumn(setup, QLatin1String(column));
    } else if (version == 4) {
        if (tableExists(db(), setup) && !m_settingsCreated)
            for (const char* column : {"BackupPath", "alim"})
                tryAddColumn(setup, QLatin1String(column));
    }
}

void DatabaseSetup::keepVersionInDatabase() {
    QSqlQuery q(db());
    q.exec(QStringLiteral("PRAGMA user_version = %1").arg(CurrentVersion));
}

void DatabaseSetup::tryAddColumn(const QString& table, const QString& column) {
    // The column's type is the catalogue's; its name is spelled as older versions added it.
    const TableDef* def = Catalogue::table(table);
    const FieldDef* field = def ? def->field(column) : nullptr;
    if (!field)
        return;
    FieldDef added = *field;
    added.name = column;
    const QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                            .arg(SchemaBuilder::quoted(def->name), SchemaBuilder::columnSql(added));
    m_upgradeStatements << sql;
    QSqlQuery q(db());
    q.exec(sql); // a column that is already there makes this fail, which is fine
}

bool DatabaseSetup::hasColumn(const QString& table, const QString& column) const {
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(SchemaBuilder::quoted(table))))
        return false;
    while (q.next())
        if (q.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int DatabaseSetup::layoutShownByColumns() const {
    if (!hasColumn(QStringLiteral("Gomast"), QStringLiteral("IssueCnt")))
        return 3;
    if (!hasColumn(QStringLiteral("Setup"), QStringLiteral("BackupPath")) ||
        !hasColumn(QStringLiteral("Setup"), QStringLiteral("alim")))
        return 4;
    return CurrentVersion;
}

QString DatabaseSetup::upgradeCopy(const QString& path) {
    const QString connection = QStringLiteral("ZoravelII-copy");
    QString problem;
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        copy.setDatabaseName(path);
        if (!copy.open())
            problem = copy.lastError().text();
        else {
            try {
                problem = DatabaseSetup(connection).upgradeOpenCopy();
            } catch (const StoreError& error) {
                problem = error.message();
            }
            copy.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return problem;
}

QString DatabaseSetup::upgradeOpenCopy() {
    const QString postalCodes = QStringLiteral("Zipcode");
    // Every table must be there already: a start would make a missing one empty, which for a restore
    // means losing its rows. Only the postal codes are remade empty by the start anyway, and the tables
    // added later, which a copy older than them cannot have.
    for (const TableDef& table : Catalogue::tables())
        if (table.name != postalCodes && !table.addedLater && !tableExists(db(), table.name))
            return QStringLiteral("%1 테이블이 없습니다.").arg(table.fileName);

    int version = databaseVersion(db());
    if (version <= 0) // a copy made before databases kept their version
        version = layoutShownByColumns();
    if (version < CurrentVersion)
        dropPostalCodes();
    addColumnsOfLayout(version);
    for (const TableDef& table : Catalogue::tables()) {
        if (!tableExists(db(), table.name))
            continue;
        for (const FieldDef& field : table.fields)
            if (!field.addedLater && !hasColumn(table.name, field.name))
                return QStringLiteral("%1 테이블에 %2 항목이 없습니다.").arg(table.fileName, field.name);
    }
    for (const TableDef& table : Catalogue::tables())
        ensureTable(table);
    // An older shop's whole resident numbers are sealed before the copy is put to use.
    ResidentSeal::sealStoredRows(db());
    keepVersionInDatabase();
    return QString();
}
