/*
 * Keeps the page's chosen period and section and works its figures out from the feed's latest
 * snapshot. Setters and incoming requests store the choice, emit their signals and then ask the
 * feed to refresh. A new snapshot passes through snapshotArrived, which clears two lazy caches;
 * the next getter refills them through figures or yearLine.
 */
#include "features/reports/reports_controller.h"

#include "analytics/breakdowns.h"
#include "analytics/period_selection_texts.h"
#include "base/calendar.h"
#include "base/money/money.h"
#include "base/watched_object.h"

#include <QVariantMap>

namespace tallyn {

ReportsController::ReportsController(QObject *parent) : QObject(parent), m_feed(new LedgerFeed(this))
{
    connect(m_feed, &LedgerFeed::activeChanged, this, &ReportsController::activeChanged);
    connect(m_feed, &LedgerFeed::snapshotChanged, this, &ReportsController::snapshotArrived);
}

void ReportsController::setRequests(ReportsRequests *requests)
{
    if (!rewatch(m_requests, requests, this, &ReportsRequests::requested, &ReportsController::applyRequest))
        return;
    emit requestsChanged();
    // A request the holder already carries is applied before the first frame.
    applyRequest();
}

void ReportsController::setActive(bool active)
{
    m_feed->setActive(active);
}

void ReportsController::setPeriod(const PeriodValue &period)
{
    // Cached figures keep the old period until the feed's next snapshot clears them, so the
    // refresh below must follow.
    m_period = period.selection;
    emit periodChanged();
    emit exportPeriodChanged();
    m_feed->refresh();
}

void ReportsController::setSection(ReportsRequests::Section section)
{
    const auto next = ReportsSection(section);
    // Compared before the assignment; choosing the same section again emits nothing but still
    // refreshes the feed.
    const bool changed = next != m_section;
    m_section = next;
    if (changed) {
        emit sectionChanged();
        emit exportPeriodChanged();
    }
    m_feed->refresh();
}

QVariantList ReportsController::sections()
{
    QVariantList tabs;
    for (ReportsSection section :
        {ReportsSection::overview, ReportsSection::categories, ReportsSection::trends, ReportsSection::investments}) {
        tabs.append(QVariantMap {{QStringLiteral("value"), int(section)},
            {QStringLiteral("label"), reportsSectionLabel(section)},
            {QStringLiteral("icon"), reportsSectionIcon(section)}});
    }
    return tabs;
}

PeriodValue ReportsController::exportPeriod() const
{
    // m_period itself is left alone, so leaving the investments section brings the chosen period
    // back.
    return PeriodValue(m_section == ReportsSection::investments ? PeriodSelection(ReportPeriod::allTime) : m_period);
}

QString ReportsController::periodTitle() const
{
    return tallyn::periodTitle(m_period);
}

QString ReportsController::weekdayTitle() const
{
    return QStringLiteral("Spending by weekday · ") + periodTitle();
}

QString ReportsController::yearTooltip(int month) const
{
    const YearLineFigures &line = yearLine();
    // Only incomes is measured, so both lists must have the same length.
    if (month < 0 || month >= line.incomes.size())
        return {};
    return Money::displayCompact(qint64(line.incomes[month]), currency()) + u'\n'
        + Money::displayCompact(qint64(line.spends[month]), currency());
}

void ReportsController::classBegin()
{
    m_feed->classBegin();
}

void ReportsController::componentComplete()
{
    m_feed->componentComplete();
}

void ReportsController::applyRequest()
{
    // The QPointer turns null once the holder is destroyed, and a new holder has no request yet.
    if (!m_requests || !m_requests->current())
        return;
    const ReportsRequest &request = *m_requests->current();
    // Period and section are both stored before the first signal, so a slot that reads
    // exportPeriod never sees a mixed pair.
    m_period = request.period;
    const bool sectionMoved = request.section != m_section;
    m_section = request.section;
    emit periodChanged();
    if (sectionMoved)
        emit sectionChanged();
    emit exportPeriodChanged();
    m_feed->refresh();
}

void ReportsController::snapshotArrived()
{
    // Cleared before the signals, since bindings may reread the getters while these are emitted.
    m_figures.reset();
    m_yearLine.reset();
    emit snapshotChanged();
    emit figuresChanged();
}

const ReportsController::Figures &ReportsController::figures() const
{
    // The returned reference lasts until snapshotArrived resets the cache.
    if (m_figures)
        return *m_figures;
    const LedgerSnapshot &data = snapshot();
    const QDateTime &now = data.now;
    const PeriodRange range = m_period.range(now);
    const LedgerSummary summary = data.summaryOf(range);
    const PeriodRange visible = data.visibleRangeOf(range).value_or(range);
    Figures figures;
    // The sums cover the whole range, but the day count comes from the visible one.
    figures.kpis = periodKpis(summary, data.currency, elapsedDays(visible, now));
    figures.otherCurrencyNote = otherCurrenciesNote(summary.otherCurrencyCount(), u"transaction");
    for (const auto &[id, amount] : summary.byCategory()) {
        figures.explorerTotals.append(
            QVariantMap {{QStringLiteral("category"), id}, {QStringLiteral("amount"), double(amount)}});
    }
    const QDate end = visible.end().date();
    // The range's end is exclusive, hence the day before; an end on 1 March passes day 0, which
    // makeDate must carry back to the last of February.
    figures.calendarAnchor = calendar::startOfDay(calendar::makeDate(end.year(), end.month(), end.day() - 1));
    m_figures = std::move(figures);
    return *m_figures;
}

const YearLineFigures &ReportsController::yearLine() const
{
    if (!m_yearLine) {
        const LedgerSnapshot &data = snapshot();
        // The twelve months end with the month of now.
        const QDate today = data.now.toLocalTime().date();
        // In March this passes month -8, which monthRange must carry back to April of the previous
        // year: twelve months with the current one.
        const Instant first = PeriodRange::monthRange(today.year(), today.month() - 11).startInstant();
        m_yearLine = YearLineFigures::build(monthlyTrend(data.currency, data.now, data.since(first), 12));
    }
    return *m_yearLine;
}

} // namespace tallyn
