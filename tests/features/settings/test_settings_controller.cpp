/*
 * Exercises the settings page's controller and the account dialogs' controllers, from pure text
 * and layout rules up to calls that reach a local account server. The table-driven tests at the
 * top call static or free functions and need no rig. The others first call signIn(), which builds
 * the rig, starts its server and signs in, then create a controller under the rig's run context
 * and wait for its task or for a state to appear. They check both the controller's own texts and
 * the session and ledger behind it. cleanup() drops the rig after each test, so nothing carries
 * over.
 */
#include "base/detached_task.h"
#include "features/auth/account_validators.h"
#include "features/settings/account_dialogs.h"
#include "features/settings/settings_controller.h"
#include "support/await_task.h"
#include "support/context_rig.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace tallyn;

// Lets SyncState travel in a QVariant, as the data columns of syncCardTexts need.
Q_DECLARE_METATYPE(tallyn::SyncState)

namespace {

// The address signIn() uses, and the one the settings page is expected to show.
const QString ria = QStringLiteral("ria@example.org");

// An expense of 250.00 in the given wallet. Its id is fixed, so it suits tests that add a single
// transaction to a store.
Transaction expense(const QString &walletId)
{
    return Transaction(QStringLiteral("00000000-0000-4000-8000-000000000001"), walletId, TransactionType::expense,
        25000, QStringLiteral("INR"), QStringLiteral("food"), QStringLiteral("Cafe"),
        *Instant::parseIso(u"2025-03-06T12:30:00Z"));
}

// Tells a null string from an empty one: a data row's QString() becomes no value, while "" stays a
// value that is empty. Testing isEmpty() here would merge the two and lose the row "error with an
// empty text".
std::optional<QString> orNone(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional(text);
}

} // namespace

// The settings page's rules and the account dialogs' calls against the
// local account server, through the run context as the views reach it.
class TestSettingsController : public QObject {
    Q_OBJECT

private:
    // Null until signIn() builds it, so dialogController() and session() may be used only after
    // that call.
    std::unique_ptr<test::ContextRig> m_rig;

    // Signed in to the local account server, synced.
    void signIn()
    {
        // Every call starts with a new rig, so the ledger and the session come from this sign-in
        // alone. The server has to be up before the program signs in to it.
        m_rig = std::make_unique<test::ContextRig>();
        QVERIFY(m_rig->startServer());
        m_rig->program->signIn(ria, true);
        QVERIFY(m_rig->program->auth.status() == AuthStatus::signedIn);
    }

    // Makes a controller of the given type without any view, and hands it to the caller, who keeps
    // it for the length of the test.
    template <typename Controller> std::unique_ptr<Controller> dialogController()
    {
        // Without a dialog the controller finds the run context through its
        // parent.
        auto controller = std::make_unique<Controller>();
        // The controller now has two owners, its parent and the returned pointer. That works
        // because the test's local pointer goes first and takes the controller out of its parent's
        // children; were the rig destroyed first, the controller would be deleted twice.
        controller->setParent(&m_rig->context());
        return controller;
    }

    // The session the controllers act on, read directly to check their effect and not just what
    // they report.
    AuthStore &session() { return m_rig->program->auth; }

private slots:
    // QTest calls this after each test function and each data row, when the test's local
    // controllers are already gone. For tests that never built a rig it does nothing.
    void cleanup() { m_rig.reset(); }

    void columnsFollowTheWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("twoColumns");
        QTest::addColumn<double>("maxContentWidth");

