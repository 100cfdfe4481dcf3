#include "base/instant.h"
#include "context/app_context.h"

#include <QDateTime>
#include <QtQml>

namespace {

using namespace tallyn;

// `WalletSeed` for the wallet views' tests: fills the store of a test run
// context with "Personal" (INR, active, one expense) and "Travel" (USD,
// colour 13), and on request "Zurich" in a code outside the currency table,
// as a pull would bring it. Answers the identifier of "Personal".
class WalletSeed : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QString fill(tallyn::AppContext *context, bool foreign = false)
    {
        FinanceStore &store = *context->store();
        const Wallet personal = store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"), 0);
        store.addWallet(QStringLiteral("Travel"), QStringLiteral("USD"), 13);
        store.setActiveWallet(personal.id());
        store.addTransaction(Transaction(QStringLiteral("seed1"), personal.id(), TransactionType::expense, 25050,
            QStringLiteral("INR"), QStringLiteral("food"), QStringLiteral("Cafe"),
            Instant::fromDateTime(QDateTime(QDate(2025, 3, 6), QTime(9, 30)))));
        if (foreign) {
            store.applyPull({Wallet(QStringLiteral("zurich"), QStringLiteral("Zurich"), QStringLiteral("CHF"), -3, 5,
                                Instant::fromDateTime(QDateTime(QDate(2030, 1, 1), QTime(0, 0))))},
                {}, {}, {}, std::nullopt);
        }
        return personal.id();
    }
};

void registerWalletSeed()
{
    qmlRegisterType<WalletSeed>("TallynTest", 1, 0, "WalletSeed");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerWalletSeed)

#include "wallet_seed.moc"
