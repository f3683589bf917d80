#include "analysis/AnalysisShop.h"
#include "analysis/XlsxExport.h"
#include "analysis/screens/AnalysisBrowser.h"
#include "analysis/screens/AnalyzeColumns.h"
#include "analysis/screens/QRPrintTable.h"
#include "forms/ReportOutput.h"
#include "platform/DiskFull.h"
#include "platform/ReportPainter.h"
#include "support/PdfProbe.h"
#include "support/ScratchDisk.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QtTest>
#include <zip.h>

namespace {

// Two suppliers whose name, phone and staff hold what a plain comma-separated file cannot: a quote and a
// comma, a leading zero, a line break.
void suppliers() {
    ShopFixture::insert("Company", {{"Code", 1},
                                    {"Sangho", QStringLiteral("멍멍 \"상사\", 본점")},
                                    {"SaNo", QString()},
                                    {"Name", QStringLiteral("김대표")},
                                    {"Tel", QStringLiteral("0212345678")},
                                    {"OutPay", 1500.5},
                                    {"InPay", 12000},
                                    {"BanPay", 0}});
    ShopFixture::insert("Company", {{"Code", 2},
                                    {"Sangho", QStringLiteral("냥냥상사")},
                                    {"Tel", QStringLiteral("031-000-0000")},
                                    {"Damdang", QStringLiteral("줄\n바꿈")}});
    ShopFixture::refreshAll();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One file of a zip archive (a workbook is one).
QByteArray entry(const QString& archive, const char* name) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(zip, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(zip, name, 0)) {
            data.resize(qsizetype(st.size));
            data.resize(qsizetype(qMax<zip_int64_t>(0, zip_fread(f, data.data(), st.size))));
            zip_fclose(f);
        }
    }
    zip_close(zip);
    return data;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

// The table report over this year's sales that the browser prints.
void salesReport(TQRPrintTable& table) {
    table.DataSet = TDm::instance()->QrAnalyze;
    table.PrintFields = QStringList{"GDate", "SangpumCode", "SangpumName", "Su", "OutPay"};
    table.Title = QStringLiteral("올해 판매");
}

QUrl openedFile;
bool fakeOpen(const QUrl& file) {
    openedFile = file;
    return true;
}

} // namespace

