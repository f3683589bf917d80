/*
 * Drives the customer search window the way a user does, with a mode button, typed text and Enter,
 * and then looks at the window, the customer dataset, the prompter and the remembered mode. A test
 * builds its ShopFixture first, inserts its rows and only then opens a Search, whose find() does
 * the clicking and typing; declared in that order, the fixture outlives the window. A search can
 * end with a list on page 1, with the window closed, or with a message while page 0 stays up.
 */
#include "customers/CustomerSearch.h"
#include "customers/screens/FrmGoFind.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Asks the ini file and not the form, so it shows what is kept for the next time the window opens.
// "0" comes back when the key is absent.
QString storedMode() {
    return IniFile::read(ProgramDir::filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("FindGo"),
                         QStringLiteral("0"));
}

struct Search {
    std::unique_ptr<TFrmGoFind> form = std::make_unique<TFrmGoFind>();
    // Keys reach the box only in an active window, so find() builds on this having succeeded.
    Search() { QVERIFY(Typing::showActive(form.get())); }
    // The mode clicked, the box clicked into and typed over, then Enter; false when the window was not
    // the active one or the box did not take the focus.
    [[nodiscard]] bool find(int mode, const QString& text) {
        // QVERIFY returns without a value and cannot stand in a function returning bool, so
        // failures go back to the caller, which wraps find() in QVERIFY.
        if (!Typing::click(form->RadioItems->button(mode)) || !Typing::click(form->edtFind) ||
            Typing::focused() != form->edtFind)
            return false;
        // Emptied explicitly, because typing an empty text would leave an earlier search text
        // standing.
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        Typing::press(Qt::Key_Backspace);
        typeText(Typing::focused(), text);
        Typing::press(Qt::Key_Return);
        return true;
    }
};
} // namespace

class TestFrmGoFind : public QObject {
    Q_OBJECT
private slots:

    void listAndPick() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Gomast"),
                            {{"Gono", "00012"}, {"Name", s("김철수")}, {"Tel1", "02)555-5678"}});
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00013"}, {"Name", s("김영희")}});
        // Does not begin with 김, so the search for that name must list two of the three customers.
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00014"}, {"Name", s("박민수")}});
        Search search;
        QCOMPARE(search.form->windowTitle(), s("고객찾기"));
        QCOMPARE(search.form->mode(), 3); // nothing remembered yet: home phone
        QVERIFY(search.find(1, s("김")));
        QCOMPARE(search.form->Pages->currentIndex(), 1);
        QCOMPARE(search.form->DBGrid1->model()->rowCount(), 2);
        QCOMPARE(search.form->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), s("고객번호"));
        QCOMPARE(QApplication::focusWidget(), search.form->DBGrid1);
        // The second customer clicked in the list, then Enter.
        QTableView* list = search.form->DBGrid1;
        // visualRect() answers in viewport coordinates, so the viewport is clicked, while the
        // focus is expected on the list itself.
        QVERIFY(Typing::click(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualRect(list->model()->index(1, 0)).center()));
        QCOMPARE(Typing::focused(), list);
        Typing::press(Qt::Key_Return);
        QCOMPARE(search.form->result(), int(QDialog::Accepted));
        // Row 1 is 김영희, 00013. Sorted by name she would come before 김철수 and row 1 would be 00012,
        // so this also pins the order of the list.
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00013"));
        QCOMPARE(Dm->DbGomast->IndexName(), QStringLiteral("IGONO"));
        QVERIFY(!Dm->QrAnalyze->Active());
        QCOMPARE(storedMode(), QStringLiteral("1"));
        // The mode chosen last is selected the next time.
        Search again;
        QCOMPARE(again.form->mode(), 1);
    }

    void numberFound() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00012"}, {"Name", s("김철수")}});
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00013"}, {"Name", s("이영희")}});
        Search search;
        // The stored number is 00012, so it is found without its leading zeros. A hit by number
        // closes the window at once, with no list to pick from.
        QVERIFY(search.find(0, QStringLiteral("12")));
        QCOMPARE(search.form->result(), int(QDialog::Accepted));
        QVERIFY(!search.form->isVisible());
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Name")).AsString(), s("김철수"));
        QCOMPARE(storedMode(), QStringLiteral("0"));
    }

    void nothingFoundStaysOnTheFirstPage_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The number and pet modes have messages of their own; name and mobile share one.
        QTest::newRow("number") << 0 << "99" << s("해당고객이 없습니다.");
        QTest::newRow("name") << 1 << s("최") << s("찾은 고객이 없습니다.");
        QTest::newRow("pet") << 2 << s("나비") << s("찾은 동물이 없습니다.");
        QTest::newRow("mobile") << 4 << "999" << s("찾은 고객이 없습니다.");
    }
    void nothingFoundStaysOnTheFirstPage() {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00012"}, {"Name", s("김철수")}});
        Search search;
        QVERIFY(search.find(mode, text));
        QCOMPARE(shop.prompter->lastText(), message);
        QVERIFY(search.form->isVisible());
        QCOMPARE(search.form->Pages->currentIndex(), 0);
    }

    void emptyBox() {
        ShopFixture shop;
        Search search;
        QVERIFY(search.find(1, QString()));
        QVERIFY(search.form->isVisible()); // name mode: nothing happens
        QVERIFY(shop.prompter->shown().isEmpty());
        // The same window serves again, which works only because the empty name search left it
        // open.
        QVERIFY(search.find(2, QString()));
        QVERIFY(!search.form->isVisible()); // pet name mode: the search ends
    }

    void cancelRemembersTheMode() {
        ShopFixture shop;
        Search search;
        QVERIFY(Typing::click(search.form->RadioItems->button(4)));
        // No search has run: closing by the cancel button is enough to store the mode.
        QVERIFY(Typing::click(search.form->btnCancel));
        QCOMPARE(search.form->result(), int(QDialog::Rejected));
        QCOMPARE(storedMode(), QStringLiteral("4"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestFrmGoFind)
#include "tst_FrmGoFind.moc"
