/*
 * Parsed messages become entries in prepare(), which adds what the ledger knows, and add() later
 * turns the ticked ones into transactions. In between, setType(), merchantTyped() and
 * chooseCategory() change single entries in memory, guided by two flags: `learned` marks a
 * category taken from merchant memory, and `categoryChosen` stops the other rules from replacing
 * the user's pick. Wallets are looked up afresh from the store on each call, while merchant memory
 * is loaded once and kept. The store is written only in add(), where wallets come first because
 * transactions need their ids.
 */
#include "features/sms/sms_review.h"

#include "base/calendar.h"
#include "base/date_patterns.h"
#include "base/money/currencies.h"
#include "base/pattern.h"
#include "base/uuid.h"
#include "ledger/category.h"
#include "ledger/finance_store.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace tallyn {

namespace {

// Categories that suit an entry of any type besides those of its direction.
bool suitsEveryType(const Category &category)
{
    return category.id == u"other" || category.id == u"investments";
}

bool suitsType(const Category &category, TransactionType type)
{
    // A refund counts as not income here, so it takes the spending categories, like the purchase
    // it pays back.
    return suitsEveryType(category) || category.isIncome == (type == TransactionType::income);
}

// An amount read without a currency word is in hundredths: in minor units of
// a currency with other decimals, halves away from zero.
qint64 inDecimalsOf(qint64 hundredths, const QString &currency)
{
    // No currency of the table has more than two decimals.
    const CurrencyInfo *info = Currencies::find(currency);
    // An unknown currency leaves the amount as it is; add() later skips such entries.
    if (!info || info->decimals >= 2)
        return hundredths;
    const qint64 divisor = info->decimals == 1 ? 10 : 100;
    // With no decimals 12345 gives 123 (45 * 2 is under 100) and 12350 gives 124; with one decimal
    // 12345 gives 1235. Anything under 50 becomes 0 without decimals, and prepare() then drops the
    // message.
    return hundredths / divisor + (hundredths % divisor * 2 >= divisor ? 1 : 0);
}

// The key under which a message counts as a repeat of an earlier one of the
// same text: amount, payee key, reference, local day, type and currency.
QString repeatKey(const SmsEntry &entry, Instant moment)
{
    const QDate day = moment.toLocal().date();
    return QStringLiteral("%1|%2|%3|%4-%5-%6|%7|%8")
        .arg(QString::number(entry.amountMinor), merchantKey(entry.merchant), entry.bankReference.value_or(QString()),
            QString::number(day.year()), QString::number(day.month()), QString::number(day.day()),
            transactionTypeName(entry.type), entry.currency);
}

} // namespace

std::optional<QString> accountTailOf(const QString &message)
{
    // The digits must follow the label directly, apart from filler such as "no." or "XX", and end
    // at a word boundary, so a run of more than six digits gives no tail.
    static const QRegularExpression labelled = pattern::compile(
        uR"(\b(?:a/c|acct|account|ac|card)\s*(?:no\.?|number|ending(?:\s+in)?)?\s*[:\-]?\s*[x*#.]*\s*(\d{3,6})\b)",
        pattern::Flag::IgnoreCase);
    static const QRegularExpression masked = pattern::compile(uR"(\b[x*]{2,}(\d{3,6})\b)", pattern::Flag::IgnoreCase);
    // The labelled form is tried over the whole message first, so a bare masked number such as
    // "xx5678" counts only when no label matches, even if it stands earlier in the text.
    for (const QRegularExpression *expression : {&labelled, &masked}) {
        const QRegularExpressionMatch match = expression->match(message);
        if (match.hasCaptured(1))
            return match.captured(1);
    }
    return std::nullopt;
}

SmsReview::SmsReview(FinanceStore &store) : m_store(store)
{
}

const MerchantMemory &SmsReview::memory()
{
    // Loaded on first use and then kept as long as this object lives, so later changes in the
    // store do not reach it.
    if (!m_memory)
        m_memory = m_store.merchantMemory();
    return *m_memory;
}

