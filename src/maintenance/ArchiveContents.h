#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

// What a backup's database holds, read from its SQLite file or its dump without any open connection of
// the program: the rows of every table, the newest booking date and the newest rows of the sales history.
// Used to check a backup against the data it was made from and to show what a backup would restore.
struct ArchiveContents {
    // Empty when the database was read whole and found sound; otherwise what is wrong with it.
    QString problem;
    QMap<QString, qint64> rows; // per table, by its stored name
    QString lastBooking;        // "YYYY-MM-DD" of the newest grooming, treatment, mating, sale or stay
    // The newest sales rows, newest first: date, customer, item, quantity, amount.
    QList<QStringList> newestSales;

    static constexpr int NewestSalesShown = 5;

    // Reads a SQLite file opened read-only; integrity: run PRAGMA integrity_check first.
    static ArchiveContents ofDatabase(const QString& path, bool integrity);
    // Reads a dump whole; a dump cut short or damaged is a problem.
    static ArchiveContents ofDump(const QString& path);

    qint64 count(const QString& table) const;
    // "고객 100,000명, 동물 ..., 판매 ...건 (표 30개)".
    QString summary() const;
};
