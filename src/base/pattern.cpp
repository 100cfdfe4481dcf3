#include "base/pattern.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace tallyn::pattern {

namespace {

// ECMAScript's WhiteSpace and LineTerminator code points, as class members.
constexpr auto spaceMembers
    = u"\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}";
constexpr auto lineTerminators = u"\\n\\r\\x{2028}\\x{2029}";

// Where codeUnitSubject() puts the surrogates: U+D800 becomes U+E000.
constexpr char16_t surrogateShift = 0xE000 - 0xD800;

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool hexFollows(QStringView source, qsizetype from, qsizetype digits)
{
    if (from + digits > source.size())
        return false;
    return std::all_of(source.begin() + from, source.begin() + from + digits, isHex);
}

QString codeUnitMember(char16_t unit)
{
    return QStringLiteral("\\x{%1}").arg(unsigned(unit), 0, 16);
}

// ECMAScript's Canonicalize for ignoreCase without the u flag: the upper case
// of a code unit, unless that is more than one unit ("ß" gives "SS") or maps
// a non-ASCII unit to an ASCII one ("ſ" gives "S").
char16_t canonical(char16_t unit)
{
    const char32_t simple = QChar::toUpper(char32_t(unit));
    if (simple == unit)
        return unit;
    // The full mapping decides where it is longer than the simple one ("ᾳ"
    // gives "ΑΙ").
    const QString upper = QString(QChar(unit)).toUpper();
    if (upper.size() != 1)
        return unit;
    const char16_t mapped = upper[0].unicode();
    if (unit >= 0x80 && mapped < 0x80)
        return unit;
    return mapped;
}

// The code units that ECMAScript's ignoreCase takes for one another: those
// with the same canonical unit.
class CaseClasses {
public:
    CaseClasses()
    {
        for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
            m_canonical[unit] = canonical(char16_t(unit));
            if (m_canonical[unit] != unit)
                m_members[m_canonical[unit]].push_back(char16_t(unit));
        }
        for (auto it = m_members.begin(); it != m_members.end(); ++it)
            it->push_back(it.key());
    }

    // The other units that match this one; empty for most.
    std::vector<char16_t> othersOf(char16_t unit) const
    {
        std::vector<char16_t> others = m_members.value(m_canonical[unit]);
        std::erase(others, unit);
        return others;
    }

private:
    std::array<char16_t, 0x10000> m_canonical {};
    QHash<char16_t, std::vector<char16_t>> m_members;
};

const CaseClasses &caseClasses()
{
    static const auto classes = std::make_unique<CaseClasses>();
    return *classes;
}

// A literal character of the source: itself where case does not matter,
// else a class of every unit that ECMAScript's ignoreCase takes for it.
QString literal(QStringView spelling, char16_t unit, bool ignoreCase)
{
    if (!ignoreCase)
        return spelling.toString();
    const std::vector<char16_t> others = caseClasses().othersOf(unit);
    if (others.empty())
        return spelling.toString();
    QString out = u'[' + spelling.toString();
    for (const char16_t other : others)
        out += codeUnitMember(other);
    return out + u']';
}

// One member of a class: how PCRE2 spells it, and the code unit it stands for
// when it is a single character (not \d, \s, \w ...).
struct ClassAtom {
    QString spelling;
    std::optional<char16_t> unit;
    qsizetype next;
};

