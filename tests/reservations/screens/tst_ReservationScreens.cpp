/*
 * Drives the reservation windows with simulated mouse clicks and key presses and checks the result
 * in the Yeyak table, in the recorded prompts and on the form. Each test builds a ShopFixture
 * before its window, so the window finds the seeded rows and is destroyed before the fixture.
 * Where a test has to work a modal dialog, it puts a callback in the fixture's onModal, which
 * plays the user inside the dialog and returns the dialog's result. The expected texts rest on the
 * fixture's day, Friday 2024-05-17.
 */
#include "customers/screens/FrmCustomer.h"
#include "forms/DateEdit.h"
#include "platform/Clock.h"
#include "reservations/ReservationBook.h"
#include "reservations/screens/FrmYeyak.h"
#include "reservations/screens/FrmYeyakInput.h"
#include "reservations/screens/FrmYeyakSelect.h"
#include "reservations/screens/ReservationScreens.h"
#include "reservations/screens/TimeEdit.h"
#include "store/Dm.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {
// The key helpers below send to the application's focus widget, and there is none until a window
// is active, so tests check this result before typing. It is false if the window does not become
// active within Qt's waiting time.
bool showAndWait(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Asked afresh at each use, so after a key has moved the focus the next key goes to the new box.
// It is null when no widget has the focus.
QWidget* focused() {
    return QApplication::focusWidget();
}

// Replaces what the focused box holds with the typed text, as a person selecting all and typing does.
void retype(const QString& text) {
    // Selecting everything first makes the typed text take the place of the old text instead of
    // joining it.
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    // An empty text sends no key that would overwrite the selection, so clearing a box needs
    // Delete.
    if (text.isEmpty())
        QTest::keyClick(focused(), Qt::Key_Delete);
    else
        ShopFixture::typeText(focused(), text);
}

// Goes to whichever widget has the focus at that moment. In the add dialog this moves on to the
// next box, which is why the tests compare focused() after it.
void enter() {
    QTest::keyClick(focused(), Qt::Key_Return);
}

// Clicks 4 pixels from the left edge at half height, then waits for the focus to arrive. A failed
// wait leaves only this helper; the calling test goes on, with the failure recorded.
void clickInto(QWidget* box) {
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    QTRY_VERIFY(box->hasFocus());
}

// visualRect() gives coordinates of the viewport, so the click has to go to the viewport and not
// to the table itself. Nothing scrolls here: the row must already be in view.
void clickRow(QTableView* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// A picture of the window for a person to look at, when NUVIK_SHOTS names a folder.
void shoot(QWidget& window, const QString& name) {
    // An unset variable reads as an empty text, so an ordinary run takes no pictures and does not
    // wait.
    const QString dir = qEnvironmentVariable("NUVIK_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // The wait keeps the event loop running, so that pending layout and painting are done before
    // the window is grabbed.
    QTest::qWait(200);
    QVERIFY(window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Writes the row straight into the table, past the checks and the weekday calculation of
// ReservationBook. YWeek is therefore "금" whatever the date: right for 2024-05-17 and 2024-05-24,
// but also stored for Saturday 2024-05-18 in workspaceReminder().
void addReservation(const QString& name, const QString& date, const QString& time) {
    ShopFixture::insert(QStringLiteral("Yeyak"), {{"gono", QStringLiteral("00012")},
                                                  {"gName", name},
                                                  {"Tel", QStringLiteral("02)555-1234")},
                                                  {"HandPhone", QStringLiteral("010-1234-5678")},
                                                  {"GDate", QStringLiteral("2024-05-16")},
                                                  {"YDate", date},
                                                  {"YTime", time},
                                                  {"YWeek", QStringLiteral("금")},
                                                  {"Damdang", QStringLiteral("김미용")},
                                                  {"Bigo", QStringLiteral("전체 미용")}});
}

// Joins the ten columns of a row with bars and the rows with line breaks, in the order of Num, so
// that one comparison covers the whole row. The condition becomes part of the SQL as it stands and
// must be a complete expression with its own quotes.
QString storedRow(const QString& where = QStringLiteral("1 = 1")) {
    return ShopFixture::column(
               QStringLiteral("SELECT gono || '|' || gName || '|' || Tel || '|' || HandPhone || '|' || "
                              "GDate || '|' || YDate || '|' || YTime || '|' || YWeek || '|' || "
                              "Damdang || '|' || Bigo FROM Yeyak WHERE ") +
               where + QStringLiteral(" ORDER BY Num"))
        .join(u'\n');
}

// Lives outside the test because the plain function below has no state of its own. It keeps its
// value from one use to the next, so messageWindow() sets it to 0 before counting.
int messagesOpened = 0;
void fakeMessageWindow(QWidget*) {
    ++messagesOpened;
}

// The reservation list, shown and active once constructed. Declare it after the ShopFixture and
// after the rows it should list on opening. A failed QVERIFY returns from the lambda only, so the
// form still exists for the rest of the test.
struct Screen {
    TFrmYeyak form;
    Screen() {
        [this] { QVERIFY(showAndWait(form)); }();
    }
};
} // namespace

// QtTest runs each private slot as a test, apart from init(), which it calls before every one of
// them. Rows are never shared between tests on purpose: each test seeds what it needs through its
// own fixture.
class TestReservationScreens : public QObject {
    Q_OBJECT
private slots:
    // Without the effect a combo box's list appears at once, so no test has to wait for an
    // animation to end.
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    // Opens maximised on today's reservations; a range typed and listed; the add dialog typed through
    // with Enter; after the dialog the list is back on today.
    void addThroughTheDialog() {
        ShopFixture f;
        ShopFixture::insert(QStringLiteral("Damdang"), {{"code", "100"}, {"Name", QStringLiteral("김미용")}});
        ShopFixture::insert(QStringLiteral("Damdang"), {{"code", "101"}, {"Name", QStringLiteral("박수의")}});
        // One reservation today and one a week later: the opening list must show only the first,
        // and the range typed below must bring in the second.
        addReservation(QStringLiteral("오늘손님"), QStringLiteral("2024-05-17"), QStringLiteral("11:00"));
        addReservation(QStringLiteral("다음주"), QStringLiteral("2024-05-24"), QStringLiteral("11:00"));
        Screen s;
        // The window state is a set of flags, so the maximised flag is tested by itself and not by
        // equality.
        QVERIFY(s.form.windowState() & Qt::WindowMaximized);
        QCOMPARE(s.form.sDate->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(s.form.eDate->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(s.form.DBGrid1->model()->rowCount(), 1);

        // Digits are enough, the box supplies the hyphens. The range then runs from 2024-05-17 to
        // 2024-05-31 and takes in the reservation of 2024-05-24.
        clickInto(s.form.eDate);
        retype(QStringLiteral("20240531"));
        QTest::mouseClick(s.form.btnOpen, Qt::LeftButton);
        QCOMPARE(s.form.DBGrid1->model()->rowCount(), 2);

        // Set inside the dialog and checked after it has closed. Starting at false, they also make
        // the test fail if the dialog never opened.
        bool refusedDate = false, refusedTime = false;
        f.onModal = [&](QDialog& dialog) {
            // A cast to a reference throws if some other dialog was opened, so the wrong window
            // cannot pass unnoticed.
            auto& in = dynamic_cast<TFrmYeyakInput&>(dialog);
            // A failed QtTest check executes a return without a value, which the outer lambda,
            // returning the dialog's result, could not compile. The inner one can be left early
            // and the result is still handed back.
            [&] {
                QVERIFY(showAndWait(in));
                QCOMPARE(in.windowTitle(), QStringLiteral("예약 추가"));
                QCOMPARE(in.edtgdate->text(), QStringLiteral("2024-05-17"));
                QCOMPARE(in.edtydate->text(), QStringLiteral("2024-05-17"));
                // The focus may arrive a little after the window becomes active, hence the waiting
                // form of the comparison.
                QTRY_COMPARE(focused(), in.edtgdate);
                enter();
                QCOMPARE(focused(), in.edtydate);
                // The box was filled with today's date, so it has to be emptied to reach the
                // refusal of a missing date.
                retype(QString()); // no reserved date
                enter();
                QCOMPARE(focused(), in.edtTime);
                // Becomes 25:70, which is no clock time. Typing and leaving the box accept it; the
                // refusal comes only when the dialog is saved.
                ShopFixture::typeText(focused(), QStringLiteral("2570"));
                enter();
                QCOMPARE(focused(), in.edtgname);
                ShopFixture::typeText(focused(), QStringLiteral("김철수"));
                enter();
                QCOMPARE(focused(), in.FlatSpeedButton1);
                // Return led from the name to the search button; Tab leads on from there to the
                // customer number.
                QTest::keyClick(focused(), Qt::Key_Tab);
                QCOMPARE(focused(), in.edtgono);
                ShopFixture::typeText(focused(), QStringLiteral("00012"));
                enter();
                ShopFixture::typeText(focused(), QStringLiteral("02)555-1234"));
                // Up goes back from the telephone to the customer number. The two Downs then pass
                // the telephone again and end at the mobile number.
                QTest::keyClick(focused(), Qt::Key_Up);
                QCOMPARE(focused(), in.edtgono);
                QTest::keyClick(focused(), Qt::Key_Down);
                QTest::keyClick(focused(), Qt::Key_Down);
                QCOMPARE(focused(), in.edthp);
                ShopFixture::typeText(focused(), QStringLiteral("010-1234-5678"));
                enter();
                QCOMPARE(focused(), in.edtdname);
                QCOMPARE(in.edtdname->count(), 2);
                // This name is not one of the two offered by the list. The box takes free text,
                // and the stored row below must hold it.
                ShopFixture::typeText(focused(), QStringLiteral("실습생"));
                enter();
                QCOMPARE(focused(), in.edtbigo);
                ShopFixture::typeText(focused(), QStringLiteral("목욕, 발톱"));

                // Both the date and the time are wrong at this point, and the date is reported
                // first. The focus lands in the refused box, so the correction can be typed
                // without a click.
                QTest::mouseClick(in.BitBtn1, Qt::LeftButton);
                refusedDate = f.prompter->lastText() == QString::fromUtf8(ReservationBook::NoDate);
                QVERIFY(in.isVisible());
                QCOMPARE(focused(), in.edtydate);
                // With 2024-05-20 in place the same button gets past the date and stops at the
                // time.
                retype(QStringLiteral("20240520"));
                QTest::mouseClick(in.BitBtn1, Qt::LeftButton);
                refusedTime = f.prompter->lastText() == QString::fromUtf8(ReservationBook::NoTime);
                QVERIFY(in.isVisible());
                QCOMPARE(focused(), in.edtTime);
                // Still the two rows seeded at the start: neither refused attempt stored anything.
                QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Yeyak")).toInt(), 2);
                retype(QStringLiteral("1430"));
                QTest::mouseClick(in.BitBtn1, Qt::LeftButton);
            }();
            return in.result();
        };
        QTest::mouseClick(s.form.btnYeyak, Qt::LeftButton);
        Typing::settle();
        QVERIFY(refusedDate);
        QVERIFY(refusedTime);
        // Nobody typed the weekday: "월" is worked out from the reserved date, as 2024-05-20 is a
        // Monday. The day of entry stays 2024-05-17.
        QCOMPARE(
            storedRow(QStringLiteral("gName = '김철수'")),
            QStringLiteral(
                "00012|김철수|02)555-1234|010-1234-5678|2024-05-17|2024-05-20|14:30|월|실습생|목욕, 발톱"));
        // The end date typed earlier, 2024-05-31, is gone. The new reservation is for 2024-05-20
        // and so is not in the list, which shows today's single row again.
        QCOMPARE(s.form.sDate->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(s.form.eDate->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(s.form.DBGrid1->model()->rowCount(), 1);
    }

    // A time box left alone stores the mask's text; closing with "취소" stores nothing.
    void emptyTimeAndCancelledDialog() {
        ShopFixture f;
        Screen s;
        // Counts the openings of the dialog, so that one callback can serve both: opening 0
        // presses "취소", opening 1 saves.
        int round = 0;
        f.onModal = [&](QDialog& dialog) {
            auto& in = dynamic_cast<TFrmYeyakInput&>(dialog);
            [&] {
                QVERIFY(showAndWait(in));
                clickInto(in.edtgname);
                ShopFixture::typeText(focused(), QStringLiteral("이영희"));
                QTest::mouseClick(round++ == 0 ? in.BitBtn2 : in.BitBtn1, Qt::LeftButton);
            }();
            return in.result();
        };
        QTest::mouseClick(s.form.btnYeyak, Qt::LeftButton);
        Typing::settle();
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Yeyak")).toInt(), 0);
        QTest::mouseClick(s.form.btnYeyak, Qt::LeftButton);
        Typing::settle();
        // Only the name was typed. Both dates keep the values the dialog opened with, the weekday
        // follows from the Friday, and the untouched time is stored as two blanks, a colon and two
        // blanks, which does not count as a wrong time.
        QCOMPARE(storedRow(), QStringLiteral("|이영희|||2024-05-17|2024-05-17|  :  |금||"));
        QCOMPARE(s.form.DBGrid1->model()->rowCount(), 1);
    }

    // The name goes to the messaging gateway in CP949: an emoji pasted into it is refused with its name
    // and the reservation keeps the name as typed.
    void nameWithAnEmojiIsRefused() {
        ShopFixture f;
        Screen s;
        f.onModal = [&](QDialog& dialog) {
            auto& in = dynamic_cast<TFrmYeyakInput&>(dialog);
            [&] {
                QVERIFY(showAndWait(in));
                clickInto(in.edtgname);
                ShopFixture::typeText(focused(), QStringLiteral("이영희"));
                // The clipboard holds the emoji and a Hangul syllable that could be stored. The
                // paste is refused as a whole, so the syllable must not appear in the box either.
                QGuiApplication::clipboard()->setText(QStringLiteral("\U0001F430님"));
                Typing::press(Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(in.edtgname->text(), QStringLiteral("이영희"));
                // The message may come after the key press has been handled, so the test waits for
                // it. It names the character by itself and by its code point.
                QTRY_COMPARE(
                    f.prompter->lastText(),
                    QStringLiteral("\"\U0001F430\"(U+1F430) 문자는 한글 코드(CP949)에 없어 입력할 수 "
                                   "없습니다."));
                QTest::mouseClick(in.BitBtn1, Qt::LeftButton);
            }();
            return in.result();
        };
        QTest::mouseClick(s.form.btnYeyak, Qt::LeftButton);
        Typing::settle();
        QCOMPARE(storedRow(), QStringLiteral("|이영희|||2024-05-17|2024-05-17|  :  |금||"));
    }

    // "수정" fills the dialog from the selected row and comes back to it; "취소" asks first.
    void editAndCancel() {
        ShopFixture f;
        addReservation(QStringLiteral("가"), QStringLiteral("2024-05-17"), QStringLiteral("09:00"));
        addReservation(QStringLiteral("나"), QStringLiteral("2024-05-17"), QStringLiteral("10:00"));
        addReservation(QStringLiteral("다"), QStringLiteral("2024-05-17"), QStringLiteral("11:00"));
        Screen s;
        // The list is in order of time, 09:00, 10:00, 11:00, so row 1 is "나".
        clickRow(s.form.DBGrid1, 1);
        f.onModal = [&](QDialog& dialog) {
            auto& in = dynamic_cast<TFrmYeyakInput&>(dialog);
            [&] {
                QVERIFY(showAndWait(in));
                QCOMPARE(in.windowTitle(), QStringLiteral("예약 수정"));
                QCOMPARE(in.edtgname->text(), QStringLiteral("나"));
                QCOMPARE(in.edtTime->text(), QStringLiteral("10:00"));
                QCOMPARE(in.edtdname->currentText(), QStringLiteral("김미용"));
                // Moving the reservation from 10:00 to 16:15 puts it behind the one at 11:00,
                // which the check of the selected row further down depends on.
                clickInto(in.edtTime);
                retype(QStringLiteral("1615"));
                clickInto(in.edtbigo);
                retype(QStringLiteral("위생 미용"));
                QTest::mouseClick(in.BitBtn1, Qt::LeftButton);
            }();
            return in.result();
        };
        QTest::mouseClick(s.form.btnEdit, Qt::LeftButton);
        Typing::settle();
        // The day of entry is still the seeded 2024-05-16: an edit does not replace it with today.
        QCOMPARE(storedRow(QStringLiteral("gName = '나'")),
                 QStringLiteral(
                     "00012|나|02)555-1234|010-1234-5678|2024-05-16|2024-05-17|16:15|금|김미용|위생 미용"));
        // The edited reservation moved to the end of the day and stays selected.
        QCOMPARE(s.form.DBGrid1->currentIndex().row(), 2);
        // The grid and the book must agree on the row, because the next edit or cancel works on
        // the book's current reservation.
        QCOMPARE(ReservationBook::current().gName, QStringLiteral("나"));

        // Row 0 is "가". Answering no must leave all three rows; the selection stays, so the second
        // click with yes removes that same reservation.
        clickRow(s.form.DBGrid1, 0);
        f.prompter->no();
        QTest::mouseClick(s.form.btnCancel, Qt::LeftButton);
        Typing::settle();
        QCOMPARE(f.prompter->lastText(), QStringLiteral("예약을 취소 합니다.\r\r취소  할까요?"));
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT gName FROM Yeyak ORDER BY Num")),
                 QStringList({"가", "나", "다"}));
        f.prompter->yes();
        QTest::mouseClick(s.form.btnCancel, Qt::LeftButton);
        Typing::settle();
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT gName FROM Yeyak ORDER BY Num")),
                 QStringList({"나", "다"}));
        QCOMPARE(s.form.DBGrid1->model()->rowCount(), 2);
    }

    // Edit, cancel, print and message on an empty list do nothing but say so where the list is needed.
    void emptyList() {
        ShopFixture f;
        Screen s;
        QTest::mouseClick(s.form.btnEdit, Qt::LeftButton);
        Typing::settle();
        QTest::mouseClick(s.form.btnCancel, Qt::LeftButton);
        Typing::settle();
        // Neither button may open a dialog or ask anything when no row is selected. The message
        // button, in contrast, says that there is nobody to write to.
        QVERIFY(f.opened.isEmpty());
        QVERIFY(f.prompter->shown().isEmpty());
        QTest::mouseClick(s.form.btnSMS, Qt::LeftButton);
        Typing::settle();
        QCOMPARE(f.prompter->texts(), QStringList({QStringLiteral("발송할 명단이 없습니다.")}));
        clickInto(s.form.sDate);
        // An emptied start date makes the range unusable, and the list button answers with a
        // message.
        retype(QString());
        QTest::mouseClick(s.form.btnOpen, Qt::LeftButton);
        QCOMPARE(f.prompter->lastText(), QStringLiteral("기간을 바르게 입력하세요."));
    }

    // "메세지" hands the listed reservations to the message window once one is there.
    void messageWindow() {
        ShopFixture f;
        addReservation(QStringLiteral("가"), QStringLiteral("2024-05-17"), QStringLiteral("09:00"));
        Screen s;
        // No message window has been registered yet, so the click ends in a notice even though the
        // list has a row.
        QTest::mouseClick(s.form.btnSMS, Qt::LeftButton);
        Typing::settle();
        QCOMPARE(f.prompter->lastText(), QString::fromUtf8(TFrmYeyak::NoMessageWindow));
        messagesOpened = 0;
        // Registering returns the previous opener. It is put back before the count is compared,
        // because a failing QCOMPARE leaves the test at once and would otherwise keep the fake
        // registered for the tests that follow.
        const ReservationScreens::Opener before = ReservationScreens::setMessageWindow(&fakeMessageWindow);
        QTest::mouseClick(s.form.btnSMS, Qt::LeftButton);
        Typing::settle();
        ReservationScreens::setMessageWindow(before);
        QCOMPARE(messagesOpened, 1);
    }

    // "출력" shows the printed list in the preview.
    void printPreview() {
        ShopFixture f;
        addReservation(QStringLiteral("가"), QStringLiteral("2024-05-17"), QStringLiteral("09:00"));
        Screen s;
        shoot(s.form, QStringLiteral("reservation-list"));
        QString title;
        // The preview is never shown: the callback copies its title, while the dialog still
        // exists, and answers as if it had been closed.
        f.onModal = [&](QDialog& dialog) {
            title = dialog.windowTitle();
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(s.form.btnPrint, Qt::LeftButton);
        Typing::settle();
        QCOMPARE(f.opened, QStringList({"QPrintPreviewDialog"}));
        // Both ends of the range are today, so month and day appear twice as 0517. On failure the
        // message shows the title that was found.
        QVERIFY2(title.contains(QStringLiteral("(0517~0517) 일  예약자 명단")), qPrintable(title));
    }

    // "검색": the customers whose name holds the typed text; "선택" takes the selected one, "취소" none.
    void customerPicker() {
        ShopFixture f;
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00001"},
                                                       {"Name", QStringLiteral("김철수")},
                                                       {"Tel1", "02)111-1111"},
                                                       {"HandPhone", "010-1111-1111"}});
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00002"},
                                                       {"Name", QStringLiteral("박철민")},
                                                       {"Tel1", "02)222-2222"},
                                                       {"HandPhone", "010-2222-2222"}});
        // The name lacks the typed syllable, so this customer must not be offered.
        ShopFixture::insert(QStringLiteral("Gomast"),
                            {{"Gono", "00003"}, {"Name", QStringLiteral("이영희")}});
        TFrmYeyakInput in;
        QVERIFY(showAndWait(in));
        clickInto(in.edtgname);
        ShopFixture::typeText(focused(), QStringLiteral("철"));
        QStringList shownNames;
        // Decides how the callback leaves the picker: the first opening is cancelled, the second
        // takes the selected customer with Return.
        bool take = false;
        f.onModal = [&](QDialog& dialog) {
            auto& select = dynamic_cast<TFrmYeyakSelect&>(dialog);
            [&] {
                QVERIFY(showAndWait(select));
                QCOMPARE(select.windowTitle(), QStringLiteral("고객 선택"));
                QAbstractItemModel* m = select.DBGrid1->model();
                QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("고객번호"));
                QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("이동전화"));
                // Column 1 holds the name. The list keeps growing with each opening, so it is
                // compared after the first one only.
                for (int r = 0; r < m->rowCount(); ++r)
                    shownNames << m->index(r, 1).data().toString();
                QTRY_COMPARE(focused(), select.DBGrid1);
                // The first row is current when the picker opens; one step down selects "박철민", the
                // second match.
                QTest::keyClick(focused(), Qt::Key_Down);
                if (take)
                    enter();
                else
                    QTest::mouseClick(select.btnCancel, Qt::LeftButton);
                Typing::settle();
            }();
            return select.result();
        };
        QTest::mouseClick(in.FlatSpeedButton1, Qt::LeftButton);
        Typing::settle();
        QCOMPARE(shownNames, QStringList({"김철수", "박철민"}));
        // After "취소" the number is still empty and the name still holds just the typed syllable.
        QCOMPARE(in.edtgono->text(), QString());
        QCOMPARE(in.edtgname->text(), QStringLiteral("철"));
        take = true;
        QTest::mouseClick(in.FlatSpeedButton1, Qt::LeftButton);
        Typing::settle();
        // Taking a customer fills number, name, telephone and mobile number, and the full name
        // replaces the typed part.
        QCOMPARE(in.edtgono->text(), QStringLiteral("00002"));
        QCOMPARE(in.edtgname->text(), QStringLiteral("박철민"));
        QCOMPARE(in.edttel->text(), QStringLiteral("02)222-2222"));
        QCOMPARE(in.edthp->text(), QStringLiteral("010-2222-2222"));
        // This query belongs to the shared data module, so the picker must not leave it open
        // behind it.
        QVERIFY(!Dm->QrTotal->Active());
        in.reject();
    }

    // The workspace's "예약" turns red while a reservation falls due within the lead time (Alim 0: 30
    // minutes) and white again once it is no longer ahead; the button opens the reservation screen.
    void workspaceReminder() {
        ShopFixture f;
        ShopFixture::setSetting(QStringLiteral("Alim"), 0);
        ShopFixture::insert(QStringLiteral("Gomast"),
                            {{"Gono", "00001"}, {"Name", QStringLiteral("김철수")}});
        ShopFixture::refreshAll();
        // Due only while the fixture's clock stands after 10:29 and not past 10:59, given a lead
        // of 30 minutes. Whoever changes that clock has to move this time as well.
        addReservation(QStringLiteral("김철수"), QStringLiteral("2024-05-17"), QStringLiteral("10:59"));
        TFrmCustomer workspace;
        QVERIFY(showAndWait(workspace));
        // In milliseconds: the workspace looks for due reservations once a minute.
        QCOMPARE(workspace.tmYeyak->interval(), 60000);
        QVERIFY(workspace.reservationAlert());
        QVERIFY(workspace.btnYeyak->styleSheet().contains(QStringLiteral("#e53935")));
        shoot(workspace, QStringLiteral("workspace-reservation-due"));

        // One minute past the reservation. Changing the clock alone does not repaint the button,
        // the next tick does; the interval is cut to 5 milliseconds so that the tick comes within
        // the wait.
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(11, 0)));
        workspace.tmYeyak->setInterval(5);
        QTRY_VERIFY(!workspace.reservationAlert());
        QVERIFY(workspace.btnYeyak->styleSheet().contains(QStringLiteral("white")));
        // The lead now reaches past midnight: 23:50 plus 30 minutes is 00:20 of 2024-05-18, and
        // 00:10 lies before it. The timer is still running, so the button must turn red again by
        // itself.
        Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(23, 50)));
        addReservation(QStringLiteral("자정손님"), QStringLiteral("2024-05-18"), QStringLiteral("00:10"));
        QTRY_VERIFY(workspace.reservationAlert());

        QVERIFY(workspace.btnYeyak->isEnabled());
        QTest::mouseClick(workspace.btnYeyak, Qt::LeftButton);
        Typing::settle();
        QCOMPARE(f.opened, QStringList({"TFrmYeyak"}));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included below it.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestReservationScreens)
#include "tst_ReservationScreens.moc"
