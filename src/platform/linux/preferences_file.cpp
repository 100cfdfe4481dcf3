/*
 * Turns a map of preference values into the chunks of a file and reads such a file back.
 * encodeFile gets texts through textAsUtf8 and string lists through encodeList, and writes the
 * byte counts of key and value ahead of both. decodeFile goes record by record: Reader parses the
 * record line, the counts are checked against what the device has left, and only then is the
 * value's buffer allocated. The first mismatch gives up the whole file, so a caller gets all the
 * values or none.
 */
#include "platform/linux/preferences_file.h"

#include <charconv>

namespace tallyn::linux_platform {

namespace {

const QByteArray fileHeader = QByteArrayLiteral("tallyn-preferences 1\n");
const QByteArray fileTrailer = QByteArrayLiteral("end\n");

// A whole text of decimal digits (with an optional minus sign).
std::optional<qint64> decimal(QByteArrayView text)
{
    qint64 value = 0;
    const char *last = text.data() + text.size();
    const auto result = std::from_chars(text.data(), last, value);
    // from_chars takes no leading space or plus sign and reports overflow through ec. It stops at
    // the first character that is no digit, so "12x" yields 12 and is refused only because ptr
    // falls short of last.
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != last)
        return std::nullopt;
    return value;
}

// Reads the file front to back; every read checks the bounds, and any
// mismatch marks the whole file as unreadable.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) { }

    bool atEnd() const { return m_pos == m_bytes.size(); }

    bool expect(const QByteArray &text)
    {
        // The size is checked first because sliced() needs a range inside the array. On a mismatch
        // the position stays put.
        if (m_bytes.size() - m_pos < text.size() || QByteArrayView(m_bytes).sliced(m_pos, text.size()) != text)
            return false;
        m_pos += text.size();
        return true;
    }

    std::optional<char> character()
    {
        if (atEnd())
            return std::nullopt;
        return m_bytes.at(m_pos++);
    }

    // A decimal number ending at the given separator, which is consumed.
    std::optional<qint64> integer(char separator)
    {
        // In the line "t 5 120" with the position at 2, the space is found at 3, the value is 5
        // and the position moves to 4.
        const qsizetype end = m_bytes.indexOf(separator, m_pos);
        if (end < 0)
            return std::nullopt;
        const std::optional<qint64> value = decimal(QByteArrayView(m_bytes).sliced(m_pos, end - m_pos));
        if (value)
            m_pos = end + 1;
        return value;
    }

    std::optional<qint64> length(char separator)
    {
        const std::optional<qint64> value = integer(separator);
        // The separator is consumed by now, so the length is held against the bytes after it.
        if (!value || *value < 0 || *value > m_bytes.size() - m_pos)
            return std::nullopt;
        return value;
    }

