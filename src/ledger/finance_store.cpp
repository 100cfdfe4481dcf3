/*
 * Holds the ledger in memory, answers queries over it and writes it to the preferences. load
 * decodes the stored lists, keeps aside what it cannot read and moves the clock past the stored
 * times. An edit of records then takes one stamp, changes the lists and calls commit, which
 * notifies listeners, hands over snapshots to be stored and runs the change hook. Transaction
 * queries go through m_views, which has to be updated or reset before commit announces a change.
 * Deleting only marks a record, so queries for live data filter on that flag.
 */
#include "ledger/finance_store.h"

#include "base/money/currencies.h"
#include "base/uuid.h"
#include "ledger/ledger_keys.h"
#include "ledger/ledger_lists.h"
#include "ledger/stored_ledger.h"
#include "ledger/stored_theme_mode.h"
#include "platform/clock.h"
#include "platform/preferences.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tallyn {

namespace {

// The names under which values are already stored: with a key renamed, load would no longer find
// what was saved before.
const QString themeModeKey = QStringLiteral("tallyn.themeMode");
const QString lastPushAtKey = QStringLiteral("tallyn.lastPushAt");
const QString activeWalletKey = QStringLiteral("tallyn.activeWallet");
const QString syncCursorKey = QStringLiteral("tallyn.syncCursor");

// The largest amount the system handles: what the amount fields accept,
// 999,999,999,999 major units.
constexpr qint64 maxMajorUnits = 999'999'999'999;

// None for a missing key and also for a value of another type, so callers treat a number under a
// text key as absent.
std::optional<QString> storedText(const Preferences &preferences, const QString &key)
{
    const PreferenceValue value = preferences.value(key);
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    return std::nullopt;
}

// The stored value under the key exactly as stored: texts as their bytes.
struct StoredExactly {
    PreferenceValue value;
    std::optional<QByteArray> utf8;

