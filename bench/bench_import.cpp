// Bringing an older shop's Paradox folder in: 100,000 customers, 300,000 pets and 1,000,000 bookings written
// with pxlib, then imported into a fresh database, beside raw prepared sqlite3 inserts of the same rows in
// one transaction. Each side runs in a process of its own so that its peak memory (ru_maxrss) is its own.
// NUVIK_BENCH_IMPORT_SCALE (default 1) scales the row counts down on a slow machine.
//
// Writing the folder takes far longer than importing it, so it is kept between runs (beside the program,
// or in NUVIK_BENCH_IMPORT_DIR) and written again only when its rows or fields change. The import must stay
// within twice the time of the raw inserts; the program exits non-zero when it does not.

#include "BenchShop.h"
#include "BenchTiming.h"
#include "maintenance/ShopImport.h"
#include "platform/ProgramDir.h"
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "support/OldShopFields.h"
#include "support/ParadoxWriter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {
using T = ParadoxWriter::Type;

// One table of the old shop: its Paradox fields, its number of rows and a generator that gives the
// row at an index counted from 0. The folder writer, the raw inserts and the stamp all draw on it,
// which keeps the rows of both timed sides the same.
struct Source {
    const char* table;
    QList<ParadoxWriter::Field> fields;
    int count;
    // A plain function pointer, so a generator cannot capture anything: it has to work its row out
    // from the index and from functions of this namespace.
    QVariantList (*row)(int index);
};

// An unset, unparsable, zero or negative setting counts as 1. The child processes inherit the
// environment, so they arrive at the same row counts as the parent.
double scale() {
    bool ok = false;
    const double s = qEnvironmentVariable("NUVIK_BENCH_IMPORT_SCALE").toDouble(&ok);
    return ok && s > 0 ? s : 1.0;
}

const QString syllables =
    QStringLiteral("김이박최정강조윤장임한오서신권황안송류홍전고문양손배백허유남심노하곽성");

// Writes i as three digits in base 35, lowest first, with one syllable per digit: 36 is 1, 1, 0
// and gives 이이김. Names repeat after 35 * 35 * 35 = 42,875, so at full scale different customers
// share a name.
QString name(int i) {
    const int n = int(syllables.size());
    return QString(syllables.at(i % n)) + syllables.at((i / n) % n) + syllables.at((i / n / n) % n);
}
// Customers count from 0 in the code and from 1 in the text: customer 0 becomes 00000001. Pets and
// bookings go through the same function, which is what ties their rows to a customer.
QString gono(int customer) {
    return QStringLiteral("%1").arg(customer + 1, 8, 10, QLatin1Char('0'));
}
// The day stops at 28, so the date exists in whichever month it falls. Index 11 gives 2016-12-12,
// and the sequence repeats after 420 rows.
QString date(int i) {
    return QStringLiteral("%1-%2-%3")
        .arg(2015 + i % 10)
        .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
}

// Pets and bookings are multiples of this count: a scale of 0.5 gives 50,000 customers, 150,000
// pets and 500,000 bookings. A fraction of a customer is cut off.
int customers() {
    return int(100000 * scale());
}

