#pragma once

#include "base/chunked_list.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>

namespace tallyn {

// One of the store's record lists, with the place of each identifier: the
// writes that name a record by id (update, delete, restore, the merge of a
// pull) find it in one lookup instead of a walk over the whole ledger.
//
// The places are worked out on the first lookup and then kept up to date by
// appends; a write that moves records (a removal, a new list) forgets them
// until the next lookup, so a bulk write pays for them once. Like a search
// from the front, a lookup finds the first record with the id.
template <typename Record> class RecordList {
public:
    RecordList() = default;
    RecordList(ChunkedList<Record> records) : m_records(std::move(records)) { }

    // The records as stored, shared: a snapshot costs nothing.
    const ChunkedList<Record> &records() const { return m_records; }
    qsizetype size() const { return m_records.size(); }
    const Record &at(qsizetype i) const { return m_records.at(i); }
    auto begin() const { return m_records.cbegin(); }
    auto end() const { return m_records.cend(); }
    auto cbegin() const { return m_records.cbegin(); }
    auto cend() const { return m_records.cend(); }

    // The place of the first record with the id, tombstones included.
    std::optional<qsizetype> indexOf(const QString &id) const
    {
        if (!m_places) {
            QHash<QString, qsizetype> places;
            places.reserve(m_records.size());
            qsizetype i = 0;
            for (const Record &record : m_records) {
                if (const auto found = places.constFind(record.id()); found == places.cend())
                    places.insert(record.id(), i);
                ++i;
            }
            m_places = std::move(places);
        }
        const auto found = m_places->constFind(id);
        if (found == m_places->cend())
            return std::nullopt;
        return *found;
    }

    void append(Record record)
    {
        if (m_places && !m_places->contains(record.id()))
            m_places->insert(record.id(), m_records.size());
        m_records.append(std::move(record));
    }
    // The record keeps its place, and must keep its id.
    void replace(qsizetype i, Record record)
    {
        Q_ASSERT(record.id() == m_records.at(i).id());
        m_records.replace(i, std::move(record));
    }
    template <typename Predicate> qsizetype removeIf(Predicate predicate)
    {
        const qsizetype removed = m_records.removeIf(predicate);
        if (removed > 0)
            m_places.reset();
        return removed;
    }
    void clear()
    {
        m_records.clear();
        m_places.reset();
    }

private:
    ChunkedList<Record> m_records;
    mutable std::optional<QHash<QString, qsizetype>> m_places;
};

} // namespace tallyn
