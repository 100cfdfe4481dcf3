#pragma once

#include "app_export.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// Keeps what the user types into a text item (TextInput or TextEdit) within
// a limit of UTF-16 code units and, when asked, to digits only: typing,
// pasting and dropping. Text the program puts in (a binding, an assignment)
// stays whole, so a stored note longer than the limit is shown and saved as
// it is; typing may then shorten it but never lengthen it. TextEdit has no
// limit of its own, and TextInput's limit cuts a paste before a filter could
// drop its separators.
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

protected:
    // Notes the events through which the user edits the target; a change of
    // its text while one is delivered is the user's.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void textChanged();

private:
    QPointer<QObject> m_target;
    QMetaObject::Connection m_connection;
    // The text as last kept: the text before the next change.
    QString m_last;
    int m_limit = 0;
    bool m_digitsOnly = false;
    bool m_userEditing = false;
};

} // namespace tallyn
