/*
 * Checks the version text, the memory text, the dealer contact data, the about box and the splash
 * picture. The two formatters are tested from tables of input and expected text; the other tests
 * prepare files in a TempHome and look at what the reader or the form makes of them. Dealer values
 * travel through SaleInfo.ini into DealerContact or the labels of the about box, so a test saves
 * the file before it builds the form.
 */
#include "app/AppVersion.h"
#include "app/SystemInfo.h"
#include "app/screens/FrmAbout.h"
#include "app/screens/FrmSplash.h"
#include "platform/DealerContact.h"
#include "platform/IniFile.h"
#include "support/Shots.h"
#include "support/TempHome.h"
#include "support/Typing.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QtTest>

class TestShellInfo : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs versionText() once for each row, because the table function has its name plus
    // _data.
    void versionText_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two numbers") << "1.0"
                                     << "1.0.0.0";
        QTest::newRow("four numbers") << "2.5.3.17"
                                      << "2.5.3.17";
        // Empty input stays empty and does not turn into the "알수없음" expected for the malformed
        // rows below.
        QTest::newRow("no version data") << ""
                                         << "";
        QTest::newRow("not numbers") << "1.x"
                                     << "알수없음";
        QTest::newRow("too many parts") << "1.2.3.4.5"
                                        << "알수없음";
    }
    void versionText() {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        QCOMPARE(AppVersion::format(raw), shown);
    }

    void dealerContactTakesEachMissingValueFromTheDefaults() {
        TempHome home;
        const DealerContact defaults = DealerContact::defaults();
        const DealerContact none = DealerContact::read();
        QCOMPARE(none.Name, defaults.Name);
        QCOMPARE(none.Tel, defaults.Tel);
        // The defaults must hold text here, or the comparison of Home further down would also pass
        // for a reader that returned nothing.
        QVERIFY(!defaults.Home.isEmpty() && !defaults.Email.isEmpty());

        const QString ini = home.filePath(QStringLiteral("SaleInfo.ini"));
        QVERIFY(IniFile::write(ini, QStringLiteral("SalesInfo"), QStringLiteral("Email"),
                               QStringLiteral("a@b.kr")));
        QVERIFY(IniFile::write(ini, QStringLiteral("SalesInfo"), QStringLiteral("Name"),
                               QStringLiteral("부산점")));
        // Only two of the keys are in the file, so the fallback has to work key by key: Email and
        // Name come from the file, Home and Tel still from the defaults.
        const DealerContact some = DealerContact::read();
        QCOMPARE(some.Email, QStringLiteral("a@b.kr"));
        QCOMPARE(some.Name, QStringLiteral("부산점"));
        QCOMPARE(some.Home, defaults.Home);
        QCOMPARE(some.Tel, defaults.Tel);
    }

    void memoryInWholeMegabytesWithSeparators_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("shown");
        // The cast comes first so that the product is computed in 64 bits; 16 * 1024 gives 16,384
        // MB.
        QTest::newRow("16 GB") << qint64(16) * 1024 * 1024 * 1024 << "16,384 MB";
        // The extra 1000 bytes are less than a megabyte and are dropped.
        QTest::newRow("under a thousand") << qint64(512) * 1024 * 1024 + 1000 << "512 MB";
        QTest::newRow("nothing known") << qint64(0) << "0 MB";
    }
    void memoryInWholeMegabytesWithSeparators() {
        QFETCH(qint64, bytes);
        QFETCH(QString, shown);
        QCOMPARE(SystemInfo::memoryText(bytes), shown);
    }

    void aboutBoxShowsDealerLinksAndClosesOnThePicture() {
        TempHome home;
        const QString ini = home.filePath(QStringLiteral("SaleInfo.ini"));
        IniFile sale(ini);
        sale.setValue(QStringLiteral("SalesInfo"), QStringLiteral("Home"), QStringLiteral("www.petshop.kr"));
        sale.setValue(QStringLiteral("SalesInfo"), QStringLiteral("Email"),
                      QStringLiteral("sale@petshop.kr"));
        sale.setValue(QStringLiteral("SalesInfo"), QStringLiteral("Name"), QStringLiteral("대구 대리점"));
        sale.setValue(QStringLiteral("SalesInfo"), QStringLiteral("Tel"), QStringLiteral("053-111-2222"));
        QVERIFY(sale.save());

        TFrmAbout about;
        QVERIFY(about.lblEmail->text().contains(QStringLiteral("href=\"mailto:sale@petshop.kr\"")));
        QVERIFY(about.lblHomePage->text().contains(QStringLiteral("href=\"http://www.petshop.kr\"")));
        QVERIFY(about.lblHomePage->openExternalLinks());
        QCOMPARE(about.lblDealer->text(), QStringLiteral("대구 대리점"));
        QCOMPARE(about.lblTel->text(), QStringLiteral("053-111-2222"));
        QVERIFY(about.lblMemory->text().endsWith(QStringLiteral(" MB")));
        QVERIFY(!about.lblOs->text().trimmed().isEmpty());
        QCOMPARE(about.lblCompany->text(), QSysInfo::machineHostName());
        for (const char* caption :
             {"사 용 자:", "회  사:", "운영체제:", "메모리:", "판 매 처 :", "전화 번호:"}) {
            // The caption must match to the space, and a label without a buddy does not count. On
            // failure QVERIFY2 prints the caption that was not found.
            const auto labels = about.findChildren<QLabel*>();
            const auto found = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) {
                return l->text() == QString::fromUtf8(caption) && l->buddy() != nullptr;
            });
            QVERIFY2(found != labels.end(), caption);
        }

        // The version of this build and the free-software licence, in Korean.
        QVERIFY(!AppVersion::text().isEmpty());
        QVERIFY(about.findChild<QLabel*>(QStringLiteral("lblTitle"))
                    ->text()
                    .contains(QStringLiteral("프로그램 버전 ") + AppVersion::text()));
        QVERIFY(about.lblLicence->text().contains(QStringLiteral("자유 소프트웨어")));
        QVERIFY(about.lblLicence->text().contains(
            QStringLiteral("GNU 일반 공중 사용 허가서(GPL) 버전 3 또는 그 이후 버전")));

        QVERIFY(Typing::showActive(&about));
        Shots::take(about, QStringLiteral("about"));
        // A click on the picture ends the dialog as accepted, which also hides it.
        QVERIFY(Typing::click(about.Image1));
        QCOMPARE(about.result(), int(QDialog::Accepted));
        QVERIFY(!about.isVisible());
    }

    void splashShowsTheShopPictureWhenThereIsOne() {
        TempHome home;
        {
            // The first splash is gone before the picture is made, so the second one has to find
            // the file itself.
            TFrmSplash splash;
            splash.showNow();
            QCOMPARE(splash.size(), QSize(375, 250));
            QVERIFY(!splash.showsShopPicture());
        }
        // QImage::save() does not create folders, so pic has to exist first.
        QDir(home.path()).mkpath(QStringLiteral("pic"));
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(home.filePath(QStringLiteral("pic/splash.jpg")), "JPG"));
        TFrmSplash splash;
        splash.showNow();
        QVERIFY(splash.showsShopPicture());
    }
};

QTEST_MAIN(TestShellInfo)
#include "tst_ShellInfo.moc"
