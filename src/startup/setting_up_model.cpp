/*
 * Passes the sync service's state and error through to the interface, keeping no copy, and starts
 * the two actions detached. Without services it reports no failure and the actions do nothing.
 */
#include "startup/setting_up_model.h"

#include "base/detached_task.h"
#include "context/app_services.h"
#include "services/sync/sync_service.h"

namespace tallyn {

SettingUpModel::SettingUpModel(QObject *parent) : QObject(parent)
{
}

void SettingUpModel::setServices(AppServices *services)
{
    if (m_services == services)
        return;
    // The signals come from the sync service, not from the services object, so that is where the
    // old link is cut.
    if (m_services)
        disconnect(&m_services->sync(), nullptr, this, nullptr);
    m_services = services;
    if (m_services)
        connect(&m_services->sync(), &SyncService::changed, this, &SettingUpModel::changed);
    emit servicesChanged();
    // Both failed and lastError read through the services, so swapping them may change either.
    emit changed();
}

bool SettingUpModel::failed() const
{
    if (!m_services)
        return false;
    const SyncState state = m_services->sync().state();
    return state == SyncState::offline || state == SyncState::error;
}

QString SettingUpModel::lastError() const
{
    return m_services ? m_services->sync().lastError().value_or(QString()) : QString();
}

void SettingUpModel::retry()
{
    if (m_services)
        startDetached(m_services->sync().syncNow());
}

void SettingUpModel::signOut()
{
    if (m_services)
        startDetached(m_services->signOut(true));
}

} // namespace tallyn
