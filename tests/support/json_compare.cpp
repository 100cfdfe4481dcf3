/*
 * Finds the first difference between two JSON values by walking both in step, depth first, and
 * describes it with its path from the root "$". An empty result means that they are equal.
 */
#include "support/json_compare.h"

#include "base/json/json_reader.h"
#include "base/json/json_writer.h"

namespace tallyn::test {

namespace {

QString show(const JsonValue &value)
{
    QByteArray text = json::write(value);
    // Keeps messages short when a large array or object differs from a value of another type; the
    // limit counts UTF-8 bytes.
    if (text.size() > 200)
        text = text.left(200) + "...";
    return QString::fromUtf8(text);
}

QString differenceAt(const QString &path, const JsonValue &a, const JsonValue &b)
{
    // Two arrays or two objects pass on to the walk below, so the message names the inner element
    // instead of printing both containers.
    if (a.type() != b.type() || (!a.isArray() && !a.isObject() && a != b))
        return path + QStringLiteral(": ") + show(a) + QStringLiteral(" != ") + show(b);
    if (a.isArray()) {
        const JsonArray &x = a.toArray();
        const JsonArray &y = b.toArray();
        // The shared positions come before the sizes: [1,2] against [1,3,4] gives "$[1]: 2 != 3",
        // while [1] against [1,2] gives "$: 1 items != 2 items".
        for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
            const QString inner = differenceAt(path + QStringLiteral("[%1]").arg(i), x[i], y[i]);
            if (!inner.isEmpty())
                return inner;
        }
        if (x.size() != y.size())
            return path + QStringLiteral(": %1 items != %2 items").arg(x.size()).arg(y.size());
    }
    if (a.isObject()) {
        const auto &x = a.toObject().members();
        const auto &y = b.toObject().members();
        for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
            // Members are paired by position, so key order counts: {"a":1,"b":2} against
            // {"b":2,"a":1} gives "$: key #0 is "a" != "b"".
            if (x[i].first != y[i].first)
                return path + QStringLiteral(": key #%1 is \"%2\" != \"%3\"").arg(i).arg(x[i].first, y[i].first);
            const QString inner = differenceAt(path + u'.' + x[i].first, x[i].second, y[i].second);
            if (!inner.isEmpty())
                return inner;
        }
        if (x.size() != y.size())
            return path + QStringLiteral(": %1 keys != %2 keys").arg(x.size()).arg(y.size());
    }
    return {};
}

} // namespace

QString jsonDifference(const JsonValue &actual, const JsonValue &expected)
{
    return differenceAt(QStringLiteral("$"), actual, expected);
}

JsonValue jsonFromText(const char *utf8)
{
    // The view ends at the first NUL byte, so the text must be terminated and cannot contain one.
    return json::parse(QByteArrayView(utf8));
}

} // namespace tallyn::test
