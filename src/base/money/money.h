#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tallyn {

// Amounts as signed 64-bit integers of minor units beside a currency code:
// written for the screens, and read back from what the user types. Every
// operation that takes a currency throws ArgumentError for a code outside
// Currencies::all(), but for display and displayCompact.
class Money {
public:
    Money() = delete;

    // Every money text a screen shows: never throws, whatever the code. A
    // code in the table is written as format writes it; any other code (one
    // that arrived by sync) as the sign, the code, a space and the amount in
    // hundredths with en_US grouping and two decimals: "−XYZ 1,234.50".
    static QString display(qint64 amountMinor, QStringView currency, bool showSign = false);
    // The short form for tight places: as compact writes it for a code in
    // the table; for any other code the sign, the code, a space and the
    // amount in hundredths in en_US's short compact form: "XYZ 1.2K".
    static QString displayCompact(qint64 amountMinor, QStringView currency);

    // Sign, symbol and number with no spaces: "₹12,34,567.89", "−$0.05",
    // "+¥1,500". Digits are grouped as the currency's locale groups them
    // (Indian grouping for INR) with commas; the separator is a full stop. A
    // negative amount carries U+2212 MINUS SIGN, a positive one "+" only with
    // showSign; zero never has a sign.
    static QString format(qint64 amountMinor, QStringView currency, bool showSign = false);
    // Plain digits for pre-filling an amount field: "1234.56", "1500" for yen.
    static QString formatPlain(qint64 amountMinor, QStringView currency);
    // A short form for tight places such as chart labels: "₹1.2L", "₹12K",
    // "$1.2M", "−$5". The thresholds and digits are the locale's compact
    // currency patterns (en_IN: K, L, Cr, KCr, LCr; en_US: K, M, B, T).
    static QString compact(qint64 amountMinor, QStringView currency);

    // A typed plain amount: 1 to 12 ASCII digits, optionally a full stop and
    // up to the currency's decimals; commas and surrounding white space are
    // ignored. None for anything else and for zero.
    static std::optional<qint64> parseMinor(QStringView text, QStringView currency);
    // Whether the text looks like a sum to work out: a digit, an operator
    // among - + * / × ÷ x, and a digit or a full stop, with optional white
    // space around the operator. U+2212 and a capital X do not mark a sum on
    // their own.
    static bool isExpression(QStringView text);
    // A typed plain amount, or a sum such as "250+120" or "2×3" worked out
    // with multiplication and division first, in doubles, rounded to minor
    // units with halves away from zero. None for anything unreadable, a
    // division by zero, a result of zero or less, and a result above
    // 999,999,999,999 major units.
    static std::optional<qint64> parseExpressionMinor(QStringView text, QStringView currency);
};

} // namespace tallyn
