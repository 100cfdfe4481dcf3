#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace tallyn {

// The platform services the host hands to the application library. The host
// constructs one implementation per interface and adds it under the
// interface's key, in its fixed order; the library looks services up by
// interface and builds its own services from them.
//
// Each interface names its key as `static constexpr const char *serviceKey`.
// The registry owns what is added and keeps it until it is destroyed, so the
// host keeps the registry alive for as long as the library runs.
class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry &) = delete;
    ServiceRegistry &operator=(const ServiceRegistry &) = delete;

    // Adds a service under its interface's key. A second service under a key
    // already held replaces nothing: it is refused and false is returned.
    template <typename Interface> bool add(std::unique_ptr<Interface> service);

    // The service added for this interface, or null when the host has none.
    template <typename Interface> Interface *find() const;

    bool contains(const QString &key) const { return indexOf(key) >= 0; }

    // The keys in the order the services were added.
    QStringList keys() const;

private:
    struct Entry {
        QString key;
        std::shared_ptr<void> service;
    };

    qsizetype indexOf(const QString &key) const;

    std::vector<Entry> m_entries;
};

template <typename Interface> bool ServiceRegistry::add(std::unique_ptr<Interface> service)
{
    const QString key = QString::fromLatin1(Interface::serviceKey);
    if (!service || contains(key))
        return false;
    m_entries.push_back({key, std::shared_ptr<Interface>(std::move(service))});
    return true;
}

template <typename Interface> Interface *ServiceRegistry::find() const
{
    const qsizetype index = indexOf(QString::fromLatin1(Interface::serviceKey));
    return index < 0 ? nullptr : static_cast<Interface *>(m_entries[index].service.get());
}

inline QStringList ServiceRegistry::keys() const
{
    QStringList result;
    result.reserve(qsizetype(m_entries.size()));
    for (const Entry &entry : m_entries)
        result.append(entry.key);
    return result;
}

inline qsizetype ServiceRegistry::indexOf(const QString &key) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].key == key)
            return qsizetype(i);
    }
    return -1;
}

} // namespace tallyn
