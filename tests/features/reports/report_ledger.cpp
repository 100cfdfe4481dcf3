#include "base/calendar.h"
#include "base/instant.h"
#include "context/app_context.h"
#include "ledger/finance_store.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml>

namespace {

using namespace tallyn;

// `ReportLedger` for the reports' view tests: fills the store of a test run
// context with a rupee wallet and a deterministic ledger of fourteen months
// up to its "now" (daily spending in a dozen categories, a salary on the
// 1st, a fund on the 5th, refunds and a few withdrawals), and adds single
// transactions.
class ReportLedger : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE static void fill(tallyn::AppContext *context)
    {
        FinanceStore &store = *context->store();
        if (!store.hasWallet())
            store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"));
        static const char *const categories[] = {"food", "groceries", "transport", "shopping", "bills", "health",
            "entertainment", "pets", "books", "utilities", "personal_care", "education"};
        static const char *const payees[] = {"Corner Cafe", "FreshMart", "City Metro", "Bazaar", "PowerGrid",
            "CarePlus", "Cinema Hall", "Pet Stop", "Bookworm", "Water Board", "Salon", "Tutor"};
        const QDate today = context->now().date();
        QList<Transaction> list;
        int serial = 0;
        const auto add
            = [&](TransactionType type, qint64 amount, const char *category, const char *payee, QDate day, int hour) {
                  list.append(Transaction(QStringLiteral("sample-%1").arg(++serial), store.activeWalletId(), type,
                      amount, QStringLiteral("INR"), QString::fromLatin1(category), QString::fromLatin1(payee),
                      Instant::fromDateTime(QDateTime(day, QTime(hour, 0), Qt::LocalTime))));
              };
        for (QDate day = today.addDays(-420); day <= today; day = day.addDays(1)) {
            const int n = int(day.toJulianDay() % 97);
            for (int c = 0; c < 12; ++c) {
                // Some categories on some days, the later ones rarely.
                if ((n * 7 + c * 5) % (c < 4 ? 3 : c < 8 ? 7 : 17) != 0)
                    continue;
                const qint64 amount = (8000 + ((n * 37 + c * 101) % 29) * 2300) / (c < 2 ? 1 : 2);
                add(TransactionType::expense, amount, categories[c], payees[c], day, 9 + c);
            }
            if (day.day() == 1)
                add(TransactionType::income, 8500000, "salary", "Employer", day, 8);
            if (day.day() == 5)
                add(TransactionType::expense, 1500000 + (day.month() % 3) * 250000, "investments", "Index Fund", day,
                    10);
            if (day.day() == 18 && day.month() % 4 == 0)
                add(TransactionType::expense, 2500000, "investments", "Gold Savings", day, 11);
            if (day.day() == 12)
                add(TransactionType::refund, 4500, "shopping", "Bazaar", day, 15);
            if (day.day() == 25 && day.month() % 5 == 0)
                add(TransactionType::income, 1200000, "investments", "Index Fund", day, 16);
        }
        store.addTransactions(list);
    }

    // A wallet alone, without transactions.
    Q_INVOKABLE static void addWallet(tallyn::AppContext *context, const QString &currency)
    {
        context->store()->addWallet(QStringLiteral("Wallet"), currency);
    }

    // One transaction of the active wallet: type 0 expense, 1 income, 2 refund.
    Q_INVOKABLE static void add(tallyn::AppContext *context, int type, double amount, const QString &category,
        const QDateTime &when, const QString &currency = QStringLiteral("INR"))
    {
        static int serial = 0;
        FinanceStore &store = *context->store();
        store.addTransaction(Transaction(QStringLiteral("single-%1").arg(++serial), store.activeWalletId(),
            TransactionType(type), qint64(amount), currency, category, QString(), Instant::fromDateTime(when)));
    }
};

void registerReportLedger()
{
    qmlRegisterSingletonType<ReportLedger>(
        "TallynTest", 1, 0, "ReportLedger", [](QQmlEngine *, QJSEngine *) { return new ReportLedger; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerReportLedger)

#include "report_ledger.moc"
