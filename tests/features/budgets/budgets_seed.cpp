#include "base/instant.h"
#include "context/app_context.h"

#include <QDateTime>
#include <QtQml>

namespace {

using namespace tallyn;

// `BudgetsSeed` for the budgets page's view tests: fills the store of a test
// run context with the wallet "Personal" (INR, active) and March 2025
// spending around the rig's Friday 7 March: groceries ₹2,700, food ₹450,
// travel ₹1,000 and shopping ₹300; with `budgets`, also every-month limits
// of groceries ₹3,000 and food ₹500, and a March-only travel limit of ₹800.
class BudgetsSeed : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void fill(tallyn::AppContext *context, bool budgets)
    {
        FinanceStore &store = *context->store();
        const Wallet wallet = store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"));
        store.setActiveWallet(wallet.id());
        const std::tuple<int, qint64, const char *> expenses[]
            = {{2, 270000, "groceries"}, {3, 45000, "food"}, {4, 100000, "travel"}, {5, 30000, "shopping"}};
        int n = 0;
        for (const auto &[day, amount, category] : expenses)
            store.addTransaction(Transaction(QStringLiteral("seed%1").arg(++n), wallet.id(), TransactionType::expense,
                amount, QStringLiteral("INR"), QString::fromLatin1(category), QStringLiteral("Shop"),
                Instant::fromDateTime(QDateTime(QDate(2025, 3, day), QTime(9, 30)))));
        if (!budgets)
            return;
        store.setBudget(Budget(wallet.id(), QStringLiteral("groceries"), 300000, QStringLiteral("INR")));
        store.setBudget(Budget(wallet.id(), QStringLiteral("food"), 50000, QStringLiteral("INR")));
        store.setBudget(
            Budget(wallet.id(), QStringLiteral("travel"), 80000, QStringLiteral("INR"), QStringLiteral("2025-03")));
    }
};

void registerBudgetsSeed()
{
    qmlRegisterType<BudgetsSeed>("TallynTest", 1, 0, "BudgetsSeed");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerBudgetsSeed)

#include "budgets_seed.moc"
