/*
 * Turns a computed transactions summary into the strings, flags and category maps of the summary
 * panel, with amounts written in the given currency. It only formats and scales; the totals and
 * the order of the categories come from the summary as they are.
 */
#include "features/transactions/summary_panel_texts.h"

#include "base/money/money.h"
#include "ledger/category.h"

#include <QColor>
#include <QVariantMap>

namespace tallyn {

SummaryPanelTexts summaryPanelTexts(const TransactionsSummary &summary, const QString &currency)
{
    SummaryPanelTexts texts;
    // The count decides, not the amounts, since transactions can be present while a total is zero.
    texts.empty = summary.count == 0;
    texts.spent = Money::display(summary.spent, currency);
    texts.income = Money::display(summary.income, currency);
    texts.invested = Money::display(summary.invested, currency);
    texts.leftOver = Money::display(summary.leftOver, currency);
    texts.leftOverNegative = summary.leftOver < 0;
    texts.countLine = summaryCountLine(summary, currency);
    // The bars' scale: the largest amount shown (the first).
    const double scale = summary.topCategories.isEmpty() ? 1.0 : double(summary.topCategories.first().second);
    // Amounts of 400, 300 and 100 give fractions of 1, 0.75 and 0.25. This needs the largest
    // amount first; an empty list never reaches the division.
    for (const auto &[categoryId, amount] : summary.topCategories) {
        const Category &category = Categories::byId(categoryId);
        texts.categories.append(QVariantMap {
            {QStringLiteral("categoryId"), categoryId},
            {QStringLiteral("label"), category.label},
            {QStringLiteral("icon"), category.icon},
            {QStringLiteral("color"), QColor::fromRgb(category.color)},
            {QStringLiteral("amount"), Money::display(amount, currency)},
            {QStringLiteral("fraction"), double(amount) / scale},
        });
    }
    texts.moreLine = summaryMoreLine(summary);
    texts.biggestLine = summaryBiggestLine(summary, currency);
    return texts;
}

} // namespace tallyn
