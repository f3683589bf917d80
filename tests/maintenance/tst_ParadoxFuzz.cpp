// Thousands of damaged copies of a sound old shop's folder, each imported by a process of its own with a
// cap on its memory and its time: whatever the bytes, the import ends in order (done, or refused with the
// shop's three customers untouched), never by a crash, an exhausted memory or a hang.
//
// NUVIK_FUZZ_CASES sets the number of cases (default 2000), NUVIK_FUZZ_SEED the first seed;
// NUVIK_FUZZ_KEEP names a folder where the folders of failed cases are kept.

#include "maintenance/ShopImport.h"
#include "platform/ProgramDir.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/SqlStatement.h"
#include "support/MemoryCap.h"
#include "support/OldShopFields.h"
#include "support/ParadoxBytes.h"
#include "support/ParadoxWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using T = ParadoxWriter::Type;
namespace PB = ParadoxBytes;

namespace {
constexpr int ChildSeconds = 20;
constexpr qint64 ChildMemory = 512LL * 1024 * 1024;
constexpr int Parallel = 4;
const char* const ChildFlag = "--import-child";

enum ChildExit { Imported = 0, Refused = 10, Harmed = 11, NoStart = 12 };

int environmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int n = qEnvironmentVariable(name).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

QByteArray bytes(int size, int seed) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 13 + seed) & 0xFF);
    return b;
}

// The sound folder every case starts from: customers with notes in the memo file, pets with photos.
bool writeSoundShop(const QString& dir) {
    QList<QVariantList> customers, pets;
    for (int i = 0; i < 12; ++i) {
        customers << QVariantList{i + 1,
                                  QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                                  QStringLiteral("고객%1").arg(i),
                                  i % 3 ? QVariant(i) : QVariant(),
                                  1000.0 * i,
                                  QStringLiteral("메모 %1 ").arg(i).repeated(i * 9)};
        pets << QVariantList{i + 1, QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                             QStringLiteral("동물%1").arg(i), bytes(i * 400, i)};
    }
    return ParadoxWriter::write(QDir(dir).filePath(QStringLiteral("Gomast.DB")),
                                oldShopFields(QStringLiteral("Gomast"), {{"No", T::AutoInc},
                                                                         {"Gono", T::Text, 16},
                                                                         {"Name", T::Text, 20},
                                                                         {"Nai", T::Long},
                                                                         {"Outpay", T::Number},
                                                                         {"Memo", T::Memo, 20}}),
                                customers) &&
           ParadoxWriter::write(QDir(dir).filePath(QStringLiteral("Pet.DB")),
                                oldShopFields(QStringLiteral("Pet"), {{"No", T::AutoInc},
                                                                      {"Gono", T::Text, 16},
                                                                      {"PetName", T::Text, 20},
                                                                      {"Pic", T::Graphic, 10}}),
                                pets);
}

// Copies a folder's files; the registry of named databases is left behind, so that the copy registers its
// own Data folder instead of pointing at the original's.
void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (it.fileName() == QLatin1String(AliasRegistry::FileName))
            continue;
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// One damage: a few bytes of one file set to values that often mean something (zero, all ones, the
// sign bit) or to chance ones. The header, the records and the memo blocks each get their share.
QString damage(const QString& dir, quint32 seed) {
    QRandomGenerator random(seed);
    static const QStringList files{QStringLiteral("Gomast.DB"), QStringLiteral("Gomast.MB"),
                                   QStringLiteral("Pet.DB"), QStringLiteral("Pet.MB")};
    const QString name = files.at(int(random.bounded(files.size())));
    const QString path = QDir(dir).filePath(name);
    QByteArray file = PB::read(path);
    const bool memo = name.endsWith(QLatin1String(".MB"));
    const int part = int(random.bounded(3));
    QStringList done;
    const int count = 1 + int(random.bounded(6));
    for (int n = 0; n < count; ++n) {
        int at = 0;
        if (memo) // a block's kind, length or slot table, or anywhere
            at = part < 2 ? int(random.bounded(int(file.size() / PB::MemoBlock) + 1)) * PB::MemoBlock +
                                int(random.bounded(part == 0 ? 9 : 332))
                          : int(random.bounded(int(file.size())));
        else // the fixed header and field list, the rest of the header, or the data blocks
            at = part == 0   ? int(random.bounded(0x78 + 2 * 60))
                 : part == 1 ? int(random.bounded(PB::DataStart))
                             : PB::DataStart + int(random.bounded(int(file.size()) - PB::DataStart));
        if (at >= file.size())
            continue;
        static const quint8 meaningful[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0xFE};
        const quint8 value = random.bounded(2) ? meaningful[random.bounded(6)] : quint8(random.bounded(256));
        file[at] = char(value);
        done << QStringLiteral("%1@%2=%3").arg(name).arg(at).arg(value);
    }
    if (random.bounded(20) == 0) { // now and then the file is cut short too
        const int keep = int(random.bounded(int(file.size())));
        file.truncate(keep);
        done << QStringLiteral("%1 cut to %2").arg(name).arg(keep);
    }
    PB::write(path, file);
    return done.join(QStringLiteral(", "));
}

QStringList customers() {
    QStringList names;
    SqlStatement query;
    query.prepare(QStringLiteral("SELECT Gono || '|' || Name FROM Gomast ORDER BY No"));
    while (query.step())
        names << query.text(0);
    return names;
}

