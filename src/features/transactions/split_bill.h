#pragma once

#include "app_export.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

// The split dialog's state: the whole bill as typed (a plain amount or a
// sum) and the people sharing it, the user included, from 2 to 50; the
// user's share follows both.
class TALLYN_APP_EXPORT SplitBill : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One of the currency table.
    Q_PROPERTY(QString currency READ currency WRITE setCurrency NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText WRITE setTotalText NOTIFY changed)
    Q_PROPERTY(int people READ people NOTIFY changed)
    Q_PROPERTY(bool canFewer READ canFewer NOTIFY changed)
    Q_PROPERTY(bool canMore READ canMore NOTIFY changed)
    Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY changed)
    Q_PROPERTY(QString prefix READ prefix NOTIFY changed)
    Q_PROPERTY(bool hasDecimals READ hasDecimals NOTIFY changed)
    Q_PROPERTY(bool hasShare READ hasShare NOTIFY changed)
    // "Your share: ₹33.34", or "Enter the whole bill".
    Q_PROPERTY(QString shareText READ shareText NOTIFY changed)
    // The answer of "Use my share": people, share and total (minor units);
    // empty while there is no share.
    Q_PROPERTY(QVariantMap result READ result NOTIFY changed)

public:
    explicit SplitBill(QObject *parent = nullptr);

    QString currency() const { return m_currency; }
    void setCurrency(const QString &currency);
    QString totalText() const { return m_totalText; }
    void setTotalText(const QString &text);
    int people() const { return m_people; }
    bool canFewer() const;
    bool canMore() const;
    QString totalLabel() const;
    QString prefix() const;
    bool hasDecimals() const;
    std::optional<qint64> total() const;
    std::optional<qint64> share() const;
    bool hasShare() const { return share().has_value(); }
    QString shareText() const;
    QVariantMap result() const;

    Q_INVOKABLE void fewer();
    Q_INVOKABLE void more();

signals:
    void changed();

private:
    QString m_currency = QStringLiteral("INR");
    QString m_totalText;
    int m_people;
};

} // namespace tallyn
