/*
 * Edits one customer, the current row of CustomerFile::table(), on four tabs. Most controls are
 * tied to their field by FieldBinding; the number, the read-only totals, the amounts and the two
 * dates are filled by showRow instead, and the dates reach the row through writeBoxes. The
 * handlers for the resident number, the calendar choices and the address search also write to the
 * row, calling ensureEditing first. Saving runs writeBoxes, posts the row, stores the advertising
 * consent and then accepts; reject() cancels the row's changes.
 */
#include "customers/screens/FrmGoInput.h"

#include "customers/AddressLookup.h"
#include "customers/CustomerFile.h"
#include "customers/CustomerNumbers.h"
#include "customers/screens/FrmGonoEdit.h"
#include "customers/screens/FrmPostFind.h"
#include "customers/screens/ValueBox.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "forms/ReadOnlyValue.h"
#include "maintenance/AnniversaryRecalc.h"
#include "maintenance/ConversionError.h"
#include "maintenance/SolarLunar.h"
#include "messaging/screens/AdConsentBox.h"
#include "platform/Clock.h"
#include "platform/CommonFunctions.h"
#include "platform/Prompter.h"
#include "store/Query.h"
#include "store/ResidentNumber.h"
#include "store/ResidentSeal.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QComboBox* choice(QWidget* parent, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

// A caption label with its buddy, for controls placed by hand beside another one.
QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// For controls that get no caption of their own. The object name is more than a label for Juso12
// and Juso22: findAddress uses it as the name of the field to write.
void name(QWidget* control, const char* objectName, const QString& spoken) {
    control->setObjectName(QLatin1String(objectName));
    control->setAccessibleName(spoken);
}

QGridLayout* grid(QWidget* page) {
    auto* g = new QGridLayout(page);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    g->setContentsMargins(12, 12, 12, 12);
    return g;
}
} // namespace

TFrmGoInput::TFrmGoInput(QWidget* parent)
    : QDialog(parent), PageControl1(new QTabWidget(this)), btnSave(new QPushButton(s("저 장"), this)),
      btnCancel(new QPushButton(s("취  소"), this)), SolarLunar1(new TSolarLunar(this)),
      QrZipcode(new TQuery(QStringLiteral("QrZipcode"), this)) {
    setObjectName(QStringLiteral("FrmGoInput"));
    setWindowTitle(s("회원 정보"));
    SolarLunar1->setObjectName(QStringLiteral("SolarLunar1"));
    SolarLunar1->loadDesignValues();
    nameControl(PageControl1, QStringLiteral("PageControl1"));
    // The build functions create the controls and bind them to the table, so they must run before
    // showRow, which writes into controls of the first and third tab.
    PageControl1->addTab(buildPersonal(), s("신상정보"));
    PageControl1->addTab(buildWork(), s("직장정보"));
    PageControl1->addTab(buildAccount(), s("거래정보"));
    PageControl1->addTab(buildMemo(), s("메모"));

    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnSave, btnCancel}) {
        // Keeps Enter in a field from clicking one of these buttons, as it could with the
        // auto-default a QDialog gives its push buttons.
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }
    connect(btnSave, &QPushButton::clicked, this, &TFrmGoInput::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmGoInput::btnCancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    showRow();
    FormKeys::install(this);
    Name->setFocus();
}

TFrmGoInput::~TFrmGoInput() = default;

