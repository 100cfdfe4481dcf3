/*
 * Runs one sync exchange: it validates the request, stores the pushed records, reads one page of
 * records past the client's cursor and writes the JSON answer by hand. Push holds the state of the
 * write half: the account's running sequence number, the rejected entries and the stored copies
 * that won over a pushed record. Its finish must follow the last apply and precede the commit, or
 * the numbers just handed out are not saved with the records. The page is read after the push, so
 * it can include records the same request stored.
 */
#include "sync_service.h"

#include "api_error.h"
#include "database.h"
#include "record_check.h"

#include "base/json/json_writer.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace tallyn::devserver {

namespace {

// Ties a kind to its list name, which serves both to look up the request and to label the answer.
struct KindList {
    RecordKind kind;
    const char16_t *key;
};

// Wallets first, so a push that brings a wallet and its transactions
// together finds the wallet stored.
constexpr std::array<KindList, 4> kindLists {{
    {RecordKind::wallet, u"wallets"},
    {RecordKind::transaction, u"transactions"},
    {RecordKind::budget, u"budgets"},
    {RecordKind::goal, u"goals"},
}};

// Turns the client's cursor into a number; null means 0, a sync from the start, while an empty
// string is refused.
qint64 readCursor(const JsonValue &since)
{
    if (since.isNull())
        return 0;
    // Cursors are the decimal sequence numbers this server hands out.
    const bool readable = since.isString() && !since.toString().isEmpty() && since.toString().size() <= 18
        && std::all_of(
            since.toString().cbegin(), since.toString().cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!readable)
        throw ApiError(400, QStringLiteral("invalid_cursor"), QStringLiteral("The sync position could not be read."));
    return since.toString().toLongLong();
}

JsonObject rejection(RecordKind kind, const std::optional<QString> &key, const QString &reason)
{
    return JsonObject {
        {QStringLiteral("kind"), recordKindName(kind)},
        {QStringLiteral("id"), key ? JsonValue(*key) : JsonValue()},
        {QStringLiteral("reason"), reason},
    };
}

// A stored row that won over a pushed one; its seq later decides whether the page already carries
// it.
struct KeptRecord {
    qint64 seq = 0;
    QByteArray body;
};

class Push {
public:
    Push(Database &db, qint64 accountId) : m_db(db), m_accountId(accountId)
    {
        Statement select = m_db.prepare("SELECT last_seq FROM accounts WHERE id = ?");
        select.bind(1, accountId);
        if (!select.step())
            throw ApiError::unauthorized();
        m_lastSeq = select.integer(0);
    }

    // Stores or refuses one record. A refusal is noted and the rest of the push goes on.
    void apply(RecordKind kind, const JsonValue &value)
    {
        const auto checked = checkRecord(kind, value);
        if (const auto *refusal = std::get_if<RecordRefusal>(&checked)) {
            m_rejected.push_back(rejection(kind, refusal->key, refusal->reason));
            return;
        }
        const CheckedRecord &record = std::get<CheckedRecord>(checked);
        // Ownership comes from the account of the token: a wallet id counts
        // only when this account holds that wallet.
        if (record.walletId && !ownsWallet(*record.walletId)) {
            m_rejected.push_back(rejection(kind, record.key, QStringLiteral("unknown_wallet")));
            return;
        }
        Statement select = m_db.prepare(
            "SELECT updated_at, seq, body FROM records WHERE account_id = ? AND kind = ? AND record_key = ?");
        select.bind(1, m_accountId).bind(2, recordKindName(kind)).bind(3, record.key);
        // Equal or older pushes change nothing, so a push sent twice is
        // harmless. The stored copy goes back to the device: one that
        // stamped the same time as another device takes the copy that
        // arrived first, and all agree.
        if (select.step() && record.updatedAtMicros <= select.integer(0)) {
            m_kept.insert_or_assign({kind, record.key}, KeptRecord {select.integer(1), select.blob(2)});
            return;
        }
        // An earlier duplicate in this push may have left a kept copy that is now outdated: with
        // 50 stored, a push of 40 keeps the copy, then one of 60 replaces the row and drops it
        // here.
        m_kept.erase({kind, record.key});
        m_db.prepare("INSERT OR REPLACE INTO records (account_id, kind, record_key, seq, updated_at, body) "
                     "VALUES (?, ?, ?, ?, ?, ?)")
            .bind(1, m_accountId)
            .bind(2, recordKindName(kind))
            .bind(3, record.key)
            .bind(4, ++m_lastSeq)
            .bind(5, record.updatedAtMicros)
            .bind(6, QString::fromUtf8(json::write(value)))
            .run();
    }

