#pragma once

#include "app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The account forms' checks for QML, as `Validators`: the error text, or an
// empty text for a valid value.
class TALLYN_APP_EXPORT FormValidators : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Validators)
    QML_SINGLETON

public:
    Q_INVOKABLE static QString email(const QString &value);
    Q_INVOKABLE static QString newPassword(const QString &value);
};

} // namespace tallyn
