#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tallyn {

// The short topics that a help button beside a heading opens in a sheet.
enum class HelpTopic { wallets, budgets, sync };

// "Wallets", "Budgets", "Sync and offline use".
QString helpTopicTitle(HelpTopic topic);
// Two paragraphs separated by an empty line.
QString helpTopicBody(HelpTopic topic);
// What the topic's help button is called: "About " and the title in lower
// case.
QString helpTopicTooltip(HelpTopic topic);
// The topic's name as QML gives it ("wallets", "budgets", "sync").
QString helpTopicName(HelpTopic topic);
std::optional<HelpTopic> helpTopicFromName(QStringView name);

// One frequently asked question with its answer.
struct HelpFaq {
    QString question;
    QString answer;
};

// A section of the help page: its title, the icon its first question shows
// (a Material icon name) and its questions.
struct HelpFaqSection {
    QString title;
    QString icon;
    QList<HelpFaq> faqs;
};

// The help page's questions, section by section, in order.
const QList<HelpFaqSection> &helpFaqSections();

} // namespace tallyn
