#pragma once
#include <QByteArray>
#include <QString>

// Texts are stored as UTF-8 but measured, cut and sent to devices as CP949 bytes, the shop's code page.
// A character CP949 cannot hold counts as one byte and is written as "?". Text is measured, cut and
// converted in its composed form (NFC): Hangul pasted from some systems comes decomposed into letters
// (NFD), which CP949 cannot hold and which a cut would split inside a syllable.
class CodePage {
public:
    static QByteArray toCp949(const QString& text);
    // The same bytes; *replaced counts the characters written as "?".
    static QByteArray toCp949(const QString& text, int* replaced);
    static QString fromCp949(const QByteArray& bytes);
    // Bytes of the text in another iconv character set (e.g. "JOHAB"); unmappable characters become "?".
    static QByteArray encode(const QString& text, const char* charset);
    static QString decode(const QByteArray& bytes, const char* charset);

    // The text in composed form (NFC); ASCII text as it is.
    static QString composed(const QString& text);

    static int byteLength(const QString& text);
    // The longest start of the composed text that fits in maxBytes CP949 bytes; a double-byte character
    // is never split.
    static QString cut(const QString& text, int maxBytes);
    // CP949 length of one character (code point).
    static int charBytes(char32_t codePoint);

    // Whether CP949 holds the character (an emoji, many symbols and rare Hanja it does not).
    static bool holds(char32_t codePoint);
    // The characters of the text CP949 cannot hold, each once, in order; empty when it holds them all.
    static QString unheld(const QString& text);
    // The message refusing such characters where they are typed, naming each ("😀"(U+1F600)).
    static QString refusal(const QString& characters);
};
