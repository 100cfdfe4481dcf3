#include "features/finance/ledger_lists.h"

#include "core/json/json_reader.h"
#include "core/json/json_writer.h"

#include <simdjson.h>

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

// The array is walked element by element, and each element is read into
// JSON values and a record before the next one: the values of one record at
// a time are alive, never those of the whole list, which for a large ledger
// are tens of megabytes built and freed again.
template <typename Record> ChunkedList<Record> decode(const QByteArray &utf8)
{
    thread_local simdjson::ondemand::parser parser;
    // The parser reads past the end in blocks: a text with room to spare
    // (as the preferences file keeps them) is read in place, others in a
    // padded copy.
    std::optional<simdjson::padded_string> copy;
    simdjson::padded_string_view view;
    if (utf8.capacity() - utf8.size() >= qsizetype(simdjson::SIMDJSON_PADDING)) {
        view = simdjson::padded_string_view(utf8.constData(), size_t(utf8.size()), size_t(utf8.capacity()));
    } else {
        copy.emplace(utf8.constData(), size_t(utf8.size()));
        view = simdjson::padded_string_view(*copy);
    }
    simdjson::ondemand::document document;
    simdjson::ondemand::array array;
    if (parser.iterate(view).get(document) || document.get_array().get(array))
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
