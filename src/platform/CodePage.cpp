#include "platform/CodePage.h"

#include <QStringList>

#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {
// iconv descriptor owned for one conversion.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (ok())
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Opening a descriptor costs far more than converting a short text, and imports convert millions of
// them: each thread keeps the descriptors it opened, one per direction, reset before every use.
const IconvHandle& descriptor(const char* to, const char* from) {
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<IconvHandle>> open;
    std::unique_ptr<IconvHandle>& slot = open[{to, from}];
    if (!slot)
        slot = std::make_unique<IconvHandle>(to, from);
    if (slot->ok())
        iconv(slot->get(), nullptr, nullptr, nullptr, nullptr);
    return *slot;
}

// Converts, replacing every input sequence that cannot be converted with one "?" and going on; counts
// the replacements in *replaced when given.
QByteArray convert(const QByteArray& input, const char* to, const char* from, int invalidStep,
                   int* replaced = nullptr) {
    const IconvHandle& cd = descriptor(to, from);
    if (!cd.ok())
        return QByteArray();
    QByteArray out;
    out.reserve(input.size() * 2 + 8);
    QByteArray in = input;
    char* inPtr = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char buffer[512];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<int>(outPtr - buffer));
        if (rc == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: skip one input character and mark it.
            size_t step = 1;
            if (invalidStep == 0) { // UTF-8 input: skip a whole character
                const unsigned char lead = static_cast<unsigned char>(*inPtr);
                step = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            } else {
                step = (static_cast<unsigned char>(*inPtr) >= 0x81 && inLeft >= 2) ? 2 : 1;
            }
            step = std::min(step, inLeft);
            inPtr += step;
            inLeft -= step;
            out.append('?');
            if (replaced)
                ++*replaced;
            iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}
} // namespace

QByteArray CodePage::encode(const QString& text, const char* charset) {
    return convert(text.toUtf8(), charset, "UTF-8", 0);
}

QString CodePage::decode(const QByteArray& bytes, const char* charset) {
    return QString::fromUtf8(convert(bytes, "UTF-8", charset, 1));
}

QString CodePage::composed(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return text.normalized(QString::NormalizationForm_C);
    return text;
}

QByteArray CodePage::toCp949(const QString& text) {
    return encode(composed(text), "CP949");
}

QByteArray CodePage::toCp949(const QString& text, int* replaced) {
    if (replaced)
        *replaced = 0;
    return convert(text.toUtf8(), "CP949", "UTF-8", 0, replaced);
}

bool CodePage::holds(char32_t codePoint) {
    if (codePoint < 0x80)
        return true;
    int replaced = 0;
    toCp949(QString::fromUcs4(&codePoint, 1), &replaced);
    return replaced == 0;
}

QString CodePage::unheld(const QString& text) {
    int replaced = 0;
    if (isAscii(text) || (toCp949(text, &replaced), replaced == 0))
        return QString();
    QString found;
    for (const char32_t cp : text.toUcs4()) {
        const QString character = QString::fromUcs4(&cp, 1);
        if (!holds(cp) && !found.contains(character))
            found += character;
    }
    return found;
}

QString CodePage::refusal(const QString& characters) {
    QStringList named;
    for (const char32_t cp : characters.toUcs4())
        named << QStringLiteral("\"%1\"(U+%2)")
                     .arg(QString::fromUcs4(&cp, 1),
                          QString::number(uint(cp), 16).toUpper().rightJustified(4, u'0'));
    return QStringLiteral("%1 문자는 한글 코드(CP949)에 없어 입력할 수 없습니다.")
        .arg(named.join(QStringLiteral(", ")));
}

QString CodePage::fromCp949(const QByteArray& bytes) {
    // CP949 keeps ASCII as it is: numbers, codes and dates need no conversion.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return decode(bytes, "CP949");
    return QString::fromLatin1(bytes);
}

int CodePage::charBytes(char32_t codePoint) {
    if (codePoint < 0x80)
        return 1;
    return static_cast<int>(toCp949(QString::fromUcs4(&codePoint, 1)).size());
}

int CodePage::byteLength(const QString& text) {
    return isAscii(text) ? static_cast<int>(text.size()) : static_cast<int>(toCp949(text).size());
}

QString CodePage::cut(const QString& original, int maxBytes) {
    if (maxBytes <= 0)
        return QString();
    // Counted and cut as composed syllables: a decomposed one would be cut between its letters.
    const QString text = composed(original);
    if (text.size() <= maxBytes / 2 || byteLength(text) <= maxBytes)
        return text;
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        char32_t cp = text.at(end).unicode();
        qsizetype units = 1;
        if (text.at(end).isHighSurrogate() && end + 1 < text.size()) {
            cp = QChar::surrogateToUcs4(text.at(end), text.at(end + 1));
            units = 2;
        }
        const int bytes = charBytes(cp);
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        end += units;
    }
    return text.left(end);
}
