/*
 * Drives the analysis browser's exports and its printing through its menus and buttons, then reads
 * the results back from the files. A test fills a shop, opens a data set in the browser, queues
 * the answers for the coming prompts and then clicks; the answers have to be queued first because
 * the prompts come up during the click. Text files are compared as bytes, workbooks are unzipped
 * and reports are read as PDF text. The result set QrAnalyze is shared by the browser and the
 * table report, so a report needs its data set opened beforehand. Workbook tests swap in an opener
 * that records the file in openedFile.
 */
#include "analysis/AnalysisShop.h"
#include "analysis/AnalyzeDataSet.h"
#include "analysis/XlsxExport.h"
#include "analysis/screens/AnalysisBrowser.h"
#include "analysis/screens/AnalyzeColumns.h"
#include "analysis/screens/QRPrintTable.h"
#include "forms/ReportOutput.h"
#include "platform/CodePage.h"
#include "platform/DiskFull.h"
#include "platform/ReportPainter.h"
#include "store/ResidentSeal.h"
#include "support/PdfProbe.h"
#include "support/ScratchDisk.h"
#include "support/Shots.h"

#include <QFile>
#include <QMap>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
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
    // The phone number has no dashes, so its leading zero survives only if it is exported as text,
    // while 1500.5 and 12000 have to arrive as numbers.
    ShopFixture::insert("Company", {{"Code", 1},
                                    {"Sangho", QStringLiteral("멍멍 \"상사\", 본점")},
                                    {"SaNo", QString()},
                                    {"Name", QStringLiteral("김대표")},
                                    {"Tel", QStringLiteral("0212345678")},
                                    {"OutPay", 1500.5},
                                    {"InPay", 12000},
                                    {"BanPay", 0}});
    // This supplier leaves the representative and the amounts unset, so the exports meet missing
    // values as well.
    ShopFixture::insert("Company", {{"Code", 2},
                                    {"Sangho", QStringLiteral("냥냥상사")},
                                    {"Tel", QStringLiteral("031-000-0000")},
                                    {"Damdang", QStringLiteral("줄\n바꿈")}});
    ShopFixture::refreshAll();
}

