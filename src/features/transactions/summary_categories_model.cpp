/*
 * Turns each new list of category maps into row changes by position: surplus rows go from the end,
 * shared positions are compared and overwritten, and extra rows are appended. Views are told of
 * each step as it happens, so the stored list has to match the announced rows throughout.
 */
#include "features/transactions/summary_categories_model.h"

#include <QVariantMap>

#include <algorithm>

namespace tallyn {

SummaryCategoriesModel::SummaryCategoriesModel(QObject *parent) : QAbstractListModel(parent)
{
}

void SummaryCategoriesModel::setCategories(const QVariantList &categories)
{
    const qsizetype kept = std::min(m_categories.size(), categories.size());
    if (categories.size() < m_categories.size()) {
        // The last row is inclusive: going from 5 rows to 3 removes rows 3 to 4.
        beginRemoveRows({}, int(kept), int(m_categories.size()) - 1);
        m_categories.resize(kept);
        endRemoveRows();
    }
    // The rows in both lists take the new values in place: a row shows any
    // category, so a changed one is told as changed rather than replaced.
    for (qsizetype i = 0; i < kept; ++i) {
        if (m_categories.at(i) == categories.at(i))
            continue;
        m_categories[i] = categories.at(i);
        emit dataChanged(index(int(i)), index(int(i)));
    }
    if (categories.size() > m_categories.size()) {
        // Going from 3 rows to 5 inserts rows 3 to 4. After a removal the sizes are equal and this
        // step is skipped.
        beginInsertRows({}, int(kept), int(categories.size()) - 1);
        m_categories.append(categories.mid(kept));
        endInsertRows();
    }
}

int SummaryCategoriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_categories.size());
}

QVariant SummaryCategoriesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The range check relies on the roles being consecutive, with CategoryIdRole first and
    // FractionRole last.
    if (role < CategoryIdRole || role > FractionRole)
        return {};
    // The role's name doubles as the key in the row's map, so a name in roleNames() must match its
    // key exactly.
    return m_categories.at(index.row()).toMap().value(QString::fromLatin1(roleNames().value(role)));
}

QHash<int, QByteArray> SummaryCategoriesModel::roleNames() const
{
    return {
        {CategoryIdRole, "categoryId"},
        {LabelRole, "label"},
        {IconRole, "icon"},
        {ColorRole, "color"},
        {AmountRole, "amount"},
        {FractionRole, "fraction"},
    };
}

} // namespace tallyn
