/*
 * Presents an investment summary to QML as numbers, texts and lists of maps. compute() builds the
 * summary from the snapshot, and the getters reach it through summary(), which calls ensure()
 * first. Receipts come from a second source: start() finds them through the context once the
 * component is complete, and their changes invalidate the model just as its own first connection
 * does.
 */
#include "features/reports/investments_model.h"

#include "base/money/money.h"
#include "context/app_context.h"
#include "features/reports/investment_figures.h"
#include "features/reports/reports_util.h"
#include "features/transactions/transaction_row.h"
#include "services/receipts/receipts.h"

#include <QVariantMap>

namespace tallyn {

InvestmentsModel::InvestmentsModel(QObject *parent) : SnapshotModel(parent)
{
}

bool InvestmentsModel::isEmpty() const
{
    return summary().isEmpty();
}

double InvestmentsModel::thisMonth() const
{
    return double(summary().thisMonth());
}

double InvestmentsModel::thisYear() const
{
    return double(summary().thisYear());
}

double InvestmentsModel::putIn() const
{
    return double(summary().invested());
}

QString InvestmentsModel::putInCaption() const
{
    return totalPutInCaption(summary().withdrawn(), snapshot().currency);
}

double InvestmentsModel::monthlyAverage() const
{
    return double(monthlyInvestmentAverage(summary().monthly()));
}

bool InvestmentsModel::takenOut() const
{
    return summary().withdrawn() > 0;
}

double InvestmentsModel::stillInvested() const
{
    return double(summary().netInvested());
}

QString InvestmentsModel::stillInvestedText() const
{
    return Money::display(summary().netInvested(), snapshot().currency);
}

bool InvestmentsModel::hasMonthly() const
{
    return highestInvestmentMonth(summary().monthly()) > 0;
}

QVariantList InvestmentsModel::monthlyGroups() const
{
    const InvestmentMonths &months = summary().monthly();
    const QStringList labels = investmentMonthLabels(months);
    QVariantList groups;
    for (qsizetype i = 0; i < months.size(); ++i) {
        const auto &[month, amount] = months[i];
        // A bar cannot go below the axis, so a month with more taken out than put in is drawn as
        // 0, while its tooltip keeps the negative amount.
        const QVariantMap rod {{QStringLiteral("to"), double(std::max<qint64>(0, amount))},
            {QStringLiteral("color"), ReportsUtil::investmentAccent()}, {QStringLiteral("width"), 14},
            {QStringLiteral("topRadius"), 5},
            {QStringLiteral("tooltip"), investmentMonthTooltip(month, amount, snapshot().currency)}};
        groups.append(QVariantMap {{QStringLiteral("rods"), QVariantList {rod}}, {QStringLiteral("label"), labels[i]}});
    }
    return groups;
}

double InvestmentsModel::monthlyMaxY() const
{
    // Leaves room above the tallest bar, which reaches 1 / 1.2 of the axis, about 83%. The result
    // is 0 when hasMonthly() is false.
    return double(highestInvestmentMonth(summary().monthly())) * 1.2;
}

QVariantList InvestmentsModel::places() const
{
    const QList<InvestmentPlace> &places = summary().places();
    // Sums every place, not just those shown, so with more than shownPlaces places the listed
    // shares can add up to less than 1.
    WideMinor all = 0;
    for (const InvestmentPlace &place : places)
        all += place.total;
    QVariantList list;
    for (qsizetype i = 0; i < places.size() && i < shownPlaces; ++i) {
        const InvestmentPlace &place = places[i];
        list.append(QVariantMap {{QStringLiteral("name"), place.name},
            {QStringLiteral("count"), investmentPlaceCount(place.count)},
            {QStringLiteral("total"), Money::display(place.total, snapshot().currency)},
            {QStringLiteral("share"), all > 0 ? double(place.total) / double(all) : 0.0}});
    }
    return list;
}

QVariantList InvestmentsModel::recent() const
{
    QVariantList list;
    for (const Transaction &transaction : summary().recent())
        list.append(QVariant::fromValue(transactionRow(transaction, m_receipts.data())));
    return list;
}

void InvestmentsModel::start()
{
    // Receipts already held make this a null context and end the call, so a repeated start() does
    // not connect twice. If no receipts are found, nothing is stored and a later call can try
    // again.
    const AppContext *context = m_receipts ? nullptr : AppContext::of(this);
    if (!context || !context->receipts())
        return;
    m_receipts = context->receipts();
    // A receipt added or removed changes the mark on its row.
    connect(m_receipts, &Receipts::changed, this, &InvestmentsModel::invalidate);
    // Rows may have been read before the receipts were known, so they have to be made again with
    // their marks.
    invalidate();
}

QVariantList InvestmentsModel::strip() const
{
    const InvestmentMonths &months = summary().monthly();
    const QList<double> heights = investmentStripHeights(months);
    QVariantList bars;
    for (qsizetype i = 0; i < months.size(); ++i) {
        // Months of zero or less still get the minimum height from investmentStripHeights; active
        // tells them apart from months with money put in.
        bars.append(
            QVariantMap {{QStringLiteral("height"), heights[i]}, {QStringLiteral("active"), months[i].second >= 1}});
    }
    return bars;
}

void InvestmentsModel::compute()
{
    const LedgerSnapshot &data = snapshot();
    m_summary = InvestmentSummary::build(data.currency, data.now, data.transactions());
}

const InvestmentSummary &InvestmentsModel::summary() const
{
    // Must come before the dereference: m_summary is empty until compute() has run, and reading an
    // empty optional is undefined behaviour.
    ensure();
    return *m_summary;
}

} // namespace tallyn
