/*
 * Chooses the password that backup archives are locked with and keeps the shop's own password in
 * Nuvik.ini, sealed with a key from a separate file. store() seals a new password and password()
 * reverses that from disk on every call, so nothing is cached and both need the same key file.
 * localPassword() and copyPassword() apply their on/off setting and then share lockingPassword().
 * On the restore side, passwordFor() asks the user and passes the answer through typed().
 */
#include "maintenance/BackupLock.h"

#include "maintenance/DataBackup.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "store/DatabaseSetup.h"
#include "store/ResidentKey.h"
#include "store/SecretBox.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <sodium.h>

namespace {
const QString Section = QStringLiteral("Backup");
const QString LocalKey = QStringLiteral("Lock");
const QString CopyKey = QStringLiteral("CopyLock");
const QString SealedKey = QStringLiteral("LockSealed");

// sodium_init() returns 0 the first time and 1 when already initialised; both count as ready, and
// only -1 fails. The static makes it run once.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// A file of any other length counts as no key, so a truncated one is replaced by
// keyMadeIfMissing() the next time a password is stored.
QByteArray readKey() {
    QFile file(BackupLock::keyPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = file.readAll();
    return key.size() == crypto_secretbox_KEYBYTES ? key : QByteArray();
}

// This PC's key, made on first use with permissions for its user alone; empty when it cannot be written.
QByteArray keyMadeIfMissing() {
    // An existing key is reused, because the password already sealed in Nuvik.ini opens only with
    // the key that sealed it.
    QByteArray key = readKey();
    if (!key.isEmpty() || !sodiumReady())
        return key;
    const QString path = BackupLock::keyPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    key.resize(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    QSaveFile file(path);
    // The permissions are narrowed before the key bytes are written, and commit() renames the
    // finished file into place, so a failure leaves no half-written key.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(key) != key.size() || !file.commit())
        return {};
    return key;
}

QString unseal(const QByteArray& sealed, const QByteArray& key) {
    std::optional<QByteArray> plain = SecretBox::open(sealed, key);
    if (!plain)
        return {};
    const QString password = QString::fromUtf8(*plain);
    // sodium_memzero is not optimised away, as a plain memset before the buffer is freed could be.
    sodium_memzero(plain->data(), size_t(plain->size()));
    return password;
}
} // namespace

QString BackupLock::keyPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Nuvik/backup-lock.key"));
}

bool BackupLock::locksLocal() {
    return IniFile(DatabaseSetup::iniPath()).intValue(Section, LocalKey, 0) != 0;
}

bool BackupLock::locksCopy() {
    return IniFile(DatabaseSetup::iniPath()).intValue(Section, CopyKey, 1) != 0;
}

QString BackupLock::password() {
    if (!sodiumReady())
        return {};
    const QByteArray sealed =
        QByteArray::fromBase64(IniFile(DatabaseSetup::iniPath()).value(Section, SealedKey).toLatin1());
    return sealed.isEmpty() ? QString() : unseal(sealed, readKey());
}

bool BackupLock::hasPassword() {
    return !password().isEmpty();
}

namespace {
// This PC's recovery text; empty when it has no key yet or the key file cannot be read (then the password
// alone can lock, and the user is told when there is none).
QString recoveryText() {
    try {
        return ResidentKey::exists() ? ResidentKey::recoveryText(ResidentKey::key()) : QString();
    } catch (const StoreError&) {
        return {};
    }
}
} // namespace

// A password that cannot be unsealed counts as none here, so the recovery text takes over.
QString BackupLock::lockingPassword() {
    const QString own = password();
    return own.isEmpty() ? recoveryText() : own;
}

QString BackupLock::localPassword() {
    return locksLocal() ? lockingPassword() : QString();
}

// Empty means either that copies are not locked or that nothing exists to lock them with;
// DataBackup asks locksCopy() as well to tell the two apart.
QString BackupLock::copyPassword() {
    return locksCopy() ? lockingPassword() : QString();
}

// Text that does not parse as a recovery text is returned untouched, so letter case and blanks
// count in an ordinary password.
QString BackupLock::typed(const QString& text) {
    const std::optional<QByteArray> key = ResidentKey::fromRecoveryText(text);
    return key ? ResidentKey::recoveryText(*key) : text;
}

// The answer is not tried on the archive here; DataBackup::lockProblem() does that. Callers must
// keep the empty string (not locked) apart from nullopt (cancelled).
std::optional<QString> BackupLock::passwordFor(const QString& archive, const QString& title) {
    if (!DataBackup::isLocked(archive))
        return QString();
    const std::optional<QString> answer = Prompter::current().secret(
        title, QStringLiteral("암호가 걸린 백업입니다. 백업 암호나 복구 키를 입력하세요."));
    if (!answer)
        return std::nullopt;
    return typed(*answer);
}

QString BackupLock::refusal(const QString& password, const QString& again) {
    if (password.size() < MinimumLength)
        return QStringLiteral("백업 암호는 %1자 이상으로 정하세요.").arg(MinimumLength);
    if (password != again)
        return QStringLiteral("두 번 입력한 백업 암호가 서로 다릅니다.");
    return {};
}

// An empty newPassword leaves the stored one as it is. The key must exist before sealing, and
// without it the function returns before saveOrTell().
bool BackupLock::store(bool local, bool copy, const QString& newPassword) {
    IniFile ini(DatabaseSetup::iniPath());
    ini.setValue(Section, LocalKey, local ? 1 : 0);
    ini.setValue(Section, CopyKey, copy ? 1 : 0);
    if (!newPassword.isEmpty()) {
        const QByteArray key = sodiumReady() ? keyMadeIfMissing() : QByteArray();
        if (key.isEmpty()) {
            Prompter::current().error(
                QStringLiteral("백업 암호를 보관할 열쇠 파일을 만들지 못했습니다.\r\r%1").arg(keyPath()));
            return false;
        }
        ini.setValue(Section, SealedKey,
                     QString::fromLatin1(SecretBox::seal(newPassword.toUtf8(), key).toBase64()));
    }
    return ini.saveOrTell();
}
