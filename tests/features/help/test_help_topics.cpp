/*
 * Holds the help texts to their agreed wording and shape. The topic tests go through names,
 * titles, tooltips and bodies, and the question tests walk the sections returned by
 * `helpFaqSections`, looking up single answers through `faqOf`. Some texts are compared whole and
 * others by a telling phrase, so a change of wording in the help may need the same change here.
 */
#include "features/help/help_topics.h"

#include <QtTest>

using namespace tallyn;

// The help's texts: the three topics and the questions of the help page.
class TestHelpTopics : public QObject {
    Q_OBJECT

private:
    // Searches the sections in order and returns a copy of the first entry whose question matches
    // exactly, typographic apostrophe included, or nothing. It is not a slot, so Qt Test does not
    // run it as a test.
    static std::optional<HelpFaq> faqOf(const QString &question)
    {
        for (const HelpFaqSection &section : helpFaqSections()) {
            for (const HelpFaq &faq : section.faqs) {
                if (faq.question == question)
                    return faq;
            }
        }
        return std::nullopt;
    }

private slots:
    void eachTopicHasItsTitleTooltipAndName_data()
    {
        // These columns are fetched by name in the slot below, so a renamed or retyped column must
        // change in both places.
        QTest::addColumn<HelpTopic>("topic");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tooltip");

        QTest::newRow("wallets") << HelpTopic::wallets << QStringLiteral("wallets") << QStringLiteral("Wallets")
                                 << QStringLiteral("About wallets");
        QTest::newRow("budgets") << HelpTopic::budgets << QStringLiteral("budgets") << QStringLiteral("Budgets")
                                 << QStringLiteral("About budgets");
        QTest::newRow("sync") << HelpTopic::sync << QStringLiteral("sync") << QStringLiteral("Sync and offline use")
                              << QStringLiteral("About sync and offline use");
    }

    void eachTopicHasItsTitleTooltipAndName()
    {
        QFETCH(HelpTopic, topic);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, tooltip);
        QCOMPARE(helpTopicName(topic), name);
        // The name must lead back to the topic it came from, so the two lookups are checked
        // against each other as well as against the table.
        QCOMPARE(helpTopicFromName(name).value(), topic);
        QCOMPARE(helpTopicTitle(topic), title);
        QCOMPARE(helpTopicTooltip(topic), tooltip);
        // Two paragraphs, one empty line between them.
        const QStringList paragraphs = helpTopicBody(topic).split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 2);
        // The split alone would let a third line break through: "a\n\n\nb" still gives two parts,
        // "a" and "\nb". Looking for a line break inside each part catches that, and a single
        // break within a paragraph too.
        for (const QString &paragraph : paragraphs)
            QVERIFY(!paragraph.isEmpty() && !paragraph.contains(u'\n'));
    }

    void unknownNamesAreNoTopic()
    {
        // Names are matched with their case, so "Sync" is refused although "sync" is a topic. An
        // empty or unknown name gives no topic rather than a default one.
        QVERIFY(!helpTopicFromName(u"Sync"));
        QVERIFY(!helpTopicFromName(u""));
        QVERIFY(!helpTopicFromName(u"goals"));
    }

    void theTopicsReadAsWritten()
    {
        // The budgets text is compared in full, paragraph break included, while the other two
        // topics are checked by a phrase or two.
        QCOMPARE(helpTopicBody(HelpTopic::budgets),
            QStringLiteral("Set a monthly limit for a category in the active wallet. The bar fills as you spend, turns "
                           "amber at 75% and red once you pass the limit.\n\nRefunds reduce what counts as spent. "
                           "Budgets are per wallet, so each currency has its own."));
        QVERIFY(
            helpTopicBody(HelpTopic::wallets).contains(u"You can change a wallet\u2019s currency from Edit wallet."));
        QVERIFY(helpTopicBody(HelpTopic::sync).startsWith(u"Your data is saved on this device first"));
        QVERIFY(helpTopicBody(HelpTopic::sync).contains(u"as soon as you\u2019re online"));
    }

    void theSectionsAndQuestionsComeInOrder()
    {
        QStringList titles;
        QList<int> counts;
        for (const HelpFaqSection &section : helpFaqSections()) {
            titles.append(section.title);
            // The size is cast to `int` so that the list can be compared with the plain numbers
            // below.
            counts.append(int(section.faqs.size()));
            QVERIFY(!section.icon.isEmpty());
        }
        QCOMPARE(titles,
            QStringList({QStringLiteral("Getting started"), QStringLiteral("Wallets and currencies"),
                QStringLiteral("Sync and offline"), QStringLiteral("Account and security")}));
        // The counts stand in the order of the titles: four sections with 3, 4, 3 and 4 questions,
        // 14 in all. Adding or moving a question changes this list.
        QCOMPARE(counts, QList<int>({3, 4, 3, 4}));
        QCOMPARE(helpFaqSections().first().faqs.first().question, QStringLiteral("How do I add a transaction?"));
        QCOMPARE(helpFaqSections().last().faqs.last().question, QStringLiteral("Who can see my data?"));
    }

    // The answers describe the program as it is: the currency can change,
    // the add button sits at the top right, wallets switch through the
    // wallet button.
    void theAnswersMatchTheProgram()
    {
        // The question must be spelled with U+2019, as a straight apostrophe would find no entry.
        QCOMPARE(faqOf(QStringLiteral("Can I change a wallet\u2019s currency?"))->answer,
            QStringLiteral("Yes. Tap the wallet under Wallets in Settings and choose another currency. Enter an "
                           "exchange rate to convert its amounts, or leave 1 to keep the numbers and only change the "
                           "currency."));
        const QString add = faqOf(QStringLiteral("How do I add a transaction?"))->answer;
        QVERIFY(add.startsWith(u"Tap the gold + button at the top right of the page, choose Expense"));
        for (const HelpFaqSection &section : helpFaqSections()) {
            for (const HelpFaq &faq : section.faqs) {
                // Neither phrase may occur in any answer, not even inside a longer word, as
                // `contains` looks for a substring. The question is passed as the message, so a
                // failure tells which answer holds it.
                QVERIFY2(!faq.answer.contains(u"pill"), qPrintable(faq.question));
                QVERIFY2(!faq.answer.contains(u"bottom bar"), qPrintable(faq.question));
            }
        }
        QVERIFY(faqOf(QStringLiteral("What is a wallet?"))->answer.contains(u"the wallet button at the top"));
        QVERIFY(faqOf(QStringLiteral("How do I track a second currency?"))
                    ->answer.startsWith(u"Tap the wallet button at the top of the screen and choose Add wallet"));
    }
};

QTEST_GUILESS_MAIN(TestHelpTopics)

#include "test_help_topics.moc"
