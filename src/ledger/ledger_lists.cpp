#include "ledger/ledger_lists.h"

#include "base/json/json_reader.h"
#include "base/json/json_writer.h"

#include "ledger/category.h"

#include <simdjson.h>

#include <QThread>

#include <algorithm>
#include <cstring>
#include <deque>
#include <future>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tallyn::ledgerlists {

namespace {

template <typename Records> QByteArray encodeAll(const Records &records)
{
    QByteArray out;
    // Records take about 300 bytes each; one reservation spares the regrowth.
    out.reserve(records.size() * 320 + 2);
    out += '[';
    bool first = true;
    for (const auto &record : records) {
        if (!first)
            out += ',';
        first = false;
        json::write(JsonValue(record.toJson()), out);
    }
    out += ']';
    return out;
}

} // namespace

template <typename Record> QByteArray encode(const QList<Record> &records)
{
    return encodeAll(records);
}

template <typename Record> QByteArray encode(const ChunkedList<Record> &records)
{
    return encodeAll(records);
}

namespace {

// The parser reads past the end in blocks: a text with room to spare (as the
// preferences file keeps them) is read in place, others in a padded copy.
class PaddedInput {
public:
    explicit PaddedInput(const QByteArray &utf8)
    {
        if (utf8.capacity() - utf8.size() >= qsizetype(simdjson::SIMDJSON_PADDING)) {
            m_view = simdjson::padded_string_view(utf8.constData(), size_t(utf8.size()), size_t(utf8.capacity()));
        } else {
            m_copy.emplace(utf8.constData(), size_t(utf8.size()));
            m_view = simdjson::padded_string_view(*m_copy);
        }
    }
    simdjson::padded_string_view view() const { return m_view; }

private:
    std::optional<simdjson::padded_string> m_copy;
    simdjson::padded_string_view m_view;
};

// The array is walked element by element, and each element is read into
// JSON values and a record before the next one: the values of one record at
// a time are alive, never those of the whole list, which for a large ledger
// are tens of megabytes built and freed again.
template <typename Record> ChunkedList<Record> decodeGenerally(const QByteArray &utf8)
{
    thread_local simdjson::ondemand::parser parser;
    const PaddedInput input(utf8);
    simdjson::ondemand::document document;
    simdjson::ondemand::array array;
    if (parser.iterate(input.view()).get(document) || document.get_array().get(array))
        throw JsonError(QStringLiteral("a stored list is not a JSON array"));
    ChunkedList<Record> records;
    for (auto element : array) {
        simdjson::ondemand::object object;
        std::string_view raw;
        if (element.get_object().get(object) || object.raw_json().get(raw))
            throw JsonError(QStringLiteral("a stored record is not a JSON object"));
        records.append(Record::fromJson(json::parseObject(QByteArrayView(raw.data(), qsizetype(raw.size())))));
    }
    const char *rest = nullptr;
    if (document.current_location().get(rest) == simdjson::SUCCESS)
        throw JsonError(QStringLiteral("a stored list has text after its end"));
    return records;
}

// Texts met before, found by their bytes: an open-addressing table with a
// cheap hash, as every record looks up four of them. The bytes are views
// into the parser's buffer, which outlives the table.
class TextTable {
public:
    // The text of these bytes, made by make(bytes) when they are new.
    template <typename Make> const QString &get(std::string_view bytes, Make make)
    {
        if ((m_values.size() + 1) * 2 > m_slots.size())
            grow();
        const size_t hash = hashOf(bytes);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (!slot.value) {
                m_values.push_back(make(bytes));
                slot = {hash, bytes, &m_values.back()};
                return m_values.back();
            }
            if (slot.hash == hash && slot.bytes == bytes)
                return *slot.value;
        }
    }

private:
    struct Slot {
        size_t hash = 0;
        std::string_view bytes;
        const QString *value = nullptr;
    };

    static size_t hashOf(std::string_view bytes)
    {
        constexpr quint64 multiplier = 0x9E3779B97F4A7C15ull;
        quint64 hash = bytes.size() * multiplier;
        for (size_t at = 0; at < bytes.size(); at += 8) {
            quint64 word = 0;
            std::memcpy(&word, bytes.data() + at, std::min<size_t>(8, bytes.size() - at));
            hash = (hash ^ word) * multiplier;
            hash ^= hash >> 32;
        }
        return size_t(hash);
    }

    void grow()
    {
        const size_t size = std::max<size_t>(64, m_slots.size() * 2);
        const std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size));
        const size_t mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (!slot.value)
                continue;
            size_t i = slot.hash & mask;
            while (m_slots[i].value)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    // A deque keeps each text where it is while the table grows.
    std::deque<QString> m_values;
};

// A list that is not exactly as this system writes it; the general reading
// then decides what it holds, or why it cannot be read.
struct NotAsWritten { };