// Places the controls first and binds them at the end. Gono, edtBirthDay and edtMarryDay are left
// unbound: showRow fills them, and writeBoxes carries the two dates back.
QWidget* TFrmGoInput::buildPersonal() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    QGridLayout* g = grid(page);

    Gono = new ValueBox(page);
    Gono->setReadOnlyLook();
    addFieldRow(g, 0, 0, s("고객번호"), Gono, QStringLiteral("Gono"));
    ReadOnlyValue::mark(Gono, s("고객번호"));
    btnGonoEdit = new QPushButton(s("변경"), page);
    btnGonoEdit->setObjectName(QStringLiteral("btnGonoEdit"));
    btnGonoEdit->setAutoDefault(false);
    g->addWidget(btnGonoEdit, 0, 2, Qt::AlignLeft);
    connectOpener(btnGonoEdit, this, [this] { btnGonoEditClick(); });

    Name = new QLineEdit(page);
    NameEng = new QLineEdit(page);
    addFieldRow(g, 1, 0, s("성   명"), Name, QStringLiteral("Name"));
    name(NameEng, "NameEng", s("영문이름"));
    NameEng->setInputMethodHints(Qt::ImhLatinOnly);
    NameEng->setPlaceholderText(s("영문"));
    g->addWidget(NameEng, 1, 2, 1, 2);

    // Area code ")" exchange "-" line, as Tel1 shows them.
    Tel11 = new QLineEdit(page);
    Tel12 = new QLineEdit(page);
    Tel13 = new QLineEdit(page);
    auto* phone = new QHBoxLayout;
    phone->setSpacing(4);
    phone->addWidget(Tel11);
    phone->addWidget(new QLabel(QStringLiteral(")"), page));
    phone->addWidget(Tel12);
    phone->addWidget(new QLabel(QStringLiteral("-"), page));
    phone->addWidget(Tel13);
    // Four characters a part, so the longest number that writeBoxes can join from typed parts has
    // 4 + 1 + 4 + 1 + 4 = 14 characters.
    for (QLineEdit* part : {Tel11, Tel12, Tel13}) {
        part->setMaxLength(4);
        part->setFixedWidth(56);
    }
    phone->addStretch();
    g->addWidget(caption(page, s("전화번호"), Tel11), 2, 0);
    g->addLayout(phone, 2, 1, 1, 3);
    name(Tel11, "Tel11", s("지역번호"));
    name(Tel12, "Tel12", s("국번"));
    name(Tel13, "Tel13", s("전화번호"));

    Handphone = addField(g, 3, 0, s("이동전화"), new QLineEdit(page), QStringLiteral("Handphone"));
    Juno = addField(g, 4, 0, s("주민번호"), new QLineEdit(page), QStringLiteral("Juno"));
    // Six digits, the hyphen that JunoChange adds, and seven digits make 14.
    Juno->setMaxLength(14);
    // eventFilter needs two events of this box: the key press that replaces a masked number, and
    // the loss of focus that runs JunoExit.
    Juno->installEventFilter(this);
    // The stored number shows masked; the master alone may see it whole, and each showing is recorded.
    btnJunoShow = new QPushButton(s("보기"), page);
    btnJunoShow->setObjectName(QStringLiteral("btnJunoShow"));
    btnJunoShow->setAccessibleName(s("주민번호 전체 보기"));
    btnJunoShow->setAutoDefault(false);
    // Narrow, so the number beside it shows whole.
    btnJunoShow->setFixedWidth(btnJunoShow->fontMetrics().horizontalAdvance(btnJunoShow->text()) + 20);
    Juno->setMinimumWidth(Juno->fontMetrics().horizontalAdvance(QStringLiteral("000000-0000000")) + 12);
    btnJunoShow->setFocusPolicy(Qt::ClickFocus); // Enter goes on from the number to the sex, as before
    // Set once, when the page is built; btnJunoShowClick asks again at the moment of the click.
    btnJunoShow->setEnabled(ResidentSeal::wholeAllowed());
    connect(btnJunoShow, &QPushButton::clicked, this, &TFrmGoInput::btnJunoShowClick);
    // addField has already put the box into the grid. It is taken out so that it can share its
    // cell with the button, because a widget belongs to one layout at a time; the caption in
    // column 0 stays.
    g->removeWidget(Juno);
    auto* junoRow = new QHBoxLayout;
    junoRow->setSpacing(4);
    junoRow->addWidget(Juno, 1);
    junoRow->addWidget(btnJunoShow);
    g->addLayout(junoRow, 4, 1);
    Sex = addField(g, 4, 2, s("성  별"), choice(page, {s("남"), s("여")}), QStringLiteral("Sex"));

    // Not bound, so a date typed here is not in the row until writeBoxes runs. Code that needs the
    // date earlier, such as bEmChange, reads the box.
    edtBirthDay = addField(g, 5, 0, s("생   일"), new DateEdit(page), QStringLiteral("edtBirthDay"));
    bEm = addField(g, 5, 2, s("양  음"), choice(page, {s("양"), s("음")}), QStringLiteral("bEm"));
    ybirthDay = addField(g, 6, 0, s("올해생일"), new QLineEdit(page), QStringLiteral("ybirthDay"));
    Nai = addField(g, 6, 2, s("나  이"), new QLineEdit(page), QStringLiteral("Nai"));
    edtMarryDay = addField(g, 7, 0, s("기념일"), new DateEdit(page), QStringLiteral("edtMarryDay"));
    mEm = addField(g, 7, 2, s("양  음"), choice(page, {s("양"), s("음")}), QStringLiteral("mEm"));
    yMarryday = addField(g, 8, 0, s("올해기념"), new QLineEdit(page), QStringLiteral("yMarryday"));
    // The two calendar choices share their caption on the screen; a reader tells them apart.
    bEm->setAccessibleName(s("생일 양력/음력"));
    mEm->setAccessibleName(s("기념일 양력/음력"));
    // activated comes from a choice made by the user, not from a value set by code, so filling the
    // box from the row recalculates nothing. Choosing the same item again does fire it, which
    // repeats the calculation after a changed date.
    connect(bEm, &QComboBox::activated, this, &TFrmGoInput::bEmChange);
    connect(mEm, &QComboBox::activated, this, &TFrmGoInput::mEmChange);

    Post1 = addField(g, 9, 0, s("우편번호"), new QLineEdit(page), QStringLiteral("Post1"));
    Post1->setToolTip(s("읍면동 이름을 입력하고 찾기를 누르세요"));
    btnFindPost1 = new QPushButton(s("찾기"), page);
    btnFindPost1->setObjectName(QStringLiteral("btnFindPost1"));
    btnFindPost1->setAccessibleName(s("자택 주소 찾기"));
    btnFindPost1->setAutoDefault(false);
    g->addWidget(btnFindPost1, 9, 2, Qt::AlignLeft);
    connectOpener(btnFindPost1, this, [this] { btnFindPost1Click(); });
    Juso11 = addField(g, 10, 0, s("자택주소"), new QLineEdit(page), QStringLiteral("Juso11"), 3);
    Juso12 = new QLineEdit(page);
    name(Juso12, "Juso12", s("자택주소2"));
    g->addWidget(Juso12, 11, 1, 1, 3);
    Email = addField(g, 12, 0, s("이메일"), new QLineEdit(page), QStringLiteral("Email"), 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(13, 1);

    bind(Name, "Name");
    bind(NameEng, "NameEng");
    bind(Tel11, "Tel11");
    bind(Tel12, "Tel12");
    bind(Tel13, "Tel13");
    bind(Handphone, "Handphone");
    FieldBinding* junoBinding = bind(Juno, "Juno");
    // After the binding, so the hyphen added here is what the field keeps. Every change of the text, so
    // a number set through the accessibility interface gets its hyphen too; the stored number shown
    // again is no change.
    connect(Juno, &QLineEdit::textChanged, this, [this, junoBinding] {
        if (!junoBinding->showing())
            JunoChange(Juno->text());
    });
    bind(Sex, "Sex");
    bind(bEm, "bEm");
    bind(ybirthDay, "ybirthDay");
    bind(Nai, "Nai");
    bind(mEm, "mEm");
    bind(yMarryday, "yMarryday");
    bind(Post1, "Post1");
    bind(Juso11, "Juso11");
    bind(Juso12, "Juso12");
    bind(Email, "Email");
    return page;
}

