// The receipt screens as the staff use them: the printer's settings typed and tried with "시험 인쇄",
// a sale at the workspace printing its receipt and printed again from the history with Ctrl+R, and the
// day's closing slip on the screen and on paper.
#include "app/LoginState.h"
#include "customers/screens/FrmCustomer.h"
#include "platform/IniFile.h"
#include "receipts/SimulatedPrinter.h"
#include "receipts/screens/FrmClosingSlip.h"
#include "receipts/screens/FrmReceiptSetup.h"
#include "sales/screens/FrmSangpumOut.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {
template <class T> T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QLatin1String(name));
    // Ends the run on a wrong name, so callers can use the result without a null check.
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QString ini(const TempHome& home, const char* key) {
    // Reads the file itself, so the tests see what was really stored and not what a form or
    // settings object still holds.
    return IniFile::read(home.filePath(QStringLiteral("Nuvik.ini")), QStringLiteral("ReceiptPrinter"),
                         QLatin1String(key));
}

// Picks the entry of a focused combo box by the arrow keys, as a person does.
void choose(QComboBox* box, int index) {
    // A failed check here leaves this helper only; the test is marked as failed but its function
    // goes on.
    QVERIFY(Typing::click(box));
    Typing::press(Qt::Key_Escape); // the popup the click opened
    box->setFocus();
    // At most one of the two loops runs. They stop on reaching the index, so it has to be an entry
    // that the arrow keys can get to.
    while (box->currentIndex() < index)
        Typing::press(Qt::Key_Down);
    while (box->currentIndex() > index)
        Typing::press(Qt::Key_Up);
}
} // namespace

class TestReceiptScreens : public QObject {
    Q_OBJECT
private slots:
    void settingsTypedAndTried() {
        // Declared first and so destroyed last: the form and the printer live inside the shop's
        // temporary home and scripted prompter.
        SalesFixture shop;
        SimulatedPrinter printer;
        TFrmReceiptSetup form;
        QVERIFY(Typing::showActive(&form));
        choose(child<QComboBox>(&form, "cbConnection"), 3); // 네트워크 (TCP)
        // The connection decides which fields can be used: over the network the host is open and
        // the serial port is closed.
        QVERIFY(child<QLineEdit>(&form, "edtHost")->isEnabled());
        QVERIFY(!child<QComboBox>(&form, "cbSerialPort")->isEnabled());
        Typing::clickAndType(child<QLineEdit>(&form, "edtHost"), QStringLiteral("127.0.0.1"));
        auto* port = child<QLineEdit>(&form, "edtTcpPort");
        QVERIFY(Typing::click(port));
        // Selecting the old text first makes the typed port replace it instead of being added to
        // it.
        port->selectAll();
        Typing::keys(QString::number(printer.port()));
        choose(child<QComboBox>(&form, "cbPaper"), 0); // 58mm: 32 columns
        QCOMPARE(child<QComboBox>(&form, "cbColumns")->currentText(), QStringLiteral("32"));
        choose(child<QComboBox>(&form, "cbWhen"), 0); // 항상 인쇄
        QVERIFY(Typing::click(child<QLineEdit>(&form, "edtFooter")));
        typeText(Typing::focused(), QStringLiteral("또 오세요"));
        QVERIFY(Typing::click(child<QCheckBox>(&form, "chkVat")));

        QVERIFY(Typing::click(child<QPushButton>(&form, "btnTest")));
        // The receipt arrives on the simulator's own thread, perhaps after the click has returned,
        // so the check is repeated until it holds or times out.
        QTRY_COMPARE(printer.receipts().size(), 1);
        // Between the marks at both ends are 32 columns. A Hangul syllable takes two, so the text
        // has 23, and the 9 left over are split into 4 before and 5 after.
        QVERIFY(printer.receipts().first().contains(QStringLiteral("**    영수증 프린터 시험 인쇄     **")));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("시험 인쇄를 보냈습니다."));
        QVERIFY(ini(shop.home, "Connection").isEmpty()); // trying stores nothing

