#include "base/instant.h"
#include "ledger/finance_store.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QObject>
#include <QStringList>
#include <QtQml>

namespace {

using namespace tallyn;

// `SmsRig` for the review sheet's view tests: fills the ledger of the test's
// run context and reads it back, and sets the clipboard.
class SmsRig : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Makes a wallet and returns its identifier; it becomes the active one.
    Q_INVOKABLE QString addWallet(tallyn::FinanceStore *store, const QString &name, const QString &currency)
    {
        return store->addWallet(name, currency).id();
    }
    Q_INVOKABLE void setActiveWallet(tallyn::FinanceStore *store, const QString &id) { store->setActiveWallet(id); }
    // An expense in the active wallet at a local time.
    Q_INVOKABLE void addExpense(tallyn::FinanceStore *store, qint64 amountMinor, const QString &merchant,
        const QString &categoryId, const QDateTime &when)
    {
        const std::optional<Wallet> wallet = store->activeWallet();
        store->addTransaction(
            Transaction(QStringLiteral("seed-%1").arg(++m_serial), wallet->id(), TransactionType::expense, amountMinor,
                wallet->currency(), categoryId, merchant, Instant::fromDateTime(when)));
    }
    // Every live transaction as "merchant|amount|currency|category|wallet name|note", newest first.
    Q_INVOKABLE QStringList transactions(tallyn::FinanceStore *store) const
    {
        QStringList rows;
        for (const Transaction &t : store->allTransactions()) {
            QString walletName;
            for (const Wallet &w : store->wallets()) {
                if (w.id() == t.walletId())
                    walletName = w.name();
            }
            rows.append(QStringList {
                t.merchant(), QString::number(t.amountMinor()), t.currency(), t.categoryId(), walletName, t.note()}
                            .join(u'|'));
        }
        return rows;
    }
    // The local time a transaction was recorded at, by its payee.
    Q_INVOKABLE QDateTime occurredAt(tallyn::FinanceStore *store, const QString &merchant) const
    {
        for (const Transaction &t : store->allTransactions()) {
            if (t.merchant() == merchant)
                return t.occurredAt().toLocal();
        }
        return {};
    }
    Q_INVOKABLE QString activeWalletName(tallyn::FinanceStore *store) const
    {
        const std::optional<Wallet> wallet = store->activeWallet();
        return wallet ? wallet->name() : QString();
    }
    Q_INVOKABLE void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

private:
    int m_serial = 0;
};

void registerSmsRig()
{
    qmlRegisterSingletonType<SmsRig>(
        "SmsTest", 1, 0, "SmsRig", [](QQmlEngine *, QJSEngine *) -> QObject * { return new SmsRig; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSmsRig)

#include "sms_rig.moc"