// The values of each generator must stay in the order of the fields listed above it, because they
// are matched to the fields by position. A field added to one needs its value at the same place in
// the other.
QList<Source> sources() {
    const int c = customers();
    return {
        {"Gomast",
         oldShopFields(QStringLiteral("Gomast"), {{"No", T::AutoInc},
                                                  {"Gono", T::Text, 16},
                                                  {"Name", T::Text, 20},
                                                  {"Juso11", T::Text, 60},
                                                  {"Handphone", T::Text, 14},
                                                  {"Outpay", T::Number},
                                                  {"MiPay", T::Number},
                                                  {"FirstDate", T::Date}}),
         c,
         [](int i) -> QVariantList {
             return {i + 1,
                     gono(i),
                     name(i),
                     QStringLiteral("서울시 강남구 역삼동 %1번지").arg(i % 500),
                     QStringLiteral("010-%1").arg(i, 8, 10, QLatin1Char('0')),
                     double(i % 97 * 1000),
                     double(i % 13 * 500),
                     date(i)};
         }},
        {"Pet",
         oldShopFields(QStringLiteral("Pet"), {{"No", T::AutoInc},
                                               {"Gono", T::Text, 16},
                                               {"Name", T::Text, 20},
                                               {"PetKinds", T::Text, 20},
                                               {"PetName", T::Text, 20},
                                               {"BirthDay", T::Date},
                                               {"SalesPay", T::Number}}),
         c * 3,
         [](int i) -> QVariantList {
             // Static, so the list is built once and not again for each pet.
             static const QStringList kinds{QStringLiteral("푸들"), QStringLiteral("말티즈"),
                                            QStringLiteral("시츄"), QStringLiteral("고양이")};
             // Three pets in a row share an owner: pets 0, 1 and 2 belong to customer 0, pet 3 to
             // customer 1.
             return {i + 1,       gono(i / 3), name(i / 3),           kinds.at(i % 4),
                     name(i + 7), date(i),     double(i % 50 * 10000)};
         }},
        {"Inout",
         oldShopFields(QStringLiteral("Inout"), {{"No", T::AutoInc},
                                                 {"Gono", T::Text, 16},
                                                 {"Name", T::Text, 20},
                                                 {"PetName", T::Text, 20},
                                                 {"GDate", T::Date},
                                                 {"GTime", T::Text, 8},
                                                 {"SiSulName", T::Text, 20},
                                                 {"OutPay", T::Number},
                                                 {"InPay", T::Number},
                                                 {"MiPay", T::Number},
                                                 {"Bigo", T::Text, 120}}),
         c * 10,
         [](int i) -> QVariantList {
             // Steps through the customers by sevens. Since 7 and 100,000 have no common factor,
             // at full scale each customer gets exactly ten bookings, scattered through the table:
             // row 14,286 gives 100,002 % 100,000, customer 2.
             const int customer = (i * 7) % customers();
             // The sums agree within a row, OutPay being InPay plus MiPay: row 3 has 45,000 =
             // 30,000 + 15,000. Every third row carries a remark, the others an empty one.
             return {i + 1,
                     gono(customer),
                     name(customer),
                     name(customer + 7),
                     date(i),
                     QStringLiteral("%1:%2").arg(9 + i % 10).arg(i % 60, 2, 10, QLatin1Char('0')),
                     QStringLiteral("전체 미용"),
                     double(30000 + i % 5 * 5000),
                     double(30000),
                     double(i % 5 * 5000),
                     i % 3 ? QString() : QStringLiteral("발톱 손질 함께")};
         }},
    };
}

// The high-water mark of this process, which does not fall when memory is freed. That is why each
// side needs its own process. Linux gives it in kilobytes.
long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void freshDatabase(const QString& home) {
    BenchShop::create(home);
}

