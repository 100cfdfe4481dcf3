#pragma once

#include "app_export.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

class AppServices;

// The setting-up screen's view of the sync service, shown while a signed-in
// account has no wallet yet: whether the last sync failed (offline or any
// other error) and its message, and the screen's two actions.
class TALLYN_APP_EXPORT SettingUpModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tallyn::AppServices *services READ services WRITE setServices NOTIFY servicesChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString lastError READ lastError NOTIFY changed)

public:
    explicit SettingUpModel(QObject *parent = nullptr);

    AppServices *services() const { return m_services; }
    void setServices(AppServices *services);

    bool failed() const;
    // Empty when there is none.
    QString lastError() const;

    // "Try again": one more sync, not awaited.
    Q_INVOKABLE void retry();
    // "Sign out": signs out even with unpushed changes, not awaited; the
    // gate then shows the sign-in page.
    Q_INVOKABLE void signOut();

signals:
    void servicesChanged();
    void changed();

private:
    QPointer<AppServices> m_services;
};

} // namespace tallyn
