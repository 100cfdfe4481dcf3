/*
 * Tests the path from a menu answer's name to an AddChoice, and from there to the arguments that
 * open the transaction form. One table covers the choices that lead to a form; a separate test
 * covers the message choice and names that match nothing.
 */
#include "features/transactions/add_menu.h"

#include <QTest>

using namespace tallyn;

class TestAddMenu : public QObject {
    Q_OBJECT

private slots:
    void choicesOpenTheirForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("category");
        QTest::newRow("expense") << "expense" << int(TransactionType::expense) << "";
        QTest::newRow("income") << "income" << int(TransactionType::income) << "";
        QTest::newRow("refund") << "refund" << int(TransactionType::refund) << "";
        // An investment is a new expense in "investments".
        QTest::newRow("investment") << "investment" << int(TransactionType::expense) << "investments";
    }

    void choicesOpenTheirForms()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, category);
        const std::optional<AddChoice> choice = addChoiceFromName(name);
        QVERIFY(choice);
        QCOMPARE(addChoiceName(*choice), name);
        const std::optional<TransactionSheetArgs> request = formRequestFor(*choice);
        QVERIFY(request);
        // No existing transaction means that the form starts a new entry and not an edit.
        QVERIFY(!request->existing);
        QCOMPARE(int(request->initialType), type);
        // An empty column stands for no category: value_or() gives a null QString, which compares
        // equal to an empty one.
        QCOMPARE(request->initialCategoryId.value_or(QString()), category);
    }

    // The message choice opens the review sheet, not the form; any other
    // answer (a dismissal) is no choice.
    void messageAndDismissal()
    {
        QVERIFY(addChoiceFromName(u"message") == AddChoice::message);
        QVERIFY(!formRequestFor(AddChoice::message));
        QVERIFY(!addChoiceFromName(u""));
        // Names are matched with their case, so "expense" is a choice and "Expense" is not.
        QVERIFY(!addChoiceFromName(u"Expense"));
    }
};

QTEST_GUILESS_MAIN(TestAddMenu)

#include "test_add_menu.moc"
