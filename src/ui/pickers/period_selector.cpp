/*
 * Stands between QML and the period logic of the analytics code: it wraps selections and days as
 * value types, forwards texts, and turns sheet rows and range offers into maps that QML can read.
 * The functions keep no state; the current selection and the moment "now" come in with each call,
 * so a caller that passes one `now` to several of them gets texts that agree. openSheet() starts
 * the sheet and showPeriodSheet() awaits its result for C++ callers.
 */
#include "ui/pickers/period_selector.h"

#include "analytics/period_selection_texts.h"
#include "base/instant.h"
#include "platform/clock.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"
#include "ui/run_context.h"
#include "ui/widgets/control_rules.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace tallyn {

namespace {

const char *const sheetUrl = "qrc:/qt/qml/Tallyn/PeriodSheet.qml";

// The name of a period in keys of controls ("period-thisMonth").
QString periodName(ReportPeriod period)
{
    switch (period) {
    case ReportPeriod::allTime:
        return QStringLiteral("allTime");
    case ReportPeriod::today:
        return QStringLiteral("today");
    case ReportPeriod::thisWeek:
        return QStringLiteral("thisWeek");
    case ReportPeriod::thisMonth:
        return QStringLiteral("thisMonth");
    case ReportPeriod::previousMonth:
        return QStringLiteral("previousMonth");
    case ReportPeriod::last3Months:
        return QStringLiteral("last3Months");
    case ReportPeriod::thisYear:
        return QStringLiteral("thisYear");
    case ReportPeriod::custom:
        break;
    }
    // Reached by `custom`, and by a number that matches no enumerator. The switch has no default,
    // so a compiler can warn when a new period lacks a name.
    return QStringLiteral("custom");
}

} // namespace

// Turns the number of a named period, as QML's Period enum gives it, into a selection. The range
// check relies on allTime being the lowest enumerator and custom the highest.
PeriodValue PeriodSelectorUtil::fixed(int period)
{
    // Custom selections carry days: only `custom` makes them.
    Q_ASSERT(period >= int(ReportPeriod::allTime) && period < int(ReportPeriod::custom));
    return PeriodValue(PeriodSelection(ReportPeriod(period)));
}

PeriodValue PeriodSelectorUtil::custom(DayRange days)
{
    return PeriodValue(PeriodSelection::custom(days.start.date, days.end.date));
}

QDateTime PeriodSelectorUtil::now(const Clock &clock)
{
    return Instant::fromMicros(clock.nowMicros()).toLocal();
}

// A null item is allowed: the search for a run context then ends at once and the system clock
// answers.
QDateTime PeriodSelectorUtil::now(QQuickItem *context)
{
    return now(RunContext::clockOf(context));
}

QString PeriodSelectorUtil::title(const PeriodValue &selection)
{
    return periodTitle(selection.selection);
}

QString PeriodSelectorUtil::buttonTitle(const PeriodValue &selection)
{
    return periodButtonTitle(selection.selection);
}

QString PeriodSelectorUtil::dates(const PeriodValue &selection, const QDateTime &now)
{
    return periodDates(selection.selection, now);
}

// Keeps the order of periodSheetRows(). The map keys are what QML reads by name, so renaming one
// here means renaming it there; the period goes out as the int that fixed() takes back.
QVariantList PeriodSelectorUtil::sheetRows(const PeriodValue &current, const QDateTime &now, bool offerAllTime)
{
    QVariantList rows;
    for (const PeriodSheetRow &row : periodSheetRows(current.selection, now, offerAllTime)) {
        rows.append(QVariantMap {{QStringLiteral("period"), int(row.period)},
            {QStringLiteral("key"), QStringLiteral("period-") + periodName(row.period)},
            {QStringLiteral("title"), row.title}, {QStringLiteral("subtitle"), row.subtitle},
            {QStringLiteral("checked"), row.checked}});
    }
    return rows;
}

QString PeriodSelectorUtil::pickDatesSubtitle(const PeriodValue &current, const QDateTime &now)
{
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // namespace function.
    return tallyn::pickDatesSubtitle(current.selection, now);
}

// Plain dates are wrapped as CalendarDay and DayRange, the types that QML already exchanges with
// custom().
QVariantMap PeriodSelectorUtil::rangeOffer(const PeriodValue &current, const QDateTime &now)
{
    const CustomRangeOffer offer = customRangeOffer(current.selection, now);
    return {{QStringLiteral("first"), QVariant::fromValue(CalendarDay(offer.first))},
        {QStringLiteral("last"), QVariant::fromValue(CalendarDay(offer.last))},
        {QStringLiteral("initial"),
            QVariant::fromValue(DayRange {CalendarDay(offer.initialStart), CalendarDay(offer.initialEnd)})}};
}

NavigationHandle *PeriodSelectorUtil::openSheet(QQuickItem *context, const PeriodValue &current, bool offerAllTime)
{
    // An item that no QML engine created has no engine either, and without one the sheet's
    // component cannot be made.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return nullptr;
    return ControlRules::openSheet(context, sharedComponent(*engine, sheetUrl),
        {{QStringLiteral("current"), QVariant::fromValue(current)}, {QStringLiteral("offerAllTime"), offerAllTime}});
}

QCoro::Task<std::optional<PeriodSelection>> showPeriodSheet(
    QQuickItem *context, PeriodSelection current, bool offerAllTime)
{
    // The context is used before the coroutine suspends and not after it, so the item may go away
    // while the sheet is open. The QPointer turns null if the handle is destroyed.
    QPointer<NavigationHandle> handle = PeriodSelectorUtil::openSheet(context, PeriodValue(current), offerAllTime);
    const QVariant result = co_await resultOf(handle);
    // The exact type is what tells a choice from a dismissal: value<PeriodValue>() on an undefined
    // result would give the default, thisMonth, as if the user had picked it.
    if (result.metaType() != QMetaType::fromType<PeriodValue>())
        co_return std::nullopt;
    co_return result.value<PeriodValue>().selection;
}

} // namespace tallyn
