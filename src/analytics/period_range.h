#pragma once

#include "base/instant.h"

#include <QDate>
#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>

namespace tallyn {

// The named periods a user can pick on every screen that shows a period.
enum class ReportPeriod { allTime, today, thisWeek, thisMonth, previousMonth, last3Months, thisYear, custom };

// The text shown to the user for the period ("Last 3 months").
QString reportPeriodLabel(ReportPeriod period);

// A span of local time: start inclusive, end exclusive. A range whose end is
// not after its start contains nothing.
class PeriodRange {
public:
    PeriodRange(const QDateTime &start, const QDateTime &end);

    const QDateTime &start() const { return m_start; }
    const QDateTime &end() const { return m_end; }
    // The bounds on the UTC time line, for comparing record times cheaply.
    Instant startInstant() const { return m_startInstant; }
    Instant endInstant() const { return m_endInstant; }

    bool contains(Instant time) const { return time >= m_startInstant && time < m_endInstant; }

    // The whole fixed period around now (this month runs to its end even on
    // the 3rd). Throws ArgumentError for the custom period, whose days only a
    // PeriodSelection knows.
    static PeriodRange forPeriod(ReportPeriod period, const QDateTime &now);
    // Month numbers outside 1..12 roll over into the neighbouring years.
    static PeriodRange monthRange(int year, int month);
    // From the start of the first day to the start of the day after the last.
    static PeriodRange days(QDate first, QDate last);

    friend bool operator==(const PeriodRange &a, const PeriodRange &b)
    {
        return a.m_startInstant == b.m_startInstant && a.m_endInstant == b.m_endInstant;
    }

private:
    QDateTime m_start;
    QDateTime m_end;
    Instant m_startInstant;
    Instant m_endInstant;
};

// A chosen named period, or a custom pair of days (both included).
class PeriodSelection {
public:
    explicit PeriodSelection(ReportPeriod period) : m_period(period) { }
    static PeriodSelection custom(QDate start, QDate end);

    ReportPeriod period() const { return m_period; }
    const std::optional<QDate> &start() const { return m_start; }
    const std::optional<QDate> &end() const { return m_end; }
    bool isAllTime() const { return m_period == ReportPeriod::allTime; }

    // The range the selection covers as of now.
    PeriodRange range(const QDateTime &now) const;

    friend bool operator==(const PeriodSelection &, const PeriodSelection &) = default;

private:
    ReportPeriod m_period;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
};

size_t qHash(const PeriodSelection &selection, size_t seed = 0);

} // namespace tallyn
