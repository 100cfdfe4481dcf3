#pragma once

#include "features/sms/parsed_sms.h"

#include <QList>
#include <QStringView>

#include <optional>

namespace tallyn {

// Reads bank, card and UPI text messages into proposed transactions. A text
// may hold several messages, separated by blank lines; every message that
// reads as a payment gives one proposal, every other one (one-time passwords,
// failed payments, advertisements, card-bill acknowledgements, texts without
// an amount) is dropped. Pure: reads no store, clock or setting, never fails,
// and the same text always gives the same result. An unpaired UTF-16
// surrogate reads as U+FFFD, in `raw` too.
class SmsParser {
public:
    SmsParser() = delete;

    // The payments among the messages of the text, in the order of the text.
    static QList<ParsedSms> parseAll(QStringView text);
    // One message; none when it does not read as a payment.
    static std::optional<ParsedSms> parse(QStringView message);
};

} // namespace tallyn
