#include "maintenance/TableRepair.h"

#include "store/Catalogue.h"
#include "store/ScratchTables.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"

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
// Rebuilds the table's indexes and checks its rows and indexes; the problem found, or empty.
QString repairTable(const TableDef& table) {
    try {
        // The stored table: a scratch table's name alone finds the connection's own temporary copy.
        SqlStatement::exec(QStringLiteral("REINDEX main.%1").arg(SqlStatement::quoted(table.name)));
        SqlStatement check;
        check.prepare(
            QStringLiteral("PRAGMA main.integrity_check(%1)").arg(SqlStatement::quoted(table.name)));
        QStringList problems;
        while (check.step())
            if (check.text(0) != QLatin1String("ok"))
                problems << check.text(0);
        check.reset();
        return problems.join(QLatin1Char('\r'));
    } catch (const StoreError& error) {
        return error.message();
    }
}
} // namespace

QString TableRepair::run(const Hooks& hooks) {
    if (hooks.closeAll)
        hooks.closeAll();
    QString error;
    int position = 0;
    if (hooks.progress)
        hooks.progress(position);
    for (const QString& file : tableFiles()) {
        const TableDef* table = Catalogue::table(file);
        error = table ? repairTable(*table) : QStringLiteral("%1 테이블이 없습니다.").arg(file);
        if (!error.isEmpty()) {
            error = file + QStringLiteral(": ") + error;
            break;
        }
        position += file.compare(QLatin1String("SangpumOut.DB"), Qt::CaseInsensitive) == 0 ? 2 : 1;
        if (hooks.progress)
            hooks.progress(position);
    }
    if (error.isEmpty()) {
        try {
            ScratchTables::vacuum();
            SqlStatement::exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); // the file shrinks now
        } catch (const StoreError& failure) {
            error = failure.message();
        }
    }
    if (hooks.openAll && !hooks.openAll() && error.isEmpty())
        error = QStringLiteral("테이블을 다시 열 수 없습니다.");
    return error;
}
