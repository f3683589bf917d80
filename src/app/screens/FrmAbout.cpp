/*
 * Builds the information dialog: a picture on the left, and on the right the title, dealer
 * details, user and computer details, the licence notice and an OK button. The constructor creates
 * and names the widgets, then fill() puts in the dealer data it is given and the values of
 * SystemInfo. The dialog closes through accept(), either from the button or from a click on the
 * picture, which eventFilter() catches.
 */
#include "app/screens/FrmAbout.h"

#include "app/AppLicence.h"
#include "app/AppVersion.h"
#include "app/SystemInfo.h"
#include "app/screens/AppResources.h"
#include "platform/DealerContact.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A value the user can select and copy. The one name serves both as object name and as accessible
// name.
QLabel* valueLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QLabel* linkLabel(QWidget* parent, const QString& name) {
    QLabel* label = valueLabel(parent, name);
    label->setTextFormat(Qt::RichText);
    // Replaces the flags set by valueLabel(), so that links can be followed by mouse and keyboard.
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The label opens the target itself in the desktop's handler, so no linkActivated slot is
    // needed.
    label->setOpenExternalLinks(true);
    return label;
}

void addRow(QFormLayout* form, const QString& caption, QLabel* value) {
    // The caption gets the same parent as its value, so both belong to the group box and are
    // deleted with it.
    auto* label = new QLabel(caption, value->parentWidget());
    label->setBuddy(value);
    form->addRow(label, value);
}

QString link(const QString& target, const QString& text) {
    // Escaping keeps a quote or "<" in the dealer's data from ending the attribute or starting a
    // tag. Both values go into one arg() call, so a "%2" inside the target is not replaced.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped());
}
} // namespace

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent) {
    // Must run before the pixmap below is loaded, or its ":/app/" path finds nothing.
    initAppResources();
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("프로그램 정보"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("프로그램 그림"));
    // Fits the picture inside 250 by 167 without distorting it: a 500 by 500 picture would become
    // 167 by 167.
    Image1->setPixmap(QPixmap(QStringLiteral(":/app/about.jpg"))
                          .scaled(250, 167, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QStringLiteral("누르면 닫힙니다."));
    // A QLabel has no clicked signal, so its mouse events are routed through eventFilter().
    Image1->installEventFilter(this);

    auto* title = new QLabel(
        QStringLiteral("애완동물  <small>프로그램 버전 %1</small>").arg(AppVersion::text().toHtmlEscaped()),
        this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    // Scaled from the current font, so the title follows the desktop's setting: 10 points become
    // 14.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);

    lblLicence = new QLabel(AppLicence::koreanNotice(), this);
    lblLicence->setObjectName(QStringLiteral("lblLicence"));
    lblLicence->setWordWrap(true);
    lblLicence->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* dealerBox = new QGroupBox(QStringLiteral("판매처"), this);
    dealerBox->setObjectName(QStringLiteral("grpDealer"));
    auto* dealerForm = new QFormLayout(dealerBox);
    lblHomePage = linkLabel(dealerBox, QStringLiteral("lblHomePage"));
    lblEmail = linkLabel(dealerBox, QStringLiteral("lblEmail"));
    lblDealer = valueLabel(dealerBox, QStringLiteral("lblDealer"));
    lblTel = valueLabel(dealerBox, QStringLiteral("lblTel"));
    addRow(dealerForm, QStringLiteral("HomePage :"), lblHomePage);
    addRow(dealerForm, QStringLiteral("Email   :"), lblEmail);
    addRow(dealerForm, QStringLiteral("판 매 처 :"), lblDealer);
    addRow(dealerForm, QStringLiteral("전화 번호:"), lblTel);

    auto* userBox = new QGroupBox(QStringLiteral("이 프로그램은 다음 사용자가 사용중입니다."), this);
    userBox->setObjectName(QStringLiteral("grpUser"));
    auto* userForm = new QFormLayout(userBox);
    lblOs = valueLabel(userBox, QStringLiteral("lblOs"));
    // The system name and kernel version together can be long, so this value may wrap.
    lblOs->setWordWrap(true);
    lblUser = valueLabel(userBox, QStringLiteral("lblUser"));
    lblCompany = valueLabel(userBox, QStringLiteral("lblCompany"));
    lblMemory = valueLabel(userBox, QStringLiteral("lblMemory"));
    addRow(userForm, QStringLiteral("운영체제:"), lblOs);
    addRow(userForm, QStringLiteral("사 용 자:"), lblUser);
    addRow(userForm, QStringLiteral("회  사:"), lblCompany);
    addRow(userForm, QStringLiteral("메모리:"), lblMemory);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* right = new QVBoxLayout;
    right->addWidget(title);
    right->addWidget(dealerBox);
    right->addWidget(userBox);
    right->addWidget(lblLicence);
    // Takes up the spare height, keeping the button at the bottom.
    right->addStretch();
    right->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Image1, 0, Qt::AlignTop);
    // Stretch 1 against 0 gives the extra width to the text column, not to the picture.
    layout->addLayout(right, 1);
    setMinimumWidth(720);

    // Comes last, since fill() writes to labels that must already exist.
    fill(DealerContact::read());
}

void TFrmAbout::fill(const DealerContact& dealer) {
    const QString home =
        dealer.Home.contains(QLatin1String("://")) ? dealer.Home : QStringLiteral("http://") + dealer.Home;
    lblHomePage->setText(link(home, dealer.Home));
    lblEmail->setText(link(QStringLiteral("mailto:") + dealer.Email, dealer.Email));
    lblDealer->setText(dealer.Name);
    lblTel->setText(dealer.Tel);
    lblOs->setText(SystemInfo::operatingSystem());
    lblUser->setText(SystemInfo::userFullName());
    lblCompany->setText(SystemInfo::organisation());
    lblMemory->setText(SystemInfo::memoryText(SystemInfo::physicalMemoryBytes()));
}

bool TFrmAbout::eventFilter(QObject* watched, QEvent* event) {
    // Reacts to the release of any mouse button. Other events, and those of other objects, go on
    // to QDialog.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        accept();
        // True marks the release as handled, so the label does not process it after the dialog has
        // been accepted.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
