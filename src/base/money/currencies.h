#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace tallyn {

// One supported currency. Amounts in it are whole minor units (paise, cents,
// pence; whole yen).
struct CurrencyInfo {
    QString code; // ISO 4217
    QString symbol;
    int decimals; // minor digits
    QString locale; // whose digit grouping amounts are written with

    // Minor units per major unit: 10 to the power of the decimals.
    qint64 factor() const;
    // The money cap in minor units: Currencies::maxMajorUnits times the
    // factor.
    qint64 maxMinor() const;
};

class Currencies {
public:
    Currencies() = delete;

    // The money cap: no amount is above 999,999,999,999 major units.
    static constexpr qint64 maxMajorUnits = 999'999'999'999;
    // The cap of the currencies with two decimals, the widest: for figures
    // that carry no currency.
    static constexpr qint64 widestMaxMinor = maxMajorUnits * 100;

    // INR, USD, EUR, GBP and JPY, in the order screens list them.
    static std::span<const CurrencyInfo> all();
    // The entry of an upper-case code. Any other code throws ArgumentError
    // named "code" with the message "Unsupported currency".
    static const CurrencyInfo &info(QStringView code);
    // The entry of an upper-case code; null for any other code.
    static const CurrencyInfo *find(QStringView code);
    // The money cap of a code in minor units; widestMaxMinor for a code
    // outside the table.
    static qint64 maxMinor(QStringView code);
};

} // namespace tallyn
