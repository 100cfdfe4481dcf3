/*
 * Makes ledger records from a few arguments and a store loaded from them. A test calls store(),
 * then load(), then works on the store that load() returns. Hook calls, notifications and the
 * preferences' log let it check what the store did afterwards.
 */
#pragma once

#include "base/instant.h"
#include "ledger/finance_store.h"
#include "ledger/ledger_lists.h"
#include "support/fixed_clock.h"
#include "support/memory_preferences.h"

#include <QSignalSpy>

#include <memory>

namespace tallyn::test {

inline Instant at(const char *iso)
{
    // The text must be a time that parseIso() accepts, since the optional is dereferenced
    // directly.
    return *Instant::parseIso(QString::fromLatin1(iso));
}

// For a wallet changed since the last push, pass an updatedAt after 2025-02-01, the push time that
// store() writes.
inline Wallet wallet(const char *id, const char *name = "Cash", const char *currency = "INR", qint64 sortOrder = 0,
    std::optional<Instant> updatedAt = at("2025-01-01T00:00:00Z"), bool deleted = false)
{
    return Wallet(QString::fromLatin1(id), QString::fromLatin1(name), QString::fromLatin1(currency), 0, sortOrder,
        updatedAt, deleted);
}

// The currency is not taken from the wallet: a transaction in a USD wallet needs "USD" passed as
// well. It is an expense without a creation time.
inline Transaction transaction(const char *id, const char *walletId = "w1", qint64 amountMinor = 1000,
    const char *occurredAt = "2025-03-01T09:30:00Z", std::optional<Instant> updatedAt = at("2025-01-01T00:00:00Z"),
    bool deleted = false, const char *currency = "INR")
{
    return Transaction(QString::fromLatin1(id), QString::fromLatin1(walletId), TransactionType::expense, amountMinor,
        QString::fromLatin1(currency), QStringLiteral("food"), QStringLiteral("Cafe"), at(occurredAt), QString(),
        std::nullopt, updatedAt, deleted);
}

inline Budget budget(const char *walletId, const char *categoryId, qint64 limit,
    std::optional<QString> month = std::nullopt, bool deleted = false, const char *currency = "INR",
    std::optional<Instant> updatedAt = at("2025-01-01T00:00:00Z"))
{
    return Budget(QString::fromLatin1(walletId), QString::fromLatin1(categoryId), limit, QString::fromLatin1(currency),
        std::move(month), updatedAt, deleted);
}

// The update time is fixed here, unlike in the other helpers.
inline Goal goal(const char *id, const char *walletId = "w1", const char *name = "Bike", qint64 target = 100000,
    qint64 saved = 0, std::optional<QDate> targetDate = std::nullopt, bool deleted = false,
    const char *currency = "INR")
{
    return Goal(QString::fromLatin1(id), QString::fromLatin1(walletId), QString::fromLatin1(name), target, saved,
        QString::fromLatin1(currency), targetDate, 0, at("2025-01-01T00:00:00Z"), deleted);
}

// A store over preferences in memory and a clock that stands still unless a
// test moves it. Records are stored before the store is loaded, with a last
// push after the helpers' update time, so they are not pending.
class StoreFixture {
public:
    explicit StoreFixture(const char *now = "2025-03-15T12:00:00Z") : clock(at(now).micros()) { }

    void store(const QList<Wallet> &wallets, const QList<Transaction> &transactions = {},
        const QList<Budget> &budgets = {}, const QList<Goal> &goals = {})
    {
        // Each call writes all four lists, those left out as empty ones, so a second call does not
        // add to the first.
        preferences.setText(QStringLiteral("tallyn.wallets.v2"), QString::fromUtf8(ledgerlists::encode(wallets)));
        preferences.setText(
            QStringLiteral("tallyn.transactions.v2"), QString::fromUtf8(ledgerlists::encode(transactions)));
        preferences.setText(QStringLiteral("tallyn.budgets.v2"), QString::fromUtf8(ledgerlists::encode(budgets)));
        preferences.setText(QStringLiteral("tallyn.goals.v1"), QString::fromUtf8(ledgerlists::encode(goals)));
        preferences.setText(QStringLiteral("tallyn.lastPushAt"), QStringLiteral("2025-02-01T00:00:00.000Z"));
    }

    FinanceStore &load()
    {
        // A second load() destroys the previous store, and references to it dangle.
        ledger = FinanceStore::load(preferences, clock);
        ledger->setChangeHook([this] { ++hookCalls; });
        // The log is cleared and the spy attached after loading, so both cover only what the test
        // does. hookCalls is not reset by a further load().
        preferences.clearLog();
        notifications = std::make_unique<QSignalSpy>(ledger.get(), &FinanceStore::changed);
        return *ledger;
    }

    // Whether the store committed since it was loaded or since the last call.
    int commitsSinceLastAsked()
    {
        // After three commits the first call gives 3 and the next one 0.
        const int count = int(notifications->count());
        notifications->clear();
        return count;
    }

    // Destruction runs in reverse order: the spy, the store, then the clock and preferences it was
    // loaded with.
    MemoryPreferences preferences;
    FixedClock clock;
    std::unique_ptr<FinanceStore> ledger;
    std::unique_ptr<QSignalSpy> notifications;
    int hookCalls = 0;
};

} // namespace tallyn::test
