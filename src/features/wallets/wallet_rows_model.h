#pragma once

#include "app_export.h"
#include "ledger/finance_store.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tallyn {

// The live wallets of the run context's store as rows, for the settings list
// and every wallet picker, in the store's order. The transaction counts of all
// wallets come from one pass over the ledger. The rows follow the store: every
// notification refreshes them, changing rows in place while the wallets stay
// the same and in the same order.
class TALLYN_APP_EXPORT WalletRowsModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        WalletIdRole = Qt::UserRole + 1,
        NameRole,
        CurrencyRole,
        // The currency's symbol; "¤" for a code outside the currency table
        // (one that arrived by sync).
        SymbolRole,
        // Whether the code is in the currency table; screens do not edit the
        // amounts of a wallet in any other currency.
        KnownCurrencyRole,
        // The wallet palette's entry for the wallet's colour number (0..7)
        // and its solid colour.
        ColorIndexRole,
        ColorRole,
        TransactionCountRole,
        // "INR · 3 transactions": the word is the same for every count.
        SubtitleRole,
        ActiveRole,
    };
    Q_ENUM(Role)

    explicit WalletRowsModel(QObject *parent = nullptr);

    void classBegin() override { }
    void componentComplete() override { start(); }

    // Follows the store of the run context that holds the model, once it is
    // in place; no rows outside any. A second call does nothing.
    void start();

    int count() const { return int(m_rows.size()); }

    // Reads the rows from the store again.
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Row {
        QString id;
        QString name;
        QString currency;
        qint64 color;
        qsizetype transactionCount;
        bool active;

        friend bool operator==(const Row &, const Row &) = default;
    };

    std::vector<Row> readRows() const;

    QPointer<FinanceStore> m_store;
    std::vector<Row> m_rows;
};

} // namespace tallyn
