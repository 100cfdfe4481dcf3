#include "analytics/ledger_rules.h"

#include "ledger/category.h"

#include <QList>
#include <QString>

namespace tallyn::ledger {

bool isInvestmentCategory(QStringView categoryId)
{
    // The table is fixed; its investment rows are looked up once instead of
    // walking all of it for every transaction.
    static const QList<QString> investmentIds = [] {
        QList<QString> ids;
        for (const Category &category : Categories::all()) {
            if (category.isInvestment)
                ids.append(category.id);
        }
        return ids;
    }();
    for (const QString &id : investmentIds) {
        if (id == categoryId)
            return true;
    }
    return false;
}

WideMinor divideRounded(WideMinor numerator, WideMinor denominator)
{
    const WideMinor quotient = numerator / denominator;
    const WideMinor remainder = numerator % denominator;
    const WideMinor twice = remainder < 0 ? -remainder * 2 : remainder * 2;
    if (twice >= denominator)
        return numerator < 0 ? quotient - 1 : quotient + 1;
    return quotient;
}

} // namespace tallyn::ledger
