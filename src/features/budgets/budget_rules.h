#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace tallyn {

// How far a budget's spending has come towards its limit, as the budgets
// page words it.
enum class BudgetStatus { none, halfUsed, threeQuartersUsed, ninetyUsed, over };

// The status of spending against a limit, by exact cross-multiplication: no
// status for a limit of 0 or less. The total card shows nothing below 75 %.
BudgetStatus budgetStatus(qint64 spentMinor, qint64 limitMinor, bool categoryCard);
// "Over budget", "90% used" ...; empty for none.
QString budgetStatusText(BudgetStatus status);
// The colour role of a status: "expense", "warning", "muted", or empty.
QString budgetStatusTone(BudgetStatus status);

// Columns of category cards in a width: 3 from 1300, 2 from 900, else 1.
int budgetColumnsFor(double availableWidth);

// The message under the budget dialog's amount field, on the text with its
// surrounding blanks removed: none for an empty text; "Enter a positive
// amount" for a text that is not a positive amount in the currency; else
// what the check of the store says about the amount.
std::optional<QString> budgetAmountError(
    QStringView text, QStringView currency, const std::function<std::optional<QString>(qint64 amountMinor)> &check);

} // namespace tallyn
