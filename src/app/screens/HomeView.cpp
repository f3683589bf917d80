/*
 * Shows the shop's day at a glance: takings, two charts and five lists, all filled from one
 * ShopToday reading kept in m_figures. refresh() takes a new reading and fill() writes it to the
 * widgets; table changes and refreshSoon() reach refresh() through the same timer. Clicks do not
 * open screens here but emit signals carrying a period or a customer key, with the dates worked
 * out from the reading. setRestricted() hides the money parts without affecting how they are
 * filled.
 */
#include "app/screens/HomeView.h"

#include "analysis/screens/TakingsChart.h"
#include "platform/Clock.h"
#include "store/ChangeFeed.h"
#include "store/NumberFormat.h"
#include "store/StoreError.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The part of the pattern after the semicolon serves negative amounts: 12500 reads 12,500원 and
// -12500 reads -12,500원.
QString won(double value) {
    return NumberFormat::format(value, QStringLiteral(",0;-,0")) + QStringLiteral("원");
}

// Used for the emitted periods and for comparing with a boarder's departure, which is done as
// text; changing the pattern would break that match.
QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// What an item opens, kept on the item.
constexpr int Gono = Qt::UserRole;

// Steps from the first of the month to the first of the next and back one day, which copes with
// any month length: 2024-02-10 gives 2024-03-01, then 2024-02-29.
QString monthEnd(const QDate& anyDay) {
    return dateText(QDate(anyDay.year(), anyDay.month(), 1).addMonths(1).addDays(-1));
}

QString monthStart(const QDate& anyDay) {
    return dateText(QDate(anyDay.year(), anyDay.month(), 1));
}
} // namespace

HomeView::HomeView(QWidget* parent)
    : QWidget(parent), m_problem(new QLabel(this)), m_changes(new QTimer(this)) {
    setObjectName(QStringLiteral("HomeView"));
    setAccessibleName(QStringLiteral("오늘의 가게"));
    // The button rules apply only to buttons whose "figure" property is true, which figure() sets.
    setStyleSheet(
        QStringLiteral("QGroupBox { background: rgba(255, 255, 255, 225); border: 1px solid #b8c8d0; "
                       "border-radius: 4px; margin-top: 1.4em; padding: 4px; font-weight: bold } "
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; } "
                       "QPushButton[figure=\"true\"] { text-align: left; border: none; padding: 2px 4px; "
                       "font-weight: normal } "
                       "QPushButton[figure=\"true\"]:hover { background: #e4f0f6 } "
                       "QListWidget { font-weight: normal }"));
    m_problem->setObjectName(QStringLiteral("lblHomeProblem"));
    m_problem->setWordWrap(true);
    m_problem->hide();

    m_moneyBox = buildMoney();
    m_charts = new QWidget(this);
    auto* charts = new QHBoxLayout(m_charts);
    charts->setContentsMargins(0, 0, 0, 0);
    m_daysChart = new TakingsChart(QStringLiteral("최근 30일 매출"), m_charts);
    m_daysChart->setObjectName(QStringLiteral("chartDays"));
    m_monthsChart = new TakingsChart(QStringLiteral("최근 13개월 매출"), m_charts);
    m_monthsChart->setObjectName(QStringLiteral("chartMonths"));
    charts->addWidget(m_daysChart, 3);
    charts->addWidget(m_monthsChart, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_problem);
    layout->addWidget(m_moneyBox);
    layout->addWidget(m_charts, 3);
    layout->addWidget(buildLists(), 2);

    // Other counters' commits come table by table, close together: one refresh for them all.
    m_changes->setSingleShot(true);
    connect(m_changes, &QTimer::timeout, this, &HomeView::refresh);
    // Each change restarts the wait, so changes at 0, 100 and 250 ms lead to one refresh at about
    // 550 ms. Changes that arrive while the view is hidden start nothing, and the old figures stay
    // until another refresh.
    connect(&ChangeFeed::instance(), &ChangeFeed::tableChanged, m_changes, [this] {
        if (isVisible())
            m_changes->start(300);
    });
    // The view starts with the money parts hidden until setRestricted(false) is called. This has
    // to follow buildMoney(), the charts and buildLists(), as it touches widgets they create.
    setRestricted(true);
}

