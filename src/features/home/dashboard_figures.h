#pragma once

#include "analytics/ledger_summary.h"
#include "analytics/period_range.h"
#include "features/home/glance_tile.h"
#include "features/home/safe_to_spend_texts.h"
#include "ledger/budget.h"
#include "ledger/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace tallyn {

// What one rebuild of the home page reads: one moment, the active wallet as
// the store holds it and its live transactions, newest first.
struct DashboardInputs {
    QDateTime now;
    PeriodSelection selection {ReportPeriod::thisMonth};
    // The base currency: the active wallet's.
    QString currency;
    std::span<const Transaction> transactions;
    // The budgets in force in the month of now.
    QList<Budget> budgets;
    std::optional<Budget> totalBudget;
    QString displayName;
    QString walletName;
    qint64 walletColor = 0;
    QList<GlanceTile> shownTiles;
};

// The net-cash-flow card of the chosen period.
struct HeroFigures {
    // "Net cash flow · This month".
    QString title;
    qint64 net = 0;
    qint64 income = 0;
    qint64 spent = 0; // net of refunds
    qint64 invested = 0;
    // "Saving · 12 transactions".
    QString statusLine;
    // Income minus net spending of the last six months, the current last.
    QList<double> sparkline;
    // The wallet's palette pair, 0xRRGGBB.
    quint32 solid = 0;
    quint32 dark = 0;
};

struct GlanceFigure {
    GlanceTile tile = GlanceTile::today;
    PeriodSelection period {ReportPeriod::today};
    qint64 amount = 0;
    // "2 transactions".
    QString caption;
};

// One line of "Budgets this month": the total first, then the categories.
struct BudgetLine {
    // "total" or the category's identifier.
    QString key;
    QString label;
    bool total = false;
    // "₹1.2K / ₹5K".
    QString amounts;
    // Spending over the limit, unclamped.
    double fraction = 0;

    friend bool operator==(const BudgetLine &, const BudgetLine &) = default;
};

// The six-month trend chart's months, oldest first.
struct TrendFigures {
    QList<double> incomes;
    QList<double> spendings;
    QStringList labels;
    QStringList incomeTexts;
    QStringList spentTexts;
};

// Every figure and text of the home page at one rebuild; the layout by
// width is chosen apart, so a resize costs no rebuild.
struct DashboardFigures {
    bool hasTransactions = false;
    QString greeting;
    QString subtitle;
    QString periodTitle;
    HeroFigures hero;
    QList<GlanceFigure> tiles;
    // None: the card invites to set a budget.
    std::optional<SafeToSpendView> safeToSpend;
    // This month's transactions in other currencies, left out of it.
    QString safeToSpendNote;
    // The chosen period's net spending by category, largest first.
    CategoryTotals whereItWent;
    TrendFigures trend;
    QList<BudgetLine> budgets;
    // The five newest transactions.
    QList<Transaction> recent;

    static DashboardFigures build(const DashboardInputs &inputs);
};

} // namespace tallyn
