/*
 * Drives the analysis window with simulated mouse and keyboard and compares what it then shows:
 * counts, captions, row order, column layout and menu states. Each test builds an AnalysisShop
 * before the window, so the window is destroyed first. Dialogs are answered by the shop's onModal
 * hook, which has to be set before the click that opens one and returns the dialog's answer as an
 * int. For SMS and mail the real windows can be swapped for fakes that leave their arguments in
 * variables of this file, where the test reads them after the click.
 */
#include "analysis/AnalysisShop.h"
#include "analysis/screens/AnalysisBrowser.h"
#include "analysis/screens/AnalyzeColumns.h"
#include "analysis/screens/AnalyzeScreens.h"
#include "analysis/screens/FrmAnalyze.h"
#include "analysis/screens/FrmIf.h"
#include "analysis/screens/FrmTotal.h"
#include "forms/DateEdit.h"
#include "messaging/screens/FrmEmail.h"
#include "messaging/screens/FrmLabel.h"
#include "messaging/screens/FrmXroshot.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/DataSetModel.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "support/Typing.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Written by the two fakes and read by messagingHooks. Nothing clears them between calls, so they
// hold the values of the last call.
QStringList openedMessage;
TQuery* messageCustomers = nullptr;
int messageTag = 0;
void fakeMessageWindow(QWidget*, TQuery* customers, int tag) {
    messageCustomers = customers;
    messageTag = tag;
    // The customer numbers are read while the window is being opened, so they show the rows listed
    // at that moment.
    openedMessage = shownColumn(QStringLiteral("Gono"));
}
QStringList mailAddresses;
// Starts false, so a true value afterwards shows that the fake ran and was told it may send.
bool mailCanSend = false;
void fakeMailWindow(QWidget*, const QStringList& addresses, bool canSend) {
    mailAddresses = addresses;
    mailCanSend = canSend;
}

// Types the bounds into the shown condition dialog as a person does (the first over what it shows, Enter
// on to the second) and applies them; the dialog's answer.
int typeCondition(TFrmIf& dialog, const QString& from, const QString& to) {
    // The keys that follow go to whichever field has the focus, so a failed click ends here
    // instead of typing somewhere else.
    if (!Typing::click(dialog.edtFrom))
        return QDialog::Rejected;
    // Selects the prefilled value so that typing replaces it; otherwise the new digits would be
    // mixed with the old ones.
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    Typing::keys(from);
    Typing::press(Qt::Key_Return);
    Typing::keys(to);
    if (!Typing::click(dialog.btnApply))
        return QDialog::Rejected;
    // Read only after the apply button was clicked, so it is the dialog's own verdict on the
    // bounds and not an assumed acceptance.
    return dialog.result();
}

} // namespace

