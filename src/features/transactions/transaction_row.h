#pragma once

#include "app_export.h"
#include "features/transactions/transaction_row_texts.h"
#include "ledger/transaction.h"
#include "ui/theme/finance_colors.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

class Receipts;

// What `TransactionTile` shows of one transaction: the category's badge, the
// payee, the line under it, the receipt mark and the signed amount. The
// list, home and the reports make it with transactionRow and hand it over.
struct TALLYN_APP_EXPORT TransactionRow {
    Q_GADGET
    QML_VALUE_TYPE(transactionRow)
    Q_PROPERTY(QString transactionId MEMBER transactionId)
    Q_PROPERTY(QString payee MEMBER payee)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString categoryIcon MEMBER categoryIcon)
    Q_PROPERTY(QColor categoryColor MEMBER categoryColor)
    Q_PROPERTY(bool hasReceipt MEMBER hasReceipt)

public:
    QString transactionId;
    QString payee;
    QString detail;
    QString amount;
    QString categoryIcon;
    QColor categoryColor;
    bool hasReceipt = false;
    TransactionType type = TransactionType::expense;

    friend bool operator==(const TransactionRow &, const TransactionRow &) = default;
};

// The row of a transaction as it is now, with the receipt mark while the
// receipts hold one for it (none without receipts).
TALLYN_APP_EXPORT TransactionRow transactionRow(const Transaction &transaction, const Receipts *receipts);
// The same from texts made before (a list keeps them for the rows it shows).
TALLYN_APP_EXPORT TransactionRow transactionRow(
    const Transaction &transaction, const TransactionRowTexts &texts, const Receipts *receipts);

// The rules of the row for QML, as `TransactionRows`.
class TALLYN_APP_EXPORT TransactionRowUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TransactionRows)
    QML_SINGLETON
    // The colour of the "investments" category, which marks money invested.
    Q_PROPERTY(QColor investmentColor READ investmentColor CONSTANT)

public:
    static QColor investmentColor();

    // The colour of the row's amount: of expenses, incomes or refunds.
    Q_INVOKABLE static QColor amountColor(const tallyn::TransactionRow &row, const tallyn::FinanceColors &colors);
};

} // namespace tallyn
