/*
 * Opens the help sheet and the help page on the navigator around a given item, and hands the help
 * texts to QML. HelpUtil is a thin layer: it turns a topic name into the enum value and passes on
 * to the free functions, which C++ code can call directly. The sheet never opens the page itself;
 * it answers with a word, and showHelpSheet pushes the page after the sheet has closed.
 */
#include "features/help/help_util.h"

#include "base/detached_task.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"
#include "ui/widgets/widget_util.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace tallyn {

namespace {

const char *const sheetUrl = "qrc:/qt/qml/Tallyn/HelpSheet.qml";
const char *const pageUrl = "qrc:/qt/qml/Tallyn/HelpPage.qml";

// The sheet's answer for "More help".
const char *const moreHelp = "more";

NavigationHandle *openSheet(QQuickItem *context, HelpTopic topic)
{
    Navigator *navigator = Navigator::of(context);
    // An item created outside QML has no engine, and without one the component cannot be loaded,
    // so this counts as having nowhere to open.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!navigator || !engine)
        return nullptr;
    // The topic goes in by name, the form that topicTitle, topicBody and topicTooltip accept.
    return navigator->openSheet(sharedComponent(*engine, sheetUrl), {{QStringLiteral("topic"), helpTopicName(topic)}});
}

} // namespace

QCoro::Task<> showHelpSheet(QQuickItem *context, HelpTopic topic)
{
    // The item may be destroyed while the sheet is open; the guarded pointer then turns null and
    // the page is not pushed.
    const QPointer<QQuickItem> screen(context);
    const QVariant answer = co_await resultOf(openSheet(context, topic));
    if (screen && answer.toString() == QLatin1String(moreHelp))
        pushHelpPage(screen);
}

NavigationHandle *pushHelpPage(QQuickItem *context)
{
    Navigator *navigator = Navigator::of(context);
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!navigator || !engine)
        return nullptr;
    return navigator->push(sharedComponent(*engine, pageUrl));
}

QVariantList HelpUtil::faqSections()
{
    // HelpFaq and HelpFaqSection are plain structs whose fields QML cannot read, so they are
    // copied into maps. The keys are the names QML uses; renaming one breaks its bindings without
    // a compile error.
    QVariantList sections;
    for (const HelpFaqSection &section : helpFaqSections()) {
        QVariantList faqs;
        for (const HelpFaq &faq : section.faqs)
            faqs.append(
                QVariantMap {{QStringLiteral("question"), faq.question}, {QStringLiteral("answer"), faq.answer}});
        sections.append(QVariantMap {{QStringLiteral("title"), section.title}, {QStringLiteral("icon"), section.icon},
            {QStringLiteral("faqs"), faqs}});
    }
    return sections;
}

QString HelpUtil::versionNote()
{
    return QStringLiteral("When you write to us, include the version: Tallyn ") + QLatin1String(applicationVersion)
        + QStringLiteral(" (production).");
}

QString HelpUtil::topicTitle(const QString &topic)
{
    const std::optional<HelpTopic> found = helpTopicFromName(topic);
    return found ? helpTopicTitle(*found) : QString();
}

QString HelpUtil::topicBody(const QString &topic)
{
    const std::optional<HelpTopic> found = helpTopicFromName(topic);
    return found ? helpTopicBody(*found) : QString();
}

QString HelpUtil::topicTooltip(const QString &topic)
{
    const std::optional<HelpTopic> found = helpTopicFromName(topic);
    return found ? helpTopicTooltip(*found) : QString();
}

void HelpUtil::showSheet(QQuickItem *context, const QString &topic)
{
    if (const std::optional<HelpTopic> found = helpTopicFromName(topic))
        startDetached(showHelpSheet(context, *found));
}

NavigationHandle *HelpUtil::openPage(QQuickItem *context)
{
    return pushHelpPage(context);
}

} // namespace tallyn
