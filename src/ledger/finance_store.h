#pragma once

#include "base/instant.h"
#include "base/json/json.h"
#include "base/theme_mode.h"
#include "ledger/budget.h"
#include "ledger/goal.h"
#include "ledger/merchant_memory.h"
#include "ledger/record_list.h"
#include "ledger/transaction.h"
#include "ledger/transaction_views.h"
#include "ledger/wallet.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tallyn {

class Clock;
class Preferences;
class StoredLedger;

// What one sync request pushes: the changed records, each kind in stored
// order, and the stamp taken before they were collected, which markPushed
// gets back. The records are the store's own values, which no later change
// touches, so the push can be encoded on another thread while the store
// goes on.
struct SyncPush {
    QList<Wallet> wallets;
    QList<Transaction> transactions;
    QList<Budget> budgets;
    QList<Goal> goals;
    Instant stamp;

    // {"wallets": [...], "transactions": [...], "budgets": [...], "goals": [...]},
    // the records' JSON in that order.
    JsonObject body() const;
};

// The one owner of the ledger for the whole run: every wallet, transaction,
// budget and goal (deleted ones kept as tombstones until their deletion has
// been pushed, a wallet's for good), the active wallet, the theme mode and the
// sync bookkeeping.
//
// Reads hide tombstones (all but knownTransactionIds). The lists of
// transactions they hand out are shared snapshots, kept up to date by every
// write and never changed once handed out. Every write stamps what it changes
// with the store's clock and ends in one commit: changed() is emitted, the
// ledger is handed to the preferences as a snapshot that a writer thread
// encodes, and for changes of records the change hook is called (the sync
// service schedules a push there). The records are kept in chunked lists, so
// neither the snapshot nor the next change copies the whole ledger.
class FinanceStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString saveFailure READ saveFailure NOTIFY saveFailureChanged)

