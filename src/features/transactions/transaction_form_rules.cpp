/*
 * Holds the form's rules as functions without state: they take values and the current time and
 * return new values, so the controller decides when to apply them. start gives the opening values,
 * afterSuggestion and afterTypeChange move the category along, and the problem functions must pass
 * before an Entry becomes a transaction. Apart from frequentPayees, which leaves refunds out, the
 * rules divide types into income and the rest, so a refund is treated like an expense.
 */
#include "features/transactions/transaction_form_rules.h"

#include "base/calendar.h"
#include "base/date_patterns.h"
#include "base/isolated_text.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "base/white_space.h"
#include "ledger/category.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace tallyn::transaction_form {

namespace {

bool isIncome(TransactionType type)
{
    return type == TransactionType::income;
}

// Null for an identifier outside the table, which lets categoryFits tell an unknown category from
// a real one.
const Category *tableRow(const QString &categoryId)
{
    const std::vector<Category> &all = Categories::all();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Category &c) { return c.id == categoryId; });
    return found == all.end() ? nullptr : &*found;
}

} // namespace

QString defaultCategory(TransactionType type)
{
    return isIncome(type) ? QStringLiteral("salary") : QStringLiteral("food");
}

// "other" and "investments" fit either side, since money can go into savings and come back. The
// remaining categories must be on the type's own side, and an unknown identifier fits neither.
bool categoryFits(const QString &categoryId, TransactionType type)
{
    const Category *row = tableRow(categoryId);
    if (!row)
        return false;
    return row->id == u"other" || row->id == u"investments" || row->isIncome == isIncome(type);
}

Start start(const TransactionSheetArgs &args, const QString &baseCurrency, Instant now)
{
    // An edited transaction comes before a template, and the requested type and category count
    // only when there is neither.
    const std::optional<Transaction> &source = args.existing ? args.existing : args.templateTransaction;
    Start values;
    values.type = source ? source->type() : args.initialType;
    values.category.categoryId = source ? source->categoryId()
        : args.initialCategoryId        ? *args.initialCategoryId
                                        : defaultCategory(values.type);
    // A preset or a template's category was chosen on purpose and stays. An edit is not pinned, so
    // a change of type may still replace a category that no longer fits.
    values.category.pinned = !args.existing && (args.initialCategoryId || args.templateTransaction);
    // A template gives its contents but not its date: the new transaction happens now.
    values.date = args.existing ? args.existing->occurredAt() : now;
    values.currency = args.existing ? args.existing->currency() : baseCurrency;
    if (source) {
        values.amountText = amountText(source->amountMinor(), values.currency);
        values.merchant = source->merchant();
        values.note = source->note();
    }
    return values;
}

bool amountEditable(const QString &currency)
{
    return Currencies::find(currency) != nullptr;
}

QString amountText(qint64 amountMinor, const QString &currency)
{
    // Without a table entry the amount cannot be edited, so it is written for reading and not as
    // plain digits to type over.
    return amountEditable(currency) ? Money::formatPlain(amountMinor, currency) : Money::display(amountMinor, currency);
}

Instant frequentSince(Instant now)
{
    // Instants count microseconds and the window is in seconds: a window of 60 seconds would take
    // off 60,000,000.
    return Instant::fromMicros(now.micros() - frequentWindowSeconds * 1'000'000);
}

// Groups payees without regard to case or outer spaces, keeps those used at least twice and
// returns the latest transaction of each. Newest first, "Cafe", "Books", "cafe " gives Cafe a
// count of 2 and Books 1, so only the newest Cafe transaction comes back. The input must be sorted
// newest first, or the early stop would miss entries.
QList<Transaction> frequentPayees(std::span<const Transaction> newestFirst, TransactionType type, Instant now)
{
    const Instant cutOff = frequentSince(now);
    const bool incomeSide = isIncome(type);
    struct Payee {
        int count = 0;
        const Transaction *latest = nullptr;
    };
    // In the order the keys were first met: the more recently used first.
    std::vector<Payee> payees;
    // Maps a key to its index in payees. An index stays right when the vector grows, where a
    // pointer to an element would not.
    QHash<QString, size_t> places;
    for (const Transaction &transaction : newestFirst) {
        // Newest first: every transaction after this one is older still.
        if (transaction.occurredAt() < cutOff)
            break;
        // A refund names a payee but is no sign of a usual purchase or income, so it counts for
        // neither side.
        if (transaction.type() == TransactionType::refund || isIncome(transaction.type()) != incomeSide)
            continue;
        const QString payee = trimWhiteSpace(transaction.merchant());
        if (payee.isEmpty())
            continue;
        const QString key = payee.toLower();
        const auto place = places.constFind(key);
        if (place == places.cend()) {
            places.insert(key, payees.size());
            payees.push_back({1, &transaction});
            continue;
        }
        Payee &known = payees[*place];
        ++known.count;
        if (transaction.occurredAt() > known.latest->occurredAt())
            known.latest = &transaction;
    }
    std::erase_if(payees, [](const Payee &payee) { return payee.count < 2; });
    // The stable sort keeps the more recently used payee first among equal counts: A, B, C with
    // counts 2, 3, 2 become B, A, C.
    std::stable_sort(payees.begin(), payees.end(), [](const Payee &a, const Payee &b) { return a.count > b.count; });
    QList<Transaction> result;
    for (size_t i = 0; i < payees.size() && i < size_t(maxFrequentPayees); ++i)
        result.append(*payees[i].latest);
    return result;
}

