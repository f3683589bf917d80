#include "maintenance/ShopImport.h"

#include "platform/CodePage.h"
#include "platform/ParadoxTable.h"
#include "store/AutoIncNumbers.h"
#include "store/ChangeRecord.h"
#include "store/ResidentSeal.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {
// Rows between two progress calls: often enough for a bar, rare enough to cost nothing.
constexpr int ProgressStep = 2000;

QString keyText(const TableDef& table, const QList<int>& sources, const QVariantList& record) {
    QStringList parts;
    for (const QString& name : table.primary) {
        const int target = table.fieldIndex(name);
        const int source = target < 0 ? -1 : sources.at(target);
        const QString value = source < 0 ? QString() : record.value(source).toString().trimmed();
        if (!value.isEmpty()) // an empty key names nothing
            parts << QStringLiteral("%1 %2").arg(table.fields.at(target).name, value);
    }
    return parts.join(QStringLiteral(", "));
}

// The value as the target field keeps it; an absent or empty value becomes the field's empty value (an
// AutoInc number left empty is the database's to give).
QVariant storedValue(const FieldDef& field, const QVariant& value) {
    const bool empty = value.isNull();
    switch (field.type) {
    case FieldType::AutoInc:
        return empty ? QVariant() : QVariant(value.toLongLong());
    case FieldType::Integer:
        if (empty)
            return qint64(0);
        if (value.typeId() == QMetaType::Double)
            return qint64(std::llround(value.toDouble()));
        return value.toLongLong();
    case FieldType::Boolean:
        return qint64(!empty && value.toBool() ? 1 : 0);
    case FieldType::Float:
        return empty ? 0.0 : value.toDouble();
    case FieldType::Text:
    case FieldType::Memo:
        return empty ? QString(QLatin1String("")) : value.toString();
    case FieldType::Blob:
    case FieldType::Graphic:
        return empty ? QByteArray("") : value.toByteArray();
    }
    return QVariant();
}

// The first text of the record longer than its field, as a refusal line; empty when all fit.
QString tooLong(const TableDef& table, const QList<int>& sources, const QVariantList& record) {
    for (int i = 0; i < table.fields.size(); ++i) {
        const FieldDef& field = table.fields.at(i);
        if (field.type != FieldType::Text || field.size <= 0 || sources.at(i) < 0)
            continue;
        const QVariant& value = record.at(sources.at(i));
        if (value.isNull())
            continue;
        const QString text = value.toString();
        if (text.size() * 2 <= field.size) // no CP949 character takes more than two bytes
            continue;
        const int bytes = CodePage::byteLength(text);
        if (bytes > field.size)
            return QStringLiteral("%1 필드의 글자가 너무 깁니다 (%2바이트, 최대 %3바이트)")
                .arg(field.name)
                .arg(bytes)
                .arg(field.size);
    }
    return QString();
}

// The fields a row cannot do without: the table's key and its customer number. A reservation may be
// taken for someone who is no customer yet, and the address label list is a scratch table: there the
// customer number may be empty.
QStringList requiredFields(const TableDef& table) {
    QStringList fields = table.primary;
    const bool linkOptional = table.name == QLatin1String("Yeyak") || table.name == QLatin1String("Label");
    if (!linkOptional && table.field(QStringLiteral("Gono")) &&
        !fields.contains(QStringLiteral("Gono"), Qt::CaseInsensitive))
        fields << table.field(QStringLiteral("Gono"))->name;
    return fields;
}

