#pragma once

#include "analytics/smart_capture.h"
#include "app_export.h"
#include "features/transactions/transaction_form_rules.h"
#include "ledger/finance_store.h"
#include "services/receipts/receipts.h"
#include "ui/navigation/navigator.h"
#include "ui/widgets/calendar_model.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tallyn {

class Clock;

// What a transaction form works with: the ledger, the receipts (none when
// the run has none) and the clock, all of which outlive the form.
struct TransactionFormServices {
    FinanceStore *store = nullptr;
    Receipts *receipts = nullptr;
    const Clock *clock = nullptr;
};

// The transaction form's state and every rule it follows; the sheet
// (TransactionSheet.qml) shows it. showTransactionSheet makes one per sheet.
//
// The sheet's three text fields own their texts: the form hears each edit
// (amountEdited, merchantEdited, noteEdited) and changes a text only through
// the matching ...TextSet signal, for "= Use total", a split, a frequent
// payee and the note of a split.
//
// Every step that waits (the receipt read when it opens, the receipt write
// of Save, the delete confirmation) checks afterwards that the form is still
// shown and otherwise changes nothing.
class TALLYN_APP_EXPORT TransactionFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("showTransactionSheet makes the form")
    Q_PROPERTY(bool editing READ editing CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString saveLabel READ saveLabel CONSTANT)
    Q_PROPERTY(QString currency READ currency CONSTANT)
    Q_PROPERTY(QString amountLabel READ amountLabel CONSTANT)
    Q_PROPERTY(QString amountPrefix READ amountPrefix CONSTANT)
    Q_PROPERTY(QString amountHint READ amountHint CONSTANT)
    Q_PROPERTY(bool amountEditable READ amountEditable CONSTANT)
    Q_PROPERTY(bool amountHasDecimals READ amountHasDecimals CONSTANT)
    Q_PROPERTY(QColor investmentColor READ investmentColor CONSTANT)
    // The texts the fields start with.
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString merchantText READ merchantText NOTIFY changed)
    Q_PROPERTY(QString noteText READ noteText NOTIFY changed)
    // "expense", "income" or "refund".
    Q_PROPERTY(QString type READ typeName NOTIFY changed)
    Q_PROPERTY(QString payeeLabel READ payeeLabel NOTIFY changed)
    Q_PROPERTY(QString categoryId READ categoryId NOTIFY changed)
    // What the category drop-down shows: the category, or "other" for an
    // identifier outside the table.
    Q_PROPERTY(QString shownCategoryId READ shownCategoryId NOTIFY changed)
    Q_PROPERTY(bool learned READ learned NOTIFY changed)
    // The hint of an investment category; empty for the others.
    Q_PROPERTY(QString savingHint READ savingHint NOTIFY changed)
    Q_PROPERTY(QString amountLine READ amountLine NOTIFY changed)
    Q_PROPERTY(bool totalOffered READ totalOffered NOTIFY changed)
    Q_PROPERTY(bool splitOffered READ splitOffered NOTIFY changed)
    // The frequent payees' chips: maps of key ("frequent-" + payee), payee,
    // icon and color.
    Q_PROPERTY(QVariantList frequent READ frequent NOTIFY frequentChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(tallyn::CalendarDay day READ day NOTIFY changed)
    Q_PROPERTY(bool onToday READ onToday NOTIFY changed)
    Q_PROPERTY(bool onYesterday READ onYesterday NOTIFY changed)
    Q_PROPERTY(tallyn::CalendarDay firstPickableDay READ firstPickableDay NOTIFY changed)
    Q_PROPERTY(tallyn::CalendarDay lastPickableDay READ lastPickableDay NOTIFY changed)
    Q_PROPERTY(QByteArray receipt READ receipt NOTIFY receiptChanged)
    Q_PROPERTY(bool hasReceipt READ hasReceipt NOTIFY receiptChanged)
    // Save's messages, set only when Save is pressed.
    Q_PROPERTY(QString amountError READ amountError NOTIFY changed)
    Q_PROPERTY(QString payeeError READ payeeError NOTIFY changed)
    // Saving: Save waits for the receipt write.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    TransactionFormController(
        const TransactionFormServices &services, TransactionSheetArgs args, QObject *parent = nullptr);

    // The sheet that shows the form and its route: closing goes through the
    // route, and the form counts as shown while it is open. Without a route
    // (a form on its own) the form is shown until close().
    void attach(QQuickItem *view, NavigationHandle *route);
    bool isShown() const;
    // Closes the sheet with the result (true after Save or a deletion).
    void close(bool result);

    const TransactionFormServices &services() const { return m_services; }
    const TransactionSheetArgs &args() const { return m_args; }
    TransactionType type() const { return m_type; }
    transaction_form::CategoryState category() const { return m_category; }
    Instant date() const { return m_date; }
    const QList<Transaction> &frequentTransactions() const { return m_frequent; }

    bool editing() const { return m_args.existing.has_value(); }
    QString title() const;
    QString saveLabel() const;
    QString currency() const { return m_currency; }
    QString amountLabel() const;
    QString amountPrefix() const;
    QString amountHint() const;
    bool amountEditable() const;
    bool amountHasDecimals() const;
    QColor investmentColor() const;
    QString amountText() const { return m_amountText; }
    QString merchantText() const { return m_merchantText; }
    QString noteText() const { return m_noteText; }
    QString typeName() const;
    QString payeeLabel() const;
    QString categoryId() const { return m_category.categoryId; }
    QString shownCategoryId() const;
    bool learned() const { return m_category.learned; }
    QString savingHint() const;
    QString amountLine() const;
    bool totalOffered() const;
    bool splitOffered() const;
    QVariantList frequent() const;
    QString dateText() const;
    CalendarDay day() const;
    bool onToday() const;
    bool onYesterday() const;
    CalendarDay firstPickableDay() const;
    CalendarDay lastPickableDay() const;
    QByteArray receipt() const { return m_receipt.value_or(QByteArray()); }
    bool hasReceipt() const { return m_receipt.has_value(); }
    bool receiptChangedByUser() const { return m_receiptChanged; }
    QString amountError() const { return m_amountError; }
    QString payeeError() const { return m_payeeError; }
    bool busy() const { return m_saving; }

    // What the user did in the fields.
    Q_INVOKABLE void amountEdited(const QString &text);
    Q_INVOKABLE void merchantEdited(const QString &text);
    Q_INVOKABLE void noteEdited(const QString &text);
    Q_INVOKABLE void setType(const QString &name);
    Q_INVOKABLE void chooseCategory(const QString &categoryId);
    Q_INVOKABLE void useFrequent(int index);
    Q_INVOKABLE void pickDay(tallyn::CalendarDay day);
    Q_INVOKABLE void setToday();
    Q_INVOKABLE void setYesterday();
    // A picked photo (attached or replacing the one shown), and its removal.
    Q_INVOKABLE void setReceipt(const QByteArray &bytes);
    Q_INVOKABLE void removeReceipt();

    // The calculator: an operator over the amount field's selection, and
    // the sum replaced by its total.
    Q_INVOKABLE void insertOperator(const QString &op, int selectionStart, int selectionEnd);
    Q_INVOKABLE void useTotal();
    // The split dialog's whole bill to start with: the amount as read now,
    // as plain digits; empty when it does not read.
    Q_INVOKABLE QString splitStartText() const;
    // The split dialog's answer: the share becomes the amount and the note
    // starts with the split line.
    Q_INVOKABLE void applySplit(int people, qint64 share, qint64 total);

    // The buttons. Save stores the transaction and closes the sheet with
    // true; "Add again" closes it with false and opens a new form filled
    // from the edited transaction; delete asks first, then deletes with
    // Undo and closes the sheet with true.
    Q_INVOKABLE void save();
    Q_INVOKABLE void addAgain();
    Q_INVOKABLE void deleteTransaction();

    // Save as a task: true when it stored the transaction. Does nothing
    // while a Save runs, after the form closed and when a field fails.
    QCoro::Task<bool> submit();
    // The delete button as a task: true when it deleted the transaction.
    QCoro::Task<bool> confirmAndDelete();

