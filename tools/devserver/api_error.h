#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace tallyn::devserver {

// A refusal that the server answers with its status and the error object
// {"error": {"code", "message", "devCode"}}. The message is shown to the user
// unchanged, so it is a whole sentence.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, QString code, QString message, std::optional<QString> devCode = std::nullopt)
        : std::runtime_error(code.toStdString()),
          m_status(status),
          m_code(std::move(code)),
          m_message(std::move(message)),
          m_devCode(std::move(devCode))
    {
    }

    int status() const { return m_status; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const std::optional<QString> &devCode() const { return m_devCode; }

    static ApiError badRequest()
    {
        return ApiError(400, QStringLiteral("invalid_request"), QStringLiteral("The request could not be read."));
    }
    // The access token is missing, unknown or expired (or its account is gone).
    static ApiError unauthorized()
    {
        return ApiError(
            401, QStringLiteral("unauthorized"), QStringLiteral("Your session has expired. Please sign in again."));
    }
    static ApiError tooLarge()
    {
        return ApiError(413, QStringLiteral("body_too_large"), QStringLiteral("The request is too large."));
    }

private:
    int m_status;
    QString m_code;
    QString m_message;
    std::optional<QString> m_devCode;
};

} // namespace tallyn::devserver
