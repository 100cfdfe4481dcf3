/*
 * Gives QML tests a singleton that fills a store with fixed expenses and reads back what the store
 * holds. Its functions are static and keep no state: everything lives in the AppContext that the
 * test passes in, so seed() comes before reads that expect its rows. The type is registered at
 * application start-up, so a test only has to import the module.
 */
#include "base/calendar.h"
#include "context/app_context.h"
#include "features/transactions/transaction_writes.h"
#include "ledger/finance_store.h"
#include "support/await_task.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQml>

namespace {

using namespace tallyn;

Instant localAt(int year, int month, int day, int hour, int minute)
{
    return Instant::fromDateTime(calendar::makeLocal(year, month, day, hour, minute));
}

// The ledger of the form's view tests, as `FormSamples`: an INR wallet with
// payees the form offers and learns from, an edit with a receipt, a
// transaction with a stored note over the note limit, and reads of what the
// store holds.
class FormSamples : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE static void seed(tallyn::AppContext *context, const QByteArray &receipt)
    {
        FinanceStore &store = *context->store();
        const QString wallet = store.addWallet(QStringLiteral("Cash"), QStringLiteral("INR")).id();
        // Amounts are in minor units, so 182000 is ₹1,820.00. One instant fills all three time
        // arguments, which keeps the rows free of the current time.
        const auto add = [&](const char *id, const char *payee, const char *category, qint64 amount, Instant when,
                             const QString &note = {}) {
            store.addTransaction(
                Transaction(QString::fromLatin1(id), wallet, TransactionType::expense, amount, QStringLiteral("INR"),
                    QString::fromLatin1(category), QString::fromUtf8(payee), when, note, when, when));
        };
        add("mart-1", "FreshMart", "groceries", 182000, localAt(2025, 2, 10, 18, 5));
        add("mart-2", "FreshMart", "groceries", 96050, localAt(2025, 2, 21, 19, 40));
        add("mart-3", "FreshMart", "groceries", 143000, localAt(2025, 3, 2, 11, 15));
        add("cafe-1", "Corner Cafe", "food", 45000, localAt(2025, 3, 4, 9, 10));
        add("cafe-2", "Corner Cafe", "food", 38000, localAt(2025, 3, 6, 8, 55), QStringLiteral("Breakfast with Sam"));
        // The sentence is 41 characters with its trailing space, so eight copies trimmed at the
        // end make 327. This row is added last but dated 28 February, so insertion order differs
        // from date order.
        add("long-note", "City Hardware", "home", 250000, localAt(2025, 2, 28, 16, 20),
            QStringLiteral("Paint, brushes and tape for the hallway. ").repeated(8).trimmed());
        // The receipt belongs to "cafe-2", so it follows that row. Awaiting the save keeps seed()
        // from returning while the save is still pending.
        test::await(context->receipts()->save(QStringLiteral("cafe-2"), receipt));
    }

    // The live transaction's fields, or an empty map.
    Q_INVOKABLE static QVariantMap live(tallyn::AppContext *context, const QString &id)
    {
        const std::optional<Transaction> found = context->store()->liveTransaction(id);
        if (!found)
            return {};
        // The amount stays in minor units, 45000 for "cafe-1", while the time is turned back into
        // local time to match localAt().
        return {{QStringLiteral("type"), transactionTypeName(found->type())},
            {QStringLiteral("amount"), found->amountMinor()}, {QStringLiteral("category"), found->categoryId()},
            {QStringLiteral("payee"), found->merchant()}, {QStringLiteral("note"), found->note()},
            {QStringLiteral("occurred"), found->occurredAt().toLocal()}};
    }

    // The newest live transaction of the active wallet's identifier.
    Q_INVOKABLE static QString newest(tallyn::AppContext *context)
    {
        // Takes the first entry as the newest, so it relies on the store's list order. The empty
        // check is needed because first() must not be called on an empty list.
        const QList<Transaction> list = context->store()->transactions();
        return list.isEmpty() ? QString() : list.first().id();
    }

    Q_INVOKABLE static int count(tallyn::AppContext *context) { return int(context->store()->transactions().size()); }
};

void registerFormSamples()
{
    // The QML engine calls the lambda when the singleton is first used and then owns the object,
    // so nothing here deletes it.
    qmlRegisterSingletonType<FormSamples>(
        "TallynTest", 1, 0, "FormSamples", [](QQmlEngine *, QJSEngine *) { return new FormSamples; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFormSamples)

#include "form_samples.moc"
