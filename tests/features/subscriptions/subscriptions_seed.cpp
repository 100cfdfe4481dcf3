#include "context/app_context.h"
#include "subscriptions_ledger.h"

#include <QtQml>

namespace {

using namespace tallyn;

// `SubscriptionsSeed` for the subscriptions views' tests: the wallet
// "Personal" (INR, active), with `charges` the five subscriptions of the
// subscriptions ledger (as of 15 March 2025).
class SubscriptionsSeed : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void fill(tallyn::AppContext *context, bool charges)
    {
        FinanceStore &store = *context->store();
        const Wallet wallet = store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"));
        store.setActiveWallet(wallet.id());
        if (charges)
            store.addTransactions(test::subscriptionsLedger(wallet.id()));
    }
};

void registerSubscriptionsSeed()
{
    qmlRegisterType<SubscriptionsSeed>("TallynTest", 1, 0, "SubscriptionsSeed");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSubscriptionsSeed)

#include "subscriptions_seed.moc"
