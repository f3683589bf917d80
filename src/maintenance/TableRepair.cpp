/*
 * Repairs a fixed list of tables one after another and stops at the first that fails. The caller's
 * hooks frame the run: closeAll before any table is touched, openAll at the end whether or not the
 * repair went well. Each file name is looked up in the catalogue and handed to TableUpkeep, whose
 * exceptions and listed problems both end up in one error text. Compaction follows only when that
 * text is still empty.
 */
#include "maintenance/TableRepair.h"

#include "store/Catalogue.h"
#include "store/StoreError.h"
#include "store/TableUpkeep.h"

const QStringList& TableRepair::tableFiles() {
    static const QStringList files = {
        QStringLiteral("User.DB"),      QStringLiteral("Setup.DB"),       QStringLiteral("Damdang.DB"),
        QStringLiteral("Style.DB"),     QStringLiteral("CarePay.DB"),     QStringLiteral("Sangpum.DB"),
        QStringLiteral("Company.DB"),   QStringLiteral("SangpumIn.DB"),   QStringLiteral("SangpumInTmp.DB"),
        QStringLiteral("Barcode.db"),   QStringLiteral("Gomast.DB"),      QStringLiteral("Pet.DB"),
        QStringLiteral("Inout.DB"),     QStringLiteral("SangpumOut.DB"),  QStringLiteral("InoutChk.DB"),
        QStringLiteral("Hotel.db"),     QStringLiteral("Account.DB"),     QStringLiteral("GAEJUNG.DB"),
        QStringLiteral("Label.db"),     QStringLiteral("ClinicStyle.DB"), QStringLiteral("Clinic.DB"),
        QStringLiteral("Clinictmp.DB"), QStringLiteral("Cross.db")};
    return files;
}

namespace {
// One line of the report: what was rebuilt and read back.
QString reportLine(const QString& file, const TableUpkeep::Report& report) {
    QString line =
        QStringLiteral("%1: 자료 %2건, 색인 %3개 다시 만듦").arg(file).arg(report.rows).arg(report.indexes);
    // The count of indexes read back is left out when it is zero.
    if (report.indexesRead > 0)
        line += QStringLiteral(", %1개 확인").arg(report.indexesRead);
    return line;
}
} // namespace

QString TableRepair::run(const Hooks& hooks, QStringList* report) {
    if (hooks.closeAll)
        hooks.closeAll();
    QString error;
    int position = 0;
    if (hooks.progress)
        hooks.progress(position);
    for (const QString& file : tableFiles()) {
        const TableDef* table = Catalogue::table(file);
        if (!table) {
            error = file + QStringLiteral(": ") + QStringLiteral("%1 테이블이 없습니다.").arg(file);
            break;
        }
        try {
            const TableUpkeep::Report done = TableUpkeep::repair(table->name);
            // Problems that repair reports without throwing stop the run just like an exception
            // does; an empty list joins to an empty text and lets it go on.
            error = done.problems.join(QLatin1Char('\r'));
            if (report)
                *report << reportLine(file, done);
        } catch (const StoreError& failure) {
            error = failure.message();
        }
        if (!error.isEmpty()) {
            error = file + QStringLiteral(": ") + error;
            break;
        }
        // SangpumOut.DB is the 14th name, so the position goes from 13 to 15 there and ends at 24,
        // which is Steps.
        position += file.compare(QLatin1String("SangpumOut.DB"), Qt::CaseInsensitive) == 0 ? 2 : 1;
        if (hooks.progress)
            hooks.progress(position);
    }
    if (error.isEmpty()) {
        try {
            // Runs after the last progress call, so the bar already stands at its end while this
            // works. A failure here carries no table name.
            TableUpkeep::compact();
        } catch (const StoreError& failure) {
            error = failure.message();
        }
    }
    // The tables are opened again even after a failure, but a failed opening is reported only when
    // no earlier error would be hidden by it.
    if (hooks.openAll && !hooks.openAll() && error.isEmpty())
        error = QStringLiteral("테이블을 다시 열 수 없습니다.");
    return error;
}
