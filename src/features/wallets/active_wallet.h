#pragma once

#include "app_export.h"
#include "ledger/finance_store.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The active wallet of the run context's store as the top bar's switcher
// shows it, read again on every notification of the store. Empty while no
// wallet is live, and outside any run context.
class TALLYN_APP_EXPORT ActiveWallet : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool present READ present NOTIFY changed)
    Q_PROPERTY(QString walletId READ walletId NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    // The badge's symbol ("¤" for a code outside the currency table) and the
    // wallet palette's solid colour.
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)

public:
    explicit ActiveWallet(QObject *parent = nullptr);

    void classBegin() override { }
    void componentComplete() override { start(); }

    // Follows the store of the run context that holds it, once it is in
    // place. A second call does nothing.
    void start();

    bool present() const { return m_wallet.has_value(); }
    QString walletId() const;
    QString name() const;
    QString currency() const;
    QString symbol() const;
    QColor color() const;

signals:
    void changed();

private:
    void refresh();

    QPointer<FinanceStore> m_store;
    std::optional<Wallet> m_wallet;
};

} // namespace tallyn
