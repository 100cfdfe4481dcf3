#pragma once

#include "features/budgets/budget_rules.h"
#include "ledger/budget.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tallyn {

class FinanceStore;

// One category card of the budgets page.
struct CategoryBudgetCard {
    QString categoryId;
    QString label;
    QString icon;
    quint32 color = 0;
    // The budget in force is a one-month budget.
    bool monthOnly = false;
    BudgetStatus status = BudgetStatus::none;
    bool hasLimit = false;
    // Spending over the limit, unclamped; 0 without a limit.
    double fraction = 0;
    // "₹1,200.00 of ₹5,000.00 · ₹3,800.00 left", or the no-limit line.
    QString detail;

    friend bool operator==(const CategoryBudgetCard &, const CategoryBudgetCard &) = default;
};

// Every figure and text of the budgets page for one month of the active
// wallet, in the wallet's currency.
struct BudgetsMonth {
    QString currency;
    // False for a currency outside the table (one that arrived by sync):
    // nothing of it can be edited.
    bool editable = false;
    bool isThisMonth = false;
    // "March 2025" and "Mar 2025".
    QString monthName;
    QString monthShortName;

    // The month's net spending S, the category limits A and the spending B
    // of the budgeted categories.
    qint64 spent = 0;
    qint64 allocated = 0;
    qint64 budgeted = 0;

    // The total card.
    std::optional<Budget> total;
    bool totalMonthOnly = false;
    BudgetStatus totalStatus = BudgetStatus::none;
    double totalFraction = 0;
    QString totalOfText;
    QString totalRemainderText;
    QString allocationText;
    bool allocationOver = false;

    // The "Budgeted so far" card: only with category budgets and no total.
    bool showSoFar = false;
    QString soFarOfText;
    double soFarFraction = 0;

    // The helper text of the total's dialog.
    QString totalHelper;

    QList<CategoryBudgetCard> cards;

    // The month's budgets as the store holds them in force.
    static BudgetsMonth build(const FinanceStore &store, QDate month, QDate today);
};

} // namespace tallyn
