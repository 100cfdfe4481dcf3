#include "support/memory_preferences.h"

namespace tallyn::test {

PreferenceValue MemoryPreferences::value(const QString &key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::monostate {};
    const auto later = m_later.find(key);
    if (later != m_later.end()) {
        found->second = QString::fromUtf8(later->second());
        m_later.erase(later);
    }
    return found->second;
}

void MemoryPreferences::setText(const QString &key, const QString &text)
{
    put(key, text);
}

void MemoryPreferences::setTextLater(const QString &key, Utf8Producer produce)
{
    put(key, QString());
    m_later.insert_or_assign(key, std::move(produce));
}

void MemoryPreferences::setStringList(const QString &key, const QStringList &list)
{
    put(key, list);
}

void MemoryPreferences::setInteger(const QString &key, qint64 value)
{
    put(key, value);
}

void MemoryPreferences::setBool(const QString &key, bool value)
{
    put(key, value);
}

void MemoryPreferences::remove(const QString &key)
{
    m_values.erase(key);
    m_later.erase(key);
    m_log.append(QStringLiteral("remove ") + key);
}

QString MemoryPreferences::text(const QString &key) const
{
    const PreferenceValue stored = value(key);
    const auto *text = std::get_if<QString>(&stored);
    return text ? *text : QString();
}

void MemoryPreferences::put(const QString &key, PreferenceValue value)
{
    m_values.insert_or_assign(key, std::move(value));
    m_later.erase(key);
    m_log.append(QStringLiteral("set ") + key);
}

} // namespace tallyn::test
