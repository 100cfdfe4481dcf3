#pragma once

#include "analytics/ledger_summary.h"
#include "features/transactions/transaction_filter.h"
#include "features/transactions/transactions_summary.h"
#include "ledger/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <span>
#include <vector>

namespace tallyn {

// The active wallet's transactions as the transactions list searches and
// groups them, prepared once per store change: payees and notes in lower
// case, the local day of each (LocalDays) and its serial, a number by which
// the list tells its rows apart from one store change to the next.
class ListLedger {
public:
    ListLedger() = default;
    // Takes the store's list, newest first. Records of the same occurrence
    // time are put in identifier order, so every read of the store gives the
    // same order. A record that `previous` holds keeps its serial, and its
    // prepared texts while it is unchanged; other identifiers get the next
    // serials. Unchanged records at both ends of the list (all but the
    // changed stretch after one add, edit or removal) are taken over without
    // a look-up.
    ListLedger(QList<Transaction> transactions, const ListLedger &previous);
    explicit ListLedger(QList<Transaction> transactions);

    const QList<Transaction> &transactions() const { return m_transactions; }
    int size() const { return int(m_transactions.size()); }
    const Transaction &at(int index) const { return m_transactions[index]; }
    QDate dayOf(int index) const { return m_entries[size_t(index)].day; }
    quint32 serialOf(int index) const { return m_entries[size_t(index)].serial; }
    // What the shown figures read of the record at `index`, from the entries.
    ShownRecord shownRecordOf(int index) const;

    // The positions of the transactions the filter keeps, in list order, from
    // one pass: the type, a category, the period's range as of now, and the
    // search in the payee, the note or the category's label.
    std::vector<int> visible(const TransactionFilter &filter, const QDateTime &now) const;

private:
    // What the filter and the shown figures read of each record, side by
    // side, so that a search or a sum walks one array instead of every
    // record's own data.
    struct Entry {
        QString payee; // in lower case
        QString note; // in lower case
        QDate day;
        Instant at;
        qint64 amountMinor;
        TransactionType type;
        int currency; // in m_codes
        quint32 serial;
        int category; // in Categories::all()
        int categoryId; // in m_codes
    };

    QList<Transaction> m_transactions;
    std::vector<Entry> m_entries;
    // The distinct currencies and category identifiers of the records; only
    // grows, so that entries taken over from a previous list keep theirs.
    QList<QString> m_codes;
    quint32 m_nextSerial = 0;
};

// What kind of row of the flat list: a day's heading, a transaction or the
// total that closes the day's card.
enum class ListRowKind : quint8 { day, transaction, total };

// One row of the flat list.
struct ListRow {
    ListRowKind kind;
    // The day group the row belongs to.
    int group;
    // For a transaction: its position in the ledger.
    int index;
    // For a transaction: the first of its day (no divider above it).
    bool firstOfDay;
    // Tells rows apart across changes: the kind with the day's Julian day
    // number or the transaction's serial.
    quint64 key;
};

// The transactions of one local calendar day: positions first .. first +
// count - 1 of the visible list.
struct DayGroup {
    QDate day;
    int first;
    int count;
};

// The visible transactions grouped by day, newest day first, as flat rows:
// per day its heading, its transactions and its total.
struct ListLayout {
    std::vector<int> visible;
    std::vector<DayGroup> groups;
    std::vector<ListRow> rows;
};

ListLayout layOutList(const ListLedger &ledger, std::vector<int> visible);

// "Today", "Yesterday" (the calendar day before today), else the day in full
// ("Tuesday, December 15, 2026"), also for days after today.
QString dayLabel(QDate day, QDate today);

// The card's closing row: the muted line ("3 transactions · +₹1,000.00 in ·
// ₹500.00 invested") and the day's net spending, "−₹500.00" when money went
// out (`spending`), "+₹200.00" when more came back, "₹0.00" when even. The
// sums count only transactions in the currency; the count counts all.
struct DayTotalTexts {
    QString detail;
    QString net;
    bool spending = false;

    friend bool operator==(const DayTotalTexts &, const DayTotalTexts &) = default;
};

DayTotalTexts dayTotalTexts(std::span<const Transaction> day, const QString &currency, const QDateTime &now);

// The line over the cards while filters are on: "2 transactions · Spent
// ₹300.00 · Income ₹1,000.00 · Saved ₹1,000.00", the count of every shown
// transaction and the sums of those in the currency.
QString totalsLine(int shownCount, const LedgerSummary &summary, const QString &currency);

} // namespace tallyn
