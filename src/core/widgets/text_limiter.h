#pragma once

#include "app_export.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// Keeps the text of a text item (TextInput or TextEdit) within a limit of
// UTF-16 code units and, when asked, to digits only, whatever changed it:
// typing, pasting or a binding. TextEdit has no limit of its own, and
// TextInput's limit cuts a paste before a filter could drop its separators.
class TALLYN_APP_EXPORT TextLimiter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(bool digitsOnly READ digitsOnly WRITE setDigitsOnly NOTIFY digitsOnlyChanged)

public:
    explicit TextLimiter(QObject *parent = nullptr);

    QObject *target() const { return m_target; }
    void setTarget(QObject *target);
    // 0 or less: no limit.
    int limit() const { return m_limit; }
    void setLimit(int limit);
    bool digitsOnly() const { return m_digitsOnly; }
    void setDigitsOnly(bool digitsOnly);

signals:
    void targetChanged();
    void limitChanged();
    void digitsOnlyChanged();

private slots:
    void apply();

private:
    QPointer<QObject> m_target;
    QMetaObject::Connection m_connection;
    QString m_last;
    int m_limit = 0;
    bool m_digitsOnly = false;
};

} // namespace tallyn
