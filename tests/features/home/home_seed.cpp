/*
 * Registers a QML type that fills the store of an `AppContext` with fixed data for the home page's
 * tests. A test calls `fill` first, since it creates and activates the wallet; `addSubscription`
 * then writes into the active wallet, and `hideSubscriptions` works on what detection finds in the
 * store at that moment. The type is registered when the application object is created, ahead of
 * the QML that imports it.
 */
#include "base/instant.h"
#include "context/app_context.h"
#include "features/subscriptions/subscription_detection.h"

#include <QDateTime>
#include <QtQml>

namespace {

using namespace tallyn;

// `HomeSeed` for the home page's view tests: the wallet "Personal" (INR,
// active) and, with `transactions`, spending, income, a refund and an
// investment from January to the rig's Friday 7 March 2025, one payment in
// USD this month, a total budget of ₹40,000 with food ₹5,000 and groceries
// ₹3,000, and four goals (one reached). The wallet's name can be changed
// before `fill`.
class HomeSeed : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString walletName MEMBER m_walletName)

public:
    // moc records the parameter type as it is written here, so it carries its namespace for the
    // type to be found by name when QML calls the method.
    Q_INVOKABLE void fill(tallyn::AppContext *context, bool transactions)
    {
        FinanceStore &store = *context->store();
        const Wallet wallet = store.addWallet(m_walletName, QStringLiteral("INR"));
        store.setActiveWallet(wallet.id());
        // Without transactions the wallet stays bare: the budgets and goals below are left out
        // too.
        if (!transactions)
            return;
        // One row of the table below. Amounts are in minor units, 45000 being ₹450.00, and the
        // currency comes last so that rows in INR can omit it.
        struct Entry {
            int month;
            int day;
            TransactionType type;
            qint64 amount;
            const char *category;
            const char *payee;
            const char *currency = "INR";
        };
        // With the budgets below, March food comes to 45000 + 380000 = 425000 of 500000, and
        // groceries to 270000 of 300000, so both stay under their limits.
        const Entry entries[] = {
            {1, 5, TransactionType::income, 8500000, "salary", "Acme Payroll"},
            {1, 12, TransactionType::expense, 1250000, "housing", "Landlord"},
            {1, 20, TransactionType::expense, 640000, "groceries", "FreshMart"},
            {2, 5, TransactionType::income, 8500000, "salary", "Acme Payroll"},
            {2, 12, TransactionType::expense, 1250000, "housing", "Landlord"},
            {2, 18, TransactionType::expense, 910000, "shopping", "Gadget Hub"},
            {3, 1, TransactionType::income, 8500000, "salary", "Acme Payroll"},
            {3, 2, TransactionType::expense, 270000, "groceries", "FreshMart"},
            {3, 3, TransactionType::expense, 45000, "food", "Cafe Uno"},
            {3, 4, TransactionType::expense, 1000000, "investments", "Index Fund"},
            {3, 5, TransactionType::refund, 20000, "shopping", "Gadget Hub"},
            {3, 6, TransactionType::expense, 380000, "food", "Spice Route"},
            {3, 6, TransactionType::expense, 2499, "entertainment", "Stream Box", "USD"},
            {3, 7, TransactionType::expense, 12000, "transport", "Metro Card"},
        };
        int n = 0;
        for (const Entry &e : entries) {
            // The ids follow the row order, from "home01" to "home14", and the USD payment is
            // "home13". A row inserted in the middle shifts the ids after it, which matters to
            // callers of `deleteTransaction`.
            store.addTransaction(
                Transaction(QStringLiteral("home%1").arg(++n, 2, 10, QLatin1Char('0')), wallet.id(), e.type, e.amount,
                    QString::fromLatin1(e.currency), QString::fromLatin1(e.category), QString::fromLatin1(e.payee),
                    Instant::fromDateTime(QDateTime(QDate(2025, e.month, e.day), QTime(9, 30)))));
        }
        store.setBudget(Budget(wallet.id(), QStringLiteral("total"), 4000000, QStringLiteral("INR")));
        store.setBudget(Budget(wallet.id(), QStringLiteral("food"), 500000, QStringLiteral("INR")));
        store.setBudget(Budget(wallet.id(), QStringLiteral("groceries"), 300000, QStringLiteral("INR")));
        const std::tuple<const char *, qint64, qint64> goals[] = {{"Emergency fund", 10000000, 4200000},
            {"New bike", 6000000, 6000000}, {"Trip to Goa", 3000000, 900000}, {"Laptop", 9000000, 1000000}};
        for (const auto &[name, target, saved] : goals) {
            // The id takes the first four characters of the name, as in "goal-Lapt". "New bike"
            // gives "goal-New " with a space at the end. A further goal needs a different
            // beginning, or it would share an id.
            store.saveGoal(Goal(QStringLiteral("goal-%1").arg(QString::fromLatin1(name).left(4)), wallet.id(),
                QString::fromLatin1(name), target, saved, QStringLiteral("INR"), std::nullopt, 0, std::nullopt, false));
        }
    }

    Q_INVOKABLE void deleteTransaction(tallyn::AppContext *context, const QString &id)
    {
        context->store()->deleteTransaction(id);
    }

    // A monthly payment to "Stream Plus" on the 20th of December, January
    // and February: one subscription, due on 20 March.
    Q_INVOKABLE void addSubscription(tallyn::AppContext *context)
    {
        FinanceStore &store = *context->store();
        const QDate days[] = {QDate(2024, 12, 20), QDate(2025, 1, 20), QDate(2025, 2, 20)};
        int n = 0;
        for (const QDate &day : days) {
            // The ids "stream1" to "stream3" do not meet those of `fill`. Amount, payee and day of
            // the month are the same in all three, which makes them a regular monthly series.
            store.addTransaction(Transaction(QStringLiteral("stream%1").arg(++n), store.activeWalletId(),
                TransactionType::expense, 64900, QStringLiteral("INR"), QStringLiteral("subscriptions"),
                QStringLiteral("Stream Plus"), Instant::fromDateTime(QDateTime(day, QTime(8, 0)))));
        }
    }

    // Hides every subscription the store shows now in the run's list.
    Q_INVOKABLE void hideSubscriptions(tallyn::AppContext *context)
    {
        // Detection uses the context's clock, not the system's. The keys go into the list of
        // dismissed subscriptions, and the transactions themselves stay in the store.
        for (const DetectedSubscription &found : detectSubscriptions(context->store()->transactions(), context->now()))
            context->dismissedSubscriptions()->dismiss(found.key);
    }

private:
    // The name used when QML sets none. `fill` reads it once, so a later change does not rename a
    // wallet already added.
    QString m_walletName = QStringLiteral("Personal");
};

void registerHomeSeed()
{
    qmlRegisterType<HomeSeed>("TallynTest", 1, 0, "HomeSeed");
}

} // namespace

// Runs the registration from the `QCoreApplication` constructor, so no test has to call it.
Q_COREAPP_STARTUP_FUNCTION(registerHomeSeed)

#include "home_seed.moc"