QPushButton* HomeView::figure(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // Set at creation, before the style sheet is applied to the button; changing the property
    // later would not restyle it by itself.
    button->setProperty("figure", true);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QGroupBox* HomeView::buildMoney() {
    auto* box = new QGroupBox(QStringLiteral("오늘의 가게"), this);
    box->setObjectName(QStringLiteral("gbToday"));
    auto* grid = new QGridLayout(box);
    m_today = figure(QStringLiteral("btnToday"), box);
    QFont big = m_today->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_today->setFont(big);
    // Spans columns 0 to 5, the room for the kinds and payments in the rows below. A seventh entry
    // there would share column 6 with the month figures.
    grid->addWidget(m_today, 0, 0, 1, 6);
    // The day is read from m_figures at the moment of the click, so the period matches the figures
    // on screen even if midnight has passed since the last refresh.
    connect(m_today, &QPushButton::clicked, this,
            [this] { emit periodChosen(dateText(m_figures.day), dateText(m_figures.day)); });
    int column = 0;
    // The buttons are stored in the order of kinds(), because fill() pairs them with their fields
    // by position. The payments below work the same way.
    for (const auto& [field, caption] : ShopToday::kinds()) {
        QPushButton* b = figure(QStringLiteral("btnKind") + field, box);
        grid->addWidget(b, 1, column++);
        m_kinds << b;
        // Passes the click on to the today button, so every kind opens the same one-day period.
        connect(b, &QPushButton::clicked, m_today, &QPushButton::click);
    }
    column = 0;
    for (const auto& [field, caption] : ShopToday::payments()) {
        QPushButton* b = figure(QStringLiteral("btnPay") + field, box);
        grid->addWidget(b, 2, column++);
        m_payments << b;
        connect(b, &QPushButton::clicked, m_today, &QPushButton::click);
    }
    m_thisMonth = figure(QStringLiteral("btnThisMonth"), box);
    m_lastMonth = figure(QStringLiteral("btnLastMonth"), box);
    m_lastYear = figure(QStringLiteral("btnLastYear"), box);
    grid->addWidget(m_thisMonth, 0, 6);
    grid->addWidget(m_lastMonth, 1, 6);
    grid->addWidget(m_lastYear, 2, 6);
    // The empty column 7 takes up the spare width and keeps the figures together on the left.
    grid->setColumnStretch(7, 1);
    connect(m_thisMonth, &QPushButton::clicked, this,
            [this] { emit periodChosen(monthStart(m_figures.day), dateText(m_figures.day)); });
    connect(m_lastMonth, &QPushButton::clicked, this, [this] {
        // Qt shortens a day the target month lacks: 2024-03-31 becomes 2024-02-29, so the period
        // is 2024-02-01 to 2024-02-29 and does not slip into March.
        const QDate d = m_figures.day.addMonths(-1);
        emit periodChosen(monthStart(d), monthEnd(d));
    });
    connect(m_lastYear, &QPushButton::clicked, this, [this] {
        // Covers the whole month of a year ago, whereas this month's period ends at the day of the
        // reading. 2024-02-29 becomes 2023-02-28.
        const QDate d = m_figures.day.addYears(-1);
        emit periodChosen(monthStart(d), monthEnd(d));
    });
    return box;
}

QListWidget* HomeView::list(const QString& name, QWidget* parent) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setMinimumHeight(80);
    l->setWordWrap(true);
    return l;
}

