#include "platform/linux/linux_preferences.h"

#include "core/files/private_files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyn {

using linux_platform::StoredValue;
using linux_platform::StoredValues;

namespace {

using files::privateFileMode;
using files::writeAll;

bool syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void moveAside(const QString &filePath)
{
    const QString aside
        = filePath + QStringLiteral(".unreadable-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    QFile::rename(filePath, aside);
}

StoredValues readFile(const QString &filePath)
{
    QFile file(filePath);
    if (!file.exists())
        return {};
    if (file.open(QIODevice::ReadOnly)) {
        std::optional<StoredValues> values = linux_platform::decodeFile(file);
        if (values)
            return std::move(*values);
    }
    file.close();
    moveAside(filePath);
    return {};
}

} // namespace

QString LinuxPreferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences");
}

LinuxPreferences::LinuxPreferences(QString filePath) : m_filePath(std::move(filePath)), m_values(readFile(m_filePath))
{
    m_writer = std::thread([this, image = m_values]() mutable { run(std::move(image)); });
}

LinuxPreferences::~LinuxPreferences()
{
    flush();
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_writer.join();
}

PreferenceValue LinuxPreferences::value(const QString &key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::monostate {};
    return linux_platform::toPreferenceValue(found->second);
}

std::optional<QByteArray> LinuxPreferences::textAsUtf8(const QString &key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return linux_platform::textAsUtf8(found->second);
}

void LinuxPreferences::setText(const QString &key, const QString &text)
{
    put(key, StoredValue(text.toUtf8()));
}

void LinuxPreferences::setTextLater(const QString &key, Utf8Producer produce)
{
    put(key, StoredValue(std::make_shared<linux_platform::LaterText>(std::move(produce))));
}

void LinuxPreferences::setStringList(const QString &key, const QStringList &list)
{
    put(key, StoredValue(list));
}

void LinuxPreferences::setInteger(const QString &key, qint64 value)
{
    put(key, StoredValue(value));
}

void LinuxPreferences::setBool(const QString &key, bool value)
{
    put(key, StoredValue(value));
}

void LinuxPreferences::remove(const QString &key)
{
    put(key, std::nullopt);
}

void LinuxPreferences::put(const QString &key, std::optional<StoredValue> value)
{
    if (value)
        m_values.insert_or_assign(key, *value);
    else
        m_values.erase(key);
    {
        const std::lock_guard lock(m_mutex);
        m_pending.insert_or_assign(key, std::move(value));
        ++m_requested;
    }
    m_wake.notify_one();
}

void LinuxPreferences::flush()
{
    std::unique_lock lock(m_mutex);
    const quint64 target = m_requested;
    const quint64 ticket = ++m_flushTicket;
    m_wake.notify_one();
    m_done.wait(lock, [&] { return m_completed >= target && m_flushServed >= ticket; });
}

// The image is the values as the file holds them, or should after a failed
// store.
void LinuxPreferences::run(StoredValues image)
{
    bool stale = false;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_pending.empty() || m_flushServed < m_flushTicket; });
        if (m_stop && m_pending.empty())
            return;
        auto batch = std::exchange(m_pending, {});
        const quint64 requested = m_requested;
        const quint64 ticket = m_flushTicket;
        lock.unlock();

        for (auto &[key, value] : batch) {
            if (value)
                image.insert_or_assign(key, std::move(*value));
            else
                image.erase(key);
        }
        stale = stale || !batch.empty();
        batch.clear();
        if (stale)
            stale = !store(image);

        lock.lock();
        m_completed = requested;
        m_flushServed = ticket;
        m_done.notify_all();
    }
}

bool LinuxPreferences::store(const StoredValues &values) const
{
    const QString folder = QFileInfo(m_filePath).path();
    if (files::ensurePrivateFolder(folder).has_value())
        return false;
    const QByteArray target = QFile::encodeName(m_filePath);
    const QByteArray temporary = target + ".tmp";
    // A temporary file left by a crash is replaced; O_EXCL and O_NOFOLLOW
    // refuse anything that appears in its place meanwhile.
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, privateFileMode);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, privateFileMode) == 0;
    if (ok) {
        for (const QByteArray &chunk : linux_platform::encodeFile(values)) {
            if (!writeAll(fd, chunk)) {
                ok = false;
                break;
            }
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolder(QFile::encodeName(folder));
    return true;
}

} // namespace tallyn
