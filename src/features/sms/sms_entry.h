#pragma once

#include "analytics/smart_capture.h"
#include "features/sms/parsed_sms.h"
#include "ledger/transaction.h"
#include "ledger/transaction_type.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tallyn {

// One message under review: what will be recorded for it, where each value
// came from, and what the ledger already knows about it.
struct SmsEntry {
    // The message as read; never changed.
    ParsedSms sms;
    // Fixed when the message is read: the message's currency, else the
    // active wallet's. The card shows it and adding records in it.
    QString currency;
    // The message's amount in minor units of `currency`. An amount read
    // without a currency word is in hundredths and is rescaled to the
    // currency's decimals.
    qint64 amountMinor = 0;
    TransactionType type = TransactionType::expense;
    QString categoryId;
    // The payee to record; may be "".
    QString merchant;
    bool ticked = true;
    // `categoryId` came from the payee memory.
    bool learned = false;
    // The user picked the category: nothing changes it afterwards.
    bool categoryChosen = false;
    // The user typed in the payee field.
    bool merchantEdited = false;
    // Upper-cased.
    std::optional<QString> bankReference;
    // A stored transaction that this message seems to repeat, and why.
    std::optional<DuplicateMatch> duplicate;
    // For a refund: the purchase it pays back.
    std::optional<Transaction> refundOrigin;
    // Date and time picked by the user, local.
    std::optional<QDateTime> chosenDate;
    // The wallet picked by the user: a wallet identifier, or newWalletChoice.
    std::optional<QString> walletChoice;
    // 3 to 6 digits of the user's account or card number.
    std::optional<QString> accountTail;
};

} // namespace tallyn
