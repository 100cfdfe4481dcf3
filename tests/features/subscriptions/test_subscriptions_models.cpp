/*
 * Drives the subscriptions page and card models over a real ledger store and checks their rows,
 * totals and change signals. A fixture loads the store, shares one list of dismissed payees
 * through an AppContext, and completes both models as their views would. Tests then change the
 * ledger, the clock or the dismissed list. The models put their rebuild off to the event loop, so
 * processEvents() has to run between such a change and the checks on rebuilt rows or totals. The
 * last test leaves the fixture out and exercises the row model's update() alone.
 */
#include "context/app_context.h"
#include "features/subscriptions/subscriptions_card_model.h"
#include "features/subscriptions/subscriptions_page_model.h"
#include "subscriptions_ledger.h"
#include "support/memory_preferences.h"
#include "support/synthetic_ledger.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Every row as "name|amount|due|soon|period|change lead|previous|up|per month|subtitle|change line".
QStringList rowsOf(const SubscriptionRowsModel &model)
{
    // Booleans turn into "true" or "false" and unset texts into nothing, so a row always has
    // eleven fields. The blanks in the expected strings therefore also pin which fields a given
    // list leaves unfilled.
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        QStringList fields;
        for (int role :
            {SubscriptionRowsModel::NameRole, SubscriptionRowsModel::AmountTextRole, SubscriptionRowsModel::DueTextRole,
                SubscriptionRowsModel::DueSoonRole, SubscriptionRowsModel::PeriodTextRole,
                SubscriptionRowsModel::ChangeLeadRole, SubscriptionRowsModel::ChangeAmountTextRole,
                SubscriptionRowsModel::PriceUpRole, SubscriptionRowsModel::PerMonthTextRole,
                SubscriptionRowsModel::SubtitleRole, SubscriptionRowsModel::ChangeLineRole})
            fields << model.data(index, role).toString();
        rows << fields.join(u'|');
    }
    return rows;
}

// The ids keep the order of the rows, so comparing two such lists checks sorting as well as
// content.
QStringList idsOf(const SubscriptionRowsModel &model)
{
    QStringList ids;
    for (const SubscriptionRow &each : model.rows())
        ids << each.id;
    return ids;
}

QStringList idsOf(const QList<DetectedSubscription> &subscriptions)
{
    QStringList ids;
    for (const DetectedSubscription &each : subscriptions)
        ids << subscriptionRowId(each);
    return ids;
}

// Builds a row id by hand, such as "USD:music". The key has to be passed in lower case, as it is
// not converted here.
QString idOf(const char *key, const char *currency)
{
    return QString::fromLatin1(currency) + u':' + QString::fromLatin1(key);
}

// Leaves the other fields at their defaults, enough for tests that look at ids and names alone.
SubscriptionRow row(const char *id, const char *name = "")
{
    SubscriptionRow made;
    made.id = QString::fromLatin1(id);
    made.name = QString::fromLatin1(name);
    return made;
}

// A run context over a store of the subscriptions ledger (or of the
// wallets and transactions given), with the page's and the card's models
// following it as their views have them.
struct Screens {
    explicit Screens(const QList<Wallet> &wallets = {wallet("w1", "Cash", "INR")},
        const QList<Transaction> &transactions = subscriptionsLedger())
    {
        // The store has to be filled before load() opens it. The context gets plain pointers to
        // the store and the dismissed list, so both must outlive it.
        f.store(wallets, transactions);
        AppContextParts parts;
        parts.store = &f.load();
        parts.dismissedSubscriptions = &dismissed;
        context = std::make_unique<AppContext>(f.clock, parts);
        page = std::make_unique<SubscriptionsPageModel>(context.get());
        // No QML engine runs here, so componentComplete() is called by hand. The card gets its
        // parent and its time first, so both are in place when it completes.
        page->componentComplete();
        card.setParent(context.get());
        card.setNow(context->now());
        card.componentComplete();
    }