// Reads transactions straight from the parser's values, with the checks of
// Transaction::fromJson, as long as they are written as this system writes
// them: the known keys once each, every value of its own kind. Anything else
// is NotAsWritten. The texts that repeat from record to record (wallet,
// currency, category, payee, type) are converted once and then shared.
class TransactionReader {
public:
    Transaction read(simdjson::ondemand::object object)
    {
        std::string_view id;
        const QString *walletId = nullptr;
        std::optional<TransactionType> type;
        qint64 amountMinor = 0;
        const QString *currency = nullptr;
        const QString *categoryId = nullptr;
        const QString *merchant = nullptr;
        std::optional<Instant> occurredAt;
        std::string_view note;
        std::optional<Instant> createdAt;
        std::optional<Instant> updatedAt;
        bool deleted = false;

        unsigned seen = 0;
        size_t next = 0;
        for (auto member : object) {
            simdjson::ondemand::field field;
            std::string_view key;
            if (std::move(member).get(field) || field.unescaped_key().get(key))
                throw NotAsWritten();
            const size_t index = fieldIndex(key, next);
            if (seen & (1u << index))
                throw NotAsWritten();
            seen |= 1u << index;
            next = index + 1;
            simdjson::ondemand::value value = field.value();
            switch (Field(index)) {
            case Field::id:
                id = text(value);
                break;
            case Field::walletId:
                walletId = &shared(text(value));
                break;
            case Field::type:
                type = typeOf(text(value));
                break;
            case Field::amountMinor:
                amountMinor = integer(value);
                break;
            case Field::currency:
                currency = &shared(text(value));
                break;
            case Field::categoryId:
                categoryId = &category(text(value));
                break;
            case Field::merchant:
                merchant = &shared(text(value));
                break;
            case Field::occurredAt:
                occurredAt = time(text(value));
                break;
            case Field::note:
                if (!isNull(value))
                    note = text(value);
                break;
            case Field::createdAt:
                if (!isNull(value))
                    createdAt = time(text(value));
                break;
            case Field::updatedAt:
                if (!isNull(value))
                    updatedAt = time(text(value));
                break;
            case Field::deleted:
                if (!isNull(value) && value.get_bool().get(deleted))
                    throw NotAsWritten();
                break;
            }
        }
        constexpr unsigned required = (1u << unsigned(Field::occurredAt) << 1) - 1;
        if ((seen & required) != required)
            throw NotAsWritten();
        return Transaction(fromUtf8(id), *walletId, *type, amountMinor, *currency, *categoryId, *merchant, *occurredAt,
            fromUtf8(note), createdAt, updatedAt, deleted);
    }

private:
    // In the order the record is written; the first eight are required.
    enum class Field : unsigned {
        id,
        walletId,
        type,
        amountMinor,
        currency,
        categoryId,
        merchant,
        occurredAt,
        note,
        createdAt,
        updatedAt,
        deleted
    };
    static constexpr std::string_view names[] = {"id", "walletId", "type", "amountMinor", "currency", "categoryId",
        "merchant", "occurredAt", "note", "createdAt", "updatedAt", "deleted"};

    // The key is looked for where the written order puts it first.
    static size_t fieldIndex(std::string_view key, size_t expected)
    {
        if (expected < std::size(names) && names[expected] == key)
            return expected;
        const auto found = std::find(std::begin(names), std::end(names), key);
        if (found == std::end(names))
            throw NotAsWritten();
        return size_t(found - std::begin(names));
    }

    static bool isNull(simdjson::ondemand::value &value)
    {
        simdjson::ondemand::json_type kind;
        if (value.type().get(kind))
            throw NotAsWritten();
        if (kind != simdjson::ondemand::json_type::null)
            return false;
        bool null = false;
        if (value.is_null().get(null) || !null)
            throw NotAsWritten();
        return true;
    }

    // The views point into the parser's buffer, which lives as long as the document.
    static std::string_view text(simdjson::ondemand::value &value)
    {
        std::string_view out;
        if (value.get_string().get(out))
            throw NotAsWritten();
        return out;
    }

    // A JSON integer within 64 bits; a real, even "1.0", is none.
    static qint64 integer(simdjson::ondemand::value &value)
    {
        simdjson::ondemand::number number;
        if (value.get_number().get(number)
            || number.get_number_type() != simdjson::ondemand::number_type::signed_integer)
            throw NotAsWritten();
        return number.get_int64();
    }

    static Instant time(std::string_view text)
    {
        const std::optional<Instant> instant = Instant::parseIsoUtf8(text);
        if (!instant)
            throw NotAsWritten();
        return *instant;
    }

    static QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

    const QString &shared(std::string_view text) { return m_texts.get(text, fromUtf8); }

    // Retired identifiers read as the current ones.
    const QString &category(std::string_view text)
    {
        return m_categories.get(text, [](std::string_view stored) { return Categories::currentId(fromUtf8(stored)); });
    }