    StoredExactly(const Preferences &preferences, const QString &key)
        : value(preferences.value(key)), utf8(preferences.textAsUtf8(key))
    {
    }
    bool operator==(const StoredExactly &other) const
    {
        // As soon as one side is a text, only the bytes count: a text never equals a non-text,
        // because a filled optional differs from an empty one. Comparing decoded strings could
        // make two different invalid byte sequences look the same.
        return utf8 || other.utf8 ? utf8 == other.utf8 : value == other.value;
    }
};

// Keeps the value under the key aside, as it is, under key + ".unreadable",
// or ".unreadable.2", ".unreadable.3" ... when that already holds another
// value: nothing kept before is replaced. The key that holds it, or none when
// an earlier run kept the same value already.
std::optional<QString> keepAside(Preferences &preferences, const QString &key)
{
    const StoredExactly stored(preferences, key);
    const QString stem = key + QStringLiteral(".unreadable");
    // Stops at the first free key or the first one that holds the same value. With A under
    // ".unreadable" and B to keep, B goes to ".unreadable.2"; the next run with B passes A, finds
    // B there and writes nothing.
    for (int n = 1;; ++n) {
        const QString asideKey = n == 1 ? stem : stem + u'.' + QString::number(n);
        const StoredExactly there(preferences, asideKey);
        if (std::holds_alternative<std::monostate>(there.value)) {
            // The bytes are copied into the callback, which may run after this function has
            // returned. The last branch takes what remains for a bool, and std::get throws on an
            // empty value, so the key must hold something; loadedList checks that before it calls.
            if (stored.utf8)
                preferences.setTextLater(asideKey, [utf8 = *stored.utf8] { return utf8; });
            else if (const auto *list = std::get_if<QStringList>(&stored.value))
                preferences.setStringList(asideKey, *list);
            else if (const auto *integer = std::get_if<qint64>(&stored.value))
                preferences.setInteger(asideKey, *integer);
            else
                preferences.setBool(asideKey, std::get<bool>(stored.value));
            return asideKey;
        }
        if (there == stored)
            return std::nullopt;
    }
}

// One record list of the ledger: its records when they were decoded, else
// empty. A stored value that could not be decoded is first kept aside (see
// keepAside), so the next commit, which writes the lists the store holds,
// loses nothing.
template <typename Record>
ChunkedList<Record> loadedList(
    std::optional<ChunkedList<Record>> decoded, Preferences &preferences, const QString &key, bool &keptAside)
{
    if (decoded)
        return std::move(*decoded);
    // A key that was never written, as on a first start, means an empty list and not a lost one,
    // so the flag stays as it is.
    if (std::holds_alternative<std::monostate>(preferences.value(key)))
        return {};
    // Set even if the same value was kept aside by an earlier run: the list is empty in memory
    // either way, and load must then drop the sync cursor.
    keptAside = true;
    if (const std::optional<QString> asideKey = keepAside(preferences, key)) {
        qWarning().noquote()
            << QStringLiteral("Ledger: the stored list %1 could not be read; it is kept under %2").arg(key, *asideKey);
    } else {
        qWarning().noquote() << QStringLiteral(
            "Ledger: the stored list %1 could not be read; the same value is kept aside already")
                                    .arg(key);
    }
    return {};
}

std::optional<qsizetype> indexOfLiveWallet(const RecordList<Wallet> &wallets, const QString &id)
{
    // Deleted wallets are counted as well, so the index fits m_wallets and not the shorter, sorted
    // list that wallets() returns.
    qsizetype i = 0;
    for (const Wallet &wallet : wallets) {
        if (!wallet.deleted() && wallet.id() == id)
            return i;
        ++i;
    }
    return std::nullopt;
}

// Converts an amount between currencies as the wallet editor states it:
// a / F_old × rate × F_new in doubles, rounded half away from zero, at least
// 1. None when the result passes the money cap of the new currency.
std::optional<qint64> convertAmount(qint64 amount, const CurrencyInfo &from, const CurrencyInfo &to, double rate)
{
    // With factors of 100 on both sides, 12345 at rate 0.012 is 123.45 × 0.012 × 100 = 148.14, so
    // 148. Into a currency with factor 1 at rate 2 it is 246.9, so 247.
    const double converted = std::round(double(amount) / double(from.factor()) * rate * double(to.factor()));
    // Tested while still a double, because converting one beyond the range of qint64 is undefined;
    // infinity is refused here too. For a factor of 100 the cap is 99,999,999,999,900 minor units.
    if (std::isnan(converted) || converted > double(maxMajorUnits * to.factor()))
        return std::nullopt;
    // A small amount does not vanish: 1 minor unit at rate 0.001 stays 1. An amount of 0 would
    // also become 1, so a caller that must keep zeros has to handle them itself.
    return converted < 1 ? 1 : qint64(converted);
}

} // namespace

FinanceStore::FinanceStore(Preferences &preferences, const Clock &clock) : m_preferences(preferences), m_clock(clock)
{
}

std::unique_ptr<FinanceStore> FinanceStore::load(Preferences &preferences, const Clock &clock)
{
    return load(preferences, clock, StoredLedger(preferences));
}

std::unique_ptr<FinanceStore> FinanceStore::load(Preferences &preferences, const Clock &clock, StoredLedger stored)
{
    // Must run before the lists are moved out below, as it is what fills them.
    stored.decode();
    std::unique_ptr<FinanceStore> store(new FinanceStore(preferences, clock));
    // The callback holds the plain pointer because the unique_ptr is moved to the caller, while
    // the store itself stays at the same address.
    preferences.setSaveFailureListener(store.get(), [ledger = store.get()] { emit ledger->saveFailureChanged(); });
    bool keptAside = false;
    // The four calls share one flag that they only ever set to true, so a single unreadable list
    // is enough to raise it.
    store->m_wallets = loadedList(std::move(stored.m_wallets.records), preferences, ledgerkeys::wallets, keptAside);
    store->m_transactions
        = loadedList(std::move(stored.m_transactions.records), preferences, ledgerkeys::transactions, keptAside);
    store->m_budgets = loadedList(std::move(stored.m_budgets.records), preferences, ledgerkeys::budgets, keptAside);
    store->m_goals = loadedList(std::move(stored.m_goals.records), preferences, ledgerkeys::goals, keptAside);
    store->m_unreadableListsKeptAside = keptAside;

    store->m_themeMode = storedThemeMode(preferences);
    const std::optional<QString> lastPush = storedText(preferences, lastPushAtKey);
    // A missing or unreadable time counts as the default Instant, the same value a commit writes
    // back when there was no push.
    store->m_lastPushAt = (lastPush ? Instant::parseIso(*lastPush) : std::nullopt).value_or(Instant());
    store->m_activeWalletId = storedText(preferences, activeWalletKey);
    // After a list was lost, the next sync pulls everything again.
    if (!keptAside)
        store->m_syncCursor = storedText(preferences, syncCursorKey);

    // The clock continues after every stored time, even when the system
    // clock is behind them: otherwise new edits would not count as pending
    // and a push could drop tombstones that it never sent.
    store->raiseClock(store->m_lastPushAt);
    // The loops run over the complete lists, deleted records included: the time of a deletion can
    // be ahead of the system clock just like that of an edit.
    for (const Wallet &wallet : std::as_const(store->m_wallets))
        store->raiseClock(wallet.updatedAt());
    for (const Transaction &transaction : std::as_const(store->m_transactions))
        store->raiseClock(transaction.updatedAt());
    for (const Budget &budget : std::as_const(store->m_budgets))
        store->raiseClock(budget.updatedAt());
    for (const Goal &goal : std::as_const(store->m_goals))
        store->raiseClock(goal.updatedAt());
    return store;
}

