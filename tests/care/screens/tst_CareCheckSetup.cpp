// The settings of the vaccination check before boarding and grooming, as a person sets them from the due
// list window: the way (하지 않음 / 경고 / 예약 거절) and the required items ticked among the care items
// of the price list and the usual vaccines, or typed; a check with no item is refused and nothing kept.
#include "care/CareCheck.h"
#include "care/CareItem.h"
#include "care/CareRecords.h"
#include "care/screens/FrmCareCheckSetup.h"
#include "care/screens/FrmCareDue.h"
#include "support/SalesFixture.h"
#include "support/Shots.h"
#include "support/Typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {
// Price list: 101 종합백신 and 103 켄넬코프 are vaccinations, 104 심장사상충약 a heartworm preventive,
// 102 진찰 no care item. 보리 of 00012 had rabies shots, current on 2024-05-17.
struct CheckShop : SalesFixture {
    // Row number of the pet, which care records refer to as petNo.
    qint64 bori = 0;
    CheckShop() {
        const std::tuple<int, const char*, const char*> items[] = {{101, "종합백신", "접종"},
                                                                   {102, "진찰", ""},
                                                                   {103, "켄넬코프", "접종"},
                                                                   {104, "심장사상충약", "심장사상충"}};
        for (const auto& [code, name, kind] : items) {
            insert(QStringLiteral("ClinicStyle"), {{"Code", code}, {"ClinicName", QString::fromUtf8(name)}});
            // An empty kind puts the treatment on the price list without a care item, which is how
            // 진찰 stays out of the items offered.
            if (*kind)
                CareItem::save({code, QString::fromUtf8(kind), 12, CareItem::Unit::Months, 0, 0, QString()});
        }
        bori = insert(QStringLiteral("Pet"), {{"Gono", Gono}, {"PetName", "보리"}});
        // The next date lies after 2024-05-17, so a check on that day finds no problem with rabies
        // and reports only the other required items.
        CareRecord r;
        r.petNo = bori;
        r.itemName = QStringLiteral("광견병");
        r.date = QStringLiteral("2024-01-10");
        r.nextDate = QStringLiteral("2025-01-10");
        CareRecords::add(r);
    }
};

// Keeps the order of the list, so callers can compare the sequence of the items as well as their
// presence.
QStringList listed(QListWidget* list, Qt::CheckState state) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == state)
            names << list->item(i)->text();
    return names;
}

// Clicks the row of the item and toggles its tick with the space bar.
void toggle(QListWidget* list, const QString& name) {
    // QVERIFY returns from this helper only: a missing item is recorded as a failure, but the
    // calling test goes on.
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself. It makes the row current, which is the row the space bar then toggles.
    QVERIFY(Typing::click(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(found.first()).center()));
    Typing::press(Qt::Key_Space);
}

// Walks the policy box to the given row with the arrow keys. The box must already hold the focus
// when the window opens, and index must be an existing row, since the loops end only on reaching
// it.
void choosePolicy(TFrmCareCheckSetup* w, int index) {
    QVERIFY(Typing::showActive(w));
    QVERIFY(Typing::focused() == w->cbPolicy);
    while (w->cbPolicy->currentIndex() < index)
        Typing::press(Qt::Key_Down);
    while (w->cbPolicy->currentIndex() > index)
        Typing::press(Qt::Key_Up);
}
} // namespace

