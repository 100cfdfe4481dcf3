/*
 * Turns transactions into CSV text, names the file it goes into and counts the transactions of a
 * period. The CSV builder works on the list it is given and knows nothing of periods, so choosing
 * the rows by date is up to the caller. It drops deleted entries, sorts the rest by time and
 * writes one line for each, passing free text through the cell helper and amounts through the
 * number helper. The file name is put together separately from the wallet's name and the period.
 */
#include "features/export/csv_export.h"

#include "base/money/currencies.h"
#include "ledger/category.h"
#include "ledger/finance_store.h"
#include "ledger/transaction_type.h"

#include <algorithm>

namespace tallyn {

// What the row means for the analytics: money put into or taken out of
// investments is neither spending nor income.
QString countedAsText(TransactionType type, bool investment)
{
    switch (type) {
    case TransactionType::expense:
        return investment ? QStringLiteral("Invested") : QStringLiteral("Spending");
    case TransactionType::income:
        return investment ? QStringLiteral("Taken out of investments") : QStringLiteral("Income");
    case TransactionType::refund:
        // A refund is called a refund whether or not its category is an investment, so the flag is
        // not looked at.
        break;
    }
    return QStringLiteral("Refund");
}

namespace {

// Lower case, each run of anything but a-z and 0-9 one hyphen, none at the
// ends; "wallet" when nothing is left.
QString slugOf(const QString &name)
{
    QString slug;
    // A gap is only remembered, and its hyphen is written when the next kept character arrives.
    // That is why none appears at either end: " Trip: Goa 2024!" becomes "trip-goa-2024". Letters
    // outside a-z count as gaps too, so "Café" becomes "caf".
    bool gap = false;
    for (const QChar c : name.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            if (gap && !slug.isEmpty())
                slug += u'-';
            slug += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return slug.isEmpty() ? QStringLiteral("wallet") : slug;
}

// A number in ASCII digits, zeros on the left up to `width`.
void appendDigits(QString &out, int value, int width)
{
    // A value longer than the width is written in full, not cut.
    out += QString::number(value).rightJustified(width, u'0');
}

QString isoDay(QDate day)
{
    return day.toString(u"yyyy-MM-dd");
}

} // namespace

QString buildTransactionsCsv(const QList<Transaction> &transactions, const QHash<QString, QString> &walletNames)
{
    QList<Transaction> rows;
    rows.reserve(transactions.size());
    std::copy_if(transactions.cbegin(), transactions.cend(), std::back_inserter(rows),
        [](const Transaction &transaction) { return !transaction.deleted(); });
    // The stable sort keeps transactions with the same time in the order they were passed in, so
    // the same input gives the same file.
    std::stable_sort(rows.begin(), rows.end(),
        [](const Transaction &a, const Transaction &b) { return a.occurredAt() < b.occurredAt(); });

    QString csv = QStringLiteral("Date,Time,Type,Counted as,Category,Payee,Amount,Currency,Note,Wallet\r\n");
    // The 120 characters a row are only an estimate to save reallocations; longer rows still fit.
    csv.reserve(csv.size() + rows.size() * 120);
    for (const Transaction &transaction : std::as_const(rows)) {
        const QDateTime local = transaction.occurredAt().toLocal();
        const Category &category = Categories::byId(transaction.categoryId());
        appendDigits(csv, local.date().year(), 4);
        csv += u'-';
        appendDigits(csv, local.date().month(), 2);
        csv += u'-';
        appendDigits(csv, local.date().day(), 2);
        csv += u',';
        appendDigits(csv, local.time().hour(), 2);
        csv += u':';
        appendDigits(csv, local.time().minute(), 2);
        // The order must match the header line above, since nothing else ties a value to its
        // column. A wallet missing from the names gives an empty field.
        for (const QString &field :
            {transactionTypeLabel(transaction.type()), countedAsText(transaction.type(), category.isInvestment),
                _cell(category.label), _cell(transaction.merchant()),
                _plain(
                    transaction.amountMinor(), transaction.currency(), transaction.type() == TransactionType::expense),
                transaction.currency(), _cell(transaction.note()), _cell(walletNames.value(transaction.walletId()))}) {
            csv += u',';
            csv += field;
        }
        csv += QLatin1String("\r\n");
    }
    return csv;
}

QString _cell(const QString &text)
{
    QString cell = text;
    if (!cell.isEmpty()) {
        // Spreadsheet programs may read a cell that starts with one of these characters as a
        // formula; the apostrophe makes it text. It goes in before the quoting, so it ends up
        // inside the quotes: =A1,B1 becomes "'=A1,B1".
        const QChar first = cell.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            cell.prepend(u'\'');
    }
    if (cell.contains(u'"') || cell.contains(u',') || cell.contains(u'\r') || cell.contains(u'\n')) {
        // Inner quotes are doubled before the outer pair is added; the other way round, the outer
        // pair would be doubled as well.
        cell.replace(u'"', QLatin1String("\"\""));
        cell = u'"' + cell + u'"';
    }
    return cell;
}

QString _plain(qint64 amountMinor, const QString &currency, bool negative)
{
    const CurrencyInfo &info = Currencies::info(currency);
    // The magnitude in an unsigned type, so that even the lowest int64 has one.
    const quint64 magnitude = amountMinor < 0 ? 0 - quint64(amountMinor) : quint64(amountMinor);
    const auto factor = quint64(info.factor());
    QString text = QString::number(magnitude / factor);
    // The remainder is padded to the currency's decimals, without which 5 minor units at a factor
    // of 100 would read 0.5 instead of 0.05. A currency without decimals gets no point at all.
    if (info.decimals > 0)
        text += u'.' + QString::number(magnitude % factor).rightJustified(info.decimals, u'0');
    // A stored negative amount turns the sign its type gives.
    if (negative != (amountMinor < 0))
        text.prepend(u'-');
    return text;
}

QString exportFileName(
    const QString &walletName, const PeriodSelection &selection, const QDateTime &now, const QString &extension)
{
    QString dates;
    if (selection.isAllTime()) {
        dates = QStringLiteral("all");
    } else {
        const PeriodRange range = selection.range(now);
        const QDate first = range.start().date();
        const QDate end = range.end().date();
        // The range's end is the first day after it. From 1 March to 1 April 2025 is a whole month
        // and gives "2025-03"; from 3 to 10 March gives "2025-03-03-to-2025-03-09", hence the day
        // taken off.
        if (first.day() == 1 && end == first.addMonths(1))
            dates = first.toString(u"yyyy-MM");
        else
            dates = isoDay(first) + QLatin1String("-to-") + isoDay(end.addDays(-1));
    }
    // The extension is expected without its dot, which is added here.
    return QLatin1String("tallyn-") + slugOf(walletName) + u'-' + dates + u'.' + extension;
}

qsizetype _count(const FinanceStore &store, const PeriodSelection &selection, const QDateTime &now)
{
    // The range is worked out once, so every transaction is tested against the same bounds.
    const PeriodRange range = selection.range(now);
    const QList<Transaction> transactions = store.transactions();
    return std::count_if(transactions.cbegin(), transactions.cend(),
        [&](const Transaction &transaction) { return range.contains(transaction.occurredAt()); });
}

} // namespace tallyn
