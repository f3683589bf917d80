/*
 * Keeps the doses in PetCare and, for a pet and an item name, flags the newest as Latest, which
 * the due list reads. recordTreatment() starts from a treatment code and ends in add(), which
 * checks the dose, fills in what is missing, inserts it and calls markLatest(). remove() calls
 * that too, so the flag is set anew after an insert or a delete. Doses are matched by item name,
 * not by code: the name ties together counting, flagging and the price list.
 */
#include "care/CareRecords.h"

#include "care/CareItem.h"
#include "platform/CommonFunctions.h"
#include "platform/Refusal.h"
#include "store/Catalogue.h"
#include "store/SqlStatement.h"

#include <optional>

namespace {
// ofPet() fills CareRecord by position, so these columns must stand in the order of its fields.
const char* const Columns = "\"No\", \"PetNo\", \"Kind\", \"ItemName\", \"GDate\", \"Dose\", \"LotNo\", "
                            "\"GivenBy\", \"NextDate\", \"Place\", \"Latest\", \"RemindDate\", "
                            "\"RemindWay\", \"Bigo\"";

// The value as the PetCare field keeps it (cut to its size).
QString fitted(const char* field, const QString& value) {
    // The field must be one PetCare has, because the result of its lookup is dereferenced at once.
    static const TableDef* table = Catalogue::table(QStringLiteral("PetCare"));
    return Catalogue::fit(*table->field(QLatin1String(field)), value.trimmed());
}

// The care item of the price list's treatment of that name.
std::optional<CareItem> careItemNamed(const QString& name) {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT \"Code\" FROM \"ClinicStyle\" WHERE \"ClinicName\" = ? AND \"Code\" IN "
                              "(SELECT \"Code\" FROM \"CareItem\") ORDER BY \"No\""));
    st.bindAll({name});
    // Among several treatments of that name the lowest No decides; -1 stands for none found.
    const int code = st.step() ? int(st.int64(0)) : -1;
    st.reset();
    return code < 0 ? std::nullopt : CareItem::find(code);
}
} // namespace

QStringList CareRecords::kinds() {
    return {QStringLiteral("접종"), QStringLiteral("구충"), QStringLiteral("심장사상충"),
            QStringLiteral("외부기생충")};
}

qint64 CareRecords::add(CareRecord record) {
    record.itemName = record.itemName.trimmed();
    if (record.itemName.isEmpty())
        throw Refusal(QStringLiteral("접종 항목을 입력하세요."));
    if (!IsDateText(record.date))
        throw Refusal(QStringLiteral("접종일을 바르게 입력하세요."));
    if (!record.nextDate.trimmed().isEmpty() && !IsDateText(record.nextDate.trimmed()))
        throw Refusal(QStringLiteral("다음 예정일을 바르게 입력하세요."));
    if (record.petNo <= 0)
        throw Refusal(QStringLiteral("애완동물을 선택하세요."));
    // A typed next date is kept, and then the item is not looked up for the kind and the dose
    // either.
    if (record.nextDate.trimmed().isEmpty())
        if (const std::optional<CareItem> item = careItemNamed(record.itemName)) {
            // The count is taken before the insert, so one is added for this dose: with two stored
            // it is the third, and in a series of 3 it already gets the interval.
            record.nextDate = item->nextDue(record.date, dosesOf(record.petNo, record.itemName) + 1);
            if (record.kind.trimmed().isEmpty())
                record.kind = item->kind;
            if (record.dose.trimmed().isEmpty())
                record.dose = item->dose;
        }
    if (record.kind.trimmed().isEmpty())
        record.kind = kinds().first();

    // Latest goes in as 0 because markLatest() decides it afterwards from the dates: a dose of
    // 2025 typed after one of 2026 does not become the latest.
    SqlStatement st;
    st.prepare(
        QStringLiteral("INSERT INTO \"PetCare\" (\"PetNo\", \"Kind\", \"ItemName\", \"GDate\", \"Dose\", "
                       "\"LotNo\", \"GivenBy\", \"NextDate\", \"Place\", \"Latest\", \"RemindDate\", "
                       "\"RemindWay\", \"Bigo\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '', '', ?)"));
    st.bindAll({record.petNo, fitted("Kind", record.kind), fitted("ItemName", record.itemName),
                record.date.trimmed(), fitted("Dose", record.dose), fitted("LotNo", record.lotNo),
                fitted("GivenBy", record.givenBy), record.nextDate.trimmed(), fitted("Place", record.place),
                fitted("Bigo", record.note)});
    st.run();
    SqlStatement last;
    // The number the insert gave is read back as the pet's highest.
    last.prepare(QStringLiteral("SELECT MAX(\"No\") FROM \"PetCare\" WHERE \"PetNo\" = ?"));
    last.bindAll({record.petNo});
    const qint64 no = last.step() ? last.int64(0) : 0;
    last.reset();
    markLatest(record.petNo, record.itemName);
    return no;
}