// The same rows bound straight from the generator with raw prepared statements, every catalogue field
// given (the absent ones their empty values), as the import writes them.
double rawInserts(bool insert) {
    // Borrowed from Database, so it is not closed here; child() closes it once the figures are
    // printed.
    sqlite3* db = Database::handle();
    QElapsedTimer timer;
    // The clock covers generating the rows, preparing the statements and the commit, not the
    // creation of the database.
    timer.start();
    if (insert)
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const Source& source : sources()) {
        const TableDef* table = Catalogue::table(QString::fromLatin1(source.table));
        QStringList columns, marks;
        // For each column of the catalogue, the position of its value in a generated row, or -1
        // when the old table has no such field. It is worked out once per table, so the row loop
        // does no name look-ups.
        QList<int> from;
        for (const FieldDef& f : table->fields) {
            columns << QLatin1Char('"') + f.name + QLatin1Char('"');
            marks << QStringLiteral("?");
            int index = -1;
            for (int i = 0; i < source.fields.size(); ++i)
                if (source.fields.at(i).name.compare(f.name, Qt::CaseInsensitive) == 0)
                    index = i;
            from << index;
        }
        sqlite3_stmt* st = nullptr;
        const QByteArray sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table->name, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                .toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        for (int i = 0; i < source.count; ++i) {
            // Generated even when nothing is inserted: with insert false this is the work being
            // timed, and main() subtracts it from the raw run.
            const QVariantList row = source.row(i);
            if (!insert)
                continue;
            // Every parameter is bound again for each row, since a reset keeps the old bindings
            // and a skipped column would repeat the value of the row before.
            for (int c = 0; c < table->fields.size(); ++c) {
                // An invalid QVariant converts to 0, 0.0 or an empty string below, which supplies
                // the empty value of an absent field.
                const QVariant value = from.at(c) < 0 ? QVariant() : row.value(from.at(c));
                switch (table->fields.at(c).type) {
                case FieldType::AutoInc:
                case FieldType::Integer:
                case FieldType::Boolean:
                    sqlite3_bind_int64(st, c + 1, value.toLongLong());
                    break;
                case FieldType::Float:
                    sqlite3_bind_double(st, c + 1, value.toDouble());
                    break;
                case FieldType::Blob:
                case FieldType::Graphic:
                    // A blob of length zero, which is not the same as NULL.
                    sqlite3_bind_zeroblob(st, c + 1, 0);
                    break;
                default: {
                    const QByteArray text = value.toString().toUtf8();
                    // A null pointer would bind NULL instead of an empty text, hence the fallback.
                    // SQLite has to take its own copy because the byte array ends with this block,
                    // before the step.
                    sqlite3_bind_text(st, c + 1, text.constData() ? text.constData() : "", int(text.size()),
                                      SQLITE_TRANSIENT);
                }
                }
            }
            // Exiting here leaves the parent without a line of figures and with a non-zero exit
            // code, so a partly filled table never yields a time.
            if (sqlite3_step(st) != SQLITE_DONE) {
                std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
                std::exit(1);
            }
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    if (insert)
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return timer.elapsed() / 1000.0;
}

// Runs one side in this process and prints a single line to stdout: seconds, memory before, peak
// memory. runChild() splits that line, so other messages have to go to stderr. Any mode besides
// --raw and --generate means the import.
int child(const QString& mode, const QString& folder) {
    QTemporaryDir home;
    freshDatabase(home.path());
    // Read after the database is set up, so the report can tell what the process already used from
    // what the timed work added.
    const long before = maxRssKb();
    double seconds = 0;
    if (mode == QLatin1String("--raw")) {
        seconds = rawInserts(true);
    } else if (mode == QLatin1String("--generate")) {
        seconds = rawInserts(false);
    } else {
        ShopImport import(folder);
        ShopImport::Report report;
        QElapsedTimer timer;
        timer.start();
        if (import.run(false, &report) != ShopImport::Outcome::Done) {
            std::fprintf(stderr, "import failed: %s\n", qPrintable(report.error));
            return 1;
        }
        seconds = timer.elapsed() / 1000.0;
        std::fprintf(stderr, "imported %d rows, refused %d\n", report.imported(), report.refused());
    }
    std::printf("%.3f %ld %ld\n", seconds, before, maxRssKb());
    // Comes before the return, where the temporary folder that holds the database is deleted.
    Database::close();
    return 0;
}

// The figures one child printed; both memory values are in kilobytes.
struct Run {
    double seconds = 0;
    long rssBefore = 0, rssPeak = 0;
};

// Starts this same program with two arguments, which main() recognises as a child. The child's
// stderr passes straight through, while its stdout is kept for parsing.
Run runChild(const QString& mode, const QString& folder) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {mode, folder});
    // Without the -1 Qt would stop waiting after 30 seconds, which a run at full scale may exceed.
    process.waitForFinished(-1);
    Run run;
    const QStringList parts = QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char(' '));
    // Also catches a program that did not start: its empty output splits into one part, not three.
    if (process.exitCode() != 0 || parts.size() != 3) {
        std::fprintf(stderr, "%s failed\n", qPrintable(mode));
        std::exit(1);
    }
    run.seconds = parts.at(0).toDouble();
    run.rssBefore = parts.at(1).toLong();
    run.rssPeak = parts.at(2).trimmed().toLong();
    return run;
}

