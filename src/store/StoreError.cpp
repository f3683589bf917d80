/*
 * Turns error codes of SQLite, PostgreSQL and the operating system into StoreError objects whose
 * message the operator can read. The factories look the code up in an explain function, join the
 * sentence to the technical text through explained() and, for database errors, keep the code and
 * whether a retry may help. A code without an explanation gives an empty string, and then the
 * technical text stands alone. Failures of the same kind share one wording across the sources
 * through the helpers at the top.
 */
#include "store/StoreError.h"

#include <QSqlError>
#include <cerrno>
#include <sqlite3.h>

namespace {
QString diskFull() {
    return QStringLiteral(
        "디스크 공간이 부족하여 저장하지 못했습니다.\r여유 공간을 확보한 뒤 다시 시도하세요.");
}
QString readOnly() {
    return QStringLiteral(
        "데이터 파일이나 폴더가 읽기 전용이어서 저장할 수 없습니다.\r쓰기 권한을 확인하세요.");
}
QString busy() {
    return QStringLiteral("다른 프로그램이 데이터를 사용하고 있어 처리하지 못했습니다.\r"
                          "다른 프로그램을 닫거나 잠시 후 다시 시도하세요.");
}
bool busyCode(int resultCode) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}
QString damaged() {
    return QStringLiteral("데이터 파일이 손상되었거나 이 프로그램의 데이터 파일이 아닙니다.\r"
                          "백업에서 복원하거나 구입처에 문의하세요.");
}
} // namespace

StoreError StoreError::fromSqlite(int resultCode, const QString& technical) {
    StoreError error(explained(explainSqlite(resultCode), technical));
    error.m_sqliteCode = resultCode;
    error.m_retryable = busyCode(resultCode);
    return error;
}

StoreError StoreError::fromPostgres(const QString& sqlState, const QString& technical) {
    StoreError error(explained(explainPostgres(sqlState), technical));
    error.m_sqlState = sqlState;
    // Serialization failure and deadlock: the server has given up the whole transaction, so it can
    // be run again from its beginning.
    error.m_retryable = sqlState == QLatin1String("40001") || sqlState == QLatin1String("40P01");
    return error;
}

StoreError StoreError::lockTimeout(const QString& table, const QString& technical) {
    const QString what = table.isEmpty() ? QStringLiteral("자료") : QStringLiteral("%1 자료").arg(table);
    StoreError error(explained(QStringLiteral("다른 계산대가 %1를 쓰고 있어 기다렸지만 끝나지 않아 처리하지 "
                                              "못했습니다.\r잠시 후 다시 시도하세요.")
                                   .arg(what),
                               technical));
    // isLockTimeout() tests this state, so it is set here and not left to the caller.
    error.m_sqlState = QStringLiteral("55P03");
    error.m_retryable = true;
    return error;
}

QString StoreError::connectionLost() {
    return QStringLiteral("데이터베이스 서버와의 연결이 끊어졌습니다.\r"
                          "서버가 돌아오면 프로그램이 저절로 다시 연결합니다. 하던 작업이 저장되었는지는 "
                          "다시 연결된 뒤 목록에서 확인하세요.");
}

QString StoreError::explainPostgres(const QString& sqlState) {
    // The first two characters are the class of the SQLSTATE. Exact codes are tested before the
    // classes, as 53100 (disk full) would otherwise get the general answer for class 53.
    const QString cls = sqlState.left(2);
    if (sqlState == QLatin1String("40001") || sqlState == QLatin1String("40P01") ||
        sqlState == QLatin1String("55P03"))
        return busy();
    if (sqlState == QLatin1String("53100"))
        return diskFull();
    if (sqlState == QLatin1String("25006"))
        return readOnly();
    if (cls == QLatin1String("23"))
        return QStringLiteral("저장하려는 내용이 데이터의 규칙에 맞지 않아 저장하지 못했습니다.\r"
                              "입력한 내용을 확인하세요.");
    // These are the two classes isConnectionLost() tests, so the message and that test have to be
    // changed together.
    if (cls == QLatin1String("08") || cls == QLatin1String("57"))
        return connectionLost();
    if (cls == QLatin1String("28") || sqlState == QLatin1String("42501"))
        return QStringLiteral("데이터베이스에 접근할 권한이 없습니다.\r서버의 사용자 설정을 확인하세요.");
    if (cls == QLatin1String("53"))
        return QStringLiteral(
            "서버의 자원이 부족하여 처리하지 못했습니다.\r잠시 후 다시 시도하거나 구입처에 문의하세요.");
    if (cls == QLatin1String("XX"))
        return damaged();
    return QString();
}

