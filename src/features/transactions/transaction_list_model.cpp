#include "features/transactions/transaction_list_model.h"

#include "features/transactions/list_diff.h"
#include "features/transactions/transaction_row.h"
#include "services/receipts/receipts.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace tallyn {

struct TransactionListModel::Texts {
    TransactionRowTexts row;
    DayTotalTexts total;
    QString label;
};

namespace {

// Each removed or inserted span moves the rows after it once and is handled
// by the view. A filter change that scatters more spans than this (a search
// keystroke over a long list scatters thousands) is told row by row only for
// the rows at the top, more than a tall window shows below the field and
// filters (which scroll with the list, so they are at the top while they
// change), and below them as one removal and one insertion: the rows on
// screen keep their delegates and the view redraws only what moved. A store
// change is always told row by row, so the view keeps its place wherever it
// is.
constexpr size_t maxSpansOfAFilterChange = 16;
constexpr int exactRowsOfAFilterChange = 128;

TransactionListModel::Kind kindOf(ListRowKind kind)
{
    switch (kind) {
    case ListRowKind::day:
        return TransactionListModel::Kind::Day;
    case ListRowKind::transaction:
        return TransactionListModel::Kind::Transaction;
    case ListRowKind::total:
        break;
    }
    return TransactionListModel::Kind::Total;
}

} // namespace

TransactionListModel::TransactionListModel(QObject *parent) : QAbstractListModel(parent)
{
}

TransactionListModel::~TransactionListModel() = default;

Receipts *TransactionListModel::receipts() const
{
    return m_receipts;
}

void TransactionListModel::setReceipts(Receipts *receipts)
{
    if (m_receipts == receipts)
        return;
    disconnect(m_receiptsConnection);
    m_receipts = receipts;
    // Receipt marks are read when asked for: the rows only need asking again.
    const auto marksChanged = [this] {
        if (!m_rows.empty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), {RowRole});
    };
    if (m_receipts)
        m_receiptsConnection = connect(m_receipts, &Receipts::changed, this, marksChanged);
    marksChanged();
}

void TransactionListModel::setTransactions(
    QList<Transaction> transactions, const QString &currency, const QDateTime &now)
{
    ListLedger next(std::move(transactions), m_ledger);
    ListLayout layout = layOutList(next, next.visible(m_filter, now));
    show(std::move(next), std::move(layout), currency, now);
}

void TransactionListModel::setFilter(const TransactionFilter &filter, const QDateTime &now)
{
    m_filter = filter;
    show(std::nullopt, layOutList(m_ledger, m_ledger.visible(m_filter, now)), m_currency, now);
}

const Transaction *TransactionListModel::shownTransaction(const QString &id) const
{
    for (const int position : m_layout.visible) {
        if (m_ledger.at(position).id() == id)
            return &m_ledger.at(position);
    }
    return nullptr;
}

