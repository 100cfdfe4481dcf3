#pragma once

#include "ledger/wallet.h"

#include <QList>
#include <QString>

#include <optional>

namespace tallyn::wallet_editor {

// The first code of the currency table that no live wallet uses yet; "USD"
// when all are in use.
QString suggestCurrency(const QList<Wallet> &liveWallets);

// The colour of a new wallet: the number of live wallets modulo 8.
int suggestColor(qsizetype liveWalletCount);

// The symbol a wallet's badge shows: the currency's, or "¤" for a code
// outside the currency table (one that arrived by sync).
QString badgeSymbol(const QString &currency);

// The drop-down's entry of a currency in the table: its symbol, two spaces
// and the code.
QString currencyItemLabel(const QString &code);

// A rate typed by the user: the text trimmed, read as a C-locale number,
// finite and above 0; none otherwise.
std::optional<double> parseRate(const QString &text);

// The messages under the fields; empty when the text is fine.
QString nameProblem(const QString &name);
QString rateProblem(const QString &rate);
// Under the rate field when the store refuses the restated amounts.
QString rateTooLargeMessage();

// "Exchange rate: 1 INR = ? USD" and the line under it.
QString rateLabel(const QString &storedCurrency, const QString &chosenCurrency);
QString rateHelp(const QString &chosenCurrency);

// The delete confirmation: `Delete "Travel"?` and what else goes with the
// wallet, from its live transactions, budgets and goals.
QString deleteTitle(const QString &walletName);
QString deleteText(qsizetype transactions, qsizetype budgets, qsizetype goals);

} // namespace tallyn::wallet_editor