ClassAtom readClassAtom(QStringView source, qsizetype i)
{
    const QChar c = source[i];
    if (c == u'[')
        return {QStringLiteral("\\["), u'[', i + 1};
    if (c != u'\\' || i + 1 >= source.size())
        return {QString(c), c.unicode(), i + 1};
    const QChar e = source[i + 1];
    switch (e.unicode()) {
    case u's':
        return {QString::fromUtf16(spaceMembers), std::nullopt, i + 2};
    case u'S':
        // Inside a class the complement cannot be spelt out; PCRE2's own \S
        // is the nearest (it differs only on Unicode spaces).
        return {QStringLiteral("\\S"), std::nullopt, i + 2};
    case u'd':
    case u'D':
    case u'w':
    case u'W':
        return {QString(u'\\') + e, std::nullopt, i + 2};
    case u'v':
        return {QStringLiteral("\\x{0B}"), 0x0B, i + 2};
    case u'b':
        return {QStringLiteral("\\x{08}"), 0x08, i + 2};
    case u't':
        return {QStringLiteral("\\t"), u'\t', i + 2};
    case u'n':
        return {QStringLiteral("\\n"), u'\n', i + 2};
    case u'r':
        return {QStringLiteral("\\r"), u'\r', i + 2};
    case u'f':
        return {QStringLiteral("\\f"), u'\f', i + 2};
    case u'0':
        if (!(i + 2 < source.size() && source[i + 2].isDigit()))
            return {QStringLiteral("\\x{0}"), 0, i + 2};
        break;
    case u'u':
        if (hexFollows(source, i + 2, 4)) {
            const char16_t unit = char16_t(source.sliced(i + 2, 4).toUInt(nullptr, 16));
            return {codeUnitMember(unit), unit, i + 6};
        }
        break;
    case u'x':
        if (hexFollows(source, i + 2, 2)) {
            const char16_t unit = char16_t(source.sliced(i + 2, 2).toUInt(nullptr, 16));
            return {codeUnitMember(unit), unit, i + 4};
        }
        break;
    default:
        break;
    }
    // Any other escaped character stands for itself.
    const bool itself = !e.isLetterOrNumber();
    return {QString(u'\\') + e, itself ? std::optional<char16_t>(e.unicode()) : std::nullopt, i + 2};
}

// The members to add to a class so that it matches under ignoreCase what
// ECMAScript's does: the case partners of its characters and ranges.
QString casePartners(const std::vector<std::pair<char16_t, char16_t>> &ranges)
{
    const auto inRanges = [&ranges](char16_t unit) {
        return std::any_of(ranges.begin(), ranges.end(),
            [unit](const auto &range) { return unit >= range.first && unit <= range.second; });
    };
    std::vector<char16_t> partners;
    for (const auto &[first, last] : ranges) {
        for (char32_t unit = first; unit <= last; ++unit) {
            for (const char16_t other : caseClasses().othersOf(char16_t(unit))) {
                if (!inRanges(other))
                    partners.push_back(other);
            }
        }
    }
    std::sort(partners.begin(), partners.end());
    partners.erase(std::unique(partners.begin(), partners.end()), partners.end());

    QString out;
    for (size_t i = 0; i < partners.size();) {
        size_t end = i + 1;
        while (end < partners.size() && partners[end] == partners[end - 1] + 1)
            ++end;
        out += codeUnitMember(partners[i]);
        if (end - i > 1)
            out += u'-' + codeUnitMember(partners[end - 1]);
        i = end;
    }
    return out;
}

// Translates the class that opens at source[open]; returns the index of its
// closing bracket (the size of the source when there is none).
qsizetype translateClass(QStringView source, qsizetype open, bool ignoreCase, QString &out)
{
    qsizetype i = open + 1;
    const bool negated = i < source.size() && source[i] == u'^';
    if (negated)
        ++i;
    if (i < source.size() && source[i] == u']') {
        // "[]" matches nothing, "[^]" anything.
        out += negated ? QStringLiteral("[\\s\\S]") : QStringLiteral("(?!)");
        return i;
    }
    out += negated ? QStringLiteral("[^") : QStringLiteral("[");

    std::vector<std::pair<char16_t, char16_t>> ranges;
    while (i < source.size() && source[i] != u']') {
        const ClassAtom first = readClassAtom(source, i);
        i = first.next;
        const bool rangeFollows = i + 1 < source.size() && source[i] == u'-' && source[i + 1] != u']';
        if (rangeFollows) {
            const ClassAtom last = readClassAtom(source, i + 1);
            if (first.unit && last.unit) {
                out += first.spelling + u'-' + last.spelling;
                ranges.emplace_back(*first.unit, *last.unit);
                i = last.next;
                continue;
            }
            // Next to a class escape such as \d the hyphen is a character.
            out += first.spelling + QStringLiteral("\\-");
            ++i;
            continue;
        }
        out += first.spelling;
        if (first.unit)
            ranges.emplace_back(*first.unit, *first.unit);
    }
    if (ignoreCase)
        out += casePartners(ranges);
    if (i < source.size())
        out += u']';
    return i;
}

} // namespace

