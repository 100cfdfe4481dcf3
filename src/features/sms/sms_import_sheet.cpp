/*
 * Opens the review sheet over a QML item and turns the way it closes into a bool.
 * showSmsImportSheet() goes through openSheet() and awaits the result of its handle.
 */
#include "features/sms/sms_import_sheet.h"

#include "context/app_context.h"
#include "ledger/finance_store.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"
#include "ui/widgets/control_rules.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace tallyn {

namespace {

const char *const sheetUrl = "qrc:/qt/qml/Tallyn/SmsImportSheet.qml";

} // namespace

NavigationHandle *SmsImportSheetUtil::openSheet(QQuickItem *context, const QString &initialText)
{
    // A null context and an item without an engine both end in a null handle.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return nullptr;
    const AppContext *run = AppContext::of(context);
    if (!run || !run->store())
        return nullptr;
    return ControlRules::openSheet(
        context, sharedComponent(*engine, sheetUrl), {{QStringLiteral("initialText"), initialText}});
}

QCoro::Task<bool> showSmsImportSheet(QQuickItem *context, QString initialText)
{
    QPointer<NavigationHandle> handle = SmsImportSheetUtil::openSheet(context, initialText);
    const QVariant result = co_await resultOf(handle);
    // The type is checked first, so a result that merely converts to true does not count.
    co_return result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

} // namespace tallyn