QList<SmsEntry> SmsReview::prepare(const QList<ParsedSms> &messages, Instant now)
{
    // Each wallet's history is taken once per read, its notes upper-cased once.
    QHash<QString, std::shared_ptr<const CaptureHistory>> histories;
    // Without a wallet the id is empty and the history is too, so an entry in a currency that has
    // no wallet is compared with no transactions.
    const auto historyOf = [&](const std::optional<Wallet> &wallet) {
        const QString id = wallet ? wallet->id() : QString();
        auto found = histories.find(id);
        if (found == histories.end()) {
            found = histories.insert(
                id, std::make_shared<const CaptureHistory>(wallet ? m_store.transactionsOf(id) : QList<Transaction>()));
        }
        return found.value();
    };
    const QString baseCurrency = m_store.baseCurrency();

    QList<SmsEntry> entries;
    QSet<QString> seen;
    for (const ParsedSms &sms : messages) {
        SmsEntry entry;
        entry.sms = sms;
        entry.currency = sms.currency.value_or(baseCurrency);
        // Only an amount without a currency word needs rescaling; one with its own currency is
        // taken as already in that currency's minor units.
        entry.amountMinor = sms.currency ? sms.amountMinor : inDecimalsOf(sms.amountMinor, entry.currency);
        if (entry.amountMinor <= 0)
            continue;
        entry.type = sms.type.value_or(TransactionType::expense);
        entry.categoryId = sms.categoryId;
        entry.merchant = sms.merchant;
        entry.bankReference = referenceOf(sms.raw);
        entry.accountTail = accountTailOf(sms.raw);

        // This runs before the duplicate check and the repeat key, so both work with the
        // remembered payee name rather than the message's spelling.
        if (const std::optional<MerchantSuggestion> suggestion = memory().suggest(entry.merchant, entry.type)) {
            entry.categoryId = suggestion->categoryId;
            entry.merchant = suggestion->name;
            entry.learned = true;
        }

        const std::shared_ptr<const CaptureHistory> history = historyOf(walletFor(entry.currency));
        const Instant moment = sms.date.value_or(now);

        entry.duplicate
            = findDuplicate(entry.amountMinor, *history, entry.merchant, entry.bankReference, entry.type, moment);
        // The entry stays in the list for the user to see, but add() passes over it unless it is
        // ticked again.
        if (entry.duplicate)
            entry.ticked = false;

        // Built before a refund can borrow its purchase's payee below, so a message naming no
        // payee is compared with an empty one. An undated message counts as today.
        const QString key = repeatKey(entry, moment);
        if (seen.contains(key))
            continue;
        seen.insert(key);

        if (entry.type == TransactionType::refund) {
            // A message's date is its local midnight: a purchase earlier that
            // day may still be the origin, up to the end of that day.
            std::optional<Instant> until;
            if (sms.date) {
                const QDate day = sms.date->toLocal().date();
                // The end of the day comes from the next local midnight, not from adding 24 hours,
                // so days when the clocks change end correctly too.
                until = Instant::fromMicros(Instant::fromDateTime(calendar::startOfDay(day.addDays(1))).micros() - 1);
            }
            entry.refundOrigin = findRefundOrigin(entry.amountMinor, *history, entry.merchant, moment, until);
            if (entry.refundOrigin) {
                // The purchase only fills gaps: a payee read from the message and a category
                // learned from memory both win over it.
                if (entry.merchant.isEmpty())
                    entry.merchant = entry.refundOrigin->merchant();
                if (!entry.learned)
                    entry.categoryId = entry.refundOrigin->categoryId();
            }
        }
        entries.append(std::move(entry));
    }
    return entries;
}

std::optional<Wallet> SmsReview::walletFor(const QString &currency) const
{
    const QString activeId = m_store.activeWalletId();
    std::optional<Wallet> first;
    for (const Wallet &wallet : m_store.wallets()) {
        if (wallet.currency() != currency)
            continue;
        if (wallet.id() == activeId)
            return wallet;
        // The first match is only remembered, as the active wallet may come later in the list.
        if (!first)
            first = wallet;
    }
    return first;
}

QList<Wallet> SmsReview::walletsIn(const QString &currency) const
{
    QList<Wallet> found;
    for (const Wallet &wallet : m_store.wallets()) {
        if (wallet.currency() == currency)
            found.append(wallet);
    }
    return found;
}

std::optional<Wallet> SmsReview::chosenWallet(const SmsEntry &entry) const
{
    if (!entry.walletChoice || *entry.walletChoice == newWalletChoice)
        return std::nullopt;
    for (const Wallet &wallet : m_store.wallets()) {
        if (wallet.id() == *entry.walletChoice)
            return wallet;
    }
    return std::nullopt;
}

QDateTime SmsReview::whenOf(const SmsEntry &entry, const QDateTime &now)
{
    if (entry.chosenDate)
        return *entry.chosenDate;
    if (entry.sms.date) {
        const QDate day = entry.sms.date->toLocal().date();
        const QDateTime local = now.toLocalTime();
        // For a message of 12 October read at 18:45 this gives 12 October 18:45, rather than the
        // midnight its date stands for.
        return calendar::makeLocal(day.year(), day.month(), day.day(), local.time().hour(), local.time().minute());
    }
    return now.toLocalTime();
}

