/*
 * Edits the single settings row of DbSetup: card reader, point rates, reminder periods, backup
 * path and title. Run() puts the table into edit or append first and only then builds the form,
 * whose boxes are bound straight to the fields. NumberBoxGuard holds the dialog open until the
 * number boxes are valid, after which ApplyAndPost() fills two blank fields and posts. Every other
 * way out cancels the change, so the shared table does not stay in edit.
 */
#include "app/screens/FrmSetup.h"

#include "app/screens/NumberBoxGuard.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* unit(QWidget* owner, const QString& text) {
    return new QLabel(text, owner);
}

// A group of two point rates: "현금 [  ] %" and "카드 [  ] %".
struct RateGroup {
    const char* caption;
    const char* cash;
    const char* credit;
};
} // namespace

// Makes a box for one numeric field, bound to DbSetup and watched by m_numbers; the caller places
// it in a layout. The field has to exist in DbSetup, as its type is read here.
QLineEdit* TFrmSetup::number(const QString& field, const QString& caption) {
    auto* e = new QLineEdit(this);
    // Some boxes go into the grid without addField(), such as "edtReadEnd", and have their name
    // only from this line.
    e->setObjectName(QStringLiteral("edt") + field);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(70);
    // edit() finds a box by this property.
    e->setProperty("field", field);
    FieldBinding::bind(e, Dm->DbSetup, field);
    // The last argument tells the guard whether the field is an integer one, so the column type in
    // the table decides and not a list kept here.
    m_numbers->watch(e, caption, Dm->DbSetup->FieldByName(field).DataType() == FieldType::Integer);
    m_edits << e;
    return e;
}

