#include "features/finance/ledger_lists.h"

#include "core/json/json_reader.h"
#include "core/json/json_writer.h"

namespace tallyn::ledgerlists {

template <typename Record> QByteArray encode(const QList<Record> &records)
{
    QByteArray out;
    // Records take about 300 bytes each; one reservation spares the regrowth.
    out.reserve(records.size() * 320 + 2);
    out += '[';
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            out += ',';
        json::write(JsonValue(records[i].toJson()), out);
    }
    out += ']';
    return out;
}

template <typename Record> QList<Record> decode(QByteArrayView utf8)
{
    const JsonArray array = json::parseArray(utf8);
    QList<Record> records;
    records.reserve(qsizetype(array.size()));
    for (const JsonValue &element : array) {
        if (!element.isObject())
            throw JsonError(QStringLiteral("a stored record is not a JSON object"));
        records.append(Record::fromJson(element.toObject()));
    }
    return records;
}

template QByteArray encode(const QList<Wallet> &);
template QByteArray encode(const QList<Transaction> &);
template QByteArray encode(const QList<Budget> &);
template QByteArray encode(const QList<Goal> &);
template QList<Wallet> decode(QByteArrayView);
template QList<Transaction> decode(QByteArrayView);
template QList<Budget> decode(QByteArrayView);
template QList<Goal> decode(QByteArrayView);

} // namespace tallyn::ledgerlists