// Each edit of this page is bound to its field, so showRow and writeBoxes have nothing to do for
// it. The address button works like the one on the first page, with Post2, Juso21 and Juso22.
QWidget* TFrmGoInput::buildWork() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    QGridLayout* g = grid(page);
    Jikup = addField(g, 0, 0, s("직  업"), new QLineEdit(page), QStringLiteral("Jikup"));
    Jikwi = addField(g, 0, 2, s("직  위"), new QLineEdit(page), QStringLiteral("Jikwi"));
    Company = addField(g, 1, 0, s("직  장"), new QLineEdit(page), QStringLiteral("Company"));
    Buseo = addField(g, 1, 2, s("부  서"), new QLineEdit(page), QStringLiteral("Buseo"));
    Tel2 = addField(g, 2, 0, s("전  화"), new QLineEdit(page), QStringLiteral("Tel2"));
    Fax = addField(g, 2, 2, s("팩  스"), new QLineEdit(page), QStringLiteral("Fax"));
    Post2 = addField(g, 3, 0, s("우편번호"), new QLineEdit(page), QStringLiteral("Post2"));
    Post2->setToolTip(s("읍면동 이름을 입력하고 찾기를 누르세요"));
    btnFindPost2 = new QPushButton(s("찾기"), page);
    btnFindPost2->setObjectName(QStringLiteral("btnFindPost2"));
    btnFindPost2->setAccessibleName(s("직장 주소 찾기"));
    btnFindPost2->setAutoDefault(false);
    g->addWidget(btnFindPost2, 3, 2, Qt::AlignLeft);
    connectOpener(btnFindPost2, this, [this] { btnFindPost2Click(); });
    Juso21 = addField(g, 4, 0, s("주  소"), new QLineEdit(page), QStringLiteral("Juso21"), 3);
    Juso22 = new QLineEdit(page);
    name(Juso22, "Juso22", s("주소2"));
    g->addWidget(Juso22, 5, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(6, 1);

    bind(Jikup, "Jikup");
    bind(Jikwi, "Jikwi");
    bind(Company, "Company");
    bind(Buseo, "Buseo");
    bind(Tel2, "Tel2");
    bind(Fax, "Fax");
    bind(Post2, "Post2");
    bind(Juso21, "Juso21");
    bind(Juso22, "Juso22");
    return page;
}