// Qt Test runs the private slots as tests, except sumAndAverage_data, which supplies the rows for
// sumAndAverage. Shop and window are locals of each slot, so conditions, sorts and hidden columns
// do not carry over in the window itself.
class TestFrmAnalyze : public QObject {
    Q_OBJECT
private slots:
    // A condition typed with separators, then a sort on another column that keeps it.
    void conditionThenSort() {
        AnalysisShop shop;
        shop.onModal = [](QDialog& d) {
            auto* dialog = qobject_cast<TFrmIf*>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            if (!Typing::showActive(dialog))
                return int(QDialog::Rejected);
            // QCOMPARE leaves its function with a bare return, which a lambda returning int does
            // not allow. The inner lambda takes that return: a mismatch is recorded as a failure
            // and the dialog still gets its answer.
            [&] { QCOMPARE(dialog->windowTitle(), QStringLiteral("금액")); }();
            // The dialog opens with the value of the clicked cell as lower bound, thousands
            // separator included.
            [&] { QCOMPARE(dialog->edtFrom->text(), QStringLiteral("12,000")); }();
            return typeCondition(*dialog, QStringLiteral("5,000"), QStringLiteral("12,000"));
        };
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        QCOMPARE(w.ComboBox1->currentText(), QString());
        QCOMPARE(w.ComboBox1->placeholderText(), QStringLiteral("선택하세요"));
        openSales(w);
        QCOMPARE(w.lblCount->text(), QStringLiteral("자료수: 5"));
        QVERIFY(!w.btnSms->isEnabled());
        QVERIFY(w.Grid_analyze->isColumnHidden(0)); // No

        menuOnCell(w, 1, QStringLiteral("OutPay"), w.mnuIf); // the row of 2024-01-05, 12,000
        QCOMPARE(w.ListBox1->count(), 1);
        QCOMPARE(w.ListBox1->item(0)->text(), QStringLiteral("금액 :5,000-->12,000"));
        // Both bounds belong to the range: 사료, the row of exactly 12,000, stays with an upper
        // bound of 12,000. 간식 and 장난감 drop out, leaving 3 of the 5 rows.
        QCOMPARE(w.lblCount->text(), QStringLiteral("자료수: 3"));
        QCOMPARE(shownColumn("SangpumName"), (QStringList{"목줄", "사료", "샴푸"}));

        menuOnCell(w, 0, QStringLiteral("SangpumName"), w.mnuDesc, sortMenu(w));
        QCOMPARE(w.lblSort->text(), QStringLiteral("내림차순 : 상품명"));
        QCOMPARE(shownColumn("SangpumName"), (QStringList{"샴푸", "사료", "목줄"}));
        // The sort reloads the rows in a new order but must leave the condition in place, hence
        // still three names above and one condition here.
        QCOMPARE(w.conditions().size(), 1);
        shoot(w, QStringLiteral("analysis-condition-sort"));

        // Removing the condition brings every row back in the default order.
        deleteCondition(w, 0);
        QCOMPARE(w.ListBox1->count(), 0);
        QCOMPARE(w.lblCount->text(), QStringLiteral("자료수: 5"));
        QCOMPARE(shownColumn("SangpumName"), (QStringList{"목줄", "사료", "간식", "장난감", "샴푸"}));
    }

    // Ten conditions typed through the dialog; the eleventh is refused before the dialog opens.
    void tenConditionsAtMost() {
        AnalysisShop shop;
        int dialogs = 0;
        shop.onModal = [&](QDialog& d) {
            auto* dialog = qobject_cast<TFrmIf*>(&d);
            if (!dialog || !Typing::showActive(dialog))
                return int(QDialog::Rejected);
            // Counted only once the dialog is really shown, so the total tells how many times
            // staff would have seen it.
            ++dialogs;
            // Wide enough to keep rows in the grid: each further condition is opened from row 0,
            // which must still exist.
            return typeCondition(*dialog, QStringLiteral("0"), QStringLiteral("100,000"));
        };
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        openSales(w);
        // addCondition, called directly further down, takes only the two bounds, so the column has
        // to come from the current cell.
        QVERIFY(Typing::click(w.Grid_analyze->viewport(), Qt::LeftButton, Qt::NoModifier,
                              cellCentre(w.Grid_analyze, 0, QStringLiteral("OutPay"))));
        QCOMPARE(w.currentField(), QStringLiteral("OutPay"));
        for (int i = 0; i < 10; ++i)
            menuOnCell(w, 0, QStringLiteral("OutPay"), w.mnuIf);
        QCOMPARE(dialogs, 10);
        QCOMPARE(w.ListBox1->count(), 10);
        QVERIFY(shop.prompter->texts().isEmpty());
        menuOnCell(w, 0, QStringLiteral("OutPay"), w.mnuIf);
        QCOMPARE(dialogs, 10);
        QCOMPARE(shop.prompter->lastText(), QString::fromUtf8(TFrmAnalyze::TooManyConditions));
        QCOMPARE(w.ListBox1->count(), 10);
        // The window's own check refuses an eleventh and an empty bound whoever asks.
        QVERIFY(!w.addCondition(QStringLiteral("0"), QStringLiteral("100,000")));
        // One refusal came from the menu and one from the direct call; each adds its own message.
        QCOMPARE(shop.prompter->texts().size(), 2);
        QCOMPARE(w.ListBox1->count(), 10);
        QVERIFY(!w.addCondition(QStringLiteral(""), QStringLiteral("1")));
    }

