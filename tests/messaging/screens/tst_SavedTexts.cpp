/*
 * Works the message window with simulated mouse and keyboard input to check its palettes, its
 * saved texts and the web pages it opens. A Window holds a shop fixture and a TFrmXroshot already
 * turned to the SMS page; the tests act through the helpers, then read the widgets, the Emoticon
 * table and the prompter's messages. A check that fails inside a helper ends only that helper, so
 * the calling test carries on with its next line.
 */
#include "messaging/Palettes.h"
#include "messaging/ServicePages.h"
#include "messaging/screens/ByteLimitedText.h"
#include "messaging/screens/FrmXroshot.h"
#include "platform/IniFile.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

namespace {
void page(TFrmXroshot& w, int index) {
    QVERIFY(Typing::showActiveWindowOf(&w));
    QTabBar* bar = w.PageControl->tabBar();
    QVERIFY(Typing::click(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center()));
}

void setSms(TFrmXroshot& w, const QString& text) {
    QVERIFY(Typing::showActiveWindowOf(&w));
    Typing::clickInto(w.memSms);
    QVERIFY(Typing::focused() == w.memSms);
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    // Typing replaces the text selected by Ctrl+A, but typing nothing would leave it in place, so
    // an empty text needs the Delete key.
    if (text.isEmpty())
        Typing::press(Qt::Key_Delete);
    else
        ShopFixture::typeText(w.memSms, text);
}

// Cells are drawn by the view and are no widgets of their own. visualRect() gives their place in
// viewport coordinates, so the click must go to the viewport.
void clickCell(QTableView* grid, int row, int column) {
    QVERIFY(Typing::showActiveWindowOf(grid));
    QVERIFY(Typing::click(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(row, column)).center()));
}

// Picks a theme with the keyboard, as from "테마 선택" down the list.
void chooseTheme(TFrmXroshot& w, int index) {
    QVERIFY(Typing::showActiveWindowOf(&w));
    w.comEmoticon->setFocus();
    QVERIFY(Typing::focused() == w.comEmoticon);
    // One entry per key: from -1, nothing chosen, entry 0 takes one Down. The index must exist in
    // the list, or the loop would not end.
    while (w.comEmoticon->currentIndex() < index)
        Typing::press(Qt::Key_Down);
    while (w.comEmoticon->currentIndex() > index)
        Typing::press(Qt::Key_Up);
}

// Gives "theme|text" in the order of Num, not of the theme, which is why savedTexts() expects the
// theme 5 row before the theme 3 row.
QStringList stored() {
    return ShopFixture::column(QStringLiteral("SELECT Gubun || '|' || aText FROM Emoticon ORDER BY Num"));
}

// The fixture is declared first, so it is ready before the window is built and is destroyed after
// it.
struct Window {
    ShopFixture f;
    TFrmXroshot w{1};
    Window() {
        [this] {
            QVERIFY(Typing::showActive(&w));
            page(w, 1);
        }();
    }
};
} // namespace