ThemeMode storedThemeMode(const Preferences &preferences)
{
    const QString theme = storedText(preferences, themeModeKey).value_or(QString());
    // "system" is not looked for, since it is the answer for a missing or unknown name anyway.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        if (themeModeName(mode) == theme)
            return mode;
    }
    return ThemeMode::system;
}

QString FinanceStore::saveFailure() const
{
    return m_preferences.saveFailure().value_or(QString());
}

Instant FinanceStore::stamp()
{
    const qint64 micros = m_clock.nowMicros();
    // Rounds down to whole milliseconds. Division truncates towards zero, so -1500 microseconds
    // give -1 with a remainder of -500, which is corrected to -2; 1500 give 1.
    const qint64 now = micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
    // Each stamp is later than the one before, even if the clock stands still or goes back: after
    // 1000, a clock at 1000 or 990 gives 1001, and one at 1005 gives 1005.
    m_lastStamp = now > m_lastStamp ? now : m_lastStamp + 1;
    return Instant::fromMsecs(m_lastStamp);
}

void FinanceStore::raiseClock(const std::optional<Instant> &time)
{
    // Only ever moves the clock forward, so the order of the calls in load does not matter.
    if (time)
        m_lastStamp = std::max(m_lastStamp, time->msecs());
}

void FinanceStore::commit(bool dataChanged)
{
    // Listeners run first and may read the store at once, so a caller must have finished its
    // changes to the lists, the views and the active wallet before it commits.
    emit changed();

    // The lists go to the preferences as snapshots (their chunks are shared,
    // so handing them over copies nothing, and the next change copies one
    // chunk) and are encoded where the preferences store them, off this
    // thread; a snapshot that a later commit replaces before it is stored is
    // never encoded.
    m_preferences.setTextLater(
        ledgerkeys::wallets, [list = m_wallets.records()] { return ledgerlists::encode<Wallet>(list); });
    m_preferences.setTextLater(
        ledgerkeys::transactions, [list = m_transactions.records()] { return ledgerlists::encode<Transaction>(list); });
    m_preferences.setTextLater(
        ledgerkeys::budgets, [list = m_budgets.records()] { return ledgerlists::encode<Budget>(list); });
    m_preferences.setTextLater(
        ledgerkeys::goals, [list = m_goals.records()] { return ledgerlists::encode<Goal>(list); });
    m_preferences.setText(themeModeKey, themeModeName(m_themeMode));
    m_preferences.setText(lastPushAtKey, m_lastPushAt.toIsoString());
    // A value that is none has its key removed; otherwise the next load would bring the old one
    // back.
    if (m_activeWalletId)
        m_preferences.setText(activeWalletKey, *m_activeWalletId);
    else
        m_preferences.remove(activeWalletKey);
    if (m_syncCursor)
        m_preferences.setText(syncCursorKey, *m_syncCursor);
    else
        m_preferences.remove(syncCursorKey);

    // Last, after the preferences have received the new state. Switching the active wallet or the
    // theme passes false and so does not run the hook.
    if (dataChanged && m_changeHook)
        m_changeHook();
}

