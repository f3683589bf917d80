#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// Where the customers' resident registration numbers are kept: Gomast.Juno holds the masked text that every
// screen, export, print and dump shows; JunoSeal the number sealed with this computer's key (ResidentKey);
// JunoHash its keyed hash, to find a customer by the number. A whole number never reaches the database:
// every row is sealed on its way in (a post, a Paradox import, a dump loaded), and a shop whose older rows
// hold whole numbers has them sealed at start and in a restored copy.
class ResidentSeal {
public:
    static constexpr const char* Table = "Gomast";
    static constexpr const char* NumberColumn = "Juno";
    static constexpr const char* SealColumn = "JunoSeal";
    static constexpr const char* HashColumn = "JunoHash";

    // Whether the column is one of the sealed number's own, which no screen, export or print shows.
    static bool isSealColumn(const QString& column);

    // A Gomast row about to be written, its values in the order of columns: a whole number in Juno is
    // sealed (Juno becomes its mask), an empty Juno empties the seal and hash, a masked one stays. The seal
    // columns are added to columns (and to every row) when missing: rows of an older layout. Nothing for
    // columns without Juno.
    static void sealRow(const QStringList& columns, QVariantList& values);
    static void sealRows(QStringList& columns, QList<QVariantList>& rows);

    // Seals the whole numbers stored in Gomast (rows an older program wrote) on the program's connection,
    // in one transaction; how many. On SQLite the old values are overwritten on the disk too.
    static int sealStoredRows();
    // The same on another SQLite connection (a copy about to be restored).
    static int sealStoredRows(QSqlDatabase db);

    // Why a counter of a server refuses to seal a number with a key other than the shop's.
    static QString otherCountersKey();

    // Drops every sealed number and its search hash, keeping the masks (birth date and sex): the way on
    // for a shop whose key is lost for good. Recorded in the change record; how many went.
    static int forgetSealed();

    // One sealed number of the shop, to try a key on; empty when no number is sealed.
    static QString storedSample();
    static QString storedSample(QSqlDatabase db);
    static QString storedSampleInFile(const QString& sqliteFile);

    // Whether the operator at work may see whole numbers: the login sets it for the master ("제한없음")
    // alone, the log-off clears it.
    static void allowWhole(bool allowed);
    static bool wholeAllowed();
    static QString wholeRefused();

    // The whole number of the customer with this row number, opened with the key; each showing goes
    // into the change record ("주민번호 보기", what it was for in After). Nothing when the customer has
    // none or it cannot be opened; StoreError (wholeRefused()) for an operator not allowed.
    static std::optional<QString> whole(qint64 customerNo, const QString& purpose);
    // The customer numbers whose resident number is this one (typed with or without hyphen), by the hash.
    static QStringList customersWithNumber(const QString& number);
    // The keyed hash a number is found by (this computer's key).
    static QString hashOf(const QString& number);
    // Whether the text is typed as a resident number would be: 13 digits, a hyphen after the sixth allowed.
    static bool looksLikeNumber(const QString& text);
};