// Three kinds of control meet here: read-only boxes that showRow fills, amounts that showRow fills
// and bindAmount writes back, and plainly bound fields. The consent box stands apart, with its own
// load and save by customer number.
QWidget* TFrmGoInput::buildAccount() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    QGridLayout* g = grid(page);
    Outpay = addField(g, 0, 0, s("총매출액"), new AmountEdit(page), QStringLiteral("Outpay"));
    Incount = addField(g, 0, 2, s("방문횟수"), new ValueBox(page, Qt::AlignRight), QStringLiteral("Incount"));
    BonusJanPay = addField(g, 1, 0, s("적립금액"), new AmountEdit(page), QStringLiteral("BonusJanPay"));
    MiPay = addField(g, 1, 2, s("미수금액"), new ValueBox(page, Qt::AlignRight), QStringLiteral("MiPay"));
    FirstDate = addField(g, 2, 0, s("등록일"), new QLineEdit(page), QStringLiteral("FirstDate"));
    LastDate = addField(g, 2, 2, s("최종방문"), new ValueBox(page), QStringLiteral("LastDate"));
    VisitMotive = addField(g, 3, 0, s("방문동기"), new QLineEdit(page), QStringLiteral("VisitMotive"));
    IssueCnt = addField(g, 3, 2, s("발급횟수"), new QLineEdit(page), QStringLiteral("IssueCnt"));
    Dmto = addField(g, 4, 0, s("DM발송처"), choice(page, {s("자택"), s("직장")}), QStringLiteral("Dmto"));
    Dmyn = addField(g, 4, 2, s("DM발송여부"), choice(page, {s("발송함"), s("발송안함")}),
                    QStringLiteral("Dmyn"));
    Damdang = addField(g, 5, 0, s("담 당 자"), new QComboBox(page), QStringLiteral("Damdang"));
    gbAdConsent = new AdConsentBox(page);
    g->addWidget(gbAdConsent, 6, 0, 1, 4);
    // The visits, the debt and the last visit move only with bookings; shown here, not typed over.
    for (ValueBox* box : {Incount, MiPay, LastDate}) {
        ReadOnlyValue::mark(box, box->accessibleName());
        box->setToolTip(s("판매, 시술, 입금 등의 처리로만 바뀝니다"));
        box->setReadOnlyLook();
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(7, 1);

    // Staff names in table order; a private query leaves the shared staff table where it stands.
    TQuery staff;
    staff.SetSQL(QStringLiteral("SELECT Name FROM Damdang ORDER BY No"));
    staff.Open();
    // The IsEmpty test stops the loop before a row is read when there are no staff; the box then
    // simply has no choices.
    for (staff.First(); !staff.Eof() && !staff.IsEmpty(); staff.Next())
        Damdang->addItem(staff.Fields(0).AsString());
    staff.Close();

    // Covers only the way from the box to the row. The way back is showRow, so code that changes
    // these totals in the row has to call it.
    bindAmount(Outpay, "Outpay");
    bindAmount(BonusJanPay, "BonusJanPay");
    bind(FirstDate, "FirstDate");
    bind(VisitMotive, "VisitMotive");
    bind(IssueCnt, "IssueCnt");
    bind(Dmto, "Dmto");
    bind(Dmyn, "Dmyn");
    // Bound after the names were added, so the box already has its choices when the binding takes
    // hold.
    bind(Damdang, "Damdang");
    return page;
}