QList<Wallet> FinanceStore::wallets() const
{
    QList<Wallet> live;
    for (const Wallet &wallet : m_wallets) {
        if (!wallet.deleted())
            live.append(wallet);
    }
    // Equal sort orders fall back to the name, compared by UTF-16 code unit: "Zoo" comes before
    // "apple".
    std::sort(live.begin(), live.end(), [](const Wallet &a, const Wallet &b) {
        if (a.sortOrder() != b.sortOrder())
            return a.sortOrder() < b.sortOrder();
        return a.name() < b.name();
    });
    return live;
}

bool FinanceStore::hasWallet() const
{
    return std::any_of(m_wallets.cbegin(), m_wallets.cend(), [](const Wallet &wallet) { return !wallet.deleted(); });
}

std::optional<Wallet> FinanceStore::activeWallet() const
{
    // A chosen wallet that is no longer live is passed over but not cleared; the first wallet in
    // display order stands in for it.
    if (m_activeWalletId) {
        if (const auto index = indexOfLiveWallet(m_wallets, *m_activeWalletId))
            return m_wallets.at(*index);
    }
    const QList<Wallet> live = wallets();
    if (live.isEmpty())
        return std::nullopt;
    return live.first();
}

QString FinanceStore::activeWalletId() const
{
    const std::optional<Wallet> wallet = activeWallet();
    return wallet ? wallet->id() : QString();
}

QString FinanceStore::baseCurrency() const
{
    const std::optional<Wallet> wallet = activeWallet();
    return wallet ? wallet->currency() : QStringLiteral("INR");
}

QList<Transaction> FinanceStore::transactions() const
{
    return m_views.read(m_transactions.records(), activeWalletId());
}

QList<Transaction> FinanceStore::allTransactions() const
{
    return m_views.read(m_transactions.records(), std::nullopt);
}

QList<Transaction> FinanceStore::transactionsOf(const QString &walletId) const
{
    return m_views.read(m_transactions.records(), walletId);
}

qsizetype FinanceStore::transactionCountFor(const QString &walletId) const
{
    return m_views.counts(m_transactions.records()).value(walletId);
}

qsizetype FinanceStore::budgetCountFor(const QString &walletId) const
{
    // Walks the whole budget list at each call, unlike the transaction counts, which come from
    // m_views.
    return std::count_if(m_budgets.cbegin(), m_budgets.cend(),
        [&](const Budget &budget) { return !budget.deleted() && budget.walletId() == walletId; });
}

qsizetype FinanceStore::goalCountFor(const QString &walletId) const
{
    return std::count_if(m_goals.cbegin(), m_goals.cend(),
        [&](const Goal &goal) { return !goal.deleted() && goal.walletId() == walletId; });
}

QHash<QString, qsizetype> FinanceStore::transactionCounts() const
{
    return m_views.counts(m_transactions.records());
}

MerchantMemory FinanceStore::merchantMemory() const
{
    return m_views.merchantMemory(m_transactions.records());
}

QHash<QString, QList<Transaction>> FinanceStore::transactionsByPayee() const
{
    return m_views.byPayee(m_transactions.records());
}

QList<Transaction> FinanceStore::frequentPayees(bool income, Instant since, qsizetype limit) const
{
    return m_views.frequentPayees(m_transactions.records(), activeWalletId(), income, since, limit);
}

std::optional<Transaction> FinanceStore::liveTransaction(const QString &id) const
{
    // The index also finds deleted transactions, hence the test of the flag.
    const std::optional<qsizetype> index = m_transactions.indexOf(id);
    if (!index || m_transactions.at(*index).deleted())
        return std::nullopt;
    return m_transactions.at(*index);
}

QSet<QString> FinanceStore::knownTransactionIds() const
{
    // Includes deleted transactions, unlike the queries for live ones: their identifiers still
    // belong to records in the list.
    QSet<QString> ids;
    ids.reserve(m_transactions.size());
    for (const Transaction &transaction : m_transactions)
        ids.insert(transaction.id());
    return ids;
}

