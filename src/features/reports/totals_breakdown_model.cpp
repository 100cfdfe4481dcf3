/*
 * Turns a ledger snapshot into what the totals card displays. compute() settles the view, keeps or
 * replaces the TotalsContent for it, builds time or category totals and hands them over; the
 * content fills its figures and texts and passes the same totals on to its TotalsRows, which
 * formats a cell when data() asks for it. Taps and property changes only alter the model's inputs
 * and invalidate it, so the getters of computed values call ensure() first.
 */
#include "features/reports/totals_breakdown_model.h"

#include "analytics/ledger_rules.h"
#include "base/date_patterns.h"
#include "base/money/money.h"
#include "ledger/category.h"

#include <QVariantMap>

namespace tallyn {

namespace {

// A strip's blocks: each entry's share of their sum, at least a thousandth
// so none vanishes; none when nothing adds up above 0.
QVariantList stackBlocks(const CategoryTotals &entries)
{
    WideMinor sum = 0;
    for (const auto &entry : entries)
        sum += entry.second;
    QVariantList blocks;
    if (sum <= 0)
        return blocks;
    QList<qint64> weights;
    qint64 total = 0;
    for (const auto &entry : entries) {
        // An amount of 1 beside 9,999 gives 1 * 1000 / 10,000 = 0.1, which is lifted to a weight
        // of 1. The product is formed in WideMinor, and only the quotient is narrowed to qint64.
        const qint64 weight = std::max<qint64>(1, qint64(ledger::divideRounded(WideMinor(entry.second) * 1000, sum)));
        weights.append(weight);
        total += weight;
    }
    // Rounded and lifted weights need not add up to 1000, so each share is taken of their actual
    // total and the shares together still fill the strip.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        blocks.append(QVariantMap {{QStringLiteral("color"), QColor::fromRgb(Categories::byId(entries[i].first).color)},
            {QStringLiteral("share"), double(weights[i]) / double(total)}});
    }
    return blocks;
}

// A largest amount of 0 or less gives 0 instead of a division by zero; 50 of 200 gives 0.25. The
// result is not clamped, so a negative amount gives a negative fraction.
double fractionOf(qint64 amount, qint64 largest)
{
    return largest > 0 ? double(amount) / double(largest) : 0;
}

} // namespace

// The source and the currency are replaced before resize(), because its signals make attached
// views call data(), which reads both. shown must not exceed totals.rows.size(): timeData()
// indexes the rows without a check of its own.
void TotalsRows::showTime(const TimeTotals &totals, BreakdownBucket bucket, const QString &currency, qsizetype shown)
{
    m_source = Time {totals, bucket};
    m_currency = currency;
    resize(shown);
}

void TotalsRows::showCategories(
    const CategoryTotalsView &totals, const PeriodSelection &period, const QString &currency, qsizetype shown)
{
    m_source = Category {totals, period};
    m_currency = currency;
    resize(shown);
}

int TotalsRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_count);
}

QVariant TotalsRows::data(const QModelIndex &index, int role) const
{
    // The source keeps the totals of a collapsed list's hidden rows too, so the limit is m_count,
    // not the size of the source.
    if (!index.isValid() || index.row() >= m_count)
        return {};
    if (const auto *time = std::get_if<Time>(&m_source))
        return timeData(*time, index.row(), role);
    if (const auto *category = std::get_if<Category>(&m_source))
        return categoryData(*category, index.row(), role);
    return {};
}

QHash<int, QByteArray> TotalsRows::roleNames() const
{
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {AmountRole, "amount"}, {StackRole, "stack"},
        {FractionRole, "fraction"}, {IconRole, "icon"}, {IconColorRole, "iconColor"}, {SelectionRole, "selection"},
        {CategoryRole, "category"}};
}

// Rows are added or removed at the end only, and m_count changes between the begin and end calls,
// as Qt requires. Going from 10 to 14 inserts rows 10 to 13 and reports 0 to 9 as changed; going
// back removes 10 to 13 and again refreshes 0 to 9. The kept rows are refreshed even when the
// count stays the same, since the source behind them was replaced.
void TotalsRows::resize(qsizetype shown)
{
    const qsizetype kept = std::min(shown, m_count);
    if (shown > m_count) {
        beginInsertRows({}, int(m_count), int(shown - 1));
        m_count = shown;
        endInsertRows();
    } else if (shown < m_count) {
        beginRemoveRows({}, int(shown), int(m_count - 1));
        m_count = shown;
        endRemoveRows();
    }
    if (kept > 0)
        emit dataChanged(index(0), index(int(kept - 1)));
}