// A fitting suggestion sets the category and marks it learned. When the payee changes and the
// suggestion goes away, a learned category falls back to the default, while one that was not
// learned stays. Pinning is not checked here, so the caller has to do it first, as merchantEdited
// does.
CategoryState afterSuggestion(
    const CategoryState &state, const std::optional<MerchantSuggestion> &suggestion, TransactionType type)
{
    CategoryState next = state;
    if (suggestion && categoryFits(suggestion->categoryId, type)) {
        next.categoryId = suggestion->categoryId;
        next.learned = true;
    } else if (state.learned) {
        next.categoryId = defaultCategory(type);
        next.learned = false;
    }
    return next;
}

CategoryState afterTypeChange(const CategoryState &state, TransactionType type)
{
    // A category that still fits keeps its learned mark too, so a later payee edit can still undo
    // it.
    if (state.pinned || categoryFits(state.categoryId, type))
        return state;
    return {defaultCategory(type), state.pinned, false};
}

// Returns the message for the amount field, or nothing when the text parses. A currency outside
// the table fails whatever the text is, and submit relies on that.
std::optional<QString> amountProblem(const QString &text, const QString &currency)
{
    const CurrencyInfo *info = Currencies::find(currency);
    if (info && Money::parseExpressionMinor(text, currency))
        return std::nullopt;
    // A currency outside the table is written in hundredths (Money::display).
    const int decimals = info ? info->decimals : 2;
    return QStringLiteral("Enter a positive amount with up to %1 decimals").arg(decimals);
}

std::optional<QString> payeeProblem(const QString &text)
{
    const QString payee = trimWhiteSpace(text);
    if (payee.isEmpty())
        return QStringLiteral("Enter a name for this transaction");
    // Measured after trimming and in UTF-16 units, so outer spaces do not count but an emoji takes
    // two or more. A payee of exactly the limit passes.
    if (payee.size() > payeeLimit)
        return QStringLiteral("Keep it under 80 characters");
    return std::nullopt;
}

// Keeps the local hour and minute but not the seconds: 14:35:20 on 3 March, moved to 1 March,
// becomes 14:35 on 1 March.
Instant onDay(Instant date, QDate day)
{
    const QTime time = date.toLocal().time();
    return Instant::fromDateTime(calendar::makeLocal(day.year(), day.month(), day.day(), time.hour(), time.minute()));
}

QDate today(Instant now)
{
    return now.toLocal().date();
}

QDate yesterday(Instant now)
{
    // Steps back one calendar day, not 24 hours, so a day made longer or shorter by a clock change
    // does not matter.
    return today(now).addDays(-1);
}

QDate firstPickableDay(Instant now)
{
    // The first of January ten years back: each day of 2025 gives 1 January 2015.
    return QDate(today(now).year() - 10, 1, 1);
}

QString dateText(Instant date)
{
    return date_patterns::formatSkeleton(date.toLocal().date(), u"yMMMd");
}

// Payee and note are trimmed here, so the spaces typed in the fields never reach the store. Both
// stamps start as the same instant.
Transaction newTransaction(
    const QString &id, const QString &walletId, const QString &currency, const Entry &entry, Instant now)
{
    return Transaction(id, walletId, entry.type, entry.amountMinor, currency, entry.categoryId,
        trimWhiteSpace(entry.merchant), entry.occurredAt, trimWhiteSpace(entry.note), now, now, false);
}

// Identifier, wallet and currency are not among the changes and come from the existing
// transaction. Setting deleted to false makes the result a live record whatever the given copy
// was.
Transaction editedTransaction(const Transaction &existing, const Entry &entry, Instant now)
{
    return existing.copyWith(now,
        {.type = entry.type,
            .amountMinor = entry.amountMinor,
            .categoryId = entry.categoryId,
            .merchant = trimWhiteSpace(entry.merchant),
            .occurredAt = entry.occurredAt,
            .note = trimWhiteSpace(entry.note),
            .deleted = false});
}

QString savingHint(TransactionType type)
{
    if (isIncome(type)) {
        return QStringLiteral("Money coming back from savings (a matured FD, a redeemed fund). Shown as taken out "
                              "under Investments.");
    }
    return QStringLiteral("Counted as invested, not spent: it stays out of your spending and budgets, and adds to "
                          "your Investments total.");
}

QString deleteQuestion(const QString &payee)
{
    // Only the payee goes through isolated; the quotes are added around its result.
    return u'"' + isolated(payee) + QStringLiteral("\" will be removed. You can undo this briefly.");
}

QString deletedMessage(const QString &payee)
{
    return QStringLiteral("Deleted \"") + isolated(payee) + u'"';
}

} // namespace tallyn::transaction_form
