#pragma once

#include "app_export.h"
#include "features/transactions/transaction_filter.h"
#include "features/transactions/transaction_list.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace tallyn {

class Receipts;

// The transactions list as one flat list of rows: per local day its heading,
// its transactions and its total, newest day first. A store change is told
// to the view as the rows removed, inserted and changed (never as a reset),
// so the view keeps its place and a transaction brought back by Undo
// reappears where it was; so is a filter change, except that one scattered
// over many places is told row by row only at the top of the list and in one
// removal and one insertion below. The texts of headings, rows and
// totals are made when the view first asks for them and kept until their row
// changes.
class TALLYN_APP_EXPORT TransactionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The transactions list controller holds its rows")

public:
    enum class Kind { Day, Transaction, Total };
    Q_ENUM(Kind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        // Transactions: the identifier and the row value of TransactionTile;
        // whether it is the first of its day.
        TransactionIdRole,
        RowRole,
        FirstOfDayRole,
        // Day headings: "Today", "Yesterday" or the long date.
        LabelRole,
        // Day totals: see DayTotalTexts.
        TotalDetailRole,
        TotalNetRole,
        TotalSpendingRole,
    };
    Q_ENUM(Role)

    explicit TransactionListModel(QObject *parent = nullptr);
    ~TransactionListModel() override;

    // The receipts whose marks the rows show; rows follow their changes.
    Receipts *receipts() const;
    void setReceipts(Receipts *receipts);

    // A new list from the store (the active wallet's transactions, newest
    // first) in its base currency, shown through the current filter.
    void setTransactions(QList<Transaction> transactions, const QString &currency, const QDateTime &now);
    // Another filter over the same transactions.
    void setFilter(const TransactionFilter &filter, const QDateTime &now);

    const TransactionFilter &filter() const { return m_filter; }
    const ListLedger &ledger() const { return m_ledger; }
    const QString &currency() const { return m_currency; }
    // The positions in the ledger of the shown transactions, in list order.
    const std::vector<int> &visible() const { return m_layout.visible; }
    // The shown transaction with the identifier; null when none is shown.
    const Transaction *shownTransaction(const QString &id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Texts;
    struct Row {
        ListRow list;
        // Made on first use; dropped when the row changes.
        mutable std::unique_ptr<Texts> texts;
    };

    // Shows `layout`, over `next` when the ledger is replaced, as a diff.
    void show(std::optional<ListLedger> next, ListLayout layout, const QString &currency, const QDateTime &now);
    const Texts &textsOf(const Row &row) const;

    QPointer<Receipts> m_receipts;
    QMetaObject::Connection m_receiptsConnection;
    ListLedger m_ledger;
    TransactionFilter m_filter;
    ListLayout m_layout;
    QString m_currency;
    QDateTime m_now;
    std::vector<Row> m_rows;
};

} // namespace tallyn
