/*
 * Builds a ledger in memory, stores it through the real preferences into a file and keeps two of
 * its transactions for tests to reuse.
 */
#include "support/ledger_file.h"

#include "platform/linux/linux_preferences.h"
#include "support/synthetic_ledger.h"

#include <QFileInfo>

#include <algorithm>

namespace tallyn::test {

LedgerFile::LedgerFile(int transactionCount)
{
    const Instant madeAt = *Instant::parseIso(u"2025-06-15T12:00:00Z");
    const SyntheticLedger ledger = makeSyntheticLedger(transactionCount, madeAt);
    LinuxPreferences preferences(path());
    storeSyntheticLedger(preferences, ledger);
    preferences.setText(QStringLiteral("tallyn.lastPushAt"), madeAt.toIsoString());
    preferences.flush();
    m_sample = ledger.transactions.front();
    // Searching from the back finds the wallet's last entry, which is the newest as long as the
    // ledger lists transactions oldest first; the first wallet must have at least one.
    const auto newest = std::find_if(ledger.transactions.rbegin(), ledger.transactions.rend(),
        [&](const Transaction &transaction) { return transaction.walletId() == ledger.wallets.front().id(); });
    m_newest = *newest;
}

qint64 LedgerFile::size() const
{
    return QFileInfo(path()).size();
}

} // namespace tallyn::test
