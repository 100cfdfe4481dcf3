/*
 * Keeps the month shown, the allowed days and the picked days, and derives what the picker
 * displays from them on each read. Opening sets all of it; after that, paging moves only the month
 * and picking changes only the selection. Both finish with the one changed signal, on which QML
 * reads the properties again. An end is held only in range mode, together with a start that is not
 * after it.
 */
#include "ui/widgets/calendar_model.h"

#include "base/calendar.h"
#include "base/date_patterns.h"
#include "base/period_texts.h"

#include <QVariantMap>

#include <algorithm>

namespace tallyn {

namespace {

QDate firstOfMonth(QDate day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

// Until a picker is opened only today is allowed, and nothing is picked.
CalendarModel::CalendarModel(QObject *parent) : QObject(parent)
{
    const QDate today = QDate::currentDate();
    open(today, today, today, firstOfMonth(today));
}

void CalendarModel::openDay(CalendarDay initial, CalendarDay first, CalendarDay last, CalendarDay today)
{
    m_rangeMode = false;
    // The bounds must be in place before allowed and clamp are called below, since both read them.
    m_first = first.date;
    m_last = last.date;
    m_start = allowed(initial.date) ? initial.date : QDate();
    m_end = QDate();
    open(first.date, last.date, today.date, firstOfMonth(clamp(initial.date.isValid() ? initial.date : today.date)));
}

void CalendarModel::openRange(DayRange initial, CalendarDay first, CalendarDay last, CalendarDay today)
{
    m_rangeMode = true;
    m_first = first.date;
    m_last = last.date;
    const QDate start = initial.start.date;
    const QDate end = initial.end.date;
    m_start = allowed(start) ? start : QDate();
    // The end is kept only beside a valid start and not before it. With an initial span of 5 to 2
    // March, just 5 March stays picked; with a start outside the bounds, both are dropped.
    m_end = m_start.isValid() && allowed(end) && end >= m_start ? end : QDate();
    open(first.date, last.date, today.date, firstOfMonth(clamp(start.isValid() ? start : today.date)));
}

void CalendarModel::open(QDate first, QDate last, QDate today, QDate shown)
{
    m_first = first;
    m_last = last;
    m_today = today;
    m_shown = shown;
    emit changed();
}

bool CalendarModel::allowed(QDate day) const
{
    return day.isValid() && day >= m_first && day <= m_last;
}

// An invalid day gives the first allowed one. first must not be after last, because std::clamp has
// no defined result for reversed bounds.
QDate CalendarModel::clamp(QDate day) const
{
    if (!day.isValid())
        return m_first;
    return std::clamp(day, m_first, m_last);
}

void CalendarModel::showPrevious()
{
    if (!canShowPrevious())
        return;
    // From January this asks for month 0, and showNext asks for month 13 from December, so paging
    // over a year's end relies on makeDate to carry the year.
    m_shown = calendar::makeDate(m_shown.year(), m_shown.month() - 1, 1);
    emit changed();
}

void CalendarModel::showNext()
{
    if (!canShowNext())
        return;
    m_shown = calendar::makeDate(m_shown.year(), m_shown.month() + 1, 1);
    emit changed();
}

// Both sides are the first of a month, so whole months are compared: with 15 March as the first
// allowed day, April can go back to March, but March no further.
bool CalendarModel::canShowPrevious() const
{
    return m_shown > firstOfMonth(m_first);
}

bool CalendarModel::canShowNext() const
{
    return m_shown < firstOfMonth(m_last);
}

QDate CalendarModel::cellDate(int index) const
{
    if (index < 0 || index >= cellCount)
        return {};
    // Sunday-first columns: Qt numbers Monday 1 .. Sunday 7.
    const int lead = m_shown.dayOfWeek() % 7;
    // March 2025 begins on a Saturday, so lead is 6: cell 6 is 1 March, cell 36 is 31 March, and
    // the cells around them give an invalid date. Even 6 leading blanks and 31 days need only 37
    // of the 42 cells.
    const QDate day = m_shown.addDays(index - lead);
    return day.month() == m_shown.month() && day.year() == m_shown.year() ? day : QDate();
}

void CalendarModel::pickCell(int index)
{
    const QDate day = cellDate(index);
    if (!allowed(day))
        return;
    // A pick starts afresh in day mode, with nothing picked, after a complete span, or before the
    // current start. Otherwise it ends the span, so picking the same day twice gives a span of one
    // day.
    if (!m_rangeMode || !m_start.isValid() || m_end.isValid() || day < m_start) {
        m_start = day;
        m_end = QDate();
    } else {
        m_end = day;
    }
    emit changed();
}

// With nothing picked both days are invalid; canConfirm tells this beforehand.
DayRange CalendarModel::confirmedRange() const
{
    return {CalendarDay(m_start), CalendarDay(m_end.isValid() ? m_end : m_start)};
}

QString CalendarModel::monthTitle() const
{
    return date_patterns::format(m_shown, u"LLLL y");
}

QVariantList CalendarModel::cells() const
{
    QVariantList list;
    list.reserve(cellCount);
    // In range mode a lone start counts as its own end, so its cell is marked isStart and isEnd,
    // but inRange stays false and no band is drawn.
    const QDate end = m_end.isValid() ? m_end : m_start;
    for (int index = 0; index < cellCount; ++index) {
        const QDate day = cellDate(index);
        QVariantMap cell;
        cell.insert(QStringLiteral("inMonth"), day.isValid());
        cell.insert(QStringLiteral("day"), day.isValid() ? day.day() : 0);
        cell.insert(QStringLiteral("enabled"), allowed(day));
        cell.insert(QStringLiteral("isToday"), day.isValid() && day == m_today);
        const bool isStart = day.isValid() && day == m_start;
        const bool isEnd = day.isValid() && m_rangeMode && day == end;
        // In day mode the picked cell is only selected; isStart and isEnd remain false there.
        cell.insert(QStringLiteral("selected"), isStart || isEnd);
        cell.insert(QStringLiteral("isStart"), isStart && m_rangeMode);
        cell.insert(QStringLiteral("isEnd"), isEnd);
        const bool inRange
            = m_rangeMode && day.isValid() && m_start.isValid() && m_end.isValid() && day >= m_start && day <= m_end;
        cell.insert(QStringLiteral("inRange"), inRange);
        // The band behind a span: from the start's centre to the end's. It
        // runs on to the edge of the week's row, so a start in the last
        // column or an end in the first has none (it would show as a stub
        // beside the circle).
        QString band;
        const int column = index % 7;
        if (inRange && m_start != m_end) {
            if (isStart)
                band = column == 6 ? QString() : QStringLiteral("start");
            else if (isEnd)
                band = column == 0 ? QString() : QStringLiteral("end");
            else
                band = QStringLiteral("full");
        }
        cell.insert(QStringLiteral("band"), band);
        list.append(cell);
    }
    return list;
}

// The order must match the Sunday-first columns that cellDate lays out.
QStringList CalendarModel::weekdayLetters() const
{
    return {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"),
        QStringLiteral("F"), QStringLiteral("S")};
}

// The checks run from least to most picked, so the last line is reached only with both ends valid.
QString CalendarModel::selectionText() const
{
    if (!m_rangeMode)
        return m_start.isValid() ? date_patterns::formatSkeleton(m_start, u"EEEMMMd") : QStringLiteral("Select a date");
    if (!m_start.isValid())
        return QStringLiteral("Start date \u2013 End date");
    if (!m_end.isValid())
        return date_patterns::format(m_start, u"d MMM y") + QStringLiteral(" \u2013 End date");
    return dateRangeText(m_start, m_end);
}

} // namespace tallyn
