/*
 * Checks how entry dialogs behave under the keyboard and how their boxes for amounts and dates
 * treat input. Most tests build an EntryDialog, show it until it is the active window and then
 * send keys to whichever widget has the focus, because the key handling under test decides where
 * the focus goes next. Results are read from the focus widget, the dialog's result(), the text()
 * and value() of a box and the messages caught by the scripted prompter. The amount tests turn on
 * the difference between a focused box, which shows plain digits, and one left again, which shows
 * separators.
 */
#include "forms/FormHelpers.h"
#include "support/ScriptedPrompter.h"
#include "support/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Reads the literal as UTF-8, which the Korean captions and messages need.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// An entry dialog as the screens build it, shown and active so focus and keys behave as for a user.
struct EntryDialog {
    // Has to stay the first member: the initializers below run in declaration order and use it as
    // parent. As their parent it also deletes the controls.
    QDialog dialog;
    QFormLayout* form = new QFormLayout(&dialog);
    QLineEdit* name = addField(form, s("성명"), new QLineEdit(&dialog), s("edtName"));
    AmountEdit* amount = addField(form, s("금액"), new AmountEdit(&dialog), s("edtAmount"));
    DateEdit* date = addField(form, s("일자"), new DateEdit(&dialog), s("edtDate"));
    QComboBox* kind = addField(form, s("구분"), new QComboBox(&dialog), s("cmbKind"));
    QSpinBox* count = addField(form, s("수량"), new QSpinBox(&dialog), s("spnCount"));
    QPlainTextEdit* memo = addField(form, s("메모"), new QPlainTextEdit(&dialog), s("memo"));
    // Created between memo and last because Qt chains the focus in order of creation; its place in
    // the form is set in the constructor.
    QListWidget* list = new QListWidget(&dialog);
    QLineEdit* last = addField(form, s("비고"), new QLineEdit(&dialog), s("edtLast"));
    QPushButton* ok = new QPushButton(s("확인"), &dialog);

    // Without form keys the dialog keeps Qt's own key handling, which gives a test something to
    // compare with.
    explicit EntryDialog(bool withFormKeys = true) {
        kind->addItems({s("현금"), s("카드"), s("미수")});
        list->addItems({s("하나"), s("둘"), s("셋")});
        list->setCurrentRow(0);
        // The fields before it take rows 0 to 5, from name to memo, so row 6 puts the list ahead
        // of last and the visible order matches the focus chain.
        form->insertRow(6, list);
        form->addRow(ok);
        // With a default button, Enter in a line edit would normally accept the dialog. That makes
        // an Enter that slips past the form keys visible in result().
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        if (withFormKeys)
            FormKeys::install(&dialog);
    }
    // Returns whether the window became active. Callers must check it, since before that the
    // dialog has no keyboard focus and focused() may be null.
    bool show() {
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Sends the key to the current focus widget and not to a named control, so a focus that went
    // astray shows up in the next comparison. Something must have the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focused(), Qt::Key(key), modifiers);
    }
};
} // namespace

class TestFormHelpers : public QObject {
    Q_OBJECT
private slots:
    // Follows Enter from box to box in the order the controls were created, with the main key and
    // the keypad's key alike.
    void enterMovesAlongTheFocusChain() {
        EntryDialog d;
        QVERIFY(d.show());
        d.name->setFocus();
        QCOMPARE(d.focused(), d.name);
        d.press(Qt::Key_Return);
        QCOMPARE(d.focused(), d.amount);
        d.press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(d.focused(), d.date);
        d.press(Qt::Key_Return);
        QCOMPARE(d.focused(), d.kind);
        d.press(Qt::Key_Return);
        QCOMPARE(d.focused(), d.count);
        d.press(Qt::Key_Return);
        QCOMPARE(d.focused(), d.memo);
        // The default button was never pressed: Enter in an edit box books nothing.
        QVERIFY(d.dialog.isVisible());
        // Rejected is also the result of a dialog that has not been closed, so this check goes
        // together with the one for visibility: accept() did not run and the dialog is still open.
        QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
    }