// m_numbers is made in the initialiser list because number() uses it from the first box on.
TFrmSetup::TFrmSetup(QWidget* parent) : QDialog(parent), m_numbers(new NumberBoxGuard(this)) {
    setObjectName(QStringLiteral("FrmSetup"));
    setWindowTitle(QStringLiteral("기초설정"));
    TTable* setup = Dm->DbSetup;

    auto* reader = new QGroupBox(QStringLiteral("리더기 설정"), this);
    auto* readerGrid = new QGridLayout(reader);
    m_reader = addField(readerGrid, 0, 0, QStringLiteral("종  류"), new QComboBox(this),
                        QStringLiteral("cbReader"), 3);
    m_reader->addItems({QStringLiteral("KBTYPE"), QStringLiteral("KT2220"), QStringLiteral("JST1320"),
                        QStringLiteral("ZP2000"), QStringLiteral("KB205S"), QStringLiteral("TP3700"),
                        QStringLiteral("NONE")});
    FieldBinding::bind(m_reader, setup, QStringLiteral("Reader"));
    m_port = addField(readerGrid, 1, 0, QStringLiteral("사용포트"), new QComboBox(this),
                      QStringLiteral("cbPort"), 3);
    m_port->addItems({QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                      QStringLiteral("COM4"), QStringLiteral("COM5"), QStringLiteral("NONE")});
    FieldBinding::bind(m_port, setup, QStringLiteral("Port"));
    addField(readerGrid, 2, 0, QStringLiteral("유효자리"),
             number(QStringLiteral("ReadStart"), QStringLiteral("유효자리 (부터)")),
             QStringLiteral("edtReadStart"));
    readerGrid->addWidget(unit(this, QStringLiteral("부터")), 2, 2);
    readerGrid->addWidget(number(QStringLiteral("ReadEnd"), QStringLiteral("유효자리 (자리)")), 2, 3);
    readerGrid->addWidget(unit(this, QStringLiteral("자리")), 2, 4);

    auto* rates = new QHBoxLayout;
    // One group box for each line. The first gives "판매 적립율" with boxes on CashSale and CreditSale,
    // named "edtCashSale" and "edtCreditSale". A new rate needs a line here and both fields in
    // DbSetup.
    const RateGroup groups[] = {{"판매 적립율", "CashSale", "CreditSale"},
                                {"미용 적립율", "CashSisul", "CreditSisul"},
                                {"진료 적립율", "CashClinic", "CreditClinic"},
                                {"호텔 이용 적립율", "CashHotel", "CreditHotel"},
                                {"교배 적립율", "CashCross", "CreditCross"}};
    for (const RateGroup& g : groups) {
        const QString caption = QString::fromUtf8(g.caption);
        auto* box = new QGroupBox(caption, this);
        auto* grid = new QGridLayout(box);
        // All five groups have a "현금" and a "카드" box, so the guard is given the group's caption as
        // well, as in "판매 적립율 현금".
        addField(grid, 0, 0, QStringLiteral("현금"),
                 number(QLatin1String(g.cash), caption + QStringLiteral(" 현금")),
                 QStringLiteral("edt") + QLatin1String(g.cash));
        grid->addWidget(unit(this, QStringLiteral("%")), 0, 2);
        addField(grid, 1, 0, QStringLiteral("카드"),
                 number(QLatin1String(g.credit), caption + QStringLiteral(" 카드")),
                 QStringLiteral("edt") + QLatin1String(g.credit));
        grid->addWidget(unit(this, QStringLiteral("%")), 1, 2);
        rates->addWidget(box);
    }

    auto* other = new QGroupBox(QStringLiteral("기타 설정"), this);
    auto* otherGrid = new QGridLayout(other);
    // Worked through like the rates: caption, field and the unit shown behind the box, one grid
    // row for each.
    const struct {
        const char* caption;
        const char* field;
        const char* unitText;
    } others[] = {{"생일 알림 기간", "BirthChk", "일 이내"},
                  {"기념일 알림 기간", "MarryChk", "일 이내"},
                  {"자료 백업 주기", "BackupChk", "일"},
                  {"예약알림", "Alim", "분 전"}};
    int row = 0;
    for (const auto& o : others) {
        const QString caption = QString::fromUtf8(o.caption);
        addField(otherGrid, row, 0, caption, number(QLatin1String(o.field), caption),
                 QStringLiteral("edt") + QLatin1String(o.field));
        otherGrid->addWidget(unit(this, QString::fromUtf8(o.unitText)), row, 2);
        ++row;
    }
    otherGrid->setColumnStretch(3, 1);

    auto* paths = new QGridLayout;
    auto* backupPath = addField(paths, 0, 0, QStringLiteral("백업경로"), new QLineEdit(this),
                                QStringLiteral("edtBackupPath"));
    // The two text boxes do not come from number(), so they carry the "field" property by hand and
    // are not checked for numbers.
    backupPath->setProperty("field", QStringLiteral("BackupPath"));
    FieldBinding::bind(backupPath, setup, QStringLiteral("BackupPath"));
    auto* title =
        addField(paths, 1, 0, QStringLiteral("PET내용"), new QLineEdit(this), QStringLiteral("edtTitle"));
    title->setProperty("field", QStringLiteral("Title"));
    FieldBinding::bind(title, setup, QStringLiteral("Title"));
    paths->addWidget(new QLabel(QStringLiteral("32자 까지만 입력하셔야 합니다."), this), 2, 1);
    m_edits << backupPath << title;

    m_btnOk = new QPushButton(QStringLiteral("적용"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setMinimumWidth(100);
    // accept() is virtual, so the click reaches the override below with its number check.
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(reader);
    top->addWidget(other);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(rates);
    layout->addLayout(paths);
    layout->addWidget(m_btnOk, 0, Qt::AlignRight);
    FormKeys::install(this);
}

// Searches only the line edits; the reader and port are combo boxes and are not found here. An
// unknown field gives nullptr.
QLineEdit* TFrmSetup::edit(const QString& field) const {
    for (QLineEdit* e : m_edits)
        if (e->property("field").toString() == field)
            return e;
    return nullptr;
}

// While a watched box fails the check the dialog stays open, so Run() does not see Accepted and
// nothing is posted.
void TFrmSetup::accept() {
    if (m_numbers->allHoldNumbers())
        QDialog::accept();
}

// Expects DbSetup in edit or append with the boxes' values already in its fields.
void TFrmSetup::ApplyAndPost() {
    TTable* setup = Dm->DbSetup;
    // This date has no box on the screen, so a new row would otherwise be posted without one. A
    // date already there is kept.
    if (setup->FieldByName(QStringLiteral("BackupDate")).AsString().trimmed().isEmpty())
        setup->FieldByName(QStringLiteral("BackupDate")).SetAsString(Clock::todayText());
    // A path of blanks counts as empty too and becomes the Backup folder in the program's
    // directory.
    if (setup->FieldByName(QStringLiteral("BackupPath")).AsString().trimmed().isEmpty())
        setup->FieldByName(QStringLiteral("BackupPath"))
            .SetAsString(ProgramDir::filePath(QStringLiteral("Backup")));
    setup->Post();
}

void TFrmSetup::Run(QWidget* owner) {
    TTable* setup = Dm->DbSetup;
    try {
        // Has to come before the form is made, so that the bound boxes work on a row that is open
        // for changes.
        if (setup->IsEmpty())
            setup->Append(); // the row was removed: the screen writes a new one
        else
            setup->Edit();
        TFrmSetup form(owner);
        if (showModal(form) == QDialog::Accepted)
            ApplyAndPost();
        else
            setup->Cancel();
    } catch (const StoreError& error) {
        // A failed Edit() can leave the table browsing, with nothing to cancel, while a failed
        // Post() can leave the row open. The form is already gone here, and the row is released
        // before the message waits for an answer.
        if (setup->State() != DataSetState::Browse)
            setup->Cancel();
        Prompter::current().error(error.message());
    }
}
