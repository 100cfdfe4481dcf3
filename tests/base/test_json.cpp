/*
 * Checks reading and writing of JSON, the typed lookups on objects, and the comparison helper used
 * by tests. Several slots parse a text and write it back, expecting the same bytes, which works
 * because those inputs have no spaces and the keys keep their order. Numbers remember whether they
 * were written as integers or reals, and both the lookups and the writer depend on that. Malformed
 * text, a wrong kind and a value that cannot be written all raise JsonError.
 */
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "support/json_compare.h"

#include <QTest>

using namespace tallyn;

class TestJson : public QObject {
    Q_OBJECT

private slots:
    void numbersKeepTheirKind_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isInteger");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << QByteArray("42") << true << 42.0;
        QTest::newRow("negative integer") << QByteArray("-7") << true << -7.0;
        // A fraction or exponent makes the number a real even when its value is whole, so 1.0 and
        // 1e3 are not integers.
        QTest::newRow("real with zero fraction") << QByteArray("1.0") << false << 1.0;
        QTest::newRow("exponent") << QByteArray("1e3") << false << 1000.0;
        // As a double this value rounds up to 9223372036854775808, the same as in the next row.
        // The integer flag is therefore what tells the two rows apart.
        QTest::newRow("largest int64") << QByteArray("9223372036854775807") << true << 9223372036854775807.0;
        QTest::newRow("beyond int64") << QByteArray("9223372036854775808") << false << 9223372036854775808.0;
    }
    void numbersKeepTheirKind()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, isInteger);
        QFETCH(double, value);
        const JsonValue parsed = json::parse(text);
        QCOMPARE(parsed.isInteger(), isInteger);
        QCOMPARE(parsed.toReal(), value);
    }

    void objectsKeepKeyOrder()
    {
        // The keys are out of alphabetical order in both the outer and the inner object, so a
        // sorted container would change the text.
        const QByteArray text = R"({"z":1,"a":[true,null,"x"],"m":{"b":2.5,"a":-1}})";
        const JsonValue parsed = json::parse(text);
        QCOMPARE(json::write(parsed), text);
    }

    void requiredAndOptionalReads()
    {
        const JsonObject object = json::parseObject(R"({"s":"text","i":3,"r":3.0,"n":null,"b":true})");
        QCOMPARE(object.requiredString(u"s"), QStringLiteral("text"));
        QCOMPARE(object.requiredInteger(u"i"), 3);
        // A real is not accepted as an integer, even when it is 3.0.
        QVERIFY_THROWS_EXCEPTION(JsonError, object.requiredInteger(u"r"));
        QVERIFY_THROWS_EXCEPTION(JsonError, object.requiredString(u"i"));
        // A null fails a required read just as a missing key does.
        QVERIFY_THROWS_EXCEPTION(JsonError, object.requiredString(u"n"));
        QVERIFY_THROWS_EXCEPTION(JsonError, object.requiredString(u"missing"));
        // For an optional read, null and a missing key both give the fallback. A value of the
        // wrong kind throws instead, as the string below does, so bad data is not hidden by the
        // default.
        QCOMPARE(object.optionalInteger(u"n", 9), 9);
        QCOMPARE(object.optionalInteger(u"missing", 9), 9);
        QVERIFY_THROWS_EXCEPTION(JsonError, object.optionalInteger(u"s", 9));
        QCOMPARE(object.optionalBool(u"b"), true);
        QVERIFY_THROWS_EXCEPTION(JsonError, object.optionalBool(u"i"));
        // The key is present, but its null does not count as a value.
        QVERIFY(!object.hasValue(u"n"));
        QVERIFY(object.hasValue(u"b"));
    }

    void textsRoundTrip()
    {
        // The emoji lies beyond U+FFFF and takes two UTF-16 units in the string, so the writer has
        // to join them into one UTF-8 character.
        const QString text
            = QStringLiteral("quote \" backslash \\ tab \t nl \n bell \x07 rupee \u20B9 nbsp \u00A0 emoji ")
            + QString::fromUtf8("\xF0\x9F\x98\x80");
        const QByteArray written = json::write(JsonValue(text));
        // The line feed must be escaped, which keeps the written value on one line.
        QCOMPARE(written.count('\n'), 0);
        QVERIFY(written.contains("\\u0007"));
        QVERIFY(written.contains("\xE2\x82\xB9")); // the rupee sign stays UTF-8
        QCOMPARE(json::parse(written).toString(), text);
    }

    void realsShowTheirFraction()
    {
        // The ".0" is kept so that the number reads back as a real and not as an integer.
        QCOMPARE(json::write(JsonValue(1.0)), QByteArray("1.0"));
        QCOMPARE(json::write(JsonValue(0.1)), QByteArray("0.1"));
        QCOMPARE(json::write(JsonValue(qint64(-12))), QByteArray("-12"));
        // JSON has no notation for infinity, so writing one must fail rather than produce text
        // that cannot be read.
        QVERIFY_THROWS_EXCEPTION(JsonError, json::write(JsonValue(std::numeric_limits<double>::infinity())));
    }

    void invalidTextFails_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("trailing comma") << QByteArray("[1,]");
        QTest::newRow("unquoted key") << QByteArray("{a:1}");
        QTest::newRow("two documents") << QByteArray("{} {}");
        // 0xC3 opens a two-byte UTF-8 character, but 0x28 is not a continuation byte.
        QTest::newRow("bad utf-8") << QByteArray("\"\xC3\x28\"");
    }
    void invalidTextFails()
    {
        QFETCH(QByteArray, text);
        QVERIFY_THROWS_EXCEPTION(JsonError, json::parse(text));
    }

    // Keys repeat across the objects of a list and are shared; a document with
    // many distinct keys (a map by identifier) must still read every one.
    void keysReadAcrossObjects()
    {
        // Builds 600 one-member objects over 300 keys, so each key occurs twice, 300 objects
        // apart: object 0 is {"k0":0} and object 300 is {"k0":300}. A shared key that got mixed up
        // would show as a wrong name.
        QByteArray text = "[";
        for (int i = 0; i < 600; ++i)
            text += (i ? "," : "") + QByteArray("{\"k") + QByteArray::number(i % 300) + "\":" + QByteArray::number(i)
                + "}";
        text += "]";
        const JsonArray array = json::parseArray(text);
        QCOMPARE(array.size(), size_t(600));
        for (int i = 0; i < 600; ++i) {
            const auto &members = array[size_t(i)].toObject().members();
            QCOMPARE(members.size(), size_t(1));
            QCOMPARE(members[0].first, QStringLiteral("k%1").arg(i % 300));
            QCOMPARE(members[0].second, JsonValue(qint64(i)));
        }
        QCOMPARE(json::write(JsonValue(array)), text);
    }

    void shapeChecks()
    {
        // The text is valid JSON, but its outermost value has the wrong shape, which raises the
        // same error as malformed text.
        QVERIFY_THROWS_EXCEPTION(JsonError, json::parseObject("[1]"));
        QVERIFY_THROWS_EXCEPTION(JsonError, json::parseArray("{}"));
        QCOMPARE(json::parseArray("[1,2]").size(), size_t(2));
    }

    void differenceNamesThePath()
    {
        const JsonValue a = test::jsonFromText(R"({"list":[{"x":1},{"x":2}]})");
        const JsonValue b = test::jsonFromText(R"({"list":[{"x":1},{"x":3}]})");
        // In the path, $ is the root and list positions count from zero. The value of the first
        // argument stands on the left.
        QCOMPARE(test::jsonDifference(a, b), QStringLiteral("$.list[1].x: 2 != 3"));
        QVERIFY(test::jsonDifference(a, a).isEmpty());
        const JsonValue reordered = test::jsonFromText(R"({"b":1,"a":2})");
        const JsonValue ordered = test::jsonFromText(R"({"a":2,"b":1})");
        // The members are equal but stand in another order, and that counts as a difference.
        QVERIFY(!test::jsonDifference(reordered, ordered).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "test_json.moc"
