// The backup screen opened from the menu: only an operator without restriction may change the backup
// password and which archives it locks; a restricted one still sees the settings and makes backups.
#include "app/LoginState.h"
#include "app/screens/FrmMain.h"
#include "app/screens/MyMenu.h"
#include "maintenance/screens/FrmBackup.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Runs once per operator level: sets the login state, triggers the main menu's backup entry and
// has the interceptor read the screen's controls while it exists. The findings leave through
// captured locals and are compared after the screen is dismissed as cancelled.
class TestBackupLockMenu : public QObject {
    Q_OBJECT
private slots:
    void onlyTheMasterChangesTheLock_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("editable");
        QTest::newRow("master") << LoginState::Unrestricted << true;
        QTest::newRow("restricted") << LoginState::Restricted << false;
    }
    void onlyTheMasterChangesTheLock() {
        QFETCH(QString, level);
        QFETCH(bool, editable);
        ShopFixture shop;
        LoginState::current() = {QStringLiteral("직원"), level, true};
        // Both start at values that fail the checks below, so a screen that never reaches the
        // interceptor cannot pass.
        QList<bool> enabled;
        bool backupAllowed = false;
        shop.onModal = [&](QDialog& dialog) {
            if (auto* form = qobject_cast<TFrmBackup*>(&dialog)) {
                enabled = {form->chkLockCopy->isEnabled(), form->chkLockLocal->isEnabled(),
                           form->edtPassword->isEnabled(), form->edtPasswordAgain->isEnabled(),
                           form->btnLockSave->isEnabled()};
                // isVisibleTo tells whether the box would show along with the form; the form
                // itself is not shown here, so isVisible would be false.
                backupAllowed = form->btnSave->isEnabled() && form->chkLockCopy->isVisibleTo(form);
            }
            return int(QDialog::Rejected);
        };
        TFrmMain main;
        main.FormActivate();
        QVERIFY(main.action(TMyMenu::Entry::Backup)->isEnabled());
        main.action(TMyMenu::Entry::Backup)->trigger();
        QTRY_COMPARE(shop.opened, QStringList{"TFrmBackup"});
        // One copy of the flag per control read: the restricted row expects five times false, in
        // one comparison.
        QCOMPARE(enabled, QList<bool>(5, editable));
        QVERIFY(backupAllowed);
        main.close();
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestBackupLockMenu)
#include "tst_BackupLockMenu.moc"
