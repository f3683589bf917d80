/*
 * Decides whether this computer's key opens the sealed numbers in the database, and asks for a
 * recovery key until one does or the user gives up. atStart() fetches the key and one stored
 * sample, lets ensure() ask and replace the key, and then seals the rows that still hold whole
 * numbers. That sealing comes last because it uses whichever key is in place by then. The
 * remaining methods supply the dialog texts and the single showing of the recovery key.
 */
#include "store/ResidentKeyCheck.h"

#include "platform/Prompter.h"
#include "store/Database.h"
#include "store/ResidentKey.h"
#include "store/ResidentNumber.h"
#include "store/ResidentSeal.h"

QString ResidentKeyCheck::prompt() {
    return QStringLiteral("이 자료의 주민등록번호는 다른 컴퓨터의 키로 암호화되어 있습니다.\r"
                          "그 컴퓨터에서 처음에 받아 둔 복구 키를 입력하세요.");
}

QString ResidentKeyCheck::wrongText() {
    return QStringLiteral("복구 키를 잘못 입력하였습니다. 글자를 다시 확인하세요.");
}

QString ResidentKeyCheck::notOpening() {
    return QStringLiteral("이 복구 키로는 이 자료의 주민등록번호를 열 수 없습니다.");
}

QString ResidentKeyCheck::forgetQuestion() {
    return QStringLiteral("복구 키가 없으면 이 자료의 주민등록번호 뒷자리는 다시 열 수 없습니다.\r"
                          "암호화된 주민등록번호를 지우고 계속할까요? 앞자리(생년월일, 성별)는 남습니다.\r\r"
                          "지운 번호는 되돌릴 수 없습니다. 복구 키를 찾을 수 있으면 \"아니오\"를 누르세요.");
}

bool ResidentKeyCheck::ensure(const QString& sample) {
    // An empty sample returns before the key is read: there is nothing a wrong key could fail to
    // open.
    if (sample.isEmpty() || ResidentNumber::opened(sample, ResidentKey::key()))
        return true;
    Prompter& prompter = Prompter::current();
    for (;;) {
        const std::optional<QString> typed = prompter.input(QStringLiteral("복구 키"), prompt(), QString());
        if (!typed)
            return false;
        const std::optional<QByteArray> key = ResidentKey::fromRecoveryText(*typed);
        if (!key)
            prompter.warning(wrongText(), QStringLiteral("복구 키"));
        else if (!ResidentNumber::opened(sample, *key))
            prompter.warning(notOpening(), QStringLiteral("복구 키"));
        else {
            ResidentKey::replace(*key);
            return true;
        }
    }
}

bool ResidentKeyCheck::atStart(const std::function<void()>& beforeAsking) {
    const QByteArray key = ResidentKey::key(); // the first start makes it
    const QString sample = ResidentSeal::storedSample();
    // ensure() makes the same test again; it is done here first so that beforeAsking runs only
    // when a question will follow.
    if (!sample.isEmpty() && !ResidentNumber::opened(sample, key) && beforeAsking)
        beforeAsking();
    if (!ensure(sample)) {
        // On a server the question is skipped and the start fails. On SQLite a No leaves every
        // seal in place, so the recovery key can still be entered at a later start.
        if (Database::isPostgres() ||
            !Prompter::current().confirm(forgetQuestion(), QStringLiteral("복구 키"),
                                         Prompter::Icon::Warning))
            return false;
        ResidentSeal::forgetSealed();
    }
    ResidentSeal::sealStoredRows();
    return true;
}

QString ResidentKeyCheck::recoveryNotice(const QByteArray& key) {
    // Two lines of groups ("XXXXX-"), so the box never breaks a group.
    constexpr int GroupsPerLine = 6;
    const QString text = ResidentKey::recoveryText(key);
    // A full text is 11 * 5 characters and 10 hyphens, 65 in all: left(35) takes six groups
    // without the hyphen after them, and mid(36) starts at the seventh group.
    return QStringLiteral("고객의 주민등록번호는 이 컴퓨터에 있는 키로 암호화하여 저장합니다.\r"
                          "컴퓨터를 바꾸거나 다른 컴퓨터에서 자료를 복구할 때 아래 복구 키가 필요합니다.\r"
                          "적어서 안전한 곳에 보관하세요. 다시 보여 드리지 않습니다.\r\r"
                          "복구 키:\r%1\r%2")
        .arg(text.left(GroupsPerLine * 6 - 1), text.mid(GroupsPerLine * 6));
}

void ResidentKeyCheck::showRecoveryOnce() {
    if (ResidentKey::recoveryShown())
        return;
    Prompter::current().information(recoveryNotice(ResidentKey::key()), QStringLiteral("복구 키"));
    // Set only after the notice, so an error while reading the key leaves the notice still due.
    ResidentKey::setRecoveryShown();
}
