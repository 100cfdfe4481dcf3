/*
 * Builds the exception text as "message (name): value".
 */
#include "base/argument_error.h"

#include <utility>

namespace tallyn {

// Bases initialise first, so the text is made before the strings move.
ArgumentError::ArgumentError(QString name, QString message, QString value)
    : std::invalid_argument(QStringLiteral("%1 (%2): %3").arg(message, name, value).toStdString()),
      m_name(std::move(name)),
      m_message(std::move(message)),
      m_value(std::move(value))
{
}

} // namespace tallyn
