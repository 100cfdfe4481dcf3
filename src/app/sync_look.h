#pragma once

#include "app_export.h"
#include "services/sync/sync_state.h"
#include "ui/theme/finance_colors.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The colour that stands for a state of the sync service, on the shell's
// badge and the settings page's sync card: income when synced, the theme's
// primary while syncing, warning offline, expense after an error.
TALLYN_APP_EXPORT QColor syncStateColor(SyncState state, const FinanceColors &finance, const QColor &primary);

// The same for QML, as `SyncLook`; the state as the controllers give it.
class TALLYN_APP_EXPORT SyncLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static QColor color(int state, const tallyn::FinanceColors &finance, const QColor &primary);
};

} // namespace tallyn
