/*
 * Grades spending against a limit, words and colours that grade, picks a column count for a width
 * and checks a typed amount. Callers work out a status once and hand it to the text and tone
 * functions. Nothing here keeps state, so the calls have no required order.
 */
#include "features/budgets/budget_rules.h"

#include "base/money/money.h"
#include "base/money/wide_minor.h"

namespace tallyn {

namespace {

// Whether spent / limit >= numerator / denominator, without rounding.
bool reaches(qint64 spent, qint64 limit, int numerator, int denominator)
{
    // Multiplying both sides avoids the rounding of a division, and the wide type keeps the
    // products from overflowing. Against a limit of 1000, 749 * 4 = 2996 misses 3000, while 750 *
    // 4 = 3000 reaches three quarters.
    return static_cast<WideMinor>(spent) * denominator >= static_cast<WideMinor>(limit) * numerator;
}

} // namespace

BudgetStatus budgetStatus(qint64 spentMinor, qint64 limitMinor, bool categoryCard)
{
    if (limitMinor <= 0)
        return BudgetStatus::none;
    // The tests run from the highest threshold down and the first one reached wins; a lower one
    // placed earlier would hide those above it. Spending equal to the limit already counts as
    // over.
    if (reaches(spentMinor, limitMinor, 1, 1))
        return BudgetStatus::over;
    if (reaches(spentMinor, limitMinor, 9, 10))
        return BudgetStatus::ninetyUsed;
    if (reaches(spentMinor, limitMinor, 3, 4))
        return BudgetStatus::threeQuartersUsed;
    if (categoryCard && reaches(spentMinor, limitMinor, 1, 2))
        return BudgetStatus::halfUsed;
    return BudgetStatus::none;
}

QString budgetStatusText(BudgetStatus status)
{
    switch (status) {
    case BudgetStatus::over:
        return QStringLiteral("Over budget");
    case BudgetStatus::ninetyUsed:
        return QStringLiteral("90% used");
    case BudgetStatus::threeQuartersUsed:
        return QStringLiteral("75% used");
    case BudgetStatus::halfUsed:
        return QStringLiteral("50% used");
    case BudgetStatus::none:
        break;
    }
    return {};
}

QString budgetStatusTone(BudgetStatus status)
{
    switch (status) {
    case BudgetStatus::over:
    case BudgetStatus::ninetyUsed:
        return QStringLiteral("expense");
    case BudgetStatus::threeQuartersUsed:
        return QStringLiteral("warning");
    case BudgetStatus::halfUsed:
        return QStringLiteral("muted");
    case BudgetStatus::none:
        break;
    }
    return {};
}

int budgetColumnsFor(double availableWidth)
{
    if (availableWidth >= 1300)
        return 3;
    if (availableWidth >= 900)
        return 2;
    return 1;
}

std::optional<QString> budgetAmountError(
    QStringView text, QStringView currency, const std::function<std::optional<QString>(qint64 amountMinor)> &check)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const std::optional<qint64> amount = Money::parseMinor(trimmed, currency);
    if (!amount)
        return QStringLiteral("Enter a positive amount");
    // An empty check function accepts whatever amount parsed.
    return check ? check(*amount) : std::nullopt;
}

} // namespace tallyn
