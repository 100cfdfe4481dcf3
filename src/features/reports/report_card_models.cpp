/*
 * Turns the current snapshot into the texts, fractions and bar descriptions of three report cards.
 * Each compute() narrows the transactions to the dates it needs and stores the builders' result in
 * a member, and the getters that depend on it call ensure() before reading. Setters drop an equal
 * value, otherwise store it, emit their own signal and invalidate. A new period or month count
 * goes through invalidate(), while colours and the show-all switch, which leave the figures as
 * they are, go through invalidateNow().
 */
#include "features/reports/report_card_models.h"

#include "base/date_patterns.h"
#include "base/money/money.h"
#include "features/reports/totals_breakdown.h"
#include "ledger/category.h"

#include <QVariantMap>

namespace tallyn {

namespace {

// A scale of 0 means no category had a positive amount, so the bar is empty instead of dividing by
// zero. An amount of 250 on a scale of 1000 gives 0.25.
double fractionOf(qint64 amount, qint64 scale)
{
    return scale > 0 ? double(amount) / double(scale) : 0;
}

} // namespace

CategoryCompareModel::CategoryCompareModel(QObject *parent) : SnapshotModel(parent)
{
}

void CategoryCompareModel::setPeriod(const PeriodValue &period)
{
    if (period.selection == m_period)
        return;
    m_period = period.selection;
    emit periodChanged();
    invalidate();
}

QString CategoryCompareModel::heading() const
{
    ensure();
    // There is no comparison for all time, so this and the other texts of the card are then empty.
    return m_comparison ? m_comparison->heading : QString();
}

QString CategoryCompareModel::totalText() const
{
    ensure();
    return m_comparison ? Money::display(m_comparison->current, snapshot().currency) : QString();
}

QString CategoryCompareModel::previousText() const
{
    ensure();
    return m_comparison ? QStringLiteral("was ") + Money::display(m_comparison->previous, snapshot().currency)
                        : QString();
}

QString CategoryCompareModel::badgeText() const
{
    ensure();
    return m_comparison ? changeBadge(m_comparison->current, m_comparison->previous).text : QString();
}

int CategoryCompareModel::badgeTone() const
{
    ensure();
    // Text and tone both come from changeBadge() with the same two totals, so they cannot
    // disagree.
    return int(m_comparison ? changeBadge(m_comparison->current, m_comparison->previous).tone : BadgeTone::none);
}

QVariantList CategoryCompareModel::rows() const
{
    ensure();
    QVariantList rows;
    if (!m_comparison)
        return rows;
    const QString &currency = snapshot().currency;
    // With 12 changed categories 8 are shown, with 5 all 5. The order is the one the comparison
    // was built in.
    const qsizetype shown
        = m_showAll ? m_comparison->changes.size() : std::min(m_comparison->changes.size(), collapsedRows);
    for (qsizetype i = 0; i < shown; ++i) {
        const CategoryChange &change = m_comparison->changes[i];
        const Category &category = Categories::byId(change.categoryId);
        const ChangeBadge badge = changeBadge(change.current, change.previous);
        // Both fractions of every row use one scale, so bars can be compared across rows. The
        // scale also covers the collapsed rows, so expanding the list does not resize the bars
        // already shown.
        rows.append(QVariantMap {{QStringLiteral("icon"), category.icon},
            {QStringLiteral("color"), QColor::fromRgb(category.color)}, {QStringLiteral("label"), category.label},
            {QStringLiteral("currentText"), Money::displayCompact(change.current, currency)},
            {QStringLiteral("previousText"), QStringLiteral("/ ") + Money::displayCompact(change.previous, currency)},
            {QStringLiteral("currentFraction"), fractionOf(change.current, m_comparison->scale)},
            {QStringLiteral("previousFraction"), fractionOf(change.previous, m_comparison->scale)},
            {QStringLiteral("badgeText"), badge.text}, {QStringLiteral("badgeTone"), int(badge.tone)}});
    }
    return rows;
}

QString CategoryCompareModel::emptyText() const
{
    ensure();
    // All time gives an empty text here too, since no comparison was made; the message needs one
    // without changes.
    return m_comparison && m_comparison->changes.isEmpty() ? QStringLiteral("No spending in either period.")
                                                           : QString();
}

QString CategoryCompareModel::buttonText() const
{
    ensure();
    // Counts all changes, not the rows shown, so the button remains after expanding and the list
    // can be collapsed again. Exactly 8 changes need no button.
    const qsizetype count = m_comparison ? m_comparison->changes.size() : 0;
    return count > collapsedRows ? showAllText(count, m_showAll) : QString();
}

void CategoryCompareModel::toggleShowAll()
{
    m_showAll = !m_showAll;
    invalidateNow();
}

void CategoryCompareModel::compute()
{
    // Dropped first, so that switching to all time does not leave the previous period's comparison
    // on show.
    m_comparison.reset();
    if (m_period.isAllTime())
        return;
    const LedgerSnapshot &data = snapshot();
    // The period and the one before it.
    const Instant before = previousRange(m_period.range(data.now)).startInstant();
    // One slice serves both periods. It has no upper bound, so it can also hold transactions later
    // than the period, and build() works out the two ranges again itself.
    m_comparison = Comparison::build(m_period, data.now, data.currency, data.since(before));
}

WeekdayModel::WeekdayModel(QObject *parent) : SnapshotModel(parent)
{
}

void WeekdayModel::setPeriod(const PeriodValue &period)
{
    if (period.selection == m_period)
        return;
    m_period = period.selection;
    emit periodChanged();
    invalidate();
}

void WeekdayModel::setTopColor(const QColor &color)
{
    if (color == m_topColor)
        return;
    m_topColor = color;
    emit colorsChanged();
    // The colours are written into the maps of groups(), whose notifier is `changed`, so
    // colorsChanged alone would not announce the new bars. The other colour setters do the same.
    invalidateNow();
}

void WeekdayModel::setWeekdayColor(const QColor &color)
{
    if (color == m_weekdayColor)
        return;
    m_weekdayColor = color;
    emit colorsChanged();
    invalidateNow();
}

void WeekdayModel::setWeekendColor(const QColor &color)
{
    if (color == m_weekendColor)
        return;
    m_weekendColor = color;
    emit colorsChanged();
    invalidateNow();
}

void WeekdayModel::setTrackColor(const QColor &color)
{
    if (color == m_trackColor)
        return;
    m_trackColor = color;
    emit colorsChanged();
    invalidateNow();
}

bool WeekdayModel::hasSpending() const
{
    ensure();
    // Day 0 is Monday, so the test must include 0; a negative index means that no day had spending
    // above 0.
    return m_figures.topDay >= 0;
}

QString WeekdayModel::topDay() const
{
    ensure();
    return m_figures.topDay >= 0 ? weekdayName(m_figures.topDay) : QString();
}

QString WeekdayModel::weekendText() const
{
    ensure();
    // The share is 0 when nothing was spent, so hasSpending() is what tells an empty period from
    // one without weekend spending.
    return QStringLiteral(" · weekends are ") + QString::number(m_figures.weekendPercent)
        + QStringLiteral("% of spending");
}

QVariantList WeekdayModel::groups() const
{
    ensure();
    const double top = maxY();
    QVariantList groups;
    for (int day = 0; day < 7; ++day) {
        const qint64 amount = m_figures.amounts[day];
        // The top day's colour wins over the weekend's: a Saturday (5) with the highest amount
        // gets the top colour.
        const QColor color = day == m_figures.topDay ? m_topColor : day >= 5 ? m_weekendColor : m_weekdayColor;
        // A day that refunds took to -300 gets a bar of height 0, while its tooltip still shows
        // the negative amount.
        const QVariantMap rod {{QStringLiteral("to"), double(std::max<qint64>(0, amount))},
            {QStringLiteral("color"), color}, {QStringLiteral("track"), m_trackColor}, {QStringLiteral("trackTo"), top},
            {QStringLiteral("topRadius"), 6},
            {QStringLiteral("tooltip"), weekdayName(day) + u'\n' + Money::displayCompact(amount, snapshot().currency)}};
        groups.append(
            QVariantMap {{QStringLiteral("rods"), QVariantList {rod}}, {QStringLiteral("label"), weekdayShortName(day)},
                {QStringLiteral("labelStrong"), day == m_figures.topDay}});
    }
    return groups;
}

double WeekdayModel::maxY() const
{
    ensure();
    // Leaves a fifth of headroom above the tallest bar: a maximum of 500 gives 600. Without
    // spending the axis still needs a height, hence 1.
    return m_figures.max > 0 ? double(m_figures.max) * 1.2 : 1;
}

void WeekdayModel::compute()
{
    const LedgerSnapshot &data = snapshot();
    const PeriodRange range = m_period.range(data.now);
    // The range is passed along with the slice because within() returns the whole list when it is
    // not sorted.
    m_figures = WeekdayFigures::build(weekdaySpend(data.currency, range, data.within(range)));
}

MonthlyStackedModel::MonthlyStackedModel(QObject *parent) : SnapshotModel(parent)
{
}

void MonthlyStackedModel::setMonths(int months)
{
    if (months == m_months)
        return;
    m_months = months;
    emit monthsChanged();
    invalidate();
}

StackedSpendInput MonthlyStackedModel::input() const
{
    ensure();
    return m_input;
}

QString MonthlyStackedModel::barTitle(int index) const
{
    ensure();
    // An index outside the bars, such as -1, gives an empty title instead of reading past the
    // list.
    if (index < 0 || index >= m_input.buckets.size())
        return {};
    return bucketLabel(m_input.buckets[index].start(), BreakdownBucket::month, false);
}

void MonthlyStackedModel::compute()
{
    const LedgerSnapshot &data = snapshot();
    m_input.bucket = BreakdownBucket::month;
    const PeriodRange range = lastMonthsRange(data.now, m_months);
    m_input.buckets = bucketTotals(data.currency, BreakdownBucket::month, range, data.within(range));
    // The labels are made from the buckets assigned just above, so this has to come after them.
    // Both use the month bucket, as does barTitle().
    m_input.axisLabels = StackedSpend::axisLabels(m_input.buckets, BreakdownBucket::month,
        [](const QDateTime &start, QStringView pattern) { return date_patterns::format(start.date(), pattern); });
}

} // namespace tallyn
