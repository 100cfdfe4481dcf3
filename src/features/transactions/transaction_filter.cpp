/*
 * Turns a TransactionFilter into what the list searches for and what its chip and summary panel
 * say. A query of nothing but white space counts as no query throughout: isOn and filterScopeText
 * both trim before they test it.
 */
#include "features/transactions/transaction_filter.h"

#include "analytics/period_selection_texts.h"
#include "base/white_space.h"
#include "ledger/category.h"

#include <QStringList>

namespace tallyn {

QString TransactionFilter::search() const
{
    return trimWhiteSpace(query).toLower();
}

bool TransactionFilter::isOn() const
{
    return !trimWhiteSpace(query).isEmpty() || type.has_value() || !categoryIds.isEmpty() || !period.isAllTime();
}

QString categoryFilterLabel(const QSet<QString> &categoryIds)
{
    if (categoryIds.isEmpty())
        return QStringLiteral("All categories");
    if (categoryIds.size() == 1)
        return Categories::byId(*categoryIds.cbegin()).label;
    return QString::number(categoryIds.size()) + QStringLiteral(" categories");
}

QString filterScopeText(const TransactionFilter &filter)
{
    // The period is named even when it is all time, while the other parts appear only when they
    // are set.
    QStringList parts {periodTitle(filter.period)};
    if (filter.type)
        parts << transactionTypeLabel(*filter.type);
    if (!filter.categoryIds.isEmpty())
        parts << categoryFilterLabel(filter.categoryIds);
    const QString query = trimWhiteSpace(filter.query);
    if (!query.isEmpty())
        parts << u'"' + query + u'"';
    return parts.join(QStringLiteral(" \u00B7 "));
}

} // namespace tallyn
