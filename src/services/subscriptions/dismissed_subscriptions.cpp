#include "services/subscriptions/dismissed_subscriptions.h"

#include "base/preference_lists.h"
#include "platform/preferences.h"

namespace tallyn {

const QString DismissedSubscriptions::preferenceKey = QStringLiteral("tallyn.subscriptions.dismissed");

DismissedSubscriptions::DismissedSubscriptions(QObject *parent) : QObject(parent)
{
}

QCoro::Task<> DismissedSubscriptions::init(Preferences *preferences)
{
    try {
        if (!preferences)
            co_return;
        m_preferences = preferences;
        // Keys hidden before this read stay, ahead of the stored ones.
        const qsizetype hiddenBefore = m_keys.size();
        // A value of another kind under the key is a failed read, as a
        // missing key is none: the stored value is left alone.
        for (const QString &key : storedStringList(*preferences, preferenceKey).value_or(QStringList())) {
            if (!m_keys.contains(key))
                m_keys.append(key);
        }
        if (m_keys.size() != hiddenBefore)
            emit changed();
    } catch (...) {
        m_preferences = nullptr;
    }
}

void DismissedSubscriptions::dismiss(const QString &key)
{
    if (m_keys.contains(key))
        return;
    m_keys.append(key);
    save();
}

void DismissedSubscriptions::restore(const QString &key)
{
    if (m_keys.removeAll(key) == 0)
        return;
    save();
}

void DismissedSubscriptions::save()
{
    if (m_preferences)
        m_preferences->setStringList(preferenceKey, m_keys);
    emit changed();
}

} // namespace tallyn
