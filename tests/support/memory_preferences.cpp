/*
 * Keeps values in one map and texts still to be produced in another, under the same keys. A read
 * first runs a waiting producer and moves its result into the values, with the exact bytes kept
 * beside it. A write goes through put(), which replaces the value, drops any producer and bytes
 * left from before and logs the key.
 */
#include "support/memory_preferences.h"

namespace tallyn::test {

void MemoryPreferences::produce(const QString &key) const
{
    const auto later = m_later.find(key);
    if (later == m_later.end())
        return;
    // The producer runs before any map changes, so if it throws, the text stays waiting.
    QByteArray utf8 = later->second();
    m_values.insert_or_assign(key, QString::fromUtf8(utf8));
    m_produced.insert_or_assign(key, std::move(utf8));
    m_later.erase(later);
}

PreferenceValue MemoryPreferences::value(const QString &key) const
{
    produce(key);
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::monostate {};
    return found->second;
}

std::optional<QByteArray> MemoryPreferences::textAsUtf8(const QString &key) const
{
    produce(key);
    // Bytes that are not valid UTF-8 would not survive the way through QString, so the produced
    // ones are returned as they came.
    if (const auto produced = m_produced.find(key); produced != m_produced.end())
        return produced->second;
    return Preferences::textAsUtf8(key);
}

void MemoryPreferences::setText(const QString &key, const QString &text)
{
    put(key, text);
}

void MemoryPreferences::setTextLater(const QString &key, Utf8Producer produce)
{
    // put() must come first, since it erases a waiting producer. The empty text lets contains()
    // find the key before anything is produced.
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
    m_produced.erase(key);
    m_log.append(QStringLiteral("remove ") + key);
}

void MemoryPreferences::setSaveFailureListener(QObject *receiver, std::function<void()> changed)
{
    m_listenerReceiver = receiver;
    m_listener = std::move(changed);
}

void MemoryPreferences::failSaves(std::optional<QString> reason)
{
    if (reason == m_saveFailure)
        return;
    m_saveFailure = std::move(reason);
    // The pointer turns null when the receiver is destroyed, which silences the listener.
    if (m_listenerReceiver && m_listener)
        m_listener();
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
    m_produced.erase(key);
    m_log.append(QStringLiteral("set ") + key);
}

} // namespace tallyn::test
