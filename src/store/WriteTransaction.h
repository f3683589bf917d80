#pragma once

// A write transaction of its own for a write and what goes with it (its change record row), when no
// transaction is open yet; inside one it joins it and does nothing. Left without commit(), its own
// transaction is rolled back.
class WriteTransaction {
public:
    // needed false: does nothing, for a write that has nothing going with it.
    explicit WriteTransaction(bool needed = true);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit();

private:
    bool m_own;
    bool m_done = false;
};
