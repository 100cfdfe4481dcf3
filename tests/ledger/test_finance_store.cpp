/*
 * Drives FinanceStore from stored preferences through edits, pulls and pushes to what it writes
 * back. A typical test seeds a StoreFixture, calls load() and then writes; the seeding comes first
 * because loading is what reads the lists. The fixture's clock steers the update stamps, and its
 * preferences log, commit count and hook count show what a write caused. The randomized tests run
 * seeded writes over a synthetic ledger and compare what the store keeps up to date with a fresh
 * load, a plain model or a full walk. Two tests go through LinuxPreferences and a temporary file
 * to cover a restart.
 */
#include "base/json/json_reader.h"
#include "features/transactions/transaction_form_rules.h"
#include "ledger/finance_store.h"
#include "ledger/stored_ledger.h"
#include "ledger/stored_theme_mode.h"
#include "platform/linux/linux_preferences.h"
#include "support/store_fixture.h"
#include "support/synthetic_ledger.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <thread>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Reads updatedAt() without checking that there is one, so it takes only records that carry an
// update time, such as those the store has just stamped. The stamps come in the order of the list,
// which is by time of the transaction and not by stamp.
QList<qint64> stampsOf(const QList<Transaction> &transactions)
{
    QList<qint64> stamps;
    for (const Transaction &transaction : transactions)
        stamps.append(transaction.updatedAt()->msecs());
    return stamps;
}

// A read in a fixed order: newest first, then by id and update time (the
// store promises no order among equal times).
QList<Transaction> canonical(QList<Transaction> records)
{
    // The update time is the last key because an id may be stored twice with the same time of
    // occurrence; without it such twins could come out in either order and two equal ledgers would
    // compare as different.
    std::sort(records.begin(), records.end(), [](const Transaction &a, const Transaction &b) {
        if (a.occurredAt() != b.occurredAt())
            return a.occurredAt() > b.occurredAt();
        if (a.id() != b.id())
            return a.id() < b.id();
        return a.updatedAt() < b.updatedAt();
    });
    return records;
}

bool newestFirst(const QList<Transaction> &records)
{
    // Equal times pass, since is_sorted() fails only where a later element belongs strictly before
    // an earlier one. Ties are left to canonical().
    return std::is_sorted(records.begin(), records.end(),
        [](const Transaction &a, const Transaction &b) { return a.occurredAt() > b.occurredAt(); });
}

// Takes any list whose records have an id(), so one helper serves transactions, wallets and goals.
QStringList idsOf(const auto &records)
{
    QStringList ids;
    for (const auto &record : records)
        ids.append(record.id());
    return ids;
}

} // namespace

// Each test builds its own fixture, or its own preferences and clock, so nothing carries over from
// one to the next. A slot ending in _data supplies the rows for the test named without that
// ending.
class TestFinanceStore : public QObject {
    Q_OBJECT

private slots:
    void stampsIncreaseStrictlyWithinARun()
    {
        StoreFixture f;
        FinanceStore &store = f.load();
        // Stamps are compared in milliseconds while the clock counts microseconds, hence the
        // division.
        const qint64 now = f.clock.nowMicros() / 1000;
        store.addTransaction(transaction("a"));
        store.addTransaction(transaction("b"));
        // With a and b this makes 1000 adds at one standing clock time, so the stamps run from now
        // to now + 999. The id c is used again on purpose: an add appends and does not replace.
        for (int i = 0; i < 998; ++i)
            store.addTransaction(transaction("c"));
        // The clock going back does not make stamps go back.
        f.clock.advanceMsecs(-60000);
        // The clock is now a minute behind, so d takes the last stamp plus one, now + 1000. For e
        // the clock stands at -60000 + 120000 = 60000 ms past the start, which is ahead of the
        // last stamp, so the clock's own time is used again.
        store.addTransaction(transaction("d"));
        f.clock.advanceMsecs(120000);
        store.addTransaction(transaction("e"));

        // The list comes back ordered by time of occurrence, so the stamps are sorted before they
        // are looked up by position. Position 1000 is then d and the last one is e.
        QList<qint64> stamps = stampsOf(store.allTransactions());
        std::sort(stamps.begin(), stamps.end());
        QCOMPARE(stamps.size(), 1002);
        QCOMPARE(stamps.first(), now);
        QCOMPARE(stamps[1], now + 1);
        QCOMPARE(stamps[1000], now + 1000);
        QCOMPARE(stamps.last(), now + 60000);
        // In a sorted list equal stamps would be neighbors, so finding no equal pair proves that
        // all are distinct.
        QVERIFY(std::adjacent_find(stamps.begin(), stamps.end()) == stamps.end());
    }

    // A system clock behind the stored times must not stamp new edits below
    // them: the edits would not count as pending, and a push would drop a
    // tombstone that it never sent.
    void theClockContinuesAfterStoredTimes()
    {
        StoreFixture f("2025-03-15T12:00:00Z");
        // The clock says 2025, the wallet was updated at the start of 2030 and the last push is
        // from June 2030. A new stamp has to pass the latest of these, the push, and not only the
        // times in the lists.
        f.store({wallet("w1", "Cash", "INR", 0, at("2030-01-01T00:00:00.5Z"))}, {transaction("t1")});
        f.preferences.setText(QStringLiteral("tallyn.lastPushAt"), QStringLiteral("2030-06-01T00:00:00.000Z"));
        FinanceStore &store = f.load();
        // The wallet's time is far ahead of the clock but before the last push, so it is not
        // pending.
        QVERIFY(!store.hasPendingChanges());

        store.deleteTransaction(QStringLiteral("t1"));
        QVERIFY(store.hasPendingChanges());
        const SyncPush push = store.buildPush();
        QCOMPARE(push.body()[u"transactions"].toArray().size(), size_t(1));
        QVERIFY(push.stamp > at("2030-06-01T00:00:00Z"));
        // Marking the push as done drops the tombstone that was sent. knownTransactionIds() counts
        // tombstones too, so its being empty shows that the record is really gone and not just
        // hidden.
        store.markPushed(push.stamp);
        QVERIFY(!store.hasPendingChanges());
        QVERIFY(store.knownTransactionIds().isEmpty());
    }

    void anUnreadableListIsKeptAside_data()
    {
        QTest::addColumn<PreferenceValue>("stored");
        // The bad rows are derived from a list that decodes, so each differs from it in one
        // respect and fails for that reason alone.
        const QString good = QString::fromUtf8(ledgerlists::encode(QList<Transaction> {transaction("t1")}));
        QString unknownType = good;
        unknownType.replace(QStringLiteral("\"expense\""), QStringLiteral("\"transfer\""));
        QTest::newRow("unknown type") << PreferenceValue(unknownType);
        // Dropping the last character takes the closing bracket away.
        QTest::newRow("malformed JSON") << PreferenceValue(good.chopped(1));
        QTest::newRow("not an array") << PreferenceValue(QStringLiteral("{\"id\":\"t1\"}"));
        // The encoded list is an array already; wrapped in another one, its single element is an
        // array where an object is expected.
        QTest::newRow("element not an object") << PreferenceValue(QStringLiteral("[") + good + QStringLiteral("]"));
        QTest::newRow("another kind of value") << PreferenceValue(qint64(7));
    }
    void anUnreadableListIsKeptAside()
    {
        QFETCH(PreferenceValue, stored);
        StoreFixture f;
        f.store({wallet("w1")}, {}, {budget("w1", "total", 5000)}, {goal("g1")});
        f.preferences.setText(QStringLiteral("tallyn.syncCursor"), QStringLiteral("cursor-9"));
        // The stored value is a variant, and each kind has its own setter. Only text and integers
        // are handled, the kinds the rows use; a row of another kind would set nothing here and
        // needs a branch of its own.
        std::visit(
            [&](const auto &value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, QString>)
                    f.preferences.setText(QStringLiteral("tallyn.transactions.v2"), value);
                else if constexpr (std::is_same_v<T, qint64>)
                    f.preferences.setInteger(QStringLiteral("tallyn.transactions.v2"), value);
            },
            stored);
        const QString asideKey = QStringLiteral("tallyn.transactions.v2.unreadable");
        // The expected warning is announced before the load that prints it. The test also fails if
        // the warning does not come.
        QTest::ignoreMessage(QtWarningMsg,
            "Ledger: the stored list tallyn.transactions.v2 could not be read; it is kept under "
            "tallyn.transactions.v2.unreadable");

