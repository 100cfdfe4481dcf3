#pragma once

#include "base/instant.h"
#include "ledger/transaction_type.h"

#include <QString>

#include <optional>

namespace tallyn {

// One bank message read as a proposed transaction.
struct ParsedSms {
    // The message as given, trimmed at both ends; inner line breaks kept.
    QString raw;
    // Minor units of `currency`; always greater than 0.
    qint64 amountMinor = 0;
    // "INR", "USD", "EUR", "GBP" or "JPY"; none when the amount stood
    // without a currency word.
    std::optional<QString> currency;
    // None when the message named no kind of movement.
    std::optional<TransactionType> type;
    // The payee, at most 60 characters; "" when none was found.
    QString merchant;
    // A category identifier; "other" when nothing matched.
    QString categoryId;
    // Local midnight of the date the message names, when it names a valid one.
    std::optional<Instant> date;

    friend bool operator==(const ParsedSms &, const ParsedSms &) = default;
};

} // namespace tallyn