// What the folder holds, as a text: a folder written for other rows or fields is written again.
QByteArray layoutStamp() {
    // Raising this number makes every kept folder out of date, for changes that the fields, counts
    // and last rows below do not show.
    QByteArray text = "layout 2\n";
    for (const Source& source : sources()) {
        text += QByteArray(source.table) + ' ' + QByteArray::number(source.count);
        for (const ParadoxWriter::Field& f : source.fields)
            text += ' ' + f.name.toLatin1() + ':' + QByteArray::number(int(f.type)) + ':' +
                    QByteArray::number(f.width);
        // The last row stands for the whole generator, which spares generating all the rows just
        // to compare stamps.
        const QVariantList last = source.row(source.count - 1);
        for (const QVariant& v : last)
            text += '|' + v.toString().toUtf8();
        text += '\n';
    }
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

// The Paradox folder of this scale, written only when it is missing or was written for other rows.
QString preparedFolder(QString* error) {
    const QString base =
        qEnvironmentVariable("NUVIK_BENCH_IMPORT_DIR",
                             QCoreApplication::applicationDirPath() + QStringLiteral("/bench_import_data"));
    // Each scale has a folder of its own, such as scale-1 or scale-0.5, so switching between
    // scales does not cost a rewrite.
    const QString folder = QDir(base).filePath(QStringLiteral("scale-%1").arg(scale()));
    const QString stampPath = QDir(folder).filePath(QStringLiteral("written.txt"));
    const QByteArray stamp = layoutStamp();
    QFile stampFile(stampPath);
    if (stampFile.open(QIODevice::ReadOnly) && stampFile.readAll().trimmed() == stamp) {
        std::printf("using the Paradox folder written before: %s\n", qPrintable(folder));
        return folder;
    }
    // The old stamp goes with the old tables. If writing then breaks off, no stamp is left and the
    // next run starts again.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QElapsedTimer timer;
    timer.start();
    for (const Source& source : sources())
        if (!ParadoxWriter::write(QDir(folder).filePath(QString::fromLatin1(source.table) + ".DB"),
                                  source.fields, source.count, source.row, error))
            return QString();
    // Written last, so that a stamp is found only beside tables that were all written.
    QFile written(stampPath);
    if (!written.open(QIODevice::WriteOnly) || written.write(stamp + '\n') <= 0) {
        *error = QStringLiteral("cannot write %1").arg(stampPath);
        return QString();
    }
    std::printf("wrote the Paradox folder in %.1f s: %s\n", timer.elapsed() / 1000.0, qPrintable(folder));
    return folder;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Checked before anything is printed, as a child's stdout may hold nothing but its line of
    // figures.
    if (args.size() == 3)
        return child(args.at(1), args.at(2));

    std::printf("Import benchmark: %d customers, %d pets, %d bookings (scale %.2f)\n", customers(),
                customers() * 3, customers() * 10, scale());
    std::fflush(stdout);
    QString error;
    const QString folder = preparedFolder(&error);
    if (folder.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // One after another, so the runs do not compete for the processor and disk.
    const Run generate = runChild(QStringLiteral("--generate"), folder);
    const Run raw = runChild(QStringLiteral("--raw"), folder);
    const Run import = runChild(QStringLiteral("--import"), folder);
    std::printf("row generation alone          %8.2f s\n", generate.seconds);
    std::printf("raw prepared inserts          %8.2f s   peak %6ld MB (%ld MB before)\n", raw.seconds,
                raw.rssPeak / 1024, raw.rssBefore / 1024);
    std::printf("import of the Paradox folder  %8.2f s   peak %6ld MB (%ld MB before)\n", import.seconds,
                import.rssPeak / 1024, import.rssBefore / 1024);
    // Row generation is part of the raw run; on a fast machine it may take most of it.
    if (raw.seconds > generate.seconds)
        std::printf("ratio import / (raw - generation) %4.2f\n",
                    import.seconds / (raw.seconds - generate.seconds));
    else
        std::printf("ratio import / (raw - generation) -\n");
    // The limit applies to the whole raw time, generation included, unlike the ratio printed
    // above. With raw 10 s, generation 4 s and import 15 s, that ratio is 2.50 while this one is
    // 1.5 and stays under 2.0.
    const bool met = reportFigures({{"import of the Paradox folder (s)", import.seconds, raw.seconds, 2.0}},
                                   "import (s)", "raw (s)");
    return met ? 0 : 1;
}