        FinanceStore &store = f.load();
        QVERIFY(store.unreadableListsKeptAside());
        QVERIFY(store.allTransactions().isEmpty());
        // Damage to one list does not spread: wallets, budgets and goals were stored intact and
        // load as usual.
        QCOMPARE(idsOf(store.wallets()), QStringList {QStringLiteral("w1")});
        QVERIFY(store.totalBudgetIn(QDate(2025, 3, 1)));
        QCOMPARE(idsOf(store.goals()), QStringList {QStringLiteral("g1")});
        // The stored cursor-9 is not taken over once a list was lost. A pull that went on from it
        // would bring later changes only, and not the records that could not be read.
        QCOMPARE(store.syncCursor(), std::nullopt);
        QCOMPARE(f.preferences.value(asideKey), stored);

        // A commit replaces the list; what was kept aside stays.
        store.addTransaction(transaction("t2"));
        // The add has written a new transactions list over the damaged one, so the copy under the
        // other key is now the only one left.
        QCOMPARE(f.preferences.value(asideKey), stored);
    }

    // A later run that meets the same value keeps it once; a value of an
    // earlier run, of whatever kind, is never replaced.
    void whatWasKeptAsideStays()
    {
        const QString listKey = QStringLiteral("tallyn.transactions.v2");
        const QString asideKey = QStringLiteral("tallyn.transactions.v2.unreadable");
        StoreFixture f;
        f.store({wallet("w1")});
        f.preferences.setText(listKey, QStringLiteral("[oops"));
        f.preferences.setText(asideKey, QStringLiteral("[oops"));
        // The second key is taken by a different value. The damaged text is already under the
        // first key, so no further copy may appear, which the check for .3 confirms.
        f.preferences.setText(asideKey + QStringLiteral(".2"), QStringLiteral("[other"));
        QTest::ignoreMessage(QtWarningMsg,
            "Ledger: the stored list tallyn.transactions.v2 could not be read; the same value is kept aside already");
        f.load();
        QCOMPARE(f.preferences.text(asideKey), QStringLiteral("[oops"));
        QVERIFY(!f.preferences.contains(asideKey + QStringLiteral(".3")));

        StoreFixture other;
        other.store({wallet("w1")});
        other.preferences.setText(listKey, QStringLiteral("[oops"));
        // Both the first key and .2 are taken here, by an integer and a string list. Neither
        // equals the damaged text, so the search goes on to the first free key, .3, and both older
        // values keep their kind and content.
        other.preferences.setInteger(asideKey, 5);
        other.preferences.setStringList(asideKey + QStringLiteral(".2"), {QStringLiteral("[older")});
        QTest::ignoreMessage(QtWarningMsg,
            "Ledger: the stored list tallyn.transactions.v2 could not be read; it is kept under "
            "tallyn.transactions.v2.unreadable.3");
        other.load();
        QCOMPARE(other.preferences.value(asideKey), PreferenceValue(qint64(5)));
        QCOMPARE(other.preferences.value(asideKey + QStringLiteral(".2")),
            PreferenceValue(QStringList {QStringLiteral("[older")}));
        QCOMPARE(other.preferences.text(asideKey + QStringLiteral(".3")), QStringLiteral("[oops"));
    }

    // Damage often leaves bytes that are no UTF-8; they are kept as they were,
    // through the file and the next start.
    void anUnreadableListIsKeptByteForByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        // The bytes c3 a9 are a proper UTF-8 letter, while ff, fe and 80 in this place are not
        // UTF-8 at all. The closing brackets are left off, so the list fails to parse as well. A
        // trip through QString would turn the bad bytes into replacement characters.
        const QByteArray damaged("[{\"id\":\"t1\",\"merchant\":\"Caf\xc3\xa9 \xff\xfe\x80\"");
        {
            // This object lives only within the braces, so that the next one on the same path
            // starts from the file and not from values still held in memory.
            LinuxPreferences preferences(path);
            preferences.setTextLater(QStringLiteral("tallyn.transactions.v2"), [damaged] { return damaged; });
        }
        FixedClock clock(at("2025-03-15T12:00:00Z").micros());
        {
            LinuxPreferences preferences(path);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Ledger: the stored list")));
            // The store works on preferences and clock by reference. It is declared after both and
            // so destroyed before them.
            const std::unique_ptr<FinanceStore> store = FinanceStore::load(preferences, clock);
            QVERIFY(store->unreadableListsKeptAside());
            // Any commit writes all lists, so adding a wallet is enough to replace the damaged
            // transactions with an empty array, as the last check expects.
            store->addWallet(QStringLiteral("Cash"), QStringLiteral("INR"));
        }
        const LinuxPreferences reloaded(path);
        // Compared as bytes, because a QString could not show whether the invalid ones survived.
        QCOMPARE(reloaded.textAsUtf8(QStringLiteral("tallyn.transactions.v2.unreadable")), damaged);
        QCOMPARE(reloaded.textAsUtf8(QStringLiteral("tallyn.transactions.v2")), QByteArray("[]"));
    }

    void aFailingSaveIsOfferedUntilASaveSucceeds()
    {
        StoreFixture f;
        FinanceStore &store = f.load();
        // The spy is attached before the first failure, so each change of state is counted: one
        // when saving starts to fail and one when it works again.
        QSignalSpy changes(&store, &FinanceStore::saveFailureChanged);
        QCOMPARE(store.saveFailure(), QString());
        const QString reason = QStringLiteral("cannot write /home/u/preferences.tmp: No space left on device");
        f.preferences.failSaves(reason);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(store.saveFailure(), reason);
        // Reading it by name as well checks that saveFailure is exposed as a property; for an
        // unknown name property() gives an invalid value, which turns into an empty string.
        QCOMPARE(store.property("saveFailure").toString(), reason);
        // With no reason given, saves succeed again. The failure text goes back to empty and the
        // signal is sent a second time.
        f.preferences.failSaves(std::nullopt);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(store.saveFailure(), QString());
    }

    void aReadableLedgerLoadsAsStoredWithoutWriting()
    {
        StoreFixture f;
        // One wallet and one transaction are tombstones, so the reads below can tell what hides
        // deleted records from what counts them.
        f.store({wallet("w1"), wallet("w2", "Card", "USD", 1, std::nullopt, true)},
            {transaction("t1"), transaction("t2", "w1", 5, "2025-03-02T00:00:00Z", std::nullopt, true)},
            {budget("w1", "food", 100)}, {goal("g1")});
        f.preferences.setText(QStringLiteral("tallyn.themeMode"), QStringLiteral("dark"));
        f.preferences.setText(QStringLiteral("tallyn.lastPushAt"), QStringLiteral("2025-02-01T10:00:00.000Z"));
        f.preferences.setText(QStringLiteral("tallyn.activeWallet"), QStringLiteral("w1"));
        f.preferences.setText(QStringLiteral("tallyn.syncCursor"), QStringLiteral("c1"));
        // Seeding is logged like any other write. Clearing the log here leaves in it only what the
        // load does, which must be nothing.
        f.preferences.clearLog();

        const std::unique_ptr<FinanceStore> store = FinanceStore::load(f.preferences, f.clock);
        QVERIFY(f.preferences.log().isEmpty());
        QVERIFY(!store->unreadableListsKeptAside());
        QCOMPARE(store->themeMode(), ThemeMode::dark);
        QCOMPARE(storedThemeMode(f.preferences), ThemeMode::dark);
        QCOMPARE(store->lastPushAt(), at("2025-02-01T10:00:00Z"));
        QCOMPARE(store->activeWalletId(), QStringLiteral("w1"));
        QCOMPARE(store->syncCursor(), QStringLiteral("c1"));
        // Known ids include the tombstone t2, whereas wallets() below leaves out the deleted w2.
        QCOMPARE(store->knownTransactionIds(), QSet<QString>({QStringLiteral("t1"), QStringLiteral("t2")}));
        QCOMPARE(idsOf(store->wallets()), QStringList {QStringLiteral("w1")});
    }

    // Start-up takes the stored lists on the UI thread and decodes them on
    // another: the store made of them is the one a load makes, a list that
    // could not be decoded is kept aside as a load keeps it, and the lists
    // are those stored when they were taken.
    void listsDecodedOnAnotherThreadLoadAsStored()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {transaction("t1"), transaction("t2")}, {budget("w1", "food", 100)}, {goal("g1")});
        // Replaces the good goals list stored one line earlier with a cut-off one, so decoding has
        // one failure among lists that are fine.
        f.preferences.setText(QStringLiteral("tallyn.goals.v1"), QStringLiteral("[{\"id\":"));
        // The lists are taken at this point. The transactions written next, with t3, come too late
        // and must not show up in the store, which is still expected to hold t1 and t2.
        StoredLedger stored(f.preferences);
        f.preferences.setText(QStringLiteral("tallyn.transactions.v2"),
            QString::fromUtf8(ledgerlists::encode(QList<Transaction> {transaction("t3")})));

        QVERIFY(!stored.isDecoded());
        // The thread is joined at once, so the decoding has ended before this thread touches the
        // lists again.
        std::thread([&stored] { stored.decode(); }).join();
        QVERIFY(stored.isDecoded());
        // Announced only after the decoding is done, so the warning has to come from load(). That
        // is also where the damaged list is put aside, on the calling thread.
        QTest::ignoreMessage(QtWarningMsg,
            "Ledger: the stored list tallyn.goals.v1 could not be read; it is kept under tallyn.goals.v1.unreadable");
        const std::unique_ptr<FinanceStore> store = FinanceStore::load(f.preferences, f.clock, std::move(stored));
        QStringList ids = idsOf(store->allTransactions());
        ids.sort();
        QCOMPARE(ids, (QStringList {QStringLiteral("t1"), QStringLiteral("t2")}));
        QCOMPARE(store->budgetCountFor(QStringLiteral("w1")), 1);
        QVERIFY(store->goals().isEmpty());
        QVERIFY(store->unreadableListsKeptAside());
        QCOMPARE(f.preferences.textAsUtf8(QStringLiteral("tallyn.goals.v1.unreadable")), QByteArray("[{\"id\":"));
    }

    void unknownStoredSettingsFallBack()
    {
        StoreFixture f;
        // Theme names are matched exactly: "Dark" is not "dark" and gives the system mode. A push
        // time that does not parse gives the default Instant.
        f.preferences.setText(QStringLiteral("tallyn.themeMode"), QStringLiteral("Dark"));
        f.preferences.setText(QStringLiteral("tallyn.lastPushAt"), QStringLiteral("yesterday"));
        FinanceStore &store = f.load();
        QCOMPARE(store.themeMode(), ThemeMode::system);
        QCOMPARE(storedThemeMode(f.preferences), ThemeMode::system);
        QCOMPARE(store.lastPushAt(), Instant());
        // The flag is about lists. A setting that cannot be understood just falls back and does
        // not raise it.
        QVERIFY(!store.unreadableListsKeptAside());
    }

    void aCommitNotifiesThenWritesEightEntriesThenCallsTheHook()
    {
        StoreFixture f;
        f.store({wallet("w1")});
        FinanceStore &store = f.load();
        QStringList seenWhenNotified;
        // Starts at a value that no count can have. An empty log would also be seen if the signal
        // never came, so it is the later comparison with 0 that proves the slot ran, and ran
        // before the hook.
        int hookCallsWhenNotified = -1;
        connect(&store, &FinanceStore::changed, this, [&] {
            seenWhenNotified = f.preferences.log();
            hookCallsWhenNotified = f.hookCalls;
        });
        store.addTransaction(transaction("t1"));
        // An empty log at the time of the signal means that listeners are told before anything is
        // written. A slot that reads the preferences would still find the old state.
        QVERIFY(seenWhenNotified.isEmpty());
        QCOMPARE(hookCallsWhenNotified, 0);
        QCOMPARE(f.hookCalls, 1);
        // The order of the writes is part of what is checked. The active wallet and the cursor are
        // removed and not set, since no wallet was chosen and no cursor is held; that w1 is active
        // by default is not stored as a choice.
        QCOMPARE(f.preferences.log(),
            QStringList({"set tallyn.wallets.v2", "set tallyn.transactions.v2", "set tallyn.budgets.v2",
                "set tallyn.goals.v1", "set tallyn.themeMode", "set tallyn.lastPushAt", "remove tallyn.activeWallet",
                "remove tallyn.syncCursor"}));
        const JsonArray stored
            = json::parseArray(f.preferences.text(QStringLiteral("tallyn.transactions.v2")).toUtf8());
        QCOMPARE(stored.size(), size_t(1));
        // Decoding the written object gives back the very record the store holds, its new stamp
        // included.
        QCOMPARE(Transaction::fromJson(stored[0].toObject()), store.allTransactions().first());
        QCOMPARE(f.preferences.text(QStringLiteral("tallyn.lastPushAt")), QStringLiteral("2025-02-01T00:00:00.000Z"));
        // A setting that was never stored is written out with its default on the first commit.
        QCOMPARE(f.preferences.text(QStringLiteral("tallyn.themeMode")), QStringLiteral("system"));
    }

    void noWalletMeansNoActiveWallet()
    {
        StoreFixture f;
        f.store({wallet("w1", "Old", "USD", 0, at("2025-01-01T00:00:00Z"), true)}, {transaction("t1")});
        FinanceStore &store = f.load();
        QVERIFY(!store.hasWallet());
        QCOMPARE(store.activeWallet(), std::nullopt);
        QCOMPARE(store.activeWalletId(), QString());
        // The currency falls back to INR; the USD of the deleted wallet is not used.
        QCOMPARE(store.baseCurrency(), QStringLiteral("INR"));
        // The transaction itself is not deleted, but transactions() reads the active wallet, and
        // there is none.
        QVERIFY(store.transactions().isEmpty());
    }

    void walletsSortByOrderThenNameByCodeUnits()
    {
        StoreFixture f;
        // Three wallets share order 1, so their names decide. By code units a capital Z (0x5A)
        // comes before a small a (0x61), which puts Zeta ahead of alpha and beta. The negative
        // order puts w5 first of all.
        f.store({wallet("w1", "beta", "INR", 1), wallet("w2", "alpha", "INR", 1), wallet("w3", "Zeta", "INR", 1),
            wallet("w4", "last", "INR", 2), wallet("w5", "first", "INR", -1)});
        FinanceStore &store = f.load();
        QCOMPARE(idsOf(store.wallets()), QStringList({"w5", "w3", "w2", "w1", "w4"}));
        // No stored choice: the first of the sorted wallets is active.
        QCOMPARE(store.activeWalletId(), QStringLiteral("w5"));
    }

    void transactionReadsHideTombstonesNewestFirst()
    {
        StoreFixture f;
        // The tombstone has the latest time of all four, so it would lead the lists if the reads
        // did not hide it.
        f.store({wallet("w1"), wallet("w2", "Card", "INR", 1)},
            {transaction("old", "w1", 1, "2025-01-01T00:00:00Z"), transaction("new", "w1", 1, "2025-03-01T00:00:00Z"),
                transaction("gone", "w1", 1, "2025-04-01T00:00:00Z", at("2025-01-01T00:00:00Z"), true),
                transaction("other", "w2", 1, "2025-02-01T00:00:00Z")});
        f.preferences.setText(QStringLiteral("tallyn.activeWallet"), QStringLiteral("w1"));
        FinanceStore &store = f.load();
        QCOMPARE(idsOf(store.transactions()), QStringList({"new", "old"}));
        QCOMPARE(idsOf(store.allTransactions()), QStringList({"new", "other", "old"}));
        QCOMPARE(idsOf(store.transactionsOf(QStringLiteral("w2"))), QStringList {"other"});
        // The count for w1 leaves out the tombstone, while the known ids in the next check include
        // it: 2 live in w1, but 4 ids in all.
        QCOMPARE(store.transactionCountFor(QStringLiteral("w1")), 2);
        QCOMPARE(store.knownTransactionIds().size(), 4);
    }

    // One pass counts every wallet's live transactions, in whatever order
    // the ledger holds them; wallets without any have no entry.
    void transactionCountsOfAllWallets()
    {
        StoreFixture f;
        f.store({wallet("w1"), wallet("w2", "Card", "USD", 1), wallet("w3", "Empty", "EUR", 2)},
            {transaction("a", "w1"), transaction("b", "w2"), transaction("c", "w1"), transaction("d", "w2"),
                transaction("e", "w1"),
                transaction("gone", "w2", 1, "2025-03-01T09:30:00Z", at("2025-01-01T00:00:00Z"), true),
                transaction("stray", "w9")});
        FinanceStore &store = f.load();
        const QHash<QString, qsizetype> counts = store.transactionCounts();
        QCOMPARE(counts.value("w1"), 3);
        QCOMPARE(counts.value("w2"), 2);
        QVERIFY(!counts.contains("w3"));
        // Counting goes by the wallet id in the record alone, so a transaction of a wallet that
        // does not exist still gets an entry.
        QCOMPARE(counts.value("w9"), 1);
        // w3 has no entry, and value() then gives 0, the same answer as transactionCountFor().
        for (const QString &id : {QStringLiteral("w1"), QStringLiteral("w2"), QStringLiteral("w3")})
            QCOMPARE(counts.value(id), store.transactionCountFor(id));
        store.deleteTransaction(QStringLiteral("a"));
        QCOMPARE(store.transactionCounts().value("w1"), 2);
    }

    // The counts kept up to date by each write equal those counted afresh,
    // over a synthetic ledger and a few hundred writes of every kind.
    void keptCountsEqualFreshCounts()
    {
        StoreFixture f;
        storeSyntheticLedger(f.preferences, makeSyntheticLedger(3000, at("2025-06-15T12:00:00Z")));
        FinanceStore &store = f.load();
        QVERIFY(!store.transactionCounts().isEmpty());
        const QList<Wallet> wallets = store.wallets();
        // A fixed seed makes each run do the same writes, so the step named in a failure can be
        // reached again.
        QRandomGenerator random(5);
        for (int step = 0; step < 300; ++step) {
            // Read anew at each step, so the pick is a live record as the store holds it now.
            // bounded() needs a list that is not empty.
            const QList<Transaction> all = store.allTransactions();
            const Transaction picked = all[random.bounded(all.size())];
            switch (random.bounded(4)) {
            case 0:
                store.deleteTransaction(picked.id());
                break;
            case 1:
                // The picked record is live, so this restore must not count it a second time. The
                // deletion and the restore after it have to cancel out.
                store.restoreTransaction(picked);
                store.deleteTransaction(picked.id());
                store.restoreTransaction(picked);
                break;
            case 2:
                // Gives the record a random wallet, possibly its own. One count has to go down and
                // another up by one, or neither may change.
                store.updateTransaction(Transaction(picked.id(), wallets[random.bounded(wallets.size())].id(),
                    picked.type(), picked.amountMinor(), picked.currency(), picked.categoryId(), picked.merchant(),
                    picked.occurredAt()));
                break;
            default:
                store.addTransaction(Transaction(QStringLiteral("new-%1").arg(step),
                    wallets[random.bounded(wallets.size())].id(), TransactionType::expense, 100, QStringLiteral("INR"),
                    QStringLiteral("food"), QStringLiteral("Cafe"), picked.occurredAt()));
                break;
            }
            // Every write is committed to the same preferences, so a store loaded from them counts
            // from scratch what the kept counts should be.
            const std::unique_ptr<FinanceStore> fresh = FinanceStore::load(f.preferences, f.clock);
            if (store.transactionCounts() != fresh->transactionCounts())
                QFAIL(qPrintable(QStringLiteral("after step %1").arg(step)));
            for (const Wallet &wallet : wallets)
                QCOMPARE(store.transactionCountFor(wallet.id()), fresh->transactionCountFor(wallet.id()));
        }
        // The list of wallets was taken before the loop and still holds, since no step adds or
        // removes a wallet. Deleting one takes a whole set of records out of the counts at once.
        QVERIFY(store.deleteWallet(wallets.first().id()));
        QCOMPARE(store.transactionCounts(), FinanceStore::load(f.preferences, f.clock)->transactionCounts());
    }

    // The writes that name a record by id find the record that a walk from
    // the front finds, over a synthetic ledger and random writes of every
    // kind: ids stored twice, tombstones dropped by a push (which moves the
    // records behind them) and records a pull appends.
    void liveTransactionFindsTheLiveRecordInAnyWallet()
    {
        StoreFixture fixture;
        // The first wallet is the active one, so finding t2 in w2 shows that the lookup is not
        // limited to the active wallet.
        fixture.store({wallet("w1"), wallet("w2", "Travel", "USD", 1)},
            {transaction("t1"), transaction("t2", "w2"),
                transaction("gone", "w1", 1000, "2025-03-01T09:30:00Z", at("2025-01-01T00:00:00Z"), true)});
        FinanceStore &store = fixture.load();
        QCOMPARE(store.liveTransaction(QStringLiteral("t2"))->walletId(), QStringLiteral("w2"));
        // A tombstone and an id that was never stored give the same answer: no record.
        QVERIFY(!store.liveTransaction(QStringLiteral("gone")));
        QVERIFY(!store.liveTransaction(QStringLiteral("unknown")));
        store.deleteTransaction(QStringLiteral("t1"));
        QVERIFY(!store.liveTransaction(QStringLiteral("t1")));
        store.restoreTransaction(transaction("t1"));
        QCOMPARE(store.liveTransaction(QStringLiteral("t1"))->id(), QStringLiteral("t1"));
    }

    void byIdWritesFindWhatAWalkFinds()
    {
        StoreFixture f;
        storeSyntheticLedger(f.preferences, makeSyntheticLedger(2000, at("2025-03-15T12:00:00Z")));
        FinanceStore &store = f.load();
        // Decodes what was last committed. This gives the records in the order of storage with
        // their tombstones, which the store's own reads do not show and on which the meaning of
        // the first record with an id depends.
        const auto stored = [&] {
            return ledgerlists::decode<Transaction>(*f.preferences.textAsUtf8(QStringLiteral("tallyn.transactions.v2")))
                .toList();
        };
        // Gives a position in the list, or the list's size if the id is not there. Picks come from
        // the model itself, so they are always found.
        const auto firstWithId = [](const QList<Transaction> &list, const QString &id) {
            return std::find_if(list.cbegin(), list.cend(), [&](const Transaction &t) { return t.id() == id; })
                - list.cbegin();
        };
        // Leaves out the update times on purpose: the model stamps its records with later(), the
        // store with its own clock, and the two never agree.
        const auto plain = [](const QList<Transaction> &list) {
            QStringList out;
            for (const Transaction &t : list)
                out.append(t.id() + u'/' + QString::number(t.amountMinor()) + u'/' + (t.deleted() ? u'x' : u'-'));
            return out;
        };
        QList<Transaction> model = stored();
        QRandomGenerator random(11);
        // Later than any stamp the store takes meanwhile: pulled records replace.
        const auto later
            = [](int step) { return Instant::fromMsecs(at("2030-01-01T00:00:00Z").msecs() + step * 1000); };
        for (int step = 0; step < 150; ++step) {
            const Transaction picked = model[random.bounded(model.size())];
            // The pick may be the second of two records with one id. The store is expected to act
            // on the first, so the model does so too.
            const qsizetype first = firstWithId(model, picked.id());
            // The amount differs at each step, so a write that lands on the wrong twin shows up in
            // the comparison.
            const qint64 amount = 100000 + step;
            switch (random.bounded(6)) {
            case 0:
                store.updateTransaction(picked.copyWith(later(step), {.amountMinor = amount}));
                model[first] = picked.copyWith(later(step), {.amountMinor = amount});
                break;
            case 1:
                store.deleteTransaction(picked.id());
                model[first] = model[first].copyWith(later(step), {.deleted = true});
                break;
            case 2:
                store.restoreTransaction(picked);
                // Starts from the record in the model and not from the pick: a restore only clears
                // the deleted flag and takes no other field from its argument.
                model[first] = model[first].copyWith(later(step), {.deleted = false});
                break;
            case 3: {
                // The same id again: the first keeps being the one found.
                const Transaction twice = picked.copyWith(later(step), {.amountMinor = amount, .deleted = false});
                store.addTransactions({twice});
                model.append(twice);
                break;
            }
            case 4: {
                // later() moves on by a second at each step, while a store whose clock lags behind
                // moves its stamps on by a millisecond per write. The pulled record is therefore
                // the newer one and replaces the stored one.
                const Transaction pulled = picked.copyWith(later(step), {.amountMinor = amount});
                // No record has this id yet, so the pull must append it at the end.
                const Transaction unknown(QStringLiteral("pulled-%1").arg(step), picked.walletId(), picked.type(),
                    amount, picked.currency(), picked.categoryId(), picked.merchant(), picked.occurredAt(), {},
                    std::nullopt, later(step));
                store.applyPull({}, {pulled, unknown}, {}, {}, std::nullopt);
                model[first] = pulled;
                model.append(unknown);
                break;
            }
            default:
                store.markPushed(store.buildPush().stamp);
                // A push that is marked as done drops the tombstones, and the records behind them
                // move forward. Any position remembered from before is then wrong, which the next
                // steps would reveal.
                model.removeIf([](const Transaction &t) { return t.deleted() && t.updatedAt(); });
                break;
            }
            if (plain(stored()) != plain(model))
                QFAIL(qPrintable(QStringLiteral("after step %1").arg(step)));
        }
    }

    // The merchant memory and the payees' lists that the store keeps up to
    // date are what a memory learned afresh from allTransactions() teaches,
    // after random writes of every kind over a synthetic ledger: payees
    // renamed to another text of the same key, times moved onto another
    // record's (so ties decide the name and the first learned category),
    // moves between wallets, pulls, pushes, and bursts of writes read only
    // at their end. A memory handed out never changes.
    void theKeptMerchantMemoryTeachesWhatAFreshOneTeaches()
    {
        StoreFixture f;
        storeSyntheticLedger(f.preferences, makeSyntheticLedger(2000, at("2025-03-15T12:00:00Z")));
        FinanceStore &store = f.load();
        const QList<Wallet> wallets = store.wallets();
        // These are the payees the memory is asked about. Texts from before the writes stay in the
        // list, so a payee that has lost all its records is asked about as well.
        QStringList payees;
        for (const Transaction &t : store.allTransactions())
            payees.append(t.merchant());
        // Some of the steps below add this payee, which the synthetic ledger need not contain.
        payees.append(QStringLiteral("Cafe 7"));
        payees.removeDuplicates();
        // Flattens all the memory teaches into a list of strings, two per payee: category, name
        // and count of uses, or a dash where there is no suggestion. Two memories are held to be
        // equal when these lists are.
        const auto taught = [&](const MerchantMemory &memory) {
            QStringList out;
            for (const QString &payee : std::as_const(payees)) {
                for (const TransactionType type : {TransactionType::expense, TransactionType::income}) {
                    const std::optional<MerchantSuggestion> s = memory.suggest(payee, type);
                    out.append(s ? s->categoryId + u'/' + s->name + u'/' + QString::number(s->seen) : QString(u'-'));
                }
            }
            return out;
        };
        // Builds the payees' lists the slow way. Records with an empty key are left out, and
        // within a payee the order is that of allTransactions(), so the comparison covers the
        // order too.
        const auto grouped = [](const QList<Transaction> &all) {
            QHash<QString, QList<Transaction>> byPayee;
            for (const Transaction &t : all) {
                if (!t.merchantKey().isEmpty())
                    byPayee[t.merchantKey()].append(t);
            }
            return byPayee;
        };
        const auto keptMatches = [&](int step) {
            const QList<Transaction> all = store.allTransactions();
            // Asking the store for its memory makes it catch up with the writes since the last
            // read. How often this is called therefore decides how many changes are taken in
            // together.
            if (taught(store.merchantMemory()) != taught(MerchantMemory::from(all))) {
                qWarning("the memory differs after step %d", step);
                return false;
            }
            if (store.transactionsByPayee() != grouped(all)) {
                qWarning("the payees' lists differ after step %d", step);
                return false;
            }
            return true;
        };
        QVERIFY(keptMatches(-1));
        // Kept until the end of the test, together with what it taught at this moment, to show
        // that later writes do not reach into it.
        const MerchantMemory handedOut = store.merchantMemory();
        const QStringList handedOutTaught = taught(handedOut);

        const QStringList categories {"food", "groceries", "shopping", "salary", "travel"};
        QRandomGenerator random(7);
        for (int step = 0; step < 300; ++step) {
            const QList<Transaction> all = store.allTransactions();
            const Transaction picked = all[random.bounded(all.size())];
            const Transaction other = all[random.bounded(all.size())];
            const QString category = categories[random.bounded(categories.size())];
            switch (random.bounded(6)) {
            case 0:
                store.deleteTransaction(picked.id());
                break;
            // A live record is taken out and put back between two reads, so what is taught about
            // its payee should end up unchanged.
            case 1:
                store.deleteTransaction(picked.id());
                store.restoreTransaction(picked);
                break;
            case 2:
                // Onto another record's time, with its payee written otherwise.
                store.updateTransaction(picked.copyWith(Instant(),
                    {.type = other.type(),
                        .categoryId = category,
                        .merchant = other.merchant().toUpper() + " 42",
                        .occurredAt = other.occurredAt()}));
                break;
            case 3:
                // Builds the record anew to give it another wallet. The memory covers all wallets,
                // so only the new category may make a difference to it.
                store.updateTransaction(
                    Transaction(picked.id(), wallets[random.bounded(wallets.size())].id(), picked.type(),
                        picked.amountMinor(), picked.currency(), category, picked.merchant(), picked.occurredAt()));
                break;
            case 4:
                // Odd steps use the payee of the pick and even ones Cafe 7. The time is either
                // that of the pick, which makes a tie, or one fixed moment shared by many of the
                // added records.
                store.addTransaction(Transaction(QStringLiteral("new-%1").arg(step), picked.walletId(), picked.type(),
                    100, picked.currency(), category, step % 2 ? picked.merchant() : QStringLiteral("Cafe 7"),
                    random.bounded(2) ? picked.occurredAt() : at("2025-03-15T12:00:00Z")));
                break;
            default:
                // The step number chooses between a push, a pull and a burst of 40 edits.
                if (step % 3 == 0) {
                    store.markPushed(store.buildPush().stamp);
                } else if (step % 3 == 1) {
                    // The clock goes on by a second first, so the pulled record carries a time
                    // beyond the clock time of the writes before it.
                    f.clock.advanceMsecs(1000);
                    store.applyPull({},
                        {picked.copyWith(Instant::fromMicros(f.clock.nowMicros()), {.categoryId = category})}, {}, {},
                        std::nullopt);
                } else {
                    // More writes than the store notes one by one.
                    for (int i = 0; i < 40; ++i) {
                        // Drawn from the list read at the start of the step, so one record may be
                        // edited more than once within a burst.
                        const Transaction some = all[random.bounded(all.size())];
                        store.updateTransaction(some.copyWith(Instant(), {.categoryId = category}));
                    }
                }
                break;
            }
            // Some changes are read together.
            if (random.bounded(3) != 0 && !keptMatches(step))
                QFAIL(qPrintable(QStringLiteral("after step %1").arg(step)));
        }
        // About one step in three skips the check in the loop, the last one perhaps among them.
        // This call covers whatever is still unread.
        QVERIFY(keptMatches(300));
        QCOMPARE(taught(handedOut), handedOutTaught);
    }

    // The frequent payees that the store keeps are what the form's walk
    // over the active wallet's transactions finds, on both sides, after
    // random writes of every kind over a synthetic ledger ending now: payees
    // written in another case and with spaces around, types changed, times
    // moved onto another record's (ties decide the order and the latest use),
    // moves between wallets, adds, pulls, pushes, bursts of writes read only
    // at their end, a switch of the active wallet, and the clock moving on
    // or set back.
    void theKeptFrequentPayeesAreWhatAWalkFinds()
    {
        StoreFixture f;
        storeSyntheticLedger(f.preferences, makeSyntheticLedger(2000, at("2025-03-15T12:00:00Z")));
        FinanceStore &store = f.load();
        const QList<Wallet> wallets = store.wallets();
        const auto keptMatches = [&](int step) {
            // Taken anew at each check, because steps move the clock and the time from which uses
            // count moves with it. Both sides must get the same moment.
            const Instant now = Instant::fromMicros(f.clock.nowMicros());
            const QList<Transaction> live = store.transactions();
            for (const TransactionType type : {TransactionType::expense, TransactionType::income}) {
                // The reference walks the live transactions of the active wallet, while the store
                // answers from what it keeps. Both lists hold whole transactions, so the order and
                // the record that stands for each payee have to agree as well.
                const QList<Transaction> fresh = transaction_form::frequentPayees(live, type, now);
                const QList<Transaction> kept = store.frequentPayees(type == TransactionType::income,
                    transaction_form::frequentSince(now), transaction_form::maxFrequentPayees);
                if (kept != fresh) {
                    qWarning("after step %d: kept %s, walked %s", step, qPrintable(idsOf(kept).join(u' ')),
                        qPrintable(idsOf(fresh).join(u' ')));
                    return false;
                }
            }
            return true;
        };
        QVERIFY(keptMatches(-1));
        // Two empty lists would also match, so this makes sure that there is something to compare
        // on the expense side.
        QVERIFY(!store.frequentPayees(false, transaction_form::frequentSince(at("2025-03-15T12:00:00Z")), 6).isEmpty());

        // Refund is a third type beside the two that are asked for, so a change of type can also
        // take a record to one that the loop over the sides does not name.
        const QList<TransactionType> types {TransactionType::expense, TransactionType::income, TransactionType::refund};
        QRandomGenerator random(5);
        for (int step = 0; step < 400; ++step) {
            const QList<Transaction> live = store.transactions();
            // Picks come from the active wallet only, so after a switch the writes follow to the
            // new one. The wallet must have a live record left for bounded() to have a range.
            const Transaction picked = live[random.bounded(live.size())];
            const Transaction other = live[random.bounded(live.size())];
            switch (random.bounded(8)) {
            case 0:
                store.deleteTransaction(picked.id());
                break;
            case 1:
                store.deleteTransaction(picked.id());
                store.restoreTransaction(picked);
                break;
            case 2:
                // Onto another record's time and payee, written otherwise.
                store.updateTransaction(picked.copyWith(Instant(),
                    {.type = types[random.bounded(types.size())],
                        .merchant = u' ' + other.merchant().toUpper() + u' ',
                        .occurredAt = other.occurredAt()}));
                break;
            case 3:
                // Only the type may change here. The store has to notice it although payee, time
                // and wallet stay the same.
                store.updateTransaction(picked.copyWith(Instant(), {.type = types[random.bounded(types.size())]}));
                break;
            case 4:
                // Picks come from the active wallet, so a move to another one takes the record out
                // of what frequentPayees() looks at.
                store.updateTransaction(Transaction(picked.id(), wallets[random.bounded(wallets.size())].id(),
                    picked.type(), picked.amountMinor(), picked.currency(), picked.categoryId(), picked.merchant(),
                    picked.occurredAt()));
                break;
            case 5:
                store.addTransaction(
                    Transaction(QStringLiteral("new-%1").arg(step), picked.walletId(), picked.type(), 100,
                        picked.currency(), picked.categoryId(), step % 2 ? picked.merchant() : QStringLiteral("Cafe 7"),
                        random.bounded(2) ? picked.occurredAt() : Instant::fromMicros(f.clock.nowMicros())));
                break;
            case 6:
                // Every fourth step number switches the wallet, the next sets the clock back and
                // the other two set it forward, each by less than three days. No record changes in
                // any of them, yet the answer may: uses can leave the period that counts, or enter
                // it again.
                if (step % 4 == 0)
                    store.setActiveWallet(wallets[random.bounded(wallets.size())].id());
                else if (step % 4 == 1)
                    f.clock.advanceMsecs(-qint64(random.bounded(3 * 24 * 3600)) * 1000);
                else
                    f.clock.advanceMsecs(qint64(random.bounded(3 * 24 * 3600)) * 1000);
                break;
            default:
                if (step % 3 == 0) {
                    store.markPushed(store.buildPush().stamp);
                } else if (step % 3 == 1) {
                    f.clock.advanceMsecs(1000);
                    // The pulled record takes another record's time of occurrence, so a pull too
                    // can produce ties or move a use out of the period.
                    store.applyPull({},
                        {picked.copyWith(Instant::fromMicros(f.clock.nowMicros()), {.occurredAt = other.occurredAt()})},
                        {}, {}, std::nullopt);
                } else {
                    // More writes than the store notes one by one.
                    for (int i = 0; i < 40; ++i) {
                        const Transaction some = live[random.bounded(live.size())];
                        // All the edits in the burst name the same payee, so its uses jump while
                        // those of many others fall, all before the next read.
                        store.updateTransaction(some.copyWith(Instant(), {.merchant = other.merchant()}));
                    }
                }
                break;
            }
            // Some changes are read together.
            if (random.bounded(3) != 0 && !keptMatches(step))
                QFAIL(qPrintable(QStringLiteral("after step %1").arg(step)));
        }
        QVERIFY(keptMatches(400));
    }

    void addTransactionsTakesOneStampAndCommitsOnce()
    {
        StoreFixture f;
        FinanceStore &store = f.load();
        // The id a comes twice in one call and both records are kept. In contrast to separate
        // adds, one call gives all its records the same stamp.
        store.addTransactions({transaction("a"), transaction("b"), transaction("a")});
        QCOMPARE(f.commitsSinceLastAsked(), 1);
        const QList<Transaction> all = store.allTransactions();
        QCOMPARE(all.size(), 3);
        for (const Transaction &t : all)
            QCOMPARE(t.updatedAt(), Instant::fromMicros(f.clock.nowMicros()));
        // An empty list is no special case: it still commits and calls the hook, which is why the
        // count of hook calls reaches 2.
        store.addTransactions({});
        QCOMPARE(f.commitsSinceLastAsked(), 1);
        QCOMPARE(f.hookCalls, 2);
    }

    void updateDeleteAndRestoreFindTheStoredRecord()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {transaction("t1", "w1", 100)});
        FinanceStore &store = f.load();

        // An update, a deletion or a restore of an id that is not stored does nothing at all: no
        // record is added, nothing is committed and the hook is not called.
        store.updateTransaction(transaction("unknown"));
        store.deleteTransaction(QStringLiteral("unknown"));
        store.restoreTransaction(transaction("unknown"));
        QCOMPARE(f.commitsSinceLastAsked(), 0);
        QCOMPARE(f.hookCalls, 0);

        // The update takes the given record whole, its deleted flag too.
        store.updateTransaction(transaction("t1", "w1", 250, "2025-03-01T09:30:00Z", std::nullopt, true));
        QVERIFY(store.allTransactions().isEmpty());
        // The record is only hidden. Its id stays known as long as the tombstone is stored.
        QCOMPARE(store.knownTransactionIds(), QSet<QString> {QStringLiteral("t1")});

        // Restoring brings back the stored record, not the given one.
        store.restoreTransaction(transaction("t1", "w1", 999));
        QCOMPARE(store.allTransactions().first().amountMinor(), 250);

        store.deleteTransaction(QStringLiteral("t1"));
        // The push removes the tombstone for good, so the restore after it finds nothing. It does
        // not add the record it was given either.
        store.markPushed(store.buildPush().stamp);
        store.restoreTransaction(transaction("t1"));
        QVERIFY(store.allTransactions().isEmpty());
        QVERIFY(store.knownTransactionIds().isEmpty());
    }

    void addWalletTakesTheNextOrderAndBecomesActive()
    {
        StoreFixture f;
        // The highest order among the live wallets is 5, so the new one gets 6. The deleted w3
        // with order 9 is not counted, or it would be 10.
        f.store({wallet("w1", "A", "INR", 0), wallet("w2", "B", "INR", 5),
            wallet("w3", "C", "INR", 9, at("2025-01-01T00:00:00Z"), true)});
        f.preferences.setText(QStringLiteral("tallyn.activeWallet"), QStringLiteral("w1"));
        FinanceStore &store = f.load();
        // Spaces and the line break around the name are trimmed, as they are again by
        // updateWallet() below.
        const Wallet added = store.addWallet(QStringLiteral("  Travel \n"), QStringLiteral("EUR"));
        QCOMPARE(added.name(), QStringLiteral("Travel"));
        QCOMPARE(added.sortOrder(), 6);
        QCOMPARE(added.color(), 2);
        QCOMPARE(added.updatedAt(), Instant::fromMicros(f.clock.nowMicros()));
        QCOMPARE(store.activeWalletId(), added.id());
        QCOMPARE(f.hookCalls, 1);
        // A color passed in is taken as it is; the call before gave none and left the choice to
        // the store.
        QCOMPARE(store.addWallet(QStringLiteral("Cash"), QStringLiteral("INR"), 11).color(), 11);

        store.updateWallet(added.id(), QStringLiteral(" Trips "), 4);
        // Orders 0, 5 and 6 put the added wallet third. The update changes its name and color,
        // while currency and order stay.
        const Wallet updated = store.wallets()[2];
        QCOMPARE(updated.id(), added.id());
        QCOMPARE(updated.name(), QStringLiteral("Trips"));
        QCOMPARE(updated.color(), 4);
        QCOMPARE(updated.currency(), QStringLiteral("EUR"));
        QCOMPARE(updated.sortOrder(), 6);
    }

    void deleteWalletTakesItsRecordsAlong()
    {
        StoreFixture f;
        // t3 is a tombstone already, with a stamp from before the last push. It serves to show
        // that deleting its wallet does not stamp it again.
        f.store({wallet("w1"), wallet("w2", "Card", "INR", 1)},
            {transaction("t1", "w1"), transaction("t2", "w2"),
                transaction("t3", "w1", 1, "2025-03-01T00:00:00Z", at("2025-01-02T00:00:00Z"), true)},
            {budget("w1", "total", 100), budget("w2", "total", 100)}, {goal("g1", "w1"), goal("g2", "w2")});
        f.preferences.setText(QStringLiteral("tallyn.activeWallet"), QStringLiteral("w1"));
        FinanceStore &store = f.load();

        QVERIFY(!store.deleteWallet(QStringLiteral("unknown")));
        QVERIFY(store.deleteWallet(QStringLiteral("w1")));
        QCOMPARE(store.activeWalletId(), QStringLiteral("w2"));
        QCOMPARE(store.allTransactions().size(), 1);
        QCOMPARE(idsOf(store.goals()), QStringList {"g2"});
        // The wallet, its live transaction, budget and goal became tombstones
        // with one stamp; the older tombstone kept its own and is not pending.
        const SyncPush push = store.buildPush();
        // The wallet's own stamp is the reference for the other kinds: one deletion gives all the
        // records it touches the same time.
        const JsonValue stamp = push.body()[u"wallets"].toArray().at(0).toObject()[u"updatedAt"];
        for (const char16_t *kind : {u"wallets", u"transactions", u"budgets", u"goals"}) {
            const JsonArray pushed = push.body()[kind].toArray();
            // For transactions this means t1 alone. Had t3 been stamped anew there would be two,
            // and had w2 been touched there would be more of the other kinds as well.
            QCOMPARE(pushed.size(), size_t(1));
            QCOMPARE(pushed[0].toObject()[u"deleted"], JsonValue(true));
            QCOMPARE(pushed[0].toObject()[u"updatedAt"], stamp);
        }

        // w2 is the only live wallet now, and the last one cannot be deleted.
        QVERIFY(!store.deleteWallet(QStringLiteral("w2")));
        QVERIFY(store.hasWallet());
    }

    void setActiveWalletOnlyTakesALiveWallet()
    {
        StoreFixture f;
        f.store({wallet("w1"), wallet("w2", "Card", "INR", 1), wallet("w3", "Old", "INR", 2, std::nullopt, true)});
        FinanceStore &store = f.load();
        store.setActiveWallet(QStringLiteral("w3"));
        store.setActiveWallet(QStringLiteral("nope"));
        // Asking for a deleted or an unknown wallet changes nothing and is not committed.
        QCOMPARE(f.commitsSinceLastAsked(), 0);
        store.setActiveWallet(QStringLiteral("w2"));
        QCOMPARE(f.commitsSinceLastAsked(), 1);
        QCOMPARE(store.activeWalletId(), QStringLiteral("w2"));
        QCOMPARE(f.preferences.text(QStringLiteral("tallyn.activeWallet")), QStringLiteral("w2"));
        // The choice is stored, but it does not call the hook that data changes call.
        QCOMPARE(f.hookCalls, 0);
    }

    void changeWalletCurrencyConvertsEverything()
    {
        StoreFixture f;
        f.store({wallet("w1"), wallet("w2", "Other", "INR", 1)},
            {transaction("t1", "w1", 12345), transaction("t2", "w1", 1),
                transaction("t3", "w1", 200, "2025-03-01T00:00:00Z", at("2025-01-01T00:00:00Z"), true),
                transaction("t4", "w2", 12345)},
            {budget("w1", "food", 100000)}, {goal("g1", "w1", "Bike", 100000, 0), goal("g2", "w1", "Car", 1, 1)});
        FinanceStore &store = f.load();
        // The rate is per major unit, and the yen has no minor unit while the rupee has two
        // decimals. Each amount is thus divided by 100, multiplied by 1.8 and rounded.
        QVERIFY(store.changeWalletCurrency(QStringLiteral("w1"), QStringLiteral("JPY"), 1.8));
        QCOMPARE(f.hookCalls, 1);
        QCOMPARE(store.wallets().first().currency(), QStringLiteral("JPY"));
        QHash<QString, qint64> amounts;
        for (const Transaction &t : store.transactionsOf(QStringLiteral("w1"))) {
            QCOMPARE(t.currency(), QStringLiteral("JPY"));
            amounts.insert(t.id(), t.amountMinor());
        }
        // t1 is 123.45 x 1.8 = 222.21, rounded to 222. t2 is 0.01 x 1.8 = 0.018, which would round
        // to 0; an amount above zero is kept at 1 at least.
        QCOMPARE(amounts, (QHash<QString, qint64> {{"t1", 222}, {"t2", 1}}));
        QCOMPARE(store.transactionsOf(QStringLiteral("w2")).first().amountMinor(), 12345);
        // 100000 is 1000.00 rupees, so the limit becomes 1800; the same sum gives the target of
        // the first goal below.
        QCOMPARE(store.budgetsIn(QDate(2025, 3, 1)).first().monthlyLimitMinor(), 1800);
        const std::optional<Goal> bike = store.goalById(QStringLiteral("g1"));
        QCOMPARE(bike->targetMinor(), 1800);
        // Zero stays zero: the minimum of 1 is only for amounts that were above zero, as the saved
        // amount of g2 shows.
        QCOMPARE(bike->savedMinor(), 0);
        QCOMPARE(store.goalById(QStringLiteral("g2"))->savedMinor(), 1);
        // The tombstone was converted too.
        const JsonArray pushed = store.buildPush().body()[u"transactions"].toArray();
        // All three transactions of w1 are pending, and t4 in the untouched wallet is not.
        QCOMPARE(pushed.size(), size_t(3));
        // The third record is the tombstone t3: 2.00 x 1.8 = 3.6, rounded to 4.
        QCOMPARE(pushed[2].toObject()[u"amountMinor"], JsonValue(qint64(4)));
    }

    void changeWalletCurrencyRefusals_data()
    {
        QTest::addColumn<QString>("walletId");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("result");
        QTest::newRow("rate 0") << "w1"
                                << "EUR" << 0.0 << false;
        QTest::newRow("negative rate") << "w1"
                                       << "EUR" << -1.0 << false;
        QTest::newRow("rate not a number") << "w1"
                                           << "EUR" << std::nan("") << false;
        QTest::newRow("infinite rate") << "w1"
                                       << "EUR" << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("unknown currency") << "w1"
                                          << "CHF" << 1.0 << false;
        QTest::newRow("deleted wallet") << "w2"
                                        << "EUR" << 1.0 << false;
        // A change to the currency the wallet already has counts as done. The rate of 2 is not
        // applied, and the test body checks that nothing was committed.
        QTest::newRow("own currency") << "w1"
                                      << "USD" << 2.0 << true;
        // 1,000,000,000 USD at 1e6 would pass the money cap of 999,999,999,999 major units.
        QTest::newRow("past the money cap") << "w1"
                                            << "EUR" << 1e6 << false;
        // The product is far beyond what a 64-bit integer can hold, and converting such a double
        // to one is undefined in C++. It has to be refused while it is still a double.
        QTest::newRow("past int64") << "w1"
                                    << "EUR" << 1e300 << false;
    }
    void changeWalletCurrencyRefusals()
    {
        QFETCH(QString, walletId);
        QFETCH(QString, currency);
        QFETCH(double, rate);
        QFETCH(bool, result);
        StoreFixture f;
        // The amounts are chosen so that t1 could be converted at 1e6 and only t2 goes past the
        // cap. Finding t1 unchanged then shows that a change is made for all records or for none.
        f.store({wallet("w1", "Cash", "USD"), wallet("w2", "Old", "USD", 1, std::nullopt, true)},
            {transaction("t1", "w1", 5, "2025-03-01T00:00:00Z", at("2025-01-01T00:00:00Z"), false, "USD"),
                transaction(
                    "t2", "w1", 100'000'000'000, "2025-03-01T00:00:00Z", at("2025-01-01T00:00:00Z"), false, "USD")});
        FinanceStore &store = f.load();
        QCOMPARE(store.changeWalletCurrency(walletId, currency, rate), result);
        // Holds for the one accepted row too, since a wallet in its own currency needs no write.
        QCOMPARE(f.commitsSinceLastAsked(), 0);
        QCOMPARE(store.baseCurrency(), QStringLiteral("USD"));
        QCOMPARE(store.transactions().first().amountMinor(), 5);
        QCOMPARE(store.transactions().first().currency(), QStringLiteral("USD"));
    }

    void setThemeModeIsStoredWithoutSync()
    {
        StoreFixture f;
        FinanceStore &store = f.load();
        store.setThemeMode(ThemeMode::light);
        QCOMPARE(store.themeMode(), ThemeMode::light);
        QCOMPARE(f.preferences.text(QStringLiteral("tallyn.themeMode")), QStringLiteral("light"));
        QCOMPARE(f.commitsSinceLastAsked(), 1);
        // The mode is committed like other changes, but the hook is not called for it.
        QCOMPARE(f.hookCalls, 0);
    }

    // The reads are kept up to date change by change; after every kind of
    // write they hold what a store that reads the same preferences afresh
    // gives, and a list handed out before never changes.
    void theReadsFollowEveryWrite()
    {
        StoreFixture f;
        f.store({wallet("w1"), wallet("w2", "Card", "USD", 1)},
            {transaction("t1"), transaction("t2", "w2", 5, "2025-03-02T00:00:00Z"),
                transaction("t3", "w1", 7, "2025-03-01T09:30:00Z"),
                transaction("t4", "w1", 9, "2025-02-01T00:00:00Z")});
        FinanceStore &store = f.load();
        const auto readsMatch = [&](const char *after) {
            // Each check loads a second store from the preferences as they are now, so it tests
            // both the reads kept up to date and that the write reached the preferences.
            const std::unique_ptr<FinanceStore> fresh = FinanceStore::load(f.preferences, f.clock);
            const QList<std::pair<QList<Transaction>, QList<Transaction>>> reads {
                {store.transactions(), fresh->transactions()},
                {store.allTransactions(), fresh->allTransactions()},
                {store.transactionsOf(QStringLiteral("w1")), fresh->transactionsOf(QStringLiteral("w1"))},
                {store.transactionsOf(QStringLiteral("w2")), fresh->transactionsOf(QStringLiteral("w2"))},
            };
            for (const auto &[kept, afresh] : reads) {
                // The order of the kept list is checked before canonical() sorts it, since sorting
                // would hide a wrong order. Ties may differ between the two stores, and
                // canonical() evens them out.
                if (!newestFirst(kept) || canonical(kept) != canonical(afresh)) {
                    qWarning("after %s: %s instead of %s", after, qPrintable(idsOf(kept).join(u',')),
                        qPrintable(idsOf(afresh).join(u',')));
                    return false;
                }
            }
            if (store.transactionCounts() != fresh->transactionCounts()) {
                qWarning("after %s: the counts differ", after);
                return false;
            }
            return true;
        };
        QVERIFY(readsMatch("loading"));
        // Held until the last line of the test, to show that no later write changes a list already
        // handed out.
        const QList<Transaction> before = store.allTransactions();

        store.addTransaction(transaction("t5", "w1", 3, "2025-03-10T00:00:00Z"));
        QVERIFY(readsMatch("an add"));
        store.addTransactions({transaction("t6", "w2", 4, "2025-03-01T09:30:00Z"), transaction("t7", "w1", 4)});
        QVERIFY(readsMatch("adds in one commit"));
        Transaction edited = store.allTransactions().last();
        // The last record is the oldest, t4 from February. Only its amount changes, from 9 to 11,
        // so its place in the lists stays.
        store.updateTransaction(edited.copyWith(*edited.updatedAt(), {.amountMinor = 11}));
        QVERIFY(readsMatch("an edit in place"));
        edited = store.allTransactions().last();
        // The same record gets the latest time of all and has to go from the end of the list to
        // the front.
        store.updateTransaction(edited.copyWith(*edited.updatedAt(), {.occurredAt = at("2025-03-20T00:00:00Z")}));
        QVERIFY(readsMatch("a new time"));
        // t1 leaves w1 for w2, so it has to go from one wallet's list and enter the other's. Its
        // time equals that of t3 and t6, which makes its place a tie.
        store.updateTransaction(Transaction(QStringLiteral("t1"), QStringLiteral("w2"), TransactionType::income, 1,
            QStringLiteral("USD"), QStringLiteral("salary"), QString(), at("2025-03-01T09:30:00Z")));
        QVERIFY(readsMatch("a move to another wallet"));
        store.deleteTransaction(QStringLiteral("t2"));
        QVERIFY(readsMatch("a deletion"));
        store.restoreTransaction(transaction("t2"));
        QVERIFY(readsMatch("a restore"));
        store.setActiveWallet(QStringLiteral("w2"));
        QVERIFY(readsMatch("switching the wallet"));
        // Leaves a tombstone in the ledger, so that the pull and the push that follow meet one.
        store.deleteTransaction(QStringLiteral("t3"));
        f.clock.advanceMsecs(1000);
        // One pull with three effects: t4 moves back to January, t8 is unknown and is added, and
        // t5 arrives as deleted and has to leave the lists.
        store.applyPull({},
            {transaction("t4", "w1", 99, "2025-01-15T00:00:00Z", at("2025-03-15T12:00:05Z")),
                transaction("t8", "w2", 8, "2025-03-05T00:00:00Z"),
                transaction("t5", "w1", 3, "2025-03-10T00:00:00Z", at("2025-03-15T12:00:05Z"), true)},
            {}, {}, QStringLiteral("c1"));
        QVERIFY(readsMatch("a pull"));
        store.markPushed(store.buildPush().stamp);
        QVERIFY(readsMatch("a push"));
        QVERIFY(store.changeWalletCurrency(QStringLiteral("w2"), QStringLiteral("EUR"), 0.9));
        QVERIFY(readsMatch("a new currency"));
        QList<Transaction> many;
        // The records alternate between the two wallets and share only two times, so their places
        // are full of ties. The temporary byte array lives until the call ends, long enough for
        // the pointer passed in.
        for (int i = 0; i < 40; ++i)
            many.append(transaction(QByteArray("m" + QByteArray::number(i)).constData(), i % 2 ? "w1" : "w2", i,
                i % 3 ? "2025-03-03T00:00:00Z" : "2025-03-04T00:00:00Z"));
        store.addTransactions(many);
        QVERIFY(readsMatch("many adds"));
        QVERIFY(store.deleteWallet(QStringLiteral("w2")));
        QVERIFY(readsMatch("deleting a wallet"));
        // After the wipe a fresh load has to agree as well, so the stored data must have been
        // cleared along with the lists in memory.
        store.resetLocal();
        QVERIFY(readsMatch("the wipe"));

        QCOMPARE(idsOf(before), QStringList({"t2", "t1", "t3", "t4"}));
    }

    // Through the preferences file: what one run commits, the next one loads.
    void theLedgerSurvivesARestartThroughTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        // Both runs use this one clock and it never moves, so anything that gets later does so
        // through the store's own stamps.
        FixedClock clock(at("2025-03-15T12:00:00Z").micros());
        // Declared outside the braces, because the first store and its preferences are gone by the
        // time it is compared.
        QList<Transaction> committed;
        {
            LinuxPreferences preferences(path);
            const std::unique_ptr<FinanceStore> store = FinanceStore::load(preferences, clock);
            // The store makes up the wallet's id, so the records below have to take it from here.
            const Wallet cash = store->addWallet(QStringLiteral("Cash"), QStringLiteral("INR"));
            store->addTransaction(transaction("t1", "unused", 1250));
            // Moves the record to the new wallet and gives it what is hard to store: a letter
            // outside ASCII, quotes, a line break and a time with microseconds. All of it has to
            // come back unchanged.
            store->updateTransaction(Transaction(QStringLiteral("t1"), cash.id(), TransactionType::refund, 1250,
                QStringLiteral("INR"), QStringLiteral("food"), QStringLiteral("Caf\u00e9 \"Nord\"\n"),
                at("2025-03-01T09:30:00.123456Z"), QStringLiteral("note"), at("2025-03-01T09:31:00Z")));
            store->setBudget(budget(cash.id().toLatin1().constData(), "total", 5000, QStringLiteral("2025-03")));
            store->saveGoal(goal("g1", cash.id().toLatin1().constData(), "Bike", 100, 10, QDate(2025, 12, 24)));
            store->setThemeMode(ThemeMode::dark);
            store->markPushed(store->buildPush().stamp);
            // A pull without any records still stores its cursor.
            store->applyPull({}, {}, {}, {}, QStringLiteral("cursor-1"));
            committed = store->allTransactions();
        }
        LinuxPreferences preferences(path);
        const std::unique_ptr<FinanceStore> store = FinanceStore::load(preferences, clock);
        QVERIFY(!store->unreadableListsKeptAside());
        QCOMPARE(store->allTransactions(), committed);
        QCOMPARE(store->wallets().first().name(), QStringLiteral("Cash"));
        // The budget was saved for the month 2025-03 and is found through any day in it, here the
        // 10th.
        QCOMPARE(store->totalBudgetIn(QDate(2025, 3, 10))->monthlyLimitMinor(), 5000);
        QCOMPARE(store->goals().first().targetDate(), QDate(2025, 12, 24));
        QCOMPARE(store->themeMode(), ThemeMode::dark);
        QCOMPARE(store->syncCursor(), QStringLiteral("cursor-1"));
        // The clock stood still at 12:00:00, but each write took a stamp at least a millisecond
        // after the one before, so the time of the push lies past it.
        QVERIFY(store->lastPushAt() > at("2025-03-15T12:00:00Z"));
        // The last push covered all the edits and its time was stored, so the second run finds
        // nothing left to send.
        QVERIFY(!store->hasPendingChanges());
    }
};

QTEST_GUILESS_MAIN(TestFinanceStore)
#include "test_finance_store.moc"
