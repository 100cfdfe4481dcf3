/*
 * Holds one transaction form's values from opening to closing and turns user input into a stored,
 * edited or deleted transaction. The constructor fills the fields through transaction_form::start;
 * edits then change the members and emit changed, from which the sheet reads the derived texts
 * again. submit checks the fields, writes a changed receipt, stores the transaction and closes, in
 * that order. Store, receipts, view and route are held by guarded pointers, since any of them can
 * go while a coroutine waits. isShown and m_saving decide whether a button still acts, and closing
 * goes through close or the route's own signal.
 */
#include "features/transactions/transaction_form_controller.h"

#include "base/detached_task.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "base/uuid.h"
#include "base/white_space.h"
#include "features/transactions/amount_entry.h"
#include "features/transactions/transaction_sheet.h"
#include "features/transactions/transaction_writes.h"
#include "ledger/category.h"
#include "platform/clock.h"
#include "ui/widgets/toast.h"

#include <QQmlEngine>

namespace tallyn {

namespace {

using transaction_form::CategoryState;

QColor colorOf(const Category &category)
{
    return QColor::fromRgb(category.color);
}

} // namespace

// The services are also copied into guarded pointers, which later code tests for null. The clock
// must be present, because now() is needed for the starting date. Type and arguments have to be
// set before refreshFrequent, which reads both.
TransactionFormController::TransactionFormController(
    const TransactionFormServices &services, TransactionSheetArgs args, QObject *parent)
    : QObject(parent),
      m_services(services),
      m_store(services.store),
      m_receipts(services.receipts),
      m_args(std::move(args))
{
    Q_ASSERT(services.clock);
    const QString base = m_store ? m_store->baseCurrency() : QStringLiteral("INR");
    const transaction_form::Start start = transaction_form::start(m_args, base, now());
    m_currency = start.currency;
    m_type = start.type;
    m_category = start.category;
    m_date = start.date;
    m_amountText = start.amountText;
    m_merchantText = start.merchant;
    m_noteText = start.note;
    refreshFrequent();
    // Only an edited transaction can have a stored receipt. The read runs on its own, so the form
    // opens without the photo and receiptChanged announces it later.
    if (m_args.existing && m_receipts && m_receipts->has(m_args.existing->id()))
        startDetached(loadReceipt());
}

// m_routed remembers that a route was given even after m_route has become null. Without it, a form
// whose route object was destroyed would look like a form on its own and count as shown.
void TransactionFormController::attach(QQuickItem *view, NavigationHandle *route)
{
    m_view = view;
    m_route = route;
    m_routed = route != nullptr;
    if (route) {
        connect(route, &NavigationHandle::closed, this, [this](const QVariant &result) {
            // The route can close by itself or through close(). The flag is set before the signal
            // goes out, so closed is emitted once and a slot that calls close() again has no
            // effect.
            if (!m_closed) {
                m_closed = true;
                emit closed(result.toBool());
            }
        });
    }
}

bool TransactionFormController::isShown() const
{
    if (m_closed)
        return false;
    return !m_routed || (m_route && !m_route->isClosed());
}

// With a live route this only asks the route to close, and the handler from attach does the rest.
// Without one the form marks itself closed and emits the signal here. A second call does nothing.
void TransactionFormController::close(bool result)
{
    if (m_closed)
        return;
    if (m_routed && m_route) {
        // The route's closed signal marks the form closed.
        m_route->close(result);
        return;
    }
    m_closed = true;
    emit closed(result);
}

Instant TransactionFormController::now() const
{
    return Instant::fromMicros(m_services.clock->nowMicros());
}

QString TransactionFormController::title() const
{
    return editing() ? QStringLiteral("Edit transaction") : QStringLiteral("New transaction");
}

QString TransactionFormController::saveLabel() const
{
    return editing() ? QStringLiteral("Save changes") : QStringLiteral("Add transaction");
}

QString TransactionFormController::amountLabel() const
{
    return QStringLiteral("Amount (") + m_currency + u')';
}

QString TransactionFormController::amountPrefix() const
{
    const CurrencyInfo *info = Currencies::find(m_currency);
    // A currency outside the table has no symbol to show, so the prefix is empty.
    return info ? info->symbol + u' ' : QString();
}

QString TransactionFormController::amountHint() const
{
    return amountHasDecimals() ? QStringLiteral("0.00") : QStringLiteral("0");
}

bool TransactionFormController::amountEditable() const
{
    return transaction_form::amountEditable(m_currency);
}

bool TransactionFormController::amountHasDecimals() const
{
    const CurrencyInfo *info = Currencies::find(m_currency);
    // An unknown currency counts as having decimals, in line with the two decimals that
    // transaction_form::amountProblem assumes for it.
    return !info || info->decimals > 0;
}

QColor TransactionFormController::investmentColor() const
{
    return colorOf(Categories::byId(u"investments"));
}

QString TransactionFormController::typeName() const
{
    return transactionTypeName(m_type);
}

QString TransactionFormController::payeeLabel() const
{
    return m_type == TransactionType::income ? QStringLiteral("Payer or source") : QStringLiteral("Merchant or payee");
}

QString TransactionFormController::shownCategoryId() const
{
    return Categories::byId(m_category.categoryId).id;
}

QString TransactionFormController::savingHint() const
{
    // The hint depends on both the category and the type, because income in an investment category
    // means money taken out rather than put in.
    return Categories::byId(m_category.categoryId).isInvestment ? transaction_form::savingHint(m_type) : QString();
}

QString TransactionFormController::amountLine() const
{
    return amountEditable() ? amount_entry::amountLine(m_amountText, m_currency) : QString();
}

bool TransactionFormController::totalOffered() const
{
    return amountEditable() && amount_entry::totalText(m_amountText, m_currency).has_value();
}

bool TransactionFormController::splitOffered() const
{
    return amountEditable() && m_type == TransactionType::expense;
}

QVariantList TransactionFormController::frequent() const
{
    QVariantList chips;
    for (const Transaction &transaction : m_frequent) {
        const Category &category = Categories::byId(transaction.categoryId());
        chips.append(QVariantMap {{QStringLiteral("key"), QStringLiteral("frequent-") + transaction.merchant()},
            {QStringLiteral("payee"), transaction.merchant()}, {QStringLiteral("icon"), category.icon},
            {QStringLiteral("color"), colorOf(category)}});
    }
    return chips;
}

QString TransactionFormController::dateText() const
{
    return transaction_form::dateText(m_date);
}

CalendarDay TransactionFormController::day() const
{
    return CalendarDay(m_date.toLocal().date());
}

// Both sides are local dates, so the time of day does not matter. The clock is read at each call,
// and the answer can change at midnight without an edit.
bool TransactionFormController::onToday() const
{
    return m_date.toLocal().date() == transaction_form::today(now());
}

bool TransactionFormController::onYesterday() const
{
    return m_date.toLocal().date() == transaction_form::yesterday(now());
}

CalendarDay TransactionFormController::firstPickableDay() const
{
    return CalendarDay(transaction_form::firstPickableDay(now()));
}

CalendarDay TransactionFormController::lastPickableDay() const
{
    return CalendarDay(transaction_form::today(now()));
}

// Leaves m_frequent empty for an edit or a template, where the payee is already known. It must run
// again whenever m_type changes, since income has its own list of payees.
void TransactionFormController::refreshFrequent()
{
    if (editing() || m_args.templateTransaction || !m_store)
        return;
    // The store keeps what transaction_form::frequentPayees finds in the
    // active wallet's transactions.
    m_frequent = m_store->frequentPayees(
        m_type == TransactionType::income, transaction_form::frequentSince(now()), transaction_form::maxFrequentPayees);
    emit frequentChanged();
}

void TransactionFormController::amountEdited(const QString &text)
{
    // Program changes store the text before they emit the matching signal. If the field reports
    // that text back, it equals the stored one and stops here instead of causing another round of
    // changed.
    if (text == m_amountText)
        return;
    m_amountText = text;
    emit changed();
}

void TransactionFormController::merchantEdited(const QString &text)
{
    if (text == m_merchantText)
        return;
    m_merchantText = text;
    // A payee suggests a category only for a new form whose category nobody chose. An edit keeps
    // its stored category, and a pinned one is left as it is.
    if (!editing() && !m_category.pinned && m_store) {
        // Taken once and kept, so later keystrokes do not ask the store again. Transactions stored
        // while the form is open therefore do not replace the memory in use.
        if (!m_memory)
            m_memory = m_store->merchantMemory();
        m_category = transaction_form::afterSuggestion(m_category, m_memory->suggest(text, m_type), m_type);
    }
    emit changed();
}

void TransactionFormController::noteEdited(const QString &text)
{
    if (text == m_noteText)
        return;
    m_noteText = text;
    emit changed();
}

void TransactionFormController::setType(const QString &name)
{
    const std::optional<TransactionType> type = transactionTypeFromName(name);
    // An unknown name and the current type are both ignored, so neither reloads the payees nor
    // touches the category.
    if (!type || *type == m_type)
        return;
    // The new type has to be in place before refreshFrequent reads it.
    m_type = *type;
    refreshFrequent();
    m_category = transaction_form::afterTypeChange(m_category, m_type);
    emit changed();
}

void TransactionFormController::chooseCategory(const QString &categoryId)
{
    // Pinned and not learned: from here neither a payee suggestion nor a change of type replaces
    // the category.
    m_category = CategoryState {categoryId, true, false};
    emit changed();
}

// Takes over payee and category, and the amount only when the field is blank, so a typed amount is
// kept. An index outside the list is ignored.
void TransactionFormController::useFrequent(int index)
{
    if (index < 0 || index >= m_frequent.size())
        return;
    // A copy, because a slot of the signals below could change the type and so replace m_frequent
    // while its values are still needed.
    const Transaction chosen = m_frequent[index];
    m_category = CategoryState {chosen.categoryId(), true, false};
    m_merchantText = chosen.merchant();
    emit merchantTextSet(m_merchantText);
    if (trimWhiteSpace(m_amountText).isEmpty() && amountEditable()) {
        const QString amount = Money::formatPlain(chosen.amountMinor(), m_currency);
        setAmountText(amount, int(amount.size()));
    }
    emit changed();
}

void TransactionFormController::setDate(Instant date)
{
    m_date = date;
    emit changed();
}

// Moves the date to the picked day and keeps its hour and minute. An invalid day leaves the date
// alone.
void TransactionFormController::pickDay(CalendarDay day)
{
    if (day.isValid())
        setDate(transaction_form::onDay(m_date, day.date));
}

void TransactionFormController::setToday()
{
    setDate(transaction_form::onDay(m_date, transaction_form::today(now())));
}

void TransactionFormController::setYesterday()
{
    setDate(transaction_form::onDay(m_date, transaction_form::yesterday(now())));
}

void TransactionFormController::setReceipt(const QByteArray &bytes)
{
    m_receipt = bytes;
    // Tells submit to write or remove the file, and stops a loadReceipt still under way from
    // putting the stored photo over the user's choice.
    m_receiptChanged = true;
    emit receiptChanged();
}

void TransactionFormController::removeReceipt()
{
    // An absent receipt with m_receiptChanged set means removal at Save. An absent receipt without
    // the flag means that the stored file is left alone.
    m_receipt.reset();
    m_receiptChanged = true;
    emit receiptChanged();
}

// Reads the stored photo for an edit. The form may be destroyed during the read, so everything
// after the wait goes through the guarded pointer and not through this.
QCoro::Task<> TransactionFormController::loadReceipt()
{
    const QPointer<TransactionFormController> self(this);
    const QPointer<Receipts> receipts = m_receipts;
    const QString id = m_args.existing->id();
    std::optional<QByteArray> bytes = co_await receipts->read(id);
    // A photo picked or removed during the read wins over the stored one, and a failed read leaves
    // the form without a photo.
    if (!self || !self->isShown() || self->m_receiptChanged || !bytes)
        co_return;
    self->m_receipt = std::move(bytes);
    emit self->receiptChanged();
}

void TransactionFormController::setAmountText(const QString &text, int caret)
{
    m_amountText = text;
    // The caret travels with the text because the field owns its cursor and would not know where
    // the program wants it.
    emit amountTextSet(text, caret);
    emit changed();
}

void TransactionFormController::insertOperator(const QString &op, int selectionStart, int selectionEnd)
{
    // Only the first character is passed on, so anything but exactly one is refused.
    if (op.size() != 1 || !amountEditable())
        return;
    const amount_entry::EditedText edited
        = amount_entry::insertOperator(m_amountText, selectionStart, selectionEnd, op.front());
    setAmountText(edited.text, edited.caret);
}

void TransactionFormController::useTotal()
{
    if (!amountEditable())
        return;
    if (const std::optional<QString> total = amount_entry::totalText(m_amountText, m_currency))
        setAmountText(*total, int(total->size()));
}

QString TransactionFormController::splitStartText() const
{
    if (!amountEditable())
        return {};
    const std::optional<qint64> amount = Money::parseExpressionMinor(m_amountText, m_currency);
    return amount ? Money::formatPlain(*amount, m_currency) : QString();
}

void TransactionFormController::applySplit(int people, qint64 share, qint64 total)
{
    // The share must be positive and within the currency's limit before it replaces the amount.
    // The total must be positive too, as it is written into the note.
    if (!splitOffered() || share <= 0 || total <= 0 || share > Currencies::maxMinor(m_currency))
        return;
    const QString amount = Money::formatPlain(share, m_currency);
    setAmountText(amount, int(amount.size()));
    m_noteText = amount_entry::noteAfterSplit(m_noteText, amount_entry::splitLine(people, total, m_currency));
    emit noteTextSet(m_noteText);
    emit changed();
}

void TransactionFormController::save()
{
    startDetached(submit());
}

// Everything up to the receipt write runs without waiting. A false result means that nothing was
// stored in the ledger, either because the form was not ready, a field failed or the form went
// away during the wait.
QCoro::Task<bool> TransactionFormController::submit()
{
    if (m_saving || !isShown() || !m_store)
        co_return false;
    const bool editable = amountEditable();
    // An edit in a currency outside the table keeps its stored amount, so the text is not checked.
    // A new form in such a currency is checked and fails, because amountProblem needs a table
    // entry.
    const std::optional<QString> amountProblem
        = editable || !editing() ? transaction_form::amountProblem(m_amountText, m_currency) : std::nullopt;
    const std::optional<QString> payeeProblem = transaction_form::payeeProblem(m_merchantText);
    // Both messages are set on each attempt, so a field corrected since the last one loses its
    // message.
    m_amountError = amountProblem.value_or(QString());
    m_payeeError = payeeProblem.value_or(QString());
    if (amountProblem || payeeProblem) {
        emit changed();
        co_return false;
    }

    transaction_form::Entry entry;
    entry.type = m_type;
    // Both branches are sure to have a value here: amountProblem has already parsed the same text,
    // and a form that is not editable gets this far only when it edits an existing transaction.
    entry.amountMinor
        = editable ? *Money::parseExpressionMinor(m_amountText, m_currency) : m_args.existing->amountMinor();
    entry.categoryId = m_category.categoryId;
    entry.merchant = m_merchantText;
    entry.note = m_noteText;
    entry.occurredAt = m_date;
    const Instant stamp = now();
    // A new transaction gets its identifier now, before the receipt write, so that the photo and
    // the record share it.
    const Transaction saved = editing()
        ? transaction_form::editedTransaction(*m_args.existing, entry, stamp)
        : transaction_form::newTransaction(newUuid(), m_store->activeWalletId(), m_currency, entry, stamp);

    // Set before the first wait, so a second press of Save, a delete or "Add again" is refused
    // while the receipt is being written.
    m_saving = true;
    emit changed();
    const QPointer<TransactionFormController> self(this);
    const QPointer<Receipts> receipts = m_receipts;
    // The file is touched only when the user changed the receipt. An edit that leaves the photo
    // alone does no file work and goes straight to the store.
    if (m_receiptChanged && receipts) {
        if (m_receipt) {
            // Whether the photo was written does not stop the save.
            const bool written = co_await receipts->save(saved.id(), *m_receipt);
            Q_UNUSED(written);
        } else {
            co_await receipts->remove(saved.id());
        }
    }
    // The form, its route or the store may have gone during the wait. The transaction is then not
    // stored.
    if (!self || !self->isShown() || !self->m_store)
        co_return false;
    if (self->editing())
        storeEditedTransaction(*self->m_store, saved);
    else
        self->m_store->addTransaction(saved);
    self->close(true);
    co_return true;
}

// The edited transaction becomes the template of a new form, which start() dates now and gives a
// pinned category. Edits not saved in this form are not carried over.
void TransactionFormController::addAgain()
{
    if (!editing() || m_saving || !isShown())
        return;
    // Taken before closing: a closed sheet is in no navigator.
    Navigator *navigator = Navigator::of(m_view);
    QQmlEngine *engine = m_view ? qmlEngine(m_view) : nullptr;
    TransactionFormServices services = m_services;
    // The guarded pointers replace the plain ones, so a store or receipts object destroyed since
    // the form was made is passed as null and not as a dangling pointer.
    services.store = m_store;
    services.receipts = m_receipts;
    const TransactionSheetArgs again {.templateTransaction = m_args.existing};
    close(false);
    // Checked after closing, because the slots that hear the close run in between.
    if (navigator && engine && services.store)
        openTransactionSheet(*navigator, *engine, services, again);
}

void TransactionFormController::deleteTransaction()
{
    startDetached(confirmAndDelete());
}

// Waits for the user's answer and then checks the form again, since the sheet can close while the
// question is open. The stored transaction is deleted, not the values typed in the fields.
QCoro::Task<bool> TransactionFormController::confirmAndDelete()
{
    if (!editing() || m_saving || !isShown())
        co_return false;
    // The toast host outlives the sheet.
    const QPointer<ToastController> messenger = ToastUtil::hostOf(m_view);
    const QPointer<TransactionFormController> self(this);
    const bool confirmed = co_await confirmDeleteTransaction(m_view, *m_args.existing);
    if (!confirmed || !self || !self->isShown() || !self->m_store)
        co_return false;
    const bool deleted = deleteTransactionWithUndo(messenger, *self->m_store, *self->m_args.existing);
    // False when the store no longer held the transaction live. The sheet closes in that case too.
    self->close(deleted);
    co_return deleted;
}

} // namespace tallyn
