/*
 * Opens the program's windows one after another in a shop with data and checks that each fits two
 * monitor sizes without cutting off its controls. screens() pairs a name with a factory, and the
 * data function turns each pair into a test row holding its index. The test builds a FitShop,
 * creates the window from its factory, measures how it opens and how small it can get, then
 * resizes it for each monitor and has cutControls() list what no longer shows whole. The shop must
 * exist before the window and outlive it.
 */
#include "analysis/screens/FrmAnalyze.h"
#include "analysis/screens/FrmIf.h"
#include "analysis/screens/FrmTotal.h"
#include "app/LoginState.h"
#include "app/screens/FrmAbout.h"
#include "app/screens/FrmChangeLog.h"
#include "app/screens/FrmLogIn.h"
#include "app/screens/FrmMain.h"
#include "app/screens/FrmSetup.h"
#include "app/screens/FrmSplash.h"
#include "app/screens/FrmUser.h"
#include "app/screens/FrmUserInput.h"
#include "app/screens/FrmUserList.h"
#include "care/screens/FrmCareCheckSetup.h"
#include "care/screens/FrmCareDue.h"
#include "care/screens/FrmPetCare.h"
#include "cashbook/screens/FrmAccount.h"
#include "cashbook/screens/FrmAccountInPut.h"
#include "cashbook/screens/FrmAccountPrint.h"
#include "cashbook/screens/FrmGaejung.h"
#include "cashbook/screens/FrmGaejungInput.h"
#include "cashbook/screens/FrmRebuild.h"
#include "customers/screens/FrmCustomer.h"
#include "customers/screens/FrmGoFind.h"
#include "customers/screens/FrmGoInput.h"
#include "customers/screens/FrmGonoEdit.h"
#include "customers/screens/FrmPostFind.h"
#include "forms/ProgramLook.h"
#include "maintenance/screens/FrmAutoBackup.h"
#include "maintenance/screens/FrmBackup.h"
#include "maintenance/screens/FrmBirthDayCalcu.h"
#include "maintenance/screens/FrmDataRebuild.h"
#include "maintenance/screens/FrmDownload.h"
#include "maintenance/screens/FrmHelpDown.h"
#include "maintenance/screens/FrmRestore.h"
#include "maintenance/screens/FrmShopImport.h"
#include "maintenance/screens/FrmZipcode.h"
#include "maintenance/screens/FrmZipcodeDownload.h"
#include "maintenance/screens/FrmZipcodeInput.h"
#include "messaging/screens/FrmEmail.h"
#include "messaging/screens/FrmLabel.h"
#include "messaging/screens/FrmXroshot.h"
#include "receipts/screens/FrmClosingSlip.h"
#include "receipts/screens/FrmReceiptSetup.h"
#include "reservations/screens/FrmYeyak.h"
#include "reservations/screens/FrmYeyakInput.h"
#include "reservations/screens/FrmYeyakSelect.h"
#include "sales/screens/FrmCheckIn.h"
#include "sales/screens/FrmCheckOut.h"
#include "sales/screens/FrmClinic.h"
#include "sales/screens/FrmContract.h"
#include "sales/screens/FrmCross.h"
#include "sales/screens/FrmCrossEdit.h"
#include "sales/screens/FrmInPay.h"
#include "sales/screens/FrmMessage.h"
#include "sales/screens/FrmPetEdit.h"
#include "sales/screens/FrmPetInput.h"
#include "sales/screens/FrmSangpumOut.h"
#include "sales/screens/FrmSangpumOutInput2.h"
#include "sales/screens/FrmServicePoint.h"
#include "sales/screens/FrmSisul.h"
#include "stock/screens/FrmBarPrint.h"
#include "stock/screens/FrmCarePay.h"
#include "stock/screens/FrmCarepayInput.h"
#include "stock/screens/FrmClinicStyle.h"
#include "stock/screens/FrmClinicStyleInput.h"
#include "stock/screens/FrmCompany.h"
#include "stock/screens/FrmCompanyOutpay.h"
#include "stock/screens/FrmDamdang.h"
#include "stock/screens/FrmDamdangInput.h"
#include "stock/screens/FrmSangpum.h"
#include "stock/screens/FrmSangpumIO.h"
#include "stock/screens/FrmSangpumInput.h"
#include "stock/screens/FrmSangpumipgo.h"
#include "stock/screens/FrmSelectPrnSangIpgo.h"
#include "stock/screens/FrmStyle.h"
#include "stock/screens/FrmStyleInput.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "store/Table.h"
#include "support/SalesFixture.h"
#include "support/Shots.h"
#include "support/Typing.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The shop's two monitors, and what a window manager's title bar and borders take of them (openbox takes
// 19 pixels of title from a maximised window, a little more with borders from another).
const QSize Wide(1366, 768);
// Both monitors are 768 pixels high, so the smaller one takes away width only.
const QSize Small(1024, 768);
// Window sizes are measured without their frame, so this is added to a window or taken off a
// monitor before the two are compared. It leaves 1356x734 on the wide monitor and 1014x734 on the
// small one.
const QSize Frame(10, 34);

