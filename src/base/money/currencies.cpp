/*
 * Keeps the supported currencies in one static table that lookups scan for an exact,
 * case-sensitive code. The lookups differ in their answer to an unknown code: an exception, null
 * or the widest cap.
 */
#include "base/money/currencies.h"

#include "base/argument_error.h"

#include <array>

namespace tallyn {

qint64 CurrencyInfo::factor() const
{
    // With no decimals the loop is skipped and the factor stays 1, as for JPY.
    qint64 factor = 1;
    for (int i = 0; i < decimals; ++i)
        factor *= 10;
    return factor;
}

qint64 CurrencyInfo::maxMinor() const
{
    return Currencies::maxMajorUnits * factor();
}

std::span<const CurrencyInfo> Currencies::all()
{
    // Built on the first call and never changed, so entries keep their addresses. The formatters
    // in money.cpp are picked by an entry's position here, which a copied entry would not have.
    static const std::array<CurrencyInfo, 5> table {{
        {QStringLiteral("INR"), QStringLiteral("\u20B9"), 2, QStringLiteral("en_IN")},
        {QStringLiteral("USD"), QStringLiteral("$"), 2, QStringLiteral("en_US")},
        {QStringLiteral("EUR"), QStringLiteral("\u20AC"), 2, QStringLiteral("en_US")},
        {QStringLiteral("GBP"), QStringLiteral("\u00A3"), 2, QStringLiteral("en_US")},
        {QStringLiteral("JPY"), QStringLiteral("\u00A5"), 0, QStringLiteral("en_US")},
    }};
    return table;
}

const CurrencyInfo &Currencies::info(QStringView code)
{
    if (const CurrencyInfo *entry = find(code))
        return *entry;
    throw ArgumentError(QStringLiteral("code"), QStringLiteral("Unsupported currency"), code.toString());
}

const CurrencyInfo *Currencies::find(QStringView code)
{
    for (const CurrencyInfo &entry : all()) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

qint64 Currencies::maxMinor(QStringView code)
{
    const CurrencyInfo *entry = find(code);
    return entry ? entry->maxMinor() : widestMaxMinor;
}

} // namespace tallyn