// For each field of the table, its field in the file (-1 when the file has none). A file that lacks the
// table's key or customer number, or knows fewer than half of its fields, is some other table: refused.
QList<int> matchFields(const TableDef& table, const ParadoxTable& source, const QString& path) {
    QList<int> sources;
    QStringList missing;
    int known = 0;
    for (const FieldDef& field : table.fields) {
        sources << source.fieldIndex(field.name);
        if (sources.last() >= 0)
            ++known;
        else
            missing << field.name;
    }
    QStringList missingRequired;
    for (const QString& name : requiredFields(table))
        if (source.fieldIndex(name) < 0)
            missingRequired << name;
    if (!missingRequired.isEmpty() || known * 2 < table.fields.size())
        throw StoreError(
            QStringLiteral("%1 파일의 필드가 %2 표와 맞지 않아 가져올 수 없습니다. 없는 필드: %3")
                .arg(QFileInfo(path).fileName(), table.name,
                     (missingRequired.isEmpty() ? missing : missingRequired).join(QStringLiteral(", "))));
    return sources;
}

bool isEmptyValue(const QVariant& value) {
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// The first reason the row cannot come in at all: an empty key or customer number, a number that is not
// finite. Empty when it can.
QString missingOrInfinite(const TableDef& table, const QList<int>& sources, const QVariantList& record) {
    for (const QString& name : requiredFields(table)) {
        const int source = sources.at(table.fieldIndex(name));
        if (isEmptyValue(record.at(source)))
            return QStringLiteral("%1 필드가 비어 있습니다").arg(name);
    }
    for (int i = 0; i < table.fields.size(); ++i) {
        if (sources.at(i) < 0)
            continue;
        const QVariant& value = record.at(sources.at(i));
        if (value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble()))
            return QStringLiteral("%1 필드의 숫자가 올바르지 않습니다 (%2)")
                .arg(table.fields.at(i).name, QString::number(value.toDouble()));
    }
    return QString();
}
} // namespace

int ShopImport::Report::refused() const {
    int sum = 0;
    for (const TableReport& t : tables)
        sum += t.refused;
    return sum;
}

// found is set to the file's record count before the first row is tried, so these numbers say what
// stayed in the database only when run() returned Done.
int ShopImport::Report::imported() const {
    int sum = 0;
    for (const TableReport& t : tables)
        sum += t.found - t.refused;
    return sum;
}

QString ShopImport::Report::text() const {
    QStringList lines;
    for (const TableReport& t : tables) {
        lines << QStringLiteral("%1: %2행, 가져올 행 %3, 제외할 행 %4")
                     .arg(QFileInfo(t.path).fileName())
                     .arg(t.found)
                     .arg(t.found - t.refused)
                     .arg(t.refused);
        if (t.kept)
            lines << QStringLiteral("    파일에 행이 없어 표를 그대로 둡니다.");
        for (const QString& reason : t.reasons)
            lines << QStringLiteral("    ") + reason;
        if (t.refused > t.reasons.size())
            lines << QStringLiteral("    그 밖에 %1행이 제외됩니다.").arg(t.refused - t.reasons.size());
        for (auto it = t.cut.cbegin(); it != t.cut.cend(); ++it)
            lines << QStringLiteral("    %1: %2행 잘림").arg(it.key()).arg(it.value());
        for (auto it = t.unreadable.cbegin(); it != t.unreadable.cend(); ++it)
            lines << QStringLiteral("    %1: %2행 읽지 못해 비움").arg(it.key()).arg(it.value());
        for (const QString& note : t.notes)
            lines << QStringLiteral("    ") + note;
    }
    lines << QStringLiteral("합계: 가져올 행 %1, 제외할 행 %2").arg(imported()).arg(refused());
    if (!error.isEmpty())
        lines << QStringLiteral("오류: %1").arg(error);
    return lines.join(QLatin1Char('\n'));
}

ShopImport::ShopImport(const QString& folder) : m_folder(folder) {}

QList<QPair<const TableDef*, QString>> ShopImport::sources() const {
    QList<QPair<const TableDef*, QString>> found;
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files);
    for (const TableDef& table : Catalogue::tables()) {
        // The older program kept no table added since (the change record): a file of that name is not
        // the shop's, and must not replace what is recorded here.
        if (table.addedLater)
            continue;
        for (const QFileInfo& file : files)
            if (file.fileName().compare(table.fileName, Qt::CaseInsensitive) == 0) {
                found.append({&table, file.absoluteFilePath()});
                break;
            }
    }
    return found;
}

