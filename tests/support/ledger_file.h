#pragma once

#include "ledger/transaction.h"

#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace tallyn::test {

// A preferences file, written through the program's own preferences, that
// holds a synthetic ledger of the given size (storeSyntheticLedger) as a
// device leaves it after a sync: pushed up to the ledger's last change, so a
// start over it has nothing waiting to be pushed. It lies in a temporary
// folder that goes with it.
class LedgerFile {
public:
    explicit LedgerFile(int transactionCount);

    QString path() const { return m_dir.filePath(QStringLiteral("preferences")); }
    qint64 size() const;
    // A transaction of the ledger, to add again.
    const Transaction &sample() const { return *m_sample; }
    // The newest transaction of the active wallet: added again, it goes first
    // in the reads.
    const Transaction &newest() const { return *m_newest; }

private:
    QTemporaryDir m_dir;
    std::optional<Transaction> m_sample;
    std::optional<Transaction> m_newest;
};

} // namespace tallyn::test
