#pragma once

#include "app_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The fixed texts of the about page, as `About` in QML.
class TALLYN_APP_EXPORT AboutTexts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(About)
    QML_SINGLETON
    // "Version 0.1.0", from the application's version.
    Q_PROPERTY(QString version READ version CONSTANT)
    // The key features, one line each.
    Q_PROPERTY(QStringList features READ features CONSTANT)
    // The four first steps, in order.
    Q_PROPERTY(QStringList steps READ steps CONSTANT)
    // The maker's closing notice at the foot of the page.
    Q_PROPERTY(QString notice READ notice CONSTANT)

public:
    static QString version();
    static QStringList features();
    static QStringList steps();
    static QString notice();
};

} // namespace tallyn