    // Saves the last number used, so that the next push counts on from it.
    void finish()
    {
        m_db.prepare("UPDATE accounts SET last_seq = ? WHERE id = ?").bind(1, m_lastSeq).bind(2, m_accountId).run();
    }

    const JsonArray &rejected() const { return m_rejected; }
    // The stored copies of the records that the push did not replace.
    const std::map<std::pair<RecordKind, QString>, KeptRecord> &kept() const { return m_kept; }

private:
    // Also sees wallets stored earlier in this push; if a new wallet was rejected, its
    // transactions fail here too.
    bool ownsWallet(const QString &walletId)
    {
        Statement select
            = m_db.prepare("SELECT 1 FROM records WHERE account_id = ? AND kind = 'wallet' AND record_key = ?");
        select.bind(1, m_accountId).bind(2, walletId);
        return select.step();
    }

    Database &m_db;
    qint64 m_accountId;
    qint64 m_lastSeq = 0;
    JsonArray m_rejected;
    std::map<std::pair<RecordKind, QString>, KeptRecord> m_kept;
};

} // namespace

SyncService::SyncService(Database &db, int pageSize) : m_db(db), m_pageSize(pageSize)
{
}

QByteArray SyncService::sync(qint64 accountId, const JsonObject &request)
{
    const qint64 since = readCursor(request[u"since"]);
    // All lists are checked for shape before anything is written; a null list counts as nothing
    // pushed.
    for (const KindList &list : kindLists) {
        const JsonValue &records = request[list.key];
        if (!records.isNull() && !records.isArray())
            throw ApiError::badRequest();
    }

    Transaction transaction(m_db);
    Push push(m_db, accountId);
    for (const KindList &list : kindLists) {
        const JsonValue &records = request[list.key];
        if (records.isArray()) {
            for (const JsonValue &record : records.toArray())
                push.apply(list.kind, record);
        }
    }
    push.finish();

    // One row more than a page tells whether more follow.
    Statement select
        = m_db.prepare("SELECT kind, body, seq FROM records WHERE account_id = ? AND seq > ? ORDER BY seq LIMIT ?");
    select.bind(1, accountId).bind(2, since).bind(3, qint64(m_pageSize) + 1);
    // Comma-joined JSON bodies, in the same order as kindLists.
    std::array<QByteArray, 4> lists;
    const auto append = [&lists](RecordKind kind, const QByteArray &body) {
        for (size_t i = 0; i < kindLists.size(); ++i) {
            if (kind == kindLists[i].kind) {
                QByteArray &list = lists[i];
                if (!list.isEmpty())
                    list += ',';
                list += body;
            }
        }
    };
    qint64 cursor = since;
    bool hasMore = false;
    int count = 0;
    // With a page size of 2, since 5 and rows 6, 8 and 9, rows 6 and 8 are sent, row 9 only sets
    // hasMore, and the cursor becomes 8. With no rows the cursor stays at since.
    while (select.step()) {
        if (count == m_pageSize) {
            hasMore = true;
            break;
        }
        ++count;
        const QString kind = select.text(0);
        for (const KindList &list : kindLists) {
            if (kind == recordKindName(list.kind))
                append(list.kind, select.blob(1));
        }
        cursor = select.integer(2);
    }
    transaction.commit();
    // Stored copies that this page does not bring already.
    for (const auto &[id, kept] : push.kept()) {
        // With since 5 and cursor 8, a copy numbered 7 is already in the page, while 3 or 9 is
        // added here. The cursor does not move for these, so 9 comes again with a later page.
        if (kept.seq <= since || kept.seq > cursor)
            append(id.first, kept.body);
    }

    QByteArray answer;
    answer += '{';
    for (size_t i = 0; i < kindLists.size(); ++i) {
        answer += '"';
        answer += QString::fromUtf16(kindLists[i].key).toUtf8();
        // Stored bodies are already JSON text and go in unparsed. The trailing comma is valid
        // because the cursor always follows.
        answer += "\":[";
        answer += lists[i];
        answer += "],";
    }
    answer += "\"cursor\":";
    answer += json::write(QString::number(cursor));
    answer += ",\"hasMore\":";
    answer += hasMore ? "true" : "false";
    answer += ",\"rejected\":";
    answer += json::write(push.rejected());
    answer += '}';
    return answer;
}

} // namespace tallyn::devserver