signals:
    void changed();
    void frequentChanged();
    void receiptChanged();
    // The program sets a field's text; the amount's caret goes to `caret`.
    void amountTextSet(const QString &text, int caret);
    void merchantTextSet(const QString &text);
    void noteTextSet(const QString &text);
    // The form closed (also when its route was closed by close()).
    void closed(bool result);

private:
    Instant now() const;
    // The frequent payees, for a new form without a template.
    void refreshFrequent();
    void setAmountText(const QString &text, int caret);
    void setDate(Instant date);
    QCoro::Task<> loadReceipt();

    TransactionFormServices m_services;
    QPointer<FinanceStore> m_store;
    QPointer<Receipts> m_receipts;
    TransactionSheetArgs m_args;
    QString m_currency;
    TransactionType m_type;
    transaction_form::CategoryState m_category;
    Instant m_date;
    QString m_amountText;
    QString m_merchantText;
    QString m_noteText;
    std::optional<QByteArray> m_receipt;
    bool m_receiptChanged = false;
    QList<Transaction> m_frequent;
    // The store's, taken at the first payee edit of a new, unpinned form.
    std::optional<MerchantMemory> m_memory;
    QString m_amountError;
    QString m_payeeError;
    bool m_saving = false;

    QPointer<QQuickItem> m_view;
    QPointer<NavigationHandle> m_route;
    bool m_routed = false;
    bool m_closed = false;
};

} // namespace tallyn
