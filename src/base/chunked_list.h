#pragma once

#include <QList>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace tallyn {

// A list kept in chunks of at most ChunkSize elements, each implicitly
// shared on its own. Copying the list shares every chunk, and changing an
// element of a copy duplicates only the chunk that holds it: a list of a
// hundred thousand records can be handed to another thread as a snapshot and
// changed again at once for the cost of one chunk, not of the whole list.
//
// Elements are found by position in O(log chunks). Removing leaves chunks
// shorter than ChunkSize (never empty); appending fills the last chunk.
template <typename T, qsizetype ChunkSize = 512> class ChunkedList {
public:
    using value_type = T;

    template <bool Const> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T *, T *>;
        using reference = std::conditional_t<Const, const T &, T &>;
        using List = std::conditional_t<Const, const ChunkedList, ChunkedList>;

        Iterator() = default;
        Iterator(List *list, qsizetype chunk, qsizetype offset) : m_list(list), m_chunk(chunk), m_offset(offset) { }

        reference operator*() const
        {
            if constexpr (Const)
                return m_list->m_chunks.at(m_chunk).at(m_offset);
            else
                return m_list->m_chunks[m_chunk][m_offset];
        }
        pointer operator->() const { return &**this; }
        Iterator &operator++()
        {
            if (++m_offset == m_list->m_chunks.at(m_chunk).size()) {
                ++m_chunk;
                m_offset = 0;
            }
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator &other) const { return m_chunk == other.m_chunk && m_offset == other.m_offset; }

    private:
        List *m_list = nullptr;
        qsizetype m_chunk = 0;
        qsizetype m_offset = 0;
    };
    using const_iterator = Iterator<true>;
    // Dereferencing detaches the element's chunk, as a QList detaches.
    using iterator = Iterator<false>;

    ChunkedList() = default;
    template <typename InputIterator> ChunkedList(InputIterator first, InputIterator last)
    {
        for (; first != last; ++first)
            append(*first);
    }

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    const T &at(qsizetype i) const
    {
        const qsizetype chunk = chunkOf(i);
        return m_chunks.at(chunk).at(i - m_starts.at(chunk));
    }
    const T &operator[](qsizetype i) const { return at(i); }
    // Detaches the element's chunk.
    T &operator[](qsizetype i)
    {
        const qsizetype chunk = chunkOf(i);
        return m_chunks[chunk][i - m_starts.at(chunk)];
    }
    void replace(qsizetype i, T value) { (*this)[i] = std::move(value); }

    void append(T value)
    {
        if (m_chunks.isEmpty() || m_chunks.constLast().size() == ChunkSize) {
            m_starts.append(m_size);
            m_chunks.append(QList<T>());
            m_chunks.last().reserve(ChunkSize);
        }
        m_chunks.last().append(std::move(value));
        ++m_size;
    }

    // Removes every element the predicate holds for; only the chunks that
    // lose elements are touched. The number removed.
    template <typename Predicate> qsizetype removeIf(Predicate predicate)
    {
        const qsizetype before = m_size;
        for (qsizetype chunk = 0; chunk < m_chunks.size();) {
            const QList<T> &items = m_chunks.at(chunk);
            if (std::none_of(items.cbegin(), items.cend(), predicate)) {
                ++chunk;
                continue;
            }
            QList<T> &changed = m_chunks[chunk];
            m_size -= changed.removeIf(predicate);
            if (changed.isEmpty())
                m_chunks.removeAt(chunk);
            else
                ++chunk;
        }
        if (m_size != before) {
            m_starts.resize(m_chunks.size());
            qsizetype start = 0;
            for (qsizetype chunk = 0; chunk < m_chunks.size(); ++chunk) {
                m_starts[chunk] = start;
                start += m_chunks.at(chunk).size();
            }
        }
        return before - m_size;
    }

    void clear()
    {
        m_chunks.clear();
        m_starts.clear();
        m_size = 0;
    }

    QList<T> toList() const
    {
        QList<T> out;
        out.reserve(m_size);
        for (const QList<T> &chunk : m_chunks)
            out.append(chunk);
        return out;
    }

    const_iterator begin() const { return const_iterator(this, 0, 0); }
    const_iterator end() const { return const_iterator(this, m_chunks.size(), 0); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    iterator begin() { return iterator(this, 0, 0); }
    iterator end() { return iterator(this, m_chunks.size(), 0); }

private:
    qsizetype chunkOf(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_size);
        return qsizetype(std::upper_bound(m_starts.cbegin(), m_starts.cend(), i) - m_starts.cbegin()) - 1;
    }

    QList<QList<T>> m_chunks;
    // The position of the first element of each chunk.
    QList<qsizetype> m_starts;
    qsizetype m_size = 0;
};

} // namespace tallyn