        QVERIFY(Typing::click(child<QPushButton>(&form, "btnOk")));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The file holds fixed words and digits instead of the Korean captions: TCP, always, and 1
        // for a ticked box.
        QCOMPARE(ini(shop.home, "Connection"), QStringLiteral("TCP"));
        QCOMPARE(ini(shop.home, "Host"), QStringLiteral("127.0.0.1"));
        QCOMPARE(ini(shop.home, "Port"), QString::number(printer.port()));
        QCOMPARE(ini(shop.home, "Columns"), QStringLiteral("32"));
        QCOMPARE(ini(shop.home, "Print"), QStringLiteral("always"));
        QCOMPARE(ini(shop.home, "Footer"), QStringLiteral("또 오세요"));
        QCOMPARE(ini(shop.home, "Vat"), QStringLiteral("1"));
        // Loading the settings back proves that what the form writes is what the printing side
        // reads.
        QCOMPARE(ReceiptSettings::load().target(), QStringLiteral("127.0.0.1:%1").arg(printer.port()));
    }

    void unusableSettingsAreRefusedAndEscapeStoresNothing() {
        SalesFixture shop;
        {
            TFrmReceiptSetup form;
            QVERIFY(Typing::showActive(&form));
            // The host stays empty, which makes a network printer unusable.
            choose(child<QComboBox>(&form, "cbConnection"), 3);
            QVERIFY(Typing::click(child<QPushButton>(&form, "btnOk")));
            QCOMPARE(shop.prompter->lastText(), QStringLiteral("프린터의 주소를 입력하세요."));
            // A refusal leaves the form open for correction; the Escape that follows is what
            // closes it.
            QVERIFY(form.isVisible());
            Typing::press(Qt::Key_Escape);
            QCOMPARE(form.result(), int(QDialog::Rejected));
        }
        // Either there is no file at all or it has no connection in it; both mean that nothing was
        // stored.
        QVERIFY(!QFile::exists(shop.home.filePath(QStringLiteral("Nuvik.ini"))) ||
                ini(shop.home, "Connection").isEmpty());
    }

    void saleAtTheWorkspacePrintsAndReprints() {
        SalesFixture shop;
        // The name of the logged-in person is printed on the receipt.
        LoginState::current().LoginName = QStringLiteral("박점장");
        SalesFixture::addProduct(1, "881", "사료", 12000, 5);
        SimulatedPrinter printer;
        // The sale is not handed any settings; it finds the printer through the saved ones, so
        // this comes before the workspace opens.
        QVERIFY(printer.networkSettings().save());
        // Plays the cashier in the sale dialog: take the product in, then pay in cash. It returns
        // an int, so a failed step is reported as Rejected, and then no sale is stored.
        shop.onModal = [](QDialog& dialog) {
            auto* sale = qobject_cast<TFrmSangpumOut*>(&dialog);
            if (!sale || !Typing::showActive(sale))
                return int(QDialog::Rejected);
            if (!Typing::click(sale->btnInput) || !Typing::click(sale->btnOk_Cash))
                return int(QDialog::Rejected);
            // The dialog's own result, set by the cash button, is passed on, so the workspace goes
            // on as after a real sale.
            return sale->result();
        };
        TFrmCustomer workspace;
        QVERIFY(Typing::showActive(&workspace));
        QVERIFY(Typing::click(workspace.btnSales));
        Typing::settle();
        QCOMPARE(SalesFixture::count("SangpumOut"), 1);
        QTRY_COMPARE(printer.receipts().size(), 1);
        const QStringList paper = printer.receipts().first();
        // Padded to the full 32 columns: 11 for the caption and the name, then 21 spaces.
        QVERIFY(paper.contains(QStringLiteral("담당 박점장                     ")));
        QVERIFY(paper.contains(QStringLiteral("현금                      12,000")));
        QCOMPARE(printer.drawerPulses(), 1);

        // Again from the history: the row clicked, then Ctrl+R.
        QVERIFY(Typing::showActive(&workspace));
        QTableView* history = workspace.findChild<QTableView*>(QStringLiteral("DBGrid3"));
        QVERIFY(history);
        // A table takes its clicks on the viewport, and visualRect is in the viewport's
        // coordinates, so the centre of the cell can be used directly.
        QVERIFY(Typing::click(history->viewport(), Qt::LeftButton, Qt::NoModifier,
                              history->visualRect(history->model()->index(0, 1)).center()));
        // The key press goes to the control with the focus, so the history must have it for Ctrl+R
        // to mean this row.
        QVERIFY(history->hasFocus());
        Typing::press(Qt::Key_R, Qt::ControlModifier);
        QTRY_COMPARE(printer.receipts().size(), 2);
        QVERIFY(printer.receipts().last().contains(QStringLiteral("         *** 재발행 ***         ")));
        // A reprint takes no money: the drawer stays at one pulse and no second sale is stored.
        QCOMPARE(printer.drawerPulses(), 1);
        QCOMPARE(SalesFixture::count("SangpumOut"), 1);
    }

    void closingSlipOnTheScreenAndOnPaper() {
        SalesFixture shop;
        // One payment on one day, so the slip of that day shows 50,000 and that of the day before
        // shows 0.
        SalesFixture::insert(QStringLiteral("Inout"), {{"Gono", SalesFixture::Gono},
                                                       {"GDate", "2024-05-17"},
                                                       {"PayGubun", "현금"},
                                                       {"OutPay", 50000.0},
                                                       {"InPay", 50000.0}});
        SimulatedPrinter printer;
        QVERIFY(printer.networkSettings().save());
        TFrmClosingSlip form;
        QVERIFY(Typing::showActive(&form));
        // No date has been typed yet; the form opens with the slip of 2024-05-17 already shown.
        QVERIFY(form.slipText()->toPlainText().contains(QStringLiteral("미용                      50,000")));
        auto* date = child<QLineEdit>(&form, "edtDate");
        QVERIFY(Typing::click(date));
        date->selectAll();
        // The date may be typed as eight digits without hyphens.
        Typing::keys(QStringLiteral("20240516"));
        QVERIFY(Typing::click(child<QPushButton>(&form, "btnShow")));
        // A day without sales still lists the line, with 0 at the right edge of the 32 columns.
        QVERIFY(form.slipText()->toPlainText().contains(QStringLiteral("미용                           0")));
        QVERIFY(Typing::click(date));
        date->selectAll();
        // An unfinished date must be refused. Printing the slip last shown instead would put the
        // wrong day on paper, so the printer has to stay empty.
        Typing::keys(QStringLiteral("2024"));
        QVERIFY(Typing::click(child<QPushButton>(&form, "btnPrint")));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("날짜를 바르게 입력하세요."));
        QVERIFY(printer.receipts().isEmpty());
        QVERIFY(Typing::click(date));
        date->selectAll();
        Typing::keys(QStringLiteral("20240517"));
        QVERIFY(Typing::click(child<QPushButton>(&form, "btnPrint")));
        QTRY_COMPARE(printer.receipts().size(), 1);
        // Only the corrected date prints. The total fills the 32 columns between the marks: 9 for
        // the caption, 17 spaces and 6 for the amount.
        QVERIFY(printer.receipts().first().contains(QStringLiteral("**매출 합계                 50,000**")));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestReceiptScreens)
#include "tst_ReceiptScreens.moc"