    // The order of these members matters, since they are destroyed from last to first. The card is
    // a plain member with the context as its QObject parent: going first, it detaches itself,
    // whereas a context destroyed earlier would try to delete it. The page also goes before the
    // context, and the context before the dismissed list and the store it points to.
    StoreFixture f;
    DismissedSubscriptions dismissed;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<SubscriptionsPageModel> page;
    SubscriptionsCardModel card;
};

} // namespace

class TestSubscriptionsModels : public QObject {
    Q_OBJECT

private slots:
    void cardShowsTheThreeDueSoonestAndTwoChanges()
    {
        Screens screens;
        const SubscriptionsCardModel &card = screens.card;
        QVERIFY(!card.empty());
        // Per month: Gym 450.00 * 52 / 12 = 1,950.00, Cloud Drive 12,000.00 / 12 = 1,000.00,
        // Stream Box 649.00 and the rupee Music 119.00, together 3,718.00. Twelve times that is
        // 44,616.00. The dollar Music is in neither sum but is one of the 5 recurring.
        QCOMPARE(card.monthlyText(), "\u20B93,718.00 a month");
        QCOMPARE(card.recurringText(), "5 recurring \u00B7 \u20B944,616.00 a year");
        QCOMPARE(
            card.excludedNote(), "1 subscription(s) in other currencies are excluded until conversion is available.");
        // Overdue comes before today, and today before later days. Both Music rows are due in
        // April and fall outside the three.
        QCOMPARE(rowsOf(*screens.card.rows()),
            QStringList({
                "Gym|\u20B9450.00|late|false||||false|||",
                "Cloud Drive|\u20B912,000.00|today|true||||false|||",
                "Stream Box|\u20B9649.00|in 5 d|false||||false|||",
            }));
        // The change list fills just the name, the direction and the full sentence. A price drop
        // leaves the "up" field false.
        QCOMPARE(rowsOf(*screens.card.changes()),
            QStringList({
                "Gym|||false||||false|||Gym went down from \u20B9500.00 to \u20B9450.00",
                "Stream Box|||false||||true|||Stream Box went up from \u20B9499.00 to \u20B9649.00",
            }));
    }

    void pageShowsEveryRow()
    {
        Screens screens;
        const SubscriptionsPageModel &page = *screens.page;
        QVERIFY(!page.empty());
        // The page gives this total as a double in minor units, so 371800.0 is 3,718.00.
        QCOMPARE(page.monthlyMinor(), 371800.0);
        QCOMPARE(page.currency(), "INR");
        QCOMPARE(page.yearlyText(), "\u20B944,616.00");
        QCOMPARE(page.foundText(), "5 found");
        QCOMPARE(
            page.excludedNote(), "1 subscription(s) in other currencies are excluded until conversion is available.");
        // The page fills the period, the old price and the per-month price, which the card leaves
        // blank. The subtitle stays blank here because it belongs to hidden rows, and the change
        // line because it belongs to the card. The same payee in two currencies makes two rows.
        QCOMPARE(rowsOf(*screens.page->rows()),
            QStringList({
                "Gym|\u20B9450.00|was due Mar 14|false|Weekly| \u00B7 down from "
                "|\u20B9500.00|false|\u20B91,950.00/mo||",
                "Cloud Drive|\u20B912,000.00|due today|true|Yearly|||false|\u20B91,000.00/mo||",
                "Stream Box|\u20B9649.00|due in 5 days|false|Monthly| \u00B7 up from |\u20B9499.00|true|||",
                "Music|$9.99|next Apr 1|false|Monthly|||false|||",
                "Music|\u20B9119.00|next Apr 5|false|Monthly|||false|||",
            }));
        QCOMPARE(screens.page->hiddenRows()->rowCount(), 0);
    }