void FinanceStore::addTransaction(const Transaction &transaction)
{
    const Transaction stamped = transaction.copyWith(stamp());
    m_transactions.append(stamped);
    m_views.update(std::nullopt, stamped);
    commit();
}

void FinanceStore::addTransactions(const QList<Transaction> &list)
{
    // One stamp and one commit for the whole batch, so listeners are notified once instead of once
    // for each transaction. An empty list still commits.
    const Instant now = stamp();
    for (const Transaction &transaction : list) {
        const Transaction stamped = transaction.copyWith(now);
        m_transactions.append(stamped);
        m_views.update(std::nullopt, stamped);
    }
    commit();
}

void FinanceStore::updateTransaction(const Transaction &transaction)
{
    const auto index = m_transactions.indexOf(transaction.id());
    if (!index)
        return;
    // A copy, because replace overwrites the record in the list and m_views needs both the old and
    // the new state.
    const Transaction before = m_transactions.at(*index);
    const Transaction after = transaction.copyWith(stamp());
    m_transactions.replace(*index, after);
    m_views.update(before, after);
    commit();
}

void FinanceStore::deleteTransaction(const QString &id)
{
    const auto index = m_transactions.indexOf(id);
    if (!index)
        return;
    const Transaction before = m_transactions.at(*index);
    // The record stays in the list with its flag set, so restoreTransaction can find it again and
    // a push can still send the deletion.
    const Transaction after = before.copyWith(stamp(), {.deleted = true});
    m_transactions.replace(*index, after);
    m_views.update(before, after);
    commit();
}

void FinanceStore::restoreTransaction(const Transaction &transaction)
{
    const auto index = m_transactions.indexOf(transaction.id());
    if (!index)
        return;
    const Transaction before = m_transactions.at(*index);
    // Only the identifier of the argument is used; the other fields come from the record in the
    // store, and the new stamp makes the restoring count as the latest edit.
    const Transaction after = before.copyWith(stamp(), {.deleted = false});
    m_transactions.replace(*index, after);
    m_views.update(before, after);
    commit();
}

Wallet FinanceStore::addWallet(const QString &name, const QString &currency, std::optional<qint64> color)
{
    const QList<Wallet> live = wallets();
    // wallets() is sorted, so its last entry has the highest sort order: after live wallets at 0
    // and 4 the new one gets 5 and goes to the end. The default colour follows the number of live
    // wallets, so a ninth wallet starts again at 0.
    const Wallet wallet(newUuid(), name.trimmed(), currency, color.value_or(live.size() % 8),
        live.isEmpty() ? 0 : live.last().sortOrder() + 1, stamp(), false);
    m_wallets.append(wallet);
    // A new wallet becomes the active one at once, so the listeners that commit notifies already
    // see it as such.
    m_activeWalletId = wallet.id();
    commit();
    return wallet;
}

// Changes name and colour only. The currency has its own method, because there the wallet's
// amounts have to be converted with it.
void FinanceStore::updateWallet(const QString &id, const QString &name, qint64 color)
{
    const auto index = m_wallets.indexOf(id);
    if (!index)
        return;
    m_wallets.replace(*index, m_wallets.at(*index).copyWith(stamp(), {.name = name.trimmed(), .color = color}));
    commit();
}

bool FinanceStore::deleteWallet(const QString &id)
{
    const auto liveCount
        = std::count_if(m_wallets.cbegin(), m_wallets.cend(), [](const Wallet &wallet) { return !wallet.deleted(); });
    // Refused before the identifier is even looked at, so a deletion always leaves at least one
    // live wallet.
    if (liveCount <= 1)
        return false;
    const Instant now = stamp();
    const auto index = m_wallets.indexOf(id);
    if (!index)
        return false;
    m_wallets.replace(*index, m_wallets.at(*index).copyWith(now, {.deleted = true}));
    // The wallet's own stamp is handed on, so that its records are deleted at the same time as the
    // wallet.
    deleteRecordsOf({id}, [now] { return now; });
    // With no choice left, activeWallet falls back to the first live wallet, and commit removes
    // the stored key.
    if (m_activeWalletId == id)
        m_activeWalletId.reset();
    commit();
    return true;
}