QVariant TotalsRows::timeData(const Time &time, qsizetype row, int role) const
{
    // rows holds positions in buckets, so a list row is looked up in two steps.
    const BucketTotal &bucket = time.totals.buckets[time.totals.rows[row]];
    switch (role) {
    case TitleRole:
        return bucketLabel(bucket.start(), time.bucket, time.totals.withYear);
    case SubtitleRole:
        return timeRowSubtitle(bucket, m_currency);
    case AmountRole:
        return Money::display(bucket.spent(), m_currency);
    case StackRole:
        return stackBlocks(bucket.positiveCategories());
    case FractionRole:
        return fractionOf(bucket.spent(), time.totals.greatestNet);
    case SelectionRole:
        return QVariant::fromValue(PeriodValue(bucketSelection(bucket)));
    case IconColorRole:
        return QColor();
    // Empty strings rather than an invalid value, so these roles are strings in time rows as they
    // are in category rows.
    case IconRole:
    case CategoryRole:
        return QString();
    }
    return {};
}

QVariant TotalsRows::categoryData(const Category &category, qsizetype row, int role) const
{
    const auto &[id, amount] = category.totals.entries[row];
    // Qualified because the nested struct Category hides the other one here.
    const tallyn::Category &entry = Categories::byId(id);
    switch (role) {
    case TitleRole:
        return entry.label;
    case SubtitleRole:
        return categoryRowSubtitle(amount, category.totals.counts.value(id), category.totals.entriesSum, m_currency);
    case AmountRole:
        return Money::display(amount, m_currency);
    case StackRole:
        // A single positive entry weighs 1000 of 1000 and becomes one block of share 1; an amount
        // of 0 or less gives no block.
        return stackBlocks({{id, amount}});
    case FractionRole:
        // Relies on the entries being sorted largest first: the first one sets the scale for all,
        // and its own fraction is 1 when it is positive.
        return fractionOf(amount, category.totals.entries.first().second);
    case IconRole:
        return entry.icon;
    case IconColorRole:
        return QColor::fromRgb(entry.color);
    case SelectionRole:
        return QVariant::fromValue(PeriodValue(category.period));
    case CategoryRole:
        return id;
    }
    return {};
}

// The rows are a child of the content, made once, so the CONSTANT rows property holds for the
// content's whole life and the rows go with it.
TotalsContent::TotalsContent(TotalsView view, QObject *parent)
    : QObject(parent), m_view(view), m_rows(new TotalsRows(this))
{
}

QString TotalsContent::investedAmount() const
{
    return Money::display(m_invested, m_currency);
}

// index counts the chart's buckets, not the rows of the list. The category view fills no buckets,
// so it gets an empty text for every index.
QString TotalsContent::barTitle(int index) const
{
    if (index < 0 || index >= m_stackedInput.buckets.size())
        return {};
    return bucketLabel(m_stackedInput.buckets[index].start(), m_stackedInput.bucket, m_withYear);
}

void TotalsContent::showTime(const TimeTotals &totals, const QString &currency, bool showAll)
{
    // The view's number is taken as the bucket's, so both enums must agree on the time views, and
    // a category content must not come here.
    const auto bucket = BreakdownBucket(m_view);
    m_currency = currency;
    setFigures(totals.figures);
    m_stackedInput.buckets = totals.buckets;
    m_withYear = totals.withYear;
    m_stackedInput.bucket = bucket;
    m_stackedInput.axisLabels = StackedSpend::axisLabels(totals.buckets, bucket,
        [](const QDateTime &start, QStringView pattern) { return date_patterns::format(start.date(), pattern); });
    m_emptyText = totals.rows.isEmpty() ? QStringLiteral("Nothing recorded in this period.") : QString();
    setButton(totals.rows.size(), showAll);
    m_rows->showTime(totals, bucket, currency,
        showAll ? totals.rows.size() : std::min(totals.rows.size(), TotalsBreakdownModel::collapsedRows));
    // Sent once, after the rows and all fields are set, so bindings that re-read on it find
    // figures, texts and chart of the same totals.
    emit changed();
}

