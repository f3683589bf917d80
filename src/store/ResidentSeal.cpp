/*
 * Replaces whole numbers in Gomast rows with mask, seal and hash, both in rows about to be written
 * and in rows already stored. sealRow() goes through sealRows() to sealAt(), which decides by what
 * Juno holds; both sealStoredRows() versions use sealOf() directly. For reading back, whole()
 * opens a seal behind a permission flag shared by the process, and customersWithNumber() finds
 * rows by hash without opening any. Sealing, opening and searching must use the same key, which a
 * caller can test beforehand on storedSample().
 */
#include "store/ResidentSeal.h"

#include "store/ChangeRecord.h"
#include "store/Database.h"
#include "store/ResidentKey.h"
#include "store/ResidentNumber.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

struct Sealed {
    QString masked, seal, hash;
};

Sealed sealOf(const QString& number, const QByteArray& key) {
    return {ResidentNumber::masked(number), ResidentNumber::sealed(number, key),
            ResidentNumber::searchHash(number, key)};
}

// Names compare without regard to case; -1 means the layout has no such column.
qsizetype columnOf(const QStringList& columns, const char* name) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Adds a missing seal column, empty in every row.
qsizetype ensureColumn(QStringList& columns, QList<QVariantList>& rows, const char* name) {
    // A new column goes at the end of the list and of each row, so positions found earlier stay
    // valid. Each row must be as long as columns beforehand, or the returned position would miss
    // its value.
    qsizetype at = columnOf(columns, name);
    if (at >= 0)
        return at;
    columns << QLatin1String(name);
    for (QVariantList& row : rows)
        row << QVariant();
    return columns.size() - 1;
}

// Treats one row by the text in Juno: blank, whole or masked. The positions seal and hash must
// exist in values. The key is used only for whole or masked text, so sealRows() can pass an empty
// one when every Juno is blank. A mask whose seal does not open with the key leaves the row as
// given.
void sealAt(qsizetype juno, qsizetype seal, qsizetype hash, QVariantList& values, const QByteArray& key) {
    const QString number = ResidentNumber::normalized(values.value(juno).toString());
    if (number.isEmpty()) {
        // No number, no seal; what was given empty stays as it was (a restored row compares equal).
        for (qsizetype at : {seal, hash})
            if (!values.at(at).toString().isEmpty())
                values[at] = QVariant();
    } else if (!ResidentNumber::isMasked(number)) {
        // "900101-1234567" leaves "900101-1******" in Juno. An earlier seal and hash are
        // overwritten with it, so the three columns describe the same number.
        const Sealed s = sealOf(number, key);
        values[juno] = s.masked;
        values[seal] = s.seal;
        values[hash] = s.hash;
    } else if (const std::optional<QString> kept =
                   ResidentNumber::opened(values.value(seal).toString(), key)) {
        // A mask edited by hand (a paste into it) is no number: the row keeps the mask of its own.
        values[juno] = ResidentNumber::masked(*kept);
    }
}

// Whole means not empty and without a star. NULL fails the first test too, and rows already sealed
// drop out, so a second run finds nothing left to do.
const QString WholeRows = QStringLiteral("SELECT No, Juno FROM Gomast WHERE Juno <> '' AND "
                                         "Juno NOT LIKE '%*%' ORDER BY No");
const QString SealUpdate =
    QStringLiteral("UPDATE Gomast SET Juno = ?, JunoSeal = ?, JunoHash = ? WHERE No = ?");
// No order is asked for: one sealed row stands for all, on the rule that a shop seals with a
// single key.
const QString Sample = QStringLiteral("SELECT JunoSeal FROM Gomast WHERE JunoSeal <> '' LIMIT 1");

} // namespace

bool ResidentSeal::isSealColumn(const QString& column) {
    return column.compare(QLatin1String(SealColumn), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String(HashColumn), Qt::CaseInsensitive) == 0;
}

namespace {
// On a server every counter must seal with the one key of the shop: a counter that started before any
// number was sealed kept its own, and a number sealed with it could be opened and found nowhere else.
void requireTheShopsKey(const QStringList& columns, const QVariantList& values) {
    const qsizetype juno = columnOf(columns, ResidentSeal::NumberColumn);
    const QString number = juno < 0 ? QString() : ResidentNumber::normalized(values.value(juno).toString());
    // Only a whole number going to a server needs the test; other rows return before the sample or
    // the key is read.
    if (!Database::isPostgres() || number.isEmpty() || ResidentNumber::isMasked(number))
        return;
    // Read again for each such row, since another counter may have sealed the first number after
    // this one started. While there is no sample, this counter's own key is accepted.
    const QString sample = ResidentSeal::storedSample();
    if (!sample.isEmpty() && !ResidentNumber::opened(sample, ResidentKey::key()))
        throw StoreError(ResidentSeal::otherCountersKey());
}
} // namespace

