/*
 * Caches the store's live wallets as list rows and announces each difference with as small a model
 * signal as it can. start finds the store and connects it once; from then on refresh reads new
 * rows, compares them with the cached ones and either resets the model or reports single rows.
 * data reads wallet values from the cache, not from the store, so a view sees no change before the
 * model has announced it.
 */
#include "features/wallets/wallet_rows_model.h"

#include "base/money/currencies.h"
#include "context/app_context.h"
#include "features/wallets/wallet_editor_rules.h"
#include "features/wallets/wallet_palette.h"

#include <QColor>

#include <algorithm>

namespace tallyn {

WalletRowsModel::WalletRowsModel(QObject *parent) : QAbstractListModel(parent)
{
}

void WalletRowsModel::start()
{
    // Only a start that found a store blocks the next one; after a failed attempt m_store is still
    // null and a later call tries again.
    if (m_store)
        return;
    const AppContext *context = AppContext::of(this);
    if (!context || !context->store())
        return;
    m_store = context->store();
    connect(m_store, &FinanceStore::changed, this, &WalletRowsModel::refresh);
    refresh();
}

std::vector<WalletRowsModel::Row> WalletRowsModel::readRows() const
{
    std::vector<Row> rows;
    if (!m_store)
        return rows;
    const QList<Wallet> wallets = m_store->wallets();
    const QHash<QString, qsizetype> counts = m_store->transactionCounts();
    const QString activeId = m_store->activeWalletId();
    rows.reserve(size_t(wallets.size()));
    for (const Wallet &wallet : wallets) {
        // A wallet without an entry in the counts gets 0 from QHash::value.
        rows.push_back({wallet.id(), wallet.name(), wallet.currency(), wallet.color(), counts.value(wallet.id()),
            wallet.id() == activeId});
    }
    return rows;
}

void WalletRowsModel::refresh()
{
    std::vector<Row> rows = readRows();
    // The four-iterator form also compares lengths, so an added or removed wallet counts as a
    // difference, and so does a new order: A, B against B, A resets.
    const bool sameWallets = std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(), m_rows.cend(),
        [](const Row &a, const Row &b) { return a.id == b.id; });
    if (!sameWallets) {
        // Compared before the move below replaces m_rows. The signal waits until after the reset,
        // when count() already gives the new number.
        const bool countChanges = rows.size() != m_rows.size();
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        if (countChanges)
            emit countChanged();
        return;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // Both lists have the same ids in the same order here, so i fits both. Switching the
        // active wallet reports just the two rows whose flag flipped.
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = std::move(rows[i]);
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

int WalletRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant WalletRowsModel::data(const QModelIndex &index, int role) const
{
    // Guards the access to m_rows below: an invalid or out-of-range index gives an empty variant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[size_t(index.row())];
    const CurrencyInfo *currency = Currencies::find(row.currency);
    switch (role) {
    case WalletIdRole:
        return row.id;
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case CurrencyRole:
        return row.currency;
    case SymbolRole:
        return wallet_editor::badgeSymbol(row.currency);
    case KnownCurrencyRole:
        return currency != nullptr;
    case ColorIndexRole:
        return walletColorIndex(row.color);
    case ColorRole:
        return QColor::fromRgb(walletColor(row.color).solid);
    case TransactionCountRole:
        return qlonglong(row.transactionCount);
    case SubtitleRole:
        return row.currency + QStringLiteral(" \u00B7 ") + QString::number(row.transactionCount)
            + QStringLiteral(" transactions");
    case ActiveRole:
        return row.active;
    default:
        return {};
    }
}

// A new role needs an entry here to be reachable by name from QML, and a case in data to have a
// value.
QHash<int, QByteArray> WalletRowsModel::roleNames() const
{
    return {
        {WalletIdRole, "walletId"},
        {NameRole, "name"},
        {CurrencyRole, "currency"},
        {SymbolRole, "symbol"},
        {KnownCurrencyRole, "knownCurrency"},
        {ColorIndexRole, "colorIndex"},
        {ColorRole, "color"},
        {TransactionCountRole, "transactionCount"},
        {SubtitleRole, "subtitle"},
        {ActiveRole, "active"},
    };
}

} // namespace tallyn
