// A treatment item marked as a care item in its entry dialog, as a person does it: the interval and the
// first series stored with the item, an impossible series refused with nothing stored, the mark taken
// off again.
#include "care/CareItem.h"
#include "care/screens/CareItemBox.h"
#include "forms/AmountEdit.h"
#include "stock/screens/FrmClinicStyle.h"
#include "stock/screens/FrmClinicStyleInput.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {
// Ctrl+A selects the old content so that the typed text replaces it. The text goes to whichever
// widget has the focus after the click, which may be an editor inside box.
void typeInto(QWidget* box, const QString& text) {
    Typing::clickInto(box);
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    ShopFixture::typeText(Typing::focused(), text);
}
// A table name cannot be bound as a query parameter, so it is placed in the SQL text as a quoted
// identifier.
int count(const char* table) {
    return ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table)))
        .toInt();
}
} // namespace

class TestCareItemEntry : public QObject {
    Q_OBJECT
private slots:
    void markedInTheEntry_data() {
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("seriesDays");
        QTest::addColumn<QString>("refusal");
        // Accepted: five doses 14 days apart, then every 12 months. The next row asks for three
        // doses with 0 days between them, which gives no dates for the series.
        QTest::newRow("puppy series then yearly") << 5 << 14 << "";
        QTest::newRow("series without its step") << 3 << 0 << "기초접종 간격(일)을 입력하세요.";
    }
    void markedInTheEntry() {
        QFETCH(int, series);
        QFETCH(int, seriesDays);
        QFETCH(QString, refusal);
        ShopFixture shop;
        TFrmClinicStyle list;
        // Acts as the person at the dialog. Both data rows go through the same steps, and only the
        // series values decide whether OK is accepted.
        shop.onModal = [&](QDialog& d) {
            auto* w = qobject_cast<TFrmClinicStyleInput*>(&d);
            // The inner void lambda absorbs the bare return of a failed check, so the handler
            // still returns a result.
            [&] {
                QVERIFY(w);
                QVERIFY(Typing::showActive(w));
                QVERIFY(!w->gbCareItem->isChecked());
                typeInto(w->edtClinicName, QStringLiteral("종합백신"));
                typeInto(w->edtOutPay, QStringLiteral("30000"));
                // The mark is set from the keyboard: the space bar toggles the box that has the
                // focus.
                w->gbCareItem->setFocus();
                Typing::press(Qt::Key_Space);
                QVERIFY(w->gbCareItem->isChecked());
                typeInto(w->gbCareItem->edtDose, QStringLiteral("1ml"));
                typeInto(w->gbCareItem->edtEvery, QStringLiteral("12"));
                typeInto(w->gbCareItem->edtSeries, QString::number(series));
                typeInto(w->gbCareItem->edtSeriesDays, QString::number(seriesDays));
                QVERIFY(Typing::click(w->btnOk));
                // After a refusal the dialog is still open, so it is closed here and the result
                // below becomes Rejected.
                if (w->isVisible())
                    w->reject();
            }();
            return int(w ? w->result() : QDialog::Rejected);
        };
        list.btnInsertClick();
        QTRY_COMPARE(shop.opened, QStringList{"TFrmClinicStyleInput"});
        // A refused series must leave both tables empty: the treatment is not stored without the
        // care item it was marked with. The rest of the test needs a stored item, so this row ends
        // here.
        if (!refusal.isEmpty()) {
            QCOMPARE(shop.prompter->texts(), QStringList{refusal});
            QCOMPARE(count("ClinicStyle"), 0);
            QCOMPARE(count("CareItem"), 0);
            return;
        }
        QVERIFY(shop.prompter->texts().isEmpty());
        // The treatment just entered is the only row, so the query needs no condition.
        const int code = ShopFixture::scalar(QStringLiteral("SELECT Code FROM ClinicStyle")).toInt();
        const std::optional<CareItem> item = CareItem::find(code);
        QVERIFY(item);
        // Kind and unit were not entered above, so 접종 here and Months below are what the dialog
        // offers by default.
        QCOMPARE(item->kind, QStringLiteral("접종"));
        QCOMPARE(item->every, 12);
        QCOMPARE(int(item->unit), int(CareItem::Unit::Months));
        QCOMPARE(item->series, 5);
        QCOMPARE(item->seriesDays, 14);
        QCOMPARE(item->dose, QStringLiteral("1ml"));

        // Changed again: the mark comes back shown, and taken off it removes the care item.
        shop.opened.clear();
        // Replaces the first handler. The list of opened dialogs was emptied just before, so the
        // wait below sees only the second dialog.
        shop.onModal = [&](QDialog& d) {
            auto* w = qobject_cast<TFrmClinicStyleInput*>(&d);
            [&] {
                QVERIFY(w);
                QVERIFY(Typing::showActive(w));
                QVERIFY(w->gbCareItem->isChecked());
                // The series comes back from the stored care item, since this is a newly opened
                // dialog.
                QCOMPARE(w->gbCareItem->edtSeries->value(), 5);
                w->gbCareItem->setFocus();
                Typing::press(Qt::Key_Space);
                QVERIFY(Typing::click(w->btnOk));
            }();
            return int(w ? w->result() : QDialog::Rejected);
        };
        list.btnEditClick();
        QTRY_COMPARE(shop.opened, QStringList{"TFrmClinicStyleInput"});
        // Taking the mark off deletes the care item but keeps the treatment. The count of 1 also
        // shows that the edit changed the row and did not add another.
        QVERIFY(!CareItem::find(code));
        QCOMPARE(count("ClinicStyle"), 1);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCareItemEntry)
#include "tst_CareItemEntry.moc"
