#pragma once
#include <QString>

// The texts of the gateway's call statuses and service result codes, and what a refused batch means.
class GatewayCodes {
public:
    // Status of a gateway call ("FUNCTION CALL : ...").
    static QString callStatusText(int status);
    // Result code of the login and of the result reports ("XROSHOT RESULT : ...").
    static QString resultText(int code);

    enum class Refusal {
        Retry,       // the service did not take the batch and a later try may succeed
        Refused,     // the service did not take the batch and trying again cannot help
        Unconfirmed, // the service may have taken it: sending it again could deliver it twice
    };
    static Refusal refusal(int status);
};
