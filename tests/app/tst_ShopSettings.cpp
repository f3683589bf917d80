/*
 * Tests the settings and shop details screens by working their widgets from code, then reads the
 * Setup and User tables with SQL. A settings test hands its steps to m_shop->onModal and starts
 * the dialog with TFrmSetup::Run(nullptr); the callback returns the dialog result. The shop
 * details form is created in the test itself. Edits are stored through the apply button or its
 * handler, while closing or destroying a form drops them.
 */
#include "ShellFixture.h"
#include "app/FrmSetup.h"
#include "app/FrmUser.h"
#include "platform/ProgramDir.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The shop details and settings screens through the real one-row tables.
class TestShopSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<ShellFixture> m_shop;

    // The column name goes into the SQL text, as names cannot be bound like values.
    static QVariant setupValue(const char* field) {
        return ShellFixture::scalar(QStringLiteral("SELECT %1 FROM Setup").arg(QLatin1String(field)));
    }
    // Replaces the text of an edit as a user would: select all, type.
    static void retype(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            typeText(edit, text);
    }

private slots:
    void init() {
        m_shop = std::make_unique<ShellFixture>();
        // Fixes today for the test; the default backup date checked below is this day.
        Clock::setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    }
    void cleanup() { m_shop.reset(); }

    void appliedSettingsAreStoredWithDefaultsForClearedFields() {
        ShellFixture::sql(QStringLiteral("UPDATE Setup SET BackupDate='2026-01-01', BackupPath='/elsewhere'"));
        // Reads the row again, since SQL changed it without the dataset knowing.
        Dm->DbSetup->Refresh();
        m_shop->onModal = [](QDialog& dialog) {
            auto& form = dynamic_cast<TFrmSetup&>(dialog);
            retype(form.edit(QStringLiteral("BackupPath")), QString());
            retype(form.edit(QStringLiteral("CashSale")), QStringLiteral("5"));
            retype(form.edit(QStringLiteral("Alim")), QStringLiteral("0"));
            // Setting the index in code does not send activated(), which Qt keeps for a choice
            // made by the user, so the signal is sent by hand.
            form.cbReader()->setCurrentIndex(form.cbReader()->findText(QStringLiteral("TP3700")));
            emit form.cbReader()->activated(form.cbReader()->currentIndex());
            Dm->DbSetup->FieldByName(QStringLiteral("BackupDate")).SetAsString(QString()); // no box shows it
            form.btnOk()->click();
            return form.result();
        };
        TFrmSetup::Run(nullptr);
        QCOMPARE(Dm->DbSetup->State(), DataSetState::Browse);
        // Both cleared fields come back with defaults: the date of the clock and the Backup path
        // in the program directory.
        QCOMPARE(setupValue("BackupDate").toString(), QStringLiteral("2026-12-15"));
        QCOMPARE(setupValue("BackupPath").toString(), ProgramDir::filePath(QStringLiteral("Backup")));
        QCOMPARE(setupValue("CashSale").toDouble(), 5.0);
        // Alim keeps the typed 0, so zero does not count as cleared.
        QCOMPARE(setupValue("Alim").toInt(), 0);
        QCOMPARE(setupValue("Reader").toString(), QStringLiteral("TP3700"));
    }

    void closingWithoutApplyDiscardsEveryChange() {
        m_shop->onModal = [](QDialog& dialog) {
            auto& form = dynamic_cast<TFrmSetup&>(dialog);
            retype(form.edit(QStringLiteral("CreditCross")), QStringLiteral("99"));
            retype(form.edit(QStringLiteral("Title")), QStringLiteral("누빅 애견"));
            form.close();
            return form.result();
        };
        TFrmSetup::Run(nullptr);
        QCOMPARE(Dm->DbSetup->State(), DataSetState::Browse);
        // The 10 and the empty title are the values from before the edit, not the typed ones.
        QCOMPARE(setupValue("CreditCross").toDouble(), 10.0);
        QCOMPARE(setupValue("Title").toString(), QString());
    }

    void screenShowsTheStoredSettings() {
        m_shop->onModal = [](QDialog& dialog) {
            auto& form = dynamic_cast<TFrmSetup&>(dialog);
            // QCOMPARE returns without a value when it fails, which the outer lambda cannot do as
            // it returns an int; the inner one takes that return.
            [&] {
                QCOMPARE(form.cbReader()->currentText(), QStringLiteral("KBTYPE"));
                QCOMPARE(form.cbPort()->currentText(), QStringLiteral("NONE"));
                QCOMPARE(form.edit(QStringLiteral("ReadEnd"))->text(), QStringLiteral("5"));
                QCOMPARE(form.edit(QStringLiteral("Alim"))->text(), QStringLiteral("30"));
            }();
            return int(QDialog::Rejected);
        };
        TFrmSetup::Run(nullptr);
    }

    void shopDetailsAreSavedOnlyWithApply() {
        {
            TFrmUser form;
            retype(form.edit(QStringLiteral("Sangho")), QStringLiteral("누빅 펫샵"));
            retype(form.edit(QStringLiteral("Juso1")), QStringLiteral("서울시 마포구"));
            form.btnOkClick();
        }
        // Applying must leave one row and not add a second.
        QCOMPARE(ShellFixture::scalar(QStringLiteral("SELECT count(*) FROM User")).toInt(), 1);
        QCOMPARE(ShellFixture::scalar(QStringLiteral("SELECT Sangho FROM User")).toString(), QStringLiteral("누빅 펫샵"));
        {
            // A new form has to load what the first one saved.
            TFrmUser form;
            QCOMPARE(form.edit(QStringLiteral("Juso1"))->text(), QStringLiteral("서울시 마포구"));
            retype(form.edit(QStringLiteral("Sangho")), QStringLiteral("바뀐 이름"));
        } // closed without "적       용"
        // The form was destroyed with an unsaved change, which has to be cancelled and not posted.
        QCOMPARE(Dm->DbUser->State(), DataSetState::Browse);
        QCOMPARE(ShellFixture::scalar(QStringLiteral("SELECT Sangho FROM User")).toString(), QStringLiteral("누빅 펫샵"));
    }
};

QTEST_MAIN(TestShopSettings)
#include "tst_ShopSettings.moc"
