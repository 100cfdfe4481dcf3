#pragma once

#include "support/store_fixture.h"

#include <QList>

namespace tallyn::test {

// Five subscriptions in an INR wallet as of 15 March 2025, noon UTC:
// "Gym" weekly ₹500.00 then ₹450.00 (next 14 March, a day late), "Cloud
// Drive" yearly ₹12,000.00 (next today), "Stream Box" monthly ₹499.00 then
// ₹649.00 (next 20 March), and "Music" monthly in USD ($9.99, next 1 April)
// and in INR (₹119.00, next 5 April); beside them a one-off charge.
inline QList<Transaction> subscriptionsLedger(const QString &walletId = QStringLiteral("w1"))
{
    int serial = 0;
    QList<Transaction> ledger;
    const auto charge = [&](const char *merchant, qint64 amount, const char *when, const char *currency = "INR") {
        ledger.append(Transaction(QStringLiteral("s%1").arg(++serial), walletId, TransactionType::expense, amount,
            QString::fromLatin1(currency), QStringLiteral("entertainment"), QString::fromUtf8(merchant), at(when),
            QString(), std::nullopt, at("2025-01-01T00:00:00Z"), false));
    };
    charge("Gym", 50000, "2025-02-21T07:00:00Z");
    charge("Gym", 50000, "2025-02-28T07:00:00Z");
    charge("Gym", 45000, "2025-03-07T07:00:00Z");
    charge("Cloud Drive", 1200000, "2023-03-16T10:00:00Z");
    charge("Cloud Drive", 1200000, "2024-03-15T10:00:00Z");
    charge("Stream Box", 49900, "2024-12-20T20:00:00Z");
    charge("Stream Box", 49900, "2025-01-19T20:00:00Z");
    charge("Stream Box", 64900, "2025-02-18T20:00:00Z");
    charge("Music", 999, "2025-01-01T08:00:00Z", "USD");
    charge("Music", 999, "2025-01-31T08:00:00Z", "USD");
    charge("Music", 999, "2025-03-02T08:00:00Z", "USD");
    charge("Music", 11900, "2025-01-05T08:00:00Z");
    charge("Music", 11900, "2025-02-04T08:00:00Z");
    charge("Music", 11900, "2025-03-06T08:00:00Z");
    charge("Corner Shop", 2500, "2025-03-10T08:00:00Z");
    return ledger;
}

} // namespace tallyn::test
