#pragma once

#include "analytics/smart_capture.h"
#include "base/instant.h"
#include "features/sms/sms_entry.h"
#include "ledger/wallet.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tallyn {

class FinanceStore;

// The wallet choice that asks for a new wallet of the entry's currency.
inline constexpr QStringView newWalletChoice = u"__new";

// The digits of the user's account or card number that a message names
// ("A/c XX1234" gives 1234); none when it names none.
std::optional<QString> accountTailOf(const QString &message);

// Bank messages under review become transactions: each message that reads
// as a payment is prepared as an entry with what the ledger knows about it
// (the payee's usual category, the bank reference, the wallet of its
// currency, a likely duplicate, the purchase a refund pays back), the user
// changes entries through the rules below, and the ticked ones are added in
// one commit. Reads the store when asked and writes it only in add().
class SmsReview {
public:
    explicit SmsReview(FinanceStore &store);

    // The entries of the messages, in order; a message that repeats an
    // earlier one of the same text (same amount, payee, reference, day,
    // type and currency) is left out, and so is one whose amount rescales to 0.
    QList<SmsEntry> prepare(const QList<ParsedSms> &messages, Instant now);

    // The wallet of a currency: the active wallet when it has that currency,
    // else the first such wallet; none when there is none.
    std::optional<Wallet> walletFor(const QString &currency) const;
    // The live wallets of a currency, in the store's order.
    QList<Wallet> walletsIn(const QString &currency) const;
    // The live wallet the user picked; none when none was picked, the new
    // wallet was, or the picked one is gone.
    std::optional<Wallet> chosenWallet(const SmsEntry &entry) const;
    // The local moment to record: the picked one; else the message's day at
    // now's hour and minute; else now.
    static QDateTime whenOf(const SmsEntry &entry, const QDateTime &now);
    // "From message · ref ABCDEFGH · refund of Swiggy on Oct 12".
    static QString noteFor(const SmsEntry &entry);

    // The user chose another type: a category of the other direction gives
    // way to "other" unless the user chose it.
    static void setType(SmsEntry &entry, TransactionType type);
    // The user typed in the payee field: the payee's usual category follows
    // it unless the user chose one.
    void merchantTyped(SmsEntry &entry, const QString &text);
    // The user chose a category in the chooser.
    static void chooseCategory(SmsEntry &entry, const QString &categoryId);

    // Adds the ticked entries in a supported currency, all in one commit,
    // each in the wallet its card shows: a new wallet of the currency is made
    // once when any of them needs one. The active wallet stays the active
    // one. Returns how many were added.
    int add(const QList<SmsEntry> &entries, const QDateTime &now);

private:
    const MerchantMemory &memory();

    FinanceStore &m_store;
    std::optional<MerchantMemory> m_memory;
};

} // namespace tallyn
