#pragma once

#include "app_export.h"
#include "ledger/finance_store.h"
#include "ui/theme/theme_controller.h"
#include "ui/window/app_lifecycle.h"

#include <QObject>
#include <QPointer>

namespace tallyn {

class Reminders;
class SyncService;

// What the root of the interface keeps current for the whole run: the
// theme's mode from the store (each change crosses over), and the daily
// reminders, refreshed at start, after each change of the store and on each
// return to the foreground, which first asks the sync service for a cycle
// (it does nothing while signed out). Nothing is awaited.
class TALLYN_APP_EXPORT RootController : public QObject {
    Q_OBJECT

public:
    // Refreshes the reminders once. The lifecycle may be null: then the app
    // never returns to the foreground.
    RootController(FinanceStore &store, SyncService &sync, Reminders &reminders, ThemeController &theme,
        AppLifecycle *lifecycle, QObject *parent = nullptr);

    // The theme's mode for the store's.
    static ThemeController::Mode themeModeFor(ThemeMode mode);

private:
    void onStoreChanged();
    void onLifecycle(AppLifecycle::State state);
    void refreshReminders();

    FinanceStore &m_store;
    SyncService &m_sync;
    Reminders &m_reminders;
    QPointer<ThemeController> m_theme;
};

} // namespace tallyn
