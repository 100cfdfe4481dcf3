#pragma once

#include "app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

class QQuickItem;

namespace tallyn {

class FinanceStore;
class NavigationHandle;

// The message review sheet, as `SmsImports` in QML.
class TALLYN_APP_EXPORT SmsImportSheetUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SmsImports)
    QML_SINGLETON

public:
    // Opens the review sheet in the navigator of the context, over the
    // store (that of the context's run when null), with text to read at
    // once (cut to the limit of text from outside). It closes with true
    // after "Add", else without a result. Null without a navigator.
    Q_INVOKABLE static tallyn::NavigationHandle *openSheet(
        QQuickItem *context, tallyn::FinanceStore *store = nullptr, const QString &initialText = {});
};

// The review sheet: true when it closed through "Add", false when it was
// dismissed in any other way.
TALLYN_APP_EXPORT QCoro::Task<bool> showSmsImportSheet(
    QQuickItem *context, FinanceStore *store, QString initialText = {});

} // namespace tallyn
