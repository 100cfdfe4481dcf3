#pragma once

#include "app_export.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The categories in the order pickers offer them (Categories::forPicking):
// by label, "other" last. The table is fixed, so the rows never change.
class TALLYN_APP_EXPORT CategoriesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        CategoryIdRole = Qt::UserRole + 1,
        NameRole,
        IconRole, // a name of the rounded Material icon set
        ColorRole, // opaque QColor
    };
    Q_ENUM(Role)

    explicit CategoriesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace tallyn