bool ShopImport::hasCustomers() {
    SqlStatement query;
    // EXISTS stops at the first row and yields 0 or 1, so the check does not slow down with the
    // size of the table.
    query.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Gomast)"));
    const bool any = query.step() && query.int64(0) != 0;
    query.reset();
    return any;
}

ShopImport::Outcome ShopImport::dryRun(Report* report) {
    return process(false, report);
}

ShopImport::Outcome ShopImport::run(bool overCustomers, Report* report) {
    try {
        if (!overCustomers && hasCustomers()) {
            report->error = QStringLiteral("이미 고객 자료가 있습니다.");
            return Outcome::CustomersExist;
        }
    } catch (const StoreError& error) {
        report->error = error.message();
        return Outcome::Failed;
    }
    const Outcome outcome = process(true, report);
    // Only a committed import changes what the open tables should show; after a failure the
    // database holds its former rows.
    if (outcome == Outcome::Done)
        TTable::resyncAll();
    return outcome;
}

ShopImport::Outcome ShopImport::process(bool keep, Report* report) {
    *report = Report();
    const QList<QPair<const TableDef*, QString>> files = sources();
    if (files.isEmpty()) {
        report->error = QStringLiteral("가져올 자료 파일(Gomast.DB 등)이 폴더에 없습니다.");
        return Outcome::NoTables;
    }
    try {
        // Leaving without commit() (a dry run, a failure) rolls every table back.
        TransactionGuard guard;
        QStringList before, after;
        for (const auto& [table, path] : files) {
            const qint64 had = SqlStatement::integer(
                QStringLiteral("SELECT COUNT(*) FROM %1").arg(SqlStatement::quoted(table->name)));
            report->tables.append(TableReport{table->name, path, 0, 0, {}});
            TableReport& done = report->tables.last();
            importTable(*table, path, &done);
            before << QStringLiteral("%1 %2건").arg(table->name).arg(had);
            after << (done.kept ? QStringLiteral("%1 그대로 (파일에 행 없음)").arg(table->name)
                                : QStringLiteral("%1 %2건").arg(table->name).arg(done.found - done.refused) +
                                      (done.refused > 0 ? QStringLiteral(" (제외 %1건)").arg(done.refused)
                                                        : QString()));
        }
        if (keep) {
            // Whole tables replaced at once: one row says which, with their counts before and after.
            ChangeRecord::write(QStringLiteral("자료 가져오기"), QString(),
                                QDir::toNativeSeparators(QDir(m_folder).absolutePath()),
                                before.join(QStringLiteral(", ")), after.join(QStringLiteral(", ")));
            guard.commit();
        }
    } catch (const StoreError& error) {
        report->error = error.message();
        return Outcome::Failed;
    }
    return Outcome::Done;
}

