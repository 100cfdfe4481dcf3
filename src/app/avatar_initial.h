#pragma once

#include "app_export.h"
#include "features/auth/auth_store.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The letter a profile circle shows: the first grapheme of the display name
// once white space at its ends is trimmed, upper-cased; "?" for a blank name.
TALLYN_APP_EXPORT QString avatarInitial(const QString &displayName);

// The initial of the session's user for QML ("?" signed out); follows the
// session.
class TALLYN_APP_EXPORT AvatarInitial : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tallyn::AuthStore *session READ session WRITE setSession NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit AvatarInitial(QObject *parent = nullptr);

    AuthStore *session() const { return m_session; }
    void setSession(AuthStore *session);
    QString text() const;

signals:
    void changed();

private:
    QPointer<AuthStore> m_session;
};

} // namespace tallyn
