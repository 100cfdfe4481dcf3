/*
 * Presents the fixed table of Categories::forPicking() as a flat list; the model keeps no copy, so
 * row count and row contents are both read from that table.
 */
#include "ui/pickers/categories_model.h"

#include "ledger/category.h"

#include <QColor>

namespace tallyn {

CategoriesModel::CategoriesModel(QObject *parent) : QAbstractListModel(parent)
{
}

int CategoriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Categories::forPicking().size());
}

QVariant CategoriesModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row lies within the table, so the subscript below needs no test of its
    // own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Category &category = Categories::forPicking()[size_t(index.row())];
    switch (role) {
    case CategoryIdRole:
        return category.id;
    case Qt::DisplayRole:
    case NameRole:
        return category.label;
    case IconRole:
        return category.icon;
    case ColorRole:
        // The stored colour becomes a QColor here; fromRgb makes it opaque whatever its top byte
        // holds.
        return QColor::fromRgb(category.color);
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoriesModel::roleNames() const
{
    return {
        {CategoryIdRole, "categoryId"},
        {NameRole, "name"},
        {IconRole, "icon"},
        {ColorRole, "color"},
    };
}

} // namespace tallyn
