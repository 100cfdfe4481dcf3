#pragma once

#include "app_export.h"
#include "base/coalesced_call.h"
#include "features/home/dashboard_figures.h"
#include "features/home/glance_prefs.h"
#include "features/home/home_rules.h"
#include "features/home/keyed_rows_model.h"
#include "features/reports/ledger_feed.h"
#include "ui/day_watch.h"
#include "ui/pickers/period_selector.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

class AuthStore;
class FinanceStore;

// The home page's figures and texts: worked out once per turn of the event
// loop after the store, the session or the tile choice notifies, from one
// moment of the run context's clock and one read of the active wallet's
// transactions; also when the page is shown again on another day or in
// another part of the day, and when the day changes while it is shown. A new
// width only moves blocks. The model owns
// the page's chosen period, its tile choice and its hidden subscriptions;
// both holders start loading from the device's preferences when the page
// starts.
class TALLYN_APP_EXPORT DashboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page's item: where the run context is found.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY layoutChanged)
    Q_PROPERTY(bool twoColumns READ twoColumns NOTIFY layoutChanged)
    Q_PROPERTY(tallyn::PeriodValue selection READ selection WRITE setSelection NOTIFY selectionChanged)
    // Names the selection the figures were worked out for: the hero card is
    // made anew when it changes, showing the new figures at once.
    Q_PROPERTY(QString heroKey READ heroKey NOTIFY heroKeyChanged)
    Q_PROPERTY(QDateTime now READ now NOTIFY changed)
    Q_PROPERTY(tallyn::LedgerSnapshot snapshot READ snapshot NOTIFY changed)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString periodTitle READ periodTitle NOTIFY changed)

    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(double heroNet READ heroNet NOTIFY changed)
    Q_PROPERTY(double heroIncome READ heroIncome NOTIFY changed)
    Q_PROPERTY(double heroSpent READ heroSpent NOTIFY changed)
    Q_PROPERTY(double heroInvested READ heroInvested NOTIFY changed)
    Q_PROPERTY(bool heroFalling READ heroFalling NOTIFY changed)
    Q_PROPERTY(QString heroStatus READ heroStatus NOTIFY changed)
    Q_PROPERTY(QList<double> sparkline READ sparkline NOTIFY changed)
    Q_PROPERTY(QColor heroStart READ heroStart NOTIFY changed)
    Q_PROPERTY(QColor heroEnd READ heroEnd NOTIFY changed)

    Q_PROPERTY(tallyn::GlancePrefs *glancePrefs READ glancePrefs CONSTANT)
    // Rows of key (the tile's name), label, icon, accent, amount, caption
    // and period.
    Q_PROPERTY(tallyn::KeyedRowsModel *tiles READ tiles CONSTANT)
    Q_PROPERTY(int tileColumns READ tileColumns NOTIFY changed)

    Q_PROPERTY(bool hasSafeToSpend READ hasSafeToSpend NOTIFY changed)
    Q_PROPERTY(double safePerDay READ safePerDay NOTIFY changed)
    Q_PROPERTY(int safeStatus READ safeStatus NOTIFY changed)
    Q_PROPERTY(QString safePill READ safePill NOTIFY changed)
    Q_PROPERTY(QString safeAmountLine READ safeAmountLine NOTIFY changed)
    Q_PROPERTY(QString safeLeftLine READ safeLeftLine NOTIFY changed)
    Q_PROPERTY(QString safeTodayText READ safeTodayText NOTIFY changed)
    Q_PROPERTY(bool safeTodayWarning READ safeTodayWarning NOTIFY changed)
    Q_PROPERTY(QString safeBasisLine READ safeBasisLine NOTIFY changed)
    Q_PROPERTY(double safeFraction READ safeFraction NOTIFY changed)
    // Maps of text and passing.
    Q_PROPERTY(QVariantList safeHeadsUps READ safeHeadsUps NOTIFY changed)
    Q_PROPERTY(QString safeNote READ safeNote NOTIFY changed)

    Q_PROPERTY(bool hasSpending READ hasSpending NOTIFY changed)
    // { category, amount }, largest first: the spending explorer's totals.
    Q_PROPERTY(QVariantList explorerTotals READ explorerTotals NOTIFY changed)

    Q_PROPERTY(QList<double> trendIncomes READ trendIncomes NOTIFY changed)
    Q_PROPERTY(QList<double> trendSpendings READ trendSpendings NOTIFY changed)
    Q_PROPERTY(QStringList trendLabels READ trendLabels NOTIFY changed)
    Q_PROPERTY(QStringList trendIncomeTexts READ trendIncomeTexts NOTIFY changed)
    Q_PROPERTY(QStringList trendSpentTexts READ trendSpentTexts NOTIFY changed)

    // Rows of key, label, total, amounts and fraction.
    Q_PROPERTY(tallyn::KeyedRowsModel *budgets READ budgets CONSTANT)
    Q_PROPERTY(bool hasBudgets READ hasBudgets NOTIFY changed)
    // Rows of key (the transaction's identifier) and row (a transactionRow).
    Q_PROPERTY(tallyn::KeyedRowsModel *recent READ recent CONSTANT)

