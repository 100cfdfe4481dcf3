/*
 * Keeps a copy of the store's active wallet and offers its fields for display. Once start has
 * found a store in the surrounding context, each change of that store runs refresh, which replaces
 * the copy and signals only when a displayed field differs.
 */
#include "features/wallets/active_wallet.h"

#include "context/app_context.h"

#include "features/wallets/wallet_editor_rules.h"
#include "features/wallets/wallet_palette.h"

namespace tallyn {

ActiveWallet::ActiveWallet(QObject *parent) : QObject(parent)
{
}

void ActiveWallet::start()
{
    // A second connection would run refresh twice per change. A call that found no store leaves
    // this unset, so start can be tried again.
    if (m_store)
        return;
    const AppContext *context = AppContext::of(this);
    if (!context || !context->store())
        return;
    m_store = context->store();
    connect(m_store, &FinanceStore::changed, this, &ActiveWallet::refresh);
    refresh();
}

QString ActiveWallet::walletId() const
{
    return m_wallet ? m_wallet->id() : QString();
}

QString ActiveWallet::name() const
{
    return m_wallet ? m_wallet->name() : QString();
}

QString ActiveWallet::currency() const
{
    return m_wallet ? m_wallet->currency() : QString();
}

QString ActiveWallet::symbol() const
{
    return m_wallet ? wallet_editor::badgeSymbol(m_wallet->currency()) : QString();
}

QColor ActiveWallet::color() const
{
    return m_wallet ? QColor::fromRgb(walletColor(m_wallet->color()).solid) : QColor();
}

void ActiveWallet::refresh()
{
    std::optional<Wallet> wallet = m_store ? m_store->activeWallet() : std::nullopt;
    const auto key = [](const std::optional<Wallet> &w) {
        return w ? std::tuple(w->id(), w->name(), w->currency(), w->color())
                 : std::tuple(QString(), QString(), QString(), qint64(0));
    };
    // Presence is compared as well, because a missing wallet has the same key as one with empty
    // texts and colour 0.
    if (wallet.has_value() == m_wallet.has_value() && key(wallet) == key(m_wallet))
        return;
    m_wallet = std::move(wallet);
    emit changed();
}

} // namespace tallyn