void TransactionListModel::show(
    std::optional<ListLedger> next, ListLayout layout, const QString &currency, const QDateTime &now)
{
    std::vector<quint64> before(m_rows.size());
    std::transform(m_rows.cbegin(), m_rows.cend(), before.begin(), [](const Row &row) { return row.list.key; });
    std::vector<quint64> after(layout.rows.size());
    std::transform(layout.rows.cbegin(), layout.rows.cend(), after.begin(), [](const ListRow &row) { return row.key; });
    KeyDiff diff = diffKeys(before, after);
    if (!next && diff.removed.size() + diff.inserted.size() > maxSpansOfAFilterChange)
        diff = exactAtTheTop(std::move(diff), exactRowsOfAFilterChange, int(before.size()), int(after.size()));

    // Days whose totals change: those that lose, gain or change a transaction.
    QSet<qint64> changedDays;
    const auto dayOf
        = [](const ListLayout &of, const ListRow &row) { return of.groups[size_t(row.group)].day.toJulianDay(); };

    // Removed first, while every row still describes the ledger it was made from.
    for (const KeyDiff::Span &span : diff.removed) {
        int lastGroup = -1;
        for (int i = span.first; i < span.first + span.count; ++i) {
            const ListRow &row = m_rows[size_t(i)].list;
            if (row.kind == ListRowKind::transaction && row.group != lastGroup) {
                changedDays.insert(dayOf(m_layout, row));
                lastGroup = row.group;
            }
        }
        beginRemoveRows({}, span.first, span.first + span.count - 1);
        m_rows.erase(m_rows.begin() + span.first, m_rows.begin() + span.first + span.count);
        endRemoveRows();
    }

    // The kept rows now lie in order at the front: they take the new ledger
    // and layout at once, dropping the texts of what changed.
    const QList<Transaction> previous = m_ledger.transactions();
    if (next)
        m_ledger = std::move(*next);
    const ListLayout previousLayout = std::exchange(m_layout, std::move(layout));
    std::vector<std::pair<int, QList<int>>> changes;
    std::vector<int> keptTotals;
    Q_ASSERT(m_rows.size() == diff.kept.size());
    for (size_t k = 0; k < diff.kept.size(); ++k) {
        Row &row = m_rows[k];
        const ListRow old = row.list;
        const int position = diff.kept[k].second;
        row.list = m_layout.rows[size_t(position)];
        switch (row.list.kind) {
        case ListRowKind::transaction: {
            QList<int> roles;
            if (next && !(previous[old.index] == m_ledger.at(row.list.index))) {
                row.texts.reset();
                changedDays.insert(dayOf(previousLayout, old));
                changedDays.insert(dayOf(m_layout, row.list));
                roles << RowRole;
            }
            if (old.firstOfDay != row.list.firstOfDay)
                roles << FirstOfDayRole;
            if (!roles.isEmpty())
                changes.emplace_back(position, roles);
            break;
        }
        case ListRowKind::day:
            if (m_now.isValid() && m_now.date() != now.date()) {
                row.texts.reset();
                changes.emplace_back(position, QList<int> {LabelRole});
            }
            break;
        case ListRowKind::total:
            keptTotals.push_back(int(k));
            break;
        }
    }
    const bool totalsStale = currency != m_currency;
    m_currency = currency;
    m_now = now;

    for (const KeyDiff::Span &span : diff.inserted) {
        std::vector<Row> added;
        added.reserve(size_t(span.count));
        // The rows of a day lie together: each day is noted once.
        int lastGroup = -1;
        for (int i = span.first; i < span.first + span.count; ++i) {
            const ListRow &row = m_layout.rows[size_t(i)];
            if (row.kind == ListRowKind::transaction && row.group != lastGroup) {
                changedDays.insert(dayOf(m_layout, row));
                lastGroup = row.group;
            }
            added.push_back({row, nullptr});
        }
        beginInsertRows({}, span.first, span.first + span.count - 1);
        m_rows.insert(
            m_rows.begin() + span.first, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        endInsertRows();
    }

    for (const int k : keptTotals) {
        const int position = diff.kept[size_t(k)].second;
        Row &row = m_rows[size_t(position)];
        if (totalsStale || changedDays.contains(dayOf(m_layout, row.list))) {
            row.texts.reset();
            changes.emplace_back(position, QList<int> {TotalDetailRole, TotalNetRole, TotalSpendingRole});
        }
    }
    for (const auto &[position, roles] : changes)
        emit dataChanged(index(position), index(position), roles);
}

const TransactionListModel::Texts &TransactionListModel::textsOf(const Row &row) const
{
    if (row.texts)
        return *row.texts;
    auto texts = std::make_unique<Texts>();
    switch (row.list.kind) {
    case ListRowKind::day:
        texts->label = dayLabel(m_layout.groups[size_t(row.list.group)].day, m_now.date());
        break;
    case ListRowKind::transaction:
        texts->row = transactionRowTexts(m_ledger.at(row.list.index));
        break;
    case ListRowKind::total: {
        const DayGroup &group = m_layout.groups[size_t(row.list.group)];
        QList<Transaction> day;
        day.reserve(group.count);
        for (int k = 0; k < group.count; ++k)
            day.append(m_ledger.at(m_layout.visible[size_t(group.first + k)]));
        texts->total = dayTotalTexts(day, m_currency, m_now);
        break;
    }
    }
    row.texts = std::move(texts);
    return *row.texts;
}

int TransactionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TransactionListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[size_t(index.row())];
    const bool isTransaction = row.list.kind == ListRowKind::transaction;
    const bool isTotal = row.list.kind == ListRowKind::total;
    // Every role has a value of its type on every row, for the delegate's
    // required properties.
    switch (role) {
    case KindRole:
        return int(kindOf(row.list.kind));
    case TransactionIdRole:
        return isTransaction ? m_ledger.at(row.list.index).id() : QString();
    case RowRole:
        return QVariant::fromValue(isTransaction
                ? transactionRow(m_ledger.at(row.list.index), textsOf(row).row, m_receipts.data())
                : TransactionRow());
    case FirstOfDayRole:
        return row.list.firstOfDay;
    case LabelRole:
        return row.list.kind == ListRowKind::day ? textsOf(row).label : QString();
    case TotalDetailRole:
        return isTotal ? textsOf(row).total.detail : QString();
    case TotalNetRole:
        return isTotal ? textsOf(row).total.net : QString();
    case TotalSpendingRole:
        return isTotal && textsOf(row).total.spending;
    default:
        return {};
    }
}

QHash<int, QByteArray> TransactionListModel::roleNames() const
{
    return {
        {KindRole, "kind"},
        {TransactionIdRole, "transactionId"},
        {RowRole, "row"},
        {FirstOfDayRole, "firstOfDay"},
        {LabelRole, "label"},
        {TotalDetailRole, "totalDetail"},
        {TotalNetRole, "totalNet"},
        {TotalSpendingRole, "totalSpending"},
    };
}

} // namespace tallyn
