/*
 * Wraps a text in a first strong isolate and its closing mark, copying it one UTF-16 unit at a
 * time while counting the isolates it has opened.
 */
#include "base/isolated_text.h"

namespace tallyn {

namespace {

constexpr char16_t leftToRightIsolate = u'\u2066';
constexpr char16_t rightToLeftIsolate = u'\u2067';
constexpr char16_t firstStrongIsolate = u'\u2068';
constexpr char16_t popDirectionalIsolate = u'\u2069';

} // namespace

QString isolated(QStringView text)
{
    if (text.isEmpty())
        return {};
    QString result;
    result.reserve(text.size() + 2);
    result.append(QChar(firstStrongIsolate));
    int open = 0;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case leftToRightIsolate:
        case rightToLeftIsolate:
        case firstStrongIsolate:
            ++open;
            break;
        case popDirectionalIsolate:
            if (open == 0)
                continue;
            --open;
            break;
        default:
            break;
        }
        result.append(c);
    }
    // One closing mark for each isolate still open, plus one for the outer: a text with a single
    // unclosed isolate ends in two.
    result.append(QString(open + 1, QChar(popDirectionalIsolate)));
    return result;
}

} // namespace tallyn
