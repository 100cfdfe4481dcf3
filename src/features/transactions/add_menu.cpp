/*
 * Opens the add menu as a sheet, waits for the name it closes with and opens the matching form or
 * the message import. The names are the link between menu and code: addChoiceName writes them and
 * addChoiceFromName reads them back. Both entry points run followChoice; showAddMenu awaits it,
 * while AddMenuUtil::open detaches it and hands back the menu's handle.
 */
#include "features/transactions/add_menu.h"

#include "base/detached_task.h"
#include "context/app_context.h"
#include "features/sms/sms_import_sheet.h"
#include "features/transactions/transaction_sheet.h"
#include "ledger/finance_store.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"
#include "ui/widgets/control_rules.h"

#include <QPointer>
#include <QQuickItem>

namespace tallyn {

namespace {

NavigationHandle *openMenuSheet(QQuickItem *context)
{
    return ControlRules::openSheet(context, sharedComponent(context, "qrc:/qt/qml/Tallyn/AddMenuSheet.qml"));
}

// Takes its arguments by value, as the coroutine outlives a caller that detached it. The pointers
// are guarded because screen, store or menu may be destroyed while it waits.
QCoro::Task<> followChoice(
    QPointer<QQuickItem> context, RouteGuard screen, QPointer<FinanceStore> store, QPointer<NavigationHandle> menu)
{
    const QVariant answer = co_await resultOf(menu);
    const std::optional<AddChoice> choice = addChoiceFromName(answer.toString());
    // Checked only after the wait, when the screen may have closed or the store gone. A menu
    // closed without an answer gives an empty string, which matches no name.
    if (!choice || !screen.isOpen() || !store)
        co_return;
    // Each open awaits into a local first: g++ 12 mis-resumes a co_await
    // inside a condition.
    if (const std::optional<TransactionSheetArgs> request = formRequestFor(*choice)) {
        const bool saved = co_await showTransactionSheet(context, *store, *request);
        Q_UNUSED(saved);
    } else {
        const bool added = co_await showSmsImportSheet(context, QString());
        Q_UNUSED(added);
    }
}

} // namespace

QString addChoiceName(AddChoice choice)
{
    switch (choice) {
    case AddChoice::expense:
        return QStringLiteral("expense");
    case AddChoice::income:
        return QStringLiteral("income");
    case AddChoice::refund:
        return QStringLiteral("refund");
    case AddChoice::investment:
        return QStringLiteral("investment");
    case AddChoice::message:
        break;
    }
    return QStringLiteral("message");
}

std::optional<AddChoice> addChoiceFromName(QStringView name)
{
    // Compares against addChoiceName itself, so the spellings exist once. A new choice must be
    // added to this list too, or its name is not recognised.
    for (const AddChoice choice :
        {AddChoice::expense, AddChoice::income, AddChoice::refund, AddChoice::investment, AddChoice::message}) {
        if (name == addChoiceName(choice))
            return choice;
    }
    return std::nullopt;
}

std::optional<TransactionSheetArgs> formRequestFor(AddChoice choice)
{
    switch (choice) {
    case AddChoice::expense:
        return TransactionSheetArgs {.initialType = TransactionType::expense};
    case AddChoice::income:
        return TransactionSheetArgs {.initialType = TransactionType::income};
    case AddChoice::refund:
        return TransactionSheetArgs {.initialType = TransactionType::refund};
    case AddChoice::investment:
        return TransactionSheetArgs {
            .initialCategoryId = QStringLiteral("investments"), .initialType = TransactionType::expense};
    case AddChoice::message:
        break;
    }
    return std::nullopt;
}

QCoro::Task<> showAddMenu(QQuickItem *context, FinanceStore *store)
{
    // Taken before the menu opens, so that it is made from the caller's screen.
    RouteGuard screen(context);
    co_await followChoice(context, screen, store, openMenuSheet(context));
}

NavigationHandle *AddMenuUtil::open(QQuickItem *context)
{
    const AppContext *app = AppContext::of(context);
    FinanceStore *store = app ? app->store() : nullptr;
    const RouteGuard screen(context);
    NavigationHandle *menu = openMenuSheet(context);
    // Without a menu there is no answer to wait for, so nothing is started and null is returned.
    if (menu)
        startDetached(followChoice(context, screen, store, menu));
    return menu;
}

} // namespace tallyn