QWidget* TFrmGoInput::buildMemo() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    QGridLayout* g = grid(page);
    Chuimi = addField(g, 0, 0, s("취  미"), new QLineEdit(page), QStringLiteral("Chuimi"));
    Memo = addField(g, 1, 0, s("메  모"), new QPlainTextEdit(page), QStringLiteral("Memo"));
    Memo->setAccessibleName(s("메모 내용")); // the page itself is "메모"
    // Column 0 of row 1 holds the caption. The row takes the spare height, and without this the
    // caption would sit at the middle of the memo.
    g->itemAtPosition(1, 0)->setAlignment(Qt::AlignTop);
    g->setRowStretch(1, 1);
    bind(Chuimi, "Chuimi");
    // Calls FieldBinding directly because the bind helpers take a QLineEdit or a QComboBox, not a
    // text area.
    FieldBinding::bind(Memo, &CustomerFile::table(), QStringLiteral("Memo"));
    return page;
}

// Returns the binding because the resident number's handler must ask it whether a change of text
// is just the stored value being shown; other callers ignore it.
FieldBinding* TFrmGoInput::bind(QLineEdit* edit, const char* field) {
    return FieldBinding::bind(edit, &CustomerFile::table(), QLatin1String(field));
}

void TFrmGoInput::bind(QComboBox* box, const char* field) {
    FieldBinding::bind(box, &CustomerFile::table(), QLatin1String(field));
}

// Writes each change of the amount straight into the row. The field name is copied into a QString
// because the handler lives on long after this call has returned.
void TFrmGoInput::bindAmount(AmountEdit* edit, const char* field) {
    const QString name = QLatin1String(field);
    edit->setNegativeAllowed(true); // corrections of the totals, which may be below zero
    connect(edit, &AmountEdit::valueChanged, this, [this, name](double value) {
        // Errors are dealt with inside the handler, since an exception must not leave a slot and
        // run through Qt's signal code.
        try {
            ensureEditing();
            CustomerFile::table()[name].SetAsFloat(value);
        } catch (const StoreError& e) {
            Prompter::current().error(e.message());
        }
    });
}

// The boxes that are not bound: the number, the totals shown read-only, the amounts and the two dates.
void TFrmGoInput::showRow() {
    TTable& t = CustomerFile::table();
    Gono->setText(t[QStringLiteral("Gono")].AsString());
    Incount->setText(t[QStringLiteral("Incount")].DisplayText());
    MiPay->setText(t[QStringLiteral("MiPay")].DisplayText());
    LastDate->setText(t[QStringLiteral("LastDate")].AsString());
    // Setting the amounts would otherwise fire valueChanged, and the handler from bindAmount would
    // put the row into editing and write back what was just read. The blockers let go when the
    // function ends, also after an exception.
    const QSignalBlocker outBlock(Outpay), pointBlock(BonusJanPay);
    Outpay->setValue(t[QStringLiteral("Outpay")].AsFloat());
    BonusJanPay->setValue(t[QStringLiteral("BonusJanPay")].AsFloat());
    edtBirthDay->setText(t[QStringLiteral("BirthDay")].AsString());
    edtMarryDay->setText(t[QStringLiteral("MarryDay")].AsString());
    // A row still being inserted has no stored consent to look up, so the box is given an empty
    // number instead of the one in the row.
    gbAdConsent->load(t.State() == DataSetState::Insert ? QString() : t[QStringLiteral("Gono")].AsString());
}

// Call this before writing a field. Only a row being browsed is switched to editing: one already
// in Edit or Insert keeps its state, so a new customer stays an insert, and an empty table has no
// row to edit.
void TFrmGoInput::ensureEditing() {
    TTable& t = CustomerFile::table();
    if (t.State() == DataSetState::Browse && !t.IsEmpty())
        t.Edit();
}

