#pragma once

#include <QString>

#include <stdexcept>

namespace tallyn {

// A caller passed a value that the operation does not accept. It names the
// argument and carries the refused value, so a caller can tell one refusal
// from another without reading the text.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(QString name, QString message, QString value);

    const QString &name() const { return m_name; }
    const QString &message() const { return m_message; }
    const QString &value() const { return m_value; }

private:
    QString m_name;
    QString m_message;
    QString m_value;
};

} // namespace tallyn
