/*
 * Backs the settings page: it exposes the state of the store, session and sync service and runs
 * the page's actions. start() looks these up once through the page's context and forwards their
 * change signals; until then the getters give defaults and the actions that need a service do
 * nothing. Longer actions are detached coroutines that may outlive the page and the controller, so
 * they take guarded pointers before their first wait and check them afterwards.
 */
#include "features/settings/settings_controller.h"

#include "base/detached_task.h"
#include "base/network/api_exception.h"
#include "context/app_context.h"
#include "features/reminders/time_of_day_text.h"
#include "ui/navigation/navigator.h"
#include "ui/widgets/control_rules.h"
#include "ui/widgets/message_bar_host.h"
#include "ui/widgets/message_bar_lookup.h"
#include "ui/widgets/toast.h"

namespace tallyn {

namespace {

ToastOptions ofKind(ToastKind kind)
{
    ToastOptions options;
    options.kind = kind;
    return options;
}

} // namespace

const QString SettingsController::failureText = QStringLiteral("Something went wrong. Please try again.");
const QString SettingsController::stillSignedInText
    = QStringLiteral("Still signed in. Try again when you\u2019re online.");

SettingsController::SettingsController(QObject *parent) : QObject(parent)
{
}

// A width equal to twoColumnThreshold already gives two columns, with 1240 instead of 640 as the
// layout's second value.
SettingsLayout SettingsController::layoutFor(double availableWidth)
{
    const bool two = availableWidth >= twoColumnThreshold;
    return {two, two ? 1240.0 : 640.0};
}

SyncCardTexts SettingsController::syncCardTexts(
    SyncState state, const std::optional<QString> &lastError, const std::optional<QDateTime> &lastSyncedAt)
{
    // Only the time of day is given, without a date. The idle and syncing cards use this line; the
    // offline and error cards replace it with their own text.
    const QString lastSynced = lastSyncedAt
        ? QStringLiteral("Last synced ") + timeOfDayText(lastSyncedAt->time(), false)
        : QStringLiteral("Waiting for the first sync.");
    switch (state) {
    case SyncState::idle:
        return {QStringLiteral("cloud_done_rounded"), QStringLiteral("Synced to your account"), lastSynced};
    case SyncState::syncing:
        return {QStringLiteral("sync_rounded"), QStringLiteral("Syncing\u2026"), lastSynced};
    case SyncState::offline:
        return {QStringLiteral("cloud_off_rounded"), QStringLiteral("Offline"),
            QStringLiteral("Changes are saved on this device and will sync when you\u2019re back online.")};
    case SyncState::error:
        // A missing and an empty error text both fall back to the general sentence, so the card is
        // not left without an explanation.
        return {QStringLiteral("sync_problem_rounded"), QStringLiteral("Sync problem"),
            lastError && !lastError->isEmpty() ? *lastError : QStringLiteral("Something went wrong.")};
    }
    return {};
}

void SettingsController::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

// Every new width is stored, but layoutChanged is sent only when the layout differs, so resizing
// on one side of the threshold causes no relayout.
void SettingsController::setAvailableWidth(double width)
{
    if (m_availableWidth == width)
        return;
    m_availableWidth = width;
    const SettingsLayout layout = layoutFor(width);
    if (layout == m_layout)
        return;
    m_layout = layout;
    emit layoutChanged();
}

QString SettingsController::displayName() const
{
    return m_session && m_session->user() ? m_session->user()->displayName : QString();
}

QString SettingsController::email() const
{
    return m_session && m_session->user() ? m_session->user()->email : QString();
}

QString SettingsController::themeMode() const
{
    return themeModeName(m_store ? m_store->themeMode() : ThemeMode::system);
}

bool SettingsController::biometricLoginEnabled() const
{
    return m_session && m_session->biometricLoginEnabled();
}

bool SettingsController::appLockEnabled() const
{
    return m_session && m_session->appLockEnabled();
}

QObject *SettingsController::screen()
{
    return m_page ? static_cast<QObject *>(m_page.data()) : this;
}

SyncState SettingsController::currentSyncState() const
{
    return m_sync ? m_sync->state() : SyncState::idle;
}

// Without a sync service the card reads as idle with no sync time: "Synced to your account" over
// "Waiting for the first sync."
SyncCardTexts SettingsController::syncCard() const
{
    if (!m_sync)
        return syncCardTexts(SyncState::idle, std::nullopt, std::nullopt);
    return syncCardTexts(m_sync->state(), m_sync->lastError(), m_sync->lastSyncedAt());
}

void SettingsController::start()
{
    if (m_started)
        return;
    AppContext *context = AppContext::of(screen());
    if (!context)
        return;
    // Set only once a context is found, so an earlier call without one can be repeated. After
    // that, further calls return at the top and the signals are not connected twice.
    m_started = true;
    m_store = context->store();
    m_session = context->session();
    m_sync = context->sync();
    m_services = context->services();
    if (m_store)
        connect(m_store, &FinanceStore::changed, this, &SettingsController::changed);
    if (m_sync)
        connect(m_sync, &SyncService::changed, this, &SettingsController::changed);
    if (m_session) {
        // The starting status is recorded before connecting, so the first change is compared with
        // the real status.
        m_lastStatus = m_session->status();
        connect(m_session, &AuthStore::changed, this, &SettingsController::onSessionChanged);
        startDetached(checkBiometrics());
    }
    emit changed();
}

// Only the step from signed in to another status leaves the page; other session changes just
// refresh the properties. m_lastStatus is updated before changed is emitted, so a change arriving
// during that signal does not count the same step again.
void SettingsController::onSessionChanged()
{
    const AuthStatus status = m_session->status();
    const bool left = m_lastStatus == AuthStatus::signedIn && status != AuthStatus::signedIn;
    m_lastStatus = status;
    emit changed();
    // The session ended under the page (it expired, or an account action
    // signed out): the page goes, with everything above it.
    if (left && m_page && RouteGuard(m_page).isOpen()) {
        if (Navigator *navigator = Navigator::of(m_page))
            navigator->popToFirst();
    }
}

// Needs m_session, which start() has checked before calling. An answer that arrives after the page
// closed is dropped.
QCoro::Task<> SettingsController::checkBiometrics()
{
    const QPointer<SettingsController> self(this);
    const RouteGuard shown(screen());
    const bool available = co_await m_session->biometricsAvailable();
    if (!self || !shown.isOpen())
        co_return;
    m_biometricsAvailable = available;
    emit changed();
}

void SettingsController::syncNow()
{
    if (m_sync && syncNowEnabled())
        startDetached(m_sync->syncNow());
}

// Accepts the names themeMode() returns, by comparing with the name of each mode; an unknown name
// changes nothing.
void SettingsController::setThemeMode(const QString &mode)
{
    if (!m_store)
        return;
    for (const ThemeMode candidate : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
        if (themeModeName(candidate) == mode)
            m_store->setThemeMode(candidate);
    }
}

void SettingsController::editName()
{
    startDetached(renameFlow());
}

// Opens the name dialog with the current name and waits for its answer, the trimmed name. After
// the wait only locals and the static failureText are used, so the rename and its error toast work
// even if the controller is gone.
QCoro::Task<> SettingsController::renameFlow()
{
    const QPointer<AuthStore> session = m_session;
    const QPointer<ToastController> toasts = ToastUtil::hostOf(m_page);
    if (!session || !m_page)
        co_return;
    const QString current = session->user() ? session->user()->displayName : QString();
    const QPointer<NavigationHandle> dialog
        = ControlRules::openDialog(m_page, m_nameDialog, {{QStringLiteral("name"), current}});
    const QVariant answer = co_await resultOf(dialog);
    // A dialog closed without an answer ends here with the name unchanged.
    if (!answer.isValid() || answer.isNull() || !session)
        co_return;
    try {
        co_await session->updateName(answer.toString());
    } catch (const ApiException &error) {
        showToast(toasts, error.message(), ofKind(ToastKind::error));
    } catch (...) {
        showToast(toasts, failureText, ofKind(ToastKind::error));
    }
}

void SettingsController::setBiometricLogin(bool on)
{
    if (!m_session)
        return;
    // Turning on only opens the dialog that asks for the password. biometricLoginEnabled() reads
    // the session, so it keeps its value until the session itself changes. Turning off needs no
    // dialog.
    if (on) {
        if (m_page)
            ControlRules::openDialog(m_page, m_biometricDialog);
        return;
    }
    startDetached(m_session->disableBiometric());
}

void SettingsController::setAppLock(bool on)
{
    startDetached(appLockFlow(on));
}

QCoro::Task<> SettingsController::appLockFlow(bool on)
{
    // One biometric operation at a time: a tap while one runs is ignored.
    if (m_lockBusy || !m_session)
        co_return;
    const QPointer<SettingsController> self(this);
    const QPointer<AuthStore> session = m_session;
    const QPointer<MessageBarHost> bar = messageBarOf(m_page);
    // Taken before the wait, like the message bar, because the page may close while the biometric
    // operation runs.
    const RouteGuard shown(screen());
    m_lockBusy = true;
    std::optional<QString> failure;
    try {
        QCoro::Task<> change = on ? session->enableAppLock() : session->disableAppLock();
        co_await std::move(change);
    } catch (const ApiException &error) {
        failure = error.message();
    } catch (...) {
        failure = failureText;
    }
    if (!self)
        co_return;
    // Cleared before deciding about the message, and after failures too, or every later tap would
    // be ignored. The message itself needs the page to be still open.
    m_lockBusy = false;
    if (failure && bar && shown.isOpen())
        bar->show(*failure, MessageBarHost::Options {});
}

void SettingsController::signOut()
{
    startDetached(signOutFlow());
}

// Signs out in up to two steps. signOut(false) may answer false, and then a dialog asks whether to
// go on: yes leads to signOut(true), while no or a dismissed dialog leaves the user signed in with
// a warning toast.
QCoro::Task<> SettingsController::signOutFlow()
{
    // A second tap while a sign-out waits does nothing.
    if (m_signingOut || !m_services)
        co_return;
    // Everything used after a wait is copied into locals here, because the controller and its
    // members may be gone by then.
    const QPointer<SettingsController> self(this);
    const QPointer<AppServices> services = m_services;
    const QPointer<Navigator> navigator = Navigator::of(m_page);
    const QPointer<ToastController> toasts = ToastUtil::hostOf(m_page);
    const QPointer<QQuickItem> page = m_page;
    QQmlComponent *unsyncedDialog = m_unsyncedDialog;
    const RouteGuard shown(screen());
    m_signingOut = true;
    emit changed();

    bool signedOut = false;
    try {
        signedOut = co_await services->signOut(false);
        // With the page closed meanwhile there is nowhere to ask, so the flow ends still signed
        // in, without dialog or toast.
        if (!signedOut && shown.isOpen()) {
            const QPointer<NavigationHandle> dialog = ControlRules::openDialog(page, unsyncedDialog);
            const QVariant answer = co_await resultOf(dialog);
            if (answer.toBool() && services)
                signedOut = co_await services->signOut(true);
            else
                showToast(toasts, stillSignedInText, ofKind(ToastKind::warning));
        }
    } catch (...) {
        showToast(toasts, failureText, ofKind(ToastKind::error));
    }
    // Does not depend on the controller, so the return to the first page happens even when it is
    // gone; only resetting the flag needs it.
    if (signedOut && navigator)
        navigator->popToFirst();
    if (self) {
        m_signingOut = false;
        emit changed();
    }
}

void SettingsController::changePassword()
{
    startDetached(accountDialogFlow(m_passwordDialog));
}

void SettingsController::deleteAccount()
{
    startDetached(accountDialogFlow(m_deleteDialog));
}

// Shared by the password and delete dialogs, which run their calls themselves and answer true on
// success. A dismissed dialog gives an invalid answer, which reads as false, and the page stays.
// The navigator is looked up first because the page may be gone when the answer comes.
QCoro::Task<> SettingsController::accountDialogFlow(QQmlComponent *component)
{
    const QPointer<Navigator> navigator = Navigator::of(m_page);
    if (!m_page || !component)
        co_return;
    const QPointer<NavigationHandle> dialog = ControlRules::openDialog(m_page, component);
    const QVariant answer = co_await resultOf(dialog);
    if (answer.toBool() && navigator)
        navigator->popToFirst();
}

} // namespace tallyn
