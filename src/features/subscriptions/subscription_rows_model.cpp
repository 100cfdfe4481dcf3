/*
 * Keeps the prepared texts of one subscriptions list and turns each replacement list into
 * single-row removals, insertions, moves and changes. update() first drops the rows whose id is
 * gone, then walks the new list front to back and settles one position at a time. Reads go through
 * data(), which hands out the stored fields unchanged.
 */
#include "features/subscriptions/subscription_rows_model.h"

#include <QSet>

namespace tallyn {

SubscriptionRowsModel::SubscriptionRowsModel(QObject *parent) : QAbstractListModel(parent)
{
}

int SubscriptionRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SubscriptionRowsModel::data(const QModelIndex &index, int role) const
{
    // Also turns down a row past the end, so the at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const SubscriptionRow &row = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return row.id;
    case KeyRole:
        return row.key;
    case NameRole:
        return row.name;
    case AmountTextRole:
        return row.amountText;
    case DueTextRole:
        return row.dueText;
    case DueSoonRole:
        return row.dueSoon;
    case PeriodTextRole:
        return row.periodText;
    case ChangeLeadRole:
        return row.changeLead;
    case ChangeAmountTextRole:
        return row.changeAmountText;
    case ChangeLineRole:
        return row.changeLine;
    case PriceUpRole:
        return row.priceUp;
    case PerMonthTextRole:
        return row.perMonthText;
    case SubtitleRole:
        return row.subtitle;
    default:
        return {};
    }
}

QHash<int, QByteArray> SubscriptionRowsModel::roleNames() const
{
    return {{IdRole, "rowId"}, {KeyRole, "key"}, {NameRole, "name"}, {AmountTextRole, "amountText"},
        {DueTextRole, "dueText"}, {DueSoonRole, "dueSoon"}, {PeriodTextRole, "periodText"},
        {ChangeLeadRole, "changeLead"}, {ChangeAmountTextRole, "changeAmountText"}, {ChangeLineRole, "changeLine"},
        {PriceUpRole, "priceUp"}, {PerMonthTextRole, "perMonthText"}, {SubtitleRole, "subtitle"}};
}

void SubscriptionRowsModel::update(const QList<SubscriptionRow> &rows)
{
    const qsizetype countBefore = m_rows.size();
    QSet<QString> wanted;
    for (const SubscriptionRow &row : rows)
        wanted.insert(row.id);
    // Backwards, so that a removal shifts only rows already checked.
    for (qsizetype at = m_rows.size() - 1; at >= 0; --at) {
        if (wanted.contains(m_rows.at(at).id))
            continue;
        beginRemoveRows({}, int(at), int(at));
        m_rows.removeAt(at);
        endRemoveRows();
    }
    // Every row before `at` is in place; the kept ones after it come in their
    // old order, so each wanted row is either further down or new.
    for (qsizetype at = 0; at < rows.size(); ++at) {
        // With A, B, C held and C, A, D wanted, B is already gone: C is found at 1 and moves to 0,
        // A is then in place, and D, not found, is inserted at 2.
        const SubscriptionRow &row = rows.at(at);
        qsizetype found = at;
        while (found < m_rows.size() && m_rows.at(found).id != row.id)
            ++found;
        if (found == m_rows.size()) {
            beginInsertRows({}, int(at), int(at));
            m_rows.insert(at, row);
            endInsertRows();
            continue;
        }
        if (found != at) {
            // `found` is greater than `at` here, so the row moves up and `at` is a valid
            // destination in the numbering before the move.
            beginMoveRows({}, int(found), int(found), {}, int(at));
            m_rows.move(found, at);
            endMoveRows();
        }
        if (m_rows.at(at) != row) {
            m_rows[at] = row;
            emit dataChanged(index(int(at)), index(int(at)));
        }
    }
    // Compares only the sizes: one row replaced by another leaves the count as it was.
    if (m_rows.size() != countBefore)
        emit countChanged();
}

} // namespace tallyn
