/*
 * Stateless functions that turn the wallet editor's input into suggestions, messages and labels.
 * Currency codes and symbols come from the shared currency table, which need not hold the code a
 * wallet has. rateProblem asks parseRate, so a rate has no message exactly when it parses.
 */
#include "features/wallets/wallet_editor_rules.h"

#include "base/isolated_text.h"
#include "base/money/currencies.h"

#include <QSet>

#include <cmath>

namespace tallyn::wallet_editor {

QString suggestCurrency(const QList<Wallet> &liveWallets)
{
    QSet<QString> used;
    for (const Wallet &wallet : liveWallets)
        used.insert(wallet.currency());
    // Table order decides: with the first code in use and the second free, the second is returned,
    // however many wallets share the first.
    for (const CurrencyInfo &currency : Currencies::all()) {
        if (!used.contains(currency.code))
            return currency.code;
    }
    return QStringLiteral("USD");
}

int suggestColor(qsizetype liveWalletCount)
{
    // With 7 live wallets the next gets 7; with 8 it starts again at 0, in step with the palette's
    // eight entries.
    return int(liveWalletCount % 8);
}

QString badgeSymbol(const QString &currency)
{
    const CurrencyInfo *info = Currencies::find(currency);
    return info ? info->symbol : QStringLiteral("\u00A4");
}

QString currencyItemLabel(const QString &code)
{
    return badgeSymbol(code) + QStringLiteral("  ") + code;
}

std::optional<double> parseRate(const QString &text)
{
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(rate) || rate <= 0)
        return std::nullopt;
    return rate;
}

QString nameProblem(const QString &name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("Give the wallet a name") : QString();
}

QString rateProblem(const QString &rate)
{
    return parseRate(rate) ? QString() : QStringLiteral("Enter a rate above 0");
}

QString rateTooLargeMessage()
{
    return QStringLiteral("That rate makes some amounts too large. Enter a smaller rate.");
}

QString rateLabel(const QString &storedCurrency, const QString &chosenCurrency)
{
    return QStringLiteral("Exchange rate: 1 ") + storedCurrency + QStringLiteral(" = ? ") + chosenCurrency;
}

QString rateHelp(const QString &chosenCurrency)
{
    return QStringLiteral("Every transaction and budget in this wallet is restated in ") + chosenCurrency
        + QStringLiteral(". Leave 1 to keep the numbers as they are and only change the currency.");
}

QString deleteTitle(const QString &walletName)
{
    return QStringLiteral("Delete \"") + isolated(walletName) + QStringLiteral("\"?");
}

QString deleteText(qsizetype transactions, qsizetype budgets, qsizetype goals)
{
    if (transactions == 0 && budgets == 0 && goals == 0)
        return QStringLiteral("This wallet is empty.");
    QString what;
    // Only transactions are counted in the text; budgets are named without a number. (3, 1, 0)
    // gives "3 transactions and budgets".
    if (transactions > 0) {
        what = QString::number(transactions)
            + (transactions == 1 ? QStringLiteral(" transaction") : QStringLiteral(" transactions"))
            + (goals > 0 ? QStringLiteral(", budgets and goals") : QStringLiteral(" and budgets"));
    } else {
        what = goals > 0 ? QStringLiteral("budgets and goals") : QStringLiteral("budgets");
    }
    return QStringLiteral("This also deletes its ") + what + QStringLiteral(". It cannot be undone.");
}

} // namespace tallyn::wallet_editor
