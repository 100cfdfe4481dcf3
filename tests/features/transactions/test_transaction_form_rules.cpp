/*
 * Checks the rules behind the transaction form as plain functions: starting values, category
 * changes, frequent payees, validation, day handling and the record built on save. The current
 * time is passed in as an argument, so results do not depend on when the tests run. A
 * CategoryState lists category, pinned and learned in that order: pinned blocks automatic changes,
 * and learned marks a category that came from a payee suggestion. Many cases are tables, where a
 * slot ending in _data supplies the rows and Qt Test runs the slot of the same name once for each.
 */
#include "features/transactions/transaction_form_rules.h"
#include "support/local_time.h"

#include <QTest>

#include <vector>

using namespace tallyn;
using namespace tallyn::transaction_form;
using test::at;

namespace {

// The note is not empty, so a test can see whether it was carried into a form. Creation and update
// times differ by a day.
Transaction made(const QString &id, TransactionType type, const QString &payee, Instant when,
    const QString &category = QStringLiteral("food"), qint64 amount = 45000,
    const QString &currency = QStringLiteral("INR"))
{
    return Transaction(id, QStringLiteral("w1"), type, amount, currency, category, payee, when,
        QStringLiteral("a note"), at(2025, 1, 1), at(2025, 1, 2), false);
}

Transaction expense(const QString &id, const QString &payee, Instant when)
{
    return made(id, TransactionType::expense, payee, when);
}

// Comparing ids shows more than payee names would: which use of a payee was picked, as well as the
// order.
QStringList idsOf(const QList<Transaction> &list)
{
    QStringList ids;
    for (const Transaction &t : list)
        ids << t.id();
    return ids;
}

// Newest first, as the store lists them.
std::vector<Transaction> newestFirst(std::vector<Transaction> list)
{
    // The stable sort keeps records with equal times in the order given. That matters because a
    // payee's first met record wins a tie, so an unstable sort could change the expected ids.
    std::stable_sort(list.begin(), list.end(),
        [](const Transaction &a, const Transaction &b) { return a.occurredAt() > b.occurredAt(); });
    return list;
}

} // namespace

// Runs in Europe/Berlin: clocks went forward on 30 March 2025 at 02:00.
class TestTransactionFormRules : public QObject {
    Q_OBJECT

private slots:
    void newFormStartsOnTheTypeDefault_data()
    {
        QTest::addColumn<TransactionType>("type");
        QTest::addColumn<QString>("category");
        QTest::newRow("expense") << TransactionType::expense << "food";
        QTest::newRow("income") << TransactionType::income << "salary";
        // A refund starts on food like an expense, because it takes its categories from the
        // expense side.
        QTest::newRow("refund") << TransactionType::refund << "food";
    }
    void newFormStartsOnTheTypeDefault()
    {
        QFETCH(TransactionType, type);
        QFETCH(QString, category);
        const Instant now = at(2025, 3, 7, 12, 34);
        const Start values = start({.initialType = type}, QStringLiteral("USD"), now);
        QCOMPARE(values.type, type);
        // A default category is neither pinned nor learned, so a later payee suggestion or type
        // change may still replace it.
        QCOMPARE(values.category, (CategoryState {category, false, false}));
        QCOMPARE(values.date, now);
        QCOMPARE(values.currency, QStringLiteral("USD"));
        QVERIFY(values.amountText.isEmpty());
        QVERIFY(values.merchant.isEmpty());
        QVERIFY(values.note.isEmpty());
    }

    void initialCategoryAndTemplatePin()
    {
        const Instant now = at(2025, 3, 7);
        const Start investment
            = start({.initialCategoryId = QStringLiteral("investments"), .initialType = TransactionType::expense},
                QStringLiteral("INR"), now);
        // Pinned from the start, so a form opened for investments does not drift to another
        // category when a payee is typed.
        QCOMPARE(investment.category, (CategoryState {QStringLiteral("investments"), true, false}));

        const Transaction stored = made(QStringLiteral("t1"), TransactionType::refund, QStringLiteral("Cafe"),
            at(2024, 5, 1), QStringLiteral("shopping"), 1234);
        // A template gives its type, category, amount, payee and note. Its amount of 1234 minor
        // units becomes editable text, 12.34, without a currency symbol.
        const Start again = start({.templateTransaction = stored}, QStringLiteral("INR"), now);
        QCOMPARE(again.type, TransactionType::refund);
        QCOMPARE(again.category, (CategoryState {QStringLiteral("shopping"), true, false}));
        // A new transaction, dated now.
        QCOMPARE(again.date, now);
        QCOMPARE(again.amountText, QStringLiteral("12.34"));
        QCOMPARE(again.merchant, QStringLiteral("Cafe"));
        QCOMPARE(again.note, QStringLiteral("a note"));
    }