public:
    // Reads the ledger from the preferences. Stored data never makes it fail:
    // a record list that cannot be decoded starts empty, and its stored value
    // is kept aside first (see unreadableListsKeptAside).
    static std::unique_ptr<FinanceStore> load(Preferences &preferences, const Clock &clock);
    // The same over record lists taken from these preferences beforehand,
    // and perhaps decoded meanwhile on another thread (decoded here if not).
    static std::unique_ptr<FinanceStore> load(Preferences &preferences, const Clock &clock, StoredLedger stored);

    // Whether load found a record list it could not decode. Its value was
    // kept aside exactly as stored (a text byte for byte) under the list's
    // key + ".unreadable", or ".unreadable.2", ".3" ... when that key holds
    // another value already, and the sync cursor was dropped so that the next
    // sync pulls everything again. Start-up prunes no receipts in such a run:
    // the transactions that reference them may be among what could not be read.
    bool unreadableListsKeptAside() const { return m_unreadableListsKeptAside; }

    // Why the ledger cannot be saved at the moment: what failed and the
    // system's reason. Empty while saving works; the next save that succeeds
    // clears it. The ledger in memory stays as it is, and saving is retried.
    QString saveFailure() const;

    // Called after each commit that changed records; an empty function for none.
    void setChangeHook(std::function<void()> hook) { m_changeHook = std::move(hook); }

    // Wallets and transactions.
    // Live wallets by sortOrder, then by name (by code units).
    QList<Wallet> wallets() const;
    bool hasWallet() const;
    // The stored active wallet while it is live, else the first of wallets().
    std::optional<Wallet> activeWallet() const;
    // Empty when there is no live wallet.
    QString activeWalletId() const;
    // The active wallet's currency, "INR" when there is none.
    QString baseCurrency() const;
    // Live transactions of the active wallet, newest first.
    QList<Transaction> transactions() const;
    // Live transactions of all wallets, newest first.
    QList<Transaction> allTransactions() const;
    QList<Transaction> transactionsOf(const QString &walletId) const;
    qsizetype transactionCountFor(const QString &walletId) const;
    // The number of live transactions of every wallet that has any, counted
    // once and kept up to date by every write.
    QHash<QString, qsizetype> transactionCounts() const;
    // Live budgets (one-month ones included) and live goals of any wallet.
    qsizetype budgetCountFor(const QString &walletId) const;
    qsizetype goalCountFor(const QString &walletId) const;
    // What MerchantMemory::from(allTransactions()) teaches, kept up to date:
    // learned at the first call, then each write makes it learn again only
    // the payees it touched. The copy handed out never changes.
    MerchantMemory merchantMemory() const;
    // The live transactions of every payee key but the empty one, each list
    // in the order of allTransactions() (newest first); kept up to date as
    // the memory is.
    QHash<QString, QList<Transaction>> transactionsByPayee() const;
    // The active wallet's payees (trimmed, in any case) used at least twice
    // since `since` in its incomes, or else its expenses (refunds never
    // count): the most used first, equal counts the more recently used
    // first, each as its latest use, at most `limit`. Kept up to date as
    // the lists are, so asking again does not walk the wallet.
    QList<Transaction> frequentPayees(bool income, Instant since, qsizetype limit) const;
    // The live transaction with the identifier, in any wallet, found in one
    // lookup; none when the store holds none or only its tombstone.
    std::optional<Transaction> liveTransaction(const QString &id) const;
    // Identifiers of every stored transaction, tombstones included: receipt
    // files of these are kept.
    QSet<QString> knownTransactionIds() const;
    ThemeMode themeMode() const { return m_themeMode; }

    void addTransaction(const Transaction &transaction);
    // All with one stamp, in one commit.
    void addTransactions(const QList<Transaction> &list);
    // Replaces the stored transaction with the same id as a whole (its
    // deleted flag too); an unknown id does nothing.
    void updateTransaction(const Transaction &transaction);
    void deleteTransaction(const QString &id);
    // Makes the stored record live again (the given fields are not used);
    // does nothing once its tombstone has been dropped by a push.
    void restoreTransaction(const Transaction &transaction);
    // Creates a wallet and makes it the active one. The colour defaults to
    // the number of live wallets modulo 8.
    Wallet addWallet(const QString &name, const QString &currency, std::optional<qint64> color = std::nullopt);
    void updateWallet(const QString &id, const QString &name, qint64 color);
    // Deletes the wallet with its transactions, budgets and goals; false for
    // the last live wallet or an unknown id.
    bool deleteWallet(const QString &id);
    // Commits without scheduling a sync; a deleted or unknown id does nothing.
    void setActiveWallet(const QString &id);
    // Converts the wallet and everything in it at the rate (units of the new
    // currency per unit of the old). False, changing nothing, for an unknown
    // wallet, a rate that is not a finite number above 0, a currency outside
    // the table, or a converted value above the money cap.
    bool changeWalletCurrency(const QString &walletId, const QString &currency, double rate);
    void setThemeMode(ThemeMode mode);

    // Budgets and goals, of the active wallet. A date selects its own
    // calendar month; screens pass local dates.
    std::optional<Budget> totalBudgetIn(QDate date) const;
    // The month's budgets of every category but "total".
    QList<Budget> budgetsIn(QDate date) const;
    qint64 allocatedIn(QDate date) const;
    // None for "total".
    std::optional<Budget> budgetForIn(const QString &categoryId, QDate date) const;
    // The category's budget in force that month, only when it is a one-month budget.
    std::optional<Budget> monthOnlyBudget(const QString &categoryId, QDate date) const;
    // Of the current local month.
    std::optional<Budget> totalBudget() const;
    QList<Budget> budgets() const;
    // Why a proposed limit does not fit the month's other budgets; none when it does.
    std::optional<QString> budgetProblem(const QString &categoryId, qint64 limitMinor, QDate date) const;
    // Adds or replaces the budget with the same derived id; a limit of 0 or
    // less deletes it.
    void setBudget(const Budget &budget);

    // Unfinished first, then by target date (dated first), then by name.
    QList<Goal> goals() const;
    // The first live goal with the id, in any wallet.
    std::optional<Goal> goalById(const QString &id) const;
    // Adds or replaces (also brings back a stored tombstone).
    void saveGoal(const Goal &goal);
    void deleteGoal(const QString &id);
    // Saved amount += delta, never below 0; a delta of 0 does nothing.
    void addToGoal(const QString &id, qint64 delta);

    // Sync bookkeeping. A record is pending when its update time is later
    // than lastPushAt; tombstones too.
    const std::optional<QString> &syncCursor() const { return m_syncCursor; }
    // The epoch when nothing was ever pushed.
    Instant lastPushAt() const { return m_lastPushAt; }
    bool hasPendingChanges() const;
    // The pending records, with a stamp taken before they were collected.
    // Changes nothing but the store's clock; encodes nothing (see SyncPush).
    SyncPush buildPush();
    // The push taken with that stamp has arrived: it becomes lastPushAt and
    // the tombstones stamped before it are forgotten, but a wallet's: the
    // store keeps knowing which wallets are gone.
    void markPushed(Instant stamp);
    // Merges pulled records: one replaces the stored record with the same id
    // when its update time is later, or the same with other contents (the
    // server's copy breaks the tie); unknown tombstones are not kept, but a
    // wallet's. A cursor that is not none replaces the stored one. Live
    // transactions, budgets and goals of a wallet whose tombstone the store
    // holds are then deleted with a new stamp; only these deletions call the
    // change hook.
    void applyPull(const QList<Wallet> &wallets, const QList<Transaction> &transactions, const QList<Budget> &budgets,
        const QList<Goal> &goals, const std::optional<QString> &cursor);
    // Wipes the ledger, the active wallet and the bookkeeping; keeps the theme.
    void resetLocal();

signals:
    void changed();
    void saveFailureChanged();

private:
    FinanceStore(Preferences &preferences, const Clock &clock);

    // The next stamp: now in whole milliseconds, or one past the last stamp
    // when the clock has not moved on, so stamps increase strictly.
    Instant stamp();
    // Raises the clock to a stored time, so no later stamp falls at or below it.
    void raiseClock(const std::optional<Instant> &time);
    void commit(bool dataChanged = true);
    // Makes every live transaction, budget and goal of the wallets a
    // tombstone, stamped with what takeStamp yields; false when none was live.
    bool deleteRecordsOf(const QSet<QString> &walletIds, const std::function<Instant()> &takeStamp);
    bool isDirty(const std::optional<Instant> &updatedAt) const;
    QList<Budget> effectiveIn(QDate date) const;

    Preferences &m_preferences;
    const Clock &m_clock;
    RecordList<Wallet> m_wallets;
    RecordList<Transaction> m_transactions;
    RecordList<Budget> m_budgets;
    RecordList<Goal> m_goals;
    // The sorted reads of m_transactions; every write of it updates or resets them.
    TransactionViews m_views;
    std::optional<QString> m_activeWalletId;
    ThemeMode m_themeMode = ThemeMode::system;
    std::optional<QString> m_syncCursor;
    Instant m_lastPushAt;
    std::function<void()> m_changeHook;
    // The last stamp, in milliseconds since the epoch.
    qint64 m_lastStamp = 0;
    bool m_unreadableListsKeptAside = false;
};

} // namespace tallyn
