/*
 * Presents the messages under review as a flat list whose roles are ready-made texts, flags and
 * colours for a card. A read goes from data through valueOf to the small helpers above it, and is
 * worked out afresh from the entry, the clock source and, for the wallet roles, m_review. Changes
 * go through setEntries, which resets the model, or through update and updateAll, which edit
 * entries in place and then emit dataChanged. An entry edited any other way would leave its card
 * showing old values.
 */
#include "features/sms/sms_entry_model.h"

#include "base/date_patterns.h"
#include "base/isolated_text.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "features/sms/sms_review.h"
#include "ledger/category.h"

#include <QColor>
#include <QVariantMap>

namespace tallyn {

namespace {

// An amount as the card writes it: money for a currency of the table, else
// the plain minor units and the code.
QString amountText(qint64 amountMinor, const QString &currency)
{
    // A currency outside the table has no known number of decimals here, so the minor units are
    // written undivided: 1250 in "XYZ" reads "1250 XYZ".
    if (Currencies::find(currency))
        return Money::display(amountMinor, currency);
    return QString::number(amountMinor) + u' ' + currency;
}

QString payeeStatus(const SmsEntry &entry)
{
    // Emptiness is tested before the edit flag, so a payee the user has cleared reads "Not
    // detected" and not "Edited by you".
    if (entry.merchant.isEmpty())
        return QStringLiteral("Not detected");
    return entry.merchantEdited ? QStringLiteral("Edited by you") : QStringLiteral("Detected");
}

bool categoryFine(const SmsEntry &entry)
{
    // "other" is what an unmatched message gets, so it counts as a selection only when the user
    // picked it. The same "other" is therefore fine or not fine depending on categoryChosen.
    return entry.categoryChosen || Categories::byId(entry.categoryId).id != u"other";
}

QString dateStatus(const SmsEntry &entry)
{
    // A picked date outranks the one in the message, so this test has to come first.
    if (entry.chosenDate)
        return QStringLiteral("Changed by you");
    return entry.sms.date ? QStringLiteral("From message") : QStringLiteral("Not in message: today");
}

// Only the day until the user picked one; then the day and the time.
QString dateText(const SmsEntry &entry, const QDateTime &now)
{
    // The moment comes from SmsReview, so the card doesn't work out a date of its own. The current
    // time is passed in by the caller.
    const QDateTime when = SmsReview::whenOf(entry, now);
    const QString day = date_patterns::formatSkeleton(when.date(), u"yMMMd");
    if (!entry.chosenDate)
        return day;
    return day + u' ' + date_patterns::formatSkeleton(when.time(), u"jm");
}

QString duplicateText(const SmsEntry &entry)
{
    if (!entry.duplicate)
        return {};
    // A shared bank reference is explained without details. For another reason the matched
    // transaction's amount and payee are shown, so that the user can judge the likeness.
    if (entry.duplicate->reason == DuplicateReason::reference)
        return QStringLiteral("Already added: same bank reference. Left out; tick to add it anyway.");
    const Transaction &match = entry.duplicate->match;
    return QStringLiteral("Looks like one you already added (") + amountText(match.amountMinor(), entry.currency) + u' '
        + isolated(match.merchant()) + QStringLiteral("). Left out; tick to add it anyway.");
}

QString refundText(const SmsEntry &entry)
{
    if (!entry.refundOrigin)
        return {};
    // The stored moment is converted to local time before its date is taken; near midnight the day
    // could otherwise be off by one.
    return QStringLiteral("Refund for your ") + isolated(entry.refundOrigin->merchant())
        + QStringLiteral(" purchase on ")
        + date_patterns::formatSkeleton(entry.refundOrigin->occurredAt().toLocal().date(), u"MMMd");
}

} // namespace

SmsEntryModel::SmsEntryModel(NowSource now, QObject *parent) : QAbstractListModel(parent), m_now(std::move(now))
{
}

int SmsEntryModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a view is asking for the children of a row, and a flat list has none.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SmsEntryModel::data(const QModelIndex &index, int role) const
{
    // Refuses an invalid index, one of another model and a row beyond the list, so the element
    // access below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return valueOf(m_entries[index.row()], role);
}

QVariant SmsEntryModel::valueOf(const SmsEntry &entry, int role) const
{
    switch (Role(role)) {
    case TickedRole:
        return entry.ticked;
    case AmountTextRole:
        // Uses the entry's own amount and currency, not those in entry.sms: the parsed currency
        // may be absent and the parsed amount not yet rescaled.
        return amountText(entry.amountMinor, entry.currency);
    case TickTextRole:
        return entry.ticked ? QStringLiteral("Will be added") : QStringLiteral("Skipped");
    case AccountTextRole:
        return entry.accountTail ? QStringLiteral("From your account or card ending ") + *entry.accountTail : QString();
    case PayeeCaptionRole:
        return entry.type == TransactionType::income ? QStringLiteral("Payer") : QStringLiteral("Paid to");
    case PayeeStatusRole:
        return payeeStatus(entry);
    case PayeeFineRole:
        return !entry.merchant.isEmpty();
    case MerchantRole:
        return entry.merchant;
    case MerchantMissingRole:
        // Differs from the negated PayeeFineRole once the user has edited: a payee cleared by hand
        // is not fine, yet not reported as missing either.
        return entry.merchant.isEmpty() && !entry.merchantEdited;
    case CategoryStatusRole:
        return categoryFine(entry) ? QStringLiteral("Selected") : QStringLiteral("Not selected");
    case CategoryFineRole:
        return categoryFine(entry);
    case CategoryTextRole:
        // An unpicked "other" shows the prompt instead of its label, while the icon and colour
        // roles still answer with those of the category.
        return categoryFine(entry) ? Categories::byId(entry.categoryId).label : QStringLiteral("Choose a category");
    case CategoryIconRole:
        return Categories::byId(entry.categoryId).icon;
    case CategoryColorRole:
        return QColor::fromRgb(Categories::byId(entry.categoryId).color);
    case LearnedRole:
        return entry.learned;
    case DateStatusRole:
        return dateStatus(entry);
    case DateFineRole:
        // Either source of a date is enough; this is false exactly when dateStatus says that today
        // is used.
        return entry.chosenDate || entry.sms.date;
    case DateTextRole:
        return dateText(entry, m_now());
    case DateChosenRole:
        return entry.chosenDate.has_value();
    case WalletSupportedRole:
        return Currencies::find(entry.currency) != nullptr;
    case WalletStatusRole:
        return Currencies::find(entry.currency) ? QStringLiteral("Selected") : QStringLiteral("Not supported");
    case WalletUnsupportedTextRole:
        return Currencies::find(entry.currency) ? QString() : entry.currency + QStringLiteral(" is not supported yet");
    // The three wallet roles share one computation, so that the list, the text and the flag agree
    // on the current wallet.
    case WalletOptionsRole:
    case WalletTextRole:
    case WalletIsNewRole: {
        // The new-wallet choice is the starting value and stays when nothing below replaces it, as
        // when there is no review to ask.
        QString current = newWalletChoice.toString();
        const QList<Wallet> wallets = m_review ? m_review->walletsIn(entry.currency) : QList<Wallet>();
        // The order of precedence is the wallet chosen for the entry, then the review's wallet for
        // the currency. The second is skipped when the user asked for a new wallet; an entry
        // without a choice differs from newWalletChoice and so does get it.
        if (const std::optional<Wallet> chosen = m_review ? m_review->chosenWallet(entry) : std::nullopt)
            current = chosen->id();
        else if (entry.walletChoice != newWalletChoice) {
            if (const std::optional<Wallet> wallet = m_review ? m_review->walletFor(entry.currency) : std::nullopt)
                current = wallet->id();
        }
        const QString newText = QStringLiteral("New ") + entry.currency + QStringLiteral(" wallet");
        if (role == WalletIsNewRole)
            return current == newWalletChoice;
        QVariantList options;
        QString currentText = newText;
        for (const Wallet &wallet : wallets) {
            options.append(QVariantMap {{QStringLiteral("value"), wallet.id()}, {QStringLiteral("text"), wallet.name()},
                {QStringLiteral("isNew"), false}, {QStringLiteral("current"), wallet.id() == current}});
            if (wallet.id() == current)
                currentText = wallet.name();
        }
        // Returns before the new-wallet option is appended, as only the options role needs it.
        if (role == WalletTextRole)
            return currentText;
        // This option always comes last and is present even when no wallet exists, so the list is
        // never empty.
        options.append(
            QVariantMap {{QStringLiteral("value"), newWalletChoice.toString()}, {QStringLiteral("text"), newText},
                {QStringLiteral("isNew"), true}, {QStringLiteral("current"), current == newWalletChoice}});
        return options;
    }
    case DuplicateTextRole:
        return duplicateText(entry);
    case RefundTextRole:
        return refundText(entry);
    case TypeRole:
        return int(entry.type);
    }
    // Reached for a role without a case above, such as Qt::DisplayRole.
    return {};
}

QHash<int, QByteArray> SmsEntryModel::roleNames() const
{
    // Delegates bind to these names, so renaming one breaks them without a compile error. TypeRole
    // goes by "entryType", not "type".
    return {
        {TickedRole, "ticked"},
        {AmountTextRole, "amountText"},
        {TickTextRole, "tickText"},
        {AccountTextRole, "accountText"},
        {PayeeCaptionRole, "payeeCaption"},
        {PayeeStatusRole, "payeeStatus"},
        {PayeeFineRole, "payeeFine"},
        {MerchantRole, "merchant"},
        {MerchantMissingRole, "merchantMissing"},
        {CategoryStatusRole, "categoryStatus"},
        {CategoryFineRole, "categoryFine"},
        {CategoryTextRole, "categoryText"},
        {CategoryIconRole, "categoryIcon"},
        {CategoryColorRole, "categoryColor"},
        {LearnedRole, "learned"},
        {DateStatusRole, "dateStatus"},
        {DateFineRole, "dateFine"},
        {DateTextRole, "dateText"},
        {DateChosenRole, "dateChosen"},
        {WalletSupportedRole, "walletSupported"},
        {WalletStatusRole, "walletStatus"},
        {WalletUnsupportedTextRole, "walletUnsupportedText"},
        {WalletOptionsRole, "walletOptions"},
        {WalletTextRole, "walletText"},
        {WalletIsNewRole, "walletIsNew"},
        {DuplicateTextRole, "duplicateText"},
        {RefundTextRole, "refundText"},
        {TypeRole, "entryType"},
    };
}

void SmsEntryModel::setEntries(QList<SmsEntry> entries)
{
    // The whole list is swapped, so views are told to drop what they know of the old rows; the
    // assignment has to stand between the two calls.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void SmsEntryModel::update(int row, const std::function<void(SmsEntry &)> &change)
{
    // A row outside the list is ignored: the change isn't called and nothing is emitted.
    if (row < 0 || row >= m_entries.size())
        return;
    // The callback gets a reference into the list, so it must not replace the entries while it
    // runs.
    change(m_entries[row]);
    // No roles are named, which makes views read them all again. One field feeds several roles: a
    // new categoryId alone can alter the status, text, icon and colour.
    emit dataChanged(index(row), index(row));
}

void SmsEntryModel::updateAll(const std::function<void(SmsEntry &)> &change)
{
    // With no entries the last row below would be -1, which gives no valid index.
    if (m_entries.isEmpty())
        return;
    for (SmsEntry &entry : m_entries)
        change(entry);
    // One signal covers the whole range after all the changes: for three entries, rows 0 to 2.
    emit dataChanged(index(0), index(int(m_entries.size()) - 1));
}

} // namespace tallyn
