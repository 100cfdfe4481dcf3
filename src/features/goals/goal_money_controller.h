#pragma once

#include "app_export.h"
#include "ledger/goal.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

// The logic of the money sheet: adding money to the goal `goalId` names,
// or taking it out. The texts come from the goal as the sheet opened; the
// sheet closes with the amount in minor units, which the caller applies.
class TALLYN_APP_EXPORT GoalMoneyController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *sheet READ sheet WRITE setSheet NOTIFY sheetChanged)
    Q_PROPERTY(QString goalId MEMBER m_goalId NOTIFY sheetChanged)
    Q_PROPERTY(bool takeOut MEMBER m_takeOut NOTIFY sheetChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString line READ line NOTIFY changed)
    Q_PROPERTY(QString fieldLabel READ fieldLabel NOTIFY changed)
    Q_PROPERTY(QString prefix READ prefix NOTIFY changed)
    Q_PROPERTY(int decimals READ decimals NOTIFY changed)
    Q_PROPERTY(QString saveText READ saveText NOTIFY changed)
    // The quick amounts: objects with label and text (the amount to fill in).
    Q_PROPERTY(QVariantList quickAmounts READ quickAmounts NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit GoalMoneyController(QObject *parent = nullptr);

    QQuickItem *sheet() const { return m_sheet; }
    void setSheet(QQuickItem *sheet);
    QString heading() const;
    QString line() const;
    QString fieldLabel() const;
    QString prefix() const;
    int decimals() const;
    QString saveText() const;
    QVariantList quickAmounts() const;
    QString error() const { return m_error; }

    // Reads the goal from the store of the run context, and now from its
    // clock. A second call does nothing.
    Q_INVOKABLE void start();
    // The amount in minor units when the text passes, else null with the
    // message in `error`.
    Q_INVOKABLE QVariant submit(const QString &text);

signals:
    void sheetChanged();
    void changed();

private:
    qint64 left() const;

    QPointer<QQuickItem> m_sheet;
    QString m_goalId;
    bool m_takeOut = false;
    std::optional<Goal> m_goal;
    std::optional<qint64> m_monthly;
    QString m_error;
    bool m_started = false;
};

} // namespace tallyn
