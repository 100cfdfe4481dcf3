#pragma once

#include "app_export.h"
#include "features/transactions/transaction_form_rules.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <optional>

class QQuickItem;

namespace tallyn {

class FinanceStore;
class NavigationHandle;

// What the add menu offers: four kinds of entry typed by hand, and adding
// from a bank message.
enum class AddChoice { expense, income, refund, investment, message };

// The choice's name, which the menu closes with and its keys carry
// ("add-" + name).
TALLYN_APP_EXPORT QString addChoiceName(AddChoice choice);
TALLYN_APP_EXPORT std::optional<AddChoice> addChoiceFromName(QStringView name);
// The form a typed-in choice opens: a new transaction of its type, an
// investment as an expense in "investments". None for `message`.
TALLYN_APP_EXPORT std::optional<TransactionSheetArgs> formRequestFor(AddChoice choice);

// Opens the add menu above the context's screen and waits for its choice;
// while the screen is still shown, the choice opens the transaction form or
// the message review sheet, and this finishes once that has closed too. A
// menu dismissed without a choice opens nothing.
TALLYN_APP_EXPORT QCoro::Task<> showAddMenu(QQuickItem *context, FinanceStore *store);

// The add menu for QML, as `AddMenu`.
class TALLYN_APP_EXPORT AddMenuUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AddMenu)
    QML_SINGLETON

public:
    // Runs showAddMenu for the context over the store of its run context
    // without waiting for it: the handle of the menu sheet, null without a
    // navigator.
    Q_INVOKABLE static tallyn::NavigationHandle *open(QQuickItem *context);
};

} // namespace tallyn
