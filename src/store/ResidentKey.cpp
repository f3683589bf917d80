/*
 * Keeps an encryption key as hex text in a file of the user's configuration folder, and turns it
 * into a text that can be typed and back. A new key is first written whole to a temporary file
 * beside the final one; key() then links it into place, so that the first of several program
 * copies wins, while replace() renames it over the old key. The recovery text carries two bytes of
 * a hash, by which fromRecoveryText refuses a mistyped one. Callers of key() get what is on disk
 * at that moment, as nothing is cached.
 */
#include "store/ResidentKey.h"

#include "store/ResidentNumber.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Crockford's letters: no I, L, O or U to be misread.
constexpr char Alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Sixteen bits of check: a wrongly typed text passes by chance about once in 65,536 times.
constexpr int CheckBytes = 2;
constexpr int GroupSize = 5;
// Rounds up to whole characters of five bits: 34 bytes are 272 bits, and (272 + 4) / 5 gives 55.
constexpr int TextLength = ((ResidentKey::Size + CheckBytes) * 8 + 4) / 5; // 55

// Recovery texts already written down depend on this hash, its length and the bytes taken from it;
// changing any of them makes those texts unreadable.
QByteArray checkOf(const QByteArray& key) {
    ResidentNumber::ensureSodium();
    unsigned char hash[crypto_generichash_BYTES_MIN];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(key.constData()),
                       size_t(key.size()), nullptr, 0);
    return QByteArray(reinterpret_cast<const char*>(hash), CheckBytes);
}

StoreError systemError(const QString& what, const QString& path) {
    // Read before anything else, since building the message may itself change errno.
    const int error = errno;
    return StoreError(
        QStringLiteral("%1\r\r%2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(error))));
}

QByteArray readKey(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("주민등록번호 암호화 키 파일을 읽을 수 없습니다.\r\r%1: %2")
                             .arg(path, file.errorString()));
    const QByteArray key = QByteArray::fromHex(file.readAll().trimmed());
    // A key file of the wrong length is reported and never replaced by a fresh key, which could
    // not open what the old one encrypted.
    if (key.size() != ResidentKey::Size)
        throw StoreError(QStringLiteral("주민등록번호 암호화 키 파일이 손상되었습니다. 복구 키로 되살리거나 "
                                        "구입처에 문의하세요.\r\r%1")
                             .arg(path));
    // Only the user may read it, whoever copied it here.
    ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR);
    return key;
}

// Writes the key to a new file of the folder readable by the user only; its path.
QString writeNewFile(const QByteArray& key) {
    const QString folder = ResidentKey::folder();
    if (!QDir().mkpath(folder))
        throw StoreError(
            QStringLiteral("설정 폴더를 만들 수 없어 주민등록번호 암호화 키를 만들지 못했습니다.\r\r%1")
                .arg(folder));
    ::chmod(QFile::encodeName(folder).constData(), S_IRWXU);
    // mkstemp puts the real letters into name itself, so copies running at once write to different
    // files. It lies in the same folder because link() and rename() work only within one file
    // system.
    QByteArray name = QFile::encodeName(ResidentKey::filePath() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(name.data()); // made 0600
    if (fd < 0)
        throw systemError(QStringLiteral("주민등록번호 암호화 키를 만들지 못했습니다."), folder);
    // Forced to disk by fsync before the caller gives it the final name, so that name is not put
    // on text still waiting to be written.
    const QByteArray text = key.toHex() + '\n';
    const bool written =
        ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(name.constData());
        throw systemError(QStringLiteral("주민등록번호 암호화 키를 저장하지 못했습니다."), folder);
    }
    // The file now belongs to the caller, who must rename or unlink it.
    return QFile::decodeName(name);
}

} // namespace

QString ResidentKey::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Nuvik");
}

QString ResidentKey::filePath() {
    return folder() + QStringLiteral("/resident.key");
}

bool ResidentKey::exists() {
    return QFile::exists(filePath());
}

QByteArray ResidentKey::key() {
    // Read each time (a few bytes): a key put in place by another copy of the program counts at once.
    const QString path = filePath();
    ResidentNumber::ensureSodium();
    if (!QFile::exists(path)) {
        QByteArray fresh(Size, '\0');
        crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(fresh.data()));
        const QString made = writeNewFile(fresh);
        // link() never replaces: when another copy of the program made one first, that one is the key.
        const int linked = ::link(QFile::encodeName(made).constData(), QFile::encodeName(path).constData());
        // Kept aside because the unlink after it may overwrite errno. EEXIST is no failure:
        // another copy's key is in place.
        const int error = errno;
        ::unlink(QFile::encodeName(made).constData());
        if (linked != 0 && error != EEXIST) {
            errno = error;
            throw systemError(QStringLiteral("주민등록번호 암호화 키를 저장하지 못했습니다."), path);
        }
    }
    // Reads the file even after making a key, since the one that won may not be fresh.
    return readKey(path);
}

