/*
 * Turns the terminal's result codes and error letters into texts for display. Both look-ups answer
 * unknown values too, by showing the value itself behind the usual prefix, so a caller needs no
 * check beforehand.
 */
#include "devices/TerminalTexts.h"

#include <QHash>

QString TerminalTexts::result(int code) {
    static const QHash<int, QString> texts = {
        {0, QStringLiteral("-> OK!!")},
        {-1, QStringLiteral("-> FAILED!!")},
        {65, QStringLiteral("-> NOT INITIALIZE")},
        {66, QStringLiteral("-> CUSTOMER ID RANGE( 7 or 9 )")},
        {67, QStringLiteral("-> DOWNLOADID RANGE( 1 ~ 999 )")},
        {68, QStringLiteral("-> BUZZER RANGE( 1 ~ 9 )")},
        {69, QStringLiteral("-> SUM RANGE( 0 ~ 99999999 )")},
        {70, QStringLiteral("-> READ DATA SIZE")},
        {71, QStringLiteral("-> UNKNOWN CARDTYPE")},
        {72, QStringLiteral("-> RESERVED FOR USE CARDTYPE( MARK CARD )")},
        {73, QStringLiteral("-> NO USE COMMAND")},
        {74, QStringLiteral("-> PRINT LINE NO ERROR")},
        {75, QStringLiteral("-> PORT RANGE( 1 ~ )")},
    };
    const auto it = texts.constFind(code);
    // A code without a text is shown as the character with that number: 80 gives "-> P".
    return it != texts.constEnd() ? *it : QStringLiteral("-> ") + QChar(code);
}

namespace {
// One table serves both error() and knownError(), so a letter added here is known to both. It is
// built on first use and returned by reference, which lets callers compare iterators from separate
// calls.
const QHash<char, QString>& errors() {
    // Case matters: 'F' is a length error, 'f' a temperature error.
    static const QHash<char, QString> texts = {
        {'F', QStringLiteral("ERROR: 데이터 길이 오류")},
        {'G', QStringLiteral("ERROR: 알수없는 카드종류")},
        {'a', QStringLiteral("ERROR: 카드 데이터 체크섬 오류")},
        {'b', QStringLiteral("ERROR: 프린트 오류")},
        {'c', QStringLiteral("ERROR: 다운로드 데이터 저장 오류")},
        {'d', QStringLiteral("ERROR: 카드 걸림")},
        {'e', QStringLiteral("ERROR: RTC 시간손상")},
        {'f', QStringLiteral("ERROR: WRONG TEMPERATURE[이상 기온]")},
        {'g', QStringLiteral("ERROR: 카드 데이터 오류, 데이터 없음")},
        {'h', QStringLiteral("ERROR: 카드의 사용자 코드 틀림")},
        {'i', QStringLiteral("ERROR: 통신명령어 오류(알수 없는 명령)")},
        {'j', QStringLiteral("ERROR: 자기 데이타 기록 오류")},
        {'k', QStringLiteral("ERROR: 발행 오류")},
        {'l', QStringLiteral("ERROR: 프린트라인 오류")},
        {'m', QStringLiteral("ERROR: 카드없음")},
        {'q', QStringLiteral("ERROR: 마크번호 오류(97 초과)")},
        {'v', QStringLiteral("ERROR: 비밀번호 틀림")},
    };
    return texts;
}
} // namespace

QString TerminalTexts::error(char letter) {
    const auto it = errors().constFind(letter);
    // An unlisted letter such as 'z' gives "ERROR: z"; use knownError() to tell it from a listed
    // one.
    return it != errors().constEnd() ? *it : QStringLiteral("ERROR: ") + QLatin1Char(letter);
}

bool TerminalTexts::knownError(char letter) {
    return errors().contains(letter);
}
