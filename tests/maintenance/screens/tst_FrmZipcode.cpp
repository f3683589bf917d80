/*
 * Works the postal code directory by keyboard and mouse: search, insert, edit, delete, and the
 * order of the boxes in the entry dialog. Most tests load four towns, open TFrmZipcode and press a
 * key on its grid, then check the dataset's position or query the Zipcode table. Answers to
 * prompts are queued on shop.prompter, and the entry dialog is filled by the shop.onModal
 * callback, so both must be set before the key that opens them.
 */
#include "maintenance/screens/FrmZipcode.h"
#include "maintenance/screens/FrmZipcodeInput.h"
#include "store/DataSetModel.h"
#include "store/Table.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void addTowns() {
    // The rows are in neither code nor town order, so a test can tell which order the grid is
    // using. 역삼동 appears twice under different codes, since a town name is not unique.
    const char* towns[][3] = {{"135080", "역삼동", "강남구"},
                              {"135010", "논현동", "강남구"},
                              {"137070", "서초동", "서초구"},
                              {"135081", "역삼동", "강남구"}};
    for (const auto& t : towns)
        ShopFixture::insert(
            QStringLiteral("Zipcode"),
            {{"Zipcode", QLatin1String(t[0])}, {"Sido", s("서울")}, {"Gugun", s(t[2])}, {"Dong", s(t[1])}});
}

QString currentDong(const TFrmZipcode& form) {
    // Reads the row the form's dataset stands on, which shows where a search has landed.
    return form.TbZipcode->FieldByName(QStringLiteral("Dong")).AsString();
}

// A key pressed on the directory's grid as a person does: the window shown and active, the grid given the
// focus with a click on its current row.
void press(TFrmZipcode& form, Qt::Key key) {
    // A QVERIFY that fails in here ends this helper, not the test that called it; the test is
    // marked as failed but runs on.
    QVERIFY(Typing::showActive(&form));
    QVERIFY(Typing::clickList(form.DBGrid1));
    Typing::press(key);
}

// Replaces a box's text in the entry dialog as a person does: clicked into, all selected, typed.
void retype(QLineEdit* edit, const QString& text) {
    QVERIFY(Typing::click(edit));
    // Ctrl+A and the typing go to whichever widget has the focus, so the box must really have it
    // first. With the old text selected, the first typed character replaces it.
    QCOMPARE(Typing::focused(), edit);
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    typeText(Typing::focused(), text);
}

} // namespace

