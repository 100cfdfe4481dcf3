/*
 * Holds the help texts as fixed English strings, in two independent sets: short topics, and the
 * question sections of a longer page. A topic travels as an enum value in C++ and as a short name
 * outside it; helpTopicFromName turns the name back into the value, from which title, body and
 * tooltip follow. Nothing here keeps state except the section list, which is built once and then
 * shared. Some facts are told in both sets, so a change in the app's behaviour may need an edit in
 * each.
 */
#include "features/help/help_topics.h"

namespace tallyn {

namespace {

// Both arguments must end in a zero, as literals do, because fromUtf16 is given no length and
// reads up to it. The blank line is added even when the second text is empty.
QString paragraphs(const char16_t *first, const char16_t *second)
{
    return QString::fromUtf16(first) + QStringLiteral("\n\n") + QString::fromUtf16(second);
}

HelpFaq faq(const char16_t *question, const char16_t *answer)
{
    return {QString::fromUtf16(question), QString::fromUtf16(answer)};
}

} // namespace

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// newly added topic. The return after it serves values outside the enum, which get an empty title.
QString helpTopicTitle(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::wallets:
        return QStringLiteral("Wallets");
    case HelpTopic::budgets:
        return QStringLiteral("Budgets");
    case HelpTopic::sync:
        return QStringLiteral("Sync and offline use");
    }
    return {};
}

QString helpTopicBody(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::wallets:
        // Neighbouring literals are joined without anything between them, so each piece that
        // continues must end in a space: "Travel " and "in USD" would otherwise run together.
        return paragraphs(u"A wallet is its own dashboard with one currency, for example Personal in INR and Travel "
                          u"in USD.",
            u"Switch wallets from the top bar. Totals, budgets and reports never mix currencies. You can change a "
            u"wallet\u2019s currency from Edit wallet. Enter an exchange rate to convert its amounts, or leave 1 to "
            u"keep the numbers and only change the currency.");
    case HelpTopic::budgets:
        // The 75% is plain text, not read from the code that colours the bar. For a limit of 1,000
        // it promises amber at 750 and red above 1,000, so it must be edited by hand if those
        // thresholds move.
        return paragraphs(u"Set a monthly limit for a category in the active wallet. The bar fills as you spend, "
                          u"turns amber at 75% and red once you pass the limit.",
            u"Refunds reduce what counts as spent. Budgets are per wallet, so each currency has its own.");
    case HelpTopic::sync:
        return paragraphs(u"Your data is saved on this device first, so Tallyn works without a connection. Changes "
                          u"are sent to your account as soon as you\u2019re online, and other devices signed in to "
                          u"the same account receive them.",
            u"The cloud icon in the top bar shows the state. Tap it, or use Sync now in Settings, to sync straight "
            u"away. If two devices edit the same entry, the most recent edit wins.");
    }
    return {};
}

// Lower-casing covers the whole title, so the sync topic reads "About sync and offline use". A
// proper name or an abbreviation in a title would lose its capitals here.
QString helpTopicTooltip(HelpTopic topic)
{
    return QStringLiteral("About ") + helpTopicTitle(topic).toLower();
}

// These are identifiers, not display text: the help sheet is opened with one, and
// helpTopicFromName compares against them. A title can be reworded freely, but a changed name must
// be changed wherever it is passed in.
QString helpTopicName(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::wallets:
        return QStringLiteral("wallets");
    case HelpTopic::budgets:
        return QStringLiteral("budgets");
    case HelpTopic::sync:
        return QStringLiteral("sync");
    }
    return {};
}

// Compares with helpTopicName's own results, so the two directions cannot drift apart. The match
// is exact and case-sensitive: "sync" is found, while "Sync" and an empty name give nullopt.
std::optional<HelpTopic> helpTopicFromName(QStringView name)
{
    // A new topic has to be added to this list as well as to the switches. The compiler does not
    // notice an omission here, and the topic could then not be opened by name.
    for (const HelpTopic topic : {HelpTopic::wallets, HelpTopic::budgets, HelpTopic::sync}) {
        if (name == helpTopicName(topic))
            return topic;
    }
    return std::nullopt;
}

const QList<HelpFaqSection> &helpFaqSections()
{
    // Built on the first call, which the language makes thread-safe, and kept until the program
    // ends, so callers may hold the reference. The order written here is the order handed to the
    // page.
    static const QList<HelpFaqSection> sections {
        {QStringLiteral("Getting started"), QStringLiteral("flag_outlined"),
            {
                faq(u"How do I add a transaction?",
                    u"Tap the gold + button at the top right of the page, choose Expense, Income or Refund, enter "
                    u"the amount and a merchant, pick a category and save. On the Home screen you can also use the "
                    u"three quick buttons."),
                faq(u"How do I edit or delete a transaction?",
                    u"Open the Activity tab and tap a transaction to edit it. Swipe it away to delete; an Undo "
                    u"button appears for a few seconds."),
                faq(u"What do the period tabs on Home do?",
                    u"Today, This week, This month and Last month change the period used by the summary card and "
                    u"the spending chart."),
            }},
        {QStringLiteral("Wallets and currencies"), QStringLiteral("account_balance_wallet_outlined"),
            {
                faq(u"What is a wallet?",
                    u"Each wallet is its own dashboard with one currency. Switch between them with the wallet "
                    u"button at the top of the screen."),
                faq(u"How do I track a second currency?",
                    u"Tap the wallet button at the top of the screen and choose Add wallet (or Add under Wallets in "
                    u"Settings), name the wallet and choose its currency. Transactions you add while it is active "
                    u"are in that currency."),
                faq(u"Can I change a wallet\u2019s currency?",
                    u"Yes. Tap the wallet under Wallets in Settings and choose another currency. Enter an exchange "
                    u"rate to convert its amounts, or leave 1 to keep the numbers and only change the currency."),
                faq(u"Is there a combined total across wallets?",
                    u"Not yet. Totals are shown per wallet so currencies are never mixed."),
            }},
        {QStringLiteral("Sync and offline"), QStringLiteral("cloud_sync_outlined"),
            {
                faq(u"Does Tallyn work offline?",
                    u"Yes. Everything is saved on your device first and sent to your account when you\u2019re back "
                    u"online."),
                faq(u"How do I use Tallyn on another device?",
                    u"Install it there and sign in with the same email and password. Your wallets and transactions "
                    u"download automatically."),
                faq(u"The cloud icon shows a problem.",
                    u"Tap it to retry. If it says offline, your changes are safe on this device and will sync later. "
                    u"Persistent problems: contact support with the details shown under Settings."),
            }},
        {QStringLiteral("Account and security"), QStringLiteral("lock_outlined"),
            {
                faq(u"I forgot my password.",
                    u"On the sign-in screen tap Forgot password?, enter your email, then enter the code we send you "
                    u"with a new password. You\u2019ll be signed out on all devices afterwards."),
                faq(u"How do I change my password or name?",
                    u"Open the profile picture at the top left, then Account & settings."),
                faq(u"How do I delete my account?",
                    u"Settings, then Delete my account. You\u2019ll be asked for your password. Your profile, "
                    u"wallets and transactions are erased immediately and permanently, on our servers and on this "
                    u"device."),
                faq(u"Who can see my data?",
                    u"Only you. Your data is stored in your account on Quendo Labs servers and is never sold or "
                    u"shared. Read the privacy policy for details."),
            }},
    };
    return sections;
}

} // namespace tallyn
