#include "customers/CustomerFile.h"
#include "customers/screens/FrmGoInput.h"
#include "forms/AmountEdit.h"
#include "store/Dm.h"
#include "store/ResidentKey.h"
#include "store/ResidentNumber.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString stored(const QString& field) {
    return ShopFixture::scalar(QStringLiteral("SELECT %1 FROM Gomast WHERE Gono = '00001'").arg(field))
        .toString();
}

// The ways text reaches a box without a key press per character, and typing for comparison.
enum class Arrival { Typed, AccessibleEditableText, AccessibleValue, Pasted, InputMethod };

void putText(QWidget* box, const QString& text, Arrival arrival) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible);
    switch (arrival) {
    case Arrival::Typed:
        box->setFocus();
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        typeText(box, text);
        break;
    case Arrival::AccessibleEditableText: {
        // What a screen reader's dictation or an on-screen keyboard does (AT-SPI SetTextContents).
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        QVERIFY(editable);
        editable->replaceText(0, accessible->textInterface()->characterCount(), text);
        break;
    }
    case Arrival::AccessibleValue:
        accessible->setText(QAccessible::Value, text);
        break;
    case Arrival::Pasted:
        QGuiApplication::clipboard()->setText(text);
        box->setFocus();
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        Typing::press(Qt::Key_V, Qt::ControlModifier);
        break;
    case Arrival::InputMethod: {
        box->setFocus();
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
}

// "저 장" pressed through the accessibility interface, as a screen reader presses it.
void pressSave(TFrmGoInput& form) {
    QAccessibleInterface* save = QAccessible::queryAccessibleInterface(form.btnSave);
    QVERIFY(save && save->actionInterface());
    save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(form.result(), int(QDialog::Accepted));
}
} // namespace

Q_DECLARE_METATYPE(Arrival)

// The record entry stores text however it arrives: typed, pasted, from an input method or set through the
// accessibility interface, with the checks typed text gets.
class TestAccessibleText : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> m_shop;
    std::unique_ptr<TFrmGoInput> m_form;

    // The workspace's "수정": the customer's row in edit and the record entry shown on it.
    void openRecordEntry() {
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00001"},
                                                       {"Name", s("홍길동")},
                                                       {"Handphone", "010-1111-2222"},
                                                       {"Outpay", 50000},
                                                       {"Memo", s("처음 메모")}});
        ShopFixture::refreshAll();
        CustomerFile::table().First();
        CustomerFile::table().Edit();
        m_form = std::make_unique<TFrmGoInput>();
        QVERIFY(Typing::showActive(m_form.get()));
    }

private slots:
    void init() {
        QAccessible::setActive(true);
        m_shop = std::make_unique<ShopFixture>();
        openRecordEntry();
    }
    void cleanup() {
        m_form.reset();
        m_shop.reset();
    }

    // Each box is named after its field.
    void textIsStoredHoweverItArrives_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Arrival>("arrival");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString mobile = QStringLiteral("010-9999-0000");
        const QString phone = QStringLiteral("Handphone"), memo = QStringLiteral("Memo"),
                      amount = QStringLiteral("Outpay");
        for (auto [name, arrival] : {std::pair{"typed", Arrival::Typed},
                                     {"accessible text", Arrival::AccessibleEditableText},
                                     {"accessible value", Arrival::AccessibleValue},
                                     {"pasted", Arrival::Pasted},
                                     {"input method", Arrival::InputMethod}})
            QTest::addRow("mobile %s", name) << phone << arrival << mobile << mobile;
        // Six digits of the birth date, however they arrive, get the hyphen before the other seven.
        for (auto [name, arrival] : {std::pair{"typed", Arrival::Typed},
                                     {"accessible text", Arrival::AccessibleEditableText},
                                     {"accessible value", Arrival::AccessibleValue}})
            QTest::addRow("resident number %s", name)
                << QStringLiteral("Juno") << arrival << s("850315") << s("850315-");
        const QString dictated = s("목욕 후 귀 청소");
        QTest::newRow("memo, accessible text")
            << memo << Arrival::AccessibleEditableText << dictated << dictated;
        QTest::newRow("amount with separators, accessible text")
            << amount << Arrival::AccessibleEditableText << s("30,000") << s("30000");
        QTest::newRow("amount pasted with separators")
            << amount << Arrival::Pasted << s("45,500") << s("45500");
        // The amount box refuses what typing cannot put there; the stored amount stays.
        QTest::newRow("letters in an amount, accessible value")
            << amount << Arrival::AccessibleValue << s("abc") << s("50000");
    }
    void textIsStoredHoweverItArrives() {
        QFETCH(QString, box);
        QFETCH(Arrival, arrival);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        auto* control = m_form->findChild<QWidget*>(box);
        QVERIFY(control);
        for (int page = 0; page < m_form->PageControl1->count(); ++page)
            if (m_form->PageControl1->widget(page)->isAncestorOf(control))
                m_form->PageControl1->setCurrentIndex(page);
        putText(control, text, arrival);
        if (QTest::currentTestFailed())
            return;
        pressSave(*m_form);
        // A resident number is kept sealed (the row shows its mask): what arrived is what opens.
        const QString kept =
            box == QLatin1String("Juno")
                ? ResidentNumber::opened(stored(QStringLiteral("JunoSeal")), ResidentKey::key())
                      .value_or(QString())
                : stored(box);
        QCOMPARE(kept, expected);
    }

    // Showing the stored row in the boxes is no edit: cancelling leaves nothing changed, and the boxes
    // show the row as it is stored.
    void showingTheRowChangesNothing() {
        QCOMPARE(m_form->Handphone->text(), QStringLiteral("010-1111-2222"));
        QCOMPARE(m_form->Outpay->value(), 50000.0);
        QVERIFY(!CustomerFile::table().Modified());
        m_form->reject();
        QCOMPARE(CustomerFile::table().State(), DataSetState::Browse);
        QCOMPARE(stored(QStringLiteral("Handphone")), QStringLiteral("010-1111-2222"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestAccessibleText)
#include "tst_AccessibleText.moc"
