// A stand-in for the messaging service's client library: the same five functions, answers that a test
// (or a shop trying the message window without an account) can script, a record of every call with its
// arguments as bytes, and result reports sent from a thread of its own, as the real library does.
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
using ResultCallback = int (*)(int, int, int, int, int, int, int, int);

struct Reply {
    int status;
    int resultCode;
};

struct Account {
    std::string number = "X0000001";
    std::string second;
    std::string sender = "NUVIK";
    std::string mobile = "01000000000";
    int state = 2;
    int method = 23;
    int balance = 10000;
};

struct State {
    std::mutex lock;
    std::map<std::string, std::deque<Reply>> script;
    std::vector<std::vector<std::string>> calls;
    Account account;
    ResultCallback callback = nullptr;
    bool autoReport = true;
    int sequence = 0;
};

State& state() {
    static State s;
    return s;
}

std::string text(const char* value) {
    return value ? std::string(value) : std::string("(null)");
}

std::string number(int value) {
    return std::to_string(value);
}

void record(std::vector<std::string> call) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().calls.push_back(std::move(call));
}

// The next scripted reply of a function, or the default: success.
Reply next(const char* function) {
    std::lock_guard<std::mutex> guard(state().lock);
    auto& queue = state().script[function];
    if (queue.empty())
        return {1, 0};
    const Reply reply = queue.front();
    queue.pop_front();
    return reply;
}

void copyOut(char* buffer, const std::string& value) {
    if (!buffer)
        return;
    std::strncpy(buffer, value.c_str(), 31);
    buffer[31] = '\0';
}

// Calls the result callback from a new thread and waits for it, as a report of the service would come.
void report(int resultCode, int sequence, int charge) {
    ResultCallback callback;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        callback = state().callback;
    }
    if (!callback)
        return;
    std::thread([=] { callback(0, 0, 0, resultCode, sequence, 0, charge, 0); }).join();
}
} // namespace

EXPORT int fn_x_bind(int a1, const char* userId, const char* password, const char* domain, int a5,
                     ResultCallback callback, int a7, int a8, int* resultCode) {
    record({"fn_x_bind", number(a1), text(userId), text(password), text(domain), number(a5),
            callback ? "callback" : "null", number(a7), number(a8)});
    const Reply reply = next("fn_x_bind");
    if (resultCode)
        *resultCode = reply.resultCode;
    if (reply.status == 1) {
        std::lock_guard<std::mutex> guard(state().lock);
        state().callback = callback;
    }
    return reply.status;
}

EXPORT int fn_x_user_info(const char* userId, const char* domain, const char* serviceNumber,
                          const char* clientAddress, char* account, char* second, char* sender, char* mobile,
                          int* resultCode) {
    record({"fn_x_user_info", text(userId), text(domain), text(serviceNumber), text(clientAddress)});
    const Reply reply = next("fn_x_user_info");
    if (resultCode)
        *resultCode = reply.resultCode;
    std::lock_guard<std::mutex> guard(state().lock);
    const Account& a = state().account;
    copyOut(account, a.number);
    copyOut(second, a.second);
    copyOut(sender, a.sender);
    copyOut(mobile, a.mobile);
    return reply.status;
}

EXPORT int fn_x_money_status(const char* userId, const char* domain, const char* account,
                             const char* clientAddress, int* v1, int* v2, int* v3, int* v4, int* v5, int* v6,
                             int* v7, int* v8, int* v9, int* v10, int* v11, int* resultCode) {
    record({"fn_x_money_status", text(userId), text(domain), text(account), text(clientAddress)});
    const Reply reply = next("fn_x_money_status");
    if (resultCode)
        *resultCode = reply.resultCode;
    std::lock_guard<std::mutex> guard(state().lock);
    const Account& a = state().account;
    int* values[] = {v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11};
    const int filled[] = {a.state, a.method, 0, a.balance, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 11; ++i)
        if (values[i])
            *values[i] = filled[i];
    return reply.status;
}

EXPORT int fn_x_submit_2(int kind, int a2, int a3, const char* userId, const char* domain,
                         const char* serviceNumber, const char* clientAddress, int batch, const char* subject,
                         const char* sendingTime, const char* replyNumber, int answers, int recipients,
                         const char* batchText, const char* smsText, const char* voiceText, int a17,
                         const char* a18) {
    record({"fn_x_submit_2", number(kind), number(a2), number(a3), text(userId), text(domain),
            text(serviceNumber), text(clientAddress), number(batch), text(subject), text(sendingTime),
            text(replyNumber), number(answers), number(recipients), text(batchText), text(smsText),
            text(voiceText), number(a17), text(a18)});
    const Reply reply = next("fn_x_submit_2");
    bool autoReport;
    int sequence;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        autoReport = state().autoReport && reply.status == 1;
        sequence = ++state().sequence;
    }
    if (autoReport)
        report(0, sequence, recipients * 20);
    return reply.status;
}

EXPORT int fn_x_unbind(const char* userId, const char* password) {
    record({"fn_x_unbind", text(userId), text(password)});
    {
        std::lock_guard<std::mutex> guard(state().lock);
        state().callback = nullptr;
    }
    return next("fn_x_unbind").status;
}

// ---- scripting, for tests ----

// Forgets the script and the record; the account and the automatic reports return to their defaults.
EXPORT void msggate_test_reset() {
    std::lock_guard<std::mutex> guard(state().lock);
    state().script.clear();
    state().calls.clear();
    state().account = Account();
    state().autoReport = true;
    state().sequence = 0;
}

// The status and result code of the next call of the function; queued in order.
EXPORT void msggate_test_script(const char* function, int status, int resultCode) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().script[function].push_back({status, resultCode});
}

// What fn_x_user_info and fn_x_money_status answer (texts as the bytes the library would write).
EXPORT void msggate_test_set_account(const char* number, const char* sender, const char* mobile,
                                     int accountState, int method, int balance) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().account = {number, "", sender, mobile, accountState, method, balance};
}

// Whether every accepted batch is followed by a result report (on by default).
EXPORT void msggate_test_set_auto_report(int on) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().autoReport = on != 0;
}

// Sends one result report from another thread now.
EXPORT void msggate_test_report(int resultCode, int sequence, int charge) {
    report(resultCode, sequence, charge);
}

EXPORT int msggate_test_call_count() {
    std::lock_guard<std::mutex> guard(state().lock);
    return int(state().calls.size());
}

// The call as bytes: the function's name and each argument (texts as passed, numbers in decimal), each
// followed by a zero byte. Returns the length needed; writes only when it fits in size.
EXPORT int msggate_test_call(int index, char* out, int size) {
    std::lock_guard<std::mutex> guard(state().lock);
    if (index < 0 || index >= int(state().calls.size()))
        return -1;
    std::string bytes;
    for (const std::string& part : state().calls[size_t(index)]) {
        bytes += part;
        bytes += '\0';
    }
    if (out && int(bytes.size()) <= size)
        std::memcpy(out, bytes.data(), bytes.size());
    return int(bytes.size());
}
