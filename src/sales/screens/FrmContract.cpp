/*
 * Keeps the stored contract texts and prints the one shown with the current pet and three typed
 * remarks. The constructor binds the text fields straight to the Contract table, while the pet
 * boxes merely display. Button clicks run through navigate, and the table's own signals lead back
 * to updateNavigator, which decides what may be pressed next. The table belongs to Dm and outlives
 * the dialog, so done settles an open edit before the screen closes.
 */
#include "sales/screens/FrmContract.h"

#include "forms/BoxBinding.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "forms/OpenLater.h"
#include "forms/ReportOutput.h"
#include "platform/Prompter.h"
#include "platform/ReportPainter.h"
#include "sales/ContractReport.h"
#include "sales/screens/SalesForms.h"
#include "sales/screens/ServiceForms.h"
#include "store/Dm.h"
#include "store/ResidentSeal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Reads the pointer anew on each call, so Dm and its Contract table must exist whenever one of the
// handlers runs.
TTable& contracts() {
    return *Dm->DbContract;
}
} // namespace

TFrmContract::TFrmContract(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmContract"));
    setWindowTitle(QStringLiteral("계약서 작성"));
    TTable* contract = Dm->DbContract;
    TTable* pet = Dm->DbPet;

    // The contract texts.
    auto* texts = new QGroupBox(QStringLiteral("계약서 내용"), this);
    auto* t = new QGridLayout(texts);
    t->setHorizontalSpacing(10);
    t->setVerticalSpacing(7);
    auto* nav = new QHBoxLayout;
    nav->setSpacing(3);
    const char* captions[] = {"처음", "이전", "다음", "마지막",    "추가",
                              "삭제", "편집", "저장", "편집 취소", "새로 고침"};
    // The index doubles as the Nav value, so the captions must stay in the order of the enum: i =
    // 4 is "추가" and arrives in navigate as Nav::Insert. A new button needs a place in the
    // captions, the enum, navButtons and this loop bound.
    for (int i = 0; i < 10; ++i) {
        QPushButton* b =
            dialogButton(QString::fromUtf8(captions[i]), QStringLiteral("DBNavigator1_%1").arg(i), texts, 44);
        b->setToolTip(b->text());
        // A click leaves the keyboard focus in the text being written, so no focus-out event
        // reaches that field before the action runs.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { navigate(Nav(i)); });
        nav->addWidget(b);
        navButtons[i] = b;
    }
    nav->addStretch();
    t->addLayout(nav, 0, 0, 1, 2);
    Title = addField(t, 1, 0, QStringLiteral("제목"), new QLineEdit(texts), QStringLiteral("Title"));
    Memo1 = addField(t, 2, 0, QStringLiteral("본문 1"), new QPlainTextEdit(texts), QStringLiteral("Memo1"));
    Memo2 = addField(t, 3, 0, QStringLiteral("본문 2"), new QPlainTextEdit(texts), QStringLiteral("Memo2"));
    Tail = addField(t, 4, 0, QStringLiteral("꼬리말"), new QLineEdit(texts), QStringLiteral("Tail"));
    for (QPlainTextEdit* m : {Memo1, Memo2}) {
        // A plain text box would otherwise take Tab as a character and hold the keyboard user in
        // it.
        m->setTabChangesFocus(true);
        m->setMinimumHeight(90);
    }
    FieldBinding::bind(Title, contract, QStringLiteral("Title"));
    FieldBinding::bind(Memo1, contract, QStringLiteral("Memo1"));
    FieldBinding::bind(Memo2, contract, QStringLiteral("Memo2"));
    FieldBinding::bind(Tail, contract, QStringLiteral("Tail"));
    t->setColumnStretch(1, 1);
    // The two body texts share spare height equally; the title and the tail keep their one line.
    t->setRowStretch(2, 1);
    t->setRowStretch(3, 1);

    // The pet sold, and the remarks of this print.
    auto* animal = new QGroupBox(QStringLiteral("분양 동물"), this);
    auto* a = new QGridLayout(animal);
    a->setHorizontalSpacing(10);
    a->setVerticalSpacing(7);
    DBImage1 = new QLabel(animal);
    nameControl(DBImage1, QStringLiteral("DBImage1"));
    DBImage1->setFixedSize(200, 130);
    DBImage1->setFrameShape(QFrame::Box);
    DBImage1->setAlignment(Qt::AlignCenter);
    // The photo is stretched to the fixed 200 x 130 label, whatever its own proportions.
    DBImage1->setScaledContents(true);
    // A pet row must be there before its picture is read. An empty or unreadable picture makes
    // loadFromData return false, and the frame then stays blank.
    if (pet->Active() && !pet->IsEmpty()) {
        QPixmap photo;
        if (photo.loadFromData((*pet)[QStringLiteral("Pic")].AsBytes()))
            DBImage1->setPixmap(photo);
    }
    // Spans rows 0 to 6 beside the seven boxes; the check box below takes row 7.
    a->addWidget(DBImage1, 0, 0, 7, 1, Qt::AlignTop);
    PetKinds =
        addField(a, 0, 1, QStringLiteral("가. 종  류"), new QLineEdit(animal), QStringLiteral("PetKinds"));
    Sex = addField(a, 1, 1, QStringLiteral("나. 성  별"), new QLineEdit(animal), QStringLiteral("Sex"));
    BirthDay =
        addField(a, 2, 1, QStringLiteral("다. 생년월일"), new QLineEdit(animal), QStringLiteral("BirthDay"));
    edtRemark1 = addField(a, 3, 1, QStringLiteral("라. 예방접종 유무"), new QLineEdit(animal),
                          QStringLiteral("edtRemark1"));
    edtRemark2 = addField(a, 4, 1, QStringLiteral("마. 건강상태"), new QLineEdit(animal),
                          QStringLiteral("edtRemark2"));
    SalesPay = addField(a, 5, 1, QStringLiteral("바. 분양(입양) 금액"), new QLineEdit(animal),
                        QStringLiteral("SalesPay"));
    edtRemark3 = addField(a, 6, 1, QStringLiteral("사. 기타 내용"), new QLineEdit(animal),
                          QStringLiteral("edtRemark3"));
    // The object name serves as the Pet field name here, so renaming one of these boxes also
    // changes the field it shows. The three remark boxes are left out and stay open for typing.
    for (QLineEdit* e : {PetKinds, Sex, BirthDay, SalesPay}) {
        BoxBinding::display(e, pet, e->objectName());
        displayOnly(e);
    }
    // The buyer's resident number prints masked; the master may print it whole, for one print.
    chkWholeJuno = new QCheckBox(QStringLiteral("주민번호 전체 인쇄"), animal);
    chkWholeJuno->setObjectName(QStringLiteral("chkWholeJuno"));
    chkWholeJuno->setEnabled(ResidentSeal::wholeAllowed());
    a->addWidget(chkWholeJuno, 7, 2, Qt::AlignLeft);
    a->setColumnStretch(2, 1);

    const DialogButtons closing = dialogButtons(this, QStringLiteral("출력"), QStringLiteral("btnPrint"),
                                                QStringLiteral("닫기"), QStringLiteral("btnClose"));
    btnPrint = closing.action;
    btnClose = closing.close;
    connectOpener(btnPrint, this, [this] { btnPrintClick(); });
    QHBoxLayout* buttons = closing.row;

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(texts, 1);
    layout->addWidget(animal);
    layout->addLayout(buttons);
    // Both signals are needed: the state changes when an edit begins or ends, the scroll when
    // another row becomes current. With this dialog as receiver, the connections end with it
    // although the table lives on.
    connect(contract, &TDataSet::stateChanged, this, &TFrmContract::updateNavigator);
    connect(contract, &TDataSet::afterScroll, this, &TFrmContract::updateNavigator);
    FormKeys::install(this);
    setMinimumSize(720, 640);
    resize(860, 700); // the texts' own wish is taller than a 768-pixel monitor
    // The table may have been open long before the dialog, so the first button state cannot wait
    // for a signal.
    updateNavigator();
    edtRemark1->setFocus();
}

