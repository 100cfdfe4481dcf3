#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

namespace tallyn {

// Every failure of the account server or of an account action that the user
// is told about. Screens show `message()` unchanged. Status 0 means that no
// answer came, or that the failure arose on the device.
class ApiException : public std::exception {
public:
    ApiException(int status, QString code, QString message, std::optional<QString> devCode = std::nullopt);

    // What the user is told when nothing more precise can be said.
    static const QString genericMessage;

    int status() const { return m_status; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    // The e-mail code that a development server echoes in its error answers.
    const std::optional<QString> &devCode() const { return m_devCode; }

    // No answer came: the connection failed or the time limit ran out.
    bool isOffline() const;
    // The address is not verified yet; the sign-in page then asks for the code.
    bool needsEmailCode() const;

    // "ApiException(<status>, <code>): <message>"
    QString toString() const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_status;
    QString m_code;
    QString m_message;
    std::optional<QString> m_devCode;
    QByteArray m_what;
};

} // namespace tallyn
