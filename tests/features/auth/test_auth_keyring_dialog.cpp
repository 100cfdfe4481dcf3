#include "features/auth/login_controller.h"
#include "features/auth/verify_email_controller.h"
#include "main.h"
#include "support/await_task.h"
#include "support/context_rig.h"
#include "support/manual_animation_driver.h"
#include "ui/navigation/navigator.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace tallyn;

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

const QString email = QStringLiteral("ria@example.org");

} // namespace

// The account pages over a keyring that answers writes with a dialog of its
// own (to create or unlock the keyring), which stays open until the user
// answers it: leaving the page while the dialog is open ends what waited
// for it as not kept for the run, and nothing more of the run asks again.
class TestAuthKeyringDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ManualAnimationDriver> m_clock;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<test::ContextRig> m_rig;
    QPointer<QQuickItem> m_root;

    AuthStore &session() { return m_rig->program->auth; }
    test::MemorySecretStore &secrets() { return m_rig->program->secrets; }
    Navigator *navigator() const
    {
        return m_root->findChild<QQuickItem *>(QStringLiteral("navigatorView"))
            ->property("navigator")
            .value<Navigator *>();
    }
    LoginController *login() const { return m_root->findChild<LoginController *>(); }
    VerifyEmailController *verification() const
    {
        for (VerifyEmailController *controller : m_root->findChildren<VerifyEmailController *>()) {
            const NavigationHandle *route = Navigator::routeOf(controller);
            if (route && !route->isClosed())
                return controller;
        }
        return nullptr;
    }

    void show()
    {
        QQmlComponent component(m_engine.get());
        component.setData(interfaceSource, QUrl(QStringLiteral("file:///pages.qml")));
        m_root = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("appContext"), QVariant::fromValue<QObject *>(&m_rig->context())}}));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_root->setParentItem(m_window->contentItem());
    }
    void expectKeptForThisRunOnly()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kept for this run only")));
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
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void init()
    {
        m_rig = std::make_unique<test::ContextRig>();
        QVERIFY(m_rig->startServer());
    }

    void cleanup()
    {
        delete m_root;
        QTest::qWait(20);
        m_rig.reset();
    }

    void cleanupTestCase()
    {
        m_window.reset();
        m_engine.reset();
        m_clock.reset();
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
        const std::optional<PendingVerification> pending
            = test::await(session().registerAccount(email, QStringLiteral("Ria"), test::Program::password));
        QVERIFY(pending);
        show();
        secrets().setAsking(true);
        login()->signIn(email, test::Program::password);
        QTRY_VERIFY(verification());
        QPointer<VerifyEmailController> verify = verification();
        verify->verify();
        QTRY_COMPARE(secrets().waitingWrites(), 1);
        QVERIFY(verify->isBusy());

        expectKeptForThisRunOnly();
        QQuickItem *page = Navigator::routeOf(verify)->item();
        if (byEscape) {
            page->forceActiveFocus();
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        } else {
            QVERIFY(QMetaObject::invokeMethod(page, "goBack"));
        }
        QCOMPARE(navigator()->depth(), 0);
        QTRY_COMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        QCOMPARE(secrets().waitingWrites(), 0);
        QVERIFY(!secrets().contains(AuthStore::refreshTokenKey));
        QVERIFY(session().takeKeepFailure());
        QTRY_VERIFY(!login()->isBusy());
        QCOMPARE(login()->error(), QString());

        test::await(session().signOut());
        expectKeptForThisRunOnly();
        test::await(login()->submit(email, test::Program::password));
        QCOMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        QVERIFY(session().takeKeepFailure());
        QCOMPARE(secrets().dialogs(), 1);
    }

    // A page that goes while its call waits for the server, not for the
    // keyring, leaves the keyring alone: the next sign-in is kept.
    void backWhileTheServerAnswersKeepsStoring()
    {
        const std::optional<PendingVerification> pending
            = test::await(session().registerAccount(email, QStringLiteral("Ria"), test::Program::password));
        QVERIFY(pending);
        show();
        login()->signIn(email, test::Program::password);
        QTRY_VERIFY(verification());
        QPointer<VerifyEmailController> verify = verification();
        m_rig->relay.holdAnswersTo("/auth/verify-email");
        verify->verify();
        QVERIFY(verify->isBusy());
        QVERIFY(QMetaObject::invokeMethod(Navigator::routeOf(verify)->item(), "goBack"));
        m_rig->relay.release();
        QTRY_COMPARE(toString(session().status()), toString(AuthStatus::signedIn));
        QVERIFY(secrets().contains(AuthStore::refreshTokenKey));
        QVERIFY(!session().takeKeepFailure());
    }
};

QTEST_MAIN(TestAuthKeyringDialog)
#include "test_auth_keyring_dialog.moc"
