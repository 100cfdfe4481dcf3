#pragma once

#include "base/json/json.h"

#include <QString>

#include <optional>
#include <variant>

namespace tallyn::devserver {

enum class RecordKind { wallet, transaction, budget, goal };

// "wallet", "transaction", "budget", "goal".
QString recordKindName(RecordKind kind);

struct CheckedRecord {
    // The record's key within its kind: the "id", or for a budget its wallet,
    // category and month joined by colons (a budget's "id" is never read).
    QString key;
    qint64 updatedAtMicros = 0;
    // The wallet that the record belongs to; none for a wallet.
    std::optional<QString> walletId;
};

struct RecordRefusal {
    // The record's key when it could be read, for the rejected list.
    std::optional<QString> key;
    QString reason;
};

// Checks a pushed record the way every client reads it back: the keys and
// kinds of the record JSON, a supported currency, a known transaction type
// and a readable "updatedAt". A record that passes is stored as sent; one
// that a client could not read would break every later sync of the account.
std::variant<CheckedRecord, RecordRefusal> checkRecord(RecordKind kind, const JsonValue &value);

} // namespace tallyn::devserver
