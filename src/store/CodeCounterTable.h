#pragma once
#include <QString>

// The small table of the highest codes ever handed out (see stock/CodeCounter), made by the program beside
// the catalogue's tables; the store knows it so that dumps and copies of the database carry it too.
class CodeCounterTable {
public:
    static constexpr const char* Name = "CodeCounter";
    // Creates it when missing, in SQL every engine speaks.
    static void ensure();
    // The statement ensure() runs.
    static QString createSql();
};