// While a text is being edited just "저장" and "편집 취소" are enabled, so the row cannot be left with
// the edit undecided. With an empty table and no edit, "추가" and "새로 고침" remain, which lets the
// first text be written.
void TFrmContract::updateNavigator() {
    TTable& c = contracts();
    const bool editing = c.isEditing();
    const bool rows = c.Active() && !c.IsEmpty();
    for (Nav n : {Nav::First, Nav::Prior, Nav::Next, Nav::Last})
        navButtons[int(n)]->setEnabled(rows && !editing);
    navButtons[int(Nav::Insert)]->setEnabled(!editing);
    navButtons[int(Nav::Delete)]->setEnabled(rows && !editing);
    navButtons[int(Nav::Edit)]->setEnabled(rows && !editing);
    navButtons[int(Nav::Post)]->setEnabled(editing);
    navButtons[int(Nav::Cancel)]->setEnabled(editing);
    navButtons[int(Nav::Refresh)]->setEnabled(!editing);
}

// The action runs inside guarded, and the buttons are refreshed afterwards whether it succeeded or
// not.
void TFrmContract::navigate(Nav action) {
    TTable& c = contracts();
    guarded([&] {
        switch (action) {
        case Nav::First:
            c.First();
            break;
        case Nav::Prior:
            c.Prior();
            break;
        case Nav::Next:
            c.Next();
            break;
        case Nav::Last:
            c.Last();
            break;
        case Nav::Insert:
            // The focus moves after the table has accepted the new row; if Append throws, it stays
            // where it was.
            c.Append();
            Title->setFocus();
            break;
        case Nav::Delete:
            // Emptiness is tested first, so the operator is not asked about a row that does not
            // exist.
            if (!c.IsEmpty() && Prompter::current().confirm(QStringLiteral("선택된 계약서를 삭제할 까요?")))
                c.Delete();
            break;
        case Nav::Edit:
            if (!c.IsEmpty())
                c.Edit();
            Title->setFocus();
            break;
        case Nav::Post:
            c.Post();
            break;
        case Nav::Cancel:
            c.Cancel();
            break;
        case Nav::Refresh:
            c.Refresh();
            break;
        }
    });
    updateNavigator();
}

