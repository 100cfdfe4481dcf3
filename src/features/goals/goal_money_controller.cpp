/*
 * Supplies the texts, quick amounts and validation for a sheet that adds money to a goal or takes
 * it out. start() copies the goal from the store once, and everything shown afterwards is worked
 * out from that copy, so later changes in the store do not appear here. submit() checks the typed
 * text against the same copy and hands back an amount without saving anything. Until start() has
 * found a goal, the getters fall back to neutral values and submit() answers null.
 */
#include "features/goals/goal_money_controller.h"

#include "base/money/currencies.h"
#include "base/money/money.h"
#include "context/app_context.h"
#include "features/goals/goal_texts.h"
#include "ledger/finance_store.h"
#include "platform/clock.h"

#include <QVariantMap>

#include <algorithm>

namespace tallyn {

GoalMoneyController::GoalMoneyController(QObject *parent) : QObject(parent)
{
}

void GoalMoneyController::setSheet(QQuickItem *sheet)
{
    if (m_sheet == sheet)
        return;
    m_sheet = sheet;
    emit sheetChanged();
}

qint64 GoalMoneyController::left() const
{
    // Stops at zero for a goal saved past its target: a target of 10000 with 12000 saved leaves 0,
    // not -2000.
    return m_goal ? std::max<qint64>(0, m_goal->targetMinor() - m_goal->savedMinor()) : 0;
}

QString GoalMoneyController::heading() const
{
    if (m_takeOut)
        return QStringLiteral("Take money out");
    return goalAddHeading(m_goal ? m_goal->name() : QString());
}

QString GoalMoneyController::line() const
{
    if (!m_goal)
        return {};
    if (m_takeOut)
        return Money::display(m_goal->savedMinor(), m_goal->currency()) + QStringLiteral(" is in this goal.");
    return Money::display(left(), m_goal->currency())
        + QStringLiteral(" to go. This only tracks the goal; it does not add a transaction.");
}

QString GoalMoneyController::fieldLabel() const
{
    return QStringLiteral("Amount (") + (m_goal ? m_goal->currency() : QString()) + QLatin1Char(')');
}

QString GoalMoneyController::prefix() const
{
    const CurrencyInfo *info = m_goal ? Currencies::find(m_goal->currency()) : nullptr;
    return info ? info->symbol + QLatin1Char(' ') : QString();
}

int GoalMoneyController::decimals() const
{
    const CurrencyInfo *info = m_goal ? Currencies::find(m_goal->currency()) : nullptr;
    // Two decimals stand in when there is no goal or its currency is not in the table.
    return info ? info->decimals : 2;
}

QString GoalMoneyController::saveText() const
{
    return m_takeOut ? QStringLiteral("Take out") : QStringLiteral("Add to goal");
}

QVariantList GoalMoneyController::quickAmounts() const
{
    QVariantList chips;
    const qint64 remaining = left();
    // No chips when taking out, when the target is already reached, or when the currency is
    // unknown and an amount could not be parsed back on submit.
    if (!m_goal || m_takeOut || remaining <= 0 || !Currencies::find(m_goal->currency()))
        return chips;
    const QString &currency = m_goal->currency();
    // Left out when the month's share covers the whole rest, as the second chip then offers that
    // amount. With 5000 remaining, a share of 1000 gives two chips and one of 5000 gives one.
    if (m_monthly && *m_monthly < remaining)
        chips.append(QVariantMap {
            {QStringLiteral("label"), QStringLiteral("This month's ") + Money::display(*m_monthly, currency)},
            {QStringLiteral("text"), Money::formatPlain(*m_monthly, currency)}});
    chips.append(QVariantMap {
        {QStringLiteral("label"), QStringLiteral("All that's left (") + Money::display(remaining, currency) + u')'},
        {QStringLiteral("text"), Money::formatPlain(remaining, currency)}});
    return chips;
}

void GoalMoneyController::start()
{
    if (m_started)
        return;
    // The context is looked up from the sheet when there is one, otherwise from this object. The
    // cast gives both branches of the choice one pointer type.
    AppContext *context = AppContext::of(m_sheet ? static_cast<QObject *>(m_sheet.data()) : this);
    if (!context || !context->store())
        return;
    // Set only once a store is at hand, so a call that came too early can be repeated.
    m_started = true;
    m_goal = context->store()->goalById(m_goalId);
    if (m_goal)
        m_monthly = m_goal->monthlyNeeded(Instant::fromMicros(context->clock().nowMicros()));
    emit changed();
}

QVariant GoalMoneyController::submit(const QString &text)
{
    if (!m_goal)
        return {};
    m_error = goalMoneyError(text, m_goal->currency(), m_takeOut, m_goal->savedMinor());
    // Sent before the result is tested, so that a message from an earlier attempt also disappears
    // when the text now passes.
    emit changed();
    if (!m_error.isEmpty())
        return {};
    // An empty error means this same text has already been parsed in this currency, so the
    // optional holds a value. The amount does not say whether it is added or taken out; the caller
    // has to know that from `takeOut`. A double holds whole minor units exactly up to 2^53.
    return QVariant::fromValue(double(*Money::parseExpressionMinor(text, m_goal->currency())));
}

} // namespace tallyn
