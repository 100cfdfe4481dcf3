#pragma once

#include "app_export.h"
#include "ui/theme/finance_colors.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The home page's colour rules and tile table for QML, as `Home`.
class TALLYN_APP_EXPORT HomeUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Home)
    QML_SINGLETON

public:
    // A glance tile's accent (DashboardModel::Accent).
    Q_INVOKABLE static QColor accentColor(int accent, const tallyn::FinanceColors &colors, const QColor &primary);
    // The colour of a safe-to-spend status (DashboardModel::Status).
    Q_INVOKABLE static QColor statusColor(int status, const tallyn::FinanceColors &colors);
    // Every glance tile in index order: maps of name, label and icon.
    Q_INVOKABLE static QVariantList glanceTiles();
};

} // namespace tallyn
