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
//  - [] and [^] mean "nothing" and "anything".
// Unicode properties stay off, so \d, \w and \b remain ASCII as in
// ECMAScript. PCRE2 has no variable-length lookbehind: such a pattern fails
// to compile (isValid() is false), and the caller must match the text before
// the position as its own subject instead.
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

} // namespace tallyn::pattern

Q_DECLARE_OPERATORS_FOR_FLAGS(tallyn::pattern::Flags)
