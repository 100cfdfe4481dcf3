#pragma once

#include "base/json/json.h"

#include <QByteArray>

namespace tallyn::devserver {

class Database;

// The "/sync" exchange of one account: stores what the client pushes (the
// later "updatedAt" wins, records kept exactly as sent) and answers the
// records written after the client's cursor, one page at a time, together
// with the stored copy of every pushed record that was not newer.
//
// Every accepted write takes the account's next sequence number; the cursor
// is the last sequence number delivered, in decimal.
class SyncService {
public:
    SyncService(Database &db, int pageSize);

    // The answer's JSON text; a malformed request is thrown as ApiError.
    QByteArray sync(qint64 accountId, const JsonObject &request);

private:
    Database &m_db;
    int m_pageSize;
};

} // namespace tallyn::devserver