class TestSavedTexts : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    // A palette cell is appended only while the SMS text stays within 80 bytes.
    void paletteEdges_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("symbols");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("result");
        // 39 syllables of two CP949 bytes make 78. The symbol takes two more, so it fits at 78 + 2
        // = 80 and is left out at 79 + 2 = 81.
        const QString b78 = QString(39, u'가');
        QTest::newRow("symbol at 78") << b78 << true << 0 << 0 << b78 + QStringLiteral("『");
        QTest::newRow("symbol at 79") << b78 + u'a' << true << 0 << 0 << b78 + u'a';
        // "*^^*" has four bytes: 76 + 4 = 80 goes in, 77 + 4 = 81 does not, and no part of it is
        // added.
        QTest::newRow("emoticon at 76")
            << QString(38, u'가') << false << 0 << 0 << QString(38, u'가') + QStringLiteral("*^^*");
        QTest::newRow("emoticon at 77")
            << QString(38, u'가') + u'a' << false << 0 << 0 << QString(38, u'가') + u'a';
        QTest::newRow("empty text") << QString() << false << 5 << 3 << QStringLiteral("┏(` `)┛");
    }
    void paletteEdges() {
        QFETCH(QString, text);
        QFETCH(bool, symbols);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, result);
        Window x;
        setSms(x.w, text);
        clickCell(symbols ? x.w.grdSymbol : x.w.grdEmoticon, row, column);
        QCOMPARE(x.w.memSms->toPlainText(), result);
        QVERIFY(x.f.prompter->shown().isEmpty());
    }

    void paletteContents() {
        QCOMPARE(Palettes::emoticons().size(), 6);
        QCOMPARE(Palettes::emoticons().value(1).value(3), QStringLiteral("(( > < ))"));
        QCOMPARE(Palettes::symbols().size(), 4);
        QCOMPARE(Palettes::symbols().value(3).value(6), QStringLiteral("☞"));
        for (const QStringList& row : Palettes::symbols())
            QCOMPARE(row.size(), 7);
    }

    // Saving needs a text and a theme 1 to 7; the list follows the theme; a click takes a saved text into
    // the SMS text; "삭제" removes the current one without asking.
    void savedTexts() {
        Window x;
        QVERIFY(Typing::showActiveWindowOf(&x.w));
        QCOMPARE(x.w.comEmoticon->currentText(), QString());
        QVERIFY(Typing::click(x.w.btnSaveText, Qt::LeftButton));
        QCOMPARE(x.f.prompter->lastText(), QStringLiteral("현재 입력된 내용이 없습니다."));
        setSms(x.w, QStringLiteral("생일 축하해요 *^^*"));
        QVERIFY(Typing::click(x.w.btnSaveText, Qt::LeftButton));
        QCOMPARE(x.f.prompter->lastText(), QStringLiteral("저장할 테마를 선택하세요."));
        // Entry 0 is no theme to save under, so choosing it is refused like choosing nothing.
        chooseTheme(x.w, 0);
        QVERIFY(Typing::click(x.w.btnSaveText, Qt::LeftButton));
        QCOMPARE(x.f.prompter->lastText(), QStringLiteral("저장할 테마를 선택하세요."));
        QVERIFY(stored().isEmpty());

        ShopFixture::insert(QStringLiteral("Emoticon"),
                            {{"Gubun", 5}, {"aText", QStringLiteral("비 오는 날 산책 조심")}});
        chooseTheme(x.w, 3);
        QCOMPARE(x.w.comEmoticon->currentText(), QStringLiteral("축하&안부"));
        QCOMPARE(x.w.DBAdvGrid1->model()->rowCount(), 0);
        QVERIFY(Typing::click(x.w.btnSaveText, Qt::LeftButton));
        QCOMPARE(stored(), QStringList({QStringLiteral("5|비 오는 날 산책 조심"),
                                        QStringLiteral("3|생일 축하해요 *^^*")}));
        QCOMPARE(x.w.DBAdvGrid1->model()->rowCount(), 1);
        QCOMPARE(x.w.DBAdvGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("내용"));

        // Entry 0 does not filter: the texts of themes 5 and 3 are both listed, and row 0 is the
        // theme 5 text inserted first.
        chooseTheme(x.w, 0);
        QCOMPARE(x.w.DBAdvGrid1->model()->rowCount(), 2);
        setSms(x.w, QString());
        clickCell(x.w.DBAdvGrid1, 0, 1);
        QCOMPARE(x.w.memSms->toPlainText(), QStringLiteral("비 오는 날 산책 조심"));
        // The number of messages must be the same after the click, which proves that nothing was
        // asked. The row deleted is the one clicked just before.
        const int shown = int(x.f.prompter->shown().size());
        QVERIFY(Typing::click(x.w.btnDeleteText, Qt::LeftButton));
        QCOMPARE(int(x.f.prompter->shown().size()), shown);
        QCOMPARE(stored(), QStringList({QStringLiteral("3|생일 축하해요 *^^*")}));
        QCOMPARE(x.w.DBAdvGrid1->model()->rowCount(), 1);
    }

    // The account pages need the ID and post it through a page that posts itself, every value encoded;
    // the sign-up page is a plain address; the host is a setting, HTTPS unless it says otherwise.
    void servicePages() {
        Window x;
        QVERIFY(Typing::showActiveWindowOf(&x.w));
        QList<QUrl> opened;
        // setOpener() hands back the opener it replaces. The lambda writes to the local list, so
        // the old opener must be back before the list goes out of scope.
        const ServicePages::Opener before =
            ServicePages::setOpener([&](const QUrl& url) { return opened << url, true; });
        QVERIFY(Typing::click(x.w.btnMember, Qt::LeftButton));
        QCOMPARE(x.f.prompter->lastText(), QStringLiteral("아이디를 입력하세요"));
        QVERIFY(opened.isEmpty());
        QVERIFY(Typing::click(x.w.btnRegister, Qt::LeftButton));
        QCOMPARE(
            opened.value(0),
            QUrl(QStringLiteral("https://www.xroshot.com/monocom/htm/register/default.jsp?code=07182245")));

        Typing::clickAndType(x.w.edtID, QStringLiteral("a&b c\"<"));
        QVERIFY(Typing::click(x.w.btnResult, Qt::LeftButton));
        ServicePages::setOpener(before);
        QCOMPARE(opened.size(), 2);
        // The posting page is a local file. In its HTML the ampersand, the quote and the less-than
        // sign of the ID must be entities, while the space stays.
        QVERIFY(opened[1].isLocalFile());
        QFile page(opened[1].toLocalFile());
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(html.contains(QStringLiteral("action=\"https://www.xroshot.com/monocom/htm/result/\"")));
        QVERIFY(html.contains(QStringLiteral("name=\"userid\" value=\"a&amp;b c&quot;&lt;\"")));
        QVERIFY(html.contains(QStringLiteral("name=\"code\" value=\"07182245\"")));
        QVERIFY(html.contains(QStringLiteral("name=\"domain\" value=\"xroshot.com\"")));
        // The form body needs percent encoding instead: without %26 and %3D, the ID could be read
        // as further fields.
        QCOMPARE(ServicePages::formBody(QStringLiteral("a&b c=d"), QStringLiteral("xroshot.com")),
                 QByteArray("code=07182245&userid=a%26b%20c%3Dd&domain=xroshot.com"));

        IniFile ini(DatabaseSetup::iniPath());
        ini.setValue(QStringLiteral("Xroshot"), QStringLiteral("WebHost"),
                     QStringLiteral("partner.example.kr/"));
        QVERIFY(ini.save());
        QCOMPARE(ServicePages::address(ServicePages::Page::Charge),
                 QUrl(QStringLiteral("https://partner.example.kr/monocom/htm/charge/")));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestSavedTexts)
#include "tst_SavedTexts.moc"
