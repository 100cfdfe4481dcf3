/*
 * Turns a wallet's transactions into the flat, day-grouped rows and the texts of the transactions
 * list. A ledger is built from the store's list and the ledger before it, so that unchanged
 * records reuse their prepared entries. The filter pass then yields positions in that ledger, and
 * the layout step turns these into day groups and rows; both must use the same ledger, since a
 * position means nothing in another. Serials handed down from ledger to ledger become row keys, by
 * which a row is recognised after a change. The text functions at the end keep no state.
 */
#include "features/transactions/transaction_list.h"

#include "analytics/local_days.h"
#include "base/date_patterns.h"
#include "base/money/money.h"
#include "ledger/category.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace tallyn {

namespace {

// The categories' labels in lower case, in table order.
const std::vector<QString> &lowerLabels()
{
    // Built on the first call and kept. Position i matches Categories::all()[i], so an entry's
    // category number indexes this list as well.
    static const std::vector<QString> labels = [] {
        std::vector<QString> lower;
        for (const Category &category : Categories::all())
            lower.push_back(category.label.toLower());
        return lower;
    }();
    return labels;
}

int categoryIndex(const QString &categoryId)
{
    // Subtracting the addresses gives the position in the table, which holds only while byId
    // returns a reference into the array behind all(), never to a copy.
    return int(&Categories::byId(categoryId) - Categories::all().data());
}

quint64 rowKey(ListRowKind kind, quint64 value)
{
    // The kind takes the top two bits, so the value must stay below 2^62. The heading and the
    // total of one day share a Julian day number and differ in these bits alone; a transaction
    // with serial 5 gets 2^62 + 5.
    return (quint64(kind) << 62) | value;
}

QString countOf(qsizetype count, const char *noun)
{
    return QString::number(count) + u' ' + QString::fromLatin1(noun) + (count == 1 ? QString() : QStringLiteral("s"));
}

PeriodRange allTimeAsOf(const QDateTime &now)
{
    return PeriodSelection(ReportPeriod::allTime).range(now);
}

} // namespace

