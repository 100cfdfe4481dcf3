/*
 * Connects the store and the app's lifecycle to the theme, the sync and the reminders. A store
 * change sets the theme's mode and refreshes the reminders; a return to the foreground starts a
 * sync and refreshes them too. The services are held by reference, so they must outlive the
 * controller.
 */
#include "startup/root_controller.h"

#include "base/detached_task.h"
#include "features/reminders/ledger_times.h"
#include "services/reminders/reminders.h"
#include "services/sync/sync_service.h"

namespace tallyn {

RootController::RootController(FinanceStore &store, SyncService &sync, Reminders &reminders, ThemeController &theme,
    AppLifecycle *lifecycle, QObject *parent)
    : QObject(parent), m_store(store), m_sync(sync), m_reminders(reminders), m_theme(&theme)
{
    connect(&m_store, &FinanceStore::changed, this, &RootController::onStoreChanged);
    if (lifecycle)
        connect(lifecycle, &AppLifecycle::stateChanged, this, &RootController::onLifecycle);
    refreshReminders();
}

ThemeController::Mode RootController::themeModeFor(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return ThemeController::Mode::Light;
    case ThemeMode::dark:
        return ThemeController::Mode::Dark;
    case ThemeMode::system:
        break;
    }
    return ThemeController::Mode::System;
}

void RootController::onStoreChanged()
{
    // The theme is held by a guarded pointer and may be gone before the store's last change.
    if (m_theme)
        m_theme->setMode(themeModeFor(m_store.themeMode()));
    refreshReminders();
}

void RootController::onLifecycle(AppLifecycle::State state)
{
    if (state != AppLifecycle::State::foreground)
        return;
    // The refresh below does not wait for this sync; ledger changes it brings in reach the
    // reminders through onStoreChanged.
    startDetached(m_sync.syncNow());
    // The day may have changed while the app was away.
    refreshReminders();
}

void RootController::refreshReminders()
{
    startDetached(m_reminders.refresh(transactionTimesOf(&m_store)));
}

} // namespace tallyn
