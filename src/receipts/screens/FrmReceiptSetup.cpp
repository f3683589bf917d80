#include "receipts/screens/FrmReceiptSetup.h"

#include "devices/SerialPorts.h"
#include "forms/FormHelpers.h"
#include "forms/FormKeys.h"
#include "forms/Modal.h"
#include "platform/Prompter.h"
#include "receipts/ReceiptPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using Connection = ReceiptSettings::Connection;
using When = ReceiptSettings::When;

QComboBox* choices(QWidget* owner, const QStringList& items) {
    auto* box = new QComboBox(owner);
    box->addItems(items);
    return box;
}

QLineEdit* numberBox(QWidget* owner, int top) {
    auto* box = new QLineEdit(owner);
    box->setValidator(new QIntValidator(1, top, box));
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(90);
    return box;
}
} // namespace

TFrmReceiptSetup::TFrmReceiptSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmReceiptSetup"));
    setWindowTitle(QStringLiteral("영수증 프린터"));

    auto* link = new QGroupBox(QStringLiteral("연결"), this);
    auto* linkGrid = new QGridLayout(link);
    m_connection = addField(linkGrid, 0, 0, QStringLiteral("연결 방식"),
                            choices(this, {QStringLiteral("사용 안 함"), QStringLiteral("시리얼 포트"),
                                           QStringLiteral("USB 프린터"), QStringLiteral("네트워크 (TCP)")}),
                            QStringLiteral("cbConnection"), 3);
    QStringList ports;
    for (int i = 1; i <= 8; ++i)
        ports << QStringLiteral("COM%1 포트").arg(i); // a screen reader hears the value as the box's name
    m_serialPort = addField(linkGrid, 1, 0, QStringLiteral("포트"), choices(this, ports),
                            QStringLiteral("cbSerialPort"));
    m_baud =
        addField(linkGrid, 1, 2, QStringLiteral("속도"), numberBox(this, 921600), QStringLiteral("edtBaud"));
    m_device =
        addField(linkGrid, 2, 0, QStringLiteral("장치"), new QLineEdit(this), QStringLiteral("edtDevice"), 3);
    m_host = addField(linkGrid, 3, 0, QStringLiteral("주소"), new QLineEdit(this), QStringLiteral("edtHost"));
    m_tcpPort = addField(linkGrid, 3, 2, QStringLiteral("포트 번호"), numberBox(this, 65535),
                         QStringLiteral("edtTcpPort"));

    auto* paper = new QGroupBox(QStringLiteral("용지와 인쇄"), this);
    auto* paperGrid = new QGridLayout(paper);
    m_paper =
        addField(paperGrid, 0, 0, QStringLiteral("용지"),
                 choices(this, {QStringLiteral("58mm"), QStringLiteral("80mm")}), QStringLiteral("cbPaper"));
    m_columns = addField(paperGrid, 0, 2, QStringLiteral("한 줄 글자 수"),
                         choices(this, {QStringLiteral("32"), QStringLiteral("42"), QStringLiteral("48")}),
                         QStringLiteral("cbColumns"));
    m_when = addField(paperGrid, 1, 0, QStringLiteral("판매 후 인쇄"),
                      choices(this, {QStringLiteral("항상 인쇄"), QStringLiteral("물어보고 인쇄"),
                                     QStringLiteral("인쇄 안 함")}),
                      QStringLiteral("cbWhen"), 3);
    m_footer = addField(paperGrid, 2, 0, QStringLiteral("하단 문구"), new QLineEdit(this),
                        QStringLiteral("edtFooter"), 3);
    m_drawer = new QCheckBox(QStringLiteral("현금 결제 때 돈통 열기"), this);
    m_drawer->setObjectName(QStringLiteral("chkDrawer"));
    paperGrid->addWidget(m_drawer, 3, 1, 1, 3);
    m_vat = new QCheckBox(QStringLiteral("부가세 과세사업자 (공급가액과 부가세 표시)"), this);
    m_vat->setObjectName(QStringLiteral("chkVat"));
    paperGrid->addWidget(m_vat, 4, 1, 1, 3);

    m_btnTest = dialogButton(QStringLiteral("시험 인쇄"), QStringLiteral("btnTest"), this);
    connect(m_btnTest, &QPushButton::clicked, this, &TFrmReceiptSetup::testPrint);
    const DialogButtons buttons = dialogButtons(this, QStringLiteral("적용"), QStringLiteral("btnOk"),
                                                QStringLiteral("닫기"), QStringLiteral("btnClose"));
    connect(buttons.action, &QPushButton::clicked, this, &QDialog::accept);
    buttons.row->insertWidget(0, m_btnTest);
    buttons.row->insertStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(link);
    layout->addWidget(paper);
    layout->addLayout(buttons.row);

    connect(m_connection, &QComboBox::currentIndexChanged, this, &TFrmReceiptSetup::connectionChanged);
    connect(m_paper, &QComboBox::currentIndexChanged, this, &TFrmReceiptSetup::paperChanged);
    show(ReceiptSettings::load());
    FormKeys::install(this);
}

