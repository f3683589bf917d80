/*
 * Keeps a chain of hashed rows and checks it. write() hashes a new row on the latest stored hash
 * and inserts it in one transaction; after the commit keepEnd() copies the row count, last number
 * and last hash into the ini file. firstMismatch() recomputes the links from the first row on,
 * while missingEnd() compares the table with the ini copy. A restore works out its rows with
 * carriedOnto() and hands them to append(). The operator and counter names are program-wide state
 * that entry() reads.
 */
#include "store/ChangeRecord.h"

#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "store/Catalogue.h"
#include "store/ChangeLogTable.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/WriteTransaction.h"

#include <QDateTime>
#include <QSet>
#include <QSysInfo>
#include <sodium.h>

namespace {

QString s_operator;
QString s_counter;

// The catalogue must hold this table and each field name given to fitted(): both lookups are
// dereferenced directly.
const TableDef& layout() {
    return *Catalogue::table(QLatin1String(ChangeLogTable::Name));
}

// Texts are fitted before they are hashed, so the hash covers what is stored; a text cut after
// hashing would fail in firstMismatch().
QString fitted(const char* field, const QString& value) {
    return Catalogue::fit(*layout().field(QLatin1String(field)), value);
}

// Each value with its length before it, so that no two different rows give the same bytes.
void appendValue(QByteArray& bytes, const QString& value) {
    // The length counts UTF-8 bytes. "ab", "c" gives 2:ab1:c and "a", "bc" gives 1:a2:bc; a null
    // and an empty string both give 0: and so hash alike.
    const QByteArray utf8 = value.toUtf8();
    bytes += QByteArray::number(utf8.size());
    bytes += ':';
    bytes += utf8;
}

// entryOf() reads these by position, so a column added or moved here must be moved there too.
const QString Columns =
    QStringLiteral("No, Stamp, Operator, Counter, Kind, TableName, RowKey, Before, After, Hash");

ChangeRecord::Entry entryOf(const SqlStatement& st) {
    ChangeRecord::Entry e;
    e.no = st.int64(0);
    e.stamp = st.text(1);
    e.operatorName = st.text(2);
    e.counter = st.text(3);
    e.kind = st.text(4);
    e.table = st.text(5);
    e.key = st.text(6);
    e.before = st.text(7);
    e.after = st.text(8);
    e.hash = st.text(9);
    return e;
}

const QString EndSection = QStringLiteral("ChangeLog");

// An empty table gives an empty hash, the same start firstMismatch() uses for the first row.
QString latestHash() {
    SqlStatement last;
    last.prepare(QStringLiteral("SELECT Hash FROM ChangeLog ORDER BY No DESC LIMIT 1"));
    const QString hash = last.step() ? last.text(0) : QString();
    last.reset();
    return hash;
}

// In the order of the placeholders in insertSql(). No is left out because the database assigns it.
QVariantList valuesOf(const ChangeRecord::Entry& e) {
    return {e.stamp, e.operatorName, e.counter, e.kind, e.table, e.key, e.before, e.after, e.hash};
}

} // namespace

void ChangeRecord::setOperator(const QString& name) {
    s_operator = name;
}

QString ChangeRecord::operatorName() {
    return s_operator;
}

void ChangeRecord::setCounter(const QString& name) {
    s_counter = name;
}

QString ChangeRecord::counter() {
    // The host name stands in until a name is set.
    return s_counter.isEmpty() ? QSysInfo::machineHostName() : s_counter;
}

QString ChangeRecord::hashOf(const QString& previousHash, const Entry& e) {
    // Runs once, at the first hash. sodium_init() returns 0, or 1 when it was initialised before,
    // and -1 on failure; a failure lasts until the program ends.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw StoreError(QStringLiteral("변경 기록의 확인값을 만들 수 없습니다 (libsodium)."));
    QByteArray bytes;
    // Order and number of these values are part of the stored format: adding, dropping or moving
    // one makes firstMismatch() report rows already written. The row's number is not among them,
    // as it is unknown until the insert.
    for (const QString* value : {&previousHash, &e.stamp, &e.operatorName, &e.counter, &e.kind, &e.table,
                                 &e.key, &e.before, &e.after})
        appendValue(bytes, *value);
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       quint64(bytes.size()), nullptr, 0);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), sizeof out).toHex());
}

// The hash stays empty because it depends on the row before, which is known only to write() and
// carriedOnto(). The two memo values are taken at full length.
ChangeRecord::Entry ChangeRecord::entry(const QString& kind, const QString& table, const QString& key,
                                        const QString& before, const QString& after) {
    Entry e;
    // Year first and zero-padded, so comparing stamps as text compares them in time, which rows()
    // relies on.
    e.stamp = Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    e.operatorName = fitted("Operator", operatorName());
    e.counter = fitted("Counter", counter());
    e.kind = fitted("Kind", kind);
    e.table = fitted("TableName", table);
    e.key = fitted("RowKey", key);
    e.before = before;
    e.after = after;
    return e;
}

