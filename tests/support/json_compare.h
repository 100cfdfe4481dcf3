#pragma once

#include "base/json/json.h"

#include <QString>
#include <QTest>

namespace tallyn::test {

// The path and the two values of the first place where the documents differ,
// such as `$[2].amountMinor: 100 != 250`; empty when they are equal. Key order
// counts: records are written with their keys in a fixed order.
QString jsonDifference(const JsonValue &actual, const JsonValue &expected);

// Parses expected JSON text written in a test (throws on a typo).
JsonValue jsonFromText(const char *utf8);

} // namespace tallyn::test

// Compares two JSON documents and, on a mismatch, names the first difference.
#define TALLYN_COMPARE_JSON(actual, expected)                                                                          \
    do {                                                                                                               \
        const QString difference_ = ::tallyn::test::jsonDifference((actual), (expected));                              \
        if (!difference_.isEmpty())                                                                                    \
            QFAIL(qPrintable(QStringLiteral("JSON differs at ") + difference_));                                       \
    } while (false)
