// Pictures of the booking screens filled in as in a day's work, for a person to look at
// (NUVIK_SHOTS=folder, under a real display such as xvfb-run).
#include "customers/screens/BookingButtons.h"
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "sales/GreetingCheck.h"
#include "sales/screens/FrmInPay.h"
#include "sales/screens/FrmMessage.h"
#include "sales/screens/FrmPetEdit.h"
#include "sales/screens/FrmPetInput.h"
#include "sales/screens/FrmSangpumOut.h"
#include "sales/screens/FrmSangpumOutInput2.h"
#include "sales/screens/FrmServicePoint.h"
#include "sales/screens/FrmSisul.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTableView>
#include <QtTest>

namespace {
// The look the program starts with.
void programLook() {
    // Called before the windows are built. A fixed style keeps the pictures alike on different
    // desktops; where the font is not installed, the default one stays.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (QFontDatabase::families().contains(QStringLiteral("NanumGothic")))
        QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 10));
}

// Shows the window, gives it time to paint and saves it as name.png in the folder from
// NUVIK_SHOTS. The window stays open, so a screen can be taken again after more input, as the
// grooming screen is.
void shoot(QWidget& window, const QString& name) {
    const QString dir = qEnvironmentVariable("NUVIK_SHOTS");
    QDir().mkpath(dir);
    window.show();
    window.raise();
    // The wait runs the event loop for 300 ms; without it the picture could miss the last layout
    // or painting.
    QTest::qWait(300);
    QVERIFY(window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Clicks into a box of the shown window and types the text, as the operator fills it in (an amount
// clicked into is typed over; leaving a box applies its rules).
void typeInto(QWidget* box, const QString& text) {
    // A scroll area gets its mouse events through its viewport while the focus belongs to the area
    // itself, so the click and the focus check may use different widgets. The click lands 3 pixels
    // inside the left edge at half height.
    auto* area = qobject_cast<QAbstractScrollArea*>(box);
    QWidget* target = area ? area->viewport() : box;
    QVERIFY(Typing::click(target, Qt::LeftButton, Qt::NoModifier, QPoint(3, target->height() / 2)));
    QCOMPARE(Typing::focused(), box);
    typeText(Typing::focused(), text);
}
} // namespace

// One slot walks through the screens in blocks; each form ends with its block, so the next one
// opens without it. The order matters: the pet booked in one block is the row that the next block
// edits.
class TestSalesPictures : public QObject {
    Q_OBJECT
private slots:
    void screenshots() {
        if (qEnvironmentVariableIsEmpty("NUVIK_SHOTS"))
            QSKIP("NUVIK_SHOTS is not set");
        programLook();
        SalesFixture shop;
        const char* names[] = {"로얄캐닌 미니 어덜트 2kg", "고양이 모래 벤토나이트 5L", "애견 샴푸 500ml",
                               "츄르 참치맛 20개입",       "리드줄 M (블루)",           "하네스 L",
                               "고양이 스크래처",          "배변패드 대형 100매"};
        // The values change with i: the first product has barcode 8800000010001, price 3,000 and
        // stock 12, the eighth 8800000010008, 20,500 and 5. The limit of 8 has to match the length
        // of names.
        for (int i = 0; i < 8; ++i)
            SalesFixture::addProduct(i + 1, QStringLiteral("88000000%1").arg(10001 + i),
                                     QString::fromUtf8(names[i]), 3000 + 2500 * i, 12 - i);
        for (const char* staff : {"박미용", "이수의", "최점장"})
            SalesFixture::insert(QStringLiteral("Damdang"),
                                 {{"code", staff}, {"Name", QString::fromUtf8(staff)}});
        {
            TFrmSangpumOut form;
            QVERIFY(Typing::showActive(&form));
            form.setSearchMode(TFrmSangpumOut::ByBarcode);
            QVERIFY(Typing::choose(form.cbDamdang, form.cbDamdang->findText(QStringLiteral("박미용"))));
            for (int code : {1, 4, 6}) {
                // btnInput adds the product the list stands on, so Locate() has to move there
                // first.
                Dm->DbSangpum->Locate(QStringLiteral("SangpumCode"), {code});
                QVERIFY(Typing::click(form.btnInput));
                Typing::settle();
            }
            QVERIFY(Typing::clickList(form.DBGrid2));
            QVERIFY(Typing::click(form.btnDigits[2]));
            QVERIFY(Typing::click(form.btn_Ok));
            QVERIFY(Typing::click(form.btnDigits[1]));
            shoot(form, QStringLiteral("sale"));
        }
        {
            // The dialog fills in a row that is already being entered. There is no sale screen
            // here to start one, so the test does it.
            Dm->DbSangpumIntmp->Append();
            TFrmSangpumOutInput2 line;
            QVERIFY(Typing::showActive(&line));
            typeInto(line.SangpumName, QStringLiteral("수제 닭가슴살 간식"));
            typeInto(line.Danga, QStringLiteral("4500"));
            typeInto(line.Su, QStringLiteral("3"));
            typeInto(line.Bigo, QStringLiteral("포장 별도"));
            shoot(line, QStringLiteral("sale-unlisted"));
            line.reject();
        }
        {
            // prepare() comes before the form is built, here and in the payment, payout and
            // grooming blocks.
            BookingButtons::prepare(BookingButtons::Button::Pet);
            TFrmPetInput form;
            QVERIFY(Typing::showActive(&form));
            typeInto(form.PetKinds, QStringLiteral("말티즈"));
            typeInto(form.PetName, QStringLiteral("초코"));
            QVERIFY(Typing::typeDate(form.edtBirthDay, QStringLiteral("2023-11-02")));
            Typing::press(Qt::Key_Tab); // leaving the birth date fills in the age
            QVERIFY(Typing::choose(form.Sex, 0));
            typeInto(form.SalesPay, QStringLiteral("300000"));
            typeInto(form.InPay, QStringLiteral("200000"));
            typeInto(form.Feed, QStringLiteral("로얄캐닌 퍼피"));
            typeInto(form.Mcolor, QStringLiteral("화이트"));
            typeInto(form.Memo, QStringLiteral("왼쪽 귀에 갈색 점, 예방접종 2차 완료"));
            shoot(form, QStringLiteral("pet-input"));
            // This screen is booked, not cancelled like the later ones, because the next block
            // needs a pet to edit.
            QVERIFY(Typing::click(form.btnCash));
        }
        {
            Dm->DbPet->Edit();
            TFrmPetEdit form;
            shoot(form, QStringLiteral("pet-edit"));
            form.reject();
        }
        {
            BookingButtons::prepare(BookingButtons::Button::Inpay);
            TFrmInPay form;
            QVERIFY(Typing::showActive(&form));
            Typing::clickAndType(form.InPay, QStringLiteral("50000"));
            Typing::clickInto(form.Bigo);
            typeText(Typing::focused(), QStringLiteral("분양 잔금 일부"));
            QVERIFY(Typing::choose(form.Damdang, form.Damdang->findText(QStringLiteral("최점장"))));
            shoot(form, QStringLiteral("payment"));
            form.reject();
        }
        {
            BookingButtons::prepare(BookingButtons::Button::Service);
            TFrmServicePoint form;
            QVERIFY(Typing::showActive(&form));
            // No click comes first, so the number goes to the box that has the focus when the
            // screen opens.
            Typing::keys(QStringLiteral("-5000"));
            Typing::clickInto(form.Bigo);
            typeText(Typing::focused(), QStringLiteral("적립금 현금 지급"));
            shoot(form, QStringLiteral("payout"));
            form.reject();
        }
        {
            // The price list needs a row before the screen opens; Enter below picks this service
            // with its price of 50,000.
            SalesFixture::insert(QStringLiteral("Style"),
                                 {{"Code", 1}, {"StyleName", "전체미용"}, {"OutPay", 50000.0}});
            BookingButtons::prepare(BookingButtons::Button::Sisul);
            TFrmSisul form;
            QVERIFY(Typing::showActive(&form));
            Typing::press(Qt::Key_Tab); // the empty service name opens the price list
            // The list opens through the event loop, so the check is repeated until the focus
            // arrives or the time runs out.
            QTRY_COMPARE(Typing::focused(), form.DBGrid1);
            shoot(form, QStringLiteral("grooming-list"));
            Typing::press(Qt::Key_Return);
            Typing::keys(QStringLiteral("30000")); // part payment over the price filled in
            shoot(form, QStringLiteral("grooming-part-payment"));
            form.reject();
        }
        {
            // The birthday is the day after the given date, so a greeting is due. The result can
            // be empty, which is why it is tested before its two lines are used.
            const auto lines = GreetingCheck::lines(QStringLiteral("김철수"), QStringLiteral("2024-05-18"),
                                                    QStringLiteral("2024-05-17"), QDate(2024, 5, 17), 1, 1);
            QVERIFY(lines);
            TFrmMessage form(lines->first, lines->second);
            shoot(form, QStringLiteral("greeting"));
        }
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestSalesPictures)
#include "tst_SalesPictures.moc"
