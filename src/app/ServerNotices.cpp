/*
 * Sits in front of the installed prompter and thins out messages about a lost server connection.
 * Two sources can report a loss: a failed action, whose text arrives through message(), and the
 * stillAway signal of ServerLink. They share m_toldLoss, so whichever comes first speaks and
 * silences the other, until restored() clears the flag. Questions, inputs and file dialogs are
 * passed straight to the wrapped prompter.
 */
#include "app/ServerNotices.h"

#include "store/ServerLink.h"
#include "store/StoreError.h"

namespace {
// What the operator calls the scratch tables whose rows a lost session takes with it.
QString basketName(const QString& table) {
    // Built on the first call and kept.
    static const QList<std::pair<QString, QString>> names = {
        {QStringLiteral("SangpumInTmp"), QStringLiteral("상품 장바구니")},
        {QStringLiteral("Clinictmp"), QStringLiteral("진료 장바구니")},
        {QStringLiteral("Barcode"), QStringLiteral("바코드 인쇄 목록")},
        {QStringLiteral("Label"), QStringLiteral("라벨 인쇄 목록")},
        {QStringLiteral("Temp1"), QStringLiteral("임시 목록")}};
    // Case is ignored, so "clinictmp" finds the entry "Clinictmp"; a table not listed is shown
    // under its own name.
    for (const auto& [name, text] : names)
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return text;
    return table;
}
} // namespace

void ServerNotices::install() {
    // Created without an inner prompter because the one to wrap is known only once
    // Prompter::install() returns the one it replaced. Ownership moves into that call, so the raw
    // pointer is taken beforehand to fill in m_inner afterwards.
    auto notices = std::make_unique<ServerNotices>(nullptr);
    ServerNotices* raw = notices.get();
    raw->m_inner = Prompter::install(std::move(notices));
}

ServerNotices::ServerNotices(std::unique_ptr<Prompter> inner) : m_inner(std::move(inner)) {
    connect(&ServerLink::instance(), &ServerLink::stillAway, this, &ServerNotices::stillAway);
    // The signal's second argument is not used. Naming this as context ends the connection when
    // the object is destroyed.
    connect(&ServerLink::instance(), &ServerLink::restored, this,
            [this](const QStringList& lost, qint64) { restored(lost); });
}

QString ServerNotices::awayText() {
    return QStringLiteral(
        "데이터베이스 서버와의 연결이 끊어져 다시 연결하고 있습니다.\r"
        "서버가 돌아올 때까지 저장하거나 조회할 수 없습니다. 서버가 켜져 있는지, 네트워크가 "
        "이어져 있는지 확인하세요. 연결되면 알려 드립니다.");
}

QString ServerNotices::restoredText(const QStringList& lostScratch) {
    QString text =
        QStringLiteral("데이터베이스 서버에 다시 연결되었습니다.\r"
                       "연결이 끊어질 때 하던 작업은 모두 저장되었거나 하나도 저장되지 않았습니다. "
                       "다시 읽은 목록에서 확인하세요.");
    QStringList baskets;
    for (const QString& table : lostScratch)
        baskets << basketName(table);
    // The sentence about lost baskets is added only when there are some; several are joined with
    // commas into one sentence.
    if (!baskets.isEmpty())
        text += QStringLiteral("\r담아 두었던 %1은(는) 연결과 함께 지워졌으니 다시 담아 주세요.")
                    .arg(baskets.join(QStringLiteral(", ")));
    return text;
}

void ServerNotices::message(Icon icon, const QString& text, const QString& title) {
    // Matches by prefix, so a loss message with further details after it counts too.
    if (text.startsWith(StoreError::connectionLost())) {
        // While the server is away every action fails the same way: the operator hears it once.
        if (m_toldLoss && ServerLink::instance().away())
            return;
        m_toldLoss = true;
    }
    if (m_inner)
        m_inner->message(icon, text, title);
}

void ServerNotices::stillAway() {
    if (m_toldLoss)
        return;
    // Set before the warning is shown, so a failure reported while it is open is already held
    // back.
    m_toldLoss = true;
    if (m_inner)
        m_inner->warning(awayText());
}

void ServerNotices::restored(const QStringList& lostScratch) {
    // Cleared before the notice, so a new loss is announced again. The notice itself appears even
    // when the loss was never told.
    m_toldLoss = false;
    if (m_inner)
        m_inner->information(restoredText(lostScratch));
}

Prompter::Answer ServerNotices::ask(Icon icon, const QString& text, const QString& title, bool withCancel) {
    // With nothing wrapped, a question counts as answered No; the methods below likewise return no
    // value or an empty file name.
    return m_inner ? m_inner->ask(icon, text, title, withCancel) : Answer::No;
}

std::optional<QString> ServerNotices::input(const QString& title, const QString& prompt,
                                            const QString& value) {
    return m_inner ? m_inner->input(title, prompt, value) : std::nullopt;
}

QString ServerNotices::openFileName(const QString& title, const QString& dir, const QString& filter) {
    return m_inner ? m_inner->openFileName(title, dir, filter) : QString();
}

QString ServerNotices::saveFileName(const QString& title, const QString& dir, const QString& filter) {
    return m_inner ? m_inner->saveFileName(title, dir, filter) : QString();
}
