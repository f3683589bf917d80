/*
 * Applies the operator rules on the UserList table and keeps the session in step with them. The
 * methods work on the table's current row: login moves to the operator's row, and startSession,
 * finishFirstLogin and the access checks read whatever row is current. A login without a stored
 * password therefore takes two steps, login and then finishFirstLogin, with the row left in place
 * between them. Starting and ending a session also sets the change record's operator and whether
 * ResidentSeal may give whole values.
 */
#include "app/Operators.h"

#include "app/LoginState.h"
#include "app/PasswordHash.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/ChangeRecord.h"
#include "store/DataSet.h"
#include "store/ResidentSeal.h"
#include "store/Table.h"

Operators::Operators(TTable* userList) : m_table(userList) {}

QString Operators::initialPassword() {
    return IniFile::read(ProgramDir::filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("Login"),
                         QStringLiteral("InitialPassword"), QStringLiteral("0852"));
}

bool Operators::ensureMaster(QString* problem) {
    if (m_table->RecordCount() > 0)
        return false;
    // Hashed before Append, so a failure leaves no half-filled row behind.
    const QString hashed = PasswordHash::hash(initialPassword());
    if (hashed.isEmpty()) {
        if (problem)
            *problem = PasswordHash::HashFailed;
        return false;
    }
    m_table->Append();
    m_table->FieldByName(QStringLiteral("dName")).SetAsString(MasterName);
    m_table->FieldByName(QStringLiteral("Passwd")).SetAsString(hashed);
    m_table->FieldByName(QStringLiteral("Level")).SetAsString(LoginState::Unrestricted);
    m_table->Post();
    return true;
}

Operators::LoginResult Operators::login(const QString& name, const QString& password, QString* notice) {
    // A failed try is recorded under the name typed; the password typed never is.
    const auto refused = [&name](LoginResult result) {
        // Cleared so that the failed try is not recorded under an operator set earlier.
        ChangeRecord::setOperator(QString());
        ChangeRecord::write(
            QStringLiteral("로그인 실패"), QStringLiteral("UserList"), QString(), QString(),
            QStringLiteral("dName=") + name +
                (result == LoginResult::UnknownUser ? QStringLiteral(" (등록되지 않음)") : QString()));
        return result;
    };
    // Makes the found row current; each field read or written below, and in startSession, depends
    // on that.
    if (!m_table->Locate(QStringLiteral("dName"), {name}, LocateOption::CaseInsensitive))
        return refused(LoginResult::UnknownUser);
    const QString stored = m_table->FieldByName(QStringLiteral("Passwd")).AsString();
    // With no stored password, an empty entry leads to PasswordToSet, with no session and no
    // record written. Anything typed counts as a wrong password.
    if (stored.isEmpty())
        return password.isEmpty() ? LoginResult::PasswordToSet : refused(LoginResult::WrongPassword);
    if (!PasswordHash::verify(stored, password))
        return refused(LoginResult::WrongPassword);
    // Set before the rewrite below, so that the changed row is posted with this operator already
    // in place.
    ChangeRecord::setOperator(name);
    if (PasswordHash::isLegacy(stored)) {
        const QString hashed = PasswordHash::hash(password);
        if (hashed.isEmpty()) {
            // The old form still lets him in; the next login tries again.
            if (notice)
                *notice = PasswordHash::HashFailed;
        } else {
            m_table->Edit();
            m_table->FieldByName(QStringLiteral("Passwd")).SetAsString(hashed);
            m_table->Post();
        }
    }
    startSession(name);
    return LoginResult::Ok;
}

// Needs the operator's row to be current, since the level is read from it. The name is stored as
// the caller passes it, not as the row spells it.
void Operators::startSession(const QString& name) {
    // Recorded first: a login the record cannot keep lets nobody in.
    const QString level = m_table->FieldByName(QStringLiteral("Level")).AsString();
    ChangeRecord::setOperator(name);
    ChangeRecord::write(QStringLiteral("로그인"), QStringLiteral("UserList"), QString(), QString(),
                        QStringLiteral("Level=") + level);
    LoginState& state = LoginState::current();
    state.LoginName = name;
    state.LoginLevel = level;
    state.LoginOk = true;
    // Follows the level just stored: allowed for 제한없음, withheld for any other.
    ResidentSeal::allowWhole(!state.isRestricted());
}

void Operators::logOff() {
    LoginState& state = LoginState::current();
    // Clearing the operator at the end makes a second call stop here, so one session gets one
    // log-off entry.
    if (!state.LoginOk || ChangeRecord::operatorName().isEmpty())
        return;
    // Written before the operator is cleared, while the record still knows who is leaving.
    ChangeRecord::write(QStringLiteral("로그오프"));
    ChangeRecord::setOperator(QString());
    ResidentSeal::allowWhole(false);
}

// Relies on the row that login left current. While its password is still empty no session starts.
bool Operators::finishFirstLogin(const QString& name) {
    if (m_table->FieldByName(QStringLiteral("Passwd")).AsString().isEmpty())
        return false;
    startSession(name);
    return true;
}

Operators::EditAccess Operators::editAccess() const {
    const LoginState& state = LoginState::current();
    const QString name = m_table->FieldByName(QStringLiteral("dName")).AsString();
    // A restricted operator gets password and name on his own row and nothing on others. An
    // unrestricted one may change everything, except that the master's row allows just the
    // password.
    if (state.isRestricted())
        return name == state.LoginName ? EditAccess::PasswordAndName : EditAccess::Refused;
    return name == MasterName ? EditAccess::PasswordOnly : EditAccess::Everything;
}

QString Operators::deleteRefusal() const {
    // Tested before the rights, so even an unrestricted operator gets the master's own message.
    if (m_table->FieldByName(QStringLiteral("dName")).AsString() == MasterName)
        return MasterNotDeleted;
    return addRefusal();
}

QString Operators::addRefusal() {
    return LoginState::current().isRestricted() ? NoRight : QString();
}

// An empty result means accepted. The comparison comes first, so once the password is known to be
// empty, the confirmation is empty too.
QString Operators::applyPassword(const QString& password, const QString& confirmation) {
    if (password != confirmation)
        return PasswordMismatch;
    TField& stored = m_table->FieldByName(QStringLiteral("Passwd"));
    if (password.isEmpty())
        // A new operator always gets a password: an empty one would let anyone in under his name.
        return m_table->State() == DataSetState::Insert ? PasswordRequired : QString();
    const QString hashed = PasswordHash::hash(password);
    if (hashed.isEmpty())
        return PasswordHash::HashFailed;
    stored.SetAsString(hashed);
    return QString();
}
