#include "base/uuid.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tallyn;

class TestUuid : public QObject {
    Q_OBJECT

private slots:
    void versionFourInLowerCase()
    {
        static const QRegularExpression form(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QSet<QString> seen;
        QSet<QChar> variants;
        for (int i = 0; i < 2000; ++i) {
            const QString uuid = newUuid();
            QVERIFY2(form.match(uuid).hasMatch(), qPrintable(uuid));
            variants.insert(uuid[19]);
            seen.insert(uuid);
        }
        QCOMPARE(seen.size(), 2000);
        // All four variant digits occur, so the variant bits are set, not forced to one value.
        QCOMPARE(variants.size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestUuid)
#include "test_uuid.moc"
