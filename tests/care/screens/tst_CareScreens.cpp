// The pets' health windows as a person uses them: the records window from the pet list's menu, a dose
// typed for elsewhere; the due list listed, printed, and sent as reminders through the message window
// with the stand-in messaging library, the sending recorded on every record it reminded of.
#include "care/CareDueReport.h"
#include "care/CareRecords.h"
#include "care/screens/FrmCareDue.h"
#include "care/screens/FrmPetCare.h"
#include "customers/screens/FrmCustomer.h"
#include "forms/DateEdit.h"
#include "forms/ReportOutput.h"
#include "messaging/screens/ByteLimitedText.h"
#include "messaging/screens/FrmXroshot.h"
#include "platform/CodePage.h"
#include "platform/ReportPainter.h"
#include "support/PdfProbe.h"
#include "support/SalesFixture.h"
#include "support/Shots.h"
#include "support/TestGateway.h"
#include "support/Typing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
// 보리 (overdue rabies) and 초코 (heartworm due) of 김철수 00012, 나비 (combined vaccine due) of 이영희.
struct DueShop : SalesFixture {
    // Row numbers of the three pets, filled by the constructor and used as petNo in the records.
    qint64 bori = 0, choco = 0, nabi = 0;
    DueShop() {
        // The shop name that the reminder text later carries in square brackets.
        insert(QStringLiteral("User"), {{"Sangho", "누빅펫샵"}});
        addCustomer(QStringLiteral("00020"), QStringLiteral("이영희"), {{"Handphone", "010-2222-3333"}});
        sql(QStringLiteral("UPDATE Gomast SET Handphone = '010-1111-2222' WHERE Gono = '00012'"));
        bori = insert(QStringLiteral("Pet"), {{"Gono", Gono}, {"PetName", "보리"}});
        choco = insert(QStringLiteral("Pet"), {{"Gono", Gono}, {"PetName", "초코"}});
        nabi = insert(QStringLiteral("Pet"), {{"Gono", "00020"}, {"PetName", "나비"}});
        select(QLatin1String(Gono));
    }
    // Stores one dose directly, without a window. The literals are UTF-8, hence the conversion of
    // each.
    static void dose(qint64 pet, const char* item, const char* date, const char* next, const char* kind) {
        CareRecord r;
        r.petNo = pet;
        r.itemName = QString::fromUtf8(item);
        r.date = QString::fromUtf8(date);
        r.nextDate = QString::fromUtf8(next);
        r.kind = QString::fromUtf8(kind);
        CareRecords::add(r);
    }
    // Spreads the due dates around the period 2024-05-17 to 2024-06-16: one before it, two inside
    // and one after. The order of the calls is the order of the record numbers, which the reminder
    // test relies on when it sorts by No.
    void fillDue() {
        dose(bori, "광견병", "2023-04-01", "2024-04-01", "접종");
        dose(choco, "심장사상충", "2024-04-20", "2024-05-20", "심장사상충");
        dose(nabi, "종합백신", "2023-06-10", "2024-06-10", "접종");
        dose(nabi, "구충", "2024-05-01", "2024-08-01", "구충"); // after the period
    }
};

// A failed click is recorded, but the return inside QVERIFY leaves only this helper and the test
// goes on.
void click(QWidget* w) {
    QVERIFY(Typing::click(w));
}
// Replaces the content of the box: everything is selected first, then typed over in the widget
// that holds the focus.
void typeInto(QWidget* box, const QString& text) {
    Typing::clickInto(box);
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    ShopFixture::typeText(Typing::focused(), text);
}
// Turns each row into one string with its cells joined by a bar. A cell without an item counts as
// empty, so a trailing bar in an expected row stands for an empty last column.
QStringList gridRows(QTableWidget* grid) {
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows << cells.join(u'|');
    }
    return rows;
}
} // namespace

