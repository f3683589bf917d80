/*
 * Drives the TFrmSetup and TFrmUser screens with clicks and key presses, then checks with SQL what
 * reached the Setup and User tables. For the settings, a test puts its steps into m_shop->onModal
 * and calls TFrmSetup::Run(nullptr); the callback receives the dialog, works on it and returns a
 * dialog result, and the stored values are compared once Run() is back. TFrmUser is built directly
 * in its test. init() makes a new fixture and sets the clock before each test, and cleanup() drops
 * the fixture.
 */
#include "app/screens/FrmSetup.h"
#include "app/screens/FrmUser.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "store/Dm.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The shop details and settings screens through the real one-row tables.
class TestShopSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> m_shop;

    // The field name is put into the SQL text, since a column cannot be a bound value, so it must
    // be a real column name.
    static QVariant setupValue(const char* field) {
        return ShopFixture::scalar(QStringLiteral("SELECT %1 FROM Setup").arg(QLatin1String(field)));
    }
    // Replaces the text of an edit as a user would: click into it, select all, type.
    static void retype(QLineEdit* edit, const QString& text) {
        // A failing check in here returns from retype() alone; the calling test goes on, though it
        // is marked as failed.
        QVERIFY(Typing::click(edit));
        QVERIFY(edit->hasFocus());
        Typing::press(Qt::Key_A, Qt::ControlModifier);
        // Typing an empty text would leave the selected text in place, so clearing needs the
        // Delete key.
        if (text.isEmpty())
            Typing::press(Qt::Key_Delete);
        else
            ShopFixture::typeText(Typing::focused(), text);
    }

