#pragma once
#include "app/SingleInstance.h"
#include "app/screens/MyMenu.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class HomeView;
class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;

// The main window: a background picture with the home ("오늘의 가게") over it, the menu bar through
// which every screen is reached and a status bar that shows who is logged in. It never edits data itself.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int PanelCount = 6;

    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The one-copy guard's verdict, taken when the window was made: Busy when another copy works on the
    // same database (this one ends quietly), Impossible when the lock cannot be made (instanceProblem()
    // says why, and this copy ends).
    SingleInstance::Outcome instanceOutcome() const { return m_instance; }
    bool ownsInstance() const { return m_instance == SingleInstance::Outcome::Held; }
    QString instanceProblem() const;

    // The activation steps: runs whenever the window becomes active and after every menu command.
    void FormActivate();
    // Enables or disables the entries a restricted operator may not use ("분     석", "금전 출납부").
    void setRestricted(bool restricted);

    TMyMenu& menu() { return *m_menu; }
    QAction* action(TMyMenu::Entry entry) const { return m_actions.value(entry); }
    QString panelText(int panel) const;
    // True while the built-in background is shown (no pic/main.jpg).
    bool showsBuiltInPicture() const { return m_builtInPicture; }

    HomeView* home() const { return m_home; }

    QLabel* Image1;
    QStatusBar* StatusBar1;
    QMenuBar* MainMenu;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildStatusBar();
    void buildHome();
    void openCustomer(const QString& gono);
    void openDailySummary(const QString& from, const QString& to);
    QAction* addEntry(class QMenu* menu, const QString& caption, TMyMenu::Entry entry, const char* name);

    std::unique_ptr<SingleInstance> MaxInstance;
    SingleInstance::Outcome m_instance = SingleInstance::Outcome::Busy;
    std::unique_ptr<TMyMenu> m_menu;
    QHash<TMyMenu::Entry, QAction*> m_actions;
    QLabel* m_panels[PanelCount] = {};
    HomeView* m_home = nullptr;
    bool m_builtInPicture = true;
    bool m_activating = false;
    bool m_exitDone = false;
};
