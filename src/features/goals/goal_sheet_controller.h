#pragma once

#include "app_export.h"
#include "ledger/goal.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tallyn {

class FinanceStore;

// The logic of the goal form: creating a goal of the active wallet, or
// editing the goal `goalId` names (which keeps its currency). The form's
// texts are written into `target` and `saved` as they are typed, so the
// preview follows them; the fields are checked only on save.
class TALLYN_APP_EXPORT GoalSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *sheet READ sheet WRITE setSheet NOTIFY sheetChanged)
    Q_PROPERTY(QString goalId MEMBER m_goalId NOTIFY sheetChanged)
    Q_PROPERTY(QQmlComponent *datePicker MEMBER m_datePicker NOTIFY sheetChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString saveText READ saveText NOTIFY changed)
    Q_PROPERTY(QString targetLabel READ targetLabel NOTIFY changed)
    Q_PROPERTY(QString prefix READ prefix NOTIFY changed)
    Q_PROPERTY(int decimals READ decimals NOTIFY changed)
    Q_PROPERTY(QString initialName READ initialName NOTIFY changed)
    Q_PROPERTY(QString initialTarget READ initialTarget NOTIFY changed)
    Q_PROPERTY(QString initialSaved READ initialSaved NOTIFY changed)
    Q_PROPERTY(int icon READ icon WRITE setIcon NOTIFY changed)
    Q_PROPERTY(QStringList iconNames READ iconNames CONSTANT)
    Q_PROPERTY(QStringList iconLabels READ iconLabels CONSTANT)
    Q_PROPERTY(bool hasDate READ hasDate NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString target MEMBER m_target NOTIFY changed)
    Q_PROPERTY(QString saved MEMBER m_saved NOTIFY changed)
    Q_PROPERTY(QString previewText READ previewText NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString targetError READ targetError NOTIFY changed)
    Q_PROPERTY(QString savedError READ savedError NOTIFY changed)

public:
    explicit GoalSheetController(QObject *parent = nullptr);

    QQuickItem *sheet() const { return m_sheet; }
    void setSheet(QQuickItem *sheet);
    bool editing() const { return m_existing.has_value(); }
    QString heading() const;
    QString saveText() const;
    QString targetLabel() const;
    QString prefix() const;
    int decimals() const;
    QString initialName() const;
    QString initialTarget() const;
    QString initialSaved() const;
    int icon() const { return m_icon; }
    void setIcon(int icon);
    static QStringList iconNames();
    static QStringList iconLabels();
    bool hasDate() const { return m_date.has_value(); }
    QString dateText() const;
    QString previewText() const;
    QString nameError() const { return m_nameError; }
    QString targetError() const { return m_targetError; }
    QString savedError() const { return m_savedError; }
    std::optional<QDate> date() const { return m_date; }

    // Reads the edited goal and the currency from the store of the run
    // context. A second call does nothing.
    Q_INVOKABLE void start();
    // The date picker: "Reach it by", from today to 1 January fifty years on.
    Q_INVOKABLE void pickDate();
    Q_INVOKABLE void clearDate();
    // Checks the fields; when they pass, saves the goal (one commit) and
    // answers true.
    Q_INVOKABLE bool save(const QString &name);

    // The day the picker opens on when none is chosen: six months on, rolled
    // over as the calendar does (31 August gives 3 March, or 2 in a leap year).
    static QDate defaultPickerDate(QDate today);

    QCoro::Task<> pickDateFlow();

signals:
    void sheetChanged();
    void changed();

private:
    QDate today() const;

    QPointer<QQuickItem> m_sheet;
    QString m_goalId;
    QQmlComponent *m_datePicker = nullptr;
    QPointer<FinanceStore> m_store;
    std::optional<Goal> m_existing;
    QString m_currency = QStringLiteral("INR");
    int m_icon = 0;
    std::optional<QDate> m_date;
    QString m_target;
    QString m_saved;
    QString m_nameError;
    QString m_targetError;
    QString m_savedError;
    bool m_started = false;
};

} // namespace tallyn