// Three customers with every field of the record filled as wide as a shop fills it: long addresses, full
// company names, large amounts.
void fullCustomers() {
    const QStringList names{QStringLiteral("김철수"), QStringLiteral("남궁민지"), QStringLiteral("이영희")};
    // Most values carry the customer's own digit, 1 to 3, so a value printed in the wrong row is
    // noticed. The resident numbers end in 1234561, 1234562 and 1234563, which the masking test
    // looks for by these digits.
    for (int i = 0; i < names.size(); ++i) {
        const QString n = QString::number(i + 1);
        ShopFixture::insert("Gomast",
                            {{"Gono", QStringLiteral("2024000%1").arg(n)},
                             {"Name", names.at(i)},
                             {"NameEng", QStringLiteral("Kim Cheolsu %1").arg(n)},
                             {"Juno", QStringLiteral("800101-123456%1").arg(n)},
                             {"BirthDay", QStringLiteral("1980-01-0%1").arg(n)},
                             {"bEm", QStringLiteral("음")},
                             {"ybirthDay", QStringLiteral("2024-02-1%1").arg(n)},
                             {"Sex", QStringLiteral("여")},
                             {"Nai", 40 + i},
                             {"Post1", QStringLiteral("06%1-234").arg(n)},
                             {"Juso11", QStringLiteral("서울특별시 강남구 테헤란로%1길 123").arg(n)},
                             {"Juso12", QStringLiteral("멍멍빌딩 %1동 1502호 (역삼동)").arg(n)},
                             {"Tel1", QStringLiteral("02-555-123%1").arg(n)},
                             {"Handphone", QStringLiteral("010-9876-543%1").arg(n)},
                             {"Post2", QStringLiteral("13%1-777").arg(n)},
                             {"Juso21", QStringLiteral("경기도 성남시 분당구 판교역로 23%1").arg(n)},
                             {"Juso22", QStringLiteral("알파돔타워 %1층 동물병원").arg(n)},
                             {"Jikup", QStringLiteral("회사원%1").arg(n)},
                             {"Company", QStringLiteral("주식회사 반려동물나라%1").arg(n)},
                             {"Jikwi", QStringLiteral("과장%1").arg(n)},
                             {"Buseo", QStringLiteral("영업기획부%1").arg(n)},
                             {"Tel2", QStringLiteral("031-700-800%1").arg(n)},
                             {"Fax", QStringLiteral("031-700-900%1").arg(n)},
                             {"VisitMotive", QStringLiteral("지인소개%1").arg(n)},
                             {"Chuimi", QStringLiteral("등산과 사진 찍기%1").arg(n)},
                             {"Incount", 120 + i},
                             {"IssueCnt", 3 + i},
                             {"Outpay", 12345678 + i},
                             {"MiPay", 250000 + i},
                             {"BonusJanPay", 98765 + i},
                             {"FirstDate", QStringLiteral("2019-03-0%1").arg(n)},
                             {"LastDate", QStringLiteral("2024-05-1%1").arg(n)},
                             {"Dmyn", QStringLiteral("발송%1").arg(n)},
                             {"Dmto", QStringLiteral("자택")},
                             {"MarryDay", QStringLiteral("2010-10-1%1").arg(n)},
                             {"mEm", QStringLiteral("양")},
                             {"yMarryday", QStringLiteral("2024-10-1%1").arg(n)},
                             {"Damdang", QStringLiteral("박미용%1").arg(n)},
                             {"Email", QStringLiteral("customer.number%1@petshop-example.co.kr").arg(n)}});
    }
    ShopFixture::refreshAll();
}

// Gives no bytes when the file cannot be opened, so a missing export differs from any expected
// content that is not empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One file of a zip archive (a workbook is one).
QByteArray entry(const QString& archive, const char* name) {
    // Gives no bytes when the archive cannot be opened or has no entry of that name; the callers
    // notice because the text they look for is then absent.
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(zip, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(zip, name, 0)) {
            // The buffer takes the unpacked size first, since zip_fread writes straight into it.
            // It is then cut to the bytes really read; a failed read returns -1, which qMax turns
            // into an empty result.
            data.resize(qsizetype(st.size));
            data.resize(qsizetype(qMax<zip_int64_t>(0, zip_fread(f, data.data(), st.size))));
            zip_fclose(f);
        }
    }
    zip_close(zip);
    return data;
}

// The file is closed when the function returns, which writes out what is still buffered before the
// caller goes on. A failed check here marks the test as failed but leaves just this function.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

// The table report over this year's sales that the browser prints.
void salesReport(TQRPrintTable& table) {
    // Takes whatever result QrAnalyze holds at the moment, so the browser must have opened the
    // sales before. The customer number is left out of the fields on purpose: the PDF test checks
    // that its heading is not printed.
    table.DataSet = TDm::instance()->QrAnalyze;
    table.PrintFields = QStringList{"GDate", "SangpumCode", "SangpumName", "Su", "OutPay"};
    table.Title = QStringLiteral("올해 판매");
}

