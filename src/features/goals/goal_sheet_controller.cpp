/*
 * Runs the form that creates or edits a savings goal. start() has to come first: it fetches the
 * store and, for an edit, copies the goal's currency, icon and date into the form state. The name
 * and amounts are not copied; the form takes them from the initial texts, writes the amounts back
 * through the `target` and `saved` properties, and passes the name to save(). The preview and
 * save() parse those same texts, but the preview lets an unreadable saved amount pass while save()
 * reports it. The date is chosen in a coroutine that may outlive this object.
 */
#include "features/goals/goal_sheet_controller.h"

#include "base/calendar.h"
#include "base/date_patterns.h"
#include "base/detached_task.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "base/uuid.h"
#include "context/app_context.h"
#include "features/goals/goal_texts.h"
#include "ledger/finance_store.h"
#include "platform/clock.h"
#include "ui/navigation/navigator.h"
#include "ui/widgets/calendar_model.h"
#include "ui/widgets/control_rules.h"

#include <algorithm>

namespace tallyn {

GoalSheetController::GoalSheetController(QObject *parent) : QObject(parent)
{
}

void GoalSheetController::setSheet(QQuickItem *sheet)
{
    if (m_sheet == sheet)
        return;
    m_sheet = sheet;
    emit sheetChanged();
}

QString GoalSheetController::heading() const
{
    return editing() ? QStringLiteral("Edit goal") : QStringLiteral("New savings goal");
}

QString GoalSheetController::saveText() const
{
    return editing() ? QStringLiteral("Save changes") : QStringLiteral("Create goal");
}

QString GoalSheetController::targetLabel() const
{
    return QStringLiteral("Amount needed (") + m_currency + QLatin1Char(')');
}

QString GoalSheetController::prefix() const
{
    const CurrencyInfo *info = Currencies::find(m_currency);
    // An unknown currency shows its code in place of a symbol.
    return (info ? info->symbol : m_currency) + QLatin1Char(' ');
}

int GoalSheetController::decimals() const
{
    const CurrencyInfo *info = Currencies::find(m_currency);
    return info ? info->decimals : 2;
}

QString GoalSheetController::initialName() const
{
    return m_existing ? m_existing->name() : QString();
}

QString GoalSheetController::initialTarget() const
{
    // Empty for a new goal, and for a currency outside the table, whose number of decimals is not
    // known.
    return m_existing && Currencies::find(m_currency) ? Money::formatPlain(m_existing->targetMinor(), m_currency)
                                                      : QString();
}

QString GoalSheetController::initialSaved() const
{
    // A saved amount of zero leaves the field blank, which save() reads as zero again.
    if (!m_existing || m_existing->savedMinor() == 0 || !Currencies::find(m_currency))
        return {};
    return Money::formatPlain(m_existing->savedMinor(), m_currency);
}

void GoalSheetController::setIcon(int icon)
{
    // The bounds match the ten entries of GoalIcons::all(). Values outside are ignored, not
    // clamped, and choosing the current icon again sends no signal.
    if (icon < 0 || icon > 9 || icon == m_icon)
        return;
    m_icon = icon;
    emit changed();
}

QStringList GoalSheetController::iconNames()
{
    QStringList names;
    for (const GoalIcon &icon : GoalIcons::all())
        names.append(icon.icon);
    return names;
}

QStringList GoalSheetController::iconLabels()
{
    QStringList labels;
    for (const GoalIcon &icon : GoalIcons::all())
        labels.append(icon.label);
    return labels;
}

QString GoalSheetController::dateText() const
{
    return m_date ? QStringLiteral("By ") + date_patterns::formatSkeleton(*m_date, u"yMMMd")
                  : QStringLiteral("Add a target date");
}

QString GoalSheetController::previewText() const
{
    if (!Currencies::find(m_currency))
        return {};
    // No preview until the target can be parsed, so half-typed input gives an empty line instead
    // of an error.
    const std::optional<qint64> target = Money::parseExpressionMinor(m_target, m_currency);
    if (!target)
        return {};
    // Blank or unreadable text counts as nothing saved yet.
    const qint64 saved = Money::parseExpressionMinor(m_saved, m_currency).value_or(0);
    // A throwaway goal that is never stored; it lets the preview use the same wording as a saved
    // goal. Its id, wallet and name stay empty because the status line does not read them.
    const Goal preview(QString(), QString(), QString(), *target, saved, m_currency, m_date);
    return goalStatusLine(preview, Instant::fromMicros(RunContext::clockOf(this).nowMicros()));
}

QDate GoalSheetController::today() const
{
    const QObject *screen = m_sheet ? static_cast<const QObject *>(m_sheet.data()) : this;
    return Instant::fromMicros(RunContext::clockOf(screen).nowMicros()).toLocal().date();
}

void GoalSheetController::start()
{
    if (m_started)
        return;
    AppContext *context = AppContext::of(m_sheet ? static_cast<QObject *>(m_sheet.data()) : this);
    // Leaves m_started false, so start() can be called again once a store can be reached.
    if (!context || !context->store())
        return;
    m_started = true;
    m_store = context->store();
    // If the id is not found, m_existing stays empty and the form acts as one for a new goal.
    if (!m_goalId.isEmpty())
        m_existing = m_store->goalById(m_goalId);
    if (m_existing) {
        m_currency = m_existing->currency();
        // A stored icon number outside the table is brought to its nearest end: 12 becomes 9 and
        // -1 becomes 0.
        m_icon = int(std::clamp<qint64>(m_existing->icon(), 0, 9));
        m_date = m_existing->targetDate();
    } else {
        m_currency = m_store->baseCurrency();
    }
    emit changed();
}

QDate GoalSheetController::defaultPickerDate(QDate today)
{
    // The month may go past 12 here and is left to makeDate to carry into the next year: 20
    // October 2025 asks for month 16 and gives 20 April 2026.
    return calendar::makeDate(today.year(), today.month() + 6, today.day());
}

void GoalSheetController::pickDate()
{
    startDetached(pickDateFlow());
}

QCoro::Task<> GoalSheetController::pickDateFlow()
{
    if (!m_sheet || !m_datePicker)
        co_return;
    // The sheet can be closed and this object destroyed while the dialog is open, so the guard is
    // taken before the wait and tested after it, ahead of any member.
    const QPointer<GoalSheetController> self(this);
    const QDate now = today();
    const QVariantMap properties {
        {QStringLiteral("title"), QStringLiteral("Reach it by")},
        {QStringLiteral("initialDay"), QVariant::fromValue(CalendarDay(m_date.value_or(defaultPickerDate(now))))},
        {QStringLiteral("firstDay"), QVariant::fromValue(CalendarDay(now))},
        {QStringLiteral("lastDay"), QVariant::fromValue(CalendarDay(QDate(now.year() + 50, 1, 1)))},
    };
    const QPointer<NavigationHandle> dialog = ControlRules::openDialog(m_sheet, m_datePicker, properties);
    const QVariant answer = co_await resultOf(dialog);
    // An answer that is not a day, such as an empty one, leaves the date as it was.
    if (!self || !answer.canConvert<CalendarDay>())
        co_return;
    const QDate picked = answer.value<CalendarDay>().date;
    if (!picked.isValid())
        co_return;
    m_date = picked;
    emit changed();
}

void GoalSheetController::clearDate()
{
    if (!m_date)
        return;
    m_date.reset();
    emit changed();
}

bool GoalSheetController::save(const QString &name)
{
    if (!m_store)
        return false;
    // All fields are checked together and the results stored, empty ones included, so messages of
    // corrected fields vanish while the others stay.
    const GoalFormErrors errors = goalFormErrors(name, m_target, m_saved, m_currency);
    m_nameError = errors.name;
    m_targetError = errors.target;
    m_savedError = errors.saved;
    emit changed();
    if (!errors.isEmpty())
        return false;
    // Passing the checks means this text has been parsed with this currency, so the optional holds
    // a value.
    const qint64 target = *Money::parseExpressionMinor(m_target, m_currency);
    // A blank field has to be caught before parsing: the checks let it through, but there is no
    // amount to dereference.
    const qint64 saved = m_saved.trimmed().isEmpty() ? 0 : *Money::parseExpressionMinor(m_saved, m_currency);
    const QString trimmedName = name.trimmed();
    if (m_existing) {
        m_store->saveGoal(m_existing->copyWith({.name = trimmedName,
            .targetMinor = target,
            .savedMinor = saved,
            .targetDate = m_date,
            .clearTargetDate = !m_date.has_value(),
            .icon = m_icon}));
    } else {
        // The wallet is read at this moment, not in start(), so a new goal goes to the wallet
        // active when it is saved.
        m_store->saveGoal(
            Goal(newUuid(), m_store->activeWalletId(), trimmedName, target, saved, m_currency, m_date, m_icon));
    }
    return true;
}

} // namespace tallyn