QString SmsReview::noteFor(const SmsEntry &entry)
{
    QStringList parts {QStringLiteral("From message")};
    if (entry.bankReference)
        parts.append(QStringLiteral("ref ") + *entry.bankReference);
    if (entry.refundOrigin) {
        parts.append(QStringLiteral("refund of ") + entry.refundOrigin->merchant() + QStringLiteral(" on ")
            + date_patterns::formatSkeleton(entry.refundOrigin->occurredAt().toLocal().date(), u"MMMd"));
    }
    return parts.join(QStringLiteral(" · "));
}

void SmsReview::setType(SmsEntry &entry, TransactionType type)
{
    entry.type = type;
    if (entry.categoryChosen)
        return;
    // "other" and "investments" survive any change of type; an income category on an entry turned
    // into an expense does not.
    if (!suitsType(Categories::byId(entry.categoryId), type)) {
        entry.categoryId = QStringLiteral("other");
        entry.learned = false;
    }
}

void SmsReview::merchantTyped(SmsEntry &entry, const QString &text)
{
    entry.merchant = text.trimmed();
    entry.merchantEdited = true;
    if (entry.categoryChosen)
        return;
    // Unlike prepare(), this takes only the category and not the remembered name, so the text
    // being typed is never replaced.
    if (const std::optional<MerchantSuggestion> suggestion = memory().suggest(entry.merchant, entry.type)) {
        entry.categoryId = suggestion->categoryId;
        entry.learned = true;
    } else if (entry.learned) {
        // The learned category belonged to the former payee, so the entry goes back to the one
        // read from the message.
        entry.categoryId = entry.sms.categoryId;
        entry.learned = false;
    }
}

void SmsReview::chooseCategory(SmsEntry &entry, const QString &categoryId)
{
    entry.categoryId = categoryId;
    entry.learned = false;
    entry.categoryChosen = true;
}

int SmsReview::add(const QList<SmsEntry> &entries, const QDateTime &now)
{
    const QString activeBefore = m_store.activeWalletId();

    // Every wallet is resolved as its card shows it before any is made:
    // making one makes it the active wallet, which would move later entries.
    struct Planned {
        const SmsEntry *entry;
        QString walletId; // empty: the new wallet of the entry's currency
    };
    std::vector<Planned> planned;
    QStringList newWalletCurrencies;
    for (const SmsEntry &entry : entries) {
        if (!entry.ticked || !Currencies::find(entry.currency))
            continue;
        std::optional<Wallet> wallet = chosenWallet(entry);
        // No choice, or a picked wallet that is gone, falls back to the currency's usual wallet;
        // only an explicit request for a new wallet skips this.
        if (!wallet && entry.walletChoice != newWalletChoice)
            wallet = walletFor(entry.currency);
        // Points into `entries`, which stays unchanged for the whole call.
        planned.push_back({&entry, wallet ? wallet->id() : QString()});
        if (!wallet && !newWalletCurrencies.contains(entry.currency))
            newWalletCurrencies.append(entry.currency);
    }
    // Leaves before the first write, so a call with nothing to add makes no wallet.
    if (planned.empty())
        return 0;

    QHash<QString, QString> newWallets;
    for (const QString &currency : std::as_const(newWalletCurrencies))
        newWallets.insert(currency, m_store.addWallet(currency, currency).id());

    QList<Transaction> transactions;
    transactions.reserve(qsizetype(planned.size()));
    for (const Planned &plan : planned) {
        const SmsEntry &entry = *plan.entry;
        const QString walletId = plan.walletId.isEmpty() ? newWallets.value(entry.currency) : plan.walletId;
        // Checked again here because prepare() and merchantTyped() can set a category without
        // comparing it with the type. A category the user chose is kept even when it does not
        // suit.
        const QString categoryId = entry.categoryChosen || suitsType(Categories::byId(entry.categoryId), entry.type)
            ? entry.categoryId
            : QStringLiteral("other");
        transactions.append(Transaction(newUuid(), walletId, entry.type, entry.amountMinor, entry.currency, categoryId,
            entry.merchant, Instant::fromDateTime(whenOf(entry, now)), noteFor(entry)));
    }
    m_store.addTransactions(transactions);
    // Needed only when a wallet was made; if none was active before, there is nothing to restore
    // and the store's new active wallet stands.
    if (!activeBefore.isEmpty() && !newWallets.isEmpty())
        m_store.setActiveWallet(activeBefore);
    return int(transactions.size());
}

} // namespace tallyn