void TFrmContract::btnPrintClick() {
    guarded([&] {
        ContractReport::Data data =
            ContractReport::fromStore(edtRemark1->text(), edtRemark2->text(), edtRemark3->text());
        // The permission is asked again at print time, not taken from the state the box got when
        // the dialog opened. The box is cleared before the number is fetched, so the next print
        // starts masked even if this one fails.
        if (chkWholeJuno->isChecked() && ResidentSeal::wholeAllowed()) {
            chkWholeJuno->setChecked(false); // this print only
            if (!ContractReport::showWholeNumber(data))
                Prompter::current().information(
                    QStringLiteral("저장된 주민등록번호가 없어 가린 채로 인쇄합니다."));
        }
        // The choice between masked and whole number has to be settled in data before the document
        // is built from it.
        const ReportPainter pages(ContractReport::document(data));
        ReportOutput::preview(pages, this, QStringLiteral("계약서"));
    });
}

// QDialog leads accept, reject, Esc and the window's close button through here, so one check
// covers these ways out.
void TFrmContract::done(int result) {
    TTable& c = contracts();
    // A contract text being written is not lost by closing the screen: the operator decides.
    if (c.isEditing()) {
        const bool keep = Prompter::current().confirm(QStringLiteral("작성 중인 계약서를 저장할 까요?"));
        // Yes posts the text, no discards it. If that fails, QDialog::done is not reached: the
        // dialog stays open with the text still in it, and the operator can correct it or close
        // again and answer no.
        if (!guarded([&] { keep ? c.Post() : c.Cancel(); }))
            return;
    }
    QDialog::done(result);
}
