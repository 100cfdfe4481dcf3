#pragma once

#include <QString>

namespace tallyn {
class Clock;
}

namespace tallyn::devserver {

class Database;

// Counts events per key over a sliding window, in the database so that a
// restart forgets nothing: the codes asked for and the wrong codes typed for
// one address. The caller holds the database lock.
class RateWindow {
public:
    // `kind` names what is counted ("code_request:verify_email", ...).
    RateWindow(Database &db, const Clock &clock, QString kind, int maximum, qint64 windowMicros);

    // Whether the key has had `maximum` events within the window.
    bool full(const QString &key);
    // Counts one event for the key; called outside any transaction, so that
    // the refusal that follows does not roll it back.
    void record(const QString &key);

private:
    Database &m_db;
    const Clock &m_clock;
    QString m_kind;
    int m_maximum;
    qint64 m_windowMicros;
};

} // namespace tallyn::devserver