QString translate(QStringView source, Flags flags)
{
    const QString spaces = QString::fromUtf16(spaceMembers);
    const QString lines = QString::fromUtf16(lineTerminators);
    const bool multiline = flags.testFlag(Flag::Multiline);
    const bool ignoreCase = flags.testFlag(Flag::IgnoreCase);

    QString out;
    out.reserve(source.size() * 2);

    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == u'\\' && i + 1 < source.size()) {
            const QChar e = source[i + 1];
            if (e == u's') {
                out += u'[' + spaces + u']';
            } else if (e == u'S') {
                out += QStringLiteral("[^") + spaces + u']';
            } else if (e == u'v') {
                out += QStringLiteral("\\x{0B}");
            } else if (e == u'0' && !(i + 2 < source.size() && source[i + 2].isDigit())) {
                out += QStringLiteral("\\x{0}");
            } else if (e == u'u' && hexFollows(source, i + 2, 4)) {
                const char16_t unit = char16_t(source.sliced(i + 2, 4).toUInt(nullptr, 16));
                out += literal(codeUnitMember(unit), unit, ignoreCase);
                i += 4;
            } else if (e == u'x' && hexFollows(source, i + 2, 2)) {
                const char16_t unit = char16_t(source.sliced(i + 2, 2).toUInt(nullptr, 16));
                out += literal(codeUnitMember(unit), unit, ignoreCase);
                i += 2;
            } else if (e == u'c' && i + 2 < source.size()) {
                // A control character: its letter is no literal.
                out += source.sliced(i, 3);
                i += 1;
            } else if ((e >= u'1' && e <= u'9') || (e == u'k' && i + 2 < source.size() && source[i + 2] == u'<')) {
                qsizetype end = i + 2;
                if (e == u'k') {
                    end = source.indexOf(u'>', i);
                    end = end < 0 ? source.size() : end + 1;
                } else {
                    while (end < source.size() && source[end].isDigit())
                        ++end;
                }
                const QStringView reference = source.sliced(i, end - i);
                out += ignoreCase ? QStringLiteral("(?i:") + reference.toString() + u')' : reference.toString();
                i = end - 2;
            } else {
                out += u'\\';
                out += e;
            }
            ++i;
            continue;
        }
        switch (c.unicode()) {
        case u'[':
            i = translateClass(source, i, ignoreCase, out);
            break;
        case u'.':
            out += QStringLiteral("[^") + lines + u']';
            break;
        case u'$':
            out += multiline ? QStringLiteral("(?=[") + lines + QStringLiteral("]|\\z)") : QStringLiteral("\\z");
            break;
        case u'^':
            out += multiline ? QStringLiteral("(?<![^") + lines + QStringLiteral("])") : QStringLiteral("^");
            break;
        case u'(':
            if (source.sliced(i).startsWith(u"(?<") && i + 3 < source.size() && source[i + 3] != u'='
                && source[i + 3] != u'!') {
                // A group's name is no literal.
                qsizetype end = source.indexOf(u'>', i);
                end = end < 0 ? source.size() : end + 1;
                out += source.sliced(i, end - i);
                i = end - 1;
            } else {
                out += c;
            }
            break;
        default:
            out += literal(source.sliced(i, 1), c.unicode(), ignoreCase);
        }
    }
    return out;
}

QRegularExpression compile(QStringView source, Flags flags)
{
    // Case is spelt out by translate(): PCRE2's own caseless matching would
    // fold "ſ" into "s".
    QRegularExpression expression(translate(source, flags));
    expression.optimize();
    return expression;
}

bool isSpace(QChar c)
{
    // The members of spaceMembers.
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case 0x0B:
    case u'\f':
    case u'\r':
    case u' ':
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return c.unicode() >= 0x2000 && c.unicode() <= 0x200A;
    }
}

QString collapseSpaces(const QString &text)
{
    // The text stays shared up to the first run that changes: a space other
    // than " ", or more than one in a row.
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && !(isSpace(text[i]) && (text[i] != u' ' || (i + 1 < size && isSpace(text[i + 1])))))
        ++i;
    if (i == size)
        return text;
    QString out;
    out.reserve(size);
    out.append(QStringView(text).first(i));
    while (i < size) {
        if (isSpace(text[i])) {
            out.append(u' ');
            while (i < size && isSpace(text[i]))
                ++i;
        } else {
            out.append(text[i++]);
        }
    }
    return out;
}

QString withoutLoneSurrogates(QStringView text)
{
    QString out = text.toString();
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
            ++i;
        else if (out[i].isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

QString codeUnitSubject(const QString &text)
{
    // Shared with the text unless it holds a surrogate.
    QString out = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSurrogate())
            out[i] = QChar(char16_t(text[i].unicode() + surrogateShift));
    }
    return out;
}

} // namespace tallyn::pattern
