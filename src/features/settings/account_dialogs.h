#pragma once

#include "app_export.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tallyn {

class AppServices;
class AuthStore;

// The checks of the account dialogs: the text a field shows, or none. Texts
// are checked as typed: white space counts, and lengths are UTF-16 units.
// A name that is blank once trimmed: "Enter your name".
std::optional<QString> validateDisplayName(const QString &name);
// An empty current password: "Enter your current password".
std::optional<QString> validateCurrentPassword(const QString &password);
// An empty password to confirm with: "Enter your password".
std::optional<QString> validateConfirmingPassword(const QString &password);

// What the account dialogs share: the dialog they belong to, busy while the
// account call runs, and the error text of their banner. The services come
// from the run context of the dialog (or of the controller, without one).
class TALLYN_APP_EXPORT AccountDialogController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // The dialog: closed with true when the call succeeds while it is shown.
    Q_PROPERTY(QQuickItem *dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    static const QString failureText;

    explicit AccountDialogController(QObject *parent = nullptr);

    QQuickItem *dialog() const { return m_dialog; }
    void setDialog(QQuickItem *dialog);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

signals:
    void dialogChanged();
    void changed();
    // The call succeeded (the dialog closes with true).
    void succeeded();

protected:
    // Runs an account call: busy set and the error cleared first; then, while
    // the dialog is still shown, success closes it answering true, an
    // ApiException's message goes to the banner and any other failure gives
    // the general failure text; busy is cleared at the end. The call runs to
    // its end also when the dialog goes meanwhile. True on success.
    QCoro::Task<bool> attempt(QCoro::Task<> call);
    void setError(const QString &error);
    // The field errors of the subclasses changed.
    void fieldsChanged() { emit changed(); }
    QObject *screen();
    AuthStore *session();
    AppServices *services();

private:
    QPointer<QQuickItem> m_dialog;
    bool m_busy = false;
    QString m_error;
};

// "Your name": only checks the name and answers it trimmed.
class TALLYN_APP_EXPORT NameDialogController : public AccountDialogController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)

public:
    using AccountDialogController::AccountDialogController;

    QString nameError() const { return m_nameError; }

    // Closes the dialog answering the trimmed name, or shows why not; false
    // when the name is blank.
    Q_INVOKABLE bool submit(const QString &name);

private:
    QString m_nameError;
};

// "Change password": the current and the new password, as typed.
class TALLYN_APP_EXPORT PasswordDialogController : public AccountDialogController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentPasswordError READ currentPasswordError NOTIFY changed)
    Q_PROPERTY(QString newPasswordError READ newPasswordError NOTIFY changed)

public:
    using AccountDialogController::AccountDialogController;

    QString currentPasswordError() const { return m_currentError; }
    QString newPasswordError() const { return m_newError; }

    // Does nothing while busy.
    Q_INVOKABLE void submit(const QString &currentPassword, const QString &newPassword);
    // False when a field is invalid (nothing called) or the call failed.
    QCoro::Task<bool> changePassword(QString currentPassword, QString newPassword);

private:
    QString m_currentError;
    QString m_newError;
};

// "Turn on biometric sign-in": the password, kept only in the secure store.
class TALLYN_APP_EXPORT BiometricDialogController : public AccountDialogController {
    Q_OBJECT
    QML_ELEMENT

public:
    using AccountDialogController::AccountDialogController;

    Q_INVOKABLE void submit(const QString &password);
    // An empty password puts "Enter your password" in the banner and calls
    // nothing, not even the biometric prompt.
    QCoro::Task<bool> enableBiometric(QString password);
};

// "Delete your account?": the password confirms.
class TALLYN_APP_EXPORT DeleteAccountDialogController : public AccountDialogController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)

public:
    using AccountDialogController::AccountDialogController;

    QString passwordError() const { return m_passwordError; }

    Q_INVOKABLE void submit(const QString &password);
    QCoro::Task<bool> deleteAccount(QString password);

private:
    QString m_passwordError;
};

} // namespace tallyn
