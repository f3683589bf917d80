#pragma once
#include <QString>

// Brings a postal code table in Paradox form (the file the shop's server hands out) into the Zipcode
// table: every row read first, then the old rows replaced in one transaction, so a damaged file changes
// nothing. The file goes through the checked Paradox reader; a file without rows, with fewer rows than
// its header promises or with a row without a postal code is refused and the directory stays as it was.
// Texts longer than their field are cut at a character boundary as every post cuts them.
class ZipcodeImport {
public:
    // The number of rows now in the directory; -1 with the reason in error when the file cannot be read.
    // StoreError when the database refuses the rows (nothing is changed then).
    static int run(const QString& paradoxFile, QString* error);
};
