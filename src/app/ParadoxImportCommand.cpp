/*
 * Runs the import of an older data folder from the command line. The arguments are first read by
 * requested and confirmed; run then does a dry run, prints its report, checks for existing
 * customers and only then imports. Each failure prints its reason to err and returns 1, and up to
 * the customer check nothing has been imported.
 */
#include "app/ParadoxImportCommand.h"

#include "maintenance/ShopImport.h"
#include "store/StoreError.h"

#include <QFileInfo>

namespace {
// Flushed line by line, so progress appears at once even when the output goes to a pipe or a file.
void print(std::FILE* file, const QString& text) {
    std::fputs(text.toUtf8().constData(), file);
    std::fputc('\n', file);
    std::fflush(file);
}

// A line at every tenth of a table, so a long table shows it is moving without flooding the terminal.
ShopImport::Progress printer(std::FILE* out) {
    // The lambda is mutable because it remembers the last table and tenth it printed. Starting at
    // -1 makes the first call print.
    return [out, lastTable = QString(), lastTenth = -1](const QString& table, int done, int total) mutable {
        // For 10,000 rows, row 2,500 gives tenth 2 and the next line comes at 3,000. The product
        // is taken in 64 bits, as ten times a large row count could overflow an int. An empty
        // table counts as finished, which also avoids dividing by zero.
        const int tenth = total > 0 ? int(qint64(done) * 10 / total) : 10;
        if (table == lastTable && tenth == lastTenth)
            return;
        lastTable = table;
        lastTenth = tenth;
        print(out, QStringLiteral("%1: %2 / %3").arg(table).arg(done).arg(total));
    };
}
} // namespace

std::optional<QString> ParadoxImportCommand::requested(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--import-paradox"));
    if (at < 0)
        return std::nullopt;
    // value() gives an empty text past the end of the list, so an option in last place needs no
    // check of its own.
    const QString folder = arguments.value(at + 1);
    // In "--import-paradox --yes" the next word is an option, not a folder, so the result is empty
    // and run prints the usage.
    return folder.startsWith(QStringLiteral("--")) ? QString() : folder;
}

bool ParadoxImportCommand::confirmed(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--yes"));
}

int ParadoxImportCommand::run(const QString& folder, bool confirmed, std::FILE* out, std::FILE* err) {
    if (folder.isEmpty()) {
        print(err, QStringLiteral("사용법: nuvik --import-paradox 자료폴더 [--yes]"));
        return 1;
    }
    if (!QFileInfo(folder).isDir()) {
        print(err, QStringLiteral("폴더를 찾을 수 없습니다: %1").arg(folder));
        return 1;
    }
    ShopImport import(folder);
    ShopImport::Report report;
    print(out, QStringLiteral("미리 보기: %1").arg(folder));
    import.setProgress(printer(out));
    const ShopImport::Outcome checked = import.dryRun(&report);
    if (checked != ShopImport::Outcome::Done) {
        print(err, report.error);
        return 1;
    }
    print(out, report.text());

    bool overCustomers = false;
    try {
        // This asks the database and can throw; the error is reported here as a normal failure.
        overCustomers = ShopImport::hasCustomers();
    } catch (const StoreError& error) {
        print(err, error.message());
        return 1;
    }
    // Comes after the preview, so the user has seen the report before deciding. Without existing
    // customers, --yes is not needed.
    if (overCustomers && !confirmed) {
        print(err, QStringLiteral("이미 고객 자료가 있어 가져오지 않았습니다. 지금 자료를 바꾸려면 --yes를 "
                                  "함께 주세요."));
        return 1;
    }
    print(out, QStringLiteral("가져오기:"));
    import.setProgress(printer(out));
    // Passes whether customers exist, not whether --yes was given, so --yes on a store without
    // customers does not ask for a replacement.
    const ShopImport::Outcome outcome = import.run(overCustomers, &report);
    if (outcome != ShopImport::Outcome::Done) {
        print(
            err,
            QStringLiteral("자료를 가져오지 못했습니다. 데이터베이스는 그대로입니다. %1").arg(report.error));
        return 1;
    }
    print(
        out,
        QStringLiteral("자료를 가져왔습니다: %1행, 제외 %2행").arg(report.imported()).arg(report.refused()));
    return 0;
}
