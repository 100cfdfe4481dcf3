/*
 * Drives the sign-in, registration, verification and password reset controllers through the real
 * QML pages and checks what they show, send and store. A test gets a fresh rig, chooses the
 * development server, a scripted one or none, and then calls show() to load the interface. Traffic
 * passes the rig's relay, which can be pointed at another port or told to hold answers, so a test
 * can act in the middle of a call. Tests await a controller's task, or start the action without
 * waiting and poll its effects. The window, engine and animation driver are shared by the whole
 * run.
 */
#include "base/network/api_exception.h"
#include "features/auth/forgot_password_controller.h"
#include "features/auth/login_controller.h"
#include "features/auth/register_controller.h"
#include "features/auth/verify_email_controller.h"
#include "main.h"
#include "support/await_task.h"
#include "support/context_rig.h"
#include "support/manual_animation_driver.h"
#include "support/scripted_http_server.h"
#include "ui/navigation/navigator.h"
#include "ui/window/window_end.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace tallyn;
using test::ScriptedHttpServer;
using Request = ScriptedHttpServer::Request;

namespace {

// The account pages as the sign-in gate shows them: the sign-in page in the
// navigator's first route, inside the run context.
const char *const interfaceSource = R"(
import QtQuick
import Tallyn

Item {
    property QtObject appContext
    width: 960
    height: 640
    AppNavigator {
        objectName: "navigatorView"
        anchors.fill: parent
        LoginPage { anchors.fill: parent }
    }
}
)";

// Every account of the tests has this password.
QString accountPassword()
{
    // createAccount passes no password, so the one the rig signs up with has to be this value for
    // the later sign-ins on the page to succeed.
    return test::Program::password;
}
// Tests write this entry straight into the secret store, so it has to match the key the session
// reads; otherwise the seeded login would go unnoticed.
const QString biometricKey = QStringLiteral("tallyn.biometricLogin");
// The address of the runs whose keyring answers writes with a dialog.
const QString keyringEmail = QStringLiteral("ria@example.org");

// Builds the server's error reply by plain concatenation without escaping, so neither argument may
// contain quotes or backslashes. For example, not_found and No. give
// {"error":{"code":"not_found","message":"No."}}.
QByteArray errorBody(const char *code, const char *message)
{
    return QByteArray(R"({"error":{"code":")") + code + R"(","message":")" + message + R"("}})";
}

// Reads one top-level string of a request body. A body that is no JSON object, a missing key and a
// value of another type all come back as an empty string, so a comparison proves something only
// when the expected text is not empty.
QString textOf(const QByteArray &json, const QString &key)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.object().value(key).toString();
}

} // namespace

// Each account page's controller on the real pages, against the local
// account server in development mode for the flows it serves, and against a
// scripted server, a failing secure store, a keyring whose dialog stays open
// and scripted biometrics for what it cannot produce.
class TestAuthPages : public QObject {
    Q_OBJECT

private:
    // The driver, engine and window serve all tests. They are declared in the order they are
    // created, so even plain destruction ends the window before the engine and the engine before
    // the driver.
    std::unique_ptr<test::ManualAnimationDriver> m_clock;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // Made anew in init(), so relay settings, stored secrets and scripted biometrics of one test
    // do not reach the next.
    std::unique_ptr<test::ContextRig> m_rig;
    // Null unless the test called useScriptedServer(), so requests() may be read only after that.
    std::unique_ptr<ScriptedHttpServer> m_scripted;
    // Watches the root item without owning it. cleanup() deletes it by hand, and when no interface
    // was created the pointer is null and the delete does nothing.
    QPointer<QQuickItem> m_root;

    AuthStore &session() { return m_rig->program->auth; }
    // Found through the objectName given in interfaceSource and not checked for null, so show()
    // must have succeeded first. The depth leaves out the first route: it is 0 with the sign-in
    // page alone, 1 with registration open and 2 with verification on top of that.
    Navigator *navigator() const
    {
        return m_root->findChild<QQuickItem *>(QStringLiteral("navigatorView"))
            ->property("navigator")
            .value<Navigator *>();
    }
    // The sign-in page stays in the first route while other pages cover it, so its controller can
    // still be found and asked whether it is busy.
    LoginController *login() const { return m_root->findChild<LoginController *>(); }
    // The controller of the page on top of the navigator.
    template <typename Controller> Controller *top() const
    {
        // Keeps the last match, so of several open pages of one kind the one found last wins.
        // Controllers on closed routes are passed over because a popped page can exist for a while
        // before it is destroyed. The result is null when no such page is open, which lets tests
        // poll for the page to appear.
        Controller *found = nullptr;
        for (Controller *controller : m_root->findChildren<Controller *>()) {
            const NavigationHandle *route = Navigator::routeOf(controller);
            if (route && !route->isClosed())
                found = controller;
        }
        return found;
    }

    // The interface over a fresh run context.
    void show()
    {
        QQmlComponent component(m_engine.get());
        component.setData(interfaceSource, QUrl(QStringLiteral("file:///pages.qml")));
        // The context goes in as an initial property so that it is set before creation completes;
        // the pages inside would otherwise start without it.
        m_root = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("appContext"), QVariant::fromValue<QObject *>(&m_rig->context())}}));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        // A created item has no visual parent. Until it hangs under the window's content item it
        // belongs to no window and can receive neither focus nor keys.
        m_root->setParentItem(m_window->contentItem());
    }
    void useDevServer() { QVERIFY(m_rig->startServer()); }
    test::MemorySecretStore &secrets() { return m_rig->program->secrets; }
    // An ignored message is also an expected one: the test fails if the warning does not come. One
    // call covers one message, so a test with two such sign-ins calls this before each of them.
    void expectKeptForThisRunOnly()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kept for this run only")));
    }
    void useScriptedServer(ScriptedHttpServer::Handler handler)
    {
        // The relay is pointed at the new server last, when it already listens and has its
        // handler, so no request can arrive before there is an answer for it.
        m_scripted = std::make_unique<ScriptedHttpServer>();
        QVERIFY(m_scripted->listen());
        m_scripted->setHandler(std::move(handler));
        m_rig->relay.setUpstreamPort(m_scripted->port());
    }
    // An account on the local server, signed out again.
    void createAccount(const QString &email)
    {
        // Signing out again matters: a test that later waits for signedIn would otherwise pass on
        // the session left over from this set-up.
        m_rig->program->signIn(email, true);
        test::await(session().signOut());
    }
    // A registration that still waits for its code.
    void registerPending(const QString &email)
    {
        // A value here means that the server wants a code before it signs the account in; one that
        // signed in at once fails the check. The value itself is dropped, because the pages get
        // their own when a sign-in is refused as unverified.
        const std::optional<PendingVerification> pending
            = test::await(session().registerAccount(email, QStringLiteral("Ria"), accountPassword()));
        QVERIFY(pending);
    }