// A shop with a customer who has a pet, a mating and an animal boarded now, and an operator logged in:
// every screen has a row to show.
struct FitShop : SalesFixture {
    // The rows are inserted first, then the tables are refreshed so that they see them, and only
    // then is the customer selected. With another order a screen could open without the new rows.
    FitShop() {
        insert(QStringLiteral("Pet"), {{"Gono", Gono}, {"PetName", QStringLiteral("초코")}});
        insert(QStringLiteral("Cross"), {{"Gono", Gono}, {"PetName", QStringLiteral("초코")}});
        insert(QStringLiteral("Hotel"), {{"Gono", Gono}, {"PetName", QStringLiteral("초코")}});
        refreshAll();
        select(QLatin1String(Gono));
        // The login state is global and is read by the screens, so it is filled before any window
        // is created. The unrestricted level keeps a lack of rights from getting in the way.
        LoginState& login = LoginState::current();
        login.LoginOk = true;
        login.LoginLevel = LoginState::Unrestricted;
        login.LoginName = QStringLiteral("박점장");
    }
};

using Make = std::function<std::unique_ptr<QWidget>()>;

// Returns a recipe, not a window: nothing is built until the result is called, by which time the
// shop exists. The arguments are copied into it, so temporaries passed in the list of screens stay
// valid, and each call builds a new window.
template <typename Screen, typename... Args> Make make(Args... args) {
    return [=] { return std::make_unique<Screen>(args...); };
}

// A window over a data set of its own, as its opener gives it one.
template <typename Screen, typename Data> Make withData(const QString& name) {
    return [=]() -> std::unique_ptr<QWidget> {
        auto data = std::make_unique<Data>(name);
        // Only a table is opened here. A query is handed over closed.
        if constexpr (std::is_same_v<Data, TTable>)
            data->Open();
        auto window = std::make_unique<Screen>(data.get());
        // From here on the window owns its data set. As a QObject child it is deleted after the
        // window's own destructor has run, so that destructor can still use it. Until this line
        // the unique_ptr frees the data if creating the window throws.
        data.release()->setParent(window.get());
        return window;
    };
}

