#pragma once

#include "analytics/period_range.h"
#include "app_export.h"
#include "ui/widgets/calendar_model.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <optional>

class QQuickItem;

namespace tallyn {

class Clock;
class NavigationHandle;

// A PeriodSelection as QML carries it (made by `Periods`).
struct TALLYN_APP_EXPORT PeriodValue {
    Q_GADGET
    QML_VALUE_TYPE(periodSelection)
    Q_PROPERTY(int period READ period)
    Q_PROPERTY(bool custom READ isCustom)
    Q_PROPERTY(tallyn::CalendarDay start READ start)
    Q_PROPERTY(tallyn::CalendarDay end READ end)

public:
    PeriodValue() = default;
    explicit PeriodValue(const PeriodSelection &s) : selection(s) { }

    int period() const { return int(selection.period()); }
    bool isCustom() const { return selection.period() == ReportPeriod::custom; }
    CalendarDay start() const { return CalendarDay(selection.start().value_or(QDate())); }
    CalendarDay end() const { return CalendarDay(selection.end().value_or(QDate())); }

    PeriodSelection selection {ReportPeriod::thisMonth};

    friend bool operator==(const PeriodValue &, const PeriodValue &) = default;
};

// The period selector's texts and its sheet, as `Periods` in QML.
class TALLYN_APP_EXPORT PeriodSelectorUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Periods)
    QML_SINGLETON

public:
    enum Period {
        AllTime = int(ReportPeriod::allTime),
        Today = int(ReportPeriod::today),
        ThisWeek = int(ReportPeriod::thisWeek),
        ThisMonth = int(ReportPeriod::thisMonth),
        PreviousMonth = int(ReportPeriod::previousMonth),
        Last3Months = int(ReportPeriod::last3Months),
        ThisYear = int(ReportPeriod::thisYear),
        Custom = int(ReportPeriod::custom),
    };
    Q_ENUM(Period)

    Q_INVOKABLE static tallyn::PeriodValue fixed(int period);
    Q_INVOKABLE static tallyn::PeriodValue custom(tallyn::DayRange days);

    // The moment a sheet or a button reads the period's dates at: now by the
    // clock, or by the clock of the run context that holds the item.
    static QDateTime now(const Clock &clock);
    Q_INVOKABLE static QDateTime now(QQuickItem *context);

    Q_INVOKABLE static QString title(const tallyn::PeriodValue &selection);
    Q_INVOKABLE static QString buttonTitle(const tallyn::PeriodValue &selection);
    Q_INVOKABLE static QString dates(const tallyn::PeriodValue &selection, const QDateTime &now);

    // The sheet's named periods: maps of period, key ("period-thisMonth"),
    // title, subtitle and checked.
    Q_INVOKABLE static QVariantList sheetRows(
        const tallyn::PeriodValue &current, const QDateTime &now, bool offerAllTime);
    Q_INVOKABLE static QString pickDatesSubtitle(const tallyn::PeriodValue &current, const QDateTime &now);
    // The date-range picker's offer: first, last (calendarDay) and initial
    // (dayRange).
    Q_INVOKABLE static QVariantMap rangeOffer(const tallyn::PeriodValue &current, const QDateTime &now);

    // Opens the period sheet in the navigator of the context; it closes with
    // a periodSelection, or undefined when dismissed. Null without a navigator.
    Q_INVOKABLE static tallyn::NavigationHandle *openSheet(
        QQuickItem *context, const tallyn::PeriodValue &current, bool offerAllTime = false);
};

// The period sheet: the chosen selection, or none when it was dismissed.
TALLYN_APP_EXPORT QCoro::Task<std::optional<PeriodSelection>> showPeriodSheet(
    QQuickItem *context, PeriodSelection current, bool offerAllTime = false);

} // namespace tallyn
