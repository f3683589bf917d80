/*
 * Drives the cash book's screens with simulated keys and clicks, then compares the stored rows,
 * the totals on screen or the printed text with values written out in the test. Each test makes
 * its shop first, since the forms and the shared tables in Dm work on it. A dialog is handled by
 * shop.onModal, which must be set before the key or click that opens it; questions are answered
 * through shop.prompter, also set beforehand. Earlier entries come from addStored, and book()
 * reads the whole cash book back as text, balances included.
 */
#include "cashbook/CashBook.h"
#include "cashbook/CashBookReports.h"
#include "cashbook/screens/CashBookShop.h"
#include "cashbook/screens/FrmAccount.h"
#include "cashbook/screens/FrmAccountInPut.h"
#include "cashbook/screens/FrmAccountPrint.h"
#include "cashbook/screens/FrmGaejung.h"
#include "cashbook/screens/FrmGaejungInput.h"
#include "cashbook/screens/FrmRebuild.h"
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "forms/ReportOutput.h"
#include "platform/ReportPainter.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "store/Table.h"
#include "support/PdfProbe.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Book = CashBookShop;

using Typing::focused;
using Typing::press;

bool showActive(QWidget& window) {
    return Typing::showActive(&window);
}

// Korean text as key presses into whatever has the focus.
void type(const QString& text) {
    // A failing QVERIFY leaves only this helper: the test is marked as failed, but its caller runs
    // on.
    QVERIFY(focused() && Typing::showActiveWindowOf(focused()));
    typeText(focused(), text);
}

// One entry typed into the open dialog: account code, Enter, description, Enter, amount, then the key
// that stores it.
void typeEntry(const QString& code, const QString& text, const QString& amount, Qt::Key store) {
    // The focus must already be in the account code box, because the keys go to whatever has it.
    // The code may be typed short: "2" is booked as account 0002.
    QVERIFY(focused() && Typing::showActiveWindowOf(focused()));
    Typing::keys(code);
    press(Qt::Key_Return);
    type(text);
    press(Qt::Key_Return);
    Typing::keys(amount);
    press(store);
}

// Gives one line per entry: date, code, name, text, income, expense and balance, for example
// "2024-05-17|0002|사료 구입|사료|0|5000|15000". The casts drop decimals so that amounts compare as
// plain digits, and No keeps the entries of one day in a fixed order. A NULL in a joined column
// would make the whole line NULL.
QStringList book() {
    return ShopFixture::column(QStringLiteral(
        "SELECT GDate || '|' || GaejungCode || '|' || GaejungName || '|' || InOutText || '|' || "
        "CAST(Inpay AS INTEGER) || '|' || CAST(Outpay AS INTEGER) || '|' || CAST(Janpay AS INTEGER) "
        "FROM Account ORDER BY GDate, No"));
}

// Stores an entry without the dialog. Append comes first, as the fields belong to the new record;
// the date goes to postEntry, and no balance is set here. Callers give either an income or an
// expense and pass 0 for the other.
void addStored(const QString& date, const QString& code, const QString& name, double income, double expense,
               const QString& text = QStringLiteral("내역")) {
    TTable& account = *Dm->DbAccount;
    account.Append();
    account[QStringLiteral("GaejungCode")].SetAsString(code);
    account[QStringLiteral("GaejungName")].SetAsString(name);
    account[QStringLiteral("InOutText")].SetAsString(text);
    account[QStringLiteral("Inpay")].SetAsFloat(income);
    account[QStringLiteral("Outpay")].SetAsFloat(expense);
    CashBook::postEntry(account, date);
}