QString ChangeRecord::insertSql() {
    return QStringLiteral("INSERT INTO ChangeLog (Stamp, Operator, Counter, Kind, TableName, RowKey, Before, "
                          "After, Hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

void ChangeRecord::write(const QString& kind, const QString& table, const QString& key, const QString& before,
                         const QString& after) {
    Entry e = entry(kind, table, key, before, after);
    WriteTransaction transaction;
    // The chain's end stays locked until this transaction ends: the next writer hashes on the row that
    // committed before it.
    if (SqlDialect::postgres())
        SqlStatement::exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(ChainLock));
    // Read after the lock, not before: two writers that read the same last hash would both chain
    // to it, and the check would stop at the second row.
    e.hash = hashOf(latestHash(), e);
    SqlStatement insert;
    insert.prepare(insertSql());
    insert.bindAll(valuesOf(e));
    insert.run();
    // Left until after the commit: an end noted for a row that is then rolled back would make
    // missingEnd() report a loss.
    SqlStatement::afterCommit(QLatin1String(ChangeLogTable::Name), &ChangeRecord::keepEnd);
    transaction.commit();
}

// Hashes are stored as given, so the first row must already be chained to the table's present end
// and the list must be in chain order. An empty list writes nothing.
void ChangeRecord::append(const QList<Entry>& rows) {
    if (rows.isEmpty())
        return;
    WriteTransaction transaction;
    SqlStatement insert;
    insert.prepare(insertSql());
    for (const Entry& e : rows) {
        insert.bindAll(valuesOf(e));
        insert.run();
    }
    SqlStatement::afterCommit(QLatin1String(ChangeLogTable::Name), &ChangeRecord::keepEnd);
    transaction.commit();
}

QList<ChangeRecord::Entry> ChangeRecord::carriedOnto(const QList<Entry>& restored,
                                                     const QList<Entry>& current, const QString& archive) {
    QSet<QString> held;
    for (const Entry& e : restored)
        held.insert(e.hash);
    // The restored record is the current one's beginning when the current record holds its last row.
    qsizetype from = restored.isEmpty() ? 0 : -1;
    // Restored a, b and current a, b, c, d match at index 1, so from becomes 2 and c and d are
    // carried with their hashes unchanged.
    for (qsizetype i = 0; i < current.size() && from < 0; ++i)
        if (current.at(i).hash == restored.last().hash)
            from = i + 1;
    QList<Entry> carried;
    QString previous = restored.isEmpty() ? QString() : restored.last().hash;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < current.size(); ++i) {
        Entry e = current.at(i);
        // The records have parted: restored a, b, x and current a, b, c share no end. Rows a and b
        // are skipped as held, and c is hashed again onto x.
        if (from < 0 && held.contains(e.hash))
            continue;
        if (from < 0)
            e.hash = hashOf(previous, e); // joined onto another end: its old link cannot hold
        previous = e.hash;
        carried << e;
    }
    // Added even when nothing is carried, so a restore is recorded in each case. The count in its
    // text is taken before this row joins the list.
    Entry own =
        entry(QStringLiteral("자료 복구"), QLatin1String(ChangeLogTable::Name), archive, QString(),
              QStringLiteral("복구한 기록 %1건, 이어 쓴 기록 %2건%3")
                  .arg(restored.size())
                  .arg(carried.size())
                  .arg(from < 0 && !carried.isEmpty() ? QStringLiteral(" (다시 연결함)") : QString()));
    own.hash = hashOf(previous, own);
    carried << own;
    return carried;
}

ChangeRecord::End ChangeRecord::keptEnd() {
    const IniFile ini(DatabaseSetup::iniPath());
    End end;
    end.database = ini.value(EndSection, QStringLiteral("Database"));
    end.rows = ini.value(EndSection, QStringLiteral("Rows")).toLongLong();
    end.lastNo = ini.value(EndSection, QStringLiteral("LastNo")).toLongLong();
    end.lastHash = ini.value(EndSection, QStringLiteral("LastHash"));
    return end;
}

void ChangeRecord::keepEnd() {
    try {
        SqlStatement st;
        // On an empty table the second query finds no row and the hash stays empty, which
        // missingEnd() takes as no end kept.
        st.prepare(QStringLiteral("SELECT COUNT(*), MAX(No) FROM ChangeLog"));
        const bool any = st.step();
        const qint64 rows = any ? st.int64(0) : 0;
        const qint64 lastNo = any ? st.int64(1) : 0;
        st.reset();
        SqlStatement last;
        last.prepare(QStringLiteral("SELECT Hash FROM ChangeLog WHERE No = ?"));
        last.bindAll({lastNo});
        const QString hash = last.step() ? last.text(0) : QString();
        last.reset();
        IniFile ini(DatabaseSetup::iniPath());
        ini.setValue(EndSection, QStringLiteral("Database"), Database::filePath());
        ini.setValue(EndSection, QStringLiteral("Rows"), QString::number(rows));
        ini.setValue(EndSection, QStringLiteral("LastNo"), QString::number(lastNo));
        ini.setValue(EndSection, QStringLiteral("LastHash"), hash);
        ini.save();
    } catch (const StoreError&) {
        // The older end stays; the next row notes it again.
    }
}

