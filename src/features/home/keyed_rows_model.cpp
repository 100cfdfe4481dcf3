/*
 * Keeps a list of keyed maps and turns each new list into the single removals, moves, inserts and
 * value changes that lead to it. setRows() first drops repeated keys, then removes the rows that
 * went, then walks the new order from the top. Each change to m_rows sits between its begin and
 * end calls, or is followed by dataChanged, so views stay in step with the list.
 */
#include "features/home/keyed_rows_model.h"

#include <QSet>

namespace tallyn {

namespace {

const QString keyName = QStringLiteral("key");

QString keyOf(const QVariantMap &row)
{
    return row.value(keyName).toString();
}

} // namespace

KeyedRowsModel::KeyedRowsModel(const QList<QByteArray> &roles, QObject *parent) : QAbstractListModel(parent)
{
    int role = Qt::UserRole + 1;
    m_roleNames.insert(role, keyName.toUtf8());
    for (const QByteArray &name : roles)
        m_roleNames.insert(++role, name);
}

int KeyedRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || !m_roleNames.contains(role))
        return {};
    return m_rows.at(index.row()).value(QString::fromUtf8(m_roleNames.value(role)));
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const
{
    return m_roleNames;
}

qsizetype KeyedRowsModel::indexOfKey(const QString &key, qsizetype from) const
{
    for (qsizetype i = from; i < m_rows.size(); ++i) {
        if (keyOf(m_rows.at(i)) == key)
            return i;
    }
    return -1;
}

void KeyedRowsModel::setRows(const QList<QVariantMap> &given)
{
    QList<QVariantMap> rows;
    QSet<QString> keys;
    for (const QVariantMap &row : given) {
        if (!keys.contains(keyOf(row))) {
            keys.insert(keyOf(row));
            rows.append(row);
        }
    }
    // Going backwards keeps the indexes still to be visited valid after a removal.
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (!keys.contains(keyOf(m_rows.at(i)))) {
            beginRemoveRows({}, int(i), int(i));
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // Rows before i are already final, so the search starts at i. From A, B, C to C, A, D: B is
    // removed above, C moves to 0, A is found in place at 1 and D is inserted at 2.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantMap &row = rows.at(i);
        const qsizetype at = indexOfKey(keyOf(row), i);
        if (at == i) {
            if (m_rows.at(i) != row) {
                m_rows[i] = row;
                emit dataChanged(index(int(i)), index(int(i)));
            }
        } else if (at > i) {
            // Moves only go upwards, so the destination i means the same row before and after the
            // move.
            beginMoveRows({}, int(at), int(at), {}, int(i));
            m_rows.move(at, i);
            endMoveRows();
            if (m_rows.at(i) != row) {
                m_rows[i] = row;
                emit dataChanged(index(int(i)), index(int(i)));
            }
        } else {
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, row);
            endInsertRows();
        }
    }
}

} // namespace tallyn