StoreError StoreError::fromSqlError(const QSqlError& error, const QString& context) {
    StoreError e(textOf(error, context));
    // toInt() gives 0 for a code that is empty or not a number; the error then counts as not from
    // SQLite and is not retryable.
    e.m_sqliteCode = error.nativeErrorCode().toInt();
    e.m_retryable = busyCode(e.m_sqliteCode);
    return e;
}

// The errno serves the text only: the error carries no code and stays not retryable, even for
// EBUSY.
StoreError StoreError::fromSystem(int errorNumber, const QString& technical) {
    return StoreError(explained(explainSystem(errorNumber), technical));
}

QString StoreError::explainSqlite(int resultCode) {
    // Masked as in busyCode(), so that extended codes share the answer of their primary code:
    // SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR.
    switch (resultCode & 0xff) {
    case SQLITE_FULL:
        return diskFull();
    case SQLITE_READONLY:
        return readOnly();
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return busy();
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return damaged();
    case SQLITE_CONSTRAINT:
        return QStringLiteral("저장하려는 내용이 데이터의 규칙에 맞지 않아 저장하지 못했습니다.\r"
                              "입력한 내용을 확인하세요.");
    case SQLITE_IOERR:
        return QStringLiteral("디스크를 읽거나 쓰는 중에 오류가 났습니다.\r"
                              "디스크와 그 연결 상태를 확인하세요.");
    case SQLITE_CANTOPEN:
        return QStringLiteral(
            "데이터 파일을 열 수 없습니다.\r데이터 폴더가 있는지, 열 권한이 있는지 확인하세요.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("데이터 파일에 접근할 권한이 없습니다.\r권한을 확인하세요.");
    case SQLITE_NOMEM:
        return QStringLiteral(
            "메모리가 부족하여 처리하지 못했습니다.\r다른 프로그램을 닫고 다시 시도하세요.");
    default:
        return QString();
    }
}

QString StoreError::explainSystem(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return diskFull();
    case EROFS:
    case EACCES:
    case EPERM:
        return readOnly();
    case EBUSY:
    case ETXTBSY:
    // On Linux EWOULDBLOCK has the same value, so a case for it beside this one would not compile.
    case EAGAIN:
        return busy();
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("파일이나 폴더를 찾을 수 없습니다.\r경로를 확인하세요.");
    case EIO:
        return QStringLiteral("디스크를 읽거나 쓰는 중에 오류가 났습니다.\r"
                              "디스크와 그 연결 상태를 확인하세요.");
    case ENOMEM:
        return QStringLiteral(
            "메모리가 부족하여 처리하지 못했습니다.\r다른 프로그램을 닫고 다시 시도하세요.");
    default:
        return QString();
    }
}

QString StoreError::explained(const QString& explanation, const QString& technical) {
    if (explanation.isEmpty())
        return technical;
    if (technical.isEmpty())
        return explanation;
    // The explanations break their lines with \r, so the blank line between the two parts is made
    // of \r as well.
    return explanation + QStringLiteral("\r\r") + technical;
}

QString StoreError::textOf(const QSqlError& error, const QString& context) {
    QString technical = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (!context.isEmpty())
        technical += QStringLiteral(" (%1)").arg(context);
    // Without a numeric code no explanation is looked up, and the message is the technical text
    // alone.
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    return explained(isNumber ? explainSqlite(code) : QString(), technical);
}
