#include "ledger/finance_store.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQml>

#include <algorithm>

namespace {

using namespace tallyn;

// `LedgerRig` for the views of the transactions list: puts wallets and
// transactions into a store, and tells what it holds.
class LedgerRig : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A new wallet, made the active one; its identifier.
    Q_INVOKABLE QString addWallet(FinanceStore *store, const QString &name, const QString &currency)
    {
        return store->addWallet(name, currency).id();
    }

    // A transaction of the active wallet from a map of type ("expense",
    // "income", "refund"), amount (minor units), category, payee, note,
    // currency (the wallet's when not given), id and when (local time, as
    // "2025-03-07T09:30"); its identifier.
    Q_INVOKABLE QString add(FinanceStore *store, const QVariantMap &fields)
    {
        static int serial = 0;
        const QString id = fields.value(QStringLiteral("id"), QStringLiteral("tx-%1").arg(++serial)).toString();
        const QDateTime when = QDateTime::fromString(fields.value(QStringLiteral("when")).toString(), Qt::ISODate);
        store->addTransaction(Transaction(id, store->activeWalletId(),
            transactionTypeFromName(fields.value(QStringLiteral("type"), QStringLiteral("expense")).toString())
                .value_or(TransactionType::expense),
            fields.value(QStringLiteral("amount"), 1000).toLongLong(),
            fields.value(QStringLiteral("currency"), store->baseCurrency()).toString(),
            fields.value(QStringLiteral("category"), QStringLiteral("food")).toString(),
            fields.value(QStringLiteral("payee")).toString(), Instant::fromDateTime(when),
            fields.value(QStringLiteral("note")).toString()));
        return id;
    }

    Q_INVOKABLE bool isLive(FinanceStore *store, const QString &id) const
    {
        const QList<Transaction> live = store->allTransactions();
        return std::any_of(live.cbegin(), live.cend(), [&](const Transaction &t) { return t.id() == id; });
    }

    Q_INVOKABLE int liveCount(FinanceStore *store) const { return int(store->allTransactions().size()); }
};

void registerLedgerRig()
{
    qmlRegisterSingletonType<LedgerRig>(
        "TallynTransactionsTest", 1, 0, "LedgerRig", [](QQmlEngine *, QJSEngine *) { return new LedgerRig; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerLedgerRig)

#include "ledger_rig.moc"
