#pragma once

#include "app_export.h"
#include "features/budgets/budgets_month.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The category cards of the budgets page, one row per spending category in
// table order. The rows stay; a new month or a store change updates the
// cards that differ in place.
class TALLYN_APP_EXPORT BudgetCardsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The budgets page's controller owns its cards")

public:
    enum Role {
        CategoryIdRole = Qt::UserRole + 1,
        LabelRole,
        IconRole,
        ColorRole,
        MonthOnlyRole,
        StatusTextRole,
        StatusToneRole,
        HasLimitRole,
        FractionRole,
        DetailRole,
    };
    Q_ENUM(Role)

    explicit BudgetCardsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<CategoryBudgetCard> &cards() const { return m_cards; }
    void update(const QList<CategoryBudgetCard> &cards);

private:
    QList<CategoryBudgetCard> m_cards;
};

} // namespace tallyn
