#pragma once

#include "platform/preferences.h"

#include <QPointer>

#include <map>

namespace tallyn::test {

// Preferences held in memory, with a log of the writes in the order they were
// made ("set key" or "remove key"). A text handed over for later is produced
// when it is read, and its bytes are kept exactly.
class MemoryPreferences final : public Preferences {
public:
    PreferenceValue value(const QString &key) const override;
    std::optional<QByteArray> textAsUtf8(const QString &key) const override;
    void setText(const QString &key, const QString &text) override;
    void setTextLater(const QString &key, Utf8Producer produce) override;
    void setStringList(const QString &key, const QStringList &list) override;
    void setInteger(const QString &key, qint64 value) override;
    void setBool(const QString &key, bool value) override;
    void remove(const QString &key) override;
    std::optional<QString> saveFailure() const override { return m_saveFailure; }
    void setSaveFailureListener(QObject *receiver, std::function<void()> changed) override;

    // Plays a store that fails for that reason from now on (none: stores
    // succeed again), telling the listener at once.
    void failSaves(std::optional<QString> reason);

    // The text under the key; an empty text when the key holds none.
    QString text(const QString &key) const;
    bool contains(const QString &key) const { return m_values.count(key) != 0; }

    const QStringList &log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    void put(const QString &key, PreferenceValue value);
    // Produces a text handed over for later, if the key holds one.
    void produce(const QString &key) const;

    mutable std::map<QString, PreferenceValue> m_values;
    mutable std::map<QString, Utf8Producer> m_later;
    // The exact bytes of produced texts.
    mutable std::map<QString, QByteArray> m_produced;
    QStringList m_log;
    std::optional<QString> m_saveFailure;
    QPointer<QObject> m_listenerReceiver;
    std::function<void()> m_listener;
};

} // namespace tallyn::test
