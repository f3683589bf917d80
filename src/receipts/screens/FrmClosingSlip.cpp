#include "receipts/screens/FrmClosingSlip.h"

#include "app/LoginState.h"
#include "forms/DateEdit.h"
#include "forms/FormHelpers.h"
#include "forms/FormKeys.h"
#include "forms/Modal.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "receipts/ClosingSlip.h"
#include "receipts/ReceiptSettings.h"
#include "receipts/ReceiptStep.h"
#include "store/StoreError.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmClosingSlip::TFrmClosingSlip(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmClosingSlip"));
    setWindowTitle(QStringLiteral("마감 정산"));

    auto* top = new QHBoxLayout;
    m_date = new DateEdit(this);
    m_date->setDate(Clock::today());
    auto* form = new QGridLayout;
    addField(form, 0, 0, QStringLiteral("영업일"), m_date, QStringLiteral("edtDate"));
    top->addLayout(form);
    m_btnShow = dialogButton(QStringLiteral("조회"), QStringLiteral("btnShow"), this);
    connect(m_btnShow, &QPushButton::clicked, this, &TFrmClosingSlip::showFigures);
    top->addWidget(m_btnShow);
    top->addStretch(1);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("memSlip"));
    m_text->setAccessibleName(QStringLiteral("마감 정산 내용"));
    m_text->setReadOnly(true);
    // A Hangul syllable as wide as two Latin letters, as on the printer, so the columns meet.
    QFont slipFont(QStringLiteral("NanumGothicCoding"));
    slipFont.setStyleHint(QFont::Monospace);
    slipFont.setFamilies(
        {QStringLiteral("NanumGothicCoding"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    m_text->setFont(slipFont);
    m_text->setMinimumSize(380, 420);

    const DialogButtons buttons = dialogButtons(this, QStringLiteral("인쇄"), QStringLiteral("btnPrint"),
                                                QStringLiteral("닫기"), QStringLiteral("btnClose"));
    m_btnPrint = buttons.action;
    connect(m_btnPrint, &QPushButton::clicked, this, &TFrmClosingSlip::print);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons.row);
    FormKeys::install(this);
    showFigures();
}

bool TFrmClosingSlip::dateOk() {
    if (m_date->isValidDate())
        return true;
    Prompter::current().information(QStringLiteral("날짜를 바르게 입력하세요."));
    m_date->setFocus();
    return false;
}

void TFrmClosingSlip::showFigures() {
    if (!dateOk())
        return;
    try {
        const ClosingSlip::Figures figures = ClosingSlip::of(m_date->text());
        const ReceiptDocument slip =
            ClosingSlip::layout(figures, ReceiptSettings::load().columns, LoginState::current().LoginName,
                                Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
        m_text->setPlainText(slip.lines().join(u'\n'));
    } catch (const StoreError& e) {
        Prompter::current().error(QStringLiteral("마감 정산을 읽지 못했습니다.\r") + e.message());
    }
}

void TFrmClosingSlip::print() {
    if (!dateOk())
        return;
    if (!ReceiptSettings::load().isConfigured()) {
        Prompter::current().information(QStringLiteral("영수증 프린터가 설정되어 있지 않습니다. 기초 설정의 "
                                                       "\"영수증 프린터\"에서 설정하세요."));
        return;
    }
    ReceiptStep::closingSlip(m_date->text());
}

void TFrmClosingSlip::Run(QWidget* owner) {
    TFrmClosingSlip form(owner);
    showModal(form);
}
