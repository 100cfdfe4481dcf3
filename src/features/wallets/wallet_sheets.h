#pragma once

#include "app_export.h"
#include "ledger/finance_store.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

class QQuickItem;

namespace tallyn {

class NavigationHandle;

// The wallet editor as a bottom sheet above the screen of `context`, editing
// `existing` or creating a wallet in `store`. Completes when the sheet
// closes (at once when there is no navigator to open it in); saving and
// deleting go through the store, whose notification refreshes the caller.
TALLYN_APP_EXPORT QCoro::Task<> showWalletSheet(
    QQuickItem *context, FinanceStore &store, std::optional<Wallet> existing = std::nullopt);
// The same, without waiting: the sheet's route, or null when it cannot open.
TALLYN_APP_EXPORT NavigationHandle *openWalletSheet(
    QQuickItem *context, FinanceStore &store, std::optional<Wallet> existing = std::nullopt);

// The picker of the active wallet, a sheet that lists the live wallets of
// the run context's store; completes when it closes.
TALLYN_APP_EXPORT QCoro::Task<> showWalletPicker(QQuickItem *context);
TALLYN_APP_EXPORT NavigationHandle *openWalletPicker(QQuickItem *context);

// The store's live wallet of that identifier, if it has one.
TALLYN_APP_EXPORT std::optional<Wallet> liveWallet(const FinanceStore &store, const QString &id);

// The delete confirmation with its title and text: true only for "Delete".
TALLYN_APP_EXPORT QCoro::Task<bool> confirmWalletDeletion(QQuickItem *context, QString title, QString text);

// The wallet controls' entry points for QML, as `Wallets`, over the store of
// the run context around `context`; nothing outside any. Wallets are named
// by their identifiers; an empty or unknown one opens the editor for a new
// wallet only when it is empty.
class TALLYN_APP_EXPORT WalletsUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Wallets)
    QML_SINGLETON

public:
    // The route closes with true after a save or a deletion, without a
    // result when dismissed; null for an identifier the store holds live no
    // more.
    Q_INVOKABLE static tallyn::NavigationHandle *openWalletSheet(QQuickItem *context, const QString &walletId = {});
    Q_INVOKABLE static tallyn::NavigationHandle *openPicker(QQuickItem *context);
    Q_INVOKABLE static void activate(QQuickItem *context, const QString &walletId);
    // The wallet palette in order, each entry with its `solid` and `dark` colour.
    Q_INVOKABLE static QVariantList palette();
};

} // namespace tallyn
