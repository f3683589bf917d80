/*
 * Gathers the rows the data module stands on into a plain Data value and lays that value out as a
 * printable report. fromStore() has to run first; showWholeNumber() may then replace the buyer's
 * number in the same Data, and document() draws only from what Data holds. The stored rows can
 * therefore move on between gathering and printing without changing the contract.
 */
#include "sales/ContractReport.h"

#include "platform/Clock.h"
#include "store/Dm.h"
#include "store/ResidentSeal.h"
#include "store/StoreError.h"

#include <QRegularExpression>

namespace {
// A field of the data set's current row, empty when the set has no row.
QString text(const TTable* table, const char* field) {
    // The pointer is tested before the calls on it, and a closed or empty set reads as empty text,
    // so callers need no checks of their own.
    if (!table || !table->Active() || table->IsEmpty())
        return QString();
    const TField* f = table->FindField(QLatin1String(field));
    // A field the table does not have also reads as empty.
    return f ? f->AsString().trimmed() : QString();
}

// The seal goes after the name.
QString signedName(const QString& name) {
    return name + QStringLiteral("   (인)");
}

QString address(const ContractReport::Party& party) {
    // Only parts with at least one character that is not white space are joined, so a customer
    // without a second address line gets no trailing blank.
    return QStringList{party.address1, party.address2}
        .filter(QRegularExpression(QStringLiteral("\\S")))
        .join(u' ');
}
} // namespace

ContractReport::Data ContractReport::fromStore(const QString& vaccination, const QString& health,
                                               const QString& other) {
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open"));
    Data d;
    const TTable* contract = Dm->DbContract;
    d.title = text(contract, "Title");
    d.memo1 = text(contract, "Memo1");
    d.memo2 = text(contract, "Memo2");
    d.tail = text(contract, "Tail");

    const TTable* pet = Dm->DbPet;
    d.petKinds = text(pet, "PetKinds");
    d.sex = text(pet, "Sex");
    d.birthDay = text(pet, "BirthDay");
    // Price and picture bypass text() and its row check, so the check is made here. Without a pet
    // row the price stays 0 and the picture stays a null image.
    if (pet->Active() && !pet->IsEmpty()) {
        d.salesPay = (*pet)[QStringLiteral("SalesPay")].AsFloat();
        const QByteArray picture = (*pet)[QStringLiteral("Pic")].AsBytes();
        if (!picture.isEmpty())
            d.picture = QImage::fromData(picture);
    }
    d.vaccination = vaccination;
    d.health = health;
    d.other = other;

    const TTable* shop = Dm->DbUser;
    d.seller = {text(shop, "SaNo"), text(shop, "Juso1"), text(shop, "Juso2"), text(shop, "Tel"),
                text(shop, "Sangho")};
    const TTable* customer = Dm->DbGomast;
    d.buyer = {text(customer, "Juno"), text(customer, "Juso11"), text(customer, "Juso12"),
               text(customer, "Tel1"), text(customer, "Name")};
    // Taken once and used for both the contract date line and the report's print time, so the two
    // cannot differ.
    d.signedAt = Clock::now();
    return d;
}

bool ContractReport::showWholeNumber(Data& d) {
    const TTable* customer = Dm->DbGomast;
    if (!customer->Active() || customer->IsEmpty())
        return false;
    // The customer's No selects the number to open, and the Korean text passed along says it is
    // for printing the contract. An empty result leaves d.buyer.number as fromStore() set it.
    const std::optional<QString> number =
        ResidentSeal::whole((*customer)[QStringLiteral("No")].AsInteger(), QStringLiteral("계약서 인쇄"));
    if (number)
        d.buyer.number = *number;
    return number.has_value();
}

QStringList ContractReport::petLines(const Data& d) {
    // The letters 가 to 사 are part of the texts, so adding or removing a line means relettering
    // those after it.
    return {QStringLiteral("가. 종  류 : ") + d.petKinds,
            QStringLiteral("나. 성  별 : ") + d.sex,
            QStringLiteral("다. 생년월일 : ") + d.birthDay,
            QStringLiteral("라. 예방접종 유무 : ") + d.vaccination,
            QStringLiteral("마. 건강상태 : ") + d.health,
            QStringLiteral("바. 분양(입양) 금액 : ") + ReportDocument::amountText(d.salesPay) +
                QStringLiteral("원"),
            QStringLiteral("사. 기타 내용 : ") + d.other};
}

ReportDocument ContractReport::document(const Data& d) {
    ReportDocument report;
    report.setFramed(true);
    report.setMarginsMm(QMarginsF(20, 18, 20, 18));
    report.setPageFooter({});
    report.setPrintTime(d.signedAt);
    report.setTitle(d.title);
    report.addText(QStringLiteral("계약일 : ") + d.signedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm")), 10,
                   Qt::AlignRight, false, 4);
    // Each optional text is added only when filled, so an empty one takes no paragraph or spacing
    // on the page.
    if (!d.memo1.isEmpty())
        report.addText(d.memo1, 10, Qt::AlignLeft, false, 4);
    report.addFigure(d.picture, QSizeF(50, 36), petLines(d), 10);
    report.addSpace(2);
    if (!d.memo2.isEmpty())
        report.addText(d.memo2, 10, Qt::AlignLeft, false, 4);
    if (!d.tail.isEmpty())
        report.addText(d.tail, 11, Qt::AlignCenter, true, 6);
    // The first column holds the row labels, hence the empty corner cell; seller and buyer follow
    // in the same order in each row.
    report.addGrid({40, 70, 70},
                   {{QString(), QStringLiteral("갑(분양자)"), QStringLiteral("을(입양자)")},
                    {QStringLiteral("주민(사업자)번호"), d.seller.number, d.buyer.number},
                    {QStringLiteral("주  소"), address(d.seller), address(d.buyer)},
                    {QStringLiteral("전화번호"), d.seller.tel, d.buyer.tel},
                    {QStringLiteral("성  명"), signedName(d.seller.name), signedName(d.buyer.name)}},
                   true, true, 10);
    return report;
}
