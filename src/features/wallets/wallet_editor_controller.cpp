/*
 * Holds the state of the form that creates, edits or deletes a wallet, and writes it to the store
 * only on save or confirmed deletion. The constructor takes the starting currency and colour from
 * the existing wallet or from suggestions, and the setters change just this pending state. save
 * checks the fields, restates the currency if it differs, stores the rest and closes the route
 * given to attach. Deletion runs as a detached task that waits for the user's answer.
 */
#include "features/wallets/wallet_editor_controller.h"

#include "base/detached_task.h"
#include "base/money/currencies.h"
#include "features/wallets/wallet_editor_rules.h"
#include "features/wallets/wallet_palette.h"
#include "features/wallets/wallet_sheets.h"
#include "ui/navigation/navigator.h"

#include <QQuickItem>
#include <QVariantMap>

namespace tallyn {

WalletEditorController::WalletEditorController(FinanceStore &store, std::optional<Wallet> existing, QObject *parent)
    : QObject(parent), m_store(&store), m_existing(std::move(existing))
{
    const QList<Wallet> wallets = store.wallets();
    if (m_existing) {
        m_currency = m_existing->currency();
        m_colorIndex = walletColorIndex(m_existing->color());
        m_canDelete = wallets.size() > 1;
    } else {
        m_currency = wallet_editor::suggestCurrency(wallets);
        m_colorIndex = wallet_editor::suggestColor(wallets.size());
    }
}

QString WalletEditorController::title() const
{
    return editing() ? QStringLiteral("Edit wallet") : QStringLiteral("New wallet");
}

QString WalletEditorController::saveLabel() const
{
    return editing() ? QStringLiteral("Save") : QStringLiteral("Create wallet");
}

QString WalletEditorController::initialName() const
{
    return m_existing ? m_existing->name() : QString();
}

QVariantList WalletEditorController::currencyOptions() const
{
    QVariantList options;
    for (const CurrencyInfo &currency : Currencies::all()) {
        options.append(QVariantMap {{QStringLiteral("value"), currency.code},
            {QStringLiteral("label"), wallet_editor::currencyItemLabel(currency.code)}});
    }
    // A code outside the table is shown as it is, and cannot be chosen again
    // once left (the drop-down is off for such a wallet).
    if (!Currencies::find(m_currency)) {
        options.append(QVariantMap {{QStringLiteral("value"), m_currency},
            {QStringLiteral("label"), wallet_editor::currencyItemLabel(m_currency)}});
    }
    return options;
}

bool WalletEditorController::currencyEditable() const
{
    // Judged by the saved wallet's code, not the chosen one, so the answer stays the same while
    // the editor lives, as a constant property requires.
    return !m_existing || Currencies::find(m_existing->currency()) != nullptr;
}

bool WalletEditorController::currencyChanging() const
{
    return m_existing && m_currency != m_existing->currency();
}

QString WalletEditorController::rateLabel() const
{
    return m_existing ? wallet_editor::rateLabel(m_existing->currency(), m_currency) : QString();
}

QString WalletEditorController::rateHelp() const
{
    return wallet_editor::rateHelp(m_currency);
}

void WalletEditorController::setColorIndex(int index)
{
    // The index is mapped before it is compared, so one that leads to the colour already chosen
    // signals nothing.
    const int chosen = walletColorIndex(index);
    if (chosen == m_colorIndex)
        return;
    m_colorIndex = chosen;
    emit colorIndexChanged();
}

// Needed before save or requestDelete: without a route closeSheet does nothing, and the deletion
// question is asked over this sheet.
void WalletEditorController::attach(QQuickItem *sheet, NavigationHandle *route)
{
    m_sheet = sheet;
    m_route = route;
}

void WalletEditorController::setCurrency(const QString &code)
{
    // A refused code leaves the choice as it was and emits no signal.
    if (code == m_currency || !Currencies::find(code) || !currencyEditable())
        return;
    m_currency = code;
    emit currencyChanged();
}

bool WalletEditorController::save(const QString &name, const QString &rate)
{
    if (!m_store)
        return false;
    const bool restating = currencyChanging();
    // Both fields are checked together, so the user sees both problems at once. Without a change
    // of currency the rate's error is cleared, so going back to the saved currency lifts an
    // earlier one. The dereference of parseRate further down relies on this check having accepted
    // the same text.
    setErrors(wallet_editor::nameProblem(name), restating ? wallet_editor::rateProblem(rate) : QString());
    if (!m_nameError.isEmpty() || !m_rateError.isEmpty())
        return false;
    if (!m_existing) {
        m_store->addWallet(name.trimmed(), m_currency, m_colorIndex);
        closeSheet();
        return true;
    }
    // The store also refuses a wallet that has gone since the sheet opened;
    // only a wallet that is still there can have been refused for its rate.
    if (restating && !m_store->changeWalletCurrency(m_existing->id(), m_currency, *wallet_editor::parseRate(rate))
        && liveWallet(*m_store, m_existing->id())) {
        // The name has already passed its check here, so only the rate is marked, and the sheet
        // stays open for another try.
        setErrors({}, wallet_editor::rateTooLargeMessage());
        return false;
    }
    m_store->updateWallet(m_existing->id(), name.trimmed(), m_colorIndex);
    closeSheet();
    return true;
}

void WalletEditorController::requestDelete()
{
    if (m_existing && m_canDelete)
        startDetached(confirmAndDelete());
}

QCoro::Task<> WalletEditorController::confirmAndDelete()
{
    // The controller can be destroyed while the question is open. The guarded pointer is therefore
    // taken before the wait, and the id is copied into the task.
    const QPointer<WalletEditorController> self(this);
    const QString id = m_existing->id();
    const QString title = wallet_editor::deleteTitle(m_existing->name());
    const QString text = wallet_editor::deleteText(
        m_store->transactionCountFor(id), m_store->budgetCountFor(id), m_store->goalCountFor(id));
    const bool confirmed = co_await confirmWalletDeletion(m_sheet, title, text);
    // self must be tested first, since m_store is a member and cannot be read once the controller
    // is gone. The store is tested again because it may have gone during the wait.
    if (!self || !confirmed || !m_store)
        co_return;
    m_store->deleteWallet(id);
    closeSheet();
}

void WalletEditorController::setErrors(const QString &name, const QString &rate)
{
    // Both texts change under one signal, and a repeated save with the same problems emits none.
    if (name == m_nameError && rate == m_rateError)
        return;
    m_nameError = name;
    m_rateError = rate;
    emit errorsChanged();
}

void WalletEditorController::closeSheet()
{
    if (m_route)
        m_route->close(true);
}

} // namespace tallyn
