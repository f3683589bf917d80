#include "messaging/GatewayCodes.h"

#include <QHash>

QString GatewayCodes::callStatusText(int status) {
    static const QHash<int, const char*> texts = {
        {1, "성공"},
        {2, "Xroshot에 인증 실패"},
        {3, "크로샷 데이타 전송 에러"},
        {4, "아직 지원되지 않는 함수"},
        {5, "Xroshot 접속 에러"},
        {6, "Xroshot 응답 없음"},
        {7, "FTP/HTTP 전송 에러"},
        {8, "착신자수 초과"},
        {9, "첨부파일 갯수 초과"},
        {16, "첨부파일 없음"},
        {153, "기타 에러"},
    };
    // A status without an entry, such as 10, gives the unknown-error text without its number.
    return QStringLiteral("FUNCTION CALL : ") + QString::fromUtf8(texts.value(status, "알수 없는 에러"));
}

// These numbers are independent of the call statuses: 2 is a failed authentication there but a
// non-subscriber here, so a code must go to the function for its own kind.
QString GatewayCodes::resultText(int code) {
    static const QHash<int, const char*> texts = {
        {0, "성공"},
        {1, "잘못된 메시지 종류"},
        {2, "크로샷 미가입자"},
        {3, "데이타 길이 오류"},
        {4, "첨부파일 없음, FTP 실패"},
        {5, "메시지 큐 FULL"},
        {6, "데이타 오류 혹은 일반적인 실패"},
        {7, "크로샷 머니 부족"},
        {8, "크로샷 프로 가입자가 아님"},
        {16, "등록안된 ID(BIND)"},
        {17, "잘못된 비밀번호(BIND)"},
        {18, "TTS 변환 실패"},
        {19, "TTF 변환 실패"},
        {20, "이미 등록되어 있는 가입자"},
    };
    return QStringLiteral("XROSHOT RESULT : ") + QString::fromUtf8(texts.value(code, "알수 없는 에러"));
}

// Status 1, success, also ends in the default branch, so the answer has meaning only for a batch
// that was not accepted.
GatewayCodes::Refusal GatewayCodes::refusal(int status) {
    switch (status) {
    case 2: // authentication
    case 3: // data transfer
    case 5: // connection
    case 7: // FTP/HTTP transfer
        return Refusal::Retry;
    case 4:
    case 8:
    case 9:
    case 16:
        return Refusal::Refused;
    default: // 6 (no answer), 153 (other) and anything unknown: the batch may be on its way
        return Refusal::Unconfirmed;
    }
}
