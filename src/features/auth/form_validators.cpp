/*
 * Flattens the account validators' optional error into a plain string, so a form only tests it for
 * emptiness.
 */
#include "features/auth/form_validators.h"

#include "features/auth/account_validators.h"

namespace tallyn {

QString FormValidators::email(const QString &value)
{
    return validateEmail(value).value_or(QString());
}

QString FormValidators::newPassword(const QString &value)
{
    return validateNewPassword(value).value_or(QString());
}

} // namespace tallyn
