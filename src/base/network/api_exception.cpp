/*
 * Carries a failure's status, code and message, and renders them to UTF-8 once at construction, so
 * what() only hands out a stored pointer.
 */
#include "base/network/api_exception.h"

#include <utility>

namespace tallyn {

const QString ApiException::genericMessage = QStringLiteral("Something went wrong. Please try again.");

// toString() reads the status, code and message, so m_what must stay declared after them: members
// are initialised in declaration order.
ApiException::ApiException(int status, QString code, QString message, std::optional<QString> devCode)
    : m_status(status),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_devCode(std::move(devCode)),
      m_what(toString().toUtf8())
{
}

bool ApiException::isOffline() const
{
    // Status 0 alone does not decide: "session_changed" carries it too, though no connection
    // failed.
    return m_status == 0 && (m_code == u"offline" || m_code == u"timeout");
}

bool ApiException::needsEmailCode() const
{
    return m_code == u"email_not_verified";
}

QString ApiException::toString() const
{
    return QStringLiteral("ApiException(") + QString::number(m_status) + QStringLiteral(", ") + m_code
        + QStringLiteral("): ") + m_message;
}

} // namespace tallyn
