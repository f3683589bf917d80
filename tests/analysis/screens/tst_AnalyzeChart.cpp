// The analysis browser's chart: an amount column summed by day, week and month over the whole result, the
// ten largest names, the picture and PDF saved, and the daily summary's bars beside its table.
#include "AnalysisBrowser.h"
#include "analysis/AnalyzeChartData.h"
#include "analysis/AnalyzeDataSet.h"
#include "analysis/screens/FrmAnalyze.h"
#include "analysis/screens/FrmAnalyzeChart.h"
#include "analysis/screens/TakingsChart.h"
#include "forms/DateEdit.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
// Looks the product sales up by table name, so the tests do not depend on their place in the list.
// The callers pass the result straight on as an index, so the table has to be among the data sets.
int productSales() {
    for (int i = 0; i < AnalyzeDataSet::all().size(); ++i)
        if (AnalyzeDataSet::all().at(i).table == QLatin1String("SangpumOut"))
            return i;
    return -1;
}

// One product sale. The date, name and amount are what the charts group and sum; the other fields
// are the same in each row. The name arrives as UTF-8 bytes and is decoded before it is stored.
void sale(const char* date, const char* name, double amount) {
    ShopFixture::insert(QStringLiteral("SangpumOut"), {{"Gono", "001"},
                                                       {"GDate", date},
                                                       {"Ggubun", "판매"},
                                                       {"SangpumName", QString::fromUtf8(name)},
                                                       {"OutPay", amount},
                                                       {"PayGubun", "현금"}});
}

// The result that the charts are drawn from: product sales dated from 2024-01-01 to 2024-12-31
// with no further condition. A sale of 2023-12-31 must not reach a bar.
AnalyzeQuery::Statement year() {
    return AnalyzeQuery::build(AnalyzeDataSet::all().at(productSales()), QStringLiteral("2024-01-01"),
                               QStringLiteral("2024-12-31"), {}, QStringLiteral("Gdate"), false);
}

// Turns each bar into "label=value", so that one comparison covers the labels, the sums and the
// order of the bars.
QStringList rows(const AnalyzeChartData::Bars& bars) {
    QStringList lines;
    for (const auto& [label, value] : bars)
        lines << label + QLatin1Char('=') + QString::number(value);
    return lines;
}
} // namespace

class TestAnalyzeChart : public QObject {
    Q_OBJECT
private slots:
    // The two sales of 13 May give 1500 by day. The week adds the 2000 of Sunday the 19th, making
    // 3500 under its Monday, while the 20th begins a new bar. 1 June is a Saturday, so its week is
    // labelled 2024-05-27, although its month is 2024-06. May sums to 1000 + 500 + 2000 + 300 =
    // 3800.
    void sumsByPeriodAndTop() {
        ShopFixture shop;
        sale("2024-05-13", "사료", 1000); // a Monday
        sale("2024-05-13", "간식", 500);
        sale("2024-05-19", "사료", 2000); // the Sunday of the same week
        sale("2024-05-20", "간식", 300);
        sale("2024-06-01", "장난감", 7000);
        sale("2023-12-31", "사료", 99999); // outside the result's period
        using G = AnalyzeChartData::Grouping;
        const AnalyzeQuery::Statement st = year();
        QCOMPARE(rows(AnalyzeChartData::byPeriod(st, "GDate", "OutPay", G::Day)),
                 (QStringList{"2024-05-13=1500", "2024-05-19=2000", "2024-05-20=300", "2024-06-01=7000"}));
        QCOMPARE(rows(AnalyzeChartData::byPeriod(st, "GDate", "OutPay", G::Week)),
                 (QStringList{"2024-05-13=3500", "2024-05-20=300", "2024-05-27=7000"}));
        QCOMPARE(rows(AnalyzeChartData::byPeriod(st, "GDate", "OutPay", G::Month)),
                 (QStringList{"2024-05=3800", "2024-06=7000"}));
        QCOMPARE(rows(AnalyzeChartData::top(st, "SangpumName", "OutPay")),
                 (QStringList{"장난감=7000", "사료=3000", "간식=800"}));
    }