void ResidentKey::replace(const QByteArray& key) {
    if (key.size() != Size)
        throw StoreError(QStringLiteral("주민등록번호 암호화 키의 길이가 맞지 않습니다."));
    const QString path = filePath();
    const QString made = writeNewFile(key);
    // The former key stays reachable as ".old". link() refuses an existing name, so an older
    // ".old" is removed first, and only one former key is kept.
    if (QFile::exists(path)) {
        const QString old = path + QStringLiteral(".old");
        QFile::remove(old);
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(old).constData());
    }
    // rename() swaps the name in one step: a reader finds either the old key or the new one, never
    // a missing or partial file.
    if (::rename(QFile::encodeName(made).constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(made).constData());
        errno = error;
        throw systemError(QStringLiteral("주민등록번호 암호화 키를 저장하지 못했습니다."), path);
    }
    setRecoveryShown(); // whoever typed it has it
}

QString ResidentKey::recoveryText(const QByteArray& key) {
    const QByteArray bytes = key + checkOf(key);
    QString text;
    quint32 buffer = 0;
    int bits = 0;
    for (char byte : bytes) {
        // Old bits may fall off the top of buffer: at most 4 are left waiting, so no more than 12
        // count at a time. A first byte of 0xFF gives 31, "Z", and leaves three bits for the next
        // character.
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            text += QLatin1Char(Alphabet[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    // 272 bits fill 54 characters and leave two bits, which are padded with three zeros to make
    // the 55th; the groups below then number eleven.
    if (bits > 0)
        text += QLatin1Char(Alphabet[(buffer << (5 - bits)) & 31]);
    QStringList groups;
    for (int i = 0; i < text.size(); i += GroupSize)
        groups << text.mid(i, GroupSize);
    return groups.join(QLatin1Char('-'));
}

// Case, blanks and hyphens do not matter, and the letters missing from the alphabet are read as
// the digits they resemble. Anything else wrong gives nullopt, not an exception.
std::optional<QByteArray> ResidentKey::fromRecoveryText(const QString& typed) {
    QString text;
    for (QChar ch : typed.toUpper()) {
        if (ch.isSpace() || ch == QLatin1Char('-'))
            continue;
        if (ch == QLatin1Char('O'))
            ch = QLatin1Char('0');
        else if (ch == QLatin1Char('I') || ch == QLatin1Char('L'))
            ch = QLatin1Char('1');
        text += ch;
    }
    if (text.size() != TextLength)
        return std::nullopt;
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    for (QChar ch : text) {
        // strchr also finds the zero that ends the alphabet, so a null character has to be refused
        // separately. Characters beyond ASCII are ruled out before toLatin1 could turn them into
        // something else.
        const char* at = ch.unicode() < 128 ? std::strchr(Alphabet, ch.toLatin1()) : nullptr;
        if (!at || ch.unicode() == 0)
            return std::nullopt;
        buffer = (buffer << 5) | quint32(at - Alphabet);
        bits += 5;
        if (bits >= 8) {
            bytes += char((buffer >> (bits - 8)) & 0xff);
            bits -= 8;
        }
    }
    // 55 characters are 275 bits: 34 bytes and three left over, which recoveryText always writes
    // as zero. The mask is then 7, and a last character with any of these bits set is refused.
    if ((buffer & ((1u << bits) - 1)) != 0 || bytes.size() != Size + CheckBytes)
        return std::nullopt;
    const QByteArray key = bytes.left(Size);
    if (checkOf(key) != bytes.mid(Size))
        return std::nullopt;
    return key;
}

namespace {
QString shownMark() {
    return ResidentKey::filePath() + QStringLiteral(".shown");
}
} // namespace

bool ResidentKey::recoveryShown() {
    return QFile::exists(shownMark());
}

// Only the existence of the file counts. If it cannot be created nothing is thrown, and
// recoveryShown() goes on as before.
void ResidentKey::setRecoveryShown() {
    QFile mark(shownMark());
    if (mark.open(QIODevice::WriteOnly))
        mark.close();
}
