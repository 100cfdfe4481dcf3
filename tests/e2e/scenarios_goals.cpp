// Goals scenarios: savings goals kept from Home's goals card. A goal with a
// target date is set up from the card's invitation and a second one on the
// goals page; in a later run money goes in and out of them, one is edited,
// and one is deleted and brought back by the toast's "Undo". Each step acts
// through the window and checks what the rows and the summary then read;
// the store is read only to find a goal's row and to confirm what was kept.

#include "scenarios.h"

#include "context/app_context.h"
#include "ledger/finance_store.h"
#include "platform/clock.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QQuickItem>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace tallyn::e2e {

namespace {

const QString trip = u"Goa trip"_s;
const QString fund = u"Emergency fund"_s;

QString textOf(const QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

// Waits for the condition; the run fails with `why` when it does not hold.
QCoro::Task<> check(std::function<bool()> condition, QString why)
{
    const bool held = co_await Driver::waitUntil(std::move(condition));
    if (!held)
        throw Driver::Failure {why};
}

// A screenshot once the window has come to rest.
QCoro::Task<> snapshot(Driver &driver, QString name)
{
    co_await driver.waitForStill();
    driver.screenshot(name);
}

void type(Driver &driver, QQuickItem *field, const QString &text)
{
    if (!driver.typeInto(field, text))
        throw Driver::Failure {field->objectName() + u" took no typing"_s};
}

void clickInView(Driver &driver, QQuickItem *item)
{
    Driver::scrollTo(item);
    driver.click(item);
}

const AppContext &contextOf(Driver &driver)
{
    // The navigator's page layer shows whichever page is on top.
    const AppContext *context = AppContext::of(driver.visibleItem(u"pageLayer"_s));
    if (!context || !context->store())
        throw Driver::Failure {u"no run context with a ledger"_s};
    return *context;
}

QDate today(Driver &driver)
{
    return QDateTime::fromMSecsSinceEpoch(contextOf(driver).clock().nowMicros() / 1000).date();
}

// The shell, once the sync badge says "Synced": the session is refreshed and
// the first sync has ended, so nothing rebuilds under the clicks to come.
QCoro::Task<> shellReady(Driver &driver)
{
    co_await driver.expect(u"appShell"_s);
    const auto synced = [&driver] { return textOf(driver.visibleItem(u"badgeLabel"_s)) == u"Synced"; };
    co_await check(synced, u"the first sync did not end"_s);
}

// The active wallet's live goal of that name, as stored.
std::optional<Goal> storedGoal(Driver &driver, const QString &name)
{
    for (const Goal &goal : contextOf(driver).store()->goals()) {
        if (goal.name() == name)
            return goal;
    }
    return std::nullopt;
}

QString rowName(Driver &driver, const QString &name)
{
    const std::optional<Goal> goal = storedGoal(driver, name);
    if (!goal)
        throw Driver::Failure {u"no goal named "_s + name + u" is stored"_s};
    return u"goal-"_s + goal->id();
}

// What a goal's row shows: percentage, amounts and status line.
struct RowTexts {
    QString percent;
    QString amounts;
    QString status;
    friend bool operator==(const RowTexts &, const RowTexts &) = default;
};

RowTexts rowTexts(QQuickItem *row)
{
    return {textOf(Driver::visibleItemBeneath(row, u"goalPercent"_s)),
        textOf(Driver::visibleItemBeneath(row, u"goalAmounts"_s)),
        textOf(Driver::visibleItemBeneath(row, u"goalStatus"_s))};
}

// Waits until the goal's row reads that percentage, amounts and status line.
QCoro::Task<> expectRow(Driver &driver, QString name, QString percent, QString amounts, QString status)
{
    const QString row = rowName(driver, name);
    const RowTexts expected {percent, amounts, status};
    const auto reads = [&driver, row, expected] { return rowTexts(driver.visibleItem(row)) == expected; };
    const QString why
        = u"the row of %1 does not read %2 · %3 · %4"_s.arg(name, expected.percent, expected.amounts, expected.status);
    co_await check(reads, why);
}

// Waits until the item of that name reads `expected`.
QCoro::Task<> expectText(Driver &driver, QString name, QString expected)
{
    const auto reads = [&driver, name, expected] { return textOf(driver.visibleItem(name)) == expected; };
    const QString why = name + u" does not read "_s + expected;
    co_await check(reads, why);
}

QCoro::Task<> expectSummary(Driver &driver, QString expected)
{
    const auto reads = [&driver, expected] { return textOf(driver.visibleItem(u"goalsSummaryText"_s)) == expected; };
    const QString why = u"the summary does not read "_s + expected;
    co_await check(reads, why);
}

// The goal names in the order the rows show them.
QStringList rowOrder(Driver &driver)
{
    QStringList names;
    for (QQuickItem *name : driver.visibleItems(u"goalName"_s))
        names.append(textOf(name));
    return names;
}

// The target date the scenarios pick: the 20th of the month the date picker
// opens on, six months on from today (a day past that month's end rolls
// over into the next month).
QDate pickedDate(QDate today)
{
    const QDate opened = QDate(today.year(), today.month(), 1).addMonths(6).addDays(today.day() - 1);
    return QDate(opened.year(), opened.month(), 20);
}

// What a month of saving towards `left` rupees by that date asks for: the
// months counted from this one to the date's, both included. Amounts are
// chosen to divide by both counts the roll-over allows (seven or eight).
QString perMonth(QDate today, QDate date, int left)
{
    const int months = 12 * (date.year() - today.year()) + date.month() - today.month() + 1;
    if (months != 7 && months != 8)
        throw Driver::Failure {u"the picked date lies %1 months on"_s.arg(months)};
    return u"\u20B9"_s + QLocale(QLocale::English, QLocale::UnitedStates).toString(double(left) / months, 'f', 2);
}

QString savingLine(QDate today, QDate date, int left)
{
    return u"Save "_s + perMonth(today, date, left) + u" a month to reach it by "_s
        + QLocale::c().toString(date, u"MMM yyyy"_s);
}

// Opens the actions of a goal from its row on the goals page and chooses one.
QCoro::Task<> chooseAction(Driver &driver, QString goal, QString action, QString shot = QString())
{
    clickInView(driver, co_await driver.expect(rowName(driver, goal)));
    QQuickItem *entry = co_await driver.expect(u"goal-action-"_s + action);
    if (!shot.isEmpty())
        co_await snapshot(driver, shot);
    driver.click(entry);
    if (!co_await driver.waitUntilGone(u"goal-action-delete"_s))
        throw Driver::Failure {u"the actions sheet stayed open"_s};
}

// From Home's invitation: "Goa trip" with the Trip glyph, ₹60,000.00 needed,
// ₹4,000.00 saved and a target date picked in the calendar; then "See all"
// leads to the goals page, where "New goal" sets up "Emergency fund" of
// ₹20,000.00 without a date.
QCoro::Task<> newGoals(Driver &driver)
{
    co_await shellReady(driver);
    const QDate now = today(driver);
    QQuickItem *invitation = co_await driver.expect(u"goal-new"_s, u"homeGoals"_s);
    Driver::scrollTo(invitation);
    co_await snapshot(driver, u"goals-01-home-invitation"_s);
    Driver::step("invited");

    driver.click(invitation);
    QQuickItem *name = co_await driver.expect(u"goal-name"_s);
    if (textOf(driver.visibleItem(u"goal-heading"_s)) != u"New savings goal")
        throw Driver::Failure {u"the form is headed "_s + textOf(driver.visibleItem(u"goal-heading"_s))};
    type(driver, name, trip);
    clickInView(driver, driver.visibleItem(u"goal-icon-1"_s));
    type(driver, driver.visibleItem(u"goal-target"_s), u"60000"_s);
    type(driver, driver.visibleItem(u"goal-saved"_s), u"4000"_s);
    co_await expectText(driver, u"goal-preview-text"_s, u"\u20B956,000.00 to go"_s);
    co_await snapshot(driver, u"goals-02-form"_s);
    Driver::step("form");

    QQuickItem *dateButton = driver.visibleItem(u"goal-date"_s);
    if (textOf(dateButton) != u"Add a target date")
        throw Driver::Failure {u"the date button reads "_s + textOf(dateButton)};
    clickInView(driver, dateButton);
    const QDate date = pickedDate(now);
    QQuickItem *day = co_await driver.expect(u"day-20"_s);
    const QString month = QLocale::c().toString(date, u"MMMM yyyy"_s);
    if (textOf(driver.visibleItem(u"monthTitle"_s)) != month)
        throw Driver::Failure {u"the picker opened on "_s + textOf(driver.visibleItem(u"monthTitle"_s))};
    driver.click(day);
    QQuickItem *confirm = driver.visibleItem(u"pickerConfirm"_s);
    const auto confirmable = [confirm] { return confirm->isEnabled(); };
    co_await check(confirmable, u"picking a day left OK off"_s);
    co_await snapshot(driver, u"goals-03-date-picker"_s);
    driver.click(confirm);
    const QString byDate = u"By "_s + QLocale::c().toString(date, u"MMM d, yyyy"_s);
    const QString line = savingLine(now, date, 56000);
    if (!co_await driver.waitUntilGone(u"pickerConfirm"_s))
        throw Driver::Failure {u"the date picker stayed open after OK"_s};
    co_await expectText(driver, u"goal-date"_s, byDate);
    co_await expectText(driver, u"goal-preview-text"_s, line);
    co_await snapshot(driver, u"goals-04-form-dated"_s);
    Driver::step("dated");

    clickInView(driver, driver.visibleItem(u"goal-save"_s));
    if (!co_await driver.waitUntilGone(u"goal-save"_s))
        throw Driver::Failure {u"the form stayed open after Create goal"_s};
    const std::optional<Goal> stored = storedGoal(driver, trip);
    if (!stored || stored->targetMinor() != 6000000 || stored->savedMinor() != 400000 || stored->icon() != 1
        || stored->targetDate() != date || stored->currency() != u"INR")
        throw Driver::Failure {u"the store does not hold Goa trip as typed"_s};
    co_await expectRow(driver, trip, u"6%"_s, u"\u20B94,000.00 of \u20B960,000.00"_s, line);
    Driver::scrollTo(driver.visibleItem(u"homeGoals"_s));
    co_await snapshot(driver, u"goals-05-home-card"_s);
    Driver::step("created");

    clickInView(driver, co_await driver.expect(u"goals-seeAll"_s));
    co_await driver.expect(u"goalsSummary"_s);
    co_await expectSummary(driver, u"\u20B94,000.00 of \u20B960,000.00"_s);
    driver.click(co_await driver.expect(u"goal-new"_s, u"pageFloatingAction"_s));
    type(driver, co_await driver.expect(u"goal-name"_s), fund);
    clickInView(driver, driver.visibleItem(u"goal-icon-2"_s));
    type(driver, driver.visibleItem(u"goal-target"_s), u"20000"_s);
    co_await expectText(driver, u"goal-preview-text"_s, u"\u20B920,000.00 to go"_s);
    // Enter in a field saves the form.
    driver.press(Qt::Key_Return);
    if (!co_await driver.waitUntilGone(u"goal-save"_s))
        throw Driver::Failure {u"the form stayed open after Enter"_s};
    co_await expectRow(driver, fund, u"0%"_s, u"\u20B90.00 of \u20B920,000.00"_s, u"\u20B920,000.00 to go"_s);
    co_await expectSummary(driver, u"\u20B94,000.00 of \u20B980,000.00"_s);
    if (rowOrder(driver) != QStringList {trip, fund})
        throw Driver::Failure {u"the rows are ordered "_s + rowOrder(driver).join(u", ")};
    co_await snapshot(driver, u"goals-06-page"_s);
    Driver::step("page");
    driver.click(driver.visibleItem(u"closeButton"_s));
}

// On the goals page: ₹14,000.00 added to "Goa trip" through its actions;
// "Emergency fund" filled up from its add button with "All that's left",
// which is celebrated; ₹5,000.00 taken out of it after asking for too much;
// "Goa trip" edited to ₹50,000.00 without a date; "Emergency fund" deleted
// and brought back by "Undo".
QCoro::Task<> goalMoney(Driver &driver)
{
    co_await shellReady(driver);
    const QDate now = today(driver);
    const std::optional<Goal> tripGoal = storedGoal(driver, trip);
    if (!tripGoal || !tripGoal->targetDate())
        throw Driver::Failure {u"Goa trip was not kept with its date"_s};
    const QDate date = *tripGoal->targetDate();
    co_await driver.expect(u"goalsCardRows"_s);
    co_await expectRow(driver, fund, u"0%"_s, u"\u20B90.00 of \u20B920,000.00"_s, u"\u20B920,000.00 to go"_s);
    clickInView(driver, co_await driver.expect(u"goals-seeAll"_s));
    co_await driver.expect(u"goalsSummary"_s);

    co_await chooseAction(driver, trip, u"add"_s, u"goals-07-actions"_s);
    QQuickItem *amount = co_await driver.expect(u"goal-money-amount"_s);
    const QString heading = textOf(driver.visibleItem(u"goal-money-heading"_s));
    const QString said = textOf(driver.visibleItem(u"goal-money-line"_s));
    if (heading != u"Add to \"\u2068Goa trip\u2069\""
        || said != u"\u20B956,000.00 to go. This only tracks the goal; it does not add a transaction.")
        throw Driver::Failure {u"the money sheet reads "_s + heading + u" / "_s + said};
    const QString monthChip = u"This month's "_s + perMonth(now, date, 56000);
    if (textOf(driver.visibleItem(u"goal-money-chip-0"_s)) != monthChip
        || textOf(driver.visibleItem(u"goal-money-chip-1"_s)) != u"All that's left (\u20B956,000.00)")
        throw Driver::Failure {u"the quick amounts are not "_s + monthChip + u" and all that's left"_s};
    type(driver, amount, u"14000"_s);
    co_await snapshot(driver, u"goals-08-add-money"_s);
    driver.press(Qt::Key_Return);
    if (!co_await driver.waitUntilGone(u"goal-money-amount"_s))
        throw Driver::Failure {u"the money sheet stayed open after Enter"_s};
    co_await expectRow(driver, trip, u"30%"_s, u"\u20B918,000.00 of \u20B960,000.00"_s, savingLine(now, date, 42000));
    co_await expectSummary(driver, u"\u20B918,000.00 of \u20B980,000.00"_s);
    Driver::step("added");

    clickInView(driver, co_await driver.expect(u"goal-add-"_s + storedGoal(driver, fund)->id()));
    QQuickItem *allLeft = co_await driver.expect(u"goal-money-chip-0"_s);
    if (textOf(allLeft) != u"All that's left (\u20B920,000.00)" || driver.visibleItem(u"goal-money-chip-1"_s))
        throw Driver::Failure {u"an undated goal offers "_s + textOf(allLeft)};
    driver.click(allLeft);
    co_await expectText(driver, u"goal-money-amount"_s, u"20000.00"_s);
    clickInView(driver, driver.visibleItem(u"goal-money-save"_s));
    co_await driver.expect(u"toastMessage"_s);
    const QString cheer = textOf(driver.visibleItem(u"toastMessage"_s));
    if (cheer != u"You reached \"\u2068Emergency fund\u2069\"!")
        throw Driver::Failure {u"the toast reads "_s + cheer};
    co_await expectRow(driver, fund, u"100%"_s, u"\u20B920,000.00 of \u20B920,000.00"_s, u"Reached. Well done!"_s);
    co_await expectSummary(driver, u"\u20B938,000.00 of \u20B980,000.00"_s);
    co_await snapshot(driver, u"goals-09-reached"_s);
    Driver::step("reached");
    if (!co_await driver.waitUntilGone(u"toastCard"_s))
        throw Driver::Failure {u"the toast did not go"_s};

    co_await chooseAction(driver, fund, u"takeOut"_s);
    amount = co_await driver.expect(u"goal-money-amount"_s);
    if (textOf(driver.visibleItem(u"goal-money-heading"_s)) != u"Take money out"
        || textOf(driver.visibleItem(u"goal-money-line"_s)) != u"\u20B920,000.00 is in this goal."
        || driver.visibleItem(u"goal-money-chips"_s))
        throw Driver::Failure {u"the take-out sheet does not read as it should"_s};
    type(driver, amount, u"25000"_s);
    driver.press(Qt::Key_Return);
    const auto refused
        = [amount] { return amount->property("errorText").toString() == u"Only \u20B920,000.00 is in this goal"; };
    co_await check(refused, u"taking out too much was not refused"_s);
    co_await snapshot(driver, u"goals-10-take-out-too-much"_s);
    type(driver, amount, u"5000"_s);
    driver.press(Qt::Key_Return);
    if (!co_await driver.waitUntilGone(u"goal-money-amount"_s))
        throw Driver::Failure {u"the take-out sheet stayed open"_s};
    co_await expectRow(driver, fund, u"75%"_s, u"\u20B915,000.00 of \u20B920,000.00"_s, u"\u20B95,000.00 to go"_s);
    co_await expectSummary(driver, u"\u20B933,000.00 of \u20B980,000.00"_s);
    Driver::step("took-out");

    co_await chooseAction(driver, trip, u"edit"_s);
    QQuickItem *target = co_await driver.expect(u"goal-target"_s);
    const QString byDate = u"By "_s + QLocale::c().toString(date, u"MMM d, yyyy"_s);
    if (textOf(driver.visibleItem(u"goal-heading"_s)) != u"Edit goal"
        || textOf(driver.visibleItem(u"goal-name"_s)) != trip || textOf(target) != u"60000.00"
        || textOf(driver.visibleItem(u"goal-saved"_s)) != u"18000.00"
        || textOf(driver.visibleItem(u"goal-date"_s)) != byDate)
        throw Driver::Failure {u"the edit form does not hold Goa trip as kept"_s};
    type(driver, target, u"50000"_s);
    clickInView(driver, driver.visibleItem(u"goal-no-date"_s));
    co_await expectText(driver, u"goal-date"_s, u"Add a target date"_s);
    co_await expectText(driver, u"goal-preview-text"_s, u"\u20B932,000.00 to go"_s);
    co_await snapshot(driver, u"goals-11-edit"_s);
    QQuickItem *save = driver.visibleItem(u"goal-save"_s);
    if (textOf(save) != u"Save changes")
        throw Driver::Failure {u"the edit form saves with "_s + textOf(save)};
    clickInView(driver, save);
    if (!co_await driver.waitUntilGone(u"goal-save"_s))
        throw Driver::Failure {u"the edit form stayed open after Save changes"_s};
    co_await expectRow(driver, trip, u"36%"_s, u"\u20B918,000.00 of \u20B950,000.00"_s, u"\u20B932,000.00 to go"_s);
    co_await expectSummary(driver, u"\u20B933,000.00 of \u20B970,000.00"_s);
    // Both are now unfinished and undated: by name.
    if (rowOrder(driver) != QStringList {fund, trip})
        throw Driver::Failure {u"the rows are ordered "_s + rowOrder(driver).join(u", ")};
    Driver::step("edited");

    const QString fundId = storedGoal(driver, fund)->id();
    co_await chooseAction(driver, fund, u"delete"_s);
    QQuickItem *confirm = co_await driver.expect(u"goalDeleteConfirm"_s);
    const QString question = textOf(driver.visibleItem(u"goalDeleteText"_s));
    if (question != u"\"\u2068Emergency fund\u2069\" will be removed. Your transactions are not affected.")
        throw Driver::Failure {u"the dialog reads "_s + question};
    co_await snapshot(driver, u"goals-12-delete-question"_s);
    driver.click(confirm);
    QQuickItem *undo = co_await driver.expect(u"toastAction"_s);
    co_await expectText(driver, u"toastMessage"_s, u"Deleted \"\u2068Emergency fund\u2069\""_s);
    // The toast has slid in whole, and the row has gone.
    const auto gone = [&driver, fundId] {
        const QQuickItem *card = driver.visibleItem(u"toastCard"_s);
        return card && card->opacity() >= 1 && !driver.visibleItem(u"goal-"_s + fundId) && !storedGoal(driver, fund);
    };
    co_await check(gone, u"Emergency fund is still listed or stored after Delete"_s);
    co_await expectSummary(driver, u"\u20B918,000.00 of \u20B950,000.00"_s);
    driver.screenshot(u"goals-13-deleted"_s);
    Driver::step("deleted");

    driver.click(undo);
    const auto back = [&driver, fundId] {
        const std::optional<Goal> restored = storedGoal(driver, fund);
        return restored && restored->id() == fundId && restored->savedMinor() == 1500000
            && restored->targetMinor() == 2000000 && restored->icon() == 2;
    };
    co_await check(back, u"Undo did not bring Emergency fund back as it was"_s);
    co_await expectRow(driver, fund, u"75%"_s, u"\u20B915,000.00 of \u20B920,000.00"_s, u"\u20B95,000.00 to go"_s);
    co_await expectSummary(driver, u"\u20B933,000.00 of \u20B970,000.00"_s);
    co_await snapshot(driver, u"goals-14-undone"_s);
    Driver::step("undone");

    driver.click(driver.visibleItem(u"pageBack"_s));
    co_await driver.expect(u"goalsCardRows"_s);
    co_await expectRow(driver, trip, u"36%"_s, u"\u20B918,000.00 of \u20B950,000.00"_s, u"\u20B932,000.00 to go"_s);
    Driver::scrollTo(driver.visibleItem(u"homeGoals"_s));
    co_await snapshot(driver, u"goals-15-home-card"_s);
    Driver::step("home");
    driver.click(driver.visibleItem(u"closeButton"_s));
}

} // namespace

void addGoalsScenarios(Scenarios &scenarios)
{
    scenarios.emplace(u"new-goals"_s, newGoals);
    scenarios.emplace(u"goal-money"_s, goalMoney);
}

} // namespace tallyn::e2e