class TestFrmZipcode : public QObject {
    Q_OBJECT
private slots:
    void gridColumns() {
        ShopFixture shop;
        addTowns();
        TFrmZipcode form;
        QCOMPARE(form.windowTitle(), s("우편번호 "));
        const QHeaderView* header = form.DBGrid1->horizontalHeader();
        QStringList headings;
        // Walks the columns as they appear on screen and maps each position to its model column,
        // so a header section that was moved shows up in the order of the headings.
        for (int visual = 0; visual < header->count(); ++visual)
            headings
                << form.DBGrid1->model()->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{s("우편번호"), s("시도"), s("시군구"), s("읍면동"), s("리"),
                                        s("도서"), s("번지"), s("대량")}));
    }

    // The search moves to the nearest town at or after the text, and the grid stays in town order.
    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("dong");
        QTest::newRow("exact") << s("서초동") << s("서초동");
        QTest::newRow("prefix") << s("역") << s("역삼동");
        // 삼성동 sorts after 논현동 and before 서초동, so the search stops at 서초동.
        QTest::newRow("not in the table: the next name") << s("삼성동") << s("서초동");
        QTest::newRow("empty: the first") << "" << s("논현동");
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QString, dong);
        ShopFixture shop;
        addTowns();
        TFrmZipcode form;
        // The answer has to be waiting before Space is pressed, because the search asks for its
        // text while the key is being handled.
        shop.prompter->type(typed);
        press(form, Qt::Key_Space);
        QCOMPARE(shop.prompter->shown().first().title, s("우편번호 찾기"));
        QCOMPARE(shop.prompter->shown().first().text, s("읍면동을 입력하세요"));
        QCOMPARE(currentDong(form), dong);
        QCOMPARE(form.TbZipcode->IndexName(), QStringLiteral("Idong"));
        // Going back to the first row proves the town order: it is 논현동, whereas in the order of
        // insertion it would be 역삼동.
        form.TbZipcode->First();
        QCOMPARE(currentDong(form), s("논현동"));
    }

    void searchCancelledChangesNothing() {
        ShopFixture shop;
        addTowns();
        TFrmZipcode form;
        // Without an index the last row is 135081, the last one inserted. Standing there lets the
        // test see both a moved cursor and a switch to the town index.
        form.TbZipcode->Last();
        shop.prompter->cancelInput();
        QVERIFY(Typing::showActive(&form));
        QVERIFY(Typing::click(form.btnFind));
        QCOMPARE(form.TbZipcode->FieldByName(QStringLiteral("Zipcode")).AsString(), QStringLiteral("135081"));
        QCOMPARE(form.TbZipcode->IndexName(), QString());
    }

    // Insert adds through the entry dialog; the same code twice is allowed.
    void addTwice() {
        ShopFixture shop;
        addTowns();
        TFrmZipcode form;
        shop.onModal = [](QDialog& d) {
            auto& input = static_cast<TFrmZipcodeInput&>(d);
            // On failure QVERIFY and QCOMPARE leave the function with a plain return, which does
            // not fit a callback that returns int. The inner lambda returns nothing and takes them
            // instead.
            [&] {
                QVERIFY(Typing::showActive(&input));
                for (auto [edit, text] : {std::pair{input.sido, s("서울")},
                                          {input.gugun, s("강남구")},
                                          {input.dong, s("역삼동")},
                                          {input.zipcode, QStringLiteral("135080")}})
                    retype(edit, text);
            }();
            return int(QDialog::Accepted);
        };
        press(form, Qt::Key_Insert);
        QCOMPARE(shop.opened, QStringList{"TFrmZipcodeInput"});
        // One row with this code comes from addTowns and the other from the dialog.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Zipcode WHERE Zipcode = '135080'"))
                     .toInt(),
                 2);
        // The highest Num is the newest row, so this reads what the dialog has just added.
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT Gugun FROM Zipcode ORDER BY Num DESC")).toString(),
            s("강남구"));
    }

    void editCancelledKeepsTheRow() {
        ShopFixture shop;
        addTowns();
        TFrmZipcode form;
        shop.onModal = [](QDialog& d) {
            auto& input = static_cast<TFrmZipcodeInput&>(d);
            [&] {
                QVERIFY(Typing::showActive(&input));
                retype(input.dong, s("바뀐동"));
            }();
            return int(QDialog::Rejected);
        };
        press(form, Qt::Key_Return);
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Zipcode WHERE Dong = ?"), {s("바뀐동")})
                .toInt(),
            0);
        // A rejected dialog must also end the edit on the dataset, not merely leave the table
        // unchanged.
        QCOMPARE(form.TbZipcode->State(), DataSetState::Browse);

        // The same row is now edited again and accepted, which shows that the cancelled edit does
        // not get in the way of the next one.
        shop.onModal = [](QDialog& d) {
            auto& input = static_cast<TFrmZipcodeInput&>(d);
            [&] {
                QVERIFY(Typing::showActive(&input));
                retype(input.ri, s("1리"));
            }();
            return int(QDialog::Accepted);
        };
        press(form, Qt::Key_Return);
        QCOMPARE(
            ShopFixture::scalar(QStringLiteral("SELECT Ri FROM Zipcode WHERE Zipcode = '135080'")).toString(),
            s("1리"));
    }

    void deleteAsks() {
        ShopFixture shop;
        addTowns();
        TFrmZipcode form;
        shop.prompter->no();
        press(form, Qt::Key_Delete);
        QCOMPARE(shop.prompter->shown().last().kind, QStringLiteral("question"));
        QCOMPARE(shop.prompter->lastText(), s("선택된 우편번호가 삭제됩니다.\r\r우편번호를 삭제할까요?"));
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Zipcode")).toInt(), 4);
        // The first answer left all four rows in place, so the second Delete meets the same
        // current row, 135080, and this time removes it.
        shop.prompter->yes();
        press(form, Qt::Key_Delete);
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Zipcode WHERE Zipcode = '135080'"))
                     .toInt(),
                 0);
    }

    void emptyDirectory() {
        ShopFixture shop;
        TFrmZipcode form;
        // With no current row, Enter must not open the entry dialog and Delete must not ask its
        // question.
        press(form, Qt::Key_Return);
        press(form, Qt::Key_Delete);
        QVERIFY(shop.opened.isEmpty());
        QVERIFY(shop.prompter->shown().isEmpty());
    }

    void entryDialogFieldOrder() {
        ShopFixture shop;
        addTowns();
        TFrmZipcode form;
        form.TbZipcode->First();
        // The dialog works on the dataset it is given, so the row is chosen and put into editing
        // before it is built; the title checked below is the one for changing a row.
        form.TbZipcode->Edit();
        TFrmZipcodeInput input(form.TbZipcode);
        QCOMPARE(input.windowTitle(), s("우편번호 수정"));
        QCOMPARE(input.zipcode->text(), QStringLiteral("135080"));
        QVERIFY(Typing::showActive(&input));
        QVERIFY(Typing::click(input.sido));
        QStringList order;
        for (int i = 0; i < 8; ++i) {
            // The name is noted before Enter moves on, so the list starts with the clicked box,
            // sido, and the eighth entry is zipcode.
            order << Typing::focused()->objectName();
            Typing::press(Qt::Key_Return);
        }
        QCOMPARE(order, (QStringList{"sido", "gugun", "dong", "ri", "Bunji", "iland", "abulk", "zipcode"}));
        form.TbZipcode->Cancel();
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestFrmZipcode)
#include "tst_FrmZipcode.moc"
