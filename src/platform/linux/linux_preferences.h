#pragma once

#include "platform/linux/preferences_file.h"
#include "platform/preferences.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tallyn {

// The preferences in one file of the user's application-data folder. The file
// is read once, when the object is made; from then on the values live in
// memory and a writer thread of its own stores them. Writes that follow each
// other while the writer is busy are coalesced (only the last value of a key
// counts), and every store replaces the file as a whole, atomically, so a
// crash leaves either the previous file or the new one. The file is created
// 0600 in a 0700 folder whatever the umask.
class LinuxPreferences final : public Preferences {
public:
    // The file "preferences" in the application-data folder.
    static QString defaultFilePath();

    // A file that cannot be read as a whole is moved aside (its name gains
    // ".unreadable-" and the time), never overwritten, and the object starts
    // empty.
    explicit LinuxPreferences(QString filePath);
    // Stores what is still pending before it returns.
    ~LinuxPreferences() override;

    PreferenceValue value(const QString &key) const override;
    std::optional<QByteArray> textAsUtf8(const QString &key) const override;
    void setText(const QString &key, const QString &text) override;
    void setTextLater(const QString &key, Utf8Producer produce) override;
    void setStringList(const QString &key, const QStringList &list) override;
    void setInteger(const QString &key, qint64 value) override;
    void setBool(const QString &key, bool value) override;
    void remove(const QString &key) override;

    // Waits until every write made so far is stored (or has failed; a
    // failed store is tried again here). The host calls it before quitting.
    void flush();

private:
    void put(const QString &key, std::optional<linux_platform::StoredValue> value);
    void run(linux_platform::StoredValues image);
    bool store(const linux_platform::StoredValues &values) const;

    const QString m_filePath;
    // The values as the UI thread sees them; only that thread touches it.
    linux_platform::StoredValues m_values;

    // Shared with the writer, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::map<QString, std::optional<linux_platform::StoredValue>> m_pending;
    quint64 m_requested = 0;
    quint64 m_completed = 0;
    quint64 m_flushTicket = 0;
    quint64 m_flushServed = 0;
    bool m_stop = false;

    std::thread m_writer;
};

} // namespace tallyn