public:
    enum Accent {
        Expense = int(GlanceAccent::expense),
        Gold = int(GlanceAccent::gold),
        Warning = int(GlanceAccent::warning),
        Primary = int(GlanceAccent::primary),
        Refund = int(GlanceAccent::refund),
    };
    Q_ENUM(Accent)
    enum Status {
        Good = int(SpendStatus::good),
        Tight = int(SpendStatus::tight),
        Over = int(SpendStatus::over),
    };
    Q_ENUM(Status)

    static constexpr int maxTileColumns = 4;

    explicit DashboardModel(QObject *parent = nullptr);
    ~DashboardModel() override;

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    HomeLayout layout() const { return homeLayout(m_figures.hasTransactions, m_availableWidth); }
    bool empty() const { return layout() == HomeLayout::empty; }
    bool twoColumns() const { return layout() == HomeLayout::twoColumns; }
    PeriodValue selection() const { return m_selection; }
    void setSelection(const PeriodValue &selection);
    QString heroKey() const { return m_heroKey; }
    QDateTime now() const { return m_snapshot.now; }
    const LedgerSnapshot &snapshot() const { return m_snapshot; }
    QString currency() const { return m_snapshot.currency; }
    const DashboardFigures &figures() const { return m_figures; }
    QString greeting() const { return m_figures.greeting; }
    QString subtitle() const { return m_figures.subtitle; }
    QString periodTitle() const { return m_figures.periodTitle; }

    QString heroTitle() const { return m_figures.hero.title; }
    double heroNet() const { return double(m_figures.hero.net); }
    double heroIncome() const { return double(m_figures.hero.income); }
    double heroSpent() const { return double(m_figures.hero.spent); }
    double heroInvested() const { return double(m_figures.hero.invested); }
    bool heroFalling() const { return m_figures.hero.net < 0; }
    QString heroStatus() const { return m_figures.hero.statusLine; }
    QList<double> sparkline() const { return m_figures.hero.sparkline; }
    QColor heroStart() const { return QColor::fromRgb(m_figures.hero.solid); }
    QColor heroEnd() const { return QColor::fromRgb(m_figures.hero.dark); }

    GlancePrefs *glancePrefs() const { return m_glancePrefs; }
    KeyedRowsModel *tiles() { return &m_tiles; }
    int tileColumns() const;

    bool hasSafeToSpend() const { return m_figures.safeToSpend.has_value(); }
    double safePerDay() const { return hasSafeToSpend() ? double(m_figures.safeToSpend->perDay) : 0.0; }
    int safeStatus() const { return hasSafeToSpend() ? int(m_figures.safeToSpend->status) : Good; }
    QString safePill() const { return safe(&SafeToSpendView::pillText); }
    QString safeAmountLine() const { return safe(&SafeToSpendView::amountLine); }
    QString safeLeftLine() const { return safe(&SafeToSpendView::leftLine); }
    QString safeTodayText() const { return safe(&SafeToSpendView::todayText); }
    bool safeTodayWarning() const { return hasSafeToSpend() && m_figures.safeToSpend->todayWarning; }
    QString safeBasisLine() const { return safe(&SafeToSpendView::basisLine); }
    double safeFraction() const { return hasSafeToSpend() ? m_figures.safeToSpend->barFraction : 0.0; }
    QVariantList safeHeadsUps() const;
    QString safeNote() const { return m_figures.safeToSpendNote; }

    bool hasSpending() const { return !m_figures.whereItWent.isEmpty(); }
    QVariantList explorerTotals() const;

    QList<double> trendIncomes() const { return m_figures.trend.incomes; }
    QList<double> trendSpendings() const { return m_figures.trend.spendings; }
    QStringList trendLabels() const { return m_figures.trend.labels; }
    QStringList trendIncomeTexts() const { return m_figures.trend.incomeTexts; }
    QStringList trendSpentTexts() const { return m_figures.trend.spentTexts; }

    KeyedRowsModel *budgets() { return &m_budgets; }
    bool hasBudgets() const { return m_budgets.rowCount() > 0; }
    KeyedRowsModel *recent() { return &m_recent; }

    // How many times the figures were worked out.
    int rebuilds() const { return m_rebuilds; }

    // Start of the page, once it is in place: follows the store and the
    // session of its run context and starts loading both holders. A second
    // call does nothing.
    Q_INVOKABLE void start();
    // The figures again now, from the store as it is.
    void rebuild();

signals:
    void pageChanged();
    void layoutChanged();
    void selectionChanged();
    void heroKeyChanged();
    void changed();

private:
    QString safe(QString SafeToSpendView::*text) const
    {
        return hasSafeToSpend() ? (*m_figures.safeToSpend).*text : QString();
    }
    // Once started: the figures again in the next turn of the event loop.
    void scheduleRebuild();

    QPointer<QQuickItem> m_page;
    double m_availableWidth = 0;
    PeriodValue m_selection;
    QString m_heroKey;
    QPointer<FinanceStore> m_store;
    QPointer<AuthStore> m_session;
    GlancePrefs *m_glancePrefs;
    LedgerSnapshot m_snapshot;
    DashboardFigures m_figures;
    KeyedRowsModel m_tiles;
    KeyedRowsModel m_budgets;
    KeyedRowsModel m_recent;
    bool m_started = false;
    int m_rebuilds = 0;
    CoalescedCall m_rebuild;
    DayWatch m_dayWatch;
};

} // namespace tallyn
