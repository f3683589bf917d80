// The change record's screen and what goes into it from the session: logins, failed logins and log-offs
// through the login dialog; the master filters, checks, prints and exports; a restricted operator is
// refused.
#include "app/LoginState.h"
#include "app/PasswordHash.h"
#include "app/screens/FrmChangeLog.h"
#include "app/screens/FrmLogIn.h"
#include "app/screens/FrmMain.h"
#include "app/screens/MyMenu.h"
#include "forms/DateEdit.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "store/ChangeRecord.h"
#include "store/Dm.h"
#include "store/Table.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void addOperator(const QString& name, const QString& password, const QString& level) {
    TTable& users = *Dm->DbUserList;
    users.Append();
    users[QStringLiteral("dName")].SetAsString(name);
    users[QStringLiteral("Passwd")].SetAsString(PasswordHash::hash(password));
    users[QStringLiteral("Level")].SetAsString(level);
    users.Post();
}

// Logs in through the dialog as a person does; whether it let him in.
bool logIn(const QString& name, const QString& password) {
    TFrmLogIn form;
    if (!Typing::showActive(&form))
        return false;
    form.edtUser()->setEditText(name);
    Typing::clickInto(form.edtPasswd());
    Typing::keys(password);
    Typing::press(Qt::Key_Return);
    return form.result() == QDialog::Accepted;
}

// Every row as "operator|kind|after".
QStringList recorded() {
    QStringList rows;
    for (const ChangeRecord::Entry& e : ChangeRecord::rows({}))
        rows << e.operatorName + u'|' + e.kind + u'|' + e.after;
    return rows;
}

QStringList gridColumn(const QTableWidget* grid, int column) {
    QStringList values;
    for (int r = 0; r < grid->rowCount(); ++r)
        values << grid->item(r, column)->text();
    return values;
}

// Three days of work: the master logs in on the 1st, the clerk on the 2nd and deletes a booking.
void threeDays() {
    const auto at = [](int day, const char* who, const char* kind) {
        Clock::setNow(QDateTime(QDate(2024, 5, day), QTime(9, 0)));
        ChangeRecord::setOperator(QString::fromUtf8(who));
        ChangeRecord::write(QString::fromUtf8(kind), QStringLiteral("SangpumOut"), QStringLiteral("No=1"),
                            QStringLiteral("OutPay=20000"));
    };
    at(1, "마스터", "로그인");
    at(2, "직원", "로그인");
    at(2, "직원", "거래 삭제");
    at(3, "직원", "로그오프");
    Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
    ChangeRecord::setOperator(QString());
}

} // namespace

class TestFrmChangeLog : public QObject {
    Q_OBJECT
private slots:
    void loginsFailuresAndLogOffsAreRecorded() {
        ShopFixture shop;
        addOperator(QStringLiteral("마스터"), QStringLiteral("0852"), LoginState::Unrestricted);
        addOperator(QStringLiteral("직원"), QStringLiteral("1234"), LoginState::Restricted);
        const int before = recorded().size(); // the two operators added
        QVERIFY(!logIn(QStringLiteral("직원"), QStringLiteral("9999")));
        QVERIFY(!logIn(QStringLiteral("손님"), QStringLiteral("1234")));
        QVERIFY(logIn(QStringLiteral("직원"), QStringLiteral("1234")));
        // The menu's log-off: the clerk's session ends, the master's begins.
        TFrmMain main;
        shop.onModal = [](QDialog& dialog) {
            auto* login = qobject_cast<TFrmLogIn*>(&dialog);
            if (!login || !Typing::showActive(login))
                return int(QDialog::Rejected);
            login->edtUser()->setEditText(QStringLiteral("마스터"));
            Typing::clickInto(login->edtPasswd());
            Typing::keys(QStringLiteral("0852"));
            Typing::press(Qt::Key_Return);
            return login->result();
        };
        TMyMenu(&main).LogOff();
        QCOMPARE(LoginState::current().LoginName, QStringLiteral("마스터"));
        QCOMPARE(
            recorded().mid(before),
            (QStringList{"|로그인 실패|dName=직원", "|로그인 실패|dName=손님 (등록되지 않음)",
                         "직원|로그인|Level=기능제한", "직원|로그오프|", "마스터|로그인|Level=제한없음"}));
        // The password typed goes nowhere near the record.
        for (const ChangeRecord::Entry& e : ChangeRecord::rows({}))
            QVERIFY(!(e.before + e.after).contains(QStringLiteral("9999")));
        QCOMPARE(ChangeRecord::firstMismatch(), 0);
        main.close();
    }

