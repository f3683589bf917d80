/*
 * Builds the shared set of tables, queries and data sources, ties detail tables to their masters
 * and prepares what the grids show. The constructor makes the datasets first, because the data
 * sources take their pointers, and sets the global Dm last; it opens nothing. OpenAll() does that,
 * and each table's afterOpen signal then runs describeFields(), so headings and formats are set
 * anew at every opening. m_tables and m_queries keep the creation order, which opening, closing
 * and tableFor() follow.
 */
#include "store/Dm.h"

#include "store/StoreError.h"

TDm* Dm = nullptr;

namespace {

// Tables whose fields come as the file has them: no headings, no formats, all shown.
bool describedFieldByField(const QString& table) {
    // The answer is false for these seven tables and true for every other name; describeFields()
    // applies catalogue labels and number formats only on true.
    static const QStringList plain{QStringLiteral("User"),    QStringLiteral("Setup"),
                                   QStringLiteral("Barcode"), QStringLiteral("Label"),
                                   QStringLiteral("Temp1"),   QStringLiteral("Contract"),
                                   QStringLiteral("UserList")};
    for (const QString& p : plain)
        if (p.compare(table, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// Compares whole names without regard to case: "OUTPAY" matches "OutPay", "OutPay2" does not.
bool isOneOf(const QString& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

TDm::TDm(QObject* parent) : QObject(parent) {
    // The order of these calls becomes the opening order. DbCompany and DbGomast stand before the
    // details linked to them below, so a master is opened ahead of its details; keep that when
    // adding a table.
    DbUser = table("User");
    DbSetup = table("Setup");
    DbDamdang = table("Damdang");
    DbStyle = table("Style");
    DbCarePay = table("CarePay");
    DbSangpum = table("Sangpum");
    DbCompany = table("Company");
    DbSangpumIn = table("SangpumIn");
    DbSangpumIntmp = table("SangpumInTmp");
    DbBarcode = table("Barcode");
    DbGomast = table("Gomast");
    DbPet = table("Pet");
    DbInout = table("Inout");
    DbSangpumOut = table("SangpumOut");
    DbInoutChk = table("InoutChk");
    DbHotel = table("Hotel");
    DbAccount = table("Account");
    DbGaejung = table("GAEJUNG");
    DbLabel = table("Label");
    DbClinicStyle = table("ClinicStyle");
    DbClinic = table("Clinic");
    DbClinictmp = table("Clinictmp");
    DbCross = table("Cross");
    DbTemp1 = table("Temp1");
    DbContract = table("Contract");
    DbUserList = table("UserList");

    // A customer's rows come in date order: each detail follows the index that starts with the link.
    DbSangpumIn->SetIndexName(QStringLiteral("ICOMPANYCODE_GDATE"));
    DbSangpumIn->SetMaster(DbCompany, QStringLiteral("Code"), QStringLiteral("Companycode"));
    const QString gono = QStringLiteral("Gono");
    DbPet->SetIndexName(QStringLiteral("IGONO"));
    DbInout->SetIndexName(QStringLiteral("IGONO_GDATE"));
    DbSangpumOut->SetIndexName(QStringLiteral("IGono_GDate"));
    DbInoutChk->SetIndexName(QStringLiteral("IGono"));
    DbClinic->SetIndexName(QStringLiteral("IGONO_GDATE"));
    DbCross->SetIndexName(QStringLiteral("IGONO_GDATE"));
    // All six details hang on the same master and share the field name Gono on both sides of the
    // link.
    for (TTable* detail : {DbPet, DbInout, DbSangpumOut, DbInoutChk, DbClinic, DbCross})
        detail->SetMaster(DbGomast, gono, gono);

    QrAnalyze = query("QrAnalyze");
    QrTotal = query("QrTotal");
    QrSms = query("QrSms");
    QrYeyak = query("QrYeyak");
    QrYeyakChk = query("QrYeyakChk");
    // Query columns depend on the SQL, so the format is applied after each opening and by column
    // type. The other four queries get no format here.
    connect(QrAnalyze, &TDataSet::afterOpen, this, [this] {
        for (int i = 0; i < QrAnalyze->FieldCount(); ++i) {
            TField& f = QrAnalyze->Fields(i);
            if (f.DataType() == FieldType::Integer || f.DataType() == FieldType::Float)
                f.SetDisplayFormat(QLatin1String(AnalyzeFormat));
        }
    });

    // Each dataset pointer must be set before this block, since source() is handed its current
    // value. DsSangpumIpgo is the one that serves DbSangpumIn, despite the different name.
    DsUser = source(DbUser);
    DsSetup = source(DbSetup);
    DsDamdang = source(DbDamdang);
    DsStyle = source(DbStyle);
    DsCarePay = source(DbCarePay);
    DsSangpum = source(DbSangpum);
    DsCompany = source(DbCompany);
    DsSangpumIpgo = source(DbSangpumIn);
    DsSangpumIntmp = source(DbSangpumIntmp);
    DsBarcode = source(DbBarcode);
    DsGomast = source(DbGomast);
    DsPet = source(DbPet);
    DsInout = source(DbInout);
    DsSangpumOut = source(DbSangpumOut);
    DsInoutChk = source(DbInoutChk);
    DsHotel = source(DbHotel);
    DsAccount = source(DbAccount);
    DsGaejung = source(DbGaejung);
    DsLabel = source(DbLabel);
    DsClinicStyle = source(DbClinicStyle);
    DsClinic = source(DbClinic);
    DsClinictmp = source(DbClinictmp);
    DsCross = source(DbCross);
    DsTemp1 = source(DbTemp1);
    DsContract = source(DbContract);
    DsUserList = source(DbUserList);
    DsAnalyze = source(QrAnalyze);
    DsTotal = source(QrTotal);
    DsSms = source(QrSms);
    DsYeyak = source(QrYeyak);
    DsYeyakChk = source(QrYeyakChk);

    // Set only when every member is in place, yet before OpenAll(), so code that runs while tables
    // open can already reach the module.
    Dm = this;
}

TDm::~TDm() {
    // An exception leaving a destructor would end the program, so a failed close is swallowed. The
    // module's child objects still exist here, as QObject's own destructor deletes them only after
    // this body.
    try {
        CloseAll();
    } catch (...) {
    }
    // If a later TDm has taken over the global, it keeps it.
    if (Dm == this)
        Dm = nullptr;
}

std::unique_ptr<TDm> TDm::create(QObject* parent) {
    auto dm = std::make_unique<TDm>(parent);
    // When a table fails to open, the exception destroys dm on its way out, and the destructor
    // closes what was opened and clears Dm.
    dm->OpenAll();
    return dm;
}

TDm* TDm::instance() {
    return Dm;
}

TDm& TDm::current() {
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open"));
    return *Dm;
}

TTable* TDm::table(const char* name) {
    auto* t = new TTable(QString::fromLatin1(name), this);
    // The object name uses the spelling passed in, which can differ from the member: DbGaejung is
    // named "DbGAEJUNG", DbSangpumIntmp "DbSangpumInTmp". Qt compares object names with regard to
    // case.
    t->setObjectName(QStringLiteral("Db") + QString::fromLatin1(name));
    connect(t, &TDataSet::afterOpen, this, [this, t] { describeFields(t); });
    m_tables << t;
    return t;
}

TQuery* TDm::query(const char* name) {
    auto* q = new TQuery(QString::fromLatin1(name), this);
    q->setObjectName(QString::fromLatin1(name));
    m_queries << q;
    return q;
}

TDataSource* TDm::source(TDataSet* dataSet) {
    return new TDataSource(dataSet, this);
}

TTable* TDm::tableFor(const QString& tableName) const {
    // The catalogue turns the given name into its own table name; a name it does not know is
    // compared as it stands.
    const TableDef* def = Catalogue::table(tableName);
    for (TTable* t : m_tables)
        if (t->TableName().compare(def ? def->name : tableName, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

// An exception from one Open() ends the loop and leaves the earlier tables open; the caller has to
// close them.
void TDm::OpenAll() {
    for (TTable* t : m_tables)
        t->Open();
}

void TDm::CloseAll() {
    for (TQuery* q : m_queries)
        q->Close();
    for (TTable* t : m_tables)
        t->Close();
}

// Headings, visibility and formats of the grids. A field without a heading is one the grids do not show
// (the row number, the customer columns of booking rows, memos, codes kept for look-ups).
void TDm::describeFields(TTable* table) {
    const QString name = table->TableName();
    const bool described = describedFieldByField(name);
    // These three tables hold the fields that take the shorter format below.
    const bool wholeWon = isOneOf(name, {"Style", "CarePay", "Sangpum"});
    for (int i = 0; i < table->FieldCount(); ++i) {
        TField& f = table->Fields(i);
        // Empty label and format overwrite whatever the field carried before.
        if (!described) {
            f.SetDisplayLabel(QString());
            f.SetVisible(true);
            f.SetDisplayFormat(QString());
            continue;
        }
        const QString label = f.Def().label;
        f.SetDisplayLabel(label);
        // A memo stays hidden even when the catalogue gives it a heading.
        f.SetVisible(!label.isEmpty() && f.DataType() != FieldType::Memo);
        QString format;
        const bool quantity = f.DataType() == FieldType::Integer &&
                              f.FieldName().compare(QLatin1String("Su"), Qt::CaseInsensitive) == 0;
        // Every Float field counts as money except No2, while an Integer field is formatted only
        // when it is Su.
        const bool money = f.DataType() == FieldType::Float &&
                           f.FieldName().compare(QLatin1String("No2"), Qt::CaseInsensitive) != 0;
        if (money || quantity) {
            // OutPay as a Float field gets ",0" in Sangpum but ",0;-,0" in Inout. An Integer Jaego
            // does not reach this choice, since it is neither money nor quantity.
            const bool plain =
                wholeWon && isOneOf(f.FieldName(), {"OutPay", "LastInPay", "Jaego", "Jukjung"});
            format = plain ? QStringLiteral(",0") : QStringLiteral(",0;-,0");
        }
        f.SetDisplayFormat(format);
    }
}