QString ResidentSeal::otherCountersKey() {
    return QStringLiteral("다른 계산대가 이 계산대와 다른 키로 주민등록번호를 암호화하여 저장하였습니다.\r"
                          "프로그램을 다시 시작하여 그 계산대의 복구 키를 입력하세요. 이 자료는 저장하지 "
                          "않았습니다.");
}

void ResidentSeal::sealRow(const QStringList& columns, QVariantList& values) {
    // Tested before anything is changed, so when it throws the caller's values are untouched.
    requireTheShopsKey(columns, values);
    QStringList names = columns;
    QList<QVariantList> rows{values};
    sealRows(names, rows);
    values = rows.first();
    values.resize(columns.size()); // a caller's own columns only
}

void ResidentSeal::sealRows(QStringList& columns, QList<QVariantList>& rows) {
    const qsizetype juno = columnOf(columns, NumberColumn);
    if (juno < 0)
        return;
    const qsizetype seal = ensureColumn(columns, rows, SealColumn);
    const qsizetype hash = ensureColumn(columns, rows, HashColumn);
    bool anyNumber = false;
    for (const QVariantList& row : rows)
        anyNumber = anyNumber || !ResidentNumber::normalized(row.value(juno).toString()).isEmpty();
    // Fetched once for all rows, and not at all when every Juno is blank, so rows without numbers
    // do not depend on the key file.
    const QByteArray key = anyNumber ? ResidentKey::key() : QByteArray();
    for (QVariantList& row : rows)
        sealAt(juno, seal, hash, row, key);
}

int ResidentSeal::forgetSealed() {
    // The count, the update and the change record are made under one guard and committed together.
    // The count comes first because no row meets the condition after the update.
    TransactionGuard guard;
    int count = 0;
    {
        SqlStatement st;
        st.prepare(QStringLiteral("SELECT count(*) FROM Gomast WHERE JunoSeal <> ''"));
        if (st.step())
            count = int(st.int64(0));
        st.reset();
    }
    SqlStatement::exec(QStringLiteral("UPDATE Gomast SET JunoSeal = '', JunoHash = '' WHERE JunoSeal <> ''"));
    ChangeRecord::write(QStringLiteral("주민번호 삭제"), QLatin1String(Table), QString(), QString(),
                        QStringLiteral("복구 키가 없어 암호화된 주민등록번호 %1건을 지움").arg(count));
    guard.commit();
    return count;
}

