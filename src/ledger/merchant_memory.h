#pragma once

#include "base/instant.h"
#include "ledger/transaction.h"
#include "ledger/transaction_type.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace tallyn {

// The payee as a key for comparing payees: lower-case letters a-z, digits
// and single spaces, without trailing groups of digits ("CITY CABS 3456 7890"
// gives "city cabs"). May be empty.
QString merchantKey(const QString &text);

// Two payee keys match when either is empty, they are equal, or one contains
// the other.
bool merchantKeysMatch(const QString &a, const QString &b);

struct MerchantSuggestion {
    QString categoryId;
    // The payee as the user last wrote it.
    QString name;
    // How many of the payee's transactions in the asked direction were learned.
    int seen = 0;
};

// Which category the user gives each payee, learned from the ledger. A copy
// costs one reference and never changes: the store keeps one up to date and
// hands out copies of it (FinanceStore::merchantMemory).
class MerchantMemory {
public:
    // Learns from every live transaction with a payee, oldest first.
    static MerchantMemory from(std::span<const Transaction> transactions);

    // The category to propose for a payee: income asks the income history,
    // expenses and refunds the expense history.
    std::optional<MerchantSuggestion> suggest(const QString &merchant, TransactionType type) const;

    // Forgets what was learned of the payee key and learns its live records
    // anew, as from() would among the others; an empty list forgets the
    // payee. Copies taken before keep what they had.
    void relearn(const QString &key, std::span<const Transaction> newestFirst);

private:
    // What was learned of one payee key, in the two directions.
    class Learned {
    public:
        void add(const Transaction &transaction);
        int count(bool income) const;
        // Most uses; a tie goes to the later last use, then to the first learned.
        std::optional<QString> bestCategory(bool income) const;
        // As last written, untrimmed.
        const QString &name() const { return m_name; }

    private:
        struct Use {
            QString categoryId;
            int count = 0;
            Instant lastUsed;
        };
        static void addUse(std::vector<Use> &uses, const QString &categoryId, Instant at);

        // In the order the categories were first learned.
        std::vector<Use> m_expenseUses;
        std::vector<Use> m_incomeUses;
        QString m_name;
        Instant m_lastSeen;
    };

    // Node-based: what was learned stays where it is while others are added.
    using Payees = std::unordered_map<QString, Learned>;

    // Learns records one by one into a memory.
    class Learner {
    public:
        explicit Learner(Payees &payees) : m_payees(payees) { }
        void learn(const Transaction &transaction);
        // False, having learned part of them, when the list is not oldest first.
        bool learnOldestFirst(std::span<const Transaction> transactions);
        // False, having learned part of them, when the list is not newest first.
        bool learnNewestFirst(std::span<const Transaction> transactions);

    private:
        Payees &m_payees;
        QHash<const QChar *, Learned *> m_byKeyText;
    };

    // Shared by the copies; copied before one of them changes.
    std::shared_ptr<Payees> m_learned = std::make_shared<Payees>();
};

} // namespace tallyn