class TestCareScreens : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void recordsFromThePetList() {
        DueShop shop;
        SalesFixture::refreshAll();
        SalesFixture::select(QLatin1String(SalesFixture::Gono));
        TFrmCustomer workspace;
        QVERIFY(Typing::showActive(&workspace));
        QAction* entry = workspace.PopupMenu1->findChild<QAction*>(QStringLiteral("menuPetCare"));
        QVERIFY(entry);
        QStringList grid;
        // Must be in place before the menu entry is triggered. The grid is copied out while the
        // dialog is open and compared afterwards.
        shop.onModal = [&](QDialog& d) {
            auto* w = qobject_cast<TFrmPetCare*>(&d);
            [&] {
                QVERIFY(w);
                QVERIFY(Typing::showActive(w));
                QCOMPARE(w->windowTitle(), QStringLiteral("건강 기록 - 보리"));
                // Date and kind are left as the dialog offers them, which the expected row shows
                // as 2024-05-17 and 접종.
                typeInto(w->edtItem, QStringLiteral("광견병"));
                typeInto(w->edtLot, QStringLiteral("RB-2031"));
                typeInto(w->edtGiver, QStringLiteral("김수의"));
                typeInto(w->edtPlace, QStringLiteral("행복동물병원"));
                // Typed without separators; the grid and the stored record both hold 2025-05-10.
                typeInto(w->edtNext, QStringLiteral("20250510"));
                click(w->btnAdd);
                // A dose without its item is refused and nothing is stored.
                click(w->btnAdd);
                grid = gridRows(w->grdCare);
                Shots::take(*w, QStringLiteral("pet-care-records"));
            }();
            return int(QDialog::Rejected);
        };
        // Makes 보리 the current pet, whose name the window title then has to show.
        QVERIFY(Dm->DbPet->Locate(QStringLiteral("PetName"), {QStringLiteral("보리")}));
        // Emitted by hand in place of opening the menu, so that anything the window updates at
        // that moment has run before the entry's state is read.
        emit workspace.PopupMenu1->aboutToShow();
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QTRY_COMPARE(shop.opened, QStringList{"TFrmPetCare"});
        // One row only, although the add button was clicked twice. The fourth and the last cell
        // are empty because nothing was entered for them.
        QCOMPARE(grid, QStringList{"2024-05-17|접종|광견병||RB-2031|김수의|행복동물병원|2025-05-10|"});
        // The single message comes from the second click, which shows that the first successful
        // add emptied the item box.
        QCOMPARE(shop.prompter->texts(), QStringList{"접종 항목을 입력하세요."});
        const QList<CareRecord> stored = CareRecords::ofPet(shop.bori);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).lotNo, QStringLiteral("RB-2031"));
        QCOMPARE(stored.at(0).place, QStringLiteral("행복동물병원"));
        QCOMPARE(stored.at(0).nextDate, QStringLiteral("2025-05-10"));
    }

    void dueListPrinted() {
        DueShop shop;
        shop.fillDue();
        TFrmCareDue w;
        QVERIFY(Typing::showActive(&w));
        // The window opens on the 30 days starting with 2024-05-17.
        QCOMPARE(w.edtFrom->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(w.edtUntil->text(), QStringLiteral("2024-06-16"));
        click(w.btnList);
        // Rows are ordered by due date. The overdue one comes first and carries the mark 지남,
        // because overdue doses are included when the window opens; the dose due on 2024-08-01 is
        // left out.
        QCOMPARE(gridRows(w.grdDue),
                 QStringList({"2024-04-01 지남|접종|광견병|보리|김철수||010-1111-2222|",
                              "2024-05-20|심장사상충|심장사상충|초코|김철수||010-1111-2222|",
                              "2024-06-10|접종|종합백신|나비|이영희||010-2222-3333|"}));
        Shots::take(w, QStringLiteral("care-due-list"));
        // One kind alone.
        w.cbKind->setFocus();
        Typing::press(Qt::Key_Down);
        Typing::press(Qt::Key_Down);
        Typing::press(Qt::Key_Down);
        QCOMPARE(w.cbKind->currentText(), QStringLiteral("심장사상충"));
        click(w.btnList);
        QCOMPARE(w.grdDue->rowCount(), 1);

        // Skipping ends the test here, so the checks that need no PDF tool are placed before it.
        if (!PdfProbe::available())
            QSKIP("pdftotext is not installed");
        click(w.chkOverdue); // off
        // Back to the first entry, which covers all kinds, so that the printed list is not limited
        // to one.
        w.cbKind->setCurrentIndex(0);
        click(w.btnList);
        // Repeats the window's present choices: the same period, overdue doses off and no kind.
        // The report takes its rows from the window and its heading from this filter, so the two
        // have to agree.
        const CareDue::Filter f{"2024-05-17", "2024-06-16", false, QString(), "2024-05-17"};
        const QString pdf = shop.home.filePath(QStringLiteral("due.pdf"));
        QVERIFY(ReportOutput::writePdf(ReportPainter(CareDueReport::build(w.rows(), f)), pdf));
        const QString text = PdfProbe::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("접종 예정 (2024-05-17 ~ 2024-06-16)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("초코")));
        QVERIFY(text.contains(QStringLiteral("나비")));
        // The overdue dose was switched off above, which leaves 초코 and 나비 and the total of 2.
        QVERIFY(!text.contains(QStringLiteral("보리")));
        QVERIFY(text.contains(QStringLiteral("합계 : 2")));
    }

    // The list's two owners go to the message window as its recipients, the reminder text begun there;
    // the batch the service took is recorded on all three records.
    void remindersThroughTheMessageWindow() {
        DueShop shop;
        TestGateway gateway;
        gateway.setAccount("K77", "NUVIK", "01099990000", 2, 23, 50000);
        shop.fillDue();
        TFrmCareDue w;
        QVERIFY(Typing::showActive(&w));
        click(w.btnList);
        QCOMPARE(w.grdDue->rowCount(), 3);
        QString smsText;
        // Plays the person in the message window: signs in, completes the message, sends it and
        // closes the window.
        shop.onModal = [&](QDialog& d) {
            auto* x = qobject_cast<TFrmXroshot*>(&d);
            [&] {
                QVERIFY(x);
                x->setPauses(1, 1);
                QVERIFY(Typing::showActive(x));
                // Three rows give two recipients, because 보리 and 초코 belong to the same owner.
                QCOMPARE(x->edtCount->text(), QStringLiteral("2"));
                typeInto(x->edtID, QStringLiteral("petshop"));
                // Return moves on from the ID box, so the next keys are typed without a click, and
                // the second Return leaves the send button enabled.
                Typing::press(Qt::Key_Return);
                Typing::keys(QStringLiteral("s3cret"));
                Typing::press(Qt::Key_Return);
                QVERIFY(x->btnSmsSend->isEnabled());
                x->PageControl->setCurrentIndex(1);
                // Copied before anything is typed on this page, so it is the text the due list
                // handed over.
                smsText = x->memSms->toPlainText();
                typeInto(x->edtSmsSubject, QStringLiteral("접종 안내"));
                typeInto(x->edtSmsReply, QStringLiteral("02-1234-5678"));
                click(x->btnSmsSend);
                // Sending goes on after the click returns. This wait runs the event loop until it
                // is finished, and only then is the window closed.
                QTRY_VERIFY(!x->sending());
                click(x->btnClose);
            }();
            // The dialog ends as rejected, yet the reminders are recorded, so the recording does
            // not hang on an accepted dialog.
            return int(QDialog::Rejected);
        };
        click(w.btnSms);
        QTRY_COMPARE(shop.opened, QStringList{"TFrmXroshot"});
        QCOMPARE(smsText, QStringLiteral(
                              "[누빅펫샵] 반려동물의 예방접종(구충) 예정일이 다가왔습니다. 방문해 주세요."));
        const QList<TestGateway::Call> submits = gateway.calls("fn_x_submit_2");
        // Both recipients travel in one submission.
        QCOMPARE(submits.size(), 1);
        // Each recipient is written as name, colon, number and semicolon, with the hyphens
        // removed: 010-1111-2222 becomes 01011112222. The library receives the text in code page
        // 949, so the expected bytes are converted too.
        QCOMPARE(submits.at(0).value(14),
                 CodePage::toCp949(QStringLiteral("김철수:01011112222;이영희:01022223333;")));
        QCOMPARE(submits.at(0).value(15), CodePage::toCp949(smsText));
        // Joins item, reminder time and way into one string per record. The dose outside the
        // period was not listed and so not reminded of: its two fields are empty text, leaving
        // only the two separating spaces.
        const QStringList reminded = SalesFixture::column(QStringLiteral(
            "SELECT ItemName || ' ' || RemindDate || ' ' || RemindWay FROM PetCare ORDER BY No"));
        QCOMPARE(reminded, QStringList({"광견병 2024-05-17 10:30 SMS", "심장사상충 2024-05-17 10:30 SMS",
                                        "종합백신 2024-05-17 10:30 SMS", "구충  "}));
        // The list shows the sending.
        QCOMPARE(w.grdDue->item(0, 7)->text(), QStringLiteral("2024-05-17 10:30"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCareScreens)
#include "tst_CareScreens.moc"
