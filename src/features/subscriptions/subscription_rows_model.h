#pragma once

#include "app_export.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// One detected subscription as a list of the card or the page shows it.
// Each list fills the texts it shows and leaves the others empty.
struct SubscriptionRow {
    // subscriptionRowId: one detected subscription.
    QString id;
    QString key;
    QString name;
    QString amountText;
    QString dueText;
    bool dueSoon = false;
    QString periodText;
    // The price change: the page's lead-in and previous amount, or the
    // card's whole line.
    QString changeLead;
    QString changeAmountText;
    QString changeLine;
    bool priceUp = false;
    QString perMonthText;
    QString subtitle;

    friend bool operator==(const SubscriptionRow &, const SubscriptionRow &) = default;
};

// The rows of one subscriptions list. An update keeps the rows that stay
// (changed in place, moved where their order changed), removes those gone
// and inserts the new ones, so the view keeps its delegates.
class TALLYN_APP_EXPORT SubscriptionRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The subscriptions card and page own their rows")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        KeyRole,
        NameRole,
        AmountTextRole,
        DueTextRole,
        DueSoonRole,
        PeriodTextRole,
        ChangeLeadRole,
        ChangeAmountTextRole,
        ChangeLineRole,
        PriceUpRole,
        PerMonthTextRole,
        SubtitleRole,
    };
    Q_ENUM(Role)

    explicit SubscriptionRowsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<SubscriptionRow> &rows() const { return m_rows; }
    // Rows with the same id are the same row; ids are unique in `rows`.
    void update(const QList<SubscriptionRow> &rows);

signals:
    void countChanged();

private:
    QList<SubscriptionRow> m_rows;
};

} // namespace tallyn