// Starts from the previous ledger's codes and serial counter: entries copied from it hold
// positions in m_codes, and new serials must not repeat the ones already given out.
ListLedger::ListLedger(QList<Transaction> transactions, const ListLedger &previous)
    : m_codes(previous.m_codes), m_nextSerial(previous.m_nextSerial)
{
    // The store sorts by time alone; ties go in identifier order here. Only
    // a run out of that order is sorted, so that a list already in order is
    // read without being copied.
    const auto byId = [](const Transaction &a, const Transaction &b) { return a.id() < b.id(); };
    // Each pass handles one run [run, end) of equal times: times 9, 9, 8 give the runs [0, 2) and
    // [2, 3).
    for (qsizetype run = 0; run < transactions.size();) {
        const Instant time = transactions.at(run).occurredAt();
        qsizetype end = run + 1;
        while (end < transactions.size() && transactions.at(end).occurredAt() == time)
            ++end;
        // The non-const begin() detaches a shared QList, which copies it; at() and cbegin() do
        // not. Hence the check before the sort.
        if (end - run > 1 && !std::is_sorted(transactions.cbegin() + run, transactions.cbegin() + end, byId))
            std::sort(transactions.begin() + run, transactions.begin() + end, byId);
        run = end;
    }
    m_transactions = std::move(transactions);

    // A store change leaves most records as they were, sharing their data
    // with the previous read: those at both ends are matched in place.
    const QList<Transaction> &before = previous.m_transactions;
    const qsizetype count = m_transactions.size();
    const qsizetype oldCount = before.size();
    qsizetype prefix = 0;
    while (prefix < count && prefix < oldCount && m_transactions.at(prefix) == before.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // Stopping at the prefix keeps a record from being counted at both ends: with two identical
    // lists the prefix covers everything and the suffix must be 0, or the entries would be added
    // twice. With one record inserted at position 2 of five, the prefix is 2, the suffix 3, and
    // only the new record is left to prepare.
    while (suffix < count - prefix && suffix < oldCount - prefix
        && m_transactions.at(count - 1 - suffix) == before.at(oldCount - 1 - suffix))
        ++suffix;

    m_entries.reserve(size_t(count));
    m_entries.insert(m_entries.end(), previous.m_entries.cbegin(), previous.m_entries.cbegin() + prefix);

    // The previous records of the changed stretch, by identifier.
    QHash<QString, qsizetype> previousAt;
    previousAt.reserve(oldCount - suffix - prefix);
    for (qsizetype i = prefix; i < oldCount - suffix; ++i)
        previousAt.insert(before.at(i).id(), i);

    // Records that share the text of a payee or a category (as those of one
    // form or one message import do) have it lowered or looked up once.
    QHash<const QChar *, QString> lowerPayees;
    // Keyed by the address of the characters, not the text: equal payees in separate buffers are
    // merely lowered twice. The strings must stay alive during the loop, or an address could come
    // to stand for another text.
    const auto lowerPayee = [&](const QString &payee) {
        auto found = lowerPayees.constFind(payee.constData());
        if (found == lowerPayees.cend())
            found = lowerPayees.insert(payee.constData(), payee.toLower());
        return *found;
    };
    QHash<const QChar *, int> categories;
    const auto categoryOf = [&](const QString &categoryId) {
        auto found = categories.constFind(categoryId.constData());
        if (found == categories.cend())
            found = categories.insert(categoryId.constData(), categoryIndex(categoryId));
        return *found;
    };
    QHash<QString, int> codeAt;
    for (qsizetype i = 0; i < m_codes.size(); ++i)
        codeAt.insert(m_codes.at(i), int(i));
    QHash<const QChar *, int> codes;
    // Looks up by address first, then by text, and appends a code seen for the first time. Its
    // position is the size of m_codes before the append, so the insert has to come first.
    // Currencies and category identifiers share the one list.
    const auto codeOf = [&](const QString &code) {
        auto found = codes.constFind(code.constData());
        if (found == codes.cend()) {
            auto known = codeAt.constFind(code);
            if (known == codeAt.cend()) {
                known = codeAt.insert(code, int(m_codes.size()));
                m_codes.append(code);
            }
            found = codes.insert(code.constData(), *known);
        }
        return *found;
    };
    const LocalDays days;
    for (qsizetype i = prefix; i < count - suffix; ++i) {
        const Transaction &transaction = m_transactions.at(i);
        quint32 serial = 0;
        // An equal record that only shifted within the stretch copies its entry whole. An edited
        // one is prepared anew but keeps its serial, so its row keeps its key. An identifier not
        // in the previous list takes a fresh serial, even if it existed in some earlier list.
        if (const auto found = previousAt.constFind(transaction.id()); found != previousAt.cend()) {
            if (before.at(*found) == transaction) {
                m_entries.push_back(previous.m_entries[size_t(*found)]);
                continue;
            }
            serial = previous.m_entries[size_t(*found)].serial;
        } else {
            serial = m_nextSerial++;
        }
        m_entries.push_back(
            {lowerPayee(transaction.merchant()), transaction.note().toLower(), days.dateOf(transaction.occurredAt()),
                transaction.occurredAt(), transaction.amountMinor(), transaction.type(), codeOf(transaction.currency()),
                serial, categoryOf(transaction.categoryId()), codeOf(transaction.categoryId())});
    }
    // With the suffix added, m_entries[i] again describes m_transactions[i], which the accessors
    // and the filter rely on.
    m_entries.insert(m_entries.end(), previous.m_entries.cend() - suffix, previous.m_entries.cend());
}

// With an empty ledger before it, every record is new and serials run from 0 in list order.
ListLedger::ListLedger(QList<Transaction> transactions) : ListLedger(std::move(transactions), ListLedger())
{
}

// The result points into this ledger's lists, so it must not outlive the ledger or a new value
// assigned to it. The index is not checked.
ShownRecord ListLedger::shownRecordOf(int index) const
{
    const Entry &entry = m_entries[size_t(index)];
    return {&m_transactions[index], entry.at, entry.type, entry.amountMinor, &m_codes[entry.currency],
        &m_codes[entry.categoryId], entry.day};
}

std::vector<int> ListLedger::visible(const TransactionFilter &filter, const QDateTime &now) const
{
    // The contains() calls below are case-sensitive and the texts they search are in lower case,
    // so the search text has to be in lower case too.
    const QString search = filter.search();
    const PeriodRange range = filter.period.range(now);
    // Labels are matched once per category instead of once per record. A matching label keeps all
    // records of that category, whatever their payee or note says.
    std::vector<char> labelMatches(lowerLabels().size(), 0);
    if (!search.isEmpty()) {
        for (size_t i = 0; i < labelMatches.size(); ++i)
            labelMatches[i] = lowerLabels()[i].contains(search);
    }
    std::vector<int> shown;
    shown.reserve(m_entries.size());
    for (int i = 0; i < size(); ++i) {
        const Entry &entry = m_entries[size_t(i)];
        // An unset type, like an empty set of categories below, lets every record through.
        if (filter.type && entry.type != *filter.type)
            continue;
        if (!filter.categoryIds.isEmpty() && !filter.categoryIds.contains(m_transactions[i].categoryId()))
            continue;
        if (!range.contains(entry.at))
            continue;
        if (!search.isEmpty() && !labelMatches[size_t(entry.category)] && !entry.payee.contains(search)
            && !entry.note.contains(search))
            continue;
        shown.push_back(i);
    }
    return shown;
}

ListLayout layOutList(const ListLedger &ledger, std::vector<int> visible)
{
    ListLayout layout;
    layout.visible = std::move(visible);
    for (int position = 0; position < int(layout.visible.size()); ++position) {
        const QDate day = ledger.dayOf(layout.visible[size_t(position)]);
        // Comparing with the last group is enough because list order keeps a day's records
        // adjacent. Days 15, 15, 14 give a group at 0 with count 2 and one at 2 with count 1,
        // hence 3 + 2 * 2 = 7 rows.
        if (layout.groups.empty() || layout.groups.back().day != day)
            layout.groups.push_back({day, position, 0});
        ++layout.groups.back().count;
    }
    layout.rows.reserve(layout.visible.size() + 2 * layout.groups.size());
    for (int g = 0; g < int(layout.groups.size()); ++g) {
        const DayGroup &group = layout.groups[size_t(g)];
        const quint64 day = quint64(group.day.toJulianDay());
        // Headings and totals stand for no single record, so their index is -1 and must not be
        // used to read the ledger.
        layout.rows.push_back({ListRowKind::day, g, -1, false, rowKey(ListRowKind::day, day)});
        for (int k = 0; k < group.count; ++k) {
            const int index = layout.visible[size_t(group.first + k)];
            layout.rows.push_back(
                {ListRowKind::transaction, g, index, k == 0, rowKey(ListRowKind::transaction, ledger.serialOf(index))});
        }
        layout.rows.push_back({ListRowKind::total, g, -1, false, rowKey(ListRowKind::total, day)});
    }
    return layout;
}

// The result depends on today, so a kept label goes stale at midnight; the list model drops its
// day labels when the date changes.
QString dayLabel(QDate day, QDate today)
{
    if (day == today)
        return QStringLiteral("Today");
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    return date_patterns::formatSkeleton(day, u"yMMMMEEEEd");
}

DayTotalTexts dayTotalTexts(std::span<const Transaction> day, const QString &currency, const QDateTime &now)
{
    const LedgerSummary summary = LedgerSummary::build(currency, allTimeAsOf(now), day);
    QStringList parts {countOf(qsizetype(day.size()), "transaction")};
    if (summary.income() > 0)
        parts << u'+' + Money::display(summary.income(), currency) + QStringLiteral(" in");
    // Tested against zero rather than for being positive, so a negative sum is shown too.
    if (summary.invested() != 0)
        parts << Money::display(summary.invested(), currency) + QStringLiteral(" invested");
    // Net spending is positive when money went out, so it is negated for display: 50000 minor
    // units of rupees read "−₹500.00" and set the spending flag, while -20000 reads "+₹200.00".
    const qint64 net = summary.netSpend();
    // Spending shows with a minus sign, money back with a plus sign.
    return {parts.join(QStringLiteral(" \u00B7 ")), Money::display(-net, currency, true), net > 0};
}

QString totalsLine(int shownCount, const LedgerSummary &summary, const QString &currency)
{
    QStringList parts {countOf(shownCount, "transaction")};
    // Tests the two sums rather than their net, so the part still appears when refunds cancel the
    // expenses.
    if (summary.expenses() > 0 || summary.refunds() > 0)
        parts << QStringLiteral("Spent ") + Money::display(summary.netSpend(), currency);
    if (summary.income() > 0)
        parts << QStringLiteral("Income ") + Money::display(summary.income(), currency);
    if (summary.invested() != 0)
        parts << QStringLiteral("Saved ") + Money::display(summary.invested(), currency);
    return parts.join(QStringLiteral(" \u00B7 "));
}

} // namespace tallyn
