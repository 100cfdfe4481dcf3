#pragma once

#include "analytics/smart_capture.h"
#include "base/instant.h"
#include "ledger/transaction.h"
#include "ledger/transaction_type.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <span>

namespace tallyn {

// What the transaction form is opened with. No caller passes both an
// existing transaction and a template.
struct TransactionSheetArgs {
    // The transaction to edit; none for a new one.
    std::optional<Transaction> existing {};
    // A category fixed by the caller (the investment shortcut).
    std::optional<QString> initialCategoryId {};
    TransactionType initialType = TransactionType::expense;
    // A transaction whose content fills a new one ("Add again").
    std::optional<Transaction> templateTransaction {};
};

// The rules of the transaction form: what it opens with, which payees it
// offers, how its category follows the payee and the type, what Save
// accepts and what it stores. Pure: callers pass the transactions and the
// current time.
namespace transaction_form {

inline constexpr int noteLimit = 240;
inline constexpr int payeeLimit = 80;
inline constexpr int maxFrequentPayees = 6;
// How far back the frequent payees are counted: 90 days.
inline constexpr qint64 frequentWindowSeconds = 7'776'000;

// "salary" for income, "food" otherwise.
QString defaultCategory(TransactionType type);
// Whether the category is offered for the type: "other" and "investments"
// always, else the categories whose income flag matches the type. An
// identifier outside the table fits nothing.
bool categoryFits(const QString &categoryId, TransactionType type);

// The form's category and where it came from.
struct CategoryState {
    QString categoryId;
    // Fixed by the caller, a template, a frequent payee or the user: the
    // payee memory no longer changes it.
    bool pinned = false;
    // Taken from the payee memory ("from your history").
    bool learned = false;

    friend bool operator==(const CategoryState &, const CategoryState &) = default;
};

// The form's values when it opens.
struct Start {
    TransactionType type = TransactionType::expense;
    CategoryState category;
    Instant date;
    // The currency the form works in: an edit's own, else the base currency.
    QString currency;
    QString amountText;
    QString merchant;
    QString note;
};

Start start(const TransactionSheetArgs &args, const QString &baseCurrency, Instant now);

// Whether amounts of the currency can be typed and read: it is in the
// currency table. A code outside it (one that arrived by sync) is shown but
// not edited.
bool amountEditable(const QString &currency);
// The amount as the field shows it: plain digits, or for a currency outside
// the table the display form.
QString amountText(qint64 amountMinor, const QString &currency);

// The payees used more than once in the last 90 days on the form's side
// (income for an income form, else expenses; refunds never), most used
// first, ties to the more recently used: for each, its most recent
// transaction. At most 6. `newestFirst` is the active wallet's live
// transactions as the store lists them, by occurrence time, newest first:
// the walk stops at the first one before the 90 days. The form asks the
// store (FinanceStore::frequentPayees), which keeps the same answer.
QList<Transaction> frequentPayees(std::span<const Transaction> newestFirst, TransactionType type, Instant now);
// The first time the frequent payees count: 90 days before now.
Instant frequentSince(Instant now);

// The category after the user edited the payee of a new, unpinned form,
// given what the payee memory suggests for the text.
CategoryState afterSuggestion(
    const CategoryState &state, const std::optional<MerchantSuggestion> &suggestion, TransactionType type);
// The category after the type changed: unless pinned, one that does not
// fit the new type falls back to the type's default and loses its marker.
CategoryState afterTypeChange(const CategoryState &state, TransactionType type);

// Save's messages; none when the field passes.
std::optional<QString> amountProblem(const QString &text, const QString &currency);
std::optional<QString> payeeProblem(const QString &text);

// The date moved to the local calendar day, keeping its local hour and
// minute (seconds and below become 0).
Instant onDay(Instant date, QDate day);
// The local calendar day of now, and the one before it.
QDate today(Instant now);
QDate yesterday(Instant now);
// The days the date picker offers: 1 January ten years before the current
// year up to today.
QDate firstPickableDay(Instant now);
// The date button's text: "Dec 15, 2026".
QString dateText(Instant date);

// What Save stores, from the form's fields.
struct Entry {
    TransactionType type = TransactionType::expense;
    qint64 amountMinor = 0;
    QString categoryId;
    // As typed; stored trimmed.
    QString merchant;
    QString note;
    Instant occurredAt;
};
Transaction newTransaction(
    const QString &id, const QString &walletId, const QString &currency, const Entry &entry, Instant now);
// Keeps the identifier, wallet, currency and creation time, and is live.
Transaction editedTransaction(const Transaction &existing, const Entry &entry, Instant now);

// The hint shown while the category is an investment one.
QString savingHint(TransactionType type);
// The delete confirmation's text and the toast after a deletion.
QString deleteQuestion(const QString &payee);
QString deletedMessage(const QString &payee);

} // namespace transaction_form

} // namespace tallyn