int ResidentSeal::sealStoredRows() {
    // The rows are gathered in memory and the SELECT is reset before the updates begin, so the
    // query does not run over rows being changed.
    QList<QPair<qint64, QString>> whole;
    {
        SqlStatement st;
        st.prepare(WholeRows);
        while (st.step())
            whole.append({st.int64(0), st.text(1)});
        st.reset();
    }
    if (whole.isEmpty())
        return 0;
    const QByteArray key = ResidentKey::key();
    const bool file = !Database::isPostgres();
    if (file) // the old values are zeroed where they stood, not only unlinked
        SqlStatement::exec(QStringLiteral("PRAGMA secure_delete = ON"));
    {
        // The commit comes after the last row; an exception on the way skips it.
        TransactionGuard guard;
        SqlStatement update;
        update.prepare(SealUpdate);
        for (const auto& [no, number] : whole) {
            const Sealed s = sealOf(number, key);
            update.bindAll({s.masked, s.seal, s.hash, no});
            update.run();
        }
        guard.commit();
    }
    if (file) {
        SqlStatement::exec(QStringLiteral("PRAGMA secure_delete = OFF"));
        // SQLite cannot checkpoint inside a transaction, so the step is left out when the caller
        // still has one open.
        if (!SqlStatement::inTransaction()) // the journal's copies of the old pages go too
            SqlStatement::exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    return int(whole.size());
}

// Works through QSqlQuery on the given connection instead of SqlStatement, but shares the two SQL
// texts with the other version and seals with this computer's key.
int ResidentSeal::sealStoredRows(QSqlDatabase db) {
    QSqlQuery q(db);
    QList<QPair<qint64, QString>> whole;
    if (!q.exec(WholeRows))
        throw StoreError::fromSqlError(q.lastError(), QStringLiteral("Gomast.DB"));
    while (q.next())
        whole.append({q.value(0).toLongLong(), q.value(1).toString()});
    q.finish();
    if (whole.isEmpty())
        return 0;
    const QByteArray key = ResidentKey::key();
    q.exec(QStringLiteral("PRAGMA secure_delete = ON"));
    if (!db.transaction())
        throw StoreError::fromSqlError(db.lastError(), QStringLiteral("Gomast.DB"));
    q.prepare(SealUpdate);
    for (const auto& [no, number] : whole) {
        const Sealed s = sealOf(number, key);
        // Bound in the order of the marks in SealUpdate, the row number last for its WHERE.
        q.addBindValue(s.masked);
        q.addBindValue(s.seal);
        q.addBindValue(s.hash);
        q.addBindValue(no);
        if (!q.exec()) {
            // Copied before the rollback, so the exception reports the update that failed.
            const QSqlError error = q.lastError();
            db.rollback();
            throw StoreError::fromSqlError(error, QStringLiteral("Gomast.DB"));
        }
    }
    if (!db.commit())
        throw StoreError::fromSqlError(db.lastError(), QStringLiteral("Gomast.DB"));
    return int(whole.size());
}

QString ResidentSeal::storedSample() {
    SqlStatement st;
    st.prepare(Sample);
    const QString sample = st.step() ? st.text(0) : QString();
    st.reset();
    return sample;
}

QString ResidentSeal::storedSample(QSqlDatabase db) {
    QSqlQuery q(db);
    // A failed query, such as on a file whose Gomast has no JunoSeal, gives the same empty text as
    // a shop without seals.
    return q.exec(Sample) && q.next() ? q.value(0).toString() : QString();
}

QString ResidentSeal::storedSampleInFile(const QString& sqliteFile) {
    const QString connection = QStringLiteral("ZoravelII-sample");
    QString sample;
    {
        // The inner block ends the life of db before removeDatabase(), which expects no user of
        // the connection to be left. Opening read-only does not create a missing file; if opening
        // fails, sample stays empty.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(sqliteFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open())
            sample = storedSample(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return sample;
}

namespace {
// One flag for the whole process, false until allowWhole(true), so whole() refuses by default.
bool& allowedNow() {
    static bool allowed = false;
    return allowed;
}
} // namespace

void ResidentSeal::allowWhole(bool allowed) {
    allowedNow() = allowed;
}

bool ResidentSeal::wholeAllowed() {
    return allowedNow();
}

QString ResidentSeal::wholeRefused() {
    return QStringLiteral("주민등록번호 전체는 제한없는 사용자만 볼 수 있습니다.");
}

std::optional<QString> ResidentSeal::whole(qint64 customerNo, const QString& purpose) {
    // Checked before the row is read or the key is fetched.
    if (!wholeAllowed())
        throw StoreError(wholeRefused());
    QString seal, gono;
    {
        SqlStatement st;
        st.prepare(QStringLiteral("SELECT JunoSeal, Gono FROM Gomast WHERE No = ?"));
        st.bindAll({customerNo});
        if (st.step()) {
            seal = st.text(0);
            gono = st.text(1);
        }
        st.reset();
    }
    if (seal.isEmpty())
        return std::nullopt;
    const std::optional<QString> number = ResidentNumber::opened(seal, ResidentKey::key());
    // Recorded before the number is returned: if writing the record throws, the caller gets no
    // number. A seal that does not open is not recorded, as nothing is shown.
    if (number)
        ChangeRecord::write(QStringLiteral("주민번호 보기"), QLatin1String(Table), gono, QString(), purpose);
    return number;
}

QString ResidentSeal::hashOf(const QString& number) {
    return ResidentNumber::searchHash(number, ResidentKey::key());
}

QStringList ResidentSeal::customersWithNumber(const QString& number) {
    // Finds only rows hashed with the key now in use. Rows without a number hold an empty or NULL
    // hash, which never equals 64 hex characters.
    return SqlStatement::texts(QStringLiteral("SELECT Gono FROM Gomast WHERE JunoHash = ? ORDER BY Gono"),
                               {hashOf(number)});
}

bool ResidentSeal::looksLikeNumber(const QString& text) {
    // Tests the form alone, not the date or a check digit. With blanks taken out first, "900101
    // 1234567" passes like "900101-1234567", while "90010-11234567" does not.
    static const QRegularExpression form(QStringLiteral("^\\d{6}-?\\d{7}$"));
    return form.match(ResidentNumber::normalized(text)).hasMatch();
}