void ShopImport::importTable(const TableDef& table, const QString& path, TableReport* report) {
    ParadoxTable source;
    if (!source.open(path))
        throw StoreError(source.errorText());
    const QList<int> sources = matchFields(table, source, path);
    const int count = source.recordCount();
    report->found = count;
    if (count == 0) {
        // A file without rows must not empty a table that has them.
        report->kept = true;
        if (m_progress)
            m_progress(table.name, 0, 0);
        return;
    }

    SqlStatement::exec(QStringLiteral("DELETE FROM %1").arg(SqlStatement::quoted(table.name)));
    // A row whose key an earlier row took is passed over by the database itself: a failed statement
    // would end the whole transaction on a server.
    auto insertSql = [&](bool withNumber) {
        QStringList columns, marks;
        for (const FieldDef& field : table.fields)
            if (withNumber || field.type != FieldType::AutoInc) {
                columns << SqlStatement::quoted(field.name);
                marks << QStringLiteral("?");
            }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
            .arg(SqlStatement::quoted(table.name), columns.join(QLatin1Char(',')),
                 marks.join(QLatin1Char(',')));
    };
    // An empty AutoInc number is left out of the row for the database to give.
    SqlStatement numbered, unnumbered;
    numbered.prepare(insertSql(true));
    const bool hasNumber = !table.autoIncField().isEmpty();
    if (hasNumber)
        unnumbered.prepare(insertSql(false));

    auto rowName = [&](int recno, const QVariantList& record) {
        const QString key = table.primary.isEmpty() ? QString() : keyText(table, sources, record);
        return key.isEmpty() ? QStringLiteral("%1번째 행").arg(recno + 1)
                             : QStringLiteral("%1번째 행 (%2)").arg(recno + 1).arg(key);
    };
    auto refuse = [&](int recno, const QVariantList& record, const QString& why) {
        ++report->refused;
        if (report->reasons.size() < MaxReasons)
            report->reasons << QStringLiteral("%1: %2").arg(rowName(recno, record), why);
    };
    auto note = [&](int recno, const QVariantList& record, const QString& what) {
        if (report->notes.size() < MaxReasons)
            report->notes << QStringLiteral("%1: %2").arg(rowName(recno, record), what);
    };
    if (m_progress)
        m_progress(table.name, 0, count);
    QVariantList values;
    for (int recno = 0; recno < count; ++recno) {
        const QVariantList record = source.record(recno);
        if (record.isEmpty())
            throw StoreError(QStringLiteral("%1 파일의 %2번째 행을 읽을 수 없습니다.")
                                 .arg(QFileInfo(path).fileName())
                                 .arg(recno + 1));
        QString why = tooLong(table, sources, record);
        if (why.isEmpty())
            why = missingOrInfinite(table, sources, record);
        if (!why.isEmpty()) {
            refuse(recno, record, why);
        } else {
            // Values the file could not give come in empty; whole numbers in number fields are rounded.
            QStringList changed;
            for (const ParadoxTable::Problem& problem : source.problems()) {
                const int target = sources.indexOf(problem.field);
                if (target < 0)
                    continue;
                QMap<QString, int>& counts = problem.cut ? report->cut : report->unreadable;
                ++counts[table.fields.at(target).name];
                changed << problem.text;
            }
            values.clear();
            QStringList columns;
            bool numberGiven = true;
            for (int i = 0; i < table.fields.size(); ++i) {
                const FieldDef& field = table.fields.at(i);
                const QVariant value = sources.at(i) < 0 ? QVariant() : record.at(sources.at(i));
                if ((field.type == FieldType::Integer || field.type == FieldType::AutoInc) &&
                    value.typeId() == QMetaType::Double && value.toDouble() != std::trunc(value.toDouble())) {
                    ++report->cut[field.name];
                    changed << QStringLiteral("%1: 소수점 아래를 반올림했습니다 (%2)")
                                   .arg(field.name, QString::number(value.toDouble()));
                }
                if (field.type == FieldType::AutoInc && value.isNull()) {
                    numberGiven = false;
                } else {
                    values << storedValue(field, value);
                    columns << field.name;
                }
            }
            ResidentSeal::sealRow(columns, values); // no whole resident number reaches the table
            if (!changed.isEmpty())
                note(recno, record, changed.join(QStringLiteral("; ")));
            SqlStatement& insert = numberGiven || !hasNumber ? numbered : unnumbered;
            try {
                insert.bindAll(values);
                insert.run();
            } catch (const StoreError& error) {
                throw StoreError(
                    QStringLiteral("%1 (%2 %3번째 행)").arg(error.message(), table.name).arg(recno + 1));
            }
            if (SqlStatement::changes() == 0)
                refuse(recno, record, QStringLiteral("키가 앞의 행과 겹칩니다"));
        }
        if (m_progress && (recno + 1) % ProgressStep == 0)
            m_progress(table.name, recno + 1, count);
    }
    // Numbers loaded with their rows: the next one handed out comes after them, on either engine.
    AutoIncNumbers::restore(table.name, 0);
    if (m_progress)
        m_progress(table.name, count, count);
}
