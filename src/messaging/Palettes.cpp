/*
 * Holds the cell texts of two palettes as string tables. Each table is built from UTF-8 literals
 * by rows() on the first call of its method and then kept until the program ends, so the returned
 * references stay valid and later calls convert nothing.
 */
#include "messaging/Palettes.h"

namespace {
// Row lengths are taken as written and not checked: a cell left out makes its row shorter and
// moves the cells after it.
QList<QStringList> rows(std::initializer_list<std::initializer_list<const char*>> table) {
    QList<QStringList> out;
    for (const auto& row : table) {
        QStringList cells;
        for (const char* cell : row)
            cells << QString::fromUtf8(cell);
        out << cells;
    }
    return out;
}
} // namespace

const QList<QStringList>& Palettes::emoticons() {
    static const QList<QStringList> table = rows({
        {"*^^*", "♡.♡", "@_@", "☞_☜", "ㅠ.ㅠ"},
        {"↖(^-^)↗", "*♥o♥*", "Θ_Θ", "(( > < ))", "q.p"},
        {"(*^ㅡ^*)", "(⌒.^)^ε^)", "~o~", "⊙.⊙", "T.T"},
        {"^____^", "^_~♥", "(g_g)", "(o).(o)", "`_`"},
        {"(*^▽^*)", "(^*^)kiss", "(-.-)Zz", "★.★", "(!_!)"},
        {"@[_]~~", "＼(`0`ㆀ)", "@_O", "┏(` `)┛", "@)-)-"},
    });
    return table;
}

const QList<QStringList>& Palettes::symbols() {
    static const QList<QStringList> table = rows({
        {"『", "』", "※", "☆", "★", "→", "←"},
        {"↑", "↓", "↔", "◁", "◀", "▷", "▶"},
        {"♡", "♥", "♧", "◈", "▣", "↗", "↙"},
        {"↖", "↘", "♨", "☏", "☎", "☜", "☞"},
    });
    return table;
}
