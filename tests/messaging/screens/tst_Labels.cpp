#include "forms/ReportOutput.h"
#include "messaging/LabelPrint.h"
#include "messaging/screens/FrmLabel.h"
#include "platform/IniFile.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "support/PdfProbe.h"
#include "support/ShopFixture.h"
#include "support/Shots.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
void customer(const QString& gono, const QString& name, const QString& dmyn, const QString& dmto) {
    ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", gono},
                                                   {"Name", name},
                                                   {"Dmyn", dmyn},
                                                   {"Dmto", dmto},
                                                   {"Juso11", QStringLiteral("서울시 강남구 ") + name},
                                                   {"Juso12", QStringLiteral("101동 202호")},
                                                   {"Post1", "06236"},
                                                   {"Juso21", QStringLiteral("부산시 해운대구 ") + name},
                                                   {"Juso22", QStringLiteral("센텀타워 5층")},
                                                   {"Post2", "48094"}});
}

// Four customers: home, work, no mail, and mail without an address kind; listed in QrAnalyze.
void listCustomers(TDm& dm) {
    customer(QStringLiteral("00001"), QStringLiteral("김자택"), QStringLiteral("발송함"),
             QStringLiteral("자택"));
    customer(QStringLiteral("00002"), QStringLiteral("이직장"), QStringLiteral("발송함"),
             QStringLiteral("직장"));
    customer(QStringLiteral("00003"), QStringLiteral("박안함"), QStringLiteral("발송안함"),
             QStringLiteral("자택"));
    customer(QStringLiteral("00004"), QStringLiteral("최모름"), QStringLiteral("발송함"), QString());
    dm.QrAnalyze->SetSQL(QStringLiteral("SELECT * FROM Gomast ORDER BY Gono"));
    dm.QrAnalyze->Open();
}

QStringList labelRows() {
    return ShopFixture::column(QStringLiteral(
        "SELECT Gono || '|' || Name || '|' || juso1 || '|' || juso2 || '|' || post FROM Label ORDER BY No"));
}

void retype(QLineEdit* box, const QString& text) {
    QVERIFY(Typing::showActiveWindowOf(box));
    Typing::clickInto(box);
    QVERIFY(Typing::focused() == box);
    Typing::press(Qt::Key_A, Qt::ControlModifier);
    Typing::press(Qt::Key_Delete);
    Typing::keys(text);
}
} // namespace

