/*
 * Checks the category table behind Categories: the row ids in table order, the fields of the rows,
 * the lookup by id, the mapping of retired ids and the order used for picking. The tests only read
 * static functions and share no state, so they do not depend on one another. A slot ending in
 * _data fills rows, and the slot named without that ending runs once for each of them. Whole
 * orders are compared as lists of ids, so a row that is added, lost or moved fails the comparison.
 */
#include "ledger/category.h"

#include <QSet>
#include <QTest>

using namespace tallyn;

namespace {

QStringList ids(const std::vector<Category> &rows)
{
    QStringList out;
    for (const Category &row : rows)
        out << row.id;
    return out;
}

} // namespace

class TestCategories : public QObject {
    Q_OBJECT

private slots:
    void tableHoldsTheTwentyNineRowsInOrder()
    {
        const QStringList expected {"food", "snacks", "groceries", "transport", "travel", "housing", "utilities",
            "bills", "shopping", "online_shopping", "electronics", "repairs", "toys", "pets", "books", "health",
            "personal_care", "education", "insurance", "loans", "investments", "entertainment", "games",
            "subscriptions", "gifts", "other", "salary", "freelance", "interest"};
        QCOMPARE(ids(Categories::all()), expected);

        // Sets drop duplicates, so a size of 29 further down means that no two rows share a label,
        // an icon or a color.
        QSet<QString> labels, icons;
        QSet<quint32> colors;
        QStringList income, investment;
        for (const Category &row : Categories::all()) {
            labels.insert(row.label);
            icons.insert(row.icon);
            colors.insert(row.color);
            // A color fits in 24 bits, with nothing in the byte above them. The row's id is the
            // failure text, to tell which row broke the rule.
            QVERIFY2(row.color <= 0xFFFFFF, qPrintable(row.id));
            if (row.isIncome)
                income << row.id;
            if (row.isInvestment)
                investment << row.id;
        }
        QCOMPARE(labels.size(), 29);
        QCOMPARE(icons.size(), 29);
        QCOMPARE(colors.size(), 29);
        QCOMPARE(income, (QStringList {"salary", "freelance", "interest"}));
        QCOMPARE(investment, QStringList {"investments"});
    }

    void rowsCarryTheirFields()
    {
        const Category &food = Categories::all().front();
        QCOMPARE(food.label, QStringLiteral("Food & dining"));
        QCOMPARE(food.icon, QStringLiteral("restaurant"));
        QCOMPARE(food.color, 0xF59E0Bu);
        const Category &other = Categories::byId(u"other");
        QCOMPARE(other.icon, QStringLiteral("keyboard_control"));
        QCOMPARE(other.color, 0x94A3B8u);
        QCOMPARE(Categories::byId(u"interest").label, QStringLiteral("Interest & dividends"));
        QCOMPARE(Categories::byId(u"interest").color, 0x65A30Du);
    }

    void byIdFallsBackToOther_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("found");
        QTest::newRow("known") << "groceries"
                               << "groceries";
        QTest::newRow("income category") << "salary"
                                         << "salary";
        QTest::newRow("total budget") << "total"
                                      << "other";
        QTest::newRow("empty") << ""
                               << "other";
        // This id ends at other both through the fallback here and through currentId().
        QTest::newRow("retired id") << "other_income"
                                    << "other";
        // The match is exact in case: "Food" is not "food", so it falls back.
        QTest::newRow("case differs") << "Food"
                                      << "other";
    }
    void byIdFallsBackToOther()
    {
        QFETCH(QString, id);
        QFETCH(QString, found);
        QCOMPARE(Categories::byId(id).id, found);
    }

    void currentIdMapsRetiredIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("current");
        QTest::newRow("other income") << "other_income"
                                      << "other";
        QTest::newRow("investment income") << "investment_income"
                                           << "investments";
        QTest::newRow("salary") << "salary"
                                << "salary";
        // currentId() hands an id it does not know back unchanged; falling back to other is left
        // to byId().
        QTest::newRow("unknown stays") << "crypto"
                                       << "crypto";
    }
    void currentIdMapsRetiredIds()
    {
        QFETCH(QString, id);
        QFETCH(QString, current);
        QCOMPARE(Categories::currentId(id), current);
    }

    void pickingOrderIsByLabelWithOtherLast()
    {
        // The sort key is the label and not the id, which is why housing stands between pets and
        // repairs. The row other is put last whatever its label.
        const QStringList expected {"bills", "books", "education", "electronics", "entertainment", "food", "freelance",
            "games", "gifts", "groceries", "health", "insurance", "interest", "investments", "loans", "online_shopping",
            "personal_care", "pets", "housing", "repairs", "salary", "shopping", "snacks", "subscriptions", "toys",
            "transport", "travel", "utilities", "other"};
        QCOMPARE(ids(Categories::forPicking()), expected);
    }
};

// Runs without a GUI application, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCategories)
#include "test_categories.moc"
