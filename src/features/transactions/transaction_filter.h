#pragma once

#include "analytics/period_range.h"
#include "ledger/transaction_type.h"

#include <QSet>
#include <QString>

#include <optional>

namespace tallyn {

// What the transactions list narrows its transactions to: a type (none for
// all), a set of category identifiers (empty for all), a period and the
// search text as typed.
struct TransactionFilter {
    std::optional<TransactionType> type;
    QSet<QString> categoryIds;
    PeriodSelection period {ReportPeriod::allTime};
    QString query;

    // The query trimmed and in lower case: what the search looks for.
    QString search() const;
    // Whether anything narrows the list: a query that is not blank, a type,
    // a category or a period other than all time.
    bool isOn() const;

    friend bool operator==(const TransactionFilter &, const TransactionFilter &) = default;
};

// The category chip's label: "All categories" for none, the category's label
// for one, "3 categories" for several.
QString categoryFilterLabel(const QSet<QString> &categoryIds);

// The filters as the summary panel names them, joined with " · ": the
// period's title, the type, the categories and the trimmed query in straight
// double quotes ("This month · Expense · Food & dining").
QString filterScopeText(const TransactionFilter &filter);

} // namespace tallyn