// Stands in for opening a finished workbook: it keeps the address and reports success, so no
// spreadsheet program starts during the tests. The variable outlives a test, so one that expects
// nothing to be opened has to clear it first.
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
        // The representative's column is hidden before the export, because the text file must
        // still contain it, unlike the workbook.
        menuOnCell(w, 0, QStringLiteral("Name"), w.mnuHide);
        const QString path = shop.home.filePath("suppliers.TXT");
        shop.prompter->file(path);
        menuOnCell(w, 0, QStringLiteral("Sangho"), w.mnuText);
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("완료되었습니다."));
        // Comparing raw bytes also covers the code page, the quoting and the line ends, which a
        // comparison of decoded text could miss.
        QCOMPARE(readFile(path), readFile(QFINDTESTDATA("expected-companies.txt")));
        // The gauge stops at the number of exported rows, here the two suppliers.
        QCOMPARE(w.Gauge->value(), 2);
    }

    // Stored values with characters the file's code page cannot hold are written with "?", and the shop
    // is told how many values changed and in which rows.
    void textFileTellsTheValuesItChanged() {
        // Values are counted, not characters or rows: the second supplier has two changed values
        // and the third has one, which makes 3, while the rows are named once each as 2 and 3. The
        // first supplier has nothing to replace and is not named.
        ShopFixture shop;
        ShopFixture::insert("Company", {{"Code", 1}, {"Sangho", QStringLiteral("냥냥상사")}});
        ShopFixture::insert("Company", {{"Code", 2},
                                        {"Sangho", QStringLiteral("멍멍\U0001F436상사")},
                                        {"Damdang", QStringLiteral("김\U0001F600")}});
        ShopFixture::insert("Company", {{"Code", 3}, {"Name", QStringLiteral("\U0001F431대표")}});
        ShopFixture::refreshAll();
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 2);
        const QString path = shop.home.filePath("suppliers.TXT");
        shop.prompter->file(path);
        menuOnCell(w, 0, QStringLiteral("Sangho"), w.mnuText);
        QCOMPARE(
            shop.prompter->lastText(),
            QStringLiteral("완료되었습니다.\r\r한글 코드(CP949)에 없는 문자(이모티콘 등)가 든 값 3개는 그 "
                           "문자를 \"?\"로 바꿔 저장했습니다.\r행: 2, 3"));
        const QByteArray written = readFile(path);
        // The commas on both sides show that the replaced value fills its field and is not put in
        // quotes.
        QVERIFY(written.contains(CodePage::toCp949(QStringLiteral(",멍멍?상사,"))));
        QVERIFY(written.contains(CodePage::toCp949(QStringLiteral(",?대표,"))));
        // Each emoji takes two QChar units but becomes a single question mark, so three emoji give
        // three marks.
        QCOMPARE(written.count('?'), 3);
    }

    void textFileOfNoRowsAndCancel() {
        ShopFixture shop;
        suppliers();
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 2);
        // A cancelled save dialog writes nothing, not even a file "text".
        menuOnCell(w, 0, QStringLiteral("Sangho"), w.mnuText);
        // No file name was queued for this export, so the save dialog ended without one.
        QVERIFY(!QFile::exists(shop.home.filePath("text")));
        QVERIFY(shop.prompter->texts().filter(QStringLiteral("완료")).isEmpty());

        // No supplier has this name, so the condition empties the result without changing the
        // stored rows.
        QVERIFY(w.addCondition(QStringLiteral("없는상호"), QStringLiteral("없는상호")));
        QCOMPARE(w.lblCount->text(), QStringLiteral("자료수: 0"));
        const QString path = shop.home.filePath("empty.TXT");
        // An earlier, longer file is put in place to show that the export replaces all of it: of
        // its 12 bytes nothing may remain behind the new line end.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old contents") > 0);
        old.close();
        shop.prompter->file(path);
        // With no rows there is no cell to right-click, so the menu is opened on the free part of
        // the grid.
        menuBelowRows(w, w.mnuText);
        // An empty result gives a lone line end, without a line of captions.
        QCOMPARE(readFile(path), QByteArray("\r\n"));
        QCOMPARE(shop.prompter->lastText(), QStringLiteral("완료되었습니다."));
    }

    // The sheet holds the visible columns' captions and values; a phone number stays text.
    void spreadsheetReadBack() {
        ShopFixture shop;
        suppliers();
        // The opener applies to the whole program, so the previous one is kept and put back after
        // the export. That happens before the results are checked, since a failed check leaves the
        // test at once.
        const auto oldOpener = XlsxExport::setOpener(&fakeOpen);
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 2);
        menuOnCell(w, 0, QStringLiteral("Name"), w.mnuHide);
        // The name is given without an ending; the export adds ".xlsx", as the opened address
        // shows.
        shop.prompter->file(shop.home.filePath("suppliers"));
        menuOnCell(w, 0, QStringLiteral("Sangho"), w.mnuExcel);
        XlsxExport::setOpener(oldOpener);
        const QString book = shop.home.filePath("suppliers.xlsx");
        QCOMPARE(openedFile, QUrl::fromLocalFile(book));
        const QString sheet = QString::fromUtf8(entry(book, "xl/worksheets/sheet1.xml"));
        QVERIFY(!sheet.isEmpty());
        // In the sheet, text stands in a "t" element and a number in a "v" element. The phone
        // number has to be text to keep its leading zero, while the amounts have to be numbers
        // that can be added up.
        QVERIFY(sheet.contains(QStringLiteral("<t>0212345678</t>")));
        QVERIFY(sheet.contains(QStringLiteral("<t>상호</t>")));
        QVERIFY(sheet.contains(QStringLiteral("<v>1500.5</v>")));
        QVERIFY(sheet.contains(QStringLiteral("<v>12000</v>")));
        // A quotation mark inside XML text may be written as it is or as an entity; both mean the
        // same, so both are accepted.
        QVERIFY(sheet.contains(QStringLiteral("멍멍 &quot;상사&quot;, 본점")) ||
                sheet.contains(QStringLiteral("멍멍 \"상사\", 본점")));
        // The hidden "대표성명" column and the hidden No are left out.
        QVERIFY(!sheet.contains(QStringLiteral("대표성명")));
        QVERIFY(!sheet.contains(QStringLiteral("김대표")));
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"A1\"")));
        // The style attribute is optional, so the cell is accepted with it or without it.
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"A2\" s=\"0\"")) ||
                sheet.contains(QStringLiteral("<c r=\"A2\"")));
        // The captions take row 1 and the two suppliers rows 2 and 3, so a fourth row would be one
        // too many.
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
        // A small disk of 128 KiB that can be filled up without touching the real one. Where it
        // cannot be mounted the test is skipped, not failed.
        ScratchDisk disk(128 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        ShopFixture shop;
        suppliers();
        const QString path =
            disk.filePath(workbook ? QStringLiteral("suppliers.xlsx") : QStringLiteral("suppliers.TXT"));
        // The earlier export takes 26 x 200 = 5200 bytes. It has to be written before the disk is
        // filled, as there would be no room for it afterwards.
        const QByteArray earlier = QByteArray("the export of last month\r\n").repeated(200);
        writeFile(path, earlier);
        QVERIFY(disk.fill());
        // An earlier test may have left an address here, and the last check needs it empty to show
        // that no workbook was opened.
        openedFile.clear();
        const auto oldOpener = XlsxExport::setOpener(&fakeOpen);
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 2);
        shop.prompter->file(path);
        menuOnCell(w, 0, QStringLiteral("Sangho"), workbook ? w.mnuExcel : w.mnuText);
        XlsxExport::setOpener(oldOpener);
        QCOMPARE(readFile(path), earlier);
        // Besides the filler and the earlier file nothing may lie in the folder, so a half-written
        // temporary file would fail here. Hidden files are listed too, because such a file, like
        // the filler, could begin with a dot.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral(".filler"), QFileInfo(path).fileName()}));
        const QString failure = workbook ? QStringLiteral("엑셀 파일을 만들지 못했습니다.")
                                         : QStringLiteral("파일을 저장하지 못했습니다.");
        // The beginning of the message is compared: what failed, why, and the folder. Whatever
        // follows it is free to differ.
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
        // Fills QrAnalyze with the sales that the table report reads below.
        openSales(w);
        TQRPrintTable table;
        salesReport(table);
        const QString pdf = disk.filePath("table.pdf");
        const QByteArray earlier = QByteArray("%PDF-1.4 of yesterday\n").repeated(100);
        // The earlier file goes in before the free space is measured. The filler then takes all of
        // that space but 8192 bytes, so the new PDF can be started but not finished, a different
        // case from a disk that is full from the beginning.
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
        // The report object is the one whose saving failed before, so this also shows that it can
        // be painted again after a failure.
        QVERIFY2(ReportOutput::writePdf(ReportPainter(table.document()), pdf, &error), qPrintable(error));
        QVERIFY(readFile(pdf).startsWith("%PDF-1."));
        // The earlier file begins with "%PDF-1." as well, so the line above alone would not prove
        // that it was replaced.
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
        // Set before the document is asked for, so that the pages are laid out in this
        // orientation.
        table.Orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        const QString pdf = shop.home.filePath("table.pdf");
        QVERIFY(ReportOutput::writePdf(ReportPainter(table.document()), pdf));
        const QString text = PdfProbe::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("올해 판매")), qPrintable(text));
        // The two headings stand side by side in the order of PrintFields, while the customer
        // number, which is not among them, must not appear.
        QVERIFY2(text.contains(QStringLiteral("판매일 상품코드")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("고객번호")));
        QVERIFY(text.contains(QStringLiteral("2024-01-05")));
        QVERIFY(text.contains(QStringLiteral("12,000")));
        // The rows have to keep their order: the first of these products is printed above the
        // second.
        QVERIFY(text.indexOf(QStringLiteral("목줄")) < text.indexOf(QStringLiteral("샴푸")));
        // A4 is 210 x 297 mm, which is 595 x 842 points; landscape swaps the two.
        const QString info = PdfProbe::run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(landscape ? QStringLiteral("842 x 595 pts (A4)")
                                         : QStringLiteral("595 x 842 pts (A4)")),
                 qPrintable(info));
        // The left margin of 10 mm: the first column's dates start there.
        const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
        // Stays false if the date is not printed at all, so the check covers its presence too. Its
        // left edge may lie up to 3 mm from the 10 mm margin, which is about 28 points.
        bool atMargin = false;
        for (const PdfProbe::Word& word : words)
            if (word.text == QStringLiteral("2023-12-31"))
                atMargin = qAbs(word.box.left() - PdfProbe::mmToPt(10)) < PdfProbe::mmToPt(3);
        QVERIFY(atMargin);
    }

    // "출력" of the customers' visible columns (38 and more): they keep readable widths and continue on pages
    // across, each beginning with the customer number again and numbered "1-1", "1-2", ...; every value of
    // every row reads back from the printed file.
    void wideTableGoesOnPagesAcross() {
        if (!PdfProbe::available())
            QSKIP("pdftotext is not installed");
        AnalysisShop shop;
        fullCustomers();
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, AnalyzeDataSet::Customers);
        // Taken from the browser's own columns, in their order, so the values can be looked for
        // later in the order in which they are printed.
        QStringList fields;
        for (const AnalyzeColumn& c : w.columns()->columns())
            if (c.visible)
                fields << c.field;
        QVERIFY2(fields.size() >= 38, qPrintable(fields.join(u' ')));
        QCOMPARE(fields.first(), QStringLiteral("Gono"));
        TQuery* rows = TDm::instance()->QrAnalyze;
        // The three full customers and the four the shop already has; those are printed among them
        // and are checked as well.
        QCOMPARE(rows->RecordCount(), 7);

        const QString pdf = shop.home.filePath("customers.pdf");
        // Called when the browser opens a dialog. If it is not a print preview, it is rejected and
        // no file is written, so the page count below fails. Otherwise the preview's own printer
        // is turned to PDF before printing, so the file has the pages the user would see.
        shop.onModal = [&](QDialog& dialog) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
            auto* pages = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
            if (!pages)
                return int(QDialog::Rejected);
            // The preview's pages printed as they are shown, into a file.
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(pdf);
            pages->print();
            return int(QDialog::Accepted);
        };
        // An orientation must be chosen first, or the print button opens no preview.
        QVERIFY(Typing::click(w.rbPortrait, Qt::LeftButton));
        shop.prompter->type(QStringLiteral("회원 명부"));
        QVERIFY(Typing::click(w.btnPrint, Qt::LeftButton));
        Typing::settle();
        QCOMPARE(shop.opened.size(), 1);
        if (!Shots::folder().isEmpty())
            QFile::copy(pdf, Shots::folder() + QStringLiteral("/customers-table.pdf"));

        const int parts = PdfProbe::pageCount(pdf);
        QVERIFY2(parts >= 3, qPrintable(QString::number(parts)));
        QMap<QString, QString> printed; // customer number: its rows of every page, one after the other
        for (int page = 1; page <= parts; ++page) {
            const QString text = PdfProbe::text(pdf, page);
            QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text)); // nothing cut to "…"
            QVERIFY2(text.contains(QStringLiteral("회원 명부")), qPrintable(text));
            // The number before the dash is the page down and the one after it the page across. As
            // the seven rows fit on one page down, the pages read "1-1 / 1", "1-2 / 1" and so on.
            QVERIFY2(text.contains(QStringLiteral("1-%1 / 1").arg(page)), qPrintable(text));
            const QStringList lines = text.split(u'\n');
            // The expression finds lines that begin with the customer number's caption, so each
            // page must have exactly one heading line, with that column first.
            QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^고객번호 "))).size() == 1,
                     qPrintable(text));
            // Each customer must have exactly one line on each page. The number has to be followed
            // by a space or the line's end, so it does not match a longer number, and a page where
            // the customer's other values are all empty still counts.
            for (rows->First(); !rows->Eof(); rows->Next()) {
                const QString gono = rows->FieldByName(QStringLiteral("Gono")).DisplayText();
                const QStringList line =
                    lines.filter(QRegularExpression(u'^' + gono + QStringLiteral("( |$)")));
                QVERIFY2(line.size() == 1, qPrintable(gono + u'\n' + text));
                // The repeated number is cut off and the rest is joined with a space, so the parts
                // from all pages form one line as if the table had been printed in one piece.
                printed[gono] += line.first().mid(gono.size()) + u' ';
            }
        }
        int values = 0;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString gono = rows->FieldByName(QStringLiteral("Gono")).DisplayText();
            QString rest = printed.value(gono);
            // In column order, each value found after the one before it.
            for (const QString& field : fields.mid(1)) {
                // Runs of white space are reduced to one space, because the text read from the PDF
                // does not keep the original spacing. Empty values leave nothing to look for and
                // are passed over.
                const QString value = rows->FieldByName(field).DisplayText().simplified();
                if (value.isEmpty())
                    continue;
                const qsizetype at = rest.indexOf(value);
                QVERIFY2(at >= 0, qPrintable(field + u' ' + value + QStringLiteral(" not in: ") + rest));
                // The search goes on behind the value just found, so a short value such as "40"
                // cannot be matched by an earlier column, and values in the wrong order are
                // noticed.
                rest = rest.mid(at + value.size());
                ++values;
            }
        }
        // At least 38 columns less the number make 37 values for each of the three full customers,
        // 111 in all. Requiring more than that keeps the loop above from passing because it
        // skipped too much.
        QVERIFY2(values > 3 * 37, qPrintable(QString::number(values)));
    }

    // "출력": the title asked, the orientation chosen, then the preview; without an orientation nothing.
    void printButton() {
        AnalysisShop shop;
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        openSales(w);
        // An answer is queued although no orientation is chosen yet: the title is asked for all
        // the same, and the missing orientation then keeps the preview from opening.
        shop.prompter->type(QStringLiteral("판매표"));
        QVERIFY(Typing::click(w.btnPrint, Qt::LeftButton));
        Typing::settle();
        QCOMPARE(shop.prompter->shown().last().title, QStringLiteral("레포트 제목"));
        QCOMPARE(shop.prompter->shown().last().text, QStringLiteral("레포트 제목을 입력하세요"));
        QVERIFY(shop.opened.isEmpty());
        QVERIFY(Typing::click(w.rbLandscape, Qt::LeftButton));
        // Now the orientation is set and the title is cancelled, so this time the cancel alone has
        // to stop the printing.
        shop.prompter->cancelInput();
        QVERIFY(Typing::click(w.btnPrint, Qt::LeftButton));
        Typing::settle();
        QVERIFY(shop.opened.isEmpty());
        shop.prompter->type(QStringLiteral("판매표"));
        QVERIFY(Typing::click(w.btnPrint, Qt::LeftButton));
        Typing::settle();
        // Title and orientation are both given at last. The count of one also confirms that the
        // two attempts before opened nothing.
        QCOMPARE(shop.opened.size(), 1);
    }

    // Resident numbers an older program stored whole are sealed at start; the browser, its text file and
    // its sheet then give them masked, and never the sealed value or its hash.
    void customersGiveResidentNumbersMasked() {
        ShopFixture shop;
        fullCustomers();
        // The customers are stored with whole numbers, and this call seals all three. It has to
        // run before the browser opens the data set, so that the masked form is what it reads.
        QCOMPARE(ResidentSeal::sealStoredRows(), 3);
        const auto oldOpener = XlsxExport::setOpener(&fakeOpen);
        TFrmAnalyze w(nullptr, false);
        QVERIFY(Typing::showActive(&w));
        choose(w, 0);
        // The birth date and the first digit behind the dash stay visible, the other six become
        // stars. The three numbers differ in the last digit alone, so they look the same once
        // masked.
        QCOMPARE(AnalysisBrowser::shownColumn(QStringLiteral("Juno")),
                 QStringList({"800101-1******", "800101-1******", "800101-1******"}));
        // The sealed value and the hash are not even fields of the result, so the exports, which
        // work from its columns, have nothing of them to write.
        QVERIFY(!TDm::instance()->QrAnalyze->FindField(QStringLiteral("JunoSeal")));
        QVERIFY(!TDm::instance()->QrAnalyze->FindField(QStringLiteral("JunoHash")));
        const QString text = shop.home.filePath("customers.TXT");
        shop.prompter->file(text);
        menuOnCell(w, 0, QStringLiteral("Name"), w.mnuText);
        const QByteArray written = readFile(text);
        QVERIFY(written.contains("800101-1******"));
        shop.prompter->file(shop.home.filePath("customers"));
        menuOnCell(w, 0, QStringLiteral("Name"), w.mnuExcel);
        XlsxExport::setOpener(oldOpener);
        // The sheet is unpacked first, because a number inside the compressed workbook would not
        // be found by searching the file itself.
        const QByteArray sheet = entry(shop.home.filePath("customers.xlsx"), "xl/worksheets/sheet1.xml");
        QVERIFY(sheet.contains("800101-1******"));
        // Read from the database directly, past the browser. It must not be empty, since an empty
        // value is found in any file and the search below would then say nothing about the seal.
        const QString seal =
            DatabaseFixture::scalar(QStringLiteral("SELECT JunoSeal FROM Gomast")).toString();
        QVERIFY(!seal.isEmpty());
        // Both exports are searched as bytes. The digits are ASCII, which CP949 and UTF-8 write
        // alike, so one search serves the text file and the sheet.
        for (const QByteArray& file : {written, sheet}) {
            for (const char* whole : {"1234561", "1234562", "1234563"})
                QVERIFY(!file.contains(whole));
            QVERIFY(!file.contains(seal.toLatin1()));
        }
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestAnalyzeExport)
#include "tst_AnalyzeExport.moc"
