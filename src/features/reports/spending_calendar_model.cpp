/*
 * Shows one calendar month and lets the user step through months. m_month is the month asked for,
 * set by the anchor, by stepping, or by compute() from the snapshot's time when neither has given
 * a valid one. compute() builds m_shown from it, and the property getters call ensure() first so
 * that they read the matching month.
 */
#include "features/reports/spending_calendar_model.h"

#include "base/calendar.h"

#include <QVariantMap>

namespace tallyn {

namespace {

QDate firstOf(QDate date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

SpendingCalendarModel::SpendingCalendarModel(QObject *parent) : SnapshotModel(parent)
{
}

void SpendingCalendarModel::setAnchor(const QDateTime &anchor)
{
    if (anchor == m_anchor)
        return;
    m_anchor = anchor;
    // An invalid anchor leaves m_month invalid, which makes compute() fall back to the month of
    // the snapshot's time.
    m_month = firstOf(anchor.date());
    emit anchorChanged();
    invalidate();
}

QString SpendingCalendarModel::title() const
{
    ensure();
    return calendarTitle(m_shown.first);
}

QString SpendingCalendarModel::summary() const
{
    ensure();
    return calendarSummary(m_shown.total, m_shown.free, snapshot().currency);
}

bool SpendingCalendarModel::nextEnabled() const
{
    ensure();
    return !m_shown.isCurrent;
}

int SpendingCalendarModel::leading() const
{
    ensure();
    return m_shown.leading;
}

QVariantList SpendingCalendarModel::days() const
{
    ensure();
    const QString &currency = snapshot().currency;
    QVariantList days;
    for (const SpendingDay &day : m_shown.days) {
        const bool spent = day.net > 0;
        // Any spending gets at least 0.1 of tint so that it stays visible, and the top day gets
        // 0.75; half the maximum gives 0.1 + 0.65 × 0.5 = 0.425. `tappable` goes by the
        // transaction count, not the net, so a day whose refunds cancel its spending shows a dot
        // and still opens.
        days.append(QVariantMap {{QStringLiteral("day"), day.date.day()},
            {QStringLiteral("tint"), spent ? 0.1 + 0.65 * day.intensity : 0.0},
            {QStringLiteral("onDark"), day.intensity > 0.55}, {QStringLiteral("isToday"), day.isToday},
            {QStringLiteral("isFuture"), day.isFuture},
            {QStringLiteral("amount"), spent ? calendarAmountText(day.net, currency) : QString()},
            {QStringLiteral("dot"), !spent && !day.isFuture}, {QStringLiteral("tappable"), day.count > 0},
            {QStringLiteral("label"), calendarDayLabel(day, currency)}});
    }
    return days;
}

void SpendingCalendarModel::previous()
{
    // In January this passes month 0, and next() passes 13 in December; both rely on makeDate() to
    // carry into the neighbouring year.
    m_month = calendar::makeDate(m_month.year(), m_month.month() - 1, 1);
    invalidateNow();
}

void SpendingCalendarModel::next()
{
    m_month = calendar::makeDate(m_month.year(), m_month.month() + 1, 1);
    invalidateNow();
}

PeriodValue SpendingCalendarModel::daySelection(int day) const
{
    // Taken from m_month without ensure(), so a month must already have been set by an anchor or
    // an earlier read.
    const QDate date(m_month.year(), m_month.month(), day);
    return PeriodValue(PeriodSelection::custom(date, date));
}

QString SpendingCalendarModel::dayTitle(int day) const
{
    return calendarDayTitle(QDate(m_month.year(), m_month.month(), day));
}

void SpendingCalendarModel::compute()
{
    const LedgerSnapshot &data = snapshot();
    // The fallback is stored, so a later snapshot with a newer time does not move the card to
    // another month.
    if (!m_month.isValid())
        m_month = firstOf(data.now.date());
    const PeriodRange month = PeriodRange::monthRange(m_month.year(), m_month.month());
    m_shown = CalendarMonth::build(data.currency, m_month, data.now, data.within(month));
}

} // namespace tallyn
