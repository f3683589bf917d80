// Writes src/maintenance/LunarTable.cpp: the lunar years 1900 to 2100 computed from the astronomy.
//     build/tools/make_lunar_table > src/maintenance/LunarTable.cpp
// Takes half a minute.
#include "maintenance/LunarTable.h"
#include "maintenance/LunarYears.h"

#include <cstdio>

int main() {
    const std::vector<LunarYears::Month> months =
        LunarYears::Compute(LunarTable::FirstYear, LunarTable::LastYear);
    std::printf(
        "// Written by tools/make_lunar_table from the astronomy of LunarAstronomy; do not edit by hand.\n"
        "#include \"LunarTable.h\"\n\nnamespace LunarTable {\n\n"
        "const std::array<unsigned, LastYear - FirstYear + 1> Years{\n");
    for (int year = LunarTable::FirstYear; year <= LunarTable::LastYear; ++year)
        std::printf("    0x%06x, // %d\n", LunarYears::Pack(LunarYears::FromMonths(year, months)), year);
    std::printf("};\n\n} // namespace LunarTable\n");
}
