#include "analytics/breakdowns.h"
#include "base/money/money.h"
#include "features/reports/stacked_spend.h"
#include "features/reports/stacked_spend_bars.h"

#include <QLocale>
#include <QObject>
#include <QQmlEngine>
#include <QtQml>

#include <vector>

namespace {

using namespace tallyn;

// Spending for the report charts' view tests, as `ReportSamples`: a
// deterministic spread over seven categories (and a few small ones) ending on
// 31 March 2025, bucketed like the totals card buckets it, with titles and
// amounts written in en_US.
class ReportSamples : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Day buckets of the last `days` days up to 31 March 2025.
    Q_INVOKABLE static tallyn::StackedSpendInput daily(int days)
    {
        const QDate last(2025, 3, 31);
        return input(BreakdownBucket::day, PeriodRange::days(last.addDays(1 - days), last));
    }

    // Month buckets of the last `months` months up to March 2025.
    Q_INVOKABLE static tallyn::StackedSpendInput monthly(int months)
    {
        const QDate first = QDate(2025, 3, 1).addMonths(1 - months);
        return input(BreakdownBucket::month,
            PeriodRange(QDateTime(first, QTime(0, 0)), QDateTime(QDate(2025, 4, 1), QTime(0, 0))));
    }

    // Day buckets with nothing spent.
    Q_INVOKABLE static tallyn::StackedSpendInput quiet(int days)
    {
        StackedSpendInput result;
        const QDate last(2025, 3, 31);
        result.buckets = bucketTotals(
            QStringLiteral("INR"), BreakdownBucket::day, PeriodRange::days(last.addDays(1 - days), last), {});
        return result;
    }

    // A bucket's name in the readout, as the totals card names days.
    Q_INVOKABLE static QString dayTitle(int index, int days)
    {
        return english().toString(QDate(2025, 3, 31).addDays(index + 1 - days), QStringLiteral("ddd, d MMM"));
    }

    Q_INVOKABLE static QString compact(double minor) { return Money::compact(qint64(minor), u"INR"); }
    Q_INVOKABLE static QString amount(double minor) { return Money::format(qint64(minor), u"INR"); }

private:
    static QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

    static tallyn::StackedSpendInput input(BreakdownBucket bucket, const PeriodRange &range)
    {
        static const char *const categories[]
            = {"food", "groceries", "transport", "shopping", "bills", "health", "entertainment", "pets", "toys"};
        std::vector<Transaction> transactions;
        int serial = 0;
        const QDate first = range.start().date();
        const QDate end = range.end().date();
        for (QDate day = first; day < end; day = day.addDays(1)) {
            const int n = int(first.daysTo(day));
            for (int c = 0; c < 9; ++c) {
                // Some categories on some days, the small ones rarely.
                if ((n * 7 + c * 3) % (c < 5 ? 3 : 11) != 0)
                    continue;
                const qint64 amount = (1500 + ((n * 37 + c * 101) % 23) * 900) * (c < 3 ? 3 : 1);
                transactions.emplace_back(QStringLiteral("s%1").arg(++serial), QStringLiteral("w1"),
                    TransactionType::expense, amount, QStringLiteral("INR"), QString::fromLatin1(categories[c]),
                    QString(), Instant::fromDateTime(QDateTime(day, QTime(12, 0))));
            }
        }
        StackedSpendInput result;
        result.bucket = bucket;
        result.buckets = bucketTotals(QStringLiteral("INR"), bucket, range, transactions);
        result.axisLabels
            = StackedSpend::axisLabels(result.buckets, bucket, [](const QDateTime &start, QStringView pattern) {
                  // The day and month patterns read the same to QLocale; its year is "yyyy".
                  const QString format = pattern == u"y" ? QStringLiteral("yyyy") : pattern.toString();
                  return english().toString(start.date(), format);
              });
        return result;
    }
};

void registerReportSamples()
{
    qmlRegisterSingletonType<ReportSamples>(
        "TallynTest", 1, 0, "ReportSamples", [](QQmlEngine *, QJSEngine *) { return new ReportSamples; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerReportSamples)

#include "report_samples.moc"
