#pragma once
#include <QString>
#include <QStringList>

class TQuery;

// The saved SMS texts of the table Emoticon, by theme (1 "사랑&우정" ... 7 "기타"; 0 lists them all),
// listed through the data module's QrSms. Values always go to the store as bound parameters.
class SavedTexts {
public:
    static QStringList themes(); // index 0 "전체", then the seven themes
    static void list(TQuery& query, int theme);
    static void save(int theme, const QString& text);
    static void remove(qint64 num);
};
