/*
 * Serves a list of budget cards to a view, one role per displayed value, with status text and tone
 * worked out from the card's status on reading. Updates compare the new cards with the held ones,
 * so that unchanged rows send no signal.
 */
#include "features/budgets/budget_cards_model.h"

#include <QColor>

namespace tallyn {

BudgetCardsModel::BudgetCardsModel(QObject *parent) : QAbstractListModel(parent)
{
}

int BudgetCardsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant BudgetCardsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const CategoryBudgetCard &card = m_cards.at(index.row());
    switch (role) {
    case CategoryIdRole:
        return card.categoryId;
    case LabelRole:
        return card.label;
    case IconRole:
        return card.icon;
    case ColorRole:
        // fromRgb ignores the alpha bits, so the colour is opaque.
        return QColor::fromRgb(card.color);
    case MonthOnlyRole:
        return card.monthOnly;
    case StatusTextRole:
        return budgetStatusText(card.status);
    case StatusToneRole:
        return budgetStatusTone(card.status);
    case HasLimitRole:
        return card.hasLimit;
    case FractionRole:
        return card.fraction;
    case DetailRole:
        return card.detail;
    default:
        return {};
    }
}

QHash<int, QByteArray> BudgetCardsModel::roleNames() const
{
    return {{CategoryIdRole, "categoryId"}, {LabelRole, "label"}, {IconRole, "icon"}, {ColorRole, "categoryColor"},
        {MonthOnlyRole, "monthOnly"}, {StatusTextRole, "statusText"}, {StatusToneRole, "statusTone"},
        {HasLimitRole, "hasLimit"}, {FractionRole, "fraction"}, {DetailRole, "detail"}};
}

void BudgetCardsModel::update(const QList<CategoryBudgetCard> &cards)
{
    // A different count resets the whole model, as rows are matched by position only and an
    // inserted or removed card isn't located.
    if (cards.size() != m_cards.size()) {
        beginResetModel();
        m_cards = cards;
        endResetModel();
        return;
    }
    // With equal counts each row is compared in place: swapping the first two of three cards
    // reports rows 0 and 1 as changed, not a move.
    for (qsizetype row = 0; row < cards.size(); ++row) {
        if (cards.at(row) == m_cards.at(row))
            continue;
        m_cards[row] = cards.at(row);
        // No roles are named, so the view reads all of the row's values again.
        emit dataChanged(index(int(row)), index(int(row)));
    }
}

} // namespace tallyn