class TestLabels : public QObject {
    Q_OBJECT
private slots:
    // "인쇄" fills the label list (home and work addresses, skipping and counting the customer without an
    // address kind), remembers the sizes and shows the preview; the sheet read back from its PDF shows the
    // customer number only when "번호출력함" is ticked.
    void printAndReadBack() {
        ShopFixture f;
        listCustomers(*f.dm);
        {
            TFrmlabel w(f.dm->QrAnalyze);
            QVERIFY(Typing::showActive(&w));
            QCOMPARE(w.windowTitle(), QStringLiteral("라벨 인쇄"));
            QCOMPARE(w.edtTop->text(), QStringLiteral("14")); // no Nuvik.ini yet: the defaults
            retype(w.edtTop, QStringLiteral("12"));
            Typing::press(Qt::Key_Return);
            QCOMPARE(Typing::focused(), w.edtBottom);
            QVERIFY(Typing::click(w.chkNumber, Qt::LeftButton));
            QVERIFY(Typing::click(w.btnPrint, Qt::LeftButton));
            Typing::settle();
            QCOMPARE(f.opened, QStringList({"QPrintPreviewDialog"}));
            QCOMPARE(f.prompter->texts(),
                     QStringList({QStringLiteral(
                         "우편물 받을 곳(자택/직장)이 정해지지 않은 고객 1명은 라벨에서 뺐습니다.")}));
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(labelRows(),
                 QStringList({QStringLiteral("00001|김자택|서울시 강남구 김자택|101동 202호|06236"),
                              QStringLiteral("00002|이직장|부산시 해운대구 이직장|센텀타워 5층|48094")}));
        IniFile ini(DatabaseSetup::iniPath());
        QCOMPARE(ini.value(QStringLiteral("label"), QStringLiteral("위여백")), QStringLiteral("12"));
        QCOMPARE(ini.value(QStringLiteral("label"), QStringLiteral("라벨높이")), QStringLiteral("34"));

        if (!PdfProbe::available())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        for (const bool withNumber : {true, false}) {
            const LabelSheet sheet = LabelPrint::sheet(
                *f.dm->DbLabel, LabelPrint::Sizes::load(DatabaseSetup::iniPath()), withNumber);
            QCOMPARE(sheet.geometry().columns, 2);
            QCOMPARE(sheet.geometry().labelHeightMm, 35.0);
            QCOMPARE(sheet.geometry().marginsMm, QMarginsF(5, 12, 5, 10));
            const QString pdf =
                dir.filePath(withNumber ? QStringLiteral("with.pdf") : QStringLiteral("without.pdf"));
            QVERIFY(ReportOutput::writePdf(sheet, pdf));
            if (withNumber)
                Shots::save(ReportOutput::pageImage(sheet, 0, 100), QStringLiteral("label-preview"));
            const QString text = PdfProbe::text(pdf);
            for (const QString& part :
                 {QStringLiteral("서울시 강남구 김자택"), QStringLiteral("101동 202호"),
                  QStringLiteral("김자택"), QStringLiteral("06236"), QStringLiteral("부산시 해운대구 이직장"),
                  QStringLiteral("센텀타워 5층"), QStringLiteral("48094"), QStringLiteral("님 귀하")})
                QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in ") + text));
            QVERIFY(!text.contains(QStringLiteral("박안함")));
            QCOMPARE(text.contains(QStringLiteral("00001")), withNumber);
            QCOMPARE(text.contains(QStringLiteral("00002")), withNumber);
        }
    }

    // A size that is empty or not a number says which field and prints nothing; nothing is stored.
    void badSize_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty height")
            << "edtHeight" << QString() << QStringLiteral("라벨높이에 숫자를 입력하세요.");
        QTest::newRow("letters in top")
            << "edtTop" << QStringLiteral("1O") << QStringLiteral("위 여백에 숫자를 입력하세요.");
        QTest::newRow("zero height") << "edtHeight" << QStringLiteral("0")
                                     << QStringLiteral("라벨높이에 숫자를 입력하세요.");
    }
    void badSize() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        ShopFixture f;
        listCustomers(*f.dm);
        ShopFixture::insert(QStringLiteral("Label"), {{"Gono", "old"}, {"Name", QStringLiteral("이전")}});
        TFrmlabel w(f.dm->QrAnalyze);
        QVERIFY(Typing::showActive(&w));
        retype(w.findChild<QLineEdit*>(field), value);
        QVERIFY(Typing::click(w.btnPrint, Qt::LeftButton));
        Typing::settle();
        QCOMPARE(f.prompter->texts(), QStringList({message}));
        QVERIFY(f.opened.isEmpty());
        QCOMPARE(Typing::focused(), w.findChild<QLineEdit*>(field));
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT Gono FROM Label")), QStringList({"old"}));
        QVERIFY(
            !QFile::exists(DatabaseSetup::iniPath()) ||
            !IniFile(DatabaseSetup::iniPath()).contains(QStringLiteral("label"), QStringLiteral("위여백")));
    }

    // The sizes typed last come back; a key missing from the file leaves its field empty; "기본값" refills.
    void sizesRemembered() {
        ShopFixture f;
        IniFile ini(DatabaseSetup::iniPath());
        ini.setValue(QStringLiteral("label"), QStringLiteral("위여백"), QStringLiteral("20"));
        ini.setValue(QStringLiteral("label"), QStringLiteral("라벨높이"), QStringLiteral("40"));
        QVERIFY(ini.save());
        TFrmlabel w(f.dm->QrAnalyze);
        QVERIFY(Typing::showActive(&w));
        QCOMPARE(w.edtTop->text(), QStringLiteral("20"));
        QCOMPARE(w.edtBottom->text(), QString());
        QCOMPARE(w.edtHeight->text(), QStringLiteral("40"));
        QVERIFY(Typing::click(w.btnDefault, Qt::LeftButton));
        QCOMPARE(QStringList({w.edtTop->text(), w.edtBottom->text(), w.edtLeft->text(), w.edtRight->text(),
                              w.edtHeight->text()}),
                 QStringList({"14", "10", "5", "5", "34"}));
    }

    // A number longer than 10 characters and a name longer than 10 bytes are cut to the label list's sizes.
    void longValuesCut() {
        ShopFixture f;
        customer(QStringLiteral("123456789012"), QStringLiteral("가나다라마바"), QStringLiteral("발송함"),
                 QStringLiteral("자택"));
        f.dm->QrAnalyze->SetSQL(QStringLiteral("SELECT * FROM Gomast"));
        f.dm->QrAnalyze->Open();
        const LabelPrint::Filled filled = LabelPrint::fill(*f.dm->QrAnalyze, *f.dm->DbLabel);
        QCOMPARE(filled.labels, 1);
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT Gono || '|' || Name FROM Label")),
                 QStringList({QStringLiteral("1234567890|가나다라마")}));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestLabels)
#include "tst_Labels.moc"