void TotalsContent::showCategories(
    const CategoryTotalsView &totals, const PeriodSelection &period, const QString &currency, bool showAll)
{
    m_currency = currency;
    m_period = period;
    setFigures(totals.figures);
    m_invested = totals.invested;
    m_emptyText = totals.entries.isEmpty() ? QStringLiteral("No spending recorded for this period.") : QString();
    setButton(totals.entries.size(), showAll);
    m_rows->showCategories(totals, period, currency,
        showAll ? totals.entries.size() : std::min(totals.entries.size(), TotalsBreakdownModel::collapsedRows));
    emit changed();
}

void TotalsContent::setFigures(const std::array<TotalsFigure, 3> &figures)
{
    m_figures.clear();
    for (const TotalsFigure &figure : figures) {
        m_figures.append(QVariantMap {{QStringLiteral("label"), figure.label}, {QStringLiteral("value"), figure.value},
            {QStringLiteral("caption"), figure.caption}});
    }
}

// count is the full number of rows, not the number shown, so the button stays while the list is
// expanded. 10 rows give no button, 11 do.
void TotalsContent::setButton(qsizetype count, bool showAll)
{
    m_buttonText = count > TotalsBreakdownModel::collapsedRows ? showAllText(count, showAll) : QString();
}

TotalsBreakdownModel::TotalsBreakdownModel(QObject *parent) : SnapshotModel(parent)
{
}

void TotalsBreakdownModel::setPeriod(const PeriodValue &period)
{
    if (period.selection == m_period)
        return;
    m_period = period.selection;
    m_showAll = false;
    // footnote depends on m_period alone and is notified by this signal, so it does not wait for
    // compute().
    emit periodChanged();
    invalidate();
}

void TotalsBreakdownModel::setInitialView(int view)
{
    // Every negative number means no initial view and reads back as -1. Other numbers are cast as
    // they are, so they must be values of View.
    const std::optional<TotalsView> next = view >= 0 ? std::optional(TotalsView(view)) : std::nullopt;
    if (next == m_initialView)
        return;
    m_initialView = next;
    emit initialViewChanged();
    invalidate();
}

int TotalsBreakdownModel::shownView() const
{
    // m_shown is written only in compute(); without this a first read would give its default,
    // month.
    ensure();
    return int(m_shown);
}

TotalsContent *TotalsBreakdownModel::content() const
{
    ensure();
    return m_current;
}

QVariantList TotalsBreakdownModel::tabs()
{
    QVariantList tabs;
    for (TotalsView view : {TotalsView::day, TotalsView::month, TotalsView::year, TotalsView::category}) {
        tabs.append(
            QVariantMap {{QStringLiteral("value"), int(view)}, {QStringLiteral("label"), totalsViewLabel(view)}});
    }
    return tabs;
}

void TotalsBreakdownModel::selectView(int view)
{
    m_view = TotalsView(view);
    m_showAll = false;
    invalidateNow();
}

// The view stays the same, so compute() keeps the content and its rows: with 25 rows, expanding
// inserts rows 10 to 24 and collapsing removes them.
void TotalsBreakdownModel::toggleShowAll()
{
    m_showAll = !m_showAll;
    invalidateNow();
}

void TotalsBreakdownModel::compute()
{
    const LedgerSnapshot &data = snapshot();
    const QDateTime &now = data.now;
    const PeriodRange range = m_period.range(now);
    // The time views and the suggested view work on the visible range, or on the whole period when
    // there is none; the category view below uses the whole period.
    const PeriodRange visible = data.visibleRangeOf(range).value_or(range);
    m_shown = m_view.value_or(m_initialView.value_or(suggestedView(visible)));
    // Content of the same view is updated in place. Going through views A, B, C and D, the step to
    // D deletes A's content, keeps B's as m_older and C's as m_previous. Returning to an earlier
    // view makes a new instance.
    if (!m_current || m_current->view() != int(m_shown)) {
        // A view tapped while another fades in drops the instance that
        // was fading out; its content goes one view change later, once
        // that instance is gone.
        if (m_older)
            m_older->deleteLater();
        m_older = m_previous;
        m_previous = m_current;
        m_current = new TotalsContent(m_shown, this);
    }
    if (m_shown == TotalsView::category) {
        m_current->showCategories(
            CategoryTotalsView::build(data.currency, range, data.summaryOf(range), data.within(range)), m_period,
            data.currency, m_showAll);
    } else {
        m_current->showTime(TimeTotals::build(data.currency, BreakdownBucket(m_shown), visible, data.within(visible)),
            data.currency, m_showAll);
    }
}

} // namespace tallyn