        // The two rows around the limit pin it down: 1099 still gives one column, 1100 already
        // gives two. The content width depends only on the number of columns, so 1600 keeps the
        // 1240 of 1100.
        QTest::newRow("1099: one column") << 1099.0 << false << 640.0;
        QTest::newRow("1100: two columns") << 1100.0 << true << 1240.0;
        QTest::newRow("960") << 960.0 << false << 640.0;
        QTest::newRow("1600") << 1600.0 << true << 1240.0;
    }

    void columnsFollowTheWidth()
    {
        QFETCH(double, width);
        QFETCH(bool, twoColumns);
        QFETCH(double, maxContentWidth);
        QCOMPARE(SettingsController::layoutFor(width), (SettingsLayout {twoColumns, maxContentWidth}));
    }

    void syncCardTexts_data()
    {
        // A null lastError means no error text and an invalid lastSyncedAt means never synced,
        // since a data column cannot be left out of a row.
        QTest::addColumn<SyncState>("state");
        QTest::addColumn<QString>("lastError");
        QTest::addColumn<QDateTime>("lastSyncedAt");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");

        // The seconds show that the text stops at the minute: 15:07:42 reads 3:07 PM. The morning
        // time shows an hour without a leading zero.
        const QDateTime afternoon(QDate(2025, 3, 7), QTime(15, 7, 42));
        const QDateTime morning(QDate(2025, 3, 7), QTime(9, 0));
        QTest::newRow("idle, never synced") << SyncState::idle << QString() << QDateTime() << "cloud_done_rounded"
                                            << "Synced to your account"
                                            << "Waiting for the first sync.";
        QTest::newRow("idle") << SyncState::idle << QString() << afternoon << "cloud_done_rounded"
                              << "Synced to your account"
                              << "Last synced 3:07 PM";
        QTest::newRow("syncing, never synced") << SyncState::syncing << QString() << QDateTime() << "sync_rounded"
                                               << QString::fromUtf8("Syncing…") << "Waiting for the first sync.";
        QTest::newRow("syncing") << SyncState::syncing << QString() << morning << "sync_rounded"
                                 << QString::fromUtf8("Syncing…") << "Last synced 9:00 AM";
        // The last sync time is known here, yet the offline text takes its place. The error row
        // below does the same with the server's message.
        QTest::newRow("offline") << SyncState::offline << QString() << afternoon << "cloud_off_rounded"
                                 << "Offline"
                                 << QString::fromUtf8(
                                        "Changes are saved on this device and will sync when you’re back online.");
        QTest::newRow("error") << SyncState::error << "Server said no." << afternoon << "sync_problem_rounded"
                               << "Sync problem"
                               << "Server said no.";
        // Without a message the card falls back to a general sentence, so its detail line is not
        // blank.
        QTest::newRow("error without a text") << SyncState::error << QString() << QDateTime() << "sync_problem_rounded"
                                              << "Sync problem"
                                              << "Something went wrong.";
        // An empty message is a value and not a missing one, so it needs the fallback separately
        // from the row above.
        QTest::newRow("error with an empty text") << SyncState::error << "" << QDateTime() << "sync_problem_rounded"
                                                  << "Sync problem"
                                                  << "Something went wrong.";
    }

    void syncCardTexts()
    {
        QFETCH(SyncState, state);
        QFETCH(QString, lastError);
        QFETCH(QDateTime, lastSyncedAt);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        QFETCH(QString, detail);

        const std::optional<QDateTime> synced = lastSyncedAt.isValid() ? std::optional(lastSyncedAt) : std::nullopt;
        QCOMPARE(
            SettingsController::syncCardTexts(state, orNone(lastError), synced), (SyncCardTexts {icon, title, detail}));
    }

    // The fields are checked as typed: white space counts, and lengths are
    // UTF-16 units.
    void dialogValidation_data()
    {
        // The field selects the validator in dialogValidation(); a null error means that the text
        // is accepted.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");

        QTest::newRow("name empty") << "name"
                                    << ""
                                    << "Enter your name";
        QTest::newRow("name of spaces") << "name"
                                        << "   "
                                        << "Enter your name";
        // U+00A0 and U+202F are white space outside ASCII; a name made only of them counts as
        // empty, as one of plain spaces does.
        QTest::newRow("name of no-break spaces") << "name" << QString::fromUtf8("\u00A0\u202F") << "Enter your name";
        // Spaces around a name are no error as long as something else is in it.
        QTest::newRow("name with spaces around") << "name"
                                                 << "  Ria  " << QString();
        QTest::newRow("current password empty") << "current"
                                                << ""
                                                << "Enter your current password";
        // Only an empty password is refused here. A space may be the real password, so it is
        // neither trimmed nor judged by the length rule for new ones.
        QTest::newRow("current password a space") << "current"
                                                  << " " << QString();
        QTest::newRow("new password of 7") << "new"
                                           << "abcdefg"
                                           << "Use at least 8 characters";
        QTest::newRow("new password of 8") << "new"
                                           << "abcdefgh" << QString();
        QTest::newRow("new password, spaces count") << "new"
                                                    << "  abcd  " << QString();
        // Each of these emoji takes a surrogate pair, two UTF-16 units: four make 8 and pass,
        // while three and a letter make 7 and fail.
        QTest::newRow("new password, 4 emoji are 8 units") << "new" << QString::fromUtf8("😀😀😀😀") << QString();
        QTest::newRow("new password, 3 emoji and a letter are 7 units")
            << "new" << QString::fromUtf8("😀😀😀a") << "Use at least 8 characters";
        QTest::newRow("confirming password empty") << "confirm"
                                                   << ""
                                                   << "Enter your password";
        QTest::newRow("confirming password a space") << "confirm"
                                                     << " " << QString();
    }

    void dialogValidation()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);

        // The names are compared in turn, and any field other than the first three goes to the
        // confirming password's validator.
        std::optional<QString> result;
        if (field == u"name")
            result = validateDisplayName(text);
        else if (field == u"current")
            result = validateCurrentPassword(text);
        else if (field == u"new")
            result = validateNewPassword(text);
        else
            result = validateConfirmingPassword(text);
        QCOMPARE(result, orNone(error));
    }

    void settingsFollowTheServicesOfTheRunContext()
    {
        // Signing in also syncs, which is why a sync time is already there to show.
        signIn();
        auto controller = dialogController<SettingsController>();
        // Connected before start(), so that it sees what the start itself emits as well.
        QSignalSpy changed(controller.get(), &SettingsController::changed);
        controller->start();
        QCOMPARE(controller->displayName(), QStringLiteral("Ria"));
        QCOMPARE(controller->email(), ria);
        QCOMPARE(controller->syncTitle(), QStringLiteral("Synced to your account"));
        // The rig's clock stands at noon.
        QCOMPARE(controller->syncDetail(), QStringLiteral("Last synced 12:00 PM"));
        QVERIFY(controller->syncNowEnabled());
        QCOMPARE(controller->themeMode(), QStringLiteral("system"));

        // Forgets the signals emitted so far, so that the check further down can only be met by
        // the change of theme.
        changed.clear();
        controller->setThemeMode(QStringLiteral("dark"));
        QVERIFY(m_rig->program->store->themeMode() == ThemeMode::dark);
        QCOMPARE(controller->themeMode(), QStringLiteral("dark"));
        QVERIFY(!changed.isEmpty());
        // A name that is no theme mode leaves the stored mode as it was, here dark.
        controller->setThemeMode(QStringLiteral("sepia"));
        QVERIFY(m_rig->program->store->themeMode() == ThemeMode::dark);

        // The device's answer on biometrics arrives after the start.
        QTRY_VERIFY(controller->biometricsAvailable());
    }

    void withoutBiometricsTheSwitchesNeverShow()
    {
        signIn();
        // Set before start(), because the controller asks the device from there on.
        m_rig->biometrics.setAvailable(false);
        auto controller = dialogController<SettingsController>();
        controller->start();
        QVERIFY(!controller->biometricsAvailable());
        // The answer arrives late, so the first check would hold even if it were about to be yes.
        // The pause gives it time to arrive before the second check.
        QTest::qWait(50);
        QVERIFY(!controller->biometricsAvailable());
    }

    void aWrongCurrentPasswordKeepsTheSession()
    {
        signIn();
        auto dialog = dialogController<PasswordDialogController>();
        // The task yields false on failure. A refused password must be kept apart from an ended
        // session, so the user stays signed in and can try again in the same dialog.
        QVERIFY(!test::await(dialog->changePassword(QStringLiteral("wrong password"), QStringLiteral("new secret 1"))));
        QVERIFY(session().status() == AuthStatus::signedIn);
        QVERIFY(!dialog->error().isEmpty());
        QVERIFY(!dialog->busy());
    }

    void aShortNewPasswordCallsNothing()
    {
        signIn();
        auto dialog = dialogController<PasswordDialogController>();
        // Both fields are checked before giving up, so the empty current password and the 7
        // characters of the new one are reported together. The banner stays empty, as it is for
        // failures of the call itself.
        QVERIFY(!test::await(dialog->changePassword(QString(), QStringLiteral("short12"))));
        QCOMPARE(dialog->currentPasswordError(), QStringLiteral("Enter your current password"));
        QCOMPARE(dialog->newPasswordError(), QStringLiteral("Use at least 8 characters"));
        QVERIFY(dialog->error().isEmpty());
        QVERIFY(!dialog->busy());
        QVERIFY(session().status() == AuthStatus::signedIn);
    }

    void changingThePasswordSignsOut()
    {
        signIn();
        auto dialog = dialogController<PasswordDialogController>();
        // Connected before the call, since the signal is emitted while the call is awaited.
        QSignalSpy succeeded(dialog.get(), &AccountDialogController::succeeded);
        QVERIFY(test::await(dialog->changePassword(test::Program::password, QStringLiteral("a new secret"))));
        QCOMPARE(succeeded.size(), 1);
        QVERIFY(session().status() == AuthStatus::signedOut);
        // The sign-out that follows a changed password leaves biometric sign-in off as well.
        QVERIFY(!session().biometricLoginEnabled());
        QVERIFY(dialog->error().isEmpty());
    }

    void aWrongPasswordKeepsTheAccountAndTheLedger()
    {
        signIn();
        FinanceStore &store = *m_rig->program->store;
        // Gives the ledger something to lose, so that the count of 1 below shows that the failed
        // deletion left it alone.
        store.addTransaction(expense(store.wallets().first().id()));
        auto dialog = dialogController<DeleteAccountDialogController>();
        QVERIFY(!test::await(dialog->deleteAccount(QStringLiteral("not my password"))));
        QVERIFY(session().status() == AuthStatus::signedIn);
        QCOMPARE(store.transactions().size(), 1);
        QVERIFY(!dialog->error().isEmpty());

        // An empty password is reported at its own field, unlike the wrong one above, which shows
        // in the banner.
        QVERIFY(!test::await(dialog->deleteAccount(QString())));
        QCOMPARE(dialog->passwordError(), QStringLiteral("Enter your password"));
    }

    void deletingTheAccountWipesTheLedger()
    {
        signIn();
        FinanceStore &store = *m_rig->program->store;
        // With a wallet and a transaction in place, the empty lists at the end are due to the
        // deletion. The store itself lives on in the rig, so the reference stays valid.
        store.addTransaction(expense(store.wallets().first().id()));
        auto dialog = dialogController<DeleteAccountDialogController>();
        QVERIFY(test::await(dialog->deleteAccount(test::Program::password)));
        QVERIFY(session().status() == AuthStatus::signedOut);
        QVERIFY(store.wallets().isEmpty());
        QVERIFY(store.allTransactions().isEmpty());
    }

    // The call runs to its end when its dialog goes: the ledger is wiped
    // once the server has deleted the account.
    void aDeletionOutlivesItsDialog()
    {
        signIn();
        FinanceStore &store = *m_rig->program->store;
        // Must come before the submission, or the answer could be back before the dialog is gone.
        m_rig->relay.holdAnswersTo("/me");
        auto dialog = dialogController<DeleteAccountDialogController>();
        // submit() returns at once and leaves the call running, where deleteAccount() gives a task
        // to wait for; busy() is therefore already true on the next line.
        dialog->submit(test::Program::password);
        QVERIFY(dialog->busy());
        // A second submission while busy does nothing.
        dialog->submit(test::Program::password);
        // Waits until the request has reached the relay, so that the dialog is destroyed in the
        // middle of the call and not before it was sent.
        QTRY_COMPARE(m_rig->relay.heldAnswers(), 1);
        // From here nothing of the dialog may be touched; the rest is observed through the session
        // and the store, which belong to the rig.
        dialog.reset();
        m_rig->relay.release();
        QTRY_VERIFY(session().status() == AuthStatus::signedOut);
        QTRY_VERIFY(store.wallets().isEmpty());
    }

    void biometricsNeedAPasswordBeforeAnyPrompt()
    {
        signIn();
        auto dialog = dialogController<BiometricDialogController>();
        // The password is checked first, so the owner is not asked to confirm something that could
        // not go ahead.
        QVERIFY(!test::await(dialog->enableBiometric(QString())));
        QCOMPARE(dialog->error(), QStringLiteral("Enter your password"));
        QVERIFY(m_rig->biometrics.prompts().isEmpty());
    }

    // While the owner has not answered the prompt the dialog is busy; a
    // refusal shows in its banner.
    void aRefusedConfirmationKeepsBiometricsOff()
    {
        signIn();
        // Keeps the prompt open until release(), which makes the busy state in between observable.
        m_rig->biometrics.setHolds(true);
        auto dialog = dialogController<BiometricDialogController>();
        dialog->submit(test::Program::password);
        QTRY_VERIFY(m_rig->biometrics.isWaiting());
        QVERIFY(dialog->busy());
        QVERIFY(dialog->error().isEmpty());
        // Has to be set before release(), which delivers the answer chosen by then.
        m_rig->biometrics.setConfirms(false);
        m_rig->biometrics.release();
        QTRY_VERIFY(!dialog->busy());
        QCOMPARE(dialog->error(), QStringLiteral("Biometric confirmation did not work. Biometric sign-in stays off."));
        QVERIFY(!session().biometricLoginEnabled());
    }

    void aConfirmedPasswordTurnsBiometricsOn()
    {
        signIn();
        auto dialog = dialogController<BiometricDialogController>();
        QVERIFY(test::await(dialog->enableBiometric(test::Program::password)));
        QVERIFY(session().biometricLoginEnabled());
        // Comparing the whole list checks the wording and also that the owner was asked exactly
        // once.
        QCOMPARE(m_rig->biometrics.prompts(), QStringList {QStringLiteral("Turn on biometric sign-in for Tallyn")});
    }

    // A failure that is not the server's (the keyring does not answer)
    // still leaves a message and a usable dialog.
    void otherFailuresShowTheGeneralText()
    {
        signIn();
        // Switched on only after the sign-in, so that turning on biometrics is the step that meets
        // the failing keyring.
        m_rig->program->secrets.setFailing(true);
        auto dialog = dialogController<BiometricDialogController>();
        QVERIFY(!test::await(dialog->enableBiometric(test::Program::password)));
        QCOMPARE(dialog->error(), QStringLiteral("Something went wrong. Please try again."));
        QVERIFY(!dialog->busy());
    }

    void aRefusedLockSwitchKeepsTheSessionsValue()
    {
        signIn();
        // The owner refuses the first prompt: the switch must then show the session's value, still
        // off, and not the position just asked for.
        m_rig->biometrics.setConfirms(false);
        auto controller = dialogController<SettingsController>();
        controller->start();
        test::await(controller->appLockFlow(true));
        QVERIFY(!controller->appLockEnabled());
        // The same controller tries again with a confirming owner, which shows that a refusal does
        // not block later attempts.
        m_rig->biometrics.setConfirms(true);
        test::await(controller->appLockFlow(true));
        QVERIFY(controller->appLockEnabled());
        QVERIFY(session().appLockEnabled());
    }

    // Signed out with nothing unpushed, the sign-out ends at once.
    void signingOutWithNothingPending()
    {
        signIn();
        auto controller = dialogController<SettingsController>();
        controller->start();
        // The sign-in has synced and nothing was changed since, so the flow can be awaited to its
        // end without anyone answering a question.
        test::await(controller->signOutFlow());
        QVERIFY(session().status() == AuthStatus::signedOut);
        QVERIFY(m_rig->program->store->wallets().isEmpty());
        // The flag must fall again once the flow is over, or the page would go on showing a
        // sign-out in progress.
        QVERIFY(!controller->signingOut());
    }
};

// Runs with a full application object, unlike the guiless main that is enough for tests of plain
// values.
QTEST_MAIN(TestSettingsController)

#include "test_settings_controller.moc"