void FinanceStore::setActiveWallet(const QString &id)
{
    // Nothing is notified or stored for an unknown or deleted wallet.
    if (!indexOfLiveWallet(m_wallets, id))
        return;
    m_activeWalletId = id;
    commit(false);
}

bool FinanceStore::changeWalletCurrency(const QString &walletId, const QString &currency, double rate)
{
    const auto walletIndex = indexOfLiveWallet(m_wallets, walletId);
    if (!walletIndex)
        return false;
    if (!std::isfinite(rate) || !(rate > 0))
        return false;
    const Wallet wallet = m_wallets.at(*walletIndex);
    // Counts as success whatever valid rate was given: no amount is converted, no stamp is taken
    // and nothing is committed.
    if (wallet.currency() == currency)
        return true;
    const CurrencyInfo *from = Currencies::find(wallet.currency());
    const CurrencyInfo *to = Currencies::find(currency);
    // Both codes must be in the table because the conversion needs their factors; a wallet with a
    // code outside it cannot be converted.
    if (!from || !to)
        return false;

    // Everything is converted before anything changes: one value past the
    // money cap refuses the whole change.
    const auto convert = [&](qint64 amount) { return convertAmount(amount, *from, *to, rate); };
    // The index and converted amount of each of the wallet's records; false
    // when one does not convert.
    const auto convertEach = [&](const auto &records, auto amountOf, std::vector<std::pair<qsizetype, qint64>> &out) {
        qsizetype i = 0;
        for (const auto &record : records) {
            // Deleted records are converted too, so a transaction restored later has the wallet's
            // new currency. For the same reason a deleted record past the cap also refuses the
            // change.
            if (record.walletId() == walletId) {
                const std::optional<qint64> amount = convert(amountOf(record));
                if (!amount)
                    return false;
                out.emplace_back(i, *amount);
            }
            ++i;
        }
        return true;
    };
    std::vector<std::pair<qsizetype, qint64>> amounts;
    std::vector<std::pair<qsizetype, qint64>> limits;
    if (!convertEach(std::as_const(m_transactions), std::mem_fn(&Transaction::amountMinor), amounts)
        || !convertEach(std::as_const(m_budgets), std::mem_fn(&Budget::monthlyLimitMinor), limits))
        return false;
    struct GoalAmounts {
        qsizetype index;
        qint64 target;
        qint64 saved;
    };
    std::vector<GoalAmounts> goalAmounts;
    qsizetype goalIndex = 0;
    for (const Goal &goal : std::as_const(m_goals)) {
        if (goal.walletId() == walletId) {
            const std::optional<qint64> target = convert(goal.targetMinor());
            // convertAmount gives at least 1, so a goal with nothing saved bypasses it; otherwise
            // it would show money that was never put in.
            const std::optional<qint64> saved
                = goal.savedMinor() == 0 ? std::optional<qint64>(0) : convert(goal.savedMinor());
            if (!target || !saved)
                return false;
            goalAmounts.push_back({goalIndex, *target, *saved});
        }
        ++goalIndex;
    }

    // Nothing can be refused from here on. The indexes collected above still fit because replace
    // keeps each record at its place, and all changed records share this stamp.
    const Instant now = stamp();
    m_wallets.replace(*walletIndex, wallet.copyWith(now, {.currency = currency}));
    for (const auto &[index, amount] : amounts) {
        m_transactions.replace(
            index, m_transactions.at(index).copyWith(now, {.amountMinor = amount, .currency = currency}));
    }
    for (const auto &[index, limit] : limits) {
        m_budgets.replace(
            index, m_budgets.at(index).copyWith({.currency = currency, .monthlyLimitMinor = limit, .updatedAt = now}));
    }
    for (const GoalAmounts &goal : goalAmounts) {
        m_goals.replace(goal.index,
            m_goals.at(goal.index)
                .copyWith(
                    {.targetMinor = goal.target, .savedMinor = goal.saved, .currency = currency, .updatedAt = now}));
    }
    // Discards the views as a whole instead of updating them for each transaction. It has to come
    // before commit, whose listeners would otherwise read the old amounts.
    m_views.reset();
    commit();
    return true;
}

void FinanceStore::setThemeMode(ThemeMode mode)
{
    m_themeMode = mode;
    commit(false);
}

} // namespace tallyn
