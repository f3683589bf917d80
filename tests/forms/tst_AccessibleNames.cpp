/*
 * Checks how controls and values are presented to a screen reader. Captions are first tested as
 * plain strings: how they are turned into words, and which existing names look like identifiers
 * and may be replaced. A whole window is then built, completed in one call and compared control by
 * control. The last test reads a marked label through Qt's accessibility interface, the way a
 * reader would, and follows a change of its value.
 */
#include "forms/AccessibleNames.h"
#include "forms/ReadOnlyValue.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Builds a group whose inner caption is the same each time, so two calls give two controls that
// only the group titles can tell apart. The choice starts with an identifier as its accessible
// name, which must not survive completion.
QComboBox* calendarChoice(QWidget* parent, const QString& title, QVBoxLayout* into) {
    auto* group = new QGroupBox(title, parent);
    auto* row = new QGridLayout(group);
    row->addWidget(new QLabel(s("양  음"), group), 0, 0);
    auto* choice = new QComboBox(group);
    choice->setObjectName(QStringLiteral("bEm"));
    choice->setAccessibleName(QStringLiteral("bEm"));
    row->addWidget(choice, 0, 1);
    into->addWidget(group);
    return choice;
}
} // namespace

// Controls are called by their captions, in words; values are heard with their captions.
class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void spoken_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heard");
        // Spaces between single syllables only spread a caption to a given width, so they vanish;
        // between longer words, as in the last row, the space is real and stays. A single & marks
        // the shortcut and is dropped, while && means one visible &.
        QTest::newRow("spread syllables") << s("번    호") << s("번호");
        QTest::newRow("three syllables") << s("등 록 일") << s("등록일");
        QTest::newRow("mnemonic and colon") << s("성명(&N):") << s("성명(N)");
        QTest::newRow("ampersand") << s("&&저장") << s("&저장");
        QTest::newRow("words keep their space") << s("판매 내역") << s("판매 내역");
    }
    void spoken() {
        QFETCH(QString, caption);
        QFETCH(QString, heard);
        QCOMPARE(AccessibleNames::spoken(caption), heard);
    }

    void identifiers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("identifier");
        // The rule decides what completion may overwrite: a name taken for an identifier is
        // replaced by the caption, any other is kept. Short Latin words such as "About" or "SMS"
        // therefore have to fall on the other side.
        for (const char* name : {"DBGrid1", "pbTotal", "Memo1", "StatusBar1", "edtName", "bar1", "Image1",
                                 "MainMenu", "Grid_analyze", "Gauge1"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        for (const char* name : {"About", "SMS", "E-mail", "고객 목록", "DM발송처", "분양F1"})
            QTest::newRow(name) << s(name) << false;
    }
    void identifiers() {
        QFETCH(QString, name);
        QFETCH(bool, identifier);
        QCOMPARE(AccessibleNames::looksLikeIdentifier(name), identifier);
    }

    void controlsAreNamedByTheirCaptions() {
        QDialog window;
        auto* column = new QVBoxLayout(&window);
        auto* grid = new QGridLayout;
        column->addLayout(grid);
        grid->addWidget(new QLabel(s("금   액"), &window), 0, 0);
        auto* amount = new QLineEdit(&window);
        grid->addWidget(amount, 0, 1);
        auto* buddyLabel = new QLabel(s("성명(&N):"), &window);
        auto* name = new QLineEdit(&window);
        // This label is tied to its field as a buddy; the other fields are found by their place,
        // beside the label in the grid, below it in the column or inside a titled group.
        buddyLabel->setBuddy(name);
        grid->addWidget(buddyLabel, 1, 0);
        grid->addWidget(name, 1, 1);
        column->addWidget(new QLabel(s("메모"), &window));
        auto* memo = new QPlainTextEdit(&window);
        memo->setAccessibleName(QStringLiteral("Memo1"));
        column->addWidget(memo);
        auto* sales = new QGroupBox(s("판매 내역"), &window);
        auto* list = new QTableView(sales);
        list->setAccessibleName(QStringLiteral("DBGrid1"));
        (new QVBoxLayout(sales))->addWidget(list);
        column->addWidget(sales);
        auto* kept = new QPlainTextEdit(&window);
        // A name that is already in words has to come through unchanged, though the control stands
        // right below other captions.
        kept->setAccessibleName(s("고객 메모"));
        column->addWidget(kept);
        auto* staff = new QComboBox(&window);
        // An editable combo box contains a line edit that takes the focus itself, so it needs a
        // name of its own: the caption followed by "입력".
        staff->setEditable(true);
        grid->addWidget(new QLabel(s("담당자"), &window), 2, 0);
        grid->addWidget(staff, 2, 1);
        QComboBox* birthday = calendarChoice(&window, s("생일"), column);
        QComboBox* anniversary = calendarChoice(&window, s("기념일"), column);

        // Called once everything is in the layouts, since the names are derived from where
        // captions and controls stand.
        AccessibleNames::complete(&window);
        QCOMPARE(amount->accessibleName(), s("금액"));
        QCOMPARE(name->accessibleName(), s("성명(N)"));
        QCOMPARE(memo->accessibleName(), s("메모"));
        QCOMPARE(list->accessibleName(), s("판매 내역"));
        QCOMPARE(kept->accessibleName(), s("고객 메모"));
        QCOMPARE(staff->accessibleName(), s("담당자"));
        QCOMPARE(staff->lineEdit()->accessibleName(), s("담당자 입력"));
        // One caption twice in the window: the group tells them apart.
        QCOMPARE(birthday->accessibleName(), s("생일 양음"));
        QCOMPARE(anniversary->accessibleName(), s("기념일 양음"));
    }

    void aValueIsHeardWithItsCaption() {
        QDialog window;
        auto* owed = new QLabel(QStringLiteral("100,000"), &window);
        owed->setAccessibleName(s("미수")); // met by a reader before it was marked
        // Qt caches the interface of a widget once it has been asked for. Asking before the mark
        // checks that marking also works on a label a reader has already met, so the query
        // afterwards must not give the old answer.
        QAccessible::queryAccessibleInterface(owed);
        ReadOnlyValue::mark(owed, s("미수금액"));
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(owed);
        QCOMPARE(heard->text(QAccessible::Name), s("미수금액"));
        QCOMPARE(heard->text(QAccessible::Description), QStringLiteral("100,000"));
        QVERIFY(heard->state().readOnly);
        QAccessibleTextInterface* text = heard->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("100,000"));
        // Always the value shown now.
        owed->setText(QStringLiteral("0"));
        QCOMPARE(heard->text(QAccessible::Description), QStringLiteral("0"));
        QCOMPARE(text->characterCount(), 1);
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_AccessibleNames.moc"