class TestAnalyzeExport : public QObject {
    Q_OBJECT
private slots:
    // Every column in grid order, the hidden ones too; odd values quoted; CP949 with CR LF.
    void textFileByteForByte() {
        ShopFixture shop;
        suppliers();
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 2);
        menuOnCell(w, 0, QStringLiteral("Name"), w.mnuHide);
        const QString path = shop.home.filePath("suppliers.TXT");
        shop.prompter->file(path);
        menuOnCell(w, 0, QStringLiteral("Sangho"), w.mnuText);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("완료되었습니다."));
        QCOMPARE(readFile(path), readFile(QFINDTESTDATA("expected-companies.txt")));
        QCOMPARE(w.Gauge->value(), 2);
    }

    void textFileOfNoRowsAndCancel() {
        ShopFixture shop;
        suppliers();
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 2);
        // A cancelled save dialog writes nothing, not even a file "text".
        menuOnCell(w, 0, QStringLiteral("Sangho"), w.mnuText);
        QVERIFY(!QFile::exists(shop.home.filePath("text")));
        QVERIFY(shop.prompter->texts().filter(QStringLiteral("완료")).isEmpty());

        QVERIFY(w.addCondition(QStringLiteral("없는상호"), QStringLiteral("없는상호")));
        QCOMPARE(w.lblCount->text(), QStringLiteral("자료수: 0"));
        const QString path = shop.home.filePath("empty.TXT");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old contents") > 0);
        old.close();
        shop.prompter->file(path);
        menuBelowRows(w, w.mnuText);
        QCOMPARE(readFile(path), QByteArray("\r\n"));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("완료되었습니다."));
    }

    // The sheet holds the visible columns' captions and values; a phone number stays text.
    void spreadsheetReadBack() {
        ShopFixture shop;
        suppliers();
        const auto oldOpener = XlsxExport::setOpener(&fakeOpen);
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 2);
        menuOnCell(w, 0, QStringLiteral("Name"), w.mnuHide);
        shop.prompter->file(shop.home.filePath("suppliers"));
        menuOnCell(w, 0, QStringLiteral("Sangho"), w.mnuExcel);
        XlsxExport::setOpener(oldOpener);
        const QString book = shop.home.filePath("suppliers.xlsx");
        QCOMPARE(openedFile, QUrl::fromLocalFile(book));
        const QString sheet = QString::fromUtf8(entry(book, "xl/worksheets/sheet1.xml"));
        QVERIFY(!sheet.isEmpty());
        QVERIFY(sheet.contains(QStringLiteral("<t>0212345678</t>")));
        QVERIFY(sheet.contains(QStringLiteral("<t>상호</t>")));
        QVERIFY(sheet.contains(QStringLiteral("<v>1500.5</v>")));
        QVERIFY(sheet.contains(QStringLiteral("<v>12000</v>")));
        QVERIFY(sheet.contains(QStringLiteral("멍멍 &quot;상사&quot;, 본점")) ||
                sheet.contains(QStringLiteral("멍멍 \"상사\", 본점")));
        // The hidden "대표성명" column and the hidden No are left out.
        QVERIFY(!sheet.contains(QStringLiteral("대표성명")));
        QVERIFY(!sheet.contains(QStringLiteral("김대표")));
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"A1\"")));
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"A2\" s=\"0\"")) ||
                sheet.contains(QStringLiteral("<c r=\"A2\"")));
        QVERIFY(!sheet.contains(QStringLiteral("r=\"A4\"")));
    }

    // On a full disk an export over an earlier file leaves that file byte for byte, names the full disk
    // and its folder, and says nothing of being done.
    void exportOnAFullDiskKeepsTheEarlierFile_data() {
        QTest::addColumn<bool>("workbook");
        QTest::newRow("text file") << false;
        QTest::newRow("Excel workbook") << true;
    }
    void exportOnAFullDiskKeepsTheEarlierFile() {
        QFETCH(bool, workbook);
        ScratchDisk disk(128 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        ShopFixture shop;
        suppliers();
        const QString path =
            disk.filePath(workbook ? QStringLiteral("suppliers.xlsx") : QStringLiteral("suppliers.TXT"));
        const QByteArray earlier = QByteArray("the export of last month\r\n").repeated(200);
        writeFile(path, earlier);
        QVERIFY(disk.fill());
        openedFile.clear();
        const auto oldOpener = XlsxExport::setOpener(&fakeOpen);
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 2);
        shop.prompter->file(path);
        menuOnCell(w, 0, QStringLiteral("Sangho"), workbook ? w.mnuExcel : w.mnuText);
        XlsxExport::setOpener(oldOpener);
        QCOMPARE(readFile(path), earlier);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral(".filler"), QFileInfo(path).fileName()}));
        const QString failure = workbook ? QStringLiteral("엑셀 파일을 만들지 못했습니다.")
                                         : QStringLiteral("파일을 저장하지 못했습니다.");
        QVERIFY2(shop.prompter->lastText().startsWith(failure +
                                                      QStringLiteral("\r\r디스크가 가득 차서 저장하지 "
                                                                     "못했습니다.\r") +
                                                      disk.path() + QStringLiteral(" 폴더가 있는 디스크")),
                 qPrintable(shop.prompter->lastText()));
        QVERIFY(shop.prompter->texts().filter(QStringLiteral("완료")).isEmpty());
        QVERIFY(shop.prompter->texts().filter(QStringLiteral("만들었습니다")).isEmpty());
        QVERIFY(openedFile.isEmpty());
    }

    // A report saved as PDF (the table report, a label sheet from the preview's printer) over an earlier
    // file on a full disk: false, the full disk named, the earlier file as it was.
    void pdfOnAFullDiskKeepsTheEarlierFile() {
        ScratchDisk disk(128 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        AnalysisShop shop;
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        openSales(w);
        TQRPrintTable table;
        salesReport(table);
        const QString pdf = disk.filePath("table.pdf");
        const QByteArray earlier = QByteArray("%PDF-1.4 of yesterday\n").repeated(100);
        writeFile(pdf, earlier);
        // Room for a little of the new file, not for all of it.
        writeFile(disk.filePath(QStringLiteral(".filler")),
                  QByteArray(int(DiskFull::spaceLeft(disk.path())) - 8192, 'x'));
        QString error;
        QVERIFY(!ReportOutput::writePdf(ReportPainter(table.document()), pdf, &error));
        QCOMPARE(readFile(pdf), earlier);
        QVERIFY2(
            error.startsWith(QStringLiteral("PDF 파일을 저장하지 못했습니다.\r\r디스크가 가득 차서 저장하지 "
                                            "못했습니다.\r") +
                             disk.path()),
            qPrintable(error));
        // With room again the same report replaces the earlier file.
        QFile::remove(disk.filePath(QStringLiteral(".filler")));
        QVERIFY2(ReportOutput::writePdf(ReportPainter(table.document()), pdf, &error), qPrintable(error));
        QVERIFY(readFile(pdf).startsWith("%PDF-1."));
        QVERIFY(readFile(pdf) != earlier);
    }

    void tableReportInPdf_data() {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }
    void tableReportInPdf() {
        QFETCH(bool, landscape);
        if (!PdfProbe::available())
            QSKIP("pdftotext is not installed");
        AnalysisShop shop;
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        openSales(w);
        TQRPrintTable table;
        salesReport(table);
        table.Orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        const QString pdf = shop.home.filePath("table.pdf");
        QVERIFY(ReportOutput::writePdf(ReportPainter(table.document()), pdf));
        const QString text = PdfProbe::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("올해 판매")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("판매일 상품코드")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("고객번호")));
        QVERIFY(text.contains(QStringLiteral("2024-01-05")));
        QVERIFY(text.contains(QStringLiteral("12,000")));
        QVERIFY(text.indexOf(QStringLiteral("목줄")) < text.indexOf(QStringLiteral("샴푸")));
        const QString info = PdfProbe::run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(landscape ? QStringLiteral("842 x 595 pts (A4)")
                                         : QStringLiteral("595 x 842 pts (A4)")),
                 qPrintable(info));
        // The left margin of 10 mm: the first column's dates start there.
        const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
        bool atMargin = false;
        for (const PdfProbe::Word& word : words)
            if (word.text == QStringLiteral("2023-12-31"))
                atMargin = qAbs(word.box.left() - PdfProbe::mmToPt(10)) < PdfProbe::mmToPt(3);
        QVERIFY(atMargin);
    }

    // "출력": the title asked, the orientation chosen, then the preview; without an orientation nothing.
    void printButton() {
        AnalysisShop shop;
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        openSales(w);
        shop.prompter->type(QStringLiteral("판매표"));
        QVERIFY(Typing::click(w.btnPrint, Qt::LeftButton));
        Typing::settle();
        QCOMPARE(shop.prompter->shown().last().title, QStringLiteral("레포트 제목"));
        QCOMPARE(shop.prompter->shown().last().text, QStringLiteral("레포트 제목을 입력하세요"));
        QVERIFY(shop.opened.isEmpty());
        QVERIFY(Typing::click(w.rbLandscape, Qt::LeftButton));
        shop.prompter->cancelInput();
        QVERIFY(Typing::click(w.btnPrint, Qt::LeftButton));
        Typing::settle();
        QVERIFY(shop.opened.isEmpty());
        shop.prompter->type(QStringLiteral("판매표"));
        QVERIFY(Typing::click(w.btnPrint, Qt::LeftButton));
        Typing::settle();
        QCOMPARE(shop.opened.size(), 1);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestAnalyzeExport)
#include "tst_AnalyzeExport.moc"