// Saves a picture only when NUVIK_SHOTS names a folder, so a normal run skips the wait and writes
// nothing. The wait gives the window time to paint before it is grabbed.
void shoot(QWidget& window, const QString& name) {
    const QString dir = qEnvironmentVariable("NUVIK_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QTest::qWait(200);
    window.grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

} // namespace

class TestFrmAccount : public QObject {
    Q_OBJECT
private slots:
    void typedEntryIsBookedWithItsBalance() {
        Book shop;
        TFrmAccount form;
        QVERIFY(showActive(form));
        QCOMPARE(form.Date1->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(form.Date2->text(), QStringLiteral("2024-05-17"));
        // Collects the checks made inside the handler. QVERIFY returns without a value, which a
        // lambda returning int does not allow, so the result is verified after the dialog has
        // closed.
        bool typed = false;
        shop.onModal = [&](QDialog& dialog) {
            auto* input = qobject_cast<TFrmAccountInPut*>(&dialog);
            // Another dialog, or one that cannot be made active, is rejected at once. typed then
            // stays false and the test fails instead of sending keys to the wrong window.
            if (!input || !showActive(*input))
                return int(QDialog::Rejected);
            typed = focused() == input->Edit1;
            Typing::keys(QStringLiteral("2"));
            press(Qt::Key_Return);
            typed = typed && focused() == input->DBEdit3 && input->DBEdit2->text() == u"사료 구입";
            type(QStringLiteral("사료 10kg"));
            press(Qt::Key_Return);
            typed = typed && focused() == input->DBEdit5; // an expense account goes to the expense amount
            Typing::keys(QStringLiteral("35000"));
            shoot(*input, QStringLiteral("cashbook-entry"));
            // F9 stores the entry and ends the dialog, whose result is read next; F8, used in the
            // next test, stores and stays open for another entry.
            press(Qt::Key_F9);
            return input->result();
        };
        // The list needs the focus for Insert to reach it. The handler has run by the time press
        // returns, so typed can be checked straight away.
        form.DBGrid1->setFocus();
        press(Qt::Key_Insert);
        QVERIFY(typed);
        QCOMPARE(shop.opened, QStringList{"TFrmAccountInPut"});
        // The book was empty, so an expense of 35000 leaves 0 - 35000 = -35000: a balance may go
        // below zero.
        QCOMPARE(book(), QStringList{"2024-05-17|0002|사료 구입|사료 10kg|0|35000|-35000"});
        // The boxes hold the income, expense and balance of the listed period, with thousands
        // separators, while book() gives bare digits.
        QCOMPARE(form.Edit1->text(), QStringLiteral("0"));
        QCOMPARE(form.Edit2->text(), QStringLiteral("35,000"));
        QCOMPARE(form.Edit3->text(), QStringLiteral("-35,000"));
        QCOMPARE(form.DBGrid1->model()->rowCount(), 1);
        // DbAccount is shared through Dm, so a stored entry must not leave it in an insert or edit
        // state for the next user.
        QCOMPARE(Dm->DbAccount->State(), DataSetState::Browse);
        shoot(form, QStringLiteral("cashbook"));
    }

    void continuedEntriesHaveRightBalancesAtOnce() {
        Book shop;
        TFrmAccount form;
        QVERIFY(showActive(form));
        shop.onModal = [&](QDialog& dialog) {
            auto* input = qobject_cast<TFrmAccountInPut*>(&dialog);
            if (!input || !showActive(*input))
                return int(QDialog::Rejected);
            // All three entries go through one open dialog. After each F8 the focus has to be back
            // in the code box, because typeEntry begins by typing the code.
            typeEntry(QStringLiteral("1"), QStringLiteral("애견 분양"), QStringLiteral("20000"), Qt::Key_F8);
            typeEntry(QStringLiteral("2"), QStringLiteral("사료"), QStringLiteral("5000"), Qt::Key_F8);
            typeEntry(QStringLiteral("2"), QStringLiteral("간식"), QStringLiteral("1000"), Qt::Key_F8);
            press(Qt::Key_Escape); // the next, empty entry is dropped
            return input->result();
        };
        QVERIFY(Typing::click(form.btnInsert));
        Typing::settle();
        // Each balance builds on the entry stored just before it: 20000, then 20000 - 5000 =
        // 15000, then 15000 - 1000 = 14000. The Escape on the empty fourth entry adds no line.
        QCOMPARE(book(), (QStringList{"2024-05-17|0001|매출|애견 분양|20000|0|20000",
                                      "2024-05-17|0002|사료 구입|사료|0|5000|15000",
                                      "2024-05-17|0002|사료 구입|간식|0|1000|14000"}));
        QCOMPARE(form.Edit3->text(), QStringLiteral("14,000"));
    }

    void entryWithoutAccountIsRefused() {
        Book shop;
        TFrmAccount form;
        QVERIFY(showActive(form));
        shop.onModal = [&](QDialog& dialog) {
            auto* input = qobject_cast<TFrmAccountInPut*>(&dialog);
            if (!input || !showActive(*input))
                return int(QDialog::Rejected);
            // Nothing has been typed, so F9 meets an entry without an account. The refusal shows a
            // message, and Escape then closes the dialog without a row being left in the book.
            press(Qt::Key_F9);
            const bool open = input->isVisible();
            press(Qt::Key_Escape);
            return open ? 1 : 0;
        };
        QVERIFY(Typing::click(form.btnInsert));
        Typing::settle();
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("계정코드를 선택하세요."));
        QVERIFY(book().isEmpty());
    }

    void editChangesTheChosenEntry() {
        Book shop;
        addStored(QStringLiteral("2024-05-17"), QStringLiteral("0001"), QStringLiteral("매출"), 20000, 0);
        addStored(QStringLiteral("2024-05-17"), QStringLiteral("0002"), QStringLiteral("사료 구입"), 0, 5000);
        TFrmAccount form;
        QVERIFY(showActive(form));
        shop.onModal = [&](QDialog& dialog) {
            auto* input = qobject_cast<TFrmAccountInPut*>(&dialog);
            if (!input || !showActive(*input))
                return int(QDialog::Rejected);
            // Row 0 is an income entry, so its amount is in DBEdit4; expense amounts are in
            // DBEdit5.
            if (!Typing::click(input->DBEdit4))
                return int(QDialog::Rejected);
            input->DBEdit4->selectAll(); // the box holds 20,000; it is typed over
            Typing::keys(QStringLiteral("25000"));
            press(Qt::Key_F9);
            return input->result();
        };
        form.DBGrid1->setFocus();
        form.DBGrid1->selectRow(0);
        press(Qt::Key_Return);
        // Changing the first entry also moves the balance of the one after it: 25000 - 5000 =
        // 20000, where it was 15000 before the edit.
        QCOMPARE(book(), (QStringList{"2024-05-17|0001|매출|내역|25000|0|25000",
                                      "2024-05-17|0002|사료 구입|내역|0|5000|20000"}));
    }

    void deleteAsksFirst() {
        Book shop;
        addStored(QStringLiteral("2024-05-17"), QStringLiteral("0001"), QStringLiteral("매출"), 20000, 0);
        addStored(QStringLiteral("2024-05-17"), QStringLiteral("0002"), QStringLiteral("사료 구입"), 0, 5000);
        TFrmAccount form;
        QVERIFY(showActive(form));
        form.DBGrid1->setFocus();
        form.DBGrid1->selectRow(0);
        // The answer is set before the key, since the question is asked and answered while press
        // runs.
        shop.prompter->no();
        press(Qt::Key_Delete);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("선택한 출납 내역을 삭제합니다.\r\r삭제 할까요?"));
        QCOMPARE(book().size(), 2);
        shop.prompter->yes();
        // The row is not selected again: after a refusal the same entry must still be the current
        // one.
        press(Qt::Key_Delete);
        // With the income of 20000 gone, the remaining entry is recalculated from 0 to -5000. Had
        // only the row been removed, it would still show 15000.
        QCOMPARE(book(), QStringList{"2024-05-17|0002|사료 구입|내역|0|5000|-5000"});
        QCOMPARE(form.Edit2->text(), QStringLiteral("5,000"));
    }

    void periodDeletionScreen() {
        Book shop;
        addStored(QStringLiteral("2024-01-10"), QStringLiteral("0001"), QStringLiteral("매출"), 100000, 0);
        addStored(QStringLiteral("2024-03-02"), QStringLiteral("0002"), QStringLiteral("사료 구입"), 0,
                  30000);
        addStored(QStringLiteral("2024-04-02"), QStringLiteral("0002"), QStringLiteral("사료 구입"), 0, 5000);
        TFrmRebuild rebuild;
        QVERIFY(showActive(rebuild));
        QVERIFY(Typing::click(rebuild.DateEdit1, Qt::LeftButton));
        rebuild.DateEdit1->selectAll();
        // The date is typed as bare digits over the selected text, and Enter moves on to the
        // second date box, where the next keys land.
        Typing::keys(QStringLiteral("20240101"));
        press(Qt::Key_Return);
        rebuild.DateEdit2->selectAll();
        Typing::keys(QStringLiteral("20240331"));
        shop.prompter->no();
        QVERIFY(Typing::click(rebuild.btndelete, Qt::LeftButton));
        Typing::settle();
        QCOMPARE(shop.prompter->lastText(),
                 QStringLiteral("선택한 기간의 자료를 삭제합니다.?\r\r삭제 할까요?."));
        QCOMPARE(book().size(), 3);
        shop.prompter->yes();
        QVERIFY(Typing::click(rebuild.btndelete, Qt::LeftButton));
        Typing::settle();
        // The two entries inside the period become one under code 0000, dated on the period's last
        // day, with their sums: 100000 - 30000 = 70000. The April entry lies outside and stays,
        // and its balance of 70000 - 5000 = 65000 is the same as before the deletion.
        QCOMPARE(book(), (QStringList{"2024-03-31|0000|자료삭제|2024-01-01~2024-03-31|100000|30000|70000",
                                      "2024-04-02|0002|사료 구입|내역|0|5000|65000"}));
        QCOMPARE(rebuild.result(), int(QDialog::Accepted));
    }

    void newAccountGetsTheNextCode() {
        Book shop;
        TFrmGaejung codes;
        QVERIFY(showActive(codes));
        shop.onModal = [&](QDialog& dialog) {
            auto* input = qobject_cast<TFrmGaejungInput*>(&dialog);
            // The shop has accounts 0001 and 0002, so the dialog must offer 0003 and start in the
            // name box. If not, it is rejected, no account is stored and the comparison of the
            // list below fails.
            if (!input || !showActive(*input) || input->DBEdit1->text() != u"0003" ||
                focused() != input->DBEdit2)
                return int(QDialog::Rejected);
            type(QStringLiteral("미용 재료"));
            press(Qt::Key_Return);
            input->DBComboBox1->setCurrentText(QStringLiteral("지출"));
            if (!Typing::click(input->btnOk))
                return int(QDialog::Rejected);
            return input->result();
        };
        codes.DBGrid1->setFocus();
        press(Qt::Key_Insert);
        QCOMPARE(
            ShopFixture::column(QStringLiteral("SELECT GaejungCode || ' ' || GaejungName || ' ' || InorOut "
                                               "FROM GAEJUNG ORDER BY GaejungCode")),
            (QStringList{"0001 매출 수입", "0002 사료 구입 지출", "0003 미용 재료 지출"}));
        // Back in the list, the new account is clicked and deleted.
        QVERIFY(showActive(codes));
        // visualRect answers in the viewport's coordinates, so the click goes to the viewport and
        // not to the grid. Row 2 is the third account, 0003.
        const QRect newRow = codes.DBGrid1->visualRect(codes.DBGrid1->model()->index(2, 0));
        QVERIFY(Typing::click(codes.DBGrid1->viewport(), Qt::LeftButton, {}, newRow.center()));
        // The click has to move the shared table's current record as well; this is checked before
        // Delete so that the wrong account is not removed unnoticed.
        QCOMPARE(Dm->DbGaejung->FieldByName(QStringLiteral("GaejungCode")).AsString(),
                 QStringLiteral("0003"));
        shop.prompter->yes();
        press(Qt::Key_Delete);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("계정코드를 삭제하시겠습니까?"));
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT GaejungCode FROM GAEJUNG ORDER BY GaejungCode")),
                 (QStringList{"0001", "0002"}));
    }

    // The third column a person sees, the account's name, is 60 pixels wide, also once the grid has fitted
    // its columns to the rows and after listing again.
    void thirdColumnIsNarrow() {
        Book shop;
        // The long description gives the grid a reason to share out its width anew, which is when
        // a fixed column width could be lost.
        addStored(QStringLiteral("2024-05-17"), QStringLiteral("0002"), QStringLiteral("사료 구입"), 0, 5000,
                  QStringLiteral("사료 10kg 두 포대와 간식 세 봉지"));
        TFrmAccount form;
        QVERIFY(showActive(form));
        // Finds the model column shown third from the left. It walks the header in visual order
        // and skips hidden sections: if only column 0 were hidden, the answer would be column 3.
        // With fewer than three columns shown it gives -1, which the caller checks for.
        const auto third = [&form] {
            QList<int> shown;
            const QHeaderView* header = form.DBGrid1->horizontalHeader();
            for (int visual = 0; visual < header->count(); ++visual)
                if (!header->isSectionHidden(header->logicalIndex(visual)))
                    shown << header->logicalIndex(visual);
            return shown.value(2, -1);
        };
        // The first pass checks the list as it opened, the click at its end lists again, and the
        // second pass checks the new listing.
        for (int listing = 0; listing < 2; ++listing) {
            Typing::settle(); // the grid fits its columns once the rows are in
            QVERIFY(third() >= 0);
            QCOMPARE(form.DBGrid1->model()->headerData(third(), Qt::Horizontal).toString(),
                     QStringLiteral("계정명"));
            QCOMPARE(form.DBGrid1->columnWidth(third()), 60);
            QVERIFY(Typing::click(form.btnTerm));
        }
    }

    // The printouts read the period through queries of their own: the list, its current row and the keys
    // on it are as before.
    void listStaysAfterEveryPrintout() {
        Book shop;
        addStored(QStringLiteral("2024-05-17"), QStringLiteral("0001"), QStringLiteral("매출"), 20000, 0);
        addStored(QStringLiteral("2024-05-17"), QStringLiteral("0002"), QStringLiteral("사료 구입"), 0, 5000,
                  QStringLiteral("사료"));
        TFrmAccount form;
        QVERIFY(showActive(form));
        form.DBGrid1->setFocus();
        // The second row is chosen because a list that was reset would probably stand on the
        // first, and the test could not tell the difference.
        form.DBGrid1->selectRow(1);
        QStringList previews;
        QString editedText;
        // This handler is entered again from within itself: the clicks in the print dialog open
        // previews while the outer call is still running. A dialog that is neither the print nor
        // the entry dialog is taken for a preview; its title is noted and it is closed.
        shop.onModal = [&](QDialog& dialog) {
            if (auto* print = qobject_cast<TFrmAccountPrint*>(&dialog)) {
                if (!showActive(*print))
                    return int(QDialog::Rejected);
                for (QRadioButton* choice : {print->RadioButton1, print->RadioButton2, print->RadioButton3}) {
                    if (!Typing::click(choice) || !Typing::click(print->SpeedButton1))
                        return int(QDialog::Rejected);
                    Typing::settle();
                }
                press(Qt::Key_Escape);
                return int(QDialog::Rejected);
            }
            // Only reads the description and rejects, so the entry Enter opened stays unchanged.
            if (auto* input = qobject_cast<TFrmAccountInPut*>(&dialog)) {
                editedText = input->DBEdit3->text();
                return int(QDialog::Rejected);
            }
            previews << dialog.windowTitle();
            return int(QDialog::Rejected);
        };
        QVERIFY(Typing::click(form.btnPrint));
        Typing::settle();
        QCOMPARE(previews.size(), 3);
        QCOMPARE(form.DBGrid1->model()->rowCount(), 2);
        QVERIFY(Dm->QrAnalyze->Active());
        // RecNo counts from 1, while selectRow counts from 0, so row 1 is record 2.
        QCOMPARE(Dm->QrAnalyze->RecNo(), 2);
        QCOMPARE(Dm->QrAnalyze->FieldByName(QStringLiteral("InOutText")).AsString(), QStringLiteral("사료"));
        // The dialogs took the activation, so the form and then its grid must get it back before
        // Enter can reach the list.
        QVERIFY(showActive(form));
        form.DBGrid1->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(shop.opened.last(), QStringLiteral("TFrmAccountInPut"));
        QCOMPARE(editedText, QStringLiteral("사료"));
    }

    // A start date alone is not enough: with the end left empty, the print button asks for the
    // period.
    void printNeedsThePeriod() {
        Book shop;
        TFrmAccountPrint print(QStringLiteral("2024-05-01"), DateEdit::emptyText());
        QVERIFY(showActive(print));
        QVERIFY(Typing::click(print.SpeedButton1, Qt::LeftButton));
        Typing::settle();
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("기간을 설정하세요..."));
    }

    void printoutsReadBack() {
        if (!PdfProbe::available())
            QSKIP("pdftotext is not installed");
        Book shop;
        addStored(QStringLiteral("2024-01-10"), QStringLiteral("0001"), QStringLiteral("매출"), 100000, 0);
        addStored(QStringLiteral("2024-03-02"), QStringLiteral("0002"), QStringLiteral("사료 구입"), 0,
                  30000);
        // Folds the two entries above into one of 2024-03-31 under code 0000, with 100000 in,
        // 30000 out and a balance of 70000. The three reports below have to deal with this carried
        // entry.
        CashBook::deletePeriod(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"));
        addStored(QStringLiteral("2024-04-02"), QStringLiteral("0002"), QStringLiteral("사료 구입"), 0, 5000,
                  QStringLiteral("사료 10kg"));
        addStored(QStringLiteral("2024-04-09"), QStringLiteral("0002"), QStringLiteral("사료 구입"), 0, 7000,
                  QStringLiteral("간식"));
        addStored(QStringLiteral("2024-04-12"), QStringLiteral("0001"), QStringLiteral("매출"), 12000, 0,
                  QStringLiteral("목욕"));
        QTemporaryDir dir;
        // Builds one report, writes it as a PDF and reads its text back. Every call overwrites the
        // same file, so the text is taken at once. Spaces are removed here and from the expected
        // texts, because the gaps between printed columns are not fixed.
        const auto text = [&](CashBookReports::Choice choice) {
            const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
            const ReportDocument report =
                CashBookReports::build(choice, QStringLiteral("2024-01-01"), QStringLiteral("2024-04-30"));
            ReportOutput::writePdf(ReportPainter(report), pdf);
            return PdfProbe::text(pdf).remove(u' ');
        };
        const QString cashBook = text(CashBookReports::Choice::CashBook);
        // The balance runs 70000 - 5000 = 65000, then 65000 - 7000 = 58000, then 58000 + 12000 =
        // 70000. Income is 100000 + 12000 = 112000 and expense 30000 + 5000 + 7000 = 42000, with
        // the carried entry counted as one of the four.
        for (const char* expected : {"현 금 출 납 부", "담당", "사장",
                                     "2024-03-31 0000 자료삭제 2024-01-01~2024-03-31 100,000 30,000 70,000",
                                     "2024-04-09 0002 사료 구입 간식 0 7,000 58,000", "총 4 건",
                                     "수입합계: 112,000", "지출합계: 42,000", "잔금합계: 70,000"})
            QVERIFY2(cashBook.contains(QString::fromUtf8(expected).remove(u' ')), expected);

        const QString totals = text(CashBookReports::Choice::AccountTotals);
        // Entries are summed by account, so 0002 shows 5000 + 7000 = 12000 as expense and -12000
        // as balance. The carried code 0000 counts as an account here, which makes three.
        for (const char* expected :
             {"계정별 합계", "0000 자료삭제 100,000 30,000 70,000", "0001 매출 12,000 0 12,000",
              "0002 사료 구입 0 12,000 -12,000", "총 3 건입니다. 112,000 42,000 70,000"})
            QVERIFY2(totals.contains(QString::fromUtf8(expected).remove(u' ')), expected);

        const QString ledger = text(CashBookReports::Choice::AccountLedger);
        // Rows are numbered within their account, and each account has its own subtotal. The
        // carried entry is left out of the grand totals too: three entries, with 12,000 as income
        // and not 112,000, and 12,000 as expense and not 42,000.
        for (const char* expected :
             {"계정별 원장", "계정코드: 0002 계정명: 사료 구입", "1 2024-04-02 사료 10kg 0 5,000",
              "2 2024-04-09 간식 0 7,000", "총 2 건 입니다.", "지출소계 12,000", "총 3 건 입니다.",
              "수입합계 12,000", "지출합계 12,000"})
            QVERIFY2(ledger.contains(QString::fromUtf8(expected).remove(u' ')), expected);
        QVERIFY(!ledger.contains(QStringLiteral("자료삭제")));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestFrmAccount)
#include "tst_FrmAccount.moc"
