#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "platform/preferences.h"

namespace tallyn::linux_platform {

// A text handed over with Preferences::setTextLater: produced once, by
// whichever thread needs it first (the writer, or a read on the UI thread).
class LaterText {
public:
    explicit LaterText(Utf8Producer produce) : m_produce(std::move(produce)) { }
    QByteArray utf8();

private:
    std::mutex m_mutex;
    Utf8Producer m_produce;
    QByteArray m_utf8;
};

// A stored value as the file keeps it: texts as UTF-8, so the large ones
// (the ledger) are never converted on their way to and from the disk.
using StoredValue = std::variant<QByteArray, std::shared_ptr<LaterText>, QStringList, qint64, bool>;
using StoredValues = std::map<QString, StoredValue>;

PreferenceValue toPreferenceValue(const StoredValue &stored);
// None when the value is no text.
std::optional<QByteArray> textAsUtf8(const StoredValue &stored);

// The file's format: the line "tallyn-preferences 1", then per key (in key
// order) a line "<kind> <key bytes> <value bytes>" followed by the key, the
// value and a line feed, and the line "end" last. Kinds: t text (UTF-8),
// l string list (per item its byte count, a line feed, the item), i integer
// (decimal), b boolean (0 or 1). Lengths make texts need no escaping, and the
// last line shows that nothing was cut off.
//
// The whole file as chunks to write one after the other: the large texts go
// out as they are, never copied into one buffer.
QList<QByteArray> encodeFile(const StoredValues &values);

// The values of a whole file, read from the device; none when it holds no
// such file. Each text is read straight into a buffer of its own, with
// textSlack spare bytes after its end: a JSON parser that reads in blocks
// past the end (simdjson) then parses it where it is, not in a copy.
std::optional<StoredValues> decodeFile(QIODevice &device);
inline constexpr qsizetype textSlack = 64;

} // namespace tallyn::linux_platform
