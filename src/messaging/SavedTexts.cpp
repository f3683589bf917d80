/*
 * Lists, adds and deletes rows of the table Emoticon. A theme number is a position in themes() and
 * is stored as Gubun. list() fills a query the caller owns, whereas save() and remove() run
 * statements of their own and do not touch that query.
 */
#include "messaging/SavedTexts.h"

#include "platform/CodePage.h"
#include "store/Query.h"

QStringList SavedTexts::themes() {
    return {QStringLiteral("전체"),      QStringLiteral("사랑&우정"), QStringLiteral("엽기&유머"),
            QStringLiteral("축하&안부"), QStringLiteral("위로&격려"), QStringLiteral("날씨&계절"),
            QStringLiteral("안내&홍보"), QStringLiteral("기타")};
}

void SavedTexts::list(TQuery& query, int theme) {
    // The old result is closed before the SQL text is replaced, so the same query can be passed
    // for one theme after another.
    query.Close();
    if (theme <= 0) {
        query.SetSQL(QStringLiteral("Select Num, aText  From Emoticon Order By Num"));
    } else {
        query.SetSQL(QStringLiteral("Select Num, aText  From Emoticon Where Gubun = :P0 Order By Num"));
        query.ParamByName(QStringLiteral("P0")).SetAsInteger(theme);
    }
    query.Open();
    query.FieldByName(QStringLiteral("Num")).SetDisplayLabel(QStringLiteral("번호"));
    query.FieldByName(QStringLiteral("aText")).SetDisplayLabel(QStringLiteral("내용"));
}

void SavedTexts::save(int theme, const QString& text) {
    TQuery insert;
    insert.SetSQL(QStringLiteral("INSERT INTO Emoticon (Gubun, aText) VALUES (:P0, :P1)"));
    insert.ParamByName(QStringLiteral("P0")).SetAsInteger(theme);
    // The limit is applied here as well, whatever length the caller passes.
    insert.ParamByName(QStringLiteral("P1")).SetAsString(CodePage::cut(text, 80));
    insert.ExecSQL();
}

void SavedTexts::remove(qint64 num) {
    TQuery erase;
    erase.SetSQL(QStringLiteral("DELETE From Emoticon  Where NUM = :P0"));
    erase.ParamByName(QStringLiteral("P0")).SetValue(num);
    erase.ExecSQL();
}
