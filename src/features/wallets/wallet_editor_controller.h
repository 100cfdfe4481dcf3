#pragma once

#include "app_export.h"
#include "ledger/finance_store.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

class QQuickItem;

namespace tallyn {

class NavigationHandle;

// The wallet editor's form, for a new wallet or an existing one: name,
// currency, colour and the rate that restates the wallet in another
// currency, checked only when saving. The starting values are taken once,
// when the editor is made.
class TALLYN_APP_EXPORT WalletEditorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wallet sheet makes its controller")
    Q_PROPERTY(bool editing READ editing CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString saveLabel READ saveLabel CONSTANT)
    Q_PROPERTY(QString initialName READ initialName CONSTANT)
    Q_PROPERTY(QString currency READ currency NOTIFY currencyChanged)
    Q_PROPERTY(QVariantList currencyOptions READ currencyOptions CONSTANT)
    // Off for a wallet whose code is outside the currency table: its amounts
    // are not restated.
    Q_PROPERTY(bool currencyEditable READ currencyEditable CONSTANT)
    Q_PROPERTY(bool currencyChanging READ currencyChanging NOTIFY currencyChanged)
    Q_PROPERTY(QString rateLabel READ rateLabel NOTIFY currencyChanged)
    Q_PROPERTY(QString rateHelp READ rateHelp NOTIFY currencyChanged)
    Q_PROPERTY(int colorIndex READ colorIndex WRITE setColorIndex NOTIFY colorIndexChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString rateError READ rateError NOTIFY errorsChanged)
    // Only while editing and more than one live wallet exists.
    Q_PROPERTY(bool canDelete READ canDelete CONSTANT)

public:
    // Edits `existing`, or creates a wallet when there is none.
    WalletEditorController(FinanceStore &store, std::optional<Wallet> existing, QObject *parent = nullptr);

    bool editing() const { return m_existing.has_value(); }
    QString title() const;
    QString saveLabel() const;
    QString initialName() const;
    QString currency() const { return m_currency; }
    QVariantList currencyOptions() const;
    bool currencyEditable() const;
    bool currencyChanging() const;
    QString rateLabel() const;
    QString rateHelp() const;
    int colorIndex() const { return m_colorIndex; }
    void setColorIndex(int index);
    QString nameError() const { return m_nameError; }
    QString rateError() const { return m_rateError; }
    bool canDelete() const { return m_canDelete; }

    // The sheet's route, closed after a save or a deletion.
    void attach(QQuickItem *sheet, NavigationHandle *route);

    Q_INVOKABLE void setCurrency(const QString &code);
    // Checks the fields and saves through the store; true when it saved and
    // closed the sheet. Restating runs first, so a rate the store refuses
    // saves nothing.
    Q_INVOKABLE bool save(const QString &name, const QString &rate);
    // Asks to confirm, then deletes the wallet and closes the sheet.
    Q_INVOKABLE void requestDelete();

signals:
    void currencyChanged();
    void colorIndexChanged();
    void errorsChanged();

private:
    QCoro::Task<> confirmAndDelete();
    void setErrors(const QString &name, const QString &rate);
    void closeSheet();

    QPointer<FinanceStore> m_store;
    std::optional<Wallet> m_existing;
    QString m_currency;
    int m_colorIndex = 0;
    bool m_canDelete = false;
    QString m_nameError;
    QString m_rateError;
    QPointer<QQuickItem> m_sheet;
    QPointer<NavigationHandle> m_route;
};

} // namespace tallyn
