#include "ShopRecords.h"

#include "store/Database.h"
#include "store/StoreError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
QVariant firstValue(const QString& sql) {
    QSqlQuery q(Database::connection());
    if (!q.exec(sql))
        throw StoreError(q.lastError().text());
    return q.next() ? q.value(0) : QVariant();
}
} // namespace

QString ShopRecords::Sangho() { return firstValue(QStringLiteral("SELECT Sangho FROM \"User\" LIMIT 1")).toString(); }

int ShopRecords::SetupCount() { return firstValue(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt(); }

QString ShopRecords::BackupDate() {
    return firstValue(QStringLiteral("SELECT BackupDate FROM Setup LIMIT 1")).toString();
}

int ShopRecords::BackupChk() { return firstValue(QStringLiteral("SELECT BackupChk FROM Setup LIMIT 1")).toInt(); }

void ShopRecords::SetBackupDate(const QString& date) {
    QSqlQuery q(Database::connection());
    q.prepare(QStringLiteral("UPDATE Setup SET BackupDate = ? WHERE rowid = (SELECT rowid FROM Setup LIMIT 1)"));
    q.addBindValue(date);
    if (!q.exec())
        throw StoreError(q.lastError().text());
}
