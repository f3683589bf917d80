// "접종 예정" in the analysis browser as staff use it: the period of next dates typed, the data set chosen
// with the keyboard, a condition on the owner typed into the condition dialog, the rows written to a text
// file, and the doses due counted by month in the chart.
#include "AnalysisBrowser.h"
#include "analysis/AnalyzeDataSet.h"
#include "analysis/CareDueShop.h"
#include "analysis/screens/FrmAnalyzeChart.h"
#include "analysis/screens/FrmIf.h"
#include "analysis/screens/TakingsChart.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
QString header(QTableView* grid, const QString& field) {
    const int column = qobject_cast<DataSetModel*>(grid->model())->columnOf(field);
    return grid->model()->headerData(column, Qt::Horizontal).toString();
}

// The due records of 2000 to 2024 in the browser: four (the replaced dose, the one without a next date
// and the one of 2025 are not among them).
void openDue(TFrmAnalyze& w) {
    QVERIFY(Typing::showActive(&w));
    typeDate(w.Edit1, QStringLiteral("20000101"));
    typeDate(w.Edit2, QStringLiteral("20241231"));
    // The last of the list: End in the choice, past the daily summary without running it.
    choose(w, 0);
    Typing::press(Qt::Key_End);
    QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("접종 예정"));
    QCOMPARE(w.lblCount->text(), QStringLiteral("자료수: 4"));
}
} // namespace

class TestCareDueBrowser : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void narrowedToAnOwnerAndExported() {
        CareDueShop shop;
        shop.onModal = [](QDialog& d) {
            auto* dialog = qobject_cast<TFrmIf*>(&d);
            if (!dialog || !Typing::showActive(dialog))
                return int(QDialog::Rejected);
            [&] { QCOMPARE(dialog->windowTitle(), QStringLiteral("성명")); }();
            if (!Typing::click(dialog->edtFrom))
                return int(QDialog::Rejected);
            Typing::press(Qt::Key_Return); // the owner of the cell stays the lower bound
            ShopFixture::typeText(Typing::focused(), QStringLiteral("김철수"));
            return Typing::click(dialog->btnApply) ? dialog->result() : int(QDialog::Rejected);
        };
        TFrmAnalyze w(nullptr, false);
        openDue(w);
        QCOMPARE(shownColumn("PetName"), (QStringList{"초코", "보리", "두부", "나비"}));
        QCOMPARE(header(w.Grid_analyze, "NextDate"), QStringLiteral("다음예정일"));
        QCOMPARE(header(w.Grid_analyze, "Handphone"), QStringLiteral("휴대폰"));
        QVERIFY(w.Grid_analyze->isColumnHidden(0)); // No
        QVERIFY(!w.btnSms->isEnabled());
        shoot(w, QStringLiteral("analysis-care-due"));

        menuOnCell(w, 0, QStringLiteral("Name"), w.mnuIf); // 초코's owner, 김철수
        QCOMPARE(w.ListBox1->item(0)->text(), QStringLiteral("성명 :김철수-->김철수"));
        QCOMPARE(w.lblCount->text(), QStringLiteral("자료수: 2"));
        QCOMPARE(shownColumn("ItemName"), (QStringList{"광견병", "심장사상충"}));

        const QString path = shop.home.filePath("due.TXT");
        shop.prompter->file(path);
        menuOnCell(w, 0, QStringLiteral("PetName"), w.mnuText);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("완료되었습니다."));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines =
            CodePage::fromCp949(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).contains(QStringLiteral("2024-04-01,접종,광견병,초코,")) &&
                     lines.at(0).contains(QStringLiteral("김철수,02-123-4567,010-1111-2222")),
                 qPrintable(lines.at(0)));
    }

    void dosesDueCountedByMonth() {
        CareDueShop shop;
        QList<std::pair<QString, double>> bars;
        shop.onModal = [&](QDialog& d) {
            auto* chart = qobject_cast<TFrmAnalyzeChart*>(&d);
            [&] {
                QVERIFY(chart);
                QVERIFY(Typing::showActive(chart));
                QCOMPARE(chart->cbAmount->currentText(), QStringLiteral("건수"));
                chart->cbGrouping->setFocus();
                Typing::press(Qt::Key_Down);
                Typing::press(Qt::Key_Down); // 월별
                QTRY_COMPARE(chart->cbGrouping->currentText(), QStringLiteral("월별"));
                bars = chart->bars();
            }();
            return int(QDialog::Rejected);
        };
        TFrmAnalyze w(nullptr, false);
        openDue(w);
        menuOnCell(w, 0, QStringLiteral("NextDate"), w.mnuChart);
        QTRY_COMPARE(shop.opened, QStringList{"TFrmAnalyzeChart"});
        QCOMPARE(bars, (QList<std::pair<QString, double>>{{"2024-04", 1}, {"2024-05", 1}, {"2024-06", 2}}));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestCareDueBrowser)
#include "tst_CareDueBrowser.moc"
