#pragma once

#include <QString>

namespace tallyn {

// The most message text taken from outside (a link, the clipboard), in
// UTF-8 bytes.
inline constexpr qsizetype outsideTextLimit = 64 * 1024;

// Text from outside as the review takes it, and how much of it that is.
struct OutsideText {
    // The text whole when it fits the limit, else cut at the last blank line
    // that leaves it within the limit, so that no message is cut; "" when
    // even the first message is too long.
    QString kept;
    // Whether a message was left out.
    bool cut = false;
    // The messages (the text's paragraphs that are not blank) in what was
    // kept and in the whole text; both 0 when the text fits.
    qsizetype keptMessages = 0;
    qsizetype allMessages = 0;
};

OutsideText takeOutsideText(const QString &text);

// What the review sheet says when text was left out, in words a user
// understands: how many messages were read and how many were not. "" when
// nothing was left out.
QString leftOutNotice(const OutsideText &text);

} // namespace tallyn