    // Qt Test pairs this slot with sumAndAverage by its name. The column names and types must
    // match the QFETCH lines there.
    void sumAndAverage_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("average");
        // Five sales add up to 56,500, and 56,500 / 5 = 11,300.
        QTest::newRow("amounts") << "OutPay"
                                 << "합계 평균 (금액)"
                                 << "56,500"
                                 << "11,300";
        // A column without any value gives 0 for both figures, so the average must not divide by a
        // count of zero.
        QTest::newRow("all empty") << "BonusPoint"
                                   << "합계 평균 (적립금액)"
                                   << "0"
                                   << "0";
    }
    void sumAndAverage() {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, sum);
        QFETCH(QString, average);
        AnalysisShop shop;
        QStringList seen;
        shop.onModal = [&](QDialog& d) {
            if (auto* total = qobject_cast<TFrmTotal*>(&d)) {
                seen << total->windowTitle() << total->edtSum->text() << total->edtAverage->text();
                total->show();
                // The row's tag goes into the name, so the picture of one data row does not
                // overwrite the other's.
                shoot(*total, QStringLiteral("analysis-totals-") + QTest::currentDataTag());
            }
            return int(QDialog::Accepted);
        };
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        openSales(w);
        menuOnCell(w, 0, QStringLiteral("SangpumName"), w.mnuTotal);
        QVERIFY(!w.mnuTotal->isEnabled()); // a text column has no sum
        QVERIFY(seen.isEmpty());
        // The menu stays open over its disabled item; Escape closes it.
        QVERIFY(w.PopupMenu1->isVisible());
        // The Escape below is meant for the active popup, so this menu has to be the one on top.
        QVERIFY(QApplication::activePopupWidget() == w.PopupMenu1);
        QVERIFY(Typing::pressInPopup(Qt::Key_Escape));
        QTRY_VERIFY(!w.PopupMenu1->isVisible());
        menuOnCell(w, 0, field, w.mnuTotal);
        // Exactly three entries also prove that the totals dialog opened once, and not for the
        // text column before.
        QCOMPARE(seen, (QStringList{caption, sum, average}));
    }

    void dailySummaryNeedsAnUnrestrictedOperator() {
        AnalysisShop shop;
        {
            // True stands for the restricted operator. The block closes this window before the
            // unrestricted one opens.
            TFrmAnalyze w(nullptr, true);
            QVERIFY(Typing::showActive(&w));
            openSales(w);
            choose(w, 11); // steps through the data sets before it, the mating one last
            QCOMPARE(shop.prompter->lastText(), QString::fromUtf8(TFrmAnalyze::NoRight));
            // The refusal leaves the previous data set loaded: its Female field is still in the
            // query.
            QVERIFY(TDm::instance()->QrAnalyze->FindField(QStringLiteral("Female")));
            // No row has reached Temp1, so the right is checked before the summary writes there.
            QCOMPARE(ShopFixture::scalar("SELECT count(*) FROM Temp1").toInt(), 0);
        }
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        typeDate(w.Edit1, QStringLiteral("20240101"));
        typeDate(w.Edit2, QStringLiteral("20240430"));
        choose(w, 11);
        QCOMPARE(w.Gauge->value(), 16);
        // Only days with something to report get a row: the period spans 121 days, and the six
        // dates compared below are all that is listed.
        QCOMPARE(w.lblCount->text(), QStringLiteral("자료수: 6"));
        QCOMPARE(w.Grid_analyze->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("월일"));
        QCOMPARE(w.Grid_analyze->model()->headerData(11, Qt::Horizontal).toString(),
                 QStringLiteral("매출합계"));
        QCOMPARE(shownColumn("Gdate"), (QStringList{"2024-01-05", "2024-03-02", "2024-03-06", "2024-03-10",
                                                    "2024-03-31", "2024-04-01"}));
        // A sort shows its line but the summary stays in date order.
        menuOnCell(w, 0, QStringLiteral("TotalPay"), w.mnuDesc, sortMenu(w));
        QCOMPARE(w.lblSort->text(), QStringLiteral("내림차순 : 매출합계"));
        QCOMPARE(shownColumn("Gdate"), (QStringList{"2024-01-05", "2024-03-02", "2024-03-06", "2024-03-10",
                                                    "2024-03-31", "2024-04-01"}));
        shoot(w, QStringLiteral("analysis-daily-summary"));
    }

    // The layout is kept per data set under its Korean name; a field the result lacks is skipped.
    void columnLayoutPerDataSet() {
        AnalysisShop shop;
        const QString ini = ProgramDir::filePath(QStringLiteral("Nuvik.ini"));
        {
            // This first window saves the layout and is gone at the end of the block, so the later
            // one can only get it from the ini file.
            TFrmAnalyze w(nullptr, false);
            QVERIFY(Typing::showActive(&w));
            openSales(w);
            QHeaderView* header = w.Grid_analyze->horizontalHeader();
            // A logical index, which stays with the column when it is dragged elsewhere; only its
            // visual index changes.
            const int name = qobject_cast<DataSetModel*>(w.Grid_analyze->model())->columnOf("SangpumName");
            // The name column pulled to 333 pixels by its right edge, then dragged to the second place.
            const auto edge = [header](int logical) {
                return QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) - 1,
                              header->height() / 2);
            };
            const QPoint from = edge(name);
            // The distance is the wanted width less the present one, so the edge ends at 333: a
            // column 120 wide would be pulled by 213.
            QVERIFY(
                Typing::drag(header->viewport(), from, from + QPoint(333 - header->sectionSize(name), 0)));
            QCOMPARE(header->sectionSize(name), 333);
            // Computed after the resize and far from both edges, so the press picks the column up
            // instead of resizing it again.
            const QPoint middle(header->sectionViewportPosition(name) + 333 / 2, header->height() / 2);
            const int second = header->logicalIndex(1);
            QVERIFY(Typing::drag(header->viewport(), middle,
                                 QPoint(header->sectionViewportPosition(second) + 3, header->height() / 2)));
            QCOMPARE(header->visualIndex(name), 1);
            QVERIFY(Typing::click(w.btnFix, Qt::LeftButton));
        }
        const QString section = QStringLiteral("GRID_analyze기간 상품 판매 현황");
        // The key is the place in the grid counted from 0, the value the field name and its width.
        QCOMPARE(IniFile(ini).value(section, "1"), QStringLiteral("SangpumName,333"));
        QVERIFY(IniFile(ini).value(section, "0").startsWith(QStringLiteral("No,")));
        IniFile edited(ini);
        // Clears the saved lines so that only the three written below decide the layout.
        for (int key = 0; key <= 50; ++key)
            edited.remove(section, QString::number(key));
        edited.setValue(section, "1", QStringLiteral("SangpumName,333"));
        // No column of the result has this name, quotes and all, so the line must be passed over
        // without disturbing the others.
        edited.setValue(section, "2", QStringLiteral("Nothing\"; DROP TABLE Gomast,50"));
        // The width is not a number, yet the field must still take its place.
        edited.setValue(section, "3", QStringLiteral("PayGubun,wide"));
        QVERIFY(edited.save());

        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        openSales(w);
        QHeaderView* header = w.Grid_analyze->horizontalHeader();
        // Used again after the next data set is chosen, so the test relies on the grid keeping the
        // same model object.
        const auto* model = qobject_cast<DataSetModel*>(w.Grid_analyze->model());
        QCOMPARE(model->fieldAt(header->logicalIndex(1))->FieldName(), QStringLiteral("SangpumName"));
        QCOMPARE(header->sectionSize(header->logicalIndex(1)), 333);
        // Place 3 holds although the line for place 2 was skipped: later columns do not move up.
        QCOMPARE(model->fieldAt(header->logicalIndex(3))->FieldName(), QStringLiteral("PayGubun"));
        QCOMPARE(w.columns()->columns().at(1).caption, QStringLiteral("상품명"));
        // Another data set keeps its own layout.
        choose(w, 5);
        QVERIFY(model->fieldAt(header->logicalIndex(1))->FieldName() != QStringLiteral("SangpumName"));
    }

    void hiddenColumnsComeBack() {
        AnalysisShop shop;
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        openSales(w);
        menuOnCell(w, 0, QStringLiteral("Gono"), w.mnuHide);
        const int gono = qobject_cast<DataSetModel*>(w.Grid_analyze->model())->columnOf("Gono");
        QVERIFY(w.Grid_analyze->isColumnHidden(gono));
        bool listed = false;
        // A hidden column stays in the list with visible off, which is what lets the menu bring it
        // back.
        for (const AnalyzeColumn& c : w.columns()->columns())
            listed = listed || (c.field == QStringLiteral("Gono") && !c.visible);
        QVERIFY(listed);
        menuOnCell(w, 0, QStringLiteral("SangpumName"), w.mnuShow);
        QVERIFY(!w.Grid_analyze->isColumnHidden(gono));
        // Column 0 is hidden when the sales open, so showing brings back more than what the user
        // hid.
        QVERIFY(!w.Grid_analyze->isColumnHidden(0));
    }

    void messagingHooks() {
        AnalysisShop shop;
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 0);
        QCOMPARE(w.lblCount->text(), QStringLiteral("자료수: 4"));
        QVERIFY(w.btnMail->isEnabled() && w.btnSms->isEnabled());
        // Each setter returns the window set before, kept here for restoring. With null in place,
        // the button or menu item answers with a message instead.
        const auto realMessage = AnalyzeScreens::setMessageWindow(nullptr);
        const auto realMail = AnalyzeScreens::setMailWindow(nullptr);
        const auto realLabel = AnalyzeScreens::setLabelWindow(nullptr);
        QVERIFY(Typing::click(w.btnSms, Qt::LeftButton));
        Typing::settle();
        QCOMPARE(shop.prompter->lastText(), QString::fromUtf8(TFrmAnalyze::NoMessageWindow));
        QVERIFY(Typing::click(w.btnMail, Qt::LeftButton));
        Typing::settle();
        QCOMPARE(shop.prompter->lastText(), QString::fromUtf8(TFrmAnalyze::NoMailWindow));
        menuOnCell(w, 0, QStringLiteral("Name"), w.mnuLabel);
        QCOMPARE(shop.prompter->lastText(), QString::fromUtf8(TFrmAnalyze::NoLabelWindow));

        AnalyzeScreens::setMessageWindow(&fakeMessageWindow);
        AnalyzeScreens::setMailWindow(&fakeMailWindow);
        QVERIFY(Typing::click(w.btnSms, Qt::LeftButton));
        Typing::settle();
        // The very query behind the grid is handed over, not another one with the same rows.
        QCOMPARE(messageCustomers, TDm::instance()->QrAnalyze);
        QCOMPARE(messageTag, 1);
        QCOMPARE(openedMessage, (QStringList{"001", "002", "003", "004"}));
        QVERIFY(Typing::click(w.btnMail, Qt::LeftButton));
        Typing::settle();
        // Four customers are listed but only two addresses are passed on.
        QCOMPARE(mailAddresses, (QStringList{"kim@example.com", "lee@example.com"}));
        QVERIFY(mailCanSend);
        // The hooks outlive this window and shop, and the next test needs the real windows behind
        // them.
        AnalyzeScreens::setMessageWindow(realMessage);
        AnalyzeScreens::setMailWindow(realMail);
        AnalyzeScreens::setLabelWindow(realLabel);

        choose(w, 1);
        QVERIFY(!w.btnMail->isEnabled() && !w.btnSms->isEnabled());
        menuOnCell(w, 0, QStringLiteral("SangPumName"), w.mnuLabel);
        QVERIFY(!w.mnuLabel->isEnabled());
    }

    // The buttons open the messaging windows over the listed customers.
    void buttonsOpenTheMessagingWindows() {
        AnalysisShop shop;
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 0);

        int messageTag = 0;
        QString mailTotal;
        bool labelShown = false;
        shop.onModal = [&](QDialog& d) {
            // Folds two checks into one number: the tag counts only if current() is this very
            // dialog while it is open, otherwise -1 fails the comparison with 1.
            if (auto* x = qobject_cast<TFrmXroshot*>(&d))
                messageTag = TFrmXroshot::current() == x ? x->tag() : -1;
            if (auto* m = qobject_cast<TFrmEmail*>(&d))
                mailTotal = m->lblTotal->text();
            // Once true it stays true, whichever dialog comes later.
            labelShown = labelShown || qobject_cast<TFrmlabel*>(&d) != nullptr;
            return int(QDialog::Rejected);
        };
        QVERIFY(Typing::click(w.btnSms, Qt::LeftButton));
        Typing::settle();
        QCOMPARE(messageTag, 1);
        // current() must be null again once the window has closed, so that nothing keeps hold of a
        // finished dialog.
        QCOMPARE(TFrmXroshot::current(), nullptr);
        QVERIFY(Typing::click(w.btnMail, Qt::LeftButton));
        Typing::settle();
        // The same two addresses that the fake mail window receives in messagingHooks, here
        // counted by the real one.
        QCOMPARE(mailTotal, QStringLiteral("전체발송예정: 2"));
        menuOnCell(w, 0, QStringLiteral("Name"), w.mnuLabel);
        QVERIFY(labelShown);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestFrmAnalyze)
#include "tst_FrmAnalyze.moc"
