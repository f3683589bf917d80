#pragma once
#include <csignal>

// What every signal did when it was made, put back when it is destroyed. QTest::qExec of Qt 6.4 leaves its
// crash handler installed where the default was, and the next qExec takes that handler for the default it
// chains to: a crash or a TERM in the second run then prints its stack trace again and again and the
// program never ends. Keeping the dispositions around each run makes a crash end the program.
class SignalDispositions {
public:
    SignalDispositions() {
        for (int s = 1; s < NSIG; ++s)
            m_kept[s] = ::sigaction(s, nullptr, &m_actions[s]) == 0;
    }
    ~SignalDispositions() {
        for (int s = 1; s < NSIG; ++s)
            if (m_kept[s] && s != SIGKILL && s != SIGSTOP)
                ::sigaction(s, &m_actions[s], nullptr);
    }
    SignalDispositions(const SignalDispositions&) = delete;
    SignalDispositions& operator=(const SignalDispositions&) = delete;

private:
    struct sigaction m_actions[NSIG] {};
    bool m_kept[NSIG]{};
};
