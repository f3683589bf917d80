/*
 * Opens the customer record entry on a new or an existing row, works it with clicks and keys, and
 * then compares the form, the dataset state and the row read back by SQL. Entry appends a customer
 * or starts editing the current row before it creates the form, so a test on an existing customer
 * must first have made that row current. stored() shows what reached the table, residentNumber()
 * builds numbers with a valid check digit, and shop.onModal plays the user in the dialogs the
 * entry opens. Expected ages and yearly dates rest on the fixture's clock, which stands at
 * 2024-05-17.
 */
#include "customers/CustomerFile.h"
#include "customers/screens/FrmGoInput.h"
#include "customers/screens/FrmGonoEdit.h"
#include "customers/screens/FrmPostFind.h"
#include "customers/screens/ValueBox.h"
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "messaging/screens/AdConsentBox.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "store/ResidentKey.h"
#include "store/ResidentNumber.h"
#include "store/ResidentSeal.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The column name is put into the SQL text because a placeholder can only stand for a value; the
// customer number is bound. The default number is the one Entry and storeCustomerWith() give their
// customer, and a test that changes the number must pass the new one.
QString stored(const char* field, const QString& gono = QStringLiteral("00001")) {
    return ShopFixture::scalar(
               QStringLiteral("SELECT %1 FROM Gomast WHERE Gono = ?").arg(QLatin1String(field)), {gono})
        .toString();
}

// Twelve digits of a resident number and its check digit: "YYMMDD-SNNNNNC".
QString residentNumber(const QString& twelve) {
    // For 850315212345 the weighted sum is 166, 166 % 11 is 1 and 11 - 1 is 10, which the final %
    // 10 turns into 0: the result is 850315-2123450. For 010203412345 the sum is 129, the
    // remainder 8 and the check digit 3.
    static const int weights[] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += weights[i] * twelve.at(i).digitValue();
    return twelve.left(6) + u'-' + twelve.mid(6) + QString::number((11 - sum % 11) % 10);
}

void choose(QComboBox* box, const QString& text) {
    // findText() gives -1 for a text that is not in the list, and setCurrentIndex(-1) then leaves
    // the box without a selection.
    const int i = box->findText(text);
    box->setCurrentIndex(i);
    // setCurrentIndex() does not emit activated(), so without this line a handler waiting for the
    // user's choice would not run.
    emit box->activated(i); // as when the user picks the item
}

// A customer appended by the workspace and the record entry opened on it, shown and active.
struct Entry {
    // Owned here, so the end of the Entry's scope destroys the form; tests that open a second
    // entry put the first in a block of its own.
    std::unique_ptr<TFrmGoInput> form;
    explicit Entry(bool newCustomer = true) {
        if (newCustomer)
            CustomerFile::appendCustomer(QStringLiteral("00001"), s("홍길동"));
        else
            Dm->DbGomast->Edit();
        // Created only now, after the dataset is on its row and being changed, since the form
        // shows that row's values.
        form = std::make_unique<TFrmGoInput>();
        QVERIFY(Typing::showActive(form.get()));
    }
};

// Clicks into the box of a shown, active window and types the text (Korean too) to the focused control;
// false when the window was not active or the box did not take the focus.
[[nodiscard]] bool typeInto(QWidget* box, const QString& text) {
    // The result is reported and not verified here, because QVERIFY cannot return a bool and the
    // helper also runs inside onModal handlers, which must return a dialog result.
    if (!Typing::click(box) || Typing::focused() != box)
        return false;
    typeText(Typing::focused(), text);
    return true;
}

// Clicks into the box and types over what it holds.
[[nodiscard]] bool typeOver(QWidget* box, const QString& text) {
    if (!Typing::click(box) || Typing::focused() != box)
        return false;
    // The selected text is replaced by the first character typed, so the new text must not be
    // empty: nothing typed would leave the old text in place.
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    typeText(Typing::focused(), text);
    return true;
}

