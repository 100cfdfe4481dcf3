#include "base/instant.h"
#include "context/app_context.h"

#include <QDateTime>
#include <QtQml>

namespace {

using namespace tallyn;

// `ExportSeed` for the export sheet's view tests: fills the store of a test
// run context with the wallet "Personal" (INR, active) and five expenses
// around Friday 7 March 2025: three this month (one in USD), one last
// month and one the year before.
class ExportSeed : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void fill(tallyn::AppContext *context)
    {
        FinanceStore &store = *context->store();
        const Wallet wallet = store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"));
        store.setActiveWallet(wallet.id());
        const std::tuple<QDate, qint64, const char *> expenses[]
            = {{QDate(2025, 3, 2), 25050, "INR"}, {QDate(2025, 3, 4), 1500, "USD"}, {QDate(2025, 3, 6), 9900, "INR"},
                {QDate(2025, 2, 20), 4000, "INR"}, {QDate(2024, 11, 5), 700, "INR"}};
        int n = 0;
        for (const auto &[day, amount, currency] : expenses)
            store.addTransaction(Transaction(QStringLiteral("seed%1").arg(++n), wallet.id(), TransactionType::expense,
                amount, QString::fromLatin1(currency), QStringLiteral("food"), QStringLiteral("Cafe"),
                Instant::fromDateTime(QDateTime(day, QTime(9, 30)))));
    }
};

void registerExportSeed()
{
    qmlRegisterType<ExportSeed>("TallynTest", 1, 0, "ExportSeed");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerExportSeed)

#include "export_seed.moc"
