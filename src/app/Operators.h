#pragma once
#include <QString>

class TTable;

// The rules of the operator table (UserList): the master operator, login, and who may change what.
// The screens show the texts these rules return; nothing here shows a window.
class Operators {
public:
    static inline const QString MasterName = QStringLiteral("마스터");
    static inline const QString NoRight =
        QStringLiteral("사용할 권한이 없습니다.\r\r기능제한이 없는 관리자만 허용되는 기능입니다.");
    static inline const QString OwnRowOnly =
        QStringLiteral("사용할 권한이 없습니다.\r\r본인의 정보만 수정이 가능합니다.");
    static inline const QString MasterNotDeleted = QStringLiteral("마스터 관리자는  삭제 할 수 없습니다.");
    static inline const QString PasswordMismatch = QStringLiteral("비밀번호가  일치 하지 않습니다.");
    static inline const QString PasswordRequired =
        QStringLiteral("새 사용자의 비밀번호를 입력하세요.\r\r비밀번호 없이 사용자를 등록할 수 없습니다.");
    static inline const QString UnknownUser = QStringLiteral("등록되지 않은 사용자.");
    static inline const QString WrongPassword = QStringLiteral("비밀번호가 틀립니다.");
    static inline const QString PasswordToSet =
        QStringLiteral("비밀번호가 없는 사용자입니다.\r\r처음 로그인할 때 비밀번호를 정해야 합니다.");
    static inline const QString PasswordNotSet = QStringLiteral("비밀번호를 정해야 합니다.");

    explicit Operators(TTable* userList);

    // The master operator's first password: [Login] InitialPassword of Nuvik.ini, "0852" when missing.
    static QString initialPassword();

    // Adds the master operator when the table has no row; true when it did. When its password cannot be
    // hashed no row is added and *problem says why.
    bool ensureMaster(QString* problem = nullptr);

    enum class LoginResult { Ok, UnknownUser, WrongPassword, PasswordToSet };
    // Finds the first operator of that name (letter case ignored) and checks the password; on success a
    // legacy password is rewritten as a hash and the login state is set (the name as typed). A legacy row
    // whose new hash fails stays as it was, and *notice says so. A row that came from an older version
    // without a password is matched by an empty one, but only lets him in once he has set a password:
    // PasswordToSet leaves that row current and the login state unchanged.
    LoginResult login(const QString& name, const QString& password, QString* notice = nullptr);
    // After a PasswordToSet login: true, with the login state set, when the current row now holds a
    // password.
    bool finishFirstLogin(const QString& name);

    // What the operator list allows the logged-in operator to do with the current row.
    enum class EditAccess { Refused, PasswordAndName, PasswordOnly, Everything };
    EditAccess editAccess() const;
    // Empty when the current row may be deleted, else the message that refuses it.
    QString deleteRefusal() const;
    // Empty when the logged-in operator may add operators, else the refusal.
    static QString addRefusal();

    // Operator dialog "확인": sets the password of the row being edited (both boxes equal and not empty),
    // keeps it (both empty, existing operator), or returns the refusal (also when the password cannot be
    // hashed; the row is then unchanged). Does not post.
    QString applyPassword(const QString& password, const QString& confirmation);

private:
    TTable* m_table;
};
