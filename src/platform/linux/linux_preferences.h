#pragma once

#include "platform/linux/file_calls.h"
#include "platform/linux/preferences_file.h"
#include "platform/preferences.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tallyn {

struct LinuxPreferencesOptions {
    // The system calls the file goes through; the real ones when empty.
    std::shared_ptr<linux_platform::FileCalls> calls;
    // How long after a failed store it is tried again.
    std::chrono::milliseconds retryDelay {5000};
};

// The preferences in one file of the user's application-data folder. The file
// is read once, when the object is made; from then on the values live in
// memory and a writer thread of its own stores them. Writes that follow each
// other while the writer is busy are coalesced (only the last value of a key
// counts), and every store replaces the file as a whole, atomically, so a
// crash leaves either the previous file or the new one. The file is created
// 0600 in a 0700 folder whatever the umask.
//
// A store that fails (a full disk, a folder that cannot be written) is tried
// again after a while, and saveFailure() says why until one succeeds. Each
// failure, and each file kept aside, is logged.
class LinuxPreferences final : public Preferences {
public:
    // The file "preferences" in the application-data folder.
    static QString defaultFilePath();

    // A file that cannot be read as a whole is moved aside (its name gains
    // ".unreadable-" and the time), never overwritten, and the object starts
    // empty. While it cannot be moved aside, nothing is stored in its place.
    // Ignores SIGXFSZ for the whole process, so a file size limit fails the
    // store rather than killing the program.
    explicit LinuxPreferences(QString filePath, LinuxPreferencesOptions options = {});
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
    std::optional<QString> saveFailure() const override { return m_saveFailure; }
    void setSaveFailureListener(QObject *receiver, std::function<void()> changed) override;

    // Waits until every write made so far is on disk, or its store has
    // failed (a failed store is tried again here first). The host calls it
    // before quitting. False when what was written could not be stored.
    bool flush();

private:
    void put(const QString &key, std::optional<linux_platform::StoredValue> value);
    void run(linux_platform::StoredValues image, bool damagedInPlace);
    // Moves a damaged file that is still in place aside first; none on success,
    // else what failed.
    std::optional<QString> store(const linux_platform::StoredValues &values, bool &damagedInPlace) const;
    // On the writer thread: logs a change of the outcome and hands it to the UI thread.
    void report(const std::optional<QString> &failure);

    const QString m_filePath;
    const std::shared_ptr<linux_platform::FileCalls> m_calls;
    const std::chrono::milliseconds m_retryDelay;
    // The values as the UI thread sees them; only that thread touches it.
    linux_platform::StoredValues m_values;
    // UI thread: what stores are known to do, and who is told of a change.
    std::optional<QString> m_saveFailure;
    QPointer<QObject> m_listenerReceiver;
    std::function<void()> m_listener;
    // Lives on the UI thread; the writer posts the outcome of its stores to it.
    QObject m_uiThread;

    // Shared with the writer, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::map<QString, std::optional<linux_platform::StoredValue>> m_pending;
    quint64 m_requested = 0;
    quint64 m_completed = 0;
    quint64 m_flushTicket = 0;
    quint64 m_flushServed = 0;
    // Why the last store failed; none after one that succeeded.
    std::optional<QString> m_lastFailure;
    bool m_stop = false;

    // The writer's own: the last outcome it reported.
    std::optional<QString> m_reported;

    std::thread m_writer;
};

} // namespace tallyn
