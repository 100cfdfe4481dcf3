/*
 * Assembles an application context for screen tests from live objects held as members, with
 * account traffic passing through a relay whose upstream port decides between online and offline.
 * The constructor starts the relay, builds the program on its address, runs the asynchronous
 * set-ups to their end and only then hands out pointers. Those pointers stay owned by the rig,
 * which therefore tears the context down first.
 */
#include "support/context_rig.h"

#include "support/await_task.h"

#include <QDir>

namespace tallyn::test {

QDateTime ContextRig::defaultNow()
{
    return QDateTime(QDate(2025, 3, 7), QTime(12, 0), Qt::LocalTime);
}

ContextRig::ContextRig(const QDateTime &now)
    : clock(now),
      receipts([this] { return QDir(receiptsFolder.path()).filePath(QStringLiteral("receipts")); }),
      links([this](const QUrl &url) { return launcher.openUrl(url); }, LinkAddresses::standard())
{
    relay.listen();
    program = std::make_unique<Program>(relay.baseUrl(), clock, &biometricPrompt);
    // The preferences belong to the program, so it has to exist before these set-ups; await() also
    // rethrows, so a failed one ends the construction.
    await(reminders.init(&program->preferences));
    await(dismissed.init(&program->preferences));
    await(receipts.init());

    AppContextParts parts;
    parts.store = program->store.get();
    parts.session = &program->auth;
    parts.sync = &program->sync;
    parts.services = &program->services;
    parts.reminders = &reminders;
    parts.receipts = &receipts;
    parts.links = &links;
    parts.lifecycle = &lifecycle;
    parts.dismissedSubscriptions = &dismissed;
    parts.preferences = &program->preferences;
    parts.appLinks = &appLinks;
    parts.methodChannels = &methodChannels;
    parts.urlLauncher = &launcher;
    parts.filePanels = &filePanels;
    parts.biometrics = &biometricPrompt;
    m_context = std::make_unique<AppContext>(clock, parts);
}

ContextRig::~ContextRig()
{
    // The context goes before what it names.
    m_context.reset();
    // Members are destroyed in reverse order, so the program would otherwise outlive the biometric
    // prompt whose address it was given.
    program.reset();
}

bool ContextRig::startServer()
{
    // A server is kept only once it has started, so a second call just points the relay at it
    // again.
    if (!m_server) {
        m_server = std::make_unique<DevServerFixture>();
        if (!m_server->start()) {
            m_server.reset();
            return false;
        }
    }
    relay.setUpstreamPort(m_server->port());
    return true;
}

void ContextRig::setOnline(bool online)
{
    // Port 0 leaves nothing behind the relay, which is also the result of going online before
    // startServer() has succeeded.
    relay.setUpstreamPort(online && m_server ? m_server->port() : 0);
    // A kept-alive connection would still reach the server.
    if (!online)
        relay.closeConnections();
}

void ContextRig::leave()
{
    // The lifecycle counts a hidden window as the background only once it
    // has been shown.
    window.show();
    window.hide();
}

void ContextRig::comeBack()
{
    window.show();
}

} // namespace tallyn::test
