#pragma once

#include "app_export.h"
#include "platform/host_context.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

class QQuickItem;

namespace tallyn {

class AppContext;

// One run of the application, from start-up to the end of the program: it
// builds and owns every service the run uses (the ledger store, reminders,
// receipts, the dismissed subscriptions, the API client with the device
// identity, the session, the sync service, the services object, the run
// context and the root's controller) and then the interface. It lives as a
// child of the window, so the interface's items go before the services they
// use; nothing in it is process-wide. When the application quits, it lets a
// renewal of the session's tokens under way end first, so the next run finds
// the refresh token the server issued last.
class TALLYN_APP_EXPORT AppRun : public QObject {
    Q_OBJECT

public:
    // What the host context must provide: the engine, the window and the
    // services the run cannot do without (window control, preferences,
    // secure store, biometrics, notifications). Empty when it does, else
    // what is missing.
    static QString missingFrom(const HostContext &host);

    // `apiBaseUrl` is the account server's checked base address.
    AppRun(const HostContext &host, QString apiBaseUrl);
    ~AppRun() override;

    // Start-up, once, on the event loop: shows the window in the stored
    // theme and, once it has drawn its first frame, loads the ledger, the
    // reminder settings, the dismissed subscriptions and the receipts folder
    // (pruning receipts in the background when there is a wallet); restores
    // the session and compiles the interface meanwhile; starts the sync when
    // it is signed in, and creates the interface. The interface waits for
    // the session a moment at most: a keyring that asks in a dialog holds
    // back neither the window nor the ledger (the loading page shows until
    // it answers). A module that cannot be imported or a root that cannot be
    // created ends the event loop with 3.
    QCoro::Task<> start();

    // The run's context once start-up has built it; null before.
    AppContext *context() const;
    // The interface's root once created; null before.
    QQuickItem *root() const;

signals:
    // The interface's root has been created.
    void started();

private:
    // Run as the application is about to quit, after its event loop has
    // ended: waits, for a few seconds at most, until a renewal of the
    // session's tokens under way has ended and its refresh token is stored.
    void finishBeforeQuit();

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace tallyn
