/*
 * Keeps preferences in memory, one value per key, so that a test can read back what was stored
 * whichever setter wrote it. A later write under a key replaces both the value and its type.
 */
#pragma once

#include "platform/preferences.h"

#include <map>

namespace tallyn::test {

// Preferences in a map, enough for the session's photo cache.
class PreferencesStub final : public Preferences {
public:
    PreferenceValue value(const QString &key) const override
    {
        const auto found = m_values.find(key);
        return found == m_values.end() ? PreferenceValue() : found->second;
    }
    void setText(const QString &key, const QString &text) override { m_values[key] = text; }
    // The producer runs before this returns, so the text can be read at once and no write is left
    // pending.
    void setTextLater(const QString &key, Utf8Producer produce) override
    {
        m_values[key] = QString::fromUtf8(produce());
    }
    void setStringList(const QString &key, const QStringList &list) override { m_values[key] = list; }
    void setInteger(const QString &key, qint64 value) override { m_values[key] = value; }
    void setBool(const QString &key, bool value) override { m_values[key] = value; }
    void remove(const QString &key) override { m_values.erase(key); }

    bool contains(const QString &key) const { return m_values.count(key) != 0; }

private:
    std::map<QString, PreferenceValue> m_values;
};

} // namespace tallyn::test
