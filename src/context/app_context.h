#pragma once

#include "app_export.h"
#include "context/app_services.h"
#include "ledger/finance_store.h"
#include "services/auth/auth_store.h"
#include "services/receipts/receipts.h"
#include "services/reminders/reminders.h"
#include "services/subscriptions/dismissed_subscriptions.h"
#include "services/sync/sync_service.h"
#include "ui/links.h"
#include "ui/navigation/biometric_prompt.h"
#include "ui/navigation/file_panels.h"
#include "ui/run_context.h"
#include "ui/window/app_lifecycle.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

class AppLinks;
class MethodChannels;
class Preferences;
class UrlLauncher;

// What one run holds besides its clock, as start-up builds it. Nothing here is
// owned by the context; start-up (or a test's rig) keeps each part alive for
// as long as the context. A part start-up has not built is null.
struct AppContextParts {
    FinanceStore *store = nullptr;
    AuthStore *session = nullptr;
    SyncService *sync = nullptr;
    AppServices *services = nullptr;
    Reminders *reminders = nullptr;
    Receipts *receipts = nullptr;
    Links *links = nullptr;
    AppLifecycle *lifecycle = nullptr;
    DismissedSubscriptions *dismissedSubscriptions = nullptr;
    // The platform services the screens call. Files are asked for through
    // the panels, biometrics through the prompt, never the bare services.
    Preferences *preferences = nullptr;
    AppLinks *appLinks = nullptr;
    MethodChannels *methodChannels = nullptr;
    FilePanels *filePanels = nullptr;
    UrlLauncher *urlLauncher = nullptr;
    BiometricPrompt *biometrics = nullptr;
};

class AppContextAttached;

// The one context of a run: the ledger store, the session, the sync service,
// the services object, reminders, receipts, outgoing links, the clock, the
// application's lifecycle, the dismissed subscriptions and the platform
// services. The root of the interface takes it as its required
// `appContext`; an item or a controller inside the interface finds it with
// AppContext::of, and QML with the attached `AppContext.context`.
class TALLYN_APP_EXPORT AppContext : public RunContext {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Start-up makes the one context of a run")
    QML_ATTACHED(tallyn::AppContextAttached)
    Q_PROPERTY(tallyn::FinanceStore *store READ store CONSTANT)
    Q_PROPERTY(tallyn::AuthStore *session READ session CONSTANT)
    Q_PROPERTY(tallyn::SyncService *sync READ sync CONSTANT)
    Q_PROPERTY(tallyn::AppServices *services READ services CONSTANT)
    Q_PROPERTY(tallyn::Reminders *reminders READ reminders CONSTANT)
    Q_PROPERTY(tallyn::Receipts *receipts READ receipts CONSTANT)
    Q_PROPERTY(tallyn::Links *links READ links CONSTANT)
    Q_PROPERTY(tallyn::AppLifecycle *lifecycle READ lifecycle CONSTANT)
    Q_PROPERTY(tallyn::DismissedSubscriptions *dismissedSubscriptions READ dismissedSubscriptions CONSTANT)
    Q_PROPERTY(tallyn::FilePanels *filePanels READ filePanels CONSTANT)
    Q_PROPERTY(tallyn::BiometricPrompt *biometrics READ biometrics CONSTANT)

public:
    AppContext(const Clock &clock, const AppContextParts &parts, QObject *parent = nullptr);

    static AppContextAttached *qmlAttachedProperties(QObject *object);

    // The context of the interface that holds the object (RunContext::of);
    // null outside any.
    static AppContext *of(const QObject *object);

    FinanceStore *store() const { return m_parts.store; }
    AuthStore *session() const { return m_parts.session; }
    SyncService *sync() const { return m_parts.sync; }
    AppServices *services() const { return m_parts.services; }
    Reminders *reminders() const { return m_parts.reminders; }
    Receipts *receipts() const { return m_parts.receipts; }
    Links *links() const { return m_parts.links; }
    AppLifecycle *lifecycle() const { return m_parts.lifecycle; }
    DismissedSubscriptions *dismissedSubscriptions() const { return m_parts.dismissedSubscriptions; }
    Preferences *preferences() const { return m_parts.preferences; }
    AppLinks *appLinks() const { return m_parts.appLinks; }
    MethodChannels *methodChannels() const { return m_parts.methodChannels; }
    FilePanels *filePanels() const { return m_parts.filePanels; }
    UrlLauncher *urlLauncher() const { return m_parts.urlLauncher; }
    BiometricPrompt *biometrics() const { return m_parts.biometrics; }

private:
    AppContextParts m_parts;
};

// What QML inside the interface sees as `AppContext`: `AppContext.context`,
// the context of the interface the object is shown in (null outside any). It
// is looked up when read; bindings read it once the object is in place.
class TALLYN_APP_EXPORT AppContextAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(tallyn::AppContext *context READ context CONSTANT)

public:
    explicit AppContextAttached(QObject *attachee);

    AppContext *context() const { return AppContext::of(m_attachee); }

private:
    QObject *m_attachee;
};

} // namespace tallyn
