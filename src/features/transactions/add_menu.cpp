#include "features/transactions/add_menu.h"

#include "core/detached_task.h"
#include "core/navigation/navigator.h"
#include "core/widgets/control_rules.h"
#include "features/finance/finance_store.h"
#include "features/transactions/screen_component.h"

#include <QPointer>
#include <QQuickItem>

namespace tallyn {

namespace {

// The message review sheet is not built yet: its banner shows disabled, and
// this is all that its choice would open.
constexpr bool messageReviewBuilt = false;

QCoro::Task<> openMessageReview(QQuickItem *, FinanceStore *)
{
    co_return;
}

NavigationHandle *openMenuSheet(QQuickItem *context)
{
    return ControlRules::openSheet(context, screenComponent(context, "AddMenuSheet.qml"));
}

QCoro::Task<> followChoice(
    QPointer<QQuickItem> context, RouteGuard screen, QPointer<FinanceStore> store, QPointer<NavigationHandle> menu)
{
    const QVariant answer = co_await resultOf(menu);
    const std::optional<AddChoice> choice = addChoiceFromName(answer.toString());
    if (!choice || !screen.isOpen() || !store)
        co_return;
    if (const std::optional<TransactionFormRequest> request = formRequestFor(*choice))
        co_await openTransactionForm(context, store, *request);
    else
        co_await openMessageReview(context, store);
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
    for (const AddChoice choice :
        {AddChoice::expense, AddChoice::income, AddChoice::refund, AddChoice::investment, AddChoice::message}) {
        if (name == addChoiceName(choice))
            return choice;
    }
    return std::nullopt;
}

std::optional<TransactionFormRequest> formRequestFor(AddChoice choice)
{
    switch (choice) {
    case AddChoice::expense:
        return TransactionFormRequest {.initialType = TransactionType::expense};
    case AddChoice::income:
        return TransactionFormRequest {.initialType = TransactionType::income};
    case AddChoice::refund:
        return TransactionFormRequest {.initialType = TransactionType::refund};
    case AddChoice::investment:
        return TransactionFormRequest {
            .initialCategoryId = QStringLiteral("investments"), .initialType = TransactionType::expense};
    case AddChoice::message:
        break;
    }
    return std::nullopt;
}

QCoro::Task<> showAddMenu(QQuickItem *context, FinanceStore *store)
{
    RouteGuard screen(context);
    co_await followChoice(context, screen, store, openMenuSheet(context));
}

bool AddMenuUtil::messageAvailable()
{
    return messageReviewBuilt;
}

NavigationHandle *AddMenuUtil::open(QQuickItem *context, FinanceStore *store)
{
    const RouteGuard screen(context);
    NavigationHandle *menu = openMenuSheet(context);
    if (menu)
        startDetached(followChoice(context, screen, store, menu));
    return menu;
}

} // namespace tallyn
