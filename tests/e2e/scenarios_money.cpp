// Money scenarios: an expense typed in through the add menu, deleted and
// brought back; a bank message handed over by a link, another pasted; the
// reports' sections; a category budget; renaming, adding and switching
// wallets. Each one acts through the window only and reads the store to
// check what it did.

#include "scenarios.h"

#include "context/app_context.h"
#include "ledger/finance_store.h"
#include "platform/clock.h"

#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickItem>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace tallyn::e2e {

namespace {

// Each payee is a lookup key: storedWithPayee and rowOf compare it for exact equality, so the
// spelling here must match what is typed, linked or pasted. pastedMessage has to go on naming
// pastedPayee and the 120.00 that messageLink checks for.
const QString expensePayee = u"Corner Market"_s;
const QString messagePayee = u"Swiggy"_s;
const QString pastedPayee = u"Zomato"_s;
const QString pastedMessage = u"Rs.120.00 debited from A/c XX1234 to Zomato on 13-10-25"_s;

// Waits for the item; ends the run saying what did not show when it does not.
QCoro::Task<QQuickItem *> appear(Driver &driver, QString name)
{
    // The name is taken by value, so the coroutine frame holds its own copy across the wait. A
    // caller that gets null just returns, because the failure is already reported here.
    const bool shown = co_await driver.waitFor(name);
    if (!shown) {
        Driver::fail(u"%1 did not show"_s.arg(name));
        co_return nullptr;
    }
    co_return driver.visibleItem(name);
}

// Waits for the condition; ends the run with `why` when it does not hold.
QCoro::Task<bool> expect(std::function<bool()> condition, QString why)
{
    // Callers pass lambdas that refer to their own locals. That holds because the caller stays
    // suspended at its co_await, with its frame alive, until the wait ends.
    const bool held = co_await Driver::waitUntil(std::move(condition));
    if (!held)
        Driver::fail(why);
    co_return held;
}

QString textOf(const QQuickItem *item)
{
    // A null item, or one without a text property, reads as an empty string. Lookups can therefore
    // be nested inside this call and polled while the item is still missing: the comparison is
    // then false and the wait goes on.
    return item ? item->property("text").toString() : QString();
}

// A screenshot once the window has come to rest.
QCoro::Task<> snapshot(Driver &driver, QString name)
{
    co_await driver.waitForStill();
    driver.screenshot(name);
}

// The shell, once the sync badge says "Synced": the session is refreshed and
// the first sync has ended, so nothing rebuilds under the clicks to come.
QCoro::Task<bool> shellReady(Driver &driver)
{
    if (!co_await appear(driver, u"appShell"_s))
        co_return false;
    // The badge is looked up again at each poll, and while it is missing its text is empty, which
    // counts as not yet synced.
    const auto synced = [&driver] { return textOf(driver.visibleItem(u"badgeLabel"_s)) == u"Synced"; };
    co_return co_await expect(synced, u"the first sync did not end"_s);
}

FinanceStore *storeOf(Driver &driver)
{
    // The context is found through the visible shell, so this gives null until the shell shows.
    // Scenarios call it after shellReady for that reason.
    AppContext *context = AppContext::of(driver.visibleItem(u"appShell"_s));
    return context ? context->store() : nullptr;
}

// The active wallet's live transaction with that payee, as stored.
std::optional<Transaction> storedWithPayee(Driver &driver, const QString &payee)
{
    const FinanceStore *store = storeOf(driver);
    if (!store)
        return std::nullopt;
    // The list is held in a local so that begin and end belong to the same list, and the match is
    // copied into the result, which outlives it. With two transactions of the same payee, the
    // first in the store's order wins. An empty result can mean no match or no store.
    const QList<Transaction> live = store->transactions();
    const auto found
        = std::find_if(live.begin(), live.end(), [&payee](const Transaction &t) { return t.merchant() == payee; });
    return found == live.end() ? std::nullopt : std::optional<Transaction>(*found);
}

// The row of the transactions list that shows that payee.
QQuickItem *rowOf(Driver &driver, const QString &payee)
{
    // Looks through the visible tiles and gives the first whose payee matches. The scenarios call
    // this afresh for each use and do not keep the pointer, so a row made anew after a change to
    // the list is still found.
    for (QQuickItem *tile : driver.visibleItems(u"transactionTile"_s)) {
        if (textOf(Driver::visibleItemBeneath(tile, u"tilePayee"_s)) == payee)
            return tile;
    }
    return nullptr;
}

QCoro::Task<bool> openDestination(Driver &driver, QString label, QString page)
{
    // The label completes the item's name: "Activity" looks for "railButton-Activity". The page
    // argument names an item whose appearance proves the page is open, so a caller can ask for a
    // particular state of it, as walletsSwitch does with "emptyState".
    QQuickItem *button = co_await appear(driver, u"railButton-"_s + label);
    if (!button)
        co_return false;
    driver.click(button);
    co_return co_await appear(driver, page) != nullptr;
}

// From the add button: an expense of ₹450.00 at Corner Market in Groceries,
// saved and seen in Activity; opened, deleted, and brought back by the
// toast's "Undo".
QCoro::Task<> addDeleteUndo(Driver &driver)
{
    if (!co_await shellReady(driver))
        co_return;
    QQuickItem *add = co_await appear(driver, u"addButton"_s);
    if (!add)
        co_return;
    driver.click(add);
    QQuickItem *expense = co_await appear(driver, u"add-expense"_s);
    if (!expense)
        co_return;
    co_await snapshot(driver, u"money-01-add-menu"_s);
    driver.click(expense);

    QQuickItem *amount = co_await appear(driver, u"transaction-amount"_s);
    if (!amount)
        co_return;
    // The typed 450 is whole rupees. The row must later show it as 450.00 and the store must hold
    // it as 45000 minor units, 450 times 100.
    if (!driver.typeInto(amount, u"450"_s)) {
        Driver::fail(u"the amount field took no typing"_s);
        co_return;
    }
    if (!driver.typeInto(driver.visibleItem(u"transaction-payee"_s), expensePayee)) {
        Driver::fail(u"the payee field took no typing"_s);
        co_return;
    }
    QQuickItem *category = driver.visibleItem(u"transaction-category"_s);
    Driver::scrollTo(category);
    driver.click(category);
    QQuickItem *groceries = co_await appear(driver, u"transaction-category-groceries"_s);
    if (!groceries)
        co_return;
    Driver::scrollTo(groceries);
    driver.click(groceries);
    // Waits on the field's own value and not on the list closing, so that Save is not pressed
    // before the choice has reached the form. The store check below expects this same category id.
    const auto groceriesChosen = [category] { return category->property("value").toString() == u"groceries"; };
    if (!co_await expect(groceriesChosen, u"Groceries was not chosen"_s))
        co_return;
    co_await snapshot(driver, u"money-02-expense-form"_s);
    QQuickItem *save = driver.visibleItem(u"transaction-save"_s);
    Driver::scrollTo(save);
    driver.click(save);
    // The form has to be gone before the next step, which clicks a rail button in the window
    // beneath it.
    if (!co_await driver.waitUntilGone(u"transaction-save"_s)) {
        Driver::fail(u"the form stayed open after Save"_s);
        co_return;
    }

    if (!co_await openDestination(driver, u"Activity"_s, u"transactionsList"_s))
        co_return;
    const auto listed = [&driver] { return rowOf(driver, expensePayee) != nullptr; };
    if (!co_await expect(listed, u"the expense is not in Activity"_s))
        co_return;
    const QString shownAmount = textOf(Driver::visibleItemBeneath(rowOf(driver, expensePayee), u"tileAmount"_s));
    if (shownAmount != u"\u2212\u20B9450.00"_s) {
        Driver::fail(u"the row shows %1"_s.arg(shownAmount));
        co_return;
    }
    // The store keeps the amount positive and tells the direction by the type, while the row shows
    // a minus sign. This copy also stays in use to the end of the scenario: its id is what the
    // undone transaction is compared with.
    const std::optional<Transaction> stored = storedWithPayee(driver, expensePayee);
    if (!stored || stored->amountMinor() != 45000 || stored->categoryId() != u"groceries"
        || stored->type() != TransactionType::expense) {
        Driver::fail(u"the store does not hold the expense as typed"_s);
        co_return;
    }
    co_await snapshot(driver, u"money-03-activity"_s);
    Driver::step("added");

    driver.click(rowOf(driver, expensePayee));
    QQuickItem *remove = co_await appear(driver, u"transaction-delete"_s);
    if (!remove)
        co_return;
    Driver::scrollTo(remove);
    driver.click(remove);
    QQuickItem *confirm = co_await appear(driver, u"delete-confirm"_s);
    if (!confirm)
        co_return;
    co_await snapshot(driver, u"money-04-delete-question"_s);
    driver.click(confirm);
    QQuickItem *undo = co_await appear(driver, u"toastAction"_s);
    if (!undo)
        co_return;
    const QString toast = textOf(driver.visibleItem(u"toastMessage"_s));
    // The payee stands between U+2068 and U+2069, the invisible marks that isolate its text
    // direction from the sentence around it. A plain "Corner Market" in quotes would not compare
    // equal.
    if (toast != u"Deleted \"\u2068Corner Market\u2069\""_s) {
        Driver::fail(u"the toast reads %1"_s.arg(toast));
        co_return;
    }
    // The toast has slid in whole, and the list is empty.
    const auto gone = [&driver] {
        // The empty state appears only if this was the sole transaction listed, so the scenario
        // needs a wallet that starts with none. The store is asked as well, since a row could
        // leave the list while its transaction stays stored.
        const QQuickItem *card = driver.visibleItem(u"toastCard"_s);
        return card && card->opacity() >= 1 && driver.visibleItem(u"emptyState"_s)
            && !storedWithPayee(driver, expensePayee);
    };
    if (!co_await expect(gone, u"the expense is still listed or stored after Delete"_s))
        co_return;
    driver.screenshot(u"money-05-deleted"_s);
    Driver::step("deleted");

    driver.click(undo);
    // The id is copied into the lambda and compared after the undo. Equal payee and amount would
    // also fit a newly made transaction; the same id shows that the deleted one itself came back.
    const QString id = stored->id();
    const auto back = [&driver, id] {
        const std::optional<Transaction> restored = storedWithPayee(driver, expensePayee);
        return restored && restored->id() == id && restored->amountMinor() == 45000 && rowOf(driver, expensePayee)
            && !driver.visibleItem(u"emptyState"_s);
    };
    if (!co_await expect(back, u"Undo did not bring the expense back"_s))
        co_return;
    co_await snapshot(driver, u"money-06-undone"_s);
    Driver::step("undone");
    driver.click(driver.visibleItem(u"closeButton"_s));
}

// The program waits in Activity while the test opens a tallyn:// link with a
// bank message in a second launch; the review sheet opens already read, and
// nothing is stored until "Add". Then a second message comes in through the
// add menu's banner and the sheet's "Paste".
QCoro::Task<> messageLink(Driver &driver)
{
    if (!co_await shellReady(driver))
        co_return;
    if (!co_await openDestination(driver, u"Activity"_s, u"transactionsList"_s))
        co_return;
    // Announced once the Activity list is up, so the link comes in with the page in place that the
    // checks after "Add" read. Nothing in this scenario opens the sheet awaited next; it depends
    // on the link from outside.
    Driver::step("waiting-for-link");

    QQuickItem *amount = co_await appear(driver, u"sms-amount"_s);
    if (!amount)
        co_return;
    // The linked message is not written here, so the test that sends it must use one for ₹450.00
    // to the payee in messagePayee, or this check ends the run.
    const QString payee = textOf(driver.visibleItem(u"sms-merchant-0"_s));
    if (textOf(amount) != u"\u20B9450.00"_s || payee != messagePayee) {
        Driver::fail(u"the card reads %1 to %2"_s.arg(textOf(amount), payee));
        co_return;
    }
    QQuickItem *add = driver.visibleItem(u"smsAdd"_s);
    if (textOf(add) != u"Add transaction"_s || storedWithPayee(driver, messagePayee)) {
        Driver::fail(u"the message was stored before Add, or the button reads %1"_s.arg(textOf(add)));
        co_return;
    }
    co_await snapshot(driver, u"money-07-message-read"_s);
    Driver::step("read");

    Driver::scrollTo(add);
    driver.click(add);
    if (!co_await driver.waitUntilGone(u"smsAdd"_s)) {
        Driver::fail(u"the review sheet stayed open after Add"_s);
        co_return;
    }
    // Both ends are checked in one wait: the store holds 45000 minor units for the payee, and the
    // list shows a row for it.
    const auto added = [&driver] {
        const std::optional<Transaction> stored = storedWithPayee(driver, messagePayee);
        return stored && stored->amountMinor() == 45000 && rowOf(driver, messagePayee);
    };
    if (!co_await expect(added, u"the message's transaction is not in Activity"_s))
        co_return;
    co_await snapshot(driver, u"money-08-message-added"_s);
    Driver::step("added");

    // The add menu's banner opens the review sheet empty; "Paste" puts the
    // clipboard's message in and reads it, and "Add" records it.
    QQuickItem *addButton = co_await appear(driver, u"addButton"_s);
    if (!addButton)
        co_return;
    driver.click(addButton);
    QQuickItem *banner = co_await appear(driver, u"add-message"_s);
    if (!banner)
        co_return;
    driver.click(banner);
    QQuickItem *paste = co_await appear(driver, u"smsPaste"_s);
    if (!paste)
        co_return;
    // No text and no amount card may be left from the linked message. Otherwise the card read
    // after "Paste" could not be put down to the clipboard alone.
    if (!textOf(driver.visibleItem(u"smsText"_s)).isEmpty() || driver.visibleItem(u"sms-amount"_s)) {
        Driver::fail(u"the review sheet from the add menu did not open empty"_s);
        co_return;
    }
    // The clipboard is filled before the click, because "Paste" takes what is there at that
    // moment.
    QGuiApplication::clipboard()->setText(pastedMessage);
    driver.click(paste);
    const auto pasted = [&driver] {
        return textOf(driver.visibleItem(u"sms-amount"_s)) == u"\u20B9120.00"_s
            && textOf(driver.visibleItem(u"sms-merchant-0"_s)) == pastedPayee;
    };
    if (!co_await expect(pasted, u"the pasted message was not read"_s))
        co_return;
    co_await snapshot(driver, u"money-08-message-pasted"_s);
    QQuickItem *addPasted = driver.visibleItem(u"smsAdd"_s);
    Driver::scrollTo(addPasted);
    driver.click(addPasted);
    // One wait covers the whole outcome of "Add": ₹120.00 stored as 12000 minor units, the sheet
    // closed and the row listed. These can come true in any order.
    const auto recorded = [&driver] {
        const std::optional<Transaction> stored = storedWithPayee(driver, pastedPayee);
        return stored && stored->amountMinor() == 12000 && !driver.visibleItem(u"smsAdd"_s)
            && rowOf(driver, pastedPayee);
    };
    if (!co_await expect(recorded, u"the pasted message's transaction is not in Activity"_s))
        co_return;
    Driver::step("pasted");

    // Pasted text longer than the sheet reads: the sheet says how many
    // messages it read and how many it left out, before anything is added.
    QStringList messages;
    // Adds messages until their total passes 4 * 64 * 1024 = 262144. The text is plain ASCII, so
    // size() equals the byte count, and the 2 stands for the blank line that joins messages. The
    // first counts 54 + 2 = 56; the loop stops after message 4264, at 262154. The running number
    // gives each message its own amount and payee.
    qsizetype bytes = 0;
    for (int i = 1; bytes <= 4 * 64 * 1024; ++i) {
        messages.append(u"Rs.%1.00 debited from A/c XX1234 to Kiosk %1 on 13-10-25"_s.arg(i));
        bytes += messages.last().size() + 2;
    }
    // Counts the transactions before the long paste, through allTransactions and not the list
    // storedWithPayee searches. The same count is taken again once the sheet has read the text, to
    // show that reading alone stores nothing.
    const qsizetype before = storeOf(driver)->allTransactions().size();
    QQuickItem *addAgain = co_await appear(driver, u"addButton"_s);
    if (!addAgain)
        co_return;
    driver.click(addAgain);
    QQuickItem *bannerAgain = co_await appear(driver, u"add-message"_s);
    if (!bannerAgain)
        co_return;
    driver.click(bannerAgain);
    QQuickItem *pasteLong = co_await appear(driver, u"smsPaste"_s);
    if (!pasteLong)
        co_return;
    QGuiApplication::clipboard()->setText(messages.join(u"\n\n"_s));
    driver.click(pasteLong);
    QQuickItem *leftOut = co_await appear(driver, u"smsLeftOut"_s);
    if (!leftOut)
        co_return;
    // "… read its first 1,096 messages and left out the other 3,419. …"
    const QString notice = textOf(leftOut);
    // Anchored at both ends, so the whole notice has to match and not just its figures. The
    // captured groups allow commas, as the counts are shown with thousands separators.
    const QRegularExpression counts(u"^This text is too long to read whole: Tallyn read its first ([\\d,]+) messages "
                                    u"and left out the other ([\\d,]+)\\. Paste those separately to add them\\.$"_s);
    const QRegularExpressionMatch said = counts.match(notice);
    // A fixed English locale reads "1,096" as 1096 whatever the system's own locale is.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const qsizetype read = english.toLongLong(said.captured(1));
    const qsizetype leftOutCount = english.toLongLong(said.captured(2));
    // Without a match both counts parse to 0, and hasMatch rejects the notice. The two counts must
    // add up to the number pasted, so that a message at the cut is neither lost nor counted twice:
    // of 4264 messages, 1,096 read would need 3,168 left out.
    if (!said.hasMatch() || read < 2 || read + leftOutCount != messages.size()) {
        Driver::fail(u"the sheet says: "_s + notice);
        co_return;
    }
    // arg replaces both markers with the same number and adds no separators, so 1096 gives "1096
    // of 1096 selected". The count line is thus expected without the comma that the notice uses.
    const QString selected = u"%1 of %1 selected"_s.arg(read);
    const auto readWhatItSaid = [&driver, &selected] { return textOf(driver.visibleItem(u"smsCount"_s)) == selected; };
    if (!co_await expect(readWhatItSaid, u"the count line does not read "_s + selected))
        co_return;
    if (storeOf(driver)->allTransactions().size() != before) {
        Driver::fail(u"text was added before Add"_s);
        co_return;
    }
    co_await snapshot(driver, u"money-08-message-left-out"_s);
    // Leaves the sheet without adding, so the long text's messages stay out of the store.
    driver.press(Qt::Key_Escape);
    if (!co_await driver.waitUntilGone(u"smsLeftOut"_s)) {
        Driver::fail(u"Escape did not close the review sheet"_s);
        co_return;
    }
    Driver::step("long text");
    driver.click(driver.visibleItem(u"closeButton"_s));
}

// Reports: each section by its tab, then the period changed to this year,
// whose PDF report is saved.
QCoro::Task<> reportSections(Driver &driver)
{
    if (!co_await shellReady(driver))
        co_return;
    if (!co_await openDestination(driver, u"Reports"_s, u"overviewSection"_s))
        co_return;
    co_await snapshot(driver, u"money-09-reports-overview"_s);
    Driver::step("overview");
    // The tabs are named by the sections' order: overview, categories,
    // trends, investments.
    const std::pair<int, const char *> sections[] {
        {1, "categories"}, {2, "trends"}, {3, "investments"}, {0, "overview"}};
    for (const auto &entry : sections) {
        const char *section = entry.second;
        QQuickItem *tab = driver.visibleItem(u"sectionTab-"_s + QString::number(entry.first));
        if (!tab) {
            Driver::fail(u"no tab for %1"_s.arg(QLatin1String(section)));
            co_return;
        }
        Driver::scrollTo(tab);
        driver.click(tab);
        // The tab is found by its number but the page by its word: "trends" gives "trendsSection".
        // The pair in the table has to agree with the order of the tabs.
        const QString body = QLatin1String(section) + u"Section"_s;
        // The section before fades out as this one fades in, then goes.
        const auto settled = [&driver, body] {
            const QQuickItem *sections = driver.visibleItem(u"sectionBody"_s);
            return sections && !sections->property("fading").toBool() && driver.visibleItem(body);
        };
        if (!co_await expect(settled, u"the %1 section did not show"_s.arg(QLatin1String(section))))
            co_return;
        co_await snapshot(driver, u"money-10-reports-"_s + QLatin1String(section));
        Driver::step(section);
    }

    // Finds the title anew at every call, so the same lambda serves for the check of the starting
    // period and for the wait after the change.
    const auto periodTitle = [&driver] {
        return textOf(Driver::visibleItemBeneath(driver.visibleItem(u"reportsPeriod"_s), u"periodTitle"_s));
    };
    // The starting period is checked first; if Reports opened on this year already, the wait below
    // would pass without the choice having done anything.
    if (periodTitle() != u"This month") {
        Driver::fail(u"Reports opened on "_s + periodTitle());
        co_return;
    }
    driver.click(driver.visibleItem(u"reportsPeriod"_s));
    QQuickItem *thisYear = co_await appear(driver, u"period-thisYear"_s);
    if (!thisYear)
        co_return;
    driver.click(thisYear);
    const auto thisYearShown = [&periodTitle] { return periodTitle() == u"This year"; };
    if (!co_await expect(thisYearShown, u"the period did not become this year"_s))
        co_return;
    co_await snapshot(driver, u"money-11-reports-this-year"_s);
    Driver::step("this-year");

    // "PDF" exports this year's report: the save panel suggests its name,
    // and saving says so.
    driver.click(driver.visibleItem(u"reports-pdf"_s));
    QQuickItem *fileName = co_await appear(driver, u"fileNameTextField"_s);
    if (!fileName)
        co_return;
    // Both markers take the year, so 2025 gives tallyn-personal-2025-01-01-to-2025-12-31.pdf. The
    // year comes from the system date, so the program's own clock has to be in the same year.
    const QString suggested = u"tallyn-personal-%1-01-01-to-%1-12-31.pdf"_s.arg(QDate::currentDate().year());
    if (textOf(fileName) != suggested) {
        Driver::fail(u"the save panel suggests "_s + textOf(fileName));
        co_return;
    }
    co_await snapshot(driver, u"money-11a-reports-pdf-save-panel"_s);
    // The button is found by its label and may come later than the file name field, hence a wait
    // of its own before the click.
    const auto saveShown = [&driver] { return driver.visibleButton(u"Save"_s) != nullptr; };
    if (!co_await expect(saveShown, u"the save panel has no Save button"_s))
        co_return;
    driver.click(driver.visibleButton(u"Save"_s));
    const auto saved = [&driver] { return textOf(driver.visibleItem(u"toastMessage"_s)) == u"Report saved"; };
    if (!co_await expect(saved, u"no toast \"Report saved\""_s))
        co_return;
    co_await snapshot(driver, u"money-11b-reports-pdf-saved"_s);
    Driver::step("pdf");
    driver.click(driver.visibleItem(u"closeButton"_s));
}

// Budgets: a monthly limit of ₹2,000.00 for Groceries, where ₹450.00 is spent.
QCoro::Task<> categoryBudget(Driver &driver)
{
    if (!co_await shellReady(driver))
        co_return;
    if (!co_await openDestination(driver, u"Budgets"_s, u"budgetsFlickable"_s))
        co_return;
    QQuickItem *card = co_await appear(driver, u"card-groceries"_s);
    if (!card)
        co_return;
    Driver::scrollTo(card);
    driver.click(card);
    QQuickItem *amount = co_await appear(driver, u"budgetAmount"_s);
    if (!amount)
        co_return;
    if (!driver.typeInto(amount, u"2000"_s)) {
        Driver::fail(u"the limit field took no typing"_s);
        co_return;
    }
    co_await snapshot(driver, u"money-12-budget-dialog"_s);
    driver.click(driver.visibleItem(u"budgetSave"_s));
    if (!co_await driver.waitUntilGone(u"budgetSave"_s)) {
        Driver::fail(u"the budget dialog stayed open after Save"_s);
        co_return;
    }
    // Depends on the ₹450.00 Groceries expense being there already, since this scenario records
    // none: 2,000.00 - 450.00 = 1,550.00 left. The comparison is exact, down to the separators and
    // the middle dot U+00B7.
    const QString expected = u"\u20B9450.00 of \u20B92,000.00 \u00B7 \u20B91,550.00 left"_s;
    const auto barShown = [&driver, expected] {
        QQuickItem *shown = driver.visibleItem(u"card-groceries"_s);
        // The width tells that a bar is really drawn beside the text. It is tested for more than
        // zero and not for the exact share, 450 of 2000 or 22.5 percent.
        const QQuickItem *fill = Driver::visibleItemBeneath(shown, u"fill"_s);
        return textOf(Driver::visibleItemBeneath(shown, u"detail-groceries"_s)) == expected && fill
            && fill->width() > 0;
    };
    if (!co_await expect(barShown, u"the Groceries card shows no bar with "_s + expected))
        co_return;
    const AppContext *context = AppContext::of(driver.visibleItem(u"appShell"_s));
    // The day comes from the program's clock and not the system's, so the budget is looked up in
    // the month the program itself is in. The clock counts microseconds, hence the division by
    // 1000 to get milliseconds.
    const QDate today = QDateTime::fromMSecsSinceEpoch(context->clock().nowMicros() / 1000).date();
    const std::optional<Budget> budget = context->store()->budgetForIn(u"groceries"_s, today);
    // The typed 2000 is 200000 minor units. A budget tied to a single month has month() set and
    // fails here; the limit must hold for every month.
    if (!budget || budget->monthlyLimitMinor() != 200000 || budget->month()) {
        Driver::fail(u"the store holds no every-month Groceries budget of 2000"_s);
        co_return;
    }
    Driver::scrollTo(driver.visibleItem(u"card-groceries"_s));
    co_await snapshot(driver, u"money-13-budget-bar"_s);
    Driver::step("budget");
    driver.click(driver.visibleItem(u"closeButton"_s));
}

// Settings: the wallet renamed in its editor and a second wallet added,
// which becomes active; then the switcher in the top bar switches back.
QCoro::Task<> walletsSwitch(Driver &driver)
{
    if (!co_await shellReady(driver))
        co_return;
    FinanceStore *store = storeOf(driver);
    QQuickItem *settings = co_await appear(driver, u"railButton-Settings"_s);
    if (!settings)
        co_return;
    driver.click(settings);
    QQuickItem *row = co_await appear(driver, u"walletRow-0"_s);
    if (!row)
        co_return;
    driver.click(row);
    QQuickItem *sheet = co_await appear(driver, u"walletSheet"_s);
    if (!sheet)
        co_return;
    // The row's title is later compared with "Everyday" exactly, so typing has to replace the old
    // name and not add to it.
    if (!driver.typeInto(Driver::visibleItemBeneath(sheet, u"walletName"_s), u"Everyday"_s)) {
        Driver::fail(u"the wallet name took no typing"_s);
        co_return;
    }
    co_await snapshot(driver, u"money-14-wallet-editor"_s);
    driver.click(Driver::visibleItemBeneath(sheet, u"walletSave"_s));
    // Waits for the sheet to go as well as for the new title. The second sheet has the same item
    // name, so the lookup after "Add wallet" could otherwise find this one while it closes.
    const auto renamed = [&driver] {
        const QQuickItem *first = driver.visibleItem(u"walletRow-0"_s);
        return !driver.visibleItem(u"walletSheet"_s) && first && first->property("title").toString() == u"Everyday";
    };
    if (!co_await expect(renamed, u"the wallet was not renamed"_s))
        co_return;
    Driver::step("renamed");

    driver.click(driver.visibleItem(u"addWallet"_s));
    sheet = co_await appear(driver, u"walletSheet"_s);
    if (!sheet)
        co_return;
    if (!driver.typeInto(Driver::visibleItemBeneath(sheet, u"walletName"_s), u"Travel"_s)) {
        Driver::fail(u"the new wallet's name took no typing"_s);
        co_return;
    }
    driver.click(Driver::visibleItemBeneath(sheet, u"walletSave"_s));
    // Exactly two wallets are wanted, so the account must start with one. Travel has to be the
    // active wallet with no switch made by the scenario.
    const auto created = [&driver, store] {
        return !driver.visibleItem(u"walletSheet"_s) && store->wallets().size() == 2 && store->activeWallet()
            && store->activeWallet()->name() == u"Travel";
    };
    if (!co_await expect(created, u"no second wallet, active, named Travel"_s))
        co_return;
    co_await snapshot(driver, u"money-15-settings-wallets"_s);
    driver.click(driver.visibleItem(u"pageBack"_s));
    // Until the settings page is gone it could still take the clicks meant for the rail, so the
    // scenario waits for its first wallet row to disappear.
    if (!co_await driver.waitUntilGone(u"walletRow-0"_s)) {
        Driver::fail(u"the settings page stayed open"_s);
        co_return;
    }

    // Travel is empty; Everyday holds the expense.
    if (!co_await openDestination(driver, u"Activity"_s, u"emptyState"_s))
        co_return;
    driver.click(driver.visibleItem(u"walletSwitcherButton"_s));
    QQuickItem *everyday = co_await appear(driver, u"walletPickerRow-0"_s);
    if (!everyday)
        co_return;
    // The row is picked by position, so its name is checked before the click. The wallet created
    // first has to stay first in the picker.
    if (textOf(Driver::visibleItemBeneath(everyday, u"walletName"_s)) != u"Everyday") {
        Driver::fail(u"the picker's first row is not Everyday"_s);
        co_return;
    }
    co_await snapshot(driver, u"money-16-wallet-picker"_s);
    driver.click(everyday);
    // The name in the top bar, the store's active wallet and the list must all have changed, and
    // the picker must be closed. The Corner Market row proves that the list shows Everyday's
    // transactions, as Travel had none.
    const auto switched = [&driver, store] {
        return !driver.visibleItem(u"walletPickerRows"_s)
            && textOf(driver.visibleItem(u"walletSwitcherName"_s)) == u"Everyday" && store->activeWallet()
            && store->activeWallet()->name() == u"Everyday" && rowOf(driver, expensePayee);
    };
    if (!co_await expect(switched, u"the switcher did not switch to Everyday"_s))
        co_return;
    co_await snapshot(driver, u"money-17-switched"_s);
    Driver::step("switched");
    driver.click(driver.visibleItem(u"closeButton"_s));
}

} // namespace

// The scenarios differ in the account they need. "add-delete-undo" starts from an empty wallet and
// ends with the Corner Market expense stored; "category-budget" and "wallets-switch" rely on such
// an expense without recording it, so they need an account that already holds it.
void addMoneyScenarios(Scenarios &scenarios)
{
    scenarios.emplace(u"add-delete-undo"_s, addDeleteUndo);
    scenarios.emplace(u"message-link"_s, messageLink);
    scenarios.emplace(u"report-sections"_s, reportSections);
    scenarios.emplace(u"category-budget"_s, categoryBudget);
    scenarios.emplace(u"wallets-switch"_s, walletsSwitch);
}

} // namespace tallyn::e2e