class TestCareCheckSetup : public QObject {
    Q_OBJECT
private slots:
    // The setting belongs to the whole application. Without the animation a combo box's list opens
    // at once and the following key presses need not wait for it.
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void requiredItemsTickedAndTyped() {
        CheckShop shop;
        TFrmCareDue due;
        QVERIFY(Typing::showActive(&due));
        QCOMPARE(due.lblCheck->text(), QStringLiteral("하지 않음"));
        QStringList offered, ticked;
        // Set before the click that opens the dialog. The handler copies what it sees into offered
        // and ticked, so the comparisons can run after the dialog is done.
        shop.onModal = [&](QDialog& d) {
            auto* w = qobject_cast<TFrmCareCheckSetup*>(&d);
            // A failing QVERIFY or QCOMPARE executes a plain return, which a lambda returning int
            // cannot contain. The inner void lambda takes that return, and the outer one still
            // gives back a result.
            [&] {
                QVERIFY(w);
                choosePolicy(w, 2);
                QCOMPARE(w->cbPolicy->currentText(), QStringLiteral("예약 거절"));
                // Both lists are read before anything is toggled, so they show the dialog as it
                // opened.
                offered = listed(w->lstRequired, Qt::Unchecked);
                ticked = listed(w->lstRequired, Qt::Checked);
                // This one starts ticked, so the toggle takes it off, while the next toggle puts
                // 광견병 on.
                toggle(w->lstRequired, QStringLiteral("종합백신"));
                toggle(w->lstRequired, QStringLiteral("광견병"));
                // DHPPL is not among the offered items, so it can only get in through the text box
                // and the add button.
                Typing::clickAndType(w->edtItem, QStringLiteral("DHPPL"));
                QVERIFY(Typing::click(w->btnAdd));
                QVERIFY(w->edtItem->text().isEmpty());
                Shots::take(*w, QStringLiteral("care-check-setup"));
                QVERIFY(Typing::click(w->btnSave));
            }();
            return d.result();
        };
        QVERIFY(Typing::click(due.btnCheckSetup));
        QTRY_COMPARE(shop.opened, QStringList{"TFrmCareCheckSetup"});
        // The required one first, then the price list's care items (vaccinations first), then the usual.
        QCOMPARE(ticked, QStringList{"종합백신"});
        // 종합백신 is missing here because it is ticked, and 진찰 because it has no care item.
        QCOMPARE(offered, (QStringList{"켄넬코프", "심장사상충약", "코로나장염", "광견병", "인플루엔자"}));
        const CareCheck::Settings kept = CareCheck::settings();
        QCOMPARE(kept.policy, CareCheck::Policy::Refuse);
        QCOMPARE(kept.required, (QStringList{"광견병", "DHPPL"}));
        QCOMPARE(due.lblCheck->text(), QStringLiteral("예약 거절 - 광견병, DHPPL"));
        // 광견병 is current until 2025-01-10, so only the typed item, for which 보리 has no record, is
        // reported.
        QCOMPARE(CareCheck::problems(QLatin1String(SalesFixture::Gono), QStringLiteral("보리"),
                                     QStringLiteral("2024-05-17")),
                 QStringList{"보리: DHPPL 접종 기록이 없습니다"});
        QVERIFY(shop.prompter->texts().isEmpty());
    }

    void aCheckWithoutItemsIsRefused() {
        CheckShop shop;
        TFrmCareDue due;
        QVERIFY(Typing::showActive(&due));
        bool stillOpen = false;
        shop.onModal = [&](QDialog& d) {
            auto* w = qobject_cast<TFrmCareCheckSetup*>(&d);
            [&] {
                QVERIFY(w);
                choosePolicy(w, 1);
                // Takes off the only tick the dialog opens with, leaving a warning policy with
                // nothing to require.
                toggle(w->lstRequired, QStringLiteral("종합백신"));
                QVERIFY(listed(w->lstRequired, Qt::Checked).isEmpty());
                QVERIFY(Typing::click(w->btnSave));
                // Recorded while the handler runs: a refused save must leave the dialog visible
                // and not accepted.
                stillOpen = w->isVisible() && w->result() != QDialog::Accepted;
            }();
            return int(QDialog::Rejected);
        };
        QVERIFY(Typing::click(due.btnCheckSetup));
        QTRY_COMPARE(shop.opened, QStringList{"TFrmCareCheckSetup"});
        QVERIFY(stillOpen);
        QCOMPARE(shop.prompter->texts(), QStringList{QString::fromUtf8(CareCheck::NoItem)});
        // Neither the chosen policy nor the emptied list was kept: these are the values that hold
        // when no settings have been saved.
        const CareCheck::Settings kept = CareCheck::settings();
        QCOMPARE(kept.policy, CareCheck::Policy::Off);
        QCOMPARE(kept.required, QStringList{"종합백신"});
        QCOMPARE(due.lblCheck->text(), QStringLiteral("하지 않음"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCareCheckSetup)
#include "tst_CareCheckSetup.moc"