void CareRecords::remove(qint64 no) {
    SqlStatement find;
    find.prepare(QStringLiteral("SELECT \"PetNo\", \"ItemName\" FROM \"PetCare\" WHERE \"No\" = ?"));
    find.bindAll({no});
    if (!find.step()) {
        find.reset();
        return;
    }
    // Read before the delete, since markLatest() needs both once the row is gone.
    const qint64 petNo = find.int64(0);
    const QString item = find.text(1);
    find.reset();
    SqlStatement st;
    st.prepare(QStringLiteral("DELETE FROM \"PetCare\" WHERE \"No\" = ?"));
    st.bindAll({no});
    st.run();
    markLatest(petNo, item);
}

QList<CareRecord> CareRecords::ofPet(qint64 petNo) {
    SqlStatement st;
    st.prepare(
        QStringLiteral("SELECT %1 FROM \"PetCare\" WHERE \"PetNo\" = ? ORDER BY \"GDate\" DESC, \"No\" DESC")
            .arg(QLatin1String(Columns)));
    st.bindAll({petNo});
    QList<CareRecord> all;
    while (st.step())
        all << CareRecord{st.int64(0),       st.int64(1), st.text(2),  st.text(3), st.text(4),
                          st.text(5),        st.text(6),  st.text(7),  st.text(8), st.text(9),
                          st.int64(10) != 0, st.text(11), st.text(12), st.text(13)};
    st.reset();
    return all;
}

// Of two pets with the same name under one customer, the one with the lower number is taken.
qint64 CareRecords::petNumber(const QString& gono, const QString& petName) {
    SqlStatement st;
    st.prepare(
        QStringLiteral("SELECT \"No\" FROM \"Pet\" WHERE \"Gono\" = ? AND \"PetName\" = ? ORDER BY \"No\""));
    st.bindAll({gono, petName.trimmed()});
    const qint64 no = st.step() ? st.int64(0) : 0;
    st.reset();
    return no;
}

bool CareRecords::recordTreatment(const QString& gono, const QString& petName, int code,
                                  const QString& itemName, const QString& date, const QString& staff) {
    const std::optional<CareItem> item = CareItem::find(code);
    const qint64 petNo = item ? petNumber(gono, petName) : 0;
    if (!item || petNo == 0)
        return false;
    CareRecord record;
    record.petNo = petNo;
    record.kind = item->kind;
    record.itemName = itemName;
    record.date = date;
    record.dose = item->dose;
    record.givenBy = staff;
    // Worked out from the treatment code, so add() need not find the item by name; if it comes out
    // empty, add() still tries that. The name is trimmed for the count because add() stores it
    // trimmed.
    record.nextDate = item->nextDue(date, dosesOf(petNo, itemName.trimmed()) + 1);
    add(record);
    return true;
}

void CareRecords::markReminded(qint64 no, const QString& way, const QString& moment) {
    SqlStatement st;
    st.prepare(
        QStringLiteral("UPDATE \"PetCare\" SET \"RemindDate\" = ?, \"RemindWay\" = ? WHERE \"No\" = ?"));
    st.bindAll({fitted("RemindDate", moment), fitted("RemindWay", way), no});
    st.run();
}

// Counts the stored rows whatever their date, so a dose's number follows the order of entry.
int CareRecords::dosesOf(qint64 petNo, const QString& itemName) {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT COUNT(*) FROM \"PetCare\" WHERE \"PetNo\" = ? AND \"ItemName\" = ?"));
    st.bindAll({petNo, itemName});
    const int count = st.step() ? int(st.int64(0)) : 0;
    st.reset();
    return count;
}

// The old flag is cleared first, so that it does not remain beside the new one. On equal dates the
// higher number wins. When the item has no dose left, the inner query finds nothing and no row is
// flagged.
void CareRecords::markLatest(qint64 petNo, const QString& itemName) {
    SqlStatement clear;
    clear.prepare(QStringLiteral("UPDATE \"PetCare\" SET \"Latest\" = 0 WHERE \"PetNo\" = ? AND \"ItemName\" "
                                 "= ? AND \"Latest\" <> 0"));
    clear.bindAll({petNo, itemName});
    clear.run();
    SqlStatement set;
    set.prepare(
        QStringLiteral("UPDATE \"PetCare\" SET \"Latest\" = 1 WHERE \"No\" = (SELECT \"No\" FROM "
                       "\"PetCare\" WHERE \"PetNo\" = ? AND \"ItemName\" = ? ORDER BY \"GDate\" DESC, "
                       "\"No\" DESC LIMIT 1)"));
    set.bindAll({petNo, itemName});
    set.run();
}
