#pragma once

#include <QFlags>
#include <QRegularExpression>
#include <QStringView>

// Regular expressions written in ECMAScript syntax, compiled by PCRE2 with
// ECMAScript's meaning. The rules of the ledger (payee keys, bank messages)
// are written for ECMAScript; PCRE2 differs where it matters:
//  - \s misses U+00A0, U+202F and the other Unicode spaces that texts copied
//    from phones carry: it becomes an explicit class, and \S its complement;
//  - $ also matches before a final newline: it becomes \z (or a line end
//    with Multiline);
//  - . matches \r, U+2028 and U+2029: it becomes a class without them;
//  - \v is a class in PCRE2 and \uXXXX is unknown: they become code points;
//  - [] and [^] mean "nothing" and "anything";
//  - caseless PCRE2 folds by Unicode, so "s" matches U+017F (long s) and "k"
//    the Kelvin sign U+212A, also inside [a-z]. ECMAScript without the u flag
//    folds through upper case and never maps a non-ASCII character to an
//    ASCII one: with IgnoreCase every letter and class is spelt out with the
//    characters ECMAScript takes for it, and PCRE2 matches case-sensitively
//    (a back-reference alone keeps PCRE2's caseless comparison).
// Unicode properties stay off, so \d, \w and \b remain ASCII as in
// ECMAScript. PCRE2 has no variable-length lookbehind: such a pattern fails
// to compile (isValid() is false), and the caller must match the text before
// the position as its own subject instead.
//
// PCRE2 also reads the subject by code points where ECMAScript without the u
// flag reads UTF-16 code units: it matches nothing at all in a text with an
// unpaired surrogate, and a bounded repeat such as [^0-9]{0,18} takes 18
// emoji where ECMAScript takes 9. Match such texts as codeUnitSubject().
namespace tallyn::pattern {

enum class Flag {
    IgnoreCase = 0x1,
    Multiline = 0x2,
};
Q_DECLARE_FLAGS(Flags, Flag)

// The PCRE2 source equivalent to an ECMAScript source.
QString translate(QStringView ecmaSource, Flags flags = {});

// A compiled, optimised expression.
QRegularExpression compile(QStringView ecmaSource, Flags flags = {});

// Whether a code unit is white space as ECMAScript's \s takes it (and the
// class compile() spells for it).
bool isSpace(QChar c);

// The text with each run of such white space made one " ": what replacing
// \s+ with " " gives, in one pass.
QString collapseSpaces(const QString &text);

// The text with every unpaired surrogate replaced by U+FFFD.
QString withoutLoneSurrogates(QStringView text);

// The text with every surrogate code unit turned into a private-use
// character of its own (U+E000 to U+E7FF), so that a pattern counts code
// units as ECMAScript does; positions and lengths stay those of the text.
// Only for patterns that treat those private-use characters and surrogates
// alike (none names either): take captured text from the original by its
// positions.
QString codeUnitSubject(const QString &text);

} // namespace tallyn::pattern

Q_DECLARE_OPERATORS_FOR_FLAGS(tallyn::pattern::Flags)
