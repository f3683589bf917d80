/*
 * Asks for an operator and a password and closes with accept only once Operators has let the
 * operator in. The names are loaded from the shared DbUserList table when the dialog is first
 * shown, and each try goes through Operators::login(), whose result decides between closing, a new
 * caption on the button and the setting of a first password. Callers learn the outcome from
 * LoginState, since Run() returns nothing.
 */
#include "app/screens/FrmLogIn.h"

#include "app/LoginState.h"
#include "app/Operators.h"
#include "app/screens/AppResources.h"
#include "app/screens/FrmUserInput.h"
#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {
// The background: the built-in picture behind a translucent panel that holds the controls.
class LoginBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPixmap picture(QStringLiteral(":/app/about.jpg"));
        if (!picture.isNull())
            p.drawPixmap(rect(), picture);
        else
            p.fillRect(rect(), QColor(0x2f, 0x5d, 0x8a));
        // Drawn after the picture so that it lies over it. In the 420x300 dialog this is x 20 to
        // 400 and y 150 to 280, around the control panel set at (30, 155) with 360x120.
        p.fillRect(QRect(20, height() - 150, width() - 40, 130), QColor(255, 255, 255, 215));
    }
};
} // namespace

TFrmLogIn::TFrmLogIn(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_operators(std::make_unique<Operators>(Dm->DbUserList)) {
    setObjectName(QStringLiteral("FrmLogIn"));
    setWindowTitle(QStringLiteral("로그인"));
    setFixedSize(420, 300);
    // Cleared as soon as the dialog is made, so a cancelled login after a log-off does not leave
    // the previous operator logged in.
    LoginState::current().LoginOk = false;

    // Made before the other children, which therefore stack above it.
    auto* background = new LoginBackground(this);
    background->setGeometry(rect());
    auto* grid = new QGridLayout;
    m_edtUser =
        addField(grid, 0, 0, QStringLiteral("사용자"), new QComboBox(this), QStringLiteral("edtUser"), 2);
    m_edtUser->setEditable(true);
    m_edtPasswd =
        addField(grid, 1, 0, QStringLiteral("비밀번호"), new QLineEdit(this), QStringLiteral("edtPasswd"), 2);
    m_edtPasswd->setEchoMode(QLineEdit::Password);
    m_btnOk = new QPushButton(QStringLiteral("로그인"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setMinimumWidth(200);
    m_btnCancel = new QPushButton(QStringLiteral("취소"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    grid->addWidget(m_btnOk, 2, 1);
    grid->addWidget(m_btnCancel, 2, 2);
    grid->setColumnStretch(1, 1);
    auto* panel = new QWidget(this);
    panel->setLayout(grid);
    panel->setGeometry(30, height() - 145, width() - 60, 120);

    connect(m_btnOk, &QPushButton::clicked, this, &TFrmLogIn::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_edtUser->installEventFilter(this);
    // An editable combo box has a line edit of its own, so both are watched for the Enter key.
    m_edtUser->lineEdit()->installEventFilter(this);
    m_edtPasswd->installEventFilter(this);
}

// Defined here because the header only declares Operators, and unique_ptr needs the full type to
// delete it.
TFrmLogIn::~TFrmLogIn() = default;

void TFrmLogIn::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the names are loaded only the first time.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmLogIn::FormShow() {
    try {
        QString problem;
        // Runs before the table is read, so the list shows the operators as this call leaves them.
        if (m_operators->ensureMaster(&problem))
            m_btnOk->setText(QStringLiteral("로그인(초기암호:%1)").arg(Operators::initialPassword()));
        if (!problem.isEmpty())
            Prompter::current().error(problem);
        m_edtUser->clear();
        TTable* users = Dm->DbUserList;
        users->DisableControls();
        users->First();
        while (!users->Eof()) {
            m_edtUser->addItem(users->FieldByName(QStringLiteral("dName")).AsString());
            users->Next();
        }
        users->EnableControls();
        m_edtUser->setCurrentIndex(0);
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
    // Outside the try block, so the password box gets the focus after a store error too.
    m_edtPasswd->setFocus();
}

bool TFrmLogIn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the user box moves on to the password, and there it logs in. Returning true
        // keeps the key from the dialog, which would otherwise press its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_edtPasswd)
                btnOkClick();
            else
                m_edtPasswd->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmLogIn::btnOkClick() {
    try {
        QString notice;
        // Each failed result leaves the dialog open. A wrong password is cleared for retyping,
        // while an unknown user leaves the typed password in place.
        switch (m_operators->login(m_edtUser->currentText(), m_edtPasswd->text(), &notice)) {
        case Operators::LoginResult::UnknownUser:
            m_btnOk->setText(Operators::UnknownUser);
            return;
        case Operators::LoginResult::WrongPassword:
            m_btnOk->setText(Operators::WrongPassword);
            m_edtPasswd->clear();
            m_edtPasswd->setFocus();
            return;
        case Operators::LoginResult::Ok:
            if (!notice.isEmpty())
                Prompter::current().warning(notice);
            accept();
            return;
        case Operators::LoginResult::PasswordToSet:
            // Still inside the try block, so a store error while the password is being set is told
            // below as well.
            setFirstPassword();
            return;
        }
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}

void TFrmLogIn::setFirstPassword() {
    Prompter::current().information(Operators::PasswordToSet);
    // The operator dialog changes only the password of the row the login found.
    TTable* users = Dm->DbUserList;
    // Needs the table on the row that login() found; moving the cursor in between would put
    // another operator into edit.
    users->Edit();
    TFrmUserInput form(this);
    form.DBEdit1()->setEnabled(false);
    form.DBComboBox1()->setEnabled(false);
    showModal(form);
    // Still editing means the dialog closed without posting, so the open change is dropped and the
    // shared table released.
    if (users->State() != DataSetState::Browse)
        users->Cancel();
    // The result of finishFirstLogin() decides, not how the operator dialog was closed.
    if (m_operators->finishFirstLogin(m_edtUser->currentText())) {
        accept();
        return;
    }
    m_btnOk->setText(Operators::PasswordNotSet);
    m_edtPasswd->clear();
    m_edtPasswd->setFocus();
}

void TFrmLogIn::Run(QWidget* owner) {
    TFrmLogIn form(owner);
    showModal(form);
}
