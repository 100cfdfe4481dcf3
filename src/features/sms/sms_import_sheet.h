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
    // store of the context's run, with text to read at once (cut to the
    // limit of text from outside). It closes with true after "Add", else
    // without a result. Null without a navigator or a store.
    Q_INVOKABLE static tallyn::NavigationHandle *openSheet(QQuickItem *context, const QString &initialText = {});
};

// The review sheet: true when it closed through "Add", false when it was
// dismissed in any other way.
TALLYN_APP_EXPORT QCoro::Task<bool> showSmsImportSheet(QQuickItem *context, QString initialText = {});

} // namespace tallyn
