/*
 * Keeps one row per event, drops the expired rows when asked, and counts what is left for the key.
 * record() does not test the limit, so the caller asks full() first.
 */
#include "rate_window.h"

#include "database.h"

#include "platform/clock.h"

namespace tallyn::devserver {

RateWindow::RateWindow(Database &db, const Clock &clock, QString kind, int maximum, qint64 windowMicros)
    : m_db(db), m_clock(clock), m_kind(std::move(kind)), m_maximum(maximum), m_windowMicros(windowMicros)
{
}

bool RateWindow::full(const QString &key)
{
    // Clears expired rows of this kind for all keys, which the count below relies on as it has no
    // time condition. An event exactly windowMicros old is already out.
    m_db.prepare("DELETE FROM rate_events WHERE kind = ? AND at <= ?")
        .bind(1, m_kind)
        .bind(2, m_clock.nowMicros() - m_windowMicros)
        .run();
    Statement count = m_db.prepare("SELECT COUNT(*) FROM rate_events WHERE kind = ? AND key = ?");
    count.bind(1, m_kind).bind(2, key);
    return count.step() && count.integer(0) >= m_maximum;
}

void RateWindow::record(const QString &key)
{
    m_db.prepare("INSERT INTO rate_events (kind, key, at) VALUES (?, ?, ?)")
        .bind(1, m_kind)
        .bind(2, key)
        .bind(3, m_clock.nowMicros())
        .run();
}

} // namespace tallyn::devserver
