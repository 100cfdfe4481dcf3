/*
 * Rewrites an ECMAScript expression as PCRE2 source in one pass from left to right, then compiles
 * it. The pass tracks whether it is inside a character class, because brackets, dots, anchors and
 * space escapes are written differently there. Multiline is spelt into the rewritten text, while
 * IgnoreCase is handed to QRegularExpression as an option. Unrecognised text is copied through, so
 * a syntax error surfaces only in the compiled expression.
 */
#include "core/pattern.h"

namespace tallyn::pattern {

namespace {

// ECMAScript's WhiteSpace and LineTerminator code points, as class members.
constexpr auto spaceMembers
    = u"\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}";
// Kept without brackets, so that the same members can go into a plain or a negated class.
constexpr auto lineTerminators = u"\\n\\r\\x{2028}\\x{2029}";

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

QString translate(QStringView source, Flags flags)
{
    const QString spaces = QString::fromUtf16(spaceMembers);
    const QString lines = QString::fromUtf16(lineTerminators);
    const bool multiline = flags.testFlag(Flag::Multiline);

    QString out;
    out.reserve(source.size() * 2);
    bool inClass = false;
    // Index of the first position after "[" or "[^"; a "]" found exactly there closes an empty
    // class.
    qsizetype classStart = -1;

    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        // An escape is consumed as a pair, so "\[" or "\." never reaches the class and anchor
        // handling below. A lone backslash at the end is copied as it is.
        if (c == u'\\' && i + 1 < source.size()) {
            const QChar e = source[++i];
            if (e == u's') {
                // Inside a class only the members are added, since another pair of brackets would
                // not nest.
                out += inClass ? spaces : u'[' + spaces + u']';
            } else if (e == u'S') {
                // Inside a class the complement cannot be spelt out; PCRE2's
                // own \S is the nearest (it differs only on Unicode spaces).
                out += inClass ? QStringLiteral("\\S") : QStringLiteral("[^") + spaces + u']';
            } else if (e == u'v') {
                out += QStringLiteral("\\x{0B}");
            } else if (e == u'0' && !(i + 1 < source.size() && source[i + 1].isDigit())) {
                // Only when no digit follows; otherwise the escape is copied unchanged.
                out += QStringLiteral("\\x{0}");
            } else if (e == u'u' && i + 4 < source.size() && isHex(source[i + 1]) && isHex(source[i + 2])
                && isHex(source[i + 3]) && isHex(source[i + 4])) {
                out += QStringLiteral("\\x{") + source.mid(i + 1, 4).toString() + u'}';
                i += 4;
            } else {
                out += u'\\';
                out += e;
            }
            continue;
        }
        if (inClass) {
            if (c == u']' && i == classStart) {
                // "[]" matches nothing, "[^]" anything.
                const bool negated = out.endsWith(u'^');
                // The opening "[" or "[^" has already been written, so it is taken back before the
                // replacement goes in.
                out.chop(negated ? 2 : 1);
                out += negated ? QStringLiteral("[\\s\\S]") : QStringLiteral("(?!)");
                inClass = false;
                continue;
            }
            // A bare "[" is literal in an ECMAScript class, but PCRE2 would read "[:alpha:]" there
            // as a named POSIX class.
            if (c == u'[') {
                out += QStringLiteral("\\[");
                continue;
            }
            if (c == u']')
                inClass = false;
            out += c;
            continue;
        }
        switch (c.unicode()) {
        case u'[':
            inClass = true;
            out += c;
            if (i + 1 < source.size() && source[i + 1] == u'^') {
                out += u'^';
                ++i;
            }
            // For "[]" at index 0 this is 1, and for "[^]" it is 2 because the caret was skipped:
            // in both, the index of the "]".
            classStart = i + 1;
            break;
        case u'.':
            out += QStringLiteral("[^") + lines + u']';
            break;
        case u'$':
            out += multiline ? QStringLiteral("(?=[") + lines + QStringLiteral("]|\\z)") : QStringLiteral("\\z");
            break;
        case u'^':
            // "Not preceded by an ordinary character" holds both after a line terminator and at
            // the very start, where nothing precedes.
            out += multiline ? QStringLiteral("(?<![^") + lines + QStringLiteral("])") : QStringLiteral("^");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QRegularExpression compile(QStringView source, Flags flags)
{
    // Qt's multiline option stays off because translate has already written the anchors out.
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (flags.testFlag(Flag::IgnoreCase))
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression expression(translate(source, flags), options);
    expression.optimize();
    return expression;
}

} // namespace tallyn::pattern
