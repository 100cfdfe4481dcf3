#pragma once

#include "platform/preferences.h"

#include <map>

namespace tallyn::test {

// Preferences held in memory, with a log of the writes in the order they were
// made ("set key" or "remove key"). A text handed over for later is produced
// when it is read.
class MemoryPreferences final : public Preferences {
public:
    PreferenceValue value(const QString &key) const override;
    void setText(const QString &key, const QString &text) override;
    void setTextLater(const QString &key, Utf8Producer produce) override;
    void setStringList(const QString &key, const QStringList &list) override;
    void setInteger(const QString &key, qint64 value) override;
    void setBool(const QString &key, bool value) override;
    void remove(const QString &key) override;

    // The text under the key; an empty text when the key holds none.
    QString text(const QString &key) const;
    bool contains(const QString &key) const { return m_values.count(key) != 0; }

    const QStringList &log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    void put(const QString &key, PreferenceValue value);

    mutable std::map<QString, PreferenceValue> m_values;
    mutable std::map<QString, Utf8Producer> m_later;
    QStringList m_log;
};

} // namespace tallyn::test