// Every window of the program, as its opener creates it.
QList<std::pair<const char*, Make>> screens() {
    // The position in this list is the index that the data function hands to the test, and both
    // build the list anew, so the order must not depend on anything that changes between calls.
    // The name labels the test row and goes into the name of the picture.
    return {
        {"TFrmMain", make<TFrmMain>()},
        {"TFrmSplash", make<TFrmSplash>()},
        {"TFrmLogIn", make<TFrmLogIn>()},
        {"TFrmAbout", make<TFrmAbout>()},
        {"TFrmSetup", make<TFrmSetup>()},
        {"TFrmUser", make<TFrmUser>()},
        {"TFrmUserInput", make<TFrmUserInput>()},
        {"TFrmUserList", make<TFrmUserList>()},
        {"TFrmChangeLog", make<TFrmChangeLog>()},
        {"TFrmCustomer", make<TFrmCustomer>()},
        {"TFrmGoFind", make<TFrmGoFind>()},
        {"TFrmGoInput", make<TFrmGoInput>()},
        {"TFrmGonoEdit", make<TFrmGonoEdit>()},
        {"TFrmPostFind", withData<TFrmPostFind, TQuery>(QStringLiteral("QrZipcode"))},
        {"TFrmPetInput", make<TFrmPetInput>()},
        {"TFrmPetEdit", make<TFrmPetEdit>()},
        {"TFrmSangpumOut", make<TFrmSangpumOut>()},
        {"TFrmSangpumOutInput2", make<TFrmSangpumOutInput2>()},
        {"TFrmSisul", make<TFrmSisul>()},
        {"TFrmClinic", make<TFrmClinic>()},
        {"TFrmCross", make<TFrmCross>()},
        {"TFrmCrossEdit", make<TFrmCrossEdit>()},
        {"TFrmCheckIn", make<TFrmCheckIn>()},
        {"TFrmCheckOut", make<TFrmCheckOut>()},
        {"TFrmInPay", make<TFrmInPay>()},
        {"TFrmServicePoint", make<TFrmServicePoint>()},
        {"TFrmContract", make<TFrmContract>()},
        {"TFrmMessage", make<TFrmMessage>(QStringLiteral("김철수님의 2024-05-19일"),
                                          QStringLiteral("생일을 축하드립니다."))},
        {"TFrmSangpum", make<TFrmSangpum>()},
        {"TFrmSangpumInput", make<TFrmSangpumInput>(true)},
        {"TFrmStyle", make<TFrmStyle>()},
        {"TFrmStyleInput", make<TFrmStyleInput>()},
        {"TFrmClinicStyle", make<TFrmClinicStyle>()},
        {"TFrmClinicStyleInput", make<TFrmClinicStyleInput>()},
        {"TFrmCarePay", make<TFrmCarePay>()},
        {"TFrmCarepayInput", make<TFrmCarepayInput>()},
        {"TFrmDamdang", make<TFrmDamdang>()},
        {"TFrmDamdangInput", make<TFrmDamdangInput>()},
        {"TFrmSangpumIO", make<TFrmSangpumIO>()},
        {"TFrmCompany", make<TFrmCompany>(true)},
        {"TFrmCompanyOutpay", make<TFrmCompanyOutpay>()},
        {"TFrmSangpumipgo", make<TFrmSangpumipgo>()},
        {"TFrmSelectPrnSangIpgo", make<TFrmSelectPrnSangIpgo>()},
        {"TFrmBarPrint", make<TFrmBarPrint>()},
        {"TFrmAccount", make<TFrmAccount>()},
        {"TFrmAccountInPut", make<TFrmAccountInPut>(QStringLiteral("2024-05-17"))},
        {"TFrmAccountPrint",
         make<TFrmAccountPrint>(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-17"))},
        {"TFrmGaejung", make<TFrmGaejung>()},
        {"TFrmGaejungInput", make<TFrmGaejungInput>()},
        {"TFrmRebuild", make<TFrmRebuild>()},
        {"TFrmYeyak", make<TFrmYeyak>()},
        {"TFrmYeyakInput", make<TFrmYeyakInput>()},
        {"TFrmYeyakSelect", make<TFrmYeyakSelect>()},
        {"TFrmAnalyze", make<TFrmAnalyze>(nullptr, false)},
        {"TFrmIf",
         [] {
             // The callback accepts whatever it is given, since the window is only measured here
             // and never filled in.
             return std::make_unique<TFrmIf>(QStringLiteral("매출금액"), QStringLiteral("0"),
                                             [](const QString&, const QString&) { return true; });
         }},
        {"TFrmTotal", make<TFrmTotal>(QStringLiteral("매출금액"), 1234567.0, 12345.0)},
        {"TFrmXroshot", make<TFrmXroshot>(0)},
        {"TFrmEmail", make<TFrmEmail>()},
        {"TFrmlabel", make<TFrmlabel>()},
        {"TFrmBackup", make<TFrmBackup>()},
        {"TFrmAutoBackup", make<TFrmAutoBackup>()},
        {"TFrmRestore", make<TFrmRestore>()},
        {"TFrmDataRebuild", make<TFrmDataRebuild>()},
        {"TFrmBirthDayCalcu", make<TFrmBirthDayCalcu>()},
        {"TFrmShopImport", make<TFrmShopImport>()},
        {"TFrmZipcode", make<TFrmZipcode>()},
        {"TFrmZipcodeInput", withData<TFrmZipcodeInput, TTable>(QStringLiteral("Zipcode"))},
        {"TFrmDownload", make<TFrmDownload>(TFrmDownload::Verifier([](const QString&) { return true; }))},
        {"TFrmHelpDown", make<TFrmHelpDown>()},
        {"TFrmZipcodeDownload", make<TFrmZipcodeDownload>()},
        {"TFrmReceiptSetup", make<TFrmReceiptSetup>()},
        {"TFrmClosingSlip", make<TFrmClosingSlip>()},
        {"TFrmPetCare", make<TFrmPetCare>(qint64(1), QStringLiteral("초코"))},
        {"TFrmCareDue", make<TFrmCareDue>()},
        {"TFrmCareCheckSetup", make<TFrmCareCheckSetup>()},
    };
}

// Used in failure messages and in picture names alike, so it holds no spaces: 1024 by 768 becomes
// 1024x768.
QString sizeText(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// A control's own parts (a table's headers, a box's edit) and what scrolls inside a list or panel are
// not laid out by the window.
bool partOfAnother(QWidget* control, QWidget* window) {
    // Starts at the parent, so a table itself is still checked while its headers are not. The edit
    // inside an editable combo box finds the combo box one step up and is skipped, as is a button
    // on a panel that scrolls.
    for (QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(up) || qobject_cast<QComboBox*>(up) ||
            qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QTabBar*>(up))
            return true;
    // Reached when only plain containers lie between the control and the window, which means that
    // the window's layout is responsible for its place.
    return false;
}

// Controls a person works with that the window, at its present size, does not show whole: outside the
// window, a button too narrow for its caption, a box lower than its text, a list without room for a row.
QStringList cutControls(QWidget* window) {
    QStringList cut;
    // The window's own area without its frame, starting at 0,0. Control positions are converted to
    // the same coordinates below.
    const QRect inside = window->rect();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // isVisibleTo() leaves out controls that are hidden within the window, such as those on a
        // tab page that is not in front. Child windows have a place of their own on the screen and
        // are no part of this layout.
        if (!control->isVisibleTo(window) || control->isWindow() || partOfAnother(control, window))
            continue;
        auto* button = qobject_cast<QAbstractButton*>(control);
        auto* list = qobject_cast<QAbstractScrollArea*>(control);
        const bool box = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                         qobject_cast<QAbstractSpinBox*>(control);
        // Labels, group boxes and plain panels are passed over: only buttons, lists and input
        // boxes are judged. Anything that scrolls counts as a list.
        if (!button && !list && !box)
            continue;
        // A control may sit several panels deep, where its own position is relative to its parent,
        // so it is mapped to the window before the comparison.
        const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
        // Many checks would be useless without a name to look for, so a control that has no object
        // name is reported by its class.
        const QString name = control->objectName().isEmpty()
                                 ? QString::fromLatin1(control->metaObject()->className())
                                 : control->objectName();
        // The limits follow the control's own font. With text 16 pixels high, a list needs at
        // least 32 in height and 64 in width, and a button whose caption is 50 wide needs 54,
        // which leaves 4 pixels over.
        const QFontMetrics metrics = control->fontMetrics();
        // The ampersand marks the shortcut letter and takes no room of its own, so &Save is
        // measured as Save.
        const QString caption = button ? QString(button->text()).remove(u'&') : QString();
        // Only the first line of a caption with several lines is measured. A button without text
        // counts as 0 wide and then needs just the 4 spare pixels and the height of a line.
        const int captionWidth =
            caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption.split(u'\n').first());
        // The tests form one chain, so a control is reported once, and lying outside the window
        // comes before being too small. In a window 1014 wide, a control at 1000 that is 20 wide
        // ends beyond the edge and is reported.
        if (!inside.contains(at))
            cut << QStringLiteral("%1 outside (%2,%3 %4)")
                       .arg(name)
                       .arg(at.x())
                       .arg(at.y())
                       .arg(sizeText(at.size()));
        else if (button && (at.width() < captionWidth + 4 || at.height() < metrics.height()))
            cut << QStringLiteral("%1 \"%2\" cut to %3").arg(name, caption, sizeText(at.size()));
        else if (box && at.height() < metrics.height())
            cut << QStringLiteral("%1 lower than its text: %2").arg(name, sizeText(at.size()));
        else if (list && (at.height() < 2 * metrics.height() || at.width() < 4 * metrics.height()))
            cut << QStringLiteral("%1 without room for a row: %2").arg(name, sizeText(at.size()));
    }
    return cut;
}

} // namespace

class TestScreensFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Each test row closes its only window. Without this Qt would take that as the end of the
        // program and could quit while later rows are still waiting.
        QApplication::setQuitOnLastWindowClosed(false);
        ProgramLook::apply(); // measured in the program's own font
    }

    // Only names and indexes are taken from the list. No factory is called, because no shop exists
    // yet when the rows are collected.
    void everyWindowFitsBothMonitors_data() {
        QTest::addColumn<int>("index");
        const auto all = screens();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).first) << i;
    }

    // Each window opens whole on the 1366x768 monitor and can be made small enough for the 1024x768 one,
    // where every control still shows whole: nothing is cut off or pushed out of the window.
    void everyWindowFitsBothMonitors() {
        QFETCH(int, index);
        // Declared before the window, so it is destroyed after it and the window never outlives
        // the tables it shows.
        FitShop shop;
        // The pair is copied out, because the list is a temporary that is gone at the end of this
        // statement.
        const auto [name, create] = screens().at(index);
        std::unique_ptr<QWidget> window = create();
        QVERIFY(window);
        // Both values are read before the window is shown. WA_Resized tells whether the window was
        // given an explicit size, and showing it may change the size it reports.
        const bool resized = window->testAttribute(Qt::WA_Resized);
        const QSize asked = window->size();
        QVERIFY(Typing::showActive(window.get()));
        Typing::settle();
        // The larger of the set minimum and the minimum of the layout, for width and height
        // separately: 400x0 and 320x240 give 400x240. A window without a layout hint reports a
        // negative size, which leaves the set minimum in force.
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
        // Asked after showing, so a window that maximises itself on opening is recognised too.
        const bool maximised = window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
        // The size it opens at: the whole monitor, its own, or what its contents ask for.
        const QSize opens = maximised ? Wide - Frame
                            : resized ? asked.expandedTo(least)
                                      : window->sizeHint().expandedTo(least).boundedTo(window->maximumSize());
        qInfo().noquote() << name << "least" << sizeText(least) << "opens" << sizeText(opens)
                          << (maximised ? "maximised"
                              : resized ? "resized"
                                        : "hint");
        // A maximised window meets this by its definition above, so for such a window the check of
        // its least size below is the one that counts.
        QVERIFY2((opens + Frame).width() <= Wide.width() && (opens + Frame).height() <= Wide.height(),
                 qPrintable(QStringLiteral("opens at %1 on %2").arg(sizeText(opens), sizeText(Wide))));
        // At its smallest the window may take up to 1014x734, or it could not be shrunk to fit the
        // small monitor.
        QVERIFY2((least + Frame).width() <= Small.width() && (least + Frame).height() <= Small.height(),
                 qPrintable(QStringLiteral("needs %1 on %2").arg(sizeText(least), sizeText(Small))));

        // The same window goes through both sizes, the wide one first. A failure on the wide
        // monitor ends the test before the small one is tried.
        for (const QSize& monitor : {Wide, Small}) {
            // As large as it opens, at most the monitor: a window that wraps its controls at that width
            // asks for more height, and gets it.
            window->setWindowState(Qt::WindowNoState);
            const QSize room = monitor - Frame;
            // The first pass sets the width, and settling lets the layout work out the height it
            // needs there. The second pass then applies a minimum that may have grown.
            for (int pass = 0; pass < 2; ++pass) {
                // The minimum is applied last and wins over the monitor. A window opening at
                // 1356x734 is asked to be 1014x734 on the small one, and if its minimum is larger
                // it stays larger.
                window->resize(opens.boundedTo(room).expandedTo(window->minimumSize()));
                Typing::settle();
            }
            const QString at = sizeText(window->size()) + QStringLiteral(" on ") + sizeText(monitor);
            // Catches the window that could not shrink to the room or that grew past it while
            // wrapping.
            QVERIFY2(window->width() <= room.width() && window->height() <= room.height(), qPrintable(at));
            // Taken before the controls are checked, so there is a picture of a window that fails
            // as well.
            Shots::take(*window, QStringLiteral("fit-%1-%2").arg(QLatin1String(name), sizeText(monitor)));
            const QStringList cut = cutControls(window.get());
            // Everything that is cut goes into one message, so a single run shows all the controls
            // to mend at this size.
            QVERIFY2(cut.isEmpty(), qPrintable(at + u' ' + cut.join(QStringLiteral("; "))));
        }
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestScreensFit)
#include "tst_ScreensFit.moc"