QWidget* HomeView::buildLists() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Hands the new list back through target and returns the box around it. Only the debtors' box
    // is kept, because setRestricted() has to hide it together with its title.
    const auto boxed = [&](const QString& title, const char* name, QListWidget** target) {
        auto* box = new QGroupBox(title, row);
        box->setObjectName(QStringLiteral("gb") + QLatin1String(name));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(4, 4, 4, 4);
        *target = list(QStringLiteral("lst") + QLatin1String(name), box);
        (*target)->setAccessibleName(title);
        column->addWidget(*target);
        layout->addWidget(box, 1);
        return box;
    };
    boxed(QStringLiteral("오늘 예약"), "Reservations", &m_reservations);
    boxed(QStringLiteral("호텔 입실"), "Hotel", &m_hotel);
    boxed(QStringLiteral("이번 주 생일·기념일"), "Greetings", &m_greetings);
    boxed(QStringLiteral("재고 부족"), "Stock", &m_stock);
    m_debtorBox = boxed(QStringLiteral("미수금 많은 고객"), "Debtors", &m_debtors);

    // Reservation and stock rows open a screen as a whole, so the activated item is not looked at.
    connect(m_reservations, &QListWidget::itemActivated, this, [this] { emit reservationsChosen(); });
    connect(m_stock, &QListWidget::itemActivated, this, [this] { emit productsChosen(); });
    for (QListWidget* customers : {m_hotel, m_greetings, m_debtors})
        connect(customers, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { emit customerChosen(item->data(Gono).toString()); });
    return row;
}

// Hidden parts are still filled by fill(), so lifting the restriction shows the last reading
// without a new one.
void HomeView::setRestricted(bool restricted) {
    m_restricted = restricted;
    m_moneyBox->setVisible(!restricted);
    m_charts->setVisible(!restricted);
    m_debtorBox->setVisible(!restricted);
}

void HomeView::refreshSoon() {
    // A zero wait runs refresh() once control is back in the event loop. It uses the timer for
    // table changes, so it replaces a wait already running, and repeated calls merge into one.
    m_changes->start(0);
}

void HomeView::refresh() {
    try {
        // If the reading throws, m_figures is not assigned: the previous figures stay on screen
        // under the message, and the click periods still match them.
        m_figures = ShopToday::read(Clock::today());
        m_problem->hide();
    } catch (const StoreError& e) {
        m_problem->setText(QStringLiteral("가게 현황을 읽지 못했습니다. ") + e.message());
        m_problem->show();
        return;
    }
    fill();
}

// Returns the spoken names, not the button texts, in the order today, kinds, payments, then the
// three months. They are empty until fill() has run once.
QStringList HomeView::moneyTexts() const {
    QStringList texts{m_today->accessibleName()};
    for (const QPushButton* b : m_kinds)
        texts << b->accessibleName();
    for (const QPushButton* b : m_payments)
        texts << b->accessibleName();
    texts << m_thisMonth->accessibleName() << m_lastMonth->accessibleName() << m_lastYear->accessibleName();
    return texts;
}

void HomeView::fill() {
    const ShopToday& f = m_figures;
    const auto set = [](QPushButton* b, const QString& shown, const QString& spoken) {
        b->setText(shown);
        b->setAccessibleName(spoken);
    };
    // With 3 bookings and a total of 12000, the button shows 오늘 매출 12,000원 · 3건 and its spoken
    // name is 오늘 매출 3건 12,000원.
    const double total = f.today.value(QStringLiteral("TotalPay"));
    set(m_today, QStringLiteral("오늘 매출 %1 · %2건").arg(won(total)).arg(f.bookings),
        QStringLiteral("오늘 매출 %1건 %2").arg(f.bookings).arg(won(total)));
    // Relies on kinds() giving the same entries in the same order as when buildMoney() made the
    // buttons.
    for (int i = 0; i < m_kinds.size(); ++i) {
        const auto& [field, caption] = ShopToday::kinds().at(i);
        const QString value = won(f.today.value(field));
        set(m_kinds.at(i), caption + QLatin1Char(' ') + value,
            QStringLiteral("오늘 ") + caption + QLatin1Char(' ') + value);
    }
    for (int i = 0; i < m_payments.size(); ++i) {
        const auto& [field, caption] = ShopToday::payments().at(i);
        const QString value = won(f.today.value(field));
        set(m_payments.at(i), caption + QLatin1Char(' ') + value,
            QStringLiteral("오늘 ") + caption + QStringLiteral(" 결제 ") + value);
    }
    set(m_thisMonth, QStringLiteral("이번 달 ") + won(f.thisMonth),
        QStringLiteral("이번 달 매출 ") + won(f.thisMonth));
    set(m_lastMonth, QStringLiteral("지난달 ") + won(f.lastMonth),
        QStringLiteral("지난달 매출 ") + won(f.lastMonth));
    set(m_lastYear, QStringLiteral("작년 같은 달 ") + won(f.lastYear),
        QStringLiteral("작년 같은 달 매출 ") + won(f.lastYear));
    m_daysChart->setPeriods(f.days, 2);     // the day of the month under each bar
    m_monthsChart->setPeriods(f.months, 5); // "24-05"
    fillLists();
}