void TFrmReceiptSetup::show(const ReceiptSettings& s) {
    m_connection->setCurrentIndex(int(s.connection));
    m_serialPort->setCurrentIndex(qMax(0, SerialPorts::number(s.serialPort) - 1));
    m_baud->setText(QString::number(s.baudRate));
    m_device->setText(s.device);
    m_host->setText(s.host);
    m_tcpPort->setText(QString::number(s.tcpPort));
    {
        const QSignalBlocker still(m_paper); // the stored columns stay as they are
        m_paper->setCurrentIndex(s.paperMm <= 58 ? 0 : 1);
    }
    m_columns->setCurrentText(QString::number(s.columns));
    m_when->setCurrentIndex(int(s.when));
    m_footer->setText(s.footer);
    m_drawer->setChecked(s.openDrawer);
    m_vat->setChecked(s.vatBusiness);
    connectionChanged();
}

void TFrmReceiptSetup::connectionChanged() {
    const auto connection = Connection(m_connection->currentIndex());
    m_serialPort->setEnabled(connection == Connection::Serial);
    m_baud->setEnabled(connection == Connection::Serial);
    m_device->setEnabled(connection == Connection::Usb);
    m_host->setEnabled(connection == Connection::Network);
    m_tcpPort->setEnabled(connection == Connection::Network);
    m_btnTest->setEnabled(connection != Connection::None);
}

void TFrmReceiptSetup::paperChanged() {
    m_columns->setCurrentText(
        QString::number(ReceiptSettings::defaultColumns(m_paper->currentIndex() == 0 ? 58 : 80)));
}

ReceiptSettings TFrmReceiptSetup::settings() const {
    ReceiptSettings s;
    s.connection = Connection(m_connection->currentIndex());
    s.serialPort = QStringLiteral("COM%1").arg(m_serialPort->currentIndex() + 1);
    s.baudRate = m_baud->text().toInt();
    s.device = m_device->text().trimmed();
    s.host = m_host->text().trimmed();
    s.tcpPort = m_tcpPort->text().toInt();
    s.paperMm = m_paper->currentIndex() == 0 ? 58 : 80;
    s.columns = m_columns->currentText().toInt();
    s.when = When(m_when->currentIndex());
    s.footer = m_footer->text();
    s.openDrawer = m_drawer->isChecked();
    s.vatBusiness = m_vat->isChecked();
    return s;
}

QString TFrmReceiptSetup::refusal() const {
    const ReceiptSettings s = settings();
    switch (s.connection) {
    case Connection::Serial:
        if (s.baudRate <= 0)
            return QStringLiteral("통신 속도를 입력하세요.");
        break;
    case Connection::Usb:
        if (s.device.isEmpty())
            return QStringLiteral("프린터 장치를 입력하세요. (예: /dev/usb/lp0)");
        break;
    case Connection::Network:
        if (s.host.isEmpty())
            return QStringLiteral("프린터의 주소를 입력하세요.");
        if (s.tcpPort <= 0 || s.tcpPort > 65535)
            return QStringLiteral("포트 번호를 바르게 입력하세요. (보통 9100)");
        break;
    case Connection::None:
        break;
    }
    return QString();
}

void TFrmReceiptSetup::testPrint() {
    if (const QString why = refusal(); !why.isEmpty()) {
        Prompter::current().information(why);
        return;
    }
    const ReceiptSettings s = settings();
    const ReceiptPrinter::Result result = ReceiptPrinter(s).print(ReceiptPrinter::testPage(s));
    if (result.printed)
        Prompter::current().information(QStringLiteral("시험 인쇄를 보냈습니다."));
    else
        Prompter::current().warning(result.message);
}

void TFrmReceiptSetup::accept() {
    if (const QString why = refusal(); !why.isEmpty()) {
        Prompter::current().information(why);
        return;
    }
    QString error;
    if (!settings().save(&error)) {
        Prompter::current().error(QStringLiteral("영수증 프린터 설정을 저장하지 못했습니다.\r") + error);
        return;
    }
    QDialog::accept();
}

void TFrmReceiptSetup::Run(QWidget* owner) {
    TFrmReceiptSetup form(owner);
    showModal(form);
}
