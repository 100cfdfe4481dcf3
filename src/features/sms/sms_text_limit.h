#pragma once

#include <QString>

namespace tallyn {

// The most message text taken from outside (a link, the clipboard), in
// UTF-8 bytes.
inline constexpr qsizetype outsideTextLimit = 64 * 1024;

// Text from outside as the review takes it: whole when it fits the limit,
// else cut at the last blank line that leaves it within the limit, so that
// no message is cut; "" when even the first message is too long.
QString cutOutsideText(const QString &text);

} // namespace tallyn