void HomeView::fillLists() {
    const ShopToday& f = m_figures;
    const QString today = dateText(f.day);
    // Creating the item with its list as parent appends it and gives the list ownership, so
    // clear() deletes it.
    const auto item = [](QListWidget* l, const QString& text, const QString& gono = QString()) {
        auto* i = new QListWidgetItem(text, l);
        i->setData(Gono, gono);
    };
    // Every refresh adds the rows anew, so without this they would pile up.
    for (QListWidget* l : {m_reservations, m_hotel, m_greetings, m_stock, m_debtors})
        l->clear();
    // simplified() closes the gap an empty part leaves: "10:30", "" and "미용" join with two spaces
    // and end up as "10:30 미용".
    for (const ShopToday::Reservation& r : f.reservations)
        item(m_reservations, QStringList{r.time, r.name, r.remark}.join(u' ').simplified(), r.gono);
    // All texts go into one arg() call, so a percent sign with a digit inside a name is not taken
    // for a placeholder. A boarder leaving on the day of the reading gets the extra note.
    for (const ShopToday::Boarder& b : f.boarders)
        item(m_hotel,
             QStringLiteral("%1 (%2) ~%3%4")
                 .arg(b.petName, b.name, b.departure,
                      b.departure == today ? QStringLiteral(" 오늘 퇴실") : QString()),
             b.gono);
    // mid(5) drops the year and its dash, so 2024-05-17 shows as 05-17.
    for (const ShopToday::Greeting& g : f.greetings)
        item(m_greetings,
             QStringLiteral("%1 %2 %3")
                 .arg(g.date.mid(5), g.birthday ? QStringLiteral("생일") : QStringLiteral("기념일"), g.name),
             g.gono);
    for (const ShopToday::LowStock& p : f.lowStock)
        item(m_stock, QStringLiteral("%1 재고 %2 / 적정 %3")
                          .arg(p.name, NumberFormat::general(p.stock), NumberFormat::general(p.level)));
    // The count may exceed the rows supplied: 12 products short with 8 listed adds a last line 외
    // 4개.
    if (f.lowStockCount > f.lowStock.size())
        item(m_stock, QStringLiteral("외 %1개").arg(f.lowStockCount - f.lowStock.size()));
    for (const ShopToday::Debtor& d : f.debtors)
        item(m_debtors, QStringLiteral("%1 %2").arg(d.name, won(d.owed)), d.gono);
    // Must run after the lists are filled, as an empty list is recognised by its count of zero.
    const auto empty = [&](QListWidget* l, const QString& text) {
        if (l->count() == 0)
            item(l, text);
    };
    empty(m_reservations, QStringLiteral("오늘 예약이 없습니다."));
    empty(m_hotel, QStringLiteral("입실한 동물이 없습니다."));
    empty(m_greetings, QStringLiteral("이번 주 생일·기념일이 없습니다."));
    empty(m_stock, QStringLiteral("재고가 부족한 상품이 없습니다."));
    empty(m_debtors, QStringLiteral("미수금이 있는 고객이 없습니다."));
}
