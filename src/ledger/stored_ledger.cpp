/*
 * Takes the four stored texts from the preferences on construction and turns them into records in
 * a separate step, which works on its own members alone.
 */
#include "ledger/stored_ledger.h"

#include "ledger/ledger_keys.h"
#include "ledger/ledger_lists.h"
#include "platform/preferences.h"

#include <exception>

namespace tallyn {

namespace {

template <typename Record> void decodeList(std::optional<QByteArray> &text, std::optional<ChunkedList<Record>> &records)
{
    if (!text)
        return;
    // A failure is swallowed per list, so one unreadable text does not keep the others from being
    // decoded.
    try {
        records = ledgerlists::decode<Record>(*text);
    } catch (const std::exception &) {
    }
}

} // namespace

StoredLedger::StoredLedger(const Preferences &preferences)
{
    m_wallets.text = preferences.textAsUtf8(ledgerkeys::wallets);
    m_transactions.text = preferences.textAsUtf8(ledgerkeys::transactions);
    m_budgets.text = preferences.textAsUtf8(ledgerkeys::budgets);
    m_goals.text = preferences.textAsUtf8(ledgerkeys::goals);
}

void StoredLedger::decode()
{
    if (m_decoded)
        return;
    // Set before decoding, so a list that failed is not tried again.
    m_decoded = true;
    decodeList(m_wallets.text, m_wallets.records);
    decodeList(m_transactions.text, m_transactions.records);
    decodeList(m_budgets.text, m_budgets.records);
    decodeList(m_goals.text, m_goals.records);
}

} // namespace tallyn