    void memoListAndButtonKeepTheirKeys() {
        EntryDialog d;
        QVERIFY(d.show());
        d.memo->setFocus();
        QTest::keyClicks(d.memo, s("first"));
        d.press(Qt::Key_Return);
        // The caret already stands on the last, empty line, where Down has nowhere to go in the
        // text; the focus must stay in the memo all the same.
        d.press(Qt::Key_Down);
        QCOMPARE(d.focused(), d.memo);
        QCOMPARE(d.memo->toPlainText(), s("first\n"));

        // A list takes Enter as its own, and the dialog's default button is not pressed behind it.
        QSignalSpy activated(d.list, &QListWidget::activated);
        d.list->setFocus();
        d.press(Qt::Key_Down);
        d.press(Qt::Key_Return);
        QCOMPARE(d.focused(), d.list);
        QCOMPARE(d.list->currentRow(), 1);
        // Exactly one activation: the Enter reached the list and was not delivered a second time.
        QCOMPARE(activated.count(), 1);
        QCOMPARE(d.dialog.result(), int(QDialog::Rejected));

        QSignalSpy clicked(d.ok, &QPushButton::clicked);
        d.ok->setFocus();
        d.press(Qt::Key_Return);
        // A focused button is pressed by Enter just once, and its click accepts the dialog.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    }

    // Down and Up walk between line edits in both directions, while controls that need the arrows
    // for themselves keep them.
    void upAndDownMoveBetweenEditBoxes() {
        EntryDialog d;
        QVERIFY(d.show());
        d.amount->setFocus();
        d.press(Qt::Key_Down);
        QCOMPARE(d.focused(), d.date);
        d.press(Qt::Key_Up);
        QCOMPARE(d.focused(), d.amount);
        d.press(Qt::Key_Up);
        QCOMPARE(d.focused(), d.name);
        // A combo box and a spin box use the arrows to change their value.
        d.kind->setFocus();
        // The first item was selected when the list of kinds was filled, so Down goes from index 0
        // to 1.
        d.press(Qt::Key_Down);
        QCOMPARE(d.focused(), d.kind);
        QCOMPARE(d.kind->currentIndex(), 1);
        d.count->setFocus();
        d.press(Qt::Key_Up);
        QCOMPARE(d.count->value(), 1);
        // The focus may be reported for the spin box or for the line edit inside it; either means
        // that it did not move on.
        QVERIFY(d.count->isAncestorOf(d.focused()) || d.focused() == d.count);
        // With a modifier the keys are the edit's own.
        d.name->setFocus();
        d.press(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(d.focused(), d.name);
    }

    // install() has already run in the constructor when this box is created, so the habits must
    // not depend on a list of controls taken at that time.
    void controlsAddedLaterFollowTheHabits() {
        EntryDialog d;
        auto* added = new QLineEdit(&d.dialog);
        d.form->addRow(s("추가"), added);
        // Puts the new box between name and amount in the focus chain; otherwise it would come
        // last, after the button.
        QWidget::setTabOrder(d.name, added);
        QVERIFY(d.show());
        d.name->setFocus();
        d.press(Qt::Key_Return);
        QCOMPARE(d.focused(), added);
        d.press(Qt::Key_Return);
        QCOMPARE(d.focused(), d.amount);
    }

    void keptKeysStayWithTheControl() {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* barcode = new QLineEdit(&dialog);
        auto* next = new QLineEdit(&dialog);
        auto* ok = new QPushButton(s("확인"), &dialog);
        layout->addWidget(barcode);
        layout->addWidget(next);
        layout->addWidget(ok);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        FormKeys::install(&dialog);
        // Keeps one kind of key for this box: Enter goes to the line edit, which emits
        // returnPressed, while Up and Down still move the focus.
        FormKeys::keep(barcode, FormKeys::Enter);
        QSignalSpy looked(barcode, &QLineEdit::returnPressed);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        barcode->setFocus();
        QTest::keyClick(barcode, Qt::Key_Return);
        QCOMPARE(looked.count(), 1);
        QCOMPARE(QApplication::focusWidget(), barcode);
        QCOMPARE(dialog.result(), int(QDialog::Rejected)); // a scanned barcode does not post the dialog
        QTest::keyClick(barcode, Qt::Key_Down);            // Up/Down were not kept
        QCOMPARE(QApplication::focusWidget(), next);
    }

    void dialogsWithoutFormKeysAreUntouched() {
        EntryDialog d(false);
        QVERIFY(d.show());
        d.name->setFocus();
        // A plain line edit does nothing with Down, so the focus stays; moving on is the work of
        // the form keys.
        d.press(Qt::Key_Down);
        QCOMPARE(d.focused(), d.name);
        d.press(Qt::Key_Return); // the dialog's own rule: the default button
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    }

    // Pairs of value and shown text. Amounts are shown in whole units, halves rounded up as in
    // 1234567.5, and a value that rounds to zero loses its sign, so -0.4 gives 0.
    void amountFormat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << s("0");
        QTest::newRow("three digits") << 999.0 << s("999");
        QTest::newRow("thousand") << 1000.0 << s("1,000");
        QTest::newRow("negative") << -1000.0 << s("-1,000");
        QTest::newRow("negative, six digits") << -123456.0 << s("-123,456");
        QTest::newRow("millions") << 1234567.0 << s("1,234,567");
        QTest::newRow("half won rounds up") << 1234567.5 << s("1,234,568");
        QTest::newRow("small negative fraction") << -0.4 << s("0");
        QTest::newRow("hundred million") << 100000000.0 << s("100,000,000");
    }
    void amountFormat() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(AmountEdit::formatted(value), text);
        // This box has no focus, so the separators show. It also takes negative values from
        // setValue() without setNegativeAllowed(), which matters for typed input.
        AmountEdit edit;
        edit.setValue(value);
        QCOMPARE(edit.text(), text);
        // Rounding affects the text alone: for 1234567.5 the box shows 1,234,568 but returns the
        // value unchanged.
        QCOMPARE(edit.value(), value);
    }

