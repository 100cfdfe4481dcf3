#pragma once

#include "app_export.h"
#include "features/help/help_topics.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

class QQuickItem;

namespace tallyn {

class NavigationHandle;

// Opens the topic in a bottom sheet over the screen that holds `context`
// and finishes when the sheet has closed. Its "More help" closes it and
// then pushes HelpPage on that screen's navigator.
TALLYN_APP_EXPORT QCoro::Task<> showHelpSheet(QQuickItem *context, HelpTopic topic);
// The help page pushed on the navigator that shows `context`; null without
// one.
TALLYN_APP_EXPORT NavigationHandle *pushHelpPage(QQuickItem *context);

// The help for QML, as `Help`. Topics are named "wallets", "budgets" and
// "sync"; an unknown name gives empty texts and opens nothing.
class TALLYN_APP_EXPORT HelpUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Help)
    QML_SINGLETON
    // The help page's sections: maps of title, icon and faqs (maps of
    // question and answer).
    Q_PROPERTY(QVariantList faqSections READ faqSections CONSTANT)
    // The last line of the help page, naming the version to quote.
    Q_PROPERTY(QString versionNote READ versionNote CONSTANT)

public:
    static QVariantList faqSections();
    static QString versionNote();

    Q_INVOKABLE static QString topicTitle(const QString &topic);
    Q_INVOKABLE static QString topicBody(const QString &topic);
    Q_INVOKABLE static QString topicTooltip(const QString &topic);

    // Starts showHelpSheet without waiting for it.
    Q_INVOKABLE static void showSheet(QQuickItem *context, const QString &topic);
    Q_INVOKABLE static tallyn::NavigationHandle *openPage(QQuickItem *context);
};

} // namespace tallyn