    TransactionType typeOf(std::string_view text)
    {
        for (const auto &[name, type] : m_types) {
            if (name == text)
                return type;
        }
        const std::optional<TransactionType> type = transactionTypeFromName(fromUtf8(text));
        if (!type)
            throw NotAsWritten();
        m_types.emplace_back(text, *type);
        return *type;
    }

    TextTable m_texts;
    TextTable m_categories;
    std::vector<std::pair<std::string_view, TransactionType>> m_types;
};

ChunkedList<Transaction> decodeAsWritten(const QByteArray &utf8)
{
    thread_local simdjson::ondemand::parser parser;
    const PaddedInput input(utf8);
    simdjson::ondemand::document document;
    simdjson::ondemand::array array;
    if (parser.iterate(input.view()).get(document) || document.get_array().get(array))
        throw NotAsWritten();
    TransactionReader reader;
    ChunkedList<Transaction> records;
    for (auto element : array) {
        simdjson::ondemand::object object;
        if (element.get_object().get(object))
            throw NotAsWritten();
        records.append(reader.read(object));
    }
    const char *rest = nullptr;
    if (document.current_location().get(rest) == simdjson::SUCCESS)
        throw NotAsWritten();
    return records;
}

// A list at least this long is read in slices on several threads.
constexpr qsizetype sliceBytesAtLeast = qsizetype(1) << 20;

// The records of a written list, between its brackets, cut into about
// `count` runs of whole records. A cut goes just before a record's opening
// `{"id":`, which in the written form occurs nowhere else: a quote inside a
// string is always escaped. The ranges are [begin, end) byte offsets.
std::vector<std::pair<size_t, size_t>> slicesOf(std::string_view text, int count)
{
    static constexpr std::string_view between = "},{\"id\":";
    std::vector<std::pair<size_t, size_t>> slices;
    size_t begin = 1;
    for (int k = 1; k < count; ++k) {
        const size_t at = text.find(between, std::max(begin, text.size() / size_t(count) * size_t(k)));
        if (at == std::string_view::npos)
            break;
        slices.emplace_back(begin, at + 1);
        begin = at + 2;
    }
    slices.emplace_back(begin, text.size() - 1);
    return slices;
}

ChunkedList<Transaction> decodeSlice(std::string_view text, std::pair<size_t, size_t> slice)
{
    const auto length = qsizetype(slice.second - slice.first);
    QByteArray array;
    array.reserve(length + 2 + qsizetype(simdjson::SIMDJSON_PADDING));
    array += '[';
    array.append(text.data() + slice.first, length);
    array += ']';
    return decodeAsWritten(array);
}

// A large list is read in slices on as many threads as the processor runs
// at once: the records are independent of each other, and reading them is
// most of what a start costs. Each slice is read as an array of its own;
// when every slice reads, the whole text is the array of all their records,
// so the reading is as strict as a single pass.
ChunkedList<Transaction> decodeAsWrittenInSlices(const QByteArray &utf8)
{
    const int threads = std::min(QThread::idealThreadCount(), 8);
    if (threads < 2 || utf8.size() < sliceBytesAtLeast || !utf8.startsWith('[') || !utf8.endsWith(']'))
        return decodeAsWritten(utf8);
    const std::string_view text(utf8.constData(), size_t(utf8.size()));
    const std::vector<std::pair<size_t, size_t>> slices = slicesOf(text, threads);
    std::vector<std::future<ChunkedList<Transaction>>> others;
    for (size_t i = 1; i < slices.size(); ++i)
        others.push_back(std::async(std::launch::async | std::launch::deferred, decodeSlice, text, slices[i]));
    ChunkedList<Transaction> records = decodeSlice(text, slices.front());
    for (std::future<ChunkedList<Transaction>> &other : others) {
        for (const Transaction &transaction : other.get())
            records.append(transaction);
    }
    return records;
}

} // namespace

template <typename Record> ChunkedList<Record> decode(const QByteArray &utf8)
{
    if constexpr (std::is_same_v<Record, Transaction>) {
        try {
            return decodeAsWrittenInSlices(utf8);
        } catch (const NotAsWritten &) {
        }
    }
    return decodeGenerally<Record>(utf8);
}

template QByteArray encode(const QList<Wallet> &);
template QByteArray encode(const QList<Transaction> &);
template QByteArray encode(const QList<Budget> &);
template QByteArray encode(const QList<Goal> &);
template QByteArray encode(const ChunkedList<Wallet> &);
template QByteArray encode(const ChunkedList<Transaction> &);
template QByteArray encode(const ChunkedList<Budget> &);
template QByteArray encode(const ChunkedList<Goal> &);
template ChunkedList<Wallet> decode(const QByteArray &);
template ChunkedList<Transaction> decode(const QByteArray &);
template ChunkedList<Budget> decode(const QByteArray &);
template ChunkedList<Goal> decode(const QByteArray &);

} // namespace tallyn::ledgerlists
