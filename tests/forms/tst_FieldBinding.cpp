/*
 * Binds edit boxes, labels, combo boxes, memos and check boxes to dataset fields and checks both
 * directions: a move of the current row shows in the boxes, and a change in a box lands in the
 * row's edit buffer. The tests work mainly on the Gomast table, which init() fills with two
 * customers, reached through Dm. They drive the boxes by key presses and clicks, through the
 * accessibility interface or by plain setters, then compare the box text, the dataset's State()
 * and, after Post(), the stored columns read back with SQL.
 */
#include "forms/AmountEdit.h"
#include "forms/BoxBinding.h"
#include "forms/DateEdit.h"
#include "forms/FieldBinding.h"
#include "store/Dm.h"
#include "support/DatabaseFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/Typing.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The boxes in a small window of their own, in tab order, as a screen holds them; the test shows it and
// types into the box a click focused.
void placeInWindow(QWidget& window, std::initializer_list<QWidget*> boxes) {
    // The layout makes each box a child of the window, and a window deletes the children it still
    // has. Boxes on the stack must therefore be destroyed before it, so callers declare the window
    // first.
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* box : boxes)
        layout->addWidget(box, 0, Qt::AlignLeft);
    window.resize(300, 300);
}
} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so the fixture,
// the tables and the two customers are set up anew every time.
class TestFieldBinding : public QObject {
    Q_OBJECT
    std::unique_ptr<DatabaseFixture> m_store;
    // Declared after the fixture: members are destroyed in reverse order, so this goes first, just
    // as in cleanup().
    std::unique_ptr<TDm> m_dm;

private slots:
    void init() {
        // The fixture has to stand before TDm::create() and before the insert, which both come
        // after it here.
        m_store = std::make_unique<DatabaseFixture>();
        m_dm = TDm::create();
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay, Dmto, Memo) VALUES "
                                            "('00001', '홍길동', 1234567, '자택', 'first'), "
                                            "('00002', '김철수', -5000, '직장', 'second')"));
        // The tests count on 00001 being the current row after Refresh() and on Next() reaching
        // 00002, so the row order is fixed here.
        Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));
        // The rows were inserted by SQL, past the table object, so it has to read them again.
        Dm->DbGomast->Refresh();
    }
    // Takes down in the reverse order of init(): the tables go while the fixture still stands.
    void cleanup() {
        m_dm.reset();
        m_store.reset();
    }

    // Moves the dataset through browsing, editing and appending and looks at the boxes after each
    // step; no box is touched, so whatever changes in them comes from the binding.
    void editsShowTheCurrentRow() {
        QLineEdit name, outpay;
        QLabel gono;
        QComboBox dmto;
        dmto.addItems({QStringLiteral("자택"), QStringLiteral("직장")});
        QPlainTextEdit memo;
        // This binding goes through the data source, the others here through the table itself;
        // both have to follow the same current row.
        FieldBinding::bind(&name, Dm->DsGomast, QStringLiteral("Name"));
        FieldBinding::bind(&outpay, Dm->DbGomast, QStringLiteral("Outpay"));
        // The column was written as Gono in the insert: the name given to bind() is matched
        // without regard to case.
        FieldBinding::bind(&gono, Dm->DbGomast, QStringLiteral("gono"));
        FieldBinding::bind(&dmto, Dm->DbGomast, QStringLiteral("Dmto"));
        FieldBinding::bind(&memo, Dm->DbGomast, QStringLiteral("Memo"));
        QCOMPARE(name.text(), QStringLiteral("홍길동"));
        QCOMPARE(outpay.text(), QStringLiteral("1,234,567"));
        QCOMPARE(gono.text(), QStringLiteral("00001"));
        QCOMPARE(dmto.currentText(), QStringLiteral("자택"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("first"));
        Dm->DbGomast->Next();
        QCOMPARE(name.text(), QStringLiteral("김철수"));
        QCOMPARE(outpay.text(), QStringLiteral("-5,000"));
        QCOMPARE(dmto.currentText(), QStringLiteral("직장"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("second"));
        // While the row is edited the amount shows without separators.
        Dm->DbGomast->Edit();
        QCOMPARE(outpay.text(), QStringLiteral("-5000"));
        Dm->DbGomast->Cancel();
        QCOMPARE(outpay.text(), QStringLiteral("-5,000"));
        // A new row shows empty boxes.
        Dm->DbGomast->Append();
        QCOMPARE(name.text(), QString());
        QCOMPARE(memo.toPlainText(), QString());
        // A value set on the field by the program shows in the box at once, without waiting for
        // Post().
        Dm->DbGomast->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("새손님"));
        QCOMPARE(name.text(), QStringLiteral("새손님"));
        Dm->DbGomast->Cancel();
    }

    // Types into one box after another within a single edit of row 00001, so that one Post() has
    // to store the four changes together.
    void typingWritesIntoTheEditBuffer() {
        QWidget window; // before its boxes, which it must outlive
        QLineEdit name, outpay;
        QCheckBox printed;
        QComboBox dmto;
        dmto.addItems({QStringLiteral("자택"), QStringLiteral("직장")});
        QPlainTextEdit memo;
        FieldBinding::bind(&name, Dm->DbGomast, QStringLiteral("Name"));
        FieldBinding::bind(&outpay, Dm->DbGomast, QStringLiteral("Outpay"));
        FieldBinding::bind(&dmto, Dm->DbGomast, QStringLiteral("Dmto"));
        FieldBinding::bind(&memo, Dm->DbGomast, QStringLiteral("Memo"));
        printed.setText(QStringLiteral("인쇄"));
        placeInWindow(window, {&name, &outpay, &dmto, &memo, &printed});
        QVERIFY(Typing::showActive(&window));
        QVERIFY(Typing::click(&name));
        // The click leaves the caret wherever it hit; End makes sure the X is appended to the
        // name.
        Typing::press(Qt::Key_End);
        Typing::keys(QStringLiteral("X"));
        // No Edit() was called: the first typed character took the row from Browse to Edit.
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Edit);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("홍길동X"));
        QVERIFY(Typing::click(&outpay));
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        // The minus replaces the selected amount. Text that is no number yet must not reach the
        // field, so it keeps 1234567 until digits follow.
        Typing::keys(QStringLiteral("-"));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).AsFloat(),
                 1234567.0); // not a number yet
        // Together with the minus already in the box this reads "-12,500"; the comma is skipped
        // and the field becomes -12500.
        Typing::keys(QStringLiteral("12,500"));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).AsFloat(), -12500.0);
        QCOMPARE(outpay.text(), QStringLiteral("-12,500")); // the user's text is left alone
        Typing::press(Qt::Key_Tab);
        QCOMPARE(Typing::focused(), &dmto);
        Typing::press(Qt::Key_Down); // the next choice
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Dmto")).AsString(), QStringLiteral("직장"));
        QVERIFY(Typing::click(&memo));
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        Typing::keys(QStringLiteral("note"));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("note"));
        Dm->DbGomast->Post();
        // Joined into one string, Outpay is written the way the engine prints the number: -12500
        // on Postgres, -12500.0 otherwise.
        QCOMPARE(DatabaseFixture::scalar(
                     QStringLiteral("SELECT Name || '/' || Outpay || '/' || Dmto || '/' || Memo FROM Gomast "
                                    "WHERE Gono = '00001'"))
                     .toString(),
                 DatabaseFixture::onPostgres() ? QStringLiteral("홍길동X/-12500/직장/note")
                                               : QStringLiteral("홍길동X/-12500.0/직장/note"));
        QCOMPARE(outpay.text(), QStringLiteral("-12,500"));

        TTable* sangpum = Dm->DbSangpum;
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Sangpum (SangpumCode, prnstatus) VALUES (1, 0)"));
        // The row came in by SQL, so the table is read again before the check box is bound to it;
        // prnstatus 0 then shows as unchecked.
        sangpum->Refresh();
        FieldBinding::bind(&printed, sangpum, QStringLiteral("prnstatus"));
        QVERIFY(!printed.isChecked());
        QVERIFY(Typing::click(&printed));
        QCOMPARE(sangpum->State(), DataSetState::Edit);
        QVERIFY(sangpum->FieldByName(QStringLiteral("prnstatus")).AsBoolean());
        sangpum->Post();
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT prnstatus FROM Sangpum")).toInt(), 1);
    }

    // A change of the text is stored however it arrives (here through the accessibility interface, as
    // dictation and on-screen keyboards send it, and by the program), and puts the browsing row into edit;
    // the binding showing rows, a box given the text it shows, and a choice list refilled are no edit.
    void everyChangeIsStoredButShowingIsNot() {
        QAccessible::setActive(true);
        TTable* customers = Dm->DbGomast;
        QLineEdit name;
        QComboBox dmto, staff;
        dmto.addItems({QStringLiteral("자택"), QStringLiteral("직장")});
        // Editable, so that setEditText() can enter a name as typed text instead of choosing an
        // item.
        staff.setEditable(true);
        QPlainTextEdit memo;
        DateEdit birthday;
        AmountEdit outpay;
        QCheckBox printed;
        FieldBinding::bind(&name, customers, QStringLiteral("Name"));
        FieldBinding::bind(&dmto, customers, QStringLiteral("Dmto"));
        FieldBinding::bind(&staff, customers, QStringLiteral("Damdang"));
        FieldBinding::bind(&memo, customers, QStringLiteral("Memo"));
        BoxBinding::bind(&birthday, customers, QStringLiteral("BirthDay"));
        BoxBinding::bind(&outpay, customers, QStringLiteral("Outpay"));
        // Starting from 1 the box shows checked, so unchecking it at the end of the test is a real
        // change.
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Sangpum (SangpumCode, prnstatus) VALUES (1, 1)"));
        Dm->DbSangpum->Refresh();
        FieldBinding::bind(&printed, Dm->DbSangpum, QStringLiteral("prnstatus"));
        QVERIFY(printed.isChecked());

        // Going to the second row and back rewrites the boxes twice, which must not count as the
        // user's edits.
        customers->Next();
        customers->Prior();
        name.setText(name.text());
        // Filling an empty combo box makes Qt select its first item, and clear() below drops the
        // selection of the other one. Both alter the current text without anybody having chosen
        // anything.
        staff.addItems({QStringLiteral("김미용"), QStringLiteral("박진료")});
        dmto.clear();
        dmto.addItems({QStringLiteral("자택"), QStringLiteral("직장")});
        QCOMPARE(customers->State(), DataSetState::Browse);
        QCOMPARE(Dm->DbSangpum->State(), DataSetState::Browse);

        // Replaces the whole text, from 0 to the character count, in one call and without key
        // events, so a binding that listened for keys would miss it.
        const auto setAccessibleText = [](QWidget* box, const QString& text) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            accessible->editableTextInterface()->replaceText(0, accessible->textInterface()->characterCount(),
                                                             text);
        };
        setAccessibleText(&name, QStringLiteral("이몽룡"));
        // The first change alone has to open the edit; the ones after it join the same edit and
        // are stored by one Post().
        QCOMPARE(customers->State(), DataSetState::Edit);
        setAccessibleText(&memo, QStringLiteral("dictated"));
        setAccessibleText(&outpay, QStringLiteral("7,000"));
        QCOMPARE(outpay.value(), 7000.0);
        staff.setEditText(QStringLiteral("박진료"));
        birthday.setText(QStringLiteral("2001-02-03"));
        dmto.setCurrentIndex(1);
        customers->Post();
        // The cast makes the amount print as 7000 on either engine, so one expected string is
        // enough.
        QCOMPARE(
            DatabaseFixture::scalar(
                QStringLiteral("SELECT Name || '/' || Memo || '/' || CAST(Outpay AS INTEGER) || '/' || "
                               "Damdang || '/' || BirthDay || '/' || Dmto FROM Gomast WHERE Gono = '00001'"))
                .toString(),
            QStringLiteral("이몽룡/dictated/7000/박진료/2001-02-03/직장"));
        // Post() ends the edit, so the amount is shown with separators again.
        QCOMPARE(outpay.text(), QStringLiteral("7,000"));

        printed.setChecked(false);
        QCOMPARE(Dm->DbSangpum->State(), DataSetState::Edit);
        Dm->DbSangpum->Post();
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT prnstatus FROM Sangpum")).toInt(), 0);
    }

    // A character the stored CP949 text cannot hold, pasted or set through the accessibility interface,
    // is refused with a message naming it: the box and the field keep what they had, the caret where the
    // paste began. A stored value holding one is still shown as it is.
    void charactersCp949CannotHoldAreRefused_data() {
        // Two flags, box and way of entry, give four rows; the test body picks the widget, the
        // field and the expected message source from them.
        QTest::addColumn<bool>("memo");
        QTest::addColumn<bool>("accessible");
        QTest::newRow("pasted into a line") << false << false;
        QTest::newRow("set into a line by a reader") << false << true;
        QTest::newRow("pasted into a memo") << true << false;
        QTest::newRow("set into a memo by a reader") << true << true;
    }
    void charactersCp949CannotHoldAreRefused() {
        QFETCH(bool, memo);
        QFETCH(bool, accessible);
        ScriptedPrompter::Installed prompter;
        QWidget window;
        QLineEdit name;
        QPlainTextEdit notes;
        FieldBinding::bind(&name, Dm->DbGomast, QStringLiteral("Name"));
        FieldBinding::bind(&notes, Dm->DbGomast, QStringLiteral("Memo"));
        placeInWindow(window, {&name, &notes});
        QVERIFY(Typing::showActive(&window));
        QWidget* box = memo ? static_cast<QWidget*>(&notes) : &name;
        const QString field = memo ? QStringLiteral("Memo") : QStringLiteral("Name");
        const QString before = Dm->DbGomast->FieldByName(field).AsString();
        const auto shown = [&] { return memo ? notes.toPlainText() : name.text(); };
        // Just the emoji is missing from CP949. The syllable before it and the heart after it
        // could be stored, yet the insertion is refused as a whole and the message names the emoji
        // alone.
        const QString pasted = QStringLiteral("님\U0001F600♥");
        if (accessible) {
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
            QVERIFY(reader && reader->editableTextInterface());
            reader->editableTextInterface()->insertText(1, pasted);
        } else {
            QVERIFY(Typing::click(box));
            // Home and one step right put the caret at position 1, the same place where
            // insertText() works in the accessible case, and where it must still be after the
            // refusal.
            Typing::press(Qt::Key_Home);
            Typing::press(Qt::Key_Right);
            QGuiApplication::clipboard()->setText(pasted);
            Typing::press(Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(shown(), before);
        QCOMPARE(Dm->DbGomast->FieldByName(field).AsString(), before);
        // The message may come after the refused change has returned, so the check keeps trying
        // while events are processed.
        QTRY_COMPARE(
            prompter->lastText(),
            QStringLiteral("\"\U0001F600\"(U+1F600) 문자는 한글 코드(CP949)에 없어 입력할 수 없습니다."));
        if (!accessible)
            QCOMPARE(memo ? notes.textCursor().position() : name.cursorPosition(), 1);
        // A held character ("♥" is in CP949) is taken as before.
        prompter->clear();
        if (memo)
            notes.setPlainText(before + QStringLiteral("♥"));
        else
            name.setText(before + QStringLiteral("♥"));
        QCOMPARE(Dm->DbGomast->FieldByName(field).AsString(), before + QStringLiteral("♥"));
        // Ends the edit begun by the heart, so that the row is browsing when the next update is
        // read from the database.
        Dm->DbGomast->Cancel();
        // A stored value with such a character is shown, not refused.
        DatabaseFixture::sql(QStringLiteral("UPDATE Gomast SET Name = '멍\U0001F436', Memo = '\U0001F436' "
                                            "WHERE Gono = '00001'"));
        Dm->DbGomast->Refresh();
        QCOMPARE(name.text(), QStringLiteral("멍\U0001F436"));
        QCOMPARE(notes.toPlainText(), QStringLiteral("\U0001F436"));
        // Gives a late message time to arrive; without the wait an empty list would prove little.
        QTest::qWait(20);
        QCOMPARE(prompter->texts(), QStringList());
        // Such a value stays editable; only a character it did not hold yet is refused.
        name.setText(QStringLiteral("멍\U0001F436이"));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Name")).AsString(),
                 QStringLiteral("멍\U0001F436이"));
        name.setText(QStringLiteral("멍\U0001F436이\U0001F600"));
        // The box falls back to the last accepted text, which includes the syllable just added,
        // and not to the stored value.
        QCOMPARE(name.text(), QStringLiteral("멍\U0001F436이"));
        QTRY_COMPARE(
            prompter->lastText(),
            QStringLiteral("\"\U0001F600\"(U+1F600) 문자는 한글 코드(CP949)에 없어 입력할 수 없습니다."));
        Dm->DbGomast->Cancel();
    }

    // Covers the cases in which typing must not start an edit: a field that cannot be written, a
    // binding with automatic editing turned off and a closed table.
    void readOnlyAndUnboundCases() {
        QWidget window; // before its boxes, which it must outlive
        QLineEdit no;
        FieldBinding* b = FieldBinding::bind(&no, Dm->DbGomast, QStringLiteral("No"));
        // Nobody set this on the box; bind() did it because of the field.
        QVERIFY(no.isReadOnly());
        QCOMPARE(b->field(), Dm->DbGomast->FindField(QStringLiteral("No")));
        QLineEdit name;
        FieldBinding::bind(&name, Dm->DbGomast, QStringLiteral("Name"))->setAutoEdit(false);
        placeInWindow(window, {&no, &name});
        QVERIFY(Typing::showActive(&window));
        QVERIFY(Typing::click(&name));
        Typing::keys(QStringLiteral("Z"));
        // With setAutoEdit(false) the key press leaves the row browsing, unlike in
        // typingWritesIntoTheEditBuffer().
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Browse);
        // Closing leaves no current row, so a bound box has to become empty instead of keeping the
        // last name.
        Dm->DbGomast->Close();
        QCOMPARE(name.text(), QString());
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestFieldBinding)
#include "tst_FieldBinding.moc"
