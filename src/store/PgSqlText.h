#pragma once
#include <QString>
#include <QStringList>

// The program's SQL as PostgreSQL reads it. The program writes one SQL for both engines; what differs only
// in spelling is changed here, token by token, with quoted text and comments left alone:
// - parameters: "?" and "?NNN" become "$n", ":name" the same "$n" at every use;
// - identifiers: names are case-insensitive in the program, and PostgreSQL keeps them in lower case, so a
//   quoted "Gomast" is written "gomast" (an unquoted Gomast folds to that by itself);
// - LIKE compares letters without regard to case, as it does in SQLite: ILIKE.
namespace PgSqlText {
struct Translated {
    QString sql;
    QStringList parameterNames; // position n-1: ":name", or empty for a positional one
};
Translated translate(const QString& sql);
// The statements of a text, split at semicolons outside quotes and comments; blank ones dropped.
QStringList splitStatements(const QString& sql);
// A statement that PostgreSQL runs only outside the extended protocol or a transaction (VACUUM, BEGIN ...)
// or that returns rows only through a plain query: anything but SELECT, INSERT, UPDATE, DELETE, WITH, VALUES.
bool isUtility(const QString& sql);
} // namespace PgSqlText