// Brings the row up to date with what no binding delivers: the two dates, and Tel1, which is
// derived. It must run before a post, in btnSaveClick as well as before the number change.
void TFrmGoInput::writeBoxes() {
    TTable& t = CustomerFile::table();
    ensureEditing();
    t[QStringLiteral("BirthDay")].SetAsString(edtBirthDay->text());
    t[QStringLiteral("MarryDay")].SetAsString(edtMarryDay->text());
    // Joined from the three fields of the row, not from the edit boxes. Parts 02, 123 and 4567
    // give "02)123-4567"; three empty parts still give ")-".
    t[QStringLiteral("Tel1")].SetAsString(t[QStringLiteral("Tel11")].AsString() + QLatin1Char(')') +
                                          t[QStringLiteral("Tel12")].AsString() + QLatin1Char('-') +
                                          t[QStringLiteral("Tel13")].AsString());
}

// The order matters: the boxes must be in the row before it is posted, and the consent is saved
// under the number the row holds after the post. accept() comes last, so a StoreError from any
// step shows its message and leaves the dialog open.
void TFrmGoInput::btnSaveClick() {
    try {
        writeBoxes();
        CustomerNumbers::post(CustomerFile::table());
        gbAdConsent->save(CustomerFile::table()[QStringLiteral("Gono")].AsString());
        accept();
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

void TFrmGoInput::btnCancelClick() {
    reject();
}

// QDialog also comes here for Esc and for the window's close button, not just for btnCancel. If
// the cancel itself fails, the message is shown and the dialog still closes.
void TFrmGoInput::reject() {
    // However the dialog closes without saving, the row goes back to what is stored.
    try {
        CustomerFile::table().Cancel();
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
    QDialog::reject();
}

void TFrmGoInput::btnGonoEditClick() {
    try {
        // The change posts the row; what was typed into the date boxes goes with it.
        writeBoxes();
        TFrmGonoEdit form(this);
        showModal(form);
        // A posted row is back in browsing, so editing is resumed before the user goes on typing.
        // If the row is still in Edit or Insert, this does nothing.
        ensureEditing();
        // The number is not bound, so a changed one appears only through this call.
        showRow();
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

// Works from the boxes, not the row: the birthday typed there may not have been written yet. The
// result goes into the row, which is why editing must be on first.
void TFrmGoInput::bEmChange() {
    const QString date = edtBirthDay->text();
    // An unfinished date is passed over in silence. "2001-05-17" has 10 characters and goes on to
    // IsDateText; "2001-05-  " has 8 once its blanks are gone and stops here.
    if (StrRemoveAll(date, QStringLiteral(" ")).size() < 10 || !IsDateText(date))
        return;
    try {
        ensureEditing();
        AnniversaryRecalc::applyBirthday(CustomerFile::table(), date, bEm->currentText(),
                                         Clock::today().year(), *SolarLunar1);
    } catch (const ConversionError&) {
        // A date the calendar cannot convert leaves this year's birthday and the age as they were.
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

// The counterpart of bEmChange for the anniversary, with the same test for a complete date. A date
// that cannot be converted passes without a message here too.
void TFrmGoInput::mEmChange() {
    const QString date = edtMarryDay->text();
    if (StrRemoveAll(date, QStringLiteral(" ")).size() < 10 || !IsDateText(date))
        return;
    try {
        ensureEditing();
        AnniversaryRecalc::applyAnniversary(CustomerFile::table(), date, mEm->currentText(),
                                            Clock::today().year(), *SolarLunar1);
    } catch (const ConversionError&) {
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

// Runs on each change of the text that is not the binding showing the stored value. At six
// characters it adds the hyphen: "900101" becomes "900101-". That setText fires textChanged again,
// but the nested call sees seven characters and does nothing, so the recursion ends there.
void TFrmGoInput::JunoChange(const QString& text) {
    if (text.size() == 6) {
        Juno->setText(text + QLatin1Char('-'));
        try {
            ensureEditing();
            // Writes the text with its hyphen to the row explicitly, so the field does not depend
            // on how the nested change was handled.
            CustomerFile::table()[QStringLiteral("Juno")].SetAsString(Juno->text());
        } catch (const StoreError& e) {
            Prompter::current().error(e.message());
        }
    }
    // text is still the value from before the hyphen, so six characters pass this test as well and
    // the cursor goes to position 7, behind the hyphen. Longer texts keep their cursor, which lets
    // a digit in the middle be corrected.
    if (text.size() <= 6)
        Juno->setCursorPosition(int(Juno->text().size()));
}

// Runs when the box loses the focus. A number that passes the check supplies the sex and the birth
// date; an empty or invalid one changes nothing and gives no message, so the user can move on.
void TFrmGoInput::JunoExit() {
    const QString text = Juno->text();
    if (text.isEmpty())
        return;
    const ResidentNumberInfo info = CheckResidentNumber(StrRemoveAll(text, QStringLiteral(" ")));
    if (!info.valid)
        return;
    try {
        ensureEditing();
        // The two results take different ways: Sex is bound, so its field is written, while the
        // birth date goes into its unbound box and reaches the row with writeBoxes.
        CustomerFile::table()[QStringLiteral("Sex")].SetAsString(info.sex);
        edtBirthDay->setText(info.birthDate);
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
        return;
    }
    // Choosing the calendar next computes this year's birthday and the age. Queued: the focus is
    // still leaving the box.
    QTimer::singleShot(0, bEm, [this] { bEm->setFocus(Qt::OtherFocusReason); });
}

void TFrmGoInput::btnJunoShowClick() {
    if (!ResidentSeal::wholeAllowed()) {
        Prompter::current().warning(ResidentSeal::wholeRefused());
        return;
    }
    try {
        // A customer still being inserted has no stored number, so the lookup is skipped and the
        // user gets the same message as for a stored customer without one. Stored rows are looked
        // up by No, not by the customer number Gono.
        const std::optional<QString> number =
            CustomerFile::table().State() == DataSetState::Insert
                ? std::nullopt
                : ResidentSeal::whole(CustomerFile::table()[QStringLiteral("No")].AsInteger(),
                                      s("회원 정보"));
        if (number)
            Prompter::current().information(s("주민등록번호: %1").arg(*number), s("주민번호 보기"));
        else
            Prompter::current().information(s("저장된 주민등록번호가 없습니다."), s("주민번호 보기"));
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

// Losing the focus triggers JunoExit, but the event still goes on to the box, which needs it for
// its own focus handling.
bool TFrmGoInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Juno && event->type() == QEvent::FocusOut)
        JunoExit();
    // A masked number is replaced, not edited: the first key that changes it starts a new one.
    if (watched == Juno && event->type() == QEvent::KeyPress && ResidentNumber::isMasked(Juno->text())) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only printable text counts as typing. Tab and the arrow keys carry none, and Ctrl+C
        // carries a control character, so moving through a masked number or copying it does not
        // clear it.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (typed || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            Juno->clear();
            // For Backspace and Delete the clearing is the whole effect, so the key stops here. A
            // typed character goes on to the now empty box and becomes the first of the new
            // number.
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmGoInput::btnFindPost1Click() {
    findAddress(Post1, Juso11, Juso12);
}

void TFrmGoInput::btnFindPost2Click() {
    findAddress(Post2, Juso21, Juso22);
}

// The post code box doubles as the search box: its text is what AddressLookup searches for, and
// the chosen post code then replaces it. The results go to the fields named like the three
// controls, for example Post1, Juso11 and Juso12, so those object names must stay equal to the
// field names.
void TFrmGoInput::findAddress(QLineEdit* post, QLineEdit* line1, QLineEdit* line2) {
    try {
        if (!AddressLookup::search(*QrZipcode, post->text())) {
            Prompter::current().information(s("자료가 없습니다."));
            return;
        }
        TFrmPostFind list(QrZipcode, this);
        // Accepting a list without rows counts as no choice, because addressOf reads the query's
        // current row.
        const bool chosen = showModal(list) == QDialog::Accepted && !QrZipcode->IsEmpty();
        if (chosen) {
            // Taken while the query is still open; the Close below ends access to the chosen row.
            const AddressLookup::Address a = AddressLookup::addressOf(*QrZipcode);
            ensureEditing();
            TTable& t = CustomerFile::table();
            t[line1->objectName()].SetAsString(a.line1);
            t[line2->objectName()].SetAsString(a.line2);
            t[post->objectName()].SetAsString(a.postCode);
        }
        QrZipcode->Close();
        if (chosen) {
            // Puts the cursor behind the text of the second line, ready for the rest of the
            // address. After a cancelled list the focus is not moved.
            line2->setFocus();
            line2->setCursorPosition(int(line2->text().size()));
        }
    } catch (const StoreError& e) {
        // An exception skips the Close above, so the query is closed here as well, before the
        // message waits for the user.
        QrZipcode->Close();
        Prompter::current().error(e.message());
    }
}