    void aRestrictedOperatorIsRefused() {
        ShopFixture shop;
        threeDays();
        LoginState::current() = {QStringLiteral("직원"), LoginState::Restricted, true};
        TFrmMain main;
        main.FormActivate();
        QVERIFY(!main.action(TMyMenu::Entry::ChangeLog)->isEnabled());
        TFrmChangeLog::Run(nullptr);
        QCOMPARE(shop.prompter->texts(), QStringList{TFrmChangeLog::MasterOnly});
        QCOMPARE(shop.opened, QStringList{});
        main.close();
    }

    void theMasterFiltersChecksAndExports() {
        ShopFixture shop;
        threeDays();
        LoginState::current() = {QStringLiteral("마스터"), LoginState::Unrestricted, true};
        TFrmMain main;
        main.FormActivate();
        QVERIFY(main.action(TMyMenu::Entry::ChangeLog)->isEnabled());

        TFrmChangeLog form;
        QVERIFY(Typing::showActive(&form));
        // This month so far, every operator and kind: all four rows.
        QCOMPARE(gridColumn(form.grdLog, 0), (QStringList{"1", "2", "3", "4"}));
        // The 2nd only, the clerk, deletions.
        Typing::clickInto(form.edtFrom);
        Typing::keys(QStringLiteral("20240502"));
        Typing::press(Qt::Key_Tab);
        QCOMPARE(Typing::focused(), form.edtTo);
        Typing::keys(QStringLiteral("20240502"));
        Typing::press(Qt::Key_Tab);
        QCOMPARE(Typing::focused(), form.cbOperator);
        Typing::press(Qt::Key_Down); // 모든 작업자, 마스터, 직원
        Typing::press(Qt::Key_Down);
        QCOMPARE(form.cbOperator->currentText(), QStringLiteral("직원"));
        QVERIFY(Typing::click(form.btnSearch));
        QCOMPARE(gridColumn(form.grdLog, 0), (QStringList{"2", "3"}));
        QCOMPARE(gridColumn(form.grdLog, 4), (QStringList{"로그인", "거래 삭제"}));

        QVERIFY(Typing::click(form.btnVerify));
        QCOMPARE(shop.prompter->lastText(), TFrmChangeLog::ChainIntact.arg(4));

        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.csv"));
        shop.prompter->file(path);
        QVERIFY(Typing::click(form.btnExport));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = CodePage::fromCp949(file.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4); // headings, two rows, the end of the last line
        QCOMPARE(lines.at(0), QStringLiteral("번호,시각,작업자,컴퓨터,구분,테이블,키,이전 값,새 값"));
        QVERIFY2(lines.at(2).startsWith(QStringLiteral("3,2024-05-02 09:00:00,직원,")),
                 qPrintable(lines.at(2)));
        QVERIFY2(lines.at(2).endsWith(QStringLiteral(",거래 삭제,SangpumOut,No=1,OutPay=20000,")),
                 qPrintable(lines.at(2)));

        QVERIFY(Typing::click(form.btnPrint));
        QVERIFY(shop.opened.contains(QStringLiteral("QPrintPreviewDialog")));

        // Someone lowers an amount in the stored record: "검증" names the row.
        ShopFixture::sql(QStringLiteral("UPDATE ChangeLog SET Before = 'OutPay=2000' WHERE No = 3"));
        QVERIFY(Typing::click(form.btnVerify));
        QCOMPARE(shop.prompter->lastText(), TFrmChangeLog::ChainBroken.arg(3));
        form.reject();
        main.close();
    }

    // The last rows removed leave no broken link: "검증" tells it from the end this counter kept.
    void aRemovedTailIsNamedByTheCheck() {
        ShopFixture shop;
        threeDays();
        LoginState::current() = {QStringLiteral("마스터"), LoginState::Unrestricted, true};
        TFrmChangeLog form;
        QVERIFY(Typing::showActive(&form));
        ShopFixture::sql(QStringLiteral("DELETE FROM ChangeLog WHERE No >= 3"));
        QVERIFY(Typing::click(form.btnVerify));
        QCOMPARE(shop.prompter->lastText(),
                 QStringLiteral(
                     "변경 기록의 끝이 지워졌습니다: 이 컴퓨터가 마지막으로 본 기록은 4건(마지막 4번)이나 "
                     "지금은 2건입니다."));
        form.reject();
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestFrmChangeLog)
#include "tst_FrmChangeLog.moc"
