/*
 * Gives seven C++ classes their QML names without adding registration macros to the classes
 * themselves. Each struct is an empty carrier: QML_FOREIGN points the registration at the real
 * class, QML_NAMED_ELEMENT sets the name QML code writes, and QML_UNCREATABLE holds the error text
 * for an attempt to create one.
 */
#pragma once

#include "context/app_services.h"
#include "ledger/finance_store.h"
#include "services/auth/auth_store.h"
#include "services/receipts/receipts.h"
#include "services/reminders/reminders.h"
#include "services/subscriptions/dismissed_subscriptions.h"
#include "services/sync/sync_service.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The logic's objects, made by start-up and reached through the run context,
// as named QML types of `Tallyn`: registered once, here, and never created
// from QML.
namespace tallyn::qml {

struct FinanceStoreType {
    // The QML macros leave their notes in the struct's meta-object, so each carrier needs Q_GADGET
    // to have one.
    Q_GADGET
    QML_FOREIGN(tallyn::FinanceStore)
    QML_NAMED_ELEMENT(FinanceStore)
    QML_UNCREATABLE("The run context holds the store")
};

struct AuthStoreType {
    Q_GADGET
    QML_FOREIGN(tallyn::AuthStore)
    QML_NAMED_ELEMENT(AuthStore)
    QML_UNCREATABLE("The run context holds the session")
};

struct SyncServiceType {
    Q_GADGET
    QML_FOREIGN(tallyn::SyncService)
    QML_NAMED_ELEMENT(SyncService)
    QML_UNCREATABLE("The run context holds the sync service")
};

// AppServices declares Q_OBJECT but no QML macros. Its accessors and account actions are plain C++
// methods, so this name alone does not make them callable from QML.
struct AppServicesType {
    Q_GADGET
    QML_FOREIGN(tallyn::AppServices)
    QML_NAMED_ELEMENT(AppServices)
    QML_UNCREATABLE("The run context holds the services object")
};

struct RemindersType {
    Q_GADGET
    QML_FOREIGN(tallyn::Reminders)
    QML_NAMED_ELEMENT(Reminders)
    QML_UNCREATABLE("The run context holds the reminders")
};

struct ReceiptsType {
    Q_GADGET
    QML_FOREIGN(tallyn::Receipts)
    QML_NAMED_ELEMENT(Receipts)
    QML_UNCREATABLE("The run context holds the receipts")
};

struct DismissedSubscriptionsType {
    Q_GADGET
    QML_FOREIGN(tallyn::DismissedSubscriptions)
    QML_NAMED_ELEMENT(DismissedSubscriptions)
    QML_UNCREATABLE("The run context holds the dismissed subscriptions")
};

} // namespace tallyn::qml
