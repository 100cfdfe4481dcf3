/*
 * Opens the wallet editor, the picker and the delete confirmation through the navigator and the
 * QML engine found from a context item; without either, nothing opens. The show functions are
 * coroutines that call their open counterpart and wait for its result. WalletsUtil is the entry
 * from QML: it finds the store in the run context, turns an identifier into a live wallet and
 * hands over to the free functions.
 */
#include "features/wallets/wallet_sheets.h"

#include "context/app_context.h"
#include "features/wallets/wallet_editor_controller.h"
#include "features/wallets/wallet_palette.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>

namespace tallyn {

namespace {

const char *const editorUrl = "qrc:/qt/qml/Tallyn/WalletSheet.qml";
const char *const pickerUrl = "qrc:/qt/qml/Tallyn/WalletPickerSheet.qml";
const char *const confirmUrl = "qrc:/qt/qml/Tallyn/DeleteWalletDialog.qml";

} // namespace

std::optional<Wallet> liveWallet(const FinanceStore &store, const QString &id)
{
    // wallets() leaves out deleted wallets, so the identifier of one finds nothing here although
    // the store still keeps its record.
    for (const Wallet &wallet : store.wallets()) {
        if (wallet.id() == id)
            return wallet;
    }
    return std::nullopt;
}

NavigationHandle *openWalletSheet(QQuickItem *context, FinanceStore &store, std::optional<Wallet> existing)
{
    Navigator *navigator = Navigator::of(context);
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!navigator || !engine)
        return nullptr;
    auto *controller = new WalletEditorController(store, std::move(existing));
    // The controller has no parent yet; explicit C++ ownership keeps the QML engine's garbage
    // collector from deleting it.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    NavigationHandle *handle = navigator->openSheet(
        sharedComponent(*engine, editorUrl), {{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    // No sheet exists to take over the controller, so it is deleted here.
    if (!handle) {
        delete controller;
        return nullptr;
    }
    // The form goes with its sheet.
    controller->setParent(handle->item());
    // The handle exists only once the sheet is open, so the sheet receives its controller first
    // and the controller learns of its sheet and route afterwards.
    controller->attach(handle->item(), handle);
    return handle;
}

QCoro::Task<> showWalletSheet(QQuickItem *context, FinanceStore &store, std::optional<Wallet> existing)
{
    const QPointer<NavigationHandle> handle = openWalletSheet(context, store, std::move(existing));
    co_await resultOf(handle);
}

NavigationHandle *openWalletPicker(QQuickItem *context)
{
    Navigator *navigator = Navigator::of(context);
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!navigator || !engine)
        return nullptr;
    return navigator->openSheet(sharedComponent(*engine, pickerUrl));
}

QCoro::Task<> showWalletPicker(QQuickItem *context)
{
    const QPointer<NavigationHandle> handle = openWalletPicker(context);
    co_await resultOf(handle);
}

// The texts are taken by value: the coroutine keeps its own copies while it is suspended, when the
// caller's strings may be gone.
QCoro::Task<bool> confirmWalletDeletion(QQuickItem *context, QString title, QString text)
{
    Navigator *navigator = Navigator::of(context);
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!navigator || !engine)
        co_return false;
    const QPointer<NavigationHandle> handle = navigator->openDialog(
        sharedComponent(*engine, confirmUrl), {{QStringLiteral("title"), title}, {QStringLiteral("text"), text}});
    const QVariant result = co_await resultOf(handle);
    // The type is tested first because toBool alone would also turn the number 1 or the text "yes"
    // into a confirmation.
    co_return result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

namespace {

FinanceStore *storeAround(const QQuickItem *context)
{
    const AppContext *app = AppContext::of(context);
    return app ? app->store() : nullptr;
}

} // namespace

NavigationHandle *WalletsUtil::openWalletSheet(QQuickItem *context, const QString &walletId)
{
    FinanceStore *store = storeAround(context);
    if (!store)
        return nullptr;
    if (walletId.isEmpty())
        return tallyn::openWalletSheet(context, *store);
    // An identifier without a live wallet opens nothing: passing none on would open the form for a
    // new wallet instead. The qualified call is needed because the member hides the free function
    // of the same name.
    std::optional<Wallet> existing = liveWallet(*store, walletId);
    if (!existing)
        return nullptr;
    return tallyn::openWalletSheet(context, *store, std::move(existing));
}

NavigationHandle *WalletsUtil::openPicker(QQuickItem *context)
{
    return storeAround(context) ? openWalletPicker(context) : nullptr;
}

void WalletsUtil::activate(QQuickItem *context, const QString &walletId)
{
    // The store ignores an identifier that names no live wallet.
    if (FinanceStore *store = storeAround(context))
        store->setActiveWallet(walletId);
}

QVariantList WalletsUtil::palette()
{
    QVariantList colors;
    for (const WalletColor &color : walletPalette()) {
        // fromRgb ignores the alpha byte, so the 0xRRGGBB values become opaque colours.
        colors.append(QVariantMap {{QStringLiteral("solid"), QColor::fromRgb(color.solid)},
            {QStringLiteral("dark"), QColor::fromRgb(color.dark)}});
    }
    return colors;
}

} // namespace tallyn