private slots:
    void init() {
        m_shop = std::make_unique<ShopFixture>(ShopFixture::KeepClock);
        Clock::setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    }
    void cleanup() { m_shop.reset(); }

    void appliedSettingsAreStoredWithDefaultsForClearedFields() {
        ShopFixture::sql(QStringLiteral("UPDATE Setup SET BackupDate='2026-01-01', BackupPath='/elsewhere'"));
        // The row was changed by SQL behind the dataset, which has to read it again before the
        // form shows it.
        Dm->DbSetup->Refresh();
        m_shop->onModal = [](QDialog& dialog) {
            auto& form = dynamic_cast<TFrmSetup&>(dialog);
            // QVERIFY and QCOMPARE leave the function with a plain return, which does not fit a
            // callback that returns a result. The inner lambda takes that return, and
            // form.result() is reached even after a failed check.
            [&] {
                QVERIFY(Typing::showActive(&form));
                retype(form.edit(QStringLiteral("BackupPath")), QString());
                retype(form.edit(QStringLiteral("CashSale")), QStringLiteral("5"));
                retype(form.edit(QStringLiteral("Alim")), QStringLiteral("0"));
                QVERIFY(Typing::choose(form.cbReader(), form.cbReader()->findText(QStringLiteral("TP3700"))));
                // No box shows the backup date.
                Dm->DbSetup->FieldByName(QStringLiteral("BackupDate")).SetAsString(QString());
                QVERIFY(Typing::click(form.btnOk()));
            }();
            return form.result();
        };
        TFrmSetup::Run(nullptr);
        QCOMPARE(Dm->DbSetup->State(), DataSetState::Browse);
        // The cleared fields are filled when applying: BackupDate with the day set on the clock in
        // init(), BackupPath with Backup in the program directory.
        QCOMPARE(setupValue("BackupDate").toString(), QStringLiteral("2026-12-15"));
        QCOMPARE(setupValue("BackupPath").toString(), ProgramDir::filePath(QStringLiteral("Backup")));
        QCOMPARE(setupValue("CashSale").toDouble(), 5.0);
        // A typed 0 is a value and not a cleared field, so it is stored as it is.
        QCOMPARE(setupValue("Alim").toInt(), 0);
        QCOMPARE(setupValue("Reader").toString(), QStringLiteral("TP3700"));
    }

    void numberBoxThatHoldsNoNumberIsRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("stored");
        // The last column is the value before the test; it must still be in the table after the
        // refused click, here 10.
        QTest::newRow("letter O for zero") << "CashSale"
                                           << "1O"
                                           << "\"판매 적립율 현금\" 칸에는 숫자를 입력하세요.\r\r입력된 값: "
                                              "1O\r\r설정은 저장되지 않았습니다."
                                           << 10.0;
        QTest::newRow("fraction of a minute")
            << "Alim"
            << "1.5"
            << "\"예약알림\" 칸에는 소수점 없는 숫자를 입력하세요.\r\r입력된 값: 1.5\r\r설정은 저장되지 "
               "않았습니다."
            << 30.0;
        // An emptied number box is refused and gets no default, and the message shows (없음) in
        // place of the input.
        QTest::newRow("emptied box") << "BirthChk"
                                     << ""
                                     << "\"생일 알림 기간\" 칸에는 숫자를 입력하세요.\r\r입력된 값: "
                                        "(없음)\r\r설정은 저장되지 않았습니다."
                                     << 1.0;
    }
    void numberBoxThatHoldsNoNumberIsRefused() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, stored);
        // Keeps the Latin-1 bytes alive for the calls of constData() in the callback and after
        // Run().
        const QByteArray column = field.toLatin1();
        ScriptedPrompter& prompter = *m_shop->prompter;
        m_shop->onModal = [&](QDialog& dialog) {
            auto& form = dynamic_cast<TFrmSetup&>(dialog);
            [&] {
                QVERIFY(Typing::showActive(&form));
                QLineEdit* box = form.edit(field);
                QVERIFY(Typing::click(box));
                QVERIFY(box->hasFocus());
                Typing::press(Qt::Key_A, Qt::ControlModifier);
                if (typed.isEmpty())
                    Typing::press(Qt::Key_Delete);
                else
                    Typing::keys(typed);

                // "적용" is refused, names the box and puts the focus back into it.
                QVERIFY(Typing::click(form.btnOk()));
                QCoreApplication::processEvents();
                QCOMPARE(prompter.texts(), QStringList{message});
                QCOMPARE(prompter.shown().first().kind, QStringLiteral("warning"));
                QVERIFY(form.isVisible());
                QVERIFY(box->hasFocus());
                QCOMPARE(setupValue(column.constData()).toDouble(), stored);

                // Leaving the box is refused the same way.
                Typing::press(Qt::Key_Tab);
                // The second refusal may come with a later event, so the check is repeated until
                // it holds or times out. The list then has the same message twice.
                QTRY_COMPARE(prompter.texts(), QStringList({message, message}));
                QVERIFY(box->hasFocus());
                QCOMPARE(box->text(), typed);

                // Corrected, it is applied.
                Typing::keys(QStringLiteral("7"));
                QVERIFY(Typing::click(form.btnOk()));
                QCOMPARE(prompter.texts().size(), 2);
            }();
            return form.result();
        };
        TFrmSetup::Run(nullptr);
        // The 7 also shows that the new key replaced the refused text; added to 1.5 it would have
        // given 1.57.
        QCOMPARE(setupValue(column.constData()).toDouble(), 7.0);
    }

    void numberBoxWithATypoSavesNothingWhenTheScreenIsClosed() {
        ScriptedPrompter& prompter = *m_shop->prompter;
        m_shop->onModal = [&](QDialog& dialog) {
            auto& form = dynamic_cast<TFrmSetup&>(dialog);
            [&] {
                QVERIFY(Typing::showActive(&form));
                // A valid change in one box comes first, to show that it is dropped together with
                // the bad one.
                QLineEdit* good = form.edit(QStringLiteral("CreditSale"));
                QVERIFY(Typing::click(good));
                Typing::press(Qt::Key_A, Qt::ControlModifier);
                Typing::keys(QStringLiteral("3"));
                QLineEdit* bad = form.edit(QStringLiteral("BackupChk"));
                QVERIFY(Typing::click(bad));
                Typing::press(Qt::Key_A, Qt::ControlModifier);
                Typing::keys(QStringLiteral("1O"));
                Typing::press(Qt::Key_Return); // Enter moves on: refused
                QTRY_COMPARE(prompter.texts().size(), 1);
                QVERIFY(bad->hasFocus());
                form.close();
            }();
            return form.result();
        };
        TFrmSetup::Run(nullptr);
        QCOMPARE(prompter.texts().size(), 1);
        QCOMPARE(Dm->DbSetup->State(), DataSetState::Browse);
        // The typed 3 was not stored, although its box had already been left.
        QCOMPARE(setupValue("CreditSale").toDouble(), 10.0);
        QCOMPARE(setupValue("BackupChk").toDouble(), 0.0);
    }

    void closingWithoutApplyDiscardsEveryChange() {
        m_shop->onModal = [](QDialog& dialog) {
            auto& form = dynamic_cast<TFrmSetup&>(dialog);
            [&] {
                QVERIFY(Typing::showActive(&form));
                retype(form.edit(QStringLiteral("CreditCross")), QStringLiteral("99"));
                retype(form.edit(QStringLiteral("Title")), QStringLiteral("누빅 애견"));
            }();
            // Closing stands outside the inner lambda, so the dialog is closed even when a check
            // above failed.
            form.close();
            return form.result();
        };
        TFrmSetup::Run(nullptr);
        QCOMPARE(Dm->DbSetup->State(), DataSetState::Browse);
        QCOMPARE(setupValue("CreditCross").toDouble(), 10.0);
        QCOMPARE(setupValue("Title").toString(), QString());
    }

    void screenShowsTheStoredSettings() {
        m_shop->onModal = [](QDialog& dialog) {
            auto& form = dynamic_cast<TFrmSetup&>(dialog);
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
            // The block destroys the first form, so the second one has to load the shop details
            // anew.
            TFrmUser form;
            QVERIFY(Typing::showActive(&form));
            retype(form.edit(QStringLiteral("Sangho")), QStringLiteral("누빅 펫샵"));
            retype(form.edit(QStringLiteral("Juso1")), QStringLiteral("서울시 마포구"));
            QVERIFY(Typing::click(form.btnOk()));
        }
        // User is a reserved word in some SQL dialects; the quotes make it a plain table name. A
        // count of 1 shows that applying left a single row and added no second one.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT count(*) FROM \"User\"")).toInt(), 1);
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT Sangho FROM \"User\"")).toString(),
                 QStringLiteral("누빅 펫샵"));
        {
            TFrmUser form;
            QCOMPARE(form.edit(QStringLiteral("Juso1"))->text(), QStringLiteral("서울시 마포구"));
            QVERIFY(Typing::showActive(&form));
            retype(form.edit(QStringLiteral("Sangho")), QStringLiteral("바뀐 이름"));
        } // closed without "적       용"
        // Destroying the form without applying has to end the edit, so the table is back in Browse
        // and the first name stays.
        QCOMPARE(Dm->DbUser->State(), DataSetState::Browse);
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT Sangho FROM \"User\"")).toString(),
                 QStringLiteral("누빅 펫샵"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestShopSettings)
#include "tst_ShopSettings.moc"