QString ChangeRecord::missingEnd() {
    const End end = keptEnd();
    // An end kept for another database says nothing about this one.
    if (end.lastHash.isEmpty() || end.database != Database::filePath())
        return QString();
    const qint64 rows = SqlStatement::integer(QStringLiteral("SELECT COUNT(*) FROM ChangeLog"));
    const bool held = SqlStatement::integer(QStringLiteral("SELECT COUNT(*) FROM ChangeLog WHERE Hash = ?"),
                                            {end.lastHash}) > 0;
    // Both tests count. With 120 rows noted, cutting off the last three removes the kept hash;
    // removing one from the middle leaves the hash but only 119 rows. More rows than noted is
    // normal, since other counters write too.
    if (held && rows >= end.rows)
        return QString();
    return QStringLiteral(
               "변경 기록의 끝이 지워졌습니다: 이 컴퓨터가 마지막으로 본 기록은 %1건(마지막 %2번)이나 "
               "지금은 %3건입니다.")
        .arg(end.rows)
        .arg(end.lastNo)
        .arg(rows);
}

QList<ChangeRecord::Entry> ChangeRecord::rows(const Filter& filter) {
    // Conditions and binds grow in step, because the placeholders are filled by position.
    QStringList where;
    QVariantList binds;
    if (!filter.from.isEmpty()) {
        where << QStringLiteral("Stamp >= ?");
        binds << filter.from;
    }
    if (!filter.to.isEmpty()) {
        where << QStringLiteral("Stamp < ?");
        // The last day is included: an upper bound of the 31st becomes Stamp < the 1st, which
        // still takes 23:59:59. Comparing with <= would lose that day, because a stamp with its
        // time sorts after the bare date.
        binds << QDate::fromString(filter.to, QStringLiteral("yyyy-MM-dd"))
                     .addDays(1)
                     .toString(QStringLiteral("yyyy-MM-dd"));
    }
    if (!filter.operatorName.isEmpty()) {
        where << QStringLiteral("Operator = ?");
        binds << filter.operatorName;
    }
    if (!filter.kind.isEmpty()) {
        where << QStringLiteral("Kind = ?");
        binds << filter.kind;
    }
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT %1 FROM ChangeLog%2 ORDER BY No")
                   .arg(Columns, where.isEmpty()
                                     ? QString()
                                     : QStringLiteral(" WHERE ") + where.join(QLatin1String(" AND "))));
    st.bindAll(binds);
    QList<Entry> result;
    while (st.step())
        result << entryOf(st);
    st.reset();
    return result;
}

QStringList ChangeRecord::operators() {
    // Read from the record itself, so operators removed since are still offered.
    return SqlStatement::texts(
        QStringLiteral("SELECT DISTINCT Operator FROM ChangeLog WHERE Operator <> '' ORDER BY Operator"));
}

const QStringList& ChangeRecord::kinds() {
    // rows() compares the kind exactly, so these must equal the texts given to write(), including
    // those ChangeWatch joins from a noun and " 수정", " 삭제" or " 추가".
    static const QStringList all{
        QStringLiteral("거래 수정"),      QStringLiteral("거래 삭제"),     QStringLiteral("입금 수정"),
        QStringLiteral("입금 삭제"),      QStringLiteral("출납 수정"),     QStringLiteral("출납 삭제"),
        QStringLiteral("출납 기간 삭제"), QStringLiteral("매입 수정"),     QStringLiteral("매입 삭제"),
        QStringLiteral("반품 수정"),      QStringLiteral("반품 삭제"),     QStringLiteral("지급 수정"),
        QStringLiteral("지급 삭제"),      QStringLiteral("거래처 수정"),   QStringLiteral("거래처 삭제"),
        QStringLiteral("고객 삭제"),      QStringLiteral("고객번호 변경"), QStringLiteral("고객 합계 수정"),
        QStringLiteral("상품 수정"),      QStringLiteral("상품 삭제"),     QStringLiteral("작업자 추가"),
        QStringLiteral("작업자 수정"),    QStringLiteral("작업자 삭제"),   QStringLiteral("로그인"),
        QStringLiteral("로그인 실패"),    QStringLiteral("로그오프"),      QStringLiteral("주민번호 보기"),
        QStringLiteral("주민번호 삭제"),  QStringLiteral("자료 복구"),     QStringLiteral("자료 가져오기")};
    return all;
}

// No follows the chain's order. A removed row shows at its successor: with 6 gone from 5, 6, 7,
// row 7 does not follow from 5 and 7 is returned.
qint64 ChangeRecord::firstMismatch() {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT %1 FROM ChangeLog ORDER BY No").arg(Columns));
    QString previous;
    qint64 bad = 0;
    while (st.step()) {
        const Entry e = entryOf(st);
        if (hashOf(previous, e) != e.hash) {
            bad = e.no;
            break;
        }
        previous = e.hash;
    }
    st.reset();
    return bad;
}