private slots:
    void initTestCase()
    {
        m_clock = std::make_unique<test::ManualAnimationDriver>();
        m_engine = std::make_unique<QQmlEngine>();
        prepareEngine(*m_engine);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(960, 640);
        m_window->show();
        // The tests with Escape send key events to this window, so it has to be on screen before
        // the first of them runs.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void init() { m_rig = std::make_unique<test::ContextRig>(); }

    void cleanup()
    {
        // The pages use the rig's context, so they go first, and the short wait lets events they
        // left behind run while the rig still exists. The rig with its relay then goes before the
        // scripted server that the relay forwards to.
        delete m_root;
        QTest::qWait(20);
        m_rig.reset();
        m_scripted.reset();
    }

    void cleanupTestCase()
    {
        // Takes down in the reverse order of initTestCase(): the window, then the engine, then the
        // animation driver.
        QVERIFY(endWindow(m_window));
        m_engine.reset();
        m_clock.reset();
    }

    void signInChecksTheFormOnSubmitOnly_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        // An empty string in an error column means that the field must show no error, not that the
        // error is left unchecked.
        QTest::newRow("empty") << ""
                               << ""
                               << "Enter your email"
                               << "Enter your password";
        // The address has an @ but no dot in its domain, which is enough to refuse it. The
        // one-character password passes, because signing in asks only that there is one.
        QTest::newRow("invalid address") << "ria@example"
                                         << "x"
                                         << "Enter a valid email address"
                                         << "";
        // A no-break space and an em space count as blank, so the message is that of a missing
        // address and not of a malformed one.
        QTest::newRow("blank in Unicode spaces") << QStringLiteral("\u00A0\u2003") << "x"
                                                 << "Enter your email"
                                                 << "";
    }

    void signInChecksTheFormOnSubmitOnly()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        // The reply does not matter here. The server exists so that its empty request list can
        // prove that the form check ended the attempt before anything was sent.
        useScriptedServer([](const Request &) { return ScriptedHttpServer::json(500, "{}"); });
        show();
        test::await(login()->submit(email, password));
        QCOMPARE(login()->emailError(), emailError);
        QCOMPARE(login()->passwordError(), passwordError);
        QVERIFY(!login()->isBusy());
        QVERIFY(m_scripted->requests().isEmpty());
    }

    // A password of spaces passes and is sent as typed; the address is
    // sent trimmed of every kind of white space.
    void signInSendsTheAddressTrimmedAndThePasswordAsTyped()
    {
        useScriptedServer([](const Request &) {
            return ScriptedHttpServer::json(401, errorBody("invalid_credentials", "Incorrect email or password."));
        });
        show();
        // The address has a narrow no-break space and a plain one before it and a no-break space
        // behind it; trimming ASCII blanks alone would leave some of them in the request.
        test::await(login()->submit(QStringLiteral("\u202F ria@example.org\u00A0"), QStringLiteral("   ")));
        QCOMPARE(m_scripted->requests().size(), 1);
        const QByteArray body = m_scripted->requests().at(0).body;
        QCOMPARE(textOf(body, QStringLiteral("email")), QStringLiteral("ria@example.org"));
        QCOMPARE(textOf(body, QStringLiteral("password")), QStringLiteral("   "));
        QCOMPARE(login()->error(), QStringLiteral("Incorrect email or password."));
        QVERIFY(!login()->isBusy());
    }

    void signInWithThePassword()
    {
        useDevServer();
        createAccount(QStringLiteral("ria@example.org"));
        show();
        QSignalSpy busy(login(), &AuthPageController::busyChanged);
        test::await(login()->submit(QStringLiteral(" ria@example.org "), accountPassword()));
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        QCOMPARE(session().user()->email, QStringLiteral("ria@example.org"));
        QCOMPARE(login()->error(), QString());
        // One signal when the attempt starts and one when it ends. A third would mean that the
        // page became usable for a moment in between.
        QCOMPARE(busy.size(), 2);
        QVERIFY(!login()->isBusy());
    }

    void aRefusedSignInShowsTheServersMessage()
    {
        useDevServer();
        createAccount(QStringLiteral("ria@example.org"));
        show();
        test::await(login()->submit(QStringLiteral("ria@example.org"), QStringLiteral("not the password")));
        QCOMPARE(login()->error(), QStringLiteral("Incorrect email or password."));
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedOut));
        // The next attempt clears the banner while it runs.
        QSignalSpy errors(login(), &AuthPageController::errorChanged);
        test::await(login()->submit(QStringLiteral("ria@example.org"), accountPassword()));
        // The single change is from the old message to none, when the attempt starts. A successful
        // attempt sets no error, so nothing follows it.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(login()->error(), QString());
    }

    void noAnswerShowsTheClientsMessage()
    {
        // Nothing behind the relay.
        show();
        // No server was started for this rig, so there is no reply to quote and the text has to
        // come from the client itself.
        test::await(login()->submit(QStringLiteral("ria@example.org"), accountPassword()));
        QCOMPARE(login()->error(), QStringLiteral("Can\u2019t reach the server. Check your connection."));
    }

    // The page stays busy while the verification page it opened is shown,
    // and that page gets the address that was sent and the code the server
    // echoed.
    void anUnverifiedSignInOpensTheVerificationPage()
    {
        useDevServer();
        registerPending(QStringLiteral("new@example.org"));
        show();
        // Started without waiting, because the sign-in does not finish while the verification page
        // it opens is shown. Awaiting submit() here would block on a page that nobody closes.
        login()->signIn(QStringLiteral(" new@example.org "), accountPassword());
        QTRY_COMPARE(navigator()->depth(), 1);
        VerifyEmailController *verify = top<VerifyEmailController>();
        QVERIFY(verify);
        QCOMPARE(verify->email(), QStringLiteral("new@example.org"));
        QCOMPARE(verify->code().size(), 6);
        QCOMPARE(verify->developmentText(), AuthPageController::developmentBanner(verify->code()));
        QVERIFY(login()->isBusy());
        QCOMPARE(login()->error(), QString());

        // Back: the sign-in page is no longer busy.
        navigator()->pop();
        // Closing the page lets the waiting sign-in finish, but the event loop may have to run
        // first, so the end of busy is polled and not checked at once.
        QTRY_VERIFY(!login()->isBusy());
        QCOMPARE(login()->error(), QString());
    }

    void verifyingWithTheEchoedCodeSignsInAndReturnsToTheFirstRoute()
    {
        useDevServer();
        registerPending(QStringLiteral("new@example.org"));
        show();
        login()->signIn(QStringLiteral("new@example.org"), accountPassword());
        QTRY_VERIFY(top<VerifyEmailController>());
        // The field already holds the code that the server echoed, so submitting needs no
        // setCode() first.
        test::await(top<VerifyEmailController>()->submit());
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        // The depth is checked without polling: the page has closed itself by the time its task
        // ends. The sign-in page underneath may learn of it a little later, which is why its busy
        // state is polled below.
        QCOMPARE(navigator()->depth(), 0);
        QTRY_VERIFY(!login()->isBusy());
    }

    void registrationLeadsToTheVerificationPage()
    {
        useDevServer();
        show();
        login()->openRegister();
        QCOMPARE(navigator()->depth(), 1);
        RegisterController *registration = top<RegisterController>();
        QVERIFY(registration);
        // The name and the address carry spaces at their ends, and the checks below expect them
        // gone: the address as handed to the next page, the name as it comes back in the signed-in
        // user.
        registration->createAccount(
            QStringLiteral(" Ria Sen "), QStringLiteral("ria@example.org "), accountPassword(), accountPassword());
        QTRY_COMPARE(navigator()->depth(), 2);
        // Like the sign-in page, registration stays busy for as long as the verification page it
        // opened is on top.
        QVERIFY(registration->isBusy());
        VerifyEmailController *verify = top<VerifyEmailController>();
        QCOMPARE(verify->email(), QStringLiteral("ria@example.org"));
        QCOMPARE(verify->code().size(), 6);
        // The page has to act on the rig's own session. With another one it could accept the code
        // and leave the status checked below unchanged.
        QVERIFY(verify->auth() == &session());

        test::await(verify->submit());
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        QCOMPARE(session().user()->displayName, QStringLiteral("Ria Sen"));
        // Back at the first route: both pushed pages closed.
        QCOMPARE(navigator()->depth(), 0);
    }

    // A registration that the server signs in at once closes the page.
    void registrationWithoutVerificationReturnsToTheFirstRoute()
    {
        useScriptedServer([](const Request &request) {
            if (request.path.endsWith("/auth/register")) {
                // The reply carries a user and both tokens and does not ask for verification, so
                // there is no code to enter and the session can open from it directly.
                return ScriptedHttpServer::json(200,
                    R"({"user":{"id":4,"email":"ria@example.org","displayName":"Ria","avatarUpdatedAt":null},)"
                    R"("accessToken":"a","refreshToken":"r"})");
            }
            return ScriptedHttpServer::json(404, errorBody("not_found", "No."));
        });
        show();
        login()->openRegister();
        // Awaiting is possible here because no further page opens: the task ends as soon as the
        // reply has been dealt with.
        test::await(top<RegisterController>()->submit(QStringLiteral("Ria"), QStringLiteral("ria@example.org"),
            QStringLiteral("12345678"), QStringLiteral("12345678")));
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        QCOMPARE(navigator()->depth(), 0);
    }

    void registrationChecksEachField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QStringList>("errors");
        // The expected messages stand in the order name, address, password, confirmation. The last
        // is empty even though nothing was typed, because an empty confirmation equals the empty
        // password.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << ""
                                   << QStringList {
                                          "Enter your name", "Enter your email", "Use at least 8 characters", ""};
        QTest::newRow("name of Unicode spaces") << QStringLiteral("\u3000\u00A0") << "a@b.co"
                                                << "12345678"
                                                << "12345678" << QStringList {"Enter your name", "", "", ""};
        // Neither password is trimmed before they are compared, so the spaces alone make the two
        // differ.
        QTest::newRow("confirmation with spaces around")
            << "Ria"
            << "a@b.co"
            << "12345678"
            << " 12345678 " << QStringList {"", "", "", "Passwords do not match"};
        // One character under the minimum of eight. The confirmation is the same text, so the
        // length is the only complaint.
        QTest::newRow("seven characters") << "Ria"
                                          << "a@b.co"
                                          << "1234567"
                                          << "1234567" << QStringList {"", "", "Use at least 8 characters", ""};
    }

    void registrationChecksEachField()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QStringList, errors);
        useScriptedServer([](const Request &) { return ScriptedHttpServer::json(500, "{}"); });
        show();
        login()->openRegister();
        RegisterController *registration = top<RegisterController>();
        test::await(registration->submit(name, email, password, confirmation));
        // Comparing all four fields as one list also catches a message that turns up on a field
        // which should have none.
        QCOMPARE(QStringList({registration->nameError(), registration->emailError(), registration->passwordError(),
                     registration->confirmationError()}),
            errors);
        QVERIFY(m_scripted->requests().isEmpty());
    }

    void signInFromRegistrationClosesIt()
    {
        show();
        login()->openRegister();
        QCOMPARE(navigator()->depth(), 1);
        // Closing takes effect at once, so the depth can be checked without polling. No server is
        // involved: opening and leaving the page needs no request.
        top<RegisterController>()->close();
        QCOMPARE(navigator()->depth(), 0);
    }

    void theResendCoolDownCountsDownByTicks()
    {
        useDevServer();
        registerPending(QStringLiteral("new@example.org"));
        show();
        // Started before the sign-in and therefore before the page exists, so the time it measures
        // is never shorter than the page's own and can serve as an upper bound for the ticks.
        QElapsedTimer sent;
        sent.start();
        login()->signIn(QStringLiteral("new@example.org"), accountPassword());
        QTRY_VERIFY(top<VerifyEmailController>());
        VerifyEmailController *verify = top<VerifyEmailController>();
        // The timer counts real seconds (a coarse timer's, up to 5% short)
        // from the page's start: on a slow machine some may already have gone.
        const int ticked = 30 - verify->cooldown();
        // Dividing by 950 allows for a timer that fires 5% early. A cool-down of 28 means 2 ticks,
        // which is accepted once 1900 ms have passed, since 1900 / 950 = 2.
        QVERIFY2(ticked >= 0 && ticked <= sent.elapsed() / 950, qPrintable(QString::number(ticked)));
        QCOMPARE(verify->resendText(), QStringLiteral("Send a new code in %1s").arg(verify->cooldown()));
        QVERIFY(!verify->canResend());
        QVERIFY(verify->cooldownTimer().isActive());
        QCOMPARE(verify->cooldownTimer().interval(), 1000);
        // Ticks by hand instead of waiting for real seconds. With nothing ticked yet this makes 29
        // calls, with 2 already gone 27, and either way one second is left.
        for (int i = ticked; i < 29; ++i)
            verify->tickCooldown();
        QCOMPARE(verify->resendText(), QStringLiteral("Send a new code in 1s"));
        QVERIFY(!verify->canResend());
        // A resend asked for during the cool-down does nothing.
        const QString firstCode = verify->code();
        test::await(verify->requestCode());
        QCOMPARE(verify->info(), QString());
        // The last tick takes the count from 1 to 0, which has to enable the button, drop the
        // seconds from its text and stop the timer together.
        verify->tickCooldown();
        QCOMPARE(verify->cooldown(), 0);
        QCOMPARE(verify->resendText(), QStringLiteral("Send a new code"));
        QVERIFY(verify->canResend());
        QVERIFY(!verify->cooldownTimer().isActive());

        // A new code: the message, the new code filled in, the cool-down again.
        test::await(verify->requestCode());
        QCOMPARE(verify->info(), QStringLiteral("We sent a new code to new@example.org."));
        QCOMPARE(verify->code().size(), 6);
        // The field must hold the fresh code and not the one it was first filled with, so the two
        // are compared as well as the length.
        QVERIFY(verify->code() != firstCode);
        QCOMPARE(verify->developmentText(), AuthPageController::developmentBanner(verify->code()));
        QCOMPARE(verify->cooldown(), 30);
        QVERIFY(verify->cooldownTimer().isActive());
        // The new code verifies.
        test::await(verify->submit());
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedIn));
    }

    void aResendWithoutCodeEmptiesTheField()
    {
        // The refused sign-in echoes a code and the resend does not. The old code must then leave
        // the field, or the user would take it for the one just sent.
        useScriptedServer([](const Request &request) {
            if (request.path.endsWith("/auth/login"))
                return ScriptedHttpServer::json(
                    403, R"({"error":{"code":"email_not_verified","message":"Verify.","devCode":"123456"}})");
            if (request.path.endsWith("/auth/resend-code"))
                return ScriptedHttpServer::json(200, "{}");
            return ScriptedHttpServer::json(404, errorBody("not_found", "No."));
        });
        show();
        login()->signIn(QStringLiteral("new@example.org"), accountPassword());
        QTRY_VERIFY(top<VerifyEmailController>());
        VerifyEmailController *verify = top<VerifyEmailController>();
        QCOMPARE(verify->code(), QStringLiteral("123456"));
        // Runs the cool-down of 30 to its end; a request made before that is ignored and would
        // leave the old code in place.
        for (int i = 0; i < 30; ++i)
            verify->tickCooldown();
        test::await(verify->requestCode());
        QCOMPARE(verify->code(), QString());
        QCOMPARE(verify->developmentText(), QString());
        QCOMPARE(verify->info(), QStringLiteral("We sent a new code to new@example.org."));
        // The cool-down starts again because the request succeeded, whether or not the reply
        // carried a code.
        QCOMPARE(verify->cooldown(), 30);
    }

    // A failed resend shows the error, clears the last message and leaves the
    // button usable at once.
    void aFailedResendKeepsTheButtonUsable()
    {
        int resends = 0;
        useScriptedServer([&resends](const Request &request) {
            if (request.path.endsWith("/auth/login"))
                return ScriptedHttpServer::json(403, errorBody("email_not_verified", "Verify."));
            if (request.path.endsWith("/auth/resend-code")) {
                // The first resend has to succeed so that there is a message for the second,
                // refused one to clear.
                return ++resends == 1 ? ScriptedHttpServer::json(200, "{}")
                                      : ScriptedHttpServer::json(429, errorBody("too_many_requests", "Slow down."));
            }
            return ScriptedHttpServer::json(404, errorBody("not_found", "No."));
        });
        show();
        login()->signIn(QStringLiteral("new@example.org"), accountPassword());
        QTRY_VERIFY(top<VerifyEmailController>());
        VerifyEmailController *verify = top<VerifyEmailController>();
        for (int i = 0; i < 30; ++i)
            verify->tickCooldown();
        test::await(verify->requestCode());
        // The successful resend started a new cool-down, so it has to be run down once more before
        // the second request can reach the server.
        for (int i = 0; i < 30; ++i)
            verify->tickCooldown();
        test::await(verify->requestCode());
        QCOMPARE(verify->error(), QStringLiteral("Slow down."));
        QCOMPARE(verify->info(), QString());
        // A refused resend starts no cool-down: no code was sent, so the user may try again
        // without waiting.
        QCOMPARE(verify->cooldown(), 0);
        QVERIFY(verify->canResend());
    }

    void aWrongCodeShowsTheServersMessage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("codeError");
        QTest::addColumn<QString>("error");
        // Too short a code is stopped on the page and reported at the field. The six digits of the
        // next row pass that check, so the refusal comes from the server and goes to the banner.
        QTest::newRow("five digits") << "12345"
                                     << "Enter the 6-digit code"
                                     << "";
        QTest::newRow("wrong code") << "000000"
                                    << ""
                                    << "That code is not right. Check it and try again.";
    }

    void aWrongCodeShowsTheServersMessage()
    {
        QFETCH(QString, code);
        QFETCH(QString, codeError);
        QFETCH(QString, error);
        useDevServer();
        registerPending(QStringLiteral("new@example.org"));
        show();
        login()->signIn(QStringLiteral("new@example.org"), accountPassword());
        QTRY_VERIFY(top<VerifyEmailController>());
        VerifyEmailController *verify = top<VerifyEmailController>();
        // Replaces the code that was filled in from the server's echo, which would otherwise
        // verify.
        verify->setCode(code);
        test::await(verify->submit());
        QCOMPARE(verify->codeError(), codeError);
        QCOMPARE(verify->error(), error);
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedOut));
        // A refused code leaves the page open, so the user can correct it there.
        QCOMPARE(navigator()->depth(), 1);
        QVERIFY(!verify->isBusy());
    }

    // The three views of the reset page, to a new password that signs in.
    void aPasswordResetWithTheEchoedCode()
    {
        useDevServer();
        createAccount(QStringLiteral("ria@example.org"));
        show();
        // The address typed on the sign-in page is carried over, without its spaces, so the user
        // need not enter it again.
        login()->openForgotPassword(QStringLiteral("  ria@example.org "));
        QCOMPARE(navigator()->depth(), 1);
        ForgotPasswordController *reset = top<ForgotPasswordController>();
        QCOMPARE(reset->email(), QStringLiteral("ria@example.org"));
        QCOMPARE(reset->view(), ForgotPasswordController::View::EmailStep);
        QCOMPARE(reset->title(), QStringLiteral("Forgot password?"));
        QCOMPARE(reset->subtitle(), QStringLiteral("Enter your email and we\u2019ll send you a reset code."));

        test::await(reset->requestCode());
        QCOMPARE(reset->view(), ForgotPasswordController::View::ResetStep);
        QCOMPARE(reset->title(), QStringLiteral("Enter your code"));
        // Reset codes have 8 characters where verification codes have 6. This one is filled in
        // from the echo, so the next step needs no setResetCode().
        QCOMPARE(reset->resetCode().size(), 8);
        QCOMPARE(reset->developmentText(), AuthPageController::developmentBanner(reset->resetCode()));

        test::await(reset->submitReset(QStringLiteral("a new password")));
        QCOMPARE(reset->view(), ForgotPasswordController::View::Done);
        QCOMPARE(reset->title(), QStringLiteral("Password updated"));
        QCOMPARE(reset->subtitle(), QStringLiteral("You can now sign in with your new password."));
        // Setting a new password opens no session. The user goes back and signs in with it, which
        // also proves that the server took the change.
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedOut));

        reset->backToSignIn();
        QCOMPARE(navigator()->depth(), 0);
        test::await(login()->submit(QStringLiteral("ria@example.org"), QStringLiteral("a new password")));
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedIn));
    }

    void theResetStepChecksAndKeepsItsStep()
    {
        useDevServer();
        createAccount(QStringLiteral("ria@example.org"));
        show();
        login()->openForgotPassword(QString());
        ForgotPasswordController *reset = top<ForgotPasswordController>();
        // An empty address fails on send.
        test::await(reset->requestCode());
        QCOMPARE(reset->emailError(), QStringLiteral("Enter your email"));
        QCOMPARE(reset->view(), ForgotPasswordController::View::EmailStep);

        reset->setEmail(QStringLiteral("ria@example.org"));
        test::await(reset->requestCode());
        const QString code = reset->resetCode();
        reset->setResetCode(QStringLiteral("1234567"));
        // Both fields are wrong at once: the code has 7 of 8 characters and the password 5 of 8.
        // Both messages must appear together and not one after the other.
        test::await(reset->submitReset(QStringLiteral("short")));
        QCOMPARE(reset->codeError(), QStringLiteral("Enter the 8-character code"));
        QCOMPARE(reset->passwordError(), QStringLiteral("Use at least 8 characters"));

        // A wrong code of nine characters passes the page's check; the
        // server refuses it and the step stays.
        reset->setResetCode(QStringLiteral(" abcdefghi "));
        test::await(reset->submitReset(QStringLiteral("a new password")));
        QCOMPARE(reset->codeError(), QString());
        QVERIFY(!reset->error().isEmpty());
        QCOMPARE(reset->view(), ForgotPasswordController::View::ResetStep);

        // Another address: the code field keeps its text; a new code for an
        // address without an account comes without a development code.
        reset->useDifferentEmail();
        QCOMPARE(reset->view(), ForgotPasswordController::View::EmailStep);
        // The refusal belonged to the step just left, so it must not follow the user back to the
        // address.
        QCOMPARE(reset->error(), QString());
        QCOMPARE(reset->resetCode(), QStringLiteral(" abcdefghi "));
        reset->setEmail(QStringLiteral("nobody@example.org"));
        test::await(reset->requestCode());
        QCOMPARE(reset->view(), ForgotPasswordController::View::ResetStep);
        QCOMPARE(reset->developmentText(), QString());
        // With no code in the reply the typed text stays. The verification page does the opposite:
        // there a resend without a code empties the field.
        QCOMPARE(reset->resetCode(), QStringLiteral(" abcdefghi "));
        Q_UNUSED(code);
    }

    void theResetCodeIsSentTrimmedAsTyped()
    {
        useScriptedServer([](const Request &request) {
            if (request.path.endsWith("/auth/forgot-password"))
                return ScriptedHttpServer::json(200, "{}");
            return ScriptedHttpServer::json(200, "{}");
        });
        show();
        login()->openForgotPassword(QStringLiteral("ria@example.org"));
        ForgotPasswordController *reset = top<ForgotPasswordController>();
        test::await(reset->requestCode());
        reset->setResetCode(QStringLiteral(" abCD1234x "));
        // Eight spaces meet the minimum length and are sent unchanged, because a password is never
        // trimmed here. The code loses the spaces around it but keeps its mix of upper and lower
        // case.
        test::await(reset->submitReset(QStringLiteral("        ")));
        // Asking by path leaves out the earlier request for the code, which went to the same
        // server.
        const QList<Request> sent = m_scripted->requestsTo("/api/v1/auth/reset-password");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(textOf(sent.at(0).body, QStringLiteral("code")), QStringLiteral("abCD1234x"));
        QCOMPARE(textOf(sent.at(0).body, QStringLiteral("newPassword")), QStringLiteral("        "));
        QCOMPARE(reset->view(), ForgotPasswordController::View::Done);
    }

    // Failures that are not the account's: busy ends and the banner says
    // what the client says when it cannot say more; the log names the kind
    // of failure, never the reply.
    void otherFailuresShowTheGenericMessage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // All the replies come with status 200, so the failure lies in reading them: the wrong
        // kind of JSON, an object without tokens, and no JSON at all. The word secret-token marks
        // content that must not show up in the log.
        QTest::newRow("a list") << QByteArray(R"(["secret-token"])");
        QTest::newRow("no tokens") << QByteArray(R"({"user":{"id":1}})");
        QTest::newRow("not JSON") << QByteArray("secret-token");
    }

    void otherFailuresShowTheGenericMessage()
    {
        QFETCH(QByteArray, reply);
        useScriptedServer([reply](const Request &) {
            ScriptedHttpServer::Response response = ScriptedHttpServer::json(200, reply);
            return response;
        });
        show();
        // A plain string has to match the whole message, so a log line with the reply added to it
        // would not count as the expected one and the test would fail.
        QTest::ignoreMessage(QtDebugMsg, "Sign-in failed with an unreadable reply");
        test::await(login()->submit(QStringLiteral("ria@example.org"), accountPassword()));
        QCOMPARE(login()->error(), ApiException::genericMessage);
        QVERIFY(!login()->isBusy());
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedOut));
    }

    void aDevelopmentCodeThatIsNoTextShowsTheGenericMessage()
    {
        useScriptedServer([](const Request &) {
            // The code comes as a number where text is expected. The whole reply is then refused,
            // instead of the verification page opening without a code, so the depth below stays at
            // 1.
            return ScriptedHttpServer::json(200, R"({"verificationRequired":true,"devCode":123456})");
        });
        show();
        login()->openRegister();
        RegisterController *registration = top<RegisterController>();
        QTest::ignoreMessage(QtDebugMsg, "Registration failed with an unreadable reply");
        test::await(registration->submit(
            QStringLiteral("Ria"), QStringLiteral("ria@example.org"), accountPassword(), accountPassword()));
        QCOMPARE(registration->error(), ApiException::genericMessage);
        QVERIFY(!registration->isBusy());
        QCOMPARE(navigator()->depth(), 1);
    }

    // A sign-in the secure store cannot keep still lets the user in, for this
    // run: the server has already opened the session (and, for a
    // verification, used up the code), so refusing would leave no way in.
    void aSignInTheSecureStoreCannotKeepLastsForTheRun_data()
    {
        QTest::addColumn<bool>("verifying");
        QTest::newRow("sign-in") << false;
        QTest::newRow("verification") << true;
    }

    void aSignInTheSecureStoreCannotKeepLastsForTheRun()
    {
        QFETCH(bool, verifying);
        useDevServer();
        if (verifying)
            registerPending(QStringLiteral("ria@example.org"));
        else
            createAccount(QStringLiteral("ria@example.org"));
        show();
        // Switched on only after the account was set up. createAccount() signs in too, and its
        // writes would otherwise fail before the part under test begins.
        m_rig->program->secrets.setFailing(true);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kept for this run only")));
        if (verifying) {
            login()->signIn(QStringLiteral("ria@example.org"), accountPassword());
            QTRY_VERIFY(top<VerifyEmailController>());
            test::await(top<VerifyEmailController>()->submit());
            // The code was accepted although the store failed, so the page closes just as it does
            // after a verification that could be stored.
            QCOMPARE(navigator()->depth(), 0);
        } else {
            test::await(login()->submit(QStringLiteral("ria@example.org"), accountPassword()));
            QCOMPARE(login()->error(), QString());
        }
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        QCOMPARE(session().user()->email, QStringLiteral("ria@example.org"));
        // The tokens are held in memory by the API client. That is what lets requests go on
        // working for the rest of the run without anything in the store.
        QVERIFY(m_rig->program->api.hasAccessToken());
        QVERIFY(m_rig->program->api.refreshToken());
        // Nothing of the session reached the keyring, and the reason is
        // there once for whoever tells the user.
        QVERIFY(!m_rig->program->secrets.contains(AuthStore::refreshTokenKey));
        QVERIFY(session().takeKeepFailure());
        // The first call took the reason away, so a second finds none and the user is not told
        // twice about one sign-in.
        QVERIFY(!session().takeKeepFailure());
    }

    // A page closed while its call runs ignores the answer: the register
    // page that went does not open the verification page.
    void aPageClosedWhileItsCallRunsIgnoresTheAnswer()
    {
        useDevServer();
        show();
        login()->openRegister();
        // The controller is destroyed along with its page, so this pointer turning null is the
        // sign that the page is really gone.
        QPointer<RegisterController> registration = top<RegisterController>();
        m_rig->relay.holdAnswersTo("/auth/register");
        registration->createAccount(
            QStringLiteral("Ria"), QStringLiteral("ria@example.org"), accountPassword(), accountPassword());
        // Waiting for the held answer makes sure that the server has already dealt with the
        // registration and only its reply is outstanding when the page is popped.
        QTRY_COMPARE(m_rig->relay.heldAnswers(), 1);
        navigator()->pop();
        m_rig->relay.release();
        QTRY_VERIFY(!registration);
        // The expected result is that nothing happens, which cannot be polled for. The wait gives
        // the released answer time to arrive and open a page if it wrongly could.
        QTest::qWait(100);
        QCOMPARE(navigator()->depth(), 0);
        QVERIFY(!login()->isBusy());
    }

    // The sign-in page swapped out of the first route (as the gate does
    // when the session changes) while its call runs.
    void aFirstRouteSwappedOutIgnoresTheAnswer()
    {
        useDevServer();
        createAccount(QStringLiteral("ria@example.org"));
        show();
        QPointer<LoginController> controller = login();
        m_rig->relay.holdAnswersTo("/auth/login");
        // A wrong password makes the answer a refusal, which would leave a visible message on the
        // controller if it were still taken in.
        controller->signIn(QStringLiteral("ria@example.org"), QStringLiteral("wrong password"));
        QTRY_COMPARE(m_rig->relay.heldAnswers(), 1);
        auto *page = qobject_cast<QQuickItem *>(controller->parent()->parent());
        // Climbs from the item that holds the controller to the one directly below the first
        // route, which is the item that a swap takes out.
        while (page && !page->inherits("LoginPage_QMLTYPE_0") && page->parentItem()
            && page->parentItem()->objectName() != QStringLiteral("firstRoute"))
            page = page->parentItem();
        QVERIFY(page);
        // Only the visual parent is removed. The page and its controller live on, so their state
        // can be looked at after the answer came, and the test deletes the page itself at the end.
        page->setParentItem(nullptr);
        m_rig->relay.release();
        QTRY_VERIFY(!controller->isBusy() || controller->error().isEmpty());
        QTest::qWait(200);
        // The page that went kept its state: busy, no error.
        QVERIFY(controller->isBusy());
        QCOMPARE(controller->error(), QString());
        delete page;
    }

    // Enter in the password field while a sign-in runs starts no second one.
    void anActionWhileBusyIsIgnored()
    {
        useDevServer();
        createAccount(QStringLiteral("ria@example.org"));
        show();
        m_rig->relay.holdAnswersTo("/auth/login");
        login()->signIn(QStringLiteral("ria@example.org"), accountPassword());
        QTRY_COMPARE(m_rig->relay.heldAnswers(), 1);
        // The first sign-in still waits for its held answer, so the page is busy and this call and
        // the next two must be ignored. A second request would raise the number of held answers to
        // 2, and an opened page would raise the depth.
        login()->signIn(QStringLiteral("ria@example.org"), accountPassword());
        login()->openRegister();
        login()->openForgotPassword(QString());
        QTest::qWait(100);
        QCOMPARE(m_rig->relay.heldAnswers(), 1);
        QCOMPARE(navigator()->depth(), 0);
        m_rig->relay.release();
        // The ignored actions must not have disturbed the attempt already running, which still
        // signs in once its answer is released.
        QTRY_COMPARE(toString(session().status()), toString(AuthStatus::signedIn));
    }

    void theSessionNoticeGivesWayToErrors()
    {
        useDevServer();
        m_rig->program->signIn(QStringLiteral("ria@example.org"), true);
        // The session expires before the interface loads, so the sign-in page opens with the
        // notice already due.
        m_rig->program->expire();
        show();
        QVERIFY(login()->sessionNotice());
        test::await(login()->submit(QStringLiteral("ria@example.org"), QStringLiteral("wrong password")));
        // The error hides the notice without ending it: as soon as the next attempt clears the
        // error, the notice is back.
        QVERIFY(!login()->sessionNotice());
        // While the next attempt runs the error is gone and the notice back.
        m_rig->relay.holdAnswersTo("/auth/login");
        login()->signIn(QStringLiteral("ria@example.org"), accountPassword());
        QTRY_COMPARE(m_rig->relay.heldAnswers(), 1);
        QVERIFY(login()->sessionNotice());
        m_rig->relay.release();
        QTRY_COMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        QTRY_VERIFY(!login()->sessionNotice());
    }

    void biometricSignIn_data()
    {
        QTest::addColumn<bool>("confirms");
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("stillOffered");
        QTest::newRow("confirmed") << true << accountPassword() << false << "" << true;
        QTest::newRow("cancelled") << false << accountPassword() << false << "Biometric sign-in was cancelled." << true;
        // The one row that turns the offer off. A cancelled prompt or a lost connection says
        // nothing about the stored password, but a refusal by the server shows that it no longer
        // works.
        QTest::newRow("password changed elsewhere")
            << true << "an old password" << false
            << "Your password changed, so biometric sign-in was turned off. Sign in with your password, then turn "
               "it on again."
            << false;
        QTest::newRow("offline") << true << accountPassword() << true
                                 << "Can\u2019t reach the server. Check your connection." << true;
    }

    void biometricSignIn()
    {
        QFETCH(bool, confirms);
        QFETCH(QString, storedPassword);
        QFETCH(bool, offline);
        QFETCH(QString, error);
        QFETCH(bool, stillOffered);
        useDevServer();
        m_rig->program->signIn(QStringLiteral("ria@example.org"), true);
        // Turning the setting on needs a signed-in session, hence the sign-in before it. The
        // sign-out that follows leaves the setting on, so the page can offer it.
        test::await(session().enableBiometric(accountPassword()));
        test::await(session().signOut());
        // Overwrites the stored login with the row's password. This is how the test gets a
        // password that the server no longer accepts without changing it on the server.
        m_rig->program->secrets.set(
            biometricKey, QStringLiteral(R"({"email":"ria@example.org","password":"%1"})").arg(storedPassword));
        show();
        // The offer may appear only some time after the page loads, so it is polled; pressing on
        // at once could run biometric() before it is ready.
        QTRY_VERIFY(login()->biometricOffered());

        m_rig->biometrics.setConfirms(confirms);
        if (offline) {
            // New connections find nothing, and the open ones are dropped.
            m_rig->relay.setUpstreamPort(1);
            // A connection kept open from the set-up would still lead to the server through the
            // old port, and the attempt would succeed in spite of the new one.
            m_rig->program->network.clearConnectionCache();
        }
        test::await(login()->biometric());
        QCOMPARE(login()->error(), error);
        QCOMPARE(login()->biometricOffered(), stillOffered);
        // An empty message stands for success, so that column also decides the expected status:
        // signed in for the confirmed row, signed out for the others.
        QCOMPARE(
            toString(session().status()), toString(error.isEmpty() ? AuthStatus::signedIn : AuthStatus::signedOut));
        QVERIFY(!login()->isBusy());
    }

    void theBiometricButtonNeedsTheDeviceAndTheSetting_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("offered");
        QTest::newRow("set up, device can") << true << true << true;
        // Neither condition is enough alone: this row has the setting without the device, the next
        // one the device without the setting.
        QTest::newRow("set up, device cannot") << true << false << false;
        QTest::newRow("not set up") << false << true << false;
    }

    void theBiometricButtonNeedsTheDeviceAndTheSetting()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, available);
        QFETCH(bool, offered);
        if (enabled) {
            m_rig->program->secrets.set(biometricKey, QStringLiteral(R"({"email":"a@b.co","password":"x"})"));
            // The session has to read the seeded entry before it can know that the setting is on;
            // writing to the store alone does not tell it.
            test::await(session().restore());
        }
        m_rig->biometrics.setAvailable(available);
        show();
        if (offered) {
            QTRY_VERIFY(login()->biometricOffered());
        } else {
            // The button is absent at first in any case, so a check made at once would prove
            // nothing. The wait lets a late answer about the device or the setting come in.
            QTest::qWait(100);
            QVERIFY(!login()->biometricOffered());
        }
    }

    void backWhileTheKeyringsDialogIsOpen_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("back control") << false;
        QTest::newRow("Escape") << true;
    }

    // The code is accepted, and the session's first write waits for the
    // keyring's dialog. Back (the control or Escape) leaves the verification
    // page at once; the sign-in lasts for this run only, and a later sign-in
    // of the run is not asked of the keyring again.
    void backWhileTheKeyringsDialogIsOpen()
    {
        QFETCH(bool, byEscape);
        useDevServer();
        registerPending(keyringEmail);
        show();
        // Switched on after the registration and before the sign-in, so the first write of the new
        // session is the one that meets the dialog.
        secrets().setAsking(true);
        login()->signIn(keyringEmail, accountPassword());
        QTRY_VERIFY(top<VerifyEmailController>());
        QPointer<VerifyEmailController> verify = top<VerifyEmailController>();
        // Started without waiting, because the task cannot end while the dialog is open and nobody
        // in the test answers it.
        verify->verify();
        // One waiting call shows that the server has accepted the code and that the page now waits
        // for the keyring alone. Leaving earlier would test the case of the next slot instead.
        QTRY_COMPARE(secrets().waitingCalls(), 1);
        QVERIFY(verify->isBusy());

        // Has to come before the page is left, since leaving is what gives up the write and brings
        // the warning.
        expectKeptForThisRunOnly();
        QQuickItem *page = Navigator::routeOf(verify)->item();
        if (byEscape) {
            // Keys go to the item that has the focus, so without this Escape might never reach the
            // page.
            page->forceActiveFocus();
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        } else {
            QVERIFY(QMetaObject::invokeMethod(page, "goBack"));
        }
        QCOMPARE(navigator()->depth(), 0);
        QTRY_COMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        // The write that waited has been given up and not merely hidden, so the session is open
        // while nothing of it is in the store.
        QCOMPARE(secrets().waitingCalls(), 0);
        QVERIFY(!secrets().contains(AuthStore::refreshTokenKey));
        QVERIFY(session().takeKeepFailure());
        QTRY_VERIFY(!login()->isBusy());
        QCOMPARE(login()->error(), QString());

        test::await(session().signOut());
        expectKeptForThisRunOnly();
        // The store is still set to ask, so a second sign-in that tried to write would open
        // another dialog and wait on it. It finishes by itself because the run has stopped asking.
        test::await(login()->submit(keyringEmail, accountPassword()));
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        QVERIFY(session().takeKeepFailure());
        // Counts the dialogs of the whole test: one from the verification and none from the
        // sign-in after it.
        QCOMPARE(secrets().dialogs(), 1);
    }

    // A page that goes while its call waits for the server, not for the
    // keyring, leaves the keyring alone: the next sign-in is kept.
    void backWhileTheServerAnswersKeepsStoring()
    {
        useDevServer();
        registerPending(keyringEmail);
        show();
        login()->signIn(keyringEmail, accountPassword());
        QTRY_VERIFY(top<VerifyEmailController>());
        QPointer<VerifyEmailController> verify = top<VerifyEmailController>();
        // Holds the answer so that the page is left while the server is still being waited for and
        // no write has reached the store.
        m_rig->relay.holdAnswersTo("/auth/verify-email");
        verify->verify();
        QVERIFY(verify->isBusy());
        QVERIFY(QMetaObject::invokeMethod(Navigator::routeOf(verify)->item(), "goBack"));
        m_rig->relay.release();
        // The code was accepted, so the session opens even though the page that asked has gone,
        // and this time its refresh token is stored.
        QTRY_COMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        QVERIFY(secrets().contains(AuthStore::refreshTokenKey));
        QVERIFY(!session().takeKeepFailure());
    }
};

// Unlike the layout test this one needs a GUI application, because the pages run in a real window
// with focus and key events.
QTEST_MAIN(TestAuthPages)
#include "test_auth_pages.moc"
