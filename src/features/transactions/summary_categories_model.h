#pragma once

#include "app_export.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The summary panel's "Where it went" rows as a list model, so that the panel
// keeps its rows while the figures change: a new list is told as the rows
// whose values changed and the rows added or removed at the end, never as a
// reset, and an equal list is not told at all.
class TALLYN_APP_EXPORT SummaryCategoriesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The transactions list controller holds the summary's categories")

public:
    // The keys of SummaryPanelTexts::categories, one role each.
    enum Role {
        CategoryIdRole = Qt::UserRole + 1,
        LabelRole,
        IconRole,
        ColorRole,
        AmountRole,
        FractionRole,
    };
    Q_ENUM(Role)

    explicit SummaryCategoriesModel(QObject *parent = nullptr);

    // Maps as in SummaryPanelTexts::categories, largest first.
    const QVariantList &categories() const { return m_categories; }
    void setCategories(const QVariantList &categories);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QVariantList m_categories;
};

} // namespace tallyn
