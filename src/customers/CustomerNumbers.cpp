/*
 * Works out customer numbers and stores customer rows under them. next() proposes a number and
 * remembers it in s_given; post() later passes the row's number through claim(), which may replace
 * it only if it is still that remembered one. Width and reader positions come from the settings
 * row through setting(), and its callers here fall back to a default when it gives null.
 */
#include "customers/CustomerNumbers.h"

#include "stock/CodeCounter.h"
#include "store/BookingRetry.h"
#include "store/Dm.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

#include <cmath>

namespace {
// The last number next() handed out: only that one may be replaced by the next free number at the post.
QString s_given;
} // namespace

int CustomerNumbers::widthFrom(const QVariant& readEnd) {
    if (readEnd.isNull() || !readEnd.isValid())
        return DefaultWidth;
    bool ok = false;
    int w = 0;
    // A floating value must be whole and below a million before the cast to int: 10.0 gives 10,
    // 6.5 the default 8.
    if (readEnd.typeId() == QMetaType::Double || readEnd.typeId() == QMetaType::Float) {
        const double d = readEnd.toDouble();
        ok = std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e6;
        w = ok ? int(d) : 0;
    } else {
        w = readEnd.toString().trimmed().toInt(&ok);
    }
    if (!ok || w < 1)
        return DefaultWidth;
    return qMin(w, MaxLength);
}

QVariant CustomerNumbers::setting(const QString& field) {
    if (!Dm || !Dm->DbSetup->Active())
        return QVariant();
    if (Dm->DbSetup->IsEmpty())
        Dm->DbSetup->First();
    if (Dm->DbSetup->IsEmpty())
        return QVariant();
    return Dm->DbSetup->FieldByName(field).Value();
}

int CustomerNumbers::settingInt(const QString& field, int fallback) {
    const QVariant v = setting(field);
    if (v.isNull())
        return fallback;
    bool ok = false;
    // Read as a double from the text, so "3.0" gives 3 while "3.5" gives the fallback.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::floor(d) || std::abs(d) > 1e6)
        return fallback;
    return int(d);
}

int CustomerNumbers::width() {
    return widthFrom(setting(QStringLiteral("ReadEnd")));
}

QString CustomerNumbers::format(qint64 n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

bool CustomerNumbers::isUsed(const QString& gono) {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT 1 FROM Gomast WHERE %1 LIMIT 1")
                   .arg(SqlDialect::nocaseEquals(QStringLiteral("Gono"))));
    st.bindAll({gono});
    const bool used = st.step();
    st.reset();
    return used;
}

QString CustomerNumbers::next() {
    return next(width());
}

QString CustomerNumbers::next(int width) {
    // Digits only: a number typed by hand ("A-12") has no place in the sequence. The CAST reads the whole
    // number, so a 6-digit number past a width of 5 counts by its value.
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT MAX(CAST(Gono AS BIGINT)) FROM Gomast WHERE Gono <> '' AND %1")
                   .arg(SqlDialect::digitsOnly(QStringLiteral("Gono"))));
    // MAX over no rows is null, so the greatest stays 0 and the first customer gets 1, written
    // "00000001" at width 8.
    qint64 greatest = 0;
    if (st.step() && !st.isNull(0))
        greatest = st.int64(0);
    st.reset();
    // With width 5, 99999 is followed by 100000, since padding never cuts. The length check on
    // each candidate also ends the loop.
    for (qint64 n = greatest + 1;; ++n) {
        const QString gono = format(n, width);
        if (gono.size() > MaxLength)
            throw StoreError(
                QStringLiteral("고객번호가 %1자리를 넘어 새 번호를 줄 수 없습니다.").arg(MaxLength));
        if (!isUsed(gono))
            return s_given = gono;
    }
}

QString CustomerNumbers::claim(const QString& proposed) {
    // The lock comes before the check, so no other counter can take the number between the check
    // and the post. An empty number is passed back unchanged.
    CodeCounter::lock(QStringLiteral("Gomast"));
    if (proposed.isEmpty() || !isUsed(proposed))
        return proposed;
    if (!proposed.isEmpty() && proposed == s_given)
        return next();
    throw StoreError(QStringLiteral("고객번호 [%1]은(는) 다른 고객이 이미 쓰고 있어 저장하지 못했습니다.\r"
                                    "번호를 확인하세요.")
                         .arg(proposed));
}

void CustomerNumbers::post(TTable& customers) {
    // An existing customer keeps the ordinary post; only a new row has its number claimed.
    if (customers.State() != DataSetState::Insert) {
        customers.Post();
        return;
    }
    // A repeated attempt claims again from the row. A number replaced in the attempt before equals
    // s_given, because next() recorded it, so it may be replaced once more.
    BookingRetry::run([&customers] {
        TransactionGuard guard;
        TField& gono = customers[QStringLiteral("Gono")];
        const QString number = claim(gono.AsString());
        if (number != gono.AsString())
            gono.SetAsString(number);
        customers.Post();
        guard.commit();
    });
}

// A sign is parsed but a negative value is refused. With width 5, "123456" stays "123456". The ok
// pointer may be null.
QString CustomerNumbers::searchKey(const QString& typed, int width, bool* ok) {
    const QString text = typed.trimmed();
    bool valid = !text.isEmpty();
    qint64 n = 0;
    if (valid) {
        n = text.toLongLong(&valid);
        valid = valid && n >= 0;
    }
    if (ok)
        *ok = valid;
    return valid ? format(n, width) : QString();
}

QString CustomerNumbers::fromCard(const QString& digits, int readStart, int readEnd) {
    if (readEnd <= 0)
        return QString();
    // Position 1 is index 0: "0012345678" with readStart 3 and readEnd 5 gives "12345".
    return digits.mid(qMax(readStart, 1) - 1, readEnd);
}