    void editKeepsItsOwnDateAndCurrency_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<bool>("editable");
        QTest::newRow("the wallet's currency") << "INR"
                                               << "1234.56" << true;
        // Yen have no decimals, so the same 123456 minor units read as 123456 here and as 1234.56
        // in rupees. Always placing the point before the last two digits would show a hundredth of
        // the amount.
        QTest::newRow("another currency of the table") << "JPY"
                                                       << "123456" << true;
        // A code that is not in the table gets a display text with code and separator, and the
        // amount is closed to editing.
        QTest::newRow("a code outside the table") << "XYZ" << QString::fromUtf8("XYZ 1,234.56") << false;
    }
    void editKeepsItsOwnDateAndCurrency()
    {
        QFETCH(QString, currency);
        QFETCH(QString, amountText);
        QFETCH(bool, editable);
        const Transaction stored = made(QStringLiteral("t1"), TransactionType::income, QStringLiteral("Acme"),
            at(2024, 12, 24, 18, 5), QStringLiteral("travel"), 123456, currency);
        // The existing record wins over both other sources: the investments category is ignored,
        // and so is the wallet's INR when the record has another currency.
        const Start values = start({.existing = stored, .initialCategoryId = QStringLiteral("investments")},
            QStringLiteral("INR"), at(2025, 3, 7));
        QCOMPARE(values.type, TransactionType::income);
        // An edit is never pinned, and keeps a category the type does not offer.
        QCOMPARE(values.category, (CategoryState {QStringLiteral("travel"), false, false}));
        QCOMPARE(values.date, stored.occurredAt());
        QCOMPARE(values.currency, currency);
        QCOMPARE(values.amountText, amountText);
        QCOMPARE(amountEditable(currency), editable);
    }

    void categoriesForATypeIncludeOtherAndInvestments_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("expense");
        QTest::addColumn<bool>("income");
        QTest::newRow("food") << "food" << true << false;
        QTest::newRow("salary") << "salary" << false << true;
        QTest::newRow("other") << "other" << true << true;
        QTest::newRow("investments") << "investments" << true << true;
        // An unknown category fits no type, which is why such a suggestion is later turned down.
        QTest::newRow("outside the table") << "crypto" << false << false;
    }
    void categoriesForATypeIncludeOtherAndInvestments()
    {
        QFETCH(QString, category);
        QFETCH(bool, expense);
        QFETCH(bool, income);
        QCOMPARE(categoryFits(category, TransactionType::expense), expense);
        // Refunds are held to the expense column, since they undo spending and share its
        // categories.
        QCOMPARE(categoryFits(category, TransactionType::refund), expense);
        QCOMPARE(categoryFits(category, TransactionType::income), income);
    }

    void frequentPayeesCountTheLastNinetyDaysOnTheFormsSide()
    {
        const Instant now = at(2025, 3, 7, 12);
        const Instant recent = at(2025, 3, 1);
        // Payees are compared trimmed and without regard to case, so the three spellings of Rent
        // are one payee with three uses. Gym has a use one microsecond before the window, which
        // leaves it one use, short of the two a chip needs. The two blank payees would reach two
        // uses if they were not skipped.
        std::vector<Transaction> list {
            expense(QStringLiteral("rent-1"), QStringLiteral("Rent"), at(2025, 2, 1)),
            expense(QStringLiteral("rent-2"), QStringLiteral("rent "), at(2025, 3, 1, 9)),
            expense(QStringLiteral("rent-3"), QStringLiteral("RENT"), at(2025, 1, 1)),
            expense(QStringLiteral("cafe-1"), QStringLiteral("Cafe"), at(2025, 3, 6)),
            expense(QStringLiteral("cafe-2"), QStringLiteral("Cafe"), at(2025, 3, 2)),
            // Once only; refunds; the other side; before the cut-off.
            expense(QStringLiteral("once"), QStringLiteral("Bookshop"), recent),
            made(QStringLiteral("refund-1"), TransactionType::refund, QStringLiteral("Store"), recent),
            made(QStringLiteral("refund-2"), TransactionType::refund, QStringLiteral("Store"), recent),
            made(QStringLiteral("pay-1"), TransactionType::income, QStringLiteral("Employer"), recent),
            made(QStringLiteral("pay-2"), TransactionType::income, QStringLiteral("Employer"), recent),
            expense(QStringLiteral("old-1"), QStringLiteral("Gym"),
                Instant::fromMicros(now.micros() - frequentWindowSeconds * 1'000'000 - 1)),
            expense(QStringLiteral("old-2"), QStringLiteral("Gym"), recent),
            expense(QStringLiteral("blank-1"), QStringLiteral("  "), recent),
            expense(QStringLiteral("blank-2"), QString(), recent),
        };
        const std::vector<Transaction> ordered = newestFirst(list);
        // The number of uses comes before recency: Rent with three uses leads Cafe with two,
        // although Cafe was used last, on 6 March. Each chip is the payee's latest record, so Rent
        // appears as rent-2 from 1 March and not as rent-1 or rent-3.
        QCOMPARE(idsOf(frequentPayees(ordered, TransactionType::expense, now)),
            (QStringList {QStringLiteral("rent-2"), QStringLiteral("cafe-1")}));
        // A refund form counts expenses; an income form incomes.
        QCOMPARE(idsOf(frequentPayees(ordered, TransactionType::refund, now)),
            (QStringList {QStringLiteral("rent-2"), QStringLiteral("cafe-1")}));
        // Both Employer records have the same time, so the first met, pay-1, stands for the payee.
        QCOMPARE(idsOf(frequentPayees(ordered, TransactionType::income, now)), QStringList {QStringLiteral("pay-1")});
    }

    void frequentPayeesAreSixTiesToTheMoreRecent()
    {
        const Instant now = at(2025, 3, 7, 12);
        std::vector<Transaction> list;
        // Seven payees used twice; payee 0 most recently.
        for (int payee = 0; payee < 7; ++payee) {
            for (int use = 0; use < 2; ++use) {
                // Use 0 falls at ten and use 1 at nine on the same day, so the chip of a payee
                // must carry the id ending in 0.
                list.push_back(expense(QStringLiteral("p%1-%2").arg(payee).arg(use),
                    QStringLiteral("Payee %1").arg(payee), at(2025, 3, 6 - payee, 10 - use)));
            }
        }
        const QList<Transaction> chips = frequentPayees(newestFirst(list), TransactionType::expense, now);
        // The payees tie on two uses, so the latest use decides: p0 on 6 March, p1 on 5 March and
        // so on, until the limit of six is reached.
        QCOMPARE(idsOf(chips),
            (QStringList {QStringLiteral("p0-0"), QStringLiteral("p1-0"), QStringLiteral("p2-0"),
                QStringLiteral("p3-0"), QStringLiteral("p4-0"), QStringLiteral("p5-0")}));
    }

    void frequentPayeeKeepsItsLatestUseWhateverTheListOrder()
    {
        const Instant now = at(2025, 3, 7, 12);
        // Equal times keep the first met; a later one met afterwards replaces it.
        const std::vector<Transaction> list {
            expense(QStringLiteral("a"), QStringLiteral("Cafe"), at(2025, 3, 1)),
            expense(QStringLiteral("b"), QStringLiteral("Cafe"), at(2025, 3, 1)),
            expense(QStringLiteral("c"), QStringLiteral("Cafe"), at(2025, 3, 2)),
        };
        // The list goes in as written, not newest first. The function must compare times itself
        // and not rely on the first record being the latest.
        QCOMPARE(idsOf(frequentPayees(list, TransactionType::expense, now)), QStringList {QStringLiteral("c")});
        // Without c the two records left share one time, and they still make up the two uses a
        // chip needs.
        QCOMPARE(idsOf(frequentPayees(
                     std::vector<Transaction>(list.begin(), list.begin() + 2), TransactionType::expense, now)),
            QStringList {QStringLiteral("a")});
    }

    void suggestion_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("learned");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("learnedAfter");
        const int expense = int(TransactionType::expense);
        const int income = int(TransactionType::income);
        QTest::newRow("a known payee") << "food" << false << "groceries" << expense << "groceries" << true;
        // The category does not change but the marker does, so the form can tell that food now
        // comes from the payee and may be taken back later.
        QTest::newRow("the same category gains the marker") << "food" << false << "food" << expense << "food" << true;
        // A learned category lasts just as long as its payee is recognised. With no suggestion it
        // falls back to the type's default, and the marker goes.
        QTest::newRow("an unknown payee after a learned one")
            << "groceries" << true << "" << expense << "food" << false;
        QTest::newRow("income falls back to salary") << "freelance" << true << "" << income << "salary" << false;
        // The difference from the row before last is the learned flag. Travel did not come from a
        // suggestion, so a payee without one has no reason to remove it.
        QTest::newRow("an unknown payee leaves a category the user had")
            << "travel" << false << "" << expense << "travel" << false;
        // Salary is not offered for an expense, so it counts as no suggestion at all, and the
        // learned groceries are withdrawn like after an unknown payee.
        QTest::newRow("a suggestion the type does not offer")
            << "groceries" << true << "salary" << expense << "food" << false;
        QTest::newRow("a suggestion outside the table") << "food" << false << "crypto" << expense << "food" << false;
    }
    void suggestion()
    {
        QFETCH(QString, category);
        QFETCH(bool, learned);
        QFETCH(QString, suggested);
        QFETCH(int, type);
        QFETCH(QString, after);
        QFETCH(bool, learnedAfter);
        std::optional<MerchantSuggestion> suggestion;
        // A row without a suggested category passes an empty optional, which is how an unknown
        // payee reaches the function.
        if (!suggested.isEmpty())
            suggestion = MerchantSuggestion {suggested, QStringLiteral("Shop"), 2};
        QCOMPARE(afterSuggestion({category, false, learned}, suggestion, TransactionType(type)),
            (CategoryState {after, false, learnedAfter}));
    }

    void typeChange_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("learned");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("learnedAfter");
        const int expense = int(TransactionType::expense);
        const int income = int(TransactionType::income);
        QTest::newRow("food to income") << "food" << false << false << income << "salary" << false;
        // The learned flag does not protect a category that the new type lacks. Salary gives way
        // to food, and the marker is cleared because food was not learned.
        QTest::newRow("salary to expense") << "salary" << false << true << expense << "food" << false;
        // A category that still fits is left alone together with its marker, so a later unknown
        // payee can still withdraw it.
        QTest::newRow("a valid learned category stays")
            << "groceries" << false << true << expense << "groceries" << true;
        QTest::newRow("investments fit income") << "investments" << false << false << income << "investments" << false;
        // Pinned is stronger than the type: food stays on an income although categoryFits would
        // refuse it there.
        QTest::newRow("pinned stays") << "food" << true << false << income << "food" << false;
    }
    void typeChange()
    {
        QFETCH(QString, category);
        QFETCH(bool, pinned);
        QFETCH(bool, learned);
        QFETCH(int, type);
        QFETCH(QString, after);
        QFETCH(bool, learnedAfter);
        QCOMPARE(afterTypeChange({category, pinned, learned}, TransactionType(type)),
            (CategoryState {after, pinned, learnedAfter}));
    }

    void amountValidationPerCurrency_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("problem");
        const QString two = QStringLiteral("Enter a positive amount with up to 2 decimals");
        // The number in the message follows the currency's decimals, so yen ask for none.
        const QString none = QStringLiteral("Enter a positive amount with up to 0 decimals");
        QTest::newRow("rupees") << "450.50"
                                << "INR"
                                << "";
        QTest::newRow("a sum") << "250+120"
                               << "INR"
                               << "";
        QTest::newRow("empty") << ""
                               << "INR" << two;
        QTest::newRow("three decimals") << "1.005"
                                        << "USD" << two;
        QTest::newRow("zero") << "0"
                              << "EUR" << two;
        QTest::newRow("words") << "ten"
                               << "GBP" << two;
        // The sum itself is valid, but 10 - 20 is -10. The check is on the result, not on the
        // numbers typed.
        QTest::newRow("a sum below zero") << "10-20"
                                          << "INR" << two;
        QTest::newRow("yen") << "1500"
                             << "JPY"
                             << "";
        QTest::newRow("yen with decimals") << "15.5"
                                           << "JPY" << none;
        // Well formed and positive, so what fails here is the upper limit. It gets the same
        // message as the other problems.
        QTest::newRow("above the cap") << "1000000000000"
                                       << "INR" << two;
        // Even a plain 12 is refused, since the currency is not in the table. The message then
        // speaks of two decimals.
        QTest::newRow("a code outside the table") << "12"
                                                  << "XYZ" << two;
    }
    void amountValidationPerCurrency()
    {
        QFETCH(QString, text);
        QFETCH(QString, currency);
        QFETCH(QString, problem);
        // No problem is an empty optional, read here as an empty string, so the rows that pass
        // have an empty last column.
        QCOMPARE(amountProblem(text, currency).value_or(QString()), problem);
    }

    void payeeValidation_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("problem");
        const QString missing = QStringLiteral("Enter a name for this transaction");
        const QString tooLong = QStringLiteral("Keep it under 80 characters");
        QTest::newRow("a name") << "Cafe"
                                << "";
        QTest::newRow("empty") << "" << missing;
        // A non-breaking space and a line break count as blank too, so a name that looks empty
        // cannot be saved.
        QTest::newRow("blank") << QString::fromUtf8(" \u00A0\n") << missing;
        QTest::newRow("80 characters") << QString(80, u'x') << "";
        // The length is taken after trimming: 84 characters typed, 80 counted. With the next row
        // this fixes the limit, 80 passes and 81 does not.
        QTest::newRow("80 between spaces") << "  " + QString(80, u'x') + "  "
                                           << "";
        QTest::newRow("81 characters") << QString(81, u'x') << tooLong;
    }
    void payeeValidation()
    {
        QFETCH(QString, payee);
        QFETCH(QString, problem);
        QCOMPARE(payeeProblem(payee).value_or(QString()), problem);
    }

    void aPickedDayKeepsHourAndMinute()
    {
        // Adds 37.123456 seconds to 15:45. The picked day must come out at 15:45 exactly, so
        // seconds and fractions are dropped and just hour and minute are carried over.
        const Instant date = Instant::fromMicros(at(2025, 3, 7, 15, 45).micros() + 37'123'456);
        QCOMPARE(onDay(date, QDate(2024, 12, 24)), at(2024, 12, 24, 15, 45));
        // A time the day does not have (clocks went from 02:00 to 03:00) moves
        // to the end of the gap.
        QCOMPARE(onDay(at(2025, 3, 7, 2, 30), QDate(2025, 3, 30)), at(2025, 3, 30, 3, 0));
    }

    void todayAndYesterdayAreCalendarDays_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("yesterday");
        QTest::newRow("an ordinary day") << test::local(2025, 3, 7, 12) << QDate(2025, 3, 7) << QDate(2025, 3, 6);
        // 24 hours before 00:30 on 31 March is still 29 March.
        QTest::newRow("the day after clocks went forward")
            << test::local(2025, 3, 31, 0, 30) << QDate(2025, 3, 31) << QDate(2025, 3, 30);
        // 24 hours before 23:30 on 27 October is still 27 October.
        QTest::newRow("the day after clocks went back")
            << test::local(2025, 10, 27, 23, 30) << QDate(2025, 10, 27) << QDate(2025, 10, 26);
        // The step back crosses month and year at once, and five minutes past midnight is already
        // the new day.
        QTest::newRow("new year") << test::local(2025, 1, 1, 0, 5) << QDate(2025, 1, 1) << QDate(2024, 12, 31);
    }
    void todayAndYesterdayAreCalendarDays()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, today);
        QFETCH(QDate, yesterday);
        const Instant instant = Instant::fromDateTime(now);
        // The qualification is needed: QFETCH declares locals named today and yesterday, which
        // hide the functions.
        QCOMPARE(transaction_form::today(instant), today);
        QCOMPARE(transaction_form::yesterday(instant), yesterday);
    }

    void datePickerOffersTenYearsBack()
    {
        // The year goes back by ten and the day is set to 1 January, so the whole of that first
        // year can be picked.
        QCOMPARE(firstPickableDay(at(2025, 3, 7)), QDate(2015, 1, 1));
        QCOMPARE(dateText(at(2026, 12, 15, 23, 59)), QStringLiteral("Dec 15, 2026"));
    }

    void newTransactionIsTrimmedAndStampedNow()
    {
        const Instant now = at(2025, 3, 7, 12);
        // The entry holds the text as typed, with spaces and a line break. Trimming is left to the
        // functions that build the record, so callers pass the fields unchanged.
        const Entry entry {TransactionType::refund, 9900, QStringLiteral("shopping"), QStringLiteral("  Store \n"),
            QStringLiteral(" Returned shoes  "), at(2025, 3, 6, 18)};
        const Transaction made
            = newTransaction(QStringLiteral("id-1"), QStringLiteral("w1"), QStringLiteral("EUR"), entry, now);
        // Creation and update time are both now, while the date of the transaction stays the one
        // entered, the evening before. Comparing whole records also catches a field put in the
        // wrong place.
        QCOMPARE(made,
            Transaction(QStringLiteral("id-1"), QStringLiteral("w1"), TransactionType::refund, 9900,
                QStringLiteral("EUR"), QStringLiteral("shopping"), QStringLiteral("Store"), at(2025, 3, 6, 18),
                QStringLiteral("Returned shoes"), now, now, false));
    }

    void editKeepsIdentityAndComesBackLive()
    {
        // The last argument makes this a deleted record. Saving an edit clears the flag, so a
        // transaction deleted while its form was open comes back.
        const Transaction stored = Transaction(QStringLiteral("t1"), QStringLiteral("w2"), TransactionType::expense,
            100, QStringLiteral("USD"), QStringLiteral("food"), QStringLiteral("Cafe"), at(2025, 1, 5),
            QStringLiteral("old"), at(2025, 1, 5), at(2025, 1, 6), true);
        const Entry entry {TransactionType::income, 5000, QStringLiteral("salary"), QStringLiteral(" Acme "),
            QStringLiteral(" pay "), at(2025, 2, 1)};
        const Instant now = at(2025, 3, 7);
        // Id, wallet, currency and creation time come from the stored record, the rest from the
        // entry. An entry has no currency, so its 5000 is taken in the record's own, here 50.00
        // USD. The update time is now, which marks the edit as the newer version.
        QCOMPARE(editedTransaction(stored, entry, now),
            Transaction(QStringLiteral("t1"), QStringLiteral("w2"), TransactionType::income, 5000,
                QStringLiteral("USD"), QStringLiteral("salary"), QStringLiteral("Acme"), at(2025, 2, 1),
                QStringLiteral("pay"), at(2025, 1, 5), now, false));
    }

    void texts()
    {
        // The two invisible characters around the payee are Unicode isolates. They keep a name
        // written right to left from reordering the quotes and the words around it.
        QCOMPARE(deleteQuestion(QStringLiteral("Rent")),
            QStringLiteral("\"\u2068Rent\u2069\" will be removed. You can undo this briefly."));
        QCOMPARE(deletedMessage(QStringLiteral("Rent")), QStringLiteral("Deleted \"\u2068Rent\u2069\""));
        QVERIFY(savingHint(TransactionType::income).startsWith(QStringLiteral("Money coming back from savings")));
        // A refund shares the wording of the spending side, and income alone speaks of money
        // coming back.
        QVERIFY(savingHint(TransactionType::refund).startsWith(QStringLiteral("Counted as invested, not spent")));
    }
};

// These functions need no windows, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TestTransactionFormRules)
#include "test_transaction_form_rules.moc"
