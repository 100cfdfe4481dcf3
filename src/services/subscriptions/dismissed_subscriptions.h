#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace tallyn {

class Preferences;

// The payee keys of the detected subscriptions that the user hid on this
// device, in the order they were hidden. Kept in the preferences, never
// synced; detection leaves these payees out in every currency.
class DismissedSubscriptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList keys READ keys NOTIFY changed)

public:
    static const QString preferenceKey; // "tallyn.subscriptions.dismissed"

    explicit DismissedSubscriptions(QObject *parent = nullptr);

    // Adds the stored keys to those hidden so far. Without preferences (null),
    // or when reading them fails, the keys live in memory only from then on.
    // Never fails.
    QCoro::Task<> init(Preferences *preferences);

    const QStringList &keys() const { return m_keys; }

    // Each writes the whole list and notifies, only when it changed the keys.
    void dismiss(const QString &key);
    void restore(const QString &key);

signals:
    void changed();

private:
    void save();

    QStringList m_keys;
    Preferences *m_preferences = nullptr;
};

} // namespace tallyn
