/*
 * Builds the fixed table of data sets the analysis browser offers and answers caption questions
 * about them. The list is made once, on first use, and is constant from then on; callers take
 * entries by index. An entry is plain data naming the table, the limiting date, the default order
 * and the captions, which the query builder turns into SQL. Positions matter, because the header's
 * named indexes point into the same order.
 */
#include "analysis/AnalyzeDataSet.h"

namespace {

// Field names are ASCII and go through Latin-1; captions hold Korean and must be decoded as UTF-8,
// or they would come out garbled. The order of the list is kept, and the look-ups take the first
// match.
QList<AnalyzeDataSet::Caption> captions(std::initializer_list<std::pair<const char*, const char*>> list) {
    QList<AnalyzeDataSet::Caption> result;
    for (const auto& [field, caption] : list)
        result.append({QString::fromLatin1(field), QString::fromUtf8(caption)});
    return result;
}

// Fills the parts given as arguments. The join stays empty and both flags stay false, so a set
// that needs them changes the returned or just appended entry. An empty table marks the daily
// summary, and an empty period means the chosen dates are not applied.
AnalyzeDataSet make(const char* name, const char* table, const char* period, const char* sort,
                    QList<AnalyzeDataSet::Caption> list) {
    AnalyzeDataSet d;
    d.name = QString::fromUtf8(name);
    d.table = QString::fromLatin1(table);
    d.periodField = QString::fromLatin1(period);
    d.sortField = QString::fromLatin1(sort);
    d.captions = std::move(list);
    return d;
}

// The due care records: the latest dose of each pet's item that has a next date, with the pet and its
// owner's numbers, limited by the next date.
AnalyzeDataSet careDue() {
    // NextDate serves as the period and as the default order, so the rows can come out by the day
    // they fall due. No and PetNo are listed without a caption: they are part of the result but
    // hidden in the grid.
    AnalyzeDataSet d = make("접종 예정", "PetCare", "NextDate", "NextDate",
                            captions({{"No", ""},
                                      {"PetNo", ""},
                                      {"NextDate", "다음예정일"},
                                      {"Kind", "구분"},
                                      {"ItemName", "항목"},
                                      {"PetName", "동물명"},
                                      {"PetKinds", "종류"},
                                      {"Gono", "고객번호"},
                                      {"Name", "성명"},
                                      {"Tel1", "자택전화"},
                                      {"Handphone", "휴대폰"},
                                      {"Email", "이메일"},
                                      {"GDate", "접종일"},
                                      {"Dose", "용량"},
                                      {"LotNo", "제조번호"},
                                      {"GivenBy", "접종자"},
                                      {"Place", "접종처"},
                                      {"RemindDate", "알림일시"},
                                      {"RemindWay", "알림방법"}}));
    // Filling the columns is what makes this count as a join: isEmpty looks at them alone, not at
    // the tables or the alias.
    AnalyzeJoin& join = d.join;
    join.alias = QStringLiteral("c");
    // Order matters: g meets p.Gono, so p has to be joined before it. The pet is required, and a
    // care record whose PetNo matches no Pet row drops out. The owner is optional, so a pet
    // without a Gomast row stays, with Name, Tel1, Handphone and Email null.
    join.tables = {{QStringLiteral("Pet"), QStringLiteral("p"), QStringLiteral("No"), QStringLiteral("c"),
                    QStringLiteral("PetNo"), false},
                   {QStringLiteral("Gomast"), QStringLiteral("g"), QStringLiteral("Gono"),
                    QStringLiteral("p"), QStringLiteral("Gono"), true}};
    // The c here is the alias set above and must change with it. A null NextDate fails the
    // comparison just as an empty one does.
    join.condition = QStringLiteral("c.\"Latest\" = 1 AND c.\"NextDate\" <> ''");
    // The alias says which table gives the column. Gono is taken from p, not g, so it is there
    // even when no owner matches. Names and order agree with the captions above; a column added
    // here alone would get its field name as caption.
    const std::pair<const char*, const char*> columns[] = {
        {"c", "No"},        {"c", "PetNo"},    {"c", "NextDate"},   {"c", "Kind"},     {"c", "ItemName"},
        {"p", "PetName"},   {"p", "PetKinds"}, {"p", "Gono"},       {"g", "Name"},     {"g", "Tel1"},
        {"g", "Handphone"}, {"g", "Email"},    {"c", "GDate"},      {"c", "Dose"},     {"c", "LotNo"},
        {"c", "GivenBy"},   {"c", "Place"},    {"c", "RemindDate"}, {"c", "RemindWay"}};
    for (const auto& [alias, field] : columns)
        join.columns.append({QString::fromLatin1(alias), QString::fromLatin1(field)});
    return d;
}

// The order of the appends is the index of each set: the members are 0, the daily summary 11 and
// the due care records 12, as the header's constants say. A set inserted before these moves them
// and needs the constants changed too.
QList<AnalyzeDataSet> build() {
    const auto products = captions({{"SangpumCode", "코 드"},
                                    {"BarCode", "바 코 드"},
                                    {"SangPumName", "상 품 명"},
                                    {"OutPay", "판매가"},
                                    {"LastInPay", "입고가"},
                                    {"Jaego", "재고"},
                                    {"Jukjung", "적정재고"},
                                    {"Prnstatus", ""}});
    QList<AnalyzeDataSet> all;
    // Without a period field the chosen dates do not limit the members. No, Tel11 to Tel13 and
    // Memo are listed with an empty caption because leaving them out would show them under their
    // field names.
    all << make("회원 등록 현황", "Gomast", "", "Gono",
                captions({{"No", ""},
                          {"Gono", "고객번호"},
                          {"Name", "성명"},
                          {"NameEng", "영이름"},
                          {"Juno", "주민등록번호"},
                          {"BirthDay", "생일"},
                          {"bEm", "양음(생)"},
                          {"ybirthDay", "금년생일"},
                          {"Sex", "성별"},
                          {"Nai", "나이"},
                          {"Post1", "자택우편"},
                          {"Juso11", "자택주소1"},
                          {"Juso12", "자택주소2"},
                          {"Tel1", "자택전화"},
                          {"Tel11", ""},
                          {"Tel12", ""},
                          {"Tel13", ""},
                          {"Handphone", "휴대폰"},
                          {"Post2", "직장우편"},
                          {"Juso21", "직장주소1"},
                          {"Juso22", "직장주소2"},
                          {"Jikup", "직업"},
                          {"Company", "직장명"},
                          {"Jikwi", "직위"},
                          {"Buseo", "부서"},
                          {"Tel2", "직장전화"},
                          {"Fax", "직장팩스"},
                          {"VisitMotive", "방문동기"},
                          {"Chuimi", "취미"},
                          {"Incount", "방문횟수"},
                          {"IssueCnt", "발급횟수"},
                          {"Outpay", "매출금액"},
                          {"MiPay", "미수금액"},
                          {"BonusJanPay", "적립금액"},
                          {"FirstDate", "등록일"},
                          {"LastDate", "최종방문일"},
                          {"Dmyn", "발송여부"},
                          {"Dmto", "발송처"},
                          {"MarryDay", "기념일"},
                          {"mEm", "양음(기)"},
                          {"yMarryday", "금년기념"},
                          {"Damdang", "담당자"},
                          {"Email", "이메일"},
                          {"Memo", ""}}));
    // Has to follow the append directly, since last() is whichever set was added most recently.
    all.last().customers = true;
    all << make("상품 등록 현황", "Sangpum", "", "SangpumCode", products);
    all << make("거래처 등록 현황", "Company", "", "Code",
                captions({{"No", ""},
                          {"Code", "코 드"},
                          {"Sangho", "상호"},
                          {"SaNo", "사업자등록번호"},
                          {"Name", "대표성명"},
                          {"Tel", "전화번호"},
                          {"Fax", "팩스번호"},
                          {"Damdang", "담당자"},
                          {"HandPhone", "이동전화"},
                          {"OutPay", "결재금액"},
                          {"InPay", "입고금액"},
                          {"BanPay", "반품금액"},
                          {"JanPay", "미결재금액"}}));
    all << make("적정재고 미달상품", "Sangpum", "", "SangpumCode", products);
    // Makes the query builder compare Jaego with Jukjung. The test is strict: a stock of 4 against
    // 5 is listed, 5 against 5 is not, and a null on either side leaves the product out.
    all.last().lowStock = true;
    // From here to the breeding records, the date field that limits the period is also the default
    // order. Its spelling may differ in case from the caption list, as Gdate and GDate do, because
    // captions are matched without regard to case.
    all << make("기간 상품 입고 현황", "SangpumIn", "Gdate", "Gdate",
                captions({{"No", ""},
                          {"Ggubun", "구분"},
                          {"GDate", "입고일"},
                          {"GMonth", ""},
                          {"Companycode", ""},
                          {"CompanyName", "거개처"},
                          {"SangpumCode", "상품코드"},
                          {"BarCode", "바코드"},
                          {"SangpumName", "상품명"},
                          {"Su", "수량"},
                          {"Danga", "단가"},
                          {"SumPay", "합계"},
                          {"Bigo", "비고"}}));
    all << make("기간 미용 현황", "Inout", "Gdate", "Gdate",
                captions({{"No", ""},
                          {"Gono", "고객번호"},
                          {"Name", "성명"},
                          {"PetName", "동물명"},
                          {"GDate", "시술일"},
                          {"GTime", "시간"},
                          {"GWeek", "요일"},
                          {"GMonth", ""},
                          {"Code", "코 드"},
                          {"SiSulName", "시술명"},
                          {"OutPay", "금액"},
                          {"PayGubun", "입금구분"},
                          {"InPay", "입금금액"},
                          {"MiPay", "미수금액"},
                          {"BonusPoint", "적립금액"},
                          {"Damdang", "담당자"},
                          {"Bigo", "비  고"}}));
    all << make("기간 애완동물 분양 현황", "Pet", "SalesDay", "SalesDay",
                captions({{"No", ""},
                          {"Gono", "고객번호"},
                          {"Name", "고객성명"},
                          {"PetKinds", "종류"},
                          {"PetName", "동물이름"},
                          {"BirthDay", "출생일"},
                          {"SalesDay", "판매일"},
                          {"SalesPay", "판매금액"},
                          {"PayGubun", "입금구분"},
                          {"InPay", "입금금액"},
                          {"MiPay", "미수금액"},
                          {"BonusPoint", "적립금액"},
                          {"Sex", "암수"},
                          {"Nai", "나이"},
                          {"Feed", "주사료"},
                          {"Mcolor", "모색"},
                          {"Memo", ""},
                          {"Pic", ""}}));
    all << make("기간 상품 판매 현황", "SangpumOut", "Gdate", "Gdate",
                captions({{"No", ""},
                          {"Gono", "고객번호"},
                          {"Name", "성명"},
                          {"Ggubun", "구분"},
                          {"GDate", "판매일"},
                          {"GMonth", ""},
                          {"SangpumCode", "상품코드"},
                          {"Barcode", "바코드"},
                          {"SangpumName", "상품명"},
                          {"Su", "수량"},
                          {"Danga", "단가"},
                          {"OutPay", "금액"},
                          {"PayGubun", "입금구분"},
                          {"InPay", "입금금액"},
                          {"MiPay", "미수금액"},
                          {"BonusPoint", "적립금액"},
                          {"Damdang", "담당자"},
                          {"Bigo", "비고"}}));
    // Limited by Intime alone, so a stay that began before the period is left out even if it ends
    // within it.
    all << make("기간 동물 호텔 이용 현황", "InoutChk", "Intime", "Intime",
                captions({{"No", ""},
                          {"Gono", "고객번호"},
                          {"Name", "고객성명"},
                          {"PetKinds", "종류"},
                          {"PetName", "동물이름"},
                          {"Intime", "입실일"},
                          {"OutTime", "퇴실일"},
                          {"Term", "이용기간"},
                          {"Danga", "금액/일"},
                          {"OutPay", "금액"},
                          {"PayGubun", "입금구분"},
                          {"InPay", "입금금액"},
                          {"MiPay", "미수금액"},
                          {"BonusPoint", "적립금액"}}));
    all << make("기간 진료 내역 현황", "Clinic", "Gdate", "Gdate",
                captions({{"No", ""},
                          {"Gono", "고객번호"},
                          {"Name", "성명"},
                          {"PetName", "동물명"},
                          {"GDate", "시술일"},
                          {"GTime", "시간"},
                          {"GWeek", "요일"},
                          {"GMonth", ""},
                          {"Code", "코 드"},
                          {"ClinicName", "진료명"},
                          {"OutPay", "금액"},
                          {"PayGubun", "입금구분"},
                          {"InPay", "입금금액"},
                          {"MiPay", "미수금액"},
                          {"BonusPoint", "적립금액"},
                          {"Damdang", "담당자"},
                          {"Bigo", "비  고"}}));
    // Bdate and Birthday are just shown; the period runs on Gdate, so a record dated in March with
    // a Bdate in May is found under March.
    all << make("기간 교배 내역 현황", "Cross", "Gdate", "Gdate",
                captions({{"No", ""},
                          {"Gono", "고객번호"},
                          {"Name", "성명"},
                          {"PetName", "동물명"},
                          {"GDate", "시술일"},
                          {"GTime", "시간"},
                          {"GWeek", "요일"},
                          {"GMonth", ""},
                          {"Bdate", "예정일"},
                          {"Birthday", "출산일"},
                          {"Female", "암"},
                          {"Male", "수"},
                          {"OutPay", "금액"},
                          {"PayGubun", "입금구분"},
                          {"InPay", "입금금액"},
                          {"MiPay", "미수금액"},
                          {"BonusPoint", "적립금액"},
                          {"Damdang", "담당자"},
                          {"Bigo", "비  고"}}));
    // The empty table makes isDailySummary true. The query builder then returns its fixed
    // statement on Temp1 before it looks at period, conditions or sort, so the Gdate given here
    // does not steer that statement.
    all << make("일별 매출 현황", "", "", "Gdate",
                captions({{"Gdate", "월일"},
                          {"PetPay", "동물분양"},
                          {"SangpumPay", "상품판매"},
                          {"SisulPay", "시술금액"},
                          {"ClinicPay", "진료금액"},
                          {"CrossPay", "교배금액"},
                          {"HotelPay", "호텔금액"},
                          {"CashPay", "현금합계"},
                          {"CreditPay", "카드합계"},
                          {"MisuPay", "미수합계"},
                          {"PointPay", "지급합계"},
                          {"TotalPay", "매출합계"}}));
    all << careDue();
    return all;
}

} // namespace

const QList<AnalyzeDataSet>& AnalyzeDataSet::all() {
    // Built on the first call, which C++ guards against concurrent callers, and kept until the
    // program ends, so pointers into it can be held.
    static const QList<AnalyzeDataSet> sets = build();
    return sets;
}

// A combo box without a selection gives -1, which yields nullptr like an index past the end, so
// callers must test the result. With 13 sets the valid range is 0 to 12.
const AnalyzeDataSet* AnalyzeDataSet::at(int index) {
    return index >= 0 && index < all().size() ? &all().at(index) : nullptr;
}

// Scans from the start, ignoring case: gdate in the grooming set finds GDate and gives 시술일. A
// hidden field returns its empty caption, so ask hides before showing a column.
QString AnalyzeDataSet::captionOf(const QString& field) const {
    for (const Caption& c : captions)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return c.caption;
    return field;
}

// An unlisted field is not hidden, in step with captionOf, which gives it its own name.
bool AnalyzeDataSet::hides(const QString& field) const {
    for (const Caption& c : captions)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return c.caption.isEmpty();
    return false;
}