    std::optional<QByteArray> bytes(qint64 count)
    {
        if (count < 0 || count > m_bytes.size() - m_pos)
            return std::nullopt;
        QByteArray out = m_bytes.sliced(m_pos, count);
        m_pos += count;
        return out;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

QByteArray encodeList(const QStringList &list)
{
    // Counts are in UTF-8 bytes, not characters: "é" is written with a count of 2. An empty list
    // gives no bytes at all, while a list of one empty text gives "0" and a line feed, so the two
    // stay distinct.
    QByteArray out;
    for (const QString &item : list) {
        const QByteArray utf8 = item.toUtf8();
        out += QByteArray::number(utf8.size());
        out += '\n';
        out += utf8;
    }
    return out;
}

std::optional<QStringList> decodeList(const QByteArray &bytes)
{
    QStringList list;
    Reader reader(bytes);
    while (!reader.atEnd()) {
        const std::optional<qint64> size = reader.length('\n');
        if (!size)
            return std::nullopt;
        const std::optional<QByteArray> item = reader.bytes(*size);
        if (!item)
            return std::nullopt;
        list.append(QString::fromUtf8(*item));
    }
    return list;
}

} // namespace

QByteArray LaterText::utf8()
{
    const std::lock_guard lock(m_mutex);
    // The lock is held while the producer runs, so a second caller waits and then finds the
    // finished bytes.
    if (m_produce) {
        m_utf8 = m_produce();
        // What the producer held (a snapshot of the ledger) is not needed
        // any more; letting it go early spares its owner a copy on write.
        m_produce = nullptr;
    }
    return m_utf8;
}

PreferenceValue toPreferenceValue(const StoredValue &stored)
{
    // No overload returns std::monostate, so an absent key has to be handled before this call.
    struct Visitor {
        PreferenceValue operator()(const QByteArray &utf8) const { return QString::fromUtf8(utf8); }
        PreferenceValue operator()(const std::shared_ptr<LaterText> &later) const
        {
            return QString::fromUtf8(later->utf8());
        }
        PreferenceValue operator()(const QStringList &list) const { return list; }
        PreferenceValue operator()(qint64 value) const { return value; }
        PreferenceValue operator()(bool value) const { return value; }
    };
    return std::visit(Visitor {}, stored);
}

std::optional<QByteArray> textAsUtf8(const StoredValue &stored)
{
    if (const auto *utf8 = std::get_if<QByteArray>(&stored))
        return *utf8;
    if (const auto *later = std::get_if<std::shared_ptr<LaterText>>(&stored))
        return (*later)->utf8();
    return std::nullopt;
}

QList<QByteArray> encodeFile(const StoredValues &values)
{
    QList<QByteArray> chunks;
    // Three chunks per key plus header and trailer: two keys make 8.
    chunks.reserve(qsizetype(values.size()) * 3 + 2);
    chunks.append(fileHeader);
    for (const auto &[key, value] : values) {
        char kind = 't';
        QByteArray body;
        if (std::optional<QByteArray> text = textAsUtf8(value)) {
            body = std::move(*text);
        } else if (const auto *list = std::get_if<QStringList>(&value)) {
            kind = 'l';
            body = encodeList(*list);
        } else if (const auto *integer = std::get_if<qint64>(&value)) {
            kind = 'i';
            body = QByteArray::number(*integer);
        } else {
            kind = 'b';
            body = std::get<bool>(value) ? "1" : "0";
        }
        // The key "a" with the integer 42 gives the line "i 1 2" and the key in one chunk, then
        // "42", then a line feed.
        const QByteArray keyUtf8 = key.toUtf8();
        QByteArray head;
        head += kind;
        head += ' ';
        head += QByteArray::number(keyUtf8.size());
        head += ' ';
        head += QByteArray::number(body.size());
        head += '\n';
        head += keyUtf8;
        chunks.append(head);
        chunks.append(body);
        chunks.append(QByteArrayLiteral("\n"));
    }
    chunks.append(fileTrailer);
    return chunks;
}

std::optional<StoredValues> decodeFile(QIODevice &device)
{
    if (device.readLine(fileHeader.size() + 1) != fileHeader)
        return std::nullopt;
    StoredValues values;
    // Leaves with values only at a trailer that ends the device. A file cut off between records
    // gives an empty line, which has no kind and so fails.
    for (;;) {
        // "end" or "<kind> <key bytes> <value bytes>", both short.
        const QByteArray line = device.readLine(64);
        if (line == fileTrailer)
            return device.atEnd() ? std::optional(std::move(values)) : std::nullopt;
        Reader head(line);
        const std::optional<char> kind = head.character();
        if (!kind || !head.expect(" "))
            return std::nullopt;
        const std::optional<qint64> keySize = head.integer(' ');
        const std::optional<qint64> bodySize = keySize ? head.integer('\n') : std::nullopt;
        if (!bodySize || !head.atEnd())
            return std::nullopt;
        // Each length on its own, so that no sum of two damaged ones can wrap.
        const qint64 available = device.bytesAvailable();
        // The strict comparisons keep one byte for the line feed after the value: with 4 bytes
        // left and a key of 1, a value of 2 passes (2 < 3) and a value of 3 does not.
        if (*keySize < 0 || *keySize >= available || *bodySize < 0 || *bodySize >= available - *keySize)
            return std::nullopt;
        const QByteArray key = device.read(*keySize);
        QByteArray body;
        // Reserving before resizing keeps the spare bytes in the same block, outside size(); the
        // move into the value below hands that block on.
        body.reserve(*bodySize + textSlack);
        body.resize(*bodySize);
        if (key.size() != *keySize || device.read(body.data(), *bodySize) != *bodySize
            || device.read(1) != QByteArrayLiteral("\n"))
            return std::nullopt;
        StoredValue value;
        switch (*kind) {
        case 't':
            value = std::move(body);
            break;
        case 'l': {
            std::optional<QStringList> list = decodeList(body);
            if (!list)
                return std::nullopt;
            value = std::move(*list);
            break;
        }
        case 'i': {
            const std::optional<qint64> integer = decimal(body);
            if (!integer)
                return std::nullopt;
            value = *integer;
            break;
        }
        case 'b':
            if (body != "0" && body != "1")
                return std::nullopt;
            value = body == "1";
            break;
        default:
            return std::nullopt;
        }
        // A key that occurs twice keeps its last value.
        values.insert_or_assign(QString::fromUtf8(key), std::move(value));
    }
}

} // namespace tallyn::linux_platform
