// Hangul pasted from some systems arrives decomposed into its letters (NFD). The reservation's boxes
// store it composed (NFC) and cut it at a syllable, never inside one.
#include "forms/DateEdit.h"
#include "reservations/screens/FrmYeyakInput.h"
#include "reservations/screens/TimeEdit.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
QString decomposed(const QString& text) {
    return text.normalized(QString::NormalizationForm_D);
}

void typeInto(QWidget* box, const QString& text) {
    QVERIFY(Typing::click(box));
    QTRY_VERIFY(box->hasFocus());
    Typing::press(Qt::Key_A, Qt::ControlModifier); // what the box held goes
    ShopFixture::typeText(Typing::focused(), text);
}

// Pasted, as text copied from another system arrives.
void pasteInto(QLineEdit* box, const QString& text) {
    QVERIFY(Typing::click(box));
    QTRY_VERIFY(box->hasFocus());
    QApplication::clipboard()->setText(text);
    Typing::press(Qt::Key_V, Qt::ControlModifier);
    // The box holds the syllables, not their letters.
    QCOMPARE(box->text(), text.normalized(QString::NormalizationForm_C));
}
} // namespace

class TestComposedText : public QObject {
    Q_OBJECT
private slots:
    void telephoneAndNameAreStoredComposedAndCutAtASyllable() {
        ShopFixture shop;
        TFrmYeyakInput in;
        QVERIFY(Typing::showActive(&in));
        // Tel and HandPhone hold 15 bytes: composed, "한국 " takes 5 of them.
        const QString tel = QStringLiteral("한국 02-555-1234");
        const QString hp = QStringLiteral("휴대폰010-1234-5678");
        QVERIFY(decomposed(tel) != tel);
        pasteInto(in.edttel, decomposed(tel));
        pasteInto(in.edthp, decomposed(hp));
        pasteInto(in.edtgname, decomposed(QStringLiteral("김철수")));
        pasteInto(in.edtbigo, decomposed(QStringLiteral("목욕과 발톱 손질")));
        typeInto(in.edtydate, QStringLiteral("20240520"));
        typeInto(in.edtTime, QStringLiteral("1430"));
        QVERIFY(Typing::click(in.BitBtn1));
        QVERIFY2(shop.prompter->texts().isEmpty(), qPrintable(shop.prompter->texts().join(u'\n')));
        const QStringList row = ShopFixture::column(
            QStringLiteral("SELECT Tel || '|' || HandPhone || '|' || gName || '|' || Bigo FROM Yeyak"));
        QCOMPARE(row, QStringList{QStringLiteral("한국 02-555-123|휴대폰010-1234-|김철수|목욕과 발톱 손질")});
        QCOMPARE(row.first(), row.first().normalized(QString::NormalizationForm_C));
        // Found again by the composed name, as a search typed on another computer would.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Yeyak WHERE gName = ?"),
                                     {QStringLiteral("김철수")})
                     .toInt(),
                 1);
    }

    // A decomposed search text finds the composed rows: a bound text is composed before it is used.
    void aDecomposedSearchFindsComposedRows() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Yeyak"), {{"gName", QStringLiteral("박영희")}});
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Yeyak WHERE gName = ?"),
                                     {decomposed(QStringLiteral("박영희"))})
                     .toInt(),
                 1);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestComposedText)
#include "tst_ComposedText.moc"
