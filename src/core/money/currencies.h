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
};

class Currencies {
public:
    Currencies() = delete;

    // INR, USD, EUR, GBP and JPY, in the order screens list them.
    static std::span<const CurrencyInfo> all();
    // The entry of an upper-case code. Any other code throws ArgumentError
    // named "code" with the message "Unsupported currency".
    static const CurrencyInfo &info(QStringView code);
    // The entry of an upper-case code; null for any other code.
    static const CurrencyInfo *find(QStringView code);
};

} // namespace tallyn