// Puts the whole number into the field and posts it without the entry form. The dataset stays on
// the new row, so Entry(false) can follow directly, and that entry already finds the number
// masked.
void storeCustomerWith(const QString& number) {
    CustomerFile::appendCustomer(QStringLiteral("00001"), QString::fromUtf8("홍길동"));
    Dm->DbGomast->FieldByName(QStringLiteral("Juno")).SetAsString(number);
    Dm->DbGomast->Post();
}

// Counts the log rows of the kind written when a whole resident number is shown, so a test can
// tell one showing from none.
int showings() {
    return ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM ChangeLog WHERE Kind = ?"),
                               {QString::fromUtf8("주민번호 보기")})
        .toInt();
}
} // namespace

class TestFrmGoInput : public QObject {
    Q_OBJECT
private slots:
    void saveNewCustomer() {
        ShopFixture shop;
        Entry e;
        QCOMPARE(e.form->windowTitle(), s("회원 정보"));
        QCOMPARE(e.form->Gono->text(), QStringLiteral("00001"));
        QCOMPARE(e.form->Name->text(), s("홍길동"));
        QVERIFY(Typing::click(e.form->btnSave));
        QCOMPARE(e.form->result(), int(QDialog::Accepted));
        QCOMPARE(stored("Name"), s("홍길동"));
        // The phone parts are joined as first part, ")", second part, "-", third part, so the
        // separators remain even when nothing was typed.
        QCOMPARE(stored("Tel1"), QStringLiteral(")-")); // three empty parts
        // An untouched date box stores its own empty text, which is why the expected value comes
        // from DateEdit.
        QCOMPARE(stored("BirthDay"), DateEdit::emptyText());
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Browse);
    }

    // Consent to advertising by SMS and e-mail, each with its day: a new customer has none.
    void advertisingConsent() {
        ShopFixture shop;
        // Gives one string per consent row in the order SMS flag, SMS day, mail flag, mail day.
        // "1,2024-05-17,0," means SMS agreed on that day and no consent by mail, with nothing
        // after the last comma. Comparing with a list of one also proves that saving again does
        // not add a second row.
        const auto consent = [] {
            return ShopFixture::column(
                QStringLiteral("SELECT SmsAgree || ',' || SmsDate || ',' || MailAgree || ',' "
                               "|| MailDate FROM AdConsent WHERE Gono = '00001'"));
        };
        {
            Entry e;
            e.form->PageControl1->setCurrentIndex(2);
            AdConsentBox* box = e.form->gbAdConsent;
            QVERIFY(!box->chkSms->isChecked() && !box->chkMail->isChecked());
            QCOMPARE(box->lblSmsDate->text(), s("동의 없음"));
            QVERIFY(Typing::click(box->chkSms));
            QCOMPARE(box->lblSmsDate->text(), s("동의일 2024-05-17"));
            QVERIFY(Typing::click(e.form->btnSave));
            QCOMPARE(e.form->result(), int(QDialog::Accepted));
        }
        // The day is the one on the fixture's clock; the mail part, never ticked, has the flag 0
        // and no day.
        QCOMPARE(consent(), QStringList{"1,2024-05-17,0,"});
        {
            // The save before left the dataset on this customer, so it can be edited without a
            // search.
            Entry e(false);
            e.form->PageControl1->setCurrentIndex(2);
            AdConsentBox* box = e.form->gbAdConsent;
            QVERIFY(box->chkSms->isChecked());
            QVERIFY(Typing::click(box->chkSms));
            QVERIFY(Typing::click(box->chkMail));
            // Taking the tick away drops the day as well, so a withdrawn consent does not keep the
            // date of the old one.
            QCOMPARE(box->lblSmsDate->text(), s("동의 없음"));
            QVERIFY(Typing::click(e.form->btnSave));
        }
        QCOMPARE(consent(), QStringList{"0,,1,2024-05-17"});
        {
            // Closed without saving: nothing changes.
            Entry e(false);
            e.form->PageControl1->setCurrentIndex(2);
            QVERIFY(Typing::click(e.form->gbAdConsent->chkMail));
            // Ends the dialog from code, without a click on a button; the mail consent unticked a
            // line earlier must still be in the table.
            e.form->reject();
        }
        QCOMPARE(consent(), QStringList{"0,,1,2024-05-17"});
    }

    void typedFieldsAreSaved() {
        ShopFixture shop;
        Entry e;
        // The phone number is typed in its three parts. QVERIFY2 names the box, as the loop would
        // otherwise not tell which one failed.
        for (auto [edit, text] : {std::pair{e.form->Tel11, QStringLiteral("02")},
                                  {e.form->Tel12, QStringLiteral("555")},
                                  {e.form->Tel13, QStringLiteral("1234")},
                                  {e.form->Handphone, QStringLiteral("010-2222-3333")},
                                  {e.form->Juso12, s("101동 202호")}})
            QVERIFY2(typeInto(edit, text), qPrintable(edit->objectName()));
        // The date boxes are filled from code, not by keys, so what is tested is the saving and
        // not the typing of a date.
        e.form->edtBirthDay->setText(QStringLiteral("1970-05-20"));
        e.form->edtMarryDay->setText(QStringLiteral("1995-10-03"));
        choose(e.form->Damdang, QString()); // no staff yet: nothing to choose
        e.form->PageControl1->setCurrentIndex(2);
        e.form->Outpay->setValue(120000);
        QVERIFY(Typing::click(e.form->btnSave));
        // Saved twice over: joined in Tel1 as 02)555-1234, and the last part alone in Tel13.
        QCOMPARE(stored("Tel1"), QStringLiteral("02)555-1234"));
        QCOMPARE(stored("Tel13"), QStringLiteral("1234"));
        QCOMPARE(stored("Handphone"), QStringLiteral("010-2222-3333"));
        QCOMPARE(stored("Juso12"), s("101동 202호"));
        QCOMPARE(stored("BirthDay"), QStringLiteral("1970-05-20"));
        QCOMPARE(stored("MarryDay"), QStringLiteral("1995-10-03"));
        QCOMPARE(stored("Outpay").toDouble(), 120000.0);
    }

    // However the dialog closes without "저 장", a new customer leaves no row and an edit changes nothing.
    void closingWithoutSaving_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("cancel button") << false;
        QTest::newRow("escape") << true;
    }
    void closingWithoutSaving() {
        QFETCH(bool, byEscape);
        ShopFixture shop;
        {
            Entry e;
            QVERIFY(typeInto(e.form->Name, s("수정")));
            if (byEscape)
                Typing::press(Qt::Key_Escape);
            else
                QVERIFY(Typing::click(e.form->btnCancel));
            QCOMPARE(e.form->result(), int(QDialog::Rejected));
        }
        // The customer appended for the entry must be gone from the table, not merely unchanged.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Gomast")).toInt(), 0);

        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00001"}, {"Name", s("홍길동")}});
        // The insert went past the dataset, so the row has to be looked up before Entry(false) can
        // edit it.
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00001")));
        {
            Entry e(false);
            QVERIFY(typeInto(e.form->Name, s("수정")));
            if (byEscape)
                Typing::press(Qt::Key_Escape);
            else
                QVERIFY(Typing::click(e.form->btnCancel));
        }
        QCOMPARE(stored("Name"), s("홍길동"));
        // Cancelling must also end the edit; a dataset left in edit state would carry the dropped
        // name along.
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Browse);
    }

    // Choosing the calendar works out this year's birthday (the clock says 2024) and the age.
    void birthday_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ybirthDay");
        QTest::addColumn<QString>("nai");
        // The age counts the year of birth as one: 2024 - 1970 + 1 = 55, though the birthday on 20
        // May is still three days off on the fixture's clock.
        QTest::newRow("solar") << "1970-05-20" << s("양") << "2024-05-20"
                               << "55";
        // The 20th day of the 12th lunar month falls in the following solar year. The one that
        // falls in 2024 belongs to lunar year 2023 and is 30 January. The age still goes by the
        // year written: 2024 - 1980 + 1 = 45.
        QTest::newRow("lunar, falls into next year") << "1980-12-20" << s("음") << "2024-01-30"
                                                     << "45";
        QTest::newRow("lunar") << "1985-04-15" << s("음") << "2024-05-22"
                               << "40";
        // Dates that cannot be read, here and in the next two rows, give an empty yearly birthday
        // and the age 0, and the entry can still be saved.
        QTest::newRow("empty box") << "" << s("음") << ""
                                   << "0";
        QTest::newRow("half typed") << "1970-05" << s("양") << ""
                                    << "0";
        QTest::newRow("no such day") << "1970-02-30" << s("양") << ""
                                     << "0";
    }
    void birthday() {
        QFETCH(QString, date);
        QFETCH(QString, kind);
        QFETCH(QString, ybirthDay);
        QFETCH(QString, nai);
        ShopFixture shop;
        Entry e;
        // The date goes in before the calendar is chosen, because it is the choice that starts the
        // calculation.
        e.form->edtBirthDay->setText(date);
        choose(e.form->bEm, kind);
        QCOMPARE(e.form->ybirthDay->text(), ybirthDay);
        QCOMPARE(e.form->Nai->text(), nai);
        QVERIFY(Typing::click(e.form->btnSave));
        QCOMPARE(stored("bEm"), kind);
        QCOMPARE(stored("ybirthDay"), ybirthDay);
        QCOMPARE(stored("Nai"), nai);
    }

    void anniversary() {
        ShopFixture shop;
        Entry e;
        e.form->edtMarryDay->setText(QStringLiteral("2001-08-15"));
        choose(e.form->mEm, s("음"));
        // The 15th day of the 8th lunar month of 2024 is 17 September. Switching to the solar
        // calendar below must calculate again from the date typed, not from this result.
        QCOMPARE(e.form->yMarryday->text(), QStringLiteral("2024-09-17"));
        choose(e.form->mEm, s("양"));
        QCOMPARE(e.form->yMarryday->text(), QStringLiteral("2024-08-15"));
        QCOMPARE(e.form->Nai->text(), QStringLiteral("0")); // the anniversary has no age
    }

    void residentNumberHyphen() {
        ShopFixture shop;
        Entry e;
        QLineEdit* juno = e.form->Juno;
        QVERIFY(typeInto(juno, QStringLiteral("85031")));
        QCOMPARE(juno->text(), QStringLiteral("85031"));
        // The sixth digit is the one that brings the hyphen; with five there is none yet. The
        // cursor must land behind it, at 7, so that the next digit continues the number.
        typeText(Typing::focused(), QStringLiteral("5"));
        QCOMPARE(juno->text(), QStringLiteral("850315-"));
        QCOMPARE(juno->cursorPosition(), 7);
        // Deleting the hyphen gives six characters again, and the hyphen comes back at once.
        Typing::press(Qt::Key_Backspace);
        QCOMPARE(juno->text(), QStringLiteral("850315-"));
        QCOMPARE(juno->cursorPosition(), 7);
        // The field follows the box while it is being typed in, before the box is left or anything
        // is saved.
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Juno")).AsString(), QStringLiteral("850315-"));
    }

    void residentNumberGivesSexAndBirthday() {
        ShopFixture shop;
        Entry e;
        const QString number = residentNumber(QStringLiteral("850315212345"));
        // Typed without its hyphen, which the box puts in by itself.
        QVERIFY(typeInto(e.form->Juno, number.left(6) + number.mid(7)));
        QCOMPARE(e.form->Juno->text(), number);
        QVERIFY(Typing::click(e.form->Handphone)); // leaving the box
        // The click first goes to the mobile phone box and the form then sends the focus on to the
        // calendar box, so the check waits for it to arrive.
        QTRY_COMPARE(QApplication::focusWidget(), e.form->bEm);
        // The digit after the hyphen decides both sex and century: 2 stands for a woman born in
        // the 1900s, so 850315 becomes 1985-03-15.
        QCOMPARE(e.form->Sex->currentText(), s("여"));
        QCOMPARE(e.form->edtBirthDay->text(), QStringLiteral("1985-03-15"));
        // Choosing the calendar there completes the birthday.
        choose(e.form->bEm, s("양"));
        QCOMPARE(e.form->ybirthDay->text(), QStringLiteral("2024-03-15"));
        QCOMPARE(e.form->Nai->text(), QStringLiteral("40"));
        QVERIFY(Typing::click(e.form->btnSave));
        QCOMPARE(stored("Sex"), s("여"));
        // Stored masked; the number itself only sealed.
        QCOMPARE(stored("Juno"), QStringLiteral("850315-2******"));
        // value_or() turns a seal that does not open into an empty text, so the comparison fails
        // instead of reading a missing value.
        QCOMPARE(ResidentNumber::opened(stored("JunoSeal"), ResidentKey::key()).value_or(QString()), number);
    }

    // A stored number shows masked; the master's "보기" shows it whole, each time recorded, and the box
    // and the row keep the mask.
    void theMasterSeesTheWholeNumberAndEachShowingIsRecorded() {
        ShopFixture shop;
        const QString number = residentNumber(QStringLiteral("850315212345"));
        storeCustomerWith(number);
        // Set before the entry opens, as the button's enabled state is checked on the fresh form.
        ResidentSeal::allowWhole(true);
        Entry e(false);
        QCOMPARE(e.form->Juno->text(), QStringLiteral("850315-2******"));
        QVERIFY(e.form->btnJunoShow->isEnabled());
        QVERIFY(Typing::click(e.form->btnJunoShow));
        QCOMPARE(shop.prompter->lastText(), s("주민등록번호: ") + number);
        QCOMPARE(showings(), 1);
        // The whole number appears in the message alone. Were it put into the box, the save below
        // would have more than the mask to store.
        QCOMPARE(e.form->Juno->text(), QStringLiteral("850315-2******"));
        QVERIFY(Typing::click(e.form->btnSave));
        QCOMPARE(stored("Juno"), QStringLiteral("850315-2******"));
        // Saving while the box holds only the mask must not replace the sealed number by the
        // masked text.
        QCOMPARE(ResidentNumber::opened(stored("JunoSeal"), ResidentKey::key()).value_or(QString()), number);
        // The permission does not belong to the form or the fixture, so it is taken back here
        // before other tests run.
        ResidentSeal::allowWhole(false);
    }

    void aRestrictedOperatorCannotShowTheWholeNumber() {
        ShopFixture shop;
        storeCustomerWith(residentNumber(QStringLiteral("850315212345")));
        ResidentSeal::allowWhole(false);
        Entry e(false);
        QVERIFY(!e.form->btnJunoShow->isEnabled());
        // A click on the disabled button must do nothing: no message, no log row.
        QVERIFY(Typing::click(e.form->btnJunoShow));
        QVERIFY(shop.prompter->shown().isEmpty());
        // Calls the handler directly, past the disabled button, to show that it checks the
        // permission itself and refuses with a message.
        e.form->btnJunoShowClick(); // however it is reached
        QCOMPARE(shop.prompter->lastText(), ResidentSeal::wholeRefused());
        QCOMPARE(showings(), 0);
    }

    // The mask is not edited into a number: the first key typed over it starts a new one, Backspace
    // empties it.
    void typingOverTheMaskStartsANewNumber() {
        ShopFixture shop;
        storeCustomerWith(residentNumber(QStringLiteral("850315212345")));
        const QString other = residentNumber(QStringLiteral("010203412345"));
        {
            Entry e(false);
            QVERIFY(Typing::click(e.form->Juno));
            Typing::press(Qt::Key_End);
            // One Backspace at the end removes the whole mask, not just its last star.
            Typing::press(Qt::Key_Backspace);
            QCOMPARE(e.form->Juno->text(), QString());
            Typing::keys(other.left(6) + other.mid(7));
            QCOMPARE(e.form->Juno->text(), other);
            QVERIFY(Typing::click(e.form->Handphone));
            // Woman again, but now from the digit 4, which places the year 01 in 2001 and not in
            // 1901.
            QCOMPARE(e.form->Sex->currentText(), s("여"));
            QCOMPARE(e.form->edtBirthDay->text(), QStringLiteral("2001-02-03"));
            QVERIFY(Typing::click(e.form->btnSave));
        }
        QCOMPARE(stored("Juno"), QStringLiteral("010203-4******"));
        QCOMPARE(ResidentNumber::opened(stored("JunoSeal"), ResidentKey::key()).value_or(QString()), other);
        QCOMPARE(stored("Sex"), s("여"));
    }

    void residentNumberNotAccepted_data() {
        QTest::addColumn<QString>("number");
        const QString good = residentNumber(QStringLiteral("850315112345"));
        QString wrongCheck = good;
        // Position 13 is the check digit, after twelve digits and the hyphen. Here it is 7 and
        // becomes 8; the % 10 keeps a 9 from leaving the digits.
        wrongCheck[13] = QChar(u'0' + (good.at(13).digitValue() + 1) % 10);
        QTest::newRow("wrong check digit") << wrongCheck;
        QTest::newRow("letter among the digits") << QString(good).replace(3, 1, u'x');
        // Takes out the hyphen at position 6, leaving thirteen digits in a row.
        QTest::newRow("13 characters") << QString(good).remove(6, 1);
        // The check digit is correct here, so only the 5 can be the reason for turning the number
        // down.
        QTest::newRow("5 after the hyphen") << residentNumber(QStringLiteral("850315512345"));
    }
    void residentNumberNotAccepted() {
        QFETCH(QString, number);
        ShopFixture shop;
        Entry e;
        // Sex and birthday are filled beforehand with values that differ from what the number
        // would give, so any overwriting shows.
        choose(e.form->Sex, s("남"));
        e.form->edtBirthDay->setText(QStringLiteral("1990-01-01"));
        // Pasted whole: typed, the box would put in its own hyphen.
        QGuiApplication::clipboard()->setText(number);
        QVERIFY(Typing::click(e.form->Juno));
        QCOMPARE(Typing::focused(), e.form->Juno);
        Typing::press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.form->Juno->text(), number);
        QVERIFY(Typing::click(e.form->Handphone));
        // Gives a pending change of focus the chance to happen; without it the check below could
        // pass too early.
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), e.form->Handphone); // the focus moves on normally
        QCOMPARE(e.form->Sex->currentText(), s("남"));
        QCOMPARE(e.form->edtBirthDay->text(), QStringLiteral("1990-01-01"));
    }

    void addressFromTheDirectory() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Zipcode"), {{"Zipcode", "135080"},
                                                        {"Sido", s("서울")},
                                                        {"Gugun", s("강남구")},
                                                        {"Dong", s("역삼동")},
                                                        {"Ri", ""},
                                                        {"iland", ""},
                                                        {"abulk", ""}});
        ShopFixture::insert(QStringLiteral("Zipcode"), {{"Zipcode", "135722"},
                                                        {"Sido", s("서울")},
                                                        {"Gugun", s("강남구")},
                                                        {"Dong", s("역삼1동")},
                                                        {"Ri", ""},
                                                        {"iland", ""},
                                                        {"abulk", s("강남파이낸스센터")}});
        // The third address lies in another district and must not appear when 역삼 is searched; it
        // serves the second half of the test, where 서초 has to find something for the list to open.
        ShopFixture::insert(
            QStringLiteral("Zipcode"),
            {{"Zipcode", "137070"}, {"Sido", s("서울")}, {"Gugun", s("서초구")}, {"Dong", s("서초동")}});
        Entry e;
        int listed = 0;
        // Runs in place of a user at the modal dialog, and the number returned is what the
        // dialog's opener gets. The cast relies on the button opening the address list, which the
        // check of shop.opened confirms afterwards.
        shop.onModal = [&](QDialog& d) {
            auto& list = static_cast<TFrmPostFind&>(d);
            listed = list.DBGrid1->model()->rowCount();
            // The second address clicked, then Enter.
            const QRect second = list.DBGrid1->visualRect(list.DBGrid1->model()->index(1, 0));
            if (!Typing::click(list.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, second.center()) ||
                Typing::focused() != list.DBGrid1)
                return int(QDialog::Rejected);
            Typing::press(Qt::Key_Return);
            return list.result();
        };
        QVERIFY(typeInto(e.form->Post1, s("역삼")));
        QVERIFY(Typing::click(e.form->btnFindPost1));
        Typing::settle();
        QCOMPARE(shop.opened, QStringList{"TFrmPostFind"});
        QCOMPARE(listed, 2);
        // Province, district and quarter are joined in the first address line, the building goes
        // into the second, and the search text in the postcode box gives way to the code.
        QCOMPARE(e.form->Juso11->text(), s("서울 강남구 역삼1동"));
        QCOMPARE(e.form->Juso12->text(), s("강남파이낸스센터"));
        QCOMPARE(e.form->Post1->text(), QStringLiteral("135722"));
        // The window system hands the activation back to the entry once the list closes; offscreen the
        // test does.
        QVERIFY(Typing::showActive(e.form.get()));
        QCOMPARE(QApplication::focusWidget(), e.form->Juso12);
        // The cursor stands behind the building name, ready for the rest of the address to be
        // typed on.
        QCOMPARE(e.form->Juso12->cursorPosition(), int(e.form->Juso12->text().size()));
        QVERIFY(!e.form->QrZipcode->Active());

        // Cancelling the list changes nothing and closes the query as well.
        shop.onModal = [](QDialog&) { return int(QDialog::Rejected); };
        // The second address has its own boxes on the next page, which must be in front before
        // they can be clicked.
        e.form->PageControl1->setCurrentIndex(1);
        QVERIFY(typeInto(e.form->Post2, s("서초")));
        QVERIFY(Typing::click(e.form->btnFindPost2));
        Typing::settle();
        QCOMPARE(e.form->Juso21->text(), QString());
        QVERIFY(!e.form->QrZipcode->Active());
    }

    void addressWithoutMatch() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Zipcode"), {{"Zipcode", "135080"}, {"Dong", s("역삼동")}});
        Entry e;
        // An address is already there, to show that a search without a match leaves it alone.
        QVERIFY(typeInto(e.form->Juso11, s("그대로")));
        QVERIFY(typeInto(e.form->Post1, s("없는동")));
        QVERIFY(Typing::click(e.form->btnFindPost1));
        Typing::settle();
        QCOMPARE(shop.prompter->lastText(), s("자료가 없습니다."));
        QVERIFY(shop.opened.isEmpty());
        QCOMPARE(e.form->Juso11->text(), s("그대로"));
        QVERIFY(!e.form->QrZipcode->Active());
    }

    // The number change saves the row; cancelling afterwards drops only what was typed after it.
    void numberChange() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Pet"), {{"Gono", "00001"}, {"PetName", s("초코")}});
        Entry e;
        e.form->edtBirthDay->setText(QStringLiteral("1970-05-20"));
        shop.onModal = [](QDialog& d) {
            auto& change = static_cast<TFrmGonoEdit&>(d);
            // Checks cannot fail the test from inside the handler, so a wrong title or old number
            // returns Rejected; the number then stays 00001 and the comparison after the dialog
            // fails.
            if (change.windowTitle() != QString::fromUtf8("고객번호변경") ||
                change.edtOld->text() != "00001" || !change.edtOld->isReadOnly())
                return int(QDialog::Rejected);
            if (!typeInto(change.edtNew, QStringLiteral("00099")) || !Typing::click(change.btnChange))
                return int(QDialog::Rejected);
            return change.result();
        };
        QVERIFY(Typing::click(e.form->btnGonoEdit));
        Typing::settle();
        QCOMPARE(e.form->Gono->text(), QStringLiteral("00099"));
        // The row has been saved under its new number, yet the entry is still open and goes on
        // editing it.
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Edit);
        QVERIFY(typeOver(e.form->Name, s("나중에")));
        QVERIFY(Typing::click(e.form->btnCancel));
        QCOMPARE(stored("Name", QStringLiteral("00099")), s("홍길동"));
        // Entered before the number change and therefore saved with it, unlike the name typed
        // later.
        QCOMPARE(stored("BirthDay", QStringLiteral("00099")), QStringLiteral("1970-05-20"));
        // The pet belongs to the customer by number, so its row has to follow to 00099 or it would
        // lose its owner.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT Gono FROM Pet")).toString(),
                 QStringLiteral("00099"));
    }

    void numberChangeRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("in use") << "00007" << s("이미 있는 번호입니다.\r\r다른 번호를 입력하세요");
        QTest::newRow("empty") << "" << s("새 번호를 입력하세요");
    }
    void numberChangeRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00007"}, {"Name", s("기존고객")}});
        Entry e;
        // Starts as false, so the test also fails if the dialog never opens.
        bool stayedOpen = false;
        shop.onModal = [&](QDialog& d) {
            auto& change = static_cast<TFrmGonoEdit&>(d);
            if (!typeInto(change.edtNew, typed) || !Typing::click(change.btnChange))
                return int(QDialog::Rejected);
            // Accepting the dialog would have set the result to 1; 0 means the change button did
            // not let it through.
            stayedOpen = change.result() == 0;
            return int(QDialog::Rejected);
        };
        QVERIFY(Typing::click(e.form->btnGonoEdit));
        Typing::settle();
        QVERIFY(stayedOpen);
        QCOMPARE(shop.prompter->lastText(), message);
        QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("information"));
        QCOMPARE(e.form->Gono->text(), QStringLiteral("00001"));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00001"));
        // The customer who already holds 00007 must keep his row untouched.
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT Name FROM Gomast WHERE Gono = '00007'")).toString(),
            s("기존고객"));
    }

    void staffChoiceInTableOrder() {
        ShopFixture shop;
        // Deliberately not in alphabetical order: sorted, 김수의 would come first. The exact
        // comparison of the list also rules out an extra blank item.
        for (const char* name : {"박미용", "김수의", "이직원"})
            ShopFixture::insert(QStringLiteral("Damdang"), {{"Name", s(name)}});
        Entry e;
        QStringList items;
        for (int i = 0; i < e.form->Damdang->count(); ++i)
            items << e.form->Damdang->itemText(i);
        QCOMPARE(items, (QStringList{s("박미용"), s("김수의"), s("이직원")}));
        choose(e.form->Damdang, s("김수의"));
        QVERIFY(Typing::click(e.form->btnSave));
        QCOMPARE(stored("Damdang"), s("김수의"));
    }

    // The totals bookings keep are shown, not typed over.
    void totalsShownReadOnly() {
        ShopFixture shop;
        // The totals are stored as plain numbers; the form shows 12.0 as 12 and 35000.0 with a
        // thousands separator.
        ShopFixture::insert(
            QStringLiteral("Gomast"),
            {{"Gono", "00001"}, {"Incount", 12.0}, {"MiPay", 35000.0}, {"LastDate", "2024-05-02"}});
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00001")));
        Entry e(false);
        QCOMPARE(e.form->Incount->text(), QStringLiteral("12"));
        QCOMPARE(e.form->MiPay->text(), QStringLiteral("35,000"));
        QCOMPARE(e.form->LastDate->text(), QStringLiteral("2024-05-02"));
        // Without focus by Tab or click, no key can reach the box.
        QCOMPARE(e.form->MiPay->focusPolicy(), Qt::NoFocus);
    }

    void everyControlIsNamed() {
        ShopFixture shop;
        Entry e;
        for (QWidget* w : e.form->findChildren<QWidget*>()) {
            // Only controls that take or show a value are examined; labels, buttons and containers
            // are passed over.
            if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) &&
                !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<ValueBox*>(w))
                continue;
            // Qt creates this inner edit itself, so the names are expected on the combo box around
            // it.
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
                continue; // a combo box's own edit
            QVERIFY2(!w->objectName().isEmpty(), qPrintable(w->metaObject()->className()));
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        QCOMPARE(e.form->PageControl1->tabText(0), s("신상정보"));
        QCOMPARE(e.form->PageControl1->tabText(3), s("메모"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestFrmGoInput)
#include "tst_FrmGoInput.moc"