// The child: its own copy of the prepared shop, capped, imports the folder over the three customers.
int importChild(const QString& shopTemplate, const QString& folder) {
    QTemporaryDir home;
    copyTree(shopTemplate, home.path());
    ProgramDir::set(home.path());
    DatabaseSetup setup;
    setup.create();
    if (!Database::isOpen())
        return NoStart;
    const QStringList before = customers();
    if (before.size() != 3 || Database::filePath().startsWith(shopTemplate))
        return NoStart;
    rlimit memory{};
    getrlimit(RLIMIT_AS, &memory);
    memory.rlim_cur = rlim_t(MemoryCap::addressSpaceInUse() + ChildMemory);
    setrlimit(RLIMIT_AS, &memory);
    alarm(ChildSeconds);
    ShopImport import(folder);
    ShopImport::Report report;
    const ShopImport::Outcome outcome = import.run(true, &report);
    alarm(0);
    if (outcome == ShopImport::Outcome::Done)
        return Imported;
    std::fprintf(stderr, "%s\n", qPrintable(report.error));
    const QStringList after = customers();
    Database::close();
    if (after != before)
        std::fprintf(stderr, "customers before: %s\ncustomers after: %s\n",
                     qPrintable(before.join(QLatin1Char(' '))), qPrintable(after.join(QLatin1Char(' '))));
    return after == before ? Refused : Harmed;
}
} // namespace

class TestParadoxFuzz : public QObject {
    Q_OBJECT

private slots:
    void noDamagedFolderCrashesOrHangsTheImport() {
        QTemporaryDir shop, sound, cases;
        {
            // The shop every child imports over, made once.
            ProgramDir::set(shop.path());
            DatabaseSetup setup;
            setup.create();
            setup.upgrade();
            QVERIFY(Database::isOpen());
            SqlStatement::exec(
                QStringLiteral("INSERT INTO Gomast (Gono, Name) VALUES ('A1', '가'), ('A2', '나'), "
                               "('A3', '다')"));
            Database::close();
        }
        QVERIFY(writeSoundShop(sound.path()));
        {
            // Undamaged, the folder comes in.
            QProcess child;
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(ChildFlag), shop.path(), sound.path()});
            QVERIFY(child.waitForFinished(60000));
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == Imported,
                     qPrintable(QString::fromUtf8(child.readAll())));
        }

        const int total = environmentNumber("NUVIK_FUZZ_CASES", 2000);
        const quint32 firstSeed = quint32(environmentNumber("NUVIK_FUZZ_SEED", 1));
        int imported = 0, refused = 0, started = 0, finished = 0;
        QStringList faults;
        struct Running {
            std::unique_ptr<QProcess> process;
            QString folder;
            QString what;
            QElapsedTimer clock;
        };
        std::vector<Running> running;
        while (finished < total) {
            while (started < total && int(running.size()) < Parallel) {
                const QString folder = QDir(cases.path()).filePath(QString::number(started));
                copyTree(sound.path(), folder);
                const quint32 seed = firstSeed + quint32(started);
                Running r{
                    std::make_unique<QProcess>(),
                    folder,
                    QStringLiteral("case %1 (seed %2): %3").arg(started).arg(seed).arg(damage(folder, seed)),
                    {}};
                r.process->setProcessChannelMode(QProcess::MergedChannels);
                r.process->start(QCoreApplication::applicationFilePath(),
                                 {QString::fromLatin1(ChildFlag), shop.path(), folder});
                r.clock.start();
                running.push_back(std::move(r));
                ++started;
            }
            for (auto it = running.begin(); it != running.end();) {
                QProcess& p = *it->process;
                const qsizetype faultsBefore = faults.size();
                if (p.state() != QProcess::NotRunning && !p.waitForFinished(20)) {
                    if (it->clock.elapsed() > (ChildSeconds + 10) * 1000) {
                        p.kill();
                        p.waitForFinished(-1);
                        faults << it->what + QStringLiteral(": no end in time");
                    } else {
                        ++it;
                        continue;
                    }
                } else if (p.exitStatus() != QProcess::NormalExit) {
                    faults << it->what + QStringLiteral(": crashed: ") +
                                  QString::fromUtf8(p.readAll()).left(300);
                } else if (p.exitCode() == Imported) {
                    ++imported;
                } else if (p.exitCode() == Refused) {
                    ++refused;
                } else {
                    faults << it->what + QStringLiteral(": exit %1: ").arg(p.exitCode()) +
                                  QString::fromUtf8(p.readAll()).left(300);
                }
                if (const QString keep = qEnvironmentVariable("NUVIK_FUZZ_KEEP");
                    !keep.isEmpty() && faults.size() > faultsBefore)
                    copyTree(it->folder, QDir(keep).filePath(QFileInfo(it->folder).fileName()));
                QDir(it->folder).removeRecursively();
                ++finished;
                it = running.erase(it);
            }
        }
        std::printf("%d damaged folders: %d imported, %d refused, %d faults\n", total, imported, refused,
                    int(faults.size()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QLatin1Char('\n'))));
        QCOMPARE(imported + refused, total);
        // The damage reached the checks: many folders are refused, and some still come in.
        QVERIFY(refused > total / 10);
        QVERIFY(imported > 0);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], ChildFlag) == 0)
        return importChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestParadoxFuzz test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ParadoxFuzz.moc"
