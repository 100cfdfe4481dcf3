#pragma once

#include "app_export.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// A list of rows for a Repeater, each a map from role name to value with a
// text under "key" that names the row. New rows replace the old ones by
// key: a row whose key stays keeps its delegate (changed values arrive as
// dataChanged), rows that went are removed, new ones inserted and moved ones
// moved, so the view never resets and entrances run only for new rows.
class TALLYN_APP_EXPORT KeyedRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A home model owns its rows")

public:
    // The role names besides "key".
    explicit KeyedRowsModel(const QList<QByteArray> &roles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<QVariantMap> &rows() const { return m_rows; }
    // Rows with the same key more than once keep the first.
    void setRows(const QList<QVariantMap> &rows);

private:
    qsizetype indexOfKey(const QString &key, qsizetype from) const;

    QHash<int, QByteArray> m_roleNames;
    QList<QVariantMap> m_rows;
};

} // namespace tallyn
