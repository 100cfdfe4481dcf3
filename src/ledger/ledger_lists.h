#pragma once

#include "base/chunked_list.h"
#include "ledger/budget.h"
#include "ledger/goal.h"
#include "ledger/transaction.h"
#include "ledger/wallet.h"

#include <QByteArray>
#include <QList>

namespace tallyn::ledgerlists {

// The stored form of a record list: a compact JSON array of the records'
// JSON objects, in list order.
template <typename Record> QByteArray encode(const QList<Record> &records);
template <typename Record> QByteArray encode(const ChunkedList<Record> &records);

// Reads a stored list. Throws (JsonError, or what a record's decoder throws)
// when the text is no JSON array, an element is no object or a record cannot
// be read: a list is read whole or not at all.
template <typename Record> ChunkedList<Record> decode(const QByteArray &utf8);

} // namespace tallyn::ledgerlists
