#include "app/ShopRecords.h"

#include "store/Dm.h"
#include "store/StoreError.h"

namespace {
TDm& dataModule() {
    if (!Dm)
        throw StoreError(QStringLiteral("데이터 모듈이 열려 있지 않습니다."));
    return *Dm;
}

TTable& setup() {
    TTable& table = *dataModule().DbSetup;
    if (table.IsEmpty())
        table.Refresh(); // a row put there by another connection (a restore, say) is seen at once
    return table;
}
} // namespace

QString ShopRecords::Sangho() {
    TTable& user = *dataModule().DbUser;
    if (user.IsEmpty())
        user.Refresh();
    return user.IsEmpty() ? QString() : user.FieldByName(QStringLiteral("Sangho")).AsString();
}

int ShopRecords::SetupCount() {
    TTable& table = *dataModule().DbSetup;
    table.Refresh();
    return table.RecordCount();
}

QString ShopRecords::BackupDate() {
    TTable& table = setup();
    return table.IsEmpty() ? QString() : table.FieldByName(QStringLiteral("BackupDate")).AsString();
}

int ShopRecords::BackupChk() {
    TTable& table = setup();
    return table.IsEmpty() ? 0 : table.FieldByName(QStringLiteral("BackupChk")).AsInteger();
}

void ShopRecords::SetBackupDate(const QString& date) {
    TTable& table = setup();
    if (table.IsEmpty())
        return; // without a settings row there is nothing to remember the date in
    table.Edit();
    table.FieldByName(QStringLiteral("BackupDate")).SetAsString(date);
    table.Post();
}