    void onlyTheTenLargest() {
        ShopFixture shop;
        // Twelve names with amounts of 100 to 1200. The two smallest, 100 and 200, drop out, so
        // the last of the ten bars is 300.
        for (int i = 1; i <= 12; ++i)
            sale("2024-03-01", QByteArray("상품").append(QByteArray::number(i)).constData(), i * 100);
        const AnalyzeChartData::Bars top = AnalyzeChartData::top(year(), "SangpumName", "OutPay");
        QCOMPARE(top.size(), 10);
        QCOMPARE(top.first(), (std::pair<QString, double>{"상품12", 1200}));
        QCOMPARE(top.last(), (std::pair<QString, double>{"상품3", 300}));
    }

    void chartWindowDrawsAndSaves() {
        ShopFixture shop;
        sale("2024-05-13", "사료", 1000);
        sale("2024-06-02", "간식", 500);
        TFrmAnalyzeChart form(AnalyzeDataSet::all().at(productSales()), year());
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.chart()->table()->rowCount(), 2); // by day, the first choice
        // Two steps down from the first choice, by day, pass the weekly one and reach the monthly
        // one.
        form.cbGrouping->setFocus();
        Typing::press(Qt::Key_Down);
        Typing::press(Qt::Key_Down); // 월별
        QTRY_COMPARE(form.cbGrouping->currentText(), QStringLiteral("월별"));
        // Drawn here explicitly, so the table read next belongs to the monthly choice.
        QVERIFY(form.draw());
        QCOMPARE(form.chart()->table()->item(1, 0)->text(), QStringLiteral("2024-06"));
        QCOMPARE(form.chart()->table()->item(1, 1)->text(), QStringLiteral("500"));

        // The file name is queued before the click, because the save button asks for it while the
        // click is being handled.
        const QString png = shop.home.filePath(QStringLiteral("chart.png"));
        shop.prompter->file(png);
        QVERIFY(Typing::click(form.findChild<QPushButton*>(QStringLiteral("btnPng"))));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("차트를 그림으로 저장했습니다."));
        QFile picture(png);
        QVERIFY(picture.open(QIODevice::ReadOnly));
        // A PNG file begins with the byte 0x89 and the letters PNG, so this tells a real picture
        // from a file that merely has the name.
        QVERIFY(picture.read(8).startsWith("\x89PNG"));

        const QString pdf = shop.home.filePath(QStringLiteral("chart.pdf"));
        shop.prompter->file(pdf);
        QVERIFY(Typing::click(form.findChild<QPushButton*>(QStringLiteral("btnPdf"))));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("차트를 PDF 파일로 저장했습니다."));
        QFile document(pdf);
        QVERIFY(document.open(QIODevice::ReadOnly));
        QVERIFY(document.read(5) == "%PDF-");
    }

    // The chart belongs to the daily summary: it appears with that data set, with one table row
    // for the one day that has a sale, and goes away when another data set is opened.
    void dailySummaryBesideItsTable() {
        ShopFixture shop;
        sale("2024-05-13", "사료", 1000);
        TFrmAnalyze browser(nullptr, false);
        QVERIFY(Typing::showActive(&browser));
        QVERIFY(Typing::choose(browser.ComboBox1, AnalyzeDataSet::DailySummary));
        QVERIFY(Typing::typeDate(browser.Edit1, QStringLiteral("2024-05-01")));
        QVERIFY(Typing::typeDate(browser.Edit2, QStringLiteral("2024-05-31")));
        QVERIFY(Typing::click(browser.btnOpen));
        auto* chart = browser.findChild<TakingsChart*>(QStringLiteral("chartSummary"));
        QVERIFY(chart);
        QTRY_VERIFY(chart->isVisible());
        QCOMPARE(chart->table()->rowCount(), 1);
        QCOMPARE(chart->table()->item(0, 0)->text(), QStringLiteral("2024-05-13"));

        // The same browser goes on to a data set without a summary, which shows that the chart is
        // hidden again and not just absent at the start.
        QVERIFY(Typing::choose(browser.ComboBox1, productSales()));
        QVERIFY(Typing::click(browser.btnOpen));
        QTRY_VERIFY(!chart->isVisible());
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestAnalyzeChart)
#include "tst_AnalyzeChart.moc"
