#pragma once

#include "analytics/period_range.h"
#include "ledger/transaction.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace tallyn {

class FinanceStore;

// The spreadsheet of a period's transactions: a header of ten columns, then
// one line per live transaction, the oldest first, every line ending in
// CR LF. `walletNames` maps wallet identifiers to the names the Wallet column
// shows. Without the byte order mark, which the export puts before it.
// Throws ArgumentError for a currency outside the table.
QString buildTransactionsCsv(const QList<Transaction> &transactions, const QHash<QString, QString> &walletNames);

// What a transaction counts as: "Spending" or "Invested" for an expense,
// "Income" or "Taken out of investments" for an income, "Refund".
QString countedAsText(TransactionType type, bool investment);

// A text made safe for one field: a leading = + - @ TAB or CR gets an
// apostrophe before it (no spreadsheet reads it as a formula), and a field
// holding a quote, comma, CR or LF is quoted with its quotes doubled.
QString _cell(const QString &text);

// The amount as a plain decimal in the currency's own digits, no symbol or
// grouping, "-" in front when negative: 25050 INR gives -250.50, 1500 JPY
// gives 1500. Throws ArgumentError for a currency outside the table.
QString _plain(qint64 amountMinor, const QString &currency, bool negative);

// The name an export suggests: "tallyn-" + the wallet name as a slug + the
// days of the selection at now + "." + extension, such as
// tallyn-personal-2025-03.csv or tallyn-personal-2025-01-01-to-2025-12-31.pdf.
QString exportFileName(
    const QString &walletName, const PeriodSelection &selection, const QDateTime &now, const QString &extension);

// How many of the active wallet's live transactions lie in the selection's
// range at now, in any currency.
qsizetype _count(const FinanceStore &store, const PeriodSelection &selection, const QDateTime &now);

} // namespace tallyn
