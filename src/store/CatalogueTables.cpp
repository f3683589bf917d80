/*
 * Builds the table definitions in memory, once, at the first call of Catalogue::tables, and hands
 * out the same list from then on. Small helpers make one field or index each, makeTable joins them
 * into a TableDef, and buildTables appends the tables in creation order: the shop's own first,
 * then the later ones. Temp is built separately and stays out of the list, so code that walks the
 * list does not meet it. A definition says only what a table looks like; nothing here touches a
 * database.
 */
#include "store/Catalogue.h"
#include "store/ChangeLogTable.h"
#include "store/ResidentSeal.h"

// Every stored table of the shop, field by field. Screens, reports and queries use these names, so a
// field's spelling here (letter case included) is the one the whole program sees.

namespace {

// The values fill FieldDef in the order its members are declared, so a member added in the middle
// would shift them in these helpers. addedLater is left out and keeps its default of false.
FieldDef autoInc(const char* name) {
    return {QString::fromLatin1(name), FieldType::AutoInc, 0, QString()};
}
FieldDef integer(const char* name, const char* label = "") {
    // Names are plain ASCII and read as Latin-1, but labels are Korean and must go through
    // fromUtf8 or the headings come out garbled. A label left out becomes an empty string, which
    // means no heading.
    return {QString::fromLatin1(name), FieldType::Integer, 0, QString::fromUtf8(label)};
}
FieldDef real(const char* name, const char* label = "") {
    return {QString::fromLatin1(name), FieldType::Float, 0, QString::fromUtf8(label)};
}
// The size counts CP949 bytes, not characters: text("Name", 20) has room for 20 Latin letters or
// 10 Hangul syllables. Catalogue::fit cuts to it, and a size of 0 would switch the cut off.
FieldDef text(const char* name, int size, const char* label = "") {
    return {QString::fromLatin1(name), FieldType::Text, size, QString::fromUtf8(label)};
}
FieldDef boolean(const char* name, const char* label = "") {
    return {QString::fromLatin1(name), FieldType::Boolean, 0, QString::fromUtf8(label)};
}
// A memo needs no size, since Catalogue::fit does not cut this type however long the text is.
FieldDef memo(const char* name) {
    return {QString::fromLatin1(name), FieldType::Memo, 0, QString()};
}
FieldDef blob(const char* name) {
    return {QString::fromLatin1(name), FieldType::Blob, 0, QString()};
}
FieldDef graphic(const char* name) {
    return {QString::fromLatin1(name), FieldType::Graphic, 0, QString()};
}

// Works on its own copy and returns it, so it can wrap any of the field helpers above without
// changing how they build their fields.
FieldDef laterColumn(FieldDef field) {
    field.addedLater = true;
    return field;
}

// The third member of IndexDef is left at false, so text keys in this index compare without regard
// to letter case.
IndexDef index(const char* name, QStringList fields) {
    return {QString::fromLatin1(name), std::move(fields)};
}

// A key of dates, read by period.
IndexDef dateIndex(const char* name, QStringList fields) {
    // The true sets IndexDef::exact. Dates written at fixed width with the year first sort as text
    // in calendar order, so a period can be read as one range of the index.
    return {QString::fromLatin1(name), std::move(fields), true};
}

TableDef makeTable(const char* fileName, QStringList primary, QList<IndexDef> indexes,
                   QList<FieldDef> fields) {
    TableDef t;
    t.fileName = QString::fromLatin1(fileName);
    // The table name is the file name up to its last dot, so fileName has to be set first:
    // "Gomast.DB" gives Gomast. A file name without a dot would be kept whole, as left() with -1
    // returns the entire string.
    t.name = t.fileName.left(t.fileName.lastIndexOf(QLatin1Char('.')));
    t.primary = std::move(primary);
    t.indexes = std::move(indexes);
    t.fields = std::move(fields);
    return t;
}

// These shared key lists are filled when the program's static objects are constructed.
// Catalogue::tables must therefore not be called first from the static initialiser of another
// source file, where they might still be unconstructed.
const QStringList byNo{QStringLiteral("No")};
const QStringList byNum{QStringLiteral("Num")};
const QStringList gonoDate{QStringLiteral("Gono"), QStringLiteral("GDate")};

// ---- Pets' health care (tables older shops lack; made empty at their first start) ----
// PetCare: one dose given (vaccination, deworming, heartworm, flea/tick) per row, linked to the pet by its
// number, which survives a customer's renumbering. Latest marks the newest dose of a pet's item, whose
// NextDate is the one still due. CareItem: the treatment items that are care items, with their interval
// and first series. AdConsent: each customer's consent to advertising by SMS and by e-mail.
void appendCareTables(QList<TableDef>& all) {
    // Remembers where the care tables begin, so that the loop at the end marks just these and
    // leaves the shop's own tables before them unmarked.
    const qsizetype first = all.size();
    // IDUE has Latest ahead of NextDate: the rows with one value of Latest lie together, ordered
    // by due date, so the doses still due can be found without reading a pet's older ones. IPETNO
    // does the same for one pet's history by date.
    all << makeTable(
        "PetCare.DB", byNo, {index("IPETNO", {"PetNo", "GDate"}), index("IDUE", {"Latest", "NextDate"})},
        {autoInc("No"), integer("PetNo", "동물번호"), text("Kind", 12, "구분"), text("ItemName", 30, "항목"),
         text("GDate", 10, "접종일"), text("Dose", 20, "용량"), text("LotNo", 20, "제조번호"),
         text("GivenBy", 20, "접종자"), text("NextDate", 10, "다음예정일"), text("Place", 20, "접종처"),
         integer("ClinicNo"), integer("Latest"), text("RemindDate", 16, "알림일시"),
         text("RemindWay", 10, "알림방법"), text("Bigo", 120, "비고")});
    // Code is the primary key but a plain Integer, so no number is handed out for it: whoever adds
    // a row must supply the code, and a second row with the same code is refused.
    all << makeTable("CareItem.DB", {QStringLiteral("Code")}, {},
                     {integer("Code", "코드"), text("Kind", 12, "구분"), integer("Every", "간격"),
                      text("Unit", 4, "단위"), integer("Series", "기초접종횟수"),
                      integer("SeriesDays", "기초접종간격"), text("Dose", 20, "용량")});
    // With Gono as the primary key a customer has at most one row here, so a changed consent has
    // to update that row rather than add another. The two consents keep separate flags and dates.
    all << makeTable("AdConsent.DB", {QStringLiteral("Gono")}, {},
                     {text("Gono", 16, "고객번호"), integer("SmsAgree", "문자수신동의"),
                      text("SmsDate", 10, "문자동의일"), integer("MailAgree", "메일수신동의"),
                      text("MailDate", 10, "메일동의일")});
    // A care table added to this function is marked without further work, provided it is appended
    // above this loop.
    for (qsizetype i = first; i < all.size(); ++i)
        all[i].addedLater = true;
}
// ---- end of pets' health care ----

QList<TableDef> buildTables() {
    QList<TableDef> all;
    // GaejungCode and GaejungName have the same sizes as in GAEJUNG, 4 and 30 bytes, so an
    // account's code and name fit here uncut. Change the sizes in both tables together.
    all << makeTable(
        "Account.DB", byNo,
        {index("iGDate", {"GDate"}), index("iNo2", {"No2"}), index("iGaejungcode", {"GaejungCode"})},
        {autoInc("No"), real("No2"), text("GDate", 10), text("GaejungCode", 4), text("GaejungName", 30),
         text("InOutText", 30), real("Inpay"), real("Outpay"), real("Janpay")});

    // Danga is text here, while the sales and purchase tables hold it as a number, so it must be
    // converted before any sum.
    all << makeTable(
        "Barcode.DB", byNo, {},
        {autoInc("No"), text("Barcode", 20), text("Danga", 20), text("SangpumName", 20), graphic("pic")});

    // Code has an index but is not the primary key, so the database does not keep it unique; No is
    // what identifies a row.
    all << makeTable(
        "CarePay.DB", byNo, {index("ICareName", {"CareName"}), index("ICode", {"Code"})},
        {autoInc("No"), integer("Code", "코드"), text("CareName", 20, "관리구분"), real("OutPay", "관리비")});

    // Two indexes serve two questions. IGONO_GDATE starts with the customer, so it finds one
    // customer's visits by date but cannot narrow a period across all customers; IGDATE does that.
    // Cross, Inout and SangpumOut have the same pair.
    all << makeTable("Clinic.DB", byNo, {index("IGONO_GDATE", gonoDate), dateIndex("IGDATE", {"GDate"})},
                     {autoInc("No"), text("Gono", 16), text("Name", 20), text("PetName", 20, "동물명"),
                      text("GDate", 10, "월일"), text("GTime", 8, "시간"), text("GWeek", 8, "요일"),
                      text("GMonth", 8), integer("Code"), text("ClinicName", 20, "진료명"),
                      text("PayGubun", 10, "입금구분"), real("OutPay", "진료금액"), real("InPay", "입금액"),
                      real("MiPay", "미수금액"), real("BonusPoint", "적립금액"),
                      text("Damdang", 10, "담당자"), text("Bigo", 120, "비고")});

    // ClinicName is 20 bytes both here and in Clinic, so a treatment name picked from this list
    // fits a visit's row whole.
    all << makeTable("ClinicStyle.DB", byNo, {index("IClinicName", {"ClinicName"}), index("ICode", {"Code"})},
                     {autoInc("No"), integer("Code", "코드"), text("ClinicName", 20, "진료명"),
                      real("OutPay", "진료금액")});

    // Code, ClinicName, OutPay and Bigo have the names, types and sizes they have in Clinic, so
    // values can move between the two tables without being cut.
    all << makeTable("Clinictmp.DB", byNo, {},
                     {autoInc("No"), integer("Code", "코드"), text("ClinicName", 20, "진료명"),
                      real("OutPay", "금액"), text("Bigo", 120, "비고")});

    // Code is a number that SangpumIn refers to as Companycode, and Sangho has the 30 bytes of
    // CompanyName there. Neither index is unique, so the database accepts two suppliers with one
    // code.
    all << makeTable("Company.DB", byNo, {index("ICode", {"Code"}), index("ISangho", {"Sangho"})},
                     {autoInc("No"), integer("Code", "코드"), text("Sangho", 30, "상호"),
                      text("SaNo", 12, "사업자번호"), text("Name", 10, "대표자"), text("Tel", 15, "전화번호"),
                      text("Fax", 15, "팩스번호"), text("Damdang", 15, "담당자"),
                      text("HandPhone", 15, "이동전화"), real("OutPay", "결재금액"),
                      real("InPay", "입고금액"), real("BanPay", "반품금액"), real("JanPay", "미결재금")});

    // The two memos take text of any length, while Title and Tail are cut by Catalogue::fit at 30
    // and 100 bytes, 15 and 50 Hangul syllables.
    all << makeTable("Contract.DB", byNo, {},
                     {autoInc("No"), text("Title", 30), memo("Memo1"), memo("Memo2"), text("Tail", 100)});

    // Three dates have to be kept apart: GDate is the mating, BDate the expected birth and
    // BirthDay the actual one, as their labels say. Only GDate is indexed, so a search by either
    // of the others reads the whole table.
    all << makeTable("Cross.DB", byNo, {index("IGONO_GDATE", gonoDate), dateIndex("IGDATE", {"GDate"})},
                     {autoInc("No"), text("Gono", 16), text("Name", 20), text("PetName", 20, "동물명"),
                      text("GDate", 10, "교배일"), text("GTime", 8, "시간"), text("GWeek", 8, "요일"),
                      text("GMonth", 8), text("BDate", 10, "예정일"), text("BirthDay", 10, "출산일"),
                      integer("Male", "수"), integer("Female", "암"), text("PayGubun", 10, "입금구분"),
                      real("OutPay", "교배금액"), real("InPay", "입금금액"), real("MiPay", "미수금액"),
                      real("BonusPoint", "적립금액"), text("Damdang", 10, "담당자"),
                      text("Bigo", 120, "비고")});

    // The code is text here, unlike the integer Code of the price lists, so "01" and "1" are
    // different codes.
    all << makeTable(
        "Damdang.DB", byNo, {index("ICode", {"code"})},
        {autoInc("No"), text("code", 10, "코드"), text("Name", 20, "성명"), text("InDate", 10, "입사일"),
         text("OutDate", 10, "퇴사일"), text("Tel", 20, "자택전화"), text("HandPhone", 20, "이동전화"),
         text("Juso1", 30, "주소1"), text("Juso2", 30, "주소2"), boolean("Status"), blob("Photo")});

    // The table name comes out in capitals, as the file name is written. Catalogue::table finds it
    // in any letter case, but code that compares names itself must allow for that.
    all << makeTable("GAEJUNG.DB", byNo, {index("iGaejungCode", {"GaejungCode"})},
                     {autoInc("No"), text("GaejungCode", 4, "계정코드"), text("GaejungName", 30, "계정명"),
                      text("InorOut", 10, "구분")});

    // The birthday and anniversary each exist twice: the date as registered, and the one labelled
    // as this year's, which carries the index. A search by period uses the latter, so it must be
    // kept in step with the former. IJUNOHASH is exact because a hash is matched as written, and
    // it spells its column out, so that name and ResidentSeal::HashColumn have to agree. Tel13 has
    // an index of its own, so a customer can be found by that part of the number alone.
    all << makeTable(
        "Gomast.DB", byNo,
        {index("IGONO", {"Gono"}), index("INAME", {"Name"}), index("ITEL13", {"Tel13"}),
         dateIndex("IYBIRTHDAY", {"ybirthDay"}), dateIndex("IYMARRYDAY", {"yMarryday"}),
         index("IMIPAY", {"MiPay"}), dateIndex("IJUNOHASH", {"JunoHash"})},
        {autoInc("No"), text("Gono", 16, "고객번호"), text("Name", 20, "성명"),
         text("NameEng", 20, "영문이름"), text("Juno", 14, "주민등록번호"), text("BirthDay", 10, "생일"),
         text("bEm", 2, "생일"), text("ybirthDay", 10, "금년생일"), text("Sex", 2, "성별"),
         integer("Nai", "나이"), text("Post1", 8, "자택우편"), text("Juso11", 60, "자택주소1"),
         text("Juso12", 60, "자택주소2"), text("Tel1", 15, "자택전화"), text("Tel11", 4), text("Tel12", 4),
         text("Tel13", 4), text("Handphone", 14, "이동전화"), text("Post2", 8, "직장우편"),
         text("Juso21", 60, "직장주소1"), text("Juso22", 60, "직장주소2"), text("Jikup", 20, "직업"),
         text("Company", 30, "직장명"), text("Jikwi", 10, "직위"), text("Buseo", 20, "부서"),
         text("Tel2", 14, "직장전화"), text("Fax", 14, "팩스번호"), text("VisitMotive", 20, "방문동기"),
         text("Chuimi", 40, "취미"), real("Incount", "방문"), integer("IssueCnt", "발급횟수"),
         real("Outpay", "매출금액"), real("MiPay", "미수금액"), real("BonusJanPay", "적립금액"),
         text("FirstDate", 10, "등록일"), text("LastDate", 10, "최종방문"), text("Dmyn", 8, "발송"),
         text("Dmto", 4, "발송처"), text("MarryDay", 10, "기념일"), text("mEm", 2, "기념"),
         text("yMarryday", 10, "금년기념"), text("Damdang", 10, "담당자"), text("Email", 30), memo("Memo"),
         // The resident number sealed and its keyed hash (ResidentSeal); Juno keeps the masked
         // text every screen shows.
         laterColumn(text(ResidentSeal::SealColumn, 80)), laterColumn(text(ResidentSeal::HashColumn, 64))});

    // InTime and OutTime hold dates despite their names; the label makes OutTime the planned
    // departure. There is no index besides the key.
    all << makeTable("Hotel.DB", byNo, {},
                     {autoInc("No"), text("Gono", 16, "고객번호"), text("Name", 20, "성명"),
                      text("PetKinds", 20, "종류"), text("PetName", 20, "동물명"),
                      text("Tel", 20, "전화번호"), text("Handphone", 20, "이동전화"),
                      text("InTime", 10, "입실일"), text("OutTime", 10, "퇴실예정"), memo("Memo")});

    // Has the layout of Clinic with SiSulName in place of ClinicName, so code that handles the
    // money fields of one can handle the other.
    all << makeTable("Inout.DB", byNo, {index("IGONO_GDATE", gonoDate), dateIndex("IGDATE", {"GDate"})},
                     {autoInc("No"), text("Gono", 16), text("Name", 20), text("PetName", 20, "동물명"),
                      text("GDate", 10, "월일"), text("GTime", 8, "시간"), text("GWeek", 8, "요일"),
                      text("GMonth", 8), integer("Code"), text("SiSulName", 20, "시술명"),
                      text("PayGubun", 10, "입금구분"), real("OutPay", "시술금액"), real("InPay", "입금액"),
                      real("MiPay", "미수금액"), real("BonusPoint", "적립금액"),
                      text("Damdang", 10, "담당자"), text("Bigo", 120, "비고")});

    // OutTime is the departure date and gets an exact index for reading by period. Danga is the
    // price per day and Term the length of the stay, while OutPay stores the amount itself, so a
    // change to either of the first two does not alter it.
    all << makeTable("InoutChk.DB", byNo, {index("IGono", {"Gono"}), dateIndex("IOUTTIME", {"OutTime"})},
                     {autoInc("No"), text("Gono", 16), text("Name", 20), text("PetKinds", 20, "종류"),
                      text("PetName", 20, "동물명"), text("InTime", 10, "입실일"),
                      text("OutTime", 10, "퇴실일"), integer("Term", "이용기간"),
                      text("PayGubun", 10, "입금구분"), real("Danga", "금액/일"), real("OutPay", "이용금액"),
                      real("InPay", "입금액"), real("MiPay", "미수금액"), real("BonusPoint", "적립금액")});

    // Name has 10 bytes here against 20 in Gomast, so Catalogue::fit leaves at most five Hangul
    // syllables of it.
    all << makeTable("Label.DB", byNo, {},
                     {autoInc("No"), text("Gono", 10), text("Name", 10), text("juso1", 60), text("juso2", 60),
                      text("post", 8)});

    // No is the number that PetCare rows store as PetNo, so a pet's row must keep its No for its
    // dose history to stay attached. Gono ties the pet to its owner and is indexed for listing one
    // customer's pets.
    all << makeTable("Pet.DB", byNo, {index("IGONO", {"Gono"}), dateIndex("ISALESDAY", {"SalesDay"})},
                     {autoInc("No"), text("Gono", 16), text("Name", 20), text("PetKinds", 20, "종류"),
                      text("PetName", 20, "동물명"), text("Feed", 30, "주사료"), text("Mcolor", 30, "모컬러"),
                      text("BirthDay", 10, "출생일"), text("SalesDay", 10, "판매일"),
                      real("SalesPay", "판매가"), text("PayGubun", 10, "입금구분"), real("InPay", "입금액"),
                      real("MiPay", "미수금액"), real("BonusPoint", "적립금액"), text("Sex", 2, "암수"),
                      integer("Nai", "나이"), memo("Memo"), blob("Pic")});

    // Keyed by the product code itself, an Integer that the caller supplies. autoIncField is empty
    // for this table, so AutoIncNumbers::next gives 0 for it. The spellings SangPumName and
    // BarCode differ in letter case from other tables, which TableDef::field ignores but a plain
    // string comparison does not.
    all << makeTable("Sangpum.DB", {QStringLiteral("SangpumCode")},
                     {index("ISANGPUMNAME", {"SangPumName"}), index("IBarcode", {"BarCode"})},
                     {integer("SangpumCode", "코드"), text("BarCode", 15, "바코드"),
                      text("SangPumName", 40, "상품명"), real("OutPay", "판매금액"),
                      real("LastInPay", "입고가격"), real("Jaego", "현재고"), real("Jukjung", "적정재고"),
                      boolean("prnstatus", "출력")});

    // The index puts the supplier before the date, so it serves one supplier's deliveries over a
    // period. SangpumName has 30 bytes against 40 in Sangpum: a name of 20 Hangul syllables is
    // stored here as its first 15.
    all << makeTable("SangpumIn.DB", byNo, {index("ICOMPANYCODE_GDATE", {"Companycode", "GDate"})},
                     {autoInc("No"), text("Ggubun", 4, "구분"), text("GDate", 10, "월일"), text("GMonth", 10),
                      integer("Companycode"), text("CompanyName", 30), integer("SangpumCode", "코드"),
                      text("BarCode", 20), text("SangpumName", 30, "상품명"), integer("Su", "수량"),
                      real("Danga", "단가"), real("SumPay", "금액"), text("Bigo", 30, "비고")});

    // Shares its product, quantity and amount fields with SangpumIn at the same sizes, but has no
    // supplier or date; those must come from elsewhere when a line becomes a SangpumIn row.
    all << makeTable("SangpumInTmp.DB", byNo, {index("ISANGPUMCODE", {"SangpumCode"})},
                     {autoInc("No"), integer("SangpumCode", "상품코드"), text("BarCode", 20, "바코드"),
                      text("SangpumName", 30, "상품명"), integer("Su", "수량"), real("Danga", "단가"),
                      real("SumPay", "금액"), real("SalePay"), text("Bigo", 30, "비고"),
                      boolean("prnstatus", "출력")});

    // Su and Danga are kept with the sale, so a later price change in Sangpum leaves past sales as
    // they were.
    all << makeTable("SangpumOut.DB", byNo, {index("IGono_GDate", gonoDate), dateIndex("IGDATE", {"GDate"})},
                     {autoInc("No"), text("Gono", 16), text("Name", 20), text("Ggubun", 4, "구분"),
                      text("GDate", 10, "월일"), text("GMonth", 10), integer("SangpumCode"),
                      text("Barcode", 20), text("SangpumName", 30, "상품명"), integer("Su", "수량"),
                      real("Danga", "단가"), text("PayGubun", 10, "입금구분"), real("OutPay", "금액"),
                      real("InPay", "입금금액"), real("MiPay", "미수금액"), real("BonusPoint", "적립금액"),
                      text("Damdang", 10, "담당자"), text("Bigo", 30, "비고")});

    // Passwd holds a self-describing password hash (up to 127 characters), so it is wider than the
    // 20 bytes of the scrambled form older versions wrote.
    all << makeTable("UserList.DB", byNum, {},
                     {autoInc("Num"), text("dName", 20), text("Passwd", 128), text("Level", 10)});

    // The reminder looks reservations up by reserved date and time every minute.
    all << makeTable("Yeyak.DB", byNum, {index("iYeyakDue", {"YDate", "YTime"})},
                     {autoInc("Num"), text("gono", 16), text("gName", 20), text("Tel", 15),
                      text("HandPhone", 15), text("GDate", 10), text("YDate", 10), text("YTime", 5),
                      text("YWeek", 2), text("Damdang", 20), text("Bigo", 60)});

    // Setup and User are one-row tables without a key of their own.
    all << makeTable(
        "Setup.DB", {}, {},
        {autoInc("No"),       text("Reader", 10),     text("Port", 4),       real("ReadStart"),
         real("ReadEnd"),     real("CashSale"),       real("CreditSale"),    real("CashSisul"),
         real("CreditSisul"), real("CashClinic"),     real("CreditClinic"),  real("CashHotel"),
         real("CreditHotel"), real("CashCross"),      real("CreditCross"),   real("BirthChk"),
         real("MarryChk"),    text("BackupDate", 10), real("BackupChk"),     text("BackupPath", 255),
         text("Printer", 20), text("Port2", 4),       boolean("PrinterUse"), text("TitleStr", 40),
         text("EndStr", 40),  text("Title", 64),      integer("Alim")});

    // StyleName matches the 20 bytes of SiSulName in Inout, so the chosen name is stored there
    // uncut.
    all << makeTable("Style.DB", byNo, {index("IStyleName", {"StyleName"}), index("ICode", {"Code"})},
                     {autoInc("No"), integer("Code", "코드"), text("StyleName", 20, "시술명"),
                      real("OutPay", "시술금액")});

    // One row for each Gdate, which is the primary key, with the takings split by kind in columns.
    // Adding to a date that is already there means updating its row, as a second insert is
    // refused. Temp1 is a listed table and not the Temp of tempTable().
    all << makeTable("Temp1.db", {QStringLiteral("Gdate")}, {},
                     {text("Gdate", 10), real("PetPay"), real("SangpumPay"), real("SisulPay"),
                      real("ClinicPay"), real("CrossPay"), real("HotelPay"), real("CashPay"),
                      real("CreditPay"), real("MisuPay"), real("PointPay"), real("TotalPay")});

    // aText holds 80 bytes, which is 40 Hangul syllables or 80 Latin letters.
    all << makeTable("Emoticon.DB", byNum, {}, {autoInc("Num"), integer("Gubun"), text("aText", 80)});

    // No is still an AutoInc column although the primary key is empty: autoIncField goes by the
    // field type alone. USER is a reserved word in PostgreSQL, so SQL that names this table has to
    // quote it.
    all << makeTable("User.DB", {}, {},
                     {autoInc("No"), text("Sangho", 40), text("SaNo", 12), text("Uptae", 30),
                      text("Jongmok", 30), text("Name", 10), text("Post", 7), text("Juso1", 40),
                      text("Juso2", 40), text("Juso", 26), text("Tel", 14), text("Fax", 14)});

    // The index is on Dong alone, so an address search is quick from the neighbourhood name but
    // not from Sido or Gugun. Sido has 4 bytes, just enough for a two-syllable short name.
    all << makeTable("Zipcode.DB", byNum, {index("Idong", {"Dong"})},
                     {autoInc("Num"), text("Zipcode", 6, "우편번호"), text("Sido", 4, "시도"),
                      text("Gugun", 15, "시군구"), text("Dong", 25, "읍면동"), text("Ri", 30, "리"),
                      text("Bunji", 20, "번지"), text("iland", 30, "도서"), text("abulk", 30, "대량")});
    // Runs after the shop's own tables, so these come later in creation order too. A new table of
    // the shop's own belongs above this call.
    appendCareTables(all);

    // --- Tables added to the shop's own (addedLater) ---
    all << ChangeLogTable::def();
    // --- end of tables added later ---
    return all;
}

} // namespace

// The list is built on the first call, and C++ makes that first call thread-safe. It is const and
// lives until the program ends, so references to it and pointers from Catalogue::table stay valid
// meanwhile.
const QList<TableDef>& Catalogue::tables() {
    static const QList<TableDef> all = buildTables();
    return all;
}

// Catalogue::table("Temp.DB") gives nullptr, since it searches tables() only, so code that needs
// this layout has to ask for it here. The integer types also matter: typeOfDeclared would read
// DECIMAL as Float.
const TableDef& Catalogue::tempTable() {
    // Code and the amounts are whole numbers (DECIMAL(n,0) in the statement that makes the table).
    static const TableDef temp =
        makeTable("Temp.DB", {QStringLiteral("Code")}, {},
                  {integer("Code"), text("Sangho", 20), integer("Ip"), integer("bp")});
    return temp;
}
