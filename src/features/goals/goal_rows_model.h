#pragma once

#include "app_export.h"
#include "base/instant.h"
#include "ledger/goal.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The goal rows of the goals page: every live goal of the active wallet in
// the store's order, with the texts each row shows. Rows whose goal stays
// at its place are updated in place.
class TALLYN_APP_EXPORT GoalRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The goals controller owns its rows")

public:
    enum Role {
        GoalIdRole = Qt::UserRole + 1,
        NameRole,
        IconRole,
        ReachedRole,
        ProgressRole,
        PercentTextRole,
        AmountsTextRole,
        StatusLineRole,
        EditableRole,
    };
    Q_ENUM(Role)

    explicit GoalRowsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Goal> &goals() const { return m_goals; }
    void update(const QList<Goal> &goals, Instant now);

private:
    QList<Goal> m_goals;
    QList<QString> m_statusLines;
};

} // namespace tallyn
