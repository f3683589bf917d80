#pragma once
#include "store/DataSource.h"
#include "store/Query.h"
#include "store/Table.h"

#include <QList>
#include <QObject>
#include <memory>

// The shared data module: one table object per table of the shop, the shared queries and their data
// sources. Every screen reads and writes through these objects, so the row one screen stands on (the current
// customer) is the row the next screen sees. The customer's pets and bookings follow DbGomast, the supplier
// ledger follows DbCompany.
//
// main creates it once, after the database is created and upgraded, and it lives until the program ends;
// it is reachable as TDm::instance() or the global Dm. Every post and delete is durable when it returns.
class TDm : public QObject {
    Q_OBJECT
public:
    // Creates the module and opens every table in order; StoreError with the store's message when a table
    // cannot be opened (the module is then destroyed again).
    static std::unique_ptr<TDm> create(QObject* parent = nullptr);
    // Creates the objects without opening them.
    explicit TDm(QObject* parent = nullptr);
    ~TDm() override;

    static TDm* instance();
    // The module of the running program; StoreError when none is open (a rule called before main made it,
    // or after it ended).
    static TDm& current();

    // Opens (closes) every table object in the creation order; CloseAll also closes the queries.
    void OpenAll();
    void CloseAll();
    // The 26 table objects in creation order.
    const QList<TTable*>& tables() const { return m_tables; }
    // The table object of a stored table ("Gomast", "gomast.db"), nullptr when the module has none.
    TTable* tableFor(const QString& tableName) const;

    TTable* DbUser;
    TTable* DbSetup;
    TTable* DbDamdang;
    TTable* DbStyle;
    TTable* DbCarePay;
    TTable* DbSangpum;
    TTable* DbCompany;
    TTable* DbSangpumIn;
    TTable* DbSangpumIntmp;
    TTable* DbBarcode;
    TTable* DbGomast;
    TTable* DbPet;
    TTable* DbInout;
    TTable* DbSangpumOut;
    TTable* DbInoutChk;
    TTable* DbHotel;
    TTable* DbAccount;
    TTable* DbGaejung;
    TTable* DbLabel;
    TTable* DbClinicStyle;
    TTable* DbClinic;
    TTable* DbClinictmp;
    TTable* DbCross;
    TTable* DbTemp1;
    TTable* DbContract;
    TTable* DbUserList;

    TQuery* QrAnalyze;
    TQuery* QrTotal;
    TQuery* QrSms;
    TQuery* QrYeyak;
    TQuery* QrYeyakChk;

    TDataSource* DsUser;
    TDataSource* DsSetup;
    TDataSource* DsDamdang;
    TDataSource* DsStyle;
    TDataSource* DsCarePay;
    TDataSource* DsSangpum;
    TDataSource* DsCompany;
    TDataSource* DsSangpumIpgo;
    TDataSource* DsSangpumIntmp;
    TDataSource* DsBarcode;
    TDataSource* DsGomast;
    TDataSource* DsPet;
    TDataSource* DsInout;
    TDataSource* DsSangpumOut;
    TDataSource* DsInoutChk;
    TDataSource* DsHotel;
    TDataSource* DsAccount;
    TDataSource* DsGaejung;
    TDataSource* DsLabel;
    TDataSource* DsClinicStyle;
    TDataSource* DsClinic;
    TDataSource* DsClinictmp;
    TDataSource* DsCross;
    TDataSource* DsTemp1;
    TDataSource* DsContract;
    TDataSource* DsUserList;
    TDataSource* DsAnalyze;
    TDataSource* DsTotal;
    TDataSource* DsSms;
    TDataSource* DsYeyak;
    TDataSource* DsYeyakChk;

    // The display format every integer and float column of QrAnalyze gets when it opens.
    static constexpr const char* AnalyzeFormat = "###,##0;-###,##0";

private:
    TTable* table(const char* name);
    TQuery* query(const char* name);
    TDataSource* source(TDataSet* dataSet);
    void describeFields(TTable* table);

    QList<TTable*> m_tables;
    QList<TQuery*> m_queries;
};

// The data module of the running program (set while a TDm exists).
extern TDm* Dm;