    // Hiding a payee hides it in both currencies, on the page and on the
    // card that shares the list; the rows that stay are kept, not reset.
    void hidingAPayeeHidesItInEveryCurrency()
    {
        Screens screens;
        SubscriptionsPageModel &page = *screens.page;
        // The tester watches the model's signals and fails the test when they break the item model
        // rules. It and the spies are attached before the first change, so they see the whole
        // update.
        QAbstractItemModelTester tester(page.rows());
        QSignalSpy resets(page.rows(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(page.rows(), &QAbstractItemModel::rowsRemoved);
        // hide() takes a row id, but what gets stored is the key without the currency. That is why
        // hiding the dollar row takes the rupee row along.
        page.hide(idOf("music", "USD"));
        QCOMPARE(screens.dismissed.keys(), QStringList {"music"});
        // The key is in the list at once; the rows follow when the queued rebuild runs.
        QCoreApplication::processEvents();
        QCOMPARE(page.rows()->rowCount(), 3);
        QCOMPARE(resets.count(), 0);
        // Two rows went, each with a signal of its own, although they were neighbours.
        QCOMPARE(removed.count(), 2);
        QCOMPARE(page.foundText(), "3 found");
        // The dollar row was the only one outside the base currency, so the note goes away. The
        // total loses the rupee row: 371800 - 11900 = 359900.
        QCOMPARE(page.excludedNote(), "");
        QCOMPARE(page.monthlyMinor(), 359900.0);
        QCOMPARE(rowsOf(*page.hiddenRows()),
            QStringList({
                "Music|||false||||false||$9.99 \u00B7 monthly|",
                "Music|||false||||false||\u20B9119.00 \u00B7 monthly|",
            }));
        // The count is of rows, not payees: one hidden payee gives two. Toggling the list changes
        // this text at once, with no turn of the event loop.
        QCOMPARE(page.hiddenToggleText(), "Show 2 hidden");
        page.toggleHiddenList();
        QCOMPARE(page.hiddenToggleText(), "Hide the 2 hidden");
        QCOMPARE(screens.card.recurringText(), "3 recurring \u00B7 \u20B943,188.00 a year");

        // Takes the key, unlike hide(), and brings back both currencies.
        page.showAgain(QStringLiteral("music"));
        QCoreApplication::processEvents();
        QCOMPARE(page.rows()->rowCount(), 5);
        QCOMPARE(page.hiddenRows()->rowCount(), 0);
        QCOMPARE(screens.card.recurringText(), "5 recurring \u00B7 \u20B944,616.00 a year");
        QCOMPARE(resets.count(), 0);
    }

    // The page finds its subscriptions once and splits them by the hidden
    // keys: the same lists as a detection without the hidden payees and
    // the hidden ones of a detection with all of them, on a synthetic
    // ledger with a payee charged in two currencies.
    void oneDetectionSplitByTheHiddenKeys()
    {
        const SyntheticLedger synthetic = makeSyntheticLedger(3000, at("2025-03-15T12:00:00Z"));
        const QList<Wallet> wallets(synthetic.wallets.begin(), synthetic.wallets.end());
        QList<Transaction> transactions(synthetic.transactions.begin(), synthetic.transactions.end());
        // Adds the known subscriptions to the first synthetic wallet, so the payee with two
        // currencies is certain to be there.
        transactions += subscriptionsLedger(wallets.first().id());
        Screens screens(wallets, transactions);
        SubscriptionsPageModel &page = *screens.page;
        // With at least six rows the loop below takes rows 0 and 3 or more, so the split is tested
        // on several keys and not on "music" alone.
        QVERIFY(page.rows()->rowCount() >= 6);
        QStringList hiddenKeys {QStringLiteral("music")};
        for (int row = 0; row < page.rows()->rowCount(); row += 3)
            hiddenKeys << page.rows()->rows().at(row).key;
        // The keys were gathered before the first dismissal, so the choice does not depend on rows
        // that change along the way. std::as_const keeps the loop from detaching the list.
        for (const QString &key : std::as_const(hiddenKeys))
            screens.dismissed.dismiss(key);
        QCoreApplication::processEvents();

        // The expected lists use the same transactions and the same time as the page; another time
        // could shift due dates and with them the order.
        const QList<Transaction> active = screens.f.ledger->transactions();
        const QDateTime now = screens.context->now();
        // Shown rows come from a detection that skips the hidden keys, hidden rows from a full
        // detection filtered afterwards. The page must match both, order included.
        const QList<DetectedSubscription> shown = detectSubscriptions(active, now, screens.dismissed.keys());
        QList<DetectedSubscription> hidden;
        for (const DetectedSubscription &each : detectSubscriptions(active, now)) {
            if (screens.dismissed.keys().contains(each.key))
                hidden.append(each);
        }
        QCOMPARE(idsOf(*page.rows()), idsOf(shown));
        QCOMPARE(idsOf(*page.hiddenRows()), idsOf(hidden));
        // Guards against a comparison that passes on empty or partial lists: both currencies of
        // the payee must really be among the hidden.
        QVERIFY(idsOf(hidden).contains("USD:music"));
        QVERIFY(idsOf(hidden).contains("INR:music"));
        QCOMPARE(page.totals(), SubscriptionTotals::of(shown, QStringLiteral("INR")));
    }

    // Hiding the last one leaves the page empty with a total of 0, and the
    // card shows nothing.
    void hidingTheLastOne()
    {
        // Takes the two transactions at positions 3 and 4, which give the single Cloud Drive row.
        // Reordering subscriptionsLedger() would change what this test covers.
        Screens screens({wallet("w1", "Cash", "INR")}, subscriptionsLedger().mid(3, 2));
        QCOMPARE(screens.page->rows()->rowCount(), 1);
        screens.page->hide(idOf("cloud drive", "INR"));
        QCoreApplication::processEvents();
        QVERIFY(screens.page->empty());
        QCOMPARE(screens.page->monthlyMinor(), 0.0);
        // Hidden rows do not count as found, though the toggle below still offers the one that was
        // hidden.
        QCOMPARE(screens.page->foundText(), "0 found");
        QVERIFY(screens.card.empty());
        QCOMPARE(screens.card.rows()->rowCount(), 0);
        QCOMPARE(screens.page->hiddenToggleText(), "Show 1 hidden");
    }

    // Each rebuild reads the clock again: a day later the due texts move on.
    void theClockIsReadAtEachRebuild()
    {
        Screens screens;
        // Moving the clock is not followed by a turn of the event loop on its own. The theme
        // change is there just to make the ledger notify, which queues the rebuild.
        screens.f.clock.set(at("2025-03-16T12:00:00Z").micros());
        screens.f.ledger->setThemeMode(ThemeMode::dark);
        QCoreApplication::processEvents();
        // Row 1 is Cloud Drive, due March 15: today at first, a day past on March 16.
        QCOMPARE(screens.page->rows()->data(screens.page->rows()->index(1), SubscriptionRowsModel::DueTextRole),
            "was due Mar 15");
        // The card's now is the home screen's.
        QCOMPARE(screens.card.rows()->data(screens.card.rows()->index(1), SubscriptionRowsModel::DueTextRole), "today");
        // The card keeps the time it was last given, so the rebuild above still said "today".
        // Passing the new time makes it "late".
        screens.card.setNow(screens.context->now());
        QCoreApplication::processEvents();
        QCOMPARE(screens.card.rows()->data(screens.card.rows()->index(1), SubscriptionRowsModel::DueTextRole), "late");
    }

    // A wallet whose code arrived by sync from outside the table shows its
    // totals with the code; nothing throws.
    void baseCurrencyOutsideTheTable()
    {
        QList<Transaction> ledger = subscriptionsLedger();
        Screens screens({wallet("w1", "Swiss", "CHF")}, ledger);
        // The base currency comes from the wallet. None of the five subscriptions is in CHF, so
        // the totals are 0 and all five are excluded, yet the page keeps its five rows.
        QCOMPARE(screens.card.monthlyText(), "CHF 0.00 a month");
        QCOMPARE(screens.card.excludedNote(),
            "5 subscription(s) in other currencies are excluded until conversion is available.");
        QCOMPARE(screens.page->yearlyText(), "CHF 0.00");
        QCOMPARE(screens.page->rows()->rowCount(), 5);
    }

    // Several notifications in one turn of the event loop rebuild once.
    void oneRebuildPerTurn()
    {
        Screens screens;
        // The spies start after the fixture has built both models, so the first build is not
        // counted.
        QSignalSpy pageRebuilds(screens.page.get(), &SubscriptionsPageModel::changed);
        QSignalSpy cardRebuilds(&screens.card, &SubscriptionsCardModel::changed);
        screens.f.ledger->setThemeMode(ThemeMode::dark);
        screens.f.ledger->setThemeMode(ThemeMode::light);
        screens.dismissed.dismiss(QStringLiteral("gym"));
        // By now the page has three reasons to rebuild and the card four, as the new time goes to
        // the card alone. Each still emits changed() once.
        screens.card.setNow(screens.context->now().addSecs(60));
        QCoreApplication::processEvents();
        QCOMPARE(pageRebuilds.count(), 1);
        QCOMPARE(cardRebuilds.count(), 1);
    }

    // Rows are matched by id: kept rows change in place and move, new ones
    // are inserted where they belong.
    void rowsUpdateInPlace_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("moved");
        // Equal ids give no structural signal at all, though the contents of the rows still
        // change.
        QTest::newRow("same") << QStringList {"a", "b", "c"} << QStringList {"a", "b", "c"} << 0 << 0 << 0;
        QTest::newRow("one gone") << QStringList {"a", "b", "c"} << QStringList {"a", "c"} << 0 << 1 << 0;
        QTest::newRow("one new") << QStringList {"a", "c"} << QStringList {"a", "b", "c"} << 1 << 0 << 0;
        // Moving "c" to the front is enough. Shifting "a" and "b" behind it instead would take two
        // moves.
        QTest::newRow("swapped") << QStringList {"a", "b", "c"} << QStringList {"c", "a", "b"} << 0 << 0 << 1;
        // Nothing matches, so "a" is removed and two rows are inserted, with one signal per row
        // and no reset.
        QTest::newRow("all new") << QStringList {"a"} << QStringList {"x", "y"} << 2 << 1 << 0;
        QTest::newRow("emptied") << QStringList {"a", "b"} << QStringList {} << 0 << 2 << 0;
    }

    void rowsUpdateInPlace()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, moved);
        const auto rowsFor = [](const QStringList &ids, const char *name) {
            QList<SubscriptionRow> rows;
            for (const QString &id : ids)
                rows.append(row(id.toLatin1().constData(), name));
            return rows;
        };
        SubscriptionRowsModel model;
        QAbstractItemModelTester tester(&model);
        // The first update only sets the scene. The spies are created after it, so they count the
        // second update alone.
        model.update(rowsFor(before, "old"));
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.update(rowsFor(after, "new"));
        QStringList ids;
        for (const SubscriptionRow &each : model.rows()) {
            ids << each.id;
            // The name is "new" in kept rows too, which shows that a matched row takes over the
            // new contents and is not merely left in place.
            QCOMPARE(each.name, "new");
        }
        QCOMPARE(ids, after);
        QCOMPARE(insertions.count(), inserted);
        QCOMPARE(removals.count(), removed);
        QCOMPARE(moves.count(), moved);
        // A reset would make a view rebuild everything, and the right ids alone would not reveal
        // it.
        QCOMPARE(resets.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSubscriptionsModels)
#include "test_subscriptions_models.moc"