    void amountDropsSeparatorsWhileEntered() {
        EntryDialog d;
        d.amount->setNegativeAllowed(true);
        QSignalSpy changed(d.amount, &AmountEdit::valueChanged);
        d.amount->setValue(12345);
        QCOMPARE(d.amount->text(), s("12,345"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(d.show());
        d.name->setFocus();
        d.press(Qt::Key_Return); // entering by keyboard selects the amount ...
        QCOMPARE(d.focused(), d.amount);
        QCOMPARE(d.amount->text(), s("12345"));
        // The letter and the comma are dropped and the leading minus is kept, which leaves
        // -9876543.
        QTest::keyClicks(d.amount, s("-98a7,6543")); // ... so typing replaces it
        QCOMPARE(d.amount->text(), s("-9876543"));
        QCOMPARE(d.amount->value(), -9876543.0);
        QCOMPARE(changed.last().at(0).toDouble(), -9876543.0);
        // Leaving the box brings the separators back without changing the value.
        d.press(Qt::Key_Return);
        QCOMPARE(d.amount->text(), s("-9,876,543"));
        QCOMPARE(d.amount->value(), -9876543.0);
    }

    // However the box is entered, the amount in it is selected and what is typed replaces it: a click
    // near the left edge of a right-aligned "0" must not leave the caret before the 0.
    void amountEnteredAnyWayIsTypedOver_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<double>("before");
        for (const char* way :
             {"tab", "backtab", "enter", "up", "click", "click when entered", "program", "caption"}) {
            QTest::addRow("%s, 0", way) << s(way) << 0.0;
            QTest::addRow("%s, 50,000", way) << s(way) << 50000.0;
        }
    }
    // Eight ways of entering, each with 0 and 50000 in the box. Had the selection been lost with
    // the caret before a 0, typing 30000 would give 300000.
    void amountEnteredAnyWayIsTypedOver() {
        QFETCH(QString, way);
        QFETCH(double, before);
        EntryDialog d;
        // The mnemonic makes Alt+M jump to the box through its caption, the way used by the last
        // branch.
        fieldLabel(d.amount)->setText(s("금액(&M)"));
        d.amount->setValue(before);
        QVERIFY(d.show());
        // Starts outside the amount box, so that each way has to bring the focus into it.
        d.name->setFocus();
        if (way == s("tab")) {
            d.press(Qt::Key_Tab);
        } else if (way == s("backtab")) {
            d.date->setFocus();
            d.press(Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (way == s("enter")) {
            d.press(Qt::Key_Return);
        } else if (way == s("up")) {
            d.date->setFocus();
            d.press(Qt::Key_Up);
        } else if (way == s("click")) {
            Typing::clickInto(d.amount);
        } else if (way == s("click when entered")) {
            d.amount->setFocus(); // as the screen leaves it when it opens
            // The box is already focused and its amount selected; a first click must not undo that
            // selection.
            Typing::clickInto(d.amount);
        } else if (way == s("program")) {
            d.amount->setFocus(); // as a screen does after the operator chose something
        } else {
            d.press(Qt::Key_M, Qt::AltModifier);
        }
        QCOMPARE(d.focused(), d.amount);
        Typing::keys(s("30000"));
        QCOMPARE(d.amount->value(), 30000.0);
        QCOMPARE(d.amount->text(), s("30000"));
        // Once typed into, a click places the caret for a correction.
        Typing::clickInto(d.amount);
        // The selection on a click belongs to entering the box. After typing, the click sets the
        // caret where it lands, here before the first digit.
        QVERIFY(!d.amount->hasSelectedText());
        QCOMPARE(d.amount->cursorPosition(), 0);
    }

    // An amount the program fills in while the box has the focus is selected too.
    void amountSetWhileEnteredIsTypedOver() {
        EntryDialog d;
        QVERIFY(d.show());
        Typing::clickInto(d.amount);
        Typing::keys(s("7"));
        // The new amount replaces the typed 7 and is selected, so the next digits overwrite it
        // instead of being added.
        d.amount->setValue(50000);
        QCOMPARE(d.amount->text(), s("50000"));
        Typing::keys(s("30000"));
        QCOMPARE(d.amount->value(), 30000.0);
        // The same amount shown again leaves what the operator is typing alone.
        d.amount->setValue(30000);
        // Setting an equal value neither selects nor moves the caret, so the 5 is appended to
        // 30000 and gives 300005.
        Typing::keys(s("5"));
        QCOMPARE(d.amount->value(), 300005.0);
    }

    // Covers a box in its default state, which takes no negative amounts: the minus is refused
    // with a warning whether it is typed or pasted.
    void amountTyping() {
        ScriptedPrompter::Installed prompter;
        EntryDialog d;
        QVERIFY(d.show());
        Typing::clickInto(d.amount);
        QTest::keyClicks(d.amount, s("1-2"));
        QCOMPARE(d.amount->text(), s("12"));
        QCOMPARE(prompter->texts(), QStringList{s("금액에는 마이너스(-) 금액을 입력할 수 없습니다.")});
        QCOMPARE(prompter->shown().last().kind, s("warning"));
        d.amount->selectAll();
        // The whole amount is selected here. A refused minus must not delete the selection first,
        // so 12 stays.
        QTest::keyClick(d.amount, Qt::Key_Minus);
        QCOMPARE(d.amount->value(), 12.0);
        QCOMPARE(prompter->texts().size(), 2);
        QGuiApplication::clipboard()->setText(s("-1,234,000"));
        d.amount->selectAll();
        d.amount->paste();
        // A negative amount on the clipboard is refused as a whole; it is not pasted without its
        // sign.
        QCOMPARE(d.amount->value(), 12.0);
        QGuiApplication::clipboard()->setText(s("1,234,000"));
        d.amount->selectAll();
        d.amount->paste();
        // Separators in pasted text are accepted and removed, and the focused box shows plain
        // digits.
        QCOMPARE(d.amount->text(), s("1234000"));
        QCOMPARE(d.amount->value(), 1234000.0);
        d.name->setFocus();
        QCOMPARE(d.amount->text(), s("1,234,000"));
    }

    // Where an amount may be negative, a minus is taken before the digits or after them.
    void amountNegative_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::newRow("minus first") << s("-5000") << -5000.0;
        QTest::newRow("minus last") << s("5000-") << -5000.0;
        QTest::newRow("minus alone") << s("-") << 0.0;
        // A further minus neither flips the sign back nor stops the entry, so -50-00 is still
        // -5000.
        QTest::newRow("two minuses") << s("-50-00") << -5000.0;
    }
    void amountNegative() {
        QFETCH(QString, typed);
        ScriptedPrompter::Installed prompter;
        EntryDialog d;
        d.amount->setNegativeAllowed(true);
        QVERIFY(d.show());
        Typing::clickInto(d.amount);
        Typing::keys(typed);
        QTEST(d.amount->value(), "value");
        d.press(Qt::Key_Return);
        // A lone minus counts as no amount: on leaving, the box becomes empty and does not show 0.
        QCOMPARE(d.amount->text(), typed == s("-") ? QString() : AmountEdit::formatted(d.amount->value()));
        QVERIFY(prompter->texts().isEmpty());
    }

    // An emptied box holds no amount: it stays empty until an amount is typed or set, and
    // amountsEntered() names it, gives it the focus and refuses.
    void amountEmptied() {
        ScriptedPrompter::Installed prompter;
        EntryDialog d;
        // The caption is spaced out, but the message expected below names the field without the
        // spaces.
        auto* paid = addField(d.form, s("입 금 액"), new AmountEdit(&d.dialog), s("edtPaid"));
        d.amount->setValue(20000);
        paid->setValue(20000);
        QVERIFY(d.show());
        QVERIFY(amountsEntered({d.amount, paid}));
        QVERIFY(prompter->texts().isEmpty());
        Typing::clickInto(paid);
        // Entering by a click selected the whole amount, so one Backspace empties the box.
        d.press(Qt::Key_Backspace);
        QVERIFY(paid->isBlank());
        // An empty box also returns 0, so isBlank() is what tells it from an entered zero.
        QCOMPARE(paid->value(), 0.0);
        d.name->setFocus();
        QCOMPARE(paid->text(), QString());
        paid->setValue(0); // a binding showing its field again
        QVERIFY(paid->isBlank());
        QVERIFY(!amountsEntered({d.amount, paid}));
        QCOMPARE(prompter->lastText(), s("입금액을 입력하세요."));
        QCOMPARE(d.focused(), paid);
        QVERIFY(paid->hasSelectedText() || paid->text().isEmpty());
        Typing::keys(s("0"));
        QVERIFY(!paid->isBlank());
        QVERIFY(amountsEntered({paid}));
        // With true as second argument a zero is refused as well. The other box holds 20000, so
        // the message names this one.
        QVERIFY(!amountsEntered({d.amount, paid}, true));
        QCOMPARE(prompter->lastText(), s("입금액을 입력하세요."));
        d.amount->selectAll();
        d.amount->setFocus();
        d.press(Qt::Key_Delete);
        // Now the first box is empty, while the zero in the second passes without the extra
        // argument.
        QVERIFY(!amountsEntered({d.amount, paid}));
        QCOMPARE(prompter->lastText(), s("금액을 입력하세요."));
        d.amount->setValue(5);
        // A value other than the one an empty box already returns ends the blank state, unlike the
        // setValue(0) above.
        QVERIFY(!d.amount->isBlank());
        QCOMPARE(d.amount->text(), s("5"));
    }

    void amountKeepsAnUntypedFraction() {
        EntryDialog d;
        d.amount->setValue(1234.6);
        QCOMPARE(d.amount->text(), s("1,235"));
        QVERIFY(d.show());
        d.amount->setFocus();
        QCOMPARE(d.amount->text(), s("1235"));
        d.name->setFocus();
        // The box showed 1235 while focused, but nothing was typed, so leaving it must not read
        // that text back and lose the fraction.
        QCOMPARE(d.amount->value(), 1234.6);
    }

    void dateBox() {
        DateEdit date;
        // The empty box still shows the dashes of its date pattern, so comparing text() with an
        // empty string does not detect it; isEmpty() does.
        QCOMPARE(date.text(), s("    -  -"));
        QCOMPARE(date.text(), DateEdit::emptyText());
        QVERIFY(date.isEmpty());
        QVERIFY(!date.isValidDate());
        QCOMPARE(date.date(), QDate());

        date.setText(s("2004-01-04"));
        QCOMPARE(date.text(), s("2004-01-04"));
        QVERIFY(date.isValidDate());
        QCOMPARE(date.date(), QDate(2004, 1, 4));

        date.setText(s("2003-02-29"));
        // 2003 was no leap year. The text stays for correction and counts neither as empty nor as
        // valid, and date() returns a null date.
        QCOMPARE(date.text(), s("2003-02-29"));
        QVERIFY(!date.isEmpty());
        QVERIFY(!date.isValidDate());
        QCOMPARE(date.date(), QDate());

        date.setText(DateEdit::emptyText());
        QCOMPARE(date.text(), DateEdit::emptyText());
        date.setDate(QDate(2024, 2, 29));
        QCOMPARE(date.text(), s("2024-02-29"));
        // An empty string and, below, a null date both bring back the empty pattern.
        date.setText(QString());
        QVERIFY(date.isEmpty());
        date.setDate(QDate(2024, 2, 29));
        date.setDate(QDate());
        QCOMPARE(date.text(), DateEdit::emptyText());
    }

    void dateBoxTyping() {
        EntryDialog d;
        QVERIFY(d.show());
        d.name->setFocus();
        d.press(Qt::Key_Return);
        d.press(Qt::Key_Return);
        QCOMPARE(d.focused(), d.date);
        // The x is ignored and the dashes are filled in, so the eight digits give a complete date.
        QTest::keyClicks(d.date, s("2004x0229"));
        QCOMPARE(d.date->text(), s("2004-02-29"));
        QVERIFY(d.date->isValidDate());
        d.date->setText(QString());
        d.date->setCursorPosition(0);
        QTest::keyClicks(d.date, s("200402"));
        QCOMPARE(d.date->text(), s("2004-02-"));
        QVERIFY(!d.date->isValidDate());
        // An unfinished date does not hold the focus; checking it is left to isValidDate().
        d.press(Qt::Key_Down);
        QCOMPARE(d.focused(), d.kind);
    }

    // Checks that addField() ties caption and control together in a form layout and in a grid, and
    // what nameControl() gives a control that has no caption.
    void fieldRowsNameTheirControls() {
        QWidget window;
        auto* form = new QFormLayout(&window);
        auto* edit = addField(form, s("성명(&N):"), new QLineEdit(&window), s("edtName"));
        auto* grid = new QGridLayout;
        form->addRow(grid);
        auto* amount = addField(grid, 0, 2, s("금액"), new AmountEdit(&window), s("edtPay"), 3);
        auto* list = new QListWidget(&window);
        nameControl(list, s("DBGrid1"));

        QLabel* caption =
            form->labelForField(edit) ? qobject_cast<QLabel*>(form->labelForField(edit)) : nullptr;
        QVERIFY(caption);
        QCOMPARE(caption->buddy(), edit);
        QCOMPARE(fieldLabel(edit), caption);
        QCOMPARE(edit->objectName(), s("edtName"));
        // The accessible name comes from the caption without the mnemonic sign and the closing
        // colon.
        QCOMPARE(edit->accessibleName(), s("성명(N)"));
        QCOMPARE(window.findChild<QLineEdit*>(s("edtName")), edit);

        QCOMPARE(amount->objectName(), s("edtPay"));
        QCOMPARE(amount->accessibleName(), s("금액"));
        auto* gridCaption = qobject_cast<QLabel*>(grid->itemAtPosition(0, 2)->widget());
        QVERIFY(gridCaption);
        QCOMPARE(gridCaption->text(), s("금액"));
        QCOMPARE(gridCaption->buddy(), amount);
        QCOMPARE(fieldLabel(amount), gridCaption);
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(amount), &row, &column, &rowSpan, &columnSpan);
        // The caption was put in row 0, column 2; the control follows in column 3 and spans the
        // three columns asked for.
        QCOMPARE(QList<int>({row, column, columnSpan}), QList<int>({0, 3, 3}));

        QCOMPARE(list->objectName(), s("DBGrid1"));
        // With no caption to take a name from, the object name serves as the accessible name too.
        QCOMPARE(list->accessibleName(), s("DBGrid1"));
        QCOMPARE(fieldLabel(list), nullptr);
    }
};

QTEST_MAIN(TestFormHelpers)
#include "tst_FormHelpers.moc"
