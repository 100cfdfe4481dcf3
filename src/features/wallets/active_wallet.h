#pragma once

#include "app_export.h"
#include "ledger/finance_store.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The store's active wallet as the top bar's switcher shows it, read again
// on every notification of the store. Empty while no wallet is live.
class TALLYN_APP_EXPORT ActiveWallet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tallyn::FinanceStore *store READ store WRITE setStore NOTIFY storeChanged)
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

    FinanceStore *store() const { return m_store; }
    void setStore(FinanceStore *store);
    bool present() const { return m_wallet.has_value(); }
    QString walletId() const;
    QString name() const;
    QString currency() const;
    QString symbol() const;
    QColor color() const;

signals:
    void storeChanged();
    void changed();

private:
    void refresh();

    QPointer<FinanceStore> m_store;
    QMetaObject::Connection m_connection;
    std::optional<Wallet> m_wallet;
};

} // namespace tallyn
