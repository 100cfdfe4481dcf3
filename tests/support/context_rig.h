#pragma once

#include "context/app_context.h"
#include "services/receipts/receipts.h"
#include "services/reminders/reminder_scheduler.h"
#include "services/reminders/reminders.h"
#include "services/subscriptions/dismissed_subscriptions.h"
#include "support/devserver_fixture.h"
#include "support/fake_local_notifications.h"
#include "support/fixed_clock.h"
#include "support/program.h"
#include "support/scripted_app_links.h"
#include "support/scripted_biometrics.h"
#include "support/scripted_file_selector.h"
#include "support/scripted_method_channels.h"
#include "support/scripted_url_launcher.h"
#include "support/tcp_relay.h"
#include "ui/links.h"
#include "ui/navigation/biometric_prompt.h"
#include "ui/navigation/file_panels.h"
#include "ui/window/app_lifecycle.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

namespace tallyn::test {

// A run context for tests of screens, filled as start-up fills it but over
// services in memory: the program (ledger store, session, sync, services
// object) whose account server sits behind a relay, with nothing behind it
// (every call is offline) until startServer() puts the local account server
// there; a fixed clock; reminders over notifications in memory; receipts in
// a temporary folder; links that open through a recording launcher; the
// dismissed subscriptions; scripted app links and method channels; the file
// panels over a scripted file selector; the biometric prompt over scripted
// biometrics, through which the session confirms; the lifecycle of a window
// of its own, which leave() and comeBack() send to the background and back.
class ContextRig {
public:
    // Friday 7 March 2025, noon, local time.
    static QDateTime defaultNow();

    explicit ContextRig(const QDateTime &now = defaultNow());
    ~ContextRig();
    ContextRig(const ContextRig &) = delete;
    ContextRig &operator=(const ContextRig &) = delete;

    AppContext &context() { return *m_context; }

    // Starts tallyn-devserver behind the relay; false when it does not start.
    bool startServer();
    // Requests through the relay get no answer until setOnline(true), which
    // puts the server back when it was started.
    void setOnline(bool online);

    // The app goes to the background (its window hidden) and comes back.
    void leave();
    void comeBack();

    FixedClock clock;
    TcpRelay relay;
    std::unique_ptr<Program> program;
    FakeLocalNotifications notifications;
    LocalNotificationScheduler scheduler {notifications};
    Reminders reminders {scheduler, clock};
    QTemporaryDir receiptsFolder;
    Receipts receipts;
    ScriptedUrlLauncher launcher;
    Links links;
    DismissedSubscriptions dismissed;
    ScriptedAppLinks appLinks;
    ScriptedMethodChannels methodChannels;
    ScriptedFileSelector fileSelector;
    FilePanels filePanels {fileSelector};
    ScriptedBiometrics biometrics;
    BiometricPrompt biometricPrompt {biometrics};
    QWindow window;
    AppLifecycle lifecycle {window};

private:
    std::unique_ptr<DevServerFixture> m_server;
    std::unique_ptr<AppContext> m_context;
};

} // namespace tallyn::test
