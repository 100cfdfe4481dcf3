/*
 * Builds the value a transaction tile is drawn from, joining ready-made texts with the category's
 * icon and colour and the receipt mark. The shorter overload makes the texts and hands them to the
 * longer one, so both give equal rows.
 */
#include "features/transactions/transaction_row.h"

#include "ledger/category.h"
#include "services/receipts/receipts.h"

namespace tallyn {

TransactionRow transactionRow(const Transaction &transaction, const Receipts *receipts)
{
    return transactionRow(transaction, transactionRowTexts(transaction), receipts);
}

TransactionRow transactionRow(
    const Transaction &transaction, const TransactionRowTexts &texts, const Receipts *receipts)
{
    const Category &category = Categories::byId(transaction.categoryId());
    // The pointer is tested first, so a null one leaves the mark off.
    return {transaction.id(), texts.payee, texts.detail, texts.amount, category.icon, QColor::fromRgb(category.color),
        receipts && receipts->has(transaction.id()), transaction.type()};
}

QColor TransactionRowUtil::investmentColor()
{
    return QColor::fromRgb(Categories::byId(u"investments").color);
}

QColor TransactionRowUtil::amountColor(const TransactionRow &row, const FinanceColors &colors)
{
    // Refund leaves the switch for the return below.
    switch (row.type) {
    case TransactionType::expense:
        return colors.expense;
    case TransactionType::income:
        return colors.income;
    case TransactionType::refund:
        break;
    }
    return colors.refund;
}

} // namespace tallyn
