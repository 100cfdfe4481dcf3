/*
 * Turns arbitrary bytes into text, parses it and aborts when a result breaks one of the rules
 * checked here, which the fuzzer records as a crash. The same text is then tried as a shared link.
 */
#include "base/money/currencies.h"
#include "features/sms/share_receiver.h"
#include "features/sms/sms_parser.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace tallyn;

namespace {

// A currency the parser newly learns must be added here too, or the check on results aborts.
bool isKnownCurrency(const QString &code)
{
    return code == u"INR" || code == u"USD" || code == u"EUR" || code == u"GBP" || code == u"JPY";
}

// Unlike `assert`, this stays active when NDEBUG is defined.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// The first byte chooses how the rest becomes text: UTF-8 as pasted, or raw
// UTF-16 code units, which may hold lone surrogates.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    QString text;
    if (data[0] & 1) {
        // An odd last byte is dropped: five bytes after the first give two units. Copying avoids
        // reading unaligned memory as char16_t.
        std::u16string units((size - 1) / 2, u'\0');
        std::memcpy(units.data(), data + 1, units.size() * sizeof(char16_t));
        text = QString::fromStdU16String(units);
    } else {
        text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    }

    const QList<ParsedSms> results = SmsParser::parseAll(text);
    check(results.size() <= text.size());
    for (const ParsedSms &parsed : results) {
        check(parsed.amountMinor > 0);
        check(parsed.amountMinor <= Currencies::maxMinor(parsed.currency.value_or(QString())));
        check(!parsed.raw.isEmpty());
        check(parsed.raw.isValidUtf16() && parsed.merchant.isValidUtf16());
        check(parsed.merchant.size() <= 60);
        check(!parsed.categoryId.isEmpty());
        check(!parsed.currency || isKnownCurrency(*parsed.currency));
    }
    // A second parse must agree, which exposes state carried between calls.
    check(SmsParser::parseAll(text) == results);

    if (const std::optional<QString> shared = ShareReceiver::textFromUri(QUrl(text)))
        check(!shared->isEmpty());
    return 0;
}
