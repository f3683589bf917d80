/*
 * Runs one customer search per call and reports it as an outcome with a message. run() either
 * jumps straight to a customer by number, or takes a statement from listSql(), binds the text and
 * leaves the matches open in the data module's shared QrAnalyze. pick() then makes the customer of
 * that query's current row current, so it needs a run() that ended in Listed. The last search mode
 * is kept in an INI file.
 */
#include "customers/CustomerSearch.h"

#include "customers/CustomerFile.h"
#include "customers/CustomerNumbers.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/Dm.h"
#include "store/LikePattern.h"
#include "store/ResidentSeal.h"
#include "store/SqlDialect.h"
#include "store/StoreError.h"

namespace {
const QString IniSection = QStringLiteral("FindGo");
const QString IniKey = QStringLiteral("0");

QString iniPath() {
    return ProgramDir::filePath(QStringLiteral("Nuvik.ini"));
}

// Skips a field the query lacks, so one set of captions serves all list modes: Mobile selects no
// Tel1, and only PetName selects the pet fields.
void label(TQuery& q, const char* field, const QString& text) {
    if (TField* f = q.FindField(QLatin1String(field)))
        f->SetDisplayLabel(text);
}
} // namespace

TQuery& CustomerSearch::results() {
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open"));
    return *Dm->QrAnalyze;
}

CustomerSearch::Result CustomerSearch::run(int mode, const QString& boxText) {
    const QString s = boxText.trimmed();
    if (mode == Number) {
        // The untrimmed text is tested, so blanks go on and reach searchKey() as an empty text.
        if (boxText.isEmpty())
            return {};
        bool ok = false;
        const QString key = CustomerNumbers::searchKey(s, CustomerNumbers::width(), &ok);
        if (!ok)
            return {Outcome::NotFound, QStringLiteral("'%1'은(는) 올바른 숫자가 아닙니다.").arg(s)};
        if (CustomerFile::findNumber(key))
            return {Outcome::Found, QString()};
        return {Outcome::NotFound, QStringLiteral("해당고객이 없습니다.")};
    }
    if (boxText.isEmpty())
        return {mode == PetName ? Outcome::Close : Outcome::Nothing, QString()};

    const QString sql = listSql(mode);
    // Number has returned above, so an empty statement means a mode outside the enum; it ends as
    // Nothing.
    if (sql.isEmpty())
        return {};
    // The hash matches only a whole number, so a partial one is refused before the shared query is
    // touched.
    if (mode == ResidentNo && !ResidentSeal::looksLikeNumber(s))
        return {Outcome::NotFound, QStringLiteral("주민등록번호 13자리를 입력하세요.")};
    TQuery& q = results();
    // An earlier list may still be open in the shared query; it is closed before the statement
    // changes.
    q.Close();
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("s"))
        .SetAsString(mode == ResidentNo ? ResidentSeal::hashOf(s) : LikePattern::contains(s));
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        return {Outcome::NotFound, mode == PetName ? QStringLiteral("찾은 동물이 없습니다.")
                                                   : QStringLiteral("찾은 고객이 없습니다.")};
    }
    label(q, "Gono", QStringLiteral("고객번호"));
    label(q, "Name", QStringLiteral("고객성명"));
    label(q, "Tel1", QStringLiteral("자택번호"));
    label(q, "PetKinds", QStringLiteral("동물종류"));
    label(q, "PetName", QStringLiteral("동물이름"));
    label(q, "Handphone", QStringLiteral("이동전화"));
    return {Outcome::Listed, QString()};
}

QString CustomerSearch::listSql(int mode) {
    switch (mode) {
    case Name:
        return QStringLiteral(
            "SELECT Gono, Name, Tel1 FROM Gomast WHERE Name LIKE :s ESCAPE '\\' ORDER BY No");
    case PetName:
        // The owner is found through the customer number's index, compared as the detail lists compare.
        return QStringLiteral(
                   "SELECT G.Gono, G.Name, G.Tel1, P.PetKinds, P.PetName FROM Pet P JOIN Gomast G ON "
                   "%1 WHERE P.PetName LIKE :s ESCAPE '\\' ORDER BY P.No")
            .arg(SqlDialect::nocaseCompare(QStringLiteral("G.Gono"), QStringLiteral("="),
                                           QStringLiteral("P.Gono")));
    case Phone:
        return QStringLiteral(
            "SELECT Gono, Name, Tel1 FROM Gomast WHERE Tel13 LIKE :s ESCAPE '\\' ORDER BY No");
    case Mobile:
        return QStringLiteral(
            "SELECT Gono, Name, Handphone FROM Gomast WHERE Handphone LIKE :s ESCAPE '\\' ORDER BY No");
    case ResidentNo:
        return QStringLiteral("SELECT Gono, Name, Tel1 FROM Gomast WHERE JunoHash = :s ORDER BY No");
    default:
        return QString();
    }
}

bool CustomerSearch::pick() {
    TQuery& q = results();
    if (!q.Active() || q.IsEmpty())
        return false;
    // The number is copied out before Close() ends access to the row. The list is closed even when
    // the customer is not found.
    const QString gono = q.FieldByName(QStringLiteral("Gono")).AsString();
    const bool found = CustomerFile::findNumber(gono);
    q.Close();
    return found;
}

void CustomerSearch::closeResults() {
    if (Dm)
        Dm->QrAnalyze->Close();
}

int CustomerSearch::storedMode() {
    const int mode = IniFile(iniPath()).intValue(IniSection, IniKey, DefaultMode);
    // A value such as 6 or -1 lies outside Number (0) to ResidentNo (5) and gives DefaultMode.
    return (mode >= Number && mode <= ResidentNo) ? mode : DefaultMode;
}

void CustomerSearch::storeMode(int mode) {
    IniFile ini(iniPath());
    ini.setValue(IniSection, IniKey, mode);
    ini.saveOrTell();
}
