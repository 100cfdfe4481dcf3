#pragma once

#include "app_export.h"
#include "ledger/finance_store.h"
#include "services/reminders/reminders.h"
#include "ui/widgets/message_bar_host.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QTime>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tallyn {

// The reminder card's logic: the settings of the run context's `Reminders`
// as the card shows them, and its two changes, which run on the transactions
// of the context's store. A refused switch-on is told through the page's
// message bar.
class TALLYN_APP_EXPORT ReminderSettingsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(tallyn::MessageBarHost *messageBar READ messageBar WRITE setMessageBar NOTIFY messageBarChanged)
    // The card; without a messageBar, a refusal is told on the bar of its screen.
    Q_PROPERTY(QQuickItem *context READ context WRITE setContext NOTIFY contextChanged)
    // Follows the system's locale until set.
    Q_PROPERTY(bool use24Hour READ use24Hour WRITE setUse24Hour NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(int hour READ hour NOTIFY changed)
    Q_PROPERTY(int minute READ minute NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)

public:
    static const QString refusedMessage;
    static constexpr int refusedDisplayMs = 4000;

    explicit ReminderSettingsController(QObject *parent = nullptr);

    void classBegin() override { }
    void componentComplete() override { start(); }

    // Follows the reminders and the store of the run context around the
    // card (or the controller, without a card), once it is in place. A
    // second call does nothing.
    void start();

    MessageBarHost *messageBar() const { return m_messageBar; }
    void setMessageBar(MessageBarHost *messageBar);
    QQuickItem *context() const { return m_context; }
    void setContext(QQuickItem *context);
    bool use24Hour() const { return m_use24Hour; }
    void setUse24Hour(bool use24Hour);

    // Off and 21:00 without a `Reminders`.
    bool enabled() const;
    int hour() const { return time().hour(); }
    int minute() const { return time().minute(); }
    QTime time() const;
    QString timeText() const;

    // For QML: the same changes, not awaited.
    Q_INVOKABLE void setEnabled(bool on);
    Q_INVOKABLE void setTime(int hour, int minute);

    // False when turning on was refused; the message bar then shows
    // refusedMessage for 4 s. The bar is the one set when the change began,
    // else the bar of the context's screen while it is still shown, so the
    // message still shows if this controller has gone meanwhile.
    QCoro::Task<bool> changeEnabled(bool on);
    QCoro::Task<> changeTime(QTime time);

signals:
    void changed();
    void messageBarChanged();
    void contextChanged();

private:
    QPointer<Reminders> m_reminders;
    QPointer<FinanceStore> m_store;
    QPointer<MessageBarHost> m_messageBar;
    QPointer<QQuickItem> m_context;
    bool m_use24Hour;
};

} // namespace tallyn
